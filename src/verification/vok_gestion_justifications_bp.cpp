// The prestressed verification of a load set, limit-state block by block, by weighted
// laws (the default) or by return to state zero ("OPTI" "RETO"). Per prestress
// combination: the section without its cables, the combination's cables tensioned, the
// prestress solve, the injected cables bonded, then one combined solve per variable
// combination with the coating-zone check at the serviceability limit states and pivot C
// at the ultimate ones. A phased load set follows the same steps state by state along the
// tree of states of its block, each state saved in the kernel for the next phase.
//
// Tensions are positive in MPa; the kernel takes stresses positive in compression, so the
// cables are handed minus their tensions.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "base/ligne_libre.h"
#include "base/unites.h"
#include "domain/vok_classe_etat_limite.h"
#include "domain/vok_classe_situation_materiau.h"
#include "domain/vok_gestion_materiau.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_options.h"
#include "driver/vok_utilit.h"
#include "kernel/zn8_cables.h"
#include "kernel/zn8_etats.h"
#include "kernel/zn8_lois_interface.h"
#include "kernel/zn8_sections.h"
#include "kernel/zn8_zones.h"
#include "loads/vok_gestion_sollicitations.h"
#include "numerics/uti_divers.h"
#include "report/utl_02_ecriture_resu.h"
#include "section/vok_gestion_section.h"
#include "verification/vok_arbre_etats_phases.h"
#include "verification/vok_gestion_justifications.h"
#include "verification/vok_gestion_justifications_enrobage.h"

