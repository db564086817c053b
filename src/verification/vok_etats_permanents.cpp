/*
 * Solves the permanent stage of a limit-state block and gives each equilibrium to a consumer. Both
 * walks follow one sequence per permanent effort: activate the zones, tension the cables, solve,
 * bond the cables, save the state, call the consumer. The unphased walk reactivates the section
 * for each effort, while the phased one is driven by vok_parcourir_etats_phases and can continue
 * from the states of the parent chain. The roles (permanent, final, charge) tell which labels and
 * law a step uses, and vok_etats_sauves records the saved states and deletes those left when it is
 * destroyed.
 */
#include "verification/vok_etats_permanents.h"

#include "base/chaines.h"
#include "domain/vok_classe_etat_limite.h"
#include "domain/vok_classe_situation_materiau.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_options.h"
#include "driver/vok_utilit.h"
#include "kernel/zn8_cables.h"
#include "kernel/zn8_calculs.h"
#include "kernel/zn8_etats.h"
#include "kernel/zn8_lois_interface.h"
#include "kernel/zn8_zones.h"
#include "loads/vok_gestion_sollicitations.h"
#include "numerics/uti_divers.h"
#include "section/vok_gestion_section.h"
#include "verification/vok_gestion_justifications.h"

namespace {

vok_role_etat_limite loc_role(std::string_view nom_section, std::string_view nom_materiau,
                              std::string label_situation, std::string label_etat_limite,
                              std::string_view operation) {
  // The law has to be looked up before the return, which moves the labels away and would leave
  // nothing dependable to read.
  const int loi = vok_loi_etat_limite_section(nom_section, nom_materiau, label_situation,
                                              label_etat_limite, operation);
  return {std::move(label_situation), std::move(label_etat_limite), loi};
}

// The cables of permanent effort `p`, tensioned on the permanent law (none without tension).
vok_cables_effort loc_tendre_cables(const vok_bloc_permanent& b, const vok_effort& p) {
  vok_cables_effort c;
  // Without tension the vectors stay empty, and loc_lier_cables takes empty zones as nothing to
  // bond.
  if (p.m_les_tensions.nombre() == 0) return c;
  c.tensions = vok_get_tensions_effort_p(p);
  c.rhos = vok_get_rhos_effort_p(p);
  c.zones = vok_get_zones_cables_effort_p(b.nom_section, p);
  c.noms = vok_get_noms_cables_effort_p(p);
  // Tensions and zones are matched by position from here on, so a zone list of another length
  // would pair a cable with the wrong tension.
  vok_assert(c.tensions.size() == c.zones.size(), b.invariant);
  std::vector<double> contraintes;
  contraintes.reserve(c.tensions.size());
  // The stress handed over is the opposite of the tension: 1200 goes in as -1200.
  for (double t : c.tensions) contraintes.push_back(-t);
  vok_tendre_cables(b.num_section_zn8, b.roles.permanent.loi, b.prec_iso_incluse, c.noms, c.zones,
                    contraintes);
  return c;
}

// The permanent solve: true at an equilibrium within the bounds asked.
bool loc_solve_permanent(const vok_bloc_permanent& b, const vok_effort& p,
                         const std::array<double, 3>& efforts, std::array<double, 3>& deform_section,
                         const std::vector<std::string>* rappels = nullptr) {
  if (b.silencieux) {
    // The verification's solve without its report: from the zero deformation, in
    // equilibrium only within the bounds asked.
    zn8_statut ier_2{};
    deform_section = {0.0, 0.0, 0.0};
    zn8_solliciter_section(b.controle_bornes, b.num_section_zn8, b.roles.permanent.loi, efforts,
                           deform_section, ier_2);
    return ier_2[0] == 0;
  }
  bool justifiee = false;
  vok_solliciter_section(b.nom_section, b.roles.permanent.label_situation,
                         b.roles.permanent.label_etat_limite, p.m_titre, b.controle_bornes,
                         b.num_section_zn8, b.roles.permanent.loi, efforts, b.editer, deform_section,
                         justifiee, rappels);
  return justifiee;
}

// Bonds the injected cables at the permanent deformation: by return to state zero (then the
// cables' permanent state per material, from the permanent law toward the final one), or by
// weighted laws.
void loc_lier_cables(const vok_bloc_permanent& b, const vok_cables_effort& c,
                     const std::array<double, 3>& deform_section) {
  if (c.zones.empty()) return;
  // The two methods filter the cables in different places: vok_injecter_cables_retour_etat_0 gets
  // the whole list and skips the cables without a given rho itself, since it still needs the
  // material of each one, while the loop below tests rho before each call.
  if (b.retour_etat_0) {
    vok_injecter_cables_retour_etat_0(b.num_section_zn8, c.zones, c.rhos, b.num_materiau_zn8,
                                      b.roles.permanent.loi, b.roles.final.loi, deform_section,
                                      b.operation + " impossible - module du beton nul");
    return;
  }
  zn8_statut ier_2{};
  for (std::size_t k = 0; k < c.zones.size(); ++k)
    if (est_renseigne_double(c.rhos[k]))
      zn8_injecter_cable_methode_bp_ec(b.num_section_zn8, c.zones[k], c.rhos[k], deform_section, ier_2);
}

vok_etat_permanent loc_etat(const vok_bloc_permanent& b, int no_etat,
                            const std::array<double, 3>& efforts, const vok_effort& p,
                            const std::vector<vok_effort>& efforts_q, vok_cables_effort cables) {
  // The state carries the labels and law of the final role, with the permanent role kept beside
  // them. no_etat_avant_liaison is not set here: the unphased walk fills it in afterwards.
  vok_etat_permanent e;
  e.label_situation = b.roles.final.label_situation;
  e.label_etat_limite = b.roles.final.label_etat_limite;
  e.num_etat_lim_zn8 = b.roles.final.loi;
  e.permanent = b.roles.permanent;
  e.no_etat = no_etat;
  e.efforts_permanents = efforts;
  e.titre = p.m_titre;
  e.efforts_q = efforts_q;
  e.cables = std::move(cables);
  return e;
}

}  // namespace

