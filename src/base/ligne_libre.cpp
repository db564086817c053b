#include "base/ligne_libre.h"

#include "base/edition.h"
#include "base/unites.h"

void ligne_libre::separer(bool texte) {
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
  ligne_ += edition_i(entier, 11);
  return *this;
}

ligne_libre& ligne_libre::operator<<(double reel) {
  separer(false);
  ligne_ += edition_g(reel, 25, 17, 3, 1);
  return *this;
}

ligne_libre& ligne_libre::operator<<(float reel) {
  separer(false);
  ligne_ += edition_g(reel, 16, 9, 2, 1);
  return *this;
}

ligne_libre& ligne_libre::operator<<(bool logique) {
  separer(false);
  ligne_ += logique ? " T" : " F";
  return *this;
}

void ecrire_ligne_libre(int unite, const ligne_libre& ligne) { unite_ecrire_ligne(unite, ligne.texte()); }
