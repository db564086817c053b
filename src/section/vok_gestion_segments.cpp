/*
 * Turns the outlines of a section into oriented segments, and pairs of facing segments into thin
 * walls with a mid-line. vok_selectionner_segments_contour numbers the segments of an outline,
 * gives their ends corner data and sorts them by side. vok_construire_parois works on a list of
 * segments in two passes: it first tries pairs of them, then returns to the contour and completes
 * the stretches that vok_liste_segments_libres reports as free. The segment number links the two
 * steps, as a wall is matched to its segment by that number alone. vok_segments_moyens_parois
 * finally draws the mid-lines out of the walls and chains them.
 */
#include "section/vok_gestion_segments.h"

#include <algorithm>
#include <cfloat>

#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"

namespace {

// The reference points into the list's own record, so a caller about to change that list has to
// copy the segment first.
const vok_segment& loc_segment(const zal_vector& les_segments, int i) {
  return les_segments.consulter<vok_segment>(i);
}

// The segment `modele` (every field kept) running from `origine` to `extremite`.
vok_segment loc_partie(const vok_segment& modele, const vok_point& origine, const vok_point& extremite) {
  // Copying the whole model keeps the segment number, zone and side; vok_liste_segments_libres
  // could not match a part to its walls without the number.
  vok_segment partie = modele;
  partie.m_le_point_origine = origine;
  partie.m_le_point_extremite = extremite;
  return partie;
}

vok_point loc_milieu(const vok_point& point_1, const vok_point& point_2) {
  // Only the coordinates are set; corner data such as the bisector keep the values of a new point.
  vok_point milieu;
  milieu.m_y = (point_1.m_y + point_2.m_y) / 2;
  milieu.m_z = (point_1.m_z + point_2.m_z) / 2;
  return milieu;
}

// The point is taken by value, so the caller's stays as it was; z is kept, which lets `fermer`
// extend a face at constant z.
vok_point loc_avec_y(vok_point point, double y) {
  point.m_y = y;
  return point;
}

// Builds walls numbered from 1 and appends those that are real walls no thicker than
// the limit.
class loc_constructeur {
 public:
  // The list is held by reference and must outlive the builder; walls are appended to it at once,
  // so code reading the list between two calls sees them.
  loc_constructeur(double angle_parois_max, double epaisseur_paroi_max, zal_vector& les_parois)
      : angle_max_(angle_parois_max), epaisseur_max_(epaisseur_paroi_max), parois_(les_parois) {}

  // The wall of a pair whose lines make an angle of at most the limit; true when it was
  // appended.
  bool essayer(const vok_segment& segment_1, const vok_segment& segment_2) {
    // The cheap angle test comes first and lets an angle equal to the limit through.
    if (vok_angle_reduit_vecteurs(vok_angle_segments(segment_1, segment_2)) > angle_max_) return false;
    // Two faces running opposite over the same stretch have a mid-line of no length, so
    // no direction across them: no wall by this method, rather than a stop.
    if (vok_norme_vecteur(vok_vecteur_segment(vok_segment_moyen(segment_1, segment_2))) <= DBL_MIN)
      return false;
    const vok_paroi paroi = vok_paroi_commune_segments(segment_1, segment_2, epaisseur_max_, numero_);
    // An unset number is how the pairing reports that there is no wall. The thickness test is
    // written as a negated <= so that a NaN is refused too, which a plain > would let through.
    if (!est_renseigne_integer(paroi.m_le_numero_paroi) ||
        !(paroi.m_l_epaisseur_moyenne <= epaisseur_max_))
      return false;
    ajouter(paroi);
    return true;
  }

