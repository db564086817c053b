#pragma once
// Helpers shared by the source files of the number edits; not part of their interface.

#include <array>
#include <cstddef>
#include <cstdint>

using u128 = unsigned __int128;

// The 8 digits of `v` (below 10**8), zeros first, as 8 characters in memory order: the
// halves, quarters and digits are split in the lanes of one 64-bit word (a division by
// 100, then by 10, done as a multiplication in every lane at once).
inline std::uint64_t huit_chiffres(std::uint32_t v) {
  const std::uint64_t haut = v / 10000;
  std::uint64_t x = haut | (static_cast<std::uint64_t>(v - haut * 10000) << 32);  // abcd, efgh
  std::uint64_t centaines = ((x * 10486) >> 20) & 0x0000007F0000007Fu;            // ab, ef
  x = ((x - centaines * 100) << 16) + centaines;                                  // ab, cd, ef, gh
  const std::uint64_t dizaines = ((x * 103) >> 10) & 0x000F000F000F000Fu;
  x = ((x - dizaines * 10) << 8) + dizaines;  // one digit a byte
  return x + 0x3030303030303030u;
}

// 5**p for p up to 55, the largest that 128 bits hold.
inline constexpr auto puissances_5 = [] {
  std::array<u128, 56> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
  return p;
}();

// 10**i for i from 0 to 18.
inline constexpr auto puissances_10 = [] {
  std::array<std::uint64_t, 19> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

/// Eight blanks, as the characters of one word.
inline constexpr std::uint64_t huit_blancs = 0x2020202020202020u;
