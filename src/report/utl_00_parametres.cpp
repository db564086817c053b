#include "report/utl_00_parametres.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "base/chaines.h"
#include "base/ligne_libre.h"
#include "base/unites.h"

namespace {

// The number of a line that gives none that can be read, and of an entry not filled.
constexpr int loc_sans_numero = -100;

// The fields of one module line.
enum class loc_champ { titre, extension_err, extension_ndc };

// The text between the first and the last `delimiteur` of `ligne`; blank when it holds
// fewer than two.
std::string_view loc_entre(std::string_view ligne, char delimiteur) {
  const std::size_t premier = ligne.find(delimiteur);
  const std::size_t dernier = ligne.rfind(delimiteur);
  if (premier == std::string_view::npos || dernier == premier) return {};
  return ligne.substr(premier + 1, dernier - premier - 1);
}

// The number of a module line: the integer of the first 4 characters before its first
// double quote, blanks ignored (a blank field is 0, as a fixed-width integer read gives).
int loc_numero(std::string_view ligne) {
  // A line without a double quote has a blank number field.
  const std::size_t guillemet = ligne.find('"');
  std::string_view champ =
      guillemet == std::string_view::npos ? std::string_view() : ligne.substr(0, guillemet);
  champ = champ.substr(0, 4);
  std::string chiffres;
  for (const char c : champ)
    if (c != ' ') chiffres += c;
  std::size_t i = 0;
  const bool negatif = !chiffres.empty() && chiffres[0] == '-';
  if (!chiffres.empty() && (chiffres[0] == '-' || chiffres[0] == '+')) i = 1;
  int n = 0;
  for (; i < chiffres.size(); ++i) {
    if (chiffres[i] < '0' || chiffres[i] > '9') return loc_sans_numero;
    n = n * 10 + (chiffres[i] - '0');
  }
  return negatif ? -n : n;
}

// The module lines of the file, each left-adjusted and cut to `longueur`; nothing, after
// the message, when the file is missing.
std::optional<std::vector<std::string>> loc_lignes_module(std::size_t longueur) {
  constexpr int unite = utl_00_u_fic_liste_module;
  if (!unite_ouvrir_lecture(unite, std::string(utl_00_liste_module))) {
    ecrire_ligne_libre(unite_console, ligne_libre() << "==> Liste des modules introuvable.");
    return std::nullopt;
  }
  std::vector<std::string> modules;
  std::string morceau;
  bool fin_ligne = true;
  for (int n = 0;
       n < utl_00_n_max_ligne && unite_lire_morceau_ligne(unite, morceau, longueur, fin_ligne); ++n) {
    if (!fin_ligne) unite_sauter_fin_ligne(unite);
    const std::string_view ligne = sans_blancs_debut(morceau);
    if (sans_blancs_fin(ligne).empty() || ligne.front() == '#') continue;
    modules.emplace_back(ligne);
  }
  unite_fermer(unite);
  return modules;
}

// The field of the module selected for `numero_module`, through the 100-entry table:
// the entry of the smallest difference (entry number - requested number) that is zero
// or more, the first among equals. Nothing when no entry qualifies.
std::optional<std::string> loc_lire_champ(int numero_module, loc_champ champ) {
  const std::optional<std::vector<std::string>> modules = loc_lignes_module(utl_00_lg_max_ligne_utl);
  if (!modules) return std::nullopt;
  struct entree {
    long long numero = loc_sans_numero;
    std::string_view texte;
  };
  std::array<entree, utl_00_n_max_ligne> table{};
  for (std::size_t i = 0; i < modules->size(); ++i) {
    const std::string_view ligne = (*modules)[i];
    table[i].numero = loc_numero(ligne);
    switch (champ) {
      case loc_champ::titre: table[i].texte = loc_entre(ligne, '"'); break;
      case loc_champ::extension_err: table[i].texte = loc_entre(ligne, '&'); break;
      case loc_champ::extension_ndc: table[i].texte = loc_entre(ligne, '*'); break;
    }
  }
  const entree* choisie = nullptr;
  for (const entree& e : table) {
    const long long ecart = e.numero - numero_module;
    if (ecart >= 0 && (!choisie || ecart < choisie->numero - numero_module)) choisie = &e;
  }
  if (!choisie) return std::nullopt;
  const std::size_t longueur = champ == loc_champ::titre ? utl_00_lg_max_titre : utl_00_lg_max_extension;
  return cadrer(choisie->texte, longueur);
}

}  // namespace

void utl_00_nombre_module(int& nb_module_s) {
  if (const auto modules = loc_lignes_module(utl_00_lg_max_ligne))
    nb_module_s = static_cast<int>(modules->size());
}

void utl_00_numero_module(int i_module_s, int& numero_module) {
  const auto modules = loc_lignes_module(utl_00_lg_max_ligne);
  if (!modules) return;
  const bool present = i_module_s >= 1 && i_module_s <= static_cast<int>(modules->size());
  numero_module =
      present ? loc_numero((*modules)[static_cast<std::size_t>(i_module_s - 1)]) : loc_sans_numero;
}

void utl_00_lire_titre_module(int numero_module, std::string& titre_module) {
  if (auto titre = loc_lire_champ(numero_module, loc_champ::titre)) titre_module = std::move(*titre);
}

void utl_00_lire_extension_err_module(int numero_module, std::string& extension_err) {
  if (auto extension = loc_lire_champ(numero_module, loc_champ::extension_err))
    extension_err = std::move(*extension);
}

void utl_00_lire_extension_ndc_module(int numero_module, std::string& extension_ndc) {
  if (auto extension = loc_lire_champ(numero_module, loc_champ::extension_ndc))
    extension_ndc = std::move(*extension);
}

std::string utl_00_err_message(int ier) {
  std::string_view texte;
  switch (ier) {
    case 0: texte = "Aucune erreur detectee"; break;
    case utl_00_err_alloc: texte = "Erreur d'Allocation dans le module principal :"; break;
    case utl_00_err_open: texte = "Erreur d'Ouverture de fichier dans le module principal :"; break;
    case utl_00_err_00_alloc: texte = "Erreur d'Allocation dans le module 00 :"; break;
    case utl_00_err_00_open: texte = "Erreur d'Ouverture de fichier dans le module 00 :"; break;
    case utl_00_err_01_alloc: texte = "Erreur d'Allocation dans le module 01 :"; break;
    case utl_00_err_01_open: texte = "Erreur d'Ouverture de fichier dans le module 01 :"; break;
    case utl_00_err_02_alloc: texte = "Erreur d'Allocation dans le module 02 :"; break;
    case utl_00_err_02_open: texte = "Erreur d'Ouverture de fichier dans le module 02 :"; break;
    case utl_00_err_02_batch: texte = "Erreur dans l execution du batch tex2pdf :"; break;
    default: return cadrer("Erreur non cataloguee : " + std::to_string(ier), utl_00_lg_max_libel);
  }
  return cadrer(texte, utl_00_lg_max_libel);
}
