// The checks run as a point or a plate is added to a zone: no number twice in a section,
// no two points of a zone at one place, no plate number twice in a first-level zone.
#include <string>

#include "driver/vok_erreurs.h"
#include "section/vok_gestion_zone.h"

namespace {

// Two points closer than this coincide (0.001 m, held in single precision).
constexpr double distance_confondus = double(0.001f);

// The number and position tests of `point` against the points of `zone`; a position
// found there is a command error when `position_erreur`, else a warning.
void loc_controler_points_zone(vok_zone& zone, const vok_point& point, bool position_erreur,
                               bool tester_position, bool& erco) {
  const std::string numero = vok_texte_entier(point.m_numero_point);
  const std::string nom_zone(sans_blancs_fin(zone.get_nom_zone()));
  for (int i = 1; i <= zone.m_les_points_zone.nombre(); ++i) {
    const vok_point& q = zone.m_les_points_zone.consulter<vok_point>(i);
    if (q.m_numero_point == point.m_numero_point)
      vok_assert_commande(false, "le point : " + numero + " Existe deja dans la zone : " + nom_zone,
                          erco);
    if (!tester_position) continue;
    const double distance = vok_distance_points(q, point);
    if (distance >= distance_confondus) continue;
    const std::string message =
        "le point " + numero + " Existe deja geometriquement dans la zone : " + nom_zone +
        " sous le numero : " + vok_texte_entier(q.m_numero_point) +
        " (Distance:" + std::string(sans_blancs(vok_chaine_numerique_geometrique(distance))) + ")";
    if (position_erreur)
      vok_assert_commande(false, message, erco);
    else
      vok_message_avertissement(message);
  }
}

}  // namespace

void vok_zone::controle_duplication_point(const vok_point& point, bool& erco) {
  controle_non_recursif_duplication_point(point, erco);
  if (erco) return;
  const zal_vector& premier_niveau = m_p_section_mere->m_les_zones;
  for (int i = 1; i <= premier_niveau.nombre(); ++i)
    if (vok_zone* zone = vok_cp_zone(premier_niveau.consulter(i)))
      zone->controle_recursif_duplication_point(point, erco);
}

void vok_zone::controle_non_recursif_duplication_point(const vok_point& point, bool& erco) {
  loc_controler_points_zone(*this, point, true, true, erco);
}

void vok_zone::controle_recursif_duplication_point(const vok_point& point, bool& erco) {
  for (int i = 1; i <= m_les_zones.nombre(); ++i)
    if (vok_zone* fille = vok_cp_zone(m_les_zones.consulter(i)))
      fille->controle_recursif_duplication_point(point, erco);
  // A cable may sit at the centre of its duct: no position test against ducts.
  loc_controler_points_zone(*this, point, false, dynamic_cast<vok_gaines*>(this) == nullptr, erco);
}

void vok_zone::controle_duplication_profil(const vok_profil& profil, bool& erco) {
  if (vok_zone* zone = zone_premier_niveau()) zone->controle_recursif_duplication_profil(profil, erco);
}

void vok_zone::controle_recursif_duplication_profil(const vok_profil& profil, bool& erco) {
  for (int i = 1; i <= m_les_zones.nombre(); ++i)
    if (vok_zone* fille = vok_cp_zone(m_les_zones.consulter(i)))
      fille->controle_recursif_duplication_profil(profil, erco);
  const auto* charpente = dynamic_cast<const vok_charpente*>(this);
  if (charpente == nullptr) return;
  for (int i = 1; i <= charpente->m_les_profils_charpente.nombre(); ++i)
    if (charpente->m_les_profils_charpente.consulter<vok_profil>(i).m_numero_profil ==
        profil.m_numero_profil)
      vok_assert_commande(
          false,
          "le profil : " + vok_texte_entier(profil.m_numero_profil) +
              " Existe deja dans la zone : " + std::string(sans_blancs_fin(get_nom_zone())),
          erco);
}

vok_zone* vok_zone::zone_premier_niveau() {
  vok_zone* zone = this;
  for (int i = 0; i < 10 && zone != nullptr; ++i) {
    if (zone->m_est_sous_section) return zone;
    zone = dynamic_cast<vok_zone*>(zone->m_p_zone_mere);
  }
  return nullptr;
}
