// Rotations, angles, norms and space geometry: hand-worked cases, rotations against Eigen
// and Euler angles recovered over random angles, vector angles against std::atan2.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "console_numerics.h"
#include "numerics/uti_divers.h"

namespace {

using uti_geometrie = console_numerics;
constexpr double pi = std::numbers::pi;

// Copies the leading 3 x 3 block so that Eigen can do the products and the approximate
// comparisons.
Eigen::Matrix3d vers_eigen(const matrice& m) {
  Eigen::Matrix3d e;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) e(i, j) = m(i, j);
  }
  return e;
}

// The third argument is 1 for angles in degrees and 0 for radians. The last one is the sense: 1
// builds the rotation, -1 its transpose.
TEST_F(uti_geometrie, rotation_by_hand) {
  const std::array<double, 3> ang{90, 0, 0};
  matrice rot(3, 3, 7.0);
  uti_op_rotation_spatiale_d(rot, ang, 1, 0);
  for (double v : rot.valeurs()) EXPECT_EQ(v, 7.0);  // any other sense: unchanged
  uti_op_rotation_spatiale_d(rot, ang, 1, 1);
  // A quarter turn about the third axis: the first column (0, 1, 0) is the image of the first
  // axis.
  const double attendu[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(rot(i, j), attendu[i][j], 1e-15);
  }
  uti_op_rotation_spatiale_d(rot, ang, 1, -1);
  for (int i = 0; i < 3; ++i) {
    // The indices of attendu are swapped, because the opposite sense gives the transposed matrix.
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(rot(i, j), attendu[j][i], 1e-15);
  }
  matrice_s rot_s(3, 3);
  uti_op_rotation_spatiale_s(rot_s, std::array<float, 3>{90, 0, 0}, 1, 1);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(rot_s(i, j), attendu[i][j], 1e-7);
  }
}

TEST_F(uti_geometrie, rotations_against_eigen_and_euler_angles_recovered) {
  const std::array<double, 3> connus{0.3, -0.7, 1.1};
  matrice pass(3, 3);
  // The angles are recovered from the matrix built with sense -1; the other sense would give its
  // transpose and so different angles.
  uti_op_rotation_spatiale_d(pass, connus, 0, -1);
  std::array<double, 3> eule{};
  uti_angles_euler_d(pass, 1e-9, eule);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(eule[i], connus[i], 1e-14);

  std::mt19937 alea(17);
  // The second angle stays strictly within a quarter turn of zero, where the three angles are
  // determined by the matrix. Beyond it, another triple gives the same rotation and the comparison
  // with ang would fail.
  std::uniform_real_distribution<double> u(-pi + 1e-6, pi), v(-pi / 2 + 1e-6, pi / 2 - 1e-6);
  for (int essai = 0; essai < 300; ++essai) {
    const std::array<double, 3> ang{u(alea), v(alea), u(alea)};
    matrice rot(3, 3);
    uti_op_rotation_spatiale_d(rot, ang, 0, 1);
    const Eigen::Matrix3d r = vers_eigen(rot);
    // The angles apply in the order Z, Y, X: the first turns about the third axis and the last
    // about the first axis.
    const Eigen::Matrix3d attendu = (Eigen::AngleAxisd(ang[0], Eigen::Vector3d::UnitZ()) *
                                     Eigen::AngleAxisd(ang[1], Eigen::Vector3d::UnitY()) *
                                     Eigen::AngleAxisd(ang[2], Eigen::Vector3d::UnitX()))
                                        .toRotationMatrix();
    EXPECT_TRUE(r.isApprox(attendu, 1e-14));
    EXPECT_TRUE((r * r.transpose()).isApprox(Eigen::Matrix3d::Identity(), 1e-14));
    EXPECT_NEAR(r.determinant(), 1.0, 1e-14);
    uti_op_rotation_spatiale_d(rot, ang, 0, -1);
    uti_angles_euler_d(rot, 1e-9, eule);
    // Looser than for the matrices: near pi/2 the first and third angles come from terms
    // multiplied by the cosine of the second, as small as 1e-6, so a rounding of 1e-16 grows to
    // about 1e-10.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(eule[i], ang[i], 1e-9);
  }
  // The second angle at pi/2: the first is taken as 0 and the third carries the rest.
  uti_op_rotation_spatiale_d(pass, std::array<double, 3>{0.0, pi / 2, 0.4}, 0, -1);
  uti_angles_euler_d(pass, 1e-9, eule);
  EXPECT_EQ(eule[0], 0.0);
  // Near pi/2 the sine hardly moves: an error of 1e-8 in the angle changes it by 5e-17, below
  // double precision, so the angle cannot be recovered more closely.
  EXPECT_NEAR(eule[1], pi / 2, 1e-7);
  matrice retour(3, 3);
  uti_op_rotation_spatiale_d(retour, eule, 0, -1);
  // Compares the rotations and not the angles, since at pi/2 different triples describe the same
  // matrix.
  EXPECT_TRUE(vers_eigen(retour).isApprox(vers_eigen(pass), 1e-7));
}