  // The wall that closes the uncovered part `reste` of the contour segment `segment`,
  // after `nombre_parois` walls were built on the part.
  void fermer(const vok_segment& reste, const vok_segment& segment, int nombre_parois) {
    // Relies on the `nombre_parois` walls of the part being the last ones in the list, so it must
    // run right after they are appended, and never with none.
    const int n = parois_.nombre();
    const vok_paroi& derniere = parois_.consulter<vok_paroi>(n);
    vok_paroi paroi;
    // Recording the remainder as first segment makes this wall occupy it in later searches by
    // number. No second segment is set, because the second face is worked out and belongs to no
    // outline segment.
    paroi.m_le_pt_segment_1 = reste;
    vok_point& o1 = paroi.m_le_point_origine_segment_1;
    vok_point& o2 = paroi.m_le_point_origine_segment_2;
    vok_point& e1 = paroi.m_le_point_extremite_segment_1;
    vok_point& e2 = paroi.m_le_point_extremite_segment_2;
    if (nombre_parois == 1) {
      o1 = reste.m_le_point_origine;
      e1 = reste.m_le_point_extremite;
      // Starting where the whole segment starts means lying before the wall. Example: a remainder
      // from (0, 5) to (4, 5) and a wall whose second face starts at (4, 4.8) give a second face
      // from (0, 4.8) to (4, 4.8), a mid-line at z = 4.9 and a thickness of 0.2.
      if (vok_distance_points(reste.m_le_point_origine, segment.m_le_point_origine) < DBL_EPSILON) {
        // The part before the wall: its second face runs up to the wall's second-face origin.
        o2 = loc_avec_y(derniere.m_le_point_origine_segment_2, o1.m_y);
        e2 = derniere.m_le_point_origine_segment_2;
      } else {
        // The part after the wall: its second face starts at the wall's second-face extremity.
        o2 = derniere.m_le_point_extremite_segment_2;
        e2 = loc_avec_y(derniere.m_le_point_extremite_segment_2, e1.m_y);
      }
      paroi.m_la_position = reste.m_la_position;
    } else {
      // The gap between the last two walls.
      const vok_paroi& avant = parois_.consulter<vok_paroi>(n - 1);
      o1 = avant.m_le_point_extremite_segment_1;
      e1 = derniere.m_le_point_origine_segment_1;
      o2 = avant.m_le_point_extremite_segment_2;
      e2 = derniere.m_le_point_origine_segment_2;
      paroi.m_la_position = avant.m_la_position;
    }
    // The mid-line joins the midpoints of the face origins and of the face extremities.
    vok_segment& moyen = paroi.m_le_segment_moyen;
    moyen.m_le_point_origine = loc_milieu(o1, o2);
    moyen.m_le_point_extremite = loc_milieu(e1, e2);
    moyen.m_le_centre = loc_milieu(moyen.m_le_point_origine, moyen.m_le_point_extremite);
    moyen.m_la_position = paroi.m_la_position;
    moyen.m_le_numero_segment = reste.m_le_numero_segment;
    // Mean of the gaps at the two ends: 0.20 and 0.30 give 0.25. Unlike in `essayer`, it is not
    // compared with the thickness limit.
    paroi.m_l_epaisseur_moyenne = (vok_distance_points(o1, o2) + vok_distance_points(e1, e2)) / 2;
    paroi.m_le_numero_paroi = numero_;
    ajouter(paroi);
  }

 private:
  void ajouter(const vok_paroi& paroi) {
    // The number moves on only with an append, so refused pairs leave no hole in the numbering.
    parois_.ajouter(paroi);
    ++numero_;
  }

  double angle_max_;
  double epaisseur_max_;
  zal_vector& parois_;
  // The count lives in the builder, not in the list: a single builder has to serve both passes, or
  // numbers would start again at 1.
  int numero_ = 1;
};

}  // namespace

// Points closer than vok_distance_confondus count as one, so outlines need not meet exactly.
bool vok_est_origine_segment(const vok_point& le_pt_point, const zal_vector& les_segments) {
  for (int i = 1; i <= les_segments.nombre(); ++i)
    if (vok_distance_points(loc_segment(les_segments, i).m_le_point_origine, le_pt_point) <
        vok_distance_confondus)
      return true;
  return false;
}

// Finds the segment whose extremity is the origin of no other, which is the last one of the chain.
// For A-B, B-C it returns 2, because B starts the second segment and C starts none.
int vok_numero_segment_origine(const zal_vector& les_segments) {
  int numero = 0;
  for (int i = 1; i <= les_segments.nombre(); ++i) {
    if (vok_est_origine_segment(loc_segment(les_segments, i).m_le_point_extremite, les_segments))
      continue;
    // A second free extremity means the segments form several chains or a fork.
    vok_assert(numero == 0, "Vok_Numero_segment_origine : Cas impossible 1");
    numero = i;
  }
  // Zero means that every extremity is continued, as in a closed loop, or that the list is empty.
  vok_assert(numero != 0, "Vok_Numero_segment_origine : Cas impossible 2");
  return numero;
}

// Takes the end of the chain off a working copy again and again; each removal makes the preceding
// segment the new end. The result therefore runs from last to first: A-B, B-C, C-D come out as
// C-D, B-C, A-B. The segments must form a single open chain, or vok_numero_segment_origine stops.
zal_vector vok_segments_ordonnes(const zal_vector& les_segments) {
  zal_vector reste = les_segments;
  zal_vector resultat;
  // A list never created has no label to pass on, so the result is returned uncreated as well.
  if (!reste.cree()) return resultat;
  resultat.creer(reste.label(), vok_segment{});
  while (reste.nombre() > 0) {
    const int numero = vok_numero_segment_origine(reste);
    resultat.ajouter(loc_segment(reste, numero));
    reste.supprimer(numero, 1);
  }
  return resultat;
}

