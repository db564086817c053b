// The designers that start their load cases from saved permanent states: prestressed
// sections under unphased load sets, and any section under phased load sets, each by
// weighted laws or by return to state zero. Per permanent state: the cables of its
// effort tensioned, the state solved (bounds off, nothing in the note), the injected
// cables bonded at the permanent deformation and the state saved in the kernel; then one
// load case per variable effort, applied in total on top of that saved state, and one
// design pass over every case. The saved states are deleted on every way out.
//
// A phased load set makes its permanent states along the tree of its phases: every
// permanent effort of a phase continues every state of the previous phase.
//
// Tensions are positive in MPa; the kernel takes stresses positive in compression, so the
// cables are handed minus their tensions.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "base/ligne_libre.h"
#include "base/unites.h"
#include "design/vok_gestion_dimensionnement.h"
#include "domain/vok_classe_situation_materiau.h"
#include "domain/vok_classe_sollicitations.h"
#include "domain/vok_gestion_materiau.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_options.h"
#include "driver/vok_utilit.h"
#include "kernel/zn8_cables.h"
#include "kernel/zn8_dim.h"
#include "kernel/zn8_etats.h"
#include "kernel/zn8_sections.h"
#include "loads/vok_gestion_sollicitations.h"
#include "section/vok_gestion_section.h"
#include "verification/vok_arbre_etats_phases.h"
#include "verification/vok_gestion_justifications.h"

namespace {

std::string loc_net(std::string_view texte) { return std::string(sans_blancs(texte)); }

// The permanent (P list) and variable (Q list) efforts of one block: a post-tensioned load
// set takes its G + P combinations and its "Q" efforts, a pre-tensioned one its "P" efforts
// and its G + Q combinations.
void loc_listes_efforts(std::string_view nom_section, std::string_view nom_sollicitations,
                        bool postendue, int l, std::vector<vok_effort>& p, std::vector<vok_effort>& q) {
  if (postendue) {
    p = vok_get_efforts_etat_limite_sollicitations_gp(nom_section, nom_sollicitations, l);
    q = vok_get_efforts_etat_limite_sollicitations_ponderes(nom_section, nom_sollicitations, l, "Q");
  } else {
    p = vok_get_efforts_etat_limite_sollicitations_ponderes(nom_section, nom_sollicitations, l, "P");
    q = vok_get_efforts_etat_limite_sollicitations_gq(nom_section, nom_sollicitations, l);
  }
}

int loc_nb_p(std::string_view nom_section, std::string_view nom_sollicitations, bool postendue, int l) {
  return postendue ? vok_get_nb_efforts_etat_limite_sollicitations_gp(nom_section, nom_sollicitations, l)
                   : vok_get_nb_efforts_etat_limite_sollicitations_ponderes(nom_section,
                                                                            nom_sollicitations, l, "P");
}

int loc_nb_q(std::string_view nom_section, std::string_view nom_sollicitations, bool postendue, int l) {
  return postendue
             ? vok_get_nb_efforts_etat_limite_sollicitations_ponderes(nom_section, nom_sollicitations, l,
                                                                      "Q")
             : vok_get_nb_efforts_etat_limite_sollicitations_gq(nom_section, nom_sollicitations, l);
}

// The saved states of one call, deleted in increasing order when it ends, however it ends.
class loc_etats_sauves {
 public:
  explicit loc_etats_sauves(int num_section_zn8) : num_section_zn8_(num_section_zn8) {}
  loc_etats_sauves(const loc_etats_sauves&) = delete;
  loc_etats_sauves& operator=(const loc_etats_sauves&) = delete;
  ~loc_etats_sauves() {
    zn8_statut ier_2{};
    for (int s = 1; s <= no_etat_; ++s) zn8_supprimer_etat(num_section_zn8_, s, ier_2);
  }
  int creer(const std::array<double, 3>& deform_section) {
    zn8_statut ier_2{};
    zn8_creer_etat(num_section_zn8_, no_etat_ + 1, deform_section, ier_2);
    return ++no_etat_;
  }

 private:
  int num_section_zn8_;
  int no_etat_ = 0;
};

}  // namespace

std::int64_t vok_nombre_cas_dimensionnement(int nb_efforts_p, int nb_efforts_q) {
  return nb_efforts_q >= 1 ? std::int64_t{nb_efforts_p} * nb_efforts_q : nb_efforts_p;
}

