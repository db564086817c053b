// The T and inverted T sections whose least designs the search of chercher_reference.cpp
// found, and the test of the design's objective takes as bounds (test_zn8_dim_finition.cpp):
// their outlines, their zones of bars and their combinations, held once for both. Lengths in
// m, efforts (N, MY, MZ) in MN and MN.m.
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

// Inverted T under one skew combination whose least holds unequal areas in the mirrored pair
// at the flange ends (B1, B2): a pair's common area weighs 0.9, so the least trades the
// sharing against the steel the skew moment puts on one side.
// The first: a flange 0.837 wide from z = -0.437 to -0.311 under a web 0.35 wide up to
// 0.537; B1, B2 at the flange ends and a pair in the web (pairs {0, 1} and {2, 3}), under a
// tension bent 74 degrees off the y axis.
inline const std::vector<std::array<double, 2>> ref_te_renverse_quatre_contour{
    {-0.175, -0.311}, {-0.4185, -0.311}, {-0.4185, -0.437}, {0.4185, -0.437},
    {0.4185, -0.311}, {0.175, -0.311},   {0.175, 0.537},    {-0.175, 0.537}};
inline const std::vector<std::vector<std::array<double, 2>>> ref_te_renverse_quatre_zones{
    {{0.3685, -0.387}}, {{-0.3685, -0.387}}, {{0.125, 0.113}}, {{-0.125, 0.113}}};
inline const std::vector<std::array<double, 3>> ref_te_renverse_quatre_efforts{
    {-0.206347, 0.028644, -0.042033}};
// The same tension bent 40 degrees off the y axis: the design ends nearest to its bound of the
// 48 variants of this section (angles 10 to 80 degrees, both signs of MZ, three tensions).
inline const std::vector<std::array<double, 3>> ref_te_renverse_quatre_efforts_40{
    {-0.206347, 0.078060, -0.028135}};

// The second: a flange 0.829 wide from z = -0.3165 to -0.1305 under a web 0.25 wide up to
// 0.5165; B1, B2 at the flange ends (the pair the other way round: B1 at -y), a bar at the
// top of the web, a pair inside the flange and a pair in the web (pairs {0, 1}, {3, 4} and
// {5, 6}), under a tension bent 23 degrees off the y axis.
inline const std::vector<std::array<double, 2>> ref_te_renverse_sept_contour{
    {-0.125, -0.1305}, {-0.4145, -0.1305}, {-0.4145, -0.3165}, {0.4145, -0.3165},
    {0.4145, -0.1305}, {0.125, -0.1305},   {0.125, 0.5165},    {-0.125, 0.5165}};
inline const std::vector<std::vector<std::array<double, 2>>> ref_te_renverse_sept_zones{
    {{-0.3645, -0.2665}}, {{0.3645, -0.2665}}, {{0.0, 0.4665}}, {{-0.26975, -0.2665}},
    {{0.26975, -0.2665}}, {{-0.075, 0.193}},   {{0.075, 0.193}}};
inline const std::vector<std::array<double, 3>> ref_te_renverse_sept_efforts{
    {-0.321393, 0.147227, 0.031059}};

// The third: a flange 0.602 wide from z = -0.1925 to -0.0365 under a web 0.4 wide up to
// 0.3925; B1, B2 at the flange ends, a pair at the top of the web and a pair inside the
// flange (pairs {0, 1}, {2, 3} and {4, 5}), under a small tension bent 25 degrees off the y
// axis, the other way about z.
inline const std::vector<std::array<double, 2>> ref_te_renverse_six_bis_contour{
    {-0.2, -0.0365},  {-0.301, -0.0365}, {-0.301, -0.1925}, {0.301, -0.1925},
    {0.301, -0.0365}, {0.2, -0.0365},    {0.2, 0.3925},     {-0.2, 0.3925}};
inline const std::vector<std::vector<std::array<double, 2>>> ref_te_renverse_six_bis_zones{
    {{0.251, -0.1425}}, {{-0.251, -0.1425}}, {{0.15, 0.3425}},
    {{-0.15, 0.3425}},  {{0.15, -0.1425}},   {{-0.15, -0.1425}}};
inline const std::vector<std::array<double, 3>> ref_te_renverse_six_bis_efforts{
    {-0.015609, 0.109536, -0.025706}};

// The inverted T of six zones' section (`ref_te_renverse_six_contour`) with bars at the top
// of the web and a zone of two bars beside the axis: B1, B2 mirrored at the top, W1 lower in
// the web, BC the two bars (one pair, {0, 1}), each under one skew combination (tensions
// and a bending alone) whose least holds unequal areas in B1 and B2.
inline const std::vector<std::vector<std::array<double, 2>>> ref_te_renverse_biaise_zones{
    {{-0.1, 0.4}}, {{0.1, 0.4}}, {{-0.1, 0.15}}, {{0.0, 0.4}, {0.05, 0.4}}};
