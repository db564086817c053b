// Whole runs of each kind of material with a law attribute at an end of its range, through
// the commands that use its laws: every case ends with a finished note, either normally or
// on a command error that names the attributes at fault, never inside the section kernel.
// The default runs every refused case and a sample of the accepted ones; VOK_BORNES_LOIS=1
// runs them all (a few minutes in the sanitizer build).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "runs/executions_test.h"
#include "support/execution_vok.h"

namespace {

// The materials of the sections below, each written with the attributes and situation block
// of the case when it is the material under test.
enum class genre { beton, beton_precontraint, acier, precontrainte, charpente, utilisateur };

// The intervals of the user law below: linear to 30 MPa at 0.001, then a plateau.
const std::string intervalles_lineaire_palier =
    "INTE EPSI -1 A1 30000 FIN_INTE INTE EPSI 0 A1 30000 FIN_INTE INTE EPSI 0.001 A0 30 FIN_INTE";

// A user law of a concrete: `bornes` its MIN and MAX, `intervalles` its INTE blocks. Its
// block holds the ultimate and the characteristic laws.
std::string materiau_utilisateur(const std::string& bornes,
                                 const std::string& intervalles = intervalles_lineaire_palier) {
  const std::string loi = " " + bornes + "\n  " + intervalles + " FIN_LOI\n";
  return "MATE SPECIFIQUE US TITR 'Loi' SITU EXPL SERV TITR 'S'\n ELU" + loi + " CARA" + loi +
         "FIN_SITU FIN_MATE\n";
}

std::string materiaux(genre g, const std::string& attributs, const std::string& situation) {
  const auto bloc = [&](genre k, const std::string& tete, const std::string& defaut) {
    return tete + " " + (k == g ? attributs + " " + situation : defaut) + " FIN_MATE\n";
  };
  return bloc(genre::beton, "MATE BETO CB TITR 'Beton' PREC NON", "FCK 30") +
         bloc(genre::beton_precontraint, "MATE BETO CP TITR 'Beton BP' PREC OUI", "FCK 40") +
         bloc(genre::acier, "MATE ACIE HA TITR 'Acier' CONF OUI", "FYK 500") +
         bloc(genre::precontrainte, "MATE PREC TP TITR 'Toron'", "FP01 1500 FPK 1770") +
         bloc(genre::charpente, "MATE CHAR SC TITR 'S355'", "FY 355 FU 490") +
         (g == genre::utilisateur ? attributs : materiau_utilisateur("MIN -0.01 MAX 0.0035"));
}

// A 0.3 x 0.5 m beam of `beton` with two designed bars above and below; efforts in MN and
// MN.m about its gross centroid. Verified with its diagram at the ultimate and service
// limit states, designed at the ultimate one.
std::string poutre_bornes(const std::string& beton, bool barres_hautes) {
  const std::string effets = "EFFO G TITR 'G' N 0.2 MY 0.03 FIN_EFFO EFFO Q TITR 'Q' MY 0.02 FIN_EFFO";
  const std::string service = "EFFO G TITR 'G' N 0.1 MY 0.02 FIN_EFFO EFFO Q TITR 'Q' MY 0.01 FIN_EFFO";
  return "SECT BA TITR 'Poutre'\n CONT C1 TITR 'Beton' MATE " + beton +
         "\n  POIN NUME 1 Y -0.15 Z -0.25 NUME 2 Y 0.15 Z -0.25 NUME 3 Y 0.15 Z 0.25 NUME 4 Y -0.15 Z 0.25"
         " FIN_POIN\n"
         "  FERR INF TITR 'Bas' MATE HA DIAM 16 DIME OUI POIN NUME 11 Y -0.09 Z -0.19 NUME 12 Y 0.09"
         " Z -0.19 FIN_POIN FIN_FERR\n" +
         (barres_hautes ? "  FERR SUP TITR 'Haut' MATE HA DIAM 12 DIME OUI POIN NUME 21 Y -0.09 Z 0.19"
                          " NUME 22 Y 0.09 Z 0.19 FIN_POIN FIN_FERR\n"
                        : "") +
         " FIN_CONT\nFIN_SECT\n"
         "SOLL L SECT BA TITR 'Charges' REPE BRUT\n"
         " ETAT ELU DURA SITU EXPL SERV A_PO " +
         effets +
         " FIN_ETAT\n"
         " ETAT ELS CARA SITU EXPL SERV A_PO " +
         service + " FIN_ETAT\n" +
         (beton == "CB" ? " ETAT ELS QUAS SITU EXPL SERV A_PO " + service +
                              " FIN_ETAT\n"
                              " ETAT ELS FREQ SITU EXPL SERV A_PO " +
                              service + " FIN_ETAT\n"
                        : "") +
         "FIN_SOLL\n"
         "SOLL LU SECT BA TITR 'Ultime' REPE BRUT ETAT ELU DURA SITU EXPL SERV A_PO " +
         effets +
         " FIN_ETAT FIN_SOLL\n"
         "JUST BA INTE FIXE MZ 0. SOLL L FIN_JUST\n"
         "DIME BA SOLL LU FIN_DIME\n";
}

// A 0.4 x 0.8 m beam of prestressed concrete holding a 150 mm2 strand tensioned to
// `tension` MPa and two designed bars: verified at the service and ultimate limit states,
// designed at the ultimate one.
// One limit-state block of the prestressed beam: G, P with the strand at `tension` MPa, Q.
std::string etat_precontraint(const std::string& entete, const std::string& tension,
                              const std::string& q) {
  return " ETAT " + entete + " SITU SERV A_PO\n  EFFO G TITR 'G' MY 0.01 FIN_EFFO\n" +
         "  EFFO P TITR 'P' N 0.1 TENS PREC C1 POIN 31 TENS " + tension + " INJE 1 FIN_TENS FIN_EFFO\n" +
         "  EFFO Q TITR 'Q' MY " + q + " FIN_EFFO\n FIN_ETAT\n";
}

std::string poutre_precontrainte_bornes(const std::string& tension, bool dimensionner = true) {
  const std::string etat = etat_precontraint("ELS CARA", tension, "0.005");
  const std::string ultime = etat_precontraint("ELU DURA", tension, "0.2");
  return "SECT BP TITR 'Poutre BP'\n CONT B TITR 'Beton' MATE CP\n"
         "  POIN NUME 1 Y 0 Z 0 NUME 2 Y 0.4 Z 0 NUME 3 Y 0.4 Z 0.8 NUME 4 Y 0 Z 0.8 FIN_POIN\n"
         "  PREC C1 TITR 'Cable' MATE TP AIRE 150 POIN NUME 31 Y 0.2 Z 0.15 FIN_POIN FIN_PREC\n"
         "  FERR F TITR 'Aciers' MATE HA DIAM 16 DIME OUI POIN NUME 11 Y 0.05 Z 0.05 NUME 12 Y 0.35"
         " Z 0.05 FIN_POIN FIN_FERR\n"
         " FIN_CONT\nFIN_SECT\n"
         "SOLL LP SECT BP TITR 'Service' REPE GEOM PREC TOTA POST\n" +
         etat + ultime + "FIN_SOLL\n" + "SOLL LPU SECT BP TITR 'Ultime' REPE GEOM PREC TOTA POST\n" +
         ultime +
         "FIN_SOLL\n"
         "JUST BP SOLL LP FIN_JUST\n" +
         (dimensionner ? "DIME BP SOLL LPU FIN_DIME\n" : "");
}

// An I of plates 250 x 500 mm: verified with its diagram, then its shear flows.
const std::string profil_bornes =
    "SECT PI TITR 'Profil'\n CHAR T TITR 'Toles' MATE SC\n"
    "  POIN NUME 1 Y -0.125 Z 0 NUME 2 Y 0 Z 0 NUME 3 Y 0.125 Z 0 NUME 4 Y -0.125 Z 0.5 NUME 5 Y 0"
    " Z 0.5\n   NUME 6 Y 0.125 Z 0.5 FIN_POIN\n"
    "  PROF NUME 1 ORIG 1 EXTR 2 EPAI 20 NUME 2 ORIG 2 EXTR 3 EPAI 20 NUME 3 ORIG 2 EXTR 5 EPAI 12\n"
    "   NUME 4 ORIG 4 EXTR 5 EPAI 20 NUME 5 ORIG 5 EXTR 6 EPAI 20 FIN_PROF\n"
    " FIN_CHAR\nFIN_SECT\n"
    "SOLL LS SECT PI TITR 'Acier' REPE BRUT\n"
    " ETAT ELU DURA SITU EXPL SERV A_PO EFFO G TITR 'G' N 0.5 MY 0.1 FIN_EFFO EFFO Q TITR 'Q' MY 0.05"
    " FIN_EFFO FIN_ETAT\n"
    " ETAT ELS CARA SITU EXPL SERV A_PO EFFO G TITR 'G' N 0.5 MY 0.1 FIN_EFFO EFFO Q TITR 'Q' MY 0.05"
    " FIN_EFFO FIN_ETAT\n"
    "FIN_SOLL\n"
    "JUST PI INTE FIXE MZ 0. SOLL LS FIN_JUST\n"
    "CISA SECT PI TITR 'Profil' REPE GEOM DISC 0.10 EFFO 'V' FY 0.0 FZ 0.50 MX 0.02 FIN_CISA\n";

// The commands of the sections whose laws the material under test gives.
std::string commandes(genre g) {
  const std::string tension = "1100";  // MPa
  switch (g) {
    case genre::beton: return poutre_bornes("CB", true);
    case genre::beton_precontraint:
    case genre::precontrainte: return poutre_precontrainte_bornes(tension);
    case genre::acier: return poutre_bornes("CB", true) + poutre_precontrainte_bornes(tension);
    case genre::charpente: return profil_bornes;
    case genre::utilisateur: return poutre_bornes("US", false);
  }
  return "";
}

// What a case must end with.
enum class issue {
  fin,             // status 0, the note finished
  erreur,          // a command error with the message given, the note finished
  sans_dimension,  // a design the law cannot carry: the design says so, the note finished
};

struct cas_loi {
  genre g;
  std::string attributs;  // the material's attributes (the whole block of a user material)
  std::string situation;  // a situation block of the material
  issue attendu;
  std::string message;       // the message line of a command error
  bool echantillon = false;  // run by default
};

std::string parametres(const std::string& p, const std::string& avant = "") {
  return situation(avant + " PARA " + p + " FIN_PARA");
}

// The message of an interval `rang` whose EPSI (`epsilon`) does not exceed that of the
// interval before it (`precedent`).
std::string epsi_non_croissant(int rang, const std::string& epsilon, const std::string& precedent) {
  return "Valeur attribut EPSI incorrecte : intervalle " + std::to_string(rang) + ", EPSI " + epsilon +
         " non superieur a celui de l intervalle " + std::to_string(rang - 1) + ", " + precedent +
         " (les EPSI croissent strictement)";
}

const std::string limites_nulles_beton =
    " incorrects : limites nulles en compression et en traction, la loi n admet aucune deformation";
const std::string limites_nulles_acier =
    " incorrects : limites nulles en traction et en compression, la loi n admet aucune deformation";

std::vector<cas_loi> table() {
  using enum genre;
  const auto fin = [](genre g, std::string a, std::string s, bool echantillon = false) {
    return cas_loi{g, std::move(a), std::move(s), issue::fin, "", echantillon};
  };
  const auto erreur = [](genre g, std::string a, std::string s, std::string m) {
    return cas_loi{g, std::move(a), std::move(s), issue::erreur, std::move(m), true};
  };
  const std::string bili = "ELU BILI";
  return {
      // Concrete: strength, humidity, notional size, kinds, and each parameter at its ends.
      fin(beton, "FCK 1", ""),
      fin(beton, "FCK 90", "", true),
      fin(beton, "FCK 30 HUMI 50", ""),
      fin(beton, "FCK 30 HUMI 100", ""),
      fin(beton, "FCK 30 RAYO 0.01D0", ""),
      fin(beton, "FCK 30 RAYO 10", ""),
      fin(beton, "FCK 30 TYPE SANS CIME R HUMI 80", ""),
      fin(beton, "FCK 30 SECT CAIS", ""),
      fin(beton, "FCK 30 SECT PIEU FATI TOUS NON EXPO XS3", ""),
      fin(beton, "FCK 30", parametres("ALPH 0.1")),
      fin(beton, "FCK 30", parametres("ALPH 10")),
      fin(beton, "FCK 30", parametres("COEF ELU PARA PARTIEL 0.1")),
      fin(beton, "FCK 30", parametres("COEF ELU PARA PART 10")),
      fin(beton, "FCK 30", parametres("COEF ELS CARA COMP 0 COEF ELS QUAS COMP 0"), true),
      fin(beton, "FCK 30", parametres("COEF ELS CARA COMP 10 COEF ELS CARA TRAC 10")),
      fin(beton, "FCK 30", parametres("COEF ELS FREQ TRAC 0 COEF ELS QUAS TRAC 0")),
      fin(beton, "FCK 30", parametres("DEFO ELU PARA RUPT 1")),
      fin(beton, "FCK 30", parametres("DEGR ELU PARA LOI 1.4D0")),
      fin(beton, "FCK 30", parametres("DEGR ELU PARA LOI 2")),
      fin(beton, "FCK 30", parametres("DEFO ELU BILI PIC 1.D-5 COEF ELU BILI PARTIEL 0.1", bili)),
      fin(beton, "FCK 30", parametres("DEFO ELU BILI RUPT 1", bili)),
      fin(beton, "FCK 30", parametres("DEFO ELS PARA PIC 1.D-5 DEGR ELS PARA LOI 1.4D0", "ELS PARA")),
      fin(beton, "FCK 30", parametres("DEFO ELS PARA RUPT 1 COEF ELS CARA COMP 0", "ELS PARA")),
      fin(beton, "FCK 30", parametres("DEFO ELS PARA PIC 0.002 DEFO ELS PARA RUPT 0.002", "ELS PARA")),
      fin(beton, "FCK 30", situation("ELS EQUI 1000 POND 0")),
      fin(beton, "FCK 30", situation("POND 1")),
      fin(beton_precontraint, "FCK 40",
          parametres("COEF ELS CARA ENRO 10 COEF ELS CARA TRAC 10 COEF ELS CARA COMP 10")),
      fin(beton_precontraint, "FCK 40", parametres("COEF ELS CARA ENRO 0 COEF ELS CARA TRAC 0")),
      // A law that admits no strain but zero, and a bilinear law without a plateau.
      erreur(beton, "FCK 30", parametres("COEF ELS CARA COMP 0 COEF ELS CARA TRAC 0"),
             " Attributs COEF ELS CARA COMP et COEF ELS CARA TRAC" + limites_nulles_beton),
      // A prestressed concrete's frequent and quasi-permanent tension limits are 0 by default.
      erreur(beton_precontraint, "FCK 40", parametres("COEF ELS FREQ COMP 0"),
             " Attributs COEF ELS FREQ COMP et COEF ELS FREQ TRAC" + limites_nulles_beton),
      erreur(beton, "FCK 30", parametres("DEFO ELU BILI PIC 0.0035", bili),
             " Attribut DEFO ELU BILI incorrect : deformation de pic = deformation de rupture"),
      erreur(beton, "FCK 30", parametres("DEFO ELU BILI PIC 1 DEFO ELU BILI RUPT 1", bili),
             " Attribut DEFO ELU BILI incorrect : deformation de pic = deformation de rupture"),
      erreur(beton, "FCK 30", parametres("DEFO ELU PARA RUPT 1.D-5"),
             " Attribut DEFO ELU incorrect : deformation de pic > deformation de rupture"),
      // Reinforcing steel.
      fin(acier, "FYK 4000", ""),
      fin(acier, "FYK 500 TYPE T_C SECT PIEU FATI NON FISS BA NON EXPO XD3", ""),
      fin(acier, "FYK 500", parametres("COEF ELS CARA TRAC 0")),
      fin(acier, "FYK 500", parametres("COEF ELS CARA TRAC 10 COEF ELS CARA COMP 0")),
      fin(acier, "FYK 500", parametres("COEF ELU PARF PARTIEL 0.1 DEFO ELU PARF RUPT 1")),
      fin(acier, "FYK 500", parametres("COEF ELU PARF PART 10 MODU 1000000")),
      fin(acier, "FYK 500", parametres("COEF ELU BILI CONT 1 COEF ELU BILI DEFO 1", bili)),
      fin(acier, "FYK 500", parametres("COEF ELU BILI CONT 10 DEFO ELU BILI RUPT 1", bili)),
      fin(acier, "FYK 500", parametres("COEF ELU BILI PART 10", bili)),
      fin(acier, "FYK 500", situation("FISS FREQ 10 FISS QUAS 0.001")),
      erreur(acier, "FYK 500", parametres("COEF ELS CARA TRAC 0 COEF ELS CARA COMP 0"),
             " Attributs COEF ELS CARA TRAC et COEF ELS CARA COMP" + limites_nulles_acier),
      erreur(acier, "FYK 500", parametres("COEF ELS QUAS TRAC 0 COEF ELS QUAS COMP 0", "ELS BILI"),
             " Attributs COEF ELS QUAS TRAC et COEF ELS QUAS COMP" + limites_nulles_acier),
      erreur(acier, "FYK 500", parametres("MODU 1000"),
             " Attribut DEFO ELU PARF RUPT incorrect : <= fy / (COEF ELU PART x MODU)"),
      // Prestressing steel.
      fin(precontrainte, "FP01 1500 FPK 1770 TYPE FIL", ""),
      fin(precontrainte, "FP01 3999 FPK 4000", ""),
      fin(precontrainte, "FP01 1500 FPK 1770", parametres("COEF ELS CARA TRAC 0")),
      fin(precontrainte, "FP01 1500 FPK 1770", parametres("COEF ELU PARF PARTIEL 0.1 MODU 1000000")),
      fin(precontrainte, "FP01 1500 FPK 1770",
          parametres("CONT ELU PARF TRAC 0 CONT ELU PARF COMP 10000")),
      fin(precontrainte, "FP01 1500 FPK 1770", parametres("MODU 1000")),
      fin(precontrainte, "FP01 1500 FPK 1770",
          parametres("COEF ELU BILI CONT 1 COEF ELU BILI DEFO 1 DEFO ELU BILI RUPT 1", bili)),
      fin(precontrainte, "FP01 1500 FPK 1770", parametres("COEF ELU BILI CONT 10", bili)),
      erreur(precontrainte, "FP01 1500 FPK 1770",
             parametres("COEF ELS CARA TRAC 0 COEF ELS CARA COMP 0", "ELS BILI"),
             " Attributs COEF ELS CARA TRAC et COEF ELS CARA COMP" + limites_nulles_acier),
      // Structural steel.
      fin(charpente, "FY 355 FU 355", "", true),
      fin(charpente, "FY 1 FU 4000", ""),
      fin(charpente, "FY 4000 FU 4000", ""),
      fin(charpente, "FY 355 FU 490", parametres("COEF ELS CARA TRAC 0")),
      fin(charpente, "FY 355 FU 490", parametres("COEF ELU BILI PARTIEL 0.1 DEFO ELU BILI RUPT 1")),
      fin(charpente, "FY 355 FU 490", parametres("COEF ELU BILI PART 10 MODU 1000000")),
      fin(charpente, "FY 355 FU 490",
          parametres("DEFO ELU PARF RUPT 1 COEF ELU PARF PARTIEL 0.1", "ELU PARF")),
      erreur(charpente, "FY 355 FU 490", parametres("COEF ELS CARA TRAC 0 COEF ELS CARA COMP 0"),
             " Attributs COEF ELS CARA TRAC et COEF ELS CARA COMP" + limites_nulles_acier),
      // User laws: a lower bound of 0 carries no tension, an upper bound of 0 no
      // compression: a beam of either cannot be designed. Both 0 admit no strain.
      fin(utilisateur, materiau_utilisateur(""), "", true),
      fin(utilisateur, materiau_utilisateur("MIN -1.D-2 MAX 1.D-2"), ""),
      {utilisateur, materiau_utilisateur("MIN 0"), "", issue::sans_dimension, "", false},
      {utilisateur, materiau_utilisateur("MAX 0"), "", issue::sans_dimension, "", false},
      erreur(utilisateur, materiau_utilisateur("MIN 0 MAX 0"), "",
             " Attributs MIN et MAX incorrects : MIN = MAX = 0, la loi n admet aucune deformation"),
      erreur(utilisateur, materiau_utilisateur("MIN 0. MAX 0."), "",
             " Attributs MIN et MAX incorrects : MIN = MAX = 0, la loi n admet aucune deformation"),
      erreur(utilisateur, materiau_utilisateur("MIN 1.D-9"), "", "Valeur attribut MIN  incorrecte >0"),
      erreur(utilisateur, materiau_utilisateur("MAX -1.D-9"), "", "Valeur attribut MAX  incorrecte <0"),
      // The starts of the intervals increase strictly, in the order given; the first pair
      // out of order is named, with both values in the note's exponent form.
      erreur(utilisateur,
             materiau_utilisateur("",
                                  "INTE EPSI -0.01D0 FIN_INTE INTE EPSI 0.005D0 A0 20 FIN_INTE"
                                  " INTE EPSI 0.001D0 A0 20 FIN_INTE"),
             "", epsi_non_croissant(3, "0.10000E-02", "0.50000E-02")),
      erreur(utilisateur,
             materiau_utilisateur("",
                                  "INTE EPSI -1 FIN_INTE INTE EPSI 0 A1 30000 FIN_INTE"
                                  " INTE EPSI 0 A0 30 FIN_INTE"),
             "", epsi_non_croissant(3, "0.00000E+00", "0.00000E+00")),
      // The first interval also holds below the second's start, so its own EPSI bounds
      // nothing and is not compared: a law of two intervals whatever the first EPSI is.
      fin(utilisateur,
          materiau_utilisateur("MAX 0.0035",
                               "INTE EPSI 0.002D0 A0 20 FIN_INTE INTE EPSI 0 A1 10000"
                               " FIN_INTE"),
          "", true),
      // A decrease further on, after a first interval in order.
      erreur(
          utilisateur,
          materiau_utilisateur("", intervalles_lineaire_palier + " INTE EPSI 0.0005D0 A0 30 FIN_INTE"),
          "", epsi_non_croissant(4, "0.50000E-03", "0.10000E-02")),
      // Starts a tiny step apart still increase: the same law split once more.
      fin(utilisateur,
          materiau_utilisateur("",
                               "INTE EPSI -1 A1 30000 FIN_INTE INTE EPSI 0 A1 30000 FIN_INTE"
                               " INTE EPSI 1.D-12 A1 30000 FIN_INTE INTE EPSI 0.001 A0 30 FIN_INTE"),
          "", true),
  };
}

class vok_bornes_lois : public execution_vok {
 protected:
  // Runs the case through the commands of its material's sections and checks its end.
  void verifier(const cas_loi& c) {
    SCOPED_TRACE(c.attributs + " " + c.situation);
    const resultat_vok r = lancer_donnees("VOK\n" + materiaux(c.g, c.attributs, c.situation) +
                                          commandes(c.g) + "FIN_CALC\n");
    EXPECT_EQ(r.sortie.find("Erreur dans Procedure"), std::string::npos) << r.sortie;
    EXPECT_TRUE(lire("calc.html").ends_with("</html>\n")) << "the HTML note is not finished";
    switch (c.attendu) {
      case issue::fin:
        EXPECT_EQ(r.statut, 0) << r.sortie;
        EXPECT_EQ(lignes("calc.err").back(), " Execution de Vok terminee");
        break;
      case issue::erreur: attendre_erreur(r, {"      - " + c.message}); break;
      case issue::sans_dimension:
        EXPECT_EQ(r.statut, 1);
        EXPECT_NE(r.sortie.find("==> Echec de l optimisation"), std::string::npos) << r.sortie;
        break;
    }
  }
};

TEST_F(vok_bornes_lois, law_attributes_that_admit_no_law_are_refused_by_name) {
  for (const cas_loi& c : table())
    if (c.attendu == issue::erreur) verifier(c);
}

TEST_F(vok_bornes_lois, law_attributes_at_the_ends_of_their_ranges_run_through_every_command) {
  const bool tout = std::getenv("VOK_BORNES_LOIS") != nullptr;
  for (const cas_loi& c : table())
    if (c.attendu != issue::erreur && (tout || c.echantillon)) verifier(c);
}

// A tension the strengths of a strand allow, min(0.8 x 1770, 0.9 x 1500) = 1350 MPa, may
// lie above the design yield stress of its ultimate law, 1500 / 1.15 = 1304.3 MPa: no strain
// of that law gives it, and the run stops on a message that names the cable, on standard
// output and in the error file. Its notes are finished all the same: the warning that the
// run was interrupted, pointing to the error file, then the end of each note.
TEST_F(vok_bornes_lois, a_tension_beyond_the_ultimate_law_of_its_steel_is_named) {
  const resultat_vok r =
      lancer_donnees("VOK\n" + materiaux(genre::precontrainte, "FP01 1500 FPK 1770", "") +
                     poutre_precontrainte_bornes("1340") + "FIN_CALC\n");
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.sortie.find("Erreur dans Procedure"), std::string::npos) << r.sortie;
  const std::vector<std::string> fin{
      "      -  Tension du cable C1 superieure a la plus grande contrainte de la loi de son acier a cet "
      "etat limite",
      " ARRET PREMATURE DE VOK"};
  for (const std::vector<std::string>& lignes_sortie : {r.lignes(), lignes("calc.err")}) {
    ASSERT_GE(lignes_sortie.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(lignes_sortie.end() - 2, lignes_sortie.end()), fin);
  }
  for (const char* note : {"calc.txt", "calc.html"}) {
    SCOPED_TRACE(note);
    const std::string texte = lire(note);
    const std::size_t p = texte.find("ATTENTION : calcul interrompu par une erreur de commande");
    ASSERT_NE(p, std::string::npos) << texte;
    EXPECT_NE(texte.find("voir le fichier calc.err", p), std::string::npos);
  }
  const std::string html = lire("calc.html");
  ASSERT_GE(html.size(), 8u);
  EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");
  // Every bullet list the verification had opened is closed before the warning.
  const auto compter = [&html](const std::string& mot) {
    std::size_t n = 0;
    for (std::size_t p = html.find(mot); p != std::string::npos; p = html.find(mot, p + 1)) ++n;
    return n;
  };
  EXPECT_EQ(compter("<ul>"), compter("</ul>"));
  // Below that stress the same beam is verified.
  const resultat_vok r2 =
      lancer_donnees("VOK\n" + materiaux(genre::precontrainte, "FP01 1500 FPK 1770", "") +
                     poutre_precontrainte_bornes("1300", false) + "FIN_CALC\n");
  EXPECT_EQ(r2.statut, 0) << r2.sortie;
}

}  // namespace
