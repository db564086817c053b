#pragma once
// The calculation record of a thin-walled section: its junction points and walls in
// fixed arrays, and every result of the shear and torsion calculation.
//
// One command fills it in this order: `cis_creer_section`, every point
// (`cis_set_point_jonction`), every wall (`cis_set_paroi`), `cis_calcul_cisaillement_torsion`;
// the loads then read it, and `cis_detruire_section` frees it. Positions are 1-based.
// Lengths in m, areas in m2, second moments in m4, angles in degrees.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "shear/cis_classe_paroi.h"
#include "shear/cis_classe_point_jonction_parois.h"

/// A principal second moment below this (m4) carries no flow in its direction.
constexpr double cis_inertie_minimale = 1e-9;

/// The calculation record.
class cis_cisaillement_section {
 public:
  // Model (creation, storage, access, destruction).

  /// Sets the two counts and creates the arrays of points, walls, per-wall diagonal and
  /// packed matrices with those sizes; every result takes its initial value.
  void cis_creer_section(int nb_parois, int nb_points_jonction);
  /// Stores a copy of `le_point_jonction` at `ix_point_jonction`; a position outside 1 to
  /// the number of points stops the run ("Cis_Set_point_jonction: Cas non prevu").
  void cis_set_point_jonction(int ix_point_jonction, const cis_point_jonction_parois& le_point_jonction);
  /// Stores a copy of `la_paroi` at `ix_paroi`; a position outside 1 to the number of
  /// walls ("Cis_Set_Paroi: Cas non prevu"), or a start point not stored yet
  /// (" Cis_Set_Paroi : cas non prevu"), stops the run. The wall's point positions must
  /// lie within the points.
  void cis_set_paroi(int ix_paroi, const cis_paroi& la_paroi);
  /// The stored point; a position outside stops the run ("Cis_Get_pt_point_jonction: Cas non prevu").
  cis_point_jonction_parois& cis_get_pt_point_jonction(int ix_point_jonction);
  /// The stored wall; a position outside stops the run ("Cis_Get_pt_Paroi: Cas non prevu").
  cis_paroi& cis_get_pt_paroi(int ix_paroi);
  /// The start and end points of a stored wall, resolved from its positions.
  const cis_point_jonction_parois& point_debut(const cis_paroi& la_paroi) const {
    return m_les_points_jonction[la_paroi.m_ix_point_debut_paroi - 1];
  }
  const cis_point_jonction_parois& point_fin(const cis_paroi& la_paroi) const {
    return m_les_points_jonction[la_paroi.m_ix_point_fin_paroi - 1];
  }
  /// Frees the arrays, sets both counts to 0 and every result to its initial value.
  void cis_detruire_section();

  // Calculation.

  /// The calculation steps in order: connectivity (nothing else when it fails, with
  /// `erreur_connexite` set), principal axes, shear, torsion, final unit flows, sectorial
  /// characteristics.
  void cis_calcul_cisaillement_torsion(bool& erreur_connexite);
  /// Whether the walls form one connected set through shared junction points; when not,
  /// writes the warning "Cisaillement/Torsion - Erreur dans la definition des parois: Non
  /// connexite detectee" on standard output and sets `erreur_connexite`.
  void cis_verification_connexite_section_a_parois(bool& erreur_connexite);
  /// Wall types and sums, centroid and principal axes, wall lengths, and the points'
  /// coordinates in the principal axes.
  void cis_passage_au_repere_principal_curv_final();
  /// Types every wall (1 constant thickness when its two thicknesses differ by at most
  /// 0.5 % of their mean, both final thicknesses at the mean; 2 linear otherwise) and
  /// sums the walls' curvilinear area and moments.
  void cis_calcul_caracteristiques_np_section();
  /// From the sums: area, centroid, principal angle (0 when the product of inertia is
  /// negligible, 45 degrees when the two second moments are equal) and principal second moments.
  void cis_calcul_inerties_principales_curvilignes();

  // Later stages (shear-flow solver, torsion and sectorial characteristics, loads).
  /// The shear step: K0, the walls' conductances and swept quantities, the factorised
  /// shear matrix, the raw start flows of both directions, the shear centre and the
  /// reduced shear areas. Stops the run when the matrix cannot be factorised.
  void cis_calcul_caracteristiques_cisaillement_parois_minces();
  /// The raw start flows of direction `ix_y_z` (1: force along principal y, 2: along z)
  /// and `yz_ct`, the moment of the raw flows about the centroid over `inertie_principale`.
  void cis_calcul_inconnues_cisaillement(int ix_y_z, double inertie_principale, double& yz_ct);
  /// `section_reduite` := ai^2 / (integral of (q0 + S)^2 / e over the walls), 0 when that is 0.
  void cis_calcul_sections_reduites(int ix_y_z, double ai, double& section_reduite) const;
  /// The torsion step: the bordered torsion matrix, its factor, the nodal values, the
  /// multiplier lambda and the unit-torque flows. Stops the run when it cannot factorise.
  void cis_calcul_caracteristiques_torsion_parois_minces();
  /// The final step: the flows per unit force, their maxima (a peak inside a wall
  /// included), tau2, Kt and K1. Runs once per shear step (a second call stops the run:
  /// the flows are divided in place).
  void cis_calcul_flux_unitaires_finaux_parois_minces();
  /// The sectorial areas about the shear centre (mean zero), their maximum, Iw and Ipt.
  void cis_calcul_caracteristiques_sectorielles();
  /// The shear stresses of one load (forces `ty`, `tz`, torque `cg`, in the principal
  /// frame when `repere_brut`, else in the section's own) at both ends of every wall and at
  /// the peak inside a wall that exceeds both ends; the largest of them and its wall, all
  /// written to the note.
  void cis_calcul_et_edition_contraintes_sous_chargements(std::string_view titre, bool repere_brut,
                                                          double ty, double tz, double cg);
  /// The final unit flow of direction `ix_y_z` (1: force along principal y, 2: along z) at
  /// its peak inside the wall `p`, when that peak's magnitude exceeds both ends' (the wall
  /// crosses the neutral axis of that direction); nothing otherwise or before the final step.
  std::optional<cis_valeur_interieure> cis_flux_interieur(const cis_paroi& p, int ix_y_z) const;
  /// The mean shear stress of the wall `p` under the principal forces `fy`, `fz` and the
  /// torque `c_c` about the shear centre, at its peak inside the wall, when that peak's
  /// magnitude exceeds both ends'; nothing otherwise.
  std::optional<cis_valeur_interieure> cis_contrainte_interieure(const cis_paroi& p, double fy,
                                                                 double fz, double c_c) const;

