// A search, apart from the kernel, for a set of zone areas of small objective that the exact
// capacity solver (support/capacite_exacte.h) accepts: the bounds that the tests of the
// design's objective compare it with (test_zn8_dim_finition.cpp). It is a test tool, not
// part of the design: it shares none of the design's code and none of its method.
//
// The objective is the design's: the total area, each mirrored pair's common area weighing
// 0.9. A set of areas is the least multiple of a proportion p (zones' shares, summing to 1)
// that the solver accepts, found by regula falsi on the solver's excess (the distance of
// the worst combination to the capacity) along that multiple, so that the search runs over
// the proportions alone: a pattern search that moves a share from one zone to another (and
// empties a zone into each other one), by steps that halve from a quarter down to 1e-4,
// started from the four proportions of least objective among the uniform one, every set of
// one or two zones and every set of two mirrored pairs sharing alike; a share also moves from one zone
// into both zones of a mirrored pair alike, and back. Several zones can thus go to nothing together, a
// move that a walk by areas from a design does not make.
//
// Usage: vok_chercher_reference CASE [STARTS] (prints the areas, m2, by zone, and the
// objective; STARTS, 4 by default, is how many starts the pattern search runs from).
// CASE is one of the cases below, or a file that describes one (`lire_cas_fichier`), for
// which `vok_chercher_reference FILE --aires A1 A2 ...` prints instead how far each
// combination lies beyond the capacity of those areas (m2, zone by zone; MN.m, at most 0
// where it is carried) and ends with status 0 when every one is carried, 1 otherwise.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "cas_te_reference.h"
#include "support/capacite_exacte.h"

