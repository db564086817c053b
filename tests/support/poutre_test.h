#pragma once
// The test beams of the run and verification tests, as data text.

#include <charconv>
#include <string>

/// Concrete C30 (f_cd = 30 / 1.5 = 20 MPa) and a B500 class B steel with a horizontal
/// plateau (f_yd = 500 / 1.15, E = 200000 MPa) that carries compression.
inline const std::string materiaux_poutre =
    "MATE BETO C30 TITR 'Beton' FCK 30 PREC NON FIN_MATE\n"
    "MATE ACIE B500 TITR 'Acier' FYK 500 TYPE T_B CONF OUI\n"
    "  SITU EXPL SERV TITR 'Service' ELU PARF FIN_SITU\n"
    "FIN_MATE\n";

/// The beam: 0.30 m wide, 0.50 m deep, centred on the origin; 3 bars of 16 mm at
/// z = -0.19 (d = 0.44); `barres_hautes` adds 2 bars of 16 mm at z = +0.19.
inline std::string section_poutre(bool barres_hautes = false) {
  std::string s =
      "SECT S1 TITR 'Poutre'\n"
      " CONT C1 TITR 'Beton' MATE C30\n"
      "  POIN NUME 1 Y -0.15 Z -0.25 NUME 2 Y 0.15 Z -0.25 NUME 3 Y 0.15 Z 0.25\n"
      "       NUME 4 Y -0.15 Z 0.25 FIN_POIN\n"
      "  FERR INF TITR 'Bas' MATE B500 DIAM 16\n"
      "   POIN NUME 11 Y -0.09 Z -0.19 NUME 12 Y 0.0 Z -0.19 NUME 13 Y 0.09 Z -0.19 FIN_POIN\n"
      "  FIN_FERR\n";
  if (barres_hautes)
    s += "  FERR SUP TITR 'Haut' MATE B500 DIAM 16\n"
         "   POIN NUME 21 Y -0.07 Z 0.19 NUME 22 Y 0.07 Z 0.19 FIN_POIN\n"
         "  FIN_FERR\n";
  return s + " FIN_CONT\nFIN_SECT\n";
}

/// A coordinate written in double precision ("D" exponent), so that the reader keeps it to
/// the last digit: the shortest text that reads back as `v`.
inline std::string coordonnee_double(double v) {
  char t[64];
  const auto fin = std::to_chars(t, t + sizeof t, v).ptr;
  std::string texte(t, fin);
  if (texte.find_first_of(".e") == std::string::npos) texte += ".";
  if (const auto e = texte.find('e'); e != std::string::npos) {
    texte[e] = 'D';
    return texte;
  }
  return texte + "D0";
}

/// The beam of `section_poutre` (bottom bars only) moved by (`dy`, `dz`) m, its
/// coordinates written in double precision.
inline std::string section_poutre_decalee(double dy, double dz) {
  const auto point = [&](int numero, double y, double z) {
    return " NUME " + std::to_string(numero) + " Y " + coordonnee_double(dy + y) + " Z " +
           coordonnee_double(dz + z) + "\n";
  };
  return "SECT S1 TITR 'Poutre'\n"
         " CONT C1 TITR 'Beton' MATE C30\n"
         "  POIN\n" +
         point(1, -0.15, -0.25) + point(2, 0.15, -0.25) + point(3, 0.15, 0.25) + point(4, -0.15, 0.25) +
         "  FIN_POIN\n"
         "  FERR INF TITR 'Bas' MATE B500 DIAM 16\n"
         "   POIN\n" +
         point(11, -0.09, -0.19) + point(12, 0.0, -0.19) + point(13, 0.09, -0.19) +
         "   FIN_POIN\n"
         "  FIN_FERR\n"
         " FIN_CONT\n"
         "FIN_SECT\n";
}

/// The data file head of the beam S1, 0.25 x 0.5 with three bars of 16 mm at z = -0.19:
/// its materials B30 and HA500 and its section, the outline given by the lines `contour`
/// (indent and line ends included).
inline std::string poutre_s1(const std::string& contour) {
  return "VOK\n"
         "MATE BETO B30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
         "MATE ACIE HA500 TITR 'B500' FYK 500 FIN_MATE\n"
         "SECT S1 TITR 'Poutre'\n"
         "  CONT C1 TITR 'Beton' MATE B30\n" +
         contour +
         "    FERR A1 TITR 'Aciers' MATE HA500 DIAM 16\n"
         "      POIN DROI Y_OR -0.07 Z_OR -0.19 Y_EX 0.07 Z_EX -0.19 NOMB 3 NUME 11 FIN_DROI FIN_POIN\n"
         "    FIN_FERR\n"
         "  FIN_CONT\n"
         "FIN_SECT\n";
}

/// The data file of a 0.4 x 0.8 m beam P of prestressed concrete C40 with one 150 mm2
/// strand C1 at point 31 (its lines `cable`, indent and line ends included) and two bars
/// of 16 mm, after the run options `options`, up to the end of its load set L at ELS_CAR
/// in the geometric frame: G (My 0.01 MN.m), P (N 0.1 MN, the strand tensioned to
/// 1100 MPa and injected) and Q (My 0.005 MN.m).
inline std::string poutre_precontrainte_chargee(const std::string& options, const std::string& cable) {
  return "VOK\n" + options +
         "MATE BETO C40 TITR 'C40' FCK 40 PREC OUI FIN_MATE\n"
         "MATE ACIE HA TITR 'B500' FYK 500 FIN_MATE\n"
         "MATE PREC T15 TITR 'T15S' FP01 1500 FPK 1770 FIN_MATE\n"
         "SECT P TITR 'Poutre'\n"
         " CONT B TITR 'Beton' MATE C40\n"
         "  POIN NUME 1 Y 0 Z 0 NUME 2 Y 0.4 Z 0 NUME 3 Y 0.4 Z 0.8 NUME 4 Y 0 Z 0.8 FIN_POIN\n" +
         cable +
         "  FERR F TITR 'Aciers' MATE HA DIAM 16 POIN NUME 11 Y 0.05 Z 0.05 NUME 12 Y 0.35 Z 0.05 FIN_POIN\n"
         "  FIN_FERR\n"
         " FIN_CONT\n"
         "FIN_SECT\n"
         "SOLL L SECT P TITR 'Service' REPE GEOM PREC TOTA POST\n"
         " ETAT ELS CARA SITU SERV A_PO\n"
         "  EFFO G TITR 'G' MY 0.01 FIN_EFFO\n"
         "  EFFO P TITR 'P' N 0.1 TENS PREC C1 POIN 31 TENS 1100 INJE 1 FIN_TENS FIN_EFFO\n"
         "  EFFO Q TITR 'Q' MY 0.005 FIN_EFFO\n"
         " FIN_ETAT\n"
         "FIN_SOLL\n";
}
