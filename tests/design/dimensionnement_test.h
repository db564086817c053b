#pragma once
// Fixture of the design tests: real materials, sections and load sets decoded from a data
// text (the zones handed to the kernel), the notes and standard output captured, and the
// kernel in its stop-on-error mode as in a run.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "design/vok_gestion_dimensionnement.h"
#include "domain/domaine_test.h"
#include "domain/vok_classe_nom.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_etats.h"
#include "kernel/zn8_noyau.h"
#include "kernel/zn8_zones.h"
#include "loads/vok_gestion_sollicitations.h"
#include "report/utl_02_ecriture_resu.h"
#include "section/vok_gestion_section.h"
#include "section/vok_gestion_zone.h"
#include "support/commandes_test.h"
#include "support/poutre_test.h"

class dimensionnement_test : public domaine_test {
 protected:
  void SetUp() override {
    domaine_test::SetUp();
    vok_gestion_section_reinitialiser();
    vok_gestion_sollicitations_reinitialiser();
    vok_gestion_dimensionnement_reinitialiser();
    utl_02_reinitialiser_etat();
    zn8_err_afficher_erreur_et_arreter();
  }
  void TearDown() override {
    vok_gestion_dimensionnement_reinitialiser();
    vok_gestion_sollicitations_reinitialiser();
    vok_gestion_section_reinitialiser();
    utl_02_reinitialiser_etat();
    domaine_test::TearDown();
  }

  /// Runs the "MATE", "SECT", "SOLL" and "DIME" commands of `texte` as the main loop
  /// does, up to "FIN_CALC" or the first command error (returned). The notes and the
  /// console are captured from here.
  bool executer(const std::string& texte) {
    donnees(texte + "\nFIN_CALC\n");
    unite_connecter(unite_note_texte, txt);
    unite_connecter(unite_note_html, html);
    utl_02_initialiser_vok(true, true);
    return executer_commandes({{"MATE", vok_decoder_creer_materiau},
                               {"SECT", vok_decoder_creer_section},
                               {"SOLL", vok_decoder_sollicitations},
                               {"DIME", vok_traiter_dimensionnement}});
  }

  /// The beam's materials and section, then `suite`; the setup must succeed.
  void poutre(const std::string& suite = "", bool barres_hautes = false) {
    ASSERT_FALSE(executer(materiaux_poutre + section_poutre(barres_hautes) + suite)) << console.str();
  }

  /// The three vectors of a command, created as the command creates them.
  static void creer_vecteurs() { vok_creer_vecteurs_dimensionnement(); }

  /// The values of a vector of fill coefficients.
  static std::vector<double> valeurs(const zal_vector& v) {
    std::vector<double> r;
    for (int i = 1; i <= v.nombre(); ++i) r.push_back(v.consulter<vok_double>(i).m_double);
    return r;
  }

  /// The bar zone `nom` of the section S1.
  static vok_ferraillage& ferraillage(const std::string& nom) {
    auto* zone = dynamic_cast<vok_ferraillage*>(vok_get_pt_nom_zone_section(s1(), cadrer(nom, 32)));
    EXPECT_NE(zone, nullptr) << nom;
    return *zone;
  }

  /// Sets the kernel's fill coefficient and matter proportion (m2) of the bar zone `nom`.
  static void fixer_zone(const std::string& nom, double c_remplissage, double p_matiere) {
    const vok_ferraillage& zone = ferraillage(nom);
    zn8_statut ier{};
    zn8_fixer_param_zone(zone.get_numero_section_zn8(), zone.get_numero_zone_zn8(), p_matiere, p_matiere,
                         ier);
    zn8_fixer_c_remplissage(zone.get_numero_section_zn8(), zone.get_numero_zone_zn8(), c_remplissage,
                            ier);
    ASSERT_EQ(ier[0], 0);
  }

  /// The kernel's fill coefficient of the bar zone `nom`.
  static double c_remplissage(const std::string& nom) {
    const vok_ferraillage& zone = ferraillage(nom);
    double c = 0;
    zn8_statut ier{};
    zn8_lire_c_remplissage(zone.get_numero_section_zn8(), zone.get_numero_zone_zn8(), c, ier);
    return c;
  }

  static std::string s1() { return cadrer("S1", 32); }

  /// Whether every saved kernel state 1 .. n of S1 is gone: deleting it is refused.
  static bool etats_supprimes(int n) {
    const int num_section_zn8 = vok_get_numero_zn8_section(s1());
    zn8_noyau().err.glob_afficher_erreur_et_arreter = false;
    bool supprimes = true;
    for (int s = 1; s <= n; ++s) {
      zn8_statut ier{};
      zn8_supprimer_etat(num_section_zn8, s, ier);
      supprimes = supprimes && ier[0] == err_non_etat;
    }
    zn8_err_afficher_erreur_et_arreter();
    return supprimes;
  }

  /// The lines of standard output, of the text note.
  std::vector<std::string> lignes_console() const { return lignes(console); }
  std::vector<std::string> lignes_note() const { return lignes(txt); }

  /// The position of the first line of `l` that holds `texte`, from `debut` on; -1 when none.
  static int position(const std::vector<std::string>& l, const std::string& texte, int debut = 0) {
    for (int i = debut; i < static_cast<int>(l.size()); ++i)
      if (l[static_cast<std::size_t>(i)].find(texte) != std::string::npos) return i;
    return -1;
  }
  /// The number of lines of `l` that hold `texte`.
  static int occurrences(const std::vector<std::string>& l, const std::string& texte) {
    int n = 0;
    for (const std::string& ligne : l) n += ligne.find(texte) != std::string::npos ? 1 : 0;
    return n;
  }

  std::ostringstream txt;
  std::ostringstream html;
};
