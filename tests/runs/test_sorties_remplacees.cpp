// Whole runs whose outputs cannot be written or put in place as usual: a write that fails at
// any point of any output (no space, a size limit, an I/O error), an output that cannot even be
// opened for want of descriptors, a folder that refuses the provisional files, a drawing folder
// that cannot be replaced, the leftovers of runs killed outright, a file system without locks,
// and another run putting the same outputs in place. The failures are made by the unit layer's
// seam in in-process runs, so that they happen whoever runs the tests, the super-user included.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../../fuzz/execution_fuzz.h"
#include "base/arret.h"
#include "base/unites.h"
#include "support/execution_vok.h"
#include "support/lignes.h"

namespace {

namespace fs = std::filesystem;

// A run made in-process, its standard error captured.
struct execution {
  int statut = -1;
  std::string erreur_standard;
  std::string console;
};

class sorties_remplacees : public execution_vok {
 protected:
  // Runs the data file of the example of sections as calc.vok in the run folder, `preparer`
  // setting the failures once the states are reset.
  execution executer(const std::function<void()>& preparer = {}) const {
    const fs::path capture = dossier.parent_path() / "erreur_standard.txt";
    std::fflush(stderr);
    const int sauvegarde = dup(STDERR_FILENO);
    const int f = open(capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    dup2(f, STDERR_FILENO);
    close(f);
    std::ostringstream console;
    execution r;
    r.statut = executer_vok_en_memoire(lire_fichier(dossier_source() / "examples/section.vok"), dossier,
                                       "calc.vok", console, dossier_programme_vok(), preparer);
    std::fflush(stderr);
    dup2(sauvegarde, STDERR_FILENO);
    close(sauvegarde);
    r.erreur_standard = lire_fichier(capture);
    r.console = console.str();
    return r;
  }

  // Every file of the run folder and of its drawing folder, when there is one (not its
  // folders), with its content.
  std::map<std::string, std::string> sorties() const {
    std::map<std::string, std::string> r;
    for (const char* nom : {"calc.txt", "calc.html", "calc.err"}) r[nom] = lire(nom);
    if (!existe("Svg_calc")) return r;
    for (const std::string& nom : contenu_dossier("Svg_calc"))
      if (fs::is_regular_file(dossier / "Svg_calc" / nom))
        r["Svg_calc/" + nom] = lire("Svg_calc/" + nom);
    return r;
  }

  // Gives each output of an earlier run a content of its own, so that a replaced one shows.
  std::map<std::string, std::string> signer_sorties() const {
    std::map<std::string, std::string> r = sorties();
    for (auto& [nom, contenu] : r) {
      contenu = "signee " + nom;
      ecrire(nom, contenu);
    }
    return r;
  }

  // The inode of the entry `nom` of the run folder (a link not followed).
  ino_t inode(const std::string& nom) const {
    struct stat etat = {};
    return lstat((dossier / nom).c_str(), &etat) == 0 ? etat.st_ino : 0;
  }

  // The hidden entries of the run folder and of its drawing folder: provisional ones left.
  std::vector<std::string> caches() const {
    std::vector<std::string> r;
    for (const fs::path& sous : {fs::path{}, fs::path{"Svg_calc"}})
      if (existe(sous.empty() ? fs::path{"."} : sous))
        for (const std::string& nom : contenu_dossier(sous))
          if (nom.starts_with(".")) r.push_back(nom);
    return r;
  }
};

std::string ligne_perte(const std::string& nom, int code) {
  return "ERREUR : ecriture du fichier " + nom + " impossible : " + std::strerror(code) + "\n";
}

// The line of standard error that names an output whose new one, written whole, could not
// take its place.
std::string ligne_placement(const std::string& nom, int code) {
  return "ERREUR : mise en place du nouveau " + nom + " impossible : " + std::strerror(code) + "\n";
}

std::string ligne_garde(const std::string& nom) {
  return "ERREUR : " + nom +
         " non remplace : une sortie du calcul n'a pu etre ecrite en entier, le precedent est garde tel "
         "quel\n";
}

// A write of any output that fails at any point of the run: every earlier output (both
// notes, the error file, each drawing) stays byte for byte, no provisional entry is left,
// standard error names the file lost with its reason and each output kept, and the status
// is 1.
TEST_F(sorties_remplacees, a_failed_write_of_any_output_keeps_every_earlier_one) {
  ASSERT_EQ(executer().statut, 0);
  ASSERT_EQ(contenu_dossier("Svg_calc").size(), 4u);
  const std::map<std::string, std::string> precedentes = signer_sorties();
  const struct {
    const char* fichier;
    std::uint64_t octet;
    int code;
  } cas[] = {
      {"calc.txt", 0, ENOSPC},
      {"calc.txt", 4000, EFBIG},
      {"calc.html", 0, EIO},
      {"calc.html", 15000, ENOSPC},
      {"calc.err", 0, ENOSPC},
      {"calc.err", 8000, EFBIG},
      {"Svg_calc/POUTRE_T_1.svg", 0, ENOSPC},
      {"Svg_calc/PROFIL_I_2_D.svg", 300, EIO},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.fichier) + " " + std::to_string(c.octet));
    const execution r =
        executer([&c] { unites_simuler_panne(panne_simulee::ecriture, c.fichier, c.code, c.octet); });
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(sorties(), precedentes);
    EXPECT_EQ(caches(), std::vector<std::string>{});
    EXPECT_EQ(r.erreur_standard, ligne_perte(c.fichier, c.code) + ligne_garde("Svg_calc") +
                                     ligne_garde("calc.err") + ligne_garde("calc.txt") +
                                     ligne_garde("calc.html"));
    // The console says that a note lost keeps the earlier one, not that it is incomplete.
    const std::string note = c.fichier;
    if (note == "calc.txt" || note == "calc.html") {
      EXPECT_NE(r.console.find("criture de la note " + note +
                               " impossible : la note pr\xE9"
                               "c\xE9"
                               "dente est gard\xE9"
                               "e telle quelle"),
                std::string::npos);
      EXPECT_EQ(r.console.find("incompl\xE8te"), std::string::npos);
    }
  }
}

