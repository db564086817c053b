// The morphology of a solid section in the note: its listing (contours, nodes and
// pendant-branch points with their points' coordinates) and its drawing, with the mean
// line of the equivalent walls over it when they were built.

#include <array>
#include <string>

#include "base/chaines.h"
#include "container/zal_utilit.h"
#include "driver/vok_utilit.h"
#include "report/utl_02_ecriture_resu.h"
#include "report/utl_04_dessin.h"
#include "shear/cis_gestion_cisaillement.h"
#include "shear/cis_utilit.h"

namespace {

// The name of the i-th contour (from 1) in the listing: the first is the outline, the
// others the holes in their order, whatever their names.
std::string loc_nom_contour(int i) {
  if (i == 1) return "CONTOUR EXTERIEUR";
  // Holes are numbered from 1, one behind their position in the list: contour 3 is listed as
  // CONTOUR INTERIEUR 2.
  return "CONTOUR INTERIEUR " + std::string(sans_blancs(vok_chaine_numerique_entier(i - 1)));
}

}  // namespace

// Writes to the note only and leaves the section unchanged. The headings use levels 2 and 3
// because cis_edition_zone puts its own at level 4, so every zone falls under the morphology
// heading.
void cis_editer_morphologie_parois(const cis_morphologie_section& la_morphologie) {
  const std::string nom(sans_blancs(la_morphologie.m_le_nom_section));
  utl_02_ecrire_titre("Cisaillement Section : " + nom, 2);
  utl_02_ecrire_titre("Morphologie Section : " + nom, 3);
  for (int i = 1; i <= la_morphologie.m_les_contours.nombre(); ++i)
    cis_edition_zone(loc_nom_contour(i),
                     la_morphologie.m_les_contours.consulter<cis_contour>(i).m_les_points_contour);
  for (int i = 1; i <= la_morphologie.m_les_noeuds_morphologie.nombre(); ++i) {
    const cis_noeud_morphologie& noeud =
        la_morphologie.m_les_noeuds_morphologie.consulter<cis_noeud_morphologie>(i);
    cis_edition_zone(
        "NOEUD MORPHOLOGIE " +
            std::string(sans_blancs(vok_chaine_numerique_entier(noeud.m_le_numero_noeud_morphologie))),
        noeud.cis_get_points_contour_noeud(la_morphologie.m_les_contours));
  }
  const zal_vector branches =
      la_morphologie.cis_get_points_branches_pendantes(la_morphologie.m_les_contours);
  // A section without pendant branches gets no heading, rather than an empty zone.
  if (branches.nombre() > 0) cis_edition_zone("POINTS BRANCHES", branches);
}

void cis_dessiner_morphologie_parois(
    cis_morphologie_section& la_morphologie,
    const cis_definition_section_en_parois& la_definition_en_parois_equivalentes, bool erreur,
    bool grande_largeur) {
  // Every call takes a new number from the shared counter, for the normal and the wide version
  // alike; the increment comes first, so a counter at 0 gives drawing 1.
  const int no_dessin = ++cis_gestion_cisaillement().no_dessin_morphologie;
  // The extents read just below are filled by this call, which is why the section is not const
  // here.
  la_morphologie.cis_calcul_emprise_contour();
  const std::array<double, 2>& y_min_max = la_morphologie.m_y_min_max;
  const std::array<double, 2>& z_min_max = la_morphologie.m_z_min_max;
  const double dy = y_min_max[1] - y_min_max[0];
  const double dz = z_min_max[1] - z_min_max[0];
  // Both sides must be above 0 before cis_facteurs_forme divides one by the other. The test also
  // comes before the file is opened, so a flat section leaves no half-written drawing.
  zal_assert(dy > 0.0 && dz > 0.0, " Dessin section impossible : une dimension est nulle");
  const cis_fenetres_dessin fenetres = cis_fenetres(cis_facteurs_forme(dy, dz));

  const std::string fichier =
      cis_nom_dessin(la_morphologie.m_le_nom_section, no_dessin, "Morphologie", grande_largeur);
  const std::string reference = cis_reference_dessin(fichier);
  cis_ouvrir_dessin(fichier);
  if (grande_largeur) cis_lien_grande_largeur(reference);
  // A margin of a fifth of the extent is left on each side: y from 0 to 10 m gives a range of -2
  // to 12. cis_finir_dessin places its arrow heads at that same fifth, on the edge of this range.
  cis_initialiser_dessin(grande_largeur ? fenetres.grande : fenetres.normale,
                         {y_min_max[0] - dy / 5.0, y_min_max[1] + dy / 5.0},
                         {z_min_max[0] - dz / 5.0, z_min_max[1] + dz / 5.0});
  if (!grande_largeur) cis_inclure_dessin_note(reference, fenetres.objet);

  // Later shapes cover earlier ones in SVG, so the order matters: the filled outline first, the
  // holes painted over it in the background colour, then nodes, branch points and mean line.
  for (int i = 1; i <= la_morphologie.m_les_contours.nombre(); ++i) {
    const cis_contour& contour = la_morphologie.m_les_contours.consulter<cis_contour>(i);
    cis_dessin_zone(contour.m_le_nom_contour, i == 1 ? cis_zone_contour_exterieur : cis_zone_trou,
                    contour.m_les_points_contour, y_min_max, z_min_max);
  }
  for (int i = 1; i <= la_morphologie.m_les_noeuds_morphologie.nombre(); ++i)
    cis_dessin_zone("NOEUD MORPHOLOGIE", cis_zone_noeud_morphologie,
                    la_morphologie.m_les_noeuds_morphologie.consulter<cis_noeud_morphologie>(i)
                        .cis_get_points_contour_noeud(la_morphologie.m_les_contours),
                    y_min_max, z_min_max);
  const zal_vector branches =
      la_morphologie.cis_get_points_branches_pendantes(la_morphologie.m_les_contours);
  if (branches.nombre() > 0)
    cis_dessin_zone("POINTS BRANCHES", cis_zone_points_branches, branches, y_min_max, z_min_max);
  // After an error the wall definition is not read, and the drawing shows the morphology alone.
  if (!erreur)
    cis_dessin_zone("LIGNE MOYENNE", cis_zone_ligne_moyenne,
                    la_definition_en_parois_equivalentes.m_les_points_jonction_parois, y_min_max,
                    z_min_max, &la_definition_en_parois_equivalentes.m_les_parois);
  cis_finir_dessin(y_min_max[1], z_min_max[1], dy, dz);
}
