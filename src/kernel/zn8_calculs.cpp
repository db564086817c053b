/*
 * Runs the calculations asked of a section: equilibrium under efforts, efforts of a deformation,
 * mechanical characteristics, zone areas, and strains and stresses at points. The solves,
 * characteristics and areas first have `eff_section_calcul` build the zone table of one limit
 * state, then call the `eff_` functions. These receive only the pair (section number, limit
 * state), so the build must come first and use the same pair. Reads at points need no table: they
 * go from the zone, and its law for stresses, to the `rdm_` functions. A failed step leaves its
 * code in `ier_2`, and `err_propager` then reports it under the operation's name.
 */
#include "kernel/zn8_calculs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "kernel/zn8_efforts.h"
#include "kernel/zn8_equilibre.h"
#include "kernel/zn8_etats.h"
#include "kernel/zn8_gbd_sect.h"
#include "kernel/zn8_noyau.h"
#include "kernel/zn8_rdm.h"
#include "kernel/zn8_trace.h"
#include "kernel/zn8_zones.h"

namespace {

// An array of the interface must hold three values: (code, size) recorded under `nom`
// otherwise.
bool loc_taille(std::size_t taille, int code, const char* nom, zn8_statut& ier_2) {
  if (taille == 3) return true;
  err_echouer(nom, code, static_cast<int>(taille), ier_2);
  return false;
}

// The common start of the entries that take a deformation and efforts: finds the section,
// checks both arrays and builds its table for `num_etat_lim`. Null on failure, recorded
// under `nom`.
gbd_section* loc_preparer(const char* nom, int num_section, int num_etat_lim, std::size_t taille_deform,
                          std::size_t taille_efforts, zn8_statut& ier_2) {
  // The tests run in this order and stop at the first failure, so no table is built for a missing
  // section or a wrongly sized array.
  gbd_section* section = gbd_sect_chercher_operation(nom, num_section, ier_2);
  if (!section || !loc_taille(taille_deform, err_dim_deform, nom, ier_2) ||
      !loc_taille(taille_efforts, err_dim_effort, nom, ier_2))
    return nullptr;
  eff_section_calcul(*section, num_etat_lim, ier_2);
  return err_propager(nom, ier_2) ? nullptr : section;
}

// Reads three values without a check: callers test the size first or pass a subspan of exactly
// three.
std::array<double, 3> loc_vecteur(std::span<const double> v) { return {v[0], v[1], v[2]}; }

// Net area of zone `num_zone` in the table of limit state `num_etat_lim`, recorded under
// `nom` on failure (0.0 then).
double loc_surface(const char* nom, int num_section, int num_zone, int num_etat_lim, zn8_statut& ier_2) {
  gbd_section* section = nullptr;
  gbd_zone* zone = nullptr;
  loc_chercher_zone(num_section, num_zone, section, zone, ier_2);
  // Skipped when the look-up gave no zone, as `section` may then be null; the single test below
  // covers a failure of either step.
  if (zone) eff_section_calcul(*section, num_etat_lim, ier_2);
  if (err_propager(nom, ier_2)) return 0.0;
  return eff_surface_zone({num_section, num_etat_lim}, num_zone);
}

// The zone `num_zone` of a section and the zone's law at `num_etat_lim`, for a read of its
// points under `deform_section`: null on failure, recorded under `nom`.
const gbd_loi* loc_zone_et_loi(const char* nom, int num_section, int num_zone, int num_etat_lim,
                               std::span<const double> deform_section, gbd_section*& section,
                               gbd_zone*& zone, zn8_statut& ier_2) {
  loc_chercher_zone(num_section, num_zone, section, zone, ier_2);
  if (err_propager(nom, ier_2) || !loc_taille(deform_section.size(), err_dim_deform, nom, ier_2))
    return nullptr;
  // The law depends on the zone's material and the limit state, so the zone has to be found first.
  const gbd_loi* loi = gbd_loi_lst_chercher(zone->num_materiau, num_etat_lim, ier_2);
  return err_propager(nom, ier_2) ? nullptr : loi;
}

// The strains and stresses of `points` (coordinates set) of `zone` under `deform`, the
// stresses without bound control, each point's bound status kept in it.
void loc_etats_points(const gbd_section& section, const gbd_zone& zone, const gbd_loi& loi,
                      const std::array<double, 3>& deform, std::span<zn8_etat_point> points) {
  // The point's own coordinates stay as given and only their conversion to the section's current
  // frame is passed on. The strain comes first because the stress is read at the `epsilon` it has
  // just written.
  for (zn8_etat_point& p : points) {
    rdm_deformation_point_zone(section, zone, gbd_sect_vers_repere(section.repere, p.y, p.z), deform,
                               p.epsilon_0, p.epsilon, p.delta_epsilon);
    rdm_contrainte_point_zone(zone, loi, p.epsilon, p.sigma, p.delta_sigma, p.statut, false);
  }
}

}  // namespace

