/*
 * Reads the situation block of a steel and builds its stress-strain laws in the kernel.
 * vok_decoder_situation_acier takes the block word by word and stores the values in the
 * vok_situation_acier it is given; values that depend on each other are compared only at the
 * closing word. If no error was raised, creer_lois picks the service and ultimate laws from the
 * stored types, and each builder registers its label before calling the kernel. The kind of steel,
 * given by membre(), decides which keys are accepted and which kernel law is used.
 */
#include "domain/vok_classe_situation_acier.h"

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "base/chaines.h"
#include "domain/vok_lois_materiau.h"
#include "domain/vok_domaine_interne.h"
#include "domain/vok_mots_valeur.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilitaires.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_lois.h"
#include "kernel/zn8_par_parametres.h"
#include "reader/and_lire.h"
#include "report/utl_02_ecriture_resu.h"

namespace {

// A stress limit given, or none.
double loc_limite(double limite) { return est_renseigne_double(limite) ? limite : zn8_par_sans_limite; }

// There is no default case: a member added to the enumeration without a case here would reach the
// last return and be handled like actif.
int loc_type_trou(vok_membre_acier membre) {
  switch (membre) {
    case vok_membre_acier::passif: return zn8_par_sans_trou;
    case vok_membre_acier::actif: return zn8_par_encombrement;
    case vok_membre_acier::charpente: return zn8_par_materiau;
  }
  return zn8_par_encombrement;
}

// The stress of the bilinear law at the admissible strain c epsilon_r: on the hardening
// branch, or on the elastic one when c epsilon_r is below the yield strain.
double loc_contrainte_admissible(double eps_y, double f_yd, double f_r, double epsilon_rupture, double c,
                                 double e) {
  const double eps_adm = c * epsilon_rupture;
  // Linear interpolation between (eps_y, f_yd) and (epsilon_rupture, f_r). With eps_y 0.002, f_yd
  // 400, f_r 440, a rupture strain of 0.05 and c 0.52, eps_adm is 0.026, half way along the
  // branch, and the result is 420. The two end strains must differ; loc_controler_deformations
  // sees to that when a block is read.
  if (eps_y <= eps_adm) return f_yd - (f_yd - f_r) * (eps_y - eps_adm) / (eps_y - epsilon_rupture);
  // With a modulus of 200000 and the same steel, c 0.02 gives eps_adm 0.001, below eps_y, and a
  // stress of 200.
  return eps_adm * e;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The laws.

std::string vok_situation_acier::loc_operation(std::string_view role) const {
  // Builds the operation name used in messages: role "ELU_EC" on a passive steel gives "
  // Vok_Creer_Lois_acier_ELU_EC". A member that is neither passif nor actif is named as structural
  // steel.
  const char* nom = membre() == vok_membre_acier::passif  ? "acier"
                    : membre() == vok_membre_acier::actif ? "precontrainte"
                                                          : "acier_charpente";
  return std::string(" Vok_Creer_Lois_") + nom + "_" + std::string(role);
}

// Types 4 and 5 get ultimate laws only, and m_type_loi_els is then not looked at.
// loc_controler_limites_els follows the same split by testing types 1 to 3 alone, so the two must
// change together.
void vok_situation_acier::creer_lois() {
  const int type = get_type_situation_projet();
  if (type != 4 && type != 5) creer_lois_els();
  creer_lois_elu();
}

// The three mechanical laws come first, whatever the service law type, and the laws of the service
// labels are added after them. The labels are registered before the kernel call, which takes the
// three law numbers as one array, in this order.
void vok_situation_acier::creer_lois_els() {
  const int no_materiau = get_numero_materiau_zn8();
  std::array<int, 3> lois_meca{};
  ajouter_etat_limite(lois_meca[0], "MECA_BRUT");
  ajouter_etat_limite(lois_meca[1], "MECA_NET");
  ajouter_etat_limite(lois_meca[2], "MECA_HOMOGENEISE");
  constexpr double coefficient_equivalence = 15.0;
  zn8_statut ier_2{};
  switch (membre()) {
    case vok_membre_acier::passif:
      zn8_loi_passif_meca(no_materiau, lois_meca, coefficient_equivalence, ier_2);
      break;
    case vok_membre_acier::actif:
      zn8_loi_actif_meca(no_materiau, lois_meca, coefficient_equivalence, ier_2);
      break;
    case vok_membre_acier::charpente: zn8_loi_charpente_meca(no_materiau, lois_meca, ier_2); break;
  }
  // The structural steel knows the linear serviceability laws only, without "_NF" twins.
  const bool charpente = membre() == vok_membre_acier::charpente;
  // Only the linear case adds the "_NF" labels. Type 2 on structural steel, like a code other than
  // 1 or 2, ends in the assertion.
  if (m_type_loi_els == 1) {
    creer_lois_lineaires_els(no_materiau);
    if (!charpente) creer_lois_lineaires_els_non_fissuree(no_materiau);
  } else if (m_type_loi_els == 2 && !charpente) {
    creer_lois_bilineaires_els(no_materiau);
  } else {
    vok_assert(false, loc_operation("ELS_EC") + ":  Cas impossible");
  }
}

// Expects 2 or 4, the codes the block reader stores for "BILI" and "PARF"; another value is a
// broken invariant.
void vok_situation_acier::creer_lois_elu() {
  const int no_materiau = get_numero_materiau_zn8();
  if (m_type_loi_elu == 2)
    creer_lois_bilineaires_elu(no_materiau);
  else if (m_type_loi_elu == 4)
    creer_lois_plastique_parfait_elu(no_materiau);
  else
    vok_assert(false, loc_operation("ELU_EC") + ":  Cas impossible");
}

void vok_situation_acier::creer_lois_bilineaires_elu(int no_materiau_zone) {
  const std::string label =
      vok_label_loi_elu(get_type_situation_projet(), loc_operation("bilineaires_EC_ELU"));
  creer_loi_bilineaire_elu(no_materiau_zone, limite_elasticite(), m_module_elasticite,
                           m_epsilon_rupture_bil_elu, m_coefficient_contrainte_ult_bil_elu,
                           m_coefficient_deformation_adm_bil_elu, m_coefficient_partiel_elu,
                           travail_en_compression(), label);
}

void vok_situation_acier::creer_lois_plastique_parfait_elu(int no_materiau_zone) {
  const std::string label =
      vok_label_loi_elu(get_type_situation_projet(), loc_operation("plastique_parfait_EC_ELU"));
  creer_loi_plastique_parfaite_elu(no_materiau_zone, limite_elasticite(), m_module_elasticite,
                                   m_epsilon_rupture_pp_elu, m_sigma_lim_traction_pp_elu,
                                   m_sigma_lim_compression_pp_elu, m_coefficient_partiel_elu,
                                   travail_en_compression(), label);
}

// Builds one law per label returned for the situation type. The last branch takes whatever is
// neither "ELS_QP" nor "ELS_FRE" as characteristic, so a new service label needs its own branch
// here and in the two methods that follow, or it would get the characteristic limits.
void vok_situation_acier::creer_lois_lineaires_els(int no_materiau_zone) {
  for (const std::string& label :
       vok_labels_lois_els(get_type_situation_projet(), loc_operation("lineaires_EC_ELS"))) {
    if (label == "ELS_QP")
      creer_loi_lineaire_els(no_materiau_zone, m_module_elasticite, m_sigma_lim_traction_els_qp,
                             m_sigma_lim_compression_els_qp, travail_en_compression(), label);
    else if (label == "ELS_FRE")
      creer_loi_lineaire_els(no_materiau_zone, m_module_elasticite, m_sigma_lim_traction_els_fre,
                             m_sigma_lim_compression_els_fre, travail_en_compression(), label);
    else
      creer_loi_lineaire_els(no_materiau_zone, m_module_elasticite, m_sigma_lim_traction_els_car,
                             m_sigma_lim_compression_els_car, travail_en_compression(), label);
  }
}

// A steel law does not depend on the cracking of the concrete around it: the uncracked
// labels get the same laws.
void vok_situation_acier::creer_lois_lineaires_els_non_fissuree(int no_materiau_zone) {
  // Labels are compared without the suffix, which is added only when the law is created: "ELS_QP"
  // is registered as "ELS_QP_NF". A change to the limits passed in creer_lois_lineaires_els has to
  // be repeated here to keep the two sets equal.
  for (const std::string& label : vok_labels_lois_els(get_type_situation_projet(),
                                                      loc_operation("lineaires_EC_ELS_non_fissuree"))) {
    if (label == "ELS_QP")
      creer_loi_lineaire_els(no_materiau_zone, m_module_elasticite, m_sigma_lim_traction_els_qp,
                             m_sigma_lim_compression_els_qp, travail_en_compression(), label + "_NF");
    else if (label == "ELS_FRE")
      creer_loi_lineaire_els(no_materiau_zone, m_module_elasticite, m_sigma_lim_traction_els_fre,
                             m_sigma_lim_compression_els_fre, travail_en_compression(), label + "_NF");
    else
      creer_loi_lineaire_els(no_materiau_zone, m_module_elasticite, m_sigma_lim_traction_els_car,
                             m_sigma_lim_compression_els_car, travail_en_compression(), label + "_NF");
  }
}

// Service type 2 is built as an elastic line followed by a flat plateau at the yield strength. The
// partial factor is fixed at 1.0, so this plateau is not reduced as the ultimate one is.
void vok_situation_acier::creer_lois_bilineaires_els(int no_materiau_zone) {
  for (const std::string& label :
       vok_labels_lois_els(get_type_situation_projet(), loc_operation("bilineaires_EC_ELS"))) {
    if (label == "ELS_QP")
      creer_loi_plastique_parfaite_els(no_materiau_zone, limite_elasticite(), m_module_elasticite,
                                       m_sigma_lim_traction_els_qp, m_sigma_lim_compression_els_qp, 1.0,
                                       travail_en_compression(), label);
    else if (label == "ELS_FRE")
      creer_loi_plastique_parfaite_els(no_materiau_zone, limite_elasticite(), m_module_elasticite,
                                       m_sigma_lim_traction_els_fre, m_sigma_lim_compression_els_fre,
                                       1.0, travail_en_compression(), label);
    else
      creer_loi_plastique_parfaite_els(no_materiau_zone, limite_elasticite(), m_module_elasticite,
                                       m_sigma_lim_traction_els_car, m_sigma_lim_compression_els_car,
                                       1.0, travail_en_compression(), label);
  }
}

// The partial factor divides both stresses and, through f_yd, the yield strain. For 500 MPa, a
// factor of 1.15, a modulus of 200000 MPa and an ultimate coefficient of 1.08, f_yd is 434.8 MPa,
// eps_y 0.00217 and f_r 469.6 MPa.
void vok_situation_acier::creer_loi_bilineaire_elu(
    int no_materiau_zone, double limite_elasticite_garantie, double module_elasticite,
    double epsilon_rupture, double coefficient_contrainte_ultime,
    double coefficient_deformation_admissible, double coefficient_partiel, bool travail_en_compression,
    const std::string& label_loi) {
  int no_loi = 0;
  ajouter_etat_limite(no_loi, label_loi);
  const double eps_y = limite_elasticite_garantie / coefficient_partiel / module_elasticite;
  const double f_yd = limite_elasticite_garantie / coefficient_partiel;
  const double f_r = coefficient_contrainte_ultime * limite_elasticite_garantie / coefficient_partiel;
  // The curve itself is defined up to the rupture strain; the admissible strain acts only through
  // this stress, used as the bound on both sides.
  const double f_lim = loc_contrainte_admissible(eps_y, f_yd, f_r, epsilon_rupture,
                                                 coefficient_deformation_admissible, module_elasticite);
  zn8_statut ier_2{};
  zn8_loi_elastoplastique_avec_bornes(no_materiau_zone, no_loi, eps_y, f_yd, epsilon_rupture, f_r, true,
                                      -f_lim, f_lim, travail_en_compression, loc_type_trou(membre()),
                                      ier_2);
}

// The passive and structural laws end at epsilon_rupture. The prestressing law derives its end
// from eps_y instead, which is why loc_controler_deformations lets it through and the key
// "DEFO_ELU _PARF_RUPT" is closed to it.
void vok_situation_acier::creer_loi_plastique_parfaite_elu(
    int no_materiau_zone, double limite_elasticite_garantie, double module_elasticite,
    double epsilon_rupture, double sigma_lim_traction, double sigma_lim_compression,
    double coefficient_partiel, bool travail_en_compression, const std::string& label_loi) {
  int no_loi = 0;
  ajouter_etat_limite(no_loi, label_loi);
  const double f_yd = limite_elasticite_garantie / coefficient_partiel;
  const double eps_y = limite_elasticite_garantie / coefficient_partiel / module_elasticite;
  zn8_statut ier_2{};
  switch (membre()) {
    // This kernel law takes the modulus itself, so eps_y is not used for a passive steel.
    case vok_membre_acier::passif:
      zn8_loi_passif_ec2_elu(no_materiau_zone, no_loi, module_elasticite, f_yd, f_yd, epsilon_rupture,
                             travail_en_compression, ier_2);
      break;
    case vok_membre_acier::actif:
      // A plateau up to twice the yield strain, without bounds: the two limits are not used.
      zn8_loi_elastoplastique_avec_bornes(no_materiau_zone, no_loi, eps_y, f_yd, 2 * eps_y, f_yd, false,
                                          -sigma_lim_traction, sigma_lim_compression,
                                          travail_en_compression, loc_type_trou(membre()), ier_2);
      break;
    case vok_membre_acier::charpente: {
      // A slight hardening to 1.01 f_yd at the rupture strain, which bounds the law.
      const double f_r = 1.01 * f_yd;
      // With c at 1.0 the admissible strain is the rupture strain, so f_lim comes out as f_r as
      // long as eps_y lies below it: f_yd 235 gives 237.35.
      const double f_lim =
          loc_contrainte_admissible(eps_y, f_yd, f_r, epsilon_rupture, 1.0, module_elasticite);
      zn8_loi_elastoplastique_avec_bornes(no_materiau_zone, no_loi, eps_y, f_yd, epsilon_rupture, f_r,
                                          true, -f_lim, f_lim, travail_en_compression,
                                          loc_type_trou(membre()), ier_2);
      break;
    }
  }
}

// The end strain is twice the yield strain, so no rupture value is needed. With 500 MPa, a factor
// of 1.0 and a modulus of 200000 MPa, the plateau runs from 0.0025 to 0.005 at 500 MPa.
void vok_situation_acier::creer_loi_plastique_parfaite_els(
    int no_materiau_zone, double limite_elasticite_garantie, double module_elasticite,
    double sigma_lim_traction, double sigma_lim_compression, double coefficient_partiel,
    bool travail_en_compression, const std::string& label_loi) {
  int no_loi = 0;
  ajouter_etat_limite(no_loi, label_loi);
  const double eps_y = limite_elasticite_garantie / coefficient_partiel / module_elasticite;
  const double f_yd = limite_elasticite_garantie / coefficient_partiel;
  const double epsilon_rupture =
      2 * limite_elasticite_garantie / coefficient_partiel / module_elasticite;
  // False when neither limit is given: the two limit arguments then come from not-set values and
  // carry no meaning.
  const bool bornes =
      est_renseigne_double(sigma_lim_traction) || est_renseigne_double(sigma_lim_compression);
  zn8_statut ier_2{};
  zn8_loi_elastoplastique_avec_bornes(no_materiau_zone, no_loi, eps_y, f_yd, epsilon_rupture, f_yd,
                                      bornes, -sigma_lim_traction, sigma_lim_compression,
                                      travail_en_compression, loc_type_trou(membre()), ier_2);
}

void vok_situation_acier::creer_loi_lineaire_els(int no_materiau_zone, double module_elasticite,
                                                 double sigma_lim_traction, double sigma_lim_compression,
                                                 bool travail_en_compression,
                                                 const std::string& label_loi) {
  int no_loi = 0;
  ajouter_etat_limite(no_loi, label_loi);
  // Limits are kept as magnitudes and tension is negative in the law, hence the change of sign: a
  // limit of 400 gives -400.
  const double sigma_min =
      est_renseigne_double(sigma_lim_traction) ? -sigma_lim_traction : zn8_par_sans_limite;
  // A compression limit is dropped for a steel that carries no compression, even when one was
  // given.
  const double sigma_max =
      travail_en_compression ? loc_limite(sigma_lim_compression) : zn8_par_sans_limite;
  const int type_loi = travail_en_compression ? loi_par_lineaire : loi_par_compression_nulle;
  zn8_statut ier_2{};
  zn8_loi_lin_bilin(no_materiau_zone, no_loi, type_loi, module_elasticite, sigma_min, sigma_max,
                    loc_type_trou(membre()), ier_2);
}

// ---------------------------------------------------------------------------------------
// The situation block.

bool vok_situation_acier::decoder_mot_situation(const std::string&, std::map<std::string, int>&, bool&) {
  // Accepts no word of its own, and false makes the block reader report the word as an incorrect
  // attribute.
  return false;
}

bool vok_situation_acier::decoder_type_loi_els(const std::string& mot,
                                               std::map<std::string, int>& memoires, bool& erco) {
  // The word is compared with its padding blank. False leaves it to the caller; past this line the
  // method returns true even after an error, so the caller knows the word was handled and finds
  // the failure in erco.
  if (mot != "ELS ") return false;
  // The first use inserts the not-set value, and a later one finds the mark left by the first, so
  // a repeated word can be told from a new one.
  int& memoire = memoires.try_emplace(mot, vok_nr_integer).first->second;
  vok_non_repetition_integer(mot, memoire, erco);
  memoire = donne;
  if (erco) return true;
  // The code is the word's rank in this list, counted from 1: "LINE" gives 1 and "BILI" gives 2,
  // the values creer_lois_els tests. Reordering the list would swap the laws.
  const int code = vok_lire_code_mot(std::array<std::string_view, 2>{"LINE", "BILI"}, erco);
  if (!erco) m_type_loi_els = code;
  return true;
}

void vok_situation_acier::decoder_situation(bool& erco) { vok_decoder_situation_acier(*this, erco); }

namespace {

// The steels that accept a "PARA" key.
constexpr unsigned loc_passif = 1u << static_cast<int>(vok_membre_acier::passif);
constexpr unsigned loc_actif = 1u << static_cast<int>(vok_membre_acier::actif);
constexpr unsigned loc_charpente = 1u << static_cast<int>(vok_membre_acier::charpente);
// A member added to vok_membre_acier needs its bit here, or the keys open to all steels would be
// refused for it.
constexpr unsigned loc_tous = loc_passif | loc_actif | loc_charpente;

// One "PARA" key of a steel situation: its four words joined by "_" (each padded to four
// characters), the name its repetition error gives, the field it sets, whether the value
// is a coefficient of the yield strength, the ultimate law type it belongs to (0 for
// none, 2 bilinear, 4 perfectly plastic), and the steels that accept it.
struct loc_parametre_acier {
  // Compared character for character with the words read, so the inner blanks count: COEF, ELS,
  // CARA and TRAC give "COEF_ELS _CARA_TRAC".
  std::string_view cle;
  std::string_view label;
  // A pointer to member lets one statement in loc_decoder_parametres write whichever field the key
  // names.
  double vok_situation_acier::*champ;
  bool fois_limite_elasticite;
  int type_loi_elu;
  unsigned membres;
};

using S = vok_situation_acier;
// "BILI_PART" and "PARF_PART" set the same partial factor; only their law types, 2 and 4, tell
// them apart, and the check at the end of the block relies on this. A key is open to a steel only
// if the steel's bit is in the last column.
constexpr std::array<loc_parametre_acier, 15> loc_parametres = {{
    {"COEF_ELS _CARA_TRAC", "COEF_ELS_CARA_TRAC", &S::m_sigma_lim_traction_els_car, true, 0, loc_tous},
    {"COEF_ELS _CARA_COMP", "COEF_ELS_CARA_COMP", &S::m_sigma_lim_compression_els_car, true, 0,
     loc_tous},
    {"COEF_ELS _FREQ_TRAC", "COEF_ELS _FREQ_TRAC", &S::m_sigma_lim_traction_els_fre, true, 0, loc_tous},
    {"COEF_ELS _FREQ_COMP", "COEF_ELS _FREQ_COMP", &S::m_sigma_lim_compression_els_fre, true, 0,
     loc_tous},
    {"COEF_ELS _QUAS_TRAC", "COEF_ELS _QUAS_TRAC", &S::m_sigma_lim_traction_els_qp, true, 0, loc_tous},
    {"COEF_ELS _QUAS_COMP", "COEF_ELS _QUAS_COMP", &S::m_sigma_lim_compression_els_qp, true, 0,
     loc_tous},
    {"COEF_ELU _BILI_PART", "COEF_ELU _BILI_PART", &S::m_coefficient_partiel_elu, false, 2, loc_tous},
    {"COEF_ELU _PARF_PART", "COEF_ELU _PARF_PART", &S::m_coefficient_partiel_elu, false, 4, loc_tous},
    {"COEF_ELU _BILI_CONT", "COEF_ELU _BILI_CONT", &S::m_coefficient_contrainte_ult_bil_elu, false, 2,
     loc_passif | loc_actif},
    {"COEF_ELU _BILI_DEFO", "COEF_ELU _BILI_DEFO", &S::m_coefficient_deformation_adm_bil_elu, false, 2,
     loc_passif | loc_actif},
    {"DEFO_ELU _BILI_RUPT", "DEFO_ELU _BILI_RUPT", &S::m_epsilon_rupture_bil_elu, false, 2, loc_tous},
    {"DEFO_ELU _PARF_RUPT", "DEFO_ELU _PARF_RUPT", &S::m_epsilon_rupture_pp_elu, false, 4,
     loc_passif | loc_charpente},
    {"CONT_ELU _PARF_TRAC", "CONT_ELU _PARF_TRAC", &S::m_sigma_lim_traction_pp_elu, false, 4, loc_actif},
    {"CONT_ELU _PARF_COMP", "CONT_ELU _PARF_COMP", &S::m_sigma_lim_compression_pp_elu, false, 4,
     loc_actif},
    {"MODU_    _    _    ", "MODU", &S::m_module_elasticite, false, 0, loc_tous},
}};

// The ultimate law of a steel is elastic up to fy / (gamma E), then rises or holds to its
// rupture strain: the "PARA" values of a block (modulus, partial factor, rupture strain) may
// put that strain below the elastic one, which makes no law.
void loc_controler_deformations(const vok_situation_acier& s, bool& erco) {
  // For 500 MPa, a partial factor of 1.15 and 200000 MPa this gives 0.00217, which a rupture
  // strain of 0.05 passes and one of 0.002 fails.
  const double eps_y = s.limite_elasticite() / s.m_coefficient_partiel_elu / s.m_module_elasticite;
  const bool bilineaire = s.m_type_loi_elu == 2;
  // The perfectly plastic law of a tendon holds to twice its elastic strain.
  if (!bilineaire && s.membre() == vok_membre_acier::actif) return;
  const double rupture = bilineaire ? s.m_epsilon_rupture_bil_elu : s.m_epsilon_rupture_pp_elu;
  // Equality is refused too: it would leave a hardening branch of no length and a zero divisor in
  // loc_contrainte_admissible. Written as a negation, the test also refuses a NaN.
  if (!(eps_y < rupture))
    vok_erreur_commande(std::string(" Attribut DEFO ELU ") + (bilineaire ? "BILI" : "PARF") +
                            " RUPT incorrect : <= fy / (COEF ELU PART x MODU) ",
                        erco);
}

// A service law limited to zero stress in tension and in compression admits no strain but
// zero: it carries nothing and no law can be built. A linear law of a steel that carries no
// compression has no compression limit.
void loc_controler_limites_els(const vok_situation_acier& s, bool& erco) {
  const int type = s.get_type_situation_projet();
  if (type < 1 || type > 3 || (s.m_type_loi_els == 1 && !s.travail_en_compression())) return;
  struct limites {
    const char* mot;
    double traction, compression;
  };
  // The loop goes on after an error, so each family with two zero limits gets its own message.
  for (const limites& l :
       {limites{"QUAS", s.m_sigma_lim_traction_els_qp, s.m_sigma_lim_compression_els_qp},
        limites{"FREQ", s.m_sigma_lim_traction_els_fre, s.m_sigma_lim_compression_els_fre},
        limites{"CARA", s.m_sigma_lim_traction_els_car, s.m_sigma_lim_compression_els_car}}) {
    if (type == 3 && std::string_view(l.mot) == "FREQ") continue;  // no frequent law
    // Exact comparison is enough, since a coefficient of 0 times the yield strength is exactly 0.
    // One zero limit alone is accepted, for example 0 in tension with 300 in compression.
    if (est_renseigne_double(l.traction) && est_renseigne_double(l.compression) && l.traction == 0.0 &&
        l.compression == 0.0)
      vok_erreur_commande(std::string(" Attributs COEF ELS ") + l.mot + " TRAC et COEF ELS " + l.mot +
                              " COMP incorrects : limites nulles en traction et en compression, la loi "
                              "n admet aucune deformation",
                          erco);
  }
}

// One "PARA" list up to a word beginning "FIN_": "MODU" or four words, then a number.
void loc_decoder_parametres(vok_situation_acier& s, std::map<std::string, int>& memoires,
                            bool& groupe_bilineaire, bool& groupe_plastique, bool& erco) {
  for (;;) {
    std::array<std::string, 4> mots;
    double valeur = 0;
    std::string cle;
    // The value is read only if the key words were, and a false from either call ends the list;
    // the caller tells a normal end from a failure by erco.
    if (!vok_lire_mots_parametre("MODU", mots, erco) ||
        !vok_lire_valeur_parametre(mots, valeur, cle, erco))
      return;
    // The steel's own bit, to be tested against the mask of each table entry. The keys of the
    // table differ from one another, so at most one entry can match.
    const unsigned membre = 1u << static_cast<int>(s.membre());
    const loc_parametre_acier* parametre = nullptr;
    for (const loc_parametre_acier& p : loc_parametres)
      if (p.cle == cle && (p.membres & membre) != 0) parametre = &p;
    // A key that exists but is closed to this kind of steel is reported just like an unknown one.
    if (parametre == nullptr) {
      vok_attribut_incorrect(cle, erco);
      return;
    }
    // The map belongs to the whole block, so a key repeated in a second "PARA" list is caught as
    // well as one repeated in the same list.
    int& memoire = memoires.try_emplace(cle, vok_nr_integer).first->second;
    vok_non_repetition_integer(parametre->label, memoire, erco);
    memoire = donne;
    // A partial factor of 0 would divide every ultimate stress by zero.
    if (cle.ends_with("_PART") && !(valeur > 0))
      vok_erreur_commande("Valeur attribut COEF incorrecte:  <=0", erco);
    // Skipped once an error is raised, so a bad value is not reported twice.
    if (!erco) vok_controler_valeur_parametre(cle, valeur, erco);
    if (erco) return;
    // Raised only once the value is accepted. These flags are judged at "FIN_", because the "ELU"
    // word may still follow the list.
    if (parametre->type_loi_elu == 2) groupe_bilineaire = true;
    if (parametre->type_loi_elu == 4) groupe_plastique = true;
    // Coefficients become stresses here, with the yield strength as it stands now: 0.8 on 500
    // stores 400. The builders and the trace then read the field as a stress.
    s.*(parametre->champ) = parametre->fois_limite_elasticite ? valeur * s.limite_elasticite() : valeur;
  }
}

}  // namespace

// Each pass reads one word and lets its branch consume what follows it. An error ends the reading
// with erco set and no law built, but the fields already stored keep their new values.
void vok_decoder_situation_acier(vok_situation_acier& s, bool& erco) {
  int memoire_elu = vok_nr_integer;
  bool groupe_bilineaire = false, groupe_plastique = false;
  std::map<std::string, int> memoires_parametres;  // once-only marks of the whole block
  for (int numero_mot = 1;; ++numero_mot) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    if (vok_mot_type_situation(mot, numero_mot, erco)) {
      // The situation type serves as its own repetition mark: it holds the not-set value until the
      // first type word has been accepted.
      vok_non_repetition_integer(mot, s.get_type_situation_projet(), erco);
      const int type = vok_lire_type_situation(s.materiau_proprietaire(), mot, erco);
      if (!erco) {
        // The type is stored before the defaults are applied, so that appliquer_defauts can depend
        // on it.
        s.set_type_situation_projet(type);
        s.appliquer_defauts();
        s.set_label_situation(vok_conversion_en_label_situation(type));
      }
    } else if (mot == "ELU ") {
      vok_non_repetition_integer(mot, memoire_elu, erco);
      memoire_elu = donne;
      if (erco) return;
      const int code = vok_lire_code_mot(std::array<std::string_view, 2>{"BILI", "PARF"}, erco);
      // Turns the word's rank into a law code: "BILI", rank 1, gives 2 and "PARF", rank 2, gives
      // 4.
      if (!erco) s.m_type_loi_elu = code == 1 ? 2 : 4;
    } else if (mot == "PARA") {
      // Must come before the values are read: the type word applies the defaults, and if it came
      // later these could replace what the list has set.
      vok_controler_type_situation_avant_parametres(s, erco);
      if (erco) return;
      loc_decoder_parametres(s, memoires_parametres, groupe_bilineaire, groupe_plastique, erco);
    } else if (mot == "TITR") {
      s.decoder_titre_situation(erco);
    } else if (mot == "FIN_") {
      vok_controle_mot_fin("FIN_SITU");
      // The comparison uses the law type in force at the end of the block, whether it came from an
      // "ELU" word or was there before. A "BILI" key therefore fails against type 4 even if the
      // block has no "ELU" word.
      if (groupe_plastique && s.m_type_loi_elu != 4)
        vok_erreur_commande(" incompatibilite avec le type de loi ELU  :  BILINEAIRE", erco);
      if (groupe_bilineaire && s.m_type_loi_elu != 2)
        vok_erreur_commande("incompatibilite avec le type de loi ELU  : PARFAITE", erco);
      if (!est_renseigne_integer(s.get_type_situation_projet()))
        vok_erreur_commande("La Situation de projet doit etre renseignee", erco);
      vok_assert_renseigne_chaine(s.get_titre_situation(), "Titre", erco);
      // Each step runs only if the earlier ones raised no error. The strain check divides by the
      // partial factor and the modulus, and the laws must come last because they are built from
      // the values checked here.
      if (!erco) loc_controler_deformations(s, erco);
      if (!erco) loc_controler_limites_els(s, erco);
      if (!erco) s.creer_lois();
      return;
    } else if (!s.decoder_mot_situation(mot, memoires_parametres, erco)) {
      vok_attribut_incorrect(mot, erco);
    }
    // Common exit for the branches above that leave erco set without returning themselves.
    if (erco) return;
  }
}

void vok_editer_valeur_acier(std::string_view label, double valeur) {
  utl_02_ecrire_puce(std::string(label) + vok_chaine_numerique_double(valeur));
}

// Law types count from 1 and the table of names from 0, so both types must hold a real code before
// this is called.
void vok_situation_acier::editer_lois() const {
  utl_02_ecrire_puce("Type loi ELS                        : " +
                     vok_par_type_loi_materiau[m_type_loi_els - 1]);
  utl_02_ecrire_puce("Type loi ELU                        : " +
                     vok_par_type_loi_materiau[m_type_loi_elu - 1]);
  vok_editer_valeur_acier("Module_elasticite                   : ", m_module_elasticite);
}

// The values printed are the stresses stored after multiplication by the yield strength, not the
// coefficients typed in the block.
void vok_situation_acier::editer_limites_els() const {
  vok_editer_valeur_acier("Sigma_lim_traction_ELS_CAR          : ", m_sigma_lim_traction_els_car);
  vok_editer_valeur_acier("Sigma_lim_compression_ELS_CAR       : ", m_sigma_lim_compression_els_car);
  vok_editer_valeur_acier("Sigma_lim_traction_ELS_QP           : ", m_sigma_lim_traction_els_qp);
  vok_editer_valeur_acier("Sigma_lim_compression_ELS_QP        : ", m_sigma_lim_compression_els_qp);
  vok_editer_valeur_acier("Sigma_lim_traction_ELS_FRE          : ", m_sigma_lim_traction_els_fre);
  vok_editer_valeur_acier("Sigma_lim_compression_ELS_FRE       : ", m_sigma_lim_compression_els_fre);
}

void vok_situation_acier::editer_valeurs_elu_bilineaire() const {
  vok_editer_valeur_acier("Coefficient_partiel_ELU             : ", m_coefficient_partiel_elu);
  vok_editer_valeur_acier("Coefficient_contrainte_ult_BIL_ELU  : ",
                          m_coefficient_contrainte_ult_bil_elu);
  vok_editer_valeur_acier("Coefficient_deformation_adm_BIL_ELU : ",
                          m_coefficient_deformation_adm_bil_elu);
  vok_editer_valeur_acier("Epsilon_rupture_BIL_ELU             : ", m_epsilon_rupture_bil_elu);
}

// Prints the bilinear values and the perfectly plastic rupture strain alike, whichever ultimate
// law is chosen, so a printed value is not necessarily one the law uses.
void vok_situation_acier::editer_valeurs_elu() const {
  editer_valeurs_elu_bilineaire();
  vok_editer_valeur_acier("Epsilon_rupture_PP_ELU              : ", m_epsilon_rupture_pp_elu);
}