// The lines of standard error naming every earlier output kept, in the order they are put
// in place: the drawing folder first.
std::string gardes_toutes() {
  return ligne_garde("Svg_calc") + ligne_garde("calc.err") + ligne_garde("calc.txt") +
         ligne_garde("calc.html");
}

// The names of the outputs that differ between `vues` and `attendues`, in content or in
// presence: whole files compared, a difference named rather than printed.
std::vector<std::string> differentes(const std::map<std::string, std::string>& vues,
                                     const std::map<std::string, std::string>& attendues) {
  std::vector<std::string> r;
  for (const auto& [nom, contenu] : vues)
    if (auto it = attendues.find(nom); it == attendues.end() || it->second != contenu) r.push_back(nom);
  for (const auto& [nom, contenu] : attendues)
    if (!vues.contains(nom)) r.push_back(nom);
  return r;
}

// A step that fails on the entry whose name ends so.
struct panne_nommee {
  panne_simulee quoi;
  const char* nom;
};

// Putting the outputs in place fails at the very end: the exchange of the new drawing folder
// with the earlier one and the renames that stand in for it, the rename of the error file or
// of a note, or the sync to the disk of the new folder, of a note or of a drawing. Every
// earlier output stays byte for byte, those already put in place put back; no provisional
// entry is left; standard error names the loss and each output kept; the status is 1.
TEST_F(sorties_remplacees, a_failure_to_put_the_outputs_in_place_keeps_every_earlier_one) {
  ASSERT_EQ(executer().statut, 0);
  using enum panne_simulee;
  // A sync is made to fail through the system's own call (a pipe synced in the file's place):
  // its reason is EINVAL.
  const struct {
    const char* perdu;
    std::vector<panne_nommee> pannes;
  } cas[] = {
      {"Svg_calc", {{echange, "Svg_calc"}, {renommage, "Svg_calc"}}},
      {"calc.err", {{echange, "calc.err"}, {renommage, "calc.err"}}},
      {"calc.html", {{echange, "calc.html"}, {renommage, "calc.html"}}},
      // The folder put in place by renames (a file system that cannot exchange), then put back
      // so.
      {"calc.txt", {{echange, "Svg_calc"}, {echange, "calc.txt"}, {renommage, "calc.txt"}}},
      // The error file put in place by a link and a rename, then put back so.
      {"calc.html", {{echange, "calc.err"}, {echange, "calc.html"}, {renommage, "calc.html"}}},
      {"Svg_calc", {{synchronisation, "Svg_calc"}}},
      {"calc.txt", {{synchronisation, "calc.txt"}}},
      {"Svg_calc/PROFIL_I_2_D.svg", {{synchronisation, "Svg_calc/PROFIL_I_2_D.svg"}}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.perdu) + " " + std::to_string(c.pannes.size()));
    const std::map<std::string, std::string> precedentes = signer_sorties();
    const execution r = executer([&c] {
      for (const panne_nommee& p : c.pannes) unites_simuler_panne(p.quoi, p.nom, EIO);
    });
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(differentes(sorties(), precedentes), std::vector<std::string>{});
    EXPECT_EQ(caches(), std::vector<std::string>{});
    const bool synchronisation = c.pannes[0].quoi == panne_simulee::synchronisation;
    EXPECT_EQ(r.erreur_standard,
              (synchronisation ? ligne_perte(c.perdu, EINVAL) : ligne_placement(c.perdu, EIO)) +
                  gardes_toutes());
  }
}