void zn8_solliciter_section(bool bornes, int num_section, int num_etat_lim,
                            std::span<const double> efforts_section, std::span<double> deform_section,
                            zn8_statut& ier_2) {
  const char* nom = "ZN8_Solliciter_Section";
  if (!loc_preparer(nom, num_section, num_etat_lim, deform_section.size(), efforts_section.size(),
                    ier_2))
    return;
  if (zn8_trace_ouverte()) {
    zn8_trace_ecrire(zn8_trace_ligne("   Solliciter section"));
    zn8_trace_ecrire(zn8_trace_ligne(""));
  }
  // Works on a local copy that is both the starting point of the solve and its result.
  std::array<double, 3> deform = loc_vecteur(deform_section);
  eff_solliciter_section({num_section, num_etat_lim}, bornes, loc_vecteur(efforts_section), deform,
                         ier_2);
  // Copied back before the status is looked at, so the caller also gets the deformation reached by
  // a failed solve.
  std::copy(deform.begin(), deform.end(), deform_section.begin());
  err_propager(nom, ier_2);
}

void zn8_solliciter_cas(int num_section, std::span<const int> les_num_etat_lim,
                        std::span<const int> les_etats, std::span<const double> les_efforts,
                        std::span<const std::size_t> ordre, std::span<double> deformations,
                        std::size_t& refus, zn8_statut& ier_2, std::size_t bornes_d_abord) {
  const char* nom = "ZN8_Solliciter_Cas";
  const zn8_parametres& par = zn8_par();
  ier_2 = {0, 0};
  // Preset to "none refused", the value that remains when the loop runs to its end or `ordre` is
  // empty.
  refus = ordre.size();
  // The law and state of the table built, and its integration at the zero deformation.
  int loi_table = 0, etat_rappele = zn8_par_etat_tampon;
  bool table = false;
  eff_integration_equilibre depart;
  for (std::size_t rang = 0; rang < ordre.size(); ++rang) {
    const std::size_t i = ordre[rang];
    const int loi = les_num_etat_lim[i], etat = les_etats[i];
    // A state is recalled only when it differs from the last one recalled. Recalling changes the
    // section, so the table built before no longer matches and `table` is cleared, even if the law
    // is the same. A case on `zn8_par_etat_tampon` recalls nothing and runs on whatever state is
    // in force at that moment.
    if (etat != zn8_par_etat_tampon && (!table || etat != etat_rappele)) {
      std::array<double, 3> deform_etat{};
      zn8_statut ier_etat{};
      zn8_rappeller_etat(num_section, etat, deform_etat, ier_etat);
      etat_rappele = etat;
      table = false;
    }
    // Rebuilds only on a change of law or after a recall: on a single state, cases with laws 1, 1,
    // 2 build two tables, while the order 1, 2, 1 builds three. Grouping cases in `ordre` by state
    // and law therefore saves work.
    if (!table || loi != loi_table) {
      // The sizes are given as 3 because every case is cut as a triple below; only the section
      // look-up or the table build can fail here.
      if (!loc_preparer(nom, num_section, loi, 3, 3, ier_2)) {
        refus = rang;
        return;
      }
      table = true;
      loi_table = loi;
      // The first iteration of a solve from zero, as it integrates it itself.
      depart.valide = true;
      eff_efforts_calcul({num_section, loi}, eff_vers_calcul({0.0, 0.0, 0.0}), depart.efforts, &depart.k,
                         nullptr);
      depart.rp_min = eff_valeur_propre_minimale_rigidite(
          eff_matrice_pleine(depart.k), par.zn8_par_precis_efforts, par.zn8_par_max_iter, 3);
    }
    // Each case's failure alone in the error record, as its own solve would leave it.
    zn8_err_effacer();
    std::array<double, 3> deform{0.0, 0.0, 0.0};
    // A copy for each solve, which receives it by pointer: `depart` must stay intact for the next
    // case on this table.
    eff_integration_equilibre integration = depart;
    // Efforts are found by case number and not by rank: case 2 reads values 6 to 8 wherever it
    // stands in `ordre`. The last argument goes by rank, so `bornes_d_abord` = 2 concerns ranks 0
    // and 1.
    eff_solliciter_section({num_section, loi}, true, loc_vecteur(les_efforts.subspan(3 * i, 3)), deform,
                           ier_2, &integration, false, nullptr, nullptr, false, rang < bornes_d_abord);
    // Written before the status test, so the refused case leaves its deformation too; the triples
    // of the cases after it are not touched.
    if (!deformations.empty())
      std::copy(deform.begin(), deform.end(), deformations.begin() + static_cast<std::ptrdiff_t>(3 * i));
    if (ier_2[0] != 0) {
      err_propager(nom, ier_2);
      refus = rang;
      return;
    }
  }
}

