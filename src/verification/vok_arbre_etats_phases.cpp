/*
 * Builds the tree of phased states phase by phase and hands each new state to a callback.
 * vok_lire_phases_arbre assembles the phases, vok_controler_nombre_etats_phasage checks the size
 * of the tree, and vok_parcourir_etats_phases then numbers the states, cumulates their efforts and
 * calls the procedure once per state. The walk keeps its bookkeeping in local vectors indexed by
 * state number, so its own result is just the count it returns. The control has to come before the
 * walk, which asserts the same limit instead of reporting a command error.
 */
#include "verification/vok_arbre_etats_phases.h"

#include "base/chaines.h"
#include "base/ligne_libre.h"
#include "base/unites.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"
#include "loads/vok_gestion_sollicitations.h"
#include "report/utl_02_ecriture_resu.h"
#include "section/vok_gestion_section.h"

std::int64_t vok_nombre_etats_phasage(std::span<const int> nombres_combinaisons) {
  std::int64_t produit = 1;
  std::int64_t total = 0;
  for (int n : nombres_combinaisons) {
    // Both stay at most the limit before they grow, so neither can overflow.
    produit *= n;
    // Counts of 2 then 3 give products 2 and 6, so a total of 8. A count of 0 turns the product to
    // 0 and the later phases add nothing, which matches a walk that runs out of parents.
    total += produit;
    // The value returned here is a partial sum: 1000, 1000 and 5 come back as 1001000, the last
    // phase uncounted. It tells that the limit is passed, not by how much.
    if (total > vok_nb_etats_phasage_max) return total;
  }
  return total;
}

void vok_controler_nombre_etats_phasage(const std::vector<vok_phase_arbre>& phases) {
  std::vector<int> nombres;
  nombres.reserve(phases.size());
  for (const vok_phase_arbre& phase : phases)
    nombres.push_back(static_cast<int>(phase.combinaisons.size()));
  if (vok_nombre_etats_phasage(nombres) <= vok_nb_etats_phasage_max) return;
  bool erco = false;
  vok_erreur_commande("Nombre d etats de phasage trop grand", erco);
  vok_arret();
}

std::string vok_texte_noms_zones(std::span<const std::string> noms_zones) {
  std::string texte;
  for (const std::string& nom : noms_zones) {
    // The first blank name ends the list, so a name placed after it would not be written.
    if (sans_blancs(nom).empty()) break;
    texte += ' ';
    texte += sans_blancs(nom);
  }
  return texte.empty() ? " " : texte;
}

void vok_console_efforts(const std::array<double, 3>& efforts) {
  ecrire_console(" ===> Efforts N : " + vok_chaine_numerique_double(efforts[0]) +
                 " My : " + vok_chaine_numerique_double(efforts[1]) +
                 " Mz : " + vok_chaine_numerique_double(efforts[2]));
}

vok_charge_q vok_annoncer_charge_q(const vok_etat_arbre& etat, const vok_effort& q) {
  vok_charge_q charge;
  // etat.efforts already holds the case A or case B choice, so Q lands on the combination alone or
  // on the cumulated efforts without a test here.
  charge.efforts = {etat.efforts[0] + q.m_n, etat.efforts[1] + q.m_my, etat.efforts[2] + q.m_mz};
  charge.titre = (chaine_sans_blancs(etat.combinaison->m_titre) + " + " + chaine_sans_blancs(q.m_titre))
                     .substr(0, 320);
  ecrire_console("");
  ecrire_console(" ===> Charge  Q : " + chaine_sans_blancs(q.m_titre));
  vok_console_efforts(charge.efforts);
  return charge;
}