namespace {

using effort = std::array<double, 3>;
using points = std::vector<std::array<double, 2>>;

struct cas_recherche {
  const char* nom;
  points contour;
  std::vector<points> zones;  // each zone's bars, sharing its area
  std::vector<effort> efforts;
  std::vector<std::array<std::size_t, 2>> paires;  // zones mirrored about an axis
  double fck = 30.0;                               // MPa
};

// A case described in a file, one item a line (lengths in m, efforts in MN and MN.m):
//   fck F                   the concrete's characteristic strength (30 MPa when not given)
//   contour Y1 Z1 Y2 Z2 ... the concrete's outline
//   vide Y1 Z1 Y2 Z2 ...    a hole in it (joined to the outline by a cut of no width: the
//                           solver's chords count crossings, so the cut's two sides cancel)
//   zone Y1 Z1 [Y2 Z2 ...]  a zone of bars sharing its area, in the order of the areas
//   paire I J               zones I and J (from 0) mirrored about an axis
//   cable Y Z F             a tendon not bonded to the concrete, pulling with the force F
//                           (MN): the section carries F in compression at (Y, Z) on top of
//                           every combination (the state of a post-tensioned section under
//                           G + P before its ducts are grouted)
//   effort N MY MZ          a combination
// The bars follow the solver's class B steel (fyk 500 MPa, carrying compression); bars and
// tendons displace no concrete.
std::optional<cas_recherche> lire_cas_fichier(const char* chemin) {
  std::ifstream f(chemin);
  if (!f) return std::nullopt;
  cas_recherche c{chemin, {}, {}, {}, {}};
  std::vector<std::array<double, 3>> cables;
  std::string ligne;
  while (std::getline(f, ligne)) {
    std::istringstream l(ligne);
    std::string mot;
    if (!(l >> mot)) continue;
    std::vector<double> v;
    for (double x; l >> x;) v.push_back(x);
    const auto couples = [&v] {
      points p;
      for (std::size_t i = 0; i + 1 < v.size(); i += 2) p.push_back({v[i], v[i + 1]});
      return p;
    };
    if (mot == "fck" && v.size() == 1) {
      c.fck = v[0];
    } else if (mot == "contour") {
      c.contour = couples();
    } else if (mot == "vide" && !c.contour.empty()) {
      const points trou = couples();
      const std::array<double, 2> depart = c.contour.front();
      c.contour.push_back(depart);
      c.contour.insert(c.contour.end(), trou.begin(), trou.end());
      c.contour.push_back(trou.front());
    } else if (mot == "zone") {
      c.zones.push_back(couples());
    } else if (mot == "paire" && v.size() == 2) {
      c.paires.push_back({static_cast<std::size_t>(v[0]), static_cast<std::size_t>(v[1])});
    } else if (mot == "cable" && v.size() == 3) {
      cables.push_back({v[0], v[1], v[2]});
    } else if (mot == "effort" && v.size() == 3) {
      c.efforts.push_back({v[0], v[1], v[2]});
    } else {
      std::fprintf(stderr, "%s: line not understood: %s\n", chemin, ligne.c_str());
      return std::nullopt;
    }
  }
  for (effort& e : c.efforts)
    for (const auto& [y, z, force] : cables) {
      e[0] += force;
      e[1] += force * z;
      e[2] -= force * y;
    }
  return c;
}

const std::vector<cas_recherche>& cas() {
  static const std::vector<cas_recherche> c{
      {"te_sept", ref_te_sept_contour, ref_te_sept_zones, ref_te_sept_efforts, {{0, 1}, {4, 5}}},
      {"te_renverse_six",
       ref_te_renverse_six_contour,
       ref_te_renverse_six_zones,
       ref_te_renverse_six_efforts,
       {{0, 1}, {4, 5}}},
      {"te_renverse_quatre",
       ref_te_renverse_quatre_contour,
       ref_te_renverse_quatre_zones,
       ref_te_renverse_quatre_efforts,
       {{0, 1}, {2, 3}}},
      {"te_renverse_quatre_40",
       ref_te_renverse_quatre_contour,
       ref_te_renverse_quatre_zones,
       ref_te_renverse_quatre_efforts_40,
       {{0, 1}, {2, 3}}},
      {"te_renverse_sept",
       ref_te_renverse_sept_contour,
       ref_te_renverse_sept_zones,
       ref_te_renverse_sept_efforts,
       {{0, 1}, {3, 4}, {5, 6}}},
      {"te_renverse_six_bis",
       ref_te_renverse_six_bis_contour,
       ref_te_renverse_six_bis_zones,
       ref_te_renverse_six_bis_efforts,
       {{0, 1}, {2, 3}, {4, 5}}},
      {"te_renverse_deux",
       ref_te_renverse_six_contour,
       ref_te_renverse_deux_zones,
       ref_te_renverse_deux_efforts,
       {{0, 1}, {4, 5}}},
      {"i_cinq", ref_i_cinq_contour, ref_i_cinq_zones, ref_i_cinq_efforts, {{0, 1}, {0, 2}, {3, 4}}},
      {"i_quatre", ref_i_cinq_contour, ref_i_quatre_zones, ref_i_quatre_efforts, {{0, 1}, {0, 2}}},
      {"i_quatre_jumelles",
       ref_i_cinq_contour,
       ref_i_quatre_zones,
       ref_jumelles(ref_i_quatre_efforts, 1e-6),
       {{0, 1}, {0, 2}}},
      {"te_renverse_echanges",
       ref_te_renverse_six_contour,
       ref_te_renverse_echanges_zones,
       ref_te_renverse_echanges_efforts,
       {{0, 1}}},
      {"te_quatre", ref_te_sept_contour, ref_te_quatre_zones, ref_te_quatre_efforts, {{0, 1}}},
      {"te_renverse_plan",
       ref_te_renverse_plan_contour,
       ref_te_renverse_plan_zones,
       ref_te_renverse_plan_efforts,
       {{1, 2}}},
      {"te_renverse_plan_bis",
       ref_te_renverse_plan_bis_contour,
       ref_te_renverse_plan_bis_zones,
       ref_te_renverse_plan_bis_efforts,
       {}},
      {"te_huit_plan",
       ref_te_huit_plan_contour,
       ref_te_huit_plan_zones,
       ref_te_huit_plan_efforts,
       {{0, 1}, {2, 3}, {5, 6}}},
      {"i_quatre_pied",
       ref_i_quatre_pied_contour,
       ref_i_quatre_pied_zones,
       ref_i_quatre_pied_efforts,
       {{0, 1}, {2, 3}}},
  };
  return c;
}

// The inverted T whose pair holds unequal areas at its least, under each of its skew
// combinations: "te_renverse_biaise_0" to "_4".
const std::vector<cas_recherche>& cas_biaises() {
  static const char* const noms[] = {"te_renverse_biaise_0", "te_renverse_biaise_1",
                                     "te_renverse_biaise_2", "te_renverse_biaise_3",
                                     "te_renverse_biaise_4"};
  static const std::vector<cas_recherche> c = [] {
    std::vector<cas_recherche> v;
    for (std::size_t k = 0; k < ref_te_renverse_biaises.size() && k < std::size(noms); ++k)
      v.push_back({noms[k],
                   ref_te_renverse_six_contour,
                   ref_te_renverse_biaise_zones,
                   {ref_te_renverse_biaises[k]},
                   {{0, 1}}});
    return v;
  }();
  return c;
}

double objectif(const cas_recherche& c, std::vector<double> a) {
  double total = 0.0;
  for (double x : a) total += x;
  for (const auto& [i, j] : c.paires) {
    const double commun = std::min(a[i], a[j]);
    total -= 0.2 * commun;
    a[i] -= commun;
    a[j] -= commun;
  }
  return total;
}

// How far the worst combination lies beyond the capacity of the areas `a` (MN.m; at most 0
// when every one is carried; 1 beyond the section's range of normal force).
double excedent(const cas_recherche& c, const std::vector<double>& a) {
  const std::vector<oracle_barre> barres = oracle_barres_zones(c.zones, a);
  const oracle_section s(c.contour, barres, oracle_beton::ec2(c.fck), oracle_acier{});
  double pire = -std::numeric_limits<double>::infinity();
  for (const effort& f : c.efforts)
    pire = std::max(pire, s.excedent(f[0], f[1], f[2], 72).value_or(1.0));
  return pire;
}

// The least multiple of `p` that the solver accepts, to a relative 1e-7, searched from the
// multiple `t` (infinite objective when none up to 1 m2 is).
struct evaluation {
  double objectif = std::numeric_limits<double>::infinity();
  std::vector<double> aires;
  double t = 1e-3;
};

evaluation evaluer(const cas_recherche& c, const std::vector<double>& p, double t) {
  const auto fois = [&](double m) {
    std::vector<double> a = p;
    for (double& x : a) x *= m;
    return a;
  };
  // A bracket: `bas` refused, `haut` accepted, with their excesses.
  double haut = t, g_haut = excedent(c, fois(haut));
  double bas = haut, g_bas = g_haut;
  if (g_haut > 0.0) {
    while (g_haut > 0.0) {
      bas = haut;
      g_bas = g_haut;
      haut *= 1.25;
      if (haut > 1.0) return {};
      g_haut = excedent(c, fois(haut));
    }
  } else {
    while (g_bas <= 0.0) {
      haut = bas;
      g_haut = g_bas;
      bas *= 0.8;
      if (bas < 1e-12) return {objectif(c, fois(haut)), fois(haut), haut};
      g_bas = excedent(c, fois(bas));
    }
  }
  // Regula falsi, its stagnant end's excess halved (Illinois), down to the precision.
  int cote = 0;
  while (haut - bas > 1e-7 * haut) {
    double m = haut - g_haut * (haut - bas) / (g_haut - g_bas);
    if (!(m > bas && m < haut)) m = 0.5 * (bas + haut);
    // Just beyond the root towards `haut`, so that the bracket closes from both ends.
    const double g = excedent(c, fois(m));
    if (g <= 0.0) {
      haut = m;
      g_haut = g;
      if (cote == 1) g_bas *= 0.5;
      cote = 1;
    } else {
      bas = m;
      g_bas = g;
      if (cote == -1) g_haut *= 0.5;
      cote = -1;
    }
  }
  return {objectif(c, fois(haut)), fois(haut), haut};
}

std::vector<double> normer(std::vector<double> p) {
  double s = 0.0;
  for (double x : p) s += x;
  for (double& x : p) x /= s;
  return p;
}

// The starts, of least objective first, from which the pattern search runs (unless the
// command line says how many).
constexpr std::size_t departs_cherches = 4;

// The pattern search from the proportion `p`.
evaluation chercher(const cas_recherche& c, std::vector<double> p) {
  const std::size_t n = p.size();
  evaluation meilleur = evaluer(c, p, 1e-3);
  for (double pas = 0.25; pas >= 1e-4; pas *= 0.5) {
    for (bool avance = true; avance;) {
      avance = false;
      for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
          if (i == j || p[i] == 0.0) continue;
          for (const bool tout : {false, true}) {
            std::vector<double> q = p;
            const double d = tout ? q[i] : std::min(pas, q[i]);
            q[i] -= d;
            q[j] += d;
            const evaluation e = evaluer(c, q, meilleur.t);
            if (e.objectif < meilleur.objectif * (1.0 - 1e-9)) {
              meilleur = e;
              p = q;
              avance = true;
            }
          }
        }
      // A share moved from one zone into both zones of a mirrored pair alike, and back:
      // moving one zone of a pair at a time breaks the area they hold in common, which
      // weighs less, so that a least where both hold as much is not reached zone by zone.
      for (const auto& [a, b] : c.paires)
        for (std::size_t i = 0; i < n; ++i) {
          if (i == a || i == b) continue;
          for (const bool vers_paire : {true, false}) {
            std::vector<double> q = p;
            const double d = vers_paire ? std::min(pas, q[i]) : std::min({pas, 2.0 * q[a], 2.0 * q[b]});
            if (!(d > 0.0)) continue;
            const double signe = vers_paire ? 1.0 : -1.0;
            q[i] -= signe * d;
            q[a] += signe * 0.5 * d;
            q[b] += signe * 0.5 * d;
            const evaluation e = evaluer(c, q, meilleur.t);
            if (e.objectif < meilleur.objectif * (1.0 - 1e-9)) {
              meilleur = e;
              p = q;
              avance = true;
            }
          }
        }
    }
  }
  return meilleur;
}

