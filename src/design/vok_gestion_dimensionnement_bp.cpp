// The designers that start their load cases from saved permanent states: prestressed
// sections under unphased load sets, and any section under phased load sets, each by
// weighted laws or by return to state zero. The permanent states come from the sequence the
// verification runs too (vok_etats_permanents.h), with the strain bounds off and nothing in
// the note; each state gives one load case per variable effort, applied in total on top of
// it, and one design pass sizes every case of every block. A permanent state without
// equilibrium ends the call without a pass, a failed design named by a command error; the
// saved states are deleted on every way out.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "base/ligne_libre.h"
#include "base/unites.h"
#include "design/vok_gestion_dimensionnement.h"
#include "domain/vok_classe_sollicitations.h"
#include "domain/vok_gestion_materiau.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"
#include "loads/vok_gestion_sollicitations.h"
#include "report/utl_02_ecriture_resu.h"
#include "section/vok_gestion_section.h"
#include "verification/vok_arbre_etats_phases.h"
#include "verification/vok_etats_permanents.h"
#include "verification/vok_gestion_justifications.h"

namespace {

constexpr std::string_view operation = "Dimensionnement";

void loc_entete_etat_limite(std::string_view label_situation, std::string_view label_etat_limite) {
  ecrire_console("  ");
  ecrire_console(" Etat limite : " + chaine_sans_blancs(label_etat_limite) +
                 " - situation:" + chaine_sans_blancs(label_situation));
}

// A permanent state that finds no equilibrium: no load case can start from it, so the
// design fails (status 2) with a command error naming the state's effort, in the note too.
void loc_echec_etat_permanent(std::string_view nom_section, const std::string& titre,
                              int& statut_dimensionnement) {
  const std::string message =
      std::string("Dimensionnement impossible - section ") +
      (vok_est_section_precontrainte(nom_section) ? "precontrainte sans equilibre sous G + P : "
                                                  : "sans equilibre sous G : ") +
      titre;
  bool erco = false;
  vok_erreur_commande(message, erco);
  utl_02_ecrire_puce(message);
  statut_dimensionnement = 2;
}

}  // namespace

std::int64_t vok_nombre_cas_dimensionnement(int nb_efforts_p, int nb_efforts_q) {
  return nb_efforts_q >= 1 ? std::int64_t{nb_efforts_p} * nb_efforts_q : nb_efforts_p;
}

std::size_t vok_nombre_cas_dimensionnement(const vok_cas_dimensionnement& cas) {
  std::size_t n = 0;
  for (const vok_etat_permanent& e : cas) n += std::max<std::size_t>(1, e.efforts_q.size());
  return n;
}

