/*
 * These tests feed "SOLL" data texts to the command decoder and compare the records it builds, the
 * lines it writes to the error file and the effort lists computed from the records. Most tests go
 * from a text through the fixture's `executer` family to `soll()`, which returns the stored set,
 * and to `erreurs_commande()`. The effort-list tests skip the decoder and put hand-made records
 * straight into the run's state, so they can use figures and mixtures of kinds that a text would
 * not reach. Both ways share one global state, so a table-driven test that runs commands or loads
 * records calls `recommencer()` before each case.
 */
#include "loads/vok_gestion_sollicitations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "loads/sollicitations_test.h"
#include "support/arret.h"

namespace {

// The header's inline string is defined earlier in this translation unit, so it is already
// initialised when this copy is made at start-up.
const std::string erreur = entete_erreur;

// ---------------------------------------------------------------------------------
// The command

TEST_F(sollicitations_test, load_sets_of_the_same_name_belong_to_their_own_section) {
  // Two sections each receive a set called S1 in the same run, and neither is refused: a set is
  // identified by its section together with its name, not by its name alone.
  EXPECT_FALSE(executer_ba(
      "SOLL S1 SECT POUTRE TITR 'a' REPE GEOM ETAT ELU DURA SITU SERV POND EFFO G MY 0.1 FIN_EFFO "
      "FIN_ETAT FIN_SOLL\n"
      "SOLL S1 SECT POTEAU TITR 'b' REPE GEOM ETAT ELU DURA SITU SERV POND EFFO G MY 0.2 FIN_EFFO "
      "FIN_ETAT FIN_SOLL\n"));
  // The key joins the bare section name, an underscore and the set's name padded to 32: "POUTRE_"
  // takes 7 characters and S1 padded takes 32, so 39 are filled and the rest of the 65 are blanks.
  // The size leaves room for two full names, 32 + 1 + 32.
  EXPECT_EQ(soll("S1", "POUTRE").m_nom_section_sollicitations, cadrer("POUTRE_" + l32("S1"), 65));
  EXPECT_EQ(soll("S1", "POTEAU").m_titre, cadrer("b", 80));
  EXPECT_FALSE(soll("S1", "POUTRE").m_est_phasee);

  // This second text holds no material or section. It relies on POUTRE and its S1 still being
  // registered from the first run, so a `recommencer()` here would remove the very duplicate that
  // has to be refused.
  EXPECT_TRUE(executer("SOLL S1 SECT POUTRE TITR 'c' FIN_SOLL\n"));
  EXPECT_EQ(erreurs_commande(), (std::vector<std::string>{
                                    erreur, ligne("Sollicitations : S1 deja definies pour : POUTRE")}));
}

TEST_F(sollicitations_test, the_head_refuses_an_unknown_section_and_a_word_other_than_sect) {
  struct cas {
    const char* donnees;
    std::string message;
  };
  // A keyword is reported by its first four characters. In the last row the word standing where
  // SECT is due is the section name itself, so POUTRE appears as POUT in the message.
  const cas table[] = {
      {"SOLL L1 SECT PONT TITR 'a' FIN_SOLL", ligne("Section non definie :PONT")},
      {"SOLL L1 SECTION POUTRE FIN_SOLL", ligne(" Mot clef  SECT incorrect dans ce contexte")},
      {"SOLL L1 POUTRE FIN_SOLL", ligne(" Mot clef  POUT incorrect dans ce contexte")},
  };
  for (const cas& c : table) {
    recommencer();
    // This row is the accepted spelling among refused ones, so it leaves the common checks. Its
    // set has neither title nor frame, which the final checks report, so the error lines say
    // nothing about the head; that the set exists shows the head was read and the set registered
    // before those checks.
    if (std::string(c.donnees).find("SECTION") != std::string::npos) {
      // "SECTION" counts by its first four characters: the head is accepted.
      executer_ba(c.donnees);
      EXPECT_TRUE(vok_existe_sollicitations(l32("POUTRE"), l32("L1")));
      continue;
    }
    EXPECT_TRUE(executer_ba(c.donnees)) << c.donnees;
    EXPECT_EQ(erreurs_commande(), (std::vector<std::string>{erreur, c.message})) << c.donnees;
    // A fault in the head leaves nothing behind: the set is not registered, unlike one whose fault
    // comes later in its block.
    EXPECT_FALSE(vok_existe_sollicitations(l32("POUTRE"), l32("L1")));
  }
}

TEST_F(sollicitations_test, a_word_beginning_phas_after_the_section_makes_the_load_set_phased) {
  for (const char* mot : {"PHAS", "PHASEE", "PHASAGE"}) {
    recommencer();
    // The text holds no limit-state block, which the final checks refuse, so the returned flag is
    // of no use here and is ignored. The set and its phased mark are in place before those checks
    // run.
    executer_ba(std::string("SOLL L1 SECT POUTRE ") + mot + " TITR 'a' REPE GEOM FIN_SOLL");
    EXPECT_TRUE(soll().m_est_phasee) << mot;
    EXPECT_TRUE(vok_gestion_sollicitations().vok_mod_sollicitation_phasee);
  }
  recommencer();
  executer_ba("SOLL L1 SECT POUTRE TITR 'a' FIN_SOLL");
  EXPECT_FALSE(vok_gestion_sollicitations().vok_mod_sollicitation_phasee);
}

TEST_F(sollicitations_test, the_user_frame_keeps_its_angle_in_degrees_and_gives_it_in_radians) {
  // `soll_ba` already opens the block with "REPE GEOM", which is why this line counts as a second
  // frame. The first frame must stay untouched by the refused one.
  soll_ba("REPE Y 0.1 Z 0.2 ANGLE 30");  // a second "REPE": refused
  const vok_sollicitations& s = soll();
  EXPECT_EQ(s.m_type_repere, 1);  // the "GEOM" of the block's start
  EXPECT_EQ(erreurs_commande(), (std::vector<std::string>{erreur, ligne("Repere deja defini")}));

  recommencer();
  executer_ba("SOLL L1 SECT POUTRE TITR 'a' REPE Y 0.1 Z 0.2 ANGL 30 FIN_SOLL");
  const vok_sollicitations& u = soll();
  EXPECT_EQ(u.m_type_repere, 2);
  // Reals are read in single precision and then widened, so 0.1 in the data becomes
  // 0.10000000149..., not the double 0.1. Comparing with `double(0.1f)` lets the test ask for
  // exact equality; 30 below has no such gap, being exact in both precisions.
  EXPECT_EQ(u.m_y, double(0.1f));
  EXPECT_EQ(u.m_z, double(0.2f));
  EXPECT_EQ(u.m_alpha, 30.0);
  // The set keeps the 30 degrees as typed, while the run's current frame holds 30 x pi / 180 =
  // 0.5235987755982988. The getter further down also answers in radians, so a caller must not
  // convert a second time.
  EXPECT_EQ(vok_gestion_sollicitations().vok_mod_repere_defini[2], 0.5235987755982988);
  EXPECT_EQ(vok_gestion_sollicitations().vok_mod_type_repere, 2);
  double y = 0, z = 0, alpha = 0;
  vok_get_repere_chargement_sollicitations(l32("POUTRE"), l32("L1"), y, z, alpha);
  EXPECT_EQ(y, double(0.1f));
  EXPECT_EQ(alpha, 0.5235987755982988);

  for (const char* repere : {"BRUT", "GEOM"}) {
    recommencer();
    executer_ba(std::string("SOLL L1 SECT POUTRE TITR 'a' REPE ") + repere + " FIN_SOLL");
    EXPECT_EQ(soll().m_type_repere, std::string(repere) == "BRUT" ? 3 : 1);
    // The largest finite double marks a coordinate that was never given. GEOM (type 1) and BRUT
    // (type 3) carry no origin or angle of their own, so these fields must not enter a computation
    // as they stand; only the user frame (type 2) fills them.
    EXPECT_EQ(soll().m_y, 1.7976931348623157e308);
    EXPECT_EQ(soll().m_alpha, 1.7976931348623157e308);
  }
}

TEST_F(sollicitations_test, frame_words_y_and_z_are_whole_words) {
  // The message shows the word cut or padded to four characters: YY is followed by two blanks of
  // padding and the blank of the sentence, ALPHA loses its last letter. Y and Z are compared
  // whole, so a longer word that begins with them is not taken for them.
  const std::pair<const char*, std::string> table[] = {
      {"REPE YY 0.1 Z 0.2 ANGL 30", ligne(" Mot clef  YY   incorrect dans ce contexte")},
      {"REPE Y 0.1 ZZ 0.2 ANGL 30", ligne(" Mot clef  ZZ   incorrect dans ce contexte")},
      {"REPE Y 0.1 Z 0.2 ALPHA 30", ligne(" Mot clef  ALPH incorrect dans ce contexte")},
      {"REPE LOCAL", ligne(" Mot clef  LOCA incorrect dans ce contexte")},
  };
  for (const auto& [repere, message] : table) {
    recommencer();
    EXPECT_TRUE(executer_ba(std::string("SOLL L1 SECT POUTRE TITR 'a' ") + repere + " FIN_SOLL"));
    EXPECT_EQ(erreurs_commande(), (std::vector<std::string>{erreur, message})) << repere;
  }
}

TEST_F(sollicitations_test, prestress_options_are_refused_on_a_reinforced_section_before_their_words) {
  // The two words are not read: "TOTA" is then refused as a keyword of the block... which
  // is not reached, the command having stopped.
  EXPECT_TRUE(soll_ba("PREC TOTA POST"));
  // A single line is expected although the block has no limit state: the command stops at this
  // fault, and the final checks that would report the missing item are not reached.
  EXPECT_EQ(erreurs_commande(),
            (std::vector<std::string>{
                erreur, ligne(" option precontrainte incorrecte pour section non precontrainte")}));
  recommencer();
  soll_ba("ETAT ELU DURA SITU SERV POND EFFO G MY 0.1 FIN_EFFO FIN_ETAT");
  // Both prestress marks are true on a set that never mentions prestress. They are starting
  // values, not a sign that the section holds cables, so code that reads them has to know the kind
  // of section by other means.
  EXPECT_TRUE(soll().m_est_precontrainte_iso_incluse);
  EXPECT_TRUE(soll().m_est_precontrainte_postendue);
  EXPECT_TRUE(vok_est_precontrainte_iso_incluse(l32("POUTRE"), l32("L1")));
}

TEST_F(sollicitations_test, the_final_checks_report_every_missing_item_under_one_header) {
  struct cas {
    const char* corps;
    std::vector<std::string> lignes;
  };
  // Missing items are gathered and reported together, as in the first row, while a wrong or
  // repeated keyword stops the command at once and hides what else is missing. In the second row
  // the ETAT inside the POND block only names the entry to weight and does not count as a limit
  // state. The repeated-title line starts with eight blanks instead of six, so it is written out
  // here rather than built by `ligne`.
  const cas table[] = {
      {"ETAT ELU DURA SITU SERV POND EFFO G MY 0.1 FIN_EFFO FIN_ETAT",
       {erreur, ligne("Titre: non renseigne(e)"), ligne("REPERE: non renseigne(e)")}},
      {"TITR 'a' REPE GEOM POND ETAT ELU DURA SITU SERV EFFO G FAVO 1 DEFA 1.35 FIN_POND",
       {erreur, ligne("Aucun etat limite defini")}},
      {"TITR 'a' TITR 'b'", {erreur, "        - Repetition interdite du mot clef:TITR"}},
      {"TITR 'a' CHARGE", {erreur, ligne(" Mot clef  CHAR incorrect dans ce contexte")}},
  };
  for (const cas& c : table) {
    recommencer();
    EXPECT_TRUE(executer_ba(std::string("SOLL L1 SECT POUTRE ") + c.corps + " FIN_SOLL")) << c.corps;
    EXPECT_EQ(erreurs_commande(), c.lignes) << c.corps;
  }
}

// ---------------------------------------------------------------------------------
// Limit-state blocks and efforts

TEST_F(sollicitations_test, limit_state_and_situation_phrases_give_their_labels) {
  struct cas {
    const char* phrase;
    const char* label;  // "" when refused
  };
  // ELS goes with CARA, FREQ or QUAS and ELU with DURA or ACCI; crossing the two groups is
  // refused, as "ELU CARA" and "ELS DURA" show. Longer forms such as FREQUENT or DURABLE give the
  // same labels as the four-letter words, and the two spellings that begin with ELS_N both lead to
  // the labels ending in _NF.
  const cas etats[] = {
      {"ELS CARA", "ELS_CAR"},
      {"ELS FREQUENT", "ELS_FRE"},
      {"ELS QUAS", "ELS_QP"},
      {"ELS_NF CARA", "ELS_CAR_NF"},
      {"ELS_NON_FISSURE CARA", "ELS_CAR_NF"},
      {"ELS_NF QUAS", "ELS_QP_NF"},
      {"ELU DURABLE", "ELU_DURABLE"},
      {"ELU ACCIDENTELLE", "ELU_ACCIDENT"},
      {"ELSX CARA", ""},
      {"ELU CARA", ""},
      {"ELS DURA", ""},
  };
  for (const cas& c : etats) {
    // The phrase alone is handed to the decoder, without any command around it: the function reads
    // from the current data and reports through `erco`, so no section or load set is needed.
    donnees(std::string(c.phrase) + "\n");
    std::string label;
    bool erco = false;
    vok_decoder_etat_limite(label, erco);
    // An empty label in the table stands for a refusal, so one column holds both outcomes. After a
    // refusal the label is not compared, since it carries no result.
    EXPECT_EQ(erco, *c.label == '\0') << c.phrase;
    if (!erco) {
      EXPECT_EQ(label, l32(c.label)) << c.phrase;
    }
  }
  // EXPL is an optional lead-in: SERV alone and EXPL SERV give the same label, and before ACCI the
  // word leaves no trace in it. It needs a situation after it, so "EXPL EXPL" is refused, and DURA
  // belongs to limit states, not to situations.
  const cas situations[] = {
      {"EXPL SERV", "EXPLOITATION_SERVICE"},
      {"SERV", "EXPLOITATION_SERVICE"},
      {"EXPLOITATION SERVICE", "EXPLOITATION_SERVICE"},
      {"EXPL ACCI", "ACCIDENT"},
      {"INFI", "EXPLOITATION_INFINIE"},
      {"CONSTRUCTION", "CONSTRUCTION"},
      {"SEIS", "SEISME"},
      {"EXPL EXPL", ""},
      {"DURA", ""},
  };
  for (const cas& c : situations) {
    donnees(std::string(c.phrase) + "\n");
    std::string label;
    bool erco = false;
    vok_decoder_situation(label, erco);
    EXPECT_EQ(erco, *c.label == '\0') << c.phrase;
    if (!erco) {
      EXPECT_EQ(label, l32(c.label)) << c.phrase;
    }
  }
}

TEST_F(sollicitations_test, a_block_is_read_with_its_labels_weighting_and_single_phase) {
  // The two blocks differ in their weighting word. A_PONDERER leaves the mark false, meaning that
  // the factors are still to be applied when the lists are built; PONDERE sets it, meaning that
  // the typed values already include them. That is also why the combined kind GQ is accepted in
  // the second block only.
  EXPECT_FALSE(soll_ba(
      "ETAT ELS CARA SITU INFI A_PONDERER EFFO G TITR 'g' N 0.5 MY 0.1 MZ -0.2 FIN_EFFO FIN_ETAT\n"
      "ETAT ELU DURA SITU EXPL SERV PONDERE EFFO G MY 0.1 FIN_EFFO EFFO GQ MY 0.3 FIN_EFFO FIN_ETAT\n"));
  const vok_sollicitations& s = soll();
  ASSERT_EQ(s.m_les_efforts_etat_limite.nombre(), 2);
  // Lists are read from 1. The block has to be taken by reference, because the test further down
  // compares the address of the phase stored inside it with the pointer kept by the effort.
  const auto& b1 = s.m_les_efforts_etat_limite.consulter<vok_efforts_etat_limite>(1);
  EXPECT_EQ(b1.m_label_etat_limite, l32("ELS_CAR"));
  EXPECT_EQ(b1.m_label_situation, l32("EXPLOITATION_INFINIE"));
  EXPECT_FALSE(b1.m_etat_limite_pondere);
  EXPECT_EQ(b1.m_nom_section, l32("POUTRE"));
  EXPECT_EQ(b1.m_les_efforts.label(), l32("EXPLOITATION_INFINIE") + "m_les_efforts");
  // A set that is not phased still gets one phase, created by the decoder with a fixed title. Each
  // effort therefore has a phase number and a phase to point to, and the lists can select by phase
  // in both kinds of set.
  ASSERT_EQ(b1.m_les_phases.nombre(), 1);
  EXPECT_EQ(b1.m_les_phases.consulter<vok_phase>(1).m_le_titre_phase, cadrer("Phase initiale", 80));
  const auto& e = b1.m_les_efforts.consulter<vok_effort>(1);
  EXPECT_EQ(e.m_titre, cadrer("g", 160));
  EXPECT_EQ(e.m_label_effort, l32("G"));
  EXPECT_EQ(e.m_n, double(0.5f));
  EXPECT_EQ(e.m_my, double(0.1f));
  EXPECT_EQ(e.m_mz, double(-0.2f));
  EXPECT_EQ(e.m_numero_phase, 1);
  // The effort does not own its phase: it points into the list held by its own block. Whoever
  // moves or rebuilds that phase list has to set these pointers again.
  EXPECT_EQ(e.m_pt_phase_courante, &b1.m_les_phases.consulter<vok_phase>(1));
  EXPECT_FALSE(est_renseigne_chaine(e.m_nom_zone_repere_brut));
  EXPECT_TRUE(vok_est_etat_limite_pondere(l32("POUTRE"), l32("L1"), 2));
  EXPECT_EQ(s.m_les_efforts_etat_limite.consulter<vok_efforts_etat_limite>(2).m_les_efforts.nombre(), 2);
}

TEST_F(sollicitations_test, block_and_effort_errors) {
  struct cas {
    const char* bloc;
    std::vector<std::string> lignes;
  };
  const std::string g = "EFFO G MY 0.1 FIN_EFFO ";
  // Checks made at the end of a block add up under one header: an empty block gives three lines, a
  // block with Q alone gives two because one effort does exist. In the REPE row, INF is a real
  // zone of POUTRE, but a group of bars, and only a contour or a profile can lend its frame.
  // Literals are split after the escaped bytes because a following letter such as f would be read
  // as one more hexadecimal digit.
  const cas table[] = {
      {"ETAT ELU DURA SITU SERV A_PO EFFO Q MY 0.1 FIN_EFFO FIN_ETAT",
       {erreur,
        ligne("Aucun Effort de type G ou P d\xEF\xBF\xBD"
              "fini"),
        ligne("Section BA : Aucun effort de type G  defini")}},
      {"ETAT ELU DURA SITU SERV A_PO FIN_ETAT",
       {erreur, ligne("Aucun effort defini"),
        ligne("Aucun Effort de type G ou P d\xEF\xBF\xBD"
              "fini"),
        ligne("Section BA : Aucun effort de type G  defini")}},
      {"ETAT ELU DURA SITU SERV A_PO EFFO G N 1 N 2 FIN_EFFO FIN_ETAT",
       {erreur, ligne("Repetition de l effort N")}},
      {"ETAT ELU DURA SITU SERV A_PO EFFO G MY 1 MY 2 FIN_EFFO FIN_ETAT",
       {erreur, ligne("Repetition de l effort My")}},
      {"ETAT ELU DURA SITU SERV A_PO EFFO G TITR 'a' FIN_EFFO FIN_ETAT",
       {erreur, ligne("Aucun effort defini")}},
      {"ETAT ELU DURA SITU SERV A_PO EFFO G TITR 'a' TITR 'b' FIN_EFFO FIN_ETAT",
       {erreur, ligne("Repetition de titre")}},
      {"ETAT ELU DURA SITU SERV A_PO EFFO P N 1 FIN_EFFO FIN_ETAT",
       {erreur, ligne("Effort P incorrect pour une section non precontrainte : " + l32("P"))}},
      {"ETAT ELU DURA SITU SERV A_PO EFFO GQ N 1 FIN_EFFO FIN_ETAT",
       {erreur, ligne("Type d effort incorrect pour Etat limite non pondere : " + l32("GQ"))}},
      {"ETAT ELU DURA SITU SERV A_PO EFFO X N 1 FIN_EFFO FIN_ETAT",
       {erreur, ligne("Type d effort incorrect: " + l32("X"))}},
      {"ETAT ELU DURA SITU SERV A_PO EFFO GP N 1 FIN_EFFO FIN_ETAT",
       {erreur, ligne("Effort P incorrect pour une section non precontrainte : " + l32("GP")),
        ligne("Type d effort incorrect pour Etat limite non pondere : " + l32("GP"))}},
      {"ETAT ELU DURA SITU SERV A_PO EFFO G N 1 REPE INF FIN_EFFO FIN_ETAT",
       {erreur, ligne(l32("INF") + " n existe pas ou n est pas un contour ou un profil")}},
      {"ETAT ELU DURA SITU SERV A_PO EFFO G N 1 R_BR FIN_EFFO FIN_ETAT",
       {erreur, ligne("R_BR interdit si Sollicitation non declaree PHASEE")}},
      {"ETAT ELU DURA SITU SERV A_PO PHAS 'p' FIN_ETAT",
       {erreur, ligne("Phase interdite si Sollicitation non declare PHASEE")}},
      {"ETAT ELU DURA SITU SERV A_PO EFFO G N 1 TENS FIN_EFFO FIN_ETAT",
       {erreur, ligne("Les tensions ne doivent etre d\xEF\xBF\xBD"
                      "finies qu'avec GP ou P")}},
      {"ETAT ELU DURA SITU SERV EFFO G", {erreur, ligne(" Mot clef  EFFO incorrect dans ce contexte")}},
      {"ETAT ELU DURA SERV A_PO", {erreur, ligne(" Mot clef  SERV incorrect dans ce contexte")}},
      {"ETAT ELU DURA SITU SERV A_PO MEME G QUE ELU DURA EN SERV FIN_MEME FIN_ETAT",
       {erreur, ligne("Aucun effort de meme type d\xEF\xBF\xBD"
                      "j\xEF\xBF\xBD"
                      " defini dans l etat limite cible")}},
      {"ETAT ELU DURA SITU SERV POND MEME G QUE ELU DURA EN SERV FIN_MEME FIN_ETAT",
       {erreur, ligne("Option Meme_effort interdite pour un Etat limite pondere ")}},
      {"ETAT ELU DURA SITU SERV A_PO MEME G QUE ELU DURA DANS SERV FIN_ FIN_ETAT",
       {erreur, ligne(" Mot clef  DANS incorrect dans ce contexte")}},
  };
  for (const cas& c : table) {
    recommencer();
    // `soll_ba` supplies the title and the frame, so no line about missing items mixes with the
    // fault under test. Several rows break off in mid-block, which is harmless because the command
    // has stopped before their end.
    EXPECT_TRUE(soll_ba(c.bloc)) << c.bloc;
    EXPECT_EQ(erreurs_commande(), c.lignes) << c.bloc;
  }
}

TEST_F(sollicitations_test, every_material_of_the_section_must_define_the_situation_and_limit_state) {
  // Material M has a law for one situation and one limit state only, EXPL SERV at ELU, while the
  // steel HA is an ordinary one. A block can thus fail because of a single material of the
  // section, the contour's, even though the other one raises no objection.
  const std::string specifique =
      "MATE SPEC M TITR 'specifique' SITU EXPL SERV TITR 's'\n"
      "  ELU INTE EPSI -1. FIN_INTE INTE EPSI 0. A1 20000. FIN_INTE FIN_LOI\n"
      "FIN_SITU FIN_MATE\n"
      "MATE ACIE HA TITR 'B500' FYK 500 TYPE T_B FIN_MATE\n"
      "SECT S TITR 's' CONT C TITR 'c' MATE M\n"
      "  POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 1 Z 1 NUME 4 Y 0 Z 1 FIN_POIN\n"
      "  FERR F TITR 'f' MATE HA DIAM 20 POIN NUME 11 Y 0.1 Z 0.1 FIN_POIN FIN_FERR\n"
      "FIN_CONT FIN_SECT\n";
  // The first row fails on the situation, the second finds the situation but no law for its limit
  // state. The two messages treat names differently: the situation alone is printed padded to 32
  // characters, the pair is printed without padding.
  const std::pair<const char*, std::string> table[] = {
      {"ELU DURA SITU INFI", ligne("Situation non definie : " + l32("EXPLOITATION_INFINIE"))},
      {"ELS CARA SITU SERV",
       ligne("Etat limite non defini :ELS_CAR pour la situation : EXPLOITATION_SERVICE")},
  };
  for (const auto& [phrase, message] : table) {
    recommencer();
    EXPECT_TRUE(executer(specifique + "SOLL L SECT S TITR 'a' REPE GEOM ETAT " + phrase +
                         " POND EFFO G N 1 FIN_EFFO FIN_ETAT FIN_SOLL"));
    EXPECT_EQ(erreurs_commande(), (std::vector<std::string>{erreur, message})) << phrase;
  }
  recommencer();
  // The positive case: the law given under the plain word ELU serves the block labelled
  // ELU_DURABLE, so this text passes with the same materials.
  EXPECT_FALSE(
      executer(specifique +
               "SOLL L SECT S TITR 'a' REPE GEOM ETAT ELU DURA SITU SERV POND EFFO G N 1 FIN_EFFO "
               "FIN_ETAT FIN_SOLL"));
}

// A concrete square holding one prestressing cable of a user-defined steel.
const std::string precontrainte =
    "MATE BETO BP TITR 'C40' FCK 40 PREC OUI FIN_MATE\n"
    "MATE SPEC TP TITR 'toron' SITU EXPL SERV TITR 's'\n"
    "  ELU INTE EPSI -1. FIN_INTE INTE EPSI 0. A1 195000. FIN_INTE FIN_LOI\n"
    "  CARA INTE EPSI -1. FIN_INTE INTE EPSI 0. A1 195000. FIN_INTE FIN_LOI\n"
    "FIN_SITU FIN_MATE\n"
    "SECT SP TITR 'p' CONT C TITR 'c' MATE BP\n"
    "  POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 1 Z 1 NUME 4 Y 0 Z 1 FIN_POIN\n"
    "  PREC ZP TITR 'p' MATE TP AIRE 150 POIN NUME 21 Y 0.5 Z 0.1 FIN_POIN FIN_PREC\n"
    "FIN_CONT FIN_SECT\n";

TEST_F(sollicitations_test, the_rules_of_a_prestressed_section) {
  const std::string sp =
      "Section pr\xEF\xBF\xBD"
      "contrainte";
  // This is a warning, not an error. It has no header of its own, so in the expected lists it
  // stands before the header, and it comes once for each P or GP effort without tensions: the row
  // that gives both kinds expects it twice.
  const std::string tensions =
      "      - ATTENTION :Les tensions ne sont pas d\xEF\xBF\xBD"
      "finies avec GP ou P";
  struct cas {
    std::string corps;
    std::vector<std::string> lignes;
  };
  // The words after PREC decide which kinds a block may hold: GP is refused with PRET, GQ with
  // POST, and the mixtures GP with P and GQ with G are refused as well. An unphased set also needs
  // a P effort. These rules look at the block as a whole, so they speak after the warnings of its
  // efforts.
  const cas table[] = {
      {"ETAT ELU DURA SITU SERV POND EFFO G N 1 FIN_EFFO EFFO P N 1 FIN_EFFO FIN_ETAT",
       {tensions, erreur, ligne("Precontrainte totale/hyper non definie")}},
      {"PREC TOTA POST PREC TOTA POST", {erreur, ligne("Precontrainte totale/hyper deja definie")}},
      {"PREC TOTA AUTRE", {erreur, ligne(" Mot clef  AUTR incorrect dans ce contexte")}},
      {"PREC TOTA POST ETAT ELU DURA SITU SERV POND EFFO GP N 1 FIN_EFFO EFFO P N 1 FIN_EFFO FIN_ETAT",
       {tensions, tensions, erreur, ligne(sp + "  : melange GP et P interdit")}},
      {"PREC TOTA PRET ETAT ELU DURA SITU SERV POND EFFO G N 1 FIN_EFFO EFFO P N 1 FIN_EFFO "
       "EFFO GQ N 1 FIN_EFFO FIN_ETAT",
       {tensions, erreur, ligne(sp + " : melange GQ et G interdit")}},
      {"PREC TOTA PRET ETAT ELU DURA SITU SERV POND EFFO GP N 1 FIN_EFFO FIN_ETAT",
       {tensions, erreur, ligne("Effort de type GP interdit en pretension")}},
      {"PREC HYPE POST ETAT ELU DURA SITU SERV A_PO EFFO G N 1 FIN_EFFO FIN_ETAT",
       {erreur, ligne(sp + " non phasee : Aucun effort de type P defini")}},
      {"PREC TOTA POST ETAT ELU DURA SITU SERV POND EFFO GQ N 1 FIN_EFFO FIN_ETAT",
       {erreur, ligne("Effort de type GQ interdit en post-tension"),
        ligne(sp + " non phasee : Aucun effort de type P defini")}},
      {"PREC TOTA POST ETAT ELU DURA SITU SERV POND MEME GQ QUE ELU DURA EN SERV FIN_MEME FIN_ETAT",
       {erreur, ligne("Effort GQ incorrect pour une section precontrainte : " + l32("GQ")),
        ligne("Option Meme_effort interdite pour un Etat limite pondere ")}},
  };
  for (const cas& c : table) {
    recommencer();
    EXPECT_TRUE(executer(precontrainte + "SOLL L SECT SP TITR 'a' REPE GEOM " + c.corps + " FIN_SOLL"))
        << c.corps;
    EXPECT_EQ(erreurs_commande(), c.lignes) << c.corps;
  }
  recommencer();
  // The accepted text uses HYPE and PRET, the opposites of the starting values: both marks begin
  // as true, so only words that turn them false prove that the option was really read.
  EXPECT_FALSE(executer(precontrainte +
                        "SOLL L SECT SP TITR 'a' REPE GEOM PREC HYPE PRET ETAT ELU DURA SITU SERV A_PO "
                        "EFFO G N 1 FIN_EFFO EFFO P N 1 FIN_EFFO FIN_ETAT FIN_SOLL"));
  EXPECT_FALSE(vok_est_precontrainte_iso_incluse(l32("SP"), l32("L")));
  EXPECT_FALSE(soll("L", "SP").m_est_precontrainte_postendue);
}

TEST_F(sollicitations_test, a_phased_load_set_needs_a_phase_before_its_efforts_and_refuses_copies) {
  // A phased set gets no automatic first phase, so an effort that comes before any PHAS has
  // nothing to belong to. Copies are refused outright in this mode.
  const std::pair<const char*, const char*> table[] = {
      {"EFFO G N 1 FIN_EFFO", "PHASE Prealable Obligatoire si Sollicitation declaree PHASEE"},
      {"MEME G QUE ELU DURA EN SERV FIN_MEME", "Option MEME interdite en mode Phasage"},
  };
  for (const auto& [phrase, message] : table) {
    recommencer();
    EXPECT_TRUE(executer_ba(std::string("SOLL L1 SECT POUTRE PHAS TITR 'a' REPE GEOM ETAT ELU DURA "
                                        "SITU SERV A_PO ") +
                            phrase + " FIN_ETAT FIN_SOLL"));
    EXPECT_EQ(erreurs_commande(), (std::vector<std::string>{erreur, ligne(message)}));
    // The block is already in the set when the fault is found, which is why it can be read here.
    // Its empty phase list shows that no default phase was slipped in, in contrast with the single
    // phase of an unphased set.
    EXPECT_EQ(
        soll().m_les_efforts_etat_limite.consulter<vok_efforts_etat_limite>(1).m_les_phases.nombre(), 0);
  }
}

TEST_F(sollicitations_test, meme_copies_every_earlier_effort_of_its_label_in_order_once) {
  // Blocks 1 and 2 share the same limit state and situation, so a copy that names them gathers
  // from both, in the order of the data: g1 then g2. The Q of block 1 stays out because its label
  // differs. "EN EXPL SERV" and "EN SERV" name the same situation.
  EXPECT_FALSE(soll_ba(
      "ETAT ELU DURA SITU SERV A_PO EFFO G TITR 'g1' N 1 FIN_EFFO EFFO Q N 5 FIN_EFFO FIN_ETAT\n"
      "ETAT ELU DURA SITU SERV A_PO EFFO G TITR 'g2' N 2 FIN_EFFO FIN_ETAT\n"
      "ETAT ELS CARA SITU SERV A_PO EFFO Q N 3 FIN_EFFO MEME G QUE ELU DURA EN EXPL SERV FIN_MEME FIN_ETAT\n"
      "ETAT ELU DURA SITU SERV A_PO MEME G QUE ELU DURA EN SERV FIN_MEME FIN_ETAT\n"));
  const zal_vector& blocs = soll().m_les_efforts_etat_limite;
  const auto& b3 = blocs.consulter<vok_efforts_etat_limite>(3).m_les_efforts;
  // Three efforts: the block's own Q, read first, then the two copies behind it. Copies are
  // appended and do not replace or reorder what the block already holds.
  ASSERT_EQ(b3.nombre(), 3);
  EXPECT_EQ(b3.consulter<vok_effort>(2).m_titre, cadrer("g1", 160));
  EXPECT_EQ(b3.consulter<vok_effort>(3).m_titre, cadrer("g2", 160));
  EXPECT_EQ(b3.consulter<vok_effort>(3).m_n, 2.0);
  // The block being read is searched too, but its own copies are not copied again.
  const auto& b4 = blocs.consulter<vok_efforts_etat_limite>(4).m_les_efforts;
  ASSERT_EQ(b4.nombre(), 2);
  EXPECT_EQ(b4.consulter<vok_effort>(1).m_titre, cadrer("g1", 160));
  EXPECT_EQ(b4.consulter<vok_effort>(2).m_titre, cadrer("g2", 160));
}

TEST_F(sollicitations_test, an_effort_in_a_zone_frame_needs_its_own_load_set_frame_first) {
  // The frame of the earlier load set must not serve the second one.
  EXPECT_TRUE(executer_ba(
      "SOLL L0 SECT POUTRE TITR 'a' REPE Y 1 Z 2 ANGL 0 ETAT ELU DURA SITU SERV POND EFFO G N 1 "
      "FIN_EFFO FIN_ETAT FIN_SOLL\n"
      "SOLL L1 SECT POUTRE TITR 'b' ETAT ELU DURA SITU SERV POND EFFO G N 1 REPE BETON FIN_EFFO "
      "FIN_ETAT REPE GEOM FIN_SOLL\n"));
  EXPECT_EQ(erreurs_commande(), (std::vector<std::string>{erreur, ligne("REPERE: non renseigne(e)")}));
  // The effort is already stored when the missing frame is noticed. Its N is the typed value,
  // which a change of frame would leave alone in any case, as only the moments depend on the
  // origin and the angle.
  EXPECT_EQ(soll("L1")
                .m_les_efforts_etat_limite.consulter<vok_efforts_etat_limite>(1)
                .m_les_efforts.consulter<vok_effort>(1)
                .m_n,
            1.0);
}

// A concrete square 0.2 x 0.2 m centred at (0.3, 0): its gross frame is (0.3, 0, 0).
const std::string carre =
    "MATE BETO B30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
    "SECT S TITR 'Carre' CONT BETON TITR 'b' MATE B30\n"
    "  POIN NUME 1 Y 0.2 Z -0.1 NUME 2 Y 0.4 Z -0.1 NUME 3 Y 0.4 Z 0.1 NUME 4 Y 0.2 Z 0.1 FIN_POIN\n"
    "FIN_CONT FIN_SECT\n";

TEST_F(sollicitations_test, an_effort_typed_in_a_zone_frame_is_moved_to_the_load_set_frame) {
  struct cas {
    const char* repere;
    // N, My and Mz in the load set's frame. The force 10 acts at the zone's centroid (0.3, 0).
    // Seen from the geometric origin, My = 10 x 0 = 0 and Mz = -10 x 0.3 = -3; with the origin
    // moved to (0, 0.5), My becomes 0 - 10 x 0.5 = -5 and Mz stays -3. A turn alone changes
    // nothing here, since both moments about the centroid are zero.
    std::array<double, 3> attendu;
  };
  // The coordinates are read in single precision: the results hold to 1e-6.
  const cas table[] = {
      {"GEOM", {10, 0, -3}},
      // The load set's frame is the zone's own: nothing changes.
      {"BRUT", {10, 0, 0}},
      // Origin at the centroid, turned by 90 degrees.
      {"Y 0.3 Z 0 ANGL 90", {10, 0, 0}},
      {"Y 0 Z 0.5 ANGL 0", {10, -5, -3}},
  };
  for (const cas& c : table) {
    recommencer();
    EXPECT_FALSE(executer(carre + "SOLL L SECT S TITR 'a' REPE " + c.repere +
                          " ETAT ELU DURA SITU SERV POND EFFO G N 10 REPE BETON FIN_EFFO"
                          " EFFO G N 10 FIN_EFFO FIN_ETAT FIN_SOLL"))
        << c.repere;
    const zal_vector& efforts =
        soll("L", "S").m_les_efforts_etat_limite.consulter<vok_efforts_etat_limite>(1).m_les_efforts;
    const vok_effort& e = efforts.consulter<vok_effort>(1);
    EXPECT_NEAR(e.m_n, c.attendu[0], 1e-6) << c.repere;
    EXPECT_NEAR(e.m_my, c.attendu[1], 1e-6) << c.repere;
    EXPECT_NEAR(e.m_mz, c.attendu[2], 1e-6) << c.repere;
    // The zone's name stays on the effort after the conversion. It tells where the values were
    // typed, not the frame they are in now, so it must not be taken as a request to convert again.
    EXPECT_EQ(e.m_nom_zone_repere_brut, l32("BETON"));
    // An effort without a frame zone is never converted.
    EXPECT_EQ(efforts.consulter<vok_effort>(2).m_mz, 0.0) << c.repere;
  }
  // The gross-section frame of the load set, with the section's zones active.
  double y = 0, z = 0, alpha = 0;
  recommencer();
  executer(carre +
           "SOLL L SECT S TITR 'a' REPE BRUT ETAT ELU DURA SITU SERV POND EFFO G N 1 FIN_EFFO "
           "FIN_ETAT FIN_SOLL");
  // A BRUT set stores no origin, only the mark for a value not given, so the getter has to work
  // the frame out from the section. The section must be activated first; the user frame, whose
  // coordinates are stored, is read in an earlier test without this step.
  vok_activer_section(l32("S"));
  vok_get_repere_chargement_sollicitations(l32("S"), l32("L"), y, z, alpha);
  EXPECT_NEAR(y, 0.3, 1e-6);
  EXPECT_NEAR(z, 0.0, 1e-6);
}

TEST_F(sollicitations_test, an_effort_is_typed_only_in_the_frame_of_zones_that_hold_matter) {
  // The square above with a hole T of 0.1 x 0.1 m at its centre: the hole alone has no
  // gross section, hence no frame; the contour with its hole keeps the centroid (0.3, 0).
  const std::string troue =
      "MATE BETO B30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
      "SECT S TITR 'Carre' CONT BETON TITR 'b' MATE B30\n"
      "  POIN NUME 1 Y 0.2 Z -0.1 NUME 2 Y 0.4 Z -0.1 NUME 3 Y 0.4 Z 0.1 NUME 4 Y 0.2 Z 0.1 FIN_POIN\n"
      "  EVID T TITR 't' POIN NUME 5 Y 0.25 Z -0.05 NUME 6 Y 0.35 Z -0.05 NUME 7 Y 0.35 Z 0.05\n"
      "    NUME 8 Y 0.25 Z 0.05 FIN_POIN FIN_EVID\n"
      "FIN_CONT FIN_SECT\n";
  struct cas {
    std::string soll;
    std::vector<std::string> lignes;
  };
  const std::string bloc = " ETAT ELU DURA SITU SERV POND ";
  // The first two rows reach the same obstacle by different ways: REPE names the hole directly,
  // while R_BR takes the zones active in the phase, here the hole alone. The third row names the
  // contour, whose hole is centred and so does not shift the centroid.
  const cas table[] = {
      {"SOLL L SECT S TITR 'a' REPE GEOM" + bloc + "EFFO G N 10 REPE T FIN_EFFO FIN_ETAT FIN_SOLL",
       {erreur, ligne("REPE : la zone T n a pas de matiere (evidement) : pas de repere brut")}},
      {"SOLL L SECT S PHAS TITR 'a' REPE GEOM" + bloc +
           "PHAS 'p' ZONE T FIN_ZONE EFFO G N 10 R_BR FIN_EFFO FIN_ETAT FIN_SOLL",
       {erreur, ligne("R_BR : les zones actives de la phase n ont pas de matiere (evidements seuls)")}},
      {"SOLL L SECT S TITR 'a' REPE GEOM" + bloc + "EFFO G N 10 REPE BETON FIN_EFFO FIN_ETAT FIN_SOLL",
       {}},
  };
  for (const cas& c : table) {
    recommencer();
    // The expected flag is derived from the expected lines: a row without lines is one that must
    // succeed.
    EXPECT_EQ(executer(troue + c.soll), !c.lignes.empty()) << c.soll;
    EXPECT_EQ(erreurs_commande(), c.lignes) << c.soll;
  }
  // This reads the set left by the last row of the loop, the only one that is accepted. The
  // accepted case has to stay last in the table, or the effort examined here would be another one.
  const vok_effort& e = soll("L", "S")
                            .m_les_efforts_etat_limite.consulter<vok_efforts_etat_limite>(1)
                            .m_les_efforts.consulter<vok_effort>(1);
  EXPECT_NEAR(e.m_mz, -3.0, 1e-6);  // N 10 at y = 0.3
}

TEST_F(sollicitations_test, a_block_holds_at_most_500_efforts) {
  // The block starts with one effort, and each MEME copies what the block held when the line
  // began. Eight lines lead to 2^8 = 256, within the limit; the ninth would lead to 512 and is
  // refused.
  std::string bloc = "ETAT ELU DURA SITU SERV A_PO EFFO G N 1 FIN_EFFO\n";
  // Each copy doubles the block: 2, 4, ..., 512 would pass the limit.
  for (int i = 0; i < 9; ++i) bloc += "MEME G QUE ELU DURA EN SERV FIN_MEME\n";
  EXPECT_TRUE(soll_ba(bloc + "FIN_ETAT\n"));
  EXPECT_EQ(erreurs_commande(), (std::vector<std::string>{
                                    erreur, ligne("Trop d efforts dans l etat limite : 500 au plus")}));
}

TEST_F(sollicitations_test, the_load_sets_of_a_run_hold_at_most_100000_efforts) {
  // Copies let a short file multiply its efforts: 256 in the first block, then 256 more
  // per line of data.
  std::string corps = "ETAT ELS CARA SITU SERV A_PO EFFO G N 1 FIN_EFFO\n";
  // Eight doublings give 256 efforts, as many as this method allows under the limit of 500 for a
  // block, so that only the limit of the whole run can stop the data.
  for (int i = 0; i < 8; ++i) corps += "MEME G QUE ELS CARA EN SERV FIN_MEME\n";
  corps += "FIN_ETAT\n";
  // The new blocks are ELU and the copies take from ELS CARA, so each line adds a constant 256
  // instead of doubling. After 389 lines the run holds 256 + 389 x 256 = 99840 efforts, and the
  // 390th line has room for 160 more only; 400 lines are therefore enough to meet the limit.
  for (int i = 0; i < 400; ++i)
    corps += "ETAT ELU DURA SITU SERV A_PO MEME G QUE ELS CARA EN SERV FIN_MEME FIN_ETAT\n";
  EXPECT_TRUE(soll_ba(corps));
  EXPECT_EQ(erreurs_commande(),
            (std::vector<std::string>{
                erreur, ligne("Trop d efforts dans les sollicitations du calcul : 100000 au plus")}));
  // The counter stops exactly on the limit, in the middle of a block's copies: the effort that
  // would pass it is refused without being counted. It counts over the whole run, not for each
  // set.
  EXPECT_EQ(vok_gestion_sollicitations().vok_mod_nombre_efforts, 100000);
}

// ---------------------------------------------------------------------------------
// Weightings

TEST_F(sollicitations_test, default_factors_and_a_weighting_line_for_one_entry) {
  // POND appears in two roles: as a block of the set it replaces factors, and inside an ETAT it
  // says that the efforts are already weighted. Only the entry for Q at ELU DURA in SERV is
  // replaced here; the other entries queried below must keep their defaults.
  soll_ba(
      "POND ETAT ELU DURA SITU SERV EFFO Q FAVO 0 DEFA 1.5 FIN_POND\n"
      "ETAT ELU DURA SITU SERV POND EFFO G MY 0.1 FIN_EFFO FIN_ETAT");
  const std::string p = l32("POUTRE");
  const std::string l = l32("L1");
  for (const char* situation :
       {"EXPLOITATION_SERVICE", "EXPLOITATION_INFINIE", "CONSTRUCTION", "ACCIDENT", "SEISME"}) {
    // The pair comes back as unfavourable then favourable, the reverse of the order in the data,
    // where FAVO has to come before DEFA. The defaults are single-precision constants widened to
    // double, hence the long decimals: 0.949999988079071 is 0.95 in single precision.
    const std::array<double, 2> g =
        vok_get_ponderation_efforts(p, l, l32("ELU_DURABLE"), l32(situation), "G");
    EXPECT_EQ(g[0], 1.4175000190734863) << situation;
    EXPECT_EQ(g[1], 0.949999988079071) << situation;
  }
  // The typed 1.5 and 0 are exact in binary, so they come back unchanged. The next query, on the
  // same kind in another situation, still gives the default of 1.35, which shows that the
  // replacement touches one situation only.
  EXPECT_EQ(vok_get_ponderation_efforts(p, l, l32("ELU_DURABLE"), l32("EXPLOITATION_SERVICE"), "Q"),
            (std::array<double, 2>{1.5, 0.0}));
  EXPECT_EQ(vok_get_ponderation_efforts(p, l, l32("ELU_DURABLE"), l32("EXPLOITATION_INFINIE"), "Q"),
            (std::array<double, 2>{1.350000023841858, 0.0}));
  EXPECT_EQ(vok_get_ponderation_efforts(p, l, l32("ELS_CAR"), l32("EXPLOITATION_SERVICE"), "P"),
            (std::array<double, 2>{1.100000023841858, 0.8999999761581421}));
  EXPECT_TRUE(soll().m_est_ponderation_surchargee);
}

TEST_F(sollicitations_test, a_weighting_line_stops_at_its_first_fault) {
  // The favourable factor may not pass 1 and the unfavourable one may not fall below 1. The third
  // row breaks two rules at once, 0.5 being below 1 and also below the favourable 1; the message
  // shows that the two factors are compared with each other before the lower bound is tested. A
  // kind is a single letter, and an empty POND is refused for want of its first ETAT.
  const std::pair<const char*, std::vector<std::string>> table[] = {
      {"ETAT ELU DURA SITU SERV EFFO G FAVO 1.2 DEFA 1.5",
       {erreur, ligne("valeurs incorrectes: v_fav superieur a 1")}},
      {"ETAT ELU DURA SITU SERV EFFO G FAVO 0.8 DEFA 0.9",
       {erreur, ligne("valeurs incorrectes: v_defav inferieur a 1")}},
      {"ETAT ELU DURA SITU SERV EFFO G FAVO 1 DEFA 0.5",
       {erreur, ligne("valeurs incorrectes: v_fav > v_defavorable")}},
      {"ETAT ELU DURA SITU SERV EFFO G DEFA 1.5 FAVO 1",
       {erreur, ligne("syntaxe incorrecte: mot clef FAVORABLE attendu")}},
      {"ETAT ELU DURA SITU SERV EFFO G FAVO 1 FAVO 1.5",
       {erreur, ligne("syntaxe incorrecte: mot clef DEFAVORABLE attendu")}},
      {"", {erreur, ligne("Dans Ponderation mot ETAT attendu")}},
      {"ETAT ELU DURA EFFO G", {erreur, ligne("Dans Ponderation mot SITU attendu")}},
      {"ETAT ELU DURA SITU SERV TYPE G", {erreur, ligne("Dans Ponderation mot EFFO attendu")}},
      {"ETAT ELU DURA SITU SERV EFFO X FAVO 1 DEFA 1", {erreur, ligne("Type d effort incorrect: X")}},
  };
  for (const auto& [lignes_pond, attendu] : table) {
    recommencer();
    EXPECT_TRUE(soll_ba(std::string("POND ") + lignes_pond + " FIN_POND")) << lignes_pond;
    EXPECT_EQ(erreurs_commande(), attendu) << lignes_pond;
  }
  // A kind of two letters is a reading error of the name.
  recommencer();
  EXPECT_TRUE(soll_ba("POND ETAT ELU DURA SITU SERV EFFO GP FAVO 1 DEFA 1 FIN_POND"));
  // 1 and 1 are accepted.
  recommencer();
  // The value 1 sits on both bounds and must pass them, since it is the way to switch a weighting
  // off. One POND block may hold several entries, and the limit state that follows is there so
  // that the final checks find nothing missing.
  EXPECT_FALSE(soll_ba(
      "POND ETAT ELU DURA SITU SERV EFFO G FAVO 1 DEFA 1 ETAT ELS CARA SITU SERV EFFO G FAVO 1 DEFA 1 "
      "FIN_POND ETAT ELU DURA SITU SERV A_PO EFFO G N 1 FIN_EFFO FIN_ETAT"));
}

// ---------------------------------------------------------------------------------
// Loading frames

TEST(vok_reperes, frame_changes_and_their_inverse) {
  struct cas {
    // Origin y, origin z and angle in radians of the new frame, then N, My and Mz. Moving the
    // origin gives My' = My - N z and Mz' = Mz + N y: with N 100 and the origin at (0.1, 0.2), My'
    // = -20 and Mz' = 10. A quarter turn carries My to -Mz and Mz to My.
    std::array<double, 3> repere;
    std::array<double, 3> efforts;
    std::array<double, 3> convertis;
  };
  const double pi_2 = 1.5707963267948966;
  const cas table[] = {
      {{0.1, 0.2, 0.0}, {100, 0, 0}, {100, -20, 10}},
      {{0.0, 0.0, pi_2}, {0, 1, 0}, {0, 0, -1}},
      {{0.0, 0.0, pi_2}, {0, 0, 1}, {0, 1, 0}},
      // A zone's centroid (0.3, 0) seen from the geometric frame: (10, 0, 0) is (10, 0, -3).
      {{0.0, 0.0, 0.0}, {10, 0, -3}, {10, 0, -3}},
  };
  for (const cas& c : table) {
    // Each row goes to the new frame and back, so the two functions are held to be inverses of
    // each other as well as to the table. The tolerance covers the quarter turn, whose cosine is
    // not exactly zero in floating point.
    const std::array<double, 3> nouveau = vok_efforts_nouveau_repere(c.efforts, c.repere);
    const std::array<double, 3> retour = vok_efforts_ancien_repere(nouveau, c.repere);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(nouveau[i], c.convertis[i], 1e-12) << i;
      EXPECT_NEAR(retour[i], c.efforts[i], 1e-12) << i;
    }
  }
  // The reverse direction alone: a force of 10 given at the centroid (0.3, 0) has, about the
  // geometric origin, Mz = 0 - 10 x 0.3 = -3. It is the same figure that the decoded efforts typed
  // in a zone frame must show.
  const std::array<double, 3> geometriques = vok_efforts_ancien_repere({10, 0, 0}, {0.3, 0, 0});
  EXPECT_NEAR(geometriques[2], -3.0, 1e-15);
}

