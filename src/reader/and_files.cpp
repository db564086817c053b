/*
 * Stores the reader's terms in circular queues addressed by class and file number, each with a
 * character stretch for the texts. Terms travel through the global current term: writing copies it
 * into a slot, and reading or consulting fills it, with the end-of-queue kind when there is
 * nothing to give. Repeaters and incrementers are stored compactly and unfolded one value at a
 * time at the head. and_initialiser_gerfil must set the capacities before
 * and_initialiser_structure prepares a queue, and and_reconsulter leaves a mark that the next read
 * or consultation uses and clears.
 */
#include "reader/and_files.h"

#include <algorithm>
#include <string>

#include "base/arret.h"
#include "base/chaines.h"
#include "base/edition.h"
#include "base/unites.h"
#include "reader/and_syntaxe.h"
#include "reader/and_unite_lexicale.h"
#include "reader/and_utilitaires.h"

namespace {

and_stockage_files& stock() { return and_global().files; }

and_controle_file& controle(int classe, int file) {
  return stock().controle[static_cast<std::size_t>(classe)][static_cast<std::size_t>(file)];
}

and_stockage_file& stockage(int classe, int file) {
  return stock().stockage[static_cast<std::size_t>(classe)][static_cast<std::size_t>(file)];
}

// Slot that follows `slot` around a circle of `capacite` slots.
int suivant(int slot, int capacite) { return slot % capacite + 1; }

// Index of slot `slot` of a queue's storage, which then reaches it: the slots in between,
// never used, are fresh ones.
std::size_t indice(and_stockage_file& s, int slot) {
  // Slots count from 1, so index 0 stays unused. The three arrays grow together, which makes one
  // test enough. Growth may move them, so an index remains valid across calls where a reference
  // would not.
  const auto i = static_cast<std::size_t>(slot);
  if (i >= s.types.size()) {
    s.types.resize(i + 1);
    s.entiers.resize(i + 1);
    s.reels.resize(i + 1);
  }
  return i;
}

// The text stretch of a queue, reaching its character `n` (blanks in between).
std::vector<char>& chaines_jusqua(and_stockage_file& s, int n) {
  // Text positions count from 1 as well, hence the extra character.
  const auto taille = static_cast<std::size_t>(n) + 1;
  if (s.chaines.size() < taille) s.chaines.resize(taille, ' ');
  return s.chaines;
}

// Slot holding the term at reading position `position` (1 the head).
int slot_a_position(const and_controle_file& c, int position) {
  // f_tete is the slot just before the first term. With f_tete 4 and 5 slots, positions 1, 2 and 3
  // fall in slots 5, 1 and 2.
  return (c.f_tete + position - 1) % c.f_lg_file + 1;
}

// Clears all three value fields, because charger_valeur fills one at most and a value of the
// previous term would otherwise remain in the others.
void effacer_valeurs() {
  and_global_etat& g = and_global();
  g.and_var_entier_ou_operateur = 0;
  g.and_var_reel = 0.0f;
  g.and_var_reel_d = 0.0;
}

// The value field of the slot, by kind: the double for kinds 2 and 3 (a single real is
// rounded back from its widened value), none for a name, the integer for any other kind.
void charger_valeur(const and_stockage_file& s, std::size_t i, int type) {
  and_global_etat& g = and_global();
  if (type == type_reel)
    g.and_var_reel = static_cast<float>(s.reels[i]);
  else if (type == type_reel_d)
    g.and_var_reel_d = s.reels[i];
  else if (type != type_nom)
    g.and_var_entier_ou_operateur = s.entiers[i];
}

// The text of the slot; a text was written within the stretch reached so far.
void charger_texte(const and_stockage_file& s, std::size_t i) {
  and_global_etat& g = and_global();
  const and_type_slot& t = s.types[i];
  g.and_lg_terme = t.lg;
  // `debut` is the place of the blank before the text, so the text starts one further on.
  // Characters beyond and_lg_terme keep their former content.
  if (t.lg > 0) std::copy_n(s.chaines.begin() + 1 + t.debut, t.lg, g.and_var_chaine.begin());
}

// Copies slot `slot` into the current term, without unfolding.
void charger_slot(and_stockage_file& s, int slot) {
  and_global_etat& g = and_global();
  const std::size_t i = indice(s, slot);
  effacer_valeurs();
  g.and_type_terme = s.types[i].type;
  charger_valeur(s, i, g.and_type_terme);
  charger_texte(s, i);
}

void retirer_tete(and_controle_file& c, int nb) {
  // Text room is not reclaimed term by term: the used length returns to 0 only once the queue is
  // empty. A queue that never empties can therefore run out of text room while slots remain.
  for (int k = 0; k < nb; ++k) c.f_tete = suivant(c.f_tete, c.f_lg_file);
  c.f_nb_termes -= nb;
  if (c.f_nb_termes == 0) c.f_fin_chaine = 0;
}

void terme_fin_file() {
  and_global_etat& g = and_global();
  g.and_type_terme = type_fin_file;
}

// Completes a kind-15 result of `and_consulter` and `and_lecture`.
void completer_fin_file(int classe, int file) {
  and_global_etat& g = and_global();
  if (g.and_type_terme != type_fin_file) return;
  // Class 2, file 3 gives 203; and_ecriture passes on the same code for an overflow.
  g.and_var_entier_ou_operateur = 100 * classe + file;
  g.fixer_texte(cadrer(" ERREUR DANS ANADON : TERME = TYPE_FIN_FILE", and_lg_message));
}

// The last unit read: the tail term of the pre-queue of `file`.
void consulter_dernier_de_prefile(int file) {
  and_controle_file& p = controle(classe_prefile, file);
  // Moves the reading position to the tail and removes nothing. On an empty pre-queue the position
  // is 0, which and_consulter_file answers with the end of the queue.
  p.f_position = p.f_nb_termes;
  and_consulter_file(p, stockage(classe_prefile, file));
}

std::string nom_file(int classe, int file) {
  if (file == file_sortie) return "SORTIE";
  if (classe == classe_liste)
    return file == file_variables ? "VARIABLE" : file == file_operandes ? "OPERANDE" : "";
  // Six characters and two blanks fill the 8 columns that the overflow message gives to the name.
  return edition_i(file, 6) + "  ";
}

std::string nom_classe(int classe) {
  switch (classe) {
    case classe_liste: return "LISTE";
    case classe_prefile: return "PREFILE";
    case classe_file: return "FILE";
    default: return "";
  }
}

}  // namespace

