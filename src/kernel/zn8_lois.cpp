/*
 * Turns material constants into stress-strain laws, each stored for one material and one limit
 * state. Piecewise linear laws are described by points and pass through zn8_loi_multi_lin, while
 * parabolic ones go through loc_creer_loi_degre_2 as polynomials; both create the law first and
 * set its strain bounds afterwards. The mechanical laws fill three limit states at once through
 * loc_3_etats_lim and zn8_loi_lin_bilin. Compression is positive throughout, so tension branches
 * lie at negative strains. Stress limits are converted to strains before they reach the bound
 * setter.
 */
#include "kernel/zn8_lois.h"

#include <array>
#include <cmath>
#include <vector>

#include "kernel/zn8_lois_interface.h"
#include "kernel/zn8_lois_interne.h"
#include "kernel/zn8_par_parametres.h"

namespace {

// An absent limit can be an empty optional or the value zn8_par_sans_limite; the second form is
// needed by loc_3_etats_lim, whose arrays hold plain doubles. The exact comparison works because
// the constant is passed on unchanged.
bool loc_limite_existe(std::optional<double> limite) { return limite && *limite != zn8_par_sans_limite; }

// Builds a law of degree 2 from its interval starts and polynomials, then sets no lower
// bound (or `borne_inf`) and the upper bound `borne_sup`. A failed creation is recorded
// under `nom`; a failed bound setting is left as the setter recorded it.
void loc_creer_loi_degre_2(const char* nom, int num_materiau, int num_etat_lim,
                           std::span<const double> debuts,
                           std::span<const std::array<double, 3>> polynomes,
                           std::optional<double> borne_inf, double borne_sup, zn8_statut& ier_2) {
  // Row k holds the coefficient of strain to the power k and column i one interval, so `debuts`
  // and `polynomes` must have the same length.
  zn8_coeffs coeffs(3, static_cast<int>(polynomes.size()));
  for (std::size_t i = 0; i < polynomes.size(); ++i)
    for (int k = 0; k < 3; ++k) coeffs(k, static_cast<int>(i)) = polynomes[i][k];
  zn8_creer_loi(num_materiau, num_etat_lim, debuts, coeffs, ier_2);
  if (err_propager(nom, ier_2)) return;
  zn8_fixer_bornes_loi(num_materiau, num_etat_lim, borne_inf, borne_sup, ier_2);
}

// The polynomial f_cd (2 e / eps_c1 - (e / eps_c1)^2) of the rising part of a parabola.
std::array<double, 3> loc_parabole(double f_cd, double eps_c1) {
  // With f_cd 20 and eps_c1 0.002 the coefficients are 0, 20000 and -5e6: the stress at 0.002 is
  // 40 - 20 = 20 and the slope there is 0, so the curve joins the plateau without a kink.
  return {0.0, 2.0 * f_cd / eps_c1, -f_cd / (eps_c1 * eps_c1)};
}

// Upper bound of a parabola-rectangle law: the strain where the parabola reaches f_lim,
// on its rising part, when limited below f_cd; else eps_cu.
double loc_borne_parabole(double f_cd, double eps_c1, double eps_cu, bool limites, double f_lim) {
  // A limit equal to f_cd gives eps_cu, since the whole plateau then respects it.
  if (!limites || !(f_cd > f_lim)) return eps_cu;
  const double a = -f_cd / (eps_c1 * eps_c1);
  const double b = 2.0 * f_cd / eps_c1;
  // a is negative, so the root with the plus sign is the smaller one, on the rising part. For f_cd
  // 20, eps_c1 0.002 and f_lim 15, a is -5e6 and b 20000, the square root is 10000 and the strain
  // (10000 - 20000) / -1e7 = 0.001. The radicand stays positive because f_lim is below f_cd here.
  return (std::sqrt(4.0 * a * f_lim + b * b) - b) / (2.0 * a);
}

}  // namespace