TEST_F(uti_geometrie, guarded_arcs_and_angles) {
  // Arguments outside [-1, 1] are brought back to the nearest bound, where the standard functions
  // would return NaN.
  EXPECT_EQ(uti_arc_sinus_d(1.0000001), pi / 2);
  EXPECT_EQ(uti_arc_sinus_d(-2.0), -pi / 2);
  EXPECT_EQ(uti_arc_cosinus_d(-1.5), pi);
  EXPECT_EQ(uti_arc_cosinus_d(1.5), 0.0);
  // Serves both tables: s and c are the sine and cosine in the first, the x and y components in
  // the second.
  struct cas {
    double s, c, attendu;
  };
  // Both values are needed to choose the quadrant: the sine 0.6 alone would give 0.64, but with
  // the cosine -0.8 the angle is 2.50. The half turn is given as pi, not -pi.
  const cas sinus_cosinus[] = {
      {0, -1, pi},
      {-1, 0, -pi / 2},
      {-0.6, -0.8, -pi + std::asin(0.6)},
      {0, 1, 0},
      {1, 0, pi / 2},
      {0.6, -0.8, std::acos(-0.8)},
      {-0.6, 0.8, std::asin(-0.6)},
  };
  for (const cas& c : sinus_cosinus) EXPECT_DOUBLE_EQ(uti_arc_sinus_cosinus_d(c.s, c.c), c.attendu);

  const cas composantes[] = {
      {-1, 0, pi}, {0, -1, -pi / 2}, {-1, -1, -3 * pi / 4}, {1, 1, pi / 4}, {0, 0, 0},
  };
  for (const cas& c : composantes) EXPECT_DOUBLE_EQ(uti_arc_composantes_x_y_d(c.s, c.c), c.attendu);
  std::mt19937 alea(19);
  std::uniform_real_distribution<double> u(-5, 5);
  for (int essai = 0; essai < 1000; ++essai) {
    const double x = u(alea), y = u(alea);
    // std::atan2 takes y first, the tested function x first.
    EXPECT_NEAR(uti_arc_composantes_x_y_d(x, y), std::atan2(y, x), 1e-14);
  }
}

TEST_F(uti_geometrie, angle_between_two_planes) {
  using v3 = std::array<double, 3>;
  struct cas {
    // The planes contain the axis a and pass through v1 and v2. The angle turns about a from v1 to
    // v2, and parts along a do not count: the 5 in (1, -1, 5) changes nothing.
    v3 v1, v2, a;
    double attendu;
  };
  // Expected angles run from -pi/2 up to 3 pi/2, not from -pi to pi: (-1, -1) gives 5 pi/4, while
  // (1, -1) gives -pi/4. Without an axis, or with v1 along it, the result is 0.
  const cas table[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, pi / 2},
      {{1, 0, 0}, {-1, 1, 0}, {0, 0, 1}, 3 * pi / 4},
      {{1, 0, 0}, {-1, -1, 0}, {0, 0, 1}, 5 * pi / 4},
      {{1, 0, 0}, {1, -1, 5}, {0, 0, 1}, -pi / 4},
      {{3, 3, 1}, {-3, 3, 1}, {0, 0, 2}, pi / 2},  // perpendicular parts, rounded ratio
      {{0.1, 0.7, 0}, {-0.7, 0.1, 0}, {0, 0, 1}, pi / 2},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}, 0},  // no axis
      {{0, 0, 3}, {0, 1, 0}, {0, 0, 1}, 0},  // v1 along the axis
  };
  for (const cas& c : table) {
    const double angle = uti_angle_2_plans_d(c.v1, c.v2, c.a);
    EXPECT_FALSE(std::isnan(angle));
    EXPECT_NEAR(angle, c.attendu, 1e-7);
  }
}