void and_initialiser_file(and_controle_file& confil, int lgfile, int lgchai) {
  // Both ends start on slot 1, so the first term goes to slot 2 and the head stays one slot behind
  // the oldest term. The storage is not cleared; its slots are overwritten when used again.
  confil = {1, 1, lgfile, 0, file_depositionnee, lgchai, 0, statut_continuer};
}

// Makes no capacity check of its own: and_ecriture does it beforehand. On a full circle the new
// term would overwrite the oldest one.
void and_enfiler(and_controle_file& confil, and_stockage_file& s) {
  and_global_etat& g = and_global();
  confil.f_position = file_depositionnee;
  confil.f_queue = suivant(confil.f_queue, confil.f_lg_file);
  const std::size_t i = indice(s, confil.f_queue);
  // With 4 characters in use, a text of 2 gets debut 5: its blank goes to 5, its letters to 6 and
  // 7, and the end becomes 7. A term without text also gets debut 5 but takes no room.
  s.types[i] = {g.and_type_terme, confil.f_fin_chaine + 1, g.and_lg_terme};
  s.entiers[i] = 0;
  s.reels[i] = 0.0;
  if (g.and_type_terme == type_reel)
    s.reels[i] = static_cast<double>(g.and_var_reel);
  else if (g.and_type_terme == type_reel_d)
    s.reels[i] = g.and_var_reel_d;
  else if (g.and_type_terme != type_nom)
    s.entiers[i] = g.and_var_entier_ou_operateur;
  if (g.and_lg_terme > 0) {
    // A blank, then the text.
    std::vector<char>& chaines = chaines_jusqua(s, confil.f_fin_chaine + 1 + g.and_lg_terme);
    // Obtained after the stretch has grown, since growth would invalidate the iterator.
    auto blanc = chaines.begin() + 1 + confil.f_fin_chaine;
    *blanc = ' ';
    std::copy_n(g.and_var_chaine.begin(), g.and_lg_terme, blanc + 1);
    confil.f_fin_chaine += g.and_lg_terme + 1;
  }
  ++confil.f_nb_termes;
}