void zn8_efforts_dans_echelle(int num_section, std::span<const double> efforts_section,
                              zn8_echelle_efforts& echelle, zn8_statut& ier_2) {
  const char* nom = "ZN8_Efforts_Dans_Echelle";
  // Set before any test, so that both early exits leave this value.
  echelle = zn8_echelle_efforts::au_dessus;
  const gbd_section* section = gbd_sect_chercher_operation(nom, num_section, ier_2);
  if (!section || !loc_taille(efforts_section.size(), err_dim_effort, nom, ier_2)) return;
  echelle = eff_efforts_dans_echelle(*section, loc_vecteur(efforts_section));
}

void zn8_deformer_section(int num_section, int num_etat_lim, std::span<const double> deform_section,
                          std::span<double> efforts_section, zn8_statut& ier_2) {
  const char* nom = "ZN8_Deformer_Section";
  // Zeroes the span at whatever length it has, before that length is checked, so a wrongly sized
  // array is cleared too.
  std::fill(efforts_section.begin(), efforts_section.end(), 0.0);
  if (!loc_preparer(nom, num_section, num_etat_lim, deform_section.size(), efforts_section.size(),
                    ier_2))
    return;
  std::array<double, 3> efforts{};
  eff_efforts_section({num_section, num_etat_lim}, loc_vecteur(deform_section), efforts, nullptr,
                      nullptr);
  std::copy(efforts.begin(), efforts.end(), efforts_section.begin());
}

