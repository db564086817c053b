// Whole runs whose outputs cannot be written or put in place as usual: a write that fails at
// any point of any output (no space, a size limit, an I/O error), a folder that refuses the
// provisional files, a drawing folder that cannot be replaced, and the leftovers of runs
// killed outright. The failures are made by the unit layer's seam in in-process runs, so that
// they happen whoever runs the tests, the super-user included.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../../fuzz/execution_fuzz.h"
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
// it stay, the drawings are written into it, each replacing the earlier one of its name, and
// standard error says so; the status is 0. A drawing that cannot be written or put in the
// place of the earlier one removes the earlier one, which the new notes would show under
// its name: they say that the drawing is missing, and the status is 1.
TEST_F(sorties_remplacees, a_drawing_folder_that_cannot_be_replaced_keeps_the_users_files) {
  ASSERT_EQ(executer().statut, 0);
  const std::map<std::string, std::string> attendues = sorties();
  signer_sorties();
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
  EXPECT_EQ(caches(), std::vector<std::string>{});

  const std::string dessin = "Svg_calc/POUTRE_T_1.svg";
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
    ecrire("Svg_calc/mes_notes.txt", "a moi");
    const execution refus = executer([&c] {
      unites_simuler_panne(panne_simulee::placement, "Svg_calc", EBUSY);
      for (const panne_nommee& p : c.pannes) unites_simuler_panne(p.quoi, p.nom, EIO, 100);
    });
    EXPECT_EQ(refus.statut, 1);
    EXPECT_EQ(refus.erreur_standard.substr(refus.erreur_standard.find('\n') + 1), c.ligne);
    EXPECT_FALSE(existe(dessin));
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

// When an output cannot take its place and an earlier one already exchanged cannot be put back
// either, the new one stays in place, complete, and the earlier one is kept under a visible
// name, which standard error gives: each output in place is named as new or earlier.
TEST_F(sorties_remplacees, an_earlier_output_that_cannot_be_put_back_is_kept_under_a_visible_name) {
  ASSERT_EQ(executer().statut, 0);
  const std::map<std::string, std::string> attendues = sorties();
  const std::map<std::string, std::string> precedentes = signer_sorties();
  const execution r = executer([] {
    for (const char* nom : {"Svg_calc", "calc.err", "calc.txt", "calc.html"})
      unites_simuler_panne(panne_simulee::echange, nom, EINVAL);
    unites_simuler_panne(panne_simulee::renommage, "calc.html", ENOSPC);
    for (const char* nom : {"Svg_calc", "calc.txt"})
      unites_simuler_panne(panne_simulee::retablissement, nom, ENOSPC);
  });
  EXPECT_EQ(r.statut, 1);
  const auto non_retablie = [](const std::string& nom) {
    return "ERREUR : " + nom + " est celui de ce calcul : le precedent n'a pu y etre remis (" +
           std::strerror(ENOSPC) + "), il est garde sous " + nom + ".precedent\n";
  };
  EXPECT_EQ(r.erreur_standard, ligne_placement("calc.html", ENOSPC) + ligne_garde("calc.err") +
                                   ligne_garde("calc.html") + non_retablie("Svg_calc") +
                                   non_retablie("calc.txt"));
  // In place: the new drawings and text note, the earlier error file and HTML note.
  EXPECT_EQ(lire("calc.txt"), attendues.at("calc.txt"));
  EXPECT_EQ(lire("calc.err"), precedentes.at("calc.err"));
  EXPECT_EQ(lire("calc.html"), precedentes.at("calc.html"));
  EXPECT_EQ(lire("Svg_calc/POUTRE_T_1.svg"), attendues.at("Svg_calc/POUTRE_T_1.svg"));
  // Beside them, the earlier text note and drawings under visible names.
  EXPECT_EQ(lire("calc.txt.precedent"), precedentes.at("calc.txt"));
  EXPECT_EQ(lire("Svg_calc.precedent/POUTRE_T_1.svg"), precedentes.at("Svg_calc/POUTRE_T_1.svg"));
  EXPECT_EQ(caches(), std::vector<std::string>{});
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
