// The general utility library: rotations, angles, norms and space geometry.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "numerics/uti_divers.h"

namespace {

// Builds and takes apart 3 x 3 rotations, recovers angles from sines, cosines or components, takes
// norms, and finds where planes meet. Matrices are built by one template for both precisions, and
// the Euler extraction leans on the clamped arc functions below. An elevation is found by forming
// a vertical plane through the point, intersecting it with the sloping plane and following the
// direction obtained. That chain reports failure through ier, while the angle functions return 0
// for degenerate input. No state is kept between calls.
constexpr double pi = 3.141592653589793;
constexpr float pi_s = 3.1415927f;

// Rz(a) Ry(b) Rx(c), or its transpose, into rot; any other sense leaves rot as it is.
template <class T>
void loc_rotation(matrice_de<T>& rot, std::span<const T, 3> ang, int iuni, int is, T pi_t,
                  std::string_view routine) {
  uti_verifier_dimensions(rot.lignes() >= 3 && rot.colonnes() >= 3, routine);
  // Only iuni equal to 1 means degrees; any other value takes the angles as radians.
  const T conv = iuni == 1 ? pi_t / T(180) : T(1);
  const T a = ang[0] * conv, b = ang[1] * conv, c = ang[2] * conv;
  const T sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b);
  const T sc = std::sin(c), cc = std::cos(c);
  // Computed in full before rot is written. Angles of (90, 0, 0) degrees give, to rounding, rows
  // (0, -1, 0), (1, 0, 0), (0, 0, 1), which turn the x axis onto y.
  const T r[3][3] = {{ca * cb, ca * sb * sc - sa * cc, ca * sb * cc + sa * sc},
                     {sa * cb, sa * sb * sc + ca * cc, sa * sb * cc - ca * sc},
                     {-sb, cb * sc, cb * cc}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // For a rotation the transpose is also the inverse, so is = -1 undoes what is = 1 does.
      if (is == 1) rot(i, j) = r[i][j];
      if (is == -1) rot(i, j) = r[j][i];
    }
  }
}

// The largest magnitude; a NaN entry fails the comparison and is passed over.
template <class T>
T loc_norme_sup(std::span<const T> v) {
  // Starting from 0 makes the norm of an empty vector 0.
  T maxi = 0;
  for (T x : v) {
    if (std::fabs(x) > maxi) maxi = std::fabs(x);
  }
  return maxi;
}

// Solves the 3 x 3 system of columns c1, c2, c3 and right-hand side b in single
// precision; false when the solver finds it singular.
bool loc_resoudre_3(std::span<const float, 3> c1, std::span<const float, 3> c2,
                    std::span<const float, 3> c3, std::span<const float, 3> b, float eps,
                    std::array<float, 3>& x) {
  matrice_s p(3, 3);
  for (int i = 0; i < 3; ++i) {
    p(i, 0) = c1[i];
    p(i, 1) = c2[i];
    p(i, 2) = c3[i];
    x[i] = b[i];
  }
  std::array<int, 3> pnt{};
  bool erreur = false;
  // x goes in as the right-hand side and comes back as the solution, so it means something only
  // when erreur stays false.
  uti_resolve_gauss_s(p, x, pnt, eps, erreur);
  return !erreur;
}

}  // namespace

void uti_op_rotation_spatiale_d(matrice& rot, std::span<const double, 3> ang, int iuni, int is) {
  loc_rotation(rot, ang, iuni, is, pi, "UTI_OP_ROTATION_SPATIALE_D");
}

void uti_op_rotation_spatiale_s(matrice_s& rot, std::span<const float, 3> ang, int iuni, int is) {
  loc_rotation(rot, ang, iuni, is, pi_s, "UTI_OP_ROTATION_SPATIALE_S");
}

// Inverts the transposed form (is = -1) of the rotation above and gives radians: there entry (0,
// 2) is minus the sine of the second angle, and the other two angles come from entries divided by
// its cosine. The second angle lies within [-pi/2, pi/2], so that cosine is not negative and the
// division keeps the signs.
void uti_angles_euler_d(const matrice& pass, double epsd, std::span<double, 3> eule) {
  uti_verifier_dimensions(pass.lignes() >= 3 && pass.colonnes() >= 3, "UTI_ANGLES_EULER_D");
  const double t2 = -uti_arc_sinus_d(pass(0, 2));
  eule[1] = t2;
  const double c2 = std::cos(t2);
  if (std::fabs(c2) > epsd) {
    eule[0] = uti_arc_sinus_cosinus_d(pass(0, 1) / c2, pass(0, 0) / c2);
    eule[2] = uti_arc_sinus_cosinus_d(pass(1, 2) / c2, pass(2, 2) / c2);
  } else {
    // Gimbal lock: only the sum or difference of the first and third angles is known.
    eule[0] = 0.0;
    // With the first angle fixed at 0, these two entries reduce to the sine and cosine of the
    // third.
    eule[2] = uti_arc_sinus_cosinus_d(-pass(2, 1), pass(1, 1));
  }
}