// Entry i of every array describes the law of the i-th limit state. The loop stops at the first
// failure, and the laws created before it stay.
void loc_3_etats_lim(int num_materiau, std::span<const int> tab_num_etat_lim,
                     const std::array<int, 3>& tab_type_loi, const std::array<double, 3>& tab_e,
                     const std::array<double, 3>& tab_sigma_min,
                     const std::array<double, 3>& tab_sigma_max, const std::array<int, 3>& tab_type_trou,
                     zn8_statut& ier_2) {
  if (tab_num_etat_lim.size() != 3) return err_echouer("LOC_3_Etats_Lim", err_dim_tab, 0, ier_2);
  for (int i = 0; i < 3; ++i) {
    zn8_loi_lin_bilin(num_materiau, tab_num_etat_lim[i], tab_type_loi[i], tab_e[i], tab_sigma_min[i],
                      tab_sigma_max[i], tab_type_trou[i], ier_2);
    if (ier_2[0] != 0) {
      // The detail left by the inner call is replaced by the position, 1 to 3, of the limit state
      // that failed.
      ier_2[1] = i + 1;
      err_traiter("LOC_3_Etats_Lim", ier_2);
      return;
    }
  }
}

// n + 1 points give n intervals, each turned into a polynomial of degree 1. The hole type and the
// bounds can only be set once the law exists, so a failure in either removes the law again.
void zn8_loi_multi_lin(int num_materiau, int num_etat_lim, std::span<const double> tab_epsilons,
                       std::span<const double> tab_sigmas, std::optional<double> epsilon_min,
                       std::optional<double> epsilon_max, std::optional<int> type_trou,
                       zn8_statut& ier_2) {
  const char* nom = "ZN8_LOI_Multi_Lin";
  // The size is cast before the subtraction, so an empty list gives -1 and is refused like a
  // single point.
  const int n = static_cast<int>(tab_epsilons.size()) - 1;
  if (n < 1) return err_echouer(nom, err_nbre_int_loi, 0, ier_2);
  if (static_cast<int>(tab_sigmas.size()) != n + 1)
    return err_echouer(nom, err_dim_tab, static_cast<int>(tab_sigmas.size()), ier_2);
  // Looks for the narrowest interval, the first one on a tie; if its width is positive, all the
  // strains increase. For strains 0, 2, 2, 5 the widths are 2, 0, 3, so interval 2 is reported.
  int k_min = 1;
  for (int k = 2; k <= n; ++k)
    if (tab_epsilons[k] - tab_epsilons[k - 1] < tab_epsilons[k_min] - tab_epsilons[k_min - 1]) k_min = k;
  if (!(tab_epsilons[k_min] - tab_epsilons[k_min - 1] > 0.0))
    return err_echouer(nom, err_def_loi, k_min, ier_2);

  zn8_coeffs coeffs(2, n);
  for (int k = 1; k <= n; ++k) {
    // The width is not zero, thanks to the check above. Points (0.001, 10) and (0.003, 20) give
    // slope 5000 and constant 10 - 5 = 5, and 5 + 5000 x 0.003 is 20 again.
    const double pente = (tab_sigmas[k] - tab_sigmas[k - 1]) / (tab_epsilons[k] - tab_epsilons[k - 1]);
    coeffs(0, k - 1) = tab_sigmas[k - 1] - tab_epsilons[k - 1] * pente;
    coeffs(1, k - 1) = pente;
  }
  // Only the n interval starts are passed. The last strain serves for the last slope and limits
  // nothing, so a caller that wants the law to end there must also give it as `epsilon_max`.
  zn8_creer_loi(num_materiau, num_etat_lim, tab_epsilons.first(n), coeffs, ier_2);
  if (err_propager(nom, ier_2)) return;
  // Without a hole type the one set at creation is kept.
  if (type_trou) zn8_fixer_type_trou(num_materiau, num_etat_lim, *type_trou, ier_2);
  if (ier_2[0] == 0) zn8_fixer_bornes_loi(num_materiau, num_etat_lim, epsilon_min, epsilon_max, ier_2);
  if (ier_2[0] != 0) {
    // The status of the failed setting is kept across the deletion, whose own outcome is dropped,
    // so the caller gets the cause.
    const zn8_statut echec = ier_2;
    zn8_statut ignore;
    zn8_supprimer_loi(num_materiau, num_etat_lim, ignore);
    ier_2 = echec;
    err_traiter(nom, ier_2);
  }
}

