// Whole runs of the shear command "CISA": its reading, the checks of the section and the
// stops of the calculation, each with its message and exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "report/outil_png.h"
#include "report/outil_xml.h"
#include "support/execution_vok.h"

namespace {

const std::string materiaux_cisaillement =
    "MATE CHAR S355 TITR 'S355' FY 355. FU 490. FIN_MATE\n"
    "MATE BETO B30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
    "MATE SPEC T15 TITR 'Toron' SITU EXPL SERV TITR 's' ELU INTE EPSI -1. FIN_INTE\n"
    "  INTE EPSI 0. A1 195000. FIN_INTE FIN_LOI FIN_SITU FIN_MATE\n";

// A steel frame `nom` of two plates meeting at a corner, its points numbered from `no`.
std::string charpente(const std::string& nom, int no) {
  const std::string a = std::to_string(no), b = std::to_string(no + 1), c = std::to_string(no + 2);
  return "  CHAR " + nom + " TITR 't' MATE S355\n    POIN NUME " + a + " Y 0 Z 0 NUME " + b +
         " Y 1 Z 0 NUME " + c + " Y 1 Z 1 FIN_POIN\n    PROF NUME " + a + " ORIG " + a + " EXTR " + b +
         " EPAI 10 NUME " + b + " ORIG " + b + " EXTR " + c + " EPAI 10 FIN_PROF\n  FIN_CHAR\n";
}

// A concrete contour `nom`, its points numbered from `no`.
std::string contour(const std::string& nom, int no) {
  const std::string a = std::to_string(no), b = std::to_string(no + 1), c = std::to_string(no + 2);
  return "  CONT " + nom + " TITR 'c' MATE B30\n    POIN NUME " + a + " Y 0 Z 2 NUME " + b +
         " Y 1 Z 2 NUME " + c + " Y 1 Z 3 FIN_POIN\n  FIN_CONT\n";
}

// The data file: the materials, the section S made of `zones`, then `commandes`.
std::string donnees(const std::string& zones, const std::string& commandes) {
  return "VOK\n" + materiaux_cisaillement + "SECT S TITR 's'\n" + zones + "FIN_SECT\n" + commandes +
         "FIN_CALC\n";
}

class vok_cisaillement : public execution_vok {
 protected:
  // A successful run of `commandes` on the section of `zones`.
  void attendre_succes(const std::string& zones, const std::string& commandes) const {
    const resultat_vok r = lancer_donnees(donnees(zones, commandes));
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(lignes("calc.err").back(), " Execution de Vok terminee");
  }
};

TEST_F(vok_cisaillement, a_frame_section_runs_with_or_without_loads) {
  attendre_succes(charpente("T", 1), "CISA SECT S FIN_CISA\n");
  // "EFFORT" counts by its first four letters; the command may name the section twice.
  attendre_succes(charpente("T", 1),
                  "CISA SECT S TITR 'Cisaillement' REPE BRUT DISC 0.25\n"
                  "  EFFORT 'E1' FY 0.1 FZ 0.2 MX 0.01 EFFO 'E2' FY 0 FZ 0 MX 1 FIN_CISA\n"
                  "CISA SECT S REPE GEOM EFFO 'E3' FY 1 FZ 0 MX 0 FIN_CISA\n");
}

TEST_F(vok_cisaillement, reading_errors_are_command_errors) {
  struct cas {
    std::string cisa;
    std::vector<std::string> messages;
  };
  const std::vector<cas> cas_ = {
      {"CISA TITR 'x' FIN_CISA", {"      -  Mot clef  TITR incorrect dans ce contexte"}},
      {"CISA SECT POUTRE FIN_CISA", {"      - Section non definie : POUTRE"}},
      {"CISA SECT S DISC 0 FIN_CISA", {"      - Pas de discretisiation n\xE9gatif"}},
      {"CISA SECT S DISC -1 FIN_CISA", {"      - Pas de discretisiation n\xE9gatif"}},
      {"CISA SECT S REPE BRUT REPE GEOM FIN_CISA", {"        - Repetition interdite du mot clef:REPE"}},
      {"CISA SECT S TITR 'a' TITR 'b' FIN_CISA", {"        - Repetition interdite du mot clef:TITR"}},
      {"CISA SECT S DISC 1 DISC 2 FIN_CISA", {"        - Repetition interdite du mot clef:DISC"}},
      {"CISA SECT S REPE LOCA FIN_CISA", {"      -  Mot clef  LOCA incorrect dans ce contexte"}},
      {"CISA SECT S EFFO 'E' FYY 1 FZ 0 MX 0 FIN_CISA",
       {"      -  Mot clef  FYY  incorrect dans ce contexte"}},
      {"CISA SECT S EFFO 'E' FY 1 MX 0 FZ 0 FIN_CISA",
       {"      -  Mot clef  MX   incorrect dans ce contexte"}},
      {"CISA SECT S SOLL 'E' FIN_CISA", {"      -  Mot clef  SOLL incorrect dans ce contexte"}},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.cisa);
    attendre_erreur(lancer_donnees(donnees(charpente("T", 1), c.cisa + "\n")), c.messages);
  }
}

