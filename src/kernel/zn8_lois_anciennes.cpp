// Laws of the older codes: the curves tabulated as consecutive cubics, the service laws of
// classes I to III, and the law modifications of a cable in a permanent state.

#include <array>
#include <cmath>
#include <vector>

#include "kernel/zn8_gbd_lst.h"
#include "kernel/zn8_lois.h"
#include "kernel/zn8_lois_interface.h"
#include "kernel/zn8_lois_interne.h"
#include "kernel/zn8_par_parametres.h"
#include "kernel/zn8_zones.h"

// Fits the cubic through four points for the table builders below and returns its coefficients in
// increasing degree, a0 to a3. The two upper coefficients come from Lagrange's formula on
// ordinates taken relative to y0; the two lower ones come from the straight line left once those
// terms are removed. The points may be in increasing or decreasing order, but no two abscissae may
// be equal. For y = x^3 at 0, 1, 2, 3 the result is {0, 0, 0, 1}.
std::array<double, 4> loc_coeffs_cubique(const std::array<double, 4>& x,
                                         const std::array<double, 4>& y) {
  const auto& [x0, x1, x2, x3] = x;
  const auto& [y0, y1, y2, y3] = y;
  const double d1 = x1 - x0, d2 = x2 - x0, d3 = x3 - x0;
  // The builders pass fixed tables of distinct abscissae: equal ones are a fault of ours.
  if (d1 == 0.0 || d2 == 0.0 || d3 == 0.0 || x2 == x1 || x3 == x1 || x3 == x2)
    gbd_arret_liste("Erreur fatale LOC_Coeffs_Cubique : abscisses confondues.");
  // Common denominator, the product of the six abscissa differences. In u1, u2 and u3 each
  // ordinate difference is multiplied by the factors its own Lagrange denominator lacks. With y =
  // x^3 at 0 to 3, d = 12 and (u1, u2, u3) = (6, 48, 54), so a3 = (6 - 48 + 54) / 12 = 1.
  const double d = d1 * d2 * d3 * (x2 - x1) * (x3 - x1) * (x3 - x2);
  const double u1 = (y1 - y0) * d2 * d3 * (x3 - x2);
  const double u2 = (y2 - y0) * d3 * d1 * (x3 - x1);
  const double u3 = (y3 - y0) * d1 * d2 * (x2 - x1);
  const double a3 = (u1 - u2 + u3) / d;
  // Each term is weighted by the sum of the three abscissae other than its own point's, which is
  // the x^2 coefficient of a product (x - a)(x - b)(x - c) with its sign changed.
  const double a2 = -(u1 * (x0 + x2 + x3) - u2 * (x0 + x1 + x3) + u3 * (x0 + x1 + x2)) / d;
  // With the cubic and quadratic parts taken off, the points lie on a0 + a1 x, so the first two
  // are enough to find a0 and a1.
  const double r0 = y0 - a3 * x0 * x0 * x0 - a2 * x0 * x0;
  const double r1 = y1 - a3 * x1 * x1 * x1 - a2 * x1 * x1;
  return {(x1 * r0 - x0 * r1) / (x1 - x0), (r1 - r0) / (x1 - x0), a2, a3};
}

