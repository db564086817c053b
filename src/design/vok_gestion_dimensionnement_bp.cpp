// The prestressed designer by weighted laws: per limit-state block and per permanent
// effort, the cables of the effort tensioned, the permanent state solved (bounds off,
// nothing in the note), the injected cables bonded at the permanent deformation and the
// state saved in the kernel; then one load case per variable effort, applied in total on
// top of that saved state, and one design pass over every case. The saved states are
// deleted on every way out.
//
// Tensions are positive in MPa; the kernel takes stresses positive in compression, so the
// cables are handed minus their tensions.
#include <array>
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
#include "kernel/zn8_etats.h"
#include "kernel/zn8_sections.h"
#include "loads/vok_gestion_sollicitations.h"
#include "section/vok_gestion_section.h"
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

int vok_nombre_cas_dimensionnement(int nb_efforts_p, int nb_efforts_q) {
  return nb_efforts_q >= 1 ? nb_efforts_p * nb_efforts_q : nb_efforts_p;
}

void vok_ajouter_cas_effort_permanent(vok_cas_dimensionnement& cas, std::string_view label_situation,
                                      std::string_view label_etat_limite, int num_etat_lim_zn8,
                                      int no_etat, const vok_effort& p,
                                      std::span<const vok_effort> efforts_q) {
  const auto ajouter = [&](std::string titre, double n, double my, double mz) {
    cas.les_label_situation.push_back(cadrer(label_situation, 32));
    cas.les_label_etat_limite.push_back(cadrer(label_etat_limite, 32));
    cas.les_titre_effort.push_back(cadrer(titre, 240));
    cas.les_num_etat_lim_zn8.push_back(num_etat_lim_zn8);
    cas.les_etats_efforts.push_back(no_etat);
    cas.les_efforts_section.insert(cas.les_efforts_section.end(), {n, my, mz});
  };
  if (efforts_q.empty()) {
    ajouter(loc_net(p.m_titre), p.m_n, p.m_my, p.m_mz);
    return;
  }
  for (const vok_effort& q : efforts_q)
    ajouter(loc_net(p.m_titre) + "-" + loc_net(q.m_titre), q.m_n + p.m_n, q.m_my + p.m_my,
            q.m_mz + p.m_mz);
}

namespace {

// What sets the two prestressed designers apart: the method of bonding and the texts of
// their invariants.
struct loc_methode {
  bool retour_etat_0 = false;
  const char* aucun_effort_permanent_compte;
  const char* aucun_cas;
  const char* aucun_effort_permanent_liste;
  const char* longueurs_cables;
};

const loc_methode methode_bp_ec = {false, " Vok_Dimensionner_BP_EC : Aucun effort permamnent",
                                   " Vok_Dimensionner_BP_EC : cas impossible 2",
                                   " Vok_Dimensionner_BB_EC: Aucun effort permanent",
                                   "Vok_Dimensionner_BP_EC : cas impossible 3"};
const loc_methode methode_bp_etat_0 = {true, " Vok_Dimensionner_BP_etat_0 : Aucun effort permamnent",
                                       " Vok_Dimensionner_BP_etat_0 : cas impossible 4",
                                       " Vok_Dimensionner_BP_etat_0: Aucun effort permanent",
                                       "Vok_Dimensionner_BP_etat_0 : cas impossible 5"};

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
  if (!vok_existe_etat_limite_situation_section(nom_section, label_situation, label_etat_limite)) {
    bool erco = false;
    vok_assert_commande(false,
                        "Dimensionnement impossible - " + loc_net(label_situation) + "-" +
                            loc_net(label_etat_limite) + ": Non defini pour un des materiaux",
                        erco);
    vok_arret();
  }
  const int loi = vok_get_no_etat_limite_zn8_materiau(nom_materiau, label_situation, label_etat_limite);
  return {std::move(label_situation), std::move(label_etat_limite), loi};
}

void loc_console(std::string_view texte) { ecrire_ligne_libre(unite_console, ligne_libre() << texte); }