namespace {

void loc_console(std::string_view texte) { ecrire_ligne_libre(unite_console, ligne_libre() << texte); }

std::string loc_net(std::string_view texte) { return std::string(sans_blancs(texte)); }

bool loc_est(std::string_view label, std::string_view attendu) {
  return cadrer(label, 32) == cadrer(attendu, 32);
}

bool loc_est_els_enrobage(std::string_view label) {
  return loc_est(label, "ELS_CAR") || loc_est(label, "ELS_FRE") || loc_est(label, "ELS_QP");
}

bool loc_est_elu(std::string_view label) {
  return loc_est(label, "ELU_DURABLE") || loc_est(label, "ELU_ACCIDENT");
}

// The law of a situation and limit state, once every material of the section defines it;
// otherwise a command error and the run stops.
int loc_loi(std::string_view nom_section, const std::string& nom_materiau,
            std::string_view label_situation, std::string_view label_etat_limite) {
  return vok_loi_etat_limite_section(nom_section, nom_materiau, label_situation, label_etat_limite,
                                     "Justification");
}

void loc_entete(std::string_view label_situation, std::string_view label_etat_limite) {
  const std::string titre =
      " Etat limite : " + loc_net(label_etat_limite) + " - situation:" + loc_net(label_situation);
  loc_console("  ");
  loc_console(titre);
  utl_02_ecrire_titre(titre, 3);
}

// The cables a prestress combination tensions, one entry per tension record.
struct loc_cables {
  std::vector<double> tensions;
  std::vector<double> rhos;
  std::vector<int> zones;
  std::vector<std::string> noms;
  std::vector<double> contraintes;  ///< minus the tensions
};

loc_cables loc_lire_cables(std::string_view nom_section, const vok_effort& p,
                           std::string_view invariant) {
  loc_cables c;
  c.tensions = vok_get_tensions_effort_p(p);
  c.rhos = vok_get_rhos_effort_p(p);
  c.zones = vok_get_zones_cables_effort_p(nom_section, p);
  c.noms = vok_get_noms_cables_effort_p(p);
  vok_assert(c.tensions.size() == c.zones.size(), invariant);
  for (double t : c.tensions) c.contraintes.push_back(-t);
  return c;
}

// The labels and law of one state of the section.
struct loc_etat {
  std::string label_situation;
  std::string label_etat_limite;
  int loi = 0;
};

// What the two methods share for one block: the prestress combinations, the variable
// ones and the states the solves use (the same for the weighted laws).
struct loc_bloc {
  std::string nom_section;
  std::string nom_sollicitations;
  bool controle_bornes = true;
  bool pivot_c_justifie = false;
  int num_section_zn8 = 0;
  bool prec_iso_incluse = true;
  loc_etat permanent;  ///< tensioning and prestress solve
  loc_etat charge;     ///< combined solves, checks and diagram
  std::vector<vok_effort> efforts_p_ou_gp;
  std::vector<vok_effort> efforts_q_ou_gq;
};

void loc_listes_efforts(loc_bloc& b, int no_etat_limite) {
  const vok_sollicitations* s = vok_get_pt_sollicitations(b.nom_section, b.nom_sollicitations);
  vok_assert(s != nullptr, "Vok_Justifier_sollicitations_BP : Cas impossible");
  if (s->m_est_precontrainte_postendue) {
    b.efforts_p_ou_gp = vok_get_efforts_etat_limite_sollicitations_gp(
        b.nom_section, b.nom_sollicitations, no_etat_limite);
    b.efforts_q_ou_gq = vok_get_efforts_etat_limite_sollicitations_ponderes(
        b.nom_section, b.nom_sollicitations, no_etat_limite, "Q");
  } else {
    b.efforts_p_ou_gp = vok_get_efforts_etat_limite_sollicitations_ponderes(
        b.nom_section, b.nom_sollicitations, no_etat_limite, "P");
    b.efforts_q_ou_gq = vok_get_efforts_etat_limite_sollicitations_gq(
        b.nom_section, b.nom_sollicitations, no_etat_limite);
  }
}

// The coating circles of the injected cables after a justified combined solve.
void loc_justifier_enrobage(const loc_bloc& b, const loc_cables& c,
                            const std::array<double, 3>& deform_section, bool& justifiee,
                            bool resultat_en_puce_si_echec) {
  utl_02_ecrire_titre("Justification zone d'enrobage des cables injectes", 3);
  utl_02_debut_puce();
  for (std::size_t k = 0; k < c.zones.size(); ++k)
    if (est_renseigne_double(c.rhos[k]))
      vok_justifier_zone_enrobage_precontrainte(b.nom_section, c.noms[k], b.num_section_zn8, c.zones[k],
                                                b.charge.loi, b.charge.label_situation,
                                                b.charge.label_etat_limite, deform_section, justifiee);
  const char* const prefixe = resultat_en_puce_si_echec ? "R\xE9sultat : " : "";
  if (justifiee) {
    utl_02_ecrire_puce(std::string(prefixe) +
                       "Toutes les zones d'enrobage de precontainte sont justifiees");
    loc_console("==> Zone d'enrobage de precontrainte : Toutes les zones sont justifiees");
  } else {
    if (resultat_en_puce_si_echec)
      utl_02_ecrire_puce(std::string(prefixe) +
                         "Certaines zones d'enrobage de precontainte ne sont pas justifiees");
    loc_console("==> Zone d'enrobage de precontrainte : Certaines zones ne sont pas justifiees");
  }
  utl_02_fin_puce();
}

// One solve under the loading state's law, then the local checks of a justified state: the
// cover of the cables `c` at the cover serviceability state, the pivot C at the ultimate ones.
void loc_solve_verifie(const loc_bloc& b, const std::string& titre, const std::array<double, 3>& efforts,
                       const loc_cables& c, bool retour_etat_0,
                       const std::vector<std::string>* rappels = nullptr) {
  const vok_options_etat& o = vok_options();
  if (retour_etat_0 && o.vok_option_retour_etat_0 && o.vok_type_option_retour_etat_0 == 1)
    utl_02_ecrire_note(
        " Attention : En BP l'\xE9tape qui suit le retour \xE0 l'etat 0 est 'EN SERVICE' : Charges de courte "
        "dur\xE9"
        "e ");
  std::array<double, 3> deform_section{};
  bool justifiee = false;
  vok_solliciter_section(b.nom_section, b.charge.label_situation, b.charge.label_etat_limite, titre,
                         b.controle_bornes, b.num_section_zn8, b.charge.loi, efforts, true,
                         deform_section, justifiee, rappels);
  if (!justifiee) return;
  if (!c.zones.empty() && loc_est_els_enrobage(b.charge.label_etat_limite))
    loc_justifier_enrobage(b, c, deform_section, justifiee, retour_etat_0);
  if (b.pivot_c_justifie && loc_est_elu(b.charge.label_etat_limite))
    vok_justifier_pivot_c(b.nom_section, b.num_section_zn8, b.charge.label_situation, deform_section);
}

// The combined solves of one prestress combination, each followed by its local checks.
void loc_solves_combines(const loc_bloc& b, const vok_effort& p, const loc_cables& c,
                         bool retour_etat_0) {
  for (const vok_effort& q : b.efforts_q_ou_gq) {
    const std::array<double, 3> efforts = {p.m_n + q.m_n, p.m_my + q.m_my, p.m_mz + q.m_mz};
    const std::string titre = cadrer(loc_net(p.m_titre) + " + " + loc_net(q.m_titre), 240);
    loc_solve_verifie(b, titre, efforts, c, retour_etat_0);
  }
}

// Bonding by return to state zero, then the permanent state of the cables of each
// material, on the laws of the prestress and of the loading states.
void loc_injecter_retour_etat_0(const loc_bloc& b, const loc_cables& c, int num_materiau_zn8,
                                const std::array<double, 3>& deform_section) {
  vok_injecter_cables_retour_etat_0(b.num_section_zn8, c.zones, c.rhos, num_materiau_zn8,
                                    b.permanent.loi, b.charge.loi, deform_section,
                                    "Justification impossible - module du beton nul");
}

// Every prestress combination of the block, by either method.
void loc_justifier_bloc(const loc_bloc& b, bool retour_etat_0, int num_materiau_zn8) {
  const char* const invariant = retour_etat_0
                                    ? "Vok_Justifier_sollicitations_BP_ETAT_0 : cas impossible 1"
                                    : "Vok_Justifier_sollicitations_BP_EC : cas impossible";
  for (const vok_effort& p : b.efforts_p_ou_gp) {
    vok_desactiver_section(b.nom_section);
    vok_activer_section(b.nom_section, true);
    loc_cables c;
    if (p.m_les_tensions.nombre() > 0) {
      c = loc_lire_cables(b.nom_section, p, invariant);
      vok_tendre_cables(b.num_section_zn8, b.permanent.loi, b.prec_iso_incluse, c.noms, c.zones,
                        c.contraintes);
    }
    const std::array<double, 3> efforts = {p.m_n, p.m_my, p.m_mz};
    std::array<double, 3> deform_section{};
    bool justifiee = false;
    vok_solliciter_section(b.nom_section, b.permanent.label_situation, b.permanent.label_etat_limite,
                           p.m_titre, b.controle_bornes, b.num_section_zn8, b.permanent.loi, efforts,
                           true, deform_section, justifiee);
    if (!justifiee) continue;
    if (!c.zones.empty()) {
      if (retour_etat_0) {
        loc_injecter_retour_etat_0(b, c, num_materiau_zn8, deform_section);
      } else {
        zn8_statut ier_2{};
        for (std::size_t k = 0; k < c.zones.size(); ++k)
          if (est_renseigne_double(c.rhos[k]))
            zn8_injecter_cable_methode_bp_ec(b.num_section_zn8, c.zones[k], c.rhos[k], deform_section,
                                             ier_2);
      }
    }
    loc_solves_combines(b, p, c, retour_etat_0);
    if (!vok_gestion_justifications().mod_glo_afficher_interactions) continue;
    // With tendons: every prestress combination of the block plus each variable one, and
    // the isostatic point of P's tendons; without, the variable combinations alone.
    if (c.zones.empty())
      vok_afficher_interactions(true, b.nom_section, b.charge.label_situation,
                                b.charge.label_etat_limite, b.num_section_zn8, b.charge.loi,
                                b.efforts_q_ou_gq);
    else
      vok_afficher_interactions(
          true, b.nom_section, b.charge.label_situation, b.charge.label_etat_limite, b.num_section_zn8,
          b.charge.loi, b.efforts_p_ou_gp, b.efforts_q_ou_gq, c.tensions, c.zones, b.prec_iso_incluse);
  }
}

// The states of the return to state zero: the block's own law, except that an
// infinite-term block is loaded in service under "INST" and an accidental or seismic
// one keeps its permanent state of infinite-term service.
void loc_lois_retour_etat_0(loc_bloc& b, const std::string& nom_materiau,
                            const std::string& label_situation, const std::string& label_etat_limite) {
  const std::string& nom_section = b.nom_section;
  const int loi = loc_loi(nom_section, nom_materiau, label_situation, label_etat_limite);
  b.permanent = b.charge = {label_situation, label_etat_limite, loi};
  const int type = vok_conversion_en_type_situation(label_situation);
  if (type == 2 && vok_options().vok_type_option_retour_etat_0 == 1) {
    b.charge.label_situation = vok_conversion_en_label_situation(1);
    b.charge.loi = loc_loi(nom_section, nom_materiau, b.charge.label_situation, label_etat_limite);
  } else if (type == 4 || type == 5) {
    b.permanent.label_situation = vok_conversion_en_label_situation(2);
    b.permanent.label_etat_limite = cadrer("ELU_DURABLE", 32);
    b.permanent.loi =
        loc_loi(nom_section, nom_materiau, b.permanent.label_situation, b.permanent.label_etat_limite);
  }
}

loc_bloc loc_preparer(std::string_view nom_section, std::string_view nom_sollicitations,
                      bool controle_bornes, bool pivot_c_justifie, int no_etat_limite,
                      std::string& label_situation, std::string& label_etat_limite) {
  loc_bloc b;
  b.nom_section = std::string(nom_section);
  b.nom_sollicitations = std::string(nom_sollicitations);
  b.controle_bornes = controle_bornes;
  b.pivot_c_justifie = pivot_c_justifie;
  b.num_section_zn8 = vok_get_numero_zn8_section(nom_section);
  b.prec_iso_incluse = vok_est_precontrainte_iso_incluse(nom_section, nom_sollicitations);
  vok_get_situation_sollicitations(nom_section, nom_sollicitations, no_etat_limite, label_situation,
                                   label_etat_limite);
  return b;
}

// A phased block also needs its number of phases and the section's main material.
loc_bloc loc_preparer_phases(std::string_view nom_section, std::string_view nom_sollicitations,
                             bool controle_bornes, bool pivot_c_justifie, int no_etat_limite,
                             std::string& label_situation, std::string& label_etat_limite,
                             int& nb_phases, std::string& nom_materiau) {
  loc_bloc b = loc_preparer(nom_section, nom_sollicitations, controle_bornes, pivot_c_justifie,
                            no_etat_limite, label_situation, label_etat_limite);
  vok_get_situation_sollicitations(nom_section, nom_sollicitations, no_etat_limite, label_situation,
                                   label_etat_limite, &nb_phases);
  nom_materiau = vok_get_nom_materiau_principal_section(nom_section);
  return b;
}

// ---- Construction phases ----

// One weighted Q on top of a justified state, with its local checks; `cumul` holds every
// cable met so far in the block, repeats included.
void loc_solve_q_phase(const loc_bloc& b, const vok_etat_arbre& etat, const vok_effort& q,
                       const loc_cables& cumul, bool retour_etat_0) {
  const auto [efforts, titre] = vok_annoncer_charge_q(etat, q);
  loc_solve_verifie(b, titre, efforts, cumul, retour_etat_0, etat.rappels);
}

// The diagram of a state of the last phase: when its combination tensions cables, its
// permanent efforts with each Q added by the diagram and the isostatic point of those
// cables; else its permanent efforts plus each Q.
void loc_diagramme_phase(const loc_bloc& b, const vok_etat_arbre& etat, const loc_cables& c) {
  std::vector<vok_effort> les_efforts;
  const std::vector<vok_effort>& q = etat.phase->efforts_q;
  if (!c.zones.empty())
    les_efforts.resize(1);
  else
    les_efforts.resize(q.size());
  for (std::size_t j = 0; j < les_efforts.size(); ++j) {
    les_efforts[j].m_n = etat.efforts[0] + (c.zones.empty() ? q[j].m_n : 0.0);
    les_efforts[j].m_my = etat.efforts[1] + (c.zones.empty() ? q[j].m_my : 0.0);
    les_efforts[j].m_mz = etat.efforts[2] + (c.zones.empty() ? q[j].m_mz : 0.0);
  }
  if (c.zones.empty())
    vok_afficher_interactions(true, b.nom_section, b.charge.label_situation, b.charge.label_etat_limite,
                              b.num_section_zn8, b.charge.loi, les_efforts);
  else
    vok_afficher_interactions(true, b.nom_section, b.charge.label_situation, b.charge.label_etat_limite,
                              b.num_section_zn8, b.charge.loi, les_efforts, q, c.tensions, c.zones,
                              b.prec_iso_incluse);
}

// One state of a phased block by either method: the zones of its phase (afresh, or
// recalled from the saved states of its chain with the new zones added), its cables
// tensioned, the permanent solve, the bonding, the Q solves, then the state saved with
// the permanent deformation added to its zones. False when the permanent solve fails.
bool loc_justifier_etat_phase(const loc_bloc& b, const vok_etat_arbre& etat, bool retour_etat_0,
                              int num_materiau_zn8, bool remanence, loc_cables& cumul,
                              std::vector<char>& etat_cree) {
  vok_desactiver_section(b.nom_section);
  if (etat.cas_a)
    vok_activer_recursivement_zones_phase(b.nom_section, false, etat.phase->noms_zones, {}, true);
  else
    vok_completer_etats_zones_phase(b.nom_section, etat.phase->noms_zones, etat.suite_pere);
  const vok_effort& p = *etat.combinaison;
  loc_cables c;
  if (p.m_les_tensions.nombre() > 0) {
    c = loc_lire_cables(b.nom_section, p,
                        retour_etat_0
                            ? "Vok_Justifier_sollicitations_BP_ETAT_0_Phasees : cas impossible 1"
                            : "Vok_Justifier_sollicitations_BP_EC_Phasees : cas impossible");
    cumul.noms.insert(cumul.noms.end(), c.noms.begin(), c.noms.end());
    cumul.zones.insert(cumul.zones.end(), c.zones.begin(), c.zones.end());
    cumul.rhos.insert(cumul.rhos.end(), c.rhos.begin(), c.rhos.end());
    vok_tendre_cables(b.num_section_zn8, b.permanent.loi, b.prec_iso_incluse, c.noms, c.zones,
                      c.contraintes);
  }
  vok_console_efforts(etat.efforts);
  std::array<double, 3> delta_deform_section{};
  bool justifiee = false;
  vok_solliciter_section(b.nom_section, b.permanent.label_situation, b.permanent.label_etat_limite,
                         p.m_titre, b.controle_bornes, b.num_section_zn8, b.permanent.loi, etat.efforts,
                         true, delta_deform_section, justifiee, etat.rappels);
  if (!justifiee) return false;

  zn8_statut ier_2{};
  const std::size_t s = static_cast<std::size_t>(etat.etat);
  if (!c.zones.empty()) {
    if (retour_etat_0) {
      loc_injecter_retour_etat_0(b, c, num_materiau_zn8, delta_deform_section);
    } else {
      for (std::size_t k = 0; k < c.zones.size(); ++k)
        if (est_renseigne_double(c.rhos[k]))
          zn8_injecter_cable_methode_bp_ec(b.num_section_zn8, c.zones[k], c.rhos[k],
                                           delta_deform_section, ier_2);
    }
  }
  // By return to state zero the state is saved before its Q solves, then recalled.
  if (retour_etat_0) {
    zn8_creer_etat(b.num_section_zn8, etat.etat, delta_deform_section, ier_2);
    etat_cree[s] = 1;
  }
  for (const vok_effort& q : etat.phase->efforts_q) loc_solve_q_phase(b, etat, q, cumul, retour_etat_0);
  if (etat.derniere_phase && vok_gestion_justifications().mod_glo_afficher_interactions)
    loc_diagramme_phase(b, etat, c);
  if (retour_etat_0) {
    zn8_rappeller_etat(b.num_section_zn8, etat.etat, delta_deform_section, ier_2);
    zn8_supprimer_etat(b.num_section_zn8, etat.etat, ier_2);
    etat_cree[s] = 0;
  }
  if (remanence) vok_cumul_deformees_zones_phase_dans_etat(b.nom_section, delta_deform_section);
  zn8_creer_etat(b.num_section_zn8, etat.etat, delta_deform_section, ier_2);
  etat_cree[s] = 1;
  return true;
}

// Every state of a phased block by either method, under the heading of the block's own
// labels; the saved states are deleted at the end, also after an unjustified permanent
// solve.
void loc_justifier_bloc_phase(const loc_bloc& b, int no_etat_limite, int nb_phases, bool retour_etat_0,
                              int num_materiau_zn8, const std::string& label_situation,
                              const std::string& label_etat_limite) {
  vok_desactiver_section(b.nom_section);
  const std::vector<vok_phase_arbre> phases = vok_lire_phases_arbre(
      b.nom_section, b.nom_sollicitations, no_etat_limite, nb_phases, [&](int no_phase) {
        return vok_get_efforts_etat_limite_sollicitations_gp(b.nom_section, b.nom_sollicitations,
                                                             no_etat_limite, no_phase);
      });
  vok_controler_nombre_etats_phasage(phases);
  loc_entete(label_situation, label_etat_limite);
  // The strain remanence follows the limit state of the permanent solves.
  const bool remanence = vok_remanence_deformations(b.permanent.label_etat_limite);
  loc_cables cumul;
  std::vector<char> etat_cree(1, 0);
  vok_parcourir_etats_phases(phases, remanence, [&](const vok_etat_arbre& etat) {
    if (etat_cree.size() <= static_cast<std::size_t>(etat.etat))
      etat_cree.resize(static_cast<std::size_t>(etat.etat) + 1, 0);
    return loc_justifier_etat_phase(b, etat, retour_etat_0, num_materiau_zn8, remanence, cumul,
                                    etat_cree);
  });
  zn8_statut ier_2{};
  for (std::size_t s = 1; s < etat_cree.size(); ++s)
    if (etat_cree[s] != 0) zn8_supprimer_etat(b.num_section_zn8, static_cast<int>(s), ier_2);
}

// A phased block by either method: the weighted law of the section's limit state for every
// solve, or the laws of the return to the initial state with its main material.
void loc_justifier_phasees(std::string_view nom_section, std::string_view nom_sollicitations,
                           bool controle_bornes, bool pivot_c_justifie, int no_etat_limite,
                           bool retour_etat_0) {
  std::string label_situation, label_etat_limite, nom_materiau;
  int nb_phases = 0;
  loc_bloc b =
      loc_preparer_phases(nom_section, nom_sollicitations, controle_bornes, pivot_c_justifie,
                          no_etat_limite, label_situation, label_etat_limite, nb_phases, nom_materiau);
  int num_materiau_zn8 = 0;
  if (retour_etat_0) {
    loc_lois_retour_etat_0(b, nom_materiau, label_situation, label_etat_limite);
    num_materiau_zn8 = vok_get_materiau_numero_zn8(nom_materiau);
  } else {
    const int loi = loc_loi(nom_section, nom_materiau, label_situation, label_etat_limite);
    b.permanent = b.charge = {label_situation, label_etat_limite, loi};
  }
  loc_justifier_bloc_phase(b, no_etat_limite, nb_phases, retour_etat_0, num_materiau_zn8,
                           label_situation, label_etat_limite);
}

}  // namespace

