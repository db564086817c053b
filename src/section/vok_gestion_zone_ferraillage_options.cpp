// The blocks of a bar zone that ask for an automatic layout: "OPTI" (the options), "LITS"
// (upper or lower layers with a given number of bars) and the bar sizes of "SELE". They
// only store values in the zone; the layout, with its defaults, comes when the mother
// contour's block ends.
//
//   FERR SUP  TITR 'Aciers superieurs'  MATE B500
//     OPTI  DISP SUPE STRI  ENRO 40  E_MA 0.2  SELE P_16 P_20 FIN_SELE  FIN_OPTI
//   FIN_FERR
//
// Units: cover and distance between layers in mm (held in m), spacings in m, the angle
// "DEVI" in degrees (held in radians). Every word is read on its first four characters.
#include <string>

#include "domain/vok_classe_selection_acier.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilitaires.h"
#include "reader/and_lire.h"
#include "section/vok_gestion_zone.h"

namespace {

// The layout mode of a position word and a kind word; 0 for a pair that has none.
int loc_mode_disposition(std::string_view position, std::string_view genre) {
  const bool stricte = genre == "STRI";
  if (!stricte && genre != "PARO") return 0;
  const int decalage = stricte ? 0 : 1;
  if (position == "SUPE") return 2 + decalage;
  if (position == "INFE") return 4 + decalage;
  if (position == "LATE") return 6 + decalage;
  if (position == "PERI") return 8 + decalage;
  return 0;
}

// The largest cover or distance between layers (mm): the coordinates' bound, so that the
// bars laid from them stay within the coordinates the section may have.
constexpr double loc_longueur_max_mm = 1000.0 * vok_coordonnee_max;

// A number given once in its block, read when no error is pending, then tested.
void loc_lire_reel(std::string_view mot, double& valeur, bool& erco) {
  vok_non_repetition_double(mot, valeur, erco);
  if (!erco) and_lire_reel_d(valeur, erco);
}

// The minimum spacing must stay below the maximum once both are given.
void loc_controler_espacements(const vok_ferraillage& f, bool& erco) {
  if (!erco && est_renseigne_double(f.m_ecartement_aciers_min) &&
      est_renseigne_double(f.m_ecartement_aciers_max))
    vok_assert_commande(f.m_ecartement_aciers_min < f.m_ecartement_aciers_max,
                        " Valeur de l'espacement min superieure a l espacement max", erco);
}

// The keywords shared by "OPTI" and "LITS": "DIST", "ENRO", "E_MA", "E_MI" and "GROU"
// (`groupe` tells whether "GROU" was given in this block). False for another keyword.
bool loc_decoder_option_commune(vok_ferraillage& f, std::string_view mot, bool& groupe, bool& erco) {
  if (mot == "DIST") {
    loc_lire_reel(mot, f.m_distance_lits, erco);
    if (erco) return true;
    vok_assert_commande(f.m_distance_lits > 0.0,
                        " Valeur de la distance entre lits n\xE9gative ou nulle", erco);
    if (!erco) vok_assert_intervalle(f.m_distance_lits, 0, loc_longueur_max_mm, "DIST", erco);
    f.m_distance_lits /= 1000.0;
  } else if (mot == "ENRO") {
    loc_lire_reel(mot, f.m_enrobage, erco);
    if (erco) return true;
    vok_assert_commande(f.m_enrobage > 1.0, " Valeur de l'enrobage < 1mm", erco);
    if (!erco) vok_assert_intervalle(f.m_enrobage, 1, loc_longueur_max_mm, "ENRO", erco);
    f.m_enrobage /= 1000.0;
  } else if (mot == "E_MA") {
    loc_lire_reel(mot, f.m_ecartement_aciers_max, erco);
    if (!erco)
      vok_assert_commande(f.m_ecartement_aciers_max > 0.0,
                          " Valeur de l'espacement max n\xE9gative ou nulle", erco);
    loc_controler_espacements(f, erco);
  } else if (mot == "E_MI") {
    loc_lire_reel(mot, f.m_ecartement_aciers_min, erco);
    if (!erco)
      vok_assert_commande(f.m_ecartement_aciers_min > 0.0,
                          " Valeur de l'espacement min n\xE9gative ou nulle", erco);
    loc_controler_espacements(f, erco);
  } else if (mot == "GROU") {
    vok_assert_commande(!groupe, " R\xE9p\xE9tition du mot clef GROUPE ", erco);
    groupe = true;
    if (!erco) and_lire_entier(f.m_cardinalite_groupe, erco);
    if (!erco)
      vok_assert_commande(f.m_cardinalite_groupe > 0, " nombre de barres par groupe n\xE9gatif ou nul",
                          erco);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void vok_zone::decoder_options_ferraillage(bool& erco) {
  auto* f = vok_zone_du_genre<vok_ferraillage>(*this, "OPTION_FERRAILLAGE_AUTOMATIQUE", erco);
  if (f == nullptr) return;
  f->m_type_ferraillage = vok_nr_integer;
  bool groupe = false;
  for (;;) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    if (loc_decoder_option_commune(*f, mot, groupe, erco)) {
    } else if (mot == "DEVI") {
      loc_lire_reel(mot, f->m_angle_horizontal_max, erco);
      if (erco) return;
      vok_assert_commande(f->m_angle_horizontal_max > 0.0 && f->m_angle_horizontal_max < 90.0,
                          " Valeur de la d\xE9viation angulaire horizontale  max incorrecte <=0 ou >=90",
                          erco);
      f->m_angle_horizontal_max = f->m_angle_horizontal_max * vok_pi_sur_2 / 90.0;
    } else if (mot == "LITS") {
      vok_non_repetition_integer(mot, f->m_nb_lits, erco);
      if (!erco) and_lire_entier(f->m_nb_lits, erco);
      if (!erco)
        vok_assert_commande(f->m_nb_lits > 0, " Valeur du nombre de lits maxi n\xE9gative ou nulle",
                            erco);
    } else if (mot == "DISP") {
      std::string position, genre;
      and_lire_deb_nom(position, 4, erco);
      if (!erco) and_lire_deb_nom(genre, 4, erco);
      if (erco) return;
      const int mode = loc_mode_disposition(position, genre);
      if (mode == 0) {
        vok_attribut_incorrect(position, erco);
        vok_attribut_incorrect(genre, erco);
      } else {
        f->m_type_ferraillage = mode;
      }
    } else if (mot == "SELE") {
      // A second list would replace the first unseen: refused as a repeated keyword.
      vok_non_repetition_mot_clef(f->m_liste_selection_aciers.cree(), mot, erco);
      if (erco) return;
      f->m_liste_selection_aciers.creer(get_nom_zone() + "_Liste_selection_aciers",
                                        vok_selection_acier{});
      decoder_selection_aciers(erco);
    } else if (mot == "FIN_") {
      vok_controle_mot_fin("FIN_OPTI");
      vok_assert_commande(est_renseigne_integer(f->m_type_ferraillage),
                          " La disposition des aciers n est pas renseignee", erco);
      if (groupe)
        vok_assert_commande(
            f->m_type_ferraillage == 2 || f->m_type_ferraillage == 4,
            " l option GROUPE ne peut etre introduite que pour les aciers sup et inf stricts", erco);
      if (est_renseigne_double(f->m_distance_lits))
        vok_assert_commande(est_renseigne_integer(f->m_nb_lits), " Nombre de lits non renseigne", erco);
      else if (est_renseigne_integer(f->m_nb_lits))
        vok_erreur_commande(" Distance entre lits non renseignee", erco);
      return;
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    if (erco) return;
  }
}

void vok_zone::decoder_lits(bool& erco) {
  auto* f = vok_zone_du_genre<vok_ferraillage>(*this, "LITS", erco);
  if (f == nullptr) return;
  if (const auto* mere = dynamic_cast<const vok_contour*>(m_p_zone_mere);
      mere != nullptr && est_renseigne_double(mere->m_diametre_zone)) {
    vok_assert_commande(false, "Il est interdit de definir un lit pour un contour circulaire", erco);
    return;
  }
  std::string position;
  and_lire_deb_nom(position, 4, erco);
  if (erco) return;
  if (position == "SUPE") {
    f->m_type_ferraillage = 2;
  } else if (position == "INFE") {
    f->m_type_ferraillage = 4;
  } else {
    vok_attribut_incorrect(position, erco);
    return;
  }
  and_lire_entier(f->m_nb_lits, erco);
  if (!erco)
    vok_assert_commande(f->m_nb_lits > 0, " Valeur du nombre de lits maxi n\xE9gative ou nulle", erco);
  bool groupe = false;
  while (!erco) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    if (loc_decoder_option_commune(*f, mot, groupe, erco)) {
    } else if (mot == "NOMB") {
      vok_non_repetition_integer(mot, f->m_nb_points_par_lit, erco);
      if (!erco) and_lire_entier(f->m_nb_points_par_lit, erco);
      if (!erco) vok_assert_commande(f->m_nb_points_par_lit > 0, "nombre negatif ou nul", erco);
    } else if (mot == "FIN_") {
      vok_controle_mot_fin("FIN_LITS");
      vok_assert_renseigne_integer(f->m_nb_points_par_lit, "NOMB", erco);
      return;
    } else {
      vok_attribut_incorrect(mot, erco);
    }
  }
}

void vok_zone::decoder_selection_aciers(bool& erco) {
  auto* f = vok_zone_du_genre<vok_ferraillage>(*this, "SELE", erco);
  if (f == nullptr) return;
  int nombre = 0;
  for (;;) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    const std::string_view debut = std::string_view(mot).substr(0, 2);
    if (debut == "FI") {
      vok_assert_commande(nombre > 0, " Aucun acier n est defini", erco);
      return;
    }
    if (debut == "P_") {
      ++nombre;
      and_relire_donnee();
      std::string label;
      and_lire_nom(label, 4, erco);
      if (erco) return;
      const std::string_view diametre = std::string_view(label).substr(1);
      const bool connu = diametre == "_6 " || diametre == "_8 " || diametre == "_10" ||
                         diametre == "_12" || diametre == "_14" || diametre == "_16" ||
                         diametre == "_20" || diametre == "_25" || diametre == "_32";
      if (connu)
        vok_ajouter_selection(f->m_liste_selection_aciers, label);
      else
        vok_attribut_incorrect(label, erco);
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    if (erco) return;
  }
}
