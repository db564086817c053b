/*
 * Checks the small text routines under the reader: decoding of integers and reals, character tests
 * and case changes, lengths, searches in lists, names, and the classification of a whole zone.
 * Each test stands alone and calls the routines directly, mostly over tables of texts. Many
 * routines report failure through an `erreur` argument or a boolean, and the tests also fix what
 * happens to the output then. Ranks and positions count from 1.
 */
#include "reader/lxs_lexica.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(lxs_lexica, integer_decoding) {
  struct cas {
    const char* texte;
    bool erreur;
    int valeur;
  };
  // The accepted range is symmetric, so -2147483648 is refused although an int can hold it.
  // Leading zeros do not count towards overflow: 0002147483647 is accepted.
  const cas table[] = {
      {"2147483647", false, 2147483647},
      {"2147483648", true, 0},
      {"-2147483648", true, 0},
      {"-2147483647", false, -2147483647},
      {"12345678901", true, 0},
      {"0002147483647", false, 2147483647},
      {"+42", false, 42},
      {"-", true, 0},
      {"", true, 0},
      {"12a", true, 0},
      {"999999999", false, 999999999},
  };
  for (const cas& c : table) {
    int v = -1;
    bool erreur = false;
    lxs_decodage_entier(c.texte, v, erreur);
    EXPECT_EQ(erreur, c.erreur) << c.texte;
    if (!c.erreur) {
      EXPECT_EQ(v, c.valeur) << c.texte;
    }
  }
}

TEST(lxs_lexica, single_precision_reals_pass_through_float) {
  struct cas {
    const char* texte;
    bool erreur;
    float valeur;
  };
  // The written exponent has its own limit, below that of a float: 1.0E25 passes but 1.0E26 does
  // not. The value is checked too: 99999999999999E25 is about 1E39, above the float maximum of
  // about 3.4E38.
  const cas table[] = {
      {"0.1", false, 0.1f},
      {"1.", false, 1.0f},
      {".5", false, 0.5f},
      {"1.E3", false, 1000.0f},
      {"1.0E25", false, 1.0e25f},
      {"1.0E26", true, 0},
      {"1.0E-26", true, 0},
      {"1e5", false, 1e5f},
      {"-2.5", false, -2.5f},
      {"3.1415926535897932", true, 0},  // 18 characters
      {"99999999999999E25", true, 0},   // within the limits, beyond the single range
      {"2.5E3-", true, 0},
      {"1.5D2", false, 150.0f},
      {".", true, 0},
      {"1.E", true, 0},
      {"1.E+", true, 0},
  };
  for (const cas& c : table) {
    // No case decodes to -7, so finding it again proves that a failure wrote nothing.
    float v = -7.0f;
    bool erreur = false;
    lxs_decodage_reel_s(c.texte, v, erreur);
    EXPECT_EQ(erreur, c.erreur) << c.texte;
    EXPECT_EQ(v, c.erreur ? -7.0f : c.valeur) << c.texte;  // unchanged on failure
  }
  float v = 0;
  bool erreur = true;
  lxs_decodage_reel_s("0.1", v, erreur);
  // Widened to double, the float nearest to 0.1 shows its rounding error; a value kept in double
  // precision would be 0.1 and fail.
  EXPECT_EQ(static_cast<double>(v), 0.10000000149011612);
}

