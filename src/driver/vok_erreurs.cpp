#include "driver/vok_erreurs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "base/arret.h"
#include "base/chaines.h"
#include "base/ligne_libre.h"
#include "base/unites.h"
#include "driver/vok_utilit.h"
#include "report/utl_02_ecriture_resu.h"

namespace {

const std::string_view entete_erreur = "Erreur de commande : ";
const std::string_view tiret = "     - ";
// The repetition lines of the string and keyword checks have two more blanks.
const std::string_view tiret_long = "       - ";

// Writes the free-format lines made of `textes` on standard output, then in the error file.
void loc_ecrire_deux_unites(std::initializer_list<std::string_view> textes) {
  for (int unite : {unite_console, unite_erreurs})
    for (std::string_view texte : textes) ecrire_ligne_libre(unite, ligne_libre() << texte);
}

// Reports one command error: the header when the flag is clear, then `message`.
void loc_signaler(std::string_view message, bool& erco) {
  if (erco)
    loc_ecrire_deux_unites({message});
  else
    loc_ecrire_deux_unites({entete_erreur, message});
  erco = true;
}

void loc_signaler_non_renseigne(std::string_view nom_valeur, bool& erco) {
  loc_signaler(std::string(tiret) + std::string(nom_valeur) + ": non renseigne(e)", erco);
}

// The repetition of `mot_clef`, after the dash `debut` of the caller's kind.
void loc_signaler_repetition(std::string_view debut, std::string_view mot_clef, bool& erco) {
  loc_signaler(std::string(debut) + "Repetition interdite du mot clef:" + std::string(mot_clef), erco);
}

// The warnings kept for the sections and load sets, by key, and the object being defined.
struct loc_avertissements {
  std::map<std::string, std::vector<std::string>, std::less<>> par_objet;
  std::string objet;  // empty: no object is being defined
};

loc_avertissements& loc_etat_avertissements() {
  static loc_avertissements etat;
  return etat;
}

// One warning in the note: a bullet inside a list that is open, else a paragraph of its own.
void loc_ecrire_avertissement_note(std::string_view message) {
  const std::string texte = "ATTENTION : " + std::string(sans_blancs(message));
  if (utl_02_etat().glb_espace_puce > 0)
    utl_02_ecrire_puce(texte);
  else
    utl_02_ecrire_avertissement(texte);
}

}  // namespace

void vok_erreur_commande(std::string_view message, bool& erco) {
  loc_signaler(std::string(tiret) + std::string(sans_blancs_fin(message)), erco);
}

void vok_attribut_incorrect(std::string_view attribut, bool& erco) {
  vok_erreur_commande(" Mot clef  " + std::string(attribut) + " incorrect dans ce contexte", erco);
}

void vok_assert_commande(bool assertion, std::string_view message, bool& erco) {
  if (!assertion) loc_signaler(std::string(tiret) + std::string(message), erco);
}

void vok_assert_coordonnee(double valeur, std::string_view nom, bool& erco) {
  if (std::abs(valeur) <= vok_coordonnee_max) return;
  const std::string n(nom);
  vok_assert_commande(false, " Attribut " + n + " incorrect : |" + n + "| > 10000000", erco);
}

void vok_assert_intervalle(double valeur, double minimum, double maximum, std::string_view nom,
                           bool& erco) {
  if (valeur >= minimum && valeur <= maximum) return;
  // A whole bound in full ("1000000"), another as the shortest "%g" form that reads back
  // as itself ("0.1", "1e-05").
  auto texte = [](double v) {
    char tampon[32];
    if (v == std::floor(v) && std::abs(v) < 1e15) {
      std::snprintf(tampon, sizeof tampon, "%.0f", v);
      return std::string(tampon);
    }
    for (int chiffres = 1;; ++chiffres) {
      std::snprintf(tampon, sizeof tampon, "%.*g", chiffres, v);
      if (chiffres >= 17 || std::strtod(tampon, nullptr) == v) return std::string(tampon);
    }
  };
  vok_assert_commande(
      false,
      " Attribut " + std::string(nom) + " incorrect : < " + texte(minimum) + " ou > " + texte(maximum),
      erco);
}

void vok_assert_renseigne_double(double valeur, std::string_view nom_valeur, bool& erco) {
  if (!est_renseigne_double(valeur)) loc_signaler_non_renseigne(nom_valeur, erco);
}

void vok_assert_renseigne_chaine(std::string_view valeur, std::string_view nom_valeur, bool& erco) {
  if (!est_renseigne_chaine(valeur)) loc_signaler_non_renseigne(nom_valeur, erco);
}

void vok_assert_renseigne_integer(int valeur, std::string_view nom_valeur, bool& erco) {
  if (!est_renseigne_integer(valeur)) loc_signaler_non_renseigne(nom_valeur, erco);
}

void vok_non_repetition_mot_clef(bool repetition, std::string_view mot_clef, bool& erco) {
  if (repetition) loc_signaler_repetition(tiret_long, mot_clef, erco);
}

void vok_non_repetition_chaine(std::string_view mot_clef, std::string_view v, bool& erco) {
  vok_non_repetition_mot_clef(est_renseigne_chaine(v), mot_clef, erco);
}

void vok_non_repetition_integer(std::string_view mot_clef, int v, bool& erco) {
  if (est_renseigne_integer(v)) loc_signaler_repetition(tiret, mot_clef, erco);
}

void vok_non_repetition_double(std::string_view mot_clef, double v, bool& erco) {
  if (est_renseigne_double(v)) loc_signaler_repetition(tiret, mot_clef, erco);
}

void vok_message_avertissement(std::string_view message) {
  loc_ecrire_deux_unites({"     - ATTENTION :" + std::string(sans_blancs_fin(message))});
  loc_avertissements& etat = loc_etat_avertissements();
  if (!etat.objet.empty())
    etat.par_objet[etat.objet].emplace_back(sans_blancs_fin(message));
  else if (unite_connectee(unite_note_texte) || unite_connectee(unite_note_html))
    loc_ecrire_avertissement_note(message);
}

std::string vok_cle_avertissements_section(std::string_view nom_section) {
  return "SECT " + std::string(sans_blancs(nom_section));
}

std::string vok_cle_avertissements_sollicitations(std::string_view nom_section,
                                                  std::string_view nom_sollicitations) {
  // Names hold no blank: the blank between them keeps two pairs of names apart.
  return "SOLL " + std::string(sans_blancs(nom_section)) + " " +
         std::string(sans_blancs(nom_sollicitations));
}

void vok_avertissements_objet(std::string_view cle) { loc_etat_avertissements().objet = cle; }

void vok_editer_avertissements(std::string_view cle) {
  const auto& par_objet = loc_etat_avertissements().par_objet;
  const auto trouve = par_objet.find(cle);
  if (trouve == par_objet.end()) return;
  for (const std::string& message : trouve->second) loc_ecrire_avertissement_note(message);
}

void vok_erreurs_reinitialiser() { loc_etat_avertissements() = loc_avertissements{}; }

void vok_assert(bool assertion, std::string_view message) {
  if (assertion) return;
  loc_ecrire_deux_unites({message, " ARRET PREMATURE : PREVENIR LE GESTIONNAIRE"});
  arreter_execution(statut_erreur);
}

void vok_arret() {
  loc_ecrire_deux_unites({"ARRET PREMATURE DE VOK"});
  arreter_commande();
}

void vok_arret_lecture() {
  loc_ecrire_deux_unites({"ARRET PREMATURE DE VOK"});
  arreter_lecture();
}
