/*
 * Stores the points and walls of a thin-walled section, checks that they hang together, and
 * derives the centroid, the principal axes and the wall lengths. Walls name their points by
 * 1-based position, so the points have to be stored before the walls that use them. The
 * calculation then runs as a fixed chain on the record's own members, each step reading what
 * earlier ones left there. A failed connectivity check ends the chain before any result is
 * computed. Creating or destroying the section replaces the whole record, so nothing of an earlier
 * section survives.
 */
#include "shear/cis_classe_cisaillement_section.h"

#include <cmath>
#include <numbers>

#include "base/unites.h"
#include "container/zal_utilit.h"

void cis_cisaillement_section::cis_creer_section(int nb_parois, int nb_points_jonction) {
  *this = cis_cisaillement_section{};
  m_nb_parois = nb_parois;
  m_nb_points_jonction = nb_points_jonction;
  const auto n = static_cast<std::size_t>(nb_points_jonction);
  m_les_points_jonction.resize(n);
  m_les_parois.resize(static_cast<std::size_t>(nb_parois));
  m_inv_diagonale_matrice_d.resize(static_cast<std::size_t>(nb_parois));
  // The packed triangle of the shear matrix is one order smaller than that of the torsion matrix:
  // 4 points give 6 entries (order 3) here and 10 (order 4) below.
  if (n >= 2) m_matrice_symetrique_cisaillement.resize(n * (n - 1) / 2);
  m_matrice_symetrique_torsion.resize(n * (n + 1) / 2);
}

void cis_cisaillement_section::cis_set_point_jonction(
    int ix_point_jonction, const cis_point_jonction_parois& le_point_jonction) {
  zal_assert(ix_point_jonction >= 1 && ix_point_jonction <= m_nb_points_jonction,
             "Cis_Set_point_jonction: Cas non prevu");
  m_les_points_jonction[ix_point_jonction - 1] = le_point_jonction;
}

void cis_cisaillement_section::cis_set_paroi(int ix_paroi, const cis_paroi& la_paroi) {
  zal_assert(ix_paroi >= 1 && ix_paroi <= m_nb_parois, "Cis_Set_Paroi: Cas non prevu");
  // Both positions are checked before any point is read through them.
  const auto dans_les_points = [this](int ix) { return ix >= 1 && ix <= m_nb_points_jonction; };
  // A start point whose external number is still unset has not been stored. The && order matters,
  // because `point_debut` indexes the array without a check of its own.
  zal_assert(dans_les_points(la_paroi.m_ix_point_debut_paroi) &&
                 dans_les_points(la_paroi.m_ix_point_fin_paroi) &&
                 est_renseigne_integer(point_debut(la_paroi).m_no_externe_point),
             " Cis_Set_Paroi : cas non prevu");
  m_les_parois[ix_paroi - 1] = la_paroi;
}

// The reference points into the record's array, so it must not be kept across `cis_creer_section`
// or `cis_detruire_section`.
cis_point_jonction_parois& cis_cisaillement_section::cis_get_pt_point_jonction(int ix_point_jonction) {
  zal_assert(ix_point_jonction >= 1 && ix_point_jonction <= m_nb_points_jonction,
             "Cis_Get_pt_point_jonction: Cas non prevu");
  return m_les_points_jonction[ix_point_jonction - 1];
}

cis_paroi& cis_cisaillement_section::cis_get_pt_paroi(int ix_paroi) {
  zal_assert(ix_paroi >= 1 && ix_paroi <= m_nb_parois, "Cis_Get_pt_Paroi: Cas non prevu");
  return m_les_parois[ix_paroi - 1];
}

void cis_cisaillement_section::cis_detruire_section() { *this = cis_cisaillement_section{}; }

void cis_cisaillement_section::cis_calcul_cisaillement_torsion(bool& erreur_connexite) {
  cis_verification_connexite_section_a_parois(erreur_connexite);
  if (erreur_connexite) return;
  cis_passage_au_repere_principal_curv_final();
  cis_calcul_caracteristiques_cisaillement_parois_minces();
  cis_calcul_caracteristiques_torsion_parois_minces();
  cis_calcul_flux_unitaires_finaux_parois_minces();
  cis_calcul_caracteristiques_sectorielles();
}