// The pattern search from the `cherches` starts of least objective; prints each better set
// of areas found. Returns 0 when it found one.
int rechercher(const cas_recherche& c, std::size_t cherches) {
  const std::size_t n = c.zones.size();
  std::vector<std::vector<double>> departs{std::vector<double>(n, 1.0)};
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i; j < n; ++j) {
      std::vector<double> p(n, 0.0);
      p[i] = p[j] = 1.0;
      departs.push_back(p);
    }
  // Two mirrored pairs, their four zones alike: a least that shares its steel in two pairs
  // is far from every start of one or two zones.
  for (std::size_t k = 0; k < c.paires.size(); ++k)
    for (std::size_t l = k + 1; l < c.paires.size(); ++l) {
      std::vector<double> p(n, 0.0);
      for (const std::size_t z : {c.paires[k][0], c.paires[k][1], c.paires[l][0], c.paires[l][1]})
        p[z] = 1.0;
      departs.push_back(p);
    }
  // The search from the starts of least objective, each a pattern search.
  std::vector<std::pair<double, std::vector<double>>> tries;
  for (const std::vector<double>& p : departs) {
    const evaluation depart = evaluer(c, normer(p), 1e-3);
    if (std::isfinite(depart.objectif)) tries.emplace_back(depart.objectif, normer(p));
  }
  std::sort(tries.begin(), tries.end());
  if (tries.size() > cherches) tries.resize(cherches);
  evaluation meilleur;
  for (const auto& [valeur, p] : tries) {
    const evaluation e = chercher(c, p);
    if (e.objectif < meilleur.objectif) {
      meilleur = e;
      std::printf("%.9e :", meilleur.objectif);
      for (double a : meilleur.aires) std::printf(" %.9e", a);
      std::printf("\n");
      std::fflush(stdout);
    }
  }
  return std::isfinite(meilleur.objectif) ? 0 : 1;
}