// Where two entries cannot be exchanged at once (a file system without it), each output takes
// the place of the earlier one (a file standing where the drawing folder is to be included)
// by renames, and the run ends as usual. An earlier output that
// cannot be removed once the new one is in place is no loss: every output of the run is whole
// and in place, so the run ends as usual too, the earlier one left under its hidden name
// (which the next run removes as a leftover, once this run has ended).
TEST_F(sorties_remplacees, outputs_replaced_by_renames_or_beside_an_earlier_one_left_end_as_usual) {
  ASSERT_EQ(executer().statut, 0);
  const std::map<std::string, std::string> attendues = sorties();
  const struct {
    const char* nom;
    bool fichier;  // a file stands where the drawing folder is to be
  } cas[] = {
      {"Svg_calc", false}, {"calc.txt", false}, {"Svg_calc/POUTRE_T_1.svg", false}, {"Svg_calc", true}};
  for (const auto& c : cas) {
    const char* const nom = c.nom;
    SCOPED_TRACE(std::string(nom) + (c.fichier ? " file" : ""));
    signer_sorties();
    if (c.fichier) {
      fs::remove_all(dossier / "Svg_calc");
      ecrire("Svg_calc", "un fichier");
    }
    const execution r = executer([nom] { unites_simuler_panne(panne_simulee::echange, nom, EINVAL); });
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.erreur_standard, "");
    EXPECT_EQ(differentes(sorties(), attendues), std::vector<std::string>{});
    EXPECT_EQ(caches(), std::vector<std::string>{});
  }
  for (const char* nom : {"Svg_calc", "calc.html"}) {
    SCOPED_TRACE(nom);
    for (const std::string& cache : caches()) fs::remove_all(dossier / cache);
    const std::map<std::string, std::string> precedentes = signer_sorties();
    const execution r =
        executer([nom] { unites_simuler_panne(panne_simulee::suppression, nom, EACCES); });
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.erreur_standard, "");
    EXPECT_EQ(differentes(sorties(), attendues), std::vector<std::string>{});
    const std::vector<std::string> restes = caches();
    ASSERT_EQ(restes.size(), 1u);
    EXPECT_TRUE(restes[0].starts_with("." + std::string(nom) + ".vok-provisoire-")) << restes[0];
    if (std::string(nom) == "Svg_calc") {
      EXPECT_EQ(contenu_dossier(restes[0]).size(), 4u);
      EXPECT_EQ(lire(restes[0] + "/POUTRE_T_1.svg"), precedentes.at("Svg_calc/POUTRE_T_1.svg"));
    } else {
      EXPECT_EQ(lire(restes[0]), precedentes.at(nom));
    }
  }
}

// Without earlier outputs: a drawing folder that cannot take its name is named with the
// system's reason and the notes are put in place; a folder where the outputs were put in
// place that cannot be synced to the disk is named, the outputs staying in place. Status 1.
TEST_F(sorties_remplacees, a_failure_at_the_end_without_earlier_outputs_is_named_with_its_reason) {
  ASSERT_EQ(executer().statut, 0);
  const std::map<std::string, std::string> attendues = sorties();
  const struct {
    panne_simulee quoi;
    const char* nom;
    bool dessins;  // the drawing folder is in place
  } cas[] = {{panne_simulee::renommage, "Svg_calc", false}, {panne_simulee::synchronisation, ".", true}};
  const std::string ligne_dossier =
      "ERREUR : synchronisation du dossier " + fs::canonical(dossier).string() +
      " sur le disque impossible : " + std::strerror(EINVAL) + " : les sorties y sont en place\n";
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    for (const std::string& nom : contenu_dossier()) fs::remove_all(dossier / nom);
    const execution r = executer([&c] { unites_simuler_panne(c.quoi, c.nom, EACCES); });
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.erreur_standard, c.dessins ? ligne_dossier : ligne_placement(c.nom, EACCES));
    EXPECT_EQ(existe("Svg_calc"), c.dessins);
    std::map<std::string, std::string> notes = attendues;
    if (!c.dessins) std::erase_if(notes, [](const auto& e) { return e.first.starts_with("Svg_calc/"); });
    EXPECT_EQ(differentes(sorties(), notes), std::vector<std::string>{});
    EXPECT_EQ(caches(), std::vector<std::string>{});
  }
}

// Without earlier outputs, what was written stays: a drawing lost is missing from the drawing
// folder, and the notes, finished, say which.
TEST_F(sorties_remplacees, a_drawing_lost_without_an_earlier_folder_is_named_in_the_notes) {
  const execution r = executer(
      [] { unites_simuler_panne(panne_simulee::ecriture, "Svg_calc/POUTRE_T_1.svg", ENOSPC, 0); });
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.erreur_standard, ligne_perte("Svg_calc/POUTRE_T_1.svg", ENOSPC));
  EXPECT_EQ(lire("Svg_calc/POUTRE_T_1.svg"), "");
  const std::string message = "criture du dessin Svg_calc/POUTRE_T_1.svg impossible : ce dessin manque";
  for (const char* nom : {"calc.txt", "calc.html", "calc.err"})
    EXPECT_NE(lire(nom).find(message), std::string::npos) << nom;
  EXPECT_NE(lire("calc.html").find("</html>"), std::string::npos);
  EXPECT_EQ(caches(), std::vector<std::string>{});
}

