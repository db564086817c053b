// The kernel laws of a concrete design situation: the three mechanical laws, the
// serviceability laws (linear on the weighted or the equivalent modulus, cracked and
// uncracked, or parabolic) and the ultimate law (parabola-rectangle, parabola of degree
// n, or bilinear). Strains positive in compression, stresses in MPa.
#include <array>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "domain/vok_gestion_beton_ec.h"
#include "domain/vok_lois_materiau.h"
#include "driver/vok_erreurs.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_lois.h"
#include "kernel/zn8_par_parametres.h"

namespace {

// The creep factor k = (1 + J Ecm(t)) / (1 + xi J Ecm(t)) that scales the strains of the
// laws weighted between short and long term.
double loc_facteur_fluage(const vok_situation_beton_ec& s) {
  // The product J Ecm(t) is the creep strain relative to the elastic one; with no creep it is 0
  // and the factor returned is 1.
  const double j_ecm =
      s.m_le_beton_ec.coefficient_fluage() * s.m_le_beton_ec.module_elastique_age_etude();
  // With J Ecm = 2 and a weighting of 0.5 this gives (1 + 2) / (1 + 0.5 * 2) = 1.5. A weighting of
  // 1 cancels the effect (k = 1), and a weighting of 0 gives the full long-term stretch (k = 3).
  return (1 + j_ecm) / (1 + s.m_ponderation_lois_ct_lt * j_ecm);
}

// The modulus of the linear laws of a behaviour: weighted between short and long term, or
// equivalent to the steel's 200000 MPa through the equivalence coefficient.
double loc_module_lineaire(const vok_situation_beton_ec& s, int type_comportement_beton) {
  // Only the weighted behaviour is tested; any other value falls through to the equivalent
  // modulus. The law creation therefore checks the behaviour with loc_controler_comportement
  // before it calls this.
  if (type_comportement_beton == vok_par_type_loi_beton_ponderee)
    return s.m_le_beton_ec.module_pondere_age_etude();
  // A coefficient of 15 gives 200000 / 15 = 13333 MPa. The coefficient must be set and non-zero
  // here.
  return 200000 / s.m_coefficient_equivalence_els;
}

// Guards the entry of each law-creating method. The weighted behaviour is accepted everywhere; the
// equivalent one only where the caller passes true, which the linear serviceability law alone
// does, because the other laws have no modulus to replace and stretch their strains by the creep
// factor instead.
void loc_controler_comportement(int type_comportement_beton, bool equivalente_admise,
                                std::string_view operation) {
  const bool admis =
      type_comportement_beton == vok_par_type_loi_beton_ponderee ||
      (equivalente_admise && type_comportement_beton == vok_par_type_loi_beton_equivalente);
  vok_assert(admis, std::string(operation) + ":  Cas impossible");
}

}  // namespace

// The mechanical laws are created first, whatever the serviceability law type. The type then
// selects the rest: both linear types create a cracked and an uncracked set, while the parabolic
// type creates one set only, so a situation with parabolic laws gets no "_NF" limit state from
// here.
void vok_situation_beton_ec::creer_lois_beton_els_ec() {
  const int no_materiau = get_numero_materiau_zn8();
  std::array<int, 3> lois_meca{};
  // Each call registers the label in the situation and supplies the law number in its first
  // argument. The three numbers must be known before the kernel call below, which creates the laws
  // under them.
  ajouter_etat_limite(lois_meca[0], "MECA_BRUT");
  ajouter_etat_limite(lois_meca[1], "MECA_NET");
  ajouter_etat_limite(lois_meca[2], "MECA_HOMOGENEISE");
  zn8_statut ier_2{};
  zn8_loi_beton_meca(no_materiau, lois_meca, ier_2);
  // An unexpected law type stops the run here instead of leaving the situation with its mechanical
  // laws alone.
  switch (m_type_loi_els) {
    case vok_par_type_loi_lineaire:
      creer_lois_beton_lineaires_ec_els_fissuree(no_materiau, vok_par_type_loi_beton_ponderee);
      creer_lois_beton_lineaires_ec_els_non_fissuree(no_materiau, vok_par_type_loi_beton_ponderee);
      break;
    case vok_par_type_loi_lineaire_equivalente:
      creer_lois_beton_lineaires_ec_els_fissuree(no_materiau, vok_par_type_loi_beton_equivalente);
      creer_lois_beton_lineaires_ec_els_non_fissuree(no_materiau, vok_par_type_loi_beton_equivalente);
      break;
    case vok_par_type_loi_parabole:
      creer_lois_beton_paraboles_ec_els(no_materiau, vok_par_type_loi_beton_ponderee);
      break;
    default: vok_assert(false, " Vok_Creer_Lois_beton_ELS_EC:  Cas impossible");
  }
}

