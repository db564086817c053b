#pragma once
// The main loop's dispatch of commands, for the fixtures of the command layers: reads each
// command's word and runs its reader from a table, up to "FIN_CALC" or the first command
// error (returned); a command missing from the table fails the test.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "reader/and_lire.h"

using table_commandes = std::map<std::string, std::function<void(bool&)>>;

inline bool executer_commandes(const table_commandes& commandes) {
  bool erco = false;
  for (;;) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco || mot == "FIN_") return erco;
    const auto commande = commandes.find(mot);
    if (commande == commandes.end()) {
      ADD_FAILURE() << "unexpected command " << mot;
      return true;
    }
    commande->second(erco);
    if (erco) return erco;
  }
}