// A folder where no file can be created (mode 555, for anyone but the super-user) holding
// outputs the user may write: they are written in place, as a run without provisional files
// writes them, and standard error says so once for each; the status is 0. An output that
// cannot be written either is refused, naming it with the reason, and the earlier ones stay.
TEST_F(sorties_remplacees,
       a_folder_refusing_provisional_files_has_its_writable_outputs_written_in_place) {
  ASSERT_EQ(executer().statut, 0);
  const std::map<std::string, std::string> attendues = sorties();
  const std::map<std::string, std::string> precedentes = signer_sorties();
  const auto refuser = [] {
    for (const char* nom : {"calc.txt", "calc.html", "calc.err"})
      unites_simuler_panne(panne_simulee::creation, nom, EACCES);
  };
  const execution r = executer(refuser);
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(sorties(), attendues);
  EXPECT_EQ(caches(), std::vector<std::string>{});
  std::string avertissements;
  for (const char* nom : {"calc.err", "calc.txt", "calc.html"})
    avertissements +=
        std::string("ATTENTION : le fichier ") + nom +
        " est ecrit sur place, son dossier refusant un fichier provisoire (Permission denied) : un "
        "calcul arrete en cours le laisserait coupe\n";
  EXPECT_EQ(r.erreur_standard, avertissements);

  signer_sorties();
  const execution refus = executer([&refuser] {
    refuser();
    unites_simuler_panne(panne_simulee::ouverture, "calc.txt", EACCES);
  });
  EXPECT_EQ(refus.statut, 1);
  EXPECT_NE(refus.erreur_standard.find(ligne_perte("calc.txt", EACCES)), std::string::npos);
  EXPECT_EQ(lire("calc.txt"), precedentes.at("calc.txt"));
  EXPECT_EQ(lire("calc.html"), precedentes.at("calc.html"));
  EXPECT_EQ(caches(), std::vector<std::string>{});
}

// A drawing folder that cannot be replaced (a mount point, made so here): the user's files in
// it stay, the drawings are written into it, each replacing the earlier entry of its name (a
// link too, never the file it leads to, outside the folder), and standard error says so; the
// status is 0. A drawing that cannot be written or put in the place of the earlier one removes
// the earlier one (a link itself), which the new notes would show under its name: they say
// that the drawing is missing, and the status is 1.
TEST_F(sorties_remplacees, a_drawing_folder_that_cannot_be_replaced_keeps_the_users_files) {
  ASSERT_EQ(executer().statut, 0);
  const std::map<std::string, std::string> attendues = sorties();
  const std::string dessin = "Svg_calc/POUTRE_T_1.svg";
  const auto lier_le_dessin = [this, &dessin] {
    ecrire("a_moi.svg", "a moi");
    fs::remove(dossier / dessin);
    fs::create_symlink("../a_moi.svg", dossier / dessin);
  };
  signer_sorties();
  lier_le_dessin();
  ecrire("Svg_calc/mes_notes.txt", "a moi");
  ecrire("Svg_calc/plans/plan.txt", "a moi aussi");
  const execution r =
      executer([] { unites_simuler_panne(panne_simulee::placement, "Svg_calc", EBUSY); });
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(
      r.erreur_standard,
      "ATTENTION : le dossier des dessins Svg_calc ne peut etre remplace (Device or resource busy) : les dessins "
      "y sont ecrits sur place, un calcul arrete en cours le laisserait melange\n");
  std::map<std::string, std::string> resultat = sorties();
  EXPECT_EQ(resultat["Svg_calc/mes_notes.txt"], "a moi");
  EXPECT_EQ(lire("Svg_calc/plans/plan.txt"), "a moi aussi");
  resultat.erase("Svg_calc/mes_notes.txt");
  EXPECT_EQ(resultat, attendues);
  EXPECT_FALSE(fs::is_symlink(dossier / dessin));
  EXPECT_EQ(lire("a_moi.svg"), "a moi");
  EXPECT_EQ(caches(), std::vector<std::string>{});

  const std::string manque = "criture du dessin " + dessin + " impossible : ce dessin manque";
  const struct {
    std::vector<panne_nommee> pannes;
    std::string ligne;
  } cas[] = {
      {{{panne_simulee::ecriture, dessin.c_str()}}, ligne_perte(dessin, EIO)},
      {{{panne_simulee::echange, dessin.c_str()}, {panne_simulee::renommage, dessin.c_str()}},
       ligne_placement(dessin, EIO)},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.ligne);
    signer_sorties();
    lier_le_dessin();
    ecrire("Svg_calc/mes_notes.txt", "a moi");
    const execution refus = executer([&c] {
      unites_simuler_panne(panne_simulee::placement, "Svg_calc", EBUSY);
      for (const panne_nommee& p : c.pannes) unites_simuler_panne(p.quoi, p.nom, EIO, 100);
    });
    EXPECT_EQ(refus.statut, 1);
    EXPECT_EQ(refus.erreur_standard.substr(refus.erreur_standard.find('\n') + 1), c.ligne);
    EXPECT_FALSE(fs::is_symlink(dossier / dessin));
    EXPECT_FALSE(existe(dessin));
    EXPECT_EQ(lire("a_moi.svg"), "a moi");
    std::map<std::string, std::string> nouvelles = attendues;
    nouvelles.erase(dessin);
    nouvelles["Svg_calc/mes_notes.txt"] = "a moi";
    for (const char* note : {"calc.txt", "calc.html", "calc.err"}) {
      EXPECT_NE(lire(note).find(manque), std::string::npos) << note;
      nouvelles.erase(note);
    }
    std::map<std::string, std::string> vues = sorties();
    for (const char* note : {"calc.txt", "calc.html", "calc.err"}) vues.erase(note);
    EXPECT_EQ(differentes(vues, nouvelles), std::vector<std::string>{});
    EXPECT_EQ(caches(), std::vector<std::string>{});
  }
}