// Each law is drawn with points at unit strain, so the stress at 1 or -1 directly gives the slope.
// Stress limits become strain bounds through division by the modulus.
void zn8_loi_lin_bilin(int num_materiau, int num_etat_lim, int type_loi, std::optional<double> e,
                       std::optional<double> sigma_min, std::optional<double> sigma_max,
                       std::optional<int> type_trou, zn8_statut& ier_2) {
  const char* nom = "ZN8_LOI_Lin_Bilin";
  const bool min_existe = loc_limite_existe(sigma_min), max_existe = loc_limite_existe(sigma_max);
  std::vector<double> epsilons, sigmas;
  std::optional<double> borne_min, borne_max;
  if (type_loi == loi_par_nulle) {
    // A null law accepts a missing modulus or 0, and no stress limit, because its stress is zero
    // at every strain and no strain would match a limit.
    if (e && *e != 0.0) return err_echouer(nom, err_module, 0, ier_2);
    if (min_existe || max_existe) return err_echouer(nom, err_limites_loi, 0, ier_2);
    epsilons = {0.0, 1.0};
    sigmas = {0.0, 0.0};
  } else {
    // The modulus is tested before the type, so an unknown type with a bad modulus is reported as
    // a modulus error.
    if (!e || !(*e > 0.0)) return err_echouer(nom, err_module, 0, ier_2);
    const double E = *e;
    if (type_loi == loi_par_lineaire) {
      epsilons = {0.0, 1.0};
      sigmas = {0.0, E};
    } else if (type_loi == loi_par_traction_nulle) {
      // This law has no negative stress, so a negative limit would match no strain on it; the next
      // case is its mirror image.
      if ((min_existe && *sigma_min < 0.0) || (max_existe && *sigma_max < 0.0))
        return err_echouer(nom, err_limites_loi, 0, ier_2);
      epsilons = {-1.0, 0.0, 1.0};
      sigmas = {0.0, 0.0, E};
    } else if (type_loi == loi_par_compression_nulle) {
      if ((min_existe && *sigma_min > 0.0) || (max_existe && *sigma_max > 0.0))
        return err_echouer(nom, err_limites_loi, 0, ier_2);
      epsilons = {-1.0, 0.0, 1.0};
      sigmas = {-E, 0.0, 0.0};
    } else {
      return err_echouer(nom, err_type_loi, type_loi, ier_2);
    }
    // With E 200000 and a limit of 400 the bound is 0.002. The null law does not come here, so E
    // is above 0.
    if (min_existe) borne_min = *sigma_min / E;
    if (max_existe) borne_max = *sigma_max / E;
  }
  zn8_loi_multi_lin(num_materiau, num_etat_lim, epsilons, sigmas, borne_min, borne_max, type_trou,
                    ier_2);
  err_propager(nom, ier_2);
}

