/*
 * Checks how the text of nested zone blocks becomes zone objects, and what bad text gives instead.
 * Each test assembles a block with the string helpers at the top and hands it to contour or
 * section_s, which return true on an error. It then looks a zone up by its path of names, or reads
 * the last error messages. A broken invariant or a wrong end word on a bar block stops the run
 * instead, and its output is captured by sortie_de_l_arret. Tests that read several texts call
 * SetUp before each new one, since the same names and point numbers come back from case to case.
 */
#include "section/vok_gestion_zone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "section/section_test.h"

namespace {

using vok_gestion_zone_test = section_test;

// Counterclockwise, with point numbers 1 to 3, which the blocks nested inside it must not reuse.
// There is no trailing space, so callers add one before the next block.
const std::string triangle = "POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 0.5 Z 1 FIN_POIN";

// A daughter block of kind `genre` named F with a title, `corps`, three points turning
// counterclockwise inside the triangle and `suite`.
std::string fille(const std::string& genre, const std::string& corps, const std::string& suite = "") {
  // The name F is fixed, so two of these side by side in one mother clash, which block_errors
  // relies on. Attributes and nested zones go in `corps`, before the points; plates go in `suite`,
  // because they refer to points by number.
  return genre + " F TITR 'f' " + corps +
         " POIN NUME 11 Y 0.4 Z 0.2 NUME 12 Y 0.6 Z 0.2 NUME 13 Y 0.5 Z 0.4 FIN_POIN " + suite +
         " FIN_" + genre;
}

// What a zone of kind `genre` needs, besides its points, to be handed to the kernel.
std::string requis(const std::string& genre) {
  // EVID falls through to the empty string: a hole refuses a material and can do without a
  // diameter.
  if (genre == "CONT") return "MATE SPE";
  if (genre == "FERR") return "MATE HA DIAM 12";
  if (genre == "GAIN") return "DIAM 30";
  if (genre == "PREC") return "MATE T15 AIRE 150";
  if (genre == "CHAR") return "MATE S355";
  return "";
}

// The plates a zone of kind `genre` needs after its points `a` and `b`.
std::string plaques(const std::string& genre, int a, int b) {
  // `a` and `b` must be numbers of points declared in the same block, such as 11 and 12 for a
  // block made by fille.
  if (genre != "CHAR") return "";
  return "PROF NUME 1 ORIG " + std::to_string(a) + " EXTR " + std::to_string(b) + " EPAI 10 FIN_PROF";
}

TEST_F(vok_gestion_zone_test, diameters_by_kind) {
  struct cas {
    std::string genre;
    const char* valeur;
    double diametre, matiere, encombrement;
  };
  // Pi rounded to single precision, then held in a double. It differs from pi_double from the
  // eighth significant digit on, far beyond the few units in the last place that EXPECT_DOUBLE_EQ
  // tolerates, so the two constants cannot be swapped.
  const double pi_simple = 3.1415927410125732;
  const double pi_double = 3.141592653589793;
  // Bars and ducts give their diameter in millimetres: 20 is stored as 0.02. A hole's value is
  // kept unscaled, 0.1D0 being 0.1 with a Fortran exponent. The disc area counts as matter for a
  // bar and as occupied space for the other two kinds.
  const cas table[] = {
      {"FERR", "20", 0.02, pi_simple * 0.02 * 0.02 / 4.0, 0.0},
      {"GAIN", "30", 0.03, 0.0, pi_simple * 0.03 * 0.03 / 4.0},
      {"EVID", "0.1D0", 0.1, 0.0, pi_double * 0.1 * 0.1 / 4.0},
  };
  for (const cas& c : table) {
    // The framework has already run SetUp once before the body and runs TearDown once after it, so
    // both must bear being called twice in a row.
    SetUp();
    const std::string materiau = c.genre == "FERR" ? "MATE HA " : "";
    ASSERT_FALSE(contour(triangle + " " + fille(c.genre, materiau + "DIAM " + c.valeur))) << c.genre;
    const vok_zone& f = zone({"C", "F"});
    EXPECT_DOUBLE_EQ(f.m_diametre_zone, c.diametre) << c.genre;
    EXPECT_DOUBLE_EQ(f.m_matiere_zone_zn8, c.matiere) << c.genre;
    EXPECT_DOUBLE_EQ(f.m_encombrement_zone_zn8, c.encombrement) << c.genre;
    TearDown();
  }
}

TEST_F(vok_gestion_zone_test, cable_areas_are_read_in_square_millimetres) {
  // A contour after the cables gives the section its main material.
  ASSERT_FALSE(section_s(
      "PREC P TITR 'p' MATE T15 AIRE 150 POIN NUME 1 Y 0 Z 0 FIN_POIN FIN_PREC "
      "CONT C TITR 'c' MATE B30 POIN NUME 91 Y 1 Z 1 NUME 92 Y 2 Z 1 NUME 93 Y 2 Z 2 FIN_POIN FIN_CONT"));
  // 150 mm2 is 150e-6 m2, hence 0.00015. The cast to a reference throws if the zone is of another
  // kind, which fails the test.
  const auto& p = dynamic_cast<const vok_precontrainte&>(zone({"P"}));
  EXPECT_DOUBLE_EQ(p.m_aire_precontrainte, 0.00015);
  EXPECT_DOUBLE_EQ(p.m_matiere_zone_zn8, 0.00015);
}

TEST_F(vok_gestion_zone_test, design_flag_of_bars) {
  ASSERT_FALSE(contour(triangle + " " + fille("FERR", "MATE HA DIAM 12 DIME NON")));
  EXPECT_FALSE(dynamic_cast<const vok_ferraillage&>(zone({"C", "F"})).m_dimensionnable);
  SetUp();
  ASSERT_FALSE(contour(triangle + " " + fille("FERR", "MATE HA DIAM 12 DIME OUI")));
  EXPECT_TRUE(dynamic_cast<const vok_ferraillage&>(zone({"C", "F"})).m_dimensionnable);
}

TEST_F(vok_gestion_zone_test, the_attribute_errors) {
  struct cas {
    std::string bloc;  // inside contour C of B30, after its points
    std::vector<std::string> messages;
  };
  // Blocks not wrapped by fille apply to contour C itself: the last row repeats MATE because C
  // already has its material. The literal is split after \xE9 because a hexadecimal escape
  // swallows every hexadecimal digit that follows, and would take the f of "fini" with it.
  const cas table[] = {
      {fille("GAIN", "DIAM 1"), {"      - Diametre < 1mm"}},
      {fille("FERR", "DIAM 0"), {"      -  Attribut diametre incorrect : <=0"}},
      {"DIAM 20", {"      -  Mot clef  Diametre incorrect dans ce contexte"}},
      {fille("FERR", "DIAM 20 DIAM 20"), {"        - Repetition interdite du mot clef:DIAM"}},
      {fille("PREC", "AIRE 1"), {"      -  Attribut aire incorrect : <=1 mm2"}},
      {fille("FERR", "AIRE 150"), {"      -  Mot clef  Aire incorrect dans ce contexte"}},
      {fille("FERR", "MATE B30"), {"      -  Le materiau n est pas du type acier"}},
      {fille("PREC", "MATE HA"), {"      -  Le materiau n est pas du type precontrainte"}},
      {fille("CHAR", "MATE B30"), {"      -  Le materiau doit \xEAtre du type Charpente ou specifique"}},
      {fille("CONT", "MATE HA"), {"      -  Le materiau n est pas d un type autorise"}},
      {fille("CONT", "MATE XYZ"),
       {"      -  Materiau non d\xE9"
        "fini :XYZ"}},
      {fille("EVID", "MATE B30"), {"      -  Mot clef  Materiau incorrect dans ce contexte"}},
      {fille("GAIN", "MATE B30"), {"      -  Mot clef  Materiau incorrect dans ce contexte"}},
      {"DIME OUI", {"      -  Mot clef  Dimensionnable incorrect dans ce contexte"}},
      {fille("FERR", "DIME PEUT"), {"      -  Mot clef  PEUT incorrect dans ce contexte"}},
      {"MATE B30", {"        - Repetition interdite du mot clef:MATE"}},
  };
  for (const cas& c : table) {
    SetUp();
    EXPECT_TRUE(contour(triangle + " " + c.bloc)) << c.bloc;
    verifier_fin_erreurs(c.messages, c.bloc);
    TearDown();
  }
}

TEST_F(vok_gestion_zone_test, materials_that_suit_each_kind) {
  // A flat list of pairs, kind then material, read two at a time; a new entry must add both
  // strings.
  const char* const table[] = {"FERR",     "MATE HA",   "FERR",      "MATE SPE", "PREC",
                               "MATE T15", "CHAR",      "MATE S355", "CHAR",     "MATE SPE",
                               "CONT",     "MATE S355", "CONT",      "MATE SPE"};
  for (std::size_t i = 0; i < std::size(table); i += 2) {
    SetUp();
    const std::string genre = table[i];
    const std::string complement = genre == "FERR" ? " DIAM 12" : genre == "PREC" ? " AIRE 150" : "";
    // Inside a user-defined contour, which may hold bars and cables.
    EXPECT_FALSE(section_s("CONT C TITR 'c' MATE SPE " + triangle + " " +
                           fille(genre, table[i + 1] + complement, plaques(genre, 11, 12)) +
                           " FIN_CONT"))
        << genre << " " << table[i + 1];
    // A steel frame gives up its own material to its plates' at the end of the section.
    if (genre != "CHAR") {
      // Adding 5 to the pointer skips "MATE " and leaves the bare material name for the lookup.
      EXPECT_EQ(zone({"C", "F"}).m_numero_materiau_zn8,
                vok_get_materiau_numero_zn8(cadrer(table[i + 1] + 5, 32)));
    }
    TearDown();
  }
}

TEST_F(vok_gestion_zone_test, daughters_allowed_by_the_kind_of_their_mother) {
  struct cas {
    std::string mere, fille;
    bool admise;
  };
  // Each row nests three levels: C, then F of kind `mere`, then G of kind `fille`. G's points lie
  // inside F's triangle and both zones carry all their kind requires, so that a refusal can only
  // come from the pairing.
  const cas table[] = {
      {"CONT", "CONT", true},  {"CONT", "EVID", true},  {"CONT", "GAIN", true},  {"CONT", "PREC", true},
      {"CONT", "CHAR", true},  {"CONT", "FERR", true},  {"EVID", "CONT", true},  {"EVID", "PREC", true},
      {"EVID", "CHAR", true},  {"EVID", "EVID", false}, {"EVID", "GAIN", false}, {"EVID", "FERR", false},
      {"GAIN", "PREC", true},  {"GAIN", "CONT", false}, {"FERR", "CONT", false}, {"PREC", "PREC", false},
      {"CHAR", "FERR", false},
  };
  for (const cas& c : table) {
    SetUp();
    // Each zone valid for the hand-over, inside a user-defined contour, which may hold
    // bars and cables.
    const std::string petite_fille =
        c.fille + " G TITR 'g' " + requis(c.fille) +
        " POIN NUME 21 Y 0.45 Z 0.25 NUME 22 Y 0.55 Z 0.25 NUME 23 Y 0.5 Z 0.35 FIN_POIN " +
        plaques(c.fille, 21, 22) + " FIN_" + c.fille;
    const bool erco = section_s(
        "CONT C TITR 'c' MATE SPE " + triangle + " " +
        fille(c.mere, requis(c.mere) + " " + petite_fille, plaques(c.mere, 11, 12)) + " FIN_CONT");
    EXPECT_EQ(erco, !c.admise) << c.mere << " " << c.fille;
    if (!c.admise) {
      // The keyword named is the daughter's, not the mother's.
      EXPECT_EQ(fin_erreurs(1)[0], "      -  Mot clef  " + c.fille + " incorrect dans ce contexte")
          << c.mere << c.fille;
    }
    TearDown();
  }
}

TEST_F(vok_gestion_zone_test, block_errors) {
  struct cas {
    std::string bloc;
    std::vector<std::string> messages;
  };
  // In the last row the two zones named F are of different kinds, so a name must be unique among
  // all the daughters of a mother, whatever their kind.
  const cas table[] = {
      {"EVID F TITR 'a' FIN_EVID",
       {"      -  Aucun point n est d\xE9"
        "fini"}},
      {"EVID F POIN NUME 11 Y 0.4 Z 0.2 NUME 12 Y 0.6 Z 0.2 NUME 13 Y 0.5 Z 0.4 FIN_POIN FIN_EVID",
       {"      - TITRE non renseigne - la zone:F"}},
      {fille("EVID", "") + " " + fille("GAIN", ""), {"      -  Cette zone existe deja"}},
  };
  for (const cas& c : table) {
    SetUp();
    EXPECT_TRUE(contour(triangle + " " + c.bloc)) << c.bloc;
    verifier_fin_erreurs(c.messages, c.bloc);
    TearDown();
  }
}

TEST_F(vok_gestion_zone_test, zones_nest_one_hundred_deep_at_most) {
  // Contour C is the first level; 99 more levels are accepted, the 101st is refused.
  auto imbriquer = [](int niveaux) {
    // Openings are appended and closings prepended, so the innermost block closes first. Each
    // level therefore gives its points after its daughter's whole block.
    std::string ouverture, fermeture;
    for (int i = 0; i < niveaux; ++i) {
      // Three points turning counterclockwise, each level beside the last and a little
      // lower, so that each mother keeps a gross area of its own.
      const std::string y = std::to_string(i), y1 = std::to_string(i) + ".5";
      // Falls from 6 at level 0 to 5.505 at level 99, staying above the base at 5, so no triangle
      // flattens or turns clockwise.
      const std::string z = std::to_string(6.0 - i / 200.0);
      ouverture += "CONT N" + std::to_string(i) + " TITR 'n' MATE B30 ";
      // Level 0 takes points 100 to 102 and level 99 takes 397 to 399, so no number repeats or
      // meets the outer triangle's 1 to 3.
      fermeture = " POIN NUME " + std::to_string(100 + 3 * i) + " Y " + y + " Z 5 NUME " +
                  std::to_string(101 + 3 * i) + " Y " + y1 + " Z 5 NUME " + std::to_string(102 + 3 * i) +
                  " Y " + y + " Z " + z + " FIN_POIN FIN_CONT" + fermeture;
    }
    return ouverture + fermeture;
  };
  // With C itself, 99 nested contours make exactly 100 levels.
  EXPECT_FALSE(contour(triangle + " " + imbriquer(99))) << fin_erreurs(2)[1];
  SetUp();
  EXPECT_TRUE(contour(triangle + " " + imbriquer(100)));
  EXPECT_EQ(fin_erreurs(1)[0], "      -  Trop de niveaux de zones imbriquees : > 100");
}

TEST_F(vok_gestion_zone_test, a_daughter_name_of_thirty_characters_is_a_read_error) {
  // 26 letters and 3 digits make 29 characters, the longest name accepted here; the "3" appended
  // below makes 30.
  const std::string nom29 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012";
  EXPECT_FALSE(contour(
      triangle + " EVID " + nom29 +
      " TITR 'e' POIN NUME 11 Y 0.4 Z 0.2 NUME 12 Y 0.6 Z 0.2 NUME 13 Y 0.5 Z 0.4 FIN_POIN FIN_EVID"));
  SetUp();
  EXPECT_TRUE(contour(triangle + " EVID " + nom29 + "3 TITR 'e' FIN_EVID"));
  // The refused daughter is not left behind in its mother, which still exists.
  EXPECT_EQ(zone({"C"}).m_les_zones.nombre(), 0);
}

TEST_F(vok_gestion_zone_test, a_hole_ends_at_any_end_word_and_the_others_at_their_own) {
  EXPECT_FALSE(contour(
      triangle +
      " EVID F TITR 'e' POIN NUME 11 Y 0.4 Z 0.2 NUME 12 Y 0.6 Z 0.2 NUME 13 Y 0.5 Z 0.4 FIN_POIN"
      " FIN_TROU"));
  SetUp();
  // This mismatch stops the run rather than setting the error flag, so contour has to be called
  // inside the capture.
  const std::string sortie = sortie_de_l_arret(
      [&] { contour(triangle + " FERR F TITR 'e' POIN NUME 11 Y 0.5 Z 0.3 FIN_POIN FIN_CONT"); });
  EXPECT_NE(sortie.find("Incorrect dans ce contexte - Attendu : FIN_FERR"), std::string::npos) << sortie;
}

TEST_F(vok_gestion_zone_test, a_second_initialisation_or_one_of_a_section_is_a_broken_invariant) {
  ASSERT_FALSE(contour(triangle));
  vok_zone& c = zone({"C"});
  // C was already initialised when the text was read, so this call is the second one.
  EXPECT_EQ(sortie_de_l_arret([&] { vok_initialiser_zone(c, "C", &section(), &section()); }),
            " Zone deja initialisee\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n");
  // A fresh section, so that the stop comes from its being a section and not from an earlier
  // initialisation, which has its own message above.
  vok_section autre;
  EXPECT_EQ(
      sortie_de_l_arret([&] { vok_initialiser_zone_gene(autre, "X", &section(), &section()); }),
      " VOK_Initialiser_zone_gene : Cas impossible\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n");
}

}  // namespace
