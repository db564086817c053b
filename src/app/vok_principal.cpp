// One run of vok on one data file, and the reset that lets a process run several.
//
// Start-up takes the data-file name (a name ending in ".vok"; anything else gets the usage
// and creates nothing), derives the output names from it (refusing names too long for their
// folder, an output that is the data file, two outputs that are one file, an output or the
// data file inside the drawing folder, before anything is created or removed), opens the
// data file, the error file and both notes, and makes the drawing folder, writes the note
// header and checks that the data file begins with "VOK". The notes and the drawing folder
// are written under provisional names and take the place of the earlier ones when the run
// closes its files, so that the earlier ones stay whole until the new ones are finished. The command
// loop then reads one command word at a time and hands it to the subsystem that decodes and runs it,
// until a word beginning "FIN_", the first command error or a stop of the reading (the data file ended
// where a term was expected, a wrong end word), whose lines end standard output; the notes
// of each say why the run ended, and are finished. An output file that cannot be written
// (disk full, file too large, folder removed) is written no more, and the run ends with
// status 1 naming each such file on standard error with the system's reason; so does a
// standard output that cannot be written, whose verdict lines would otherwise be lost. A lost note
// ends the command loop after the command that met the failure, as nothing more could be
// delivered, and every output left says so ("ATTENTION : calcul interrompu, ...", with the
// data lines left unread); a lost error file, trace or drawing lets the run go on, so that
// the notes are complete, and a trace that cannot be opened leaves the run untraced, with a
// warning. A run that SIGINT, SIGTERM or SIGHUP interrupts stops at its next safe point
// (`base/arret.h`) and says so on standard output, in the error file and in both notes,
// which it finishes; main() then ends the process by the same signal. The end of run
// finishes whatever can be, and closes every file. Exit status (`base/arret.h`): 0 after a
// normal end (and after "-v" alone, "-h" or "--help"), 1 otherwise, 10 after the reader's
// internal failure, 128 + the signal (returned by `vok_executer`) after a signal.
#include "app/vok_principal.h"

#include "app/vok_avertissements_sorties.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/arret.h"
#include "base/chaines.h"
#include "base/ligne_libre.h"
#include "base/unites.h"
#include "container/zal_utilit.h"
#include "design/vok_gestion_dimensionnement.h"
#include "domain/vok_gestion_materiau.h"
#include "driver/vok_constantes.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_options.h"
#include "driver/vok_utilit.h"
#include "driver/vok_utilitaires.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_noyau.h"
#include "kernel/zn8_trace.h"
#include "loads/vok_gestion_sollicitations.h"
#include "reader/and_lire.h"
#include "reader/and_pompe.h"
#include "reader/lex_analex.h"
#include "report/utl_02_ecriture_resu.h"
#include "report/utl_04_dessin.h"
#include "section/vok_gestion_section.h"
#include "section/vok_gestion_section_edition.h"
#include "shear/cis_determination_parois_minces_selon_tkm.h"
#include "shear/cis_gestion_cisaillement.h"
#include "shear/vok_gestion_cisaillement.h"
#include "verification/vok_gestion_interactions.h"
#include "verification/vok_gestion_justifications.h"

namespace {

constexpr std::size_t lg_max_nom_fichier = 255;

// The largest data file read, in bytes (256 MiB): far above any section's commands, and the
// memory a run gives its copy of the data file.
constexpr std::uint64_t taille_max_donnees = std::uint64_t{1} << 28;

// What the program does and writes, for a command line that names no data file. Plain
// ASCII, so that any terminal shows it as written.
constexpr std::string_view texte_usage =
    "Usage : vok [-v] [--] name.vok   (lit name.vok, ecrit name.err, name.txt, name.html, "
    "name.tra et le dossier Svg_name ; -v affiche la version, -- finit les options)";

// A data-file name is a file name followed by ".vok", in any case: any other argument
// (another extension, an option, a folder) would otherwise give outputs that overwrite
// the argument itself or land beside a file the user did not name.
bool loc_nom_donnees_correct(std::string_view nom) {
  constexpr std::string_view extension = ".vok";
  if (nom.size() <= extension.size()) return false;
  const std::string_view fin = nom.substr(nom.size() - extension.size());
  for (std::size_t i = 0; i < extension.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(fin[i])) != extension[i]) return false;
  const char avant = nom[nom.size() - extension.size() - 1];
  return avant != '/' && avant != '\\';
}