namespace {

// What sets the prestressed designers apart: the method of bonding and the texts of their
// invariants.
struct loc_methode {
  bool retour_etat_0 = false;
  const char* aucun_effort_permanent_compte;
  const char* aucun_cas;
  const char* aucun_effort_permanent_liste;
  const char* longueurs_cables;
  const char* nombre_cas = "";
};

const loc_methode methode_bp_ec = {false, " Vok_Dimensionner_BP_EC : Aucun effort permamnent",
                                   " Vok_Dimensionner_BP_EC : cas impossible 2",
                                   " Vok_Dimensionner_BB_EC: Aucun effort permanent",
                                   "Vok_Dimensionner_BP_EC : cas impossible 3"};
const loc_methode methode_bp_etat_0 = {true, " Vok_Dimensionner_BP_etat_0 : Aucun effort permamnent",
                                       " Vok_Dimensionner_BP_etat_0 : cas impossible 4",
                                       " Vok_Dimensionner_BP_etat_0: Aucun effort permanent",
                                       "Vok_Dimensionner_BP_etat_0 : cas impossible 5"};
const loc_methode methode_phasage_bp_ec = {false,
                                           " Vok_Dimensionner_Phasage_BP_EC : Aucun effort permamnent",
                                           " Vok_Dimensionner_Phasage_BP_EC : cas impossible 2",
                                           " Vok_Dimensionner_Phasage_BP_EC: Aucun effort permanent",
                                           "Vok_Dimensionner_Phasage_BP_EC : cas impossible 6",
                                           " Vok_Dimensionner_Phasage_BP_EC : cas impossible 3"};
const loc_methode methode_phasage_bp_etat_0 = {
    true,
    " Vok_Dimensionner_phasage_BP_Etat_0: Aucun effort permanent",
    " Vok_Dimensionner_phasage_BP_Etat_0 : cas impossible 2",
    " Vok_Dimensionner_phasage_BP_Etat_0: Aucun effort permanent",
    "Vok_Dimensionner_phasage_BP_Etat_0 : cas impossible 6",
    " Vok_Dimensionner_phasage_BP_Etat_0 : cas impossible 3"};

// What both families of designers set up first: the whole section active with its
// designable steel, the loading frame of the load set; then the sequence's view of a block
// (permanent solves with the bounds off and nothing in the note).
vok_bloc_permanent loc_preparer(std::string_view nom_section, std::string_view nom_sollicitations,
                                const loc_methode& m, std::string& nom_materiau) {
  vok_bloc_permanent b;
  b.nom_section = std::string(nom_section);
  b.num_section_zn8 = vok_get_numero_zn8_section(nom_section);
  nom_materiau = vok_get_nom_materiau_principal_section(nom_section);
  b.num_materiau_zn8 = vok_get_materiau_numero_zn8(nom_materiau);
  vok_activer_section(nom_section);
  vok_declarer_aciers_passifs_dimensionnables_section(nom_section);
  vok_fixer_repere_sollicitations(nom_section, nom_sollicitations, b.num_section_zn8);
  b.prec_iso_incluse = vok_est_section_precontrainte(nom_section) &&
                       vok_est_precontrainte_iso_incluse(nom_section, nom_sollicitations);
  b.retour_etat_0 = m.retour_etat_0;
  b.operation = std::string(operation);
  b.invariant = m.longueurs_cables;
  return b;
}

void loc_dimensionner_precontraint(std::string_view nom_section, std::string_view nom_sollicitations,
                                   bool editer_resultats, int& statut_dimensionnement,
                                   const loc_methode& m) {
  std::string nom_materiau;
  vok_bloc_permanent b = loc_preparer(nom_section, nom_sollicitations, m, nom_materiau);
  b.etats_avant_liaison = true;

  const int nb_blocs = vok_get_nb_etats_limites_sollicitations(nom_section, nom_sollicitations);
  std::int64_t nb_efforts = 0;
  for (int l = 1; l <= nb_blocs; ++l) {
    const vok_nombres_efforts_bloc n = vok_compter_efforts_bloc(nom_section, nom_sollicitations, l);
    vok_assert(n.p > 0, m.aucun_effort_permanent_compte);
    nb_efforts += vok_nombre_cas_dimensionnement(n.p, n.q);
  }
  vok_assert(nb_efforts > 0, m.aucun_cas);
  if (!vok_controler_nombre_cas_dimensionnement(nom_section, nb_efforts)) {
    statut_dimensionnement = 2;
    return;
  }

  vok_cas_dimensionnement cas;
  vok_etats_sauves etats(b.num_section_zn8);
  bool variables = false;
  bool justification_globale_sous_gp = true;
  std::string titre_echec;
  for (int l = 1; l <= nb_blocs && justification_globale_sous_gp; ++l) {
    std::string label_situation, label_etat_limite;
    vok_get_situation_sollicitations(nom_section, nom_sollicitations, l, label_situation,
                                     label_etat_limite);
    b.roles = vok_roles_bloc(nom_section, nom_materiau, label_situation, label_etat_limite, operation);
    if (m.retour_etat_0) {
      loc_entete_etat_limite(label_situation, label_etat_limite);
      vok_roles_retour_etat_0(b.roles, nom_section, nom_materiau, operation);
    }
    const vok_efforts_bloc efforts = vok_lire_efforts_bloc(nom_section, nom_sollicitations, l);
    vok_assert(!efforts.p.empty(), m.aucun_effort_permanent_liste);
    variables = variables || !efforts.q.empty();
    justification_globale_sous_gp = vok_parcourir_etats_permanents(
        b, efforts.p, efforts.q, true, etats,
        [&](const vok_etat_permanent& e, const vok_etat_arbre*) { cas.push_back(e); }, &titre_echec);
  }
  // Without variable efforts the cases are the permanent solves, as the verification makes
  // them; variable efforts load states whose cables are bonded under the steel this pass
  // started from.
  if (justification_globale_sous_gp)
    vok_dimensionner_section(
        nom_section, nom_sollicitations, b.num_section_zn8, cas, editer_resultats,
        statut_dimensionnement,
        [&] { return vok_porte_sollicitations(nom_section, nom_sollicitations); }, variables);
  else
    loc_echec_etat_permanent(nom_section, titre_echec, statut_dimensionnement);
}

// The phases of every block of a phased load set, read and counted before any state is
// made. Returns the number of load cases.
std::int64_t loc_lire_blocs_phases(std::string_view nom_section, std::string_view nom_sollicitations,
                                   const loc_methode& m,
                                   std::vector<std::vector<vok_phase_arbre>>& blocs) {
  const int nb_blocs = vok_get_nb_etats_limites_sollicitations(nom_section, nom_sollicitations);
  std::int64_t nb_efforts = 0;
  for (int l = 1; l <= nb_blocs; ++l) {
    std::vector<vok_phase_arbre> phases = vok_lire_phases_bloc(nom_section, nom_sollicitations, l);
    for (const vok_phase_arbre& phase : phases)
      vok_assert(!phase.combinaisons.empty(), m.aucun_effort_permanent_compte);
    vok_controler_nombre_etats_phasage(phases);
    // At most the state limit per block: the products stay far within 64 bits.
    std::int64_t produit = 1;
    for (const vok_phase_arbre& phase : phases) {
      produit *= static_cast<std::int64_t>(phase.combinaisons.size());
      nb_efforts +=
          produit * std::max<std::int64_t>(1, static_cast<std::int64_t>(phase.efforts_q.size()));
    }
    blocs.push_back(std::move(phases));
  }
  vok_assert(nb_efforts > 0, m.aucun_cas);
  return nb_efforts;
}

void loc_dimensionner_phasage(std::string_view nom_section, std::string_view nom_sollicitations,
                              bool editer_resultats, int& statut_dimensionnement, const loc_methode& m) {
  std::string nom_materiau;
  vok_bloc_permanent b = loc_preparer(nom_section, nom_sollicitations, m, nom_materiau);
  std::vector<std::vector<vok_phase_arbre>> blocs;
  const std::int64_t nb_efforts = loc_lire_blocs_phases(nom_section, nom_sollicitations, m, blocs);
  // More cases than one design pass can take: a command error before the permanent states
  // (all kept in the kernel until the pass) are made for nothing.
  if (!vok_controler_nombre_cas_dimensionnement(nom_section, nb_efforts)) {
    statut_dimensionnement = 2;
    return;
  }

  vok_cas_dimensionnement cas;
  vok_etats_sauves etats(b.num_section_zn8);
  bool justification_globale_sous_gp = true;
  std::string titre_echec;
  for (std::size_t l = 0; l < blocs.size() && justification_globale_sous_gp; ++l) {
    std::string label_situation, label_etat_limite;
    vok_get_situation_sollicitations(nom_section, nom_sollicitations, static_cast<int>(l) + 1,
                                     label_situation, label_etat_limite);
    vok_desactiver_section(nom_section);
    loc_entete_etat_limite(label_situation, label_etat_limite);
    b.roles = vok_roles_bloc(nom_section, nom_materiau, label_situation, label_etat_limite, operation);
    if (m.retour_etat_0) vok_roles_retour_etat_0(b.roles, nom_section, nom_materiau, operation);
    vok_desactiver_section(nom_section);
    // Each state's cases, then the lines of its variable efforts.
    justification_globale_sous_gp = vok_parcourir_etats_permanents_phases(
        b, blocs[l], etats,
        [&](const vok_etat_permanent& e, const vok_etat_arbre* etat) {
          cas.push_back(e);
          for (const vok_effort& q : e.efforts_q) vok_annoncer_charge_q(*etat, q);
        },
        &titre_echec);
  }
  if (!justification_globale_sous_gp) {
    loc_echec_etat_permanent(nom_section, titre_echec, statut_dimensionnement);
    return;
  }
  vok_assert(static_cast<std::int64_t>(vok_nombre_cas_dimensionnement(cas)) == nb_efforts, m.nombre_cas);
  // The states of a phase that continues another hold the strains of the earlier phases, and
  // the cables are bonded, under the steel this pass started from: checked at every pass
  // whose check can change what follows.
  vok_dimensionner_section(
      nom_section, nom_sollicitations, b.num_section_zn8, cas, editer_resultats, statut_dimensionnement,
      [&] { return vok_porte_sollicitations(nom_section, nom_sollicitations); }, true);
}

}  // namespace

