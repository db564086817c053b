/*
 * Assembles a set of points and walls: it merges another set in, lists the result, and cuts long
 * walls into equal pieces written to a second set. Walls name their points by position, so points
 * are appended without reordering, and merged walls have their positions shifted. Counting and
 * cutting share one piece-count rule, so the count can be checked against the limit before the
 * cutting builds anything.
 */
#include "shear/cis_classe_definition_section_en_parois.h"

#include <algorithm>
#include <cmath>

#include "base/ligne_libre.h"
#include "base/unites.h"
#include "container/zal_utilit.h"

namespace {

// The number of pieces of a wall of length `l` with the step `h`: 1 when the wall is not
// longer than the step, else the smallest integer not less than l / h, as a double (it
// may be too large for any integer).
double loc_nombre_morceaux(double l, double h) { return h < l ? std::ceil(l / h) : 1.0; }

}  // namespace

void cis_definition_section_en_parois::vider() {
  m_les_points_jonction_parois.detruire();
  m_les_parois.detruire();
}

// A wall holds only positions, so its two end points are looked up here and passed to it for their
// listing numbers.
void cis_definition_section_en_parois::cis_editer_parois() const {
  ecrire_ligne_libre(unite_console, ligne_libre() << "        EDITION DES PAROIS EQUIVALENTES");
  ecrire_ligne_libre(unite_console, ligne_libre() << "        -------------------------------");
  for (int i = 1; i <= nb_parois(); ++i) {
    const cis_paroi& p = paroi(i);
    p.cis_editer_paroi(point_debut(p), point_fin(p));
  }
  for (int i = 1; i <= nb_points(); ++i) point(i).cis_editer_point_jonction_parois();
}

void cis_definition_section_en_parois::cis_fusionner_parois(
    const cis_definition_section_en_parois& les_parois_supplementaires) {
  // Taken before the points are appended, since it is the shift for the added walls: with 4 points
  // already here, an added wall from 1 to 2 becomes 5 to 6. Listing numbers are copied unchanged,
  // so they may repeat.
  const int nb_points_initiaux = nb_points();
  for (int i = 1; i <= les_parois_supplementaires.nb_points(); ++i)
    m_les_points_jonction_parois.ajouter(les_parois_supplementaires.point(i));
  for (int i = 1; i <= les_parois_supplementaires.nb_parois(); ++i) {
    cis_paroi p = les_parois_supplementaires.paroi(i);
    p.m_ix_point_debut_paroi += nb_points_initiaux;
    p.m_ix_point_fin_paroi += nb_points_initiaux;
    m_les_parois.ajouter(p);
  }
}

std::int64_t cis_definition_section_en_parois::cis_nombre_points_discretises(
    double lg_discretisation_parois) const {
  const std::int64_t trop = std::int64_t{cis_nb_max_points_jonction} + 1;
  std::int64_t n = nb_points();
  for (int i = 1; i <= nb_parois() && n <= cis_nb_max_points_jonction; ++i) {
    const cis_paroi& p = paroi(i);
    const double morceaux =
        loc_nombre_morceaux(cis_longueur(point_debut(p), point_fin(p)), lg_discretisation_parois);
    // Tested before the cast, because an infinite or huge double has no integer equivalent; a zero
    // step with a positive length gives infinity.
    if (!(morceaux <= double(cis_nb_max_points_jonction))) return trop;
    // Pieces share their inner points: a 2.5 m wall with a 1 m step gives 3 pieces but only 2 new
    // points.
    n += static_cast<std::int64_t>(morceaux) - 1;
  }
  return std::min(n, trop);
}

void cis_definition_section_en_parois::cis_discretiser_parois(double h,
                                                              cis_definition_section_en_parois& sortie) {
  // `sortie` must be another object than this one, whose points and walls are read below.
  sortie.vider();
  int no_point_max = 0;
  for (int i = 1; i <= nb_points(); ++i) {
    sortie.m_les_points_jonction_parois.ajouter(point(i));
    no_point_max = std::max(no_point_max, point(i).m_no_externe_point);
  }
  int no_paroi_max = 0;
  for (int i = 1; i <= nb_parois(); ++i) {
    cis_paroi& p = m_les_parois.pointer<cis_paroi>(i);
    p.m_lg_paroi = cis_longueur(point_debut(p), point_fin(p));
    m_les_parois.depointer(i);
    no_paroi_max = std::max(no_paroi_max, p.m_no_externe_paroi);
  }

  for (int i = 1; i <= nb_parois(); ++i) {
    const cis_paroi& p = paroi(i);
    const double l = p.m_lg_paroi;
    // A wall exactly as long as the step is also kept whole, with its own number; a cut wall's
    // number is replaced by those of its pieces.
    if (!(h < l)) {
      sortie.m_les_parois.ajouter(p);
      continue;
    }
    const double morceaux = loc_nombre_morceaux(l, h);
    zal_assert(morceaux <= double(cis_nb_max_points_jonction),
               "Cis_Discretiser_parois: pas de discretisation trop petit");
    const int n = static_cast<int>(morceaux);
    const cis_point_jonction_parois& debut = point_debut(p);
    const cis_point_jonction_parois& fin = point_fin(p);
    // With 3 pieces and a thickness going from 0.010 to 0.016, `de` is 0.002 and the pieces run
    // 0.010-0.012, 0.012-0.014 and 0.014-0.016.
    const double de = (p.m_epaisseur_fin_paroi - p.m_epaisseur_debut_paroi) / n;
    const double dy = (fin.m_y - debut.m_y) / n;
    const double dz = (fin.m_z - debut.m_z) / n;
    // The running thickness and the intermediate point advance by sums of increments.
    double epaisseur = p.m_epaisseur_debut_paroi;
    cis_point_jonction_parois intermediaire = debut;
    int ix_debut = p.m_ix_point_debut_paroi;
    for (int k = 1; k <= n; ++k) {
      cis_paroi morceau = p;
      morceau.m_ix_point_debut_paroi = ix_debut;
      morceau.m_lg_paroi = l / n;
      morceau.m_epaisseur_debut_paroi = epaisseur;
      epaisseur += de;
      morceau.m_epaisseur_fin_paroi = epaisseur;
      morceau.m_no_externe_paroi = zal_pp(no_paroi_max);
      // The last piece reuses the original end point, so the wall stays joined to its neighbours
      // and rounding in the summed coordinates cannot shift that end.
      if (k == n) {
        morceau.m_ix_point_fin_paroi = p.m_ix_point_fin_paroi;
      } else {
        intermediaire.m_no_externe_point = zal_pp(no_point_max);
        intermediaire.m_y += dy;
        intermediaire.m_z += dz;
        sortie.m_les_points_jonction_parois.ajouter(intermediaire);
        morceau.m_ix_point_fin_paroi = sortie.nb_points();
        // The next piece starts at the point just added, which keeps the chain continuous.
        ix_debut = morceau.m_ix_point_fin_paroi;
      }
      sortie.m_les_parois.ajouter(morceau);
    }
  }
}
