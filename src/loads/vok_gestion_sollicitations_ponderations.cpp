// The weighting factors of a load set: the "POND" lines that replace the default factors
// of one effort kind at one limit state and situation, the factor pair in force for a
// kind, and whether a block's efforts are given weighted already.
#include <array>
#include <string>

#include "base/chaines.h"
#include "domain/vok_classe_etat_limite.h"
#include "domain/vok_classe_situation_materiau.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"
#include "loads/vok_gestion_sollicitations.h"
#include "loads/vok_gestion_sollicitations_interne.h"
#include "reader/and_lire.h"

// Reads one override in the fixed order ETAT, SITU, EFFO, FAVO, DEFA. Values go into local
// variables first and the table is written only after every check has passed, so a refused line
// leaves the factors in force unchanged.
void vok_decoder_surcharge_ponderation(vok_ponderations_gpq12& ponderation_gpq12, bool& erco) {
  const auto lire_mot_ligne = [&erco](std::string_view attendu, std::string_view message) {
    std::string mot;
    and_lire_nom(mot, 32, erco);
    // Only the first four characters count: FAVORABLE and FAVO both satisfy "FAVO", whereas a
    // shorter word such as FAV is refused.
    if (!erco && mot.compare(0, 4, attendu) != 0) vok_erreur_commande(message, erco);
  };
  std::string label_etat_limite;
  std::string label_situation;
  std::string type;
  double favorable = 0.0;
  double defavorable = 0.0;
  lire_mot_ligne("ETAT", "Dans Ponderation mot ETAT attendu");
  if (!erco) vok_decoder_etat_limite(label_etat_limite, erco);
  if (!erco) lire_mot_ligne("SITU", "Dans Ponderation mot SITU attendu");
  if (!erco) vok_decoder_situation(label_situation, erco);
  if (!erco) lire_mot_ligne("EFFO", "Dans Ponderation mot EFFO attendu");
  if (!erco) and_lire_nom(type, 1, erco);
  if (erco) return;
  // Stays at -1 for any letter other than G, P or Q, which the assertion below refuses before the
  // value can serve as an index.
  int rang = -1;
  if (type == "G") rang = 0;
  if (type == "P") rang = 1;
  if (type == "Q") rang = 2;
  vok_assert_commande(rang >= 0, "Type d effort incorrect: " + type, erco);
  if (!erco) lire_mot_ligne("FAVO", "syntaxe incorrecte: mot clef FAVORABLE attendu");
  if (!erco) and_lire_reel_d(favorable, erco);
  if (!erco) lire_mot_ligne("DEFA", "syntaxe incorrecte: mot clef DEFAVORABLE attendu");
  if (!erco) and_lire_reel_d(defavorable, erco);
  // Together the three checks require favorable <= 1 <= defavorable. The pair 1.0 and 1.0 is
  // accepted; 0.9 and 1.35 too; 1.2 and 1.1 fails here, before the separate bounds are looked at.
  if (!erco)
    vok_assert_commande(!(defavorable < favorable), "valeurs incorrectes: v_fav > v_defavorable", erco);
  if (!erco) vok_assert_commande(!(favorable > 1.0), "valeurs incorrectes: v_fav superieur a 1", erco);
  if (!erco)
    vok_assert_commande(!(defavorable < 1.0), "valeurs incorrectes: v_defav inferieur a 1", erco);
  if (erco) return;
  // The table is indexed by situation, then limit state, then effort kind. The two conversions
  // count from 1, hence the subtractions, while `rang` already counts from 0.
  auto& facteurs =
      ponderation_gpq12[static_cast<std::size_t>(vok_conversion_en_type_situation(label_situation) - 1)]
                       [static_cast<std::size_t>(vok_conversion_en_type_etat_limite(label_etat_limite) -
                                                 1)][static_cast<std::size_t>(rang)];
  // The storage order is the reverse of the reading order: the unfavourable factor takes slot 0,
  // the favourable one slot 1.
  facteurs[0] = defavorable;
  facteurs[1] = favorable;
}

// Starts from the default pair and replaces each factor separately where the load set has an
// override, so a kind, limit state or situation without a POND line keeps its defaults.
std::array<double, 2> vok_get_ponderation_efforts(std::string_view nom_section,
                                                  std::string_view nom_sollicitations,
                                                  std::string_view label_etat_limite,
                                                  std::string_view label_situation,
                                                  std::string_view label_effort) {
  // The label may arrive padded on the right; once trimmed it must be a single character, because
  // the factor number is appended to it.
  const std::string label(sans_blancs_fin(label_effort));
  vok_assert(label.size() == 1, "Vok_Get_ponderation_efforts : Cas impossible 0");
  const vok_sollicitations& s = loc_sollicitations(nom_section, nom_sollicitations,
                                                   "Vok_Get_ponderation_efforts : Cas impossible 1");
  std::array<double, 2> facteurs{};
  for (int i = 0; i < 2; ++i) {
    // For the label G, the pass i = 0 asks for "G1" and fills slot 0, the pass i = 1 asks for "G2"
    // and fills slot 1.
    const std::string label_facteur = label + (i == 0 ? "1" : "2");
    facteurs[static_cast<std::size_t>(i)] =
        vok_get_ponderation_efforts_defaut(label_etat_limite, label_situation, label_facteur);
    if (!s.m_est_ponderation_surchargee) continue;
    const double surcharge = vok_get_ponderation_efforts_surcharges(
        s.m_ponderations_gpq12, label_etat_limite, label_situation, label_facteur);
    // An entry of the override table that was never filled in must not replace the default already
    // stored.
    if (est_renseigne_double(surcharge)) facteurs[static_cast<std::size_t>(i)] = surcharge;
  }
  return facteurs;
}

bool vok_est_etat_limite_pondere(std::string_view nom_section, std::string_view nom_sollicitations,
                                 int no_etat_limite) {
  const vok_sollicitations& s = loc_sollicitations(nom_section, nom_sollicitations,
                                                   "Vok_Est_etat_limite_pondere : Cas impossible 1");
  // Casting the address rather than a reference gives null for a block of another type instead of
  // throwing, so the assertion can report it with its own message.
  const auto* bloc = dynamic_cast<const vok_efforts_etat_limite*>(
      &s.m_les_efforts_etat_limite.consulter(no_etat_limite));
  vok_assert(bloc != nullptr, "Vok_Est_etat_limite_pondere : Cas impossible 2");
  return bloc->m_etat_limite_pondere;
}
