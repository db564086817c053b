// The result drawings of a calculated thin-walled section: the walls at their thickness,
// and diagrams along the walls of the sectorial areas, the torsion flows, the unit shear
// flows and the largest stresses of the last load, each over the mean lines with the
// centroid, the shear centre and the principal axes.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "base/edition.h"
#include "container/zal_utilit.h"
#include "driver/vok_constantes.h"
#include "report/utl_02_ecriture_resu.h"
#include "report/utl_04_dessin.h"
#include "shear/cis_classe_cisaillement_section.h"
#include "shear/cis_gestion_cisaillement.h"
#include "shear/cis_utilit.h"

namespace {

// The fill colour of a result code's diagrams.
utl_04_couleur loc_couleur(int type_resultats) {
  // An unknown code stops the run here; the two shear directions share a colour, as each has its
  // own drawing.
  switch (type_resultats) {
    case 6: return utl_04_gris_0_25;
    case 7: return utl_04_orange;
    case 8: return utl_04_rose;
    case 9:
    case 10: return utl_04_ocre;
    case 13: return utl_04_rouge;
    default: zal_arreter("CIS_Dessiner_resultats_paroi : Cas non prevu");
  }
}

// The scale of a code's diagrams (m of drawing per unit of value) over an extent
// `etendue` m: the largest value, or its floor, drawn a tenth of the extent long.
double loc_ponderation(const cis_cisaillement_section& s, int type_resultats, double etendue) {
  // The floor avoids a division by zero and keeps tiny values from being blown up. Over an extent
  // of 2 m, a largest torsion flow of 50 gives 0.004, so it is drawn 0.2 m long; sectorial areas
  // of at most 0.04 fall under the floor of 1 and reach only 0.008 m.
  const auto echelle = [&](double plancher, double maximum) {
    return etendue / 10.0 / std::max(plancher, maximum);
  };
  switch (type_resultats) {
    case 7: return echelle(1.0, s.m_aire_sectorielle_maximale);
    case 8: return echelle(0.0001, s.m_flux_maximal_t);
    case 9: return echelle(0.0001, s.m_flux_maximal_fy);
    case 10: return echelle(0.0001, s.m_flux_maximal_fz);
    case 13: return echelle(0.0001, s.m_tau_maximal);
    default: return 0.0;  // the thicknesses are drawn true to size
  }
}

// The values at the start and end of a wall that a code draws.
std::array<double, 2> loc_valeurs_paroi(const cis_paroi& p, const cis_point_jonction_parois& debut,
                                        const cis_point_jonction_parois& fin, int type_resultats) {
  // Sectorial areas are read from the points, so walls that meet at a point show the same value
  // there. The torsion flow is constant along a wall, hence the same value twice. Code 9 takes the
  // `orth_z` flows, which go with the force along principal y.
  switch (type_resultats) {
    case 7: return {debut.m_aire_sectorielle_principale, fin.m_aire_sectorielle_principale};
    case 8: return {p.m_flux_torsion, p.m_flux_torsion};
    case 9: return {p.m_flux_cisaillement_ori_orth_z, p.m_flux_cisaillement_ext_orth_z};
    case 10: return {p.m_flux_cisaillement_ori_orth_y, p.m_flux_cisaillement_ext_orth_y};
    case 13: return {p.m_tau_maximal_debut_paroi, p.m_tau_maximal_fin_paroi};
    default: zal_arreter("CIS_Dessiner_resultats_paroi : Cas non prevu");
  }
}

// The peak inside a wall that a code draws, where it exceeds both ends.
std::optional<cis_valeur_interieure> loc_valeur_interieure(const cis_cisaillement_section& s,
                                                           const cis_paroi& p, int type_resultats) {
  // Flow peaks are worked out on request, while the stress peak depends on the load and is read
  // back from the wall. The remaining codes are drawn straight from end to end.
  switch (type_resultats) {
    case 9: return s.cis_flux_interieur(p, 1);
    case 10: return s.cis_flux_interieur(p, 2);
    case 13:
      if (est_renseigne_double(p.m_tau_maximal_interieur_paroi))
        return cis_valeur_interieure{p.m_abscisse_tau_maximal_interieur,
                                     p.m_tau_maximal_interieur_paroi};
      return std::nullopt;
    default: return std::nullopt;
  }
}

// The drawn extent: the walls' ends, at least 0.1 m each way.
struct loc_emprise {
  // The limits start reversed so that the first point taken in sets both, for coordinates between
  // -1000 and 1000 m.
  std::array<double, 2> y_min_max{1000.0, -1000.0};
  std::array<double, 2> z_min_max{1000.0, -1000.0};
  double dy = 0.0;
  double dz = 0.0;

  // Has to be called again whenever the limits change. The 0.1 m minimum gives a section made of
  // one horizontal wall a usable height.
  void mesurer() {
    dy = std::max(0.1, y_min_max[1] - y_min_max[0]);
    dz = std::max(0.1, z_min_max[1] - z_min_max[0]);
  }
};

}  // namespace

