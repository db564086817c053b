#pragma once
// Fixture of the shear drawings' tests: the shear fixture with the notes captured
// (text and HTML) and the drawing folder of the section fixture, and readers of the
// elements of a drawing file (pixel coordinates as written).

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "base/unites.h"
#include "report/utl_02_ecriture_resu.h"
#include "report/utl_04_dessin.h"
#include "shear/cisaillement_test.h"
#include "support/lignes.h"

class dessin_cisaillement_test : public cisaillement_test {
 protected:
  void SetUp() override {
    cisaillement_test::SetUp();
    utl_02_reinitialiser_etat();
    utl_04_reinitialiser();
    unite_connecter(unite_note_texte, txt);
    unite_connecter(unite_note_html, html);
    utl_02_initialiser_vok(true, true);
  }
  void TearDown() override {
    unite_fermer(unite_note_texte);
    unite_fermer(unite_note_html);
    utl_02_reinitialiser_etat();
    utl_04_reinitialiser();
    cisaillement_test::TearDown();
  }

  /// The non-blank lines of the text note, stripped.
  std::vector<std::string> note() const {
    std::vector<std::string> r;
    for (const std::string& l : lignes(txt))
      if (!sans_blancs(l).empty()) r.emplace_back(sans_blancs(l));
    return r;
  }

  /// The drawing file `nom` of the drawing folder ("" when there is none).
  std::string dessin(const std::string& nom) const {
    return lire_fichier(dossier_run / "Svg_calc" / nom);
  }

  /// The names of the drawing folder's files, sorted.
  std::vector<std::string> dessins() const {
    std::vector<std::string> r;
    for (const auto& e : std::filesystem::directory_iterator(dossier_run / "Svg_calc"))
      r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
  }

  /// The document size (width, height) of a drawing, in pixels.
  static std::array<int, 2> taille(const std::string& svg) {
    std::smatch m;
    if (!std::regex_search(svg, m, std::regex("<svg height='(\\d+)' width='(\\d+)'"))) return {-1, -1};
    return {std::stoi(m[2]), std::stoi(m[1])};
  }

  /// The size (width, height) of the drawing object embedded in the HTML note, in pixels.
  std::array<int, 2> taille_objet() const {
    std::smatch m;
    const std::string h = html.str();
    if (!std::regex_search(h, m, std::regex("width  = '\\s*(\\d+)'  \\n height = '\\s*(\\d+)'")))
      return {-1, -1};
    return {std::stoi(m[1]), std::stoi(m[2])};
  }

  /// A text element: its anchor point (pixels) and its text.
  struct texte_svg {
    double x, y;
    std::string texte;
  };
  static std::vector<texte_svg> textes(const std::string& svg) {
    std::vector<texte_svg> r;
    const std::regex motif("<text x='([-0-9.]+)' y='([-0-9.]+)'[^>]*> ([^<]*)</text>");
    for (std::sregex_iterator i(svg.begin(), svg.end(), motif), fin; i != fin; ++i)
      r.push_back({std::stod((*i)[1]), std::stod((*i)[2]), (*i)[3]});
    return r;
  }

  /// A filled path: its points (pixels) and its fill colour as written ("rgb(...)").
  struct chemin_svg {
    std::vector<std::array<double, 2>> points;
    std::string remplissage;
  };
  static std::vector<chemin_svg> chemins(const std::string& svg) {
    std::vector<chemin_svg> r;
    const std::regex motif("<path d=\"M([^Z\"]*)Z\"\\s*fill=\"([^\"]*)\"");
    const std::regex point("([-0-9.]+) ([-0-9.]+)");
    for (std::sregex_iterator i(svg.begin(), svg.end(), motif), fin; i != fin; ++i) {
      chemin_svg c;
      const std::string d = (*i)[1];
      for (std::sregex_iterator j(d.begin(), d.end(), point); j != fin; ++j)
        c.points.push_back({std::stod((*j)[1]), std::stod((*j)[2])});
      c.remplissage = (*i)[2];
      r.push_back(c);
    }
    return r;
  }

  /// A line element: its two ends (pixels) and its colour as written.
  struct ligne_svg {
    double x1, y1, x2, y2;
    std::string couleur;
  };
  static std::vector<ligne_svg> lignes_dessin(const std::string& svg) {
    std::vector<ligne_svg> r;
    const std::regex motif(
        "<line x1='([-0-9.]+)' y1='([-0-9.]+)' x2='([-0-9.]+)' y2='([-0-9.]+)' style='stroke:([^;]*);");
    for (std::sregex_iterator i(svg.begin(), svg.end(), motif), fin; i != fin; ++i)
      r.push_back(
          {std::stod((*i)[1]), std::stod((*i)[2]), std::stod((*i)[3]), std::stod((*i)[4]), (*i)[5]});
    return r;
  }

  std::ostringstream txt, html;
};
