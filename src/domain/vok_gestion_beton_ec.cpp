/*
 * Reads the concrete block of a command word by word into a material and its situations, refuses
 * bad or repeated values, and sets off the creation of the laws. Attributes go into the material
 * first; each situation then takes a copy of them into its embedded concrete, from which its
 * default coefficients and strains are worked out. A situation thus needs its type before its
 * parameters, and its strains before its laws. The same sequence of defaults serves situations
 * read from a block and those created when the block leaves a type out. Errors travel through the
 * shared flag erco, which the reading loops test before going on.
 */
#include "domain/vok_gestion_beton_ec.h"

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "base/chaines.h"
#include "domain/vok_domaine_interne.h"
#include "domain/vok_mots_valeur.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_options.h"
#include "driver/vok_utilitaires.h"
#include "reader/and_lire.h"

namespace {

// The position in this list, counted from 1, is the stored class code, so the order is binding:
// "XD1" is 2, "XC1" is 5, "XS3" is 11. The two range tests below rely on it.
constexpr std::array<std::string_view, 11> loc_classes_exposition_beton = {
    "X0", "XD1", "XD2", "XD3", "XC1", "XC2", "XC3", "XC4", "XS1", "XS2", "XS3"};

// Codes 2 to 4 are XD1 to XD3 and 9 to 11 are XS1 to XS3; the XC classes lie between the two
// ranges.
bool loc_classe_xd_xs(int classe) {
  return (classe >= 2 && classe <= 4) || (classe >= 9 && classe <= 11);
}
// XC1, code 5, is left out on purpose of the range: it keeps the same cover limits as X0.
bool loc_classe_xc2_xc4(int classe) { return classe >= 6 && classe <= 8; }

// The advanced parameters of a situation: the key of four words, the repetition label
// and the field set.
struct loc_parametre {
  // Four words padded to four characters and joined by underscores, 19 characters in all. The
  // blanks count, because the lookup compares whole strings.
  std::string_view cle;
  std::string_view label;
  // A pointer to member, so that one assignment in the reader can fill whichever coefficient the
  // key selects.
  double vok_situation_beton_ec::*champ;
};

// A key without a row is refused as an unknown attribute. The peak strain of the parabolic
// ultimate law has none, so it cannot be given in a block. Two keys may lead to one field, as the
// BILI and PARA partial factors do.
const std::array<loc_parametre, 19> loc_parametres_beton = {{
    {"ALPH_    _    _    ", "ALPH", &vok_situation_beton_ec::m_alpha_compression},
    {"COEF_ELS _CARA_COMP", "COEF_ELS_CARA_COMP", &vok_situation_beton_ec::m_coeff_sigma_max_els_car},
    {"COEF_ELS _CARA_TRAC", "COEF_ELS_CARA_TRAC", &vok_situation_beton_ec::m_coeff_sigma_min_els_car},
    {"COEF_ELS _CARA_ENRO", "COEF_ELS_CARA_ENRO",
     &vok_situation_beton_ec::m_coeff_sigma_min_enrobage_els_car},
    {"COEF_ELS _FREQ_COMP", "COEF_ELS_FREQ_COMP", &vok_situation_beton_ec::m_coeff_sigma_max_els_fre},
    {"COEF_ELS _FREQ_TRAC", "COEF_ELS_FREQ_TRAC", &vok_situation_beton_ec::m_coeff_sigma_min_els_fre},
    {"COEF_ELS _FREQ_ENRO", "COEF_ELS_FREQ_ENRO",
     &vok_situation_beton_ec::m_coeff_sigma_min_enrobage_els_fre},
    {"COEF_ELS _QUAS_COMP", "COEF_ELS _QUAS_COMP", &vok_situation_beton_ec::m_coeff_sigma_max_els_qp},
    {"COEF_ELS _QUAS_TRAC", "COEF_ELS _QUAS_TRAC", &vok_situation_beton_ec::m_coeff_sigma_min_els_qp},
    {"COEF_ELS _QUAS_ENRO", "COEF_ELS _QUAS_ENRO",
     &vok_situation_beton_ec::m_coeff_sigma_min_enrobage_els_qp},
    {"COEF_ELU _BILI_PART", "COEF_ELU_BILI_PART", &vok_situation_beton_ec::m_coefficient_partiel_elu},
    {"COEF_ELU _PARA_PART", "COEF_ELU_PARA_PART", &vok_situation_beton_ec::m_coefficient_partiel_elu},
    {"DEFO_ELS _PARA_PIC ", "DEFO_ELS_PARA_PIC", &vok_situation_beton_ec::m_deformation_els_pic},
    {"DEFO_ELS _PARA_RUPT", "DEFO_ELS_PARA_RUPT", &vok_situation_beton_ec::m_deformation_els_rupture},
    {"DEFO_ELU _BILI_PIC ", "DEFO_ELU_BILI_PIC", &vok_situation_beton_ec::m_deformation_elu_pic},
    {"DEFO_ELU _BILI_RUPT", "DEFO_ELU_BILI_RUPT", &vok_situation_beton_ec::m_deformation_elu_rupture},
    {"DEFO_ELU _PARA_RUPT", "DEFO_ELU_PARA_RUPT", &vok_situation_beton_ec::m_deformation_elu_rupture},
    {"DEGR_ELS _PARA_LOI ", "DEGR_ELS_PARA_LOI", &vok_situation_beton_ec::m_degre_parabole_els},
    {"DEGR_ELU _PARA_LOI ", "DEGR_ELU_PARA_LOI", &vok_situation_beton_ec::m_degre_parabole_elu},
}};

// The repetition memory of a parameter: the two partial factors share one, and so do
// the two ultimate strains of the ultimate law.
std::string_view loc_memoire_parametre(const loc_parametre& p) {
  // Tested on the ending, so the BILI and PARA forms fall together; a parameter outside the two
  // shared cases is remembered under its own key.
  if (p.cle.ends_with("_PART")) return "PART";
  if (p.cle.starts_with("DEFO_ELU") && p.cle.ends_with("_RUPT")) return "DEFO_ELU_RUPT";
  return p.cle;
}

// The default ages of a situation type: of study (variable actions), of loading
// (permanent actions), of the end of curing.
void loc_ages_par_defaut(int type_situation, double& age_q, double& age_g, double& age_fin_cure) {
  age_g = 28;
  age_fin_cure = 0;
  age_q = 28;
  // Type 2 leaves the age of study at the "not given" value, whereas the loading age stays at 28
  // days. Type 1 ends with 28, 28 and 0.
  if (type_situation == 2) age_q = vok_nr_double;
  // Types 4 and 5 also have no age of study, unless the return-to-state-0 option is on, in which
  // case they keep 28 days.
  if ((type_situation == 4 || type_situation == 5) && !vok_options().vok_option_retour_etat_0)
    age_q = vok_nr_double;
}

// The situation type word ("EXPL" "SERV" or "INFI", "CONS", "ACCI", "SEIS"): the type,
// then the defaults of that type, over which the rest of the block writes.
void loc_decoder_type(vok_situation_beton_ec& s, const std::string& mot, int& memoire_type, bool& erco) {
  vok_non_repetition_integer(mot, memoire_type, erco);
  memoire_type = donne;
  // The type is stored only if the word was read without error, so the defaults below are not
  // computed for an invalid type.
  const int type = vok_lire_type_situation(*s.m_pt_materiau, mot, erco);
  if (erco) return;
  s.set_type_situation_projet(type);
  // The order matters: the ages are copied into the embedded concrete by the next call, and the
  // coefficients are then derived from that concrete. Swapping the last two would trip the
  // assertion in affectation_coefficents_ec or use stale data.
  loc_ages_par_defaut(type, s.m_age_chargement_q, s.m_age_chargement_g, s.m_age_fin_cure);
  s.creer_beton_situation_ec();
  s.affectation_coefficents_ec();
  s.set_label_situation(vok_conversion_en_label_situation(type));
}

// One "PARA" list, up to a word beginning "FIN_": "ALPH" or four words, then a number.
void loc_decoder_parametres_beton(vok_situation_beton_ec& s, std::map<std::string, int>& memoires,
                                  bool& erco) {
  // Each turn reads one parameter and writes its field only after every test has passed, so a
  // refused value does not reach the situation.
  for (;;) {
    std::array<std::string, 4> mots;
    if (!vok_lire_mots_parametre("ALPH", mots, erco)) return;
    // "ALPH" stands alone and names no law, so only the four-word parameters are matched against
    // the chosen laws.
    if (mots[0] != "ALPH") {
      // A parameter must belong to the ultimate law in force. With the default parabola, "COEF ELU
      // BILI PART" is refused until "ELU BILI" has been read.
      const bool elu_incompatible =
          mots[1] == "ELU " && ((mots[2] == "PARA" && s.m_type_loi_elu != vok_par_type_loi_parabole) ||
                                (mots[2] == "BILI" && s.m_type_loi_elu != vok_par_type_loi_bilineaire));
      if (elu_incompatible) vok_erreur_commande(" Incompatibite avec le type de loi ELU", erco);
      // The service law is linear by default, so the strains and degree of the service parabola
      // are accepted only after "ELS PARA".
      if (mots[1] == "ELS " && mots[2] == "PARA" && s.m_type_loi_els != vok_par_type_loi_parabole)
        vok_erreur_commande(" Incompatibite avec le type de loi ELS", erco);
      if (erco) return;
    }
    double valeur = 0;
    std::string cle;
    if (!vok_lire_valeur_parametre(mots, valeur, cle, erco)) return;
    const loc_parametre* parametre = nullptr;
    // A plain search is enough for so short a table; a null pointer afterwards means that the key
    // is unknown.
    for (const loc_parametre& p : loc_parametres_beton)
      if (p.cle == cle) parametre = &p;
    if (parametre == nullptr) {
      vok_attribut_incorrect(cle, erco);
      return;
    }
    // The cover limits are given defaults only for a prestressed concrete, so their keys are
    // refused for any other.
    if (cle.ends_with("ENRO") && !s.m_pt_materiau->m_is_beton_precontraint)
      vok_erreur_commande(
          "Attribut ENROBAGE incorrect pour un b\xE9ton non pr\xE9"
          "contraint",
          erco);
    // try_emplace inserts a "not given" mark the first time and otherwise returns the existing
    // entry untouched. The map belongs to the caller, so a parameter repeated in a second "PARA"
    // list of the same block is caught too.
    const auto memoire =
        memoires.try_emplace(std::string(loc_memoire_parametre(*parametre)), vok_nr_integer).first;
    vok_non_repetition_integer(parametre->label, memoire->second, erco);
    memoire->second = donne;
    // Written as a negated comparison so that a value that is not a number fails as well; exactly
    // 1 is refused.
    if (cle == "DEGR_ELU _PARA_LOI " && !(valeur > 1))
      vok_erreur_commande("Valeur degre " + mots[0] + " incorrect : <=1", erco);
    // A partial factor of 0 would divide every ultimate stress by zero.
    if (cle.ends_with("_PART") && !(valeur > 0))
      vok_erreur_commande("Valeur attribut COEF incorrecte:  <=0", erco);
    // The general range test runs only when the specific ones passed, which avoids a second
    // message for the same value.
    if (!erco) vok_controler_valeur_parametre(cle, valeur, erco);
    if (erco) return;
    // Writes over the default put there by the situation type, which is why the type has to be
    // read first.
    s.*(parametre->champ) = valeur;
  }
}

// A high-strength concrete creeps by laws given only for a cement of class R and a
// relative humidity up to 80 %: any other value is refused with the attribute to change.
void loc_controler_beton_haute_performance(const vok_materiau_beton_ec& m, bool& erco) {
  // Type 1 is the normal concrete, for which any cement and humidity accepted by the block will
  // do.
  if (m.m_type_beton == 1) return;
  // Code 2 is cement R. The default is N, so "TYPE SANS" without "CIME R" is refused, while the
  // default humidity of 70 passes.
  if (m.m_type_ciment != 2)
    vok_erreur_commande(
        " Attribut CIME incorrect pour un beton a hautes performances (TYPE SANS ou AVEC) : seul R est "
        "admis",
        erco);
  if (m.m_humidite_relative > 80)
    vok_erreur_commande(
        " Attribut HUMI incorrect pour un beton a hautes performances (TYPE SANS ou AVEC) : > 80 "
        "(admis : 50 a 80)",
        erco);
}

// A law rises to its peak strain and holds to its rupture strain: a peak beyond the
// rupture, which the "PARA" values of a block can give, makes no law.
void loc_controler_deformations_beton(const vok_situation_beton_ec& s, bool& erco) {
  // Both strains must already be filled in by assigner_deformations, so a peak given in the block
  // is also compared with a default rupture strain. Equality is accepted here and refused below
  // for the bilinear law alone.
  if (s.m_deformation_elu_pic > s.m_deformation_elu_rupture)
    vok_erreur_commande(" Attribut DEFO ELU incorrect : deformation de pic > deformation de rupture",
                        erco);
  // The bilinear law needs a plateau: its corner and its end may not be one point.
  else if (s.m_type_loi_elu == vok_par_type_loi_bilineaire &&
           s.m_deformation_elu_pic == s.m_deformation_elu_rupture)
    vok_erreur_commande(
        " Attribut DEFO ELU BILI incorrect : deformation de pic = deformation de rupture", erco);
  // The service strains are filled in only for a parabola; with a linear law they may still be
  // "not given" and must not be compared.
  if (s.m_type_loi_els == vok_par_type_loi_parabole &&
      s.m_deformation_els_pic > s.m_deformation_els_rupture)
    vok_erreur_commande(" Attribut DEFO ELS incorrect : deformation de pic > deformation de rupture",
                        erco);
}

// A linear service law of the uncracked section limited to zero stress in compression and
// in tension admits no strain but zero: it carries nothing and no law can be built. The
// tension coefficient of that law is 1 when not given.
void loc_controler_limites_els_beton(const vok_situation_beton_ec& s, bool& erco) {
  const int type = s.get_type_situation_projet();
  // Types 4 and 5 create no service laws, and a parabolic service law is outside this rule.
  if (s.m_type_loi_els == vok_par_type_loi_parabole || type < 1 || type > 3) return;
  struct limites {
    const char* mot;
    double compression, traction;
  };
  for (const limites& l : {limites{"QUAS", s.m_coeff_sigma_max_els_qp, s.m_coeff_sigma_min_els_qp},
                           limites{"FREQ", s.m_coeff_sigma_max_els_fre, s.m_coeff_sigma_min_els_fre},
                           limites{"CARA", s.m_coeff_sigma_max_els_car, s.m_coeff_sigma_min_els_car}}) {
    if (type == 3 && std::string_view(l.mot) == "FREQ") continue;  // no frequent law
    // A prestressed concrete of type 1 with the simplified tension criterion has a default tension
    // limit of 0 for "QUAS", so "COEF ELS QUAS COMP" set to 0 is enough to be refused. Without
    // prestress the tension limit is not given, counts as 1, and the same input passes.
    const double traction = est_renseigne_double(l.traction) ? l.traction : 1.0;
    if (est_renseigne_double(l.compression) && l.compression == 0.0 && traction == 0.0)
      vok_erreur_commande(std::string(" Attributs COEF ELS ") + l.mot + " COMP et COEF ELS " + l.mot +
                              " TRAC incorrects : limites nulles en compression et en traction, la loi "
                              "n admet aucune deformation",
                          erco);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The material block.

void vok_materiau_beton_ec::decoder_materiau(bool& erco) { vok_decoder_materiau_beton_ec(*this, erco); }

void vok_decoder_materiau_beton_ec(vok_materiau_beton_ec& m, bool& erco) {
  // Type 1 holds until "PREC OUI" changes it to 2.
  m.set_type_materiau(1);
  // The once-only memories of the attributes that the first "SITU" block closes.
  int cime = vok_nr_integer, expo = vok_nr_integer, fati = vok_nr_integer, humi = vok_nr_integer;
  int prec = vok_nr_integer, rayo = vok_nr_integer, sect = vok_nr_integer, type = vok_nr_integer;
  for (;;) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    if (mot == "CIME") {
      vok_non_repetition_integer(mot, cime, erco);
      // The returned code is the position in the list from 1: N gives 1, R gives 2, S gives 3. The
      // tests elsewhere on cement code 2 depend on this order.
      if (!erco)
        m.m_type_ciment = vok_lire_code_mot(std::array<std::string_view, 3>{"N", "R", "S"}, erco);
      cime = donne;
    } else if (mot == "EXPO") {
      vok_non_repetition_integer(mot, expo, erco);
      if (!erco) m.m_classe_exposition = vok_lire_code_mot(loc_classes_exposition_beton, erco);
      expo = donne;
    } else if (mot == "FATI") {
      vok_non_repetition_integer(mot, fati, erco);
      fati = donne;
      int critere = 0;
      if (!erco)
        critere = vok_lire_code_mot(std::array<std::string_view, 3>{"TOUS", "COMP", "TRAC"}, erco);
      int reponse = 0;
      if (!erco) reponse = vok_lire_code_mot(vok_mots_oui_non, erco);
      if (!erco) {
        const bool oui = reponse == 1;
        // "TOUS" sets both criteria to the answer. Otherwise the two end up opposite: "COMP OUI"
        // gives compression true and tension false, and "TRAC OUI" gives compression false and
        // tension true, as does "COMP NON".
        m.m_is_critere_fatigue_simplifie_comp = critere == 1 ? oui : critere == 2 ? oui : !oui;
        m.m_is_critere_fatigue_simplifie_trac =
            critere == 1 ? oui : !m.m_is_critere_fatigue_simplifie_comp;
      }
    } else if (mot == "FCK ") {
      // The strength is its own memory: it starts as "not given", so a value already present means
      // a repetition. No separate mark is needed.
      vok_non_repetition_double("FCK ", m.get_fck(), erco);
      double fck = 0;
      if (!erco) and_lire_reel_d(fck, erco);
      if (!erco && fck <= 0) vok_erreur_commande(" Attribut FCK incorrect : <=0 ", erco);
      // As for the steels, a strength is at least 1 MPa: far below any concrete, and high
      // enough that the laws' stresses stay apart from zero (a strength of 1e-20 MPa makes
      // a design strength the kernel refuses, and smaller ones no law at all).
      if (!erco && fck < vok_resistance_beton_min)
        vok_erreur_commande(
            " Attribut FCK incorrect : < " + std::to_string(vok_resistance_beton_min) + " ", erco);
      // The strain and degree formulas hold for the classes C12/15 to C90/105 only: past
      // 90 MPa they grow again and give laws the kernel refuses.
      if (!erco && fck > 90) vok_erreur_commande(" Attribut FCK incorrect : > 90 ", erco);
      if (!erco) m.set_fck(fck);
    } else if (mot == "HUMI") {
      vok_non_repetition_integer(mot, humi, erco);
      humi = donne;
      if (!erco) and_lire_reel_d(m.m_humidite_relative, erco);
      // 50 itself is accepted: the words in brackets say which values are refused, since
      // the message's usual words say "<= 50".
      if (!erco && (m.m_humidite_relative < 50 || m.m_humidite_relative > 100))
        vok_erreur_commande(
            " Attribut humidite incorrect : <= 50 ou > 100 (refuse : < 50 ou > 100 ; 50 et 100 "
            "admis)",
            erco);
    } else if (mot == "PREC") {
      vok_non_repetition_integer(mot, prec, erco);
      prec = donne;
      int reponse = 0;
      if (!erco) reponse = vok_lire_code_mot(vok_mots_oui_non, erco);
      if (!erco) {
        // The flag and the material type must change together: the flag steers the coefficients
        // here, the type is what the base class holds.
        m.m_is_beton_precontraint = reponse == 1;
        m.set_type_materiau(reponse == 1 ? 2 : 1);
      }
    } else if (mot == "RAYO") {
      vok_non_repetition_integer(mot, rayo, erco);
      rayo = donne;
      if (!erco) and_lire_reel_d(m.m_rayon_moyen, erco);
      if (!erco && (m.m_rayon_moyen <= simple(0.01f) || m.m_rayon_moyen > 10))
        vok_erreur_commande(" Attribut rayon moyen incorrect : <=0.01 ou > 10", erco);
    } else if (mot == "SECT") {
      std::string valeur;
      and_lire_deb_nom(valeur, 4, erco);
      if (!erco) vok_non_repetition_integer(mot, sect, erco);
      sect = donne;
      // An unknown word gives 0, refused just below. The codes 1, 2 and 3 are tested later: 2, the
      // pile, lowers the compression limit and 3, the caisson, shortens the ultimate strain.
      const int categorie =
          vok_code_mot(std::array<std::string_view, 3>{"NORM", "PIEU", "CAIS"}, valeur);
      if (!erco && categorie == 0) vok_attribut_incorrect(valeur, erco);
      if (!erco) m.set_categorie_zone_section(categorie);
    } else if (mot == "TITR") {
      m.decoder_titre_materiau(erco);
    } else if (mot == "TYPE") {
      vok_non_repetition_integer(mot, type, erco);
      type = donne;
      if (!erco)
        m.m_type_beton =
            vok_lire_code_mot(std::array<std::string_view, 3>{"NORM", "SANS", "AVEC"}, erco);
    } else if (mot == "SITU") {
      // A situation copies the strength and derives its strains and degrees from it, so it cannot
      // be read before.
      if (!est_renseigne_double(m.get_fck())) {
        vok_erreur_commande("FCK doit etre renseigne avant l'option Situation", erco);
        return;
      }
      // Marking every attribute as given makes a later one fail as a repetition. This keeps the
      // material fixed once a situation has copied its data; the strength is closed too, since it
      // had to be present.
      cime = expo = fati = humi = prec = rayo = sect = type = donne;
      // Checked before the block is read because the situation creates its laws at its own end,
      // too late for a refusal here.
      loc_controler_beton_haute_performance(m, erco);
      if (erco) return;
      vok_decoder_situation_ajoutee<vok_situation_beton_ec>(m, erco);
    } else if (mot == "FIN_") {
      vok_controle_mot_fin("FIN_MATE");
      vok_assert_renseigne_chaine(m.get_titre_materiau(), "Titre", erco);
      vok_assert_renseigne_double(m.get_fck(), "FCK", erco);
      vok_assert_renseigne_integer(prec, "PRECONTRAINT", erco);
      if (erco) return;
      // Needed for a block without any "SITU", where the check above has not run.
      loc_controler_beton_haute_performance(m, erco);
      if (erco) return;
      // Runs last, when the attributes are final, since each default situation copies them and
      // creates its laws at once.
      vok_completer_situations(m, [&m](int type) { m.creer_situation_beton(type); });
      return;
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    if (erco) return;
  }
}

void vok_materiau_beton_ec::creer_situation_beton(int type_situation) {
  // An empty situation is appended first and then filled in place through the reference, so that
  // the owner pointer and the laws concern the element in the list and not a temporary. The cast
  // is valid because the last element is the one just added.
  ajouter_situation_materiau(vok_situation_beton_ec{});
  auto& s = static_cast<vok_situation_beton_ec&>(pointer_situation_materiau_dernier());
  s.m_pt_materiau = this;
  // Ages, weighting and type are set before the next calls: the embedded concrete copies the first
  // two and the coefficients depend on the type.
  loc_ages_par_defaut(type_situation, s.m_age_chargement_q, s.m_age_chargement_g, s.m_age_fin_cure);
  s.m_ponderation_lois_ct_lt = vok_options().vok_option_ponderation_lois_ct_lt;
  s.set_type_situation_projet(type_situation);
  s.creer_beton_situation_ec();
  s.affectation_coefficents_ec();
  // Must precede the creation of the laws, which are built on the strains it fills in.
  s.assigner_deformations();
  const std::string label = vok_conversion_en_label_situation(type_situation);
  identifier_situation(s);
  s.set_titre_situation(label);
  s.set_label_situation(label);
  // Types 4 and 5, accidental and seismic, have an ultimate law only.
  if (type_situation != 4 && type_situation != 5) s.creer_lois_beton_els_ec();
  s.creer_lois_beton_elu_ec();
}

// ---------------------------------------------------------------------------------------
// The situation block.

void vok_situation_beton_ec::decoder_situation(bool& erco) {
  vok_decoder_situation_beton_ec(*this, erco);
}

void vok_decoder_situation_beton_ec(vok_situation_beton_ec& s, bool& erco) {
  // The option's weighting is the starting value, set before the type word copies it into the
  // embedded concrete; "POND" may replace it.
  s.m_ponderation_lois_ct_lt = vok_options().vok_option_ponderation_lois_ct_lt;
  int memoire_type = vok_nr_integer, memoire_elu = vok_nr_integer, memoire_els = vok_nr_integer;
  int memoire_pond = vok_nr_integer;
  bool parametres_donnes = false;
  std::map<std::string, int> memoires_parametres;  // shared by every "PARA" list of the block
  for (int numero_mot = 1;; ++numero_mot) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    if (vok_mot_type_situation(mot, numero_mot, erco)) {
      loc_decoder_type(s, mot, memoire_type, erco);
    } else if (mot == "ELU " || mot == "ELS ") {
      const bool elu = mot == "ELU ";
      vok_non_repetition_integer(mot, elu ? memoire_elu : memoire_els, erco);
      (elu ? memoire_elu : memoire_els) = donne;
      // The parameters are tested against the law types when read. A law changed afterwards could
      // leave accepted values that belong to the other law.
      if (parametres_donnes)
        vok_erreur_commande(elu ? " L'option ELU doit preceder la definition des parametres"
                                : " L'option ELS doit preceder la definition des parametres",
                            erco);
      if (erco) return;
      if (elu) {
        const int code = vok_lire_code_mot(std::array<std::string_view, 2>{"BILI", "PARA"}, erco);
        if (!erco)
          s.m_type_loi_elu = code == 1 ? vok_par_type_loi_bilineaire : vok_par_type_loi_parabole;
      } else {
        const int code =
            vok_lire_code_mot(std::array<std::string_view, 3>{"LINE", "PARA", "EQUI"}, erco);
        // The position of the word is turned into the law code: "LINE" gives 1, "PARA" gives 3 and
        // "EQUI" gives 5, so the position itself must not be stored.
        if (!erco)
          s.m_type_loi_els =
              std::array{vok_par_type_loi_lineaire, vok_par_type_loi_parabole,
                         vok_par_type_loi_lineaire_equivalente}[static_cast<std::size_t>(code - 1)];
        // Only "EQUI" is followed by a number, which replaces the default ratio of 5 or 15. It
        // divides the steel modulus, hence the refusal of zero: 15 gives 200000 / 15, about 13333
        // MPa.
        if (!erco && code == 3) {
          and_lire_reel_d(s.m_coefficient_equivalence_els, erco);
          if (!erco && !(s.m_coefficient_equivalence_els > 0))
            vok_erreur_commande(" Le Coefficient d equivalence doit etre superieur a zero", erco);
          if (!erco) vok_assert_intervalle(s.m_coefficient_equivalence_els, 0.01, 1000, "EQUI", erco);
        }
      }
    } else if (mot == "POND") {
      vok_non_repetition_integer(mot, memoire_pond, erco);
      memoire_pond = donne;
      if (vok_options().vok_option_retour_etat_0)
        vok_erreur_commande(" La ponderation ne peut \xEAtre modifiee en cas de retour  a l'etat 0 ",
                            erco);
      if (erco) return;
      and_lire_reel_d(s.m_ponderation_lois_ct_lt, erco);
      if (erco) return;
      // The embedded concrete received its copy when the type was read, so the new weighting has
      // to be passed on to it explicitly.
      s.m_le_beton_ec.set_ponderation_lois_ct_lt(s.m_ponderation_lois_ct_lt);
      if (s.m_ponderation_lois_ct_lt < 0 || s.m_ponderation_lois_ct_lt > 1)
        vok_erreur_commande(" Attribut ponderation incorrect : <0 ou >1 ", erco);
    } else if (mot == "TITR") {
      s.decoder_titre_situation(erco);
    } else if (mot == "PARA") {
      parametres_donnes = true;
      // The type word resets the coefficients to their defaults; parameters read before it would
      // be lost.
      vok_controler_type_situation_avant_parametres(s, erco);
      if (erco) return;
      loc_decoder_parametres_beton(s, memoires_parametres, erco);
    } else if (mot == "FIN_") {
      vok_controle_mot_fin("FIN_SITU");
      if (!est_renseigne_integer(s.get_type_situation_projet()))
        vok_erreur_commande("la Situation de projet doit etre renseignee", erco);
      vok_assert_renseigne_chaine(s.get_titre_situation(), "Titre", erco);
      if (erco) return;
      // Fills in the strains that the block left out, so that the two checks below compare
      // complete laws. Both checks run before the error test, so one pass can report both faults.
      s.assigner_deformations();
      loc_controler_deformations_beton(s, erco);
      loc_controler_limites_els_beton(s, erco);
      if (erco) return;
      const int type = s.get_type_situation_projet();
      // The laws are created only here, once the type, the title and all limits have been
      // accepted.
      if (type != 4 && type != 5) s.creer_lois_beton_els_ec();
      s.creer_lois_beton_elu_ec();
      return;
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    if (erco) return;
  }
}

// ---------------------------------------------------------------------------------------
// The defaults of a situation.

void vok_situation_beton_ec::creer_beton_situation_ec() {
  // Takes a snapshot: a later change to the material or to the ages is not seen by the embedded
  // concrete unless this is called again.
  vok_beton_ec& b = m_le_beton_ec;
  b.set_resistance_caracteristique_28j(m_pt_materiau->get_fck());
  b.set_type_ciment(m_pt_materiau->m_type_ciment);
  b.set_type_beton(m_pt_materiau->m_type_beton);
  b.set_humidite_relative(m_pt_materiau->m_humidite_relative);
  b.set_rayon_moyen(m_pt_materiau->m_rayon_moyen);
  // The loading age comes from the permanent actions and the age of study from the variable ones;
  // the latter may be "not given" for types 2, 4 and 5.
  b.set_age_chargement(m_age_chargement_g);
  b.set_age_etude(m_age_chargement_q);
  b.set_age_fin_cure(m_age_fin_cure);
  b.set_ponderation_lois_ct_lt(m_ponderation_lois_ct_lt);
}

void vok_situation_beton_ec::affectation_coefficents_ec() {
  vok_assert(est_renseigne_double(m_le_beton_ec.resistance_caracteristique_28j()),
             "Vok_Affectation_coefficents_EC : Beton situation non cree");
  // Clears what an earlier type may have set. A coefficient that the switch below does not fill
  // stays "not given", which readers must tell apart from 0, a real limit.
  for (double* c : {&m_coeff_sigma_max_els_car, &m_coeff_sigma_min_els_car, &m_coeff_sigma_max_els_fre,
                    &m_coeff_sigma_min_els_fre, &m_coeff_sigma_max_els_qp, &m_coeff_sigma_min_els_qp,
                    &m_coeff_sigma_min_enrobage_els_car, &m_coeff_sigma_min_enrobage_els_fre,
                    &m_coeff_sigma_min_enrobage_els_qp, &m_coefficient_partiel_elu})
    *c = vok_nr_double;
  m_alpha_compression = 1.0;
  // The degree depends on the concrete's strength, so the strength must have been copied first, as
  // the assertion checks.
  m_degre_parabole_elu = m_le_beton_ec.degre_parabole();
  m_degre_parabole_els = m_le_beton_ec.degre_parabole();

  const vok_materiau_beton_ec& m = *m_pt_materiau;
  const double gamma_cc_fond = 1.5;
  const double gamma_cc_acci = simple(1.2f);
  const double gamma_cc_seisme = simple(1.3f);
  const double kcc_qp_exp = simple(0.45f);
  const double kct_cara_bp = 1.0;
  const double kct_qp_cons_bp = simple(0.7f);

  // Without the simplified compression criterion the factor rises to 1.0, except for the XD and XS
  // classes: XC3 gives 1.0 and XD2 gives 0.6. The pile section comes last because its 0.3
  // overrides either result.
  double kcc_cara = simple(0.6f);
  if (!m.m_is_critere_fatigue_simplifie_comp)
    kcc_cara = loc_classe_xd_xs(m.m_classe_exposition) ? simple(0.6f) : 1.0;
  if (m.get_categorie_zone_section() == 2) kcc_cara = simple(0.3f);

  // The simplified tension criterion allows no tension (0); without it the full tensile limit (1)
  // is kept.
  const double kct_freq_exp_bp = m.m_is_critere_fatigue_simplifie_trac ? 0.0 : 1.0;
  const double kct_qp_exp_bp = kct_freq_exp_bp;
  double kct_freq_exp_bp_enrobage = kct_freq_exp_bp;
  double kct_qp_exp_bp_enrobage = kct_freq_exp_bp;
  double kct_qp_cons_bp_enrobage = simple(0.7f);
  const bool precontraint = m.m_is_beton_precontraint;
  if (precontraint) {
    // Exposure can only tighten the cover limits. With "FATI TRAC NON" and XC3, the frequent cover
    // factor stays 1 while both quasi-permanent ones drop to 0; with XD1 the frequent one drops to
    // 0 too.
    if (loc_classe_xd_xs(m.m_classe_exposition)) kct_freq_exp_bp_enrobage = 0;
    if (loc_classe_xd_xs(m.m_classe_exposition) || loc_classe_xc2_xc4(m.m_classe_exposition))
      kct_qp_exp_bp_enrobage = kct_qp_cons_bp_enrobage = 0;
  }

  // One compression factor serves all three combinations at first; types 1 and 2 then replace the
  // quasi-permanent one by 0.45, and type 3 keeps it.
  m_coeff_sigma_max_els_car = m_coeff_sigma_max_els_fre = m_coeff_sigma_max_els_qp = kcc_cara;
  if (precontraint) m_coeff_sigma_min_els_car = kct_cara_bp;
  switch (get_type_situation_projet()) {
    case 1:
    case 2:
      m_coeff_sigma_max_els_qp = kcc_qp_exp;
      m_coefficient_partiel_elu = gamma_cc_fond;
      if (precontraint) {
        m_coeff_sigma_min_els_fre = kct_freq_exp_bp;
        m_coeff_sigma_min_els_qp = kct_qp_exp_bp;
        m_coeff_sigma_min_enrobage_els_fre = kct_freq_exp_bp_enrobage;
        m_coeff_sigma_min_enrobage_els_qp = kct_qp_exp_bp_enrobage;
      }
      // The ratio is 5 for type 1 and 15 for type 2, so an equivalent linear law has a modulus of
      // 40000 MPa in the first and about 13333 MPa in the second.
      m_coefficient_equivalence_els = get_type_situation_projet() == 1 ? 5.0 : 15.0;
      break;
    case 3:
      // No frequent tension limit is set for type 3, which has no frequent law.
      m_coefficient_partiel_elu = gamma_cc_fond;
      if (precontraint) {
        m_coeff_sigma_min_els_qp = kct_qp_cons_bp;
        m_coeff_sigma_min_enrobage_els_qp = kct_qp_cons_bp_enrobage;
      }
      m_coefficient_equivalence_els = 5.0;
      break;
    case 4: m_coefficient_partiel_elu = gamma_cc_acci; break;
    case 5: m_coefficient_partiel_elu = gamma_cc_seisme; break;
    default: vok_assert(false, " Affectation_coefficents_EC:  Cas impossible");
  }
}

void vok_situation_beton_ec::assigner_deformations() {
  const vok_beton_ec& b = m_le_beton_ec;
  m_ecm_t = b.module_elastique_age_etude();
  // Holds the creep coefficient multiplied by 1.05 times the 28-day modulus, the tangent modulus
  // of Eurocode 2, and so is in MPa: a coefficient of 2 and a modulus of 33000 give about 69300.
  m_phi_t = b.coefficient_fluage() * b.module_elastique_28j() * simple(1.05f);
  const bool caisson = m_pt_materiau->get_categorie_zone_section() == 3;
  // The ultimate strains follow the chosen law, so this must run after "ELU" has been read.
  // Strains already given are left alone, which lets the "PARA" values win over the defaults.
  if (m_type_loi_elu == vok_par_type_loi_bilineaire) {
    if (!est_renseigne_double(m_deformation_elu_pic)) m_deformation_elu_pic = b.deformation_pic_3();
    if (!est_renseigne_double(m_deformation_elu_rupture))
      m_deformation_elu_rupture =
          caisson ? simple(1.1f) * b.deformation_pic_3() : b.deformation_rupture_3();
  } else {
    if (!est_renseigne_double(m_deformation_elu_pic)) m_deformation_elu_pic = b.deformation_pic_2();
    // In a caisson the law stops at 1.1 times the concrete's own peak strain, even if another peak
    // was given: a peak of 0.002 leads to a rupture at 0.0022.
    if (!est_renseigne_double(m_deformation_elu_rupture))
      m_deformation_elu_rupture =
          caisson ? simple(1.1f) * b.deformation_pic_2() : b.deformation_rupture_2();
  }
  // The service strains take no account of the section kind, and stay "not given" for the linear
  // laws.
  if (m_type_loi_els == vok_par_type_loi_parabole) {
    if (!est_renseigne_double(m_deformation_els_pic)) m_deformation_els_pic = b.deformation_pic_2();
    if (!est_renseigne_double(m_deformation_els_rupture))
      m_deformation_els_rupture = b.deformation_rupture_2();
  }
}
