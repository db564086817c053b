/*
 * Turns zones of points into SVG shapes or into lists in the HTML note, and supplies the frame
 * that shear drawings share. A drawing goes through a fixed sequence: window sizes from the shape
 * factors, file opened, ranges and header set, zones drawn, then axes written and file closed. The
 * drawing functions share one output unit, cis_unite_dessin, so one drawing must be finished
 * before the next is opened. The kind of shape follows the zone code, while the labels follow the
 * type of each point record.
 */
#include "shear/cis_utilit.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "base/chaines.h"
#include "base/edition.h"
#include "base/unites.h"
#include "driver/vok_constantes.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"
#include "report/utl_02_ecriture_resu.h"
#include "section/cis_morphologie_section.h"
#include "section/vok_gestion_section_edition.h"
#include "shear/cis_classe_paroi.h"
#include "shear/cis_classe_point_jonction_parois.h"

namespace {

// Drops the fraction, so a size never exceeds the computed one: 266.7 gives 266 pixels.
int loc_pixels(double taille) { return static_cast<int>(std::trunc(taille)); }

// The colour of a zone's shapes and labels.
utl_04_couleur loc_couleur_zone(int type_zone) {
  switch (type_zone) {
    case cis_zone_points_branches: return utl_04_vert;
    case cis_zone_ligne_moyenne:
    case cis_zone_centre_torsion: return utl_04_bleu;
    case cis_zone_centre_gravite: return utl_04_rouge;
    default: return utl_04_noir;
  }
}

// A cross at (y, z), sized on the extent so that it looks square in a window of the
// extent's shape.
void loc_croix(double y, double z, const std::array<double, 2>& y_min_max,
               const std::array<double, 2>& z_min_max, const utl_04_couleur& couleur) {
  // Only the ratio of dy to dz matters to cis_facteurs_forme, so hundredths of the extent give the
  // same factors as the extent itself. Both must be above 0.
  const double dy = (y_min_max[1] - y_min_max[0]) / 100.0;
  const double dz = (z_min_max[1] - z_min_max[0]) / 100.0;
  const double d = std::sqrt(dy * dy + dz * dz);
  const auto [gy, gz] = cis_facteurs_forme(dy, dz);
  // The two half-sides differ in metres when the shape factor is held at 0.2, since the window
  // then stretches the shorter direction. For a box of 10 by 1, gy = 1 and gz = 0.2, so hy = 2d
  // and hz = d; a metre in z takes twice the pixels of a metre in y, and the cross comes out
  // square.
  const double hy = d * gz * dy / dz;
  const double hz = d * gy;
  utl_04_creer_ligne_svg({y - hy, z - hz}, {y + hy, z + hz}, {.opt_couleur = couleur});
  utl_04_creer_ligne_svg({y + hy, z - hz}, {y - hy, z + hz}, {.opt_couleur = couleur});
}

// A junction point of a mean line: a small filled circle.
void loc_point_jonction(double y, double z, const utl_04_couleur& couleur) {
  // The radius is fixed in drawing units and does not follow the extent, unlike the crosses.
  utl_04_creer_cercle_svg(
      {y, z}, 0.02,
      {.opt_couleur_trait = couleur, .opt_couleur_remplissage = couleur, .opt_epaisseur_trait = 2});
}

// The coordinates of a point record of a zone, when it is one.
bool loc_coordonnees(const zal_vector_element& element, double& y, double& z) {
  // The record type is tested at run time because a zone's vector may hold either kind of point.
  // On false, y and z are left as they were and the caller skips the record.
  if (const auto* p = dynamic_cast<const cis_point_contour*>(&element)) {
    y = p->m_y;
    z = p->m_z;
    return true;
  }
  if (const auto* p = dynamic_cast<const cis_point_jonction_parois*>(&element)) {
    y = p->m_y;
    z = p->m_z;
    return true;
  }
  return false;
}

}  // namespace

std::array<double, 2> cis_facteurs_forme(double dy, double dz) {
  // A box 4 wide and 10 high gives {0.4, 1}. A box 10 wide and 1 high gives {1, 0.2} instead of
  // {1, 0.1}, which keeps a slender section readable at the cost of unequal scales.
  if (dz / dy > dy / dz) return {std::max(0.2, dy / dz), 1.0};
  return {1.0, std::max(0.2, dz / dy)};
}

cis_fenetres_dessin cis_fenetres(const std::array<double, 2>& facteurs) {
  const auto [fy, fz] = facteurs;
  cis_fenetres_dessin f;
  f.normale = {loc_pixels(800.0 * fy), loc_pixels(800.0 * fz)};
  f.objet = {loc_pixels(1000.0 * fy), loc_pixels(1000.0 * fz)};
  f.grande = {loc_pixels(1800.0 * fy), loc_pixels(1800.0 * fz)};
  // The width is recomputed from the ratio so that the shape is kept. Factors {1, 0.6} first give
  // 1800 by 1080, then 1500 by 900; factors {1, 0.5} give 1800 by 900 and stay as they are.
  if (f.grande[1] > 900) f.grande = {loc_pixels(900.0 * fy / fz), 900};
  return f;
}

