// Stand-in for the completion of a partial zone by symmetry, until "PART" is read: no
// zone is partial yet, so the outline is the zone's own points.
#include "section/vok_gestion_zone.h"

void vok_zone::symetriser_zone_partielle(std::vector<int>& liste_numeros_points_zone, int, bool& erco) {
  erco = false;
  liste_numeros_points_zone.clear();
  for (int i = 1; i <= m_les_points_zone.nombre(); ++i)
    liste_numeros_points_zone.push_back(m_les_points_zone.consulter<vok_point>(i).m_numero_point_zn8);
}