// ---------------------------------------------------------------------------------
// Effort lists built from records

class listes_test : public sollicitations_test {
 protected:
  /// A load set "S"/"L" (no section needed) with one block of that limit state,
  /// situation and weighting, holding `efforts`.
  static void charger(const std::vector<vok_effort>& efforts, const char* etat = "ELU_DURABLE",
                      bool pondere = false, const char* situation = "EXPLOITATION_SERVICE") {
    // The record is filled from the inside out, phase and efforts into the block, the block into
    // the set, the set into the run, so nothing depends on a later change to a local variable
    // reaching the stored copy. Names are padded to 32 characters because the queries look them up
    // in that form.
    vok_sollicitations s;
    s.m_nom_section = l32("S");
    s.m_nom_sollicitations = l32("L");
    vok_efforts_etat_limite bloc;
    bloc.m_label_etat_limite = l32(etat);
    bloc.m_label_situation = l32(situation);
    bloc.m_etat_limite_pondere = pondere;
    // The block holds phase 1 only, even when a test gives it efforts numbered 2. The lists select
    // by the number written on each effort, so no matching phase record is needed.
    vok_phase phase;
    phase.m_numero_phase = 1;
    bloc.m_les_phases.ajouter(phase);
    for (const vok_effort& e : efforts) bloc.m_les_efforts.ajouter(e);
    s.m_les_efforts_etat_limite.ajouter(bloc);
    vok_gestion_sollicitations().vok_mod_les_sollicitations.ajouter(s);
  }

