// The "MORP" block of a section: nodes and pendant-branch points resolved to the points
// of the section's contours, and the queries that the shear command's drawing, listing
// and equivalent walls use.
#include "section/cis_morphologie_section.h"

#include <algorithm>
#include <string>

#include "driver/vok_erreurs.h"
#include "driver/vok_utilitaires.h"
#include "reader/and_lire.h"
#include "section/vok_gestion_zone.h"

namespace {

// Reads one reference ("CONT" has just been read: the contour name, "POIN" and the point
// number) into `reference`, the last stored reference of `la_morphologie`, resolves it
// and refuses a repetition. Returns after the first error.
void loc_decoder_reference(cis_reference_point_contour& reference,
                           const cis_morphologie_section& la_morphologie, bool est_branche, bool& erco) {
  and_lire_nom(reference.m_le_nom_contour, 32, erco);
  if (erco) return;
  const std::string nom(sans_blancs_fin(reference.m_le_nom_contour));
  vok_assert_commande(la_morphologie.cis_existe_nom_contour(nom, reference.m_ix_contour),
                      " Contour non defini :" + nom, erco);
  if (erco) return;
  std::string mot;
  and_lire_deb_nom(mot, 4, erco);
  if (erco) return;
  if (mot != "POIN") {
    vok_attribut_incorrect(mot, erco);
    return;
  }
  and_lire_entier(reference.m_le_numero_point_contour, erco);
  if (erco) return;
  const int no_point = reference.m_le_numero_point_contour;
  vok_assert_commande(
      la_morphologie.cis_existe_point_contour(nom, no_point, reference.m_ix_point_contour),
      " Point Contour non defini - Contour :" + nom + "- No point:" + vok_texte_entier(no_point), erco);
  if (erco) return;
  la_morphologie.cis_non_repetition_point_contour(reference.m_le_nom_contour, no_point, est_branche,
                                                  erco);
}

// Appends a default reference of type T to `references` and decodes it in place.
template <class T>
void loc_ajouter_reference(zal_vector& references, const cis_morphologie_section& la_morphologie,
                           bool est_branche, bool& erco) {
  references.ajouter(T{});
  loc_decoder_reference(references.pointer_dernier<T>(), la_morphologie, est_branche, erco);
  references.depointer_dernier();
}

// Reads the keywords of a node or branch up to its end word: each "CONT" adds a reference
// of type T to `references`. Returns the number of references read; on a command error
// returns at once, with `erco` set.
template <class T>
int loc_decoder_references(zal_vector& references, const cis_morphologie_section& la_morphologie,
                           bool est_branche, bool& erco) {
  int nombre = 0;
  for (;;) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return nombre;
    if (mot == "FIN_") return nombre;
    if (mot == "CONT") {
      loc_ajouter_reference<T>(references, la_morphologie, est_branche, erco);
      ++nombre;
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    if (erco) return nombre;
  }
}

// The contour points that `references` locate in `les_contours`, in order.
zal_vector loc_points_references(const zal_vector& references, const zal_vector& les_contours) {
  zal_vector points;
  for (int i = 1; i <= references.nombre(); ++i) {
    const auto& reference = references.consulter<cis_reference_point_contour>(i);
    const cis_point_contour& point =
        les_contours.consulter<cis_contour>(reference.m_ix_contour)
            .m_les_points_contour.consulter<cis_point_contour>(reference.m_ix_point_contour);
    cis_point_contour copie;
    copie.m_le_numero_point_contour = point.m_le_numero_point_contour;
    copie.m_y = point.m_y;
    copie.m_z = point.m_z;
    points.ajouter(copie);
  }
  return points;
}

// True when one of `references` other than the one at `sauf` names point `no_point` of
// the contour `nom_contour` (32 characters).
bool loc_reference_presente(const zal_vector& references, const std::string& nom_contour, int no_point,
                            int sauf) {
  for (int i = 1; i <= references.nombre(); ++i) {
    if (i == sauf) continue;
    const auto& r = references.consulter<cis_reference_point_contour>(i);
    if (r.m_le_numero_point_contour == no_point && r.m_le_nom_contour == nom_contour) return true;
  }
  return false;
}

}  // namespace

void cis_noeud_morphologie::cis_decoder_noeud_morphologie(cis_morphologie_section& la_morphologie,
                                                          bool& erco) {
  and_lire_entier(m_le_numero_noeud_morphologie, erco);
  if (erco) return;
  loc_decoder_references<cis_point_noeud_morphologie>(m_les_points_noeud_morphologie, la_morphologie,
                                                      false, erco);
  if (erco) return;
  vok_controle_mot_fin("FIN_NOEU");
  vok_assert_commande(m_les_points_noeud_morphologie.nombre() > 2, " Nombre de points de noeud < 3",
                      erco);
}

