/*
 * Guards the reading of the kernel zone number and feeds the grid of section points that
 * point_peut_exister consults.
 */
#include "domain/vok_classe_zone_generalisee.h"

#include "container/zal_utilit.h"

int vok_zone_generalisee::get_numero_zone_zn8(bool opt_not_assert) const {
  if (!opt_not_assert)
    zal_assert(est_renseigne_integer(m_numero_zone_zn8), " Get_Numero_zone_ZN8 : Cas impossible");
  return m_numero_zone_zn8;
}

void vok_zone_generalisee::noter_point_section(int numero_point, double y, double z) {
  // The rank passed is the current count plus one, so the first point recorded gets 1.
  m_points_section.noter(m_points_section.nombre() + 1, numero_point, y, z);
}

bool vok_zone_generalisee::point_peut_exister(int numero_point, double y, double z) const {
  return m_points_section.peut_exister(numero_point, y, z);
}