// The data-file name from the command line ("-v" first prints the version). Nothing when
// no run is to be made, with the status to end on in `statut`: 0 after "-v" alone and
// after "-h" or "--help" (the usage written), 1 when the name is missing or is not a
// data-file name (a message and the usage written). Nothing is created in these cases.
std::optional<std::string> vok_execution(int argc, char** argv, int& statut) {
  int suivant = 1;
  const auto lire_argument = [&]() -> std::string_view { return suivant < argc ? argv[suivant++] : ""; };
  std::string_view argument = lire_argument();
  if (argument == "-v") {
    unite_ecrire_ligne(unite_console, vok_texte_version());
    argument = lire_argument();
    if (sans_blancs_fin(argument).empty()) {
      statut = statut_fin_normale;
      return std::nullopt;
    }
  }
  // "--" ends the options: the next argument is the data file's name, even one beginning "-".
  const bool options_finies = argument == "--";
  if (options_finies) argument = lire_argument();
  const std::string_view nom = sans_blancs_fin(argument);
  if (!options_finies && (nom == "-h" || nom == "--help")) {
    unite_ecrire_ligne(unite_console, texte_usage);
    statut = statut_fin_normale;
    return std::nullopt;
  }
  if (!loc_nom_donnees_correct(nom)) {
    if (!nom.empty())
      ecrire_ligne_libre(unite_console, ligne_libre() << " ERREUR : fichier de donn\xE9"
                                                         "es attendu de la forme name.vok : "
                                                      << nom);
    unite_ecrire_ligne(unite_console, texte_usage);
    statut = statut_erreur;
    return std::nullopt;
  }
  return std::string(nom);
}

// Writes `message` on each of `unites`, then ends the run with status 1.
[[noreturn]] void loc_echec_ouverture(std::string_view message, std::initializer_list<int> unites) {
  for (int unite : unites) ecrire_ligne_libre(unite, ligne_libre() << message);
  arreter_execution(statut_erreur);
}

// True when every output of the run has a name the system accepts: the name in its folder of
// the error file, of each note, of the trace and of the drawing folder at most 255 bytes.
// Otherwise a command error names the first one too long; checked before anything is created,
// so that no output is made when a later one could not be.
bool loc_noms_sorties_admis() {
  constexpr std::size_t lg_max_nom_dans_dossier = 255;
  const std::string& racine = vok_utilit().glo_racine_nom_fichier;
  const std::size_t separateur = racine.rfind('/');
  const std::string_view nom_racine = separateur == std::string::npos
                                          ? std::string_view(racine)
                                          : std::string_view(racine).substr(separateur + 1);
  for (const std::string_view fin : {".err", ".txt", ".html", ".tra"}) {
    if (nom_racine.size() + fin.size() <= lg_max_nom_dans_dossier) continue;
    bool erco = false;
    vok_erreur_commande("Nom de fichier ou de repertoire trop long : " + racine + std::string(fin),
                        erco);
    return false;
  }
  // The drawing folder, "Svg_" and the root's name, is never longer than the ".html" note.
  return true;
}

// Refuses a run of which an output file is the data file itself (a symbolic or hard link
// to it, say): opening that output from its start would empty the data file. Checked
// before anything is created or opened; outputs that are links to other files are written
// through them as usual.
void loc_verifier_sorties(const std::string& donnees) {
  const std::string& racine = vok_utilit().glo_racine_nom_fichier;
  for (const char* extension : {".err", ".txt", ".html", ".tra"}) {
    const std::string sortie = racine + extension;
    std::error_code absent;  // a file that does not exist is no other one
    if (std::filesystem::equivalent(donnees, sortie, absent))
      loc_echec_ouverture(" ERREUR : le fichier de sortie " + sortie +
                              " est le fichier de donn\xE9"
                              "es " +
                              donnees +
                              " (par un lien) : rien n'est \xE9"
                              "crit",
                          {unite_console});
  }
}