TEST(lxs_lexica, double_reals_follow_the_order_of_operations) {
  struct cas {
    const char* texte;
    bool erreur;
    double valeur;
  };
  // The comparison is exact. 0.3D0 must give the double just above the one nearest to 0.3, so a
  // correctly rounding conversion such as strtod would fail here. The exponent 287 is refused
  // while 286 passes further down, well under the 308 of a double.
  const cas table[] = {
      // 3 x (1/10) and 7 x (1/10): not the nearest doubles to their texts.
      {"0.3D0", false, 0.30000000000000004},
      {"0.7D0", false, 0.7000000000000001},
      {"0.1D0", false, 0.1},
      {"1.1D0", false, 1.1},
      {"1.0D287", true, 0},
      {"1234567890123456789012345", true, 0},  // 25 characters
      {"-1.5D+3", false, -1500.0},
  };
  for (const cas& c : table) {
    double v = -7.0;
    bool erreur = false;
    lxs_decodage_reel_d(c.texte, v, erreur);
    EXPECT_EQ(erreur, c.erreur) << c.texte;
    if (!c.erreur) {
      EXPECT_EQ(v, c.valeur) << c.texte;
    }
  }
  // The extreme exponents: powers of ten by repeated squaring, within a few units of the last place.
  double v = 0;
  // Starts at true, so the first call must clear it itself.
  bool erreur = true;
  lxs_decodage_reel_d("1.0D286", v, erreur);
  EXPECT_FALSE(erreur);
  // EXPECT_DOUBLE_EQ accepts a gap of up to 4 units in the last place, unlike the exact checks
  // above.
  EXPECT_DOUBLE_EQ(v, 1.0e286);
  lxs_decodage_reel_d("1.0D-286", v, erreur);
  EXPECT_FALSE(erreur);
  EXPECT_DOUBLE_EQ(v, 1.0e-286);
  lxs_decodage_reel_d("3.1415926535897932D0", v, erreur);  // 20 characters: within the limit
  EXPECT_FALSE(erreur);
  EXPECT_DOUBLE_EQ(v, 3.1415926535897932);
}

TEST(lxs_lexica, character_tests_and_case) {
  EXPECT_TRUE(lxs_un_chiffre('7'));
  EXPECT_FALSE(lxs_un_chiffre('a'));
  EXPECT_TRUE(lxs_une_lettre('q'));
  EXPECT_FALSE(lxs_une_lettre('\xE9'));
  EXPECT_TRUE(lxs_une_lettre_maj('Q'));
  EXPECT_FALSE(lxs_une_lettre_maj('q'));
  EXPECT_TRUE(lxs_une_lettre_min('q'));
  EXPECT_EQ(lxs_c_minuscule('A'), 'a');
  EXPECT_EQ(lxs_c_majuscule('\xE9'), '\xE9');
  char zone[] = "ab_1\xE9z";
  lxs_z_majuscule(zone, 6, zone);  // in place
  EXPECT_EQ(std::string(zone), "AB_1\xE9Z");
  // Only the first two characters are converted, so the final Z stays a capital.
  lxs_z_minuscule(zone, 2, zone);
  EXPECT_EQ(std::string(zone), "ab_1\xE9Z");
  char copie[6];
  // Two characters are taken from XYZ and the rest of the 5 is filled with blanks. No terminator
  // is expected, hence the length given below.
  lxs_mouvement_car("XYZ", 2, 5, copie);
  EXPECT_EQ(std::string(copie, 5), "XY   ");
}

TEST(lxs_lexica, lengths_words_and_comparisons) {
  // This length stops at the first blank, whereas `lxs_longueur_ligne` goes to the last character
  // that is not blank: 2 against 5 for AB CD.
  EXPECT_EQ(lxs_longueur_zone("AB CD", 5), 2);
  EXPECT_EQ(lxs_longueur_zone("ABCDE", 5), 5);
  EXPECT_EQ(lxs_longueur_zone("ABCDE", 0), 0);
  EXPECT_EQ(lxs_longueur_ligne("AB CD   ", 8), 5);
  EXPECT_EQ(lxs_longueur_ligne("    ", 4), 0);
  int n = 0;
  std::vector<int> d, l;
  lxs_comptage_zones("  AB   C", 8, n, d, l);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(d, (std::vector<int>{3, 8}));
  EXPECT_EQ(l, (std::vector<int>{2, 1}));
  EXPECT_TRUE(lxs_llt_rapide("ABC", "ABD", 3));
  EXPECT_FALSE(lxs_llt_rapide("ABC", "ABC", 3));
  // 0xE9 is 233 and z is 122; compared as signed characters, the first would be negative and the
  // order would be reversed.
  EXPECT_TRUE(lxs_lgt_rapide("\xE9", "z", 1));  // by code 0 to 255
  EXPECT_FALSE(lxs_lgt_rapide("ABC", "ABC", 3));
}