vok_roles_etat_limite vok_roles_bloc(std::string_view nom_section, std::string_view nom_materiau,
                                     std::string_view label_situation,
                                     std::string_view label_etat_limite, std::string_view operation) {
  // The three roles start equal and share one law until vok_roles_retour_etat_0 replaces one of
  // them.
  const vok_role_etat_limite r = loc_role(nom_section, nom_materiau, std::string(label_situation),
                                          std::string(label_etat_limite), operation);
  return {r, r, r};
}

void vok_roles_retour_etat_0(vok_roles_etat_limite& roles, std::string_view nom_section,
                             std::string_view nom_materiau, std::string_view operation) {
  // The charge role is the reference and stays as it is. Type 2 with the option at 1 moves the
  // final role to situation 1 under the same limit state; types 4 and 5 move the permanent role to
  // situation 2 with ELU_DURABLE. Other types, and type 2 with another option value, leave the
  // three roles untouched.
  const int type = vok_conversion_en_type_situation(roles.charge.label_situation);
  if (type == 2 && vok_options().vok_type_option_retour_etat_0 == 1)
    roles.final = loc_role(nom_section, nom_materiau, vok_conversion_en_label_situation(1),
                           roles.charge.label_etat_limite, operation);
  else if (type == 4 || type == 5)
    roles.permanent = loc_role(nom_section, nom_materiau, vok_conversion_en_label_situation(2),
                               cadrer("ELU_DURABLE", 32), operation);
}

