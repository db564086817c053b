#pragma once
// Not-set values, the number texts of the calculation notes, and the file names of
// the run.
//
// An attribute that the data file did not give holds the not-set value of its type;
// the predicates below tell whether a value was given, and the formatters turn
// numbers into the left-adjusted fixed-width texts the note tables show, writing
// "Non renseigne" for a value that was not given.
//
// The file names are derived once, at start-up, from the data-file name; every drawing
// is written under `glo_racine_nom_fichier_svg` and linked from the HTML note under
// `glo_repertoire_svg` (`vok_lien_dessin`). Names are never cut.

#include <cfloat>
#include <climits>
#include <string>
#include <string_view>

/// Not-set values: the largest finite double and single, the largest 32-bit integer, "N_R".
constexpr double vok_nr_double = DBL_MAX;
constexpr float vok_nr_real = FLT_MAX;
constexpr int vok_nr_integer = INT_MAX;
constexpr std::string_view vok_nr_chaine = "N_R";

/// True when `v` was given (differs from the not-set value; a NaN counts as given).
bool est_renseigne_double(double v);
bool est_renseigne_real(float v);
bool est_renseigne_integer(int v);
/// True unless `v` is "N_R" followed by blanks only.
bool est_renseigne_chaine(std::string_view v);

/// Shear flow: fixed form, 4 decimals, field of 12, left-adjusted in 14 characters.
std::string vok_chaine_flux(double val);
/// A value of any size with its five significant digits: exponent form 0.dddddE+xx in
/// 15 characters, left-adjusted.
std::string vok_chaine_numerique_exposant(double val);
/// Strain: the exponent form of `vok_chaine_numerique_exposant`.
std::string vok_chaine_deformation(double val);
/// Geometric length: fixed form, 4 decimals, field of 12, left-adjusted in 15.
std::string vok_chaine_numerique_geometrique(double val);
/// General value: 5 significant digits, fixed or exponent form, left-adjusted in 15.
std::string vok_chaine_numerique_double(double val);
/// Integer in a field of 10, left-adjusted in 15.
std::string vok_chaine_numerique_entier(int val);
/// Integer in a field of 10, left-adjusted, then cut or blank-padded to `n` (0 when n < 0).
std::string vok_chaine_numerique_entier_ajuste(int val, int n);

/// The appending forms: each appends to `ligne` the text that the formatter of the same
/// name returns, without building a string of its own (the notes write millions).
void vok_ajouter_chaine_flux(std::string& ligne, double val);
void vok_ajouter_chaine_numerique_exposant(std::string& ligne, double val);
void vok_ajouter_chaine_numerique_geometrique(std::string& ligne, double val);
void vok_ajouter_chaine_numerique_double(std::string& ligne, double val);
void vok_ajouter_chaine_numerique_entier(std::string& ligne, int val);

/// Appends through `ajouter` (one of the forms above), then drops the trailing blanks
/// of `ligne`: the number as a bullet or a cell shows it in the middle of a text.
void vok_ajouter_sans_blancs_fin(std::string& ligne, void (*ajouter)(std::string&, double), double val);

/// The names derived from the data-file name (one set for the run).
struct vok_utilit_etat {
  std::string glo_racine_nom_fichier;        ///< the data-file name without its last 4 characters
  std::string glo_racine_nette_nom_fichier;  ///< the root without its directory part
  std::string glo_racine_nom_fichier_svg;    ///< directory part + "Svg_" + root's file name + "/"
  std::string glo_repertoire_svg;            ///< "Svg_" + root's file name + "/", relative to the notes
  std::string glo_lien_svg;                  ///< `glo_repertoire_svg` percent-encoded, as links give it
};

/// The file names of the run.
vok_utilit_etat& vok_utilit();

/// Empties the file names (tests).
void vok_utilit_reinitialiser();

/// Derives the names from `nom_fichier` (trailing blanks not counted): the root is
/// the name without its last four characters, whatever they are (empty for a name of 4
/// characters or fewer); its directory part ends at its last "/" or "\".
void vok_fixer_noms_fichiers(std::string_view nom_fichier);

/// The drawing folder: `glo_racine_nom_fichier_svg` without its final "/".
std::string vok_dossier_svg();

/// The link of the HTML note to the drawing `nom_fichier` of the drawing folder:
/// `glo_lien_svg`, the folder percent-encoded (`utl_03_lien_encode`), so that a data file named
/// "a#b.vok" or "50%.vok" links its drawings and not a fragment or an escape, then the name,
/// which the program makes (letters, digits, "_", "-", "." and a blank in some shear
/// drawings, which browsers take as it is).
std::string vok_lien_dessin(std::string_view nom_fichier);