// True when the canonical path `chemin` is the canonical folder `dossier` or lies below it.
bool loc_dans_dossier(const std::filesystem::path& chemin, const std::filesystem::path& dossier) {
  auto c = chemin.begin();
  for (auto d = dossier.begin(); d != dossier.end(); ++d, ++c)
    if (c == chemin.end() || *c != *d) return false;
  return true;
}

// True when `nom` does not exist or is a file of one name, not a link: it can then be no
// other output's file, nor lead into the drawing folder.
bool loc_nom_simple(const std::string& nom) {
  struct stat etat = {};
  if (lstat(nom.c_str(), &etat) != 0) return errno == ENOENT;
  return S_ISREG(etat.st_mode) && etat.st_nlink == 1;
}

// Refuses a run of which two outputs are one file (a symbolic or hard link from one to the
// other, or both links to a third file), or of which an output leads into the drawing
// folder, which the run replaces at its end: one output would overwrite the other, or be
// removed with the folder. A device (/dev/null, say) takes any number of outputs. Checked
// before anything is created or opened, at the cost of four system calls when every output
// is a file of one name or does not exist.
void loc_verifier_sorties_distinctes() {
  namespace fs = std::filesystem;
  const std::string& racine = vok_utilit().glo_racine_nom_fichier;
  const std::array<std::string, 4> sorties = {racine + ".err", racine + ".txt", racine + ".html",
                                              racine + ".tra"};
  if (std::all_of(sorties.begin(), sorties.end(), loc_nom_simple)) return;
  std::array<fs::path, 4> reelles;
  for (std::size_t i = 0; i < sorties.size(); ++i) reelles[i] = chemin_reel(sorties[i]);
  for (std::size_t i = 0; i < sorties.size(); ++i)
    for (std::size_t j = i + 1; j < sorties.size(); ++j) {
      std::error_code absent;  // a file that does not exist is no other one
      if ((reelles[i] == reelles[j] || fs::equivalent(sorties[i], sorties[j], absent)) &&
          !fs::is_character_file(fs::status(reelles[i], absent)))
        loc_echec_ouverture(" ERREUR : les fichiers de sortie " + sorties[i] + " et " + sorties[j] +
                                " sont un m\xEAme fichier (par un lien) : rien n'est \xE9"
                                "crit",
                            {unite_console});
    }
  // The folder as the run replaces it: the name in its folder, itself not followed.
  const fs::path svg = vok_dossier_svg();
  const fs::path dossier =
      chemin_reel(svg.has_parent_path() ? svg.parent_path() : fs::path(".")) / svg.filename();
  for (std::size_t i = 0; i < sorties.size(); ++i)
    if (loc_dans_dossier(reelles[i], dossier))
      loc_echec_ouverture(" ERREUR : le fichier de sortie " + sorties[i] +
                              " est dans le dossier des dessins " + svg.string() +
                              " (par un lien), remplac\xE9 en fin de calcul : rien n'est \xE9"
                              "crit",
                          {unite_console});
}

// True when the folder `dossier`, searched without following its links, holds another name
// (a hard link) of the file `donnees`. Searched only when that file has several names.
bool loc_autre_nom_dans_dossier(const std::filesystem::path& dossier,
                                const std::filesystem::path& donnees) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::uintmax_t noms = fs::hard_link_count(donnees, ec);
  if (ec || noms < 2) return false;
  for (fs::recursive_directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
    std::error_code ec_entree;
    if (fs::is_regular_file(it->symlink_status(ec_entree)) &&
        fs::equivalent(it->path(), donnees, ec_entree))
      return true;
  }
  return false;
}

