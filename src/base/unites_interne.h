// What the output units' registry shares with the reading of input units
// (unites_lecture.cpp).
#pragma once

#include <fstream>
#include <istream>
#include <map>
#include <memory>

struct unite_entree {
  std::unique_ptr<std::ifstream> fichier;
  std::istream* flux = nullptr;
  bool milieu_ligne = false;  // the last piece read did not end its line
};

// The input units of the registry, by number.
std::map<int, unite_entree>& unites_entrees();
