#pragma once
// The Eurocode 2 concrete of the "MATE" "BETO" command, its design situations and the
// creation of their laws in the kernel.
//
//   MATE BETO name  [TITR 'title'] [FCK fck] [CIME N|R|S] [TYPE NORM|SANS|AVEC]
//                   [HUMI rh] [RAYO r] [EXPO X0|XC1..XC4|XD1..XD3|XS1..XS3]
//                   [PREC OUI|NON] [FATI TOUS|COMP|TRAC OUI|NON] [SECT NORM|PIEU|CAIS]
//                   [SITU type ... FIN_SITU]...  FIN_MATE
//
// Units: fck in MPa, the relative humidity in percent, the notional size ("rayon moyen")
// in metres. The attributes come before the first "SITU" block; each may be given once.
// At "FIN_MATE" every situation type not declared is created with its defaults, in the
// order 1, 2, 3, 5, 4, so that the material owns one situation of each type. A situation
// creates its laws in the kernel when it is complete: the three mechanical laws and the
// serviceability laws in situations 1 to 3, and the ultimate law in every situation.

#include <string>

#include "domain/vok_classe_beton.h"
#include "domain/vok_classe_situation_materiau.h"

class vok_materiau_beton_ec;

/// The smallest characteristic strength fck (MPa) of a concrete, as of a steel: far below any
/// concrete class, and enough to keep the laws' stresses apart from zero.
constexpr int vok_resistance_beton_min = 1;

/// Law-type codes of a situation (the names of `vok_par_type_loi_materiau`).
constexpr int vok_par_type_loi_lineaire = 1;
constexpr int vok_par_type_loi_bilineaire = 2;
constexpr int vok_par_type_loi_parabole = 3;
constexpr int vok_par_type_loi_plastique_parfaite = 4;
constexpr int vok_par_type_loi_lineaire_equivalente = 5;

/// Concrete behaviour codes of the law builders: weighted between short and long term
/// through creep, or linear on the modulus of the modular ratio.
constexpr int vok_par_type_loi_beton_ponderee = 3;
constexpr int vok_par_type_loi_beton_equivalente = 4;

/// A design situation of a concrete: ages, law choices, coefficients and strains. Stresses
/// and moduli in MPa, strains dimensionless and positive in compression, ages in days.
class vok_situation_beton_ec : public zal_element<vok_situation_beton_ec, vok_situation_materiau> {
 public:
  /// Writes the situation to the note: law types, ages, coefficients and strains, then
  /// the page of each law other than the mechanical ones.
  void editer_situation() override;
  /// Reads a "SITU" block after "SITU" up to "FIN_SITU"; at its end creates the laws.
  void decoder_situation(bool& erco) override;

  /// Sets Ecm(t), the creep coefficient and the strains not given.
  void assigner_deformations();
  /// Copies the material's and the situation's data into the embedded concrete.
  void creer_beton_situation_ec();
  /// Sets the default coefficients of the situation's type.
  void affectation_coefficents_ec();
  /// The mechanical and serviceability laws of the situation (types 1 to 3).
  void creer_lois_beton_els_ec();
  /// The ultimate law of the situation.
  void creer_lois_beton_elu_ec();
  /// The modulus of the situation's linear serviceability laws, MPa: 200000 over the
  /// equivalence coefficient for an "EQUI" law, the weighted modulus otherwise (also the
  /// linear behaviour of a situation whose serviceability laws are parabolas).
  double module_els_lineaire() const;

