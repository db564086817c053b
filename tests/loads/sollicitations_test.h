#pragma once
// Fixture of the load-set tests: the domain's fixture, the run's sections and load sets
// starting afresh, and the "MATE", "SECT" and "SOLL" commands of a data text run as the
// main loop runs them. `beton_arme` holds a concrete, a reinforcing steel and two
// reinforced-concrete sections, POUTRE and POTEAU.

#include <gtest/gtest.h>
#include "support/commandes_test.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "domain/domaine_test.h"
#include "domain/vok_gestion_materiau.h"
#include "loads/vok_gestion_sollicitations.h"
#include "reader/and_lire.h"
#include "section/vok_gestion_section.h"

/// The header of a command error, as written in the error file.
inline const std::string entete_erreur = " Erreur de commande : ";

/// "      - " + `message`: a command-error line as the error file holds it.
inline std::string ligne(const std::string& message) { return "      - " + message; }

/// `texte` cut or padded with blanks to 32 characters, as the run keeps its names.
inline std::string l32(const std::string& texte) { return cadrer(texte, 32); }

/// A reinforced-concrete rectangle 0.3 x 0.6 m with three bars, named `nom`.
inline std::string poutre_ba(const std::string& nom) {
  return "SECT " + nom +
         " TITR 'Poutre'\n"
         "  CONT BETON TITR 'Beton' MATE B30\n"
         "    POIN NUME 1 Y 0 Z 0 NUME 2 Y 0.3 Z 0 NUME 3 Y 0.3 Z 0.6 NUME 4 Y 0 Z 0.6 FIN_POIN\n"
         "    FERR INF TITR 'Aciers' MATE HA DIAM 20\n"
         "      POIN NUME 11 Y 0.05 Z 0.05 NUME 12 Y 0.15 Z 0.05 NUME 13 Y 0.25 Z 0.05 FIN_POIN\n"
         "    FIN_FERR\n"
         "  FIN_CONT\n"
         "FIN_SECT\n";
}

inline const std::string beton_arme =
    "MATE BETO B30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
    "MATE ACIE HA TITR 'B500' FYK 500 TYPE T_B FIN_MATE\n" +
    poutre_ba("POUTRE") + poutre_ba("POTEAU");

class sollicitations_test : public domaine_test {
 protected:
  void SetUp() override {
    domaine_test::SetUp();
    vok_gestion_section_reinitialiser();
    vok_gestion_sollicitations_reinitialiser();
  }
  void TearDown() override {
    vok_gestion_sollicitations_reinitialiser();
    vok_gestion_section_reinitialiser();
    domaine_test::TearDown();
  }

  /// Starts afresh within a test (a table's next case): states and captured channels.
  void recommencer() {
    TearDown();
    SetUp();
    console.str("");
    erreurs.str("");
  }

  /// Runs the "MATE", "SECT" and "SOLL" commands of `texte` up to the first command
  /// error; returns the error flag.
  bool executer(const std::string& texte) {
    donnees(texte + "\nFIN_CALC\n");
    return executer_commandes({{"MATE", vok_decoder_creer_materiau},
                               {"SECT", vok_decoder_creer_section},
                               {"SOLL", vok_decoder_sollicitations}});
  }

  /// Runs the reinforced-concrete materials and sections, then `texte`.
  bool executer_ba(const std::string& texte) { return executer(beton_arme + texte); }

  /// Runs a load set L1 of POUTRE with a title and a geometric frame, whose block also
  /// holds `corps`.
  bool soll_ba(const std::string& corps) {
    return executer_ba("SOLL L1 SECT POUTRE TITR 'Essai' REPE GEOM\n" + corps + "\nFIN_SOLL\n");
  }

  /// The load set `nom` of `section` (it must exist).
  static vok_sollicitations& soll(const std::string& nom = "L1", const std::string& section = "POUTRE") {
    vok_sollicitations* s = vok_get_pt_sollicitations(cadrer(section, 32), cadrer(nom, 32));
    if (s == nullptr) throw std::runtime_error("no load set " + nom);
    return *s;
  }

  /// The command-error and warning lines of the error file (the header and the lines
  /// whose dash follows five blanks or more), without the echo of the data.
  std::vector<std::string> erreurs_commande() const {
    std::vector<std::string> r;
    for (const std::string& l : lignes(erreurs)) {
      const std::size_t tiret = l.find_first_not_of(' ');
      if (l == entete_erreur ||
          (tiret != std::string::npos && tiret >= 5 && l.compare(tiret, 2, "- ") == 0))
        r.push_back(l);
    }
    return r;
  }
};