  /// Sets the load set's factors of `kind` at ELU_DURABLE in EXPLOITATION_SERVICE.
  static void facteurs(int kind, double defavorable, double favorable) {
    // This changes the stored set, so `charger` must have run before; otherwise `soll` throws.
    vok_sollicitations& s = soll("L", "S");
    s.m_est_ponderation_surchargee = true;
    // The last index is the kind, used by the tests as 0 for G, 1 for P and 2 for Q. The pair is
    // unfavourable then favourable, the order in which the factors are also returned by the query.
    s.m_ponderations_gpq12[0][9][static_cast<std::size_t>(kind)] = {defavorable, favorable};
  }

  static vok_effort effort(const char* label, const char* titre, double n, double my, double mz,
                           std::vector<double> tensions = {}, int phase = 1) {
    vok_effort e;
    e.m_label_effort = l32(label);
    e.m_nom_section = l32("S");
    // A null title leaves the field as the record creates it, which lets a test see how the lists
    // name an untitled effort.
    if (titre != nullptr) e.m_titre = cadrer(titre, 160);
    e.m_n = n;
    e.m_my = my;
    e.m_mz = mz;
    e.m_numero_phase = phase;
    // A zone name is set on purpose: the computed lists must replace it by "N_R", and that could
    // not be seen if the field were empty from the start.
    e.m_nom_zone_repere_brut = l32("BETON");
    for (double t : tensions) {
      vok_tension tension;
      tension.m_tension = t;
      // The number is taken before the tension is added, so points count from 1: an empty list
      // gives 0 + 1.
      tension.m_numero_point = static_cast<int>(e.m_les_tensions.nombre()) + 1;
      tension.m_nom_precontrainte = l32("CABLES");
      e.m_les_tensions.ajouter(tension);
    }
    return e;
  }

