/*
 * Reads one shear and torsion command, checks the section it names, and runs the calculation with
 * its loads. Reading fills a local record completely before anything is checked or calculated, so
 * a syntax error leaves no partial run. Errors travel through the erco flag, which is tested after
 * each stage and ends the command. The geometry comes from an external steel frame copied into
 * walls, or from the section's morphology. The characteristics must be calculated before the
 * loads, which are then treated one by one.
 */
#include "shear/vok_gestion_cisaillement.h"

#include <string>

#include "base/chaines.h"
#include "domain/vok_classe_nom.h"
#include "domain/vok_classe_point.h"
#include "domain/vok_classe_profil.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilitaires.h"
#include "reader/and_lire.h"
#include "section/vok_gestion_section.h"
#include "section/vok_gestion_zone.h"
#include "shear/cis_gestion_cisaillement.h"

namespace {

constexpr int type_contour_zn8 = 1001;
constexpr int type_charpente_zn8 = 1003;

// What one command gives.
struct loc_commande {
  // Names and titles are kept blank-padded at a fixed width, 32 and 80 characters.
  std::string nom_section = cadrer("", 32);
  std::string titre = cadrer(vok_nr_chaine, 80);
  bool repere_brut = false;
  double lg_discretisation_paroi = 1000.0;  // m
  // These flags record which words were met. They serve to refuse a repeated word, and repe also
  // tells an explicit GEOM from the default, since both leave repere_brut false.
  bool titr = false;
  bool repe = false;
  bool disc = false;
  zal_vector les_titres_efforts;  // of vok_titre, one per load
  zal_vector les_forces;          // of vok_double, Fy, Fz, Mx per load
};

// Frees the calculation record when the command ends, whatever happened in it.
struct loc_garde_cisaillement {
  loc_garde_cisaillement() = default;
  // Copying is forbidden because each copy would free the calculation record again at its own end.
  loc_garde_cisaillement(const loc_garde_cisaillement&) = delete;
  loc_garde_cisaillement& operator=(const loc_garde_cisaillement&) = delete;
  ~loc_garde_cisaillement() { cis_detruire_cisaillement_section(); }
};

// Reads a word on four characters and requires `attendu` (blank-padded to four), then a real.
void loc_lire_composante(std::string_view attendu, double& valeur, bool& erco) {
  std::string mot;
  and_lire_deb_nom(mot, 4, erco);
  if (erco) return;
  // The word read fills four characters, so the expected one is padded the same way: "FY" is
  // compared as "FY" followed by two blanks.
  if (mot != cadrer(attendu, 4)) {
    vok_attribut_incorrect(mot, erco);
    return;
  }
  and_lire_reel_d(valeur, erco);
}

// "EFFO": a title and the three components, appended when all were read.
void loc_lire_effort(loc_commande& c, bool& erco) {
  vok_titre titre;
  vok_decoder_titre(titre.m_titre, erco);
  double composantes[3] = {0.0, 0.0, 0.0};
  const std::string_view mots[3] = {"FY", "FZ", "MX"};
  // An error in the title or in one component stops the loop, and the test below then leaves both
  // lists untouched.
  for (int i = 0; i < 3 && !erco; ++i) loc_lire_composante(mots[i], composantes[i], erco);
  if (erco) return;
  // Title and forces are added together, one title for three reals. This keeps load k at positions
  // 3k - 2 to 3k of les_forces, which loc_calculer relies on.
  c.les_titres_efforts.ajouter(titre);
  for (double v : composantes) {
    vok_double d;
    d.m_double = v;
    c.les_forces.ajouter(d);
  }
}

// Reads the command after its word, up to "FIN_CISA"; returns at the first error.
void loc_lire_commande(loc_commande& c, bool& erco) {
  std::string mot;
  and_lire_deb_nom(mot, 4, erco);
  if (erco) return;
  if (mot != "SECT") {
    vok_attribut_incorrect(mot, erco);
    return;
  }
  and_lire_nom(c.nom_section, 32, erco);
  if (erco) return;
  // The section is looked up as soon as its name is read, so an unknown name ends the command
  // before its other words are read.
  if (!vok_existe_section(c.nom_section)) {
    vok_assert_commande(false, "Section non definie : " + std::string(sans_blancs_fin(c.nom_section)),
                        erco);
    return;
  }
  for (;;) {
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    if (mot == "TITR") {
      // The flag is passed before it is raised; the other way round, the first TITR would already
      // count as a repetition. REPE and DISC follow the same order.
      vok_non_repetition_mot_clef(c.titr, mot, erco);
      c.titr = true;
      if (!erco) vok_decoder_titre(c.titre, erco);
    } else if (mot == "REPE") {
      vok_non_repetition_mot_clef(c.repe, mot, erco);
      c.repe = true;
      if (!erco) and_lire_deb_nom(mot, 4, erco);
      if (erco) return;
      if (mot == "BRUT")
        c.repere_brut = true;
      else if (mot == "GEOM")
        c.repere_brut = false;
      else
        vok_attribut_incorrect(mot, erco);
    } else if (mot == "DISC") {
      vok_non_repetition_mot_clef(c.disc, mot, erco);
      c.disc = true;
      if (!erco) and_lire_reel_d(c.lg_discretisation_paroi, erco);
      // The message holds an accented letter as a single byte. The escape ends at the g, which is
      // not a hexadecimal digit.
      if (!erco)
        vok_assert_commande(c.lg_discretisation_paroi > 0.0, "Pas de discretisiation n\xE9gatif", erco);
    } else if (mot == "EFFO") {
      loc_lire_effort(c, erco);
    } else if (mot == "FIN_") {
      // Words are read on four characters, so FIN_ is only the start of the closing word; the full
      // FIN_CISA is checked by the call.
      vok_controle_mot_fin("FIN_CISA");
      return;
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    if (erco) return;
  }
}

// The checks of the section's zones; every failing check is listed under one header.
void loc_controler_section(const loc_commande& c, int nb_charpentes_externes, bool& erco) {
  const int nb_charpentes_total =
      vok_get_nombre_type_zone_section(c.nom_section, type_charpente_zn8, true);
  const int nb_contours_total = vok_get_nombre_type_zone_section(c.nom_section, type_contour_zn8, false);
  // No check returns early, so one run reports all the failures. A section with one frame and one
  // contour is refused here although each would be accepted alone.
  vok_assert_commande(
      !(nb_charpentes_externes >= 1 && nb_contours_total >= 1),
      "Cisaillement/Torsion: La section ne doit comporter qu'une charpente exterieure ou bien "
      "qu'un contour",
      erco);
  // The total also counts the frames inside a contour, so any difference reveals one: 1 external
  // for 2 in total fails.
  vok_assert_commande(
      nb_charpentes_externes == nb_charpentes_total,
      "Cisaillement/Torsion: La section ne doit pas comporter de charpente interieure a un contour",
      erco);
  vok_assert_commande(nb_contours_total < 2,
                      "Cisaillement/Torsion: La section ne doit comporter qu'un contour", erco);
  vok_assert_commande(!(nb_contours_total == 1 && nb_charpentes_externes == 0 &&
                        !vok_existe_morphologie_section(c.nom_section)),
                      "Cisaillement/Torsion: une morphologie doit etre associee au contour", erco);
  // Only one external frame is calculated, and a model needs walls to calculate.
  vok_assert_commande(
      nb_charpentes_externes + nb_contours_total > 0,
      "Cisaillement/Torsion: la section ne comporte ni charpente exterieure ni contour : " +
          std::string(sans_blancs_fin(c.nom_section)),
      erco);
  vok_assert_commande(nb_charpentes_externes < 2,
                      "Cisaillement/Torsion: La section ne doit comporter qu'une charpente exterieure",
                      erco);
}

// The run and the loads, once the section passed its checks.
void loc_calculer(loc_commande& c, int nb_charpentes_externes, bool& erco) {
  // Declared first, the guard is destroyed last, after the wall definition, and it acts on every
  // return below.
  loc_garde_cisaillement garde;
  cis_definition_section_en_parois la_definition_en_parois;
  // Without an external frame the definition stays empty, and the checks made earlier then
  // guarantee that the morphology pointer below is not null.
  if (nb_charpentes_externes > 0) vok_lire_charpente_externe(c.nom_section, la_definition_en_parois);
  cis_morphologie_section* pt_morphologie =
      vok_existe_morphologie_section(c.nom_section) ? vok_get_pt_morphologie(c.nom_section) : nullptr;
  cis_calcul_caracteristiques_cisaillement_torsion(
      c.nom_section, c.titre, pt_morphologie, la_definition_en_parois, c.lg_discretisation_paroi, erco);
  const int nb_efforts = c.les_forces.nombre() / 3;
  if (nb_efforts == 0 || erco) return;
  // REPE is required only once there are loads, and the test comes after the characteristics: a
  // command that lacks it still has them calculated before it ends in error.
  vok_assert_commande(c.repe, "Cisaillement/Torsion: efforts appliques et  Repere non defini", erco);
  if (erco) return;
  for (int k = 1; k <= nb_efforts; ++k) {
    const std::string& titre = c.les_titres_efforts.consulter<vok_titre>(k).m_titre;
    // Positions count from 1, so the second load reads Fy, Fz and Mx at 4, 5 and 6.
    const auto force = [&](int i) { return c.les_forces.consulter<vok_double>(i).m_double; };
    cis_calcul_contraintes_sous_chargement(c.nom_section, titre, c.repere_brut, force(3 * k - 2),
                                           force(3 * k - 1), force(3 * k));
  }
}

}  // namespace

void vok_traiter_cisaillement(bool& erco) {
  loc_commande c;
  loc_lire_commande(c, erco);
  if (erco) return;
  const int nb_charpentes_externes =
      vok_get_nombre_type_zone_section(c.nom_section, type_charpente_zn8, false);
  loc_controler_section(c, nb_charpentes_externes, erco);
  if (erco) return;
  loc_calculer(c, nb_charpentes_externes, erco);
}

void vok_lire_charpente_externe(std::string_view nom_section,
                                cis_definition_section_en_parois& la_definition_en_parois) {
  // Needs a section that has an external frame, as the pointer is used directly; loc_calculer
  // calls it only when the count is above 0. The definition is emptied first because points are
  // appended: leftovers would shift the positions that the walls refer to.
  la_definition_en_parois.vider();
  const auto& charpente = static_cast<const vok_charpente&>(*vok_get_pt_charpente_externe(nom_section));
  for (int i = 1; i <= charpente.m_les_points_zone.nombre(); ++i) {
    const vok_point& point = charpente.m_les_points_zone.consulter<vok_point>(i);
    cis_point_jonction_parois jonction;
    jonction.m_no_externe_point = point.m_numero_point;
    jonction.m_y = point.m_y;
    jonction.m_z = point.m_z;
    la_definition_en_parois.m_les_points_jonction_parois.ajouter(jonction);
  }
  for (int i = 1; i <= charpente.m_les_profils_charpente.nombre(); ++i) {
    const vok_profil& profil = charpente.m_les_profils_charpente.consulter<vok_profil>(i);
    cis_paroi paroi;
    paroi.m_no_externe_paroi = profil.m_numero_profil;
    // The plate's point positions are copied as they are. They stay valid because the loop above
    // added one junction point per frame point, in the same order.
    paroi.m_ix_point_debut_paroi = profil.m_ix_point_origine;
    paroi.m_ix_point_fin_paroi = profil.m_ix_point_extremite;
    // A plate has a single thickness, so the wall gets it at both ends.
    paroi.m_epaisseur_debut_paroi = profil.m_epaisseur_profil;
    paroi.m_epaisseur_fin_paroi = profil.m_epaisseur_profil;
    la_definition_en_parois.m_les_parois.ajouter(paroi);
  }
}
