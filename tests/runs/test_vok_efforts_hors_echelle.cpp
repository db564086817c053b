// Whole runs of efforts off the scale on which the solver decides: far beyond what any
// section carries, as an expression can write them, or too small for a residual to be
// weighed. No verification may call them balanced and no design may list steel for them.
// The 0.30 x 0.50 m beam of C30 with 3 HA 16 carries at most about
// 0.15 m2 x 20 MPa + 6.03 cm2 x 435 MPa = 3.3 MN in compression, and moments of the order
// of 0.5 MN.m: every large effort below is more than 1e149 times that.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/execution_vok.h"
#include "support/lignes.h"
#include "support/poutre_test.h"

namespace {

// The beam `section` with its bottom bars designed by "DIME".
std::string dimensionnable(std::string section) {
  const std::string diametre = "DIAM 16\n";
  section.replace(section.find(diametre), diametre.size(), "DIAM 16 DIME OUI\n");
  return section;
}

// The load set L of the beam: one limit-state block, `bloc` its weighting word and
// efforts (MN, MN.m about the gross centroid).
std::string chargement(const std::string& bloc) {
  return "SOLL L SECT S1 TITR 'Charges' REPE BRUT\n ETAT ELU DURA SITU EXPL SERV " + bloc +
         " FIN_ETAT\nFIN_SOLL\n";
}

// The load set L of the beam with its own frame and weightings: `corps` holds what follows
// its title (frame, "POND" block, limit-state blocks).
std::string sollicitations(const std::string& corps) {
  return "SOLL L SECT S1 TITR 'Charges' " + corps + "FIN_SOLL\n";
}

std::string commande(bool dimensionner) {
  return dimensionner ? "DIME S1 SOLL L FIN_DIME\n" : "JUST S1 SOLL L FIN_JUST\n";
}

class vok_efforts_hors_echelle : public execution_vok {
 protected:
  resultat_vok lancer_cas(const std::string& bloc, bool dimensionner) {
    return lancer_donnees("VOK\n" + materiaux_poutre + dimensionnable(section_poutre()) +
                          chargement(bloc) + commande(dimensionner) + "FIN_CALC\n");
  }

  // No "Equilibre" verdict and no design given as a success, whatever the run ended with.
  void attendre_aucun_succes(const resultat_vok& r) {
    EXPECT_EQ(r.sortie.find("==> Equilibre sous"), std::string::npos) << r.sortie;
    EXPECT_EQ(r.sortie.find("Optimisation"), std::string::npos) << r.sortie;
    EXPECT_EQ(r.sortie.find("Erreur dans Procedure"), std::string::npos) << r.sortie;
    EXPECT_TRUE(lire("calc.html").ends_with("</html>\n")) << "the HTML note is not finished";
  }