// A frame point that no plate reaches, or a plate given twice, used to stop the run inside
// the solver with no command error and the notes unfinished. Both are command errors
// naming the point or the plates, the notes finished as after any command error.
TEST_F(vok_cisaillement, a_free_frame_point_or_a_plate_given_twice_is_a_command_error) {
  // A frame of points 1, 2, 3 and plates 1 (1 to 2) and 2 (2 to 3), with `points` and
  // `plaques` added.
  const auto cadre = [](const std::string& points, const std::string& plaques) {
    return "  CHAR T TITR 't' MATE S355\n    POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 1 Z 1 " +
           points + " FIN_POIN\n    PROF NUME 1 ORIG 1 EXTR 2 EPAI 10 NUME 2 ORIG 2 EXTR 3 EPAI 10 " +
           plaques + " FIN_PROF\n  FIN_CHAR\n";
  };
  struct cas {
    std::string nom, zones, message;
  };
  const cas table[] = {
      {"free point", cadre("NUME 4 Y 2 Z 2", ""),
       "      - Cisaillement/Torsion: point relie a aucune paroi : 4"},
      {"plate given twice", cadre("", "NUME 5 ORIG 1 EXTR 2 EPAI 10"),
       "      - Cisaillement/Torsion: parois joignant les memes points : 1 et 5 (points 1 et 2)"},
      {"plate given twice, reversed", cadre("", "NUME 5 ORIG 3 EXTR 2 EPAI 12"),
       "      - Cisaillement/Torsion: parois joignant les memes points : 2 et 5 (points 2 et 3)"},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.nom);
    const resultat_vok r =
        lancer_donnees(donnees(c.zones, "CISA SECT S REPE GEOM EFFO 'E' FY 1 FZ 0 MX 0 FIN_CISA\n"));
    attendre_erreur(r, {c.message});
    EXPECT_EQ(r.sortie.find("PREVENIR LE GESTIONNAIRE"), std::string::npos) << r.sortie;
    EXPECT_NE(lire("calc.html").find("</html>"), std::string::npos);
  }
}

TEST_F(vok_cisaillement, a_wrong_end_word_stops_the_run) {
  const resultat_vok r = lancer_donnees(donnees(charpente("T", 1), "CISA SECT S FIN_SECT\n"));
  EXPECT_EQ(r.statut, 1);
  const std::vector<std::string> attendu = {
      " Erreur de commande : ", "      - FIN_SECT Incorrect dans ce contexte - Attendu : FIN_CISA",
      " ARRET PREMATURE DE VOK"};
  EXPECT_EQ(dernieres_lignes(lignes("calc.err"), attendu.size()), attendu);
}

TEST_F(vok_cisaillement, sections_that_are_not_one_frame_or_one_contour_with_a_morphology_are_refused) {
  const std::string un =
      "      - Cisaillement/Torsion: La section ne doit comporter qu'une charpente exterieure ou bien "
      "qu'un contour";
  struct cas {
    std::string nom, zones;
    std::vector<std::string> messages;
  };
  const std::vector<cas> cas_ = {
      {"frame and contour", charpente("T", 1) + contour("C", 11), {un}},
      {"two contours and a frame",
       charpente("T", 1) + contour("C", 11) + contour("D", 21),
       {un, "      - Cisaillement/Torsion: La section ne doit comporter qu'un contour"}},
      {"contour without morphology",
       contour("C", 11),
       {"      - Cisaillement/Torsion: une morphologie doit etre associee au contour"}},
      {"two frames",
       charpente("T", 1) + charpente("U", 11),
       {"      - Cisaillement/Torsion: La section ne doit comporter qu'une charpente exterieure"}},
      // Cables alone are refused as a section already, before any command takes it.
      {"cables only",
       "  PREC P TITR 'p' MATE T15 AIRE 150 POIN NUME 1 Y 0 Z 0 FIN_POIN FIN_PREC\n",
       {"      - Aucun contour ni charpente dans la section : S"}},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.nom);
    attendre_erreur(lancer_donnees(donnees(c.zones, "CISA SECT S FIN_CISA\n")), c.messages);
  }
}

// The numbers of the note's lines that start with `debut`, each line's numbers in order.
std::vector<std::vector<double>> nombres_des_lignes(const std::vector<std::string>& note,
                                                    const std::string& debut) {
  std::vector<std::vector<double>> resultat;
  for (const std::string& ligne : note) {
    if (ligne.rfind(debut, 0) != 0) continue;
    std::istringstream flot(ligne.substr(debut.size()));
    std::vector<double> nombres;
    for (double x; flot >> x;) nombres.push_back(x);
    resultat.push_back(nombres);
  }
  return resultat;
}

