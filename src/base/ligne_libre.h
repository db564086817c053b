#pragma once
// Free-format lines, as list-directed output writes them.
//
// A free-format line begins with one blank; texts follow one another with nothing
// between them, at their full length (trailing blanks kept); a number is separated by
// one blank from the item before it (the line's leading blank serves for the first
// item), and a text that follows a number is separated from it by one blank.
// An integer is right-aligned in 11 characters; a double is written with 17
// significant digits in 25 characters, a single-precision real with 9 in 16 (the
// fixed form followed by blanks, or d.ddddE+xx outside [0.1, 10**digits)). Numbers are
// edited straight into the line.
//
//   ecrire_ligne_libre(unite_console, ligne_libre() << "Version de VOK : " << "7.06  ");

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

class ligne_libre {
 public:
  // Inline, so that a label known where it is written is copied without a call.
  ligne_libre& operator<<(std::string_view texte) {
    separer(true);
    std::memcpy(place(texte.size()), texte.data(), texte.size());
    longueur_ += texte.size();
    return *this;
  }
  ligne_libre& operator<<(const char* texte) { return *this << std::string_view(texte); }
  ligne_libre& operator<<(const std::string& texte) { return *this << std::string_view(texte); }
  ligne_libre& operator<<(int entier);
  ligne_libre& operator<<(long long entier);
  ligne_libre& operator<<(double reel);
  ligne_libre& operator<<(float reel);
  ligne_libre& operator<<(bool logique);

  /// Three doubles in a row (a vector, three terms of a matrix): as three `<<`, with one
  /// test of the room.
  ligne_libre& reels(double a, double b, double c);

  /// Starts a new line in the same buffer, so that a writer of many lines allocates once.
  void vider();

  /// The line built so far, its leading blank included.
  std::string_view vue() const { return {tampon_.data(), longueur_}; }
  std::string texte() const { return std::string(vue()); }

 private:
  // The blank before an item, when it needs one.
  void separer(bool texte) {
    if (!vide_ && !(texte && dernier_texte_)) {
      *place(1) = ' ';
      ++longueur_;
    }
    vide_ = false;
    dernier_texte_ = texte;
  }
  // Room for `n` more characters at the end of the line; returns where they go.
  char* place(std::size_t n) {
    if (longueur_ + n > tampon_.size()) agrandir(n);
    return tampon_.data() + longueur_;
  }
  void agrandir(std::size_t n);
  // The line is the first `longueur_` characters of `tampon_`, whose whole size is room to
  // write into: fields are edited in place, with one test of the room each.
  std::string tampon_ = " ";
  std::size_t longueur_ = 1;
  bool vide_ = true;
  bool dernier_texte_ = false;
};

/// Writes the line on `unite` (nothing when the unit is not connected).
void ecrire_ligne_libre(int unite, const ligne_libre& ligne);
/// Writes `texte` as one free-format line on the console unit.
void ecrire_console(std::string_view texte);
