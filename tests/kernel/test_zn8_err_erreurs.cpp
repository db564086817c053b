/*
 * Checks how a failure passes through err_traiter: its code is recorded under the name of the
 * reporting procedure, then the status goes back to the caller, sometimes with another code. A
 * failure handed up through several procedures leaves one entry for each, innermost first, and
 * zn8_err_consulter reads them by rank from 1. In stop mode err_traiter also writes two lines to
 * the console and throws arret_fatal, unless the pair of procedure and code is tolerated.
 */
#include "kernel/zn8_err_erreurs.h"

#include "base/arret.h"
#include "kernel/zn8_sections.h"
#include "noyau_test.h"
#include "support/arret.h"

namespace {

using err_test = noyau_test;

TEST_F(err_test, symbolic_names) {
  struct cas {
    int code;
    const char* nom;
  };
  // ERR_NON_CONNUE is both the name of 40020 and the answer for a code without a name. Even 0, the
  // code of success, gets it, so the name alone does not tell whether an operation failed.
  const cas table[] = {
      {40000, "ERR_INTERNE"},
      {40010, "ERR_ALLOC"},
      {40020, "ERR_NON_CONNUE"},
      {40030, "ERR_FICHIER_TRACE"},
      {43060, "ERR_NON_LOI"},
      {45080, "ERR_NON_ZONE"},
      {47040, "ERR_NON_SECTION"},
      {49010, "ERR_EPSILON_LIM"},
      {49020, "ERR_EQUILIBRE"},
      {50030, "ERR_NON_POINT_EXT"},
      {54060, "ERR_CABLE_INACTIF"},
      {56030, "ERR_INT_MAX_APPROX"},
      {50040, "ERR_DOMAINE_DGI_DEGENERE"},
      {50050, "ERR_ORDRE_PTS_DGI"},
      {50060, "ERR_DOMAINE_DGI_HORS_ECHELLE"},
      {0, "ERR_NON_CONNUE"},
      {12, "ERR_NON_CONNUE"},
  };
  for (const auto& c : table) EXPECT_EQ(zn8_err_nom_erreur(c.code), c.nom) << c.code;
}

TEST_F(err_test, every_named_code_of_the_families_has_its_own_name) {
  int nommes = 0;
  // Steps of ten visit 40000, 40010 and so on up to 56030; 40020 is not counted, since its name is
  // the fallback itself.
  for (int code = 40000; code <= 56030; code += 10)
    if (zn8_err_nom_erreur(code) != "ERR_NON_CONNUE") ++nommes;
  // 62, and the diagram's domain reduced to a point or a segment, its points out of order and
  // its domain below the scale it resolves.
  EXPECT_EQ(nommes, 65);
}

TEST_F(err_test, allocation_codes_reach_the_caller_as_internal) {
  ier = {err_alloc, 7};
  err_traiter("GBD_LOI_Copier", ier);
  EXPECT_EQ(ier, (zn8_statut{40000, 7}));
  ier = {err_dimen, 0};
  err_traiter("LOC_Optimiser_1", ier);
  // Only the code handed back becomes 40000. The record keeps the original ones, 40010 and 40020,
  // so the cause can still be read there.
  EXPECT_EQ(ier[0], 40000);

  std::string nom, nom_erreur;
  int code = 0;
  zn8_err_consulter(1, nom, nom_erreur, &code);
  EXPECT_EQ(nom, cadrer("GBD_LOI_Copier", 31));
  EXPECT_EQ(nom_erreur, "ERR_ALLOC");
  EXPECT_EQ(code, 40010);
  zn8_err_consulter(2, nom, nom_erreur, &code);
  EXPECT_EQ(nom_erreur, "ERR_NON_CONNUE");
  EXPECT_EQ(code, 40020);
}

TEST_F(err_test, names_are_stored_on_31_characters) {
  ier = {err_equilibre_fluage, 0};
  err_traiter("ZN8_Solliciter_Permanent_Section", ier);
  std::string nom, nom_erreur;
  zn8_err_consulter(1, nom, nom_erreur);
  // The name given has 32 characters, one too many, so its final n is lost.
  EXPECT_EQ(nom, "ZN8_Solliciter_Permanent_Sectio");
}

TEST_F(err_test, the_record_keeps_the_first_fifty_failures) {
  for (int i = 1; i <= 51; ++i) {
    // The 51st failure has another code and another name, so that it would show if it replaced
    // entry 50.
    ier = {i <= 50 ? err_non_zone : err_non_point, i};
    err_traiter(std::string("P") += std::to_string(i), ier);
  }
  EXPECT_EQ(zn8_err_nbre_messages(), 50);
  std::string nom, nom_erreur;
  int code = 0;
  zn8_err_consulter(50, nom, nom_erreur, &code);
  EXPECT_EQ(sans_blancs_fin(nom), "P50");
  EXPECT_EQ(code, err_non_zone);
  EXPECT_EQ(ier[0], err_non_point);  // the caller still receives the 51st

  // The ranks just outside 1 to 50 give a blank name and code 0. The name still holds P50 and the
  // code is set to -1 beforehand, which proves that both are written.
  for (int rang : {0, 51}) {
    code = -1;
    zn8_err_consulter(rang, nom, nom_erreur, &code);
    EXPECT_EQ(sans_blancs_fin(nom), "");
    EXPECT_EQ(code, 0);
  }
}

TEST_F(err_test, emptying_keeps_the_entries_but_not_the_count) {
  ier = {err_non_zone, 3};
  err_traiter("A", ier);
  // Only the count goes back to 0, and reading by rank does not check it: a reader must bound the
  // rank by zn8_err_nbre_messages to avoid stale entries.
  zn8_err_effacer();
  EXPECT_EQ(zn8_err_nbre_messages(), 0);
  std::string nom, nom_erreur;
  zn8_err_consulter(1, nom, nom_erreur);
  EXPECT_EQ(sans_blancs_fin(nom), "A");  // what an earlier operation left there
}

TEST_F(err_test, without_stop_mode_a_failure_only_records) {
  zn8_creer_section(1, ier);
  zn8_creer_section(1, ier);
  EXPECT_EQ(ier, (zn8_statut{err_sect_existe, 1}));
  EXPECT_EQ(enregistrement(),
            (entrees_erreur{{"GBD_SECT_LST_Ajouter", 47030}, {"ZN8_Creer_Section", 47030}}));
  EXPECT_EQ(console.str(), "");
}

TEST_F(err_test, stop_mode_writes_two_lines_and_ends_the_run_with_status_1) {
  zn8_err_afficher_erreur_et_arreter();
  double y = 0, z = 0, a = 0;
  // Section 4 does not exist. The run ends at the innermost procedure that reports it, so the
  // console names the list search and not the function called here.
  attendre_arret([&] { zn8_lire_repere_sollicitation(4, y, z, a, ier); });
  EXPECT_EQ(console.str(),
            " Erreur dans Procedure :GBD_SECT_LST_Chercher\n"
            " Erreur : " +
                cadrer("ERR_NON_SECTION", 50) + "\n");
}

TEST_F(err_test, stop_mode_lets_the_handled_pairs_through) {
  zn8_err_afficher_erreur_et_arreter();
  struct cas {
    const char* procedure;
    int code;
  };
  // The third row repeats the first with trailing blanks: they do not count when the procedure
  // name is compared.
  const cas toleres[] = {
      {"ZN8_Solliciter_Section", err_equilibre},    {"ZN8_Solliciter_Section", err_epsilon_lim},
      {"ZN8_Solliciter_Section   ", err_equilibre}, {"LOC_Optimiser_2", err_echec_optim},
      {"ZN8_Dimensionner", err_dim_aciers},         {"LOC_Init_C_Remplissage", err_dim_aciers},
      {"LOC_Chercher_Point", err_non_point_ext},    {"DGI_Interaction", err_non_point_int},
  };
  for (const auto& c : toleres) {
    // Emptied so that each pair is judged as the first failure of its operation.
    zn8_err_effacer();
    ier = {c.code, 0};
    EXPECT_NO_THROW(err_traiter(c.procedure, ier)) << c.procedure;
    EXPECT_EQ(ier[0], c.code);
  }
  // Procedure and code must match together: err_equilibre passes from ZN8_Solliciter_Section but
  // stops the run from ZN8_Diagramme_Interaction.
  const cas arretes[] = {
      {"ZN8_Solliciter_Section", err_non_section},
      {"LOC_Init_C_Remplissage", err_echec_optim},
      {"LOC_Optimiser_1", err_dim_aciers},
      {"ZN8_Diagramme_Interaction", err_equilibre},
  };
  for (const auto& c : arretes) {
    zn8_err_effacer();
    ier = {c.code, 0};
    EXPECT_THROW(err_traiter(c.procedure, ier), arret_fatal) << c.procedure;
  }
}

TEST_F(err_test, stop_line_names_the_first_failure_of_the_operation) {
  zn8_err_afficher_erreur_et_arreter();
  ier = {err_equilibre, 0};
  err_traiter("ZN8_Solliciter_Section", ier);
  ier = {err_alloc, 0};
  // The tolerated failure before this one stays first in the record. The stop therefore shows the
  // procedure failing now, its name uncut, with the error name of the first entry, and the status
  // takes that first code instead of 40000.
  EXPECT_THROW(err_traiter("Plus_Loin_Avec_Un_Nom_De_Plus_De_31_Caracteres", ier), arret_fatal);
  EXPECT_EQ(ier[0], err_equilibre);
  EXPECT_EQ(console.str(),
            " Erreur dans Procedure :Plus_Loin_Avec_Un_Nom_De_Plus_De_31_Caracteres\n"
            " Erreur : " +
                cadrer("ERR_EQUILIBRE", 50) + "\n");
}

}  // namespace
