// Stand-in for the re-layout of an automatic bar zone, until the automatic layouts exist.
#include "design/attente_ferraillage_automatique.h"

#include "driver/vok_erreurs.h"

void vok_modifier_ferraillage_automatique(vok_ferraillage&, int, bool& ferraillage_ajuste) {
  ferraillage_ajuste = false;
  vok_assert(false, "vok_modifier_ferraillage_automatique : non disponible");
}