  // Listings and drawings.
  void cis_editer_parois_minces(std::string_view le_nom_section) const;
  void cis_editer_caracteristiques_parois_minces(std::string_view titre,
                                                 std::string_view le_nom_section) const;
  /// Writes one drawing of the result `type_resultats` (6 thicknesses, 7 sectorial areas,
  /// 8 torsion flows, 9 and 10 unit shear flows along principal y and z, 13 largest
  /// stresses of the last load) labelled `label_resultats`: the normal version under a
  /// title in the note, or the wide one (`grande_largeur`) behind a link. Every call
  /// takes the next number of the run's result drawings.
  void cis_dessiner_caracteristiques_parois_minces(std::string_view nom_section, int type_resultats,
                                                   std::string_view label_resultats,
                                                   bool grande_largeur);
  /// Draws the principal axes from the centroid, each half the smaller side of the
  /// extent `y_min_max`, `z_min_max` (m) long, with an arrow head and its letter.
  void cis_dessiner_repere_principal(const std::array<double, 2>& y_min_max,
                                     const std::array<double, 2>& z_min_max) const;
  /// Draws the walls' mean lines and their junction points, numbered when `numeroter`;
  /// the extent (m) sets the numbers' offset.
  void cis_dessiner_ligne_moyenne(const std::array<double, 2>& y_min_max,
                                  const std::array<double, 2>& z_min_max, bool numeroter) const;

  int m_nb_parois = 0;
  int m_nb_points_jonction = 0;
  std::vector<cis_point_jonction_parois> m_les_points_jonction;  ///< position i at index i - 1
  std::vector<cis_paroi> m_les_parois;                           ///< position i at index i - 1
  cis_sommes_curvilignes m_caracteristiques_section_np_curv = {
      vok_nr_double, vok_nr_double, vok_nr_double, vok_nr_double, vok_nr_double, vok_nr_double};
  double m_ax_curv_final = vok_nr_double;           ///< m2
  double m_y_cg_curv_final = vok_nr_double;         ///< m
  double m_z_cg_curv_final = vok_nr_double;         ///< m
  double m_angle_alpha_curv_final = vok_nr_double;  ///< degrees, principal y from initial y
  double m_cos_alpha_curv_final = vok_nr_double;
  double m_sin_alpha_curv_final = vok_nr_double;
  double m_i_y_principal_curv_final = vok_nr_double;                   ///< m4
  double m_i_z_principal_curv_final = vok_nr_double;                   ///< m4
  double m_section_reduite_effort_tranchant_y = vok_nr_double;         ///< m2
  double m_section_reduite_effort_tranchant_z = vok_nr_double;         ///< m2
  double m_centre_torsion_rep_travail_y = vok_nr_double;               ///< m
  double m_centre_torsion_rep_travail_z = vok_nr_double;               ///< m
  double m_centre_torsion_rep_principal_curv_final_y = vok_nr_double;  ///< m
  double m_centre_torsion_rep_principal_curv_final_z = vok_nr_double;  ///< m
  double m_inertie_torsion_totale = vok_nr_double;                     ///< m4
  double m_inertie_torsion_antisymetrique_k0 = vok_nr_double;          ///< m4
  double m_inertie_torsion_fermee_k1 = vok_nr_double;                  ///< m4
  double m_inertie_polaire_tangente = vok_nr_double;                   ///< m4
  double m_inertie_sectorielle = vok_nr_double;                        ///< m6
  double m_lambda_nn = vok_nr_double;
  std::vector<double> m_matrice_symetrique_cisaillement;  ///< packed, n(n-1)/2
  std::vector<double> m_matrice_symetrique_torsion;       ///< packed, n(n+1)/2
  std::vector<double> m_inv_diagonale_matrice_d;          ///< one per wall
  double m_aire_sectorielle_maximale = 0.0;
  double m_flux_maximal_fy = 0.0;
  double m_flux_maximal_fz = 0.0;
  double m_flux_maximal_t = 0.0;
  double m_tau_maximal = 0.0;
  bool m_flux_finaux_calcules = false;  ///< the final step has divided the flows
};

/// Factorises in place the packed symmetric matrix `a` of order `n` (upper triangle,
/// column after column) as U^T U, U upper triangular, without pivoting. A pivot not
/// strictly above `eps` times its initial diagonal entry (a NaN or infinite one included)
/// stops the run.
void cis_factorisation_choleski(std::vector<double>& a, int n, double eps);
