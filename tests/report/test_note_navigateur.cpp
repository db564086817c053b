// A whole HTML note, written with the style and script files installed beside the
// program, checked by xmllint and opened in headless Chromium. Both tools are required:
// the test fails when one is missing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "base/unites.h"
#include "note_fixture.h"
#include "outil_png.h"
#include "outil_xml.h"
#include "report/utl_02_ecriture_resu.h"
#include "report/utl_04_dessin.h"
#include "support/lignes.h"

namespace {

namespace fs = std::filesystem;

// Removes `dossier` and what it holds. A failure is retried a few times, then left as
// it is: a folder that stays behind in the temporary folder fails no test.
void supprimer(const fs::path& dossier) {
  for (int essai = 0; essai < 5; ++essai) {
    std::error_code erreur;
    fs::remove_all(dossier, erreur);
    if (!erreur) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

class note_navigateur : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps apart the runs of the same test from other builds.
    dossier = fs::temp_directory_path() /
              ("vok_navigateur_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(getpid()));
    supprimer(dossier);
    fs::create_directories(dossier);
    unites_reinitialiser();
    utl_02_reinitialiser_etat();
    utl_04_reinitialiser();
    // The files installed beside the program by the build.
    utl_02_etat().dossier_programme = dossier_programme_vok();
  }
  void TearDown() override {
    unites_reinitialiser();
    utl_02_reinitialiser_etat();
    utl_04_reinitialiser();
    supprimer(dossier);
  }

  // Writes a note as a run does: header, titles of three levels, paragraphs, lists,
  // a note and a warning, then the end with the collapsible table of contents.
  fs::path ecrire_note() {
    const fs::path note = dossier / "calcul.html";
    EXPECT_TRUE(unite_ouvrir_ecriture(unite_note_html, note));
    EXPECT_TRUE(unite_ouvrir_ecriture(unite_note_texte, dossier / "calcul.txt"));
    initialiser_comme_le_programme();
    utl_02_ecrire_entete(1,
                         {.opt_titre = "Calcul VOK version 7.06", .opt_sous_titre = "Note de calcul"});
    utl_02_ecrire_titre("VOK - Note de calcul", 1);
    utl_02_ecrire_titre("Mat\xE9riaux", 1);
    utl_02_ecrire_texte("B\xE9ton C30/37 & acier B500B <classe B>, l'enrobage vaut 35 mm.");
    utl_02_ecrire_titre("B\xE9ton", 2);
    utl_02_debut_puce();
    utl_02_ecrire_puce("fck = 30 MPa");
    utl_02_debut_puce();
    utl_02_ecrire_puce("\"ELU_DURABLE\"", {.opt_font_av = "<b>", .opt_font_ap = "</b>"});
    utl_02_fin_puce();
    utl_02_fin_puce();
    utl_02_ecrire_titre("Acier", 2);
    utl_02_ecrire_texte(texte_hors_liste);
    utl_02_ecrire_note(
        " Attention : charges de courte dur\xE9"
        "e ");
    utl_02_ecrire_titre("Section", 1);
    utl_02_ecrire_titre("Caract\xE9ristiques", 2);
    utl_02_ecrire_titre("Aire", 3);
    utl_02_ecrire_avertissement("Pas d'\xE9quilibre", {.opt_lien_ancre = "1"});
    const utl_01_cellules cellules = {{"Point", "\xC9psilon", "Sigma"},
                                      {"1", "0.35000E-02", "-20.000"},
                                      {"2", "-0.10000E-01", "435.00"}};
    utl_01_type_tableau tableau;
    utl_01_set_tableau(tableau, {.opt_tableau = &cellules,
                                 .opt_titre_tableau = " D\xE9"
                                                      "formations et contraintes",
                                 .opt_contour_tableau = 4});
    utl_02_ecrire_tableau(tableau);
    utl_02_ecrire_saut_page_html();
    utl_02_ecrire_cleaner_html();
    utl_02_ecrire_inclusion_objet_html("Svg_calcul/coupe.svg", std::array<int, 2>{200, 100});
    utl_02_ecrire_lien_hypertexte("Svg_calcul/coupe.svg", "Vue agrandie");
    utl_02_finaliser();
    unites_reinitialiser();
    return note;
  }

  // Headless Chromium on `page` with `options`, its profile in the test's folder.
  int chromium(const fs::path& page, const std::vector<std::string>& options, const fs::path& journal) {
    return outil_xml::chromium(dossier, page, options, journal);
  }

  // A text of Latin-1 bytes that the list of escaped characters leaves out, and the
  // same text as the HTML note must carry it.
  static constexpr const char* texte_hors_liste =
      "Acier S355 : 20\xB0"
      "C, 3 \xD7 \xD8"
      "12,\xA0"
      "fin \x80\x9F\xA4\xFE.";
  static constexpr const char* texte_hors_liste_html =
      "Acier S355 : 20&#176;C, 3 &#215; &#216;12,&#160;fin &#128;&#159;&#164;&#254;.";

  fs::path dossier;
};

TEST_F(note_navigateur, xmllint_finds_only_the_fixed_lines_faults) {
  const fs::path note = ecrire_note();
  const int statut =
      outil_xml::executer({"xmllint", "--html", "--noout", note.string()}, dossier / "xmllint.err");
  ASSERT_NE(statut, -1) << "xmllint is missing (Debian package libxml2-utils)";
  const std::string rapport = lire_fichier(dossier / "xmllint.err");
  // Every complaint left comes from the fixed lines of the note's frame: the script
  // before the head, and the form feed that follows each copied style or script file.
  for (const std::string& ligne : decouper_lignes(rapport)) {
    if (ligne.find(note.string()) != 0) continue;  // context lines of a complaint
    const bool connu = ligne.find("misplaced <head> tag") != std::string::npos ||
                       ligne.find("Invalid char in CDATA 0xC") != std::string::npos;
    EXPECT_TRUE(connu) << ligne;
  }
}

TEST_F(note_navigateur, html_note_is_pure_ascii) {
  const std::string note = lire_fichier(ecrire_note());
  std::size_t hors_ascii = 0;
  for (const char c : note) hors_ascii += static_cast<unsigned char>(c) > 127;
  EXPECT_EQ(hors_ascii, 0u);
  EXPECT_NE(note.find(texte_hors_liste_html), std::string::npos);
  // The text note keeps the program's own bytes.
  EXPECT_NE(lire_fichier(dossier / "calcul.txt").find(texte_hors_liste), std::string::npos);
}

TEST_F(note_navigateur, table_of_contents_opens_and_closes_on_a_click) {
  const fs::path note = ecrire_note();
  // The harness is the note itself with a first script that records the page's errors
  // and, once loaded, clicks the expander of entry 2 twice.
  const std::string harnais =
      "<script>\n"
      "var erreurs = [];\n"
      "window.addEventListener('error', function (e) { erreurs.push(e.message); });\n"
      "window.addEventListener('load', function () {\n"
      "  var r = [];\n"
      "  var liste = document.getElementById('sc2');\n"
      "  var bouton = document.querySelector(\"span[onclick*=\\\"'sc2'\\\"]\");\n"
      "  r.push('avant=' + getComputedStyle(liste).display);\n"
      "  bouton.click();\n"
      "  r.push('ouvert=' + getComputedStyle(liste).display);\n"
      "  bouton.click();\n"
      "  r.push('ferme=' + getComputedStyle(liste).display);\n"
      "  r.push('fonction=' + typeof expandcontent);\n"
      "  r.push('erreurs=' + erreurs.length + ':' + erreurs.join('|'));\n"
      "  var d = document.createElement('div');\n"
      "  d.id = 'resultat';\n"
      "  d.textContent = r.join(';');\n"
      "  document.body.appendChild(d);\n"
      "});\n"
      "</script>\n";
  const fs::path page = dossier / "harnais.html";
  {
    std::ofstream f(page, std::ios::binary);
    f << harnais << lire_fichier(note);
  }
  const int statut = chromium(page, {"--dump-dom"}, dossier / "dom.html");
  ASSERT_NE(statut, -1) << "chromium is missing (Debian package chromium)";
  const std::string dom = lire_fichier(dossier / "dom.html");
  const std::size_t debut = dom.find("<div id=\"resultat\">");
  ASSERT_NE(debut, std::string::npos) << dom;
  const std::size_t fin = dom.find("</div>", debut);
  EXPECT_EQ(dom.substr(debut + 19, fin - debut - 19),
            "avant=none;ouvert=block;ferme=none;fonction=function;erreurs=0:");
}

TEST_F(note_navigateur, chart_embedded_in_the_note_is_visible) {
  // The chart of a parabola-rectangle law, drawn into the drawing folder.
  const fs::path dessin = dossier / "Svg_calcul" / "Loi_1_1010.svg";
  fs::create_directories(dessin.parent_path());
  utl_04_tableau loi;
  for (int i = 0; i <= 35; ++i) {
    const double eps = 0.0001 * i;
    const double r = 1 - eps / 0.002;
    loi.push_back({eps, eps < 0.002 ? 20 * (1 - r * r) : 20});
  }
  constexpr int unite_dessin = 11;
  ASSERT_TRUE(unite_ouvrir_ecriture(unite_dessin, dessin));
  const std::array<int, 2> taille = utl_04_editer_graphique_svg(
      loi, {"Loi ELU"}, unite_dessin, {.opt_label_axe_x = "Eps", .opt_label_axe_y = "Sig"});
  unite_fermer(unite_dessin);

  // A note that shows it right after its first title.
  const fs::path note = dossier / "calcul.html";
  ASSERT_TRUE(unite_ouvrir_ecriture(unite_note_html, note));
  initialiser_comme_le_programme();
  utl_02_etat().glb_edition_txt = false;
  utl_02_ecrire_entete(1, {.opt_titre = "Calcul VOK version 7.06", .opt_sous_titre = "Note de calcul"});
  utl_02_ecrire_titre("Loi ELU", 1);
  utl_02_ecrire_inclusion_objet_html("Svg_calcul/Loi_1_1010.svg", taille);
  utl_02_finaliser();
  unites_reinitialiser();

  // Two screenshots, with the drawing and without it. The curve is the palette's first
  // colour, pure blue, which nothing else of the page uses.
  const std::string fenetre = "--window-size=1400,1000";
  const fs::path avec = dossier / "avec.png";
  const fs::path sans = dossier / "sans.png";
  ASSERT_NE(chromium(note, {fenetre, "--screenshot=" + avec.string()}, dossier / "c1.log"), -1)
      << "chromium is missing (Debian package chromium)";
  fs::remove(dessin);
  chromium(note, {fenetre, "--screenshot=" + sans.string()}, dossier / "c2.log");
  auto pixels_bleus = [](const outil_png::image& image) {
    std::size_t bleus = 0;
    for (const auto& p : image.pixels) bleus += p[2] > 200 && p[0] < 60 && p[1] < 60;
    return bleus;
  };
  const outil_png::image a = outil_png::lire(avec);
  const outil_png::image b = outil_png::lire(sans);
  ASSERT_EQ(a.largeur, 1400) << lire_fichier(dossier / "c1.log");
  ASSERT_EQ(b.largeur, 1400) << lire_fichier(dossier / "c2.log");
  EXPECT_GT(pixels_bleus(a), 300u);
  EXPECT_EQ(pixels_bleus(b), 0u);
}

}  // namespace
