#pragma once
// A wall of the thin-walled model: a straight wall between two junction points, whose
// thickness varies linearly from its start to its end.
//
// A wall knows its points by their 1-based positions in its owner's points (a wall
// definition or the calculation record); the owner resolves them where they are needed,
// so a copy of a wall never carries a reference to another owner's points.

#include <array>
#include <optional>

#include "container/zal_vector.h"
#include "driver/vok_utilit.h"
#include "shear/cis_classe_point_jonction_parois.h"

/// The six curvilinear sums of a thin-walled section, in this order: area, sum of z dA,
/// sum of y dA, sum of z z dA, sum of y z dA, sum of y y dA (m2, m3, m3, m4, m4, m4).
using cis_sommes_curvilignes = std::array<double, 6>;

/// A value reached strictly inside a wall, and where: `abscisse` (m) from the wall's start.
struct cis_valeur_interieure {
  double abscisse;
  double valeur;
};

/// A wall; every field starts not set, except `m_yz_sc_alpha` (0). Lengths in m.
struct cis_paroi : zal_element<cis_paroi> {
  /// Writes the wall on standard output: its number, the numbers of its points `debut`
  /// and `fin`, its thicknesses and, each when set, its length and unit flows.
  void cis_editer_paroi(const cis_point_jonction_parois& debut,
                        const cis_point_jonction_parois& fin) const;

  /// Adds the wall's share to `caracteristiques_section_np_curv`: the exact integrals
  /// along the straight wall from `debut` to `fin` of its thickness (linear in the arc
  /// length, from `m_epaisseur_debut_paroi` to `m_epaisseur_fin_paroi`) times 1, z, y,
  /// z z, y z and y y. A wall of zero length adds nothing.
  void cis_cumul_moments_curvilignes(const cis_point_jonction_parois& debut,
                                     const cis_point_jonction_parois& fin,
                                     cis_sommes_curvilignes& caracteristiques_section_np_curv) const;

  /// Draws into the open drawing the wall's diagram for the result code `type_resultats`
  /// (6 the wall at its true thickness, 7 to 10 and 13 the value table of the result
  /// drawings) at the scale `ponderation_resultat` (m of drawing per unit of the value);
  /// `debut` and `fin` are its start and end points. The diagram is straight from the
  /// start value to the end value, through `opt_interieur` when a peak inside is given.
  /// Another code stops the run.
  void cis_dessiner_resultats_paroi(
      const cis_point_jonction_parois& debut, const cis_point_jonction_parois& fin, int type_resultats,
      double ponderation_resultat,
      std::optional<cis_valeur_interieure> opt_interieur = std::nullopt) const;

  int m_no_externe_paroi = vok_nr_integer;         ///< the number shown in the listings
  int m_ix_point_debut_paroi = vok_nr_integer;     ///< position of the start point in the owner
  int m_ix_point_fin_paroi = vok_nr_integer;       ///< position of the end point in the owner
  double m_epaisseur_debut_paroi = vok_nr_double;  ///< m
  double m_epaisseur_fin_paroi = vok_nr_double;    ///< m
  double m_tau_maximal_debut_paroi = vok_nr_double;
  double m_tau_maximal_fin_paroi = vok_nr_double;
  /// The largest stress of the last load inside the wall, where it exceeds both ends';
  /// not set otherwise.
  double m_tau_maximal_interieur_paroi = vok_nr_double;
  double m_abscisse_tau_maximal_interieur = vok_nr_double;  ///< m from the start point
  int m_type_paroi = vok_nr_integer;                        ///< 1 constant thickness, 2 linear thickness
  double m_epaisseur_debut_paroi_finale = vok_nr_double;    ///< m, used by the solver
  double m_epaisseur_fin_paroi_finale = vok_nr_double;      ///< m
  double m_lg_paroi = vok_nr_double;                        ///< m
  double m_flux_cisaillement_ori_orth_z = vok_nr_double;    ///< 1/m, unit force along principal y
  double m_flux_cisaillement_ext_orth_z = vok_nr_double;
  double m_flux_cisaillement_ori_orth_y = vok_nr_double;  ///< 1/m, unit force along principal z
  double m_flux_cisaillement_ext_orth_y = vok_nr_double;
  double m_flux_torsion = vok_nr_double;  ///< 1/m2, unit torque
  double m_contrainte_torsion_antisymetrique_tau_2 = vok_nr_double;
  double m_yz_sc_alpha = 0.0;  ///< y'1 z'2 - z'1 y'2 of the end points in principal axes
};

/// The length of the straight wall from `debut` to `fin` (m).
double cis_longueur(const cis_point_jonction_parois& debut, const cis_point_jonction_parois& fin);
