#include "shear/cis_gestion_cisaillement.h"

#include <algorithm>
#include <compare>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "driver/vok_erreurs.h"
#include "section/vok_gestion_zone.h"
#include "shear/cis_determination_parois_minces_selon_tkm.h"

namespace {

// Every junction point must be an end of some wall: the shear and torsion systems give a
// point that no wall reaches a zero row, which no solver can factorise. Each such point is
// a command error naming it.
void loc_controler_points_atteints(const cis_definition_section_en_parois& definition, bool& erco) {
  std::vector<bool> atteint(static_cast<std::size_t>(definition.nb_points()) + 1, false);
  for (int i = 1; i <= definition.nb_parois(); ++i) {
    const cis_paroi& p = definition.paroi(i);
    for (const int ix : {p.m_ix_point_debut_paroi, p.m_ix_point_fin_paroi})
      if (ix >= 1 && ix <= definition.nb_points()) atteint[static_cast<std::size_t>(ix)] = true;
  }
  for (int i = 1; i <= definition.nb_points(); ++i)
    if (!atteint[static_cast<std::size_t>(i)])
      vok_assert_commande(false,
                          "Cisaillement/Torsion: point relie a aucune paroi : " +
                              vok_texte_entier(definition.point(i).m_no_externe_point),
                          erco);
}

// Two walls between the same two points, in either direction, make a closed cell of no
// area: the model cannot tell one plate given twice from two plates welded into one (whose
// torsion constant is four times theirs together) or lying apart, and each reading gives
// other stiffnesses without any sign. Each wall that repeats an earlier one is a command
// error naming both walls and the two points, so that one wall of the thickness meant is
// given instead.
void loc_controler_parois_doublees(const cis_definition_section_en_parois& definition, bool& erco) {
  struct extremites {
    int ix_min, ix_max, ix_paroi;
    auto operator<=>(const extremites&) const = default;
  };
  std::vector<extremites> parois;
  parois.reserve(static_cast<std::size_t>(definition.nb_parois()));
  for (int i = 1; i <= definition.nb_parois(); ++i) {
    const cis_paroi& p = definition.paroi(i);
    parois.push_back({std::min(p.m_ix_point_debut_paroi, p.m_ix_point_fin_paroi),
                      std::max(p.m_ix_point_debut_paroi, p.m_ix_point_fin_paroi), i});
  }
  std::sort(parois.begin(), parois.end());
  std::size_t premiere = 0;  // the first wall, in input order, between the current two points
  for (std::size_t k = 1; k < parois.size(); ++k) {
    const extremites& e = parois[k];
    if (e.ix_min != parois[premiere].ix_min || e.ix_max != parois[premiere].ix_max) {
      premiere = k;
      continue;
    }
    vok_assert_commande(
        false,
        "Cisaillement/Torsion: parois joignant les memes points : " +
            vok_texte_entier(definition.paroi(parois[premiere].ix_paroi).m_no_externe_paroi) + " et " +
            vok_texte_entier(definition.paroi(e.ix_paroi).m_no_externe_paroi) + " (points " +
            vok_texte_entier(definition.point(e.ix_min).m_no_externe_point) + " et " +
            vok_texte_entier(definition.point(e.ix_max).m_no_externe_point) + ")",
        erco);
  }
}

// The checks of the walls before they are split: at least one wall, each of non-zero
// length and with both thicknesses above 0 (the solver divides by both), every point an
// end of a wall, no two walls between the same points, and a step that keeps the split
// model within the points a calculation accepts. Each failure is a command error.
void loc_controler_parois(std::string_view nom_section,
                          const cis_definition_section_en_parois& definition,
                          double lg_discretisation_paroi, bool& erco) {
  vok_assert_commande(definition.nb_parois() > 0,
                      "Cisaillement/Torsion: la section ne comporte aucune paroi : " +
                          std::string(sans_blancs_fin(nom_section)),
                      erco);
  for (int i = 1; i <= definition.nb_parois(); ++i) {
    const cis_paroi& p = definition.paroi(i);
    const bool valide = cis_longueur(definition.point_debut(p), definition.point_fin(p)) > 0.0 &&
                        p.m_epaisseur_debut_paroi > 0.0 && p.m_epaisseur_fin_paroi > 0.0;
    vok_assert_commande(valide,
                        "Cisaillement/Torsion: paroi de longueur ou d'epaisseur nulle : " +
                            vok_texte_entier(p.m_no_externe_paroi),
                        erco);
  }
  if (definition.nb_parois() > 0) {
    loc_controler_points_atteints(definition, erco);
    loc_controler_parois_doublees(definition, erco);
  }
  if (erco) return;
  vok_assert_commande(
      definition.cis_nombre_points_discretises(lg_discretisation_paroi) <= cis_nb_max_points_jonction,
      "Cisaillement/Torsion: pas de discretisation trop petit", erco);
}

// The normal drawing of a code, then its wide version.
void loc_dessiner(cis_cisaillement_section& section, std::string_view nom_section, int code,
                  std::string_view label) {
  section.cis_dessiner_caracteristiques_parois_minces(nom_section, code, label, false);
  section.cis_dessiner_caracteristiques_parois_minces(nom_section, code, label, true);
}

}  // namespace

