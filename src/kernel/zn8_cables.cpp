/*
 * Keeps the prestress state of a section's cable zones, held in each zone's law modification (rho,
 * epsilon_a, epsilon_b, epsilon_p) and in `epsilon_m_z`. Tensioning turns a stress into a strain
 * and stores it with rho at 0; an injection then measures that strain against the section's
 * deformation at the cable's point. The permanent state reads what those steps left, compares the
 * cable's stress with its mother zone's, and writes a new modification. Results go straight into
 * the zones, so the order of calls matters, and failures come back through `ier_2`.
 */
#include "kernel/zn8_cables.h"

#include <vector>

#include "kernel/zn8_gbd_sect.h"
#include "kernel/zn8_rdm.h"
#include "kernel/zn8_zones.h"

namespace {

// Sets the whole law modification of a zone.
void loc_fixer_modif(gbd_zone& zone, double rho, double epsilon_a, double epsilon_b, double epsilon_p,
                     double epsilon_m, double epsilon_z) {
  gbd_zone_fixer_modif_loi(zone, rho, epsilon_a, epsilon_b, epsilon_p);
  // The second strain of the pair is 0 in the calls made here; the first is the cable's own
  // strain, which injections and the permanent state read back later.
  zone.etat_zone.epsilon_m_z = {epsilon_m, epsilon_z};
}

// The strain that `deform_section` gives at the point of cable `cable` in its active mother
// zone, after the checks of an injection; false (failure recorded) when it cannot be had.
bool loc_deformation_injection(gbd_section& section, const gbd_zone& cable,
                               std::span<const double> deform_section, double& epsilon_0,
                               zn8_statut& ier_2) {
  if (deform_section.size() != 3) {
    ier_2 = {err_dim_deform, static_cast<int>(deform_section.size())};
    return false;
  }
  // The strain is taken at one point, so a zone of several points has no single epsilon_0.
  if (cable.liste_points.size() >= 2) {
    ier_2 = {err_pts_cable, 0};
    return false;
  }
  if (!cable.etat_zone.active) {
    ier_2 = {err_cable_inactif, 0};
    return false;
  }
  const gbd_zone* mere = gbd_sect_pt_zone_mere(section, cable, ier_2, true);
  if (!mere) return false;
  std::array<double, 2> yz{};
  gbd_sect_yz_zone_courant(section, cable, std::span(&yz, 1), ier_2);
  if (ier_2[0] != 0) return false;
  double epsilon = 0, delta_epsilon = 0;
  // Only epsilon_0 leaves this function; the other two results are dropped.
  rdm_deformation_point_zone(section, *mere, yz,
                             {deform_section[0], deform_section[1], deform_section[2]}, epsilon_0,
                             epsilon, delta_epsilon);
  return true;
}

// The cable zone of an injection, its strain epsilon_0 and its law modification; null
// (failure recorded under "ZN8_Injecter_Cable") when the injection cannot be made.
gbd_zone* loc_preparer_injection(int num_section, int num_zone_cable,
                                 std::span<const double> deform_section, double& epsilon_0,
                                 zn8_statut& ier_2) {
  gbd_section* section = nullptr;
  gbd_zone* cable = nullptr;
  loc_chercher_zone(num_section, num_zone_cable, section, cable, ier_2);
  // Nulling the pointer sends a failed lookup and a failed check through the same error report
  // below, and gives callers a single test.
  if (cable && !loc_deformation_injection(*section, *cable, deform_section, epsilon_0, ier_2))
    cable = nullptr;
  if (!cable) err_traiter("ZN8_Injecter_Cable", ier_2);
  return cable;
}

// Permanent state of one cable; false (failure recorded) when it cannot be set.
bool loc_etat_permanent_cable(gbd_section& section, gbd_zone& cable, const gbd_loi& loi_perm,
                              const gbd_loi& loi_final, double ep, double n, double rho_non_injecte,
                              double rho_injecte, zn8_statut& ier_2) {
  const auto [rho, epsilon_a, epsilon_b, epsilon_p] = cable.etat_zone.modif_loi;
  const double epsilon_m = cable.etat_zone.epsilon_m_z[0];
  // A nonzero rho marks a cable already injected: tensioning leaves 0, the return to zero state
  // leaves 1.
  const double rho_nouveau = rho != 0.0 ? rho_injecte : rho_non_injecte;
  const double sigma_pm = rdm_contrainte_materiau(loi_perm, epsilon_m);
  gbd_zone* mere = gbd_sect_pt_zone_mere(section, cable, ier_2, true);
  if (!mere) return false;
  const gbd_loi* loi_mere = gbd_loi_lst_chercher(mere->num_materiau, loi_perm.num_etat_lim, ier_2);
  if (!loi_mere) return false;
  double sigma_bpm = 0, delta_sigma = 0;
  // The difference is the mother's strain at the cable. Just after tensioning epsilon_a equals
  // epsilon_m, giving 0; after an injection epsilon_a is epsilon_m - epsilon_0, giving back
  // epsilon_0.
  rdm_contrainte_point_zone(*mere, *loi_mere, epsilon_m - epsilon_a, sigma_bpm, delta_sigma, ier_2);
  if (ier_2[0] != 0) return false;
  // The mother's stress, weighted by n, is taken off the cable's before dividing by the modulus:
  // with 1200, n = 6, 10 and 190000, (1200 - 60) / 190000 = 0.006. The caller has already refused
  // a zero `ep`.
  const double epsilon_ap = (sigma_pm - n * sigma_bpm) / ep;
  double epsilon_b_final = 0;
  // epsilon_b is carried from one law to the other at equal stress: its stress under the permanent
  // law, then the strain giving that stress under the final law.
  rdm_deformation_materiau(loi_final, rdm_contrainte_materiau(loi_perm, epsilon_b), epsilon_b_final,
                           ier_2);
  if (ier_2[0] != 0) {
    // The detail becomes the zone number, so that the caller knows which cable failed.
    ier_2[1] = cable.num_zone;
    return false;
  }
  // The zone is written only here, after the last step that can fail, so a failing cable keeps its
  // former state.
  loc_fixer_modif(cable, rho_nouveau, epsilon_ap, epsilon_b_final, epsilon_ap, epsilon_m, 0.0);
  return true;
}

}  // namespace