void vok_dimensionner_bp_ec(std::string_view nom_section, std::string_view nom_sollicitations,
                            bool editer_resultats, int& statut_dimensionnement) {
  loc_dimensionner_precontraint(nom_section, nom_sollicitations, editer_resultats,
                                statut_dimensionnement, methode_bp_ec);
}

void vok_dimensionner_bp_etat_0(std::string_view nom_section, std::string_view nom_sollicitations,
                                bool editer_resultats, int& statut_dimensionnement) {
  loc_dimensionner_precontraint(nom_section, nom_sollicitations, editer_resultats,
                                statut_dimensionnement, methode_bp_etat_0);
}

void vok_dimensionner_phasage_bp_ec(std::string_view nom_section, std::string_view nom_sollicitations,
                                    bool editer_resultats, int& statut_dimensionnement) {
  loc_dimensionner_phasage(nom_section, nom_sollicitations, editer_resultats, statut_dimensionnement,
                           methode_phasage_bp_ec);
}

void vok_dimensionner_phasage_bp_etat_0(std::string_view nom_section,
                                        std::string_view nom_sollicitations, bool editer_resultats,
                                        int& statut_dimensionnement) {
  loc_dimensionner_phasage(nom_section, nom_sollicitations, editer_resultats, statut_dimensionnement,
                           methode_phasage_bp_etat_0);
}