zal_vector cis_noeud_morphologie::cis_get_points_contour_noeud(const zal_vector& les_contours) const {
  return loc_points_references(m_les_points_noeud_morphologie, les_contours);
}

void cis_morphologie_section::cis_decoder_branches_pendantes(bool& erco) {
  const int nombre = loc_decoder_references<cis_point_branche_pendante>(m_les_points_branches_pendantes,
                                                                        *this, true, erco);
  if (erco) return;
  vok_controle_mot_fin("FIN_BRAN");
  vok_assert_commande(nombre > 0, " Aucun point de branche defini", erco);
}

void cis_morphologie_section::cis_calcul_emprise_contour() {
  m_y_min_max = {1000.0, -1000.0};
  m_z_min_max = {1000.0, -1000.0};
  if (m_les_contours.nombre() == 0) return;
  const zal_vector& points = m_les_contours.consulter<cis_contour>(1).m_les_points_contour;
  for (int i = 1; i <= points.nombre(); ++i) {
    const cis_point_contour& p = points.consulter<cis_point_contour>(i);
    m_y_min_max = {std::min(m_y_min_max[0], p.m_y), std::max(m_y_min_max[1], p.m_y)};
    m_z_min_max = {std::min(m_z_min_max[0], p.m_z), std::max(m_z_min_max[1], p.m_z)};
  }
}

void cis_morphologie_section::cis_decoder_morphologie(std::string_view nom_section, bool& erco) {
  m_le_nom_section = cadrer(nom_section, 32);
  for (;;) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    if (mot == "FIN_") break;
    if (mot == "NOEU") {
      // The node is already the last node of the morphology while its points are read,
      // so that the repetition check sees them.
      m_les_noeuds_morphologie.ajouter(cis_noeud_morphologie{});
      m_les_noeuds_morphologie.pointer_dernier<cis_noeud_morphologie>().cis_decoder_noeud_morphologie(
          *this, erco);
      m_les_noeuds_morphologie.depointer_dernier();
    } else if (mot == "BRAN") {
      cis_decoder_branches_pendantes(erco);
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    if (erco) return;
  }
  vok_controle_mot_fin("FIN_MORP");
  vok_assert_commande(
      m_les_noeuds_morphologie.nombre() > 0 || m_les_points_branches_pendantes.nombre() > 0,
      " Aucune branche pendante ou noeud de morphologie n est defini", erco);
}

bool cis_morphologie_section::cis_existe_point_contour(std::string_view nom_contour, int no_point,
                                                       int& ix_point) const {
  int ix_contour = 0;
  if (!cis_existe_nom_contour(nom_contour, ix_contour)) return false;
  const zal_vector& points = m_les_contours.consulter<cis_contour>(ix_contour).m_les_points_contour;
  for (int i = 1; i <= points.nombre(); ++i) {
    if (points.consulter<cis_point_contour>(i).m_le_numero_point_contour == no_point) {
      ix_point = i;
      return true;
    }
  }
  return false;
}

void cis_morphologie_section::cis_non_repetition_point_contour(std::string_view nom_contour,
                                                               int no_point, bool est_branche,
                                                               bool& erco) const {
  const std::string nom = cadrer(nom_contour, 32);
  const int nb_noeuds = m_les_noeuds_morphologie.nombre();
  bool repete = false;
  for (int n = 1; n <= nb_noeuds && !repete; ++n) {
    const zal_vector& points =
        m_les_noeuds_morphologie.consulter<cis_noeud_morphologie>(n).m_les_points_noeud_morphologie;
    const int sauf = !est_branche && n == nb_noeuds ? points.nombre() : 0;
    repete = loc_reference_presente(points, nom, no_point, sauf);
  }
  if (!repete) {
    const int sauf = est_branche ? m_les_points_branches_pendantes.nombre() : 0;
    repete = loc_reference_presente(m_les_points_branches_pendantes, nom, no_point, sauf);
  }
  vok_assert_commande(!repete, "Repetition du point:" + vok_texte_entier(no_point) + " de " + nom, erco);
}

zal_vector cis_morphologie_section::cis_get_points_branches_pendantes(
    const zal_vector& les_contours) const {
  return loc_points_references(m_les_points_branches_pendantes, les_contours);
}

bool cis_morphologie_section::cis_existe_nom_contour(std::string_view nom_contour,
                                                     int& ix_contour) const {
  const std::string nom = cadrer(nom_contour, 32);
  for (int i = 1; i <= m_les_contours.nombre(); ++i) {
    if (m_les_contours.consulter<cis_contour>(i).m_le_nom_contour == nom) {
      ix_contour = i;
      return true;
    }
  }
  return false;
}
