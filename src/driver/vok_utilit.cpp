#include "driver/vok_utilit.h"

#include <charconv>
#include <cstring>

#include "base/chaines.h"
#include "base/edition.h"
#include "base/edition_notes.h"
#include "report/utl_03_convertion_resu.h"

namespace {

const std::string_view non_renseigne = "Non renseigne";

// The field that `ligne` holds from `debut` on, right-justified in its width, made the
// text the note tables show: cut to `longueur`, its leading blanks dropped, blank-padded
// to `longueur`, in place.
void loc_ajuster(std::string& ligne, std::size_t debut, std::size_t longueur) {
  if (ligne.size() - debut > longueur) ligne.resize(debut + longueur);
  const std::size_t blancs =
      ligne.size() - debut - sans_blancs_debut(std::string_view(ligne).substr(debut)).size();
  ligne.erase(debut, blancs);
  ligne.resize(debut + longueur, ' ');
}

// A zero of either sign as +0.0: a negative zero (from a product by a zero curvature,
// say) is no negative value and must not read "-0.0000".
double loc_sans_zero_negatif(double val) { return val == 0.0 ? 0.0 : val; }

// Appends "Non renseigne" blank-padded (or cut) to `longueur`.
void loc_ajouter_non_renseigne(std::string& ligne, std::size_t longueur) {
  const std::size_t debut = ligne.size();
  ligne.append(non_renseigne.substr(0, longueur));
  ligne.resize(debut + longueur, ' ');
}

// Appends the field that `editer` appends, made the text of the note tables by
// loc_ajuster, or "Non renseigne" when the value was not given.
template <class Edition>
void loc_ajouter_ajuste(std::string& ligne, bool renseigne, std::size_t longueur, Edition editer) {
  if (!renseigne) return loc_ajouter_non_renseigne(ligne, longueur);
  const std::size_t debut = ligne.size();
  editer(ligne);
  loc_ajuster(ligne, debut, longueur);
}

// Appends the field written from `champ` to `fin`, blank-padded (or cut) to `longueur`, in
// one append: the padding is laid in `champ`, which has room for `place_sans_blancs`.
void loc_ajouter_champ(std::string& ligne, char* champ, char* fin, std::size_t longueur) {
  const auto n = static_cast<std::size_t>(fin - champ);
  if (n < longueur) std::memset(fin, ' ', longueur - n);
  ligne.append(champ, longueur);
}

// The short path of loc_ajouter_ajuste for a field of `w` (at most `longueur`) characters:
// `ecrire` lays the field already without its leading blanks, which is then blank-padded
// to `longueur`. False, with nothing appended, when the value was not given or is one that
// `ecrire` leaves to the general edit.
bool loc_ajouter_court(std::string& ligne, bool renseigne, std::size_t longueur,
                       char* (*ecrire)(char*, double, int, int), double val, int w, int d) {
  if (!renseigne) return false;
  char champ[place_sans_blancs];
  char* fin = ecrire(champ, loc_sans_zero_negatif(val), w, d);
  if (fin == nullptr) return false;
  loc_ajouter_champ(ligne, champ, fin, longueur);
  return true;
}

// The appending form of a text formatter, returned as a string.
template <class T>
std::string loc_chaine(void (*ajouter)(std::string&, T), T val) {
  std::string r;
  ajouter(r, val);
  return r;
}

}  // namespace

bool est_renseigne_double(double v) { return !(v == vok_nr_double); }
bool est_renseigne_real(float v) { return !(v == vok_nr_real); }
bool est_renseigne_integer(int v) { return v != vok_nr_integer; }
bool est_renseigne_chaine(std::string_view v) { return !egal_blancs(v, vok_nr_chaine); }

namespace {

// Appends the field of `val` (w, d) that `editer` edits, as the note tables show it in
// `longueur` characters: through `ecrire`, the short path of that edit, when it takes the
// value, else through the edit itself; "Non renseigne" when the value was not given.
void loc_ajouter_reel(std::string& ligne, double val, std::size_t longueur,
                      char* (*ecrire)(char*, double, int, int),
                      void (*editer)(std::string&, double, int, int), int w, int d) {
  const bool renseigne = est_renseigne_double(val);
  if (loc_ajouter_court(ligne, renseigne, longueur, ecrire, val, w, d)) return;
  loc_ajouter_ajuste(ligne, renseigne, longueur,
                     [&](std::string& l) { editer(l, loc_sans_zero_negatif(val), w, d); });
}

// The edits of the notes' numbers, each with its exponent letter kept (the note's text,
// wider than the field, holds the character a field may grow by).
void loc_edition_e(std::string& l, double v, int w, int d) {
  const std::size_t debut = l.size();
  ajouter_edition_e(l, v, w, d);
  rendre_lettre_exposant(l, debut);
}

// Fw.d, or, for a value too wide for the field (a stress of a section far from the
// origin, say), the exponent form in the same width (E12.5 for F12.4).
void loc_edition_f_ou_e(std::string& l, double v, int w, int d) {
  const std::size_t debut = l.size();
  ajouter_edition_f(l, v, w, d);
  remplacer_debordement_par_e(l, debut, v);
  rendre_lettre_exposant(l, debut);
}
void loc_edition_g(std::string& l, double v, int w, int d) {
  const std::size_t debut = l.size();
  ajouter_edition_g(l, v, w, d);
  rendre_lettre_exposant(l, debut);
}

}  // namespace