void vok_modifier_segments_libres(const vok_segment& le_segment_occupe,
                                  const vok_point& le_point_origine_segment,
                                  zal_vector& les_segments_libres) {
  // Distances from this point serve as positions along the segment. That holds when the free and
  // occupied stretches lie on its line, on the same side of the point, and run in its direction.
  const vok_point& p = le_point_origine_segment;
  const double ao = vok_distance_points(p, le_segment_occupe.m_le_point_origine);
  const double ae = vok_distance_points(p, le_segment_occupe.m_le_point_extremite);
  // The count is taken before the loop: a part appended below starts where the occupied stretch
  // ends and need not be compared with it again.
  const int nombre = les_segments_libres.nombre();
  for (int i = 1; i <= nombre; ++i) {
    // Copied, because remplacer overwrites this record while `avant` and `apres` are still built
    // from it.
    const vok_segment libre = loc_segment(les_segments_libres, i);
    const double lo = vok_distance_points(p, libre.m_le_point_origine);
    const double le = vok_distance_points(p, libre.m_le_point_extremite);
    const vok_segment avant =
        loc_partie(libre, libre.m_le_point_origine, le_segment_occupe.m_le_point_origine);
    const vok_segment apres =
        loc_partie(libre, le_segment_occupe.m_le_point_extremite, libre.m_le_point_extremite);
    // With a free part 0 to 10, an occupied stretch 3 to 6 leaves 0 to 3 in place and appends 6 to
    // 10; 7 to 10 leaves 0 to 7, and 0 to 4 leaves 4 to 10. The comparisons are strict so that a
    // stretch touching one end creates no part of zero length there.
    if (lo < ao && ao < le && lo < ae && ae < le) {
      les_segments_libres.remplacer(i, avant);
      les_segments_libres.ajouter(apres);
    } else if (lo < ao && ao < le) {
      les_segments_libres.remplacer(i, avant);
    } else if (lo < ae && ae < le) {
      les_segments_libres.remplacer(i, apres);
    }
  }
}

zal_vector vok_segments_moyens_parois(const zal_vector& les_parois, int position_segments) {
  zal_vector moyens;
  moyens.creer("Vok_segments_moyens_parois", vok_segment{});
  for (int i = 1; i <= les_parois.nombre(); ++i) {
    const vok_paroi& paroi = les_parois.consulter<vok_paroi>(i);
    // Position 0 selects the walls of all positions.
    if (position_segments == 0 || paroi.m_la_position == position_segments)
      moyens.ajouter(paroi.m_le_segment_moyen);
  }
  // The selected mid-lines must form one open chain, as the ordering stops otherwise; an empty
  // selection gives an empty list.
  return vok_segments_ordonnes(moyens);
}

void vok_liste_segments_libres(const vok_segment& le_segment, const zal_vector& les_parois,
                               zal_vector& liste_segments_libres) {
  constexpr const char* label = "Vok_Liste_segments_libres :les_segments_occupes";
  zal_vector occupes;
  occupes.creer(label, vok_segment{});
  const int numero = le_segment.m_le_numero_segment;
  for (int i = 1; i <= les_parois.nombre(); ++i) {
    const vok_paroi& paroi = les_parois.consulter<vok_paroi>(i);
    // The stretch stored in the wall is what counts as occupied, not the full segment. The else
    // means a wall contributes at most one stretch, its first segment being looked at first.
    if (paroi.m_le_pt_segment_1 && paroi.m_le_pt_segment_1->m_le_numero_segment == numero)
      occupes.ajouter(*paroi.m_le_pt_segment_1);
    else if (paroi.m_le_pt_segment_2 && paroi.m_le_pt_segment_2->m_le_numero_segment == numero)
      occupes.ajouter(*paroi.m_le_pt_segment_2);
  }
  // The segment is copied first: it may be a record of the list about to be re-created.
  const vok_segment segment = le_segment;
  liste_segments_libres.re_creer(label, vok_segment{});
  liste_segments_libres.ajouter(segment);
  // Each stretch cuts the parts left by those before it: 0 to 10 with 2 to 3 and then 6 to 8
  // occupied becomes 0 to 2, 3 to 6 and 8 to 10.
  for (int i = 1; i <= occupes.nombre(); ++i)
    vok_modifier_segments_libres(loc_segment(occupes, i), segment.m_le_point_origine,
                                 liste_segments_libres);
}