TEST_F(uti_geometrie, degrees_and_radians_in_single_precision) {
  std::vector<float> ang{180.0f, 90.0f};
  // Converts in place: 0 goes from degrees to radians and -1 goes back.
  uti_conversion_radian_s(ang, 0);
  EXPECT_EQ(ang[0], 3.1415927f);
  EXPECT_EQ(ang[1], static_cast<float>(pi / 2));
  uti_conversion_radian_s(ang, -1);
  // Exact equality: the round trip through float must return 180 itself.
  EXPECT_EQ(ang[0], 180.0f);
  EXPECT_EQ(ang[1], 90.0f);
}

TEST_F(uti_geometrie, norms) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> v{3, -7, 2}, avec_nan{nan, -2, 1}, vide{};
  // The largest absolute value, so -7 gives 7.
  EXPECT_EQ(uti_norme_superieure_d(v), 7.0);
  EXPECT_EQ(uti_norme_infinie_vecteur_d(v), 7.0);
  EXPECT_EQ(uti_norme_superieure_d(vide), 0.0);
  // The NaN comes first and must be passed over without spoiling the maximum of the entries after
  // it.
  EXPECT_EQ(uti_norme_infinie_vecteur_d(avec_nan), 2.0);
  const std::vector<float> vs{3, -7, 2};
  EXPECT_EQ(uti_norme_superieure_s(vs), 7.0f);
  EXPECT_EQ(uti_norme_infinie_vecteur_s(vs), 7.0f);
  // The columns are the vectors: (3, 4) has length 5 and (1, 1) about 1.41. Taken by rows, the
  // result would be about 4.12.
  EXPECT_EQ(uti_norme_max_vecteur_d(matrice::par_lignes({{3, 1}, {4, 1}})), 5.0);
  // With no column there is no vector to measure, and the result is 0.
  EXPECT_EQ(uti_norme_max_vecteur_d(matrice(3, 0)), 0.0);
}

TEST_F(uti_geometrie, rotation_about_the_third_axis_of_a_frame) {
  matrice rot(3, 3);
  // With the frame's angles at zero its third axis is the fixed one, so this is a plain quarter
  // turn. The angles are in degrees and single precision, the matrix in double.
  uti_op_rotation_spatiale_z_d(rot, std::array<float, 3>{0, 0, 0}, 90.0f);
  const double attendu[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(rot(i, j), attendu[i][j], 1e-15);
  }
  // rot = F Rz(tet) F^T with F the frame's rotation.
  std::mt19937 alea(23);
  std::uniform_real_distribution<float> u(-180, 180);
  for (int essai = 0; essai < 50; ++essai) {
    const std::array<float, 3> ang{u(alea), u(alea), u(alea)};
    // The first draw uses a zero angle, for which the result must be the identity whatever the
    // frame.
    const float tet = essai == 0 ? 0.0f : u(alea);
    uti_op_rotation_spatiale_z_d(rot, ang, tet);
    const double d = pi / 180.0;
    const Eigen::Matrix3d f = (Eigen::AngleAxisd(ang[0] * d, Eigen::Vector3d::UnitZ()) *
                               Eigen::AngleAxisd(ang[1] * d, Eigen::Vector3d::UnitY()) *
                               Eigen::AngleAxisd(ang[2] * d, Eigen::Vector3d::UnitX()))
                                  .toRotationMatrix();
    const Eigen::Matrix3d r = Eigen::AngleAxisd(tet * d, Eigen::Vector3d::UnitZ()).toRotationMatrix();
    EXPECT_TRUE(vers_eigen(rot).isApprox(f * r * f.transpose(), 1e-13));
    if (tet == 0.0f) {
      EXPECT_TRUE(vers_eigen(rot).isApprox(Eigen::Matrix3d::Identity(), 1e-14));
    }
  }
}

