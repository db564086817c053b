#pragma once
// Points and segments of the domain's geometry tests, built from their coordinates (m).

#include "domain/vok_classe_point.h"

/// The point (y, z), with the user's number `numero` (not given by default).
inline vok_point point(double y, double z, int numero = 2147483647) {
  vok_point p;
  p.m_y = y;
  p.m_z = z;
  p.m_numero_point = numero;
  return p;
}

/// The segment from (y_o, z_o) to (y_e, z_e), its centre halfway, at `position` (not given
/// by default).
inline vok_segment segment(double y_o, double z_o, double y_e, double z_e, int position = 2147483647) {
  vok_segment s;
  s.m_le_point_origine = point(y_o, z_o);
  s.m_le_point_extremite = point(y_e, z_e);
  s.m_le_centre = point((y_o + y_e) / 2, (z_o + z_e) / 2);
  s.m_la_position = position;
  return s;
}