TEST_F(vok_cisaillement, a_pure_torque_on_an_open_frame_gives_each_wall_its_open_wall_stress) {
  // An angle of two plates of 1 m, 10 mm thick, numbered 5 then 3: open, so the torque is
  // carried by the walls alone, tau = C e / K0 with K0 = sum of L e^3 / 3.
  const std::string angle =
      "  CHAR T TITR 't' MATE S355\n    POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 1 Z 1 FIN_POIN\n"
      "    PROF NUME 5 ORIG 1 EXTR 2 EPAI 10 NUME 3 ORIG 2 EXTR 3 EPAI 10 FIN_PROF\n  FIN_CHAR\n";
  const resultat_vok r = lancer_donnees(donnees(
      angle, "CISA SECT S REPE BRUT EFFO 'E1' FY 0 FZ 0 MX 1 EFFO 'E2' FY 0 FZ 0 MX 0.5 FIN_CISA\n"));
  ASSERT_EQ(r.statut, 0);
  const std::vector<std::string> note = lignes("calc.txt");
  const double k0 = 2 * 1 * std::pow(0.01, 3) / 3;
  const std::vector<std::vector<double>> parois = nombres_des_lignes(note, "    - ");
  // Per load: the four applied efforts, the two legend lines (no number), two walls, the footnote.
  std::vector<std::vector<double>> murs;
  for (const std::vector<double>& n : parois)
    if (n.size() == 6) murs.push_back(n);
  ASSERT_EQ(murs.size(), 4u);
  for (std::size_t i = 0; i < murs.size(); ++i) {
    SCOPED_TRACE(i);
    const double couple = i < 2 ? 1.0 : 0.5, tau = couple * 0.01 / k0;
    EXPECT_EQ(murs[i][0], i % 2 == 0 ? 5 : 3);
    EXPECT_NEAR(murs[i][1], 0, 1e-4);
    EXPECT_NEAR(murs[i][2], 0, 1e-4);
    EXPECT_NEAR(murs[i][3], -tau, 1e-4);
    EXPECT_NEAR(murs[i][4], tau, 1e-4);
    EXPECT_NEAR(murs[i][5], tau, 1e-4);
  }
  // Both walls reach the maximum: the later one is named; the second load starts afresh.
  std::vector<std::string> maxima;
  for (const std::string& ligne : note)
    if (ligne.rfind("    ==> Contrainte tangente maximale(**) :", 0) == 0) maxima.push_back(ligne);
  EXPECT_EQ(maxima, (std::vector<std::string>{
                        "    ==> Contrainte tangente maximale(**) :15000.0000     Pour la paroi:3",
                        "    ==> Contrainte tangente maximale(**) :7500.0000      Pour la paroi:3"}));
}

TEST_F(vok_cisaillement, stresses_too_wide_for_their_field_are_written_in_exponent_form) {
  // The angle above 10 km from the origin under a torque of 1000 (a couple, the same about
  // any point): tau = C e / K0 = 1000 x 0.01 / (2 x 0.01^3 / 3) = 1.5e7, wider than the
  // F12.4 of the stress columns, so written 0.15000E+08 rather than as asterisks.
  const std::string angle =
      "  CHAR T TITR 't' MATE S355\n"
      "    POIN NUME 1 Y 10000 Z 10000 NUME 2 Y 10001 Z 10000 NUME 3 Y 10001 Z 10001 FIN_POIN\n"
      "    PROF NUME 5 ORIG 1 EXTR 2 EPAI 10 NUME 3 ORIG 2 EXTR 3 EPAI 10 FIN_PROF\n  FIN_CHAR\n";
  const resultat_vok r =
      lancer_donnees(donnees(angle, "CISA SECT S REPE GEOM EFFO 'E1' FY 0 FZ 0 MX 1000 FIN_CISA\n"));
  ASSERT_EQ(r.statut, 0);
  const std::vector<std::string> note = lignes("calc.txt");
  const double tau = 1000 * 0.01 / (2 * std::pow(0.01, 3) / 3);
  std::vector<std::vector<double>> murs;
  for (const std::vector<double>& n : nombres_des_lignes(note, "    - "))
    if (n.size() == 6) murs.push_back(n);
  ASSERT_EQ(murs.size(), 2u);
  for (const std::vector<double>& m : murs) {
    EXPECT_NEAR(m[3], -tau, 1e-4 * tau);
    EXPECT_NEAR(m[4], tau, 1e-4 * tau);
    EXPECT_NEAR(m[5], tau, 1e-4 * tau);
  }
  const std::string maximum = "    ==> Contrainte tangente maximale(**) :0.15000E+08";
  EXPECT_EQ(std::count_if(note.begin(), note.end(),
                          [&](const std::string& l) { return l.rfind(maximum, 0) == 0; }),
            1);
  for (const std::string& l : note) {
    if (l.rfind("    - ", 0) == 0 || l.rfind("    ==> ", 0) == 0) {
      EXPECT_EQ(l.find("***"), std::string::npos) << l;
    }
  }
}

