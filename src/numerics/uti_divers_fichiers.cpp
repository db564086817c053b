// The general utility library: files on numbered units, free units, and the reader of
// communication files.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "base/ligne_libre.h"
#include "base/unites.h"
#include "numerics/uti_divers.h"

namespace {

// Characters of a line of a communication file that are read; the rest is ignored.
constexpr std::size_t loc_longueur_ligne_max = 65536;

void loc_ligne(std::string_view texte) { ecrire_ligne_libre(unite_console, ligne_libre() << texte); }

// Opens a file on a free unit as its words ask; 0 or the code of the failure. Paths are
// opened as given, never through a shell.
int loc_ouvrir(int unite, const std::filesystem::path& fichier, std::string_view stat,
               std::string_view acce, std::string_view form) {
  const bool ajouter = egal_blancs(acce, "APPEND");
  if (!ajouter && !egal_blancs(acce, "SEQUENTIAL")) return uti_err_acces;
  if (!egal_blancs(form, "FORMATTED")) return uti_err_forme;
  std::error_code ec;
  if (egal_blancs(stat, "OLD")) {
    return unite_ouvrir_lecture(unite, fichier) ? 0 : uti_err_ouverture;
  }
  if (egal_blancs(stat, "SCRATCH")) return unite_ouvrir_temporaire(unite) ? 0 : uti_err_ouverture;
  if (egal_blancs(stat, "NEW")) {
    if (std::filesystem::exists(fichier, ec)) return uti_err_ouverture;
  } else if (!egal_blancs(stat, "REPLACE") && !egal_blancs(stat, "UNKNOWN")) {
    return uti_err_statut;
  }
  return unite_ouvrir_ecriture(unite, fichier, ajouter) ? 0 : uti_err_ouverture;
}

// A quoted item of a free-format line from `i` (on its opening quote), a doubled quote
// standing for one; `i` ends after the closing quote.
std::string loc_item_entre_guillemets(std::string_view ligne, std::size_t& i) {
  const char guillemet = ligne[i++];
  std::string item;
  while (i < ligne.size()) {
    if (ligne[i] == guillemet) {
      if (i + 1 < ligne.size() && ligne[i + 1] == guillemet) {
        item += guillemet;
        i += 2;
        continue;
      }
      ++i;
      break;
    }
    item += ligne[i++];
  }
  return item;
}

// The items of a free-format line: separated by blanks or one comma, quoted with
// apostrophes or quotation marks; an empty item between two commas is null (nullopt: the
// variable keeps its value). A slash ends the items of the record (`fin` set).
struct loc_items {
  std::vector<std::optional<std::string>> valeurs;
  bool fin = false;
};

loc_items loc_decouper(std::string_view ligne) {
  loc_items r;
  std::size_t i = 0;
  bool virgule_attendue = false;  // an item was read and no separator comma yet
  while (true) {
    while (i < ligne.size() && (ligne[i] == ' ' || ligne[i] == '\t')) ++i;
    if (i >= ligne.size()) break;
    const char c = ligne[i];
    if (c == ',') {
      if (!virgule_attendue) r.valeurs.emplace_back(std::nullopt);
      virgule_attendue = false;
      ++i;
      continue;
    }
    if (c == '/') {
      r.fin = true;
      break;
    }
    if (c == '\'' || c == '"') {
      r.valeurs.emplace_back(loc_item_entre_guillemets(ligne, i));
    } else {
      const std::size_t debut = i;
      while (i < ligne.size() && ligne[i] != ' ' && ligne[i] != '\t' && ligne[i] != ',' &&
             ligne[i] != '/') {
        ++i;
      }
      r.valeurs.emplace_back(std::string(ligne.substr(debut, i - debut)));
    }
    virgule_attendue = true;
  }
  return r;
}

// Reads the next record (identifier, value): the items of a line, continued on the next
// lines while some are missing. False at the end of the file before the record is
// complete; a read error stops the run.
bool loc_lire_enregistrement(int unite, std::string& identifiant, std::string& valeur) {
  std::size_t lus = 0;
  std::string ligne;
  while (lus < 2) {
    // A line is read up to a bounded length and the rest of it skipped, so that a broken
    // file cannot exhaust memory.
    bool fin_ligne = true;
    const bool lue = unite_lire_morceau_ligne(unite, ligne, loc_longueur_ligne_max, fin_ligne);
    if (lue && !fin_ligne) unite_sauter_fin_ligne(unite);
    if (!lue) {
      if (unite_erreur_lecture(unite)) {
        loc_ligne("Erreur de lecture du fichier de communication, unite " + std::to_string(unite));
        uti_arret_premature("UTI_LECTURE_FICHIER_COMMUNICATION_CHAINE");
      }
      return false;
    }
    const loc_items items = loc_decouper(ligne);
    for (const auto& item : items.valeurs) {
      if (lus == 2) break;
      std::string& cible = lus == 0 ? identifiant : valeur;
      if (item) cible = cadrer(*item, cible.size());
      ++lus;
    }
    if (items.fin) break;
  }
  return true;
}

}  // namespace

