#pragma once
// Readers of the elements of a drawing, as written (pixel coordinates).

#include <array>
#include <cstring>
#include <string>
#include <vector>

/// The circle elements of the drawing `svg` as (cx, cy, r) in pixels.
inline std::vector<std::array<double, 3>> cercles_svg(const std::string& svg) {
  std::vector<std::array<double, 3>> r;
  for (std::size_t p = svg.find("<circle"); p != std::string::npos; p = svg.find("<circle", p + 1)) {
    std::array<double, 3> c{};
    const char* noms[] = {"cx='", "cy='", "r='"};
    for (int i = 0; i < 3; ++i)
      c[static_cast<std::size_t>(i)] =
          std::stod(svg.substr(svg.find(noms[i], p) + std::strlen(noms[i])));
    r.push_back(c);
  }
  return r;
}