TEST(lxs_lexica, searches) {
  const int entiers[] = {4, 7, 7};
  // With duplicates the first rank is given, and 0 means not found.
  EXPECT_EQ(lxs_rang_entier(7, entiers), 2);
  EXPECT_EQ(lxs_rang_entier(5, entiers), 0);
  int rang = -1;
  EXPECT_FALSE(lxs_entier_ds_liste(5, entiers, rang));
  // A failed search leaves the rank as it was.
  EXPECT_EQ(rang, -1);
  EXPECT_TRUE(lxs_entier_ds_liste(4, entiers, rang));
  EXPECT_EQ(rang, 1);
  const std::string noms[] = {"XY      ", "AB      "};
  // The blanks that pad the stored names are ignored, but a mere beginning such as A does not
  // match AB.
  EXPECT_EQ(lxs_rang_ds_liste("AB", noms), 2);
  EXPECT_TRUE(lxs_zone_ds_liste("XY", noms, rang));
  EXPECT_EQ(rang, 1);
  EXPECT_EQ(lxs_rang_ds_liste("A", noms), 0);
  EXPECT_TRUE(lxs_particule_ds_nom("ABCBC", "BC", rang));
  EXPECT_EQ(rang, 2);
  EXPECT_FALSE(lxs_particule_ds_nom("AB", "ABC", rang));
  // An empty particle is not found, unlike with std::string::find, which would give position 0.
  EXPECT_FALSE(lxs_particule_ds_nom("AB", "", rang));
}

TEST(lxs_lexica, names_and_particles) {
  for (const char* bon : {"A", "A1", "A_B1", "AB_C_D"}) EXPECT_TRUE(lxs_nom_ok(bon)) << bon;
  for (const char* mauvais : {"_A", "A_", "A__B", "1A", "A-B", ""})
    EXPECT_FALSE(lxs_nom_ok(mauvais)) << mauvais;
  std::string nom2 = "inchange";
  bool erreur = false;
  // Replacing BC gives AXYZD, 5 characters, padded to the 6 asked for; with a length of 4 the
  // result does not fit and is refused.
  lxs_remp_particule("ABCD", "BC", "XYZ", 6, nom2, erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(nom2, "AXYZD ");
  lxs_remp_particule("ABCD", "BC", "XYZ", 4, nom2, erreur);
  EXPECT_TRUE(erreur);
  lxs_remp_particule("ABCD", "QQ", "XYZ", 6, nom2, erreur);
  EXPECT_TRUE(erreur);
  // Still the first result: neither failed call changed it.
  EXPECT_EQ(nom2, "AXYZD ");
}

TEST(lxs_lexica, whole_zone_classification) {
  struct cas {
    const char* texte;
    int type;  // 0: error
  };
  // The rules differ from those of the scanner: 1D5 is accepted here as type 3 and 1e5 is an
  // error, while `lexeme` splits the first and reads 1E5 as one real.
  const cas table[] = {
      {"-12", 1},    {"1.", 2},   {".5", 2}, {"+1.5E-3", 2}, {"1D5", 3},
      {"1.5D+3", 3}, {"A_B1", 4}, {"e5", 4}, {"1e5", 0},     {"1.5D", 0},
      {".", 0},      {"+", 0},    {"A_", 0}, {"", 0},        {"A B", 0},
  };
  for (const cas& c : table) {
    int type = 0;
    bool erreur = false;
    lxs_quel_terme(c.texte, type, erreur);
    EXPECT_EQ(erreur, c.type == 0) << c.texte;
    if (c.type != 0) {
      EXPECT_EQ(type, c.type) << c.texte;
    }
  }
}

}  // namespace
