// The general utility library: the local clock and intervals between time stamps.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>

#include "numerics/uti_divers.h"

namespace {

// The local date and time of now, and its milliseconds.
std::tm loc_maintenant(int& millisecondes) {
  const auto maintenant = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(maintenant);
  const auto depuis_epoque = maintenant.time_since_epoch();
  millisecondes = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(depuis_epoque).count() % 1000);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

// The integer of a 2-character field of a stamp: blanks are ignored, a field of blanks
// reads as 0, and so does a field that is not a number.
int loc_champ(std::string_view date, std::size_t debut) {
  int valeur = 0, signe = 1;
  bool chiffres = false;
  for (std::size_t i = debut; i < debut + 2; ++i) {
    const char c = i < date.size() ? date[i] : ' ';
    if (c == ' ') continue;
    if ((c == '-' || c == '+') && !chiffres && signe == 1) {
      signe = c == '-' ? -1 : 1;
      continue;
    }
    if (c < '0' || c > '9') return 0;
    valeur = valeur * 10 + (c - '0');
    chiffres = true;
  }
  return signe * valeur;
}

// Seconds (and whole minutes) of a stamp since 1 January 2000, year yy being 2000 + yy;
// a month out of 1 to 12 carries into the year, a day out of its month into the next.
struct loc_instant {
  std::int64_t jours = 0, heures = 0, minutes = 0, secondes = 0;
};

loc_instant loc_lire(std::string_view date) {
  using namespace std::chrono;
  const int jour = loc_champ(date, 0), mois = loc_champ(date, 3), an = loc_champ(date, 6);
  const int mois0 = mois - 1;
  const int retenue = mois0 >= 0 ? mois0 / 12 : (mois0 - 11) / 12;  // rounded down
  const int annee = 2000 + an + retenue;
  const int mois_normal = mois0 - 12 * retenue + 1;
  const sys_days premier = sys_days(year(annee) / month(static_cast<unsigned>(mois_normal)) / day(1));
  loc_instant t;
  t.jours = premier.time_since_epoch().count() + jour - 1;
  t.heures = loc_champ(date, 9);
  t.minutes = loc_champ(date, 12);
  t.secondes = loc_champ(date, 15);
  return t;
}

int loc_saturer(std::int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace

float uti_temps_cpu() {
  int ms = 0;
  const std::tm t = loc_maintenant(ms);
  return static_cast<float>(3600.0 * t.tm_hour + 60.0 * t.tm_min + t.tm_sec + 0.001 * ms);
}

std::string uti_date_heure() {
  int ms = 0;
  return uti_date_heure(loc_maintenant(ms));
}

std::string uti_date_heure(const std::tm& instant) {
  char texte[32];
  const int an = ((instant.tm_year % 100) + 100) % 100;  // tm_year counts from 1900
  std::snprintf(texte, sizeof texte, "%02d.%02d.%02d/%02d.%02d.%02d", instant.tm_mday % 100,
                (instant.tm_mon + 1) % 100, an, instant.tm_hour % 100, instant.tm_min % 100,
                instant.tm_sec % 100);
  return texte;
}

int uti_intervalle_minutes(std::string_view date1, std::string_view date2) {
  auto minutes = [](const loc_instant& t) { return (t.jours * 24 + t.heures) * 60 + t.minutes; };
  return loc_saturer(minutes(loc_lire(date2)) - minutes(loc_lire(date1)));
}

int uti_intervalle_secondes(std::string_view date1, std::string_view date2) {
  auto secondes = [](const loc_instant& t) {
    return ((t.jours * 24 + t.heures) * 60 + t.minutes) * 60 + t.secondes;
  };
  return loc_saturer(secondes(loc_lire(date2)) - secondes(loc_lire(date1)));
}