// Refuses a run whose data file lies in its own drawing folder, which the run replaces at its
// end: the data file reached through a symbolic link into the folder, a hard
// link of it in the folder, the folder a link to the data file's folder, at any depth.
// Checked before anything is removed; a data file that does not exist is left to its open.
void loc_verifier_dossier_svg(const std::string& donnees) {
  namespace fs = std::filesystem;
  const std::string dossier = vok_dossier_svg();
  // The usual case at the cost of two system calls: the data file a file of one name and the
  // folder not a link. Both then lie in the same folder under different names, so the data
  // file cannot be in the drawing folder.
  struct stat etat_donnees = {};
  struct stat etat_dossier = {};
  if (lstat(donnees.c_str(), &etat_donnees) != 0) return;  // left to its open
  if (S_ISREG(etat_donnees.st_mode) && etat_donnees.st_nlink == 1 &&
      (lstat(dossier.c_str(), &etat_dossier) != 0 || !S_ISLNK(etat_dossier.st_mode)))
    return;
  std::error_code ec_donnees, ec_dossier;
  const fs::path vrai_donnees = fs::canonical(donnees, ec_donnees);
  const fs::path vrai_dossier = fs::canonical(dossier, ec_dossier);
  if (ec_donnees || ec_dossier) return;  // no such data file, or no folder to empty
  if (loc_dans_dossier(vrai_donnees, vrai_dossier) || loc_autre_nom_dans_dossier(dossier, donnees))
    loc_echec_ouverture(
        " ERREUR : le fichier de donn\xE9"
        "es " +
            donnees + " est dans le dossier des dessins " + dossier +
            " (par un lien), remplac\xE9 en fin de calcul : rien n'est \xE9"
            "crit",
        {unite_console});
}

// Reads the data file `donnees`, as it is named on the command line, whole into memory: the
// run reads its commands from that copy, so that a file saved over in place while the run goes
// on (a copy, an editor writing in place) neither cuts a word nor mixes two versions. A file
// that cannot be read, is larger than `taille_max_donnees` or changes at each try while it is
// read ends the run before anything is created.
void loc_ouvrir_donnees(const std::string& donnees) {
  switch (unite_ouvrir_lecture_entiere(unite_donnees, donnees, taille_max_donnees)) {
    case lecture_entiere::lue: return;
    case lecture_entiere::impossible: {
      const int code = errno;
      loc_echec_ouverture(
          " ERREUR : ouverture du fichier de donn\xE9"
          "es impossible: " +
              donnees + " : " + std::strerror(code),
          {unite_console});
    }
    case lecture_entiere::trop_grande:
      loc_echec_ouverture(
          " ERREUR : le fichier de donn\xE9"
          "es " +
              donnees + " d\xE9passe la taille limite de " + std::to_string(taille_max_donnees) +
              " octets : rien n'est \xE9"
              "crit",
          {unite_console});
    case lecture_entiere::changeante:
      loc_echec_ouverture(
          " ERREUR : le fichier de donn\xE9"
          "es " +
              donnees +
              " a chang\xE9 pendant chacune de ses lectures (un autre programme "
              "l'\xE9"
              "crit) : rien n'est \xE9"
              "crit, relancez le calcul quand il est enregistr\xE9",
          {unite_console});
  }
}

// Opens the error file and both notes, then makes the drawing folder, each through a buffer
// of its own: a note is written a line at a time, and goes to its file in large pieces. They
// are written under provisional names and replace the earlier ones when the run closes them,
// so that a run stopped before (killed, or a start-up failure, which abandons the notes)
// leaves the earlier ones whole, and so does a run that cannot write one of them whole.
void loc_ouvrir_sorties() {
  constexpr std::size_t tampon = std::size_t{1} << 16;
  const std::string& racine = vok_utilit().glo_racine_nom_fichier;
  unites_fixer_dossier_garde(racine + ".precedent");
  if (!unite_ouvrir_remplacement(unite_erreurs, racine + ".err", tampon))
    loc_echec_ouverture(" ERREUR : ouverture du fichier des Erreurs impossible", {unite_console});
  if (!unite_ouvrir_remplacement(unite_note_texte, racine + ".txt", tampon))
    loc_echec_ouverture(" ERREUR : ouverture du fichier NDC texte impossible",
                        {unite_console, unite_erreurs});
  if (!unite_ouvrir_remplacement(unite_note_html, racine + ".html", tampon)) {
    unite_abandonner(unite_note_texte);
    loc_echec_ouverture(" ERREUR : ouverture du fichier NDC html impossible",
                        {unite_console, unite_erreurs});
  }
  if (!unites_remplacer_dossier(vok_dossier_svg())) {
    const int code = errno;
    for (int unite : {unite_note_texte, unite_note_html}) unite_abandonner(unite);
    loc_echec_ouverture(
        " ERREUR : cr\xE9"
        "ation du dossier des dessins " +
            vok_dossier_svg() + " impossible : " + std::strerror(code),
        {unite_console, unite_erreurs});
  }
  vok_avertir_sur_place();
  vok_avertir_precedents_gardes();
}