// The four points are the two ends and the two yield points, symmetric about zero. With es 200000
// and f_sed 400 yield is at 0.002; without f_sud the branch beyond it is flat, and with f_sud 450
// it climbs by 50 over the 0.008 left to the default end of 0.01.
void zn8_loi_passif_palier(int num_materiau, int num_etat_lim, double es, double f_sed,
                           std::optional<double> f_sud, std::optional<double> eps_su,
                           std::optional<bool> comprimes, zn8_statut& ier_2) {
  const char* nom = "ZN8_LOI_Passif_Palier";
  if (!(f_sed > 0.0) || (f_sud && f_sed > *f_sud)) return err_echouer(nom, err_contrainte, 0, ier_2);
  if (!(es > 0.0)) return err_echouer(nom, err_module, 0, ier_2);
  const double e1 = f_sed / es, f_u = f_sud.value_or(f_sed), e_u = eps_su.value_or(0.01);
  std::array<double, 4> epsilons{-e_u, -e1, e1, e_u};
  std::array<double, 4> sigmas{-f_u, -f_sed, f_sed, f_u};
  // Moving the third point to the origin keeps the slope es in tension and leaves zero stress in
  // compression. A missing flag keeps the compression branch.
  if (comprimes && !*comprimes) {
    epsilons[2] = 0.0;
    sigmas[2] = sigmas[3] = 0.0;
  }
  // Only the tension end is a bound; compression has none. An e_u not above e1 is refused by the
  // width check of zn8_loi_multi_lin.
  zn8_loi_multi_lin(num_materiau, num_etat_lim, epsilons, sigmas, -e_u, std::nullopt, zn8_par_sans_trou,
                    ier_2);
  err_propager(nom, ier_2);
}

// A plain forward, so failures are recorded under the name used by zn8_loi_passif_palier.
void zn8_loi_passif_ec2_elu(int num_materiau, int num_etat_lim, double es, double f_sed,
                            std::optional<double> f_sud, std::optional<double> eps_su,
                            std::optional<bool> comprimes, zn8_statut& ier_2) {
  zn8_loi_passif_palier(num_materiau, num_etat_lim, es, f_sed, f_sud, eps_su, comprimes, ier_2);
}

// No ultimate stress is passed, which makes the branch beyond yield flat at f_sed.
void zn8_loi_passif_bpel_elu(int num_materiau, int num_etat_lim, double es, double f_sed,
                             std::optional<double> eps_su, std::optional<bool> comprimes,
                             zn8_statut& ier_2) {
  zn8_loi_passif_palier(num_materiau, num_etat_lim, es, f_sed, std::nullopt, eps_su, comprimes, ier_2);
}

void zn8_loi_passif_bael_elu(int num_materiau, int num_etat_lim, double es, double f_sed,
                             std::optional<double> eps_su, std::optional<bool> comprimes,
                             zn8_statut& ier_2) {
  zn8_loi_passif_palier(num_materiau, num_etat_lim, es, f_sed, std::nullopt, eps_su, comprimes, ier_2);
}

// Only the tension side has a yield point: the last interval starts at -e1 with slope ep, and no
// upper bound is set. The bound at -e_u ends the law in tension.
void zn8_loi_actif_palier(int num_materiau, int num_etat_lim, double ep, double f_ped,
                          std::optional<double> f_pud, std::optional<double> eps_pu, zn8_statut& ier_2) {
  const char* nom = "ZN8_LOI_Actif_Palier";
  if (!(f_ped > 0.0) || (f_pud && f_ped > *f_pud)) return err_echouer(nom, err_contrainte, 0, ier_2);
  if (!(ep > 0.0)) return err_echouer(nom, err_module, 0, ier_2);
  const double e1 = f_ped / ep, f_u = f_pud.value_or(f_ped), e_u = eps_pu.value_or(0.01);
  const std::array<double, 3> epsilons{-e_u, -e1, 0.0};
  const std::array<double, 3> sigmas{-f_u, -f_ped, 0.0};
  zn8_loi_multi_lin(num_materiau, num_etat_lim, epsilons, sigmas, -e_u, std::nullopt, std::nullopt,
                    ier_2);
  err_propager(nom, ier_2);
}

// Yield is taken at 0.9 of the ultimate stress: f_pud 1500 gives 1350, then a rise to 1500 at the
// end strain.
void zn8_loi_actif_ec2_elu(int num_materiau, int num_etat_lim, double ep, double f_pud,
                           std::optional<double> eps_pu, zn8_statut& ier_2) {
  zn8_loi_actif_palier(num_materiau, num_etat_lim, ep, 0.9 * f_pud, f_pud, eps_pu, ier_2);
}