TEST_F(vok_cisaillement, geometric_loads_at_the_centroid_of_unturned_axes_are_the_principal_ones) {
  // A plate centred on the origin along y: the centroid is the origin, the axes unturned.
  const std::string tole =
      "  CHAR T TITR 't' MATE S355\n    POIN NUME 1 Y -0.5 Z 0 NUME 2 Y 0.5 Z 0 FIN_POIN\n"
      "    PROF NUME 1 ORIG 1 EXTR 2 EPAI 10 FIN_PROF\n  FIN_CHAR\n";
  const resultat_vok r =
      lancer_donnees(donnees(tole, "CISA SECT S REPE GEOM EFFO 'E' FY 0.25 FZ 0 MX 0.5 FIN_CISA\n"));
  ASSERT_EQ(r.statut, 0);
  const std::vector<std::string> note = lignes("calc.txt");
  std::vector<std::string> efforts;
  for (const std::string& ligne : note)
    for (const char* label : {"    - Fy =", "    - Fz =", "    - C  =", "    - Cg =", "    - Cc ="})
      if (ligne.rfind(label, 0) == 0) efforts.push_back(ligne);
  EXPECT_EQ(efforts, (std::vector<std::string>{
                         "    - Fy =0.2500", "    - Fz =0.0000", "    - C  =0.5000", "    - Fy =0.2500",
                         "    - Fz =0.0000", "    - Cg =0.5000", "    - Cc =0.5000"}));
  // The plate's parabolic flow peaks at its middle, 3 F / (2 L), over e: at the wall's
  // ends the shear flow is zero and only the open-wall torsion stress remains.
  const double k0 = 1 * std::pow(0.01, 3) / 3;
  const std::vector<std::vector<double>> parois = nombres_des_lignes(note, "    - ");
  std::vector<std::vector<double>> murs;
  for (const std::vector<double>& n : parois)
    if (n.size() == 6) murs.push_back(n);
  ASSERT_EQ(murs.size(), 1u);
  EXPECT_NEAR(murs[0][1], 0, 1e-4);
  EXPECT_NEAR(murs[0][2], 0, 1e-4);
  EXPECT_NEAR(murs[0][3], -0.5 * 0.01 / k0, 1e-4);
}

TEST_F(vok_cisaillement, the_listings_show_the_model_and_its_characteristics) {
  // An angle of two 1 m plates, 10 and 20 mm thick, meeting at point 2 (1, 0).
  const std::string angle =
      "  CHAR T TITR 't' MATE S355\n    POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 1 Z 1 FIN_POIN\n"
      "    PROF NUME 1 ORIG 1 EXTR 2 EPAI 10 NUME 2 ORIG 2 EXTR 3 EPAI 20 FIN_PROF\n  FIN_CHAR\n";
  ASSERT_EQ(lancer_donnees(donnees(angle, "CISA SECT S FIN_CISA\n")).statut, 0);
  const std::vector<std::string> note = lignes("calc.txt");
  const auto contient = [&](const std::string& ligne) {
    return std::find(note.begin(), note.end(), ligne) != note.end();
  };
  // Point: number in 8, 11 blanks, y in 14, 2 blanks, z in 14 (the note drops trailing blanks).
  EXPECT_TRUE(contient("    - 2       " + std::string(11, ' ') + "1.0000        " + "  " + "0.0000"));
  // Wall: number in 8, 14 blanks, its points in 8, 7 blanks and 8, 3 blanks, thicknesses in 14.
  EXPECT_TRUE(contient("    - 2       " + std::string(14, ' ') + "2       " + std::string(7, ' ') +
                       "3       " + "   " + "0.0200        " + "  " + "0.0200"));
  // Kt of an open section is K0 = sum of L e^3 / 3 = 3e-6 m4, in five significant digits;
  // the shear centre of an angle is the intersection of its legs.
  EXPECT_TRUE(contient("    - Inertie Torsion Totale              - Kt  : 0.30000E-05"));
  EXPECT_TRUE(contient("    - Centre Torsion en repere initial    - Y   : 1.0000"));
  const std::vector<std::vector<double>> z =
      nombres_des_lignes(note, "    - Centre Torsion en repere initial    - Z   : ");
  ASSERT_EQ(z.size(), 1u);
  EXPECT_NEAR(z[0][0], 0, 1e-4);
}

