/*
 * Reads a prestressing steel, derives the defaults of its situations and writes both to the
 * report. vok_decoder_materiau_precontrainte_ec fills the material's strengths and type, which
 * affectation_coefficents_ec then reads through m_pt_materiau to compute limits, factors and
 * modulus. Those values are computed from the material as it stands at that moment, so the
 * strengths and the type must be settled before a situation is made. Situations come from a "SITU"
 * block or, for the types left out, from the completion step at "FIN_MATE".
 */
#include "domain/vok_gestion_precontrainte_ec.h"

#include <algorithm>
#include <string_view>

#include "domain/vok_domaine_interne.h"
#include "domain/vok_mots_valeur.h"
#include "base/chaines.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilitaires.h"
#include "reader/and_lire.h"
#include "report/utl_02_ecriture_resu.h"

// Indexed by m_type_precontrainte - 1, so the order must follow the codes 1 to 3; the names are
// padded to equal width.
const std::array<std::string, 3> vok_par_type_cable = {"TORON", "FIL  ", "CABLE"};

// ---------------------------------------------------------------------------------------
// The situation.

double vok_situation_precontrainte_ec::limite_elasticite() const { return m_pt_materiau->m_fp0_1k; }
vok_materiau& vok_situation_precontrainte_ec::materiau_proprietaire() const { return *m_pt_materiau; }

bool vok_situation_precontrainte_ec::decoder_mot_situation(const std::string& mot,
                                                           std::map<std::string, int>& memoires,
                                                           bool& erco) {
  return decoder_type_loi_els(mot, memoires, erco);
}

void vok_situation_precontrainte_ec::affectation_coefficents_ec() {
  const vok_materiau_precontrainte_ec& m = *m_pt_materiau;
  // With fp0,1k = 1600 and fpk = 1860, type 3 takes min(1392, 1432.2) = 1392 MPa and the other
  // types 0.8 x 1860 = 1488 MPa.
  const int type = get_type_situation_projet();
  // Tendon stress limits of Eurocode 2 (5.10.2.1 at tensioning in construction, 7.2(5) in service).
  const double limite =
      type == 3 ? std::min(simple(0.87f) * m.m_fp0_1k, simple(0.77f) * m.m_fpk) : simple(0.8f) * m.m_fpk;
  // The three serviceability combinations start from the same tension limit.
  m_sigma_lim_traction_els_car = m_sigma_lim_traction_els_fre = m_sigma_lim_traction_els_qp = limite;
  m_coefficient_partiel_elu = type == 4 || type == 5 ? 1.0 : simple(1.15f);
  m_coefficient_contrainte_ult_bil_elu = simple(1.1f);
  m_coefficient_deformation_adm_bil_elu = simple(0.9f);
  // Times the 0.9 above, 2/90 gives an admissible strain of 0.02.
  m_epsilon_rupture_bil_elu = simple(2.0f / 90.0f);
  m_sigma_lim_traction_pp_elu = m.m_fp0_1k;
  // Stress limits are signed here: tension positive, compression negative, with the same
  // magnitude.
  m_sigma_lim_compression_pp_elu = -m.m_fp0_1k;
  // A material without TYPE keeps code 1 and so gets 195000 MPa.
  switch (m.m_type_precontrainte) {
    case 1: m_module_elasticite = 195000; break;
    case 2:
    case 3: m_module_elasticite = 205000; break;
    default: vok_assert(false, " Vok_Affectation_coefficents_EC:  Cas impossible");
  }
}

// ---------------------------------------------------------------------------------------
// The material block.

void vok_materiau_precontrainte_ec::decoder_materiau(bool& erco) {
  vok_decoder_materiau_precontrainte_ec(*this, erco);
}