// Gives the modulus without creating a law. Every type other than the equivalent linear one, the
// parabolic type included, is mapped to the weighted modulus.
double vok_situation_beton_ec::module_els_lineaire() const {
  return loc_module_lineaire(*this, m_type_loi_els == vok_par_type_loi_lineaire_equivalente
                                        ? vok_par_type_loi_beton_equivalente
                                        : vok_par_type_loi_beton_ponderee);
}

// Ultimate laws are always built on the weighted behaviour; there is no equivalent-modulus
// variant. The parabolic type covers both the parabola-rectangle and the parabola of degree n, and
// the choice between them is made later from the degree.
void vok_situation_beton_ec::creer_lois_beton_elu_ec() {
  const int no_materiau = get_numero_materiau_zn8();
  if (m_type_loi_elu == vok_par_type_loi_bilineaire)
    creer_lois_beton_bilineaires_ec_elu(no_materiau, vok_par_type_loi_beton_ponderee);
  else if (m_type_loi_elu == vok_par_type_loi_parabole)
    creer_lois_beton_paraboles_ec_elu(no_materiau, vok_par_type_loi_beton_ponderee);
  else
    vok_assert(false, " Vok_Creer_Lois_beton_ELU_EC:  Cas impossible");
}

// An ultimate situation yields a single label, and so a single law, where the serviceability
// methods loop over several. The second argument names the calling operation.
void vok_situation_beton_ec::creer_lois_beton_paraboles_ec_elu(int no_materiau_zone,
                                                               int type_comportement_beton) {
  const std::string label =
      vok_label_loi_elu(get_type_situation_projet(), " Vok_Creer_Lois_beton_paraboles_EC_ELU");
  creer_loi_beton_parabole_ec_elu(no_materiau_zone, type_comportement_beton, m_coefficient_partiel_elu,
                                  label);
}

// Same path as the parabolic variant: the project situation gives the label, and the situation's
// own partial factor is handed on.
void vok_situation_beton_ec::creer_lois_beton_bilineaires_ec_elu(int no_materiau_zone,
                                                                 int type_comportement_beton) {
  const std::string label =
      vok_label_loi_elu(get_type_situation_projet(), " Vok_Creer_Lois_beton_bilineaires_EC_ELU");
  creer_loi_beton_bilineaire_ec_elu(no_materiau_zone, type_comportement_beton, m_coefficient_partiel_elu,
                                    label);
}

// The factor and the label come in as arguments, but the strains, the degree and the compression
// coefficient are read from the situation, so those members must be set beforehand. As a side
// effect the scaled peak strain is stored for the report.
void vok_situation_beton_ec::creer_loi_beton_parabole_ec_elu(int no_materiau_zone,
                                                             int type_comportement_beton,
                                                             double coefficient_partiel,
                                                             const std::string& label_loi) {
  loc_controler_comportement(type_comportement_beton, false, " Vok_Creer_Loi_beton_parabole_EC_ELU");
  int no_loi = 0;
  ajouter_etat_limite(no_loi, label_loi);
  // Design strength at the age studied: with fck(t) = 30 MPa, a compression coefficient of 0.85
  // and a partial factor of 1.5, f_cd = 0.85 * 30 / 1.5 = 17 MPa.
  const double f_cd =
      m_alpha_compression * m_le_beton_ec.resistance_caracteristique_age_etude() / coefficient_partiel;
  // Creep stretches both strains by the same factor and leaves the strength alone. With k = 1.5, a
  // peak of 0.002 becomes 0.003 and a rupture strain of 0.0035 becomes 0.00525, so the ratio
  // between them is kept.
  const double k = loc_facteur_fluage(*this);
  const double eps_c = k * m_deformation_elu_pic;
  const double eps_cu = k * m_deformation_elu_rupture;
  m_eps_c2_t = eps_c;
  zn8_statut ier_2{};
  // The exact comparison holds because 2 is represented exactly in a double; any other degree,
  // even 2.01, goes to the general law, which takes the degree as an argument. In both calls false
  // goes with zn8_par_sans_limite: the ultimate law is bounded by its rupture strain, not by a
  // separate stress limit.
  if (m_degre_parabole_elu == 2.0)
    zn8_loi_parabole_rectangle_avec_bornes(no_materiau_zone, no_loi, f_cd, eps_c, eps_cu, false,
                                           zn8_par_sans_limite, ier_2);
  else
    zn8_loi_parabole_degre_n_avec_bornes(no_materiau_zone, no_loi, m_degre_parabole_elu, f_cd, eps_c,
                                         eps_cu, false, zn8_par_sans_limite, ier_2);
}