// The clamp keeps a sine rounded to just over 1 from giving NaN; it yields pi/2 instead.
double uti_arc_sinus_d(double sinalf) { return std::asin(std::clamp(sinalf, -1.0, 1.0)); }

double uti_arc_cosinus_d(double cosalf) { return std::acos(std::clamp(cosalf, -1.0, 1.0)); }

// Angle in (-pi, pi] from its sine and cosine, which must already be normalised: the signs choose
// the quadrant, and a single inverse function then gives the value.
double uti_arc_sinus_cosinus_d(double s, double c) {
  if (s < 0.0) {
    // Third quadrant: s = -0.5 with c = -0.866 gives -pi + pi/6, that is -5 pi/6.
    if (c < 0.0) return -pi - uti_arc_sinus_d(s);
    if (c == 0.0) return -pi / 2.0;
    return uti_arc_sinus_d(s);
  }
  if (s == 0.0) return c >= 0.0 ? 0.0 : pi;
  if (c == 0.0) return pi / 2.0;
  return uti_arc_cosinus_d(c);
}

double uti_arc_composantes_x_y_d(double x, double y) {
  if (x == 0.0 && y == 0.0) return 0.0;
  double angle = 0.0;
  // Dividing by the larger component keeps the ratio within [-1, 1] and the divisor away from 0.
  if (std::fabs(x) >= std::fabs(y)) {
    angle = std::atan(y / x);
    if (x < 0.0) angle += pi;
  } else {
    angle = (y > 0.0 ? pi / 2.0 : -pi / 2.0) - std::atan(x / y);
  }
  // Brings the angle back to one turn: x = y = -1 gives pi/4 + pi = 5 pi/4, returned as -3 pi/4.
  if (angle > pi) angle -= 2.0 * pi;
  if (angle < -pi) angle += 2.0 * pi;
  return angle;
}

// Signed angle about the axis a from v1 to v2, measured between their parts perpendicular to a. A
// null axis, or a vector parallel to it, gives 0.
double uti_angle_2_plans_d(std::span<const double, 3> v1, std::span<const double, 3> v2,
                           std::span<const double, 3> a) {
  const double da = uti_produit_scalaire_d(a, a);
  if (da == 0.0) return 0.0;
  const double d1 = -uti_produit_scalaire_d(a, v1) / da;
  const double d2 = -uti_produit_scalaire_d(a, v2) / da;
  std::array<double, 3> v1p{}, v2p{}, v3p{};
  for (int i = 0; i < 3; ++i) {
    v1p[i] = v1[i] + d1 * a[i];
    v2p[i] = v2[i] + d2 * a[i];
  }
  uti_produit_v_spatial_d(v1p, v2p, v3p);
  const double r1p = uti_norme_euclidienne_d(v1p);
  const double r2p = uti_norme_euclidienne_d(v2p);
  const double r3p = uti_norme_euclidienne_d(v3p);
  if (r1p == 0.0 || r2p == 0.0) return 0.0;
  const double sig = uti_produit_scalaire_d(v3p, a) < 0.0 ? -1.0 : 1.0;
  // Limited to [-1, 1]: for perpendicular parts the rounded ratio may pass 1.
  double teta = uti_arc_sinus_d(r3p / r2p / r1p) * sig;
  // The arc sine covers only a quarter turn each way, so a negative scalar product moves the angle
  // to the other half. Results run from -pi/2 to 3 pi/2: an arc sine of -pi/4 becomes 5 pi/4.
  if (uti_produit_scalaire_d(v1p, v2p) < 0.0) teta = pi - teta;
  return teta;
}

void uti_conversion_radian_s(std::span<float> ang, int ideg) {
  for (float& a : ang) {
    // Zero or more converts degrees to radians, a negative ideg radians to degrees.
    if (ideg >= 0) {
      a = static_cast<float>(pi * a / 180.0);
    } else {
      a = static_cast<float>(static_cast<double>(180.0f * a) / pi);
    }
  }
}

double uti_norme_superieure_d(std::span<const double> v) { return loc_norme_sup(v); }
float uti_norme_superieure_s(std::span<const float> v) { return loc_norme_sup(v); }
double uti_norme_infinie_vecteur_d(std::span<const double> u) { return loc_norme_sup(u); }
float uti_norme_infinie_vecteur_s(std::span<const float> u) { return loc_norme_sup(u); }

// Largest Euclidean norm among the columns; the root is taken once, on the largest sum of squares.
// Columns (3, 4) and (1, 0) give 5.
double uti_norme_max_vecteur_d(const matrice& u) {
  double maxi = 0.0;
  for (int j = 0; j < u.colonnes(); ++j) {
    double somme = 0.0;
    for (int i = 0; i < u.lignes(); ++i) somme += u(i, j) * u(i, j);
    if (somme >= maxi) maxi = somme;
  }
  return std::sqrt(maxi);
}