void zn8_caracteristiques_mecaniques(int num_section, int num_etat_lim, double& yg, double& zg,
                                     double& alpha, double& e_sx, double& e_iy, double& e_iz,
                                     std::optional<std::span<const double>> opt_deform_section,
                                     zn8_statut& ier_2) {
  const char* nom = "ZN8_Caracteristiques_Mecaniques";
  yg = zg = alpha = e_sx = e_iy = e_iz = 0.0;
  gbd_section* section = gbd_sect_chercher_operation(nom, num_section, ier_2);
  if (!section) return;
  std::array<double, 3> deform{0.0, 0.0, 0.0};
  if (opt_deform_section) {
    if (!loc_taille(opt_deform_section->size(), err_dim_deform, nom, ier_2)) return;
    deform = loc_vecteur(*opt_deform_section);
  }
  // The characteristics are those of the section's own axes, whatever frame is set.
  const zn8_repere repere_sauve = section->repere;
  // The frame is changed only while the table is built, and put back before the error test so that
  // a failed build does not leave the section in another frame.
  section->repere = zn8_repere_propre;
  eff_section_calcul(*section, num_etat_lim, ier_2);
  section->repere = repere_sauve;
  if (err_propager(nom, ier_2)) return;

  // In the table's frame, whose origin lies in the section: about a far origin the
  // inertias would be small differences of large moments of area.
  std::array<double, 3> efforts{};
  zn8_mat_packee k{};
  eff_efforts_calcul({num_section, num_etat_lim}, eff_vers_calcul(deform), efforts, &k, nullptr);
  // The packed matrix holds the upper triangle column by column, hence k22 before k13.
  const auto& [k11, k12, k22, k13, k23, k33] = k;
  // Everything below divides by k11; leaving here keeps the six outputs at 0.
  if (k11 == 0.0) {
    err_echouer(nom, err_e_sx_nul, num_section, ier_2);
    return;
  }
  // Moves the inertias to the centroid: with k11 = 2, k12 = 4 and k22 = 10, the centroid lies at 4
  // / 2 = 2 and iy = 10 - 16 / 2 = 2.
  double iy = k22 - k12 * k12 / k11, iz = k33 - k13 * k13 / k11;
  // The third component acts with -y, as the centroid's -k13 / k11 shows, so the product term
  // changes sign.
  const double iyz = -k23 + k12 * k13 / k11;
  double angle = 0.0;
  // An absolute threshold: below it the axes count as principal already and the angle stays 0.
  if (std::abs(iyz) > 1e-12) {
    // Equal inertias would make the quotient below divide by zero. The principal axes are then at
    // 45 degrees: iy = iz = 5 with iyz = 1 gives 4 and 6.
    if (iy == iz) {
      angle = std::numbers::pi / 4.0;
      iy -= iyz;
      iz += iyz;
    } else {
      // Halving the arctangent keeps the angle within 45 degrees either way, so the axis with the
      // smaller inertia keeps the smaller principal value. With iy = 2, iz = 5 and iyz = 2, the
      // centre is 3.5 and the radius 2.5, giving 1 and 6 at about 0.46 rad.
      angle = std::atan(2.0 * iyz / (iz - iy)) / 2.0;
      const double centre = (iy + iz) / 2.0;
      const double rayon = std::sqrt((iy - iz) * (iy - iz) + (2.0 * iyz) * (2.0 * iyz)) / 2.0;
      // Noted before `iy` is overwritten, since the choice for `iz` depends on the same
      // comparison.
      const bool iy_plus_petit = iy < iz;
      iy = iy_plus_petit ? centre - rayon : centre + rayon;
      iz = iy_plus_petit ? centre + rayon : centre - rayon;
    }
  }
  // The centroid is found in the table's frame and has to be carried back from its origin.
  const std::array<double, 2> centre = eff_point_vers_chargement({-k13 / k11, k12 / k11});
  yg = centre[0];
  zg = centre[1];
  alpha = angle;
  e_sx = k11;
  e_iy = iy;
  e_iz = iz;
}

void zn8_section_brute_zone(int num_section, int num_zone, double& section_brute, zn8_statut& ier_2) {
  section_brute =
      loc_surface("ZN8_Section_Brute_Zone", num_section, num_zone, zn8_par_etat_lim_brut, ier_2);
}