void vok_decoder_materiau_precontrainte_ec(vok_materiau_precontrainte_ec& m, bool& erco) {
  int type = vok_nr_integer;  // once-only mark of "TYPE", closed by the first "SITU" block
  for (;;) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    if (mot == "FP01" || mot == "FPK ") {
      const bool fp01 = mot == "FP01";
      // Binding to the member makes it its own once-only mark: it starts as "not given", and a
      // second FP01 or FPK finds it filled.
      double& valeur = fp01 ? m.m_fp0_1k : m.m_fpk;
      vok_non_repetition_double(mot, valeur, erco);
      if (!erco) and_lire_reel_d(valeur, erco);
      if (!erco && valeur <= 0)
        vok_erreur_commande(
            fp01 ? " Attribut Fp0_1K incorrect : <=0 " : " Attribut FpK incorrect : <=0 ", erco);
      // Narrows the test above: 0.5 is positive but still refused, as the range starts at 1 MPa.
      if (!erco) vok_assert_intervalle(valeur, 1, vok_resistance_acier_max, sans_blancs_fin(mot), erco);
    } else if (mot == "TYPE") {
      vok_non_repetition_integer(mot, type, erco);
      type = donne;
      if (!erco)
        m.m_type_precontrainte =
            vok_lire_code_mot(std::array<std::string_view, 3>{"TORO", "FIL", "BARR"}, erco);
    } else if (mot == "TITR") {
      m.decoder_titre_materiau(erco);
    } else if (mot == "SITU") {
      // Both strengths are required here because the situation's default limits are computed from
      // them.
      if (!est_renseigne_double(m.m_fp0_1k))
        vok_erreur_commande("FP0.1K doit etre renseigne avant l option Situation", erco);
      if (!est_renseigne_double(m.m_fpk))
        vok_erreur_commande("FPK doit etre renseigne avant l option Situation", erco);
      // Marking TYPE as given makes a later TYPE fail as a repetition; otherwise it would change
      // the steel after a situation had taken its modulus from it.
      type = donne;
      if (erco) return;
      vok_decoder_situation_ajoutee<vok_situation_precontrainte_ec>(m, erco);
    } else if (mot == "FIN_") {
      vok_controle_mot_fin("FIN_MATE");
      vok_assert_renseigne_chaine(m.get_titre_materiau(), "Titre", erco);
      vok_assert_renseigne_double(m.m_fp0_1k, "FP0_", erco);
      vok_assert_renseigne_double(m.m_fpk, "FPK", erco);
      // Equal strengths are refused too: fpk must be strictly greater.
      if (!erco && !(m.m_fpk > m.m_fp0_1k)) vok_erreur_commande("fp0_1k >= Fpk ", erco);
      if (erco) return;
      // Runs only once the material has passed its checks, since each situation created here draws
      // its defaults from it.
      vok_completer_situations(m, [&m](int type) { m.creer_situation_precontrainte(type); });
      return;
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    if (erco) return;
  }
}

void vok_materiau_precontrainte_ec::creer_situation_precontrainte(int type_situation) {
  vok_creer_situation_acier<vok_situation_precontrainte_ec>(*this, type_situation);
}

// ---------------------------------------------------------------------------------------
// The report.

void vok_materiau_precontrainte_ec::editer_materiau() {
  editer_titre_materiau();
  utl_02_debut_puce();
  utl_02_ecrire_puce("Fp0.1k       : " + vok_chaine_numerique_double(m_fp0_1k));
  utl_02_ecrire_puce("Fpk          : " + vok_chaine_numerique_double(m_fpk));
  // Codes start at 1 and the array at 0, hence the shift.
  utl_02_ecrire_puce("Type         : " + vok_par_type_cable[m_type_precontrainte - 1]);
  // The list is closed before the situations are written, as each one opens its own.
  utl_02_fin_puce();
  editer_situations_materiau();
}

void vok_situation_precontrainte_ec::editer_situation() {
  editer_titre_situation();
  utl_02_debut_puce();
  editer_lois();
  editer_limites_els();
  editer_valeurs_elu_bilineaire();
  vok_editer_valeur_acier("Sigma_lim_traction_PP_ELU           : ", m_sigma_lim_traction_pp_elu);
  vok_editer_valeur_acier("Sigma_lim_compression_PP_ELU        : ", m_sigma_lim_compression_pp_elu);
  editer_etats_limites();
  utl_02_fin_puce();
}
