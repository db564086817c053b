#pragma once
// Fixture of the section subsystem's tests: the domain's fixture, the run's sections
// starting afresh, materials registered directly by name and type, and the commands of a
// data text run as the main loop runs them.

#include <gtest/gtest.h>
#include "support/commandes_test.h"
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <string>
#include <utility>
#include <vector>

#include "base/chaines.h"
#include "domain/domaine_test.h"
#include "domain/vok_gestion_acier_ec.h"
#include "domain/vok_gestion_materiau.h"
#include "kernel/zn8_calculs.h"
#include "kernel/zn8_par_parametres.h"
#include "reader/and_lire.h"
#include "driver/vok_utilit.h"
#include "section/vok_gestion_section.h"
#include "section/vok_gestion_section_edition.h"
#include "section/vok_gestion_zone.h"

/// The header of a command error, as written in the error file.
inline const std::string entete_erreur = " Erreur de commande : ";

/// The points of the unit square (m), numbered 1 to 4 anticlockwise from the origin.
inline const std::string carre =
    "POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 1 Z 1 NUME 4 Y 0 Z 1 FIN_POIN";

/// A point expected in a zone: its user number and its coordinates (m).
struct attendu_point {
  int numero;
  double y, z;
};

/// The zone's points must be these, in order, to within `tolerance`.
inline void verifier_points(const vok_zone& z, const std::vector<attendu_point>& attendu,
                            double tolerance = 0.0) {
  std::vector<attendu_point> lus;
  for (int i = 1; i <= z.m_les_points_zone.nombre(); ++i) {
    const vok_point& p = z.m_les_points_zone.consulter<vok_point>(i);
    lus.push_back({p.m_numero_point, p.m_y, p.m_z});
  }
  ASSERT_EQ(lus.size(), attendu.size());
  for (std::size_t i = 0; i < lus.size(); ++i) {
    EXPECT_EQ(lus[i].numero, attendu[i].numero) << i;
    EXPECT_NEAR(lus[i].y, attendu[i].y, tolerance) << "point " << attendu[i].numero;
    EXPECT_NEAR(lus[i].z, attendu[i].z, tolerance) << "point " << attendu[i].numero;
  }
}

/// The points numbered `premier` to `premier` + count - 1 with the coordinates `yz` (m).
inline std::vector<attendu_point> numerotes(int premier,
                                            const std::vector<std::pair<double, double>>& yz) {
  std::vector<attendu_point> r;
  for (const auto& [y, z] : yz) r.push_back({premier++, y, z});
  return r;
}

/// The gross characteristics of a section read back from the kernel: centroid (m),
/// principal angle (radians), area (m2) and principal inertias (m4).
struct caracteristiques_section {
  double yg = 0, zg = 0, alpha = 0, aire = 0, iy = 0, iz = 0;
};

class section_test : public domaine_test {
 protected:
  void SetUp() override {
    domaine_test::SetUp();
    vok_gestion_section_reinitialiser();
    vok_gestion_section_edition_reinitialiser();
    // The section report draws into the drawing folder of a data file of its own, in a
    // folder made for this process alone: the same test may run at the same time from
    // another build tree, and /tmp is shared. A test that sets up again per case (a
    // table) leaves the folder of its previous set-up first.
    retirer_dossier_run();
    std::string modele = (std::filesystem::temp_directory_path() / "vok_section_XXXXXX").string();
    ASSERT_NE(mkdtemp(modele.data()), nullptr);
    dossier_run = modele;
    std::filesystem::create_directories(dossier_run / "Svg_calc");
    vok_fixer_noms_fichiers((dossier_run / "calc.vok").string());
    // Materials by type code: 1 reinforced concrete, 3 reinforcing steel, 4 prestressing
    // steel, 5 user-defined, 6 structural steel.
    materiau("B30", 1);
    materiau("HA", 3);
    materiau("T15", 4);
    materiau("SPE", 5);
    materiau("S355", 6);
  }
  void TearDown() override {
    vok_gestion_section_reinitialiser();
    vok_gestion_section_edition_reinitialiser();
    vok_utilit_reinitialiser();
    retirer_dossier_run();
    domaine_test::TearDown();
  }

  std::filesystem::path dossier_run;  ///< holds the drawing folder Svg_calc

  void retirer_dossier_run() {
    if (dossier_run.empty()) return;
    std::error_code ignoree;
    std::filesystem::remove_all(dossier_run, ignoree);
    dossier_run.clear();
  }

