// The load-set report: frames, blocks, efforts and tensions as the note shows them.
#include "loads/vok_gestion_sollicitations_edition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/chaines.h"
#include "domain/vok_classe_sollicitations.h"
#include "report/note_fixture.h"

namespace {

// Checks the text that vok_editer_sollicitations appends to txt for a list of load sets. Each test
// builds its load sets in memory, puts them in a zal_vector, calls the report and then looks for
// expected fragments in the trimmed lines. Since txt accumulates, a test that reports several
// times must empty it between runs.
class sollicitations_edition : public note_test {
 protected:
  void SetUp() override {
    note_test::SetUp();
    initialiser_comme_le_programme();
  }

  // The lines of the text note, without their leading and trailing blanks, the empty ones left out.
  std::vector<std::string> note() const {
    std::vector<std::string> r;
    for (const std::string& l : lignes(txt))
      if (!sans_blancs(l).empty()) r.emplace_back(sans_blancs(l));
    return r;
  }

  // Matches a fragment within a single line, so text split over two lines is not found. Neither
  // the position nor the number of matches is checked.
  bool contient(const std::string& texte) const {
    for (const std::string& l : note())
      if (l.find(texte) != std::string::npos) return true;
    return false;
  }
};

// Names are padded to fixed widths with cadrer, yet the report is expected to show them without
// padding, as in "S1_L1 - Flexion". The set has no limit-state block until the caller adds one.
vok_sollicitations charge(int type_repere) {
  vok_sollicitations s;
  s.m_nom_section_sollicitations = cadrer("S1_L1", 65);
  s.m_titre = cadrer("Flexion", 80);
  s.m_type_repere = type_repere;
  return s;
}

TEST_F(sollicitations_edition, the_frame_line_follows_the_frame_type) {
  struct cas {
    int type;
    const char* ligne;
  };
  const cas cases[] = {{1, "- Repere  : Geometrique"},
                       {3, "- Repere  : Brut"},
                       {2, "- Repere  : y : 0.10000 z : 0.20000 Angle : 30.000"}};
  for (const cas& c : cases) {
    SCOPED_TRACE(c.type);
    // Without this reset, the title line left by an earlier case would satisfy the check of a
    // later one.
    txt.str("");
    vok_sollicitations s = charge(c.type);
    // Position and angle are set for all three types, but only type 2 is expected to print them,
    // with five significant digits: 30.0 gives 30.000.
    s.m_y = 0.1;
    s.m_z = 0.2;
    s.m_alpha = 30.0;
    zal_vector liste;
    liste.ajouter(s);
    vok_editer_sollicitations(liste);
    EXPECT_TRUE(contient("Sollicitation : S1_L1 - Flexion"));
    EXPECT_TRUE(contient(c.ligne));
  }
}

TEST_F(sollicitations_edition, blocks_show_their_efforts_and_tensions_as_stored) {
  vok_tension injectee;
  injectee.m_nom_precontrainte = cadrer("CAB", 32);
  injectee.m_numero_point = 12;
  injectee.m_tension = 1400.0;
  injectee.m_rho = 0.5;
  // Same cable, point and tension as injectee: only the unset rho selects the "non inject" wording
  // instead of a coefficient.
  vok_tension libre = injectee;
  libre.m_rho = vok_nr_double;

  vok_effort g;  // no title, N and My given, Mz left at 0
  g.m_label_effort = cadrer("G", 32);
  g.m_n = 0.25;
  g.m_my = -0.125;
  vok_effort p;
  p.m_label_effort = cadrer("P", 32);
  p.m_titre = cadrer("Precontrainte", 160);
  p.m_n = vok_nr_double;  // a component not set is not written
  p.m_les_tensions.ajouter(injectee);
  p.m_les_tensions.ajouter(libre);

  vok_efforts_etat_limite bloc;
  bloc.m_label_situation = cadrer("EXPLOITATION_SERVICE", 32);
  bloc.m_label_etat_limite = cadrer("ELS_CAR", 32);
  bloc.m_les_efforts.ajouter(g);
  bloc.m_les_efforts.ajouter(p);
  // Copied once both efforts are in place, so the two blocks hold the same G and P.
  vok_efforts_etat_limite pondere = bloc;
  pondere.m_etat_limite_pondere = true;
  pondere.m_label_etat_limite = cadrer("ELU_DURABLE", 32);
  vok_sollicitations s = charge(1);
  s.m_les_efforts_etat_limite.ajouter(bloc);
  s.m_les_efforts_etat_limite.ajouter(pondere);
  zal_vector liste;
  liste.ajouter(s);
  vok_editer_sollicitations(liste);

  EXPECT_TRUE(contient("Situation : EXPLOITATION_SERVICE - Etat_limite : ELS_CAR"));
  EXPECT_TRUE(contient("Situation : EXPLOITATION_SERVICE - Etat_limite : ELU_DURABLE"));
  EXPECT_TRUE(contient("- Pondere  : Non"));
  EXPECT_TRUE(contient("- Pondere  : Oui"));
  EXPECT_TRUE(contient("- Effort   : G - N_R"));
  EXPECT_TRUE(contient("- Effort   : P - Precontrainte"));
  EXPECT_TRUE(contient("* N  : 0.25000"));
  EXPECT_TRUE(contient("* My : -0.12500"));
  // A zero component is still written, unlike one equal to vok_nr_double.
  EXPECT_TRUE(contient("* Mz : 0.0000"));
  EXPECT_TRUE(contient("* Precontrainte : CAB - point : 12 - Tension  : 1400.0 - rho injec: 0.50000"));
  EXPECT_TRUE(
      contient("* Precontrainte : CAB - point : 12 - Tension  : 1400.0  (non inject\xEF\xBF\xBD)"));
  // Nested items are marked "*"; each block writes an N for G only: P's N is not set.
  int lignes_n = 0;
  // Adds 1 per matching line: two blocks with one N each give 2.
  for (const std::string& l : note()) lignes_n += l.starts_with("* N  :");
  EXPECT_EQ(lignes_n, 2);
}

TEST_F(sollicitations_edition, no_load_set_writes_nothing) {
  // Comparing with the earlier text keeps the check valid whatever the set-up wrote.
  const std::string avant = txt.str();
  vok_editer_sollicitations(zal_vector{});
  EXPECT_EQ(txt.str(), avant);
}

}  // namespace