void zn8_section_nette_zone(int num_section, int num_zone, int num_etat_lim, double& section_nette,
                            zn8_statut& ier_2) {
  section_nette = loc_surface("ZN8_Section_Nette_Zone", num_section, num_zone, num_etat_lim, ier_2);
}

void zn8_deformation_point_zone(int num_section, int num_zone, double y, double z,
                                std::span<const double> deform_section, double& epsilon_0,
                                double& epsilon, double& delta_epsilon, zn8_statut& ier_2) {
  const char* nom = "ZN8_Deformation_Point_Zone";
  epsilon_0 = epsilon = delta_epsilon = 0.0;
  gbd_section* section = nullptr;
  gbd_zone* zone = nullptr;
  loc_chercher_zone(num_section, num_zone, section, zone, ier_2);
  if (err_propager(nom, ier_2) || !loc_taille(deform_section.size(), err_dim_deform, nom, ier_2)) return;
  rdm_deformation_point_zone(*section, *zone, gbd_sect_vers_repere(section->repere, y, z),
                             loc_vecteur(deform_section), epsilon_0, epsilon, delta_epsilon);
}

void zn8_contrainte_point_zone(int num_section, int num_zone, int num_etat_lim, double epsilon,
                               double& sigma, double& delta_sigma, zn8_statut& ier_2,
                               bool controle_bornes) {
  const char* nom = "ZN8_Contrainte_Point_Zone";
  sigma = delta_sigma = 0.0;
  gbd_section* section = nullptr;
  gbd_zone* zone = nullptr;
  loc_chercher_zone(num_section, num_zone, section, zone, ier_2);
  const gbd_loi* loi = zone ? gbd_loi_lst_chercher(zone->num_materiau, num_etat_lim, ier_2) : nullptr;
  // Must come before the next line, which dereferences both the zone and its law.
  if (err_propager(nom, ier_2)) return;
  rdm_contrainte_point_zone(*zone, *loi, epsilon, sigma, delta_sigma, ier_2, controle_bornes);
  if (controle_bornes) err_propager(nom, ier_2);
}

void zn8_etats_points_zone(int num_section, int num_zone, int num_etat_lim,
                           std::span<const double> deform_section, std::span<zn8_etat_point> points,
                           zn8_statut& ier_2) {
  // Clears everything but the coordinates before the look-ups, so a failure leaves zeros rather
  // than the results of an earlier call.
  for (zn8_etat_point& p : points) p = {.y = p.y, .z = p.z};
  gbd_section* section = nullptr;
  gbd_zone* zone = nullptr;
  const gbd_loi* loi = loc_zone_et_loi("ZN8_Etats_Points_Zone", num_section, num_zone, num_etat_lim,
                                       deform_section, section, zone, ier_2);
  if (loi) loc_etats_points(*section, *zone, *loi, loc_vecteur(deform_section), points);
}

void zn8_etats_points_propres_zone(int num_section, int num_zone, int num_etat_lim,
                                   std::span<const double> deform_section,
                                   std::vector<zn8_etat_point>& points, zn8_statut& ier_2) {
  const char* nom = "ZN8_Etats_Points_Propres_Zone";
  points.clear();
  gbd_section* section = nullptr;
  gbd_zone* zone = nullptr;
  const gbd_loi* loi =
      loc_zone_et_loi(nom, num_section, num_zone, num_etat_lim, deform_section, section, zone, ier_2);
  if (!loi) return;
  points.resize(zone->liste_points.size());
  for (std::size_t k = 0; k < points.size(); ++k) {
    const auto [y, z] = gbd_sect_lire_point(*section, zone->liste_points[k], ier_2);
    if (err_propager(nom, ier_2)) {
      // Drops the points already read, so the caller never receives a partly filled list.
      points.clear();
      return;
    }
    points[k].y = y;
    points[k].z = z;
  }
  loc_etats_points(*section, *zone, *loi, loc_vecteur(deform_section), points);
}
