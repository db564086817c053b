// The texts that a verification keeps from solve to solve (the frame bullet, the bullets of a
// law's bounds, the number and coordinates cells of a point) are keyed by everything they
// show. Two verifications in one run whose data differ by one part of a key only: the note
// of the second must be the note of a run that verifies it alone.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "support/execution_vok.h"
#include "support/lignes.h"

namespace {

// What a verification is made of, in the parts that key the kept texts.
struct variante {
  std::string repere = "REPE Y 0. Z 0. ANGL 0.";  // the frame of the efforts
  std::string classe_acier = "T_B";               // the steel's ductility class: its strain bound
  std::string fck = "30.";                        // the concrete's strength: its stress at the bound
  std::string barre = "NUME 13 Y 0.09 Z -0.19";   // the third bar: its number and coordinates
};

// Materials Bk and Ak, section Sk, load set Lk of the beam 0.30 x 0.50 m with three bars of
// 16 mm, at the ultimate limit state under a moment of 0.03 MN.m, and its verification.
std::string verification(const variante& v, int k) {
  const std::string n = std::to_string(k);
  return "MATE BETO B" + n + " TITR 'Beton' FCK " + v.fck + " PREC NON FIN_MATE\n" + "MATE ACIE A" + n +
         " TITR 'Acier' FYK 500. TYPE " + v.classe_acier + " FIN_MATE\n" + "SECT S" + n +
         " TITR 'Poutre'\n" + " CONT C1 TITR 'Beton' MATE B" + n + "\n" +
         "  POIN NUME 1 Y -0.15 Z -0.25 NUME 2 Y 0.15 Z -0.25 NUME 3 Y 0.15 Z 0.25\n"
         "       NUME 4 Y -0.15 Z 0.25 FIN_POIN\n"
         "  FERR INF TITR 'Bas' MATE A" +
         n + " DIAM 16\n" + "   POIN NUME 11 Y -0.09 Z -0.19 NUME 12 Y 0.0 Z -0.19 " + v.barre +
         " FIN_POIN\n"
         "  FIN_FERR\n"
         " FIN_CONT\n"
         "FIN_SECT\n"
         "SOLL L" +
         n + " SECT S" + n + " TITR 'Flexion' " + v.repere + "\n" +
         " ETAT ELU DURA SITU EXPL SERV POND\n"
         "  EFFO G TITR 'M' N 0. MY 0.03 FIN_EFFO\n"
         " FIN_ETAT\n"
         "FIN_SOLL\n"
         "JUST S" +
         n + " SOLL L" + n + " FIN_JUST\n";
}

// The lines of the text note after the title of the verification of S2 under L2, without
// the numbers of their titles (1.2.1. in one run, 1.1.1. in the other).
std::vector<std::string> note_de_s2(const std::vector<std::string>& note) {
  static const std::regex numero_titre(R"(^( *)[0-9]+(\.[0-9]+)*\. )");
  std::vector<std::string> s2;
  bool dans_s2 = false;
  for (const std::string& ligne : note) {
    if (dans_s2) s2.push_back(std::regex_replace(ligne, numero_titre, "$1"));
    dans_s2 = dans_s2 || ligne.find("Justification de la section : S2 sous L2") != std::string::npos;
  }
  return s2;
}

struct cas_cle {
  const char* partie;
  variante premiere, seconde;
};

// A case is shown by the part of the key it changes.
void PrintTo(const cas_cle& c, std::ostream* os) { *os << c.partie; }

// The base beam against itself with one part of a key changed.
variante avec(void (*modifier)(variante&)) {
  variante w;
  modifier(w);
  return w;
}

const cas_cle cas_cles[] = {
    {"frame_angle", {}, avec([](variante& w) { w.repere = "REPE Y 0. Z 0. ANGL 30."; })},
    {"frame_origin_y", {}, avec([](variante& w) { w.repere = "REPE Y 0.02 Z 0. ANGL 0."; })},
    {"frame_origin_z", {}, avec([](variante& w) { w.repere = "REPE Y 0. Z 0.02 ANGL 0."; })},
    // Class A steel: the same plateau, a smaller strain bound.
    {"bound_strain", {}, avec([](variante& w) { w.classe_acier = "T_A"; })},
    // Another strength: the same strain bound 0.0035, another stress there.
    {"bound_stress", {}, avec([](variante& w) { w.fck = "35."; })},
    {"point_number", {}, avec([](variante& w) { w.barre = "NUME 14 Y 0.09 Z -0.19"; })},
    {"point_y", {}, avec([](variante& w) { w.barre = "NUME 13 Y 0.08 Z -0.19"; })},
    {"point_z", {}, avec([](variante& w) { w.barre = "NUME 13 Y 0.09 Z -0.18"; })},
};

class textes_gardes : public execution_vok, public ::testing::WithParamInterface<cas_cle> {
 protected:
  // The note of S2 in a run that verifies `w` alone, as S2.
  std::vector<std::string> note_seule(const variante& w) {
    const resultat_vok r = lancer_donnees("VOK\n" + verification(w, 2) + "FIN_CALC\n");
    EXPECT_EQ(r.statut, 0) << r.sortie;
    return note_de_s2(lignes("calc.txt"));
  }
};

TEST_P(textes_gardes, the_second_of_two_verifications_shows_its_own_texts) {
  const cas_cle& c = GetParam();
  const resultat_vok ensemble =
      lancer_donnees("VOK\n" + verification(c.premiere, 1) + verification(c.seconde, 2) + "FIN_CALC\n");
  ASSERT_EQ(ensemble.statut, 0) << ensemble.sortie;
  const std::vector<std::string> note_ensemble = note_de_s2(lignes("calc.txt"));
  const std::vector<std::string> seconde = note_seule(c.seconde);
  ASSERT_FALSE(seconde.empty());
  EXPECT_EQ(note_ensemble, seconde);
  // The two verifications do show different texts: a kept text of the first would be seen.
  EXPECT_NE(note_seule(c.premiere), seconde);
}

INSTANTIATE_TEST_SUITE_P(cles, textes_gardes, ::testing::ValuesIn(cas_cles),
                         [](const ::testing::TestParamInfo<cas_cle>& info) {
                           return std::string(info.param.partie);
                         });

}  // namespace