TEST_F(uti_geometrie, direction_common_to_two_planes) {
  using v3 = std::array<float, 3>;
  struct cas {
    // Two vectors spanning the first plane, then two spanning the second.
    v3 v1p1, v2p1, v1p2, v2p2;
    int ier;
    v3 attendu;
  };
  const float r = std::sqrt(0.5f);
  // In the first case the planes have normals (0, 0, 1) and (-1, 1, 0); their common direction is
  // (1, 1, 0), of length 1 once scaled by the square root of 0.5. In the last case the two vectors
  // are parallel and span no plane.
  const cas table[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, 0, {r, r, 0}},
      {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 0, {1, 0, 0}},  // by the second attempt
      {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, 1, {}},         // the same plane
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 2}, 1, {}},         // no second plane
  };
  for (const cas& c : table) {
    // Starts from values that no expected direction contains, so a vector left unwritten is
    // noticed.
    v3 v{9, 9, 9};
    int ier = -1;
    uti_vecteur_2_plans(v, c.v1p1, c.v2p1, c.v1p2, c.v2p2, 1e-6f, ier);
    EXPECT_EQ(ier, c.ier);
    if (c.ier == 0) {
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], c.attendu[i], 1e-6);
    }
  }
  // Random planes: the direction is a unit vector normal to both normals.
  std::mt19937 alea(29);
  std::uniform_real_distribution<float> u(-1, 1);
  for (int essai = 0; essai < 100; ++essai) {
    v3 a{u(alea), u(alea), u(alea)}, b{u(alea), u(alea), u(alea)};
    v3 c{u(alea), u(alea), u(alea)}, e{u(alea), u(alea), u(alea)};
    v3 v{};
    int ier = -1;
    uti_vecteur_2_plans(v, a, b, c, e, 1e-6f, ier);
    ASSERT_EQ(ier, 0);
    // The reference is computed in double from the same float vectors: the cross product of the
    // two normals lies in both planes.
    const Eigen::Vector3d n1 =
        Eigen::Vector3d(a[0], a[1], a[2]).cross(Eigen::Vector3d(b[0], b[1], b[2]));
    const Eigen::Vector3d n2 =
        Eigen::Vector3d(c[0], c[1], c[2]).cross(Eigen::Vector3d(e[0], e[1], e[2]));
    const Eigen::Vector3d d = n1.cross(n2).normalized();
    const Eigen::Vector3d w(v[0], v[1], v[2]);
    EXPECT_NEAR(w.norm(), 1.0, 1e-6);
    // The absolute value accepts either sense along the line. A cosine within 1e-3 of 1 allows
    // about 0.045 radian, which leaves room for planes that are nearly parallel, where single
    // precision fixes the direction poorly.
    EXPECT_NEAR(std::fabs(w.dot(d)), 1.0, 1e-3);
  }
}

TEST_F(uti_geometrie, elevation_of_a_point) {
  // One point per column, x in the first row and y in the second: (0,0), (1,0) and (0,1). With
  // elevations 0, 1 and 2 the plane is z = x + 2y.
  const matrice_s coorpl = matrice_s::par_lignes({{0, 1, 0}, {0, 0, 1}});
  const std::array<float, 3> cotepl{0, 1, 2};
  struct cas {
    std::array<float, 2> point;
    float attendu;
  };
  // The point (0.5, -2) gives 0.5 - 4 = -3.5. Points outside the triangle are valid: the plane is
  // extended beyond it.
  const cas table[] = {{{1, 1}, 3}, {{-1, 0}, -1}, {{0, 0}, 0}, {{0.5f, -2}, -3.5f}};
  for (const cas& c : table) {
    int ier = -1;
    EXPECT_NEAR(uti_cote_point(coorpl, cotepl, c.point, 1e-6f, ier), c.attendu, 1e-5);
    EXPECT_EQ(ier, 0);
  }
  // Three points aligned in plan: no plane gives the elevation.
  const matrice_s alignes = matrice_s::par_lignes({{0, 1, 2}, {0, 0, 0}});
  int ier = -1;
  EXPECT_EQ(uti_cote_point(alignes, cotepl, std::array<float, 2>{1, 1}, 1e-6f, ier), 0.0f);
  // The elevation 0 is also a valid answer, as at the point (0, 0), so ier is what tells a failure
  // from a result.
  EXPECT_EQ(ier, 1);
}

}  // namespace