void vok_ajouter_cas_effort_permanent(vok_cas_dimensionnement& cas, std::string_view label_situation,
                                      std::string_view label_etat_limite, int num_etat_lim_zn8,
                                      int no_etat, std::string_view titre_permanent,
                                      const std::array<double, 3>& efforts_permanents,
                                      std::span<const vok_effort> efforts_q) {
  const auto ajouter = [&](std::string titre, double n, double my, double mz) {
    cas.les_label_situation.push_back(cadrer(label_situation, 32));
    cas.les_label_etat_limite.push_back(cadrer(label_etat_limite, 32));
    cas.les_titre_effort.push_back(cadrer(titre, 240));
    cas.les_num_etat_lim_zn8.push_back(num_etat_lim_zn8);
    cas.les_etats_efforts.push_back(no_etat);
    cas.les_efforts_section.insert(cas.les_efforts_section.end(), {n, my, mz});
  };
  const auto [n, my, mz] = efforts_permanents;
  if (efforts_q.empty()) {
    ajouter(loc_net(titre_permanent), n, my, mz);
    return;
  }
  for (const vok_effort& q : efforts_q)
    ajouter(loc_net(titre_permanent) + "-" + loc_net(q.m_titre), q.m_n + n, q.m_my + my, q.m_mz + mz);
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

// A situation, a limit state and the law of the principal material for them.
struct loc_triple {
  std::string label_situation;
  std::string label_etat_limite;
  int loi = 0;
};

// The law of a pair that every material of the section defines; otherwise a command error
// and the run stops.
loc_triple loc_triple_defini(std::string_view nom_section, const std::string& nom_materiau,
                             std::string label_situation, std::string label_etat_limite) {
  const int loi = vok_loi_etat_limite_section(nom_section, nom_materiau, label_situation,
                                              label_etat_limite, "Dimensionnement");
  return {std::move(label_situation), std::move(label_etat_limite), loi};
}

// The three roles of a block's labels by return to state zero. The charge labels are the
// block's. The cases carry the final ones: "EXPLOITATION_SERVICE" for an
// "EXPLOITATION_INFINIE" block under "INST". The permanent states are solved on the
// permanent ones: "ELU_DURABLE" in "EXPLOITATION_INFINIE" for an accident or earthquake
// block.
void loc_lois_retour_etat_0(std::string_view nom_section, const std::string& nom_materiau,
                            const loc_triple& charge, loc_triple& permanent, loc_triple& final) {
  permanent = final = charge;
  const int type = vok_conversion_en_type_situation(charge.label_situation);
  if (type == 2 && vok_options().vok_type_option_retour_etat_0 == 1)
    final = loc_triple_defini(nom_section, nom_materiau, vok_conversion_en_label_situation(1),
                              charge.label_etat_limite);
  else if (type == 4 || type == 5)
    permanent = loc_triple_defini(nom_section, nom_materiau, vok_conversion_en_label_situation(2),
                                  cadrer("ELU_DURABLE", 32));
}

void loc_console(std::string_view texte) { ecrire_ligne_libre(unite_console, ligne_libre() << texte); }

void loc_entete_etat_limite(std::string_view label_situation, std::string_view label_etat_limite) {
  loc_console("  ");
  loc_console(" Etat limite : " + loc_net(label_etat_limite) +
              " - situation:" + loc_net(label_situation));
}

// The cables a permanent effort tensions, as the bonding needs them.
struct loc_cables_effort {
  std::vector<int> zones;
  std::vector<double> rhos;
};

// Tensions the cables of permanent effort `p` on law `loi` (nothing without tension).
loc_cables_effort loc_tendre_cables_effort(std::string_view nom_section, int num_section_zn8, int loi,
                                           bool prec_iso_incluse, const vok_effort& p,
                                           const loc_methode& m) {
  loc_cables_effort c;
  if (p.m_les_tensions.nombre() == 0) return c;
  const std::vector<double> les_tensions = vok_get_tensions_effort_p(p);
  c.rhos = vok_get_rhos_effort_p(p);
  c.zones = vok_get_zones_cables_effort_p(nom_section, p);
  const std::vector<std::string> les_noms_cables = vok_get_noms_cables_effort_p(p);
  vok_assert(les_tensions.size() == c.zones.size(), m.longueurs_cables);
  std::vector<double> les_contraintes;
  for (double t : les_tensions) les_contraintes.push_back(-t);
  vok_tendre_cables(num_section_zn8, loi, prec_iso_incluse, les_noms_cables, c.zones, les_contraintes);
  return c;
}

// Bonds the injected cables of a solved permanent state at its deformation: by return to
// state zero (then the cables' permanent state per material, from the permanent law
// toward the final one), or by weighted laws.
void loc_lier_cables(const loc_cables_effort& c, const loc_methode& m, int num_section_zn8,
                     int num_materiau_zn8, int loi_permanente, int loi_finale,
                     const std::array<double, 3>& deform_section) {
  if (c.zones.empty()) return;
  if (m.retour_etat_0) {
    vok_injecter_cables_retour_etat_0(num_section_zn8, c.zones, c.rhos, num_materiau_zn8, loi_permanente,
                                      loi_finale, deform_section,
                                      "Dimensionnement impossible - module du beton nul");
    return;
  }
  zn8_statut ier_2{};
  for (std::size_t k = 0; k < c.zones.size(); ++k)
    if (est_renseigne_double(c.rhos[k]))
      zn8_injecter_cable_methode_bp_ec(num_section_zn8, c.zones[k], c.rhos[k], deform_section, ier_2);
}

// What both families of designers set up first: the whole section active with its
// designable steel, the loading frame of the load set.
struct loc_preparation {
  int num_section_zn8 = 0;
  std::string nom_materiau;
  int num_materiau_zn8 = 0;
  bool prec_iso_incluse = false;
};

loc_preparation loc_preparer(std::string_view nom_section, std::string_view nom_sollicitations) {
  loc_preparation p;
  p.num_section_zn8 = vok_get_numero_zn8_section(nom_section);
  p.nom_materiau = vok_get_nom_materiau_principal_section(nom_section);
  p.num_materiau_zn8 = vok_get_materiau_numero_zn8(p.nom_materiau);
  vok_activer_section(nom_section);
  vok_declarer_aciers_passifs_dimensionnables_section(nom_section);
  vok_fixer_repere_sollicitations(nom_section, nom_sollicitations, p.num_section_zn8);
  p.prec_iso_incluse = vok_est_section_precontrainte(nom_section) &&
                       vok_est_precontrainte_iso_incluse(nom_section, nom_sollicitations);
  return p;
}

void loc_dimensionner_precontraint(std::string_view nom_section, std::string_view nom_sollicitations,
                                   bool editer_resultats, int& statut_dimensionnement,
                                   const loc_methode& m) {
  const vok_sollicitations* s = vok_get_pt_sollicitations(nom_section, nom_sollicitations);
  vok_assert(s != nullptr, " Vok_Dimensionner_BP : cas impossible 1");
  const bool postendue = s->m_est_precontrainte_postendue;
  const loc_preparation prep = loc_preparer(nom_section, nom_sollicitations);
  const int num_section_zn8 = prep.num_section_zn8;

  const int nb_blocs = vok_get_nb_etats_limites_sollicitations(nom_section, nom_sollicitations);
  std::int64_t nb_efforts = 0;
  for (int l = 1; l <= nb_blocs; ++l) {
    const int nb_p = loc_nb_p(nom_section, nom_sollicitations, postendue, l);
    vok_assert(nb_p > 0, m.aucun_effort_permanent_compte);
    nb_efforts +=
        vok_nombre_cas_dimensionnement(nb_p, loc_nb_q(nom_section, nom_sollicitations, postendue, l));
  }
  vok_assert(nb_efforts > 0, m.aucun_cas);
  if (!vok_controler_nombre_cas_dimensionnement(nom_section, nb_efforts)) {
    statut_dimensionnement = 2;
    return;
  }

  vok_cas_dimensionnement cas;
  loc_etats_sauves etats(num_section_zn8);
  bool justification_globale_sous_gp = true;
  for (int l = 1; l <= nb_blocs && justification_globale_sous_gp; ++l) {
    std::string label_situation, label_etat_limite;
    vok_get_situation_sollicitations(nom_section, nom_sollicitations, l, label_situation,
                                     label_etat_limite);
    const loc_triple charge =
        loc_triple_defini(nom_section, prep.nom_materiau, label_situation, label_etat_limite);
    loc_triple permanent = charge, final = charge;
    if (m.retour_etat_0) {
      loc_entete_etat_limite(label_situation, label_etat_limite);
      loc_lois_retour_etat_0(nom_section, prep.nom_materiau, charge, permanent, final);
    }
    std::vector<vok_effort> efforts_p, efforts_q;
    loc_listes_efforts(nom_section, nom_sollicitations, postendue, l, efforts_p, efforts_q);
    vok_assert(!efforts_p.empty(), m.aucun_effort_permanent_liste);
    for (const vok_effort& p : efforts_p) {
      vok_desactiver_section(nom_section);
      vok_activer_section(nom_section, true);
      const loc_cables_effort c = loc_tendre_cables_effort(nom_section, num_section_zn8, permanent.loi,
                                                           prep.prec_iso_incluse, p, m);
      std::array<double, 3> deform_section{};
      bool justifiee = false;
      vok_solliciter_section(nom_section, permanent.label_situation, permanent.label_etat_limite,
                             p.m_titre, false, num_section_zn8, permanent.loi, {p.m_n, p.m_my, p.m_mz},
                             false, deform_section, justifiee);
      justification_globale_sous_gp = justification_globale_sous_gp && justifiee;
      if (!justifiee) break;
      loc_lier_cables(c, m, num_section_zn8, prep.num_materiau_zn8, permanent.loi, final.loi,
                      deform_section);
      const int no_etat = etats.creer(deform_section);
      vok_ajouter_cas_effort_permanent(cas, final.label_situation, final.label_etat_limite, final.loi,
                                       no_etat, p.m_titre, {p.m_n, p.m_my, p.m_mz}, efforts_q);
    }
  }
  if (justification_globale_sous_gp)
    vok_dimensionner_section(nom_section, nom_sollicitations, cas.les_label_situation,
                             cas.les_label_etat_limite, cas.les_titre_effort, num_section_zn8,
                             cas.les_num_etat_lim_zn8, cas.les_etats_efforts, cas.les_efforts_section,
                             editer_resultats, statut_dimensionnement);
  else
    statut_dimensionnement = 2;
}

// The phases of every block of a phased load set, read and counted before any state is
// made: the permanent efforts of a phase are the G + P combinations of a prestressed
// section, the weighted G efforts otherwise. Returns the number of load cases.
std::int64_t loc_lire_blocs_phases(std::string_view nom_section, std::string_view nom_sollicitations,
                                   const loc_methode& m,
                                   std::vector<std::vector<vok_phase_arbre>>& blocs) {
  const bool precontrainte = vok_est_section_precontrainte(nom_section);
  const int nb_blocs = vok_get_nb_etats_limites_sollicitations(nom_section, nom_sollicitations);
  std::int64_t nb_efforts = 0;
  for (int l = 1; l <= nb_blocs; ++l) {
    std::string label_situation, label_etat_limite;
    int nb_phases = 0;
    vok_get_situation_sollicitations(nom_section, nom_sollicitations, l, label_situation,
                                     label_etat_limite, &nb_phases);
    std::vector<vok_phase_arbre> phases =
        vok_lire_phases_arbre(nom_section, nom_sollicitations, l, nb_phases, [&](int no_phase) {
          return precontrainte ? vok_get_efforts_etat_limite_sollicitations_gp(
                                     nom_section, nom_sollicitations, l, no_phase)
                               : vok_get_efforts_etat_limite_sollicitations_ponderes(
                                     nom_section, nom_sollicitations, l, "G", no_phase);
        });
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

// What the states of one phased block share: the section, its set-up, the method, the
// labels and laws of the block's three roles, and the states made by the earlier blocks.
struct loc_bloc_phase {
  std::string_view nom_section;
  const loc_preparation* prep;
  const loc_methode* m;
  loc_triple charge, permanent, final;
  int no_etat_cumule = 0;
};

// One state of a phased block: its zones activated afresh or on top of its parent's saved
// chain, its cables tensioned, the permanent solve, the bonding, its cases, its strains
// accumulated and the state saved under `no_etat_cumule` + its number in the block.
// False when the permanent solve finds no equilibrium.
bool loc_dimensionner_etat_phase(const loc_bloc_phase& b, const vok_etat_arbre& etat,
                                 vok_cas_dimensionnement& cas, loc_etats_sauves& etats) {
  const int num_section_zn8 = b.prep->num_section_zn8;
  vok_desactiver_section(b.nom_section);
  if (etat.cas_a) {
    vok_activer_recursivement_zones_phase(b.nom_section, false, etat.phase->noms_zones, {}, true);
  } else {
    std::vector<int> suite = etat.suite_pere;
    for (int& s : suite) s += b.no_etat_cumule;
    vok_completer_etats_zones_phase(b.nom_section, etat.phase->noms_zones, suite);
  }
  const vok_effort& p = *etat.combinaison;
  const loc_cables_effort c = loc_tendre_cables_effort(b.nom_section, num_section_zn8, b.permanent.loi,
                                                       b.prep->prec_iso_incluse, p, *b.m);
  vok_console_efforts(etat.efforts);
  std::array<double, 3> delta_deform_section{};
  bool justifiee = false;
  vok_solliciter_section(b.nom_section, b.permanent.label_situation, b.permanent.label_etat_limite,
                         p.m_titre, false, num_section_zn8, b.permanent.loi, etat.efforts, false,
                         delta_deform_section, justifiee);
  if (!justifiee) return false;
  loc_lier_cables(c, *b.m, num_section_zn8, b.prep->num_materiau_zn8, b.permanent.loi, b.final.loi,
                  delta_deform_section);

  const int no_etat = b.no_etat_cumule + etat.etat;
  const std::size_t premier_cas = cas.les_etats_efforts.size();
  vok_ajouter_cas_effort_permanent(cas, b.final.label_situation, b.final.label_etat_limite, b.final.loi,
                                   no_etat, p.m_titre, etat.efforts, etat.phase->efforts_q);
  for (std::size_t j = 0; j < etat.phase->efforts_q.size(); ++j) {
    const double* e = &cas.les_efforts_section[3 * (premier_cas + j)];
    loc_console("");
    loc_console(" ===> Charge  Q : " + loc_net(etat.phase->efforts_q[j].m_titre));
    vok_console_efforts({e[0], e[1], e[2]});
  }
  // The remanence of the limit state itself: a state started afresh keeps its strains
  // for the states that continue it.
  if (vok_remanence_deformations(b.charge.label_etat_limite))
    vok_cumul_deformees_zones_phase_dans_etat(b.nom_section, delta_deform_section);
  vok_assert(etats.creer(delta_deform_section) == no_etat,
             "Vok_Dimensionner_Phasage : cas impossible 7");
  return true;
}

void loc_dimensionner_phasage(std::string_view nom_section, std::string_view nom_sollicitations,
                              bool editer_resultats, int& statut_dimensionnement, const loc_methode& m) {
  const loc_preparation prep = loc_preparer(nom_section, nom_sollicitations);
  std::vector<std::vector<vok_phase_arbre>> blocs;
  const std::int64_t nb_efforts = loc_lire_blocs_phases(nom_section, nom_sollicitations, m, blocs);
  // More cases than one design pass can take: a command error before the permanent states
  // (all kept in the kernel until the pass) are made for nothing.
  if (!vok_controler_nombre_cas_dimensionnement(nom_section, nb_efforts)) {
    statut_dimensionnement = 2;
    return;
  }

  vok_cas_dimensionnement cas;
  loc_etats_sauves etats(prep.num_section_zn8);
  bool justification_globale_sous_gp = true;
  loc_bloc_phase b{nom_section, &prep, &m, {}, {}, {}, 0};
  for (std::size_t l = 0; l < blocs.size() && justification_globale_sous_gp; ++l) {
    std::string label_situation, label_etat_limite;
    vok_get_situation_sollicitations(nom_section, nom_sollicitations, static_cast<int>(l) + 1,
                                     label_situation, label_etat_limite);
    vok_desactiver_section(nom_section);
    loc_entete_etat_limite(label_situation, label_etat_limite);
    b.charge = loc_triple_defini(nom_section, prep.nom_materiau, label_situation, label_etat_limite);
    b.permanent = b.final = b.charge;
    if (m.retour_etat_0)
      loc_lois_retour_etat_0(nom_section, prep.nom_materiau, b.charge, b.permanent, b.final);
    vok_desactiver_section(nom_section);
    const int nb_etats = vok_parcourir_etats_phases(
        blocs[l], vok_remanence_deformations(b.charge.label_etat_limite),
        [&](const vok_etat_arbre& etat) {
          const bool justifiee = loc_dimensionner_etat_phase(b, etat, cas, etats);
          justification_globale_sous_gp = justification_globale_sous_gp && justifiee;
          return justifiee;
        },
        false);
    b.no_etat_cumule += nb_etats;
  }
  if (!justification_globale_sous_gp) {
    statut_dimensionnement = 2;
    return;
  }
  vok_assert(static_cast<std::int64_t>(cas.les_etats_efforts.size()) == nb_efforts, m.nombre_cas);
  vok_dimensionner_section(nom_section, nom_sollicitations, cas.les_label_situation,
                           cas.les_label_etat_limite, cas.les_titre_effort, prep.num_section_zn8,
                           cas.les_num_etat_lim_zn8, cas.les_etats_efforts, cas.les_efforts_section,
                           editer_resultats, statut_dimensionnement);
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