inline const std::vector<std::array<double, 3>> ref_te_renverse_biaises{{-0.079196, 0.108308, 0.019262},
                                                                        {-0.12, 0.08, 0.03},
                                                                        {-0.08, 0.08, 0.03},
                                                                        {-0.04, 0.11, 0.03},
                                                                        {0.0, 0.11, 0.03}};

// The same section with seven zones: B1, B2 at the top of the web, T2 at a flange end, TC on
// the axis in the flange, W1, W2 lower in the web and BC the two bars (pairs {0, 1} and
// {4, 5}), under two tensions bent both ways about y.
inline const std::vector<std::vector<std::array<double, 2>>> ref_te_renverse_deux_zones{
    {{-0.1, 0.4}},  {{0.1, 0.4}},  {{0.38, -0.2}},           {{0.0, -0.2}},
    {{-0.1, 0.15}}, {{0.1, 0.15}}, {{0.0, 0.4}, {0.05, 0.4}}};
inline const std::vector<std::array<double, 3>> ref_te_renverse_deux_efforts{
    {-0.446669, -0.055056, -0.047519}, {-0.427592, 0.055316, -0.051411}};

// An I 0.5 wide and 0.8 deep, flanges 0.12 thick, web 0.16 wide; I1, I2 at the lower
// flange's corners, I4 above I1, WB and WT low and high in the web (pairs {0, 1}, {0, 2}
// and {3, 4}), under a tension and a compression bent one way and a compression bent the
// other.
inline const std::vector<std::array<double, 2>> ref_i_cinq_contour{
    {-0.25, -0.4}, {0.25, -0.4}, {0.25, -0.28}, {0.08, -0.28}, {0.08, 0.28},   {0.25, 0.28},
    {0.25, 0.4},   {-0.25, 0.4}, {-0.25, 0.28}, {-0.08, 0.28}, {-0.08, -0.28}, {-0.25, -0.28}};
inline const std::vector<std::vector<std::array<double, 2>>> ref_i_cinq_zones{
    {{-0.2, -0.35}}, {{0.2, -0.35}}, {{-0.2, 0.35}}, {{0.0, -0.2}}, {{0.0, 0.2}}};
inline const std::vector<std::array<double, 3>> ref_i_cinq_efforts{
    {-0.035194, 0.097724, 0.017562}, {-0.006604, 0.246336, 0.013428}, {0.120846, -0.35468, -0.011253}};

// The same I with four of those bars (I1, I2, I4 and WB: pairs {0, 1} and {0, 2}) under three
// compressions bent upwards.
inline const std::vector<std::vector<std::array<double, 2>>> ref_i_quatre_zones{
    {{-0.2, -0.35}}, {{0.2, -0.35}}, {{-0.2, 0.35}}, {{0.0, -0.2}}};
inline const std::vector<std::array<double, 3>> ref_i_quatre_efforts{
    {-0.337359, 0.083822, 0.004042}, {-0.397829, 0.352167, 0.009502}, {-0.150304, 0.360181, -0.004455}};

// A T 0.8464 wide and 0.531 deep, its flange 0.1269 thick over a web 0.2782 wide; eight
// bars: two at the flange's ends and one at its middle, three at the web's foot (the middle
// one alone) and two at mid-depth of the web (pairs {0, 1}, {2, 3} and {5, 6}), under one
// tension with skew bending. Its walk stalls, the least of its strain plane leaves dust in a
// zone, and the design lowered there without it is minimal to the check, while the least
// holds steel in a fourth zone.
inline const std::vector<std::array<double, 2>> ref_te_huit_plan_contour{
    {-0.1391, -0.2655}, {0.1391, -0.2655}, {0.1391, 0.1386},  {0.4232, 0.1386},
    {0.4232, 0.2655},   {-0.4232, 0.2655}, {-0.4232, 0.1386}, {-0.1391, 0.1386}};
inline const std::vector<std::vector<std::array<double, 2>>> ref_te_huit_plan_zones{
    {{-0.3732, 0.2155}}, {{0.3732, 0.2155}}, {{-0.0891, -0.2155}}, {{0.0891, -0.2155}},
    {{0.0, -0.2155}},    {{-0.0891, 0.0}},   {{0.0891, 0.0}},      {{0.0, 0.2155}}};
inline const std::vector<std::array<double, 3>> ref_te_huit_plan_efforts{
    {-0.207211, 0.078281, -0.045108}};

// `efforts`, each followed by a near twin: a copy whose efforts are times 1 + `ecart`.
inline std::vector<std::array<double, 3>> ref_jumelles(const std::vector<std::array<double, 3>>& efforts,
                                                       double ecart) {
  std::vector<std::array<double, 3>> jumelles;
  for (const std::array<double, 3>& f : efforts) {
    jumelles.push_back(f);
    jumelles.push_back({f[0] * (1.0 + ecart), f[1] * (1.0 + ecart), f[2] * (1.0 + ecart)});
  }
  return jumelles;
}