namespace {

// Creates the law whose first interval starts at `debut_1` with the polynomial `premier`,
// followed by the cubics through points 0-3, 3-6, ... of (x, y) (interval starts at points
// 0, 3, 6, ...), and, when given, the polynomial `dernier` from the last point on. A failed
// creation is recorded under `nom`.
void loc_creer_loi_cubiques(const char* nom, int num_materiau, int num_etat_lim,
                            std::span<const double> x, std::span<const double> y,
                            std::optional<std::pair<double, std::array<double, 4>>> premier,
                            std::optional<std::array<double, 4>> dernier, zn8_statut& ier_2) {
  // Neighbouring cubics share a point, so the tables must hold 3 m + 1 points: 13 give 4 cubics
  // and 10 give 3. With any other size the integer division would silently drop the last points.
  const int nb_cubiques = static_cast<int>(x.size() - 1) / 3;
  const int n = nb_cubiques + (premier ? 1 : 0) + (dernier ? 1 : 0);
  std::vector<double> debuts;
  // The column count is fixed here, so n must match the number of calls to `ajouter` below. Row p
  // holds the coefficient of degree p, column i the interval.
  zn8_coeffs coeffs(4, n);
  int i = 0;
  const auto ajouter = [&](double debut, const std::array<double, 4>& a) {
    debuts.push_back(debut);
    for (int p = 0; p < 4; ++p) coeffs(p, i) = a[p];
    ++i;
  };
  // The order of the three steps sets the order of the intervals: the optional first polynomial,
  // the cubics, then the optional last one.
  if (premier) ajouter(premier->first, premier->second);
  for (int c = 0; c < nb_cubiques; ++c) {
    const std::size_t j = static_cast<std::size_t>(3 * c);
    ajouter(x[j], loc_coeffs_cubique({x[j], x[j + 1], x[j + 2], x[j + 3]},
                                     {y[j], y[j + 1], y[j + 2], y[j + 3]}));
  }
  // The last polynomial starts at the final tabulated point, where the last cubic ends. Without
  // it, no interval starts there and the last cubic is the law's final piece.
  if (dernier) ajouter(x.back(), *dernier);
  zn8_creer_loi(num_materiau, num_etat_lim, debuts, coeffs, ier_2);
  err_propager(nom, ier_2);
}

constexpr double sans_limite = zn8_par_sans_limite;

// The law type of a steel: no stress in compression when `comprimes` is given and false.
int loc_type_acier(std::optional<bool> comprimes) {
  // An absent option and an explicit true both give the linear law.
  return comprimes && !*comprimes ? loi_par_compression_nulle : loi_par_lineaire;
}

// The c factor of the compression limits: 0.55 at an age of at most 3 days, else 0.6.
double loc_c_age(std::optional<int> age) { return age && *age <= 3 ? 0.55 : 0.6; }

// Three laws of the same type, modulus and hole type with the given stress limits.
void loc_3_lois(int num_materiau, std::span<const int> tab_num_etat_lim, int type_loi, double e,
                const std::array<double, 3>& sigma_min, const std::array<double, 3>& sigma_max,
                int type_trou, zn8_statut& ier_2) {
  loc_3_etats_lim(num_materiau, tab_num_etat_lim, {type_loi, type_loi, type_loi}, {e, e, e}, sigma_min,
                  sigma_max, {type_trou, type_trou, type_trou}, ier_2);
}

// Records a failed check of builder `nom`: (55030, 0).
void loc_echec_controle(const char* nom, zn8_statut& ier_2) {
  err_echouer(nom, err_contrainte, 0, ier_2);
}

// Stores the law modification of a cable zone in a permanent state (see zn8_lois.h).
void loc_etat_perm(const char* nom, int num_section, int num_zone, bool prec_iso_incluse, double ep,
                   double n_0, double rho, double sigma_p, double sigma_bp, double epsilon_z,
                   zn8_statut& ier_2) {
  // Done before the modulus check, since clearing later would also wipe the failure recorded
  // there.
  zn8_err_effacer();
  // Written as a negated comparison so that a NaN modulus is refused too; the checks of the other
  // builders use the same form.
  if (!(ep > 0.0)) return err_echouer(nom, err_module, 0, ier_2);
  const double e_p = sigma_p / ep;
  // Strain once the concrete stress, weighted by n_0, is taken off. With sigma_p = -1200, sigma_bp
  // = 10, n_0 = 6 and ep = 200000, e_p = -0.006 and e_net = (-1200 - 60) / 200000 = -0.0063.
  const double e_net = (sigma_p - n_0 * sigma_bp) / ep;
  // The strains go in the order epsilon_a, epsilon_b, epsilon_p, epsilon_m, epsilon_z, which is
  // why e_net appears twice, on either side of the isostatic term.
  zn8_fixer_modif_lois_zone(num_section, num_zone, rho, e_net, prec_iso_incluse ? e_p : 0.0, e_net, e_p,
                            epsilon_z, ier_2);
  err_propager(nom, ier_2);
}

}  // namespace

// ---- Laws from cubic fits ----

