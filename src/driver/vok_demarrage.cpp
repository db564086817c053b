/*
 * Puts the data reader and the note writer into the state a run starts from. The reader is set up
 * by writing fields of its shared global state, the writer by one call taking a set of named
 * options. Only the choice of text or HTML notes is left to the caller.
 */
#include "driver/vok_demarrage.h"

#include "base/unites.h"
#include "reader/and_global.h"
#include "reader/and_pompe.h"
#include "report/utl_02_ecriture_resu.h"

void vok_configurer_lecteur() {
  and_initialiser_anadon();
  and_initialiser_variables();
  // Fields are set after both initialisers have run, so neither can overwrite them.
  and_global_etat& g = and_global();
  g.and_unite_echo_messages = unite_console;
  g.and_mode_echo_donnees_analysees = 3;
  g.and_unite_echo_donnees_analysees = unite_erreurs;
  g.and_lg_envoi_echo = 80;
  g.and_mode_dequoter = true;
  g.and_mode_phrase = true;
  g.and_mode_delimiteur = false;
  g.lex_mode_garder_point_virgule_dans_echo = true;
  g.lex_mode_mettre_code_fin_ligne = true;
  g.lex_lg_fixee_ligne_fichier_donnees = 200;
  g.lex_unite_lecture_donnees = unite_donnees;
  g.lex_mode_suspend_echo_donnees_lues = false;
  g.lex_unite_echo_donnees_lues = unite_console;
}

void vok_initialiser_ndc(bool edition_txt, bool edition_html) {
  // Both units are passed whatever the flags say; the two edition options alone carry which notes
  // are wanted.
  utl_02_initialiser({.opt_unit_txt = unite_note_texte,
                      .opt_unit_html = unite_note_html,
                      .opt_edition_txt = edition_txt,
                      .opt_edition_html = edition_html,
                      .opt_logiciel = 5,
                      .opt_numeroter_titres = true,
                      .opt_ecrire_sommaire = false,
                      .opt_ecrire_sommaire_dynam = true,
                      .opt_profondeur_sommaire_voulue = 10,
                      .opt_langue_entete = "fr"});
}