// Draws the value as a filled band between the mean line and a line offset from it along the
// wall's normal, in proportion to the value. The two ends must be distinct points, since the
// length is a divisor.
void cis_paroi::cis_dessiner_resultats_paroi(const cis_point_jonction_parois& debut,
                                             const cis_point_jonction_parois& fin, int type_resultats,
                                             double ponderation_resultat,
                                             std::optional<cis_valeur_interieure> opt_interieur) const {
  const double l = cis_longueur(debut, fin);
  // The normal: the wall's direction turned a quarter turn from y towards z.
  const double ny = -(fin.m_z - debut.m_z) / l;
  const double nz = (fin.m_y - debut.m_y) / l;
  // For a wall from (0, 0) to (2, 0) the normal is +z, so a positive value lies above the wall and
  // a negative one below. Reversing the wall's direction swaps the sides.
  const auto decale = [&](const cis_point_jonction_parois& p, double d) {
    return utl_04_point{p.m_y + d * ny, p.m_z + d * nz};
  };
  // Half of each thickness goes to either side of the mean line. The return is needed because
  // `loc_valeurs_paroi` has no case for code 6 and would stop the run.
  if (type_resultats == 6) {
    const double e1 = m_epaisseur_debut_paroi / 2.0, e2 = m_epaisseur_fin_paroi / 2.0;
    utl_04_creer_chemin_svg({decale(debut, e1), decale(fin, e2), decale(fin, -e2), decale(debut, -e1)},
                            {.opt_couleur_remplissage = loc_couleur(type_resultats)});
    return;
  }
  const std::array<double, 2> v = loc_valeurs_paroi(*this, debut, fin, type_resultats);
  const utl_04_couleur couleur = loc_couleur(type_resultats);
  std::vector<utl_04_point> chemin = {decale(debut, ponderation_resultat * v[0])};
  // The peak's foot is interpolated on the mean line: at 0.5 m along a 2 m wall it lies a quarter
  // of the way. It goes in between the two ends so that the outline keeps its order.
  if (opt_interieur) {
    cis_point_jonction_parois pic;
    pic.m_y = debut.m_y + (fin.m_y - debut.m_y) * opt_interieur->abscisse / l;
    pic.m_z = debut.m_z + (fin.m_z - debut.m_z) * opt_interieur->abscisse / l;
    chemin.push_back(decale(pic, ponderation_resultat * opt_interieur->valeur));
  }
  // The outline returns along the mean line, end point first; the other order would make it cross
  // itself.
  chemin.insert(chemin.end(),
                {decale(fin, ponderation_resultat * v[1]), {fin.m_y, fin.m_z}, {debut.m_y, debut.m_z}});
  utl_04_creer_chemin_svg(chemin, {.opt_couleur_remplissage = couleur});
}

void cis_cisaillement_section::cis_dessiner_caracteristiques_parois_minces(
    std::string_view nom_section, int type_resultats, std::string_view label_resultats,
    bool grande_largeur) {
  // The counter lives outside the record and is raised before the file is named, so the normal and
  // wide versions of one result get different numbers.
  const int no_dessin = ++cis_gestion_cisaillement().no_dessin;

  loc_emprise e;
  // The extent comes from the ends of the walls, so a stored point that no wall uses does not
  // widen it.
  for (const cis_paroi& p : m_les_parois)
    for (const cis_point_jonction_parois* q : {&point_debut(p), &point_fin(p)}) {
      e.y_min_max = {std::min(e.y_min_max[0], q->m_y), std::max(e.y_min_max[1], q->m_y)};
      e.z_min_max = {std::min(e.z_min_max[0], q->m_z), std::max(e.z_min_max[1], q->m_z)};
    }
  e.mesurer();
  // The scale is taken before the margin is added. The largest value is drawn at most a tenth of
  // the greater extent long, and the margin is that same tenth, so the diagrams stay within the
  // enlarged limits.
  const double ponderation_resultat = loc_ponderation(*this, type_resultats, std::max(e.dy, e.dz));
  const double marge = std::max(e.dy, e.dz) / 10.0;
  e.y_min_max = {e.y_min_max[0] - marge, e.y_min_max[1] + marge};
  e.z_min_max = {e.z_min_max[0] - marge, e.z_min_max[1] + marge};
  // The sizes now include the margin: a 2 m extent with 0.2 m on each side becomes 2.4 m. The
  // window's proportions and the further border of a fifth use this value.
  e.mesurer();
  const cis_fenetres_dessin fenetres = cis_fenetres(cis_facteurs_forme(e.dy, e.dz));

  const std::string fichier = cis_nom_dessin(nom_section, no_dessin, label_resultats, grande_largeur);
  const std::string reference = cis_reference_dessin(fichier);
  if (grande_largeur)
    cis_lien_grande_largeur(reference);
  else
    utl_02_ecrire_titre("Dessin " + std::string(label_resultats), type_resultats == 13 ? 4 : 3);
  cis_ouvrir_dessin(fichier);
  cis_initialiser_dessin(grande_largeur ? fenetres.grande : fenetres.normale,
                         {e.y_min_max[0] - e.dy / 5.0, e.y_min_max[1] + e.dy / 5.0},
                         {e.z_min_max[0] - e.dz / 5.0, e.z_min_max[1] + e.dz / 5.0});
  // Only the normal version is placed in the note itself; the wide one is reached by the link
  // written above.
  if (!grande_largeur) cis_inclure_dessin_note(reference, fenetres.objet);

  for (const cis_paroi& p : m_les_parois)
    p.cis_dessiner_resultats_paroi(point_debut(p), point_fin(p), type_resultats, ponderation_resultat,
                                   loc_valeur_interieure(*this, p, type_resultats));
  // Drawn after the filled diagrams because in SVG later shapes cover earlier ones. The point
  // numbers appear only with the thicknesses, where no diagram competes with them.
  cis_dessiner_ligne_moyenne(e.y_min_max, e.z_min_max, type_resultats == 6);

  // A junction point serves here as a plain carrier of coordinates in the section's own frame, the
  // frame in which the walls are drawn.
  cis_point_jonction_parois centre;
  centre.m_y = m_y_cg_curv_final;
  centre.m_z = m_z_cg_curv_final;
  zal_vector points_centre;
  points_centre.ajouter(centre);
  cis_dessin_zone("CENTRE GRAVITE", cis_zone_centre_gravite, points_centre, e.y_min_max, e.z_min_max);
  centre.m_y = m_centre_torsion_rep_travail_y;
  centre.m_z = m_centre_torsion_rep_travail_z;
  // Position 1 is overwritten, so the list still holds a single point and the centroid is not
  // marked a second time as the shear centre.
  points_centre.remplacer(1, centre);
  cis_dessin_zone("CENTRE TORSION", cis_zone_centre_torsion, points_centre, e.y_min_max, e.z_min_max);

  cis_dessiner_repere_principal(e.y_min_max, e.z_min_max);
  cis_finir_dessin(e.y_min_max[1], e.z_min_max[1], e.dy, e.dz);
}