void zn8_loi_sargin(int num_materiau, int num_etat_lim, double f_cd, double eps_c1, double eps_cu,
                    double k, double kp, zn8_statut& ier_2) {
  const char* nom = "ZN8_LOI_Sargin";
  if (!(f_cd > 0.0)) return err_echouer(nom, err_contrainte, 0, ier_2);
  if (!(k > 0.0)) return err_echouer(nom, err_module, 0, ier_2);
  // A positive eps_c1 also keeps the scaled abscissae distinct, as the cubic fit requires. eps_cu
  // equal to eps_c1 is accepted.
  if (!(eps_c1 > 0.0) || eps_cu < eps_c1) return err_echouer(nom, err_def_loi, 0, ier_2);
  // Thirteen points make four cubics, starting at eta = 0, 0.6, 1.2 and 2.1. A change to this
  // table must keep 3 m + 1 increasing values.
  constexpr std::array<double, 13> tab_epsilons_normes{0.0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.2,
                                                       1.5, 1.8, 2.1, 2.6, 3.1, 3.6};
  std::array<double, 13> x{}, y{};
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double eta = tab_epsilons_normes[i];
    x[i] = eta * eps_c1;
    // The curve is 0 at eta = 0, so it joins the null tension branch, and f_cd at eta = 1 whatever
    // k and kp, since numerator and denominator are then both k + kp - 1. With k = 2 and kp = 0 it
    // reduces to f_cd eta (2 - eta), which is 0.84 f_cd at eta = 0.6.
    y[i] = f_cd * eta * (k + (kp - 1.0) * eta) / (1.0 + (k - 2.0) * eta + kp * eta * eta);
  }
  // The zero polynomial covers tension from strain -1 up to the first cubic at 0. No last
  // polynomial is given, so the cubic ending at 3.6 eps_c1 also serves beyond it.
  loc_creer_loi_cubiques(nom, num_materiau, num_etat_lim, x, y, std::pair{-1.0, std::array<double, 4>{}},
                         std::nullopt, ier_2);
  // The bound can only be set on a law that exists. It does not depend on the tabulated range,
  // which ends at 3.6 eps_c1 whatever eps_cu is.
  if (ier_2[0] == 0) zn8_fixer_bornes_loi(num_materiau, num_etat_lim, std::nullopt, eps_cu, ier_2);
}

void zn8_loi_sargin_bael(int num_materiau, int num_etat_lim, double f_cd, double eps_c1, double eps_cu,
                         double k, double kp, zn8_statut& ier_2) {
  // Failures therefore carry the name "ZN8_LOI_Sargin", not this builder's.
  zn8_loi_sargin(num_materiau, num_etat_lim, f_cd, eps_c1, eps_cu, k, kp, ier_2);
}

void zn8_loi_torons_bpel_elu(int num_materiau, int num_etat_lim, double ep, double f_pu,
                             zn8_statut& ier_2) {
  const char* nom = "ZN8_LOI_Torons_BPEL_ELU";
  if (!(f_pu > 0.0)) return err_echouer(nom, err_contrainte, 0, ier_2);
  if (!(ep > 0.0)) return err_echouer(nom, err_module, 0, ier_2);
  // The values decrease so that the strains, which are negative, increase from one point to the
  // next. The three cubics start at s = 1.06, 1.01 and 0.96, and the last ends at 0.9.
  constexpr std::array<double, 10> tab_sigmas_normes{1.06, 1.05, 1.03, 1.01, 1.0,
                                                     0.98, 0.96, 0.94, 0.92, 0.9};
  std::array<double, 10> x{}, y{};
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double s = tab_sigmas_normes[i];
    // The fifth-power term vanishes at s = 0.9, so the last point lies exactly on the elastic line
    // that follows. With f_pu = 1900 and ep = 190000, s = 0.9 gives strain -0.009 and stress
    // -1710, while s = 1 gives -(0.01 + 0.001) = -0.011 and -1900.
    x[i] = -(s * f_pu / ep + 100.0 * std::pow(s - 0.9, 5));
    y[i] = -s * f_pu;
  }
  // The last polynomial is ep e with no constant term, so it passes through the origin and
  // continues into compression.
  loc_creer_loi_cubiques(nom, num_materiau, num_etat_lim, x, y, std::nullopt,
                         std::array<double, 4>{0.0, ep, 0.0, 0.0}, ier_2);
  if (ier_2[0] == 0) zn8_fixer_bornes_loi(num_materiau, num_etat_lim, -0.01, std::nullopt, ier_2);
}

// ---- Service laws ----

void zn8_loi_beton_bael_els(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                            double fcj, zn8_statut& ier_2) {
  if (!(fcj > 0.0)) return loc_echec_controle("ZN8_LOI_Beton_BAEL_ELS", ier_2);
  // The same limit serves the three laws. With fcj = 30 it is 18, which for eb = 30000 becomes an
  // upper strain bound of 0.0006.
  const double s = 0.6 * fcj;
  loc_3_lois(num_materiau, tab_num_etat_lim, loi_par_traction_nulle, eb,
             {sans_limite, sans_limite, sans_limite}, {s, s, s}, zn8_par_encombrement, ier_2);
}