// Differs from the parabolic variant in the shape of the law and in the check on the order of the
// strains; strength, creep factor and stored peak strain are obtained in the same way.
void vok_situation_beton_ec::creer_loi_beton_bilineaire_ec_elu(int no_materiau_zone,
                                                               int type_comportement_beton,
                                                               double coefficient_partiel,
                                                               const std::string& label_loi) {
  loc_controler_comportement(type_comportement_beton, false, " Vok_Creer_Loi_beton_bilineaire_EC_ELU");
  int no_loi = 0;
  ajouter_etat_limite(no_loi, label_loi);
  const double f_cd =
      m_alpha_compression * m_le_beton_ec.resistance_caracteristique_age_etude() / coefficient_partiel;
  // The check is made on the unscaled strains. Both are then multiplied by the same k, so with a
  // positive factor the order also holds for the values given to the kernel.
  vok_assert(
      m_deformation_elu_pic <= m_deformation_elu_rupture,
      "Vok_Creer_Loi_beton_bilineaire_EC_ELU :La deformation de rupture doit etre superieure e la deformation "
      "de pic");
  const double k = loc_facteur_fluage(*this);
  const double eps_c = k * m_deformation_elu_pic;
  const double eps_cu = k * m_deformation_elu_rupture;
  m_eps_c2_t = eps_c;
  zn8_statut ier_2{};
  zn8_loi_beton_bilin(no_materiau_zone, no_loi, f_cd, eps_c, eps_cu, ier_2);
}

// Creates one law per serviceability label of the project situation. Only the compression
// coefficients are used; the tensile ones have no part in the parabolic laws.
void vok_situation_beton_ec::creer_lois_beton_paraboles_ec_els(int no_materiau_zone,
                                                               int type_comportement_beton) {
  for (const std::string& label :
       vok_labels_lois_els(get_type_situation_projet(), " Vok_Creer_Lois_beton_paraboles_EC_ELS")) {
    // Any label other than "ELS_QP" and "ELS_FRE" takes the characteristic coefficient, so a new
    // label would silently do the same until it is given a branch here.
    const double coeff = label == "ELS_QP"    ? m_coeff_sigma_max_els_qp
                         : label == "ELS_FRE" ? m_coeff_sigma_max_els_fre
                                              : m_coeff_sigma_max_els_car;
    creer_loi_beton_parabole_ec_els(no_materiau_zone, type_comportement_beton, coeff, label);
  }
}

// The tensile coefficients are passed for the sake of the common signature; with the cracked flag
// true, creer_loi_beton_lineaire_ec_els ignores them and uses a law without tension.
void vok_situation_beton_ec::creer_lois_beton_lineaires_ec_els_fissuree(int no_materiau_zone,
                                                                        int type_comportement_beton) {
  for (const std::string& label : vok_labels_lois_els(
           get_type_situation_projet(), " Vok_Creer_Lois_beton_lineaires_EC_ELS_fissuree")) {
    if (label == "ELS_QP")
      creer_loi_beton_lineaire_ec_els(no_materiau_zone, type_comportement_beton,
                                      m_coeff_sigma_max_els_qp, m_coeff_sigma_min_els_qp, true, label);
    else if (label == "ELS_FRE")
      creer_loi_beton_lineaire_ec_els(no_materiau_zone, type_comportement_beton,
                                      m_coeff_sigma_max_els_fre, m_coeff_sigma_min_els_fre, true, label);
    else
      creer_loi_beton_lineaire_ec_els(no_materiau_zone, type_comportement_beton,
                                      m_coeff_sigma_max_els_car, m_coeff_sigma_min_els_car, true, label);
  }
}

// The "_NF" suffix keeps these limit states apart from the cracked ones, which are registered in
// the same situation under the bare labels. The label is compared before the suffix is added, so
// the tests see "ELS_QP" and not "ELS_QP_NF".
void vok_situation_beton_ec::creer_lois_beton_lineaires_ec_els_non_fissuree(
    int no_materiau_zone, int type_comportement_beton) {
  // Without a tensile coefficient the uncracked law is bounded at fctm(t).
  auto ou_un = [](double coeff) { return est_renseigne_double(coeff) ? coeff : 1.0; };
  for (const std::string& label : vok_labels_lois_els(
           get_type_situation_projet(), " Vok_Creer_Lois_beton_lineaires_EC_ELS_non_fissuree")) {
    if (label == "ELS_QP")
      creer_loi_beton_lineaire_ec_els(no_materiau_zone, type_comportement_beton,
                                      m_coeff_sigma_max_els_qp, ou_un(m_coeff_sigma_min_els_qp), false,
                                      label + "_NF");
    else if (label == "ELS_FRE")
      creer_loi_beton_lineaire_ec_els(no_materiau_zone, type_comportement_beton,
                                      m_coeff_sigma_max_els_fre, ou_un(m_coeff_sigma_min_els_fre), false,
                                      label + "_NF");
    else
      creer_loi_beton_lineaire_ec_els(no_materiau_zone, type_comportement_beton,
                                      m_coeff_sigma_max_els_car, ou_un(m_coeff_sigma_min_els_car), false,
                                      label + "_NF");
  }
}