int vok_parcourir_etats_phases(const std::vector<vok_phase_arbre>& phases, bool remanence,
                               const std::function<bool(const vok_etat_arbre&)>& traiter,
                               bool titres_note, bool console) {
  const auto ecrire = [console](const std::string& texte) {
    if (console) ecrire_console(texte);
  };
  std::vector<int> nombres;
  for (const vok_phase_arbre& phase : phases)
    nombres.push_back(static_cast<int>(phase.combinaisons.size()));
  const std::int64_t total = vok_nombre_etats_phasage(nombres);
  vok_assert(total <= vok_nb_etats_phasage_max, "Vok_Parcourir_etats_phases : Cas impossible");
  const auto nb_total_etats = static_cast<std::size_t>(total);

  // Entry s - 1 of the parents is the parent of state s; the efforts and titles have
  // the root's entry 0.
  std::vector<int> les_numeros_etats_peres(nb_total_etats, 0);
  std::vector<std::array<double, 3>> les_efforts_etat(nb_total_etats + 1, {0.0, 0.0, 0.0});
  std::vector<std::string> les_titres_etat(nb_total_etats + 1);
  int debut_courant = 0;
  int fin_courant = 0;
  const std::vector<std::string> aucune_zone;

  for (std::size_t p = 0; p < phases.size(); ++p) {
    const vok_phase_arbre& phase = phases[p];
    const int no_phase = static_cast<int>(p) + 1;
    ecrire("  ");
    ecrire(" Phase : " + chaine_sans_blancs(phase.titre));
    if (titres_note) utl_02_ecrire_titre("Phase : " + cadrer(phase.titre, 80), 3);
    // The parents of this phase are the states numbered debut_precedent to fin_precedent, frozen
    // here because fin_courant grows inside the loop. Phase 1 has the range 0 to 0, the root. With
    // 2 then 3 combinations, phase 2 runs over parents 1 to 2 and its own states start at 3. A
    // phase without combinations leaves an empty range, so no later phase makes a state.
    const int debut_precedent = debut_courant;
    const int fin_precedent = fin_courant;
    debut_courant = fin_courant + 1;
    // The states of one phase share its zones, and their parents those of the previous
    // phase (none for the root).
    const std::vector<std::string>& zones_peres = p == 0 ? aucune_zone : phases[p - 1].noms_zones;
    const bool cas_a = vok_intersection_vide_zones_phase(phase.noms_zones, zones_peres);
    const std::string les_noms = vok_texte_noms_zones(phase.noms_zones);

    for (int pere = debut_precedent; pere <= fin_precedent; ++pere) {
      std::vector<int> suite_pere;
      std::vector<std::string> rappels;
      if (pere >= 1) {
        ecrire("");
        suite_pere = vok_suite_etats(les_numeros_etats_peres, pere);
        for (int k : suite_pere) {
          const std::string rappel = " ===> Rappel etat : " + chaine_sans_blancs(les_titres_etat[k]);
          ecrire(rappel);
          rappels.push_back(rappel.substr(0, 160));
        }
      }
      for (const vok_effort& combinaison : phase.combinaisons) {
        const std::array<double, 3> efforts_combinaison = {combinaison.m_n, combinaison.m_my,
                                                           combinaison.m_mz};
        ecrire("");
        ecrire(" ===> Nouvel etat : " + chaine_sans_blancs(combinaison.m_titre));
        const int s = ++fin_courant;
        les_numeros_etats_peres[s - 1] = pere;
        // Cumulated in case A too, although the state's own solve then ignores the sum: a case B
        // descendant reads it back from its parent.
        for (std::size_t c = 0; c < 3; ++c)
          les_efforts_etat[s][c] = les_efforts_etat[pere][c] + efforts_combinaison[c];
        les_titres_etat[s] = cadrer(combinaison.m_titre, 160);

        vok_etat_arbre etat;
        etat.no_phase = no_phase;
        etat.derniere_phase = p + 1 == phases.size();
        etat.etat = s;
        etat.pere = pere;
        etat.phase = &phase;
        etat.combinaison = &combinaison;
        etat.cas_a = cas_a;
        etat.efforts = cas_a ? efforts_combinaison : les_efforts_etat[s];
        etat.suite_pere = suite_pere;
        // The pointed vector lives for one parent, so traiter must copy the lines it wants to keep
        // beyond that parent.
        etat.rappels = pere >= 1 ? &rappels : nullptr;
        const bool avec_remanence = !cas_a && remanence;
        ecrire(std::string(avec_remanence
                               ? " ===> Activation des zones avec remanence des deformations: "
                               : " ===> Activation des zones sans remanence des deformations: ") +
               les_noms);
        // The refused state is counted in the result, and no sibling or later phase is visited.
        if (!traiter(etat)) return s;
      }
    }
  }
  return fin_courant;
}

std::vector<vok_phase_arbre> vok_lire_phases_arbre(
    std::string_view nom_section, std::string_view nom_sollicitations, int no_etat_limite, int nb_phases,
    const std::function<std::vector<vok_effort>(int no_phase)>& combinaisons) {
  std::vector<vok_phase_arbre> phases;
  for (int no_phase = 1; no_phase <= nb_phases; ++no_phase) {
    vok_phase_arbre phase;
    phase.titre =
        vok_get_titre_phase_sollicitation(nom_section, nom_sollicitations, no_etat_limite, no_phase);
    phase.noms_zones = vok_get_zones_actives_phase_sollicitation(nom_section, nom_sollicitations,
                                                                 no_etat_limite, no_phase);
    // Called once per phase, in order and with numbers from 1; what it returns fixes how many
    // states each parent gets in that phase.
    phase.combinaisons = combinaisons(no_phase);
    phase.efforts_q = vok_get_efforts_etat_limite_sollicitations_ponderes(
        nom_section, nom_sollicitations, no_etat_limite, "Q", no_phase);
    phases.push_back(std::move(phase));
  }
  return phases;
}