// Runs of the same data file elsewhere (another pid namespace, another host on a shared
// folder), live while this one runs, are stood for by open file descriptions that hold the
// locks of their provisional entries: this run leaves them, and the users' hidden copies, as
// they are; once they have ended, the next run removes their entries, never the users'.
TEST_F(sorties_remplacees, the_live_entries_of_runs_elsewhere_and_the_users_hidden_files_stay) {
  const std::vector<std::string> utilisateur = {".calc.txt.2019.backup", ".calc.txt.20241217.backup",
                                                ".calc.err.12345.old123",
                                                ".Svg_calc.32002.projet/plan.svg"};
  for (const std::string& nom : utilisateur) ecrire(nom, "a moi");
  const std::vector<std::string> vivants = {
      ".calc.txt.vok-provisoire-vivant", ".calc.err.vok-provisoire-vivant",
      ".calc.html.vok-provisoire-vivant", ".Svg_calc.vok-provisoire-vivant/POUTRE_T_1.svg"};
  std::vector<int> verrous;
  for (const std::string& nom : vivants) {
    ecrire(nom, "en cours");
    const fs::path entree = dossier / fs::path(nom).begin()->string();
    verrous.push_back(
        open(entree.c_str(), (fs::is_directory(entree) ? O_RDONLY : O_WRONLY) | O_CLOEXEC));
    ASSERT_EQ(flock(verrous.back(), LOCK_EX | LOCK_NB), 0) << nom;
  }
  const execution r = executer();
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.erreur_standard, "");
  for (const std::string& nom : vivants) EXPECT_EQ(lire(nom), "en cours") << nom;
  for (const std::string& nom : utilisateur) EXPECT_EQ(lire(nom), "a moi") << nom;
  for (const int f : verrous) close(f);
  ASSERT_EQ(executer().statut, 0);
  for (const std::string& nom : vivants) EXPECT_FALSE(existe(nom)) << nom;
  for (const std::string& nom : utilisateur) EXPECT_EQ(lire(nom), "a moi") << nom;
}

