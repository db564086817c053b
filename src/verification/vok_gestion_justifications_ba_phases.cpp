// The reinforced-concrete verification of a phased load set. Each weighted G of a phase,
// on top of each state of the previous phase, makes a state solved with the zones of its
// phase; the strains locked into the zones are kept in a table per state, from which the
// next phase activates its zones again. Each state is then solved once per weighted Q.
#include <array>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "base/ligne_libre.h"
#include "base/unites.h"
#include "domain/vok_classe_etat_limite.h"
#include "domain/vok_gestion_materiau.h"
#include "driver/vok_erreurs.h"
#include "kernel/zn8_sections.h"
#include "loads/vok_gestion_sollicitations.h"
#include "section/vok_gestion_section.h"
#include "verification/vok_arbre_etats_phases.h"
#include "report/utl_02_ecriture_resu.h"
#include "verification/vok_gestion_justifications.h"

namespace {

// The zone deformations locked into each state: one column per state, one entry per
// zone of the flat list. Only the columns of the last two phases are kept: a state's
// children all belong to the next phase.
struct loc_deformees {
  std::vector<std::vector<std::array<double, 3>>> colonnes;
  std::vector<int> premier_etat_phase;  ///< index p - 1: the first state of phase p
};

// One weighted Q on top of a justified state.
void loc_solve_q(std::string_view nom_section, std::string_view label_situation,
                 std::string_view label_etat_limite, bool controle_bornes, bool pivot_c_justifie,
                 int num_section_zn8, int num_etat_lim_zn8, const vok_etat_arbre& etat,
                 const vok_effort& q) {
  const auto [efforts, titre] = vok_annoncer_charge_q(etat, q);
  std::array<double, 3> deform{};
  bool justifiee = false;
  vok_solliciter_section(nom_section, label_situation, label_etat_limite, titre, controle_bornes,
                         num_section_zn8, num_etat_lim_zn8, efforts, true, deform, justifiee,
                         etat.rappels);
  if (justifiee && pivot_c_justifie && vok_est_etat_limite_ultime(label_etat_limite))
    vok_justifier_pivot_c(nom_section, num_section_zn8, label_situation, deform);
}

void loc_justifier_bloc_phases(std::string_view nom_section, std::string_view nom_sollicitations,
                               bool controle_bornes, bool pivot_c_justifie, int num_section_zn8,
                               const std::string& nom_materiau, int no_etat_limite) {
  std::string label_situation, label_etat_limite;
  int nb_phases = 0;
  vok_get_situation_sollicitations(nom_section, nom_sollicitations, no_etat_limite, label_situation,
                                   label_etat_limite, &nb_phases);
  const int num_etat_lim_zn8 = vok_loi_etat_limite_section(nom_section, nom_materiau, label_situation,
                                                           label_etat_limite, "Justification");
  vok_desactiver_section(nom_section);
  const std::vector<vok_phase_arbre> phases = vok_lire_phases_arbre(
      nom_section, nom_sollicitations, no_etat_limite, nb_phases, [&](int no_phase) {
        std::vector<vok_effort> g = vok_get_efforts_etat_limite_sollicitations_ponderes(
            nom_section, nom_sollicitations, no_etat_limite, "G", no_phase);
        vok_assert(!g.empty(), "Vok_Justifier_sollicitations_BA_Phasees : Cas impossible");
        return g;
      });
  vok_controler_nombre_etats_phasage(phases);
  const std::size_t nb_total_zones = static_cast<std::size_t>(vok_get_nombre_zones_section(nom_section));

  const std::string titre_etat = " Etat limite : " + chaine_sans_blancs(label_etat_limite) +
                                 " - situation:" + chaine_sans_blancs(label_situation);
  ecrire_console("  ");
  ecrire_console(titre_etat);
  utl_02_ecrire_titre(titre_etat, 3);

  const bool remanence = vok_remanence_deformations(label_etat_limite);
  loc_deformees d;
  d.colonnes.resize(1, std::vector<std::array<double, 3>>(nb_total_zones, {0.0, 0.0, 0.0}));
  vok_parcourir_etats_phases(phases, remanence, [&](const vok_etat_arbre& etat) {
    if (static_cast<int>(d.premier_etat_phase.size()) < etat.no_phase) {
      d.premier_etat_phase.push_back(etat.etat);
      // The columns of the phase before the previous one serve no parent any more.
      if (etat.no_phase >= 3)
        for (int s = d.premier_etat_phase[etat.no_phase - 3];
             s < d.premier_etat_phase[etat.no_phase - 2]; ++s)
          std::vector<std::array<double, 3>>().swap(d.colonnes[static_cast<std::size_t>(s)]);
    }
    if (static_cast<int>(d.colonnes.size()) <= etat.etat)
      d.colonnes.resize(static_cast<std::size_t>(etat.etat) + 1);
    const std::vector<std::array<double, 3>>& deformees_pere =
        d.colonnes[static_cast<std::size_t>(etat.pere)];
    const bool avec_remanence = !etat.cas_a && remanence;
    vok_activer_recursivement_zones_phase(
        nom_section, avec_remanence, etat.phase->noms_zones,
        avec_remanence ? std::span(deformees_pere) : std::span<const std::array<double, 3>>());
    vok_console_efforts(etat.efforts);
    std::array<double, 3> delta_deform_section{};
    bool justifiee = false;
    vok_solliciter_section(nom_section, label_situation, label_etat_limite, etat.combinaison->m_titre,
                           controle_bornes, num_section_zn8, num_etat_lim_zn8, etat.efforts, true,
                           delta_deform_section, justifiee, etat.rappels);
    if (!justifiee) return false;

    // The strains locked into the state: its parent's, plus the increment on its zones.
    std::vector<std::array<double, 3>> deformees = deformees_pere;
    vok_cumul_deformees_zones_phase(nom_section, etat.phase->noms_zones, delta_deform_section,
                                    deformees);
    d.colonnes[static_cast<std::size_t>(etat.etat)] = std::move(deformees);

    for (const vok_effort& q : etat.phase->efforts_q)
      loc_solve_q(nom_section, label_situation, label_etat_limite, controle_bornes, pivot_c_justifie,
                  num_section_zn8, num_etat_lim_zn8, etat, q);
    if (etat.derniere_phase && vok_gestion_justifications().mod_glo_afficher_interactions) {
      std::vector<vok_effort> les_efforts(etat.phase->efforts_q.size());
      for (std::size_t j = 0; j < les_efforts.size(); ++j) {
        les_efforts[j].m_n = etat.efforts[0] + etat.phase->efforts_q[j].m_n;
        les_efforts[j].m_my = etat.efforts[1] + etat.phase->efforts_q[j].m_my;
        les_efforts[j].m_mz = etat.efforts[2] + etat.phase->efforts_q[j].m_mz;
      }
      vok_afficher_interactions(true, nom_section, label_situation, label_etat_limite, num_section_zn8,
                                num_etat_lim_zn8, les_efforts);
    }
    return true;
  });
}

}  // namespace

void vok_justifier_sollicitations_ba_phasees(std::string_view nom_section,
                                             std::string_view nom_sollicitations, bool controle_bornes,
                                             bool pivot_c_justifie) {
  const int num_section_zn8 = vok_get_numero_zn8_section(nom_section);
  const std::string nom_materiau = vok_get_nom_materiau_principal_section(nom_section);
  vok_activer_section(nom_section);
  vok_fixer_repere_justification(nom_section, nom_sollicitations, num_section_zn8);
  const int n = vok_get_nb_etats_limites_sollicitations(nom_section, nom_sollicitations);
  for (int no_etat_limite = 1; no_etat_limite <= n; ++no_etat_limite)
    loc_justifier_bloc_phases(nom_section, nom_sollicitations, controle_bornes, pivot_c_justifie,
                              num_section_zn8, nom_materiau, no_etat_limite);
}