void and_defiler_tete(and_controle_file& confil, and_stockage_file& s) {
  and_global_etat& g = and_global();
  if (confil.f_nb_termes == 0) {
    terme_fin_file();
    return;
  }
  confil.f_position = file_depositionnee;
  const int cap = confil.f_lg_file;
  int h = suivant(confil.f_tete, cap);
  const std::size_t ih = indice(s, h);
  effacer_valeurs();
  int a_retirer = 1;
  switch (s.types[ih].type) {
    case type_repetiteur: {
      // The slot after the repeater holds the repeated term.
      const std::size_t ir = indice(s, suivant(h, cap));
      g.and_type_terme = s.types[ir].type;
      if (and_est_nombre(g.and_type_terme)) charger_valeur(s, ir, g.and_type_terme);
      charger_texte(s, ir);
      int compte = --s.entiers[ih];
      // A count of 3 falls to 2 and nothing goes, then to 1 and only the repeater goes, leaving a
      // plain term for the third reading. A count of 1 falls to 0 and both slots go at once.
      a_retirer = compte == 1 ? 1 : compte == 0 ? 2 : 0;
      break;
    }
    case type_incrementateur: {
      // The next slot holds the running value, the one after it the step.
      const std::size_t iv = indice(s, suivant(h, cap));
      const std::size_t iw = indice(s, suivant(suivant(h, cap), cap));
      g.and_type_terme = s.types[iv].type;
      g.and_lg_terme = 0;
      charger_valeur(s, iv, g.and_type_terme);
      // The count is the number of steps still to make, so n gives n + 1 values. Start 1, step 2
      // and count 3 deliver 1, 3, 5 and 7; the last brings the count to -1 and removes the three
      // slots.
      int compte = --s.entiers[ih];
      if (compte < 0) {
        a_retirer = 3;
      } else {
        a_retirer = 0;
        // The current term already holds the value to deliver; only the stored one moves on, for
        // the next reading. Value and step must be of the same kind, as both are taken from the
        // same array.
        if (g.and_type_terme == type_entier)
          s.entiers[iv] += s.entiers[iw];
        else
          s.reels[iv] += s.reels[iw];
      }
      break;
    }
    default:
      g.and_type_terme = s.types[ih].type;
      charger_valeur(s, ih, g.and_type_terme);
      charger_texte(s, ih);
  }
  retirer_tete(confil, a_retirer);
}

void and_defiler_queue(and_controle_file& confil, and_stockage_file& s) {
  confil.f_position = file_depositionnee;
  if (confil.f_nb_termes == 0) {
    terme_fin_file();
    return;
  }
  // No unfolding at this end: a repeater or incrementer would come back as it is stored.
  const int t = slot_a_position(confil, confil.f_nb_termes);
  charger_slot(s, t);
  confil.f_queue = confil.f_queue == 1 ? confil.f_lg_file : confil.f_queue - 1;
  --confil.f_nb_termes;
  // Gives back the text room of the removed term, blank included. It also holds for a term without
  // text, whose debut was the end plus 1, so the end does not move.
  confil.f_fin_chaine = s.types[indice(s, t)].debut - 1;
}

void and_consulter_file(and_controle_file& confil, and_stockage_file& s) {
  // The position can be unset after a write or a removal, or past the tail after a complete scan;
  // both give the end of the queue.
  if (confil.f_nb_termes == 0 || confil.f_position < 1 || confil.f_position > confil.f_nb_termes) {
    terme_fin_file();
    return;
  }
  charger_slot(s, slot_a_position(confil, confil.f_position));
}