std::string cis_nom_dessin(std::string_view nom_section, int no_dessin, std::string_view label,
                           bool grande_largeur) {
  std::string suffixe = "_";
  suffixe += label;
  if (grande_largeur) suffixe += "_D";
  return vok_nom_dessin_section(nom_section, no_dessin, suffixe);
}

std::string cis_reference_dessin(const std::string& nom_fichier) { return vok_lien_dessin(nom_fichier); }

void cis_ouvrir_dessin(const std::string& nom_fichier) {
  // The stop on a failed opening comes before the drawing layer is given the unit, so nothing is
  // written to a unit that is not open.
  const std::filesystem::path fichier = std::filesystem::path(vok_dossier_svg()) / nom_fichier;
  vok_assert(unite_ouvrir_ecriture(cis_unite_dessin, fichier),
             "Cisaillement : ouverture impossible du fichier " + fichier.string());
  utl_04_initialiser_fichier_dessin(cis_unite_dessin);
}

void cis_initialiser_dessin(const std::array<int, 2>& fenetre, const std::array<double, 2>& y_min_max,
                            const std::array<double, 2>& z_min_max) {
  utl_04_initialise_svg(fenetre, y_min_max, z_min_max,
                        {.opt_dx_grille = utl_04_pas_graduation(y_min_max),
                         .opt_dy_grille = utl_04_pas_graduation(z_min_max)});
  utl_04_entete_svg();
}

void cis_inclure_dessin_note(const std::string& reference, const std::array<int, 2>& taille) {
  utl_02_ecrire_saut_page_html();
  utl_02_ecrire_cleaner_html();
  utl_02_ecrire_inclusion_objet_html(reference, taille);
}

void cis_lien_grande_largeur(const std::string& reference) {
  utl_02_ecrire_texte("     ");
  utl_02_ecrire_lien_hypertexte(reference,
                                "==================================> DESSIN EN GRANDE LARGEUR");
}

void cis_finir_dessin(double y_max, double z_max, double dy, double dz) {
  utl_04_afficher_axex_svg({.opt_taille_police = "50%"});
  utl_04_afficher_axey_svg({.opt_taille_police = "50%"});
  // The arrow heads sit on the axes themselves, hence the zero in the other coordinate, and the
  // letters are offset from them by a tenth of the extent.
  const utl_04_point bout_y = {y_max + dy / 5.0, 0.0};
  const utl_04_point bout_z = {0.0, z_max + dz / 5.0};
  utl_04_ecrire_fleche_svg(bout_y, utl_04_noir, utl_04_noir, 90.0, {.opt_grossissement = 0.25});
  utl_04_ecrire_fleche_svg(bout_z, utl_04_noir, utl_04_noir, 180.0, {.opt_grossissement = 0.25});
  utl_04_ecrire_texte_svg("Y", bout_y, {-dy / 10.0, -dz / 10.0}, {.opt_taille_police = "50%"});
  utl_04_ecrire_texte_svg("Z", bout_z, {dy / 10.0, dz / 10.0}, {.opt_taille_police = "50%"});
  // The end of the document must be written while the unit is still open, so the closing comes
  // last and frees the unit for the next drawing.
  utl_04_finaliser_svg();
  unite_fermer(cis_unite_dessin);
}

