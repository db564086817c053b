#include "reader/and_global.h"

#include <algorithm>
#include <memory>

void and_terme::fixer_texte(std::string_view t) {
  std::size_t n = std::min(t.size(), and_var_chaine.size());
  std::copy_n(t.data(), n, and_var_chaine.data());
  and_lg_terme = static_cast<int>(n);
}

and_stockage_files::and_stockage_files()
    : types(and_nb_total_termes_files + 1),
      entiers(and_nb_total_termes_files + 1),
      reels(and_nb_total_termes_files + 1),
      chaines(and_lg_totale_files_chaines + 1, ' ') {}

namespace {

std::unique_ptr<and_global_etat>& etat() {
  static std::unique_ptr<and_global_etat> e = std::make_unique<and_global_etat>();
  return e;
}

}  // namespace

and_global_etat& and_global() { return *etat(); }

void and_global_reinitialiser() {
  // Copied over the current state rather than built anew, so that its buffers (megabytes
  // of queue storage, two thousand variable names) are reused by a process that runs
  // many data files.
  static const and_global_etat initial;
  *etat() = initial;
}

int and_classe_terme(int type) {
  switch (type) {
    case type_entier:
    case type_reel:
    case type_reel_d:
    case type_nom:
    case type_chaine:
      return classe_operande;
    case type_delimiteur:
    case type_fin_fichier:
      return classe_fin;
    case type_operateur:
    case type_repetiteur:
    case type_incrementateur:
      return classe_operateur;
    case type_fin_file:
      return classe_fin_file;
    default:
      return classe_erreur;
  }
}

bool and_est_operateur(int code) {
  const and_global_etat& g = and_global();
  return g.and_type_terme == type_operateur && g.and_var_entier_ou_operateur == code;
}