cis_gestion_cisaillement_etat& cis_gestion_cisaillement() {
  static cis_gestion_cisaillement_etat etat;
  return etat;
}

void cis_gestion_cisaillement_reinitialiser() {
  cis_gestion_cisaillement() = cis_gestion_cisaillement_etat{};
}

void cis_detruire_cisaillement_section() {
  cis_gestion_cisaillement().le_cisaillement_section.cis_detruire_section();
}

void cis_calcul_caracteristiques_cisaillement_torsion(
    std::string_view nom_section, std::string_view titre, cis_morphologie_section* pt_morphologie,
    cis_definition_section_en_parois& la_definition_en_parois, double lg_discretisation_paroi,
    bool& erreur_cisaillement) {
  erreur_cisaillement = false;
  if (pt_morphologie != nullptr) {
    cis_definition_section_en_parois equivalentes;
    cis_determination_parois_minces(*pt_morphologie, equivalentes, erreur_cisaillement);
    if (erreur_cisaillement) {
      cis_dessiner_morphologie_parois(*pt_morphologie, la_definition_en_parois, true, false);
      return;
    }
    la_definition_en_parois.cis_fusionner_parois(equivalentes);
    cis_editer_morphologie_parois(*pt_morphologie);
    cis_dessiner_morphologie_parois(*pt_morphologie, la_definition_en_parois, false, false);
    cis_dessiner_morphologie_parois(*pt_morphologie, la_definition_en_parois, false, true);
  }

  loc_controler_parois(nom_section, la_definition_en_parois, lg_discretisation_paroi,
                       erreur_cisaillement);
  if (erreur_cisaillement) return;
  cis_definition_section_en_parois discretisee;
  la_definition_en_parois.cis_discretiser_parois(lg_discretisation_paroi, discretisee);

  cis_cisaillement_section& section = cis_gestion_cisaillement().le_cisaillement_section;
  section.cis_creer_section(discretisee.nb_parois(), discretisee.nb_points());
  for (int i = 1; i <= discretisee.nb_points(); ++i)
    section.cis_set_point_jonction(i, discretisee.point(i));
  for (int i = 1; i <= discretisee.nb_parois(); ++i) section.cis_set_paroi(i, discretisee.paroi(i));

  section.cis_calcul_cisaillement_torsion(erreur_cisaillement);
  if (erreur_cisaillement) return;

  section.cis_editer_parois_minces(nom_section);
  loc_dessiner(section, nom_section, 6, "Epaisseurs_parois");
  section.cis_editer_caracteristiques_parois_minces(titre, nom_section);
  loc_dessiner(section, nom_section, 7, "Aires_sectorielles_principales");
  loc_dessiner(section, nom_section, 8, "Flux_torsion");
  loc_dessiner(section, nom_section, 9, "FLUX_CISAILLEMENT_Y");
  loc_dessiner(section, nom_section, 10, "FLUX_CISAILLEMENT_Z");
}

void cis_calcul_contraintes_sous_chargement(std::string_view nom_section, std::string_view titre,
                                            bool repere_brut, double ty, double tz, double cg) {
  cis_cisaillement_section& section = cis_gestion_cisaillement().le_cisaillement_section;
  section.cis_calcul_et_edition_contraintes_sous_chargements(titre, repere_brut, ty, tz, cg);
  loc_dessiner(section, nom_section, 13, "Tau Maximal");
}