// A welded I: flanges 250 x 20 mm at z = 0 and 0.5 m, each made of two plates that meet
// the 12 mm web at its ends (mean lines, m).
const std::string profil_i =
    "  CHAR T TITR 't' MATE S355\n    POIN NUME 1 Y -0.125 Z 0 NUME 2 Y 0 Z 0 NUME 3 Y 0.125 Z 0\n"
    "      NUME 4 Y -0.125 Z 0.5 NUME 5 Y 0 Z 0.5 NUME 6 Y 0.125 Z 0.5 FIN_POIN\n"
    "    PROF NUME 1 ORIG 1 EXTR 2 EPAI 20 NUME 2 ORIG 2 EXTR 3 EPAI 20 NUME 3 ORIG 2 EXTR 5 EPAI 12\n"
    "      NUME 4 ORIG 4 EXTR 5 EPAI 20 NUME 5 ORIG 5 EXTR 6 EPAI 20 FIN_PROF\n  FIN_CHAR\n";

// The lines of the note between the line `debut` and the next line starting with `fin`.
std::vector<std::string> bloc(const std::vector<std::string>& note, const std::string& debut,
                              const std::string& fin) {
  const auto d = std::find(note.begin(), note.end(), debut);
  if (d == note.end()) return {};
  return {d + 1,
          std::find_if(d + 1, note.end(), [&](const std::string& l) { return l.rfind(fin, 0) == 0; })};
}

TEST_F(vok_cisaillement, the_stress_peak_inside_a_web_is_the_reported_maximum_whatever_the_step) {
  // V S / (I t) at the neutral axis, by hand:
  // - the I under V = 1 along z: I = 2 x 0.25 x 0.02 x 0.25^2 + 0.012 x 0.5^3 / 12 = 7.5e-4 m4,
  //   S = 0.25 x 0.02 x 0.25 + 0.012 x 0.25 x 0.125 = 1.625e-3 m3, tau = 180.5556 at 0.25 m
  //   up the web (at its ends 0.25 x 0.02 x 0.25 / (I t) = 138.8889);
  // - the I under V = -1 with a torque of 0.01 about its shear centre, the web's centre:
  //   the torsion stress of an open section, T t / K with K = sum of L e^3 / 3 =
  //   (0.5 x 0.02^3 + 0.5 x 0.012^3) / 3 = 1.62133e-6 m4, adds 0.01 x 0.012 / K = 74.0132 in
  //   the web, 254.5687 at its middle (212.9020 at its ends, 165.0219 in a flange where it
  //   meets the web: 41.6667 + 0.01 x 0.02 / K);
  // - a channel, web 0.4 m from (0, 0) to (0, 0.4), flanges 0.1 m towards +y, all 10 mm,
  //   under V = 0.01 along z through its shear centre (e = 3 b^2 / (h + 6 b) = 0.03 m behind
  //   the web, so a torque V x (-0.03) about the origin): I = 2 x 0.1 x 0.01 x 0.2^2 +
  //   0.01 x 0.4^3 / 12 = 1.33333e-4, S = 0.1 x 0.01 x 0.2 + 0.01 x 0.2 x 0.1 = 4e-4,
  //   tau = 3.0000 at 0.2 m along the web (1.5000 at its ends).
  const std::string u =
      "  CHAR T TITR 't' MATE S355\n    POIN NUME 1 Y 0.1 Z 0 NUME 2 Y 0 Z 0 NUME 3 Y 0 Z 0.4\n"
      "      NUME 4 Y 0.1 Z 0.4 FIN_POIN\n"
      "    PROF NUME 1 ORIG 2 EXTR 1 EPAI 10 NUME 2 ORIG 2 EXTR 3 EPAI 10 NUME 3 ORIG 3 EXTR 4 EPAI 10\n"
      "    FIN_PROF\n  FIN_CHAR\n";
  const std::string effort_i = "REPE GEOM EFFO 'V' FY 0 FZ 1 MX 0 FIN_CISA\n";
  struct cas {
    std::string nom, zones, cisa;
    std::string maximum;                 // the line of the maximum
    std::vector<std::string> interieur;  // the walls whose peak lies inside, with where
  };
  const std::string max = "    ==> Contrainte tangente maximale(**) :";
  const std::vector<cas> table = {
      {"I, one wall per plate",
       profil_i,
       "CISA SECT S " + effort_i,
       max + "180.5556       Pour la paroi:3",
       {"    - 3          180.5556         0.2500"}},
      // The web cut every 0.1 m: the peak lies 0.05 m into its third piece, wall 12.
      {"I cut every 0.1 m",
       profil_i,
       "CISA SECT S DISC 0.1 " + effort_i,
       max + "180.5556       Pour la paroi:12",
       {"    - 12         180.5556         0.0500"}},
      {"I, downward force and a torque",
       profil_i,
       "CISA SECT S REPE GEOM EFFO 'V' FY 0 FZ -1 MX 0.01 FIN_CISA\n",
       max + "254.5687       Pour la paroi:3",
       {"    - 3          254.5687         0.2500"}},
      {"channel",
       u,
       "CISA SECT S REPE GEOM EFFO 'V' FY 0 FZ 0.01 MX -0.0003 FIN_CISA\n",
       max + "3.0000         Pour la paroi:2",
       {"    - 2          3.0000           0.2000"}},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.nom);
    const resultat_vok r = lancer_donnees(donnees(c.zones, c.cisa));
    ASSERT_EQ(r.statut, 0) << r.sortie;
    const std::vector<std::string> note = lignes("calc.txt");
    EXPECT_EQ(bloc(note, "      Paroi     tau max(**) int.  abscisse(***)", "(***)"), c.interieur);
    EXPECT_NE(std::find(note.begin(), note.end(), c.maximum), note.end());
  }
}

