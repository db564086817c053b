#pragma once
// Fixture of the verification tests: real materials and sections decoded from a data text
// (their zones handed to the kernel at the end of their blocks), load sets
// filled directly as records, the notes and standard output captured, and the kernel in
// its stop-on-error mode as in a run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "domain/domaine_test.h"
#include "domain/vok_classe_sollicitations.h"
#include "driver/vok_utilit.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_par_parametres.h"
#include "kernel/zn8_sections.h"
#include "report/utl_02_ecriture_resu.h"
#include "support/commandes_test.h"
#include "section/vok_gestion_section.h"
#include "section/vok_gestion_zone.h"
#include "loads/vok_gestion_sollicitations.h"
#include "support/poutre_test.h"
#include "verification/vok_gestion_interactions.h"
#include "verification/vok_gestion_justifications.h"

/// The label of the service situation, as the load sets name it.
inline const std::string serv = "EXPLOITATION_SERVICE";

class justification_test : public domaine_test {
 protected:
  void SetUp() override {
    domaine_test::SetUp();
    vok_gestion_section_reinitialiser();
    vok_gestion_sollicitations_reinitialiser();
    vok_gestion_justifications_reinitialiser();
    vok_gestion_interactions_reinitialiser();
    utl_02_reinitialiser_etat();
    zn8_err_afficher_erreur_et_arreter();
    // The drawings of the diagrams go to a folder of this test's own.
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier / "Svg_calc");
    vok_fixer_noms_fichiers((dossier / "calc.vok").string());
  }
  void TearDown() override {
    unite_fermer(11);
    vok_utilit_reinitialiser();
    std::filesystem::remove_all(dossier);
    vok_gestion_justifications_reinitialiser();
    vok_gestion_sollicitations_reinitialiser();
    vok_gestion_section_reinitialiser();
    utl_02_reinitialiser_etat();
    domaine_test::TearDown();
  }

  /// Runs the "MATE", "SECT", "SOLL", "JUST" and "INTE" commands of `texte` as the main loop does, up to
  /// "FIN_CALC" or the first command error (returned). The notes and the console are
  /// captured from here.
  bool executer(const std::string& texte) {
    donnees(texte + "\nFIN_CALC\n");
    unite_connecter(unite_note_texte, txt);
    unite_connecter(unite_note_html, html);
    utl_02_initialiser_vok(true, true);
    return executer_commandes({{"MATE", vok_decoder_creer_materiau},
                               {"SECT", vok_decoder_creer_section},
                               {"SOLL", vok_decoder_sollicitations},
                               {"JUST", vok_traiter_justifications},
                               {"INTE", vok_traiter_interactions}});
  }

  /// The beam's materials and section, then `suite`; the setup must succeed.
  void poutre(const std::string& suite = "", bool barres_hautes = false) {
    ASSERT_FALSE(executer(materiaux_poutre + section_poutre(barres_hautes) + suite)) << console.str();
  }

  /// A new load set of S1: frame `type_repere` (1 geometric, 2 user, 3 gross section).
  static vok_sollicitations jeu(const std::string& nom, int type_repere = 1) {
    vok_sollicitations s;
    s.m_nom_sollicitations = cadrer(nom, 32);
    s.m_nom_section = cadrer("S1", 32);
    s.m_type_repere = type_repere;
    s.m_les_efforts_etat_limite.creer("m_les_efforts_etat_limite", vok_efforts_etat_limite{});
    return s;
  }

  /// Adds a limit-state block, weighted or not, to the load set.
  static void bloc(vok_sollicitations& s, const std::string& etat, const std::string& situation,
                   bool pondere, const std::vector<vok_effort>& efforts) {
    vok_efforts_etat_limite b;
    b.m_nom_section = s.m_nom_section;
    b.m_label_etat_limite = cadrer(etat, 32);
    b.m_label_situation = cadrer(situation, 32);
    b.m_etat_limite_pondere = pondere;
    b.m_les_efforts.creer("m_les_efforts", vok_effort{});
    for (const vok_effort& e : efforts) b.m_les_efforts.ajouter(e);
    s.m_les_efforts_etat_limite.ajouter(b);
  }

  /// One effort: label "G", "Q" or "GQ", title, N (MN), My and Mz (MN.m).
  static vok_effort effort(const std::string& label, const std::string& titre, double n, double my,
                           double mz = 0.0) {
    vok_effort e;
    e.m_label_effort = cadrer(label, 32);
    e.m_titre = cadrer(titre, 160);
    e.m_nom_section = cadrer("S1", 32);
    e.m_n = n;
    e.m_my = my;
    e.m_mz = mz;
    e.m_numero_phase = 1;  // a load set without phases holds its efforts in phase 1
    return e;
  }

  /// Registers the load set.
  static void enregistrer(const vok_sollicitations& s) {
    zal_vector& l = vok_gestion_sollicitations().vok_mod_les_sollicitations;
    if (!l.cree()) l.creer("Vok_Mod_Les_sollicitations", vok_sollicitations{});
    l.ajouter(s);
  }

  /// A load set `nom` of one weighted ultimate block with one G effort titled `titre`.
  static void jeu_elu(const std::string& nom, const std::string& titre, double n, double my) {
    vok_sollicitations s = jeu(nom);
    bloc(s, "ELU_DURABLE", "EXPLOITATION_SERVICE", true, {effort("G", titre, n, my)});
    enregistrer(s);
  }

  /// The lines of standard output that the verification writes (the echo of the data
  /// left out): blank lines of the blocks, limit-state lines, result lines.
  std::vector<std::string> resultats() const {
    std::vector<std::string> r;
    for (const std::string& l : lignes(console))
      if (l == "   " || l.starts_with("  Etat limite") || l.starts_with(" ==>")) r.push_back(l);
    return r;
  }

  /// The lines of standard output, of the text note.
  std::vector<std::string> lignes_console() const { return lignes(console); }
  std::vector<std::string> lignes_note() const { return lignes(txt); }

  /// True when some line of `l` holds `texte`.
  static bool contient_texte(const std::vector<std::string>& l, const std::string& texte) {
    for (const std::string& ligne : l)
      if (ligne.find(texte) != std::string::npos) return true;
    return false;
  }

  std::ostringstream txt;
  std::ostringstream html;
  /// The folder of the run's files: the drawing folder "Svg_calc" is in it.
  const std::filesystem::path dossier =
      std::filesystem::temp_directory_path() / ("vok_justification_" + std::to_string(::getpid()));
};
