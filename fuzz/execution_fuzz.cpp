/*
 * Runs the program inside the calling process: writes the input, moves into its folder, resets the
 * shared state, then hands vok_executer a command line built in memory.
 */
#include "execution_fuzz.h"

#include <fstream>
#include <vector>

#include "app/vok_principal.h"
#include "base/unites.h"
#include "report/utl_02_ecriture_resu.h"

int executer_vok_en_memoire(std::string_view donnees, const std::filesystem::path& dossier,
                            const std::string& nom, std::ostream& console,
                            const std::filesystem::path& dossier_programme,
                            const std::function<void()>& preparer) {
  // The temporary stream is destroyed at the end of this statement, so the file is closed before
  // the run opens it.
  std::ofstream(dossier / nom, std::ios::binary)
      .write(donnees.data(), static_cast<std::streamsize>(donnees.size()));
  const std::filesystem::path dossier_initial = std::filesystem::current_path();
  std::filesystem::current_path(dossier);

  // This reset covers the units and the note's state, so the console and program folder must be
  // set after it.
  vok_reinitialiser_etats();
  unite_connecter(unite_console, console);
  if (!dossier_programme.empty()) utl_02_etat().dossier_programme = dossier_programme;
  if (preparer) preparer();
  std::string programme = "vok", argument = nom;
  // Mutable strings and a closing null, as main() receives them; the count passed below leaves the
  // null out.
  std::vector<char*> argv = {programme.data(), argument.data(), nullptr};
  const int statut = vok_executer(2, argv.data());
  unites_reinitialiser();  // closes every output file

  std::filesystem::current_path(dossier_initial);
  return statut;
}
