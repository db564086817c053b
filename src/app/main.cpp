// vok: batch calculator of cross-sections. One run reads one data file.
//
//   vok [-v] name.vok     (vok -h prints the usage)
#include "app/vok_principal.h"

int main(int argc, char** argv) { return vok_executer(argc, argv); }