TEST_F(vok_cisaillement, a_web_cut_at_its_peak_has_no_peak_inside_a_wall) {
  // Cut every 0.125 m the web has a junction point at its neutral axis, 0.25 m up: the
  // peak is an end value of two walls, the later one named.
  const resultat_vok r = lancer_donnees(
      donnees(profil_i, "CISA SECT S DISC 0.125 REPE GEOM EFFO 'V' FY 0 FZ 1 MX 0 FIN_CISA\n"));
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::vector<std::string> note = lignes("calc.txt");
  EXPECT_EQ(std::find(note.begin(), note.end(), "      Paroi     tau max(**) int.  abscisse(***)"),
            note.end());
  const std::vector<std::vector<double>> maximum =
      nombres_des_lignes(note, "    ==> Contrainte tangente maximale(**) :");
  ASSERT_EQ(maximum.size(), 1u);
  EXPECT_NEAR(maximum[0].at(0), 180.5556, 1e-4);
}

TEST_F(vok_cisaillement, the_stress_drawing_runs_through_the_peak_inside_the_web) {
  const resultat_vok r =
      lancer_donnees(donnees(profil_i, "CISA SECT S REPE GEOM EFFO 'V' FY 0 FZ 1 MX 0 FIN_CISA\n"));
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // Walls span y -0.125..0.125, z 0..0.5: with the margin of 0.05 and a fifth more each way
  // the world is y -0.245..0.245, z -0.17..0.67 on 466 x 800 pixels. The largest stress,
  // inside the web at (0, 0.25), is drawn a tenth of the extent (0.05 m) along the web's
  // normal (-1, 0): at (-0.05, 0.25), pixel (0.195 x 466 / 0.49, 0.42 x 800 / 0.84).
  const std::string svg = lire("Svg_calc/S_11_Tau Maximal.svg");
  EXPECT_NE(svg.find("\n  L185.449 400.000\n"), std::string::npos) << svg;
}

TEST_F(vok_cisaillement, the_section_constants_show_their_significant_digits) {
  // The I by hand: IY = 7.5e-4 m4; IZ = 2 x 0.02 x 0.25^3 / 12 = 5.2083e-5 m4; AY, the two
  // flanges' parabolic flows, 5/6 of their area 0.01 m2 = 8.3333e-3 m2; K0 = sum of
  // L e^3 / 3 = (2 x 0.25 x 0.02^3 + 0.5 x 0.012^3) / 3 = 1.6213e-6 m4; Iw = IZ h^2 / 4 =
  // 5.2083e-5 x 0.5^2 / 4 = 3.2552e-6 m6; Ipt = 2 x 0.02 x 0.25 x 0.25^2 (the flanges 0.25 m
  // from the shear centre, the web through it) = 6.25e-4 m4; K1, the torsion of closed
  // cells, is 0 for this open section (its rounding noise is not written).
  ASSERT_EQ(lancer_donnees(donnees(profil_i, "CISA SECT S FIN_CISA\n")).statut, 0);
  const std::vector<std::string> note = lignes("calc.txt");
  const std::string html = lire("calc.html");
  for (const char* ligne : {"    - Inertie Principale (*)              - IY  : 0.75000E-03",
                            "    - Inertie Principale (*)              - IZ  : 0.52083E-04",
                            "    - Section reduite principale          - AY  : 0.83333E-02",
                            "    - Inertie Torsion Antisymetrique      - K0  : 0.16213E-05",
                            "    - Inertie Torsion Symetrique          - K1  : 0.00000E+00",
                            "    - Inertie Sectorielle principale      - Iw  : 0.32552E-05",
                            "    - Inertie Polaire Tangente            - Ipt : 0.62500E-03"}) {
    EXPECT_NE(std::find(note.begin(), note.end(), ligne), note.end()) << ligne;
    // The HTML note lists the same values.
    const std::string element = "<li>" + std::string(ligne).substr(6) + "</li>";
    EXPECT_NE(html.find(element), std::string::npos) << element;
  }
}