  // Titles of computed efforts end with the limit state and the situation. The whole is then
  // fitted to 160 characters, so a long beginning can push this ending out.
  static std::string titre(const std::string& debut, const char* etat = "ELU_DURABLE") {
    return cadrer(debut + " - " + etat + "-EXPLOITATION_SERVICE", 160);
  }

  static std::vector<double> tensions(const vok_effort& e) {
    std::vector<double> r;
    for (int i = 1; i <= e.m_les_tensions.nombre(); ++i)
      r.push_back(e.m_les_tensions.consulter<vok_tension>(i).m_tension);
    return r;
  }

  const std::string s = l32("S");
  const std::string l = l32("L");
};

TEST_F(listes_test, the_weighted_list_doubles_an_effort_whose_factors_differ) {
  // No factor is set, so the defaults of G at ELU_DURABLE apply: 100 x 1.4175 gives the element
  // marked _max and 100 x 0.95 the one marked _min, in that order.
  charger({effort("G", "Poids propre", 100, 0, 0)});
  const std::vector<vok_effort> g = vok_get_efforts_etat_limite_sollicitations_ponderes(s, l, 1, "G");
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(vok_get_nb_efforts_etat_limite_sollicitations_ponderes(s, l, 1, "G"), 2);
  EXPECT_EQ(g[0].m_n, 141.75000190734863);
  EXPECT_EQ(g[0].m_titre, titre("Poids propre_max"));
  EXPECT_EQ(g[1].m_n, 94.9999988079071);
  EXPECT_EQ(g[1].m_titre, titre("Poids propre_min"));
  EXPECT_EQ(g[0].m_label_effort, l32("G"));
  // A computed effort is cut off from its origin: no frame zone, the largest int as phase number
  // and no phase pointer. Code that receives such a list must not go back to a phase through it.
  EXPECT_EQ(g[0].m_nom_zone_repere_brut, cadrer("N_R", 32));
  EXPECT_EQ(g[0].m_numero_phase, 2147483647);
  EXPECT_EQ(g[0].m_pt_phase_courante, nullptr);

  recommencer();
  // In a block already weighted the factors are not applied again, so the effort comes once with
  // its own value. Its title gets the limit state and the situation but no _max or _min.
  charger({effort("G", "Poids propre", 100, 0, 0)}, "ELU_DURABLE", true);
  const std::vector<vok_effort> p = vok_get_efforts_etat_limite_sollicitations_ponderes(s, l, 1, "G");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(vok_get_nb_efforts_etat_limite_sollicitations_ponderes(s, l, 1, "G"), 1);
  EXPECT_EQ(p[0].m_n, 100.0);
  EXPECT_EQ(p[0].m_titre, titre("Poids propre"));
}

