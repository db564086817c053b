/*
 * Appends numbers and logicals to a line kept in one growing buffer, and sends finished lines to
 * an output unit. Each append settles the separating blank, reserves room, writes in place, then
 * advances the length.
 */
#include "base/ligne_libre.h"

#include <algorithm>
#include <cstring>

#include "base/edition.h"
#include "base/unites.h"

// May move the buffer, so pointers obtained earlier from place() become invalid; with 100
// characters held and 40 wanted, the size becomes 280.
void ligne_libre::agrandir(std::size_t n) {
  // A line that stays empty allocates nothing; the first item makes room for a trace line
  // of a text and three reals at once.
  tampon_.resize(std::max<std::size_t>(128, 2 * (longueur_ + n)), ' ');
}

ligne_libre& ligne_libre::operator<<(int entier) { return *this << static_cast<long long>(entier); }

ligne_libre& ligne_libre::operator<<(long long entier) {
  separer(false);
  // Taken after separer, which may itself add a blank and shift the end.
  char* const p = place(place_edition_libre);
  longueur_ += static_cast<std::size_t>(ecrire_edition_i(p, entier, 11) - p);
  return *this;
}

ligne_libre& ligne_libre::operator<<(double reel) {
  separer(false);
  char* const p = place(place_edition_libre);
  longueur_ += static_cast<std::size_t>(ecrire_edition_libre(p, reel) - p);
  return *this;
}

ligne_libre& ligne_libre::operator<<(float reel) {
  separer(false);
  char* const p = place(place_edition_libre);
  longueur_ += static_cast<std::size_t>(ecrire_edition_libre(p, reel) - p);
  return *this;
}

ligne_libre& ligne_libre::reels(double a, double b, double c) {
  separer(false);
  char* const debut = place(3 * place_edition_libre);
  char* p = ecrire_edition_libre(debut, a);
  *p++ = ' ';
  p = ecrire_edition_libre(p, b);
  *p++ = ' ';
  p = ecrire_edition_libre(p, c);
  longueur_ += static_cast<std::size_t>(p - debut);
  return *this;
}

ligne_libre& ligne_libre::operator<<(bool logique) {
  separer(false);
  // The field carries its own blank, so a logical after another item shows two.
  std::memcpy(place(2), logique ? " T" : " F", 2);
  longueur_ += 2;
  return *this;
}

void ligne_libre::vider() {
  // Keeps the leading blank, which appends never overwrite.
  longueur_ = 1;
  vide_ = true;
  dernier_texte_ = false;
}

void ecrire_ligne_libre(int unite, const ligne_libre& ligne) { unite_ecrire_ligne(unite, ligne.vue()); }

void ecrire_console(std::string_view texte) {
  ecrire_ligne_libre(unite_console, ligne_libre() << texte);
}
