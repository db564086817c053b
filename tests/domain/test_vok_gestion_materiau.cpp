#include "domain/vok_gestion_materiau.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/chaines.h"
#include "domain/domaine_test.h"
#include "domain/vok_gestion_beton_ec.h"
#include "reader/and_lire.h"

namespace {

using vok_gestion_materiau_test = domaine_test;

const std::string entete = " Erreur de commande : ";

// Lookups compare padded names; a bare "M1" would not equal the stored form.
std::string nom32(const std::string& nom) { return cadrer(nom, 32); }

TEST_F(vok_gestion_materiau_test, the_kind_word_counts_by_its_first_four_letters) {
  struct cas {
    const char* bloc;
    int type;
  };
  // ACIER, CHARPENTE and the others are longer than the four letters that count, and give the same
  // kinds as ACIE and CHAR used in other tests.
  const cas table[] = {
      {"ACIER M1 TITR 'a' FYK 500 FIN_MATE", 3},
      {"CHARPENTE M1 TITR 'c' FY 355 FU 490 FIN_MATE", 6},
      {"PRECONTRAINTE M1 TITR 'p' FP01 1500 FPK 1770 FIN_MATE", 4},
      {"SPECIFIQUE M1 TITR 's' SITU CONS TITR 'c' ELU INTE EPSI 0 FIN_INTE FIN_LOI FIN_SITU FIN_MATE",
       5},
  };
  for (const cas& c : table) {
    SetUp();
    EXPECT_FALSE(decoder_materiaux(c.bloc)) << c.bloc;
    EXPECT_EQ(vok_type_materiau(nom32("M1")), c.type) << c.bloc;
    EXPECT_EQ(vok_get_materiau_numero_zn8(nom32("M1")), 1) << c.bloc;
    TearDown();
  }
}

TEST_F(vok_gestion_materiau_test, a_concrete_is_registered_as_a_concrete) {
  EXPECT_FALSE(decoder_materiaux("BETON B1 TITR 'b' FCK 30 PREC NON FIN_MATE"));
  // The pointer form of the cast yields null for a wrong class instead of throwing, so a mismatch
  // is reported as an ordinary failure.
  EXPECT_NE(dynamic_cast<vok_materiau_beton_ec*>(&vok_get_pt_materiau(nom32("B1"))), nullptr);
}

TEST_F(vok_gestion_materiau_test, an_unknown_kind_is_refused_and_no_name_is_read) {
  EXPECT_TRUE(decoder_materiaux("BOIS X"));
  EXPECT_EQ(dernieres(erreurs, 2),
            (std::vector<std::string>{entete, "      -  Mot clef  BOIS incorrect dans ce contexte"}));
  // The next read returns X, which shows that decoding stopped at the unknown kind and left the
  // name in the input. The word comes back padded to the 4 characters asked for.
  std::string suite;
  bool erco = false;
  and_lire_deb_nom(suite, 4, erco);
  EXPECT_EQ(suite, "X   ");
  EXPECT_EQ(vok_gestion_materiau().vok_mod_les_materiaux.nombre(), 0);
}

TEST_F(vok_gestion_materiau_test, a_name_already_defined_is_refused_and_the_list_is_unchanged) {
  EXPECT_TRUE(
      decoder_materiaux("ACIE HA TITR 'a' FYK 500 FIN_MATE\n"
                        "CHAR HA TITR 'c' FY 355 FU 490 FIN_MATE",
                        2));
  EXPECT_EQ(lignes(erreurs).back(), "      -  Materiau deja defini : " + nom32("HA"));
  // The refusal crosses kinds: a CHAR cannot take the name of an ACIE. The count of 1 and the type
  // 3 show that the first material survives and the second leaves nothing behind.
  EXPECT_EQ(vok_gestion_materiau().vok_mod_les_materiaux.nombre(), 1);
  EXPECT_EQ(vok_type_materiau(nom32("HA")), 3);
}

TEST_F(vok_gestion_materiau_test, the_kernel_number_is_the_position_in_the_list) {
  EXPECT_FALSE(
      decoder_materiaux("ACIE A1 TITR 'a' FYK 500 FIN_MATE\n"
                        "CHAR A2 TITR 'c' FY 355 FU 490 FIN_MATE\n"
                        "ACIE A3 TITR 'b' FYK 400 FIN_MATE",
                        3));
  EXPECT_EQ(vok_get_materiau_numero_zn8(nom32("A3")), 3);
  EXPECT_EQ(vok_get_materiau_numero_zn8(nom32("A2")), 2);
  // The list of situations is labelled with its owner's padded name, so the blanks up to 32
  // characters are part of the label.
  EXPECT_EQ(vok_get_pt_materiau(nom32("A3")).m_les_situations.label(),
            nom32("A3") + "_m_les_situations");
}

TEST_F(vok_gestion_materiau_test, a_long_name_keeps_its_first_32_characters) {
  // 40 characters, of which the first 32 end at the digit 5. Definition cuts the name silently,
  // whereas the edit command refuses the same 40 characters.
  const std::string long_nom = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD";
  EXPECT_FALSE(decoder_materiaux("ACIE " + long_nom + " TITR 'a' FYK 500 FIN_MATE"));
  EXPECT_EQ(vok_get_pt_materiau(long_nom.substr(0, 32)).get_nom_materiau(), long_nom.substr(0, 32));
}

TEST_F(vok_gestion_materiau_test, unknown_names_answer_not_set_and_required_ones_stop_the_run) {
  // The marker is the largest 32-bit integer. These two queries print nothing, so the caller has
  // to test for the marker before using the result as an index.
  EXPECT_EQ(vok_type_materiau(nom32("X")), 2147483647);
  EXPECT_EQ(vok_get_materiau_numero_zn8(nom32("X")), 2147483647);
  EXPECT_EQ(console.str(), "");
  EXPECT_NE(sortie_de_l_arret([] {
              vok_get_pt_materiau(nom32("X"));
            }).find(" VOK_Get_pt_materiau: Cas impossible"),
            std::string::npos);
  EXPECT_NE(sortie_de_l_arret([] {
              vok_get_no_etat_limite_zn8_materiau(nom32("X"), "SEISME", "ELU_ACCIDENT");
            }).find(" VOK_Get_no_etat_limite_zn8_materiau : Cas impossible 1"),
            std::string::npos);
}

// A material that counts its reports, to see which ones "EDIT" "MATE" selects.
struct materiau_espion : zal_element<materiau_espion, vok_materiau> {
  void editer_materiau() override { editions().push_back(get_nom_materiau()); }
  void decoder_materiau(bool&) override {}
  // A function-local static is shared by all instances and outlives the local object in the loop
  // that fills the list. For the same reason it must be cleared before each case.
  static std::vector<std::string>& editions() {
    static std::vector<std::string> e;
    return e;
  }
};

TEST_F(vok_gestion_materiau_test, edit_selects_every_material_by_tous_and_one_by_its_name) {
  zal_vector& materiaux = vok_gestion_materiau().vok_mod_les_materiaux;
  for (const char* nom : {"M1", "TOUSSAINT", "M3"}) {
    materiau_espion m;
    m.set_nom_materiau(nom);
    materiaux.ajouter(m);
  }
  struct cas {
    const char* nom;
    std::vector<std::string> edites;
  };
  // TOUSSAINT is also the name of a material, yet it selects all three: the first four letters,
  // TOUS, are tested before the name. Such a material cannot be edited alone.
  const cas table[] = {
      {"TOUSSAINT", {nom32("M1"), nom32("TOUSSAINT"), nom32("M3")}},
      {"TOUS", {nom32("M1"), nom32("TOUSSAINT"), nom32("M3")}},
      {"M3", {nom32("M3")}},
  };
  for (const cas& c : table) {
    materiau_espion::editions().clear();
    donnees(std::string(c.nom) + "\n");
    bool erco = false;
    vok_editer_materiaux(erco);
    EXPECT_FALSE(erco) << c.nom;
    EXPECT_EQ(materiau_espion::editions(), c.edites) << c.nom;
  }
}

TEST_F(vok_gestion_materiau_test, edit_of_an_unknown_or_too_long_name_is_an_error) {
  donnees("X\n");
  bool erco = false;
  vok_editer_materiaux(erco);
  EXPECT_TRUE(erco);
  EXPECT_EQ(dernieres(erreurs, 2),
            (std::vector<std::string>{entete, "      -  Materiau non defini : " + nom32("X")}));

  donnees("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD\n");
  vok_editer_materiaux(erco);
  EXPECT_TRUE(erco);
  EXPECT_NE(console.str().find("TERME LU INCORRECT : NOM TROP LONG OU AUTRE TERME"), std::string::npos);
}

}  // namespace
