// Whole runs on data files whose numbers lie far outside what a member can have: each
// attribute is tried at 1e-12 and 1e12 of its unit on a small valid file. The run either
// refuses the value by a command error that names the attribute, or ends normally; it never
// reaches an internal stop or a kernel error code. Also the checks between attributes of a
// law (a peak strain beyond the rupture strain, a rupture strain below the elastic one),
// a hole outside its contour, and the notes of a section far from the origin, whose wide
// numbers are written in exponent form rather than as asterisks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runs/executions_test.h"
#include "support/execution_vok.h"

namespace {

// A reinforced beam 0.30 x 0.50 m with 3 HA16 verified at ELS and ELU: `beton` and `acier`
// are added to the material blocks, `diametre` is the bars' diameter (mm).
std::string poutre(const std::string& beton, const std::string& acier, const std::string& fck = "30.",
                   const std::string& fyk = "500.", const std::string& diametre = "16.") {
  return "VOK\n"
         "MATE BETON C30 TITR 'B' FCK " +
         fck + " PREC NON " + beton +
         " FIN_MATE\n"
         "MATE ACIER B500 TITR 'A' FYK " +
         fyk + " TYPE T_B " + acier +
         " FIN_MATE\n"
         "SECT POUTRE TITR 'P'\n"
         "  CONT BETON TITR 'C' MATE C30\n"
         "    POIN NUME 1 Y -0.15 Z -0.25 NUME 2 Y 0.15 Z -0.25 NUME 3 Y 0.15 Z 0.25\n"
         "         NUME 4 Y -0.15 Z 0.25 FIN_POIN\n"
         "    FERR INF TITR 'F' MATE B500 DIAM " +
         diametre +
         "\n"
         "      POIN NUME 11 Y -0.09 Z -0.19 NUME 12 Y 0.00 Z -0.19 NUME 13 Y 0.09 Z -0.19 FIN_POIN\n"
         "    FIN_FERR\n"
         "  FIN_CONT\n"
         "FIN_SECT\n"
         "SOLL S SECT POUTRE TITR 'S' REPE GEOM\n"
         "  ETAT ELS CARA SITU EXPL SERV A_PO EFFO G MY 0.03 FIN_EFFO FIN_ETAT\n"
         "  ETAT ELU DURA SITU EXPL SERV A_PO EFFO G MY 0.03 FIN_EFFO FIN_ETAT\n"
         "FIN_SOLL\n"
         "JUST POUTRE SOLL S FIN_JUST\n"
         "FIN_CALC\n";
}

// A welded I of plates (mm) of a structural steel, verified and sheared: `situ` is added to
// the material block, `epaisseur` is the first plate's thickness, `pas` the wall step (m)
// and `fy_effort` the horizontal shear force.
std::string profil(const std::string& fy, const std::string& fu, const std::string& situ,
                   const std::string& epaisseur, const std::string& pas, const std::string& fy_effort) {
  return "VOK\n"
         "MATE CHAR S355 TITR 'A' FY " +
         fy + " FU " + fu + " " + situ +
         " FIN_MATE\n"
         "SECT I TITR 'I'\n"
         "  CHAR TOLES TITR 'T' MATE S355\n"
         "    POIN NUME 1 Y -0.125 Z 0 NUME 2 Y 0 Z 0 NUME 3 Y 0.125 Z 0\n"
         "         NUME 4 Y -0.125 Z 0.5 NUME 5 Y 0 Z 0.5 NUME 6 Y 0.125 Z 0.5 FIN_POIN\n"
         "    PROF NUME 1 ORIG 1 EXTR 2 EPAI " +
         epaisseur +
         "\n"
         "         NUME 2 ORIG 2 EXTR 3 EPAI 20. NUME 3 ORIG 2 EXTR 5 EPAI 12.\n"
         "         NUME 4 ORIG 4 EXTR 5 EPAI 20. NUME 5 ORIG 5 EXTR 6 EPAI 20. FIN_PROF\n"
         "  FIN_CHAR\n"
         "FIN_SECT\n"
         "SOLL S SECT I TITR 'S' REPE GEOM\n"
         "  ETAT ELU DURA SITU EXPL SERV A_PO EFFO G N 1. MY 0.1 FIN_EFFO FIN_ETAT\n"
         "FIN_SOLL\n"
         "JUST I SOLL S FIN_JUST\n"
         "CISA SECT I TITR 'C' REPE GEOM DISC " +
         pas + " EFFO 'E' FY " + fy_effort +
         " FZ 0.5 MX 0.02\n"
         "FIN_CISA\n"
         "FIN_CALC\n";
}

// A prestressing steel and a section holding one tendon of `aire` mm2.
std::string precontrainte(const std::string& fp01, const std::string& fpk, const std::string& situ,
                          const std::string& aire) {
  return "VOK\n"
         "MATE BETON C40 TITR 'B' FCK 40. PREC OUI FIN_MATE\n"
         "MATE PREC T15 TITR 'T' FP01 " +
         fp01 + " FPK " + fpk + " " + situ +
         " FIN_MATE\n"
         "SECT P TITR 'P'\n"
         "  CONT C TITR 'C' MATE C40\n"
         "    POIN NUME 1 Y -0.5 Z -0.5 NUME 2 Y 0.5 Z -0.5 NUME 3 Y 0.5 Z 0.5 NUME 4 Y -0.5 Z 0.5 FIN_POIN\n"
         "    PREC K TITR 'K' MATE T15 AIRE " +
         aire +
         " POIN NUME 11 Y 0 Z -0.3 FIN_POIN FIN_PREC\n"
         "  FIN_CONT\n"
         "FIN_SECT\n"
         "EDIT SECT P\n"
         "FIN_CALC\n";
}

// A beam 0.40 x 0.60 m whose upper bars are laid by `opti` and whose lower bars are one
// layer of 4 HA20 with `lits` added to their block.
std::string disposition(const std::string& opti, const std::string& lits) {
  return "VOK\n"
         "MATE BETON C30 TITR 'B' FCK 30. PREC NON FIN_MATE\n"
         "MATE ACIER B500 TITR 'A' FYK 500. TYPE T_B FIN_MATE\n"
         "SECT POUTRE TITR 'P'\n"
         "  CONT BETON TITR 'B' MATE C30 RECT LARG 0.40 HAUT 0.60 FIN_RECT\n"
         "    FERR SUP TITR 'S' MATE B500 DIME OUI\n"
         "      OPTI DISP SUPE STRI " +
         opti +
         " SELE P_12 P_16 FIN_SELE FIN_OPTI\n"
         "    FIN_FERR\n"
         "    FERR INF TITR 'I' MATE B500 DIAM 20 LITS INFE 1 NOMB 4 " +
         lits +
         " FIN_LITS FIN_FERR\n"
         "  FIN_CONT\n"
         "FIN_SECT\n"
         "FIN_CALC\n";
}

struct cas_valeur {
  std::string attribut;                                    // what the case tries
  std::function<std::string(const std::string&)> donnees;  // the data file for a value
  // The text that the refusal of 1e-12, of 1e12, names; "" when the value is accepted and
  // the run must end normally.
  std::string nom_petite;
  std::string nom_grande;
};

const std::string fin = " FIN DE L EXECUTION";

// The data file of the beam for a concrete situation holding `s` followed by the value.
std::function<std::string(const std::string&)> beton_situation(const std::string& s) {
  return [s](const std::string& v) { return poutre(situation(s + v), ""); };
}

// The beam for a "PARA" key `cle` of a concrete (`beton`) or reinforcing steel situation
// choosing the ultimate or serviceability law `loi`.
std::function<std::string(const std::string&)> parametre(bool beton, const std::string& loi,
                                                         const std::string& cle) {
  return [=](const std::string& v) {
    const std::string s = situation(loi + " PARA " + cle + " " + v + " FIN_PARA");
    return beton ? poutre(s, "") : poutre("", s);
  };
}

// The welded I for a "PARA" key `cle` of a bilinear structural steel situation.
std::function<std::string(const std::string&)> parametre_charpente(const std::string& cle) {
  return [=](const std::string& v) {
    return profil("355.", "490.", situation("ELU BILI PARA " + cle + " " + v + " FIN_PARA"), "20.",
                  "0.1", "0.1");
  };
}

class valeurs_extremes : public execution_vok {
 protected:
  // Runs each case at 1e-12 and 1e12: never an internal stop or a kernel code; a refusal
  // naming the attribute where the case expects one, a normal end otherwise.
  void essayer(const std::vector<cas_valeur>& table) const {
    for (const cas_valeur& c : table) {
      for (const bool petite : {true, false}) {
        const std::string valeur = petite ? "1.D-12" : "1.D12";
        SCOPED_TRACE(c.attribut + " " + valeur);
        const resultat_vok r = lancer_donnees(c.donnees(valeur));
        EXPECT_EQ(r.sortie.find("PREVENIR LE GESTIONNAIRE"), std::string::npos) << r.sortie;
        EXPECT_EQ(r.sortie.find("Erreur dans Procedure"), std::string::npos) << r.sortie;
        ASSERT_FALSE(r.lignes().empty());
        EXPECT_EQ(r.lignes().back(), fin);
        const std::vector<std::string> erreurs = lignes("calc.err");
        const bool refusee = contient(erreurs, " Erreur de commande : ");
        EXPECT_EQ(r.statut, refusee ? 1 : 0);
        const std::string& nom = petite ? c.nom_petite : c.nom_grande;
        if (!nom.empty()) {
          ASSERT_TRUE(refusee) << r.sortie;
          bool nommee = false;
          for (const std::string& l : erreurs)
            nommee = nommee || (l.starts_with("      - ") && l.find(nom) != std::string::npos);
          EXPECT_TRUE(nommee) << r.sortie;
        } else {
          EXPECT_FALSE(refusee) << r.sortie;
        }
      }
    }
  }
};

TEST_F(valeurs_extremes, concrete_values_are_refused_by_name_or_run_to_a_normal_end) {
  // Concrete, MPa, %, m and ratios.
  essayer({
      {"FCK", [](const std::string& v) { return poutre("", "", v); }, "FCK", "FCK"},
      {"HUMI", [](const std::string& v) { return poutre("HUMI " + v, ""); }, "humidite", "humidite"},
      {"RAYO", [](const std::string& v) { return poutre("RAYO " + v, ""); }, "rayon moyen",
       "rayon moyen"},
      {"ELS EQUI", beton_situation("ELS EQUI "), "EQUI", "EQUI"},
      {"POND", beton_situation("POND "), "", "ponderation"},
      {"COEF ELS CARA COMP", parametre(true, "", "COEF ELS CARA COMP"), "", "COEF ELS CARA COMP"},
      {"COEF ELS CARA TRAC", parametre(true, "", "COEF ELS CARA TRAC"), "", "COEF ELS CARA TRAC"},
      {"COEF ELU PARA PART", parametre(true, "ELU PARA", "COEF ELU PARA PART"), "COEF ELU PARA PART",
       "COEF ELU PARA PART"},
      {"ALPH", parametre(true, "", "ALPH"), "ALPH", "ALPH"},
      {"DEFO ELU PARA RUPT", parametre(true, "ELU PARA", "DEFO ELU PARA RUPT"), "DEFO ELU PARA RUPT",
       "DEFO ELU PARA RUPT"},
      {"DEGR ELU PARA LOI", parametre(true, "ELU PARA", "DEGR ELU PARA LOI"), "DEGR", "DEGR"},
      {"DEFO ELS PARA PIC", parametre(true, "ELS PARA", "DEFO ELS PARA PIC"), "DEFO ELS PARA PIC",
       "DEFO ELS PARA PIC"},
      {"DEFO ELS PARA RUPT", parametre(true, "ELS PARA", "DEFO ELS PARA RUPT"), "DEFO ELS PARA RUPT",
       "DEFO ELS PARA RUPT"},
      {"DEGR ELS PARA LOI", parametre(true, "ELS PARA", "DEGR ELS PARA LOI"), "DEGR ELS PARA LOI",
       "DEGR ELS PARA LOI"},
      {"DEFO ELU BILI PIC", parametre(true, "ELU BILI", "DEFO ELU BILI PIC"), "DEFO ELU BILI PIC",
       "DEFO ELU BILI PIC"},
      {"DEFO ELU BILI RUPT", parametre(true, "ELU BILI", "DEFO ELU BILI RUPT"), "DEFO ELU BILI RUPT",
       "DEFO ELU BILI RUPT"},
      {"COEF ELU BILI PART (concrete)", parametre(true, "ELU BILI", "COEF ELU BILI PART"),
       "COEF ELU BILI PART", "COEF ELU BILI PART"},
  });
}

TEST_F(valeurs_extremes, reinforcing_steel_values_are_refused_by_name_or_run_to_a_normal_end) {
  // Reinforcing steel, MPa, mm and ratios.
  essayer({
      {"FYK", [](const std::string& v) { return poutre("", "", "30.", v); }, "FYK", "FYK"},
      {"DIAM", [](const std::string& v) { return poutre("", "", "30.", "500.", v); }, "", "diametre"},
      {"FISS FREQ", [](const std::string& v) { return poutre("", situation("FISS FREQ " + v)); }, "",
       "fissuration"},
      {"COEF ELS CARA TRAC (steel)", parametre(false, "", "COEF ELS CARA TRAC"), "",
       "COEF ELS CARA TRAC"},
      {"COEF ELS CARA COMP (steel)", parametre(false, "", "COEF ELS CARA COMP"), "",
       "COEF ELS CARA COMP"},
      {"COEF ELU BILI PART", parametre(false, "ELU BILI", "COEF ELU BILI PART"), "COEF ELU BILI PART",
       "COEF ELU BILI PART"},
      {"COEF ELU BILI CONT", parametre(false, "ELU BILI", "COEF ELU BILI CONT"), "COEF ELU BILI CONT",
       "COEF ELU BILI CONT"},
      {"COEF ELU BILI DEFO", parametre(false, "ELU BILI", "COEF ELU BILI DEFO"), "COEF ELU BILI DEFO",
       "COEF ELU BILI DEFO"},
      {"DEFO ELU BILI RUPT (steel)", parametre(false, "ELU BILI", "DEFO ELU BILI RUPT"),
       "DEFO ELU BILI RUPT", "DEFO ELU BILI RUPT"},
      {"MODU", parametre(false, "", "MODU"), "MODU", "MODU"},
      {"DEFO ELU PARF RUPT", parametre(false, "ELU PARF", "DEFO ELU PARF RUPT"), "DEFO ELU PARF RUPT",
       "DEFO ELU PARF RUPT"},
      {"COEF ELU PARF PART", parametre(false, "ELU PARF", "COEF ELU PARF PART"), "COEF ELU PARF PART",
       "COEF ELU PARF PART"},
  });
}

TEST_F(valeurs_extremes, structural_steel_and_plate_values_are_refused_by_name_or_run_to_a_normal_end) {
  // Structural steel and its plates, MPa, mm and m.
  essayer({
      {"FY", [](const std::string& v) { return profil(v, "4000.", "", "20.", "0.1", "0.1"); }, "FY",
       "FY"},
      {"FU", [](const std::string& v) { return profil("1.", v, "", "20.", "0.1", "0.1"); }, "FU", "FU"},
      {"EPAI", [](const std::string& v) { return profil("355.", "490.", "", v, "0.1", "0.1"); }, "EPAI",
       "EPAI"},
      {"DISC", [](const std::string& v) { return profil("355.", "490.", "", "20.", v, "0.1"); },
       "discretisation", ""},
      {"CISA FY", [](const std::string& v) { return profil("355.", "490.", "", "20.", "0.1", v); }, "",
       ""},
      {"MODU (structural steel)", parametre_charpente("MODU"), "MODU", "MODU"},
      {"DEFO ELU BILI RUPT (structural steel)", parametre_charpente("DEFO ELU BILI RUPT"),
       "DEFO ELU BILI RUPT", "DEFO ELU BILI RUPT"},
  });
}

TEST_F(valeurs_extremes,
       prestressing_steel_and_tendon_values_are_refused_by_name_or_run_to_a_normal_end) {
  // Prestressing steel and tendons, MPa and mm2.
  essayer({
      {"FP01", [](const std::string& v) { return precontrainte(v, "4000.", "", "150."); }, "FP01",
       "FP01"},
      {"FPK", [](const std::string& v) { return precontrainte("1.", v, "", "150."); }, "FPK", "FPK"},
      {"AIRE", [](const std::string& v) { return precontrainte("1600.", "1860.", "", v); }, "aire",
       "AIRE"},
      {"CONT ELU PARF TRAC",
       [](const std::string& v) {
         return precontrainte("1600.", "1860.",
                              situation("ELU PARF PARA CONT ELU PARF TRAC " + v + " FIN_PARA"), "150.");
       },
       "", "CONT ELU PARF TRAC"},
  });
}

TEST_F(valeurs_extremes, layout_values_are_refused_by_name_or_run_to_a_normal_end) {
  // Bars laid automatically: covers and distances in mm, spacings in m, angles in degrees.
  const auto opti = [](const std::string& mot) {
    return [=](const std::string& v) { return disposition(mot + " " + v, ""); };
  };
  const auto lits = [](const std::string& mot) {
    return [=](const std::string& v) { return disposition("", mot + " " + v); };
  };
  essayer({
      {"ENRO", opti("ENRO"), "enrobage", "ENRO"},
      {"E_MI", opti("E_MI"), "", ""},
      {"DEVI", opti("DEVI"), "", "angulaire"},
      {"DIST of one layer", lits("DIST"), "", "DIST"},
      {"ENRO of layers", lits("ENRO"), "enrobage", "ENRO"},
  });
}

// Values each within its range that together make no law: refused at the end of their
// situation block, before the kernel sees them.
TEST_F(execution_vok, values_that_make_no_law_together_are_refused_at_the_end_of_the_situation) {
  const std::string pic_rupture =
      "      -  Attribut DEFO ELU incorrect : deformation de pic > deformation de rupture";
  const std::string rupture_elastique =
      "      -  Attribut DEFO ELU BILI RUPT incorrect : <= fy / (COEF ELU PART x MODU)";
  struct cas {
    std::string nom, donnees, message;
  };
  const cas table[] = {
      // The bilinear law's peak at 0.01 beyond its default rupture strain of 0.0035.
      {"concrete peak beyond rupture",
       poutre(situation("ELU BILI PARA DEFO ELU BILI PIC 0.01 FIN_PARA"), ""), pic_rupture},
      {"concrete parabola's rupture before its peak",
       poutre(situation("ELU PARA PARA DEFO ELU PARA RUPT 0.001 FIN_PARA"), ""), pic_rupture},
      {"serviceability parabola",
       poutre(situation("ELS PARA PARA DEFO ELS PARA PIC 0.004 DEFO ELS PARA RUPT 0.003 FIN_PARA"), ""),
       "      -  Attribut DEFO ELS incorrect : deformation de pic > deformation de rupture"},
      // fyd / E = 500 / 1.15 / 1000 = 0.43 beyond the rupture strain of 0.05 (class B).
      {"steel of a small modulus", poutre("", situation("ELU BILI PARA MODU 1000 FIN_PARA")),
       rupture_elastique},
      // 500 / 1.15 / 200000 = 0.0022 beyond a rupture strain of 0.002.
      {"steel rupture before yield",
       poutre("", situation("ELU BILI PARA DEFO ELU BILI RUPT 0.002 FIN_PARA")), rupture_elastique},
      // 4000 / 1 / 1000 = 4 beyond 15 fy / 210000 = 0.29.
      {"structural steel",
       profil("4000.", "4000.", situation("ELU BILI PARA MODU 1000 FIN_PARA"), "20.", "0.1", "0.1"),
       rupture_elastique},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.nom);
    const resultat_vok r = lancer_donnees(c.donnees);
    attendre_erreur(r, {c.message});
    EXPECT_EQ(r.sortie.find("Erreur dans Procedure"), std::string::npos) << r.sortie;
  }
}

}  // namespace