TEST_F(vok_cisaillement, loads_without_a_frame_end_the_command_after_the_characteristics) {
  attendre_erreur(
      lancer_donnees(donnees(charpente("T", 1), "CISA SECT S EFFO 'E' FY 1 FZ 0 MX 0 FIN_CISA\n")),
      {"      - Cisaillement/Torsion: efforts appliques et  Repere non defini"});
}

TEST_F(vok_cisaillement, a_step_giving_more_than_4000_points_is_refused) {
  // Two plates of 1 m: a step of 0.5 mm gives 2 x 1999 new points and 4001 in all; a
  // step of 0.5003 mm 2 x 1998 and 3999.
  attendre_erreur(lancer_donnees(donnees(charpente("T", 1), "CISA SECT S DISC 0.0005D0 FIN_CISA\n")),
                  {"      - Cisaillement/Torsion: pas de discretisation trop petit"});
  attendre_succes(charpente("T", 1), "CISA SECT S DISC 0.0005003D0 FIN_CISA\n");
}

TEST_F(vok_cisaillement, without_disc_the_walls_are_cut_every_1000_m) {
  // One plate of 3999 km: 3999 pieces, 4000 points; of 4000 km: 4000 pieces, 4001 points.
  const auto tole = [](const std::string& longueur) {
    return "  CHAR T TITR 't' MATE S355 POIN NUME 1 Y 0 Z 0 NUME 2 Y " + longueur +
           " Z 0 FIN_POIN\n    PROF NUME 1 ORIG 1 EXTR 2 EPAI 10 FIN_PROF\n  FIN_CHAR\n";
  };
  attendre_succes(tole("3999000"), "CISA SECT S FIN_CISA\n");
  attendre_erreur(lancer_donnees(donnees(tole("4000000"), "CISA SECT S FIN_CISA\n")),
                  {"      - Cisaillement/Torsion: pas de discretisation trop petit"});
}

TEST_F(vok_cisaillement, walls_not_connected_stop_the_run_without_a_command_error) {
  const std::string deux_toles =
      "  CHAR T TITR 't' MATE S355\n"
      "    POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 0 Z 0.5 NUME 4 Y 1 Z 0.5 FIN_POIN\n"
      "    PROF NUME 1 ORIG 1 EXTR 2 EPAI 10 NUME 2 ORIG 3 EXTR 4 EPAI 10 FIN_PROF\n"
      "  FIN_CHAR\n";
  const resultat_vok r = lancer_donnees(
      donnees(deux_toles, "CISA SECT S REPE BRUT EFFO 'E' FY 1 FZ 0 MX 0 FIN_CISA\nTITR 'jamais lu'\n"));
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(
      dernieres_lignes(r.lignes(), 3),
      (std::vector<std::string>{
          " Avertissement:",
          "   -Cisaillement/Torsion - Erreur dans la definition des parois: Non connexite detectee",
          " FIN DE L EXECUTION"}));
  EXPECT_EQ(lire("calc.err").find("Erreur de commande"), std::string::npos);
  EXPECT_EQ(r.sortie.find("jamais lu"), std::string::npos);
  // The note sends the user to the error file, which tells why.
  EXPECT_NE(lire("calc.txt").find("voir le fichier calc.err"), std::string::npos);
  EXPECT_EQ(
      dernieres_lignes(lignes("calc.err"), 2),
      (std::vector<std::string>{
          " Avertissement:",
          "   -Cisaillement/Torsion - Erreur dans la definition des parois: Non connexite detectee"}));
}

// A frame section `nom`: an angle of two 10 mm plates, `ly` m along y then `lz` m up.
std::string section_angle(const std::string& nom, double ly, double lz) {
  const std::ostringstream y(std::to_string(ly)), z(std::to_string(lz));
  return "SECT " + nom +
         " TITR 'angle'\n  CHAR T TITR 't' MATE S355\n    POIN NUME 1 Y 0 Z 0 NUME 2 Y " + y.str() +
         " Z 0 NUME 3 Y " + y.str() + " Z " + z.str() +
         " FIN_POIN\n    PROF NUME 1 ORIG 1 EXTR 2 EPAI 10 NUME 2 ORIG 2 EXTR 3 EPAI 10 FIN_PROF\n  FIN_CHAR\nFIN_SECT\n";
}

// The drawing files that the HTML note embeds or links, in the order of the note.
std::vector<std::string> references_dessins(const std::string& html) {
  std::vector<std::string> r;
  const std::regex motif("(?:<object data = '|<a href=')Svg_calc/([^']*)'");
  for (std::sregex_iterator i(html.begin(), html.end(), motif), fin; i != fin; ++i) r.push_back((*i)[1]);
  // The object is written twice, for two kinds of browser.
  r.erase(std::unique(r.begin(), r.end()), r.end());
  return r;
}

