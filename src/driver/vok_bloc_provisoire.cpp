#include "driver/vok_bloc_provisoire.h"

#include <map>
#include <string>

#include "base/chaines.h"
#include "driver/vok_utilitaires.h"
#include "reader/and_lire.h"

void vok_sauter_bloc(std::string_view mot_fin, bool& erco) {
  const and_terme& g = and_terme_courant();
  const std::string fin_du_bloc = cadrer(mot_fin, 8);
  std::map<std::string, int> blocs_ouverts;  // first four letters -> blocks not closed yet
  for (;;) {
    and_lire_terme(erco);
    if (erco) return;
    if (g.and_type_terme == type_fin_fichier) {
      // A read call meeting the end of the data file reports it and stops the run.
      and_relire_donnee();
      std::string mot;
      and_lire_deb_nom(mot, 4, erco);
      return;
    }
    if (g.and_type_terme != type_nom) continue;
    const std::string mot = cadrer(g.texte(), 8);
    if (mot.starts_with("FIN_")) {
      int& ouverts = blocs_ouverts[mot.substr(4, 4)];
      if (mot == fin_du_bloc || ouverts == 0) {
        vok_controle_mot_fin(mot_fin);
        return;
      }
      --ouverts;
    } else {
      ++blocs_ouverts[mot.substr(0, 4)];
    }
  }
}