TEST_F(listes_test, weighted_lists_of_q_untitled_efforts_equal_factors_and_tensions) {
  charger({effort("Q", nullptr, 2, 1, 0), effort("P", "P1", 1, 0, 0, {1000, 1200}),
           effort("GP", "gp", 1, 0, 0)},
          "ELS_CAR");
  // At ELS_CAR the factors of Q are 1 and 0. The favourable element is kept although all its
  // values are zero, so the list has two elements and stays in step with the count.
  const std::vector<vok_effort> q = vok_get_efforts_etat_limite_sollicitations_ponderes(s, l, 1, "Q");
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].m_titre, titre("N_R_max", "ELS_CAR"));
  EXPECT_EQ(q[0].m_n, 2.0);
  EXPECT_EQ(q[1].m_n, 0.0);
  EXPECT_EQ(q[1].m_my, 0.0);

  const std::vector<vok_effort> p = vok_get_efforts_etat_limite_sollicitations_ponderes(s, l, 1, "P");
  ASSERT_EQ(p.size(), 2u);
  // The factor of P acts on the tensions of the cables as well as on N and the moments, so 1000
  // becomes 1100 or 900, up to single precision.
  EXPECT_EQ(tensions(p[0]), (std::vector<double>{1000 * 1.100000023841858, 1200 * 1.100000023841858}));
  EXPECT_EQ(tensions(p[1]), (std::vector<double>{1000 * 0.8999999761581421, 1200 * 0.8999999761581421}));
  // The number at the end of the label tells which function built the list: 1 for the plain list,
  // 2 for the weighted one, 3 for G with Q and 4 for G with P.
  EXPECT_EQ(p[0].m_les_tensions.label(), "m_les_tensions_2");
  EXPECT_EQ(p[0].m_les_tensions.consulter<vok_tension>(2).m_numero_point, 2);
  EXPECT_EQ(p[0].m_les_tensions.consulter<vok_tension>(2).m_nom_precontrainte, l32("CABLES"));

  // The plain list ignores the factors and returns the tensions as given, yet it clears the frame
  // zone as the weighted one does.
  const std::vector<vok_effort> brut = vok_get_efforts_etat_limite_sollicitations(s, l, 1, "P");
  ASSERT_EQ(brut.size(), 1u);
  EXPECT_EQ(tensions(brut[0]), (std::vector<double>{1000, 1200}));
  EXPECT_EQ(brut[0].m_les_tensions.label(), "m_les_tensions_1");
  EXPECT_EQ(brut[0].m_nom_zone_repere_brut, cadrer("N_R", 32));
  // "G" does not select "GP"; no effort of a label: an empty list.
  EXPECT_EQ(vok_get_nb_efforts_etat_limite_sollicitations(s, l, 1, "G"), 0);
  EXPECT_TRUE(vok_get_efforts_etat_limite_sollicitations_ponderes(s, l, 1, "G").empty());
  EXPECT_EQ(vok_get_nb_efforts_etat_limite_sollicitations(s, l, 1, "GP"), 1);

  recommencer();
  charger({effort("G", "g", 3, 0, 0)});
  // When the two factors are equal, the two elements would be the same, so only one is returned
  // and its title carries no _max or _min.
  facteurs(0, 1.0, 1.0);
  const std::vector<vok_effort> g = vok_get_efforts_etat_limite_sollicitations_ponderes(s, l, 1, "G");
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].m_titre, titre("g"));
}

