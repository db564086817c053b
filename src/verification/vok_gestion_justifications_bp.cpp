// The prestressed verification of a load set, limit-state block by block, by weighted
// laws (the default) or by return to state zero ("OPTI" "RETO"). The permanent states of a
// block come from the sequence it shares with the design (vok_etats_permanents.h): per
// prestress combination, or per state of the tree of a phased block, the combination's
// cables tensioned, the prestress solve and the injected cables bonded. On each of them
// the verification makes one combined solve per variable combination, with the
// coating-zone check at the serviceability limit states and pivot C at the ultimate ones,
// and the interaction diagram when asked.
#include <array>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "base/ligne_libre.h"
#include "base/unites.h"
#include "domain/vok_gestion_materiau.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_options.h"
#include "driver/vok_utilit.h"
#include "loads/vok_gestion_sollicitations.h"
#include "report/utl_02_ecriture_resu.h"
#include "section/vok_gestion_section.h"
#include "verification/vok_arbre_etats_phases.h"
#include "verification/vok_etats_permanents.h"
#include "verification/vok_gestion_justifications.h"
#include "verification/vok_gestion_justifications_enrobage.h"

namespace {

bool loc_est(std::string_view label, std::string_view attendu) {
  return cadrer(label, 32) == cadrer(attendu, 32);
}

bool loc_est_els_enrobage(std::string_view label) {
  return loc_est(label, "ELS_CAR") || loc_est(label, "ELS_FRE") || loc_est(label, "ELS_QP");
}

bool loc_est_elu_bp(std::string_view label) {
  return loc_est(label, "ELU_DURABLE") || loc_est(label, "ELU_ACCIDENT");
}

constexpr std::string_view operation = "Justification";

void loc_entete(std::string_view label_situation, std::string_view label_etat_limite) {
  const std::string titre = " Etat limite : " + chaine_sans_blancs(label_etat_limite) +
                            " - situation:" + chaine_sans_blancs(label_situation);
  ecrire_console("  ");
  ecrire_console(titre);
  utl_02_ecrire_titre(titre, 3);
}

// A block as the sequence runs it (the permanent solves with the command's bounds, written
// in the note), with the pivot C option of the combined solves.
struct loc_bloc : vok_bloc_permanent {
  bool pivot_c_justifie = false;
};

// The coating circles of the injected cables after a justified combined solve.
void loc_justifier_enrobage(const loc_bloc& b, const vok_cables_effort& c,
                            const std::array<double, 3>& deform_section, bool& justifiee,
                            bool resultat_en_puce_si_echec) {
  utl_02_ecrire_titre("Justification zone d'enrobage des cables injectes", 3);
  utl_02_debut_puce();
  const vok_role_etat_limite& f = b.roles.final;
  for (std::size_t k = 0; k < c.zones.size(); ++k)
    if (est_renseigne_double(c.rhos[k]))
      vok_justifier_zone_enrobage_precontrainte(b.nom_section, c.noms[k], b.num_section_zn8, c.zones[k],
                                                f.loi, f.label_situation, f.label_etat_limite,
                                                deform_section, justifiee);
  const char* const prefixe = resultat_en_puce_si_echec ? "R\xE9sultat : " : "";
  if (justifiee) {
    utl_02_ecrire_puce(std::string(prefixe) +
                       "Toutes les zones d'enrobage de precontainte sont justifiees");
    ecrire_console("==> Zone d'enrobage de precontrainte : Toutes les zones sont justifiees");
  } else {
    if (resultat_en_puce_si_echec)
      utl_02_ecrire_puce(std::string(prefixe) +
                         "Certaines zones d'enrobage de precontainte ne sont pas justifiees");
    ecrire_console("==> Zone d'enrobage de precontrainte : Certaines zones ne sont pas justifiees");
  }
  utl_02_fin_puce();
}

// One solve under the final role's law, then the local checks of a justified state: the
// cover of the cables `c` at the cover serviceability states, the pivot C at the ultimate ones.
void loc_solve_verifie(const loc_bloc& b, const std::string& titre, const std::array<double, 3>& efforts,
                       const vok_cables_effort& c, const std::vector<std::string>* rappels = nullptr) {
  const vok_options_etat& o = vok_options();
  if (b.retour_etat_0 && o.vok_option_retour_etat_0 && o.vok_type_option_retour_etat_0 == 1)
    utl_02_ecrire_note(
        " Attention : En BP l'\xE9tape qui suit le retour \xE0 l'etat 0 est 'EN SERVICE' : Charges de courte "
        "dur\xE9"
        "e ");
  const vok_role_etat_limite& f = b.roles.final;
  std::array<double, 3> deform_section{};
  bool justifiee = false;
  vok_solliciter_section(b.nom_section, f.label_situation, f.label_etat_limite, titre, b.controle_bornes,
                         b.num_section_zn8, f.loi, efforts, true, deform_section, justifiee, rappels);
  if (!justifiee) return;
  if (!c.zones.empty() && loc_est_els_enrobage(f.label_etat_limite))
    loc_justifier_enrobage(b, c, deform_section, justifiee, b.retour_etat_0);
  if (b.pivot_c_justifie && loc_est_elu_bp(f.label_etat_limite))
    vok_justifier_pivot_c(b.nom_section, b.num_section_zn8, f.label_situation, deform_section);
}

// On each permanent state of a block without phases: the combined solves, each followed by
// its local checks, then the diagram. With tendons the diagram holds every prestress
// combination of the block plus each variable one, and the isostatic point of the state's
// tendons; without, the variable combinations alone.
void loc_justifier_bloc(const loc_bloc& b, std::string_view nom_sollicitations, int no_etat_limite) {
  const vok_efforts_bloc efforts =
      vok_lire_efforts_bloc(b.nom_section, nom_sollicitations, no_etat_limite);
  vok_etats_sauves etats(b.num_section_zn8);
  vok_parcourir_etats_permanents(
      b, efforts.p, efforts.q, false, etats, [&](const vok_etat_permanent& e, const vok_etat_arbre*) {
        const auto& [n, my, mz] = e.efforts_permanents;
        for (const vok_effort& q : e.efforts_q)
          loc_solve_verifie(
              b, cadrer(chaine_sans_blancs(e.titre) + " + " + chaine_sans_blancs(q.m_titre), 240),
              {n + q.m_n, my + q.m_my, mz + q.m_mz}, e.cables);
        if (!vok_gestion_justifications().mod_glo_afficher_interactions) return;
        const vok_role_etat_limite& f = b.roles.final;
        if (e.cables.zones.empty())
          vok_afficher_interactions(true, b.nom_section, f.label_situation, f.label_etat_limite,
                                    b.num_section_zn8, f.loi, efforts.q);
        else
          vok_afficher_interactions(true, b.nom_section, f.label_situation, f.label_etat_limite,
                                    b.num_section_zn8, f.loi, efforts.p, efforts.q, e.cables.tensions,
                                    e.cables.zones, b.prec_iso_incluse);
      });
}

// The diagram of a state of the last phase: when its combination tensions cables, its
// permanent efforts with each Q added by the diagram and the isostatic point of those
// cables; else its permanent efforts plus each Q.
void loc_diagramme_phase(const loc_bloc& b, const vok_etat_permanent& e) {
  const bool cables = !e.cables.zones.empty();
  const std::vector<vok_effort>& q = e.efforts_q;
  std::vector<vok_effort> les_efforts(cables ? 1 : q.size());
  for (std::size_t j = 0; j < les_efforts.size(); ++j) {
    les_efforts[j].m_n = e.efforts_permanents[0] + (cables ? 0.0 : q[j].m_n);
    les_efforts[j].m_my = e.efforts_permanents[1] + (cables ? 0.0 : q[j].m_my);
    les_efforts[j].m_mz = e.efforts_permanents[2] + (cables ? 0.0 : q[j].m_mz);
  }
  const vok_role_etat_limite& f = b.roles.final;
  if (cables)
    vok_afficher_interactions(true, b.nom_section, f.label_situation, f.label_etat_limite,
                              b.num_section_zn8, f.loi, les_efforts, q, e.cables.tensions,
                              e.cables.zones, b.prec_iso_incluse);
  else
    vok_afficher_interactions(true, b.nom_section, f.label_situation, f.label_etat_limite,
                              b.num_section_zn8, f.loi, les_efforts);
}

// On each state of a phased block: one solve per weighted Q of its phase on top of it, with
// their local checks over every cable met so far in the block (repeats included), then the
// diagram of the states of the last phase. The states are deleted at the end of the block,
// also after an unjustified permanent solve.
void loc_justifier_bloc_phase(const loc_bloc& b, std::string_view nom_sollicitations, int no_etat_limite,
                              const std::string& label_situation, const std::string& label_etat_limite) {
  vok_desactiver_section(b.nom_section);
  const std::vector<vok_phase_arbre> phases =
      vok_lire_phases_bloc(b.nom_section, nom_sollicitations, no_etat_limite);
  vok_controler_nombre_etats_phasage(phases);
  loc_entete(label_situation, label_etat_limite);
  vok_cables_effort cumul;
  vok_etats_sauves etats(b.num_section_zn8);
  vok_parcourir_etats_permanents_phases(
      b, phases, etats, [&](const vok_etat_permanent& e, const vok_etat_arbre* etat) {
        const vok_cables_effort& c = e.cables;
        cumul.noms.insert(cumul.noms.end(), c.noms.begin(), c.noms.end());
        cumul.zones.insert(cumul.zones.end(), c.zones.begin(), c.zones.end());
        cumul.rhos.insert(cumul.rhos.end(), c.rhos.begin(), c.rhos.end());
        for (const vok_effort& q : e.efforts_q) {
          const auto [efforts, titre] = vok_annoncer_charge_q(*etat, q);
          loc_solve_verifie(b, titre, efforts, cumul, etat->rappels);
        }
        if (etat->derniere_phase && vok_gestion_justifications().mod_glo_afficher_interactions)
          loc_diagramme_phase(b, e);
      });
}

loc_bloc loc_preparer(std::string_view nom_section, std::string_view nom_sollicitations,
                      bool controle_bornes, bool pivot_c_justifie, int no_etat_limite,
                      std::string& label_situation, std::string& label_etat_limite) {
  loc_bloc b;
  b.nom_section = std::string(nom_section);
  b.controle_bornes = controle_bornes;
  b.editer = true;
  b.operation = std::string(operation);
  b.pivot_c_justifie = pivot_c_justifie;
  b.num_section_zn8 = vok_get_numero_zn8_section(nom_section);
  b.prec_iso_incluse = vok_est_precontrainte_iso_incluse(nom_section, nom_sollicitations);
  vok_get_situation_sollicitations(nom_section, nom_sollicitations, no_etat_limite, label_situation,
                                   label_etat_limite);
  return b;
}

// A phased block by either method: the weighted law of the block for every solve, or the
// roles of the return to state zero with the section's main material.
void loc_justifier_phasees(std::string_view nom_section, std::string_view nom_sollicitations,
                           bool controle_bornes, bool pivot_c_justifie, int no_etat_limite,
                           bool retour_etat_0) {
  std::string label_situation, label_etat_limite;
  loc_bloc b = loc_preparer(nom_section, nom_sollicitations, controle_bornes, pivot_c_justifie,
                            no_etat_limite, label_situation, label_etat_limite);
  b.retour_etat_0 = retour_etat_0;
  b.invariant = retour_etat_0 ? "Vok_Justifier_sollicitations_BP_ETAT_0_Phasees : cas impossible 1"
                              : "Vok_Justifier_sollicitations_BP_EC_Phasees : cas impossible";
  const std::string nom_materiau = vok_get_nom_materiau_principal_section(nom_section);
  b.roles = vok_roles_bloc(nom_section, nom_materiau, label_situation, label_etat_limite, operation);
  if (retour_etat_0) {
    vok_roles_retour_etat_0(b.roles, nom_section, nom_materiau, operation);
    b.num_materiau_zn8 = vok_get_materiau_numero_zn8(nom_materiau);
  }
  loc_justifier_bloc_phase(b, nom_sollicitations, no_etat_limite, label_situation, label_etat_limite);
}

}  // namespace

