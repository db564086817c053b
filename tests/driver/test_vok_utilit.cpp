#include "driver/vok_utilit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/chaines.h"

namespace {

TEST(vok_utilit, predicates) {
  EXPECT_FALSE(est_renseigne_double(1.7976931348623157e308));
  EXPECT_TRUE(est_renseigne_double(0.0));
  EXPECT_TRUE(est_renseigne_double(std::nan("")));
  EXPECT_FALSE(est_renseigne_real(3.4028235e38f));
  EXPECT_TRUE(est_renseigne_real(std::nanf("")));
  EXPECT_FALSE(est_renseigne_integer(2147483647));
  EXPECT_TRUE(est_renseigne_integer(-1));
  EXPECT_FALSE(est_renseigne_chaine("N_R"));
  EXPECT_FALSE(est_renseigne_chaine("N_R                 "));
  EXPECT_TRUE(est_renseigne_chaine("N_RX"));
  EXPECT_TRUE(est_renseigne_chaine("   "));
}

struct cas_texte {
  std::string obtenu;
  std::string attendu;
};

TEST(vok_utilit, formatters) {
  const cas_texte cas[] = {
      {vok_chaine_numerique_geometrique(2.5), cadrer("2.5000", 15)},
      {vok_chaine_numerique_geometrique(1000000.0), cadrer("1000000.0000", 15)},
      // F12.4 holds 9999999.9999 at most; a wider value takes the exponent form E12.5
      // rather than asterisks, the same for the flows.
      {vok_chaine_numerique_geometrique(9999999.99994), cadrer("9999999.9999", 15)},
      {vok_chaine_numerique_geometrique(9999999.99996), cadrer("0.10000E+08", 15)},
      {vok_chaine_numerique_geometrique(10000000.0), cadrer("0.10000E+08", 15)},
      {vok_chaine_numerique_geometrique(-1000000.0), cadrer("-0.10000E+07", 15)},
      {vok_chaine_flux(-12345678.9), cadrer("-0.12346E+08", 14)},
      // A three-digit exponent keeps its letter: written in the letter's place, the
      // exponent would read as a sum. Negative values and tiny ones fill the 12-character
      // field of the flows whole and grow past it by the letter, within the 14 of the text.
      {vok_chaine_flux(1.5e300), cadrer("0.15000E+301", 14)},
      {vok_chaine_flux(-1.5e300), cadrer("-0.15000E+301", 14)},
      {vok_chaine_numerique_geometrique(-1e200), cadrer("-0.10000E+201", 15)},
      {vok_chaine_numerique_double(1e150), cadrer("0.10000E+151", 15)},
      {vok_chaine_numerique_double(-1.7e308), cadrer("-0.17000E+309", 15)},
      {vok_chaine_numerique_double(-2.5e-200), cadrer("-0.25000E-199", 15)},
      {vok_chaine_deformation(-1e-300), cadrer("-0.10000E-299", 15)},
      {vok_chaine_deformation(9.99999e99), cadrer("0.10000E+101", 15)},
      {vok_chaine_deformation(9.99994e99), cadrer("0.99999E+100", 15)},
      {vok_chaine_deformation(1e99), cadrer("0.10000E+100", 15)},
      {vok_chaine_deformation(9.9e98), cadrer("0.99000E+99", 15)},
      {vok_chaine_numerique_geometrique(vok_nr_double), cadrer("Non renseigne", 15)},
      {vok_chaine_deformation(0.0035), cadrer("0.35000E-02", 15)},
      {vok_chaine_deformation(0.0), cadrer("0.00000E+00", 15)},
      {vok_chaine_deformation(vok_nr_double), cadrer("Non renseigne", 15)},
      {vok_chaine_numerique_double(123.456), cadrer("123.46", 15)},
      {vok_chaine_numerique_double(0.5), cadrer("0.50000", 15)},
      {vok_chaine_numerique_double(99999.4), cadrer("99999.", 15)},
      {vok_chaine_numerique_double(1234567.0), cadrer("0.12346E+07", 15)},
      {vok_chaine_numerique_double(0.0), cadrer("0.0000", 15)},
      {vok_chaine_numerique_double(vok_nr_double), cadrer("Non renseigne", 15)},
      {vok_chaine_numerique_double(std::nan("")), cadrer("NaN", 15)},
      {vok_chaine_numerique_entier(42), cadrer("42", 15)},
      // I10: ten characters hold every integer above -10**9, a sign included.
      {vok_chaine_numerique_entier(0), cadrer("0", 15)},
      {vok_chaine_numerique_entier(-999999999), cadrer("-999999999", 15)},
      {vok_chaine_numerique_entier(2147483646), cadrer("2147483646", 15)},
      // Below, the integer is written whole in eleven characters rather than as asterisks.
      {vok_chaine_numerique_entier(-1000000000), cadrer("-1000000000", 15)},
      {vok_chaine_numerique_entier(-2147483647 - 1), cadrer("-2147483648", 15)},
      {vok_chaine_numerique_entier(vok_nr_integer), cadrer("Non renseigne", 15)},
      {vok_chaine_numerique_entier_ajuste(12345, 3), "123"},
      {vok_chaine_numerique_entier_ajuste(12345, 20), "12345" + std::string(15, ' ')},
      {vok_chaine_numerique_entier_ajuste(2147483647, 5), "Non r"},
      {vok_chaine_numerique_entier_ajuste(7, -2), ""},
      {vok_chaine_flux(1.23456), cadrer("1.2346", 14)},
      {vok_chaine_flux(vok_nr_double), cadrer("Non renseigne", 14)},
      // A negative zero is no negative value: written as +0.0 by every number text.
      {vok_chaine_deformation(-0.0), cadrer("0.00000E+00", 15)},
      {vok_chaine_numerique_double(-0.0), cadrer("0.0000", 15)},
      {vok_chaine_numerique_geometrique(-0.0), cadrer("0.0000", 15)},
      {vok_chaine_flux(-0.0), cadrer("0.0000", 14)},
      {vok_chaine_deformation(-0.001), cadrer("-0.10000E-02", 15)},
  };
  for (const auto& c : cas) EXPECT_EQ(c.obtenu, c.attendu);
}

// The appending forms add the same text after what the line holds, which they keep.
TEST(vok_utilit, appending_formatters_keep_the_line_before_them) {
  struct cas {
    void (*ajouter)(std::string&, double);
    double valeur;
    std::string attendu;
  };
  const cas table[] = {
      {vok_ajouter_chaine_numerique_geometrique, -0.09, cadrer("-0.0900", 15)},
      {vok_ajouter_chaine_numerique_geometrique, 10000000.0, cadrer("0.10000E+08", 15)},
      {vok_ajouter_chaine_numerique_exposant, 0.0035, cadrer("0.35000E-02", 15)},
      {vok_ajouter_chaine_numerique_exposant, -0.0, cadrer("0.00000E+00", 15)},
      {vok_ajouter_chaine_numerique_exposant, -1e100, cadrer("-0.10000E+101", 15)},
      {vok_ajouter_chaine_numerique_double, 1e-250, cadrer("0.10000E-249", 15)},
      {vok_ajouter_chaine_numerique_double, -434.78261, cadrer("-434.78", 15)},
      {vok_ajouter_chaine_numerique_double, -0.05, cadrer("-0.50000E-01", 15)},
      {vok_ajouter_chaine_numerique_double, vok_nr_double, cadrer("Non renseigne", 15)},
      {vok_ajouter_chaine_flux, 2.0, cadrer("2.0000", 14)},
      {vok_ajouter_chaine_flux, vok_nr_double, cadrer("Non renseigne", 14)},
  };
  for (const cas& c : table) {
    std::string ligne = "Eps  : ";
    c.ajouter(ligne, c.valeur);
    EXPECT_EQ(ligne, "Eps  : " + c.attendu) << c.valeur;
    ligne = "Eps  : ";
    vok_ajouter_sans_blancs_fin(ligne, c.ajouter, c.valeur);
    EXPECT_EQ(ligne, "Eps  : " + std::string(sans_blancs_fin(c.attendu))) << c.valeur;
  }
  std::string ligne = "  ";
  vok_ajouter_chaine_numerique_entier(ligne, -12);
  EXPECT_EQ(ligne, "  " + cadrer("-12", 15));
  vok_ajouter_chaine_numerique_entier(ligne, vok_nr_integer);
  EXPECT_EQ(ligne, "  " + cadrer("-12", 15) + cadrer("Non renseigne", 15));
}

struct cas_noms {
  const char* nom_fichier;
  const char* racine;
  const char* racine_nette;
  const char* racine_svg;
  const char* repertoire_svg;
  const char* dossier_svg;
};

TEST(vok_utilit, file_names_derive_from_the_data_file_name) {
  const cas_noms cas[] = {
      {"calc.vok", "calc", "calc", "Svg_calc/", "Svg_calc/", "Svg_calc"},
      // The last four characters go, whatever they are; trailing blanks do not count.
      {"calc.dat  ", "calc", "calc", "Svg_calc/", "Svg_calc/", "Svg_calc"},
      {"etudes/p1/calc.vok", "etudes/p1/calc", "calc", "etudes/p1/Svg_calc/", "Svg_calc/",
       "etudes/p1/Svg_calc"},
      {"/tmp/x.vok", "/tmp/x", "x", "/tmp/Svg_x/", "Svg_x/", "/tmp/Svg_x"},
      // The later of "/" and "\" ends the directory part.
      {"dir/sub\\calc.vok", "dir/sub\\calc", "calc", "dir/sub\\Svg_calc/", "Svg_calc/",
       "dir/sub\\Svg_calc"},
      {"dir\\sub/calc.vok", "dir\\sub/calc", "calc", "dir\\sub/Svg_calc/", "Svg_calc/",
       "dir\\sub/Svg_calc"},
      // Four characters or fewer leave an empty root.
      {".vok", "", "", "Svg_/", "Svg_/", "Svg_"},
      {"", "", "", "Svg_/", "Svg_/", "Svg_"},
      {"dir/.vok", "dir/", "", "dir/Svg_/", "Svg_/", "dir/Svg_"},
  };
  for (const cas_noms& c : cas) {
    SCOPED_TRACE(c.nom_fichier);
    vok_fixer_noms_fichiers(c.nom_fichier);
    const vok_utilit_etat& u = vok_utilit();
    EXPECT_EQ(u.glo_racine_nom_fichier, c.racine);
    EXPECT_EQ(u.glo_racine_nette_nom_fichier, c.racine_nette);
    EXPECT_EQ(u.glo_racine_nom_fichier_svg, c.racine_svg);
    EXPECT_EQ(u.glo_repertoire_svg, c.repertoire_svg);
    EXPECT_EQ(vok_dossier_svg(), c.dossier_svg);
  }
  vok_utilit_reinitialiser();
}

// The HTML note links its drawings through the folder's name percent-encoded ("%" is 0x25,
// a blank 0x20, "#" 0x23), the drawing's own name after it as it is.
TEST(vok_utilit, drawing_links_encode_the_folder_named_after_the_data_file) {
  vok_fixer_noms_fichiers("etude/50% a#b.vok");
  EXPECT_EQ(vok_dossier_svg(), "etude/Svg_50% a#b");
  EXPECT_EQ(vok_utilit().glo_lien_svg, "Svg_50%25%20a%23b/");
  EXPECT_EQ(vok_lien_dessin("S1_3_Tau Maximal.svg"), "Svg_50%25%20a%23b/S1_3_Tau Maximal.svg");
  vok_fixer_noms_fichiers("calc.vok");
  EXPECT_EQ(vok_lien_dessin("Loi_11.svg"), "Svg_calc/Loi_11.svg");
  vok_utilit_reinitialiser();
}

TEST(vok_utilit, a_long_name_is_never_cut) {
  const std::string dossier(300, 'd');
  vok_fixer_noms_fichiers(dossier + "/calc.vok");
  EXPECT_EQ(vok_utilit().glo_racine_nom_fichier, dossier + "/calc");
  EXPECT_EQ(vok_dossier_svg(), dossier + "/Svg_calc");
  vok_utilit_reinitialiser();
}

}  // namespace