void vok_justifier_sollicitations_bp_ec(std::string_view nom_section,
                                        std::string_view nom_sollicitations, bool controle_bornes,
                                        bool pivot_c_justifie, int no_etat_limite) {
  std::string label_situation, label_etat_limite;
  loc_bloc b = loc_preparer(nom_section, nom_sollicitations, controle_bornes, pivot_c_justifie,
                            no_etat_limite, label_situation, label_etat_limite);
  const std::string nom_materiau = vok_get_nom_materiau_principal_section(nom_section);
  const int loi = loc_loi(nom_section, nom_materiau, label_situation, label_etat_limite);
  loc_entete(label_situation, label_etat_limite);
  b.permanent = b.charge = {label_situation, label_etat_limite, loi};
  loc_listes_efforts(b, no_etat_limite);
  loc_justifier_bloc(b, false, 0);
}

void vok_justifier_sollicitations_bp_etat_0(std::string_view nom_section,
                                            std::string_view nom_sollicitations, bool controle_bornes,
                                            bool pivot_c_justifie, int no_etat_limite) {
  std::string label_situation, label_etat_limite;
  loc_bloc b = loc_preparer(nom_section, nom_sollicitations, controle_bornes, pivot_c_justifie,
                            no_etat_limite, label_situation, label_etat_limite);
  const std::string nom_materiau = vok_get_nom_materiau_principal_section(nom_section);
  const int num_materiau_zn8 = vok_get_materiau_numero_zn8(nom_materiau);
  // The heading stands before the definition check.
  loc_entete(label_situation, label_etat_limite);
  loc_lois_retour_etat_0(b, nom_materiau, label_situation, label_etat_limite);
  loc_listes_efforts(b, no_etat_limite);
  loc_justifier_bloc(b, true, num_materiau_zn8);
}