vok_efforts_bloc vok_lire_efforts_bloc(std::string_view nom_section, std::string_view nom_sollicitations,
                                       int no_etat_limite) {
  const vok_sollicitations* s = vok_get_pt_sollicitations(nom_section, nom_sollicitations);
  vok_assert(s != nullptr, "Vok_Lire_efforts_bloc : Cas impossible");
  vok_efforts_bloc e;
  // What counts as permanent depends on the tensioning. With post-tensioning, the gp combinations
  // form the permanent list and the weighted Q the other one; otherwise the weighted P are solved
  // alone and G goes with Q in the second list.
  if (s->m_est_precontrainte_postendue) {
    e.p = vok_get_efforts_etat_limite_sollicitations_gp(nom_section, nom_sollicitations, no_etat_limite);
    e.q = vok_get_efforts_etat_limite_sollicitations_ponderes(nom_section, nom_sollicitations,
                                                              no_etat_limite, "Q");
  } else {
    e.p = vok_get_efforts_etat_limite_sollicitations_ponderes(nom_section, nom_sollicitations,
                                                              no_etat_limite, "P");
    e.q = vok_get_efforts_etat_limite_sollicitations_gq(nom_section, nom_sollicitations, no_etat_limite);
  }
  return e;
}

vok_nombres_efforts_bloc vok_compter_efforts_bloc(std::string_view nom_section,
                                                  std::string_view nom_sollicitations,
                                                  int no_etat_limite) {
  const vok_sollicitations* s = vok_get_pt_sollicitations(nom_section, nom_sollicitations);
  vok_assert(s != nullptr, "Vok_Compter_efforts_bloc : Cas impossible");
  // Same branches as vok_lire_efforts_bloc, without building the lists; a change of rule there has
  // to be made here too, or the counts no longer match the efforts read.
  if (s->m_est_precontrainte_postendue)
    return {vok_get_nb_efforts_etat_limite_sollicitations_gp(nom_section, nom_sollicitations,
                                                             no_etat_limite),
            vok_get_nb_efforts_etat_limite_sollicitations_ponderes(nom_section, nom_sollicitations,
                                                                   no_etat_limite, "Q")};
  return {
      vok_get_nb_efforts_etat_limite_sollicitations_ponderes(nom_section, nom_sollicitations,
                                                             no_etat_limite, "P"),
      vok_get_nb_efforts_etat_limite_sollicitations_gq(nom_section, nom_sollicitations, no_etat_limite)};
}

std::vector<vok_phase_arbre> vok_lire_phases_bloc(std::string_view nom_section,
                                                  std::string_view nom_sollicitations,
                                                  int no_etat_limite) {
  std::string label_situation, label_etat_limite;
  int nb_phases = 0;
  vok_get_situation_sollicitations(nom_section, nom_sollicitations, no_etat_limite, label_situation,
                                   label_etat_limite, &nb_phases);
  const bool precontrainte = vok_est_section_precontrainte(nom_section);
  return vok_lire_phases_arbre(
      nom_section, nom_sollicitations, no_etat_limite, nb_phases, [&](int no_phase) {
        return precontrainte ? vok_get_efforts_etat_limite_sollicitations_gp(
                                   nom_section, nom_sollicitations, no_etat_limite, no_phase)
                             : vok_get_efforts_etat_limite_sollicitations_ponderes(
                                   nom_section, nom_sollicitations, no_etat_limite, "G", no_phase);
      });
}

vok_etats_sauves::~vok_etats_sauves() {
  // Covers the exits in the middle of a block: states recorded before a failed solve are still
  // deleted from the kernel when the object goes out of scope.
  zn8_statut ier_2{};
  for (int no_etat : etats_) zn8_supprimer_etat(num_section_zn8_, no_etat, ier_2);
  for (int no_etat : etats_avant_liaison_) zn8_supprimer_etat(num_section_zn8_, no_etat, ier_2);
}

int vok_etats_sauves::creer_avant_liaison(int no_etat, const std::array<double, 3>& deform_section) {
  // The pre-bond copy of state 3 gets the offset plus 3 as its number and goes into a set of its
  // own, so supprimer(3) leaves it in place until the destructor runs.
  const int numero = vok_decalage_etats_avant_liaison + no_etat;
  zn8_statut ier_2{};
  zn8_creer_etat(num_section_zn8_, numero, deform_section, ier_2);
  etats_avant_liaison_.insert(numero);
  return numero;
}