void and_initialiser_gerfil() {
  and_stockage_files& s = stock();
  // A pair that is not placed below keeps capacity 0 and, once prepared, refuses its first write
  // as an overflow.
  for (auto& ligne : s.lg_files) ligne.fill(0);
  for (auto& ligne : s.lg_files_chaines) ligne.fill(0);
  auto placer = [&](int classe, int file, int lg) {
    auto c = static_cast<std::size_t>(classe);
    auto f = static_cast<std::size_t>(file);
    s.lg_files[c][f] = lg;
    s.lg_files_chaines[c][f] = and_lg_moyenne * lg;
  };
  placer(classe_liste, file_sortie, and_lg_liste_sortie);
  placer(classe_liste, file_operandes, and_lg_liste_operandes);
  placer(classe_liste, file_variables, and_lg_liste_variables);
  placer(classe_file, niveau_sortie, and_lg_file_sortie);
  placer(classe_prefile, niveau_sortie, and_lg_prefile_sortie);
  for (int n = 2; n <= and_nb_maxi_niveaux; ++n) {
    placer(classe_file, n, and_lg_file_niveau);
    placer(classe_prefile, n, and_lg_prefile_niveau);
  }
}

void and_initialiser_structure(int classe, int file) {
  and_stockage_files& s = stock();
  auto c = static_cast<std::size_t>(classe);
  auto f = static_cast<std::size_t>(file);
  // The unit is copied to the current term before the reset and written back as the only one left,
  // so the current term changes here. The mark stays set, and the next unit read finds the unit at
  // the tail.
  if (classe == classe_prefile && controle(classe_unite_lecture, file).f_statut == statut_reconsulter) {
    // The unit given back to the lexer stream must survive: it starts the next unit.
    consulter_dernier_de_prefile(file);
    and_initialiser_file(controle(classe, file), s.lg_files[c][f], s.lg_files_chaines[c][f]);
    and_ecriture(classe, file);
    return;
  }
  and_initialiser_file(controle(classe, file), s.lg_files[c][f], s.lg_files_chaines[c][f]);
}

void and_ecriture(int classe, int file) {
  and_global_etat& g = and_global();
  // Done before the capacity test, which depends on the text length that formatting may change.
  if (classe == classe_liste && file == file_sortie &&
      and_classe_terme(g.and_type_terme) == classe_operande && g.and_lg_terme == 0)
    and_formater_terme();
  and_controle_file& c = controle(classe, file);
  // A text takes its length plus one blank, hence the strict comparison: with 7 characters used
  // out of 10, a length of 2 just fits and 3 does not.
  if (c.f_nb_termes < c.f_lg_file && c.f_fin_chaine + g.and_lg_terme < c.f_lg_chaine) {
    and_enfiler(c, stockage(classe, file));
    return;
  }
  // Without this, a shorter term could still be accepted after a refused one, leaving a hole in
  // the sequence.
  c.f_nb_termes = c.f_lg_file;  // full until it is made empty again
  g.and_message = cadrer(
      " DEPASSEMENT CAPACITE  DANS " + cadrer(nom_classe(classe), 8) + cadrer(nom_file(classe, file), 8),
      and_lg_message);
  and_traitement_depassement(0, 100 * classe + file);
}

void and_lecture(int classe, int file, int positi) {
  and_controle_file& c = controle(classe, file);
  // Only the unit class can serve its last term again here; another class answers with the end of
  // the queue. The mark is cleared in both cases, so it acts once.
  if (c.f_statut == statut_reconsulter) {
    if (classe == classe_unite_lecture)
      consulter_dernier_de_prefile(file);
    else
      terme_fin_file();
    c.f_statut = statut_continuer;
  } else if (classe == classe_unite_lecture) {
    and_lecture_unite(file);
  } else if (positi == premier_terme) {
    and_defiler_tete(c, stockage(classe, file));
  } else if (positi == dernier_terme) {
    and_defiler_queue(c, stockage(classe, file));
  } else {
    // Any position other than the two ends is ignored, and the current term stays as it was.
    return;
  }
  completer_fin_file(classe, file);
}

