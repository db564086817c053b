/*
 * Checks the load records: load sets found by section and name, cable tensions found by point,
 * phases with their list of active zones, and single efforts. Lookups take the first match, and a
 * miss gives a null pointer or a default record according to the function. Copies are independent
 * of their source, while access in place stops the run when the record is of another class.
 */
#include "domain/vok_classe_sollicitations.h"

#include <gtest/gtest.h>

#include "domain/domaine_test.h"
#include "domain/vok_acces_enregistrement.h"
#include "domain/vok_classe_nom.h"

namespace {

using vok_classe_sollicitations_test = domaine_test;

vok_sollicitations sollicitations(const char* section, const char* nom, double titre_numero) {
  vok_sollicitations s;
  s.m_nom_section = cadrer(section, 32);
  s.m_nom_sollicitations = cadrer(nom, 32);
  // The section is joined unpadded, so "A_B" with "C" and "A" with "B_C" both give "A_B_C" plus
  // spaces.
  s.m_nom_section_sollicitations = cadrer(std::string(section) + "_" + cadrer(nom, 32), 65);
  // The number serves only to recognise which record a search returned.
  s.m_y = titre_numero;
  return s;
}

// The joined key of "A_B" with "C" and of "A" with "B_C" is the same: the search must
// compare the section and load-set names themselves.
TEST_F(vok_classe_sollicitations_test, a_load_set_is_found_by_its_section_and_its_own_name) {
  zal_vector liste;
  liste.ajouter(sollicitations("A_B", "C", 1));
  liste.ajouter(sollicitations("A", "B_C", 2));
  liste.ajouter(sollicitations("S1", "CAS1", 3));
  struct cas {
    const char* section;
    const char* nom;
    double trouve;  // 0 when none
  };
  const cas table[] = {
      {"A", "B_C", 2}, {"A_B", "C", 1}, {"S1", "CAS1", 3}, {"S1", "CAS2", 0}, {"A", "C", 0}};
  for (const cas& c : table) {
    const vok_sollicitations* s =
        get_pt_nom_sollicitations(liste, cadrer(c.section, 32), cadrer(c.nom, 32));
    // A null pointer is turned into 0, which no stored load set uses, so found and missing cases
    // share one comparison.
    EXPECT_EQ(s == nullptr ? 0.0 : s->m_y, c.trouve) << c.section << " " << c.nom;
  }
}

TEST_F(vok_classe_sollicitations_test, tensions_phases_and_their_copies) {
  zal_vector tensions;
  for (int point : {4, 8, 4}) {
    vok_tension t;
    t.m_numero_point = point;
    // The tensions are 1000, 1001 and 1002. Point 4 appears twice, and the search must return
    // 1000.
    t.m_tension = 1000.0 + tensions.nombre();
    tensions.ajouter(t);
  }
  EXPECT_EQ(get_tension(tensions, 4).m_tension, 1000.0);
  EXPECT_EQ(get_tension(tensions, 5).m_tension, 1.7976931348623157e308);
  EXPECT_EQ(get_tension(tensions, 5).m_nom_precontrainte, cadrer("N_R", 32));

  vok_phase phase;
  vok_nom nom;
  nom.m_nom = cadrer("CONT1", 32);
  phase.m_les_noms_zones_actives.ajouter(nom);
  vok_phase copie = vok_cp_phase(phase);
  // Changing the source after the copy shows that the phase copies its zone list: the copy must
  // still hold CONT1.
  phase.m_les_noms_zones_actives.pointer<vok_nom>(1).m_nom = cadrer("AUTRE", 32);
  EXPECT_TRUE(vok_existe_nom(copie.m_les_noms_zones_actives, cadrer("CONT1", 32)));
  // Copying from a record of another class yields a default phase, whose zone list has not been
  // created.
  EXPECT_EQ(vok_cp_phase(nom).m_numero_phase, 2147483647);
  EXPECT_FALSE(vok_cp_phase(nom).m_les_noms_zones_actives.cree());

  const vok_effort effort;
  EXPECT_EQ(effort.m_n, 0.0);
  EXPECT_EQ(effort.m_titre.size(), 160u);
  EXPECT_NE(sortie_de_l_arret([&] { vok_pt_effort(phase); }).find("Vok_Pt_Effort : Cas impossible"),
            std::string::npos);
  EXPECT_NE(sortie_de_l_arret([&] {
              vok_pt_sollicitations(phase);
            }).find("Vok_Pt_Sollicitations : Cas impossible"),
            std::string::npos);
  EXPECT_NE(sortie_de_l_arret([&] {
              vok_pt_efforts_etat_limite(phase);
            }).find("Vok_Pt_Efforts_etat_limite : Cas impossible"),
            std::string::npos);
  EXPECT_NE(sortie_de_l_arret([&] { vok_pt_tension(phase); }).find("Vok_Pt_Tension : Cas impossible"),
            std::string::npos);
}

TEST_F(vok_classe_sollicitations_test, a_record_read_in_place_must_be_of_its_own_class) {
  const vok_effort effort;
  const vok_phase phase;
  // The references are to the common base class, so the check has to look at the actual class of
  // the object.
  const zal_vector_element& comme_effort = effort;
  const zal_vector_element& comme_phase = phase;
  EXPECT_EQ(&vok_pt_enregistrement<vok_effort>(comme_effort, "Lecture : Cas impossible"), &effort);
  EXPECT_NE(sortie_de_l_arret([&] {
              vok_pt_enregistrement<vok_effort>(comme_phase, "Lecture : Cas impossible");
            }).find("Lecture : Cas impossible"),
            std::string::npos);
}

}  // namespace
