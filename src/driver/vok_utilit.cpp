#include "driver/vok_utilit.h"

#include "base/chaines.h"
#include "base/edition.h"

namespace {

const std::string_view non_renseigne = "Non renseigne";

// The edited field right-justified in its width, followed by blanks up to `longueur`,
// then left-adjusted so that the number starts in column 1.
std::string loc_ajuster(std::string_view champ, std::size_t longueur) {
  std::string r(sans_blancs_debut(champ.substr(0, longueur)));
  r.resize(longueur, ' ');
  return r;
}

// A zero of either sign as +0.0: a negative zero (from a product by a zero curvature,
// say) is no negative value and must not read "-0.0000".
double loc_sans_zero_negatif(double val) { return val == 0.0 ? 0.0 : val; }

}  // namespace

bool est_renseigne_double(double v) { return !(v == vok_nr_double); }
bool est_renseigne_real(float v) { return !(v == vok_nr_real); }
bool est_renseigne_integer(int v) { return v != vok_nr_integer; }
bool est_renseigne_chaine(std::string_view v) { return !egal_blancs(v, vok_nr_chaine); }

std::string vok_chaine_flux(double val) {
  if (!est_renseigne_double(val)) return cadrer(non_renseigne, 14);
  return loc_ajuster(edition_f(loc_sans_zero_negatif(val), 12, 4), 14);
}

std::string vok_chaine_numerique_exposant(double val) {
  if (!est_renseigne_double(val)) return cadrer(non_renseigne, 15);
  return loc_ajuster(edition_e(loc_sans_zero_negatif(val), 15, 5), 15);
}

std::string vok_chaine_deformation(double val) { return vok_chaine_numerique_exposant(val); }

std::string vok_chaine_numerique_geometrique(double val) {
  if (!est_renseigne_double(val)) return cadrer(non_renseigne, 15);
  return loc_ajuster(edition_f(loc_sans_zero_negatif(val), 12, 4), 15);
}

std::string vok_chaine_numerique_double(double val) {
  if (!est_renseigne_double(val)) return cadrer(non_renseigne, 15);
  return loc_ajuster(edition_g(loc_sans_zero_negatif(val), 15, 5), 15);
}

std::string vok_chaine_numerique_entier(int val) {
  if (!est_renseigne_integer(val)) return cadrer(non_renseigne, 15);
  return loc_ajuster(edition_i(val, 10), 15);
}

std::string vok_chaine_numerique_entier_ajuste(int val, int n) {
  std::size_t longueur = n < 0 ? 0 : static_cast<std::size_t>(n);
  if (!est_renseigne_integer(val)) return cadrer(non_renseigne, longueur);
  return cadrer(loc_ajuster(edition_i(val, 10), 15), longueur);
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
}

std::string vok_dossier_svg() {
  const std::string& prefixe = vok_utilit().glo_racine_nom_fichier_svg;
  return prefixe.empty() ? prefixe : prefixe.substr(0, prefixe.size() - 1);
}