void vok_construire_parois(int le_numero_contour, double angle_parois_max, double epaisseur_paroi_max,
                           const zal_vector& les_segments, zal_vector& les_parois,
                           [[maybe_unused]] bool& erco) {
  loc_constructeur constructeur(angle_parois_max, epaisseur_paroi_max, les_parois);
  const int n = les_segments.nombre();
  for (int i = 1; i <= n; ++i) {
    const vok_segment& si = loc_segment(les_segments, i);
    // Starting at i + 1 tries each pair once and never a segment with itself.
    for (int j = i + 1; j <= n; ++j) {
      const vok_segment& sj = loc_segment(les_segments, j);
      // Contour segments may pair with one another or with another zone; two segments of the same
      // zone other than the contour are left out, as what lies between them belongs to that zone.
      if (si.m_le_numero_zone == le_numero_contour || si.m_le_numero_zone != sj.m_le_numero_zone)
        constructeur.essayer(si, sj);
    }
  }

  for (int i = 1; i <= n; ++i) {
    const vok_segment& segment = loc_segment(les_segments, i);
    if (segment.m_le_numero_zone != le_numero_contour) continue;
    // m_la_position has to be filled in beforehand: vok_selectionner_segments_contour does not set
    // it.
    if (segment.m_la_position != 1 && segment.m_la_position != 2) continue;
    zal_vector parties;
    // The free parts are listed once, before this segment receives new walls, so the loop is not
    // disturbed by the walls it appends.
    vok_liste_segments_libres(segment, les_parois, parties);
    for (int k = 1; k <= parties.nombre(); ++k) {
      const vok_segment partie = loc_segment(parties, k);
      int nombre_parois = 0;
      for (int j = 1; j <= n; ++j) {
        const vok_segment& sj = loc_segment(les_segments, j);
        // The partner must now come from another zone on the same side. The part carries its
        // segment's number, so a wall built here is found again by the search for the remainder.
        if (sj.m_le_numero_zone != segment.m_le_numero_zone &&
            sj.m_la_position == partie.m_la_position && constructeur.essayer(partie, sj))
          ++nombre_parois;
      }
      // `fermer` handles one or two walls only; a part that finds no partner stops here as well.
      vok_assert(nombre_parois == 1 || nombre_parois == 2, "VOK_Construire_parois : Cas impossible 1");
      zal_vector reste;
      vok_liste_segments_libres(partie, les_parois, reste);
      // A single remainder can be closed per part, either beside the one wall or between the two.
      vok_assert(reste.nombre() <= 1, "VOK_Construire_parois : Cas impossible 2");
      if (reste.nombre() == 1) constructeur.fermer(loc_segment(reste, 1), segment, nombre_parois);
    }
  }
}

namespace {

// The corner data of `point`, the end of a segment of direction `direction_segment`
// where the outline turns from `direction_avant` to `direction_apres`: a corner turning
// clockwise is re-entrant and its directions are taken reversed, so that the bisector
// and the half-angle always describe the side on the left of a counterclockwise outline.
void loc_fixer_coin(vok_point& point, const vok_segment& avant, const vok_segment& apres,
                    const vok_segment& segment) {
  double g = 1.0;
  // A straight continuation has angle 0 and is not re-entrant. Example, going right then up at (1,
  // 0) of a unit square: the directions are (-1, 0) and (0, 1), and their bisector points to the
  // upper left, inside. Going right then down, the reversal gives (1, 0) and (0, 1), again on the
  // left of the path.
  if (vok_angle_segments(avant, apres) < 0.0) {
    g = -1.0;
    point.m_est_entrant = true;
  }
  const vok_vecteur d_avant = vok_vecteur_segment(avant);
  const vok_vecteur d_apres = vok_vecteur_segment(apres);
  const vok_vecteur moins_u = {-g * d_avant[0], -g * d_avant[1]};
  const vok_vecteur w = {g * d_apres[0], g * d_apres[1]};
  point.m_vec_bissectrice = vok_vecteur_bissecteur_vecteurs(moins_u, w);
  // The perpendicular belongs to the segment, not to the corner: the two segments meeting there
  // store the same bisector but each its own perpendicular.
  point.m_vec_orthogonal = vok_vecteur_perpendiculaire_segment(segment);
  point.m_angle_bissectrice = vok_angle_vecteurs(moins_u, w) / 2.0;
}

}  // namespace