void vok_justifier_sollicitations_bp_ec(std::string_view nom_section,
                                        std::string_view nom_sollicitations, bool controle_bornes,
                                        bool pivot_c_justifie, int no_etat_limite) {
  std::string label_situation, label_etat_limite;
  loc_bloc b = loc_preparer(nom_section, nom_sollicitations, controle_bornes, pivot_c_justifie,
                            no_etat_limite, label_situation, label_etat_limite);
  b.invariant = "Vok_Justifier_sollicitations_BP_EC : cas impossible";
  const std::string nom_materiau = vok_get_nom_materiau_principal_section(nom_section);
  b.roles = vok_roles_bloc(nom_section, nom_materiau, label_situation, label_etat_limite, operation);
  loc_entete(label_situation, label_etat_limite);
  loc_justifier_bloc(b, nom_sollicitations, no_etat_limite);
}

void vok_justifier_sollicitations_bp_etat_0(std::string_view nom_section,
                                            std::string_view nom_sollicitations, bool controle_bornes,
                                            bool pivot_c_justifie, int no_etat_limite) {
  std::string label_situation, label_etat_limite;
  loc_bloc b = loc_preparer(nom_section, nom_sollicitations, controle_bornes, pivot_c_justifie,
                            no_etat_limite, label_situation, label_etat_limite);
  b.retour_etat_0 = true;
  b.invariant = "Vok_Justifier_sollicitations_BP_ETAT_0 : cas impossible 1";
  const std::string nom_materiau = vok_get_nom_materiau_principal_section(nom_section);
  b.num_materiau_zn8 = vok_get_materiau_numero_zn8(nom_materiau);
  // The heading stands before the definition checks.
  loc_entete(label_situation, label_etat_limite);
  b.roles = vok_roles_bloc(nom_section, nom_materiau, label_situation, label_etat_limite, operation);
  vok_roles_retour_etat_0(b.roles, nom_section, nom_materiau, operation);
  loc_justifier_bloc(b, nom_sollicitations, no_etat_limite);
}

void vok_justifier_sollicitations_bp(std::string_view nom_section, std::string_view nom_sollicitations,
                                     bool controle_bornes, bool pivot_c_justifie) {
  const int num_section_zn8 = vok_get_numero_zn8_section(nom_section);
  vok_activer_section(nom_section);
  vok_fixer_repere_justification(nom_section, nom_sollicitations, num_section_zn8);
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