void uti_op_rotation_spatiale_z_d(matrice& rot, std::span<const float, 3> ang, float tet) {
  uti_verifier_dimensions(rot.lignes() >= 3 && rot.colonnes() >= 3, "UTI_OP_ROTATION_SPATIALE_Z_D");
  const std::array<double, 3> angles{ang[0], ang[1], ang[2]};
  matrice rot1(3, 3), rot2(3, 3);
  uti_op_rotation_spatiale_d(rot1, angles, 1, 1);
  const double dtet = pi * static_cast<double>(tet) / 180.0;
  const double dcos = std::cos(dtet), dsin = std::sin(dtet);
  for (int i = 0; i < 3; ++i) {
    // rot2 is rot1 followed on its right by a turn of tet degrees about z: the first two columns
    // turn in their own plane and the third stays. rot1 must remain intact for the final product.
    rot2(i, 0) = rot1(i, 1) * dsin + rot1(i, 0) * dcos;
    rot2(i, 1) = rot1(i, 1) * dcos - rot1(i, 0) * dsin;
    rot2(i, 2) = rot1(i, 2);
  }
  uti_produit_matrice_a_bt_d(rot, rot2, rot1, 3, 3, 3);
}

void uti_vecteur_2_plans(std::span<float, 3> v, std::span<const float, 3> v1p1,
                         std::span<const float, 3> v2p1, std::span<const float, 3> v1p2,
                         std::span<const float, 3> v2p2, float eps, int& ier) {
  ier = 0;
  std::array<float, 3> x{};
  // The part of one vector of the second plane that lies in the first: the other vector
  // of the second plane times -x(3) added to it.
  if (loc_resoudre_3(v1p1, v2p1, v1p2, v2p2, eps, x)) {
    const float c = -x[2];
    for (int i = 0; i < 3; ++i) v[i] = v2p2[i] + v1p2[i] * c;
  } else if (loc_resoudre_3(v1p1, v2p1, v2p2, v1p2, eps, x)) {
    const float c = -x[2];
    for (int i = 0; i < 3; ++i) v[i] = v1p2[i] + v2p2[i] * c;
  } else {
    ier = 1;
    return;
  }
  const float norme = uti_norme_euclidienne_s(std::span<const float>(v.data(), 3));
  // Parallel vectors in a plane give no direction: report it rather than divide by 0.
  if (!(norme > 0.0f)) {
    ier = 1;
    return;
  }
  for (float& c : v) c /= norme;
}

// Columns of coorpl are the plan positions of three points and cotepl their elevations. Points (0,
// 0), (1, 0), (0, 1) at 10, 11, 10 give 12 at (2, 0).
float uti_cote_point(const matrice_s& coorpl, std::span<const float, 3> cotepl,
                     std::span<const float, 2> coorpo, float eps, int& ier) {
  uti_verifier_dimensions(coorpl.lignes() >= 2 && coorpl.colonnes() >= 3, "UTI_COTE_POINT");
  const std::array<float, 3> v1p1{coorpl(0, 1) - coorpl(0, 0), coorpl(1, 1) - coorpl(1, 0),
                                  cotepl[1] - cotepl[0]};
  const std::array<float, 3> v2p1{coorpl(0, 2) - coorpl(0, 0), coorpl(1, 2) - coorpl(1, 0),
                                  cotepl[2] - cotepl[0]};
  const std::array<float, 3> v1p2{coorpo[0] - coorpl(0, 0), coorpo[1] - coorpl(1, 0), 0.0f};
  const std::array<float, 3> vertical{0.0f, 0.0f, 1.0f};
  ier = 0;
  const float d = uti_norme_euclidienne_s(v1p2);
  // Too close to the first point, no plan direction can be drawn, so its own elevation is the
  // answer and ier stays 0.
  if (!(d > eps)) return cotepl[0];
  std::array<float, 3> v{};
  uti_vecteur_2_plans(v, v1p1, v2p1, v1p2, vertical, eps, ier);
  if (ier != 0) return cotepl[0];
  const float h = std::sqrt(v[0] * v[0] + v[1] * v[1]);
  // A vertical direction (three points aligned in plan): the plane gives no elevation.
  if (!(h > 0.0f)) {
    ier = 1;
    return cotepl[0];
  }
  // The intersection direction may point either way; comparing it with the direction to the point
  // decides whether the slope v[2] / h is climbed or descended.
  const float signe = v[0] * v1p2[0] + v[1] * v1p2[1] > 0.0f ? 1.0f : -1.0f;
  return v[2] * signe * d / h + cotepl[0];
}
