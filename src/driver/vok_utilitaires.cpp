#include "driver/vok_utilitaires.h"

#include "base/chaines.h"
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
  // A report of its own, so that the header is always written.
  bool erreur_fin = false;
  vok_assert_commande(false, cadrer(mot, lg_mot_fin) + "Incorrect dans ce contexte - Attendu : " + std::string(mot_clef),
                      erreur_fin);
  vok_arret();
}

void vok_decoder_titre(std::string& titre, bool& erco) {
  int lglue = 0;
  and_lire_chaine(titre, lg_titre, lglue, erco);
}
