#include "driver/vok_utilitaires.h"

#include "base/chaines.h"
#include "base/ligne_libre.h"
#include "base/unites.h"
#include "driver/vok_erreurs.h"
#include "reader/and_lire.h"

namespace {

constexpr int lg_mot_fin = 8;
constexpr int lg_titre = 80;

}  // namespace

void vok_controle_mot_fin(std::string_view mot_clef) {
  and_relire_donnee();
  std::string mot;
  bool erreur = false;
  and_lire_deb_nom(mot, lg_mot_fin, erreur);
  if (!erreur && sans_blancs_fin(mot) == sans_blancs_fin(mot_clef)) return;
  for (int unite : {unite_console, unite_erreurs}) {
    ecrire_ligne_libre(unite, ligne_libre() << "Erreur de commande : ");
    ecrire_ligne_libre(unite, ligne_libre() << "     - " << cadrer(mot, lg_mot_fin)
                                            << "Incorrect dans ce contexte - Attendu : " << mot_clef);
  }
  vok_arret();
}

void vok_decoder_titre(std::string& titre, bool& erco) {
  int lglue = 0;
  and_lire_chaine(titre, lg_titre, lglue, erco);
}
