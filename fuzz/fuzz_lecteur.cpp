// Fuzz target: the bytes as a data file read term by term through the reader's read
// calls, to the end of the file. The reader is set as the program sets it; which read call
// takes the next term is chosen by the bytes themselves (the k-th read by the k-th byte,
// cycling), so that both the accepted terms and the refused ones are exercised. A refused
// term is pushed back by the read call: the pump then takes it, so that every step moves on.
#include <cstddef>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>

#include "app/vok_principal.h"
#include "base/arret.h"
#include "base/unites.h"
#include "reader/and_global.h"
#include "reader/and_lire.h"
#include "reader/and_pompe.h"

namespace {

// Makes the read call number `appel` (0 to 11); true when it took no term (an error, or a
// list read that met another kind of term first).
bool lire_un(unsigned appel) {
  bool erreur = false;
  std::string texte;
  int entier = 0, nblus = 0;
  float reel = 0;
  double reel_d = 0;
  int entiers[3]{};
  float reels[3]{};
  std::string noms[3];
  switch (appel % 12) {
    case 0: and_lire_deb_nom(texte, 4, erreur); break;
    case 1: and_lire_nom(texte, 32, erreur); break;
    case 2: and_lire_chaine(texte, 80, entier, erreur); break;
    case 3: and_lire_entier(entier, erreur); break;
    case 4: and_lire_reel(reel, erreur); break;
    case 5: and_lire_reel_d(reel_d, erreur); break;
    case 6: and_lire_delimiteur(erreur); break;
    case 7: and_lire_n_entiers(std::span<int>(entiers), erreur); break;
    case 8: and_lire_n_reels(std::span<float>(reels), erreur); break;
    case 9: and_lire_entiers(std::span<int>(entiers), nblus, erreur); break;
    case 10: and_lire_reels(std::span<float>(reels), nblus, erreur); break;
    default: and_lire_noms(std::span<std::string>(noms), 8, nblus, erreur); break;
  }
  return erreur || (appel % 12 >= 9 && nblus == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* octets, std::size_t taille) {
  const std::string donnees(reinterpret_cast<const char*>(octets), taille);
  std::istringstream entree(donnees);
  std::ostream sortie(nullptr);  // every write fails silently: nothing is kept
  vok_reinitialiser_etats();
  unite_connecter_lecture(unite_donnees, entree);
  unite_connecter(unite_console, sortie);
  unite_connecter(unite_erreurs, sortie);
  and_initialiser_lecteur_vok();
  try {
    for (std::size_t k = 0;; ++k) {
      if (lire_un(taille ? octets[k % taille] : 0)) {
        bool erreur = false;
        and_lire_terme(erreur);  // takes the refused term
      }
      if (and_global().and_type_terme == type_fin_fichier) break;
    }
  } catch (const arret_fatal&) {
    // a term needed where the data file ends: the run stops there, as it does in vok
  }
  vok_reinitialiser_etats();
  return 0;
}