// The version line on standard output and the header of both notes.
void vok_editer_entete_ndc() {
  const std::string version = cadrer(vok_texte_version(), 6);
  ecrire_ligne_libre(unite_console, ligne_libre() << "Version de VOK : " << version);
  const vok_options_etat& o = vok_options();
  if (!o.vok_edition_txt && !o.vok_edition_html) return;
  utl_02_initialiser_vok(o.vok_edition_txt, o.vok_edition_html);
  utl_02_ecrire_entete(1, {.opt_unit_txt = unite_note_texte,
                           .opt_unit_html = unite_note_html,
                           .opt_titre = "Calcul VOK version " + std::string(sans_blancs_fin(version)),
                           .opt_sous_titre = "Note de calcul"});
  utl_02_ecrire_titre("VOK - Note de calcul", 1);
}

// The "EDIT" command: the report of the sections, of the materials or of the load sets.
void vok_editer(bool& erco) {
  std::string mot;
  and_lire_deb_nom(mot, 4, erco);
  if (erco) return;
  if (mot == "SECT")
    vok_editer_dessiner_sections(erco);
  else if (mot == "MATE")
    vok_editer_materiaux(erco);
  else if (mot == "SOLL")
    vok_editer_sollicitations_sections();
  else
    vok_attribut_incorrect(mot, erco);
}

// The run ends on the word beginning "FIN_" just read. Any such word ends it; but when it
// is not "FIN_CALC" (its first eight characters), a closing word of a block written once
// too often say, and lines that hold data follow, a warning names the word, its line and
// the number of those lines, which are not read.
void loc_controler_fin_calcul() {
  and_relire_donnee();
  std::string mot;
  bool erreur = false;
  and_lire_deb_nom(mot, 32, erreur);
  const std::string_view complet = sans_blancs_fin(mot);
  if (erreur || complet.substr(0, 8) == "FIN_CALC") return;
  const int ligne = lex_numero_ligne();
  // Terms after the word on its own line are unread too: that line counts as well.
  const long restantes = lex_compter_lignes_restantes() + (and_nombre_termes(0) > 0 ? 1 : 0);
  if (restantes == 0) return;
  vok_message_avertissement(" Fin du calcul sur le mot " + std::string(complet) + " (ligne " +
                            std::to_string(ligne) + ") : " + std::to_string(restantes) +
                            (restantes == 1 ? " ligne de donn\xE9"
                                              "es non lue"
                                            : " lignes de donn\xE9"
                                              "es non lues"));
}

// True when an output file of the run could not be written.
bool loc_sorties_en_echec() { return !unites_echecs().empty(); }

// True when a note could not be written.
bool loc_note_perdue() {
  for (const unite_echec& echec : unites_echecs())
    if (echec.unite == unite_note_texte || echec.unite == unite_note_html) return true;
  return false;
}