void vok_etats_sauves::creer(int no_etat, const std::array<double, 3>& deform_section) {
  zn8_statut ier_2{};
  zn8_creer_etat(num_section_zn8_, no_etat, deform_section, ier_2);
  etats_.insert(no_etat);
}

void vok_etats_sauves::rappeler(int no_etat, std::array<double, 3>& deform_section) {
  zn8_statut ier_2{};
  zn8_rappeller_etat(num_section_zn8_, no_etat, deform_section, ier_2);
}

void vok_etats_sauves::supprimer(int no_etat) {
  zn8_statut ier_2{};
  zn8_supprimer_etat(num_section_zn8_, no_etat, ier_2);
  // Taken off the record so that the destructor does not delete the same number a second time.
  etats_.erase(no_etat);
}

bool vok_parcourir_etats_permanents(const vok_bloc_permanent& b,
                                    const std::vector<vok_effort>& efforts_p,
                                    const std::vector<vok_effort>& efforts_q, bool arret_sur_echec,
                                    vok_etats_sauves& etats,
                                    const vok_consommateur_etat_permanent& consommateur,
                                    std::string* titre_echec) {
  bool justifies = true;
  for (const vok_effort& p : efforts_p) {
    vok_desactiver_section(b.nom_section);
    vok_activer_section(b.nom_section, true);
    vok_cables_effort cables = loc_tendre_cables(b, p);
    const std::array<double, 3> efforts = {p.m_n, p.m_my, p.m_mz};
    std::array<double, 3> deform_section{};
    if (!loc_solve_permanent(b, p, efforts, deform_section)) {
      // justifies is still true only at the first failure, so the title reported is that of the
      // first effort that failed, even when the walk goes on.
      if (justifies && titre_echec) *titre_echec = std::string(sans_blancs(p.m_titre));
      justifies = false;
      if (arret_sur_echec) return false;
      continue;
    }
    // Numbered after the solve, so a failed effort uses up no number.
    const int no_etat = etats.dernier() + 1;
    // Must precede loc_lier_cables, since it saves the section with its cables tensioned but not
    // yet bonded; 0 is passed on when the block asks for no such state.
    const int no_avant_liaison =
        b.etats_avant_liaison ? etats.creer_avant_liaison(no_etat, deform_section) : 0;
    loc_lier_cables(b, cables, deform_section);
    etats.creer(no_etat, deform_section);
    vok_etat_permanent e = loc_etat(b, no_etat, efforts, p, efforts_q, std::move(cables));
    e.no_etat_avant_liaison = no_avant_liaison;
    consommateur(e, nullptr);
  }
  return justifies;
}

bool vok_parcourir_etats_permanents_phases(const vok_bloc_permanent& b,
                                           const std::vector<vok_phase_arbre>& phases,
                                           vok_etats_sauves& etats,
                                           const vok_consommateur_etat_permanent& consommateur,
                                           std::string* titre_echec) {
  // The states of the earlier blocks keep their numbers; this block's follow them.
  const int premier = etats.dernier();
  const bool remanence = vok_remanence_deformations(b.roles.charge.label_etat_limite);
  bool justifies = true;
  vok_parcourir_etats_phases(
      phases, remanence,
      [&](const vok_etat_arbre& etat) {
        vok_desactiver_section(b.nom_section);
        // Case A activates the zones of the phase without any parent state; case B completes them
        // from the saved states of the parent chain, which is why each justified state is left
        // saved at the end of its turn.
        if (etat.cas_a) {
          vok_activer_recursivement_zones_phase(b.nom_section, false, etat.phase->noms_zones, {}, true);
        } else {
          std::vector<int> suite = etat.suite_pere;
          // The tree numbers its states from 1, while the saved ones follow the earlier blocks:
          // with premier at 4, the chain 1, 3 is looked up as 5, 7.
          for (int& s : suite) s += premier;
          vok_completer_etats_zones_phase(b.nom_section, etat.phase->noms_zones, suite);
        }
        const vok_effort& p = *etat.combinaison;
        vok_cables_effort cables = loc_tendre_cables(b, p);
        if (!b.silencieux) vok_console_efforts(etat.efforts);
        std::array<double, 3> delta_deform_section{};
        if (!loc_solve_permanent(b, p, etat.efforts, delta_deform_section, etat.rappels)) {
          if (titre_echec) *titre_echec = std::string(sans_blancs(p.m_titre));
          justifies = false;
          return false;
        }
        loc_lier_cables(b, cables, delta_deform_section);
        const int no_etat = premier + etat.etat;
        etats.creer(no_etat, delta_deform_section);
        // The consumer gets the state before its strains are locked in, and may leave the section
        // in another condition; hence the recall that follows.
        consommateur(loc_etat(b, no_etat, etat.efforts, p, etat.phase->efforts_q, std::move(cables)),
                     &etat);
        // The state as the consumer found it, its permanent deformation now locked into its
        // active zones for the phases that continue it.
        etats.rappeler(no_etat, delta_deform_section);
        etats.supprimer(no_etat);
        // With remanence the permanent strains are cumulated into the zones between the deletion
        // and the new save, so the copy under the same number is taken after the cumulation and a
        // case B child continues from it. Without remanence the state is saved again with no
        // cumulation.
        if (remanence) vok_cumul_deformees_zones_phase_dans_etat(b.nom_section, delta_deform_section);
        etats.creer(no_etat, delta_deform_section);
        return true;
      },
      b.editer, !b.silencieux);
  return justifies;
}