void cis_dessin_zone(std::string_view, int type_zone, const zal_vector& les_points_zone,
                     const std::array<double, 2>& y_min_max, const std::array<double, 2>& z_min_max,
                     const zal_vector* opt_les_parois) {
  const utl_04_couleur couleur = loc_couleur_zone(type_zone);

  std::vector<utl_04_point> polygone;
  for (int i = 1; i <= les_points_zone.nombre(); ++i) {
    double y = 0.0, z = 0.0;
    if (loc_coordonnees(les_points_zone.consulter(i), y, z)) polygone.push_back({y, z});
  }
  // The first point is repeated to close the path, and an empty zone is left empty because front()
  // needs an element. Loops over single points therefore stop at i + 1 < size(): three points make
  // four entries, of which 0 to 2 are visited, and an empty list gives no turn.
  if (!polygone.empty()) polygone.push_back(polygone.front());

  switch (type_zone) {
    case cis_zone_contour_exterieur:
      utl_04_creer_chemin_svg(polygone, {.opt_couleur_remplissage = utl_04_gris_0_40});
      break;
    case cis_zone_trou:
      utl_04_creer_chemin_svg(polygone, {.opt_couleur_remplissage = utl_04_svg_couleur_fond});
      break;
    case cis_zone_noeud_morphologie:
      utl_04_creer_chemin_svg(polygone, {.opt_couleur_remplissage = utl_04_bleu_clair});
      break;
    case cis_zone_ligne_moyenne:
      if (opt_les_parois != nullptr) {
        // Wall ends are positions from 1 in les_points_zone, not external numbers. They are looked
        // up there and not in polygone, whose indices start at 0 and shift when a record is
        // skipped. The range is tested before the record is read, and a bad position stops the
        // run.
        const auto point = [&](int position) {
          double y = 0.0, z = 0.0;
          const bool trouve = position >= 1 && position <= les_points_zone.nombre() &&
                              loc_coordonnees(les_points_zone.consulter(position), y, z);
          vok_assert(trouve, "CIS_Dessin_zone : point de paroi hors de la zone");
          return utl_04_point{y, z};
        };
        for (int i = 1; i <= opt_les_parois->nombre(); ++i) {
          const cis_paroi& paroi = opt_les_parois->consulter<cis_paroi>(i);
          utl_04_creer_ligne_svg(point(paroi.m_ix_point_debut_paroi), point(paroi.m_ix_point_fin_paroi),
                                 {.opt_couleur = couleur, .opt_largeur = 2.0});
        }
      }
      break;
    case cis_zone_centre_gravite:
      for (std::size_t i = 0; i + 1 < polygone.size(); ++i)
        utl_04_creer_cercle_svg(polygone[i], static_cast<double>(0.08f) / 2.0,
                                {.opt_couleur_trait = utl_04_rouge,
                                 .opt_couleur_remplissage = utl_04_svg_couleur_fond,
                                 .opt_epaisseur_trait = 1});
      break;
    default: break;
  }
  // These two codes fall to the default branch above and get their crosses here, one per point.
  if (type_zone == cis_zone_points_branches || type_zone == cis_zone_centre_torsion)
    for (std::size_t i = 0; i + 1 < polygone.size(); ++i)
      loc_croix(polygone[i][0], polygone[i][1], y_min_max, z_min_max, couleur);

  // Labels: contour points by their number; junction points by the centre's name, or
  // as the small circles of a mean line.
  const double ly = (y_min_max[1] - y_min_max[0]) / 50.0;
  const double lz = (z_min_max[1] - z_min_max[0]) / 50.0;
  for (int i = 1; i <= les_points_zone.nombre(); ++i) {
    const zal_vector_element& element = les_points_zone.consulter(i);
    if (const auto* p = dynamic_cast<const cis_point_contour*>(&element)) {
      utl_04_ecrire_texte_svg(edition_i(p->m_le_numero_point_contour, vok_par_format_numero_point),
                              {p->m_y, p->m_z}, {ly, -lz}, {.opt_couleur_trait = couleur});
    } else if (const auto* j = dynamic_cast<const cis_point_jonction_parois*>(&element)) {
      // Only the two centre codes replace the circle by a name; junction points in a zone of
      // another code get the circle.
      if (type_zone == cis_zone_centre_torsion)
        utl_04_ecrire_texte_svg("Cct", {j->m_y, j->m_z}, {ly, -lz}, {.opt_couleur_trait = couleur});
      else if (type_zone == cis_zone_centre_gravite)
        utl_04_ecrire_texte_svg("Cg", {j->m_y, j->m_z}, {ly, 2.0 * lz}, {.opt_couleur_trait = couleur});
      else
        loc_point_jonction(j->m_y, j->m_z, couleur);
    }
  }
}

void cis_edition_zone(std::string_view nom_zone, const zal_vector& les_points_zone) {
  utl_02_ecrire_titre("Zone : " + std::string(sans_blancs(nom_zone)), 4);
  utl_02_debut_puce();
  for (int i = 1; i <= les_points_zone.nombre(); ++i) {
    const auto* p = dynamic_cast<const cis_point_contour*>(&les_points_zone.consulter(i));
    // Junction points are passed over, so a zone made only of them gives a title and an empty
    // list.
    if (p == nullptr) continue;
    utl_02_ecrire_puce("Point : " + vok_chaine_numerique_entier(p->m_le_numero_point_contour) +
                       " Y:" + vok_chaine_numerique_geometrique(p->m_y) +
                       " Z:" + vok_chaine_numerique_geometrique(p->m_z));
  }
  utl_02_fin_puce();
}

void cis_edition_parois(const zal_vector& les_parois) {
  utl_02_debut_puce();
  for (int i = 1; i <= les_parois.nombre(); ++i) {
    const cis_paroi& p = les_parois.consulter<cis_paroi>(i);
    // The two ends are printed as positions in the junction point list, whereas the wall itself is
    // printed with its external number.
    utl_02_ecrire_puce("Paroi : " + vok_chaine_numerique_entier(p.m_no_externe_paroi) +
                       " Pt Ori : " + vok_chaine_numerique_entier(p.m_ix_point_debut_paroi) +
                       " Pt Ext : " + vok_chaine_numerique_entier(p.m_ix_point_fin_paroi) +
                       " Ep Ori : " + vok_chaine_numerique_double(p.m_epaisseur_debut_paroi) +
                       " Ep Ext : " + vok_chaine_numerique_double(p.m_epaisseur_fin_paroi));
  }
  utl_02_fin_puce();
}