// Reads and runs the commands up to a word beginning "FIN_", the first command error or
// a note that could not be written; `note_perdue` (out) tells the last.
void loc_boucle_commandes(bool& erco, bool& note_perdue) {
  bool materiau = false;  // a "MATE" command has been read: the options are closed
  for (;;) {
    arreter_si_signal();
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    if (mot == "FIN_") {
      loc_controler_fin_calcul();
      return;
    }
    if (mot == "CISA") {
      vok_traiter_cisaillement(erco);
    } else if (mot == "DIME") {
      vok_traiter_dimensionnement(erco);
    } else if (mot == "EDIT") {
      vok_editer(erco);
    } else if (mot == "INTE") {
      vok_traiter_interactions(erco);
    } else if (mot == "JUST") {
      vok_traiter_justifications(erco);
    } else if (mot == "MATE") {
      materiau = true;
      vok_decoder_creer_materiau(erco);
    } else if (mot == "OPTI") {
      if (materiau) vok_attribut_incorrect(mot, erco);
      if (!erco) vok_decoder_options(erco);
    } else if (mot == "SECT") {
      vok_decoder_creer_section(erco);
    } else if (mot == "SOLL") {
      vok_decoder_sollicitations(erco);
    } else if (mot == "TITR") {
      std::string titre;
      vok_decoder_titre(titre, erco);
      if (!erco) utl_02_ecrire_titre(titre, 1);
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    vok_avertissements_objet({});  // a warning from now on concerns no section or load set
    if (erco) return;
    if (loc_note_perdue()) {
      note_perdue = true;
      return;
    }
  }
}

// Closes the bullet lists that a stopped command left open, so that the note ends whole.
void loc_fermer_puces() {
  while (utl_02_etat().glb_espace_puce > 0) utl_02_fin_puce();
}

// The note of a run that a command error ended says so, and where the error is told.
void loc_noter_erreur_commande() {
  utl_02_ecrire_avertissement(
      "ATTENTION : calcul interrompu par une erreur de commande, les commandes suivantes n'ont "
      "pas \xE9t\xE9 lues : voir le fichier " +
      vok_utilit().glo_racine_nette_nom_fichier + ".err");
}

// The note of a run whose reading stopped (the data file ended where a term was expected, a
// wrong end word) says so, and where the stop is told.
void loc_noter_lecture_arretee() {
  loc_fermer_puces();
  utl_02_ecrire_avertissement(
      "ATTENTION : calcul interrompu, la lecture du fichier de donn\xE9"
      "es s'est arr\xEAt\xE9"
      "e pr\xE9matur\xE9ment : voir le fichier " +
      vok_utilit().glo_racine_nette_nom_fichier + ".err");
}

// Opens the kernel's trace, before the kernel is set to stop on its errors: a trace that
// cannot be opened (a folder of that name, a folder that cannot be written) leaves the run
// untraced, and the caller tells it. Returns false then.
bool loc_ouvrir_trace() {
  zn8_statut ier_2{};
  zn8_fixer_trace_dimensionnement(unite_trace, vok_utilit().glo_racine_nom_fichier + ".tra", true, true,
                                  ier_2);
  if (ier_2[0] == 0) return true;
  zn8_clore_trace_dimensionnement();
  zn8_err_effacer();
  return false;
}

// The signal's name, as the interruption line gives it.
std::string loc_nom_signal(int numero) {
  switch (numero) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return std::to_string(numero);
  }
}

// The run that a signal stopped at a safe point says so on standard output, in the error file
// and in each note, the bullet lists that the stopped command left open closed first.
void loc_noter_signal(int numero) {
  loc_fermer_puces();
  vok_avertissements_objet({});  // the line concerns the run, not the object being read
  vok_message_avertissement(" calcul interrompu par le signal " + loc_nom_signal(numero) +
                            " : la suite du fichier de donn\xE9"
                            "es n'a pas \xE9t\xE9 trait\xE9"
                            "e, cette note est incompl\xE8te");
}

// Reads the first word and, when it is "VOK", runs the commands. A stop of the reading sets
// `lecture_arretee` and `erco`, a stop of a command on its command error `arret_commande`
// and `erco`, a stop on a lost note `note_perdue`, a signal `signal_recu` and `erco`; every other
// fatal stop passes through.
bool loc_lire_commandes(bool& erco, bool& lecture_arretee, bool& arret_commande, bool& note_perdue,
                        int& signal_recu) {
  bool debut_correct = false;
  try {
    arret_ouvrir_signaux();
    std::string premier_mot;
    and_lire_deb_nom(premier_mot, 4, erco);
    debut_correct = !erco && premier_mot == "VOK ";
    if (debut_correct)
      loc_boucle_commandes(erco, note_perdue);
    else if (!erco)
      ecrire_ligne_libre(unite_console, ligne_libre() << " ERREUR : Le fichier doit commencer par VOK");
  } catch (const arret_fatal& arret) {
    if (!arret.lecture_arretee && !arret.commande_arretee && arret.signal == 0) throw;
    lecture_arretee = arret.lecture_arretee;
    arret_commande = arret.commande_arretee;
    signal_recu = arret.signal;
    erco = true;
  }
  return debut_correct;
}

}  // namespace