void zn8_loi_passif_bael_els(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                             double n, double fe, double f_ser_fp, double f_ser_ftp,
                             std::optional<bool> comprimes, zn8_statut& ier_2) {
  if (!(fe > 0.0) || !(f_ser_fp < 0.0) || !(f_ser_ftp < 0.0))
    return loc_echec_controle("ZN8_LOI_Passif_BAEL_ELS", ier_2);
  // fe is given as a positive strength and changes sign here, whereas f_ser_fp and f_ser_ftp
  // already arrive negative, as the check requires.
  loc_3_lois(num_materiau, tab_num_etat_lim, loc_type_acier(comprimes), n * eb,
             {-fe, f_ser_fp, f_ser_ftp}, {sans_limite, sans_limite, sans_limite}, zn8_par_sans_trou,
             ier_2);
}

void zn8_loi_beton_bpel_els_i(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                              double fcj, double ftj, bool exploitation, std::optional<double> k,
                              std::optional<int> age, zn8_statut& ier_2) {
  if (!(fcj > 0.0) || !(ftj <= 0.0)) return loc_echec_controle("ZN8_LOI_Beton_BPEL_ELS_I", ier_2);
  const double kk = k.value_or(0.0), c = loc_c_age(age);
  // A positive k narrows the range from both ends, raising this lower limit and reducing the
  // compression limits by k fcj. With fcj = 40, ftj = -3 and k = 0.02, the lower limit is 0.8 -
  // 2.1 = -1.3 out of exploitation and 0.8 in it; the first upper limit is 0.48 * 40 = 19.2.
  const double s = kk * fcj + (exploitation ? 0.0 : 0.7) * ftj;
  loc_3_lois(num_materiau, tab_num_etat_lim, loi_par_lineaire, eb, {s, s, s},
             {(0.5 - kk) * fcj, (c - kk) * fcj, (c - kk) * fcj}, zn8_par_encombrement, ier_2);
}

void zn8_loi_beton_bpel_els_ii(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                               double fcj, double ftj, bool enrobage, bool exploitation,
                               std::optional<double> k, std::optional<int> age, zn8_statut& ier_2) {
  if (!(fcj > 0.0) || !(ftj <= 0.0)) return loc_echec_controle("ZN8_LOI_Beton_BPEL_ELS_II", ier_2);
  const double kk = k.value_or(0.0), c = loc_c_age(age);
  // These values stay when `enrobage` is false, whatever `exploitation` says. With ftj = -3, (t1,
  // t3) is (-4.5, -4.5) here, (0, -3) with both flags and (-2.1, -2.1) with `enrobage` alone.
  double t1 = 1.5 * ftj, t3 = 1.5 * ftj;
  if (enrobage && exploitation) {
    t1 = 0.0;
    t3 = ftj;
  } else if (enrobage) {
    t1 = t3 = 0.7 * ftj;
  }
  const double m = t1 + kk * fcj;
  loc_3_lois(num_materiau, tab_num_etat_lim, loi_par_lineaire, eb, {m, m, kk * fcj + t3},
             {(0.5 - kk) * fcj, (c - kk) * fcj, (c - kk) * fcj}, zn8_par_encombrement, ier_2);
}

void zn8_loi_beton_bpel_els_iii(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                                double fcj, bool enrobage, bool exploitation, zn8_statut& ier_2) {
  if (!(fcj > 0.0)) return loc_echec_controle("ZN8_LOI_Beton_BPEL_ELS_III", ier_2);
  // A limit of 0 is a real bound at zero strain, unlike `sans_limite`. The law already carries no
  // tension stress; the bound also excludes tensile strains from the first two laws.
  const std::array<double, 3> sigma_min =
      enrobage && exploitation ? std::array<double, 3>{0.0, 0.0, sans_limite}
                               : std::array<double, 3>{sans_limite, sans_limite, sans_limite};
  loc_3_lois(num_materiau, tab_num_etat_lim, loi_par_traction_nulle, eb, sigma_min,
             {0.5 * fcj, 0.6 * fcj, 0.6 * fcj}, zn8_par_encombrement, ier_2);
}

