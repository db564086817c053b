#pragma once
// The design situation shared by the three steels (reinforcing, prestressing and
// structural) and the one family of builders that creates their laws in the kernel.
//
// The three members differ only in a few points: the yield strength the laws use, whether
// the steel carries compression, the hole type of their laws (2002 reinforcing, 2000
// prestressing, 2001 structural), the builder of their mechanical laws, the shape of their
// perfectly plastic ultimate law and the serviceability law types they accept. Stresses
// and moduli in MPa, strains dimensionless, both positive in compression; the stress
// limits held are positive magnitudes (tension limit sigma_t, compression limit sigma_c).
//
// The situation block of every steel ("SITU" type ... "FIN_SITU") is read here too; each
// kind adds its own keywords and its defaults. The "PARA" keys of the three are one table,
// each key with the steels that accept it.

#include <map>
#include <string>
#include <string_view>

#include "domain/vok_classe_materiau.h"
#include "domain/vok_classe_situation_materiau.h"
#include "driver/vok_utilit.h"

/// The three steels whose laws the family builds.
enum class vok_membre_acier { passif, actif, charpente };

/// The largest strength (MPa) of a steel (FYK, FY, FU, FP01, FPK): twice the strongest
/// wires made, and low enough that the elastic strain of the default laws, fy / E, stays
/// below their rupture strain in every situation.
constexpr double vok_resistance_acier_max = 4000;

class vok_situation_acier;

/// A design situation of a steel.
class vok_situation_acier : public vok_situation_materiau {
 public:
  /// Which steel this is.
  virtual vok_membre_acier membre() const = 0;
  /// The yield strength its laws use (fyk, fp0,1k or fy), MPa.
  virtual double limite_elasticite() const = 0;
  /// Whether its laws carry compression.
  virtual bool travail_en_compression() const = 0;
  /// The material that owns the situation.
  virtual vok_materiau& materiau_proprietaire() const = 0;
  /// Sets the defaults of the situation's type (called as soon as the type is known).
  virtual void appliquer_defauts() = 0;
  /// Reads an item of the situation block that only this kind knows, with the block's
  /// once-only marks; false when `mot` is not one of them.
  virtual bool decoder_mot_situation(const std::string& mot, std::map<std::string, int>& memoires,
                                     bool& erco);
  /// Reads the item "ELS " (the serviceability law type, "LINE" or "BILI") once per block,
  /// for the kinds that accept it; false when `mot` is another word.
  bool decoder_type_loi_els(const std::string& mot, std::map<std::string, int>& memoires, bool& erco);

  /// Report bullets, each a 38-character label and the value: the two law types and the
  /// modulus, the six serviceability stress limits, the four values of the bilinear
  /// ultimate law, and those four with the perfectly plastic rupture strain.
  void editer_lois() const;
  void editer_limites_els() const;
  void editer_valeurs_elu_bilineaire() const;
  void editer_valeurs_elu() const;
  /// Reads a "SITU" block after "SITU" up to "FIN_SITU"; at its end creates the laws.
  void decoder_situation(bool& erco) override;

  /// The mechanical and serviceability laws (situation codes 1 to 3).
  void creer_lois_els();
  /// The ultimate law, bilinear or perfectly plastic by `m_type_loi_elu`.
  void creer_lois_elu();
  /// The laws of a complete situation: serviceability ones unless the code is 4 or 5,
  /// then the ultimate one.
  void creer_lois();