int vok_principal(int argc, char** argv) {
  int statut_sans_calcul = statut_fin_normale;
  const std::optional<std::string> nom_fichier = vok_execution(argc, argv, statut_sans_calcul);
  if (!nom_fichier) return statut_sans_calcul;

  // A longer name is refused before anything is created or written beside it.
  bool erco = false;
  vok_assert_commande(nom_fichier->size() <= lg_max_nom_fichier,
                      "Nom de fichier ou de repertoire trop long", erco);
  if (erco) return statut_erreur;

  vok_fixer_noms_fichiers(*nom_fichier);
  if (!loc_noms_sorties_admis()) return statut_erreur;
  loc_verifier_sorties(*nom_fichier);
  loc_verifier_sorties_distinctes();
  loc_verifier_dossier_svg(*nom_fichier);
  loc_ouvrir_donnees(*nom_fichier);
  and_initialiser_lecteur_vok();
  loc_ouvrir_sorties();
  const bool trace_refusee = vok_options().vok_trace_noyau && !loc_ouvrir_trace();
  zn8_err_afficher_erreur_et_arreter();
  vok_editer_entete_ndc();
  if (trace_refusee) vok_avertir_trace(true);

  // After a stop of the reading or of a command, the stop's own lines end standard output;
  // after a signal, the line that tells it.
  bool lecture_arretee = false, arret_commande = false, note_perdue = false;
  int signal_recu = 0;
  const bool debut_correct =
      loc_lire_commandes(erco, lecture_arretee, arret_commande, note_perdue, signal_recu);
  arret_clore_signaux();  // the outputs are finished whole, whatever comes now
  if (signal_recu != 0) loc_noter_signal(signal_recu);

  // A failure still held in a buffer shows now, so that the outputs left can tell it.
  for (int unite : {unite_note_texte, unite_note_html, unite_trace}) unite_vider(unite);
  if (loc_note_perdue()) vok_avertir_notes_perdues(note_perdue);
  vok_avertir_dessins_perdus();
  if (!trace_refusee && vok_trace_perdue()) vok_avertir_trace(false);
  if (!lecture_arretee && !arret_commande && signal_recu == 0)
    ecrire_ligne_libre(unite_console, ligne_libre() << "FIN DE L EXECUTION");
  if (!erco) {
    ecrire_ligne_libre(unite_erreurs, ligne_libre() << " ");
    ecrire_ligne_libre(unite_erreurs, ligne_libre() << " ");
    ecrire_ligne_libre(unite_erreurs, ligne_libre() << "Execution de Vok terminee");
  }
  const vok_options_etat& o = vok_options();
  if (o.vok_edition_txt || o.vok_edition_html) {
    if (lecture_arretee) {
      loc_noter_lecture_arretee();
    } else if (erco && signal_recu == 0) {
      if (arret_commande) loc_fermer_puces();
      loc_noter_erreur_commande();
    }
    utl_02_finaliser();
  }
  // A run that did not reach its normal end replaces no output another run put in place since.
  if (signal_recu != 0 || erco || !debut_correct) unites_marquer_incomplet();
  if (signal_recu != 0) return 128 + signal_recu;
  return erco || !debut_correct || loc_sorties_en_echec() ? statut_erreur : statut_fin_normale;
}