TEST_F(listes_test, phases_select_their_efforts) {
  charger({effort("G", "g1", 1, 0, 0, {}, 1), effort("G", "g2", 2, 0, 0, {}, 2),
           effort("G", "g3", 3, 0, 0, {}, 2)});
  // Without a phase argument the query takes phase 1, not all phases: one effort out of three.
  // Phase 2 has to be asked for by its number.
  EXPECT_EQ(vok_get_nb_efforts_etat_limite_sollicitations(s, l, 1, "G"), 1);
  EXPECT_EQ(vok_get_nb_efforts_etat_limite_sollicitations(s, l, 1, "G", 2), 2);
  const std::vector<vok_effort> deux = vok_get_efforts_etat_limite_sollicitations(s, l, 1, "G", 2);
  ASSERT_EQ(deux.size(), 2u);
  EXPECT_EQ(deux[1].m_titre, cadrer("g3", 160));
  // Two G, two G factors, no Q but two Q factors.
  EXPECT_EQ(vok_get_nb_efforts_etat_limite_sollicitations_gq(s, l, 1, 2), 8);
  EXPECT_EQ(vok_get_efforts_etat_limite_sollicitations_gq(s, l, 1, 2).size(), 8u);
}

TEST_F(listes_test, the_worked_example_of_g_with_q) {
  // G gives the outer loop and Q the inner one, unfavourable before favourable, hence the order of
  // the four titles. For the first, N = 2 x 1.35 + 1 x 1.5 = 4.2, My = 0.5 x 1.35 + 0.2 x 1.5 =
  // 0.975 and Mz = 0.1 x 1.5 = 0.15, each with the small excess of its single-precision inputs.
  charger({effort("G", "G1", 2, double(0.5f), 0), effort("Q", "Q1", 1, double(0.2f), double(0.1f))});
  facteurs(0, double(1.35f), 1.0);
  facteurs(2, 1.5, 0.0);
  const std::vector<vok_effort> gq = vok_get_efforts_etat_limite_sollicitations_gq(s, l, 1);
  EXPECT_EQ(vok_get_nb_efforts_etat_limite_sollicitations_gq(s, l, 1), 4);
  ASSERT_EQ(gq.size(), 4u);
  EXPECT_EQ(gq[0].m_titre, titre("G1_max + Q1_max"));
  EXPECT_EQ(gq[1].m_titre, titre("G1_max + Q1_min"));
  EXPECT_EQ(gq[2].m_titre, titre("G1_min + Q1_max"));
  EXPECT_EQ(gq[3].m_titre, titre("G1_min + Q1_min"));
  EXPECT_EQ(gq[0].m_n, 4.200000047683716);
  EXPECT_EQ(gq[0].m_my, 0.9750000163912773);
  EXPECT_EQ(gq[0].m_mz, 0.15000000223517418);
  EXPECT_EQ(gq[1].m_n, 1.350000023841858 * 2);
  EXPECT_EQ(gq[2].m_n, 2.0 + 1.5);
  EXPECT_EQ(gq[3].m_my, 0.5);
  EXPECT_EQ(gq[3].m_mz, 0.0);
  for (const vok_effort& e : gq) {
    EXPECT_EQ(e.m_label_effort, l32("GQ"));
    // The list of tensions exists but is empty. A reader can thus ask for its size without testing
    // first, which is not the case for a list of G with P built without any P, where the list is
    // not created.
    EXPECT_TRUE(e.m_les_tensions.cree());
    EXPECT_EQ(e.m_les_tensions.nombre(), 0);
    EXPECT_EQ(e.m_les_tensions.label(), "m_les_tensions_3");
    // A combination takes the section of its terms, but neither their frame zone nor
    // their phase.
    EXPECT_EQ(e.m_nom_section, s);
    EXPECT_EQ(e.m_nom_zone_repere_brut, cadrer("N_R", 32));
    EXPECT_EQ(e.m_numero_phase, 2147483647);
    EXPECT_EQ(e.m_pt_phase_courante, nullptr);
  }

  // Without Q the Q factors still count: each weighted G comes twice in a row.
  recommencer();
  charger({effort("G", "G1", 2, 0.5, 0)});
  facteurs(0, double(1.35f), 1.0);
  facteurs(2, 1.5, 0.0);
  const std::vector<vok_effort> g = vok_get_efforts_etat_limite_sollicitations_gq(s, l, 1);
  ASSERT_EQ(g.size(), 4u);
  EXPECT_EQ(vok_get_nb_efforts_etat_limite_sollicitations_gq(s, l, 1), 4);
  const std::string titres[] = {"G1_max", "G1_max", "G1_min", "G1_min"};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(g[i].m_titre, titre(titres[i])) << i;
  EXPECT_EQ(g[1].m_n, 1.350000023841858 * 2);
  EXPECT_EQ(g[2].m_n, 2.0);
}