// No partial factor and no rupture strain enter this law: the strain is left unbounded, and only
// the optional stress limit can cap the compression.
void vok_situation_beton_ec::creer_loi_beton_parabole_ec_els(int no_materiau_zone,
                                                             int type_comportement_beton,
                                                             double coeff_sigma_max,
                                                             const std::string& label_loi) {
  loc_controler_comportement(type_comportement_beton, false, " Vok_Creer_Loi_beton_parabole_EC_ELS");
  int no_loi = 0;
  ajouter_etat_limite(no_loi, label_loi);
  const double fck_t = m_le_beton_ec.resistance_caracteristique_age_etude();
  const double f_c = m_alpha_compression * fck_t;
  const double eps_c = loc_facteur_fluage(*this) * m_deformation_els_pic;
  // The limit applies to fck(t) itself, without the compression coefficient. With fck(t) = 30, a
  // compression coefficient of 0.85 and a stress coefficient of 0.6, the peak is 25.5 MPa and the
  // limit 18 MPa. Without a stress coefficient, flag and value both say "no limit" and must stay
  // in agreement.
  const bool limites = est_renseigne_double(coeff_sigma_max);
  const double f_lim = limites ? coeff_sigma_max * fck_t : zn8_par_sans_limite;
  zn8_statut ier_2{};
  if (m_degre_parabole_els == 2.0)
    zn8_loi_parabole_rectangle_avec_bornes(no_materiau_zone, no_loi, f_c, eps_c, zn8_par_sans_limite,
                                           limites, f_lim, ier_2);
  else
    zn8_loi_parabole_degre_n_avec_bornes(no_materiau_zone, no_loi, m_degre_parabole_els, f_c, eps_c,
                                         zn8_par_sans_limite, limites, f_lim, ier_2);
}

// Common end of the cracked and uncracked paths. The modulus depends on the behaviour, the
// compression bound on the maximum coefficient, and the cracked flag decides whether the law
// carries tension at all.
void vok_situation_beton_ec::creer_loi_beton_lineaire_ec_els(
    int no_materiau_zone, int type_comportement_beton, double coeff_sigma_max, double coeff_sigma_min,
    bool is_section_fissuree, const std::string& label_loi) {
  loc_controler_comportement(type_comportement_beton, true, " Vok_Creer_Loi_beton_lineaire_EC_ELS");
  int no_loi = 0;
  ajouter_etat_limite(no_loi, label_loi);
  const double e = loc_module_lineaire(*this, type_comportement_beton);
  // Here the modulus comes from the concrete and the coefficient follows from it: E = 10000 MPa
  // gives 20. The equivalent behaviour works the other way round, reading the coefficient to get
  // the modulus, so it must not be overwritten in that case. Each label repeats the assignment
  // with the same modulus.
  if (type_comportement_beton == vok_par_type_loi_beton_ponderee)
    m_coefficient_equivalence_els = 200000 / e;
  const double sigma_max = est_renseigne_double(coeff_sigma_max)
                               ? coeff_sigma_max * m_le_beton_ec.resistance_caracteristique_age_etude()
                               : zn8_par_sans_limite;
  // Starts from the cracked case: zero tension, and therefore no tensile bound to give.
  int type_loi = loi_par_traction_nulle;
  double sigma_min = zn8_par_sans_limite;
  if (!is_section_fissuree) {
    type_loi = loi_par_lineaire;
    // Tension is negative, hence the sign: a coefficient of 0.5 with fctm(t) = 2.9 MPa gives a
    // bound of -1.45 MPa. Callers of the uncracked path replace a missing coefficient by 1, which
    // gives -2.9; a direct call without a coefficient leaves the tension unbounded.
    if (est_renseigne_double(coeff_sigma_min))
      sigma_min = -(coeff_sigma_min * m_le_beton_ec.resistance_moyenne_traction_age_etude());
  }
  zn8_statut ier_2{};
  zn8_loi_lin_bilin(no_materiau_zone, no_loi, type_loi, e, sigma_min, sigma_max, zn8_par_encombrement,
                    ier_2);
}
