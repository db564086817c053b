#include "container/zal_utilit.h"

#include <climits>

#include "base/arret.h"
#include "base/ligne_libre.h"
#include "base/unites.h"

namespace {

zal_etat_utilit glo_etat;

constexpr std::string_view loc_ligne_arret = " ARRET PREMATURE : PREVENIR LE GESTIONNAIRE";

void loc_ecrire(std::string_view texte) { ecrire_ligne_libre(unite_console, ligne_libre() << texte); }

template <class T>
int loc_localisation(T v, std::span<const T> t) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == v) return static_cast<int>(i + 1);
  }
  return INT_MAX;
}

}  // namespace

zal_etat_utilit& zal_utilit_etat() { return glo_etat; }

void zal_utilit_reinitialiser() { glo_etat = zal_etat_utilit{}; }

void zal_assert(bool assertion, std::string_view message) {
  if (!assertion) zal_arreter(message);
}

void zal_arreter(std::string_view message) {
  loc_ecrire(message);
  zal_arret_premature();
}

void zal_arret_premature() {
  loc_ecrire(loc_ligne_arret);
  arreter_execution(statut_erreur);
}

void zal_avertissement(std::string_view message) {
  loc_ecrire("Avertissement:");
  ecrire_ligne_libre(unite_console, ligne_libre() << "  -" << message);
}

void zal_traiter_erreur_numerique(std::string_view routine, std::string_view message) {
  if (!glo_etat.zal_glo_stopper_si_erreur_numerique) return;
  ecrire_ligne_libre(unite_console, ligne_libre() << "     - Erreur numerique dans :" << routine);
  ecrire_ligne_libre(unite_console, ligne_libre() << "     - Message :" << message);
  zal_arret_premature();
}

int zal_pp(int& v) {
  zal_assert(v < INT_MAX, "zal_pp : Cas impossible");
  return ++v;
}

double zal_double_conditionne(bool condition, double vtrue, double vfalse) { return condition ? vtrue : vfalse; }

int zal_entier_conditionne(bool condition, int vtrue, int vfalse) { return condition ? vtrue : vfalse; }

int zal_localisation_entier(int v, std::span<const int> t) { return loc_localisation(v, t); }

int zal_localisation_double(double v, std::span<const double> t) { return loc_localisation(v, t); }
