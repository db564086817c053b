// vok: batch calculator of cross-sections. One run reads one data file.
//
//   vok [-v] name.vok     (vok -h prints the usage)
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "app/vok_principal.h"
#include "base/arret.h"

namespace {

// A standard channel that the caller closed is opened again on /dev/null, read-only: no
// file of the run can then take its descriptor (the verdicts would land in a note), and a
// write to standard output still fails, so that its loss is reported.
void loc_occuper_canaux_fermes() {
  for (int canal : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(canal, F_GETFD) != -1 || errno != EBADF) continue;
    const int nul = open("/dev/null", O_RDONLY);
    if (nul >= 0 && nul != canal) {
      dup2(nul, canal);
      close(nul);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  loc_occuper_canaux_fermes();
  // A file grown past the process's size limit, or standard output on a pipe whose reader
  // has gone (`vok d.vok | head`), is then a write error that the run reports (EFBIG,
  // EPIPE), not a signal that kills it with its notes unfinished.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  // SIGINT, SIGTERM and SIGHUP stop the run at its next safe point, its outputs finished and
  // saying so; the process then ends by the same signal, as its caller expects. One that came
  // while the run was ending (its notes finished, or being put in place) ends it so too, once
  // its outputs are in place.
  arret_installer_signaux();
  const int statut = vok_executer(argc, argv);
  if (const int numero = arret_signal_recu(); numero != 0) {
    std::signal(numero, SIG_DFL);
    std::raise(numero);
  }
  return statut;
}
