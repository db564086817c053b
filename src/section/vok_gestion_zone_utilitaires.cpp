// The checks run as a point or a plate is added to a zone (no number twice in a section,
// no two points of a zone at one place, no plate number twice in a first-level zone),
// the check that daughter points lie inside their mother, and the walks of the zone tree
// behind the section queries.
#include <algorithm>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "driver/vok_erreurs.h"
#include "kernel/zn8_zones.h"
#include "section/vok_gestion_zone.h"

namespace {

// The number and position tests of `point` against the points of `zone`, in their
// order (those the zone's grid leaves out can match neither); a position found there is
// a command error when `position_erreur`, else a warning.
void loc_controler_points_zone(vok_zone& zone, const vok_point& point, bool position_erreur,
                               bool tester_position, bool& erco) {
  // The texts of the messages, made only for a point that has one.
  auto numero = [&] { return vok_texte_entier(point.m_numero_point); };
  auto nom_zone = [&] { return std::string(sans_blancs_fin(zone.get_nom_zone())); };
  for (const int i : zone.points_a_controler(point)) {
    const vok_point& q = zone.m_les_points_zone.consulter<vok_point>(i);
    if (q.m_numero_point == point.m_numero_point)
      vok_assert_commande(false, "le point : " + numero() + " Existe deja dans la zone : " + nom_zone(),
                          erco);
    if (!tester_position) continue;
    const double distance = vok_distance_points(q, point);
    if (distance >= vok_distance_confondus) continue;
    const std::string message =
        "le point " + numero() + " Existe deja geometriquement dans la zone : " + nom_zone() +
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
  // The walks below speak only of a point with the same number or closer than 1 mm: when
  // the section holds none, they would say nothing, and are skipped. This keeps a section
  // of many generated points from costing the square of their count.
  if (!m_p_section_mere->point_peut_exister(point.m_numero_point, point.m_y, point.m_z)) return;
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

// ---- Walks of the zone tree ----

namespace {

// Calls `action` on each daughter of `zone` that is a zone, in order, until it answers
// true; returns whether one did.
template <class Action>
bool loc_une_fille(const vok_zone& zone, Action action) {
  for (int i = 1; i <= zone.m_les_zones.nombre(); ++i)
    if (const vok_zone* fille = vok_cp_zone(zone.m_les_zones.consulter(i));
        fille != nullptr && action(*fille))
      return true;
  return false;
}

// The margin (m) the extent adds around each point of a zone of that kind.
double loc_marge_emprise(const vok_zone& zone) {
  if (dynamic_cast<const vok_gaines*>(&zone) != nullptr) return zone.m_diametre_zone;
  if (dynamic_cast<const vok_ferraillage*>(&zone) != nullptr) return double(0.05f);
  if (dynamic_cast<const vok_precontrainte*>(&zone) != nullptr ||
      dynamic_cast<const vok_charpente*>(&zone) != nullptr)
    return double(0.1f);
  return 0.0;
}

}  // namespace

void vok_zone::controle_points_interieurs_zone(bool& erco) {
  for (int i = 1; i <= m_les_zones.nombre(); ++i)
    if (vok_zone* fille = vok_cp_zone(m_les_zones.consulter(i)))
      fille->controle_recursif_points_interieurs_zone(erco);
}

void vok_zone::controle_recursif_points_interieurs_zone(bool& erco) {
  controle_points_interieurs_zone(erco);
  const auto* mere = dynamic_cast<const vok_zone*>(m_p_zone_mere);
  if (mere == nullptr) return;
  for (int i = 1; i <= m_les_points_zone.nombre(); ++i) {
    const vok_point& point = m_les_points_zone.consulter<vok_point>(i);
    // The point is told by its number, its zone and where it lies, so that a mistyped
    // coordinate is found at once.
    if (!mere->point_interieur_zone(point.m_y, point.m_z))
      vok_message_avertissement(
          " Point No: " + vok_texte_entier(point.m_numero_point) +
          " hors de la zone mere (point de la zone " + std::string(sans_blancs_fin(get_nom_zone())) +
          ", hors de " + std::string(sans_blancs_fin(mere->get_nom_zone())) +
          ", en y = " + std::string(sans_blancs_fin(vok_chaine_numerique_geometrique(point.m_y))) +
          " m, z = " + std::string(sans_blancs_fin(vok_chaine_numerique_geometrique(point.m_z))) +
          " m)");
  }
}

bool vok_zone::point_interieur_zone(double y, double z) const {
  const int n = m_les_points_zone.nombre();
  if (dynamic_cast<const vok_contour*>(this) != nullptr ||
      dynamic_cast<const vok_evidement*>(this) != nullptr) {
    // Crossing number of a ray towards increasing y.
    int croisements = 0;
    for (int i = 1; i <= n; ++i) {
      const vok_point& p = m_les_points_zone.consulter<vok_point>(i);
      const vok_point& q = m_les_points_zone.consulter<vok_point>(i == n ? 1 : i + 1);
      if ((p.m_z <= z && z < q.m_z) || (q.m_z <= z && z < p.m_z)) {
        const double t = (z - p.m_z) / (q.m_z - p.m_z);
        if (p.m_y + t * (q.m_y - p.m_y) > y) ++croisements;
      }
    }
    return croisements % 2 == 1;
  }
  if (dynamic_cast<const vok_gaines*>(this) != nullptr) {
    vok_point centre;
    centre.m_y = y;
    centre.m_z = z;
    for (int i = 1; i <= n; ++i)
      if (vok_distance_points(m_les_points_zone.consulter<vok_point>(i), centre) < m_diametre_zone / 2.0)
        return true;
    return false;
  }
  return true;
}

void vok_zone::emprise_recursive(std::array<double, 2>& y_min_max,
                                 std::array<double, 2>& z_min_max) const {
  const double e = loc_marge_emprise(*this);
  for (int i = 1; i <= m_les_points_zone.nombre(); ++i) {
    const vok_point& point = m_les_points_zone.consulter<vok_point>(i);
    y_min_max[0] = std::min(y_min_max[0], point.m_y - e / 2.0);
    y_min_max[1] = std::max(y_min_max[1], point.m_y + e / 2.0);
    z_min_max[0] = std::min(z_min_max[0], point.m_z - e / 2.0);
    z_min_max[1] = std::max(z_min_max[1], point.m_z + e / 2.0);
  }
  for (int i = 1; i <= m_les_zones.nombre(); ++i) {
    const vok_zone* fille = vok_cp_zone(m_les_zones.consulter(i));
    vok_assert(fille != nullptr, " Cas impossible ");
    fille->emprise_recursive(y_min_max, z_min_max);
  }
}

int vok_zone::nb_type_zone(int type_zone_zn8, int nb) const {
  for (int i = 1; i <= m_les_zones.nombre(); ++i) {
    const vok_zone* fille = vok_cp_zone(m_les_zones.consulter(i));
    if (fille == nullptr) continue;
    if (fille->m_type_zone_zn8 == type_zone_zn8) ++nb;
    nb = fille->nb_type_zone(type_zone_zn8, nb);
  }
  return nb;
}

bool vok_zone::existe_zone(std::string_view nom_zone, int type_zone_zn8) const {
  const std::string nom = cadrer(nom_zone, 32);
  return loc_une_fille(*this, [&](const vok_zone& fille) {
    return (fille.get_nom_zone() == nom && fille.m_type_zone_zn8 == type_zone_zn8) ||
           fille.existe_zone(nom_zone, type_zone_zn8);
  });
}

bool vok_zone::existe_precontrainte(std::string_view nom_precontrainte) const {
  const std::string nom = cadrer(nom_precontrainte, 32);
  return loc_une_fille(*this, [&](const vok_zone& fille) {
    if (dynamic_cast<const vok_precontrainte*>(&fille) != nullptr) return fille.get_nom_zone() == nom;
    return fille.existe_precontrainte(nom_precontrainte);
  });
}

bool vok_zone::existe_cable(std::string_view nom_precontrainte, int numero_cable) const {
  const auto* precontrainte = dynamic_cast<const vok_precontrainte*>(this);
  if (precontrainte != nullptr && get_nom_zone() == cadrer(nom_precontrainte, 32)) {
    for (int i = 1; i <= precontrainte->m_les_cables.nombre(); ++i)
      if (precontrainte->m_les_cables.consulter<vok_cable>(i).m_numero_cable == numero_cable)
        return true;
    return false;
  }
  return loc_une_fille(
      *this, [&](const vok_zone& fille) { return fille.existe_cable(nom_precontrainte, numero_cable); });
}

int vok_zone::numero_cable_zn8(std::string_view nom_precontrainte, int numero_cable) const {
  if (const auto* precontrainte = dynamic_cast<const vok_precontrainte*>(this)) {
    vok_assert(get_nom_zone() == cadrer(nom_precontrainte, 32), " VOK_Numero_cable_ZN8 : Cas 2");
    for (int i = 1; i <= precontrainte->m_les_cables.nombre(); ++i) {
      const vok_cable& cable = precontrainte->m_les_cables.consulter<vok_cable>(i);
      if (cable.m_numero_cable == numero_cable) return cable.m_numero_zone_zn8;
    }
    vok_assert(false, " VOK_Numero_cable_ZN8 : Cas impossible 1");
  }
  int numero = vok_nr_integer;
  loc_une_fille(*this, [&](const vok_zone& fille) {
    if (!fille.existe_cable(nom_precontrainte, numero_cable)) return false;
    numero = fille.numero_cable_zn8(nom_precontrainte, numero_cable);
    return true;
  });
  return numero;
}

void vok_zone::declarer_aciers_passifs_dimensionnables() {
  if (const auto* ferraillage = dynamic_cast<const vok_ferraillage*>(this);
      ferraillage != nullptr && ferraillage->m_dimensionnable) {
    zn8_statut ier_2{};
    zn8_fixer_dimensionnable(get_numero_section_zn8(), get_numero_zone_zn8(), true, ier_2);
  }
  for (int i = 1; i <= m_les_zones.nombre(); ++i)
    if (vok_zone* fille = vok_cp_zone(m_les_zones.consulter(i)))
      fille->declarer_aciers_passifs_dimensionnables();
}

int vok_zone::numero_point_max_recursif(int numero_courant) const {
  for (int i = 1; i <= m_les_zones.nombre(); ++i)
    if (const vok_zone* fille = vok_cp_zone(m_les_zones.consulter(i)))
      numero_courant = std::max(numero_courant, fille->numero_point_max_recursif(numero_courant));
  for (int i = 1; i <= m_les_points_zone.nombre(); ++i)
    numero_courant = std::max(numero_courant, m_les_points_zone.consulter<vok_point>(i).m_numero_point);
  return numero_courant;
}

int vok_zone::numero_point_max_section() {
  const vok_zone* zone = zone_premier_niveau();
  return zone != nullptr ? zone->numero_point_max_recursif(0) : 0;
}

void vok_zone::assert_est_contour_ou_evidement(std::string_view mot, bool& erco) const {
  const bool accepte = dynamic_cast<const vok_contour*>(this) != nullptr ||
                       dynamic_cast<const vok_evidement*>(this) != nullptr;
  vok_assert_commande(accepte, "Attribut incorrect dans ce contexte :" + cadrer(mot, 4), erco);
}
