#pragma once
// A whole run of vok made in-process on a data text, as the fuzz targets and the replay
// test make it: every subsystem brought back to its state at start, the data text written
// as a data file in a folder of the caller's, then the run made through main()'s own path
// with the working directory in that folder, as an engineer runs `vok calc.vok`.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

/// Writes `donnees` as the data file `nom` of `dossier` and runs vok on it there, its
/// standard output written on `console`; returns the exit status. The output files stay
/// in `dossier`, flushed and closed. When `dossier_programme` is given, the note takes its
/// style, script and logo files from there instead of from beside the running program.
/// `preparer`, when given, is called once every state is reset, just before the run (a
/// test changes a setting there, such as the trace's budget).
int executer_vok_en_memoire(std::string_view donnees, const std::filesystem::path& dossier,
                            const std::string& nom, std::ostream& console,
                            const std::filesystem::path& dossier_programme = {},
                            const std::function<void()>& preparer = {});