void zn8_loi_passif_bpel_els_i(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                               double n, std::optional<bool> comprimes, zn8_statut& ier_2) {
  // Nothing is checked in this builder; a refused modulus n eb is reported by the creation of the
  // laws.
  loc_3_lois(num_materiau, tab_num_etat_lim, loc_type_acier(comprimes), n * eb,
             {sans_limite, sans_limite, sans_limite}, {sans_limite, sans_limite, sans_limite},
             zn8_par_sans_trou, ier_2);
}

void zn8_loi_passif_bpel_els_ii(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                                double n, std::optional<bool> comprimes, zn8_statut& ier_2) {
  zn8_loi_passif_bpel_els_i(num_materiau, tab_num_etat_lim, eb, n, comprimes, ier_2);
}

void zn8_loi_passif_bpel_els_iii(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                                 double n, double fe, double f_ser, std::optional<bool> comprimes,
                                 bool exploitation, zn8_statut& ier_2) {
  if (!(fe > 0.0) || !(f_ser < 0.0)) return loc_echec_controle("ZN8_LOI_Passif_BPEL_ELS_III", ier_2);
  // In exploitation f_ser applies to the third law only. With fe = 500 the first two then stop at
  // -175.
  const double x = exploitation ? -0.35 * fe : f_ser;
  loc_3_lois(num_materiau, tab_num_etat_lim, loc_type_acier(comprimes), n * eb, {x, x, f_ser},
             {sans_limite, sans_limite, sans_limite}, zn8_par_sans_trou, ier_2);
}

void zn8_loi_actif_bpel_els_i(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                              double n, zn8_statut& ier_2) {
  loc_3_lois(num_materiau, tab_num_etat_lim, loi_par_lineaire, n * eb,
             {sans_limite, sans_limite, sans_limite}, {sans_limite, sans_limite, sans_limite},
             zn8_par_encombrement, ier_2);
}

void zn8_loi_actif_bpel_els_ii(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                               double n, zn8_statut& ier_2) {
  zn8_loi_actif_bpel_els_i(num_materiau, tab_num_etat_lim, eb, n, ier_2);
}

void zn8_loi_actif_bpel_els_iii(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                                double n, double sigma_m1, double sigma_m2, bool exploitation,
                                zn8_statut& ier_2) {
  if (!(sigma_m1 < 0.0) || !(sigma_m2 < 0.0))
    return loc_echec_controle("ZN8_LOI_Actif_BPEL_ELS_III", ier_2);
  // `exploitation` changes the second law only; the first has no tension limit and the third keeps
  // sigma_m2.
  const double y = exploitation ? sigma_m1 : sigma_m2;
  loc_3_lois(num_materiau, tab_num_etat_lim, loi_par_lineaire, n * eb, {sans_limite, y, sigma_m2},
             {sans_limite, sans_limite, sans_limite}, zn8_par_encombrement, ier_2);
}

// ---- Permanent-state law modifications ----

void zn8_loi_etat_perm_bpel_elu(int num_section, int num_zone, bool prec_iso_incluse, double ep,
                                double n_0, double sigma_pm, double sigma_bpm, zn8_statut& ier_2) {
  // The weighting is fixed at 1 and epsilon_z at 0.
  loc_etat_perm("ZN8_LOI_Etat_Perm_Bpel_ELU", num_section, num_zone, prec_iso_incluse, ep, n_0, 1.0,
                sigma_pm, sigma_bpm, 0.0, ier_2);
}

void zn8_loi_etat_perm_bpel_iii(int num_section, int num_zone, bool prec_iso_incluse, double ep,
                                double n_0, double rho, double sigma_pd, double sigma_bpd,
                                zn8_statut& ier_2) {
  // This runs before the modulus check in `loc_etat_perm`, hence the guard against dividing by
  // zero. The fallback 0 is never stored, because the same condition makes that check fail. The
  // value equals e_net - e_p: with n_0 = 6, sigma_bpd = 10 and ep = 200000 it is -0.0003.
  const double epsilon_z = ep > 0.0 ? -n_0 * sigma_bpd / ep : 0.0;
  loc_etat_perm("ZN8_LOI_Etat_Perm_Bpel_III", num_section, num_zone, prec_iso_incluse, ep, n_0, rho,
                sigma_pd, sigma_bpd, epsilon_z, ier_2);
}
