// Zones held in lists: finding one by name and taking one out of a list.
#include "section/vok_pointeur_zone_generalisee.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "section/section_test.h"
#include "section/vok_gestion_zone.h"

namespace {

class vok_pointeur_zone_generalisee_test : public section_test {
 protected:
  /// A list holding, in order, contours named by `noms` (a name may come twice); the
  /// zones are also kept in `zones`, as a section's flat list keeps them.
  zal_vector liste(const std::vector<std::string>& noms) {
    zal_vector l;
    l.creer("Essai", vok_zone_generalisee_pointeur{});
    for (const std::string& nom : noms) {
      auto zone = std::make_shared<vok_contour>();
      zone->set_nom_zone(nom);
      zones.push_back(zone);
      vok_zone_generalisee_pointeur element;
      element.pt_zone = zone;
      l.ajouter(element);
    }
    return l;
  }
  /// The names of the zones of `l`, trimmed, in order.
  static std::vector<std::string> noms(const zal_vector& l) {
    std::vector<std::string> r;
    for (int i = 1; i <= l.nombre(); ++i)
      r.emplace_back(sans_blancs_fin(vok_cp_pointeur_zone(l.consulter(i))->get_nom_zone()));
    return r;
  }

  std::vector<std::shared_ptr<vok_zone>> zones;
};

TEST_F(vok_pointeur_zone_generalisee_test, finding_compares_the_name_cut_or_padded_to_32_characters) {
  const std::string nom_32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234A";
  zal_vector l = liste({"ZA", "ZB", "ZA", nom_32});
  struct cas {
    std::string nom;
    int zone;  // index in `zones`, -1 for none
  };
  const std::vector<cas> table = {
      {"ZA", 0},     // the first of two zones of that name
      {"ZA   ", 0},  // trailing blanks are padding
      {"ZB", 1},
      {"Z", -1},                         // a prefix is another name
      {"ZAB", -1},                       // so is a longer name
      {" ZA", -1},                       // a leading blank is not padding
      {nom_32, 3},                       // a name of the full width
      {nom_32 + "XYZ", 3},               // beyond 32 characters, a name is cut
      {nom_32.substr(0, 31) + "B", -1},  // the last character counts
      {"", -1},
  };
  for (const cas& c : table) {
    const vok_zone_generalisee* attendue = c.zone < 0 ? nullptr : zones[c.zone].get();
    EXPECT_EQ(vok_pointeur_zone(l, c.nom), attendue) << '"' << c.nom << '"';
  }
}

TEST_F(vok_pointeur_zone_generalisee_test, an_element_of_another_class_holds_no_zone) {
  zal_vector l;
  l.creer("Essai", vok_zone_generalisee_pointeur{}, 10, true);
  l.ajouter(vok_point{});
  const auto zone = std::make_shared<vok_contour>();
  zone->set_nom_zone("ZA");
  vok_zone_generalisee_pointeur element;
  element.pt_zone = zone;
  l.ajouter(element);
  EXPECT_EQ(vok_cp_pointeur_zone(l.consulter(1)), nullptr);
  EXPECT_EQ(vok_cp_pointeur_zone(l.consulter(2)), zone.get());
  EXPECT_EQ(vok_pointeur_zone(l, "ZA"), zone.get());
}

TEST_F(vok_pointeur_zone_generalisee_test, removing_takes_out_the_first_zone_of_that_name_only) {
  zal_vector l = liste({"ZA", "ZB", "ZA", "ZC"});
  vok_supprimer_zone(l, "ZA");
  EXPECT_EQ(noms(l), (std::vector<std::string>{"ZB", "ZA", "ZC"}));
  // The zone left is the second one of that name; the one taken out lives on elsewhere.
  EXPECT_EQ(vok_pointeur_zone(l, "ZA"), zones[2].get());
  EXPECT_EQ(zones[0]->get_nom_zone(), cadrer("ZA", 32));
  vok_supprimer_zone(l, "ZC");
  vok_supprimer_zone(l, "ZA");
  vok_supprimer_zone(l, "ZB");
  EXPECT_EQ(l.nombre(), 0);
}

// What the run writes on standard output as it stops for the name `nom`.
std::string arret_suppression_zone(const std::string& nom) {
  return "  Vok_Supprimer_zone : nom zone incorrect :" + cadrer(nom, 32) +
         "\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n";
}

TEST_F(vok_pointeur_zone_generalisee_test, removing_a_name_the_list_does_not_hold_stops_the_run) {
  // Names are compared over their 32 characters: "ZA " is "ZA", "Z" is not.
  zal_vector l = liste({"ZA", "ZB"});
  vok_supprimer_zone(l, "ZA ");
  for (const std::string nom : {"Z", "ZA", "ZBB"}) {
    EXPECT_EQ(sortie_de_l_arret([&] { vok_supprimer_zone(l, nom); }), arret_suppression_zone(nom))
        << nom;
    EXPECT_EQ(noms(l), (std::vector<std::string>{"ZB"})) << nom;
  }
  // A list never created holds no zone either.
  zal_vector vide;
  EXPECT_EQ(sortie_de_l_arret([&] { vok_supprimer_zone(vide, "ZA"); }), arret_suppression_zone("ZA"));
}

}  // namespace