TEST_F(vok_cisaillement, sections_s11_then_s1_keep_every_drawing_apart) {
  // S11 is wide (4 m by 1 m), S1 tall (1 m by 4 m): each drawing shows its own shape.
  const resultat_vok r = lancer_donnees("VOK\n" + materiaux_cisaillement + section_angle("S11", 4, 1) +
                                        section_angle("S1", 1, 4) +
                                        "CISA SECT S11 FIN_CISA\nCISA SECT S1 FIN_CISA\nFIN_CALC\n");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::vector<std::string> labels = {"Epaisseurs_parois", "Aires_sectorielles_principales",
                                           "Flux_torsion", "FLUX_CISAILLEMENT_Y", "FLUX_CISAILLEMENT_Z"};
  // The counter goes on across commands: S11 has drawings 1 to 10, S1 11 to 20.
  std::vector<std::string> attendu;
  for (int commande = 0; commande < 2; ++commande)
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const std::string nom = commande == 0 ? "S11_" : "S1_";
      const int no = 10 * commande + 2 * static_cast<int>(i) + 1;
      attendu.push_back(nom + std::to_string(no) + "_" + labels[i] + ".svg");
      attendu.push_back(nom + std::to_string(no + 1) + "_" + labels[i] + "_D.svg");
    }
  EXPECT_EQ(references_dessins(lire("calc.html")), attendu);
  std::vector<std::string> tries = attendu;
  std::sort(tries.begin(), tries.end());
  EXPECT_EQ(contenu_dossier("Svg_calc"), tries);
  // Each file holds its own section's drawing: wide for S11 (the normal one 800 pixels
  // wide), tall for S1 (800 pixels high), whatever the order of the commands.
  for (const std::string& f : attendu) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(outil_xml::fichier_bien_forme(dossier / "Svg_calc" / f));
    if (f.find("_D.svg") != std::string::npos) continue;
    const std::string svg = lire(std::filesystem::path("Svg_calc") / f);
    EXPECT_NE(svg.find(f.rfind("S11_", 0) == 0 ? "width='810'" : "height='810'"), std::string::npos)
        << svg.substr(0, 300);
  }
}

TEST_F(vok_cisaillement, the_note_shows_the_drawings_of_a_frame_and_of_a_solid_section_in_chromium) {
  // The frame is drawn first: the solid section's equivalent walls end the run after it.
  const std::string solide =
      "SECT S TITR 'plein'\n  CONT C TITR 'c' MATE B30\n"
      "    POIN NUME 1 Y 0 Z 0 NUME 2 Y 2 Z 0 NUME 3 Y 2 Z 0.5 NUME 4 Y 0 Z 0.5 FIN_POIN\n"
      "    EVID T TITR 't' POIN NUME 11 Y 0.5 Z 0.1 NUME 12 Y 1.5 Z 0.1 NUME 13 Y 1.5 Z 0.4\n"
      "      NUME 14 Y 0.5 Z 0.4 FIN_POIN FIN_EVID\n  FIN_CONT\n"
      "  MORP NOEU 1 CONT C POIN 1 CONT C POIN 2 CONT C POIN 3 FIN_NOEU FIN_MORP\nFIN_SECT\n";
  lancer_donnees("VOK\n" + materiaux_cisaillement + section_angle("F", 4, 0.5) + solide +
                 "CISA SECT F FIN_CISA\nCISA SECT S FIN_CISA\nFIN_CALC\n");
  ASSERT_TRUE(existe("Svg_calc/S_1_Morphologie.svg"));
  EXPECT_TRUE(outil_xml::fichier_bien_forme(dossier / "Svg_calc" / "S_1_Morphologie.svg"));
  const std::filesystem::path image = dossier / "note.png";
  const int statut = outil_xml::chromium(dossier, dossier / "calc.html",
                                         {"--hide-scrollbars", "--force-device-scale-factor=1",
                                          "--window-size=1000,7000", "--screenshot=" + image.string()},
                                         dossier / "chromium.log");
  ASSERT_NE(statut, -1) << "chromium is missing (Debian package chromium)";
  const outil_png::image png = outil_png::lire(image);
  ASSERT_EQ(png.largeur, 1000) << lire("chromium.log");
  // The shear-flow diagrams (ochre), the junction points (blue) and the solid section's
  // outline (grey).
  std::size_t ocre = 0, bleu = 0, gris_contour = 0;
  for (const auto& p : png.pixels) {
    ocre += p[0] == 234 && p[1] == 187 && p[2] == 14;
    bleu += p[0] == 0 && p[1] == 0 && p[2] == 255;
    gris_contour += p[0] == 153 && p[1] == 153 && p[2] == 153;
  }
  EXPECT_GT(ocre, 1000u);
  EXPECT_GT(bleu, 20u);
  EXPECT_GT(gris_contour, 10000u);
}

}  // namespace