// Walks the walls breadth first from the start point of wall 1: each round visits the unvisited
// walls that touch the front, and their other ends form the next front. With walls 1-2, 2-3 and
// 4-5, the fronts are {2}, then {3}, then empty with 2 of 3 walls visited, which is the error.
void cis_cisaillement_section::cis_verification_connexite_section_a_parois(bool& erreur_connexite) {
  erreur_connexite = false;
  const int n = m_nb_parois;
  if (n == 0) return;
  // One extra slot lets the marks be indexed by the 1-based wall number.
  std::vector<char> visitee(static_cast<std::size_t>(n) + 1, 0);
  int nb_visitees = 0;
  const auto visiter = [&](int w) {
    visitee[static_cast<std::size_t>(w)] = 1;
    ++nb_visitees;
  };
  const auto debut = [this](int w) {
    return m_les_parois[static_cast<std::size_t>(w) - 1].m_ix_point_debut_paroi;
  };
  const auto fin = [this](int w) {
    return m_les_parois[static_cast<std::size_t>(w) - 1].m_ix_point_fin_paroi;
  };

  // A front holds each point once: `dans_front` marks the points of the front being built.
  std::vector<char> dans_front(static_cast<std::size_t>(m_nb_points_jonction) + 1, 0);
  std::vector<int> front;
  const auto ajouter = [&](std::vector<int>& f, int p) {
    if (dans_front[static_cast<std::size_t>(p)]) return;
    dans_front[static_cast<std::size_t>(p)] = 1;
    f.push_back(p);
  };

  visiter(1);
  const int p1 = debut(1);
  ajouter(front, fin(1));
  // A wall may meet the first point by either end, since its direction is only a convention; the
  // opposite end joins the front.
  for (int w = 2; w <= n; ++w) {
    if (debut(w) == p1) {
      visiter(w);
      ajouter(front, fin(w));
    } else if (fin(w) == p1) {
      visiter(w);
      ajouter(front, debut(w));
    }
  }
  if (nb_visitees == n) return;

  for (;;) {
    // The marks are cleared so that they serve the next front. A point met again around a closed
    // loop may enter a later front, which does no harm because the walls already visited are
    // skipped.
    for (int p : front) dans_front[static_cast<std::size_t>(p)] = 0;
    std::vector<int> suivant;
    for (int p : front) {
      for (int w = 2; w <= n; ++w) {
        if (visitee[static_cast<std::size_t>(w)]) continue;
        if (debut(w) == p) {
          visiter(w);
          ajouter(suivant, fin(w));
        } else if (fin(w) == p) {
          visiter(w);
          ajouter(suivant, debut(w));
        }
      }
    }
    // Walls are still unvisited here, as the count is tested at the end of each round, so an empty
    // front means that they cannot be reached.
    if (suivant.empty()) {
      // The command stops on it: the error file, to which the note's closing warning
      // sends the user, tells why.
      for (int unite : {unite_console, unite_erreurs})
        zal_avertissement(
            "Cisaillement/Torsion - Erreur dans la definition des parois: Non connexite detectee",
            unite);
      erreur_connexite = true;
      return;
    }
    if (nb_visitees == n) return;
    front = std::move(suivant);
  }
}

// The centroid and angle must exist before the points are converted: each point is shifted to the
// centroid, then rotated. With cosine 0.8 and sine 0.6, a point 1 m from the centroid along y
// becomes (0.8, -0.6).
void cis_cisaillement_section::cis_passage_au_repere_principal_curv_final() {
  cis_calcul_caracteristiques_np_section();
  cis_calcul_inerties_principales_curvilignes();
  for (cis_paroi& p : m_les_parois) p.m_lg_paroi = cis_longueur(point_debut(p), point_fin(p));
  const double c = m_cos_alpha_curv_final, s = m_sin_alpha_curv_final;
  for (cis_point_jonction_parois& pt : m_les_points_jonction) {
    const double dy = pt.m_y - m_y_cg_curv_final;
    const double dz = pt.m_z - m_z_cg_curv_final;
    pt.m_curv_final_y = c * dy + s * dz;
    pt.m_curv_final_z = c * dz - s * dy;
  }
}

void cis_cisaillement_section::cis_calcul_caracteristiques_np_section() {
  // The walls add to these sums, so they start from zero and not from the unset value.
  m_caracteristiques_section_np_curv = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  for (cis_paroi& p : m_les_parois) {
    const double e1 = p.m_epaisseur_debut_paroi, e2 = p.m_epaisseur_fin_paroi;
    // Thicknesses of 10 and 10.04 mm differ by 0.4 % of their mean and become a constant 10.02 mm;
    // 10 and 10.1 mm differ by about 1 % and stay linear.
    const double em = (e1 + e2) / 2.0;
    // Written so that a ratio that is not a number (two zero thicknesses) gives type 2.
    if (std::abs(e2 - e1) / em <= 0.005) {
      p.m_type_paroi = 1;
      p.m_epaisseur_debut_paroi_finale = em;
      p.m_epaisseur_fin_paroi_finale = em;
    } else {
      p.m_type_paroi = 2;
      p.m_epaisseur_debut_paroi_finale = e1;
      p.m_epaisseur_fin_paroi_finale = e2;
    }
    p.cis_cumul_moments_curvilignes(point_debut(p), point_fin(p), m_caracteristiques_section_np_curv);
  }
}

void cis_cisaillement_section::cis_calcul_inerties_principales_curvilignes() {
  const cis_sommes_curvilignes& s = m_caracteristiques_section_np_curv;
  const double a = s[0];
  const double yg = s[2] / a;
  const double zg = s[1] / a;
  m_ax_curv_final = a;
  m_y_cg_curv_final = yg;
  m_z_cg_curv_final = zg;
  // The sums are taken about the frame's origin; the parallel axis theorem moves them to the
  // centroid.
  const double iy = s[3] - a * zg * zg;
  const double iz = s[5] - a * yg * yg;
  const double iyz = s[4] - a * yg * zg;

  // The arctangent keeps the angle within 45 degrees of the initial axes, so principal y is the
  // axis near the initial y, not necessarily the stronger one. The last branch avoids dividing by
  // a difference close to zero.
  double alpha = 0.0;
  if ((iy + iz) / 10000.0 > 2.0 * std::abs(iyz))
    alpha = 0.0;  // the product of inertia is negligible
  else if (10000.0 * std::abs(iz - iy) >= std::abs(iyz))
    alpha = std::atan(2.0 * iyz / (iz - iy)) / 2.0;
  else
    alpha = std::numbers::pi / 4.0;  // equal second moments: the axes at 45 degrees

  // For iy = 3, iz = 1 and iyz = 1 the angle is -22.5 degrees and the principal values are about
  // 3.414 and 0.586; their sum stays 4, as a rotation requires.
  const double c = std::cos(alpha), sn = std::sin(alpha);
  m_i_y_principal_curv_final = c * c * iy + sn * sn * iz - 2.0 * c * sn * iyz;
  m_i_z_principal_curv_final = sn * sn * iy + c * c * iz + 2.0 * c * sn * iyz;
  m_angle_alpha_curv_final = 180.0 * alpha / std::numbers::pi;
  m_cos_alpha_curv_final = c;
  m_sin_alpha_curv_final = sn;
}
