// The shear command on sections read from data: the frame copied into walls, the run
// from the data to the principal axes, and the record freed at the end of the command.
#include <cmath>
#include <string>
#include <vector>

#include "shear/cisaillement_test.h"
#include "shear/vok_gestion_cisaillement.h"

namespace {

// A steel I-section of plates (mm): flanges 250 x 20 at z = 0 and 0.5 m, each in two
// plates meeting the web, web 500 x 12 (centreline dimensions). The coordinates are
// exact in single precision, as reals written without "D" are read.
const std::string profil_i_toles =
    "SECT I TITR 'I' CHAR T TITR 't' MATE S355 POIN "
    "NUME 11 Y -0.125 Z 0 NUME 12 Y 0 Z 0 NUME 13 Y 0.125 Z 0 "
    "NUME 14 Y -0.125 Z 0.5 NUME 15 Y 0 Z 0.5 NUME 16 Y 0.125 Z 0.5 FIN_POIN "
    "PROF NUME 1 ORIG 11 EXTR 12 EPAI 20 NUME 2 ORIG 12 EXTR 13 EPAI 20 NUME 3 ORIG 12 EXTR 15 EPAI 12 "
    "NUME 4 ORIG 14 EXTR 15 EPAI 20 NUME 5 ORIG 15 EXTR 16 EPAI 20 FIN_PROF FIN_CHAR FIN_SECT";

class vok_cisaillement_test : public cisaillement_test {
 protected:
  /// Runs the sections of `sections`, then the "CISA" command `cisa` (without its word);
  /// returns the command's error flag.
  bool cisa(const std::string& sections, const std::string& cisa) {
    EXPECT_FALSE(executer(sections));
    donnees(en_lignes(cisa) + "\nFIN_CALC\n");
    bool erco = false;
    vok_traiter_cisaillement(erco);
    return erco;
  }
};

TEST_F(vok_cisaillement_test, the_external_frame_becomes_junction_points_and_walls) {
  ASSERT_FALSE(executer(profil_i_toles));
  cis_definition_section_en_parois d = definition({point(1, 9, 9)}, {});
  vok_lire_charpente_externe(cadrer("I", 32), d);
  ASSERT_EQ(d.nb_points(), 6);
  ASSERT_EQ(d.nb_parois(), 5);
  EXPECT_EQ(d.point(1).m_no_externe_point, 11);
  EXPECT_EQ(d.point(6).m_no_externe_point, 16);
  EXPECT_EQ(d.point(4).m_y, -0.125);
  EXPECT_EQ(d.point(4).m_z, 0.5);
  EXPECT_FALSE(est_renseigne_double(d.point(4).m_curv_final_y));
  const cis_paroi& ame = d.paroi(3);
  EXPECT_EQ(ame.m_no_externe_paroi, 3);
  EXPECT_EQ(ame.m_ix_point_debut_paroi, 2);
  EXPECT_EQ(ame.m_ix_point_fin_paroi, 5);
  EXPECT_DOUBLE_EQ(ame.m_epaisseur_debut_paroi, 0.012);
  EXPECT_DOUBLE_EQ(ame.m_epaisseur_fin_paroi, 0.012);
  EXPECT_FALSE(est_renseigne_integer(ame.m_type_paroi));
}

TEST_F(vok_cisaillement_test, the_run_gives_the_area_and_principal_axes_of_a_plate_section) {
  ASSERT_FALSE(executer(profil_i_toles));
  const double af = 0.25 * 0.020, aw = 0.5 * 0.012;
  const double iy = 2 * af * 0.25 * 0.25 + 0.012 * std::pow(0.5, 3) / 12;
  const double iz = 2 * 0.020 * std::pow(0.25, 3) / 12;
  // Without a split, and with a step of 0.04 m: half-flanges of 0.125 m in 4 pieces (3
  // new points each), the web of 0.5 m in 13 (12 new points).
  for (double pas : {1000.0, 0.04}) {
    SCOPED_TRACE(pas);
    cis_definition_section_en_parois d;
    vok_lire_charpente_externe(cadrer("I", 32), d);
    bool erreur = true;
    cis_calcul_caracteristiques_cisaillement_torsion(cadrer("I", 32), cadrer("", 80), nullptr, d, pas,
                                                     erreur);
    EXPECT_FALSE(erreur);
    const cis_cisaillement_section& s = cis_gestion_cisaillement().le_cisaillement_section;
    EXPECT_EQ(s.m_nb_points_jonction, pas > 1 ? 6 : 6 + 4 * 3 + 12);
    EXPECT_NEAR(s.m_ax_curv_final, 2 * af + aw, 1e-15);
    EXPECT_NEAR(s.m_y_cg_curv_final, 0.0, 1e-15);
    EXPECT_NEAR(s.m_z_cg_curv_final, 0.25, 1e-15);
    EXPECT_NEAR(s.m_i_y_principal_curv_final, iy, 1e-15);
    EXPECT_NEAR(s.m_i_z_principal_curv_final, iz, 1e-15);
    EXPECT_EQ(s.m_angle_alpha_curv_final, 0.0);
    cis_detruire_cisaillement_section();
  }
}

TEST_F(vok_cisaillement_test, walls_that_cannot_be_calculated_are_command_errors) {
  // Wall 4 has both ends at one place, wall 5 a zero thickness at its end, wall 6 a
  // negative one at its start; every one is listed under one header, and nothing is stored.
  cis_definition_section_en_parois d =
      definition({point(1, 0, 0), point(2, 1, 0), point(3, 1, 0), point(4, 0, 1), point(5, 1, 1)},
                 {paroi(3, 1, 2, 0.01), paroi(4, 2, 3, 0.01), paroi(5, 1, 4, 0.01, 0.0),
                  paroi(6, 2, 5, -0.01, 0.01)});
  bool erreur = false;
  cis_calcul_caracteristiques_cisaillement_torsion(cadrer("S", 32), cadrer("", 80), nullptr, d, 1000.0,
                                                   erreur);
  EXPECT_TRUE(erreur);
  EXPECT_EQ(
      fin_erreurs(4),
      (std::vector<std::string>{
          entete_erreur, "      - Cisaillement/Torsion: paroi de longueur ou d'epaisseur nulle : 4",
          "      - Cisaillement/Torsion: paroi de longueur ou d'epaisseur nulle : 5",
          "      - Cisaillement/Torsion: paroi de longueur ou d'epaisseur nulle : 6"}));
  EXPECT_EQ(cis_gestion_cisaillement().le_cisaillement_section.m_nb_parois, 0);

  // A definition without walls (points only) cannot be calculated either.
  cis_definition_section_en_parois points_seuls = definition({point(1, 0, 0)}, {});
  erreur = false;
  cis_calcul_caracteristiques_cisaillement_torsion(cadrer("S", 32), cadrer("", 80), nullptr,
                                                   points_seuls, 1000.0, erreur);
  EXPECT_TRUE(erreur);
  EXPECT_EQ(
      fin_erreurs(2),
      (std::vector<std::string>{
          entete_erreur, "      - Cisaillement/Torsion: la section ne comporte aucune paroi : S"}));
}

// A point that no wall reaches gives the shear system a zero row, and two walls between the
// same points one it cannot hold: both are refused before the solver, naming the point by
// its number (not its position) and the walls by theirs, and nothing is stored.
TEST_F(vok_cisaillement_test, free_points_and_walls_given_twice_are_command_errors) {
  // Points 7, 8, 9 in a row, 1 m apart.
  struct cas {
    const char* nom;
    std::vector<cis_paroi> parois;  // between the positions 1, 2, 3 of points 7, 8, 9
    std::vector<std::string> messages;
  };
  const std::string libre = "      - Cisaillement/Torsion: point relie a aucune paroi : ";
  const std::string doublees = "      - Cisaillement/Torsion: parois joignant les memes points : ";
  const cas table[] = {
      {"first point free", {paroi(1, 2, 3, 0.01)}, {libre + "7"}},
      {"middle point free", {paroi(1, 1, 3, 0.01)}, {libre + "8"}},
      {"last point free", {paroi(1, 1, 2, 0.01)}, {libre + "9"}},
      {"same direction",
       {paroi(1, 1, 2, 0.01), paroi(2, 2, 3, 0.01), paroi(5, 1, 2, 0.01)},
       {doublees + "1 et 5 (points 7 et 8)"}},
      {"reversed",
       {paroi(1, 1, 2, 0.01), paroi(2, 2, 3, 0.01), paroi(5, 3, 2, 0.02)},
       {doublees + "2 et 5 (points 8 et 9)"}},
      {"three times, named after the first",
       {paroi(4, 2, 1, 0.01), paroi(2, 2, 3, 0.01), paroi(1, 1, 2, 0.01), paroi(3, 1, 2, 0.01)},
       {doublees + "4 et 1 (points 7 et 8)", doublees + "4 et 3 (points 7 et 8)"}},
      {"both faults listed",
       {paroi(1, 1, 2, 0.01), paroi(2, 2, 1, 0.01)},
       {libre + "9", doublees + "1 et 2 (points 7 et 8)"}},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.nom);
    SetUp();
    cis_definition_section_en_parois d =
        definition({point(7, 0, 0), point(8, 1, 0), point(9, 2, 0)}, {});
    for (const cis_paroi& p : c.parois) d.m_les_parois.ajouter(p);
    bool erreur = false;
    cis_calcul_caracteristiques_cisaillement_torsion(cadrer("S", 32), cadrer("", 80), nullptr, d, 1000.0,
                                                     erreur);
    EXPECT_TRUE(erreur);
    std::vector<std::string> attendu = {entete_erreur};
    attendu.insert(attendu.end(), c.messages.begin(), c.messages.end());
    EXPECT_EQ(fin_erreurs(attendu.size()), attendu);
    EXPECT_EQ(cis_gestion_cisaillement().le_cisaillement_section.m_nb_parois, 0);
    TearDown();
  }
}

TEST_F(vok_cisaillement_test, the_command_frees_the_record_whatever_happened) {
  // Plates 1 and 2 share no junction point: the walls are not connected.
  const std::string deux_toles =
      "SECT D TITR 'd' CHAR T TITR 't' MATE S355 POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 0 Z 1 "
      "NUME 4 Y 1 Z 1 FIN_POIN PROF NUME 1 ORIG 1 EXTR 2 EPAI 10 NUME 2 ORIG 3 EXTR 4 EPAI 10 FIN_PROF "
      "FIN_CHAR FIN_SECT";
  EXPECT_FALSE(cisa(profil_i_toles + " " + deux_toles, "SECT I FIN_CISA"));
  EXPECT_EQ(cis_gestion_cisaillement().le_cisaillement_section.m_nb_parois, 0);
  EXPECT_TRUE(cis_gestion_cisaillement().le_cisaillement_section.m_les_parois.empty());
  EXPECT_TRUE(cisa("", "SECT D FIN_CISA"));
  EXPECT_TRUE(cis_gestion_cisaillement().le_cisaillement_section.m_les_parois.empty());
  EXPECT_EQ(erreurs.str().find("Erreur de commande"), std::string::npos);
}

}  // namespace