void zn8_loi_actif_bpel_elu(int num_materiau, int num_etat_lim, double ep, double f_ped,
                            std::optional<double> eps_pu, zn8_statut& ier_2) {
  zn8_loi_actif_palier(num_materiau, num_etat_lim, ep, f_ped, std::nullopt, eps_pu, ier_2);
}

// Strains at yield and rupture are given directly, so no modulus is needed; the elastic slope is
// f_palier / eps_palier.
void zn8_loi_elastoplastique_avec_bornes(int num_materiau, int num_etat_lim, double eps_palier,
                                         double f_palier, double eps_rupture, double f_rupture,
                                         bool limites, double f_min, double f_max, bool comprimes,
                                         int type_trou, zn8_statut& ier_2) {
  const char* nom = "ZN8_LOI_Elastoplastique_avec_bornes";
  if (!(f_palier > 0.0) || f_palier > f_rupture) return err_echouer(nom, err_contrainte, 0, ier_2);
  std::array<double, 4> epsilons{-eps_rupture, -eps_palier, eps_palier, eps_rupture};
  std::array<double, 4> sigmas{-f_rupture, -f_palier, f_palier, f_rupture};
  if (!comprimes) {
    epsilons[2] = 0.0;
    sigmas[2] = sigmas[3] = 0.0;
  }
  std::optional<double> borne_min, borne_max;
  if (limites) {
    // The strain where the symmetric law reaches each limit, on the elastic or the hardening
    // branch; no bound beyond the rupture stress.
    const auto ecrouissage = [&](double f) {
      // Called only for a stress from f_palier up to but excluding f_rupture, which implies that
      // the two differ; with a flat plateau the division is never reached.
      return (f - f_palier) / (f_rupture - f_palier) * (eps_rupture - eps_palier);
    };
    // With yield 400 at 0.002 and rupture 500 at 0.01, f_max 200 gives 0.001 on the elastic
    // branch, and 450 gives half of 0.008 plus 0.002, that is 0.006. A limit equal to f_rupture
    // has its own case, so that a flat plateau is allowed up to eps_rupture.
    if (f_max < f_palier)
      borne_max = f_max / f_palier * eps_palier;
    else if (f_max < f_rupture)
      borne_max = ecrouissage(f_max) + eps_palier;
    else if (f_max == f_rupture)
      borne_max = eps_rupture;
    else
      borne_max = zn8_par_sans_limite;
    // Same cases with the signs reversed: in the example above, f_min -450 gives -0.004 - 0.002 =
    // -0.006.
    if (f_min > -f_palier)
      borne_min = f_min / f_palier * eps_palier;
    else if (f_min > -f_rupture)
      borne_min = -ecrouissage(-f_min) - eps_palier;
    else if (f_min == -f_rupture)
      borne_min = -eps_rupture;
    else
      borne_min = zn8_par_sans_limite;
  }
  zn8_loi_multi_lin(num_materiau, num_etat_lim, epsilons, sigmas, borne_min, borne_max, type_trou,
                    ier_2);
  err_propager(nom, ier_2);
}

// Zero stress below strain 0, a parabola up to eps_c1, then a plateau at f_cd up to the bound
// eps_cu. Equal eps_c1 and eps_cu are accepted, and the law then ends at the top of the parabola.
void zn8_loi_parabole_rectangle(int num_materiau, int num_etat_lim, double f_cd, double eps_c1,
                                double eps_cu, zn8_statut& ier_2) {
  const char* nom = "ZN8_LOI_Parabole_Rectangle";
  if (!(f_cd > 0.0)) return err_echouer(nom, err_contrainte, 0, ier_2);
  if (!(eps_c1 > 0.0) || eps_c1 > eps_cu) return err_echouer(nom, err_def_loi, 0, ier_2);
  const std::array<double, 3> debuts{-1.0, 0.0, eps_c1};
  const std::array<std::array<double, 3>, 3> polynomes{
      {{0, 0, 0}, loc_parabole(f_cd, eps_c1), {f_cd, 0, 0}}};
  // No lower bound is set: tension strains are allowed and carry no stress.
  loc_creer_loi_degre_2(nom, num_materiau, num_etat_lim, debuts, polynomes, std::nullopt, eps_cu, ier_2);
}

