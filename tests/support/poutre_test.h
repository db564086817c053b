#pragma once
// The test beams of the run and verification tests, as data text.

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