TEST_F(listes_test, the_g_with_p_list_scales_the_tensions_by_the_p_factor) {
  // One G and one P with two factors each give four sums. The tensions belong to P alone, so they
  // follow its factor only: the first two elements share the same G factor and differ in their
  // tensions.
  charger({effort("G", "G1", 2, 0.5, 0), effort("P", "P1", 1, 0.2, 0.1, {1000, 1200})});
  facteurs(0, double(1.35f), 1.0);
  facteurs(1, double(1.1f), double(0.9f));
  const std::vector<vok_effort> gp = vok_get_efforts_etat_limite_sollicitations_gp(s, l, 1);
  ASSERT_EQ(gp.size(), 4u);
  EXPECT_EQ(vok_get_nb_efforts_etat_limite_sollicitations_gp(s, l, 1), 4);
  EXPECT_EQ(gp[0].m_titre, titre("G1_max + P1_max"));
  EXPECT_EQ(gp[3].m_titre, titre("G1_min + P1_min"));
  EXPECT_EQ(gp[0].m_label_effort, l32("GP"));
  EXPECT_EQ(gp[0].m_n, 1.350000023841858 * 2 + 1.100000023841858 * 1);
  EXPECT_EQ(tensions(gp[0]), (std::vector<double>{1000 * 1.100000023841858, 1200 * 1.100000023841858}));
  EXPECT_EQ(tensions(gp[1]),
            (std::vector<double>{1000 * 0.8999999761581421, 1200 * 0.8999999761581421}));
  EXPECT_EQ(gp[1].m_les_tensions.label(), "m_les_tensions_4");

  struct cas {
    std::vector<vok_effort> efforts;
    bool pondere;
    std::vector<std::string> titres;
    std::vector<std::string> labels;
    // Keeping -1 apart from 0 makes the test tell a list that was never created from one that was
    // created and left empty.
    int nb_tensions;  // of the first element; -1 when the list is not created
  };
  const std::vector<cas> table = {
      // Without P: "G" elements, no tensions.
      {{effort("G", "g", 1, 0, 0)}, false, {"g_max", "g_min"}, {"G", "G"}, -1},
      // Without G: "P" elements scaled by the default P factors (1 and 1 at ELU_DURABLE).
      {{effort("P", "p", 1, 0, 0, {500})}, false, {"p"}, {"P"}, 1},
      // A weighted block: the plain sums, the given GP efforts first.
      {{effort("G", "g", 1, 0, 0), effort("P", "p", 1, 0, 0, {500}), effort("P", "q", 1, 0, 0)},
       true,
       {"g + p", "g + q"},
       {"GP", "GP"},
       1},
      {{effort("GP", "a", 1, 0, 0, {7}), effort("GP", "b", 1, 0, 0)}, true, {"a", "b"}, {"GP", "GP"}, 1},
  };
  for (const cas& c : table) {
    recommencer();
    charger(c.efforts, "ELU_DURABLE", c.pondere);
    const std::vector<vok_effort> liste = vok_get_efforts_etat_limite_sollicitations_gp(s, l, 1);
    ASSERT_EQ(liste.size(), c.titres.size());
    EXPECT_EQ(vok_get_nb_efforts_etat_limite_sollicitations_gp(s, l, 1), static_cast<int>(liste.size()));
    for (std::size_t i = 0; i < liste.size(); ++i) {
      // Given GP efforts pass through with the title they came with; the elements built from G and
      // P get the limit state and the situation added. The expected title therefore depends on
      // where the element came from, not on its label alone.
      const bool donne = c.labels[i] == "GP" && c.efforts[0].m_label_effort == l32("GP");
      EXPECT_EQ(liste[i].m_titre, donne ? cadrer(c.titres[i], 160) : titre(c.titres[i])) << i;
      EXPECT_EQ(liste[i].m_label_effort, l32(c.labels[i])) << i;
    }
    EXPECT_EQ(liste[0].m_les_tensions.cree() ? liste[0].m_les_tensions.nombre() : -1, c.nb_tensions);
  }
}

