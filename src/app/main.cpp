// vok: batch calculator of cross-sections. One run reads one data file.
//
//   vok [-v] name.vok     (vok -h prints the usage)
#include <csignal>

#include "app/vok_principal.h"

int main(int argc, char** argv) {
  // A file grown past the process's size limit is then a write error that the run
  // reports (EFBIG), not a signal that kills it with its notes unfinished.
  std::signal(SIGXFSZ, SIG_IGN);
  return vok_executer(argc, argv);
}
