#include "driver/vok_utilit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/chaines.h"

namespace {

TEST(vok_utilit, predicates) {
  EXPECT_FALSE(est_renseigne_double(1.7976931348623157e308));
  EXPECT_TRUE(est_renseigne_double(0.0));
  EXPECT_TRUE(est_renseigne_double(std::nan("")));
  EXPECT_FALSE(est_renseigne_real(3.4028235e38f));
  EXPECT_TRUE(est_renseigne_real(std::nanf("")));
  EXPECT_FALSE(est_renseigne_integer(2147483647));
  EXPECT_TRUE(est_renseigne_integer(-1));
  EXPECT_FALSE(est_renseigne_chaine("N_R"));
  EXPECT_FALSE(est_renseigne_chaine("N_R                 "));
  EXPECT_TRUE(est_renseigne_chaine("N_RX"));
  EXPECT_TRUE(est_renseigne_chaine("   "));
}

struct cas_texte {
  std::string obtenu;
  std::string attendu;
};

TEST(vok_utilit, formatters) {
  const cas_texte cas[] = {
      {vok_chaine_numerique_geometrique(2.5), cadrer("2.5000", 15)},
      {vok_chaine_numerique_geometrique(1000000.0), cadrer("1000000.0000", 15)},
      {vok_chaine_numerique_geometrique(10000000.0), cadrer("************", 15)},
      {vok_chaine_numerique_geometrique(-1000000.0), cadrer("************", 15)},
      {vok_chaine_numerique_geometrique(vok_nr_double), cadrer("Non renseigne", 15)},
      {vok_chaine_deformation(0.0035), cadrer("0.35000E-02", 15)},
      {vok_chaine_deformation(0.0), cadrer("0.00000E+00", 15)},
      {vok_chaine_deformation(vok_nr_double), cadrer("Non renseigne", 15)},
      {vok_chaine_numerique_double(123.456), cadrer("123.46", 15)},
      {vok_chaine_numerique_double(0.5), cadrer("0.50000", 15)},
      {vok_chaine_numerique_double(99999.4), cadrer("99999.", 15)},
      {vok_chaine_numerique_double(1234567.0), cadrer("0.12346E+07", 15)},
      {vok_chaine_numerique_double(0.0), cadrer("0.0000", 15)},
      {vok_chaine_numerique_double(vok_nr_double), cadrer("Non renseigne", 15)},
      {vok_chaine_numerique_double(std::nan("")), cadrer("NaN", 15)},
      {vok_chaine_numerique_entier(42), cadrer("42", 15)},
      {vok_chaine_numerique_entier(-1000000000), cadrer("**********", 15)},
      {vok_chaine_numerique_entier(vok_nr_integer), cadrer("Non renseigne", 15)},
      {vok_chaine_numerique_entier_ajuste(12345, 3), "123"},
      {vok_chaine_numerique_entier_ajuste(12345, 20), "12345" + std::string(15, ' ')},
      {vok_chaine_numerique_entier_ajuste(2147483647, 5), "Non r"},
      {vok_chaine_numerique_entier_ajuste(7, -2), ""},
      {vok_chaine_flux(1.23456), cadrer("1.2346", 14)},
      {vok_chaine_flux(vok_nr_double), cadrer("Non renseigne", 14)},
  };
  for (const auto& c : cas) EXPECT_EQ(c.obtenu, c.attendu);
}

}  // namespace