// When an output cannot take its place and earlier ones already exchanged cannot be put back
// either, the new ones stay in place, complete, and the earlier ones are kept together in the
// folder calc.precedent, each under its own name; the earlier HTML note, which stood in place
// beside the new drawings, joins its own drawings there, so that every note shows its own run's
// drawings. Standard error names each output as new or earlier, and a later run names the kept
// folder while it is there. An earlier output reaches that folder by a rename, else by links (a
// folder as a new folder of links), else by a copy.
TEST_F(sorties_remplacees,
       earlier_outputs_that_cannot_be_put_back_are_kept_together_with_their_drawings) {
  ASSERT_EQ(executer().statut, 0);
  const std::map<std::string, std::string> attendues = sorties();
  const auto non_retablie = [](const std::string& nom) {
    return "ERREUR : " + nom + " est celui de ce calcul : le precedent n'a pu y etre remis (" +
           std::strerror(ENOSPC) + "), il est garde sous calc.precedent/" + nom + "\n";
  };
  const std::string note_avec_ses_dessins =
      "ERREUR : le precedent calc.html est garde sous calc.precedent/calc.html, avec "
      "calc.precedent/Svg_calc : une note et ses dessins vont ensemble ; il n'est plus en place\n";
  const struct {
    const char* cas;
    int deplacement;  // the move into the kept folder fails so
    int lien;         // and the links in its place so
    bool meme_fichier, meme_dossier;
  } cas[] = {{"renamed", 0, 0, true, true},
             {"linked", EXDEV, 0, true, false},
             {"copied", EXDEV, EXDEV, false, false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    fs::remove_all(dossier / "calc.precedent");
    ASSERT_EQ(executer().statut, 0);
    const std::map<std::string, std::string> precedentes = signer_sorties();
    const ino_t txt = inode("calc.txt"), svg = inode("Svg_calc"),
                dessin = inode("Svg_calc/POUTRE_T_1.svg");
    const execution r = executer([&c] {
      for (const char* nom : {"Svg_calc", "calc.err", "calc.txt", "calc.html"}) {
        unites_simuler_panne(panne_simulee::echange, nom, EINVAL);
        if (c.deplacement != 0)
          unites_simuler_panne(panne_simulee::garde_deplacement, nom, c.deplacement);
        if (c.lien != 0) unites_simuler_panne(panne_simulee::garde_lien, nom, c.lien);
      }
      unites_simuler_panne(panne_simulee::renommage, "calc.html", ENOSPC);
      for (const char* nom : {"Svg_calc", "calc.txt"})
        unites_simuler_panne(panne_simulee::retablissement, nom, ENOSPC);
    });
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.erreur_standard, ligne_placement("calc.html", ENOSPC) + ligne_garde("calc.err") +
                                     non_retablie("Svg_calc") + non_retablie("calc.txt") +
                                     note_avec_ses_dessins);
    // In place: the new drawings and text note, the earlier error file; no HTML note, its new one
    // having failed and its earlier one gone to its drawings.
    EXPECT_EQ(lire("calc.txt"), attendues.at("calc.txt"));
    EXPECT_EQ(lire("calc.err"), precedentes.at("calc.err"));
    EXPECT_FALSE(existe("calc.html"));
    EXPECT_EQ(lire("Svg_calc/POUTRE_T_1.svg"), attendues.at("Svg_calc/POUTRE_T_1.svg"));
    // Kept together: the earlier notes and every earlier drawing, beside each other.
    for (const auto& [nom, contenu] : precedentes) {
      if (nom != "calc.err") {
        EXPECT_EQ(lire("calc.precedent/" + nom), contenu) << nom;
      }
    }
    EXPECT_EQ(contenu_dossier("calc.precedent"),
              (std::vector<std::string>{"Svg_calc", "calc.html", "calc.txt"}));
    EXPECT_EQ(contenu_dossier("calc.precedent/Svg_calc").size(), 4u);
    EXPECT_EQ(inode("calc.precedent/calc.txt") == txt, c.meme_fichier);
    EXPECT_EQ(inode("calc.precedent/Svg_calc") == svg, c.meme_dossier);
    EXPECT_EQ(inode("calc.precedent/Svg_calc/POUTRE_T_1.svg") == dessin, c.meme_fichier);
    EXPECT_EQ(caches(), std::vector<std::string>{});
  }
  // A later run names the kept folder while it is there; a second one gets a name of its own.
  ASSERT_TRUE(fs::create_directory(dossier / "calc.precedent-2"));
  ecrire("calc.precedent-x/a_moi.txt", "a moi");
  const execution r = executer();
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(
      r.erreur_standard,
      "ATTENTION : calc.precedent garde encore les sorties precedentes d'un calcul qui n'ont pu etre "
      "remises en place\n"
      "ATTENTION : calc.precedent-2 garde encore les sorties precedentes d'un calcul qui n'ont pu etre "
      "remises en place\n");
}

// When the new drawing folder cannot take its place and the earlier one, moved aside, cannot go
// back to it either, no drawing folder stands there: the earlier one is kept in calc.precedent,
// said so, and the earlier HTML note joins its drawings there; the earlier text note and error
// file stay in place as they were.
TEST_F(sorties_remplacees, an_earlier_output_that_cannot_go_back_after_a_failed_rename_is_kept_visible) {
  ASSERT_EQ(executer().statut, 0);
  const std::map<std::string, std::string> precedentes = signer_sorties();
  const execution r = executer([] {
    unites_simuler_panne(panne_simulee::echange, "Svg_calc", EINVAL);
    unites_simuler_panne(panne_simulee::renommage, "Svg_calc", EIO);
    unites_simuler_panne(panne_simulee::retablissement, "Svg_calc", EIO);
  });
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(
      r.erreur_standard,
      ligne_placement("Svg_calc", EIO) + ligne_garde("calc.err") + ligne_garde("calc.txt") +
          "ERREUR : aucun Svg_calc n'est en place : le precedent n'a pu y etre remis (" +
          std::strerror(EIO) +
          "), il est garde sous calc.precedent/Svg_calc\n"
          "ERREUR : le precedent calc.html est garde sous calc.precedent/calc.html, avec "
          "calc.precedent/Svg_calc : une note et ses dessins vont ensemble ; il n'est plus en place\n");
  EXPECT_FALSE(existe("Svg_calc"));
  EXPECT_FALSE(existe("calc.html"));
  for (const auto& [nom, contenu] : precedentes)
    EXPECT_EQ(lire(nom == "calc.txt" || nom == "calc.err" ? nom : "calc.precedent/" + nom), contenu)
        << nom;
  EXPECT_EQ(caches(), std::vector<std::string>{});
}