void zn8_loi_beton_ec2_elu(int num_materiau, int num_etat_lim, double f_cd, double eps_c1, double eps_cu,
                           zn8_statut& ier_2) {
  zn8_loi_parabole_rectangle(num_materiau, num_etat_lim, f_cd, eps_c1, eps_cu, ier_2);
}

void zn8_loi_beton_bpel_elu(int num_materiau, int num_etat_lim, double f_cd, double eps_c1,
                            double eps_cu, zn8_statut& ier_2) {
  zn8_loi_parabole_rectangle(num_materiau, num_etat_lim, f_cd, eps_c1, eps_cu, ier_2);
}

void zn8_loi_beton_bael_elu(int num_materiau, int num_etat_lim, double f_cd, double eps_c1,
                            double eps_cu, zn8_statut& ier_2) {
  zn8_loi_parabole_rectangle(num_materiau, num_etat_lim, f_cd, eps_c1, eps_cu, ier_2);
}

void zn8_loi_parabole_rectangle_avec_bornes(int num_materiau, int num_etat_lim, double f_cd,
                                            double eps_c1, double eps_cu, bool limites, double f_lim,
                                            zn8_statut& ier_2) {
  const char* nom = "ZN8_LOI_Parabole_Rectangle_avec_bornes";
  // f_lim must not be negative even when `limites` is false and its value is otherwise unused.
  if (!(f_cd > 0.0) || f_lim < 0.0) return err_echouer(nom, err_contrainte, 0, ier_2);
  if (!(eps_c1 > 0.0) || eps_c1 > eps_cu) return err_echouer(nom, err_def_loi, 0, ier_2);
  const std::array<double, 3> debuts{-1.0, 0.0, eps_c1};
  const std::array<std::array<double, 3>, 3> polynomes{
      {{0, 0, 0}, loc_parabole(f_cd, eps_c1), {f_cd, 0, 0}}};
  loc_creer_loi_degre_2(nom, num_materiau, num_etat_lim, debuts, polynomes, std::nullopt,
                        loc_borne_parabole(f_cd, eps_c1, eps_cu, limites, f_lim), ier_2);
}

// Adds a tension branch of slope eb down to the cracking strain, which is also the lower bound of
// the law. The interval starts increase only if eb is positive.
void zn8_loi_parabole_rectangle_nf_avec_bornes(int num_materiau, int num_etat_lim, double f_cd,
                                               double eps_c1, double eps_cu, bool limites, double f_lim,
                                               double fctm, double eb, zn8_statut& ier_2) {
  const char* nom = "ZN8_LOI_Parabole_Rectangle_avec_bornes";
  if (!(f_cd > 0.0) || f_lim < 0.0 || !(fctm > 0.0)) return err_echouer(nom, err_contrainte, 0, ier_2);
  if (!(eps_c1 > 0.0) || eps_c1 > eps_cu) return err_echouer(nom, err_def_loi, 0, ier_2);
  // With fctm 3 and eb 30000 cracking is at -0.0001, where the branch carries -3, and the starts
  // are -0.0002, -0.0001, 0 and eps_c1.
  const double fissuration = -fctm / eb;
  // The first start only keeps the starts increasing: the first interval takes every
  // strain below the cracking strain.
  const std::array<double, 4> debuts{2.0 * fissuration, fissuration, 0.0, eps_c1};
  const std::array<std::array<double, 3>, 4> polynomes{
      {{0, 0, 0}, {0, eb, 0}, loc_parabole(f_cd, eps_c1), {f_cd, 0, 0}}};
  loc_creer_loi_degre_2(nom, num_materiau, num_etat_lim, debuts, polynomes, fissuration,
                        loc_borne_parabole(f_cd, eps_c1, eps_cu, limites, f_lim), ier_2);
}

