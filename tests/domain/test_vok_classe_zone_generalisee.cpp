/*
 * Checks the state held by a zone: its counters, padded names, flags and kernel number. A small
 * concrete zone gives access to the base class behaviour. Unset integers read as the largest int,
 * and asking for an unset kernel number stops the run unless the caller opts out.
 */
#include "domain/vok_classe_zone_generalisee.h"

#include <gtest/gtest.h>

#include <string_view>

#include "domain/domaine_test.h"

namespace {

using vok_classe_zone_generalisee_test = domaine_test;

struct zone_essai : vok_zone_generalisee {
  void decoder_zone(bool&) override {}
  std::string_view mot_clef_zone() const override { return "ESSA"; }
};

TEST_F(vok_classe_zone_generalisee_test, counters_start_at_their_initial_values_and_add_one) {
  zone_essai z;
  int numero = 0;
  // The counter advances first and its new value is then written to the argument, so the first
  // point is 40001 and the 0 passed in is overwritten.
  z.inc_numero_courant_point_zone_type(numero);
  EXPECT_EQ(numero, 40001);
  z.inc_numero_courant_point_zone_type(numero);
  EXPECT_EQ(numero, 40002);
  EXPECT_EQ(z.get_numero_courant_point_zone_type(), 40002);
  z.inc_numero_courant_zn8_zone_generalisee();
  EXPECT_EQ(z.get_numero_courant_zn8_zone_generalisee(), 1);
  EXPECT_EQ(z.get_numero_courant_point_section_zn8(), 0);
  z.inc_numero_courant_point_section_zn8();
  EXPECT_EQ(z.get_numero_courant_point_section_zn8(), 1);
}

TEST_F(vok_classe_zone_generalisee_test, names_and_titles_are_held_at_their_full_width) {
  zone_essai z;
  EXPECT_EQ(z.get_nom_zone(), cadrer("Non R", 32));
  EXPECT_EQ(z.get_titre_zone(), cadrer("Non Renseignee", 80));
  EXPECT_EQ(z.get_symetrie(), 2147483647);
  EXPECT_EQ(z.get_forme_zone(), 2147483647);
  EXPECT_EQ(z.get_numero_section_zn8(), 2147483647);
  EXPECT_FALSE(z.is_zone_deja_creee());
  EXPECT_FALSE(z.is_section_precontrainte());
  z.set_nom_zone(cadrer("CONT1", 32));
  EXPECT_EQ(z.get_nom_zone(), cadrer("CONT1", 32));
  z.set_section_precontrainte(true);
  z.set_zone_deja_creee(true);
  z.set_symetrie(3);
  EXPECT_TRUE(z.is_section_precontrainte() && z.is_zone_deja_creee());
  EXPECT_EQ(z.get_symetrie(), 3);
}

TEST_F(vok_classe_zone_generalisee_test, an_unnumbered_zone_stops_the_run_unless_asked_not_to) {
  zone_essai z;
  // Passing true returns the unset marker instead of stopping, so the caller must test for
  // 2147483647.
  EXPECT_EQ(z.get_numero_zone_zn8(true), 2147483647);
  EXPECT_EQ(sortie_de_l_arret([&] { z.get_numero_zone_zn8(); }),
            "  Get_Numero_zone_ZN8 : Cas impossible\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n");
  // The stop message does not go to the command error stream, which stays empty.
  EXPECT_EQ(erreurs.str(), "");
  z.set_numero_zone_zn8(12);
  EXPECT_EQ(z.get_numero_zone_zn8(), 12);
}

}  // namespace
