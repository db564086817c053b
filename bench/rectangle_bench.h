#pragma once
// The design benchmarks' rectangle, 0.4 x 0.6 m centred on the origin, as the kernel
// benchmark builds it zone by zone and the whole-run benchmark writes it in a data file.
#include <array>

namespace {

// The centres (y, z) of its four designable bars, one at each corner, in m.
constexpr std::array<std::array<double, 2>, 4> rectangle_coins{
    {{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}}};

// Its ten ultimate load cases (N in MN, My and Mz in MN.m): bending both ways, with
// compression or tension, and skew bending.
constexpr std::array<std::array<double, 3>, 10> rectangle_efforts{{{0.0, 0.40, 0.0},
                                                                   {0.0, -0.25, 0.0},
                                                                   {1.5, 0.30, 0.05},
                                                                   {-0.3, 0.20, 0.0},
                                                                   {0.5, 0.0, 0.20},
                                                                   {0.8, -0.35, -0.10},
                                                                   {2.5, 0.10, 0.10},
                                                                   {-0.5, 0.0, 0.0},
                                                                   {1.0, 0.25, -0.15},
                                                                   {0.2, -0.10, 0.25}}};

}  // namespace