// The inverted T of six zones' section (`ref_te_renverse_six_contour`) with the bars at the
// top of the web (a mirrored pair), one lower in the web and a zone of two bars beside the
// axis at the top, under two tensions bent both ways.
inline const std::vector<std::vector<std::array<double, 2>>> ref_te_renverse_echanges_zones{
    {{-0.1, 0.4}}, {{0.1, 0.4}}, {{-0.1, 0.15}}, {{0.0, 0.4}, {0.05, 0.4}}};
inline const std::vector<std::array<double, 3>> ref_te_renverse_echanges_efforts{
    {-0.086722, 0.096082, -0.027319}, {-0.085202, 0.170890, 0.107696}};

// The T of seven zones' section (`ref_te_sept_contour`) with four of its bars: the pair at the
// foot of the web, one in the flange on the axis and one in the web (pair {0, 1}), under five
// compressions bent both ways.
inline const std::vector<std::vector<std::array<double, 2>>> ref_te_quatre_zones{
    {{-0.1, -0.4}}, {{0.1, -0.4}}, {{0.0, 0.2}}, {{0.1, -0.15}}};
inline const std::vector<std::array<double, 3>> ref_te_quatre_efforts{{-0.415819, -0.08621, -0.018489},
                                                                      {-0.423725, -0.163229, 0.022894},
                                                                      {-0.449211, -0.109842, 0.006977},
                                                                      {-0.474997, 0.300301, -0.016751},
                                                                      {-0.445704, 0.197356, 0.006831}};

// Inverted T under one skew tension whose least the optimiser reaches from its plane's
// least, not from that least without its dust. The first: a flange 0.9564 wide from
// z = -0.2745 to -0.1089 under a web 0.2382 wide up to 0.2745; a bar at the top of the web and
// a mirrored pair at mid-depth (pair {1, 2}).
inline const std::vector<std::array<double, 2>> ref_te_renverse_plan_contour{
    {-0.1191, -0.1089}, {-0.4782, -0.1089}, {-0.4782, -0.2745}, {0.4782, -0.2745},
    {0.4782, -0.1089},  {0.1191, -0.1089},  {0.1191, 0.2745},   {-0.1191, 0.2745}};
inline const std::vector<std::vector<std::array<double, 2>>> ref_te_renverse_plan_zones{
    {{0.0, 0.2245}}, {{-0.0691, 0.0}}, {{0.0691, 0.0}}};
inline const std::vector<std::array<double, 3>> ref_te_renverse_plan_efforts{
    {-0.389524, 0.151524, 0.127003}};
// The second: a flange 0.8478 wide from z = -0.2717 to -0.1017 under a web 0.3236 wide up to
// 0.2717; bars at a flange end, at mid-depth of the web and at its foot, none mirrored.
inline const std::vector<std::array<double, 2>> ref_te_renverse_plan_bis_contour{
    {-0.1618, -0.1017}, {-0.4239, -0.1017}, {-0.4239, -0.2717}, {0.4239, -0.2717},
    {0.4239, -0.1017},  {0.1618, -0.1017},  {0.1618, 0.2717},   {-0.1618, 0.2717}};
inline const std::vector<std::vector<std::array<double, 2>>> ref_te_renverse_plan_bis_zones{
    {{0.3739, -0.2217}}, {{0.1118, 0.0}}, {{0.1118, -0.2217}}};
inline const std::vector<std::array<double, 3>> ref_te_renverse_plan_bis_efforts{
    {-0.431204, 0.164625, -0.165330}};

// An I 0.6732 wide and 0.6856 deep, its flanges 0.1792 thick joined by a web 0.2458 wide; four
// bars along the bottom flange, 0.05 above its underside: two beside the web and two near the
// flange's ends (pairs {0, 1} and {2, 3}), under one tension with skew bending. The search
// finds a flat least of 12.879 cm2 of objective: 2.979, 2.979, 4.680 and 3.546 cm2, or the
// same objective with 6.525, 6.525, 1.134 and 0 cm2 (each set raised by a millionth is
// carried by the test's finer sweep of the solver). The design once stopped 2.3 % above it
// and did not say so: its walk stalls where the plane of the stall gives nothing back, and
// its check found minimal a design whose pair beside the web held 1.8 and 3.8 cm2.
inline const std::vector<std::array<double, 2>> ref_i_quatre_pied_contour{
    {-0.3366, -0.3428}, {0.3366, -0.3428}, {0.3366, -0.1636},  {0.1229, -0.1636},
    {0.1229, 0.1636},   {0.3366, 0.1636},  {0.3366, 0.3428},   {-0.3366, 0.3428},
    {-0.3366, 0.1636},  {-0.1229, 0.1636}, {-0.1229, -0.1636}, {-0.3366, -0.1636}};
inline const std::vector<std::vector<std::array<double, 2>>> ref_i_quatre_pied_zones{
    {{-0.0979, -0.2928}}, {{0.0979, -0.2928}}, {{-0.2866, -0.2928}}, {{0.2866, -0.2928}}};
inline const std::vector<std::array<double, 3>> ref_i_quatre_pied_efforts{
    {-0.517487, 0.212843, -0.040823}};
