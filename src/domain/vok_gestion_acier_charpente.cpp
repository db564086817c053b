/*
 * Reads a structural steel block, derives the design values of its situations from fy and fu, and
 * writes both to the note. The reading loop takes one four-character keyword at a time and leaves
 * as soon as erco is set. "SITU" hands over to the shared situation reader, and "FIN_" adds the
 * missing situations once the mandatory attributes are checked. Situations reach the strengths
 * through their pointer to the owning material, which must be set before the defaults are
 * computed.
 */
#include "domain/vok_gestion_acier_charpente.h"

#include <array>

#include "base/chaines.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilitaires.h"
#include "reader/and_lire.h"
#include "report/utl_02_ecriture_resu.h"

namespace {

// The check of fy against fu once both are given.
void loc_controler_fy_fu(const vok_materiau_acier_charpente& m, bool& erco) {
  // Runs after each strength is read, so the comparison takes place at the second one, whichever
  // order the user chose. Equal values pass.
  if (est_renseigne_double(m.m_fy) && est_renseigne_double(m.m_fu) && m.m_fy > m.m_fu)
    vok_erreur_commande(" Fy > Fu ", erco);
}

}  // namespace

double vok_situation_acier_charpente::limite_elasticite() const { return m_pt_materiau->m_fy; }
vok_materiau& vok_situation_acier_charpente::materiau_proprietaire() const { return *m_pt_materiau; }

void vok_situation_acier_charpente::affectation_coefficients_charpente_ec() {
  const double fy = m_pt_materiau->m_fy;
  m_sigma_lim_traction_els_car = m_sigma_lim_compression_els_car = fy;
  m_sigma_lim_traction_els_qp = m_sigma_lim_compression_els_qp = fy;
  m_sigma_lim_traction_els_fre = m_sigma_lim_compression_els_fre = fy;
  m_coefficient_partiel_elu = 1.0;
  m_module_elasticite = 210000.0;
  // With fy = 355 and fu = 510 the ratio is about 1.437, and the rupture strain below is 15 * 355
  // / 210000, about 0.0254. Since fy is a divisor, it must be set and positive here.
  m_coefficient_contrainte_ult_bil_elu = m_pt_materiau->m_fu / fy;
  m_coefficient_deformation_adm_bil_elu = 1.0;
  // The rupture strains follow the default modulus; a later "MODU" leaves them.
  m_epsilon_rupture_bil_elu = m_epsilon_rupture_pp_elu = 15 * fy / m_module_elasticite;
}

void vok_materiau_acier_charpente::decoder_materiau(bool& erco) {
  vok_decoder_materiau_acier_charpente(*this, erco);
}

void vok_decoder_materiau_acier_charpente(vok_materiau_acier_charpente& m, bool& erco) {
  for (;;) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    if (mot == "TITR") {
      m.decoder_titre_materiau(erco);
    } else if (mot == "FY  " || mot == "FU  ") {
      double& valeur = mot == "FY  " ? m.m_fy : m.m_fu;
      // The strength itself serves as the once-only memory: while it still holds the unset value,
      // the keyword has not been given.
      vok_non_repetition_double(mot, valeur, erco);
      if (!erco) and_lire_reel_d(valeur, erco);
      if (!erco && valeur <= 0)
        vok_erreur_commande(
            mot == "FY  " ? " Attribut FY incorrect : <=0 " : " Attribut FU incorrect : <=0 ", erco);
      if (!erco) vok_assert_intervalle(valeur, 1, vok_resistance_acier_max, sans_blancs_fin(mot), erco);
      if (!erco) loc_controler_fy_fu(m, erco);
    } else if (mot == "SITU") {
      // Situations copy values derived from both strengths. Demanding them first, together with
      // the ban on repeating them, keeps existing situations in step with the material.
      if (!est_renseigne_double(m.m_fy))
        vok_erreur_commande("FY doit etre renseigne avant l option Situation", erco);
      if (!est_renseigne_double(m.m_fu))
        vok_erreur_commande("FU doit etre renseigne avant l option Situation", erco);
      if (erco) return;
      vok_decoder_situation_ajoutee<vok_situation_acier_charpente>(m, erco);
    } else if (mot == "FIN_") {
      vok_controle_mot_fin("FIN_MATE");
      vok_assert_renseigne_chaine(m.get_titre_materiau(), "Titre", erco);
      vok_assert_renseigne_double(m.m_fy, "Fy", erco);
      vok_assert_renseigne_double(m.m_fu, "Fu", erco);
      if (erco) return;
      // This comes after the checks on fy and fu because the default situations are computed from
      // them.
      vok_completer_situations(m, [&m](int type) { m.creer_situation_acier(type); });
      return;
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    if (erco) return;
  }
}

void vok_materiau_acier_charpente::creer_situation_acier(int type_situation) {
  vok_creer_situation_acier<vok_situation_acier_charpente>(*this, type_situation);
}

void vok_materiau_acier_charpente::editer_materiau() {
  editer_titre_materiau();
  utl_02_debut_puce();
  utl_02_ecrire_puce("Fy                   : " + vok_chaine_numerique_double(m_fy));
  utl_02_ecrire_puce("Fu                   : " + vok_chaine_numerique_double(m_fu));
  utl_02_fin_puce();
  editer_situations_materiau();
}

void vok_situation_acier_charpente::editer_situation() {
  editer_titre_situation();
  utl_02_debut_puce();
  editer_lois();
  editer_limites_els();
  editer_valeurs_elu();
  editer_etats_limites();
  utl_02_fin_puce();
}