void vok_justifier_sollicitations_bp(std::string_view nom_section, std::string_view nom_sollicitations,
                                     bool controle_bornes, bool pivot_c_justifie) {
  const int num_section_zn8 = vok_get_numero_zn8_section(nom_section);
  vok_activer_section(nom_section);
  vok_fixer_repere_sollicitations(nom_section, nom_sollicitations, num_section_zn8);
  const vok_sollicitations* s = vok_get_pt_sollicitations(nom_section, nom_sollicitations);
  vok_assert(s != nullptr, "Vok_Justifier_sollicitations_BP : Cas impossible");
  const bool phasee = s->m_est_phasee;
  const vok_options_etat& o = vok_options();
  const int n = vok_get_nb_etats_limites_sollicitations(nom_section, nom_sollicitations);
  for (int no_etat_limite = 1; no_etat_limite <= n; ++no_etat_limite) {
    if (o.vok_option_retour_etat_0) {
      if (o.vok_type_option_retour_etat_0 == 1)
        utl_02_ecrire_texte("    ===> Methode  de justification : Retour \xE9tat 0 Instantane");
      else if (o.vok_type_option_retour_etat_0 == 2)
        utl_02_ecrire_texte("    ===> Methode  de justification : Retour \xE9tat 0 Identique");
      if (phasee)
        vok_justifier_sollicitations_bp_etat_0_phasees(nom_section, nom_sollicitations, controle_bornes,
                                                       pivot_c_justifie, no_etat_limite);
      else
        vok_justifier_sollicitations_bp_etat_0(nom_section, nom_sollicitations, controle_bornes,
                                               pivot_c_justifie, no_etat_limite);
    } else {
      utl_02_ecrire_texte("    ===> Methode  de justification : Pond\xE9ration loi");
      if (phasee)
        vok_justifier_sollicitations_bp_ec_phasees(nom_section, nom_sollicitations, controle_bornes,
                                                   pivot_c_justifie, no_etat_limite);
      else
        vok_justifier_sollicitations_bp_ec(nom_section, nom_sollicitations, controle_bornes,
                                           pivot_c_justifie, no_etat_limite);
    }
  }
}

void vok_justifier_sollicitations_bp_ec_phasees(std::string_view nom_section,
                                                std::string_view nom_sollicitations,
                                                bool controle_bornes, bool pivot_c_justifie,
                                                int no_etat_limite) {
  loc_justifier_phasees(nom_section, nom_sollicitations, controle_bornes, pivot_c_justifie,
                        no_etat_limite, false);
}

void vok_justifier_sollicitations_bp_etat_0_phasees(std::string_view nom_section,
                                                    std::string_view nom_sollicitations,
                                                    bool controle_bornes, bool pivot_c_justifie,
                                                    int no_etat_limite) {
  loc_justifier_phasees(nom_section, nom_sollicitations, controle_bornes, pivot_c_justifie,
                        no_etat_limite, true);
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
    zn8_etat_permanent(num_section_zn8, materiau, num_etat_lim_zn8_permanent, num_etat_lim_zn8_final,
                       e_cable / e_beton, rho_non_injecte, rho_moyen, ier_2);
  }
}