  vok_beton_ec m_le_beton_ec;
  vok_materiau_beton_ec* m_pt_materiau = nullptr;  ///< the owning material, not owned
  int m_type_loi_els = vok_par_type_loi_lineaire;
  int m_type_loi_elu = vok_par_type_loi_parabole;
  double m_age_chargement_q = vok_nr_double;  ///< the age of study
  double m_age_chargement_g = vok_nr_double;
  double m_age_fin_cure = vok_nr_double;
  double m_ponderation_lois_ct_lt = vok_nr_double;
  double m_coefficient_equivalence_els = vok_nr_double;
  double m_coeff_sigma_max_els_car = vok_nr_double;
  double m_coeff_sigma_min_els_car = vok_nr_double;
  double m_coeff_sigma_max_els_fre = vok_nr_double;
  double m_coeff_sigma_min_els_fre = vok_nr_double;
  double m_coeff_sigma_max_els_qp = vok_nr_double;
  double m_coeff_sigma_min_els_qp = vok_nr_double;
  double m_coeff_sigma_min_enrobage_els_car = vok_nr_double;
  double m_coeff_sigma_min_enrobage_els_fre = vok_nr_double;
  double m_coeff_sigma_min_enrobage_els_qp = vok_nr_double;
  double m_coefficient_partiel_elu = vok_nr_double;
  double m_alpha_compression = vok_nr_double;
  double m_degre_parabole_elu = vok_nr_double;
  double m_degre_parabole_els = vok_nr_double;
  double m_deformation_elu_pic = vok_nr_double;
  double m_deformation_elu_rupture = vok_nr_double;
  double m_deformation_els_pic = vok_nr_double;
  double m_deformation_els_rupture = vok_nr_double;
  double m_ecm_t = vok_nr_double;
  double m_phi_t = vok_nr_double;
  double m_eps_c2_t = vok_nr_double;  ///< the ELU peak strain as built, creep included

  // Law builders (one law each, or one per serviceability label of the situation).
  void creer_lois_beton_paraboles_ec_elu(int no_materiau_zone, int type_comportement_beton);
  void creer_lois_beton_bilineaires_ec_elu(int no_materiau_zone, int type_comportement_beton);
  void creer_loi_beton_parabole_ec_elu(int no_materiau_zone, int type_comportement_beton,
                                       double coefficient_partiel, const std::string& label_loi);
  void creer_loi_beton_bilineaire_ec_elu(int no_materiau_zone, int type_comportement_beton,
                                         double coefficient_partiel, const std::string& label_loi);
  void creer_lois_beton_paraboles_ec_els(int no_materiau_zone, int type_comportement_beton);
  void creer_lois_beton_lineaires_ec_els_fissuree(int no_materiau_zone, int type_comportement_beton);
  void creer_lois_beton_lineaires_ec_els_non_fissuree(int no_materiau_zone, int type_comportement_beton);
  void creer_loi_beton_parabole_ec_els(int no_materiau_zone, int type_comportement_beton,
                                       double coeff_sigma_max, const std::string& label_loi);
  void creer_loi_beton_lineaire_ec_els(int no_materiau_zone, int type_comportement_beton,
                                       double coeff_sigma_max, double coeff_sigma_min,
                                       bool is_section_fissuree, const std::string& label_loi);
};

/// A Eurocode 2 concrete.
class vok_materiau_beton_ec : public zal_element<vok_materiau_beton_ec, vok_beton> {
 public:
  /// Writes the material to the note: its attributes, then each situation in list order.
  void editer_materiau() override;
  void decoder_materiau(bool& erco) override;
  /// Creates the complete default situation of type 1..5, with its laws.
  void creer_situation_beton(int type_situation);

  int m_type_ciment = 1;              ///< 1 N, 2 R, 3 S
  int m_type_beton = 1;               ///< 1 normal, 2 high-strength without silica fume, 3 with
  double m_humidite_relative = 70.0;  ///< percent
  double m_rayon_moyen = 0.25;        ///< m
  int m_classe_exposition = 1;        ///< 1 X0, 2..4 XD1..XD3, 5..8 XC1..XC4, 9..11 XS1..XS3
  bool m_is_beton_precontraint = false;
  bool m_is_critere_fatigue_simplifie_comp = true;
  bool m_is_critere_fatigue_simplifie_trac = true;
};

/// Reads the rest of the "MATE" "BETO" block of `materiau` up to "FIN_MATE".
void vok_decoder_materiau_beton_ec(vok_materiau_beton_ec& materiau, bool& erco);

/// Reads one "SITU" block into `situation` (see the class).
void vok_decoder_situation_beton_ec(vok_situation_beton_ec& situation, bool& erco);
