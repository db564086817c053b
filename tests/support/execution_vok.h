#pragma once
// Whole runs of the vok executable. Each test gets a fresh temporary folder, writes its
// data files there, starts the real program in it (no shell between) and reads back what
// the run wrote:
//
//   TEST_F(execution_vok, ...) {
//     const resultat_vok r = lancer_donnees("VOK\nFIN_CALC\n");   // writes and runs calc.vok
//     EXPECT_EQ(r.statut, 0);
//     EXPECT_EQ(lignes("calc.err").back(), " Execution de Vok terminee");
//   }

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/lignes.h"

/// What a run left on its standard channels, and how it ended.
struct resultat_vok {
  int statut = -1;              ///< exit status; 128 + the signal when the program was killed
  int signal = 0;               ///< the signal that killed the program, 0 when it exited
  std::string sortie;           ///< standard output
  std::string erreur_standard;  ///< standard error: the files the program could not write
                                ///< (a sanitizer's report besides)
  /// The lines of standard output, without their line ends.
  std::vector<std::string> lignes() const;
};

/// A run that designs and then verifies: status 0, at least one design pass, no failure of
/// the optimisation, no solve without equilibrium or beyond the strain bounds, and
/// `nb_equilibres` solves in equilibrium, on standard output.
void attendre_dimensionnement_verifie(const resultat_vok& r, long nb_equilibres);

/// The first lines of a data file of C30 concrete and B500 bars: its materials, then the
/// section S1 opened on its concrete contour BET, whose points follow.
inline const std::string debut_section_c30_b500 =
    "VOK\n"
    "MATE BETO C30 TITR 'Beton' FCK 30 PREC NON FIN_MATE\n"
    "MATE ACIE B500 TITR 'Acier' FYK 500 TYPE T_B CONF OUI FIN_MATE\n"
    "SECT S1 TITR 'Section'\n"
    " CONT BET TITR 'Beton' MATE C30\n";

// A data file that designs section S1 of C30 concrete and designable B500 bars that carry
// compression: its outline and bar zones `zones` (the lines of its CONT block), under the
// ultimate combinations `efforts` (EFFO lines, N in MN, moments in MN.m), then verifies it.
inline std::string donnees_dimensionnement(const std::string& zones, const std::string& efforts) {
  return debut_section_c30_b500 + zones +
         " FIN_CONT\n"
         "FIN_SECT\n"
         "SOLL L1 SECT S1 TITR 'L' REPE GEOM\n"
         " ETAT ELU DURA SITU EXPL SERV POND\n" +
         efforts +
         " FIN_ETAT\n"
         "FIN_SOLL\n"
         "DIME S1 SOLL L1 FIN_DIME\n"
         "JUST S1 SOLL L1 FIN_JUST\n"
         "FIN_CALC\n";
}

class execution_vok : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Writes `contenu` into the file `nom` of the run folder (its folders created).
  void ecrire(const std::filesystem::path& nom, std::string_view contenu) const;
  /// Starts vok in the run folder with `arguments` and waits for its end; its standard
  /// error must stay empty.
  resultat_vok lancer(const std::vector<std::string>& arguments) const;
  /// As `lancer`, the size of every file the program writes limited to `taille_max` bytes
  /// when it is not 0 (the limit of the process, set in the child before the program
  /// starts), and standard error left to the caller.
  /// `sortie_standard`, when given (without a size limit), replaces the captured standard
  /// output: the file of that name opened for writing (such as "/dev/full"), a closed
  /// descriptor when it is "", or a pipe whose reader has already gone when it is "|";
  /// `sortie` is then empty.
  resultat_vok lancer_sans_controle(const std::vector<std::string>& arguments,
                                    std::uint64_t taille_max = 0,
                                    const char* sortie_standard = nullptr) const;
  /// Starts vok in the run folder with `arguments`, its standard output on a pipe of which
  /// `octets_lus` bytes are read before the read end is closed, as `vok ... | head -c n`
  /// would; then waits for its end. Returns the status, standard error and, in `sortie`, the
  /// bytes read.
  resultat_vok lancer_dans_tube(const std::vector<std::string>& arguments, std::size_t octets_lus) const;
  /// Starts vok in the run folder with `arguments`, its standard output on a pipe that is
  /// read as it comes, and sends it `signal` once `moment`, given the lines of standard output
  /// read so far, is true (at once when `moment` is empty; never when the output ends first).
  /// Its standard output is then read to its end, so that it never waits on a full pipe, and
  /// the program is waited for. The program starts with SIGINT, SIGTERM and SIGHUP at their
  /// defaults, as a shell starts it. `signal_envoye` (out) tells whether the signal was sent.
  resultat_vok lancer_et_signaler(const std::vector<std::string>& arguments, int signal,
                                  const std::function<bool(const std::vector<std::string>&)>& moment,
                                  bool& signal_envoye) const;
  /// Writes `donnees` as the data file `nom` and runs vok on it.
  resultat_vok lancer_donnees(std::string_view donnees, const std::string& nom = "calc.vok") const;
  /// The content of the file `nom` of the run folder ("" when it does not exist).
  std::string lire(const std::filesystem::path& nom) const;
  /// The lines of the file `nom` of the run folder, without their line ends.
  std::vector<std::string> lignes(const std::filesystem::path& nom) const;
  /// True when `nom` exists in the run folder.
  bool existe(const std::filesystem::path& nom) const;
  /// The names of the entries of the run folder (or of its folder `sous_dossier`), sorted.
  std::vector<std::string> contenu_dossier(const std::filesystem::path& sous_dossier = {}) const;
  /// A command error: status 1, and the error file and standard output both end with the
  /// header and the message lines given (then, on standard output, the end line).
  void attendre_erreur(const resultat_vok& r, const std::vector<std::string>& messages) const;

  std::filesystem::path dossier;  ///< the run folder, where vok is started

 private:
  std::filesystem::path racine_;  ///< holds the run folder and the captured channels
};