void vok_selectionner_segments_contour(const zal_vector& les_points_zone, int le_numero_zone,
                                       double angle_horizontal_max, bool option_stricte,
                                       zal_vector& les_segments_sup, zal_vector& les_segments_inf,
                                       zal_vector& les_segments_droite, zal_vector& les_segments_gauche,
                                       zal_vector& liste_complete_segments,
                                       [[maybe_unused]] bool& erco) {
  zal_vector segments;
  segments.creer("VOK_Selectionner_segments_contour:Liste_segments", vok_segment{});
  const int n = les_points_zone.nombre();
  // Numbers continue after the segments already listed, so several outlines can share one list:
  // with 4 present, the first new one is 5.
  const int s0 = liste_complete_segments.nombre();
  // The box of the segment midpoints; outlines lie within 1000 m of the origin.
  double max_y = -1000.0, max_z = -1000.0, min_y = 1000.0, min_z = 1000.0;
  for (int i = 1; i <= n; ++i) {
    vok_segment segment;
    segment.m_le_point_origine = les_points_zone.consulter<vok_point>(i);
    // The last point is joined back to the first, which closes the outline.
    segment.m_le_point_extremite = les_points_zone.consulter<vok_point>(i == n ? 1 : i + 1);
    segment.m_le_numero_zone = le_numero_zone;
    segment.m_le_centre.m_y = (segment.m_le_point_origine.m_y + segment.m_le_point_extremite.m_y) / 2.0;
    segment.m_le_centre.m_z = (segment.m_le_point_origine.m_z + segment.m_le_point_extremite.m_z) / 2.0;
    segment.m_le_numero_segment = s0 + i;
    max_y = std::max(max_y, segment.m_le_centre.m_y);
    min_y = std::min(min_y, segment.m_le_centre.m_y);
    max_z = std::max(max_z, segment.m_le_centre.m_z);
    min_z = std::min(min_z, segment.m_le_centre.m_z);
    segments.ajouter(segment);
  }
  // Middle of the box of midpoints, not of the corners. For a rectangle from (0, 0) to (4, 2) the
  // midpoints give z_milieu = 1 and y_milieu = 2. The sorting needs both values, hence a second
  // loop.
  const double z_milieu = (max_z + min_z) / 2.0;
  const double y_milieu = (max_y + min_y) / 2.0;

  for (int i = 1; i <= n; ++i) {
    vok_segment s = segments.consulter<vok_segment>(i);
    // Cyclic neighbours counted from 1: with n = 4, segment 1 is preceded by 4 and segment 4 is
    // followed by 1. They are read from `segments`, which stays unchanged while the copy `s`
    // receives its corner data.
    const vok_segment& precedent = segments.consulter<vok_segment>((i + n - 2) % n + 1);
    const vok_segment& suivant = segments.consulter<vok_segment>(i % n + 1);
    loc_fixer_coin(s.m_le_point_origine, precedent, s, s);
    loc_fixer_coin(s.m_le_point_extremite, s, suivant, s);

    const double angle = vok_angle_reduit_vecteurs(vok_angle_segment_vecteur(s, {1.0, 0.0}));
    const vok_vecteur direction = vok_vecteur_segment(s);
    const double z_o = s.m_le_point_origine.m_z;
    const double z_e = s.m_le_point_extremite.m_z;
    // Both comparisons are strict, so a segment with an end exactly at mid-height does not cross
    // and is sorted as upper or lower.
    const bool traverse = (z_o > z_milieu && z_e < z_milieu) || (z_o < z_milieu && z_e > z_milieu);
    if (!traverse) {
      const bool horizontal = angle < angle_horizontal_max;
      const bool vers_gauche = direction[0] < 0.0;
      if (s.m_le_centre.m_z >= z_milieu) {
        // In strict mode an upper segment must run towards negative y and a lower one the other
        // way, as on a counterclockwise outline, and be flat enough. Otherwise the position of the
        // midpoint alone decides.
        if ((vers_gauche && horizontal) || !option_stricte) les_segments_sup.ajouter(s);
      } else if ((!vers_gauche && horizontal) || !option_stricte) {
        les_segments_inf.ajouter(s);
      }
    } else {
      const bool vertical = angle > angle_horizontal_max;
      const bool montant = direction[1] > 0.0;
      if (s.m_le_centre.m_y >= y_milieu) {
        // In strict mode the right side must rise and the left side must not. An angle equal to
        // the limit is neither horizontal nor vertical, so strict mode drops it from all four
        // lists.
        if ((montant && vertical) || !option_stricte) les_segments_droite.ajouter(s);
      } else if ((!montant && vertical) || !option_stricte) {
        les_segments_gauche.ajouter(s);
      }
    }
    // Appended whatever the sorting decided, so the complete list also holds the segments strict
    // mode left out, and its order follows the numbers given above.
    liste_complete_segments.ajouter(s);
  }
}
