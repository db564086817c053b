// The completion of a partial zone by the symmetry of its section.
//
// A partial zone describes half of its outline (a quarter for a symmetry about both
// axes), counterclockwise. A reflection appends the image of each point off the axis,
// taken from the last point back to the first, so that the complete outline keeps the
// direction of the partial one and a half running from the axis to the axis closes.
#include <string>
#include <vector>

#include "base/edition.h"
#include "base/unites.h"
#include "driver/vok_erreurs.h"
#include "section/vok_gestion_zone.h"

namespace {

// A coordinate within this distance of the axis lies on it (0.001 m, single precision).
constexpr double tolerance_axe = double(0.001f);
// The number offset of an image: the image of point n is numbered n + 9999.
constexpr int decalage_image = 9999;

// One reflection of the points the zone holds when it starts: across the y axis
// (`sur_z`, z becoming -z) or across the z axis (y becoming -y). Images are numbered
// with the extra offset `k` and their kernel numbers appended to `contour`; every point
// learns where its image is (itself when it lies on the axis).
void loc_reflechir_points(vok_zone& zone, bool sur_z, int k, std::vector<int>& contour, bool& erco) {
  vok_zone_generalisee& section = *zone.m_p_section_mere;
  const int m = zone.m_les_points_zone.nombre();
  for (int i = m; i >= 1; --i) {
    vok_point& point = zone.m_les_points_zone.pointer<vok_point>(i);
    double& c = sur_z ? point.m_z : point.m_y;
    if (-tolerance_axe <= c && c <= tolerance_axe) {
      if (c != 0.0) {
        unite_ecrire_ligne(unite_console, std::string(" ATTENTION  - Coordonnee ") +
                                              (sur_z ? "z" : "y") + " du point " +
                                              edition_i(point.m_numero_point, 5) + " mise \xE0 z\xE9ro");
        c = 0.0;
      }
      point.m_numero_point_sym_cible = point.m_numero_point;
      point.m_ix_point_sym_cible = i;
    } else {
      vok_point image = point;
      (sur_z ? image.m_z : image.m_y) = -c;
      image.m_numero_point = point.m_numero_point + decalage_image + k;
      section.inc_numero_courant_point_section_zn8();
      image.m_numero_point_zn8 = section.get_numero_courant_point_section_zn8();
      zone.controle_duplication_point(image, erco);
      zone.m_les_points_zone.ajouter(image);
      section.noter_point_section(image.m_numero_point, image.m_y, image.m_z);
      contour.push_back(image.m_numero_point_zn8);
      point.m_numero_point_sym_cible = image.m_numero_point;
      point.m_ix_point_sym_cible = zone.m_les_points_zone.nombre();
    }
    zone.m_les_points_zone.depointer(i);
  }
}

// The images of the plates a steel frame holds when it starts, numbered with the extra
// offset `k`, between the images of their ends. A plate whose two ends lie on the axis
// is its own image: it is kept once, not counted twice in the frame.
void loc_reflechir_profils(vok_charpente& charpente, int k, bool& erco) {
  zal_vector& profils = charpente.m_les_profils_charpente;
  const int nombre = profils.nombre();
  for (int j = 1; j <= nombre; ++j) {
    vok_profil image = profils.consulter<vok_profil>(j);
    const vok_point& origine =
        charpente.m_les_points_zone.consulter<vok_point>(image.m_ix_point_origine);
    const vok_point& extremite =
        charpente.m_les_points_zone.consulter<vok_point>(image.m_ix_point_extremite);
    if (origine.m_ix_point_sym_cible == image.m_ix_point_origine &&
        extremite.m_ix_point_sym_cible == image.m_ix_point_extremite)
      continue;
    image.m_numero_profil += decalage_image + k;
    image.m_ix_point_origine = origine.m_ix_point_sym_cible;
    image.m_ix_point_extremite = extremite.m_ix_point_sym_cible;
    image.m_no_point_origine = origine.m_numero_point_sym_cible;
    image.m_no_point_extremite = extremite.m_numero_point_sym_cible;
    charpente.controle_duplication_profil(image, erco);
    profils.ajouter(image);
  }
}

// A reflection of the points, then of the plates of a steel frame; the images of the
// points take the extra offset `k_points`, those of the plates `k_profils`.
void loc_reflechir(vok_zone& zone, bool sur_z, int k_points, int k_profils, std::vector<int>& contour,
                   bool& erco) {
  loc_reflechir_points(zone, sur_z, k_points, contour, erco);
  if (auto* charpente = dynamic_cast<vok_charpente*>(&zone))
    loc_reflechir_profils(*charpente, k_profils, erco);
}

int loc_nombre_profils(vok_zone& zone) {
  auto* charpente = dynamic_cast<vok_charpente*>(&zone);
  return charpente != nullptr ? charpente->m_les_profils_charpente.nombre() : 0;
}

}  // namespace

void vok_zone::symetriser_zone_partielle(std::vector<int>& liste_numeros_points_zone, int symetrie,
                                         bool& erco) {
  erco = false;
  const int m = m_les_points_zone.nombre();
  std::vector<int> contour;
  contour.reserve(static_cast<std::size_t>(symetrie == 3 ? 4 * m : 2 * m));
  for (int i = 1; i <= m; ++i)
    contour.push_back(m_les_points_zone.consulter<vok_point>(i).m_numero_point_zn8);
  switch (symetrie) {
    case 1: loc_reflechir(*this, true, 0, 0, contour, erco); break;
    case 2: loc_reflechir(*this, false, 0, 0, contour, erco); break;
    case 3:
      // About Z, then about Y over everything the first reflection gave; the second
      // images of the points are numbered m above the first ones, those of the plates
      // by the count of plates then held.
      loc_reflechir(*this, false, 0, 0, contour, erco);
      loc_reflechir(*this, true, m, loc_nombre_profils(*this), contour, erco);
      break;
    default: vok_assert(false, "VOK_Symetriser_zone_partielle : Cas impossible");
  }
  liste_numeros_points_zone = std::move(contour);
}