  void creer_lois_bilineaires_elu(int no_materiau_zone);
  void creer_lois_plastique_parfait_elu(int no_materiau_zone);
  void creer_lois_lineaires_els(int no_materiau_zone);
  void creer_lois_lineaires_els_non_fissuree(int no_materiau_zone);
  void creer_lois_bilineaires_els(int no_materiau_zone);
  /// Bilinear ultimate law through (eps_y, f_y / gamma) and (epsilon_rupture,
  /// k f_y / gamma), bounded at the strain of c epsilon_rupture.
  void creer_loi_bilineaire_elu(int no_materiau_zone, double limite_elasticite_garantie,
                                double module_elasticite, double epsilon_rupture,
                                double coefficient_contrainte_ultime,
                                double coefficient_deformation_admissible, double coefficient_partiel,
                                bool travail_en_compression, const std::string& label_loi);
  /// Perfectly plastic ultimate law of the member (`epsilon_rupture` for the reinforcing
  /// and structural steels; the two limits are handed over, unused, by the prestressing one).
  void creer_loi_plastique_parfaite_elu(int no_materiau_zone, double limite_elasticite_garantie,
                                        double module_elasticite, double epsilon_rupture,
                                        double sigma_lim_traction, double sigma_lim_compression,
                                        double coefficient_partiel, bool travail_en_compression,
                                        const std::string& label_loi);
  /// Elastic-plastic serviceability law up to twice the yield strain, bounded by the limits.
  void creer_loi_plastique_parfaite_els(int no_materiau_zone, double limite_elasticite_garantie,
                                        double module_elasticite, double sigma_lim_traction,
                                        double sigma_lim_compression, double coefficient_partiel,
                                        bool travail_en_compression, const std::string& label_loi);
  /// Linear serviceability law of slope E bounded at -sigma_t / E and sigma_c / E.
  void creer_loi_lineaire_els(int no_materiau_zone, double module_elasticite, double sigma_lim_traction,
                              double sigma_lim_compression, bool travail_en_compression,
                              const std::string& label_loi);

  int m_type_loi_els = 1;  ///< 1 linear, 2 elastic-plastic
  int m_type_loi_elu = 4;  ///< 2 bilinear, 4 perfectly plastic
  double m_sigma_lim_traction_els_car = vok_nr_double;
  double m_sigma_lim_compression_els_car = vok_nr_double;
  double m_sigma_lim_traction_els_qp = vok_nr_double;
  double m_sigma_lim_compression_els_qp = vok_nr_double;
  double m_sigma_lim_traction_els_fre = vok_nr_double;
  double m_sigma_lim_compression_els_fre = vok_nr_double;
  double m_coefficient_partiel_elu = vok_nr_double;
  double m_module_elasticite = vok_nr_double;
  double m_coefficient_contrainte_ult_bil_elu = vok_nr_double;   ///< k, ultimate over yield stress
  double m_coefficient_deformation_adm_bil_elu = vok_nr_double;  ///< c, admissible over rupture strain
  double m_epsilon_rupture_bil_elu = vok_nr_double;
  double m_epsilon_rupture_pp_elu = vok_nr_double;
  double m_sigma_lim_traction_pp_elu = vok_nr_double;     ///< prestressing steel only, unused by its law
  double m_sigma_lim_compression_pp_elu = vok_nr_double;  ///< prestressing steel only, unused by its law

 protected:
  vok_situation_acier() = default;
  vok_situation_acier(const vok_situation_acier&) = default;
  vok_situation_acier& operator=(const vok_situation_acier&) = default;

 private:
  std::string loc_operation(std::string_view role) const;
};

/// A report bullet of a steel situation: the 38-character `label` and the value.
void vok_editer_valeur_acier(std::string_view label, double valeur);

/// Reads one "SITU" block into the steel situation `situation`.
void vok_decoder_situation_acier(vok_situation_acier& situation, bool& erco);

/// Appends to `materiau` a situation of the steel class `Situation` with the code
/// `type_situation`, its defaults, the code's label as title and label, and its laws.
template <class Situation, class Materiau>
void vok_creer_situation_acier(Materiau& materiau, int type_situation) {
  materiau.ajouter_situation_materiau(Situation{});
  auto& s = static_cast<Situation&>(materiau.pointer_situation_materiau_dernier());
  s.m_pt_materiau = &materiau;
  s.set_type_situation_projet(type_situation);
  s.appliquer_defauts();
  materiau.identifier_situation(s);
  const std::string label = vok_conversion_en_label_situation(type_situation);
  s.set_titre_situation(label);
  s.set_label_situation(label);
  s.creer_lois();
}
