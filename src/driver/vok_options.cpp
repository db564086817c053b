#include "driver/vok_options.h"

#include <string>

#include "base/chaines.h"
#include "driver/vok_erreurs.h"
#include "reader/and_lire.h"

namespace {

// The variant of the return to state zero, read after "RETO": "INST" gives 1, "IDEN" 2;
// any other term gives 2 and is pushed back for the main loop. A term the reader
// refuses (reported, `erco` set) gives 2 too.
int loc_lire_variante_retour_etat_0(bool& erco) {
  and_lire_terme(erco);
  if (erco) return 2;
  and_relire_donnee();
  if (and_terme_courant().and_type_terme != type_nom) return 2;
  std::string mot;
  and_lire_deb_nom(mot, 4, erco);
  if (mot == "INST") return 1;
  if (mot != "IDEN") and_relire_donnee();
  return 2;
}

}  // namespace

vok_options_etat& vok_options() {
  static vok_options_etat etat;
  return etat;
}

void vok_options_reinitialiser() { vok_options() = vok_options_etat{}; }

void vok_decoder_options(bool& erco) {
  std::string mot;
  and_lire_deb_nom(mot, 4, erco);
  if (erco) return;
  vok_options_etat& o = vok_options();
  if (mot == "RETO") {
    o.vok_option_retour_etat_0 = true;
    o.vok_option_loi_ponderee = false;
    o.vok_option_ponderation_lois_ct_lt = 0.0;
    o.vok_type_option_retour_etat_0 = loc_lire_variante_retour_etat_0(erco);
  } else if (mot == "POND") {
    o.vok_option_retour_etat_0 = false;
    o.vok_option_loi_ponderee = true;
    o.vok_option_ponderation_lois_ct_lt = 0.25;
  } else {
    vok_attribut_incorrect(mot, erco);
  }
}