void loc_dimensionner_precontraint(std::string_view nom_section, std::string_view nom_sollicitations,
                                   bool editer_resultats, int& statut_dimensionnement,
                                   const loc_methode& m) {
  const int num_section_zn8 = vok_get_numero_zn8_section(nom_section);
  const std::string nom_materiau = vok_get_nom_materiau_principal_section(nom_section);
  const int num_materiau_zn8 = m.retour_etat_0 ? vok_get_materiau_numero_zn8(nom_materiau) : 0;
  const vok_sollicitations* s = vok_get_pt_sollicitations(nom_section, nom_sollicitations);
  vok_assert(s != nullptr, " Vok_Dimensionner_BP : cas impossible 1");
  const bool postendue = s->m_est_precontrainte_postendue;
  vok_activer_section(nom_section);
  vok_declarer_aciers_passifs_dimensionnables_section(nom_section);
  double y_rep = 0, z_rep = 0, alpha_rep = 0;
  vok_get_repere_chargement_sollicitations(nom_section, nom_sollicitations, y_rep, z_rep, alpha_rep);
  zn8_statut ier_2{};
  zn8_fixer_repere_sollicitation(num_section_zn8, y_rep, z_rep, alpha_rep, ier_2);
  const bool prec_iso_incluse = vok_est_precontrainte_iso_incluse(nom_section, nom_sollicitations);

  const int nb_blocs = vok_get_nb_etats_limites_sollicitations(nom_section, nom_sollicitations);
  int nb_efforts = 0;
  for (int l = 1; l <= nb_blocs; ++l) {
    const int nb_p = loc_nb_p(nom_section, nom_sollicitations, postendue, l);
    vok_assert(nb_p > 0, m.aucun_effort_permanent_compte);
    nb_efforts +=
        vok_nombre_cas_dimensionnement(nb_p, loc_nb_q(nom_section, nom_sollicitations, postendue, l));
  }
  vok_assert(nb_efforts > 0, m.aucun_cas);

  vok_cas_dimensionnement cas;
  loc_etats_sauves etats(num_section_zn8);
  bool justification_globale_sous_gp = true;
  for (int l = 1; l <= nb_blocs && justification_globale_sous_gp; ++l) {
    std::string label_situation, label_etat_limite;
    vok_get_situation_sollicitations(nom_section, nom_sollicitations, l, label_situation,
                                     label_etat_limite);
    const loc_triple charge =
        loc_triple_defini(nom_section, nom_materiau, label_situation, label_etat_limite);
    loc_triple permanent = charge, final = charge;
    if (m.retour_etat_0) {
      loc_console("  ");
      loc_console(" Etat limite : " + loc_net(label_etat_limite) +
                  " - situation:" + loc_net(label_situation));
      const int type = vok_conversion_en_type_situation(label_situation);
      if (type == 2 && vok_options().vok_type_option_retour_etat_0 == 1)
        final = loc_triple_defini(nom_section, nom_materiau, vok_conversion_en_label_situation(1),
                                  label_etat_limite);
      else if (type == 4 || type == 5)
        permanent = loc_triple_defini(nom_section, nom_materiau, vok_conversion_en_label_situation(2),
                                      cadrer("ELU_DURABLE", 32));
    }
    std::vector<vok_effort> efforts_p, efforts_q;
    loc_listes_efforts(nom_section, nom_sollicitations, postendue, l, efforts_p, efforts_q);
    vok_assert(!efforts_p.empty(), m.aucun_effort_permanent_liste);
    for (const vok_effort& p : efforts_p) {
      vok_desactiver_section(nom_section);
      vok_activer_section(nom_section, true);
      std::vector<double> les_rhos;
      std::vector<int> les_zones_cables;
      if (p.m_les_tensions.nombre() > 0) {
        const std::vector<double> les_tensions = vok_get_tensions_effort_p(p);
        les_rhos = vok_get_rhos_effort_p(p);
        les_zones_cables = vok_get_zones_cables_effort_p(nom_section, p);
        const std::vector<std::string> les_noms_cables = vok_get_noms_cables_effort_p(p);
        vok_assert(les_tensions.size() == les_zones_cables.size(), m.longueurs_cables);
        std::vector<double> les_contraintes;
        for (double t : les_tensions) les_contraintes.push_back(-t);
        vok_tendre_cables(num_section_zn8, permanent.loi, prec_iso_incluse, les_noms_cables,
                          les_zones_cables, les_contraintes);
      }
      std::array<double, 3> deform_section{};
      bool justifiee = false;
      vok_solliciter_section(nom_section, permanent.label_situation, permanent.label_etat_limite,
                             p.m_titre, false, num_section_zn8, permanent.loi, {p.m_n, p.m_my, p.m_mz},
                             false, deform_section, justifiee);
      justification_globale_sous_gp = justification_globale_sous_gp && justifiee;
      if (!justifiee) break;
      if (m.retour_etat_0) {
        if (!les_zones_cables.empty())
          vok_injecter_cables_retour_etat_0(num_section_zn8, les_zones_cables, les_rhos,
                                            num_materiau_zn8, permanent.loi, final.loi, deform_section,
                                            "Dimensionnement impossible - module du beton nul");
      } else {
        for (std::size_t k = 0; k < les_zones_cables.size(); ++k)
          if (est_renseigne_double(les_rhos[k]))
            zn8_injecter_cable_methode_bp_ec(num_section_zn8, les_zones_cables[k], les_rhos[k],
                                             deform_section, ier_2);
      }
      const int no_etat = etats.creer(deform_section);
      vok_ajouter_cas_effort_permanent(cas, final.label_situation, final.label_etat_limite, final.loi,
                                       no_etat, p, efforts_q);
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
