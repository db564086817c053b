#pragma once
// Helpers that several whole-run tests share: pieces of data text, the example of phases,
// and what a finished run leaves.

#include <string>

#include "support/lignes.h"

/// The concrete B30 (a C30 without prestress) of the shape and section tests.
inline const std::string beton = "MATE BETO B30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n";

/// A situation block of the service situation holding `contenu`.
inline std::string situation(const std::string& contenu) {
  return "SITU EXPL SERV TITR 'S' " + contenu + " FIN_SITU";
}

/// The data file of the example of construction phases.
inline std::string exemple_phases() {
  return lire_fichier(dossier_source() / "examples" / "phases.vok");
}

/// The line of standard output that ends a run.
inline const std::string ligne_terminee = " Execution de Vok terminee";

/// The HTML note is finished when it has its closing tag.
inline bool note_html_finie(const std::string& html) {
  return html.find("</html>") != std::string::npos;
}