int vok_executer(int argc, char** argv) {
  int statut = statut_fin_normale;
  try {
    statut = vok_principal(argc, argv);
  } catch (const arret_fatal& arret) {
    statut = arret.statut;
    unites_marquer_incomplet();
  }
  // Closing the files is what tells whether their last writes went through.
  unites_vider();
  unites_fermer_fichiers();
  unites_vider_sortie_standard();
  for (const unite_echec& echec : unites_echecs())
    std::fprintf(stderr, "%s\n", unite_texte_echec(echec).c_str());
  for (const std::string& garde : unites_gardes())
    std::fprintf(stderr,
                 "ERREUR : %s non remplace : une sortie du calcul n'a pu etre ecrite en entier, "
                 "le precedent est garde tel quel\n",
                 garde.c_str());
  for (const unite_non_retablie& n : unites_non_retablies()) {
    if (!n.avec.empty())
      std::fprintf(stderr,
                   "ERREUR : le precedent %s est garde sous %s, avec %s : une note et ses dessins vont "
                   "ensemble ; il n'est plus en place\n",
                   n.fichier.c_str(), n.precedent.c_str(), n.avec.c_str());
    else if (!n.en_place)
      std::fprintf(stderr,
                   "ERREUR : aucun %s n'est en place : le precedent n'a pu y etre remis (%s), il est "
                   "garde sous %s\n",
                   n.fichier.c_str(), std::strerror(n.code),
                   (n.precedent.empty() ? "le nom cache " + n.cache : n.precedent).c_str());
    else if (!n.precedent.empty())
      std::fprintf(stderr,
                   "ERREUR : %s est celui de ce calcul : le precedent n'a pu y etre remis (%s), il "
                   "est garde sous %s\n",
                   n.fichier.c_str(), std::strerror(n.code), n.precedent.c_str());
    else
      std::fprintf(stderr,
                   "ERREUR : %s est celui de ce calcul : le precedent n'a pu y etre remis (%s) ni "
                   "renomme, il reste sous le nom cache %s jusqu'au prochain calcul\n",
                   n.fichier.c_str(), std::strerror(n.code), n.cache.c_str());
  }
  for (const entree_laissee& e : unites_laissees())
    std::fprintf(stderr,
                 "ATTENTION : entree cachee %s laissee : son verrou ne peut etre pris (%s), rien ne "
                 "prouve que le calcul qui l'a faite a fini\n",
                 e.chemin.c_str(), std::strerror(e.code));
  for (const sortie_sans_verrou& s : unites_sans_verrou())
    std::fprintf(stderr, "%s\n", unite_texte_sans_verrou(s).c_str());
  if (unites_attente_arretee()) {
    const std::string signal = loc_nom_signal(arret_signal_recu());
    if (unites_arret_avant_attente())
      std::fprintf(stderr,
                   "ERREUR : calcul arrete par le signal %s avant de mettre ses sorties en place, "
                   "un autre calcul mettant les siennes en place (verrou %s) : aucune de ses sorties "
                   "n'est mise en place, les precedentes restent telles quelles\n",
                   signal.c_str(), unites_verrou_attendu().c_str());
    else
      std::fprintf(stderr,
                   "ERREUR : calcul arrete par le signal %s pendant qu'il attendait l'autre calcul : "
                   "aucune de ses sorties n'est mise en place, les precedentes restent telles "
                   "quelles\n",
                   signal.c_str());
    return 128 + arret_signal_recu();
  }
  if (unites_supplantees()) {
    const int signal = arret_signal_traite();
    const std::string raison =
        signal != 0 ? "interrompu par le signal " + loc_nom_signal(signal) : "arrete sur une erreur";
    std::fprintf(stderr,
                 "ERREUR : calcul incomplet (%s) : ses sorties ne sont pas mises en place, un autre "
                 "calcul du meme fichier de donnees a mis les siennes en place depuis son debut ; "
                 "elles restent telles quelles\n",
                 raison.c_str());
  }
  if (loc_sorties_en_echec() && statut == statut_fin_normale) statut = statut_erreur;
  return statut;
}

void vok_reinitialiser_etats() {
  arret_noter_signal(0);
  zn8_noyau_reinitialiser();
  unites_reinitialiser();
  and_global_reinitialiser();
  zal_utilit_reinitialiser();
  vok_erreurs_reinitialiser();
  vok_options_reinitialiser();
  vok_utilit_reinitialiser();
  utl_02_reinitialiser_etat();
  utl_04_reinitialiser();
  vok_gestion_materiau_reinitialiser();
  vok_gestion_section_reinitialiser();
  vok_gestion_section_edition_reinitialiser();
  vok_gestion_sollicitations_reinitialiser();
  vok_gestion_justifications_reinitialiser();
  vok_gestion_interactions_reinitialiser();
  vok_gestion_dimensionnement_reinitialiser();
  cis_gestion_cisaillement_reinitialiser();
  cis_parois_minces_reinitialiser();
}