void vok_ajouter_chaine_flux(std::string& ligne, double val) {
  loc_ajouter_reel(ligne, val, 14, ecrire_f_sans_blancs, loc_edition_f_ou_e, 12, 4);
}

void vok_ajouter_chaine_numerique_exposant(std::string& ligne, double val) {
  loc_ajouter_reel(ligne, val, 15, ecrire_e_sans_blancs, loc_edition_e, 15, 5);
}

void vok_ajouter_chaine_numerique_geometrique(std::string& ligne, double val) {
  loc_ajouter_reel(ligne, val, 15, ecrire_f_sans_blancs, loc_edition_f_ou_e, 12, 4);
}

void vok_ajouter_chaine_numerique_double(std::string& ligne, double val) {
  loc_ajouter_reel(ligne, val, 15, ecrire_g_sans_blancs, loc_edition_g, 15, 5);
}

void vok_ajouter_chaine_numerique_entier(std::string& ligne, int val) {
  // I10 laid without blanks; an int below -999999999, too wide for I10, is written whole
  // (eleven characters) rather than as asterisks.
  if (!est_renseigne_integer(val)) return loc_ajouter_non_renseigne(ligne, 15);
  char champ[place_sans_blancs];
  char* fin = std::to_chars(champ, champ + sizeof champ, val).ptr;
  loc_ajouter_champ(ligne, champ, fin, 15);
}

void vok_ajouter_sans_blancs_fin(std::string& ligne, void (*ajouter)(std::string&, double), double val) {
  ajouter(ligne, val);
  ligne.resize(sans_blancs_fin(ligne).size());
}

std::string vok_chaine_flux(double val) { return loc_chaine(vok_ajouter_chaine_flux, val); }

std::string vok_chaine_numerique_exposant(double val) {
  return loc_chaine(vok_ajouter_chaine_numerique_exposant, val);
}

std::string vok_chaine_deformation(double val) { return vok_chaine_numerique_exposant(val); }

std::string vok_chaine_numerique_geometrique(double val) {
  return loc_chaine(vok_ajouter_chaine_numerique_geometrique, val);
}

std::string vok_chaine_numerique_double(double val) {
  return loc_chaine(vok_ajouter_chaine_numerique_double, val);
}

std::string vok_chaine_numerique_entier(int val) {
  return loc_chaine(vok_ajouter_chaine_numerique_entier, val);
}

std::string vok_chaine_numerique_entier_ajuste(int val, int n) {
  std::size_t longueur = n < 0 ? 0 : static_cast<std::size_t>(n);
  if (!est_renseigne_integer(val)) return cadrer(non_renseigne, longueur);
  return cadrer(vok_chaine_numerique_entier(val), longueur);
}

vok_utilit_etat& vok_utilit() {
  static vok_utilit_etat etat;
  return etat;
}

void vok_utilit_reinitialiser() { vok_utilit() = vok_utilit_etat{}; }

void vok_fixer_noms_fichiers(std::string_view nom_fichier) {
  const std::string_view nom = sans_blancs_fin(nom_fichier);
  const std::string_view racine = nom.substr(0, nom.size() > 4 ? nom.size() - 4 : 0);
  const std::size_t separateur = racine.find_last_of("/\\");
  const std::size_t debut_nom = separateur == std::string_view::npos ? 0 : separateur + 1;
  const std::string_view repertoire = racine.substr(0, debut_nom);
  const std::string_view nom_net = racine.substr(debut_nom);

  vok_utilit_etat& u = vok_utilit();
  u.glo_racine_nom_fichier = std::string(racine);
  u.glo_racine_nette_nom_fichier = std::string(nom_net);
  u.glo_repertoire_svg = "Svg_" + std::string(nom_net) + "/";
  u.glo_racine_nom_fichier_svg = std::string(repertoire) + u.glo_repertoire_svg;
  u.glo_lien_svg = utl_03_lien_encode(u.glo_repertoire_svg);
}

std::string vok_lien_dessin(std::string_view nom_fichier) {
  return vok_utilit().glo_lien_svg + std::string(nom_fichier);
}

std::string vok_dossier_svg() {
  const std::string& prefixe = vok_utilit().glo_racine_nom_fichier_svg;
  return prefixe.empty() ? prefixe : prefixe.substr(0, prefixe.size() - 1);
}