void uti_ouvrir_fichier(int unite, std::string_view file, std::string_view stat, std::string_view acce,
                        std::string_view form, int recl, int& iost) {
  iost = 0;
  if (egal_blancs(file, "-PRECONNECTE")) {
    if (!unite_libre(unite)) return;
    iost = loc_ouvrir(unite, "unite_" + std::to_string(unite), stat, acce, form);
  } else if (!unite_libre(unite)) {
    iost = uti_err_unite_occupee;
  } else {
    iost = loc_ouvrir(unite, std::string(sans_blancs_fin(file)), stat, acce, form);
  }
  if (iost == uti_err_unite_occupee) {
    loc_ligne(" ");
    loc_ligne(" ERREUR SUR OUVERTURE DE FICHIER :");
    loc_ligne("   ");
    ecrire_ligne_libre(unite_console, ligne_libre()
                                          << "   - UNITE  LOGIQUE " << unite << " DEJA OUVERTE");
  }
  if (iost != 0) {
    loc_ligne(" ");
    loc_ligne(" ERREUR SUR OUVERTURE DE FICHIER :");
    loc_ligne("   ");
    ecrire_ligne_libre(unite_console, ligne_libre() << "    - UNITE LOGIQUE           : " << unite);
    ecrire_ligne_libre(unite_console, ligne_libre() << "    - NOM DE FICHIER          : " << file);
    ecrire_ligne_libre(unite_console, ligne_libre() << "    - FORMAT                  : " << form);
    ecrire_ligne_libre(unite_console, ligne_libre() << "    - TYPE D ACCES            : " << acce);
    ecrire_ligne_libre(unite_console, ligne_libre() << "    - STATUT                  : " << stat);
    ecrire_ligne_libre(unite_console, ligne_libre() << "    - LONGUEUR ENREGISTREMENT : " << recl);
    ecrire_ligne_libre(unite_console, ligne_libre() << "    - CODE    ERREUR          : " << iost);
    iost = 1;
  }
}

void uti_fermer_fichier(int unite, int etat, int& iost) {
  iost = 0;
  if (etat == 1 && unite_libre(unite)) {
    iost = uti_err_unite_occupee;
  } else if (!unite_libre(unite)) {
    unite_fermer(unite);
  }
  if (iost != 0) {
    loc_ligne("   ");
    loc_ligne(" FERMETURE FICHIER IMPOSSIBLE :");
    loc_ligne("   ");
    ecrire_ligne_libre(unite_console, ligne_libre() << "    - UNITE LOGIQUE\t      : " << unite);
    ecrire_ligne_libre(unite_console, ligne_libre() << "    - CODE    ERREUR\t      : " << iost);
  }
}

void uti_recherche_unites_libres(std::span<int> unites, int debut) {
  std::fill(unites.begin(), unites.end(), 0);
  if (unites.empty()) return;
  std::size_t trouvees = 0;
  int unite = debut - 1;
  do {
    ++unite;
    if (unite_libre(unite)) unites[trouvees++] = unite;
  } while (trouvees < unites.size() && unite <= 98);
}

void uti_recherche_unite_libre(int& unite) {
  for (unite = 1; unite <= 99; ++unite) {
    if (unite_libre(unite)) return;
  }
  unite = 0;
}

void uti_lecture_fichier_communication_chaine(int unite, std::string_view ident, std::string& valeur,
                                              int& codret) {
  unite_rembobiner(unite);
  valeur.assign(valeur.size(), ' ');
  std::string identifiant(80, ' ');
  while (loc_lire_enregistrement(unite, identifiant, valeur)) {
    if (egal_blancs(identifiant, ident)) {
      codret = 0;
      return;
    }
  }
  codret = 1;
  unite_rembobiner(unite);
}
