#include "base/ligne_libre.h"

#include "base/edition.h"
#include "base/unites.h"

void ligne_libre::separer(bool texte) {
  // Room for a trace line of a text and three reals at once, rather than growing three times.
  if (vide_) ligne_.reserve(128);
  if (!vide_ && !(texte && dernier_texte_)) ligne_ += ' ';
  vide_ = false;
  dernier_texte_ = texte;
}

ligne_libre& ligne_libre::operator<<(std::string_view texte) {
  separer(true);
  ligne_ += texte;
  return *this;
}

ligne_libre& ligne_libre::operator<<(int entier) { return *this << static_cast<long long>(entier); }

ligne_libre& ligne_libre::operator<<(long long entier) {
  separer(false);
  ajouter_edition_i(ligne_, entier, 11);
  return *this;
}

ligne_libre& ligne_libre::operator<<(double reel) {
  separer(false);
  ajouter_edition_libre(ligne_, reel);
  return *this;
}

ligne_libre& ligne_libre::operator<<(float reel) {
  separer(false);
  ajouter_edition_libre(ligne_, reel);
  return *this;
}

ligne_libre& ligne_libre::operator<<(bool logique) {
  separer(false);
  ligne_ += logique ? " T" : " F";
  return *this;
}

void ligne_libre::vider() {
  ligne_.assign(1, ' ');
  vide_ = true;
  dernier_texte_ = false;
}

void ecrire_ligne_libre(int unite, const ligne_libre& ligne) {
  unite_ecrire_ligne(unite, ligne.texte());
}
