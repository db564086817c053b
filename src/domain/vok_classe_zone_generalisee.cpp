#include "domain/vok_classe_zone_generalisee.h"

#include "container/zal_utilit.h"

int vok_zone_generalisee::get_numero_zone_zn8(bool opt_not_assert) const {
  if (!opt_not_assert)
    zal_assert(est_renseigne_integer(m_numero_zone_zn8), " Get_Numero_zone_ZN8 : Cas impossible");
  return m_numero_zone_zn8;
}