// Holds the lock of the file `nom` of the run folder (made when missing) as another run of the
// same outputs does, through an open file description that no program the test starts inherits:
// the descriptor, which lets it go when closed.
int tenir_comme_un_run(const fs::path& chemin) {
  const int f = open(chemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  EXPECT_GE(f, 0);
  EXPECT_EQ(flock(f, LOCK_EX | LOCK_NB), 0);
  return f;
}

// The test's seam of the wait: the stop signal comes while the run waits.
void signaler_pendant_l_attente(const std::string&) { std::raise(SIGTERM); }

// Another run of the same data file is putting its outputs in place (it holds their lock file)
// when a stop signal ends the run. Stopped while it waited, the run has said that it waits,
// once its console lines are out, and says that the signal ended the wait; stopped at a safe
// point of its commands, before any wait, it waits for nothing and says that it was stopped
// before it put its outputs in place, naming the lock it found held. Either way the run ends
// by that signal, none of its outputs in place, every earlier one as it was, nothing of its
// own left. With the lock free, the run stopped at a safe point puts its outputs in place,
// each note saying it was interrupted.
TEST_F(sorties_remplacees, a_run_stopped_while_another_holds_the_lock_says_when_and_replaces_nothing) {
  ASSERT_EQ(executer().statut, 0);
  const std::string attente =
      "ATTENTION : un autre calcul met ses sorties en place (verrou .calc.vok-verrou) : ce calcul "
      "attend qu'il ait fini ; un signal SIGINT, SIGTERM ou SIGHUP l'arrete sans rien remplacer\n";
  const std::string rien_remplace =
      " : aucune de ses sorties n'est mise en place, les precedentes restent telles quelles\n";
  const struct {
    const char* cas;
    bool avant_attente;
    std::string erreur_standard;
  } cas[] = {
      {"while it waits", false,
       attente +
           "ERREUR : calcul arrete par le signal SIGTERM pendant qu'il attendait l'autre "
           "calcul" +
           rien_remplace},
      {"before any wait", true,
       "ERREUR : calcul arrete par le signal SIGTERM avant de mettre ses sorties en place, un autre "
       "calcul mettant les siennes en place (verrou .calc.vok-verrou)" +
           rien_remplace},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    const std::map<std::string, std::string> precedentes = signer_sorties();
    const int autre_run = tenir_comme_un_run(dossier / ".calc.vok-verrou");
    const bool avant = c.avant_attente;
    const execution r = executer([avant] {
      arret_installer_signaux();
      if (avant)
        std::raise(SIGTERM);  // noted before the commands: the run stops at the first
      else
        unites_fixer_crochet_attente(signaler_pendant_l_attente);
    });
    close(autre_run);
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
    EXPECT_EQ(r.statut, 128 + SIGTERM);
    EXPECT_EQ(r.erreur_standard, c.erreur_standard);
    EXPECT_EQ(differentes(sorties(), precedentes), std::vector<std::string>{});
    EXPECT_EQ(caches(), std::vector<std::string>{".calc.vok-verrou"});
    fs::remove(dossier / ".calc.vok-verrou");
  }
  const execution r = executer([] {
    arret_installer_signaux();
    std::raise(SIGTERM);
  });
  for (const int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
  arret_noter_signal(0);
  EXPECT_EQ(r.statut, 128 + SIGTERM);
  EXPECT_EQ(r.erreur_standard, "");
  EXPECT_NE(lire("calc.txt").find("calcul interrompu par le signal SIGTERM"), std::string::npos);
  EXPECT_EQ(caches(), std::vector<std::string>{});
}

// Where no lock can be taken (a file system without locks, and the other reasons a lock is
// refused), nothing is removed on the strength of one: the hidden entries of three runs killed
// outright and the lock file of a run killed while putting its outputs in place all stay, each
// hidden entry named on standard error with the reason; the run puts its outputs in place all
// the same, says that it does so unprotected and why, and leaves nothing of its own.
TEST_F(sorties_remplacees, where_no_lock_can_be_taken_nothing_is_removed_and_what_stays_is_named) {
  ASSERT_EQ(executer().statut, 0);
  const std::map<std::string, std::string> attendues = sorties();
  for (const int code : {ENOLCK, EOPNOTSUPP, EBADF, EINVAL}) {
    SCOPED_TRACE(std::strerror(code));
    std::vector<std::string> restes = {".calc.vok-verrou"};
    for (const std::string run : {"tue001", "tue002", "tue003"})
      for (const std::string sortie : {".calc.err", ".calc.txt", ".calc.html", ".Svg_calc"})
        restes.push_back(sortie + ".vok-provisoire-" + run);
    for (const std::string& reste : restes)
      ecrire(reste.starts_with(".Svg_calc") ? reste + "/POUTRE_T_1.svg" : reste, "en cours");
    signer_sorties();
    const execution r =
        executer([code] { unites_simuler_panne(panne_simulee::verrouillage, "", code); });
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(differentes(sorties(), attendues), std::vector<std::string>{});
    std::vector<std::string> vus = caches(), lignes = decouper_lignes(r.erreur_standard), attendues_err;
    std::sort(restes.begin(), restes.end());
    std::sort(vus.begin(), vus.end());
    EXPECT_EQ(vus, restes);
    for (const std::string& reste : restes)
      if (reste != ".calc.vok-verrou")
        attendues_err.push_back("ATTENTION : entree cachee " + reste +
                                " laissee : son verrou ne peut etre pris (" + std::strerror(code) +
                                "), rien ne prouve que le calcul qui l'a faite a fini");
    // The lock file of a run killed while it put its outputs in place stays too; the outputs
    // go in place unprotected, which is said once.
    const std::string cause = std::strerror(code);
    attendues_err.push_back(
        "ATTENTION : sorties mises en place sans protection contre un autre calcul du meme fichier "
        "de donnees : verrou .calc.vok-verrou inutilisable (" +
        cause + "), verrou .calc.vok-verrou-bis inutilisable (" + cause + ")");
    std::sort(lignes.begin(), lignes.end());
    EXPECT_EQ(lignes, attendues_err);
    for (const std::string& reste : restes) fs::remove_all(dossier / reste);
  }
}

// An output that cannot be opened for want of descriptors or memory is a write failure like the
// others, whichever it is: the error file, a note, the drawing folder (made, or looked through
// as the earlier one), a drawing, the trace, the lock file of the outputs. Every earlier output
// stays byte for byte, the error file included; standard error gives the true reason, never
// "Permission denied"; nothing hidden is left; status 1.
TEST_F(sorties_remplacees,
       an_output_that_cannot_be_opened_short_of_descriptors_keeps_every_earlier_one) {
  ASSERT_EQ(executer().statut, 0);
  using enum panne_simulee;
  const struct {
    panne_simulee quoi;
    const char* nom;
    int code;
  } cas[] = {
      {creation, "calc.err", EMFILE},  {creation, "calc.txt", EMFILE},
      {creation, "calc.html", ENFILE}, {creation, "Svg_calc", EMFILE},
      {placement, "Svg_calc", EMFILE}, {ouverture, "Svg_calc/POUTRE_T_1.svg", EMFILE},
      {ouverture, "calc.tra", EMFILE}, {creation, ".calc.vok-verrou", ENOMEM},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.nom) + " " + std::strerror(c.code));
    const std::map<std::string, std::string> precedentes = signer_sorties();
    const execution r = executer([&c] { unites_simuler_panne(c.quoi, c.nom, c.code); });
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(differentes(sorties(), precedentes), std::vector<std::string>{});
    EXPECT_NE(r.erreur_standard.find(std::strerror(c.code)), std::string::npos) << r.erreur_standard;
    EXPECT_EQ(r.erreur_standard.find(std::strerror(EACCES)), std::string::npos) << r.erreur_standard;
    EXPECT_EQ(caches(), std::vector<std::string>{});
  }
}

// Runs killed outright (SIGKILL: nothing can be put in place nor removed) leave their
// provisional error file, notes and drawing folder; each next run removes those of the runs
// before, and leaves the hidden entries that are not its own.
TEST_F(sorties_remplacees, leftovers_of_killed_runs_are_removed_by_the_next_run) {
  ecrire("calc.vok", lire_fichier(dossier_source() / "examples/dimensionnement.vok"));
  ecrire(".calc.txt.notes", "a moi");
  const auto debut = [](const std::vector<std::string>& lignes) {
    for (const std::string& l : lignes)
      if (l.find("Version de VOK") != std::string::npos) return true;
    return false;
  };
  for (int i = 0; i < 3; ++i) {
    bool envoye = false;
    const resultat_vok r = lancer_et_signaler({"calc.vok"}, SIGKILL, debut, envoye);
    ASSERT_TRUE(envoye);
    EXPECT_EQ(r.statut, 128 + SIGKILL);
    EXPECT_EQ(caches().size(), 1u + 4u) << i;  // the user's and this run's four
  }
  const resultat_vok r = lancer({"calc.vok"});
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(caches(), std::vector<std::string>{".calc.txt.notes"});
}

}  // namespace