  // The verdict an engineer needs: "Non Equilibre" for a verification, a failed design.
  void attendre_refus_du_calcul(const resultat_vok& r, bool dimensionner) {
    attendre_aucun_succes(r);
    if (dimensionner) {
      EXPECT_EQ(r.statut, 1);
      EXPECT_NE(r.sortie.find("==> Echec de l optimisation"), std::string::npos) << r.sortie;
    } else {
      EXPECT_EQ(r.statut, 0) << r.sortie;
      EXPECT_NE(r.sortie.find("==> Non Equilibre sous :E0"), std::string::npos) << r.sortie;
    }
  }
};

// One combination given as such, of one component at each power of ten. Up to 1e150 the
// squared norm the solver's tolerance is built on is finite: the section is solved, and
// refused. From 1e200 it overflows (beyond about 1.34e154): the effort is refused by name
// when it is read, before any command uses it.
TEST_F(vok_efforts_hors_echelle, a_verification_or_a_design_never_succeeds) {
  struct cas {
    std::string composante;
    int puissance;
  };
  std::vector<cas> table;
  for (const char* composante : {"N", "MY", "MZ"})
    for (int puissance : {150, 200, 305, 306, 308}) table.push_back({composante, puissance});
  for (const cas& c : table)
    for (const bool dimensionner : {false, true}) {
      // MZ negative: a moment of either sign.
      const std::string valeur = std::string(c.composante == "MZ" ? "(-10.D0**" : "(10.D0**") +
                                 std::to_string(c.puissance) + ")";
      SCOPED_TRACE(c.composante + " " + valeur + (dimensionner ? " DIME" : " JUST"));
      const resultat_vok r = lancer_cas(
          "POND EFFO GQ TITR 'E0' " + c.composante + " " + valeur + " FIN_EFFO", dimensionner);
      if (c.puissance <= 150) {
        attendre_refus_du_calcul(r, dimensionner);
      } else {
        attendre_aucun_succes(r);
        attendre_erreur(
            r, {"      - Effort GQ 'E0' : N, MY et MZ hors d echelle (norme de 1.34E+154 ou plus,"
                " ou non numerique), aucune section ne les porte"});
      }
    }
}

// At the other end, an effort other than zero of a norm under 1.5e-150, near the least the
// solver decides (1.5e-154, where the square its tolerance is built on loses its digits, then
// vanishes), is refused by name when it is read, whatever the size of the section: the
// tolerance of zero efforts that such a square would fall back on let every effort of these
// powers, carried or not, pass. Just above, the effort is read.
TEST_F(vok_efforts_hors_echelle, an_effort_too_small_to_decide_on_is_refused_where_it_is_read) {
  struct cas {
    std::string composante;
    int puissance;
    bool refuse;
  };
  // 2e-151: a square that a double holds, under the least norm read; 2e-160: a square that
  // has lost its digits; 2e-300: one that vanishes.
  std::vector<cas> table;
  for (const char* composante : {"N", "MY", "MZ"})
    for (const auto& [puissance, refuse] :
         std::vector<std::pair<int, bool>>{{-150, false}, {-151, true}, {-160, true}, {-300, true}})
      table.push_back({composante, puissance, refuse});
  for (const cas& c : table)
    for (const bool dimensionner : {false, true}) {
      if (dimensionner && !c.refuse) continue;  // a design of a tiny load is another matter
      // A compression and moments of either sign, which the beam carries at every small
      // scale (its bars take the tension).
      std::string valeur = c.composante == "MZ" ? "(-2.D0*10.D0**(" : "(2.D0*10.D0**(";
      valeur += std::to_string(c.puissance);
      valeur += "))";
      SCOPED_TRACE(c.composante + " " + valeur + (dimensionner ? " DIME" : " JUST"));
      const resultat_vok r = lancer_cas(
          "POND EFFO GQ TITR 'E0' " + c.composante + " " + valeur + " FIN_EFFO", dimensionner);
      if (c.refuse) {
        attendre_aucun_succes(r);
        attendre_erreur(r, {"      - Effort GQ 'E0' : N, MY et MZ hors d echelle (norme non nulle sous "
                            "1.5E-150), trop petits pour decider d un equilibre"});
      } else {
        EXPECT_EQ(r.statut, 0) << r.sortie;
        EXPECT_NE(r.sortie.find("==> Equilibre sous :E0"), std::string::npos) << r.sortie;
      }
    }
}

// Efforts each read within the scale whose weighted combination, or whose efforts about the
// section, lie off it: beyond its upper end (a norm of 1.34e154 or more, the square root of
// the largest double), or other than zero under its lower end (a norm under 1.5e-154, about
// the square root of the least normal double, where the solver cannot weigh a residual).
// Both commands refuse the first such combination by its title before they write it or
// decide on it, a verification after the verdicts of the combinations before it. The others
// are decided: beyond the beam, a verification finds no equilibrium and a design finds no
// steel area to start from (no claim that a design "does not carry every combination");
// just above the floor, the concrete alone carries a compression of 2e-154 MN at the
// centroid, and a design needs no steel.
TEST_F(vok_efforts_hors_echelle, a_combination_off_the_scale_is_refused_by_its_title) {
  const std::string a_po = "ETAT ELU DURA SITU EXPL SERV A_PO ";
  const std::string donne = "ETAT ELU DURA SITU EXPL SERV POND EFFO GQ TITR 'E' ";
  const std::string ponderations_en_1990 =
      "POND ETAT ELU DURA SITU EXPL SERV EFFO G FAVO 1.0 DEFA 1.35\n"
      "     ETAT ELU DURA SITU EXPL SERV EFFO Q FAVO 0.0 DEFA 1.5 FIN_POND\n";
  const auto ponderations_g = [](const std::string& favo, const std::string& defa) {
    return "POND ETAT ELU DURA SITU EXPL SERV EFFO G FAVO " + favo + " DEFA " + defa + " FIN_POND\n";
  };
  const std::string au_dessus =
      "(norme de 1.34E+154 ou plus, ou non numerique), aucune section ne les porte";
  const std::string au_dessous =
      "(norme non nulle sous 1.5E-154), trop petits pour decider d un equilibre";
  const std::string g_max = "G_max - ELU_DURABLE-EXPLOITATION_SERVICE";
  const std::string g_min = "G_min - ELU_DURABLE-EXPLOITATION_SERVICE";
  enum class issue { refusee, non_portee, portee };
  struct cas {
    std::string nom;
    std::string section;
    std::string corps;
    issue attendue;
    std::string refusee = {};  // the title of the combination refused
    std::string motif = {};    // the end it crosses
    std::string decidee = {};  // the title of a combination carried before it
  };
  const std::string centree = dimensionnable(section_poutre());
  const std::string a_100_m = dimensionnable(section_poutre_decalee(100.0, 0.0));
  const std::vector<cas> table = {
      // 1.35 x 1e154 + 1.5 x 1e154 = 2.85e154.
      {"G et Q de 1e154 ponderes", centree,
       "REPE BRUT " + ponderations_en_1990 + a_po +
           "EFFO G TITR 'G' N (10.D0**154) FIN_EFFO EFFO Q TITR 'Q' N (10.D0**154) FIN_EFFO FIN_ETAT\n",
       issue::refusee, "G_max + Q_max - ELU_DURABLE-EXPLOITATION_SERVICE", au_dessus},
      // 1e300 x 1e10 overflows: the note would read "Infinity".
      {"facteur de 1e300", centree,
       "REPE BRUT " + ponderations_g("1.0", "(10.D0**300)") + a_po +
           "EFFO G TITR 'G' N (10.D0**10) FIN_EFFO FIN_ETAT\n",
       issue::refusee, g_max, au_dessus},
      // The default unfavourable factor of G, 1.4175: 1.4175e154.
      {"facteur par defaut", centree,
       "REPE BRUT " + a_po + "EFFO G TITR 'G' N (10.D0**154) FIN_EFFO FIN_ETAT\n", issue::refusee, g_max,
       au_dessus},
      // About the section, 100 m from the frame's origin: Mz = 100 x 1e153 = 1e155.
      {"1e153 a 100 m", a_100_m, "REPE GEOM " + donne + "N (10.D0**153) FIN_EFFO FIN_ETAT\n",
       issue::refusee, "E", au_dessus},
      // About the section: Mz = 1e153, within the scale.
      {"1e151 a 100 m", a_100_m, "REPE GEOM " + donne + "N (10.D0**151) FIN_EFFO FIN_ETAT\n",
       issue::non_portee},
      {"1e153 a l origine", centree, "REPE GEOM " + donne + "N (10.D0**153) FIN_EFFO FIN_ETAT\n",
       issue::non_portee},
      // The favourable factor 1e-5 makes 2e-150 MN a compression of 2e-155 MN, under the
      // floor; 2e-150 x 1.35 is carried.
      {"N de 2e-150 au facteur 1e-5", centree,
       "REPE BRUT " + ponderations_g("1.D-5", "1.35") + a_po +
           "EFFO G TITR 'G' N 2.D-150 FIN_EFFO FIN_ETAT\n",
       issue::refusee, g_min, au_dessous, g_max},
      // A moment of 2e-155 MN.m, the same about every point; 2e-150 x 1.35 the bottom bars
      // carry.
      {"MY de 2e-150 au facteur 1e-5", centree,
       "REPE BRUT " + ponderations_g("1.D-5", "1.35") + a_po +
           "EFFO G TITR 'G' MY 2.D-150 FIN_EFFO FIN_ETAT\n",
       issue::refusee, g_min, au_dessous, g_max},
      // N = 2e-156 MN and Mz = -2e-154 MN.m: a norm of 2e-154 about the frame's origin, but
      // about the section's centre, 100 m along y, Mz + 100 N = 0 and the norm is 2e-156.
      // Under the factor 1.35 the same cancelling leaves a compression at the centre.
      {"N et MZ qui s annulent a 100 m", a_100_m,
       "REPE GEOM " + ponderations_g("1.D-6", "1.35") + a_po +
           "EFFO G TITR 'G' N 2.D-150 MZ (-2.D-148) FIN_EFFO FIN_ETAT\n",
       issue::refusee, g_min, au_dessous, g_max},
      // The factor 1e-4: a compression of 2e-154 MN, from the floor.
      {"N de 2e-150 au facteur 1e-4", centree,
       "REPE BRUT " + ponderations_g("1.D-4", "1.35") + a_po +
           "EFFO G TITR 'G' N 2.D-150 FIN_EFFO FIN_ETAT\n",
       issue::portee},
  };
  for (const cas& c : table)
    for (const bool dimensionner : {false, true}) {
      SCOPED_TRACE(c.nom + (dimensionner ? " DIME" : " JUST"));
      const resultat_vok r =
          lancer_donnees("VOK\n" + materiaux_poutre + c.section + sollicitations(c.corps) +
                         commande(dimensionner) + "FIN_CALC\n");
      EXPECT_EQ(r.sortie.find("Erreur dans Procedure"), std::string::npos) << r.sortie;
      EXPECT_TRUE(lire("calc.html").ends_with("</html>\n")) << "the HTML note is not finished";
      for (const char* note : {"calc.txt", "calc.html"}) {
        EXPECT_EQ(lire(note).find("Infinity"), std::string::npos) << note;
        EXPECT_EQ(lire(note).find("ne porte pas toutes les combinaisons"), std::string::npos) << note;
      }
      switch (c.attendue) {
        case issue::refusee: {
          const std::vector<std::string> fin = {
              " Erreur de commande : ",
              "      - Efforts '" + c.refusee + "' : N, MY et MZ hors d echelle autour de la section " +
                  c.motif,
              " ARRET PREMATURE DE VOK"};
          EXPECT_EQ(r.statut, 1);
          EXPECT_EQ(dernieres_lignes(r.lignes(), fin.size()), fin) << r.sortie;
          EXPECT_EQ(dernieres_lignes(lignes("calc.err"), fin.size()), fin);
          EXPECT_EQ(r.sortie.find("Equilibre sous :" + c.refusee), std::string::npos) << r.sortie;
          EXPECT_EQ(r.sortie.find("Non Equilibre"), std::string::npos) << r.sortie;
          EXPECT_EQ(r.sortie.find("Echec"), std::string::npos) << r.sortie;
          // A design is refused before it starts; a verification decides the combinations
          // before the refused one.
          const bool decidee_avant = !dimensionner && !c.decidee.empty();
          EXPECT_EQ(contient(r.lignes(), " ==> Equilibre sous :" + c.decidee), decidee_avant)
              << r.sortie;
          if (!decidee_avant) attendre_aucun_succes(r);
          break;
        }
        case issue::non_portee:
          attendre_aucun_succes(r);
          if (dimensionner) {
            EXPECT_EQ(r.statut, 1);
            EXPECT_TRUE(
                contient(r.lignes(),
                         "  ==> Echec de l optimisation : beton insuffisant ou aciers mal places ou"
                         " non confines"))
                << r.sortie;
          } else {
            EXPECT_EQ(r.statut, 0) << r.sortie;
            EXPECT_TRUE(contient(r.lignes(), " ==> Non Equilibre sous :E")) << r.sortie;
          }
          break;
        case issue::portee:
          EXPECT_EQ(r.statut, 0) << r.sortie;
          EXPECT_EQ(r.sortie.find("Non Equilibre"), std::string::npos) << r.sortie;
          EXPECT_EQ(r.sortie.find("Echec"), std::string::npos) << r.sortie;
          if (dimensionner) {
            EXPECT_TRUE(contient(lignes("calc.txt"),
                                 "      * Ferraillage : INF - Section d'acier totale necessaire: 0cm2"));
          } else {
            for (const std::string& titre : {g_max, g_min})
              EXPECT_TRUE(contient(r.lignes(), " ==> Equilibre sous :" + titre)) << titre << r.sortie;
          }
          break;
      }
    }
}

// The note writes efforts of three-digit exponents with their letter (G x 1.4175 is
// 0.14175E+151 and -0.14175E+141, G x 0.95 is 0.95000E+150 and -0.95000E+140), never as
// "0.14175+151", which reads as a sum.
TEST_F(vok_efforts_hors_echelle, the_note_writes_three_digit_exponents_with_their_letter) {
  const resultat_vok r =
      lancer_cas("A_PO EFFO G TITR 'G' N (10.D0**150) MY (-10.D0**140) FIN_EFFO", false);
  ASSERT_EQ(r.statut, 0) << r.sortie;
  for (const char* note : {"calc.txt", "calc.html"}) {
    SCOPED_TRACE(note);
    const std::string texte = lire(note);
    for (const char* attendu : {"0.14175E+151", "-0.14175E+141", "0.95000E+150", "-0.95000E+140"})
      EXPECT_NE(texte.find(attendu), std::string::npos) << attendu;
    for (const char* sans_lettre : {"0.14175+151", "0.14175+141", "0.95000+150", "0.95000+140"})
      EXPECT_EQ(texte.find(sans_lettre), std::string::npos) << sans_lettre;
  }
}

}  // namespace
