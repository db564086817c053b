// What a run tells of its outputs: those written in place rather than replaced, the earlier
// outputs kept aside, and the notes, drawings and trace that could not be written.
#include "app/vok_avertissements_sorties.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/ligne_libre.h"
#include "base/unites.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"
#include "reader/and_lire.h"
#include "reader/lex_analex.h"
#include "report/utl_04_dessin.h"

namespace {

// The number of data lines not read yet that hold more than blanks and comments (the line
// whose terms wait in the queue counted too). Reads the data file to its end.
long loc_lignes_non_lues() {
  return lex_compter_lignes_restantes() + (and_nombre_termes(0) > 0 ? 1 : 0);
}

// True when `echec` is that of a drawing, a file of the drawing folder.
bool loc_est_dessin(const unite_echec& echec) {
  const std::string dossier = vok_dossier_svg() + "/";
  return echec.fichier.size() > dossier.size() && echec.fichier.starts_with(dossier);
}

}  // namespace

// Tells on standard error, once, each output that is written in place rather than replaced:
// a run stopped midway would leave it cut (a note) or mixed with older drawings (the drawing
// folder). In plain ASCII, as the lines of the files that could not be written.
void vok_avertir_sur_place() {
  for (const unite_sur_place& s : unites_sur_place()) {
    if (s.fichier == vok_dossier_svg())
      std::fprintf(stderr,
                   "ATTENTION : le dossier des dessins %s ne peut etre remplace (%s) : les dessins y "
                   "sont ecrits sur place, un calcul arrete en cours le laisserait melange\n",
                   s.fichier.c_str(), std::strerror(s.code));
    else
      std::fprintf(stderr,
                   "ATTENTION : le fichier %s est ecrit sur place, son dossier refusant un fichier "
                   "provisoire (%s) : un calcul arrete en cours le laisserait coupe\n",
                   s.fichier.c_str(), std::strerror(s.code));
  }
}

// Tells on standard error each folder "name.precedent" (or "name.precedent-2", ...) beside the
// data file: the earlier outputs of a run that could not be put back, kept together there until
// the user removes them. In plain ASCII, as the other lines of standard error. The folder is read
// with the system's own calls: every run reads it.
void vok_avertir_precedents_gardes() {
  const std::string& racine = vok_utilit().glo_racine_nom_fichier;
  const std::size_t debut = racine.rfind('/') + 1;  // 0 without a folder
  const std::string dossier = debut == 0 ? std::string(".") : racine.substr(0, debut);
  const std::string garde = racine.substr(debut) + ".precedent";
  DIR* d = opendir(dossier.c_str());
  if (!d) return;
  std::vector<std::string> gardes;
  while (const dirent* e = readdir(d)) {
    const std::string_view nom = e->d_name;
    if (!nom.starts_with(garde)) continue;
    const std::string_view rang = nom.substr(garde.size());
    if (!rang.empty() &&
        (rang.size() < 2 || rang[0] != '-' ||
         !std::all_of(rang.begin() + 1, rang.end(), [](char c) { return c >= '0' && c <= '9'; })))
      continue;
    std::string chemin = racine.substr(0, debut) + std::string(nom);
    struct stat etat = {};
    if (lstat(chemin.c_str(), &etat) == 0 && S_ISDIR(etat.st_mode)) gardes.push_back(std::move(chemin));
  }
  closedir(d);
  std::sort(gardes.begin(), gardes.end());
  for (const std::string& g : gardes)
    std::fprintf(stderr,
                 "ATTENTION : %s garde encore les sorties precedentes d'un calcul qui n'ont pu etre "
                 "remises en place\n",
                 g.c_str());
}

// Tells, on standard output, in the error file and in each note still written, each note
// that could not be written to its end: it is incomplete, and when its loss stopped the
// commands (`interrompu`), the data lines left unread.
void vok_avertir_notes_perdues(bool interrompu) {
  const long non_lues = interrompu ? loc_lignes_non_lues() : 0;
  for (const unite_echec& echec : unites_echecs()) {
    if (echec.unite != unite_note_texte && echec.unite != unite_note_html) continue;
    const std::string note = std::filesystem::path(echec.fichier).filename().string();
    // A note that replaces an earlier one leaves it as it was.
    const std::string suite = unite_garde_precedent(echec.unite)
                                  ? " impossible : la note pr\xE9"
                                    "c\xE9"
                                    "dente est gard\xE9"
                                    "e telle quelle"
                                  : " impossible : cette note est incompl\xE8te";
    std::string message = std::string(interrompu ? " calcul interrompu, " : " ") +
                          "\xE9"
                          "criture de la note " +
                          note + suite;
    if (non_lues == 1)
      message +=
          ", et la ligne de donn\xE9"
          "es suivante n'a pas \xE9t\xE9 lue";
    else if (non_lues > 1)
      message += ", et les " + std::to_string(non_lues) +
                 " lignes de donn\xE9"
                 "es suivantes n'ont pas \xE9t\xE9 lues";
    vok_message_avertissement(message);
  }
}

// Tells, on standard output, in the error file and in each note still written, each drawing
// that could not be written: the note that links it lacks it.
void vok_avertir_dessins_perdus() {
  for (const unite_echec& echec : unites_echecs())
    if (loc_est_dessin(echec))
      vok_message_avertissement(
          " \xE9"
          "criture du dessin " +
          echec.fichier + " impossible : ce dessin manque \xE0 la note");
}

// Tells, on standard output and in the error file, a trace that could not be opened
// (`ouverture`) or written to its end: the run, or its rest, is not traced. The notes do not
// depend on the trace, and stay as they are.
void vok_avertir_trace(bool ouverture) {
  const std::string trace = vok_utilit().glo_racine_nette_nom_fichier + ".tra";
  const std::string ligne = ouverture ? "     - ATTENTION : ouverture du fichier de trace " + trace +
                                            " impossible : le calcul n'est pas trac\xE9"
                                      : "     - ATTENTION : \xE9"
                                        "criture du fichier de trace " +
                                            trace +
                                            " impossible : la suite du calcul n'est pas "
                                            "trac\xE9"
                                            "e";
  for (int unite : {unite_console, unite_erreurs}) ecrire_ligne_libre(unite, ligne_libre() << ligne);
}

// True when the trace could not be written.
bool vok_trace_perdue() {
  for (const unite_echec& echec : unites_echecs())
    if (echec.unite == unite_trace) return true;
  return false;
}