void cis_cisaillement_section::cis_dessiner_repere_principal(
    const std::array<double, 2>& y_min_max, const std::array<double, 2>& z_min_max) const {
  // Taking the smaller side keeps both axes in proportion to a narrow section: limits of 2.4 by
  // 0.4 m give axes 0.2 m long.
  const double l = std::min(y_min_max[1] - y_min_max[0], z_min_max[1] - z_min_max[0]);
  const double a = m_angle_alpha_curv_final * 3.14 / 180.0;
  const utl_04_point g = {m_y_cg_curv_final, m_z_cg_curv_final};
  struct axe {
    double angle;
    double angle_fleche;
    const char* nom;
  };
  // The lines use radians and the arrow heads degrees. Each head's angle is its axis direction
  // plus 90 degrees, which makes 180 for Z because that axis is itself a quarter turn from Y.
  for (const axe& x : {axe{a, m_angle_alpha_curv_final + 90.0, "Y"},
                       axe{a + 1.57078, m_angle_alpha_curv_final + 180.0, "Z"}}) {
    const utl_04_point bout = {g[0] + l / 2.0 * std::cos(x.angle), g[1] + l / 2.0 * std::sin(x.angle)};
    utl_04_creer_ligne_svg(g, bout, {.opt_couleur = utl_04_rouge, .opt_largeur = 2.0});
    utl_04_ecrire_fleche_svg(bout, utl_04_rouge, utl_04_noir, x.angle_fleche,
                             {.opt_grossissement = 0.25});
    utl_04_ecrire_texte_svg(x.nom, bout, {0.0, 0.0}, {.opt_couleur_trait = utl_04_rouge});
  }
}

void cis_cisaillement_section::cis_dessiner_ligne_moyenne(const std::array<double, 2>& y_min_max,
                                                          const std::array<double, 2>& z_min_max,
                                                          bool numeroter) const {
  for (const cis_paroi& p : m_les_parois)
    utl_04_creer_ligne_svg({point_debut(p).m_y, point_debut(p).m_z},
                           {point_fin(p).m_y, point_fin(p).m_z},
                           {.opt_couleur = utl_04_bleu, .opt_largeur = 2.0});
  // The numbers are shifted by a fiftieth of the extent towards +y and -z, clear of the dot: 0.048
  // m for a 2.4 m side.
  const double ly = (y_min_max[1] - y_min_max[0]) / 50.0;
  const double lz = (z_min_max[1] - z_min_max[0]) / 50.0;
  // Looping over the points and not over the wall ends gives one dot and one number where several
  // walls meet.
  for (const cis_point_jonction_parois& q : m_les_points_jonction) {
    utl_04_creer_cercle_svg({q.m_y, q.m_z}, 0.02,
                            {.opt_couleur_trait = utl_04_bleu,
                             .opt_couleur_remplissage = utl_04_bleu,
                             .opt_epaisseur_trait = 2});
    if (numeroter)
      utl_04_ecrire_texte_svg(
          sans_blancs_fin(edition_i(q.m_no_externe_point, vok_par_format_numero_point)), {q.m_y, q.m_z},
          {ly, -lz}, {.opt_couleur_trait = utl_04_bleu});
  }
}