void zn8_reinitialiser_cable(int num_section, std::span<const int> num_zones_cables, zn8_statut& ier_2) {
  zn8_err_effacer();
  gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  for (std::size_t i = 0; section && i < num_zones_cables.size(); ++i) {
    gbd_zone* zone = gbd_sect_chercher_zone(*section, num_zones_cables[i], &ier_2);
    // An unknown number ends the loop; zones reset before it stay reset.
    if (!zone) break;
    loc_fixer_modif(*zone, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
  }
  err_propager("ZN8_Reinitialiser_Cable", ier_2);
}

void zn8_tendre_cable(int num_section, int num_etat_lim, bool prec_iso_incluse,
                      std::span<const int> num_zones_cables, std::span<const double> tab_sigma,
                      zn8_statut& ier_2) {
  zn8_err_effacer();
  gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  // Stresses pair with zones by position, so both lists must have the same length.
  if (section && num_zones_cables.size() != tab_sigma.size())
    ier_2 = {err_dim_tab, static_cast<int>(num_zones_cables.size())};
  for (std::size_t i = 0; ier_2[0] == 0 && i < num_zones_cables.size(); ++i) {
    gbd_zone* zone = gbd_sect_chercher_zone(*section, num_zones_cables[i], &ier_2);
    if (!zone) break;
    if (zone->liste_points.size() > 1) {
      ier_2 = {err_pts_cable, zone->num_zone};
      break;
    }
    // Injection and permanent state accept active zones only. This comes before the law lookup, so
    // a cable failing below is active with its former modification.
    zone->etat_zone.active = true;
    const gbd_loi* loi = gbd_loi_lst_trouver(zone->num_materiau, num_etat_lim);
    if (!loi) {
      ier_2 = {err_non_loi_cable, zone->num_materiau};
      break;
    }
    double epsilon = 0;
    rdm_deformation_materiau(*loi, tab_sigma[i], epsilon, ier_2);
    if (ier_2[0] != 0) {
      ier_2[1] = zone->num_zone;
      break;
    }
    // For a strain of 0.006, epsilon_a, epsilon_p and epsilon_m all become 0.006, and epsilon_b
    // too with `prec_iso_incluse`, otherwise 0. Writing rho = 0 makes the cable count as not
    // injected.
    loc_fixer_modif(*zone, 0.0, epsilon, prec_iso_incluse ? epsilon : 0.0, epsilon, epsilon, 0.0);
  }
  err_propager("ZN8_Tendre_Cable", ier_2);
}

void zn8_injecter_cable_methode_bp_ec(int num_section, int num_zone_cable, double rho_cable,
                                      std::span<const double> deform_section, zn8_statut& ier_2) {
  double epsilon_0 = 0;
  gbd_zone* cable =
      loc_preparer_injection(num_section, num_zone_cable, deform_section, epsilon_0, ier_2);
  if (!cable) return;
  const auto [rho, epsilon_a, epsilon_b, epsilon_p] = cable->etat_zone.modif_loi;
  // epsilon_a starts from the stored epsilon_m, not from the previous epsilon_a, so repeating an
  // injection does not accumulate. epsilon_b and epsilon_p are passed back as they were.
  gbd_zone_fixer_modif_loi(*cable, rho_cable, cable->etat_zone.epsilon_m_z[0] - epsilon_0, epsilon_b,
                           epsilon_p);
}

void zn8_injecter_cable_methode_retour_etat_zero(int num_section, int num_zone_cable,
                                                 std::span<const double> deform_section,
                                                 zn8_statut& ier_2) {
  double epsilon_0 = 0;
  gbd_zone* cable =
      loc_preparer_injection(num_section, num_zone_cable, deform_section, epsilon_0, ier_2);
  if (!cable) return;
  const double epsilon_m = cable->etat_zone.epsilon_m_z[0];
  const double epsilon_ap = epsilon_m - epsilon_0;
  // Unlike the other method, this one fixes rho at 1 and moves epsilon_p along with epsilon_a:
  // 0.006 less an epsilon_0 of 0.0005 puts 0.0055 in both. Only epsilon_b and epsilon_m are kept.
  loc_fixer_modif(*cable, 1.0, epsilon_ap, cable->etat_zone.modif_loi[2], epsilon_ap, epsilon_m, 0.0);
}

void zn8_etat_permanent(int num_section, int num_materiau, int num_el_perm, int num_el_final, double n,
                        double rho_non_injecte, double rho_injecte, zn8_statut& ier_2) {
  zn8_err_effacer();
  const char* nom = "ZN8_Etat_Permanent";
  gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  if (!section) {
    err_traiter(nom, ier_2);
    return;
  }
  const gbd_loi* loi_perm = gbd_loi_lst_trouver(num_materiau, num_el_perm);
  const gbd_loi* loi_final = gbd_loi_lst_trouver(num_materiau, num_el_final);
  if (!loi_perm || !loi_final) return err_echouer(nom, err_non_loi_cable, num_materiau, ier_2);
  const double ep = rdm_young_materiau(*loi_final, 0.0);
  // `ep` divides the stresses of each cable, hence the refusal before any zone is touched.
  if (ep == 0.0) return err_echouer(nom, err_module_cable, num_materiau, ier_2);

  // Gathering the cables first lets an empty selection be reported before any change. The pointers
  // lead into the section's own zones, which must stay in place during the loop below.
  std::vector<gbd_zone*> cables;
  for (auto& [numero, zone] : section->lst_zones)
    if (zone.num_materiau == num_materiau && zone.etat_zone.active) cables.push_back(&zone);
  if (cables.empty()) return err_echouer(nom, err_non_cable, num_materiau, ier_2);

  // Cables are handled one by one and the first failure returns; those already done keep their new
  // state.
  for (gbd_zone* cable : cables) {
    if (cable->liste_points.size() > 1) {
      // The detail is where the scan of the zones stopped: one past the last zone.
      return err_echouer(nom, err_pts_cable, static_cast<int>(section->lst_zones.size()) + 1, ier_2);
    }
    if (!loc_etat_permanent_cable(*section, *cable, *loi_perm, *loi_final, ep, n, rho_non_injecte,
                                  rho_injecte, ier_2))
      return (void)err_traiter(nom, ier_2);
  }
}