void vok_injecter_cables_retour_etat_0(int num_section_zn8, std::span<const int> les_zones_cables,
                                       std::span<const double> les_rhos, int num_materiau_zn8,
                                       int num_etat_lim_zn8_permanent, int num_etat_lim_zn8_final,
                                       const std::array<double, 3>& deform_section,
                                       std::string_view message_module_nul) {
  zn8_statut ier_2{};
  double rho_moyen = 0.0;
  int nb_cables_injectes = 0;
  for (std::size_t k = 0; k < les_zones_cables.size(); ++k) {
    // A cable without a given rho is neither injected nor counted: rhos of 0.5, none and 0.3 give
    // a mean of 0.4 over two cables, not three.
    if (!est_renseigne_double(les_rhos[k])) continue;
    rho_moyen += les_rhos[k];
    ++nb_cables_injectes;
    zn8_injecter_cable_methode_retour_etat_zero(num_section_zn8, les_zones_cables[k], deform_section,
                                                ier_2);
  }
  // Without an injected cable the mean has no cable to act on.
  if (nb_cables_injectes > 0) rho_moyen /= nb_cables_injectes;
  std::vector<int> materiaux;
  for (int zone : les_zones_cables) {
    int materiau = 0;
    zn8_lire_num_materiau(num_section_zn8, zone, materiau, ier_2);
    materiaux.push_back(materiau);
  }
  // Sorting puts equal materials side by side, which the comparison with the previous one relies
  // on: 5, 3, 5 becomes 3, 5, 5 and gives two passes. As the comparison starts from 0, a material
  // numbered 0 would be passed over.
  uti_tri_croissant_e(materiaux);
  constexpr double rho_non_injecte = 0.0;
  int materiau_courant = 0;
  for (int materiau : materiaux) {
    if (materiau == materiau_courant) continue;
    materiau_courant = materiau;
    double e_cable = 0, e_beton = 0;
    zn8_young_materiau(materiau, num_etat_lim_zn8_final, 1.0e-10, e_cable, ier_2);
    zn8_young_materiau(num_materiau_zn8, num_etat_lim_zn8_final, 1.0e-10, e_beton, ier_2);
    if (e_beton == 0.0) {
      bool erco = false;
      vok_erreur_commande(message_module_nul, erco);
      vok_arret();
    }
    // With moduli of 200 for the cable and 40 for the concrete the ratio passed is 5. rho_moyen is
    // the one mean of the injected cables, the same for each material.
    zn8_etat_permanent(num_section_zn8, materiau, num_etat_lim_zn8_permanent, num_etat_lim_zn8_final,
                       e_cable / e_beton, rho_non_injecte, rho_moyen, ier_2);
  }
}