void and_consulter(int classe, int file, int positi) {
  and_controle_file& c = controle(classe, file);
  and_stockage_file& s = stockage(classe, file);
  if (c.f_statut == statut_reconsulter) {
    if (classe == classe_unite_lecture) {
      consulter_dernier_de_prefile(file);
    } else if (positi == terme_courant) {
      // The term consulted last: the one just before the current position.
      int position = c.f_position;
      // terme_courant moves the position on after each consultation, so the term last seen lies
      // one back. After term 3 the position is 4: term 3 is given again, the position returns to 4
      // and the scan continues.
      c.f_position = position - 1;
      and_consulter_file(c, s);
      c.f_position = position;
    } else if (positi == premier_terme) {
      c.f_position = 1;
      and_consulter_file(c, s);
    } else {
      terme_fin_file();
    }
    c.f_statut = statut_continuer;
  } else if (classe == classe_unite_lecture) {
    and_lecture_unite(file);
  } else if (positi == terme_courant) {
    and_consulter_file(c, s);
    // Moves on even at the end of the queue. The branches below do not, so a terme_courant request
    // after one of them gives the same term again.
    ++c.f_position;
  } else if (positi == dernier_terme) {
    c.f_position = c.f_nb_termes;
    and_consulter_file(c, s);
  } else if (positi >= premier_terme) {
    c.f_position = positi;
    and_consulter_file(c, s);
  } else {
    return;
  }
  completer_fin_file(classe, file);
}

void and_reconsulter(int classe, int file) {
  // Only unit stream 1 can take a unit back; any other number ends the run.
  if (classe == classe_unite_lecture && file != 1) {
    unite_ecrire_ligne(unite_console, " erreur anadon _ reconsulter");
    arreter_execution(statut_erreur_lecteur);
  }
  controle(classe, file).f_statut = statut_reconsulter;
}

int and_position_lecture(int classe, int file) { return controle(classe, file).f_position; }

int and_nb_termes(int classe, int file) { return controle(classe, file).f_nb_termes; }

void and_positionner(int classe, int file, int position) {
  and_controle_file& c = controle(classe, file);
  c.f_position = position;
  // Drops a pending mark, which would otherwise make the next consultation step back from the new
  // position.
  c.f_statut = statut_continuer;
}

int and_type_a_position(int classe, int file, int position) {
  const and_controle_file& c = controle(classe, file);
  // Leaves the current term and the reading position alone, so it can look ahead during a scan. A
  // repeater or incrementer shows its own kind here, not that of its values.
  if (position < 1 || position > c.f_nb_termes) return type_fin_file;
  and_stockage_file& s = stockage(classe, file);
  return s.types[indice(s, slot_a_position(c, position))].type;
}

void and_texte_a_position(int classe, int file, int position, int& debut, int& lg) {
  const and_controle_file& c = controle(classe, file);
  debut = 0;
  lg = 0;
  if (position < 1 || position > c.f_nb_termes) return;
  and_stockage_file& s = stockage(classe, file);
  const and_type_slot& t = s.types[indice(s, slot_a_position(c, position))];
  debut = t.debut;
  lg = t.lg;
}

void and_echo_chaine(and_echo_fonction echo, int classe, int file, int debut, int lgueur) {
  const and_global_etat& g = and_global();
  const and_controle_file& c = controle(classe, file);
  if (c.f_nb_termes == 0) return;
  int debut_tete = 0;
  int lg_tete = 0;
  and_texte_a_position(classe, file, 1, debut_tete, lg_tete);
  // p: position in the queue's text stretch, which reaches its end of text.
  const char* base = chaines_jusqua(stockage(classe, file), c.f_fin_chaine).data();
  // A `debut` of 0 starts on the blank before the head's text, and 1 on its first character.
  int p = debut_tete + debut;
  int reste = std::max(lgueur - 1, 0);
  reste = std::max(std::min(reste, c.f_fin_chaine - p + 1), 0);  // never beyond the text in use
  // Drops a final end-of-line code with the character before it; a text of 1 or 2 characters is
  // kept whole.
  if (reste > 2 && base[p + reste - 1] == lex_code_fin_ligne) reste -= 2;
  int morceau = 0;
  do {
    morceau = std::min(g.and_lg_envoi_echo, reste);
    if (morceau > 0 && reste > morceau) {
      // Cut at the last blank of the piece; that blank begins the next piece.
      int j = 0;
      for (int k = morceau; k >= 1; --k)
        if (base[p + k - 1] == ' ') {
          j = k;
          break;
        }
      // With a limit of 10 and the last blank in eighth place, 7 characters go out. A blank in
      // first place is no cut point: the piece would be empty and the loop would end with text
      // left over. Without a usable blank the cut falls at the limit.
      if (j >= 2) morceau = j - 1;
    }
    if (morceau > 0) echo(base + p, morceau);
    p += morceau;
    reste -= morceau;
  } while (morceau > 0 && reste > 0);
}