// How far each combination lies beyond the capacity of the areas `aires`, then the worst.
// Returns 0 when every combination is carried.
int verifier(const cas_recherche& c, const std::vector<double>& aires) {
  const std::vector<oracle_barre> barres = oracle_barres_zones(c.zones, aires);
  const oracle_section s(c.contour, barres, oracle_beton::ec2(c.fck), oracle_acier{});
  double pire = -std::numeric_limits<double>::infinity();
  for (const effort& f : c.efforts) {
    const std::optional<double> e = s.excedent(f[0], f[1], f[2], 360);
    std::printf("N %.6f MY %.6f MZ %.6f : %s", f[0], f[1], f[2], e ? "" : "N hors de portee\n");
    if (e) std::printf("%.6e\n", *e);
    pire = std::max(pire, e.value_or(std::numeric_limits<double>::infinity()));
  }
  std::printf("pire %.6e : %s\n", pire, pire <= 0.0 ? "porte" : "non porte");
  return pire <= 0.0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vok_chercher_reference CASE|FILE [STARTS] | FILE --aires A1 A2 ...\n");
    return 2;
  }
  std::optional<cas_recherche> lu;
  std::vector<cas_recherche> tous = cas();
  tous.insert(tous.end(), cas_biaises().begin(), cas_biaises().end());
  const cas_recherche* c = nullptr;
  for (const cas_recherche& k : tous)
    if (std::strcmp(k.nom, argv[1]) == 0) c = &k;
  if (!c && (lu = lire_cas_fichier(argv[1]))) c = &*lu;
  if (!c) {
    std::fprintf(stderr, "unknown case %s\n", argv[1]);
    return 2;
  }
  if (argc >= 3 && std::strcmp(argv[2], "--aires") == 0) {
    std::vector<double> aires;
    for (int k = 3; k < argc; ++k) aires.push_back(std::strtod(argv[k], nullptr));
    if (aires.size() != c->zones.size()) {
      std::fprintf(stderr, "%zu areas for %zu zones\n", aires.size(), c->zones.size());
      return 2;
    }
    // The solver's ultimate planes pivot about the most stretched bar: a section without
    // any is outside its model.
    if (std::none_of(aires.begin(), aires.end(), [](double a) { return a > 0.0; })) {
      std::fprintf(stderr, "no zone holds steel (1e-9 m2 in a zone stands for none)\n");
      return 2;
    }
    return verifier(*c, aires);
  }
  if (argc > 3) return 2;
  return rechercher(*c, argc == 3 ? std::strtoul(argv[2], nullptr, 10) : departs_cherches);
}
