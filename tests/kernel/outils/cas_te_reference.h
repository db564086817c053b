// The two T sections whose least designs the search of chercher_reference.cpp found, and the
// test of the design's objective takes as bounds (test_zn8_dim_finition.cpp): their outlines,
// their zones of bars and their combinations, held once for both. Lengths in m, efforts
// (N, MY, MZ) in MN and MN.m.
#pragma once

#include <array>
#include <vector>

// A web 0.3 wide from z = -0.45 to 0.1 under a flange 0.9 wide and 0.15 deep, under one
// skew combination; seven zones, two mirrored pairs ({0, 1} and {4, 5}).
inline const std::vector<std::array<double, 2>> ref_te_sept_contour{
    {-0.15, -0.45}, {0.15, -0.45}, {0.15, 0.1},  {0.45, 0.1},
    {0.45, 0.25},   {-0.45, 0.25}, {-0.45, 0.1}, {-0.15, 0.1}};
inline const std::vector<std::vector<std::array<double, 2>>> ref_te_sept_zones{
    {{-0.1, -0.4}},
    {{0.1, -0.4}},
    {{-0.38, 0.2}},
    {{0.0, 0.2}},
    {{-0.1, -0.15}},
    {{0.1, -0.15}},
    {{0.0, -0.4}, {0.05, -0.4}}};
inline const std::vector<std::array<double, 3>> ref_te_sept_efforts{{-0.096930, 0.029744, -0.029209}};

// The inverted T: its flange 0.9 wide from z = -0.25 to -0.1 under a web 0.3 wide up to
// 0.45, under the two of its combinations that bind it; six zones, two mirrored pairs
// ({0, 1} and {4, 5}).
inline const std::vector<std::array<double, 2>> ref_te_renverse_six_contour{
    {-0.15, -0.1}, {-0.45, -0.1}, {-0.45, -0.25}, {0.45, -0.25},
    {0.45, -0.1},  {0.15, -0.1},  {0.15, 0.45},   {-0.15, 0.45}};
inline const std::vector<std::vector<std::array<double, 2>>> ref_te_renverse_six_zones{
    {{-0.1, 0.4}}, {{0.1, 0.4}}, {{-0.38, -0.2}}, {{0.0, -0.2}}, {{-0.1, 0.15}}, {{0.1, 0.15}}};
inline const std::vector<std::array<double, 3>> ref_te_renverse_six_efforts{
    {0.026654, 0.008290, 0.281597}, {0.005422, 0.128409, 0.187458}};