// The order of the strains is left to the width check of zn8_loi_multi_lin, so eps_c1 equal to
// eps_cu is refused here, unlike in the parabolic laws.
void zn8_loi_beton_bilin(int num_materiau, int num_etat_lim, double f_cd, double eps_c1, double eps_cu,
                         zn8_statut& ier_2) {
  const char* nom = "ZN8_LOI_Beton_Bilin";
  if (!(f_cd > 0.0)) return err_echouer(nom, err_contrainte, 0, ier_2);
  const std::array<double, 4> epsilons{-1.0, 0.0, eps_c1, eps_cu};
  const std::array<double, 4> sigmas{0.0, 0.0, f_cd, f_cd};
  // eps_cu is given again as the upper bound, because the last point alone does not end the law.
  zn8_loi_multi_lin(num_materiau, num_etat_lim, epsilons, sigmas, std::nullopt, eps_cu, std::nullopt,
                    ier_2);
  err_propager(nom, ier_2);
}

void zn8_loi_beton_bilin_ec2_elu(int num_materiau, int num_etat_lim, double f_cd, double eps_c1,
                                 double eps_cu, zn8_statut& ier_2) {
  zn8_loi_beton_bilin(num_materiau, num_etat_lim, f_cd, eps_c1, eps_cu, ier_2);
}

namespace {
constexpr std::array<double, 3> sans_limites{zn8_par_sans_limite, zn8_par_sans_limite,
                                             zn8_par_sans_limite};
}  // namespace

// With slope 1 in the three states, stress equals strain; only the hole type separates the first
// state from the other two.
void zn8_loi_beton_meca(int num_materiau, std::span<const int> tab_num_etat_lim, zn8_statut& ier_2) {
  loc_3_etats_lim(num_materiau, tab_num_etat_lim, {loi_par_lineaire, loi_par_lineaire, loi_par_lineaire},
                  {1.0, 1.0, 1.0}, sans_limites, sans_limites,
                  {zn8_par_brut, zn8_par_encombrement, zn8_par_encombrement}, ier_2);
}

// The second state is a null law, whose modulus has to be 0. The third has slope n, so n 15 gives
// 15 times the stress of a law of slope 1; an n of 0 or less fails with detail 3, after the first
// two laws are created.
void zn8_loi_passif_meca(int num_materiau, std::span<const int> tab_num_etat_lim, double n,
                         zn8_statut& ier_2) {
  loc_3_etats_lim(num_materiau, tab_num_etat_lim, {loi_par_lineaire, loi_par_nulle, loi_par_lineaire},
                  {1.0, 0.0, n}, sans_limites, sans_limites,
                  {zn8_par_brut, zn8_par_sans_trou, zn8_par_sans_trou}, ier_2);
}

// Same slopes as the passive version; the hole types of the last two states differ.
void zn8_loi_actif_meca(int num_materiau, std::span<const int> tab_num_etat_lim, double n,
                        zn8_statut& ier_2) {
  loc_3_etats_lim(num_materiau, tab_num_etat_lim, {loi_par_lineaire, loi_par_nulle, loi_par_lineaire},
                  {1.0, 0.0, n}, sans_limites, sans_limites,
                  {zn8_par_brut, zn8_par_encombrement, zn8_par_encombrement}, ier_2);
}

// Same slopes as zn8_loi_beton_meca, but one hole type for the three states.
void zn8_loi_charpente_meca(int num_materiau, std::span<const int> tab_num_etat_lim, zn8_statut& ier_2) {
  loc_3_etats_lim(num_materiau, tab_num_etat_lim, {loi_par_lineaire, loi_par_lineaire, loi_par_lineaire},
                  {1.0, 1.0, 1.0}, sans_limites, sans_limites,
                  {zn8_par_materiau, zn8_par_materiau, zn8_par_materiau}, ier_2);
}
