#pragma once
// The concrete base and the Eurocode 2 properties of a concrete.
//
// `vok_beton_ec` holds the data of one concrete as one design situation sees it and
// computes from them, afresh at each call, the time-dependent properties of EN 1992-1-1
// (strength and modulus with age, creep and shrinkage of normal concrete, the strains of
// the parabola-rectangle and bilinear laws) and, for high-strength concrete, the creep and
// shrinkage of EN 1992-2 Annex B. Units: MPa, days, percent, metres for the notional size
// (the formulas use h0 in mm), strains dimensionless, the creep function in 1/MPa. An age
// of study not set stands for the long term. Each operation checks its data first: a
// missing or invalid one is a broken invariant that stops the run.

#include "domain/vok_classe_materiau.h"

/// The concrete base: a material with a characteristic compressive strength.
class vok_beton : public vok_materiau {
 public:
  void set_fck(double fck) { m_fck = fck; }
  double get_fck() const { return m_fck; }

  double m_fck = vok_nr_double;  ///< MPa
};

/// The Eurocode 2 data of one concrete in one design situation, with its properties.
struct vok_beton_ec {
  double m_resistance_caracteristique_28j = 0;  ///< fck, MPa
  int m_type_ciment = 0;                        ///< 1 class N, 2 class R, 3 class S
  int m_type_beton = 0;                 ///< 1 normal, 2 high-strength without silica fume, 3 with
  double m_humidite_relative = 0;       ///< RH, percent
  double m_rayon_moyen = 0;             ///< notional size, m
  double m_age_chargement = 0;          ///< t0, days
  double m_age_fin_cure = 0;            ///< ts, days
  double m_age_etude = 0;               ///< t, days; not set: the long term
  double m_ponderation_lois_ct_lt = 0;  ///< weight of the short-term modulus, 0..1

  void set_resistance_caracteristique_28j(double v) { m_resistance_caracteristique_28j = v; }
  void set_type_ciment(int v) { m_type_ciment = v; }
  void set_type_beton(int v) { m_type_beton = v; }
  void set_humidite_relative(double v) { m_humidite_relative = v; }
  void set_rayon_moyen(double v) { m_rayon_moyen = v; }
  void set_age_chargement(double v) { m_age_chargement = v; }
  void set_age_etude(double v) { m_age_etude = v; }
  void set_age_fin_cure(double v) { m_age_fin_cure = v; }
  void set_ponderation_lois_ct_lt(double v) { m_ponderation_lois_ct_lt = v; }
  double resistance_caracteristique_28j() const { return m_resistance_caracteristique_28j; }

  /// fcm = fck + 8.
  double resistance_moyenne_compression_28j() const;
  /// Ecm = 22000 (fcm / 10)^0.3.
  double module_elastique_28j() const;
  /// fctm: 0.3 fck^(2/3), or 2.12 ln(1 + fcm / 10) above C50.
  double resistance_moyenne_traction_28j() const;
  /// beta_cc at `age_etude` (not set: the long-term value exp(s)).
  double calcul_beta_cc(double age_etude) const;
  /// fcm(age) = beta_cc(age) fcm.
  double resistance_moyenne_compression_age(double age) const;
  /// fcm(t).
  double resistance_moyenne_compression_age_etude() const;
  /// fck(t): fcm(t) - 8 up to 28 days, fck afterwards.
  double resistance_caracteristique_age_etude() const;
  /// Ecm(t) = beta_cc(t)^0.3 Ecm.
  double module_elastique_age_etude() const;
  /// fctm(t) = beta_cc(t)^alpha fctm, alpha 1 before 28 days, 2/3 after.
  double resistance_moyenne_traction_age_etude() const;
  /// The creep function J = phi(t, t0) / (1.05 Ecm), 1/MPa, by the kind of concrete.
  double coefficient_fluage() const;
  /// J of normal concrete.
  double coefficient_fluage_beton_normal() const;
  /// J of high-strength concrete, with or without silica fume.
  double coefficient_fluage_bhp(bool is_fumee_silice) const;
  /// The long-term modulus E0 / (1 + J E0), E0 the modulus at the loading age.
  double module_elastique_differe_age_etude() const;
  /// The modulus weighted between short and long term: E (1 + w J E) / (1 + J E), E = Ecm(t).
  double module_pondere_age_etude() const;
  /// eps_c2, peak strain of the parabola-rectangle law.
  double deformation_pic_2() const;
  /// eps_cu2, ultimate strain of the parabola-rectangle law.
  double deformation_rupture_2() const;
  /// n, exponent of the parabola.
  double degre_parabole() const;
  /// eps_c3, peak strain of the bilinear law.
  double deformation_pic_3() const;
  /// eps_cu3 = eps_cu2.
  double deformation_rupture_3() const;
  /// Total shrinkage eps_cs(t), by the kind of concrete.
  double deformation_retrait() const;
  /// eps_cs(t) of normal concrete: autogenous plus drying.
  double deformation_retrait_beton_normal() const;
  /// eps_cs(t) of high-strength concrete.
  double deformation_retrait_bhp(bool is_fumee_silice) const;
  /// Autogenous shrinkage of high-strength concrete at `date_calcul` (not set: long term).
  double retrait_endogene_bhp(double date_calcul) const;
  /// Drying shrinkage of high-strength concrete at `date_calcul` (not set: long term).
  double retrait_dessication_bhp(double date_calcul, bool is_fumee_silice) const;

 private:
  void loc_controler_age_etude(const char* message) const;
};