  /// Registers a material of that name and type code at the end of the run's list.
  static void materiau(const std::string& nom, int type) {
    vok_gestion_materiau_etat& g = vok_gestion_materiau();
    if (g.premier_materiau) {
      g.vok_mod_les_materiaux.creer("Vok_Mod_Les_materiaux", vok_materiau_acier_ec{}, 10, true);
      g.premier_materiau = false;
    }
    vok_materiau_acier_ec m;
    m.set_nom_materiau(nom);
    m.set_type_materiau(type);
    m.set_numero_materiau_zn8(g.vok_mod_les_materiaux.nombre() + 1);
    g.vok_mod_les_materiaux.ajouter(m);
  }

  /// `texte` broken into lines of at most 100 characters at blanks outside quotes (the
  /// reader ignores what follows the 200th character of a line).
  static std::string en_lignes(const std::string& texte) {
    std::string r;
    std::size_t debut_ligne = 0;
    bool dans_chaine = false;
    for (char c : texte) {
      if (c == '\'') dans_chaine = !dans_chaine;
      if (c == ' ' && !dans_chaine && r.size() - debut_ligne >= 100) {
        r += '\n';
        debut_ligne = r.size();
        continue;
      }
      r += c;
      if (c == '\n') debut_ligne = r.size();
    }
    return r;
  }

  /// Runs the "SECT" and "EDIT" commands of `texte` (with their words) up to the first
  /// command error; returns the error flag.
  bool executer(const std::string& texte) {
    donnees(en_lignes(texte) + "\nFIN_CALC\n");
    return executer_commandes(
        {{"SECT", vok_decoder_creer_section}, {"EDIT", [](bool& erco) {
                                                 std::string mot;  // the word after "EDIT"
                                                 and_lire_deb_nom(mot, 4, erco);
                                                 vok_editer_dessiner_sections(erco);
                                               }}});
  }

  /// Runs one section "S" whose block holds `bloc`, with a title; returns the error flag.
  bool section_s(const std::string& bloc) {
    return executer("SECT S TITR 'Essai' " + bloc + " FIN_SECT");
  }

  /// Runs one section "S" with a concrete contour "C" (a title and the material B30)
  /// holding `bloc`; returns the error flag.
  bool contour(const std::string& bloc) {
    return section_s("CONT C TITR 'c' MATE B30 " + bloc + " FIN_CONT");
  }

  /// The section of that name (it must exist).
  static vok_section& section(const std::string& nom = "S") {
    vok_section* s = vok_get_pt_section(nom);
    if (s == nullptr) throw std::runtime_error("no section " + nom);
    return *s;
  }

  /// The gross characteristics of section `nom` with every zone active; the kernel
  /// must accept the request.
  static caracteristiques_section caracteristiques_brutes(const std::string& nom = "S") {
    vok_activer_section(nom);
    caracteristiques_section c;
    zn8_statut ier{};
    zn8_caracteristiques_mecaniques(vok_get_numero_zn8_section(nom), zn8_par_etat_lim_brut, c.yg, c.zg,
                                    c.alpha, c.aire, c.iy, c.iz, std::nullopt, ier);
    EXPECT_EQ(ier[0], 0);
    return c;
  }

  /// The zone reached from the section `S` by the names of `chemin`, one per level.
  static vok_zone& zone(const std::vector<std::string>& chemin) {
    vok_zone_generalisee* z = &section();
    for (const std::string& nom : chemin) {
      vok_zone_generalisee* fille = nullptr;
      for (int i = 1; i <= z->m_les_zones.nombre(); ++i) {
        vok_zone* candidate = vok_cp_zone(z->m_les_zones.consulter(i));
        if (candidate != nullptr && candidate->get_nom_zone() == cadrer(nom, 32)) fille = candidate;
      }
      if (fille == nullptr) throw std::runtime_error("no zone " + nom);
      z = fille;
    }
    return dynamic_cast<vok_zone&>(*z);
  }

  /// The last `n` command-error and warning lines of the error file (the header and the
  /// lines whose dash follows five blanks or more), without the echo of the data.
  std::vector<std::string> fin_erreurs(std::size_t n) const {
    std::vector<std::string> r;
    for (const std::string& l : lignes(erreurs)) {
      const std::size_t tiret = l.find_first_not_of(' ');
      if (l == entete_erreur ||
          (tiret != std::string::npos && tiret >= 5 && l.compare(tiret, 2, "- ") == 0))
        r.push_back(l);
    }
    return {r.end() - static_cast<std::ptrdiff_t>(std::min(n, r.size())), r.end()};
  }

  /// The error file must end with one command-error header followed by `messages`; a
  /// failure names `donnees`.
  void verifier_fin_erreurs(const std::vector<std::string>& messages, const std::string& donnees) const {
    std::vector<std::string> attendu = {entete_erreur};
    attendu.insert(attendu.end(), messages.begin(), messages.end());
    EXPECT_EQ(fin_erreurs(attendu.size()), attendu) << donnees;
  }
};