TEST_F(listes_test, the_given_gq_efforts_come_first_and_titles_are_cut_at_160) {
  // Two titles of 80 joined by " + " make 163 characters, three more than the field holds. The
  // second title loses its last three letters, and the ending with the limit state does not appear
  // at all.
  const std::string long_titre(80, 'x');
  charger({effort("GQ", "donne", 9, 0, 0), effort("G", long_titre.c_str(), 1, 0, 0),
           effort("Q", long_titre.c_str(), 1, 0, 0)},
          "ELU_DURABLE", true);
  const std::vector<vok_effort> gq = vok_get_efforts_etat_limite_sollicitations_gq(s, l, 1);
  // One given effort, then one G with one Q. The block is already weighted, so the sum is taken
  // without factors: N = 1 + 1 = 2.
  ASSERT_EQ(gq.size(), 2u);
  EXPECT_EQ(vok_get_nb_efforts_etat_limite_sollicitations_gq(s, l, 1), 2);
  EXPECT_EQ(gq[0].m_titre, cadrer("donne", 160));
  EXPECT_EQ(gq[0].m_n, 9.0);
  EXPECT_EQ(gq[1].m_titre, (long_titre + " + " + long_titre).substr(0, 160));
  EXPECT_EQ(gq[1].m_n, 2.0);
}

TEST_F(listes_test, impossible_combinations_stop_the_run) {
  struct cas {
    std::vector<vok_effort> efforts;
    bool gp;
    std::string message;
  };
  // These blocks are loaded as records to reach the list builders directly. For G with P, a block
  // with none of G, P and GP is the first impossible case and a given GP beside a G is the second;
  // for G with Q, a Q without any G is refused.
  const cas table[] = {
      {{effort("Q", "q", 1, 0, 0)},
       true,
       " Vok_Get_efforts_etat_limite_sollicitations_GP : cas impossible 1"},
      {{effort("GP", "a", 1, 0, 0), effort("G", "g", 1, 0, 0)},
       true,
       " Vok_Get_efforts_etat_limite_sollicitations_GP : cas impossible 2"},
      {{effort("Q", "q", 1, 0, 0)},
       false,
       "Vok_Get_efforts_etat_limite_sollicitations_GQ : Cas impossible"},
  };
  for (const cas& c : table) {
    recommencer();
    charger(c.efforts, "ELU_DURABLE", true);
    const std::string sortie = sortie_de_l_arret([&] {
      if (c.gp)
        vok_get_efforts_etat_limite_sollicitations_gp(s, l, 1);
      else
        vok_get_efforts_etat_limite_sollicitations_gq(s, l, 1);
    });
    // The message is looked for inside the output, so that other text written when the run stops
    // does not matter.
    EXPECT_NE(sortie.find(c.message), std::string::npos) << sortie;
  }
  const std::string sortie =
      sortie_de_l_arret([&] { vok_get_nb_etats_limites_sollicitations(s, l32("AUTRE")); });
  EXPECT_NE(sortie.find("Vok_Get_Nb_etats_limites_sollicitations : Cas impossible"), std::string::npos);
  // The set loaded last holds a single block, so number 2 is past its end: the query stops the run
  // instead of answering zero.
  EXPECT_NE(sortie_de_l_arret([&] {
              vok_get_nb_efforts_etat_limite_sollicitations(s, l, 2, "G");
            }).find("Vok_Get_Nb_efforts_etat_limite_sollicitations : Cas impossible 2"),
            std::string::npos);
}

// ---------------------------------------------------------------------------------
// Queries and the whole path from the data

TEST_F(sollicitations_test, queries_and_lists_of_a_decoded_load_set) {
  // The middle block repeats, from text, the worked example built from records above, with the
  // same factors and values, so both ways must lead to the same figures. It stands between two
  // other blocks, so that a query that used the wrong block number would be noticed.
  EXPECT_FALSE(soll_ba(
      "POND ETAT ELU DURA SITU SERV EFFO G FAVO 1 DEFA 1.35 ETAT ELU DURA SITU SERV EFFO Q FAVO 0 DEFA 1.5 "
      "FIN_POND\n"
      "ETAT ELS CARA SITU SERV A_PO EFFO G N 1 FIN_EFFO FIN_ETAT\n"
      "ETAT ELU DURA SITU SERV A_PO EFFO G TITR 'G1' N 2 MY 0.5 FIN_EFFO\n"
      "  EFFO Q TITR 'Q1' N 1 MY 0.2 MZ 0.1 FIN_EFFO FIN_ETAT\n"
      "ETAT ELU ACCI SITU ACCI POND EFFO G N 1 FIN_EFFO FIN_ETAT\n"));
  const std::string p = l32("POUTRE");
  const std::string l = l32("L1");
  EXPECT_EQ(vok_get_nb_etats_limites_sollicitations(p, l), 3);
  std::string situation;
  std::string etat;
  int phases = 0;
  vok_get_situation_sollicitations(p, l, 2, situation, etat, &phases);
  EXPECT_EQ(situation, l32("EXPLOITATION_SERVICE"));
  EXPECT_EQ(etat, l32("ELU_DURABLE"));
  EXPECT_EQ(phases, 1);
  const std::vector<vok_effort> gq = vok_get_efforts_etat_limite_sollicitations_gq(p, l, 2);
  ASSERT_EQ(gq.size(), 4u);
  EXPECT_EQ(gq[0].m_titre, cadrer("G1_max + Q1_max - ELU_DURABLE-EXPLOITATION_SERVICE", 160));
  EXPECT_EQ(gq[0].m_n, 4.200000047683716);
  EXPECT_EQ(gq[0].m_my, 0.9750000163912773);
  EXPECT_EQ(gq[0].m_mz, 0.15000000223517418);
  // The third block is marked POND and holds one G, so it gives one element; a G alone in a block
  // still to be weighted would give one for each pair of G and Q factors.
  EXPECT_EQ(vok_get_nb_efforts_etat_limite_sollicitations_gq(p, l, 3), 1);
}

}  // namespace
