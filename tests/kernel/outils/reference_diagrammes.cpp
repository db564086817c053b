// The exact reference of interaction diagrams near their fixed moment's capacity, for the
// sweep of scripts/generer_diagrammes.py and scripts/comparer_diagrammes.py. It is a test
// tool and shares no code with the kernel: the efforts of a strain plane are those of the
// exact capacity solver (support/capacite_exacte.h); the laws as the program builds them,
// the frames and the searches below are its own.
//
// For a case (read by `lire_cas`: the concrete outline and its bars, the materials, the load
// set's frame, the fixed moment, least or greatest, and its level) it prints:
// - the least and the greatest value of the fixed moment over the section's domain (the
//   capacity), the efforts that reach them, and the fixed value, the level times one of them;
// - the humps and saddles along N of the fixed moment's extreme on that side;
// - the slice of the domain by the plane of the fixed value, as pieces along N, each from
//   its least to its greatest N. At a level of N the plane meets the domain where the
//   fixed value lies between the least and the greatest fixed moment over the ultimate
//   moments of that level; the margin, the lesser of the two distances, is taken on 97
//   levels, each change of sign is refined by root, and about every level that is a local
//   extreme of the margin a golden section looks for a piece (or a gap) narrower than the
//   levels' step; each piece also widened by the equilibrium's accepted residual;
// - points of each piece's boundary: at levels of N, the least and the greatest free moment
//   of the slice, from the crossings of the fixed value by the ultimate moments at that N;
// - loads in the plane, inside and outside each piece, beyond its ends and in the gaps, each
//   with whether the section carries it, from the exact solver's distance to the ultimate
//   moments at its N (positive outside);
// - checks of its searches against each other and against the exact solver's own.
//
// The ultimate moments at a level of N are found direction by direction of the strain
// gradient on the pivot planes (the most stretched bar at its bound, turning until the most
// compressed fibre reaches its own, then about that fibre), at 72 directions and at every
// direction where the pivot plane changes its rule (`directions`), then by golden sections
// near each direction that is a local extreme.
//
// Usage: vok_reference_diagrammes [--loi-exacte] CASE        (prints the reference)
//        vok_reference_diagrammes [--loi-exacte] --profil CASE N1 N2 LEVELS
//                                          (the fixed moment's least and greatest along N)
//        vok_reference_diagrammes --verifier            (hand calculations)
//        vok_reference_diagrammes --verifier-connues    (and known slices, a few seconds)
// `--loi-exacte` takes the concrete's power curve itself where the program stores cubics.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "domaine_reference.h"

namespace reference_diagrammes {

// ---------------------------------------------------------------------------------------
// The reference of a case.

struct charge_reference {
  std::string nom;
  effort e{};
  double excedent = 0.0;
};

// The loads of the plane that the sweep verifies: at 30 % and 70 % of each piece, the middle
// of the slice there, a tenth of its width inside each of its edges and beyond each of them
// (and at least 1e-3 of the efforts' norm beyond); beyond each end of a piece by 5 % of its
// length; in the middle of each gap; past the capacity, at the N of the nearest extreme and
// a tenth of the range of N on either side of it.
std::vector<charge_reference> charges(const domaine_section& d, double c,
                                      const std::vector<std::array<double, 2>>& pieces,
                                      const capacite& cap) {
  std::vector<charge_reference> l;
  const auto ajouter = [&](std::string nom, double n, double m) {
    const effort e = d.charge(n, c, m);
    l.push_back({std::move(nom), e, d.excedent(e)});
  };
  const auto milieu = [&](double n) {
    const std::vector<double> t = d.traversees(n, c);
    return t.empty() ? std::optional<std::array<double, 2>>{}
                     : std::array<double, 2>{t.front(), t.back()};
  };
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const auto [a, b] = pieces[p];
    const std::string np = std::to_string(p + 1);
    for (const int pourcent : {30, 70}) {
      const double n = a + (b - a) * pourcent / 100.0;
      const auto corde = milieu(n);
      if (!corde) continue;
      const auto [lo, hi] = *corde;
      const double w = hi - lo, au_dela = 0.1 * w + 1e-3 * std::hypot(n, c, (lo + hi) / 2.0);
      const std::string s = np + "_" + std::to_string(pourcent);
      ajouter("M" + s, n, (lo + hi) / 2.0);
      ajouter("I" + s + "a", n, lo + 0.1 * w);
      ajouter("I" + s + "b", n, hi - 0.1 * w);
      ajouter("O" + s + "a", n, lo - au_dela);
      ajouter("O" + s + "b", n, hi + au_dela);
    }
    for (const bool haut : {false, true}) {
      const double n_bout = haut ? b : a;
      const domaine_section::extremes_niveau x = d.extremes(n_bout);
      const double phi = c - x.min < x.max - c ? x.phi_min : x.phi_max;
      const double m = d.ultime(phi, n_bout)[d.libre()];
      ajouter("B" + np + (haut ? "b" : "a"), n_bout + (haut ? 0.05 : -0.05) * (b - a), m);
    }
    if (p + 1 < pieces.size()) {
      const double n = (b + pieces[p + 1][0]) / 2.0;
      const auto avant = milieu(pieces[p][0] + 0.5 * (b - pieces[p][0]));
      const auto apres = milieu(pieces[p + 1][0] + 0.5 * (pieces[p + 1][1] - pieces[p + 1][0]));
      const double m =
          avant && apres ? ((*avant)[0] + (*avant)[1] + (*apres)[0] + (*apres)[1]) / 4.0 : 0.0;
      ajouter("G" + np, n, m);
    }
  }
  if (pieces.empty()) {
    const effort& proche = std::abs(c - cap.max) < std::abs(c - cap.min) ? cap.point_max : cap.point_min;
    const double etendue = d.n_max() - d.n_min();
    ajouter("X0", proche[0], proche[d.libre()]);
    ajouter("X1", std::max(proche[0] - 0.1 * etendue, d.n_min()), proche[d.libre()]);
    ajouter("X2", std::min(proche[0] + 0.1 * etendue, d.n_max()), proche[d.libre()]);
  }
  return l;
}

void ecrire_reference(const cas_diagramme& cas, const domaine_section& d, std::FILE* sortie) {
  const std::vector<domaine_section::niveau_profil> profil = d.profil();
  const bool plus = cas.valeur ? *cas.valeur > 0.0 : cas.plus;
  const capacite cap = capacite_section(d, profil, plus);
  const double c = cas.valeur ? *cas.valeur : cas.niveau * (plus ? cap.max : cap.min);
  const char* noms[] = {"N", "MY", "MZ"};
  std::fprintf(sortie, "repere %.17g %.17g %.17g\n", d.cadre().y0, d.cadre().z0,
               d.cadre().alpha * 180.0 / pi);
  std::fprintf(sortie, "efforts_normaux %.17g %.17g\n", d.n_min(), d.n_max());
  std::fprintf(sortie, "capacite %.17g %.17g\n", cap.min, cap.max);
  std::fprintf(sortie, "point_min %.17g %.17g %.17g\n", cap.point_min[0], cap.point_min[1],
               cap.point_min[2]);
  std::fprintf(sortie, "point_max %.17g %.17g %.17g\n", cap.point_max[0], cap.point_max[1],
               cap.point_max[2]);
  std::fprintf(sortie, "fixe %s %.17g\n", noms[d.fixe()], c);
  std::fprintf(sortie, "libre %s\n", noms[d.libre()]);
  // The humps and saddles along N of the fixed moment's extreme on the side of the fixed
  // value, where a family of levels finds its slices of two pieces.
  for (const auto& [n, v, sommet] : cap.bosses[plus])
    std::fprintf(sortie, "bosse %.17g %.17g %s\n", n, v, sommet > 0.0 ? "sommet" : "col");
  const std::vector<std::array<double, 2>> pieces = d.morceaux(c, profil);
  // Checks of the searches against each other: how far a level of the profile reaches past
  // the capacity and how far the capacity's two searches differ (MN.m), and how far the outer
  // ends of the slice lie from those that the exact solver's own search of an end finds from
  // inside the outer pieces (MN).
  double grille_min = cap.min, grille_max = cap.max;
  for (const auto& l : profil) {
    grille_min = std::min(grille_min, l.min);
    grille_max = std::max(grille_max, l.max);
  }
  std::fprintf(sortie, "controle_capacite %.3g %.3g %.3g\n", cap.min - grille_min, grille_max - cap.max,
               cap.ecart);
  if (!pieces.empty()) {
    std::array<double, 3> g{0.0, 0.0, 0.0};
    g[d.fixe()] = 1.0;
    const auto bas =
        d.exact().n_extreme_coupe(g, c, (pieces.front()[0] + pieces.front()[1]) / 2.0, false);
    const auto haut = d.exact().n_extreme_coupe(g, c, (pieces.back()[0] + pieces.back()[1]) / 2.0, true);
    std::fprintf(sortie, "controle_coupe %.3g %.3g\n", bas ? *bas - pieces.front()[0] : NAN,
                 haut ? *haut - pieces.back()[1] : NAN);
  }
  std::fprintf(sortie, "morceaux %zu\n", pieces.size());
  for (std::size_t p = 0; p < pieces.size(); ++p)
    std::fprintf(sortie, "morceau %zu %.17g %.17g\n", p + 1, pieces[p][0], pieces[p][1]);
  // Each piece within the equilibrium's accepted residual, 1e-5 of the efforts' norm: an end
  // drawn beyond the exact one but within that is the solve's accepted error.
  const std::vector<std::array<double, 2>> larges = d.morceaux(c, profil, 1e-5);
  for (std::size_t p = 0; p < pieces.size(); ++p)
    for (const auto& [a, b] : larges)
      if (a <= pieces[p][0] && pieces[p][1] <= b)
        std::fprintf(sortie, "tolerance %zu %.17g %.17g\n", p + 1, a, b);
  // The boundary of each piece at 21 levels of N: its ends are the tips where the fixed
  // moment's extreme at that N reaches the fixed value.
  double largeur = 0.0;
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const auto [a, b] = pieces[p];
    constexpr int nb = 20;
    for (int j = 0; j <= nb; ++j) {
      const double n = a + (b - a) * j / nb;
      double lo = 0.0, hi = 0.0;
      if (j == 0 || j == nb) {
        const domaine_section::extremes_niveau x = d.extremes(n);
        lo = hi = d.ultime(c - x.min < x.max - c ? x.phi_min : x.phi_max, n)[d.libre()];
      } else {
        const std::vector<double> t = d.traversees(n, c);
        if (t.empty()) continue;
        lo = t.front();
        hi = t.back();
      }
      largeur = std::max(largeur, hi - lo);
      std::fprintf(sortie, "frontiere %zu %.17g %.17g %.17g\n", p + 1, n, lo, hi);
    }
  }
  std::fprintf(sortie, "largeur %.17g\n", largeur);
  for (const charge_reference& ch : charges(d, c, pieces, cap))
    std::fprintf(sortie, "charge %s %.17g %.17g %.17g %.17g\n", ch.nom.c_str(), ch.e[0], ch.e[1],
                 ch.e[2], ch.excedent);
}

// ---------------------------------------------------------------------------------------
// Checks of the reference against hand calculations and known slices.

int echecs = 0;

void verifier(const std::string& quoi, double obtenu, double attendu, double tolerance) {
  const bool bon = std::abs(obtenu - attendu) <= tolerance;
  if (!bon) ++echecs;
  std::printf("%-4s %-64s %14.7g  attendu %14.7g  (+- %.2g)\n", bon ? "ok" : "FAUX", quoi.c_str(),
              obtenu, attendu, tolerance);
}

// A rectangle 0.30 x 0.50 m of C30 with two bars of 20 mm 0.05 m from each of its long
// faces (fyk 500, class B), about its centroid.
cas_diagramme rectangle_verification(bool confine) {
  cas_diagramme c;
  c.fck = 30.0;
  c.fyk = 500.0;
  c.confine = confine;
  c.contour = {{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}};
  c.barres = {{-0.10, -0.20, 20.0}, {0.10, -0.20, 20.0}, {-0.10, 0.20, 20.0}, {0.10, 0.20, 20.0}};
  c.fixe = 1;
  c.plus = true;
  return c;
}

void verifier_calculs_a_la_main() {
  // Hand values. Concrete: fcd = 30 / 1.5 = 20 MPa; eps_c2 = 0.002, eps_cu2 = 0.0035, so the
  // parabola-rectangle over a depth x from a fibre at eps_cu2 gives alpha b x fcd, alpha = 1 -
  // r / 3 with r = eps_c2 / eps_cu2 = 4/7: alpha = 17/21 = 0.809524, acting at beta x from that
  // fibre, beta = 1 - (1/2 - r^2/12) / alpha = 0.415966. Steel: fyd = 500 / 1.15 = 434.783 MPa,
  // eps_yd = 0.00217391; two bars of 20 mm: 6.28319e-4 m2 a layer (1.25664e-3 in all).
  const double fcd = 20.0, fyd = 500.0 / 1.15, as = 2.0 * pi * 0.02 * 0.02 / 4.0;
  const double r = 0.002 / 0.0035, alpha = 1.0 - r / 3.0, beta = 1.0 - (0.5 - r * r / 12.0) / alpha;
  const double tol_n = 2e-6 * 3.5, tol_m = 2e-6 * 0.3;
  {
    const cas_diagramme c = rectangle_verification(true);
    const domaine_section d(c, false);
    // Squash load: 0.15 m2 x 20 + 1.25664e-3 x 434.783 = 3.0 + 0.546364 = 3.546364 MN.
    verifier("rectangle C30: effort normal maximal (MN)", d.n_max(), 0.15 * fcd + 2.0 * as * fyd, tol_n);
    // Tension: the bars alone, -0.546364 MN.
    verifier("rectangle C30: effort normal minimal (MN)", d.n_min(), -2.0 * as * fyd, tol_n);
    // Balanced point about y (the top at eps_cu2, the bottom bars, d = 0.45 m, at eps_yd):
    // x = 0.45 x 0.0035 / (0.0035 + 0.00217391) = 0.277588 m; the top bars (0.05 m deep)
    // at 0.0035 x 0.227588 / 0.277588 = 0.00287 > eps_yd, so both layers at fyd:
    // N = alpha b x fcd = 1.348285 MN, My = 1.348285 x (0.25 - beta x)
    // + 2 x 6.28319e-4 x 434.783 x 0.20 = 0.181387 + 0.109272 = 0.290659 MN.m.
    const double x = 0.45 * 0.0035 / (0.0035 + fyd / 200000.0);
    const double nb = alpha * 0.30 * x * fcd, mb = nb * (0.25 - beta * x) + 2.0 * as * fyd * 0.20;
    const domaine_section::extremes_niveau e = d.extremes(nb);
    verifier("rectangle C30: My maximal au point equilibre (MN.m)", e.max, mb, tol_m);
    verifier("rectangle C30: My minimal au point equilibre (MN.m)", e.min, -mb, tol_m);
    // The greatest My over the whole domain is near the balanced point: it is no less.
    const oracle_section::extreme_composante cap = d.exact().extreme({0.0, 1.0, 0.0}, true);
    std::printf("     capacite My du rectangle : %.7g a N = %.7g (point equilibre %.7g a %.7g)\n",
                cap.valeur, cap.n, mb, nb);
    verifier("rectangle C30: capacite My >= My au point equilibre", cap.valeur >= mb - tol_m ? 1.0 : 0.0,
             1.0, 0.0);
    // In a frame turned 90 degrees about the centroid, Mz' = -My: the least Mz' is minus the
    // greatest My.
    cas_diagramme t = c;
    t.cadre = {0.0, 0.0, pi / 2.0};
    const domaine_section dt(t, false);
    verifier("rectangle C30 tourne de 90 degres: Mz' minimal = -My maximal",
             dt.exact().extreme({0.0, 0.0, 1.0}, false).valeur, -cap.valeur, tol_m);
    // About an origin 1 m below the centroid (REPE GEOM of a section lifted by 1 m), My' = My +
    // N x 1: at the balanced point the greatest My' is 0.290659 + 1.348285.
    cas_diagramme h = c;
    for (point& p : h.contour) p[1] += 1.0;
    for (auto& b : h.barres) b[1] += 1.0;
    const domaine_section dh(h, false);
    verifier("rectangle C30 a 1 m de l'origine: My maximal au point equilibre", dh.extremes(nb).max,
             mb + nb, tol_m);
  }
  {
    // Pure bending with bars carrying no compression: the bottom bars at fyd balance the
    // concrete, x = 6.28319e-4 x 434.783 / (alpha 0.30 x 20) = 0.0562427 m (the top bars, 0.05 m
    // deep, are compressed and carry nothing; the bottom ones at 0.0035 x (0.45 - x) / x =
    // 0.0245 stretch past eps_yd within 0.05): My = 0.273182 (0.45 - beta x) = 0.116543 MN.m.
    const cas_diagramme c = rectangle_verification(false);
    const domaine_section d(c, false);
    const double x = as * fyd / (alpha * 0.30 * fcd), m = as * fyd * (0.45 - beta * x);
    verifier("rectangle C30 CONF NON: effort normal maximal (MN)", d.n_max(), 0.15 * fcd, tol_n);
    verifier("rectangle C30 CONF NON: My maximal a N = 0 (MN.m)", d.extremes(0.0).max, m, tol_m);
    // The slice at My = 0.999 of that: N about 0, both ends within a few kN of it.
    const double c_m = 0.999 * d.extremes(0.0).max;
    const std::vector<std::array<double, 2>> p = d.morceaux(c_m, d.profil());
    verifier("rectangle C30 CONF NON: morceaux a 0.999 de My(N = 0)", static_cast<double>(p.size()), 1.0,
             0.0);
  }
  {
    // The stored curve of a C84 meets the power curve at its four points, with a horizontal
    // tangent at eps_c2, and departs from it by under 2 % of fcd between them.
    const oracle_beton exacte = beton_programme(84.0, true), stockee = beton_programme(84.0, false);
    double ecart = 0.0;
    for (int k = 0; k <= 1000; ++k) {
      const double e = exacte.eps_c2 * k / 1000.0;
      ecart = std::max(ecart, std::abs(stockee.contrainte(e) - exacte.contrainte(e)) / exacte.fcd);
    }
    for (const double t : {0.2, 0.9, 1.0})
      verifier("C84: courbe stockee aux points de passage (MPa)", stockee.contrainte(t * exacte.eps_c2),
               exacte.contrainte(t * exacte.eps_c2), 1e-9);
    verifier("C84: ecart des courbes < 2 % de fcd", ecart < 0.02 ? 1.0 : 0.0, 1.0, 0.0);
    // The slope at the peak, against that of the power curve at the origin (n fcd / eps_c2).
    const courbe_stockee s(exacte.fcd, exacte.eps_c2, exacte.n);
    const double h = 1e-7 * exacte.eps_c2, pente_origine = exacte.n * exacte.fcd / exacte.eps_c2;
    verifier("C84: pente au pic / pente a l'origine",
             (s(exacte.eps_c2) - s(exacte.eps_c2 - h)) / h / pente_origine, 0.0, 1e-6);
    std::printf("     C84: ecart des courbes au plus %.3g %% de fcd\n", 100.0 * ecart);
  }
  {
    // The gross frame of an L of legs 0.6 x 0.2 and 0.2 x 0.5 m: area 0.22 m2, centroid
    // y = (0.12 x 0.3 + 0.10 x 0.1) / 0.22 = 0.209091, z = (0.12 x 0.1 + 0.10 x 0.45) / 0.22
    // = 0.259091 m; in its axes the product of inertia vanishes.
    const std::vector<point> l{{0.0, 0.0}, {0.6, 0.0}, {0.6, 0.2}, {0.2, 0.2}, {0.2, 0.7}, {0.0, 0.7}};
    const repere r = repere_brut(l);
    verifier("L: centre de gravite y (m)", r.y0, 0.046 / 0.22, 1e-12);
    verifier("L: centre de gravite z (m)", r.z0, 0.057 / 0.22, 1e-12);
    std::vector<point> t;
    for (const point& p : l) t.push_back(dans_repere(p, r));
    const repere r2 = repere_brut(t);
    verifier("L: dans ses axes, centre en 0 (m)", std::hypot(r2.y0, r2.z0), 0.0, 1e-12);
    verifier("L: dans ses axes, angle principal 0 (degres)", r2.alpha * 180.0 / pi, 0.0, 1e-9);
  }
}

// The I of C84 (8 HA40, fyk 600) of the diagrams in two pieces, in a frame turned 30 degrees
// about (0.0077126, 0.0691622).
cas_diagramme i_c84() {
  cas_diagramme c;
  c.fck = 84.0;
  c.fyk = 600.0;
  c.confine = true;
  c.contour = {{-0.478716346, -0.391922445}, {0.478716346, -0.391922445},  {0.478716346, -0.183842635},
               {0.095828886, -0.183842635},  {0.095828886, 0.511475621},   {0.234102304, 0.511475621},
               {0.234102304, 0.642918492},   {-0.234102304, 0.642918492},  {-0.234102304, 0.511475621},
               {-0.095828886, 0.511475621},  {-0.095828886, -0.183842635}, {-0.478716346, -0.183842635}};
  for (const double y : {-0.428716346, -0.3062259614286, -0.1837355768571, -0.06124519228571,
                         0.06124519228571, 0.1837355768571, 0.3062259614286, 0.428716346})
    c.barres.push_back({y, -0.331416827, 40.0});
  c.cadre = {0.0077126, 0.0691622, 1.5707963267948966 * 30.0 / 90.0};
  c.fixe = 2;
  c.plus = false;
  c.niveau = 0.95;
  return c;
}

// The L of C84 turned 194.7 degrees whose five bars of 20 mm (fyk 500) carry no compression,
// about the origin of its coordinates (REPE GEOM).
cas_diagramme l_c84() {
  cas_diagramme c;
  c.fck = 84.0;
  c.fyk = 500.0;
  c.confine = false;
  c.contour = {{0.9864783975501, 0.2926611761565},  {0.8821089915501, 0.6909485611565},
               {0.6076543835501, 0.6190289741565},  {0.6478534685501, 0.4656239751565},
               {-0.3538025704499, 0.2031445441565}, {-0.2896322494499, -0.04173784284348}};
  for (const auto& [y, z] : std::vector<point>{{0.8549168815501, 0.6369180661565},
                                               {0.8056500065501, 0.6240079051565},
                                               {0.7563831315501, 0.6110977431565},
                                               {0.7071162565501, 0.5981875821565},
                                               {0.6578493815501, 0.5852774201565}})
    c.barres.push_back({y, z, 20.0});
  c.fixe = 1;
  c.plus = false;
  c.niveau = 0.995;
  return c;
}

// A plane whose slice is known: its capacity on the side of its level and the ends of its
// pieces, each to the last digit given, with the data file that holds it.
struct tranche_connue {
  const char* nom;
  cas_diagramme (*cas)();
  double capacite, tolerance_capacite;
  std::vector<double> extremites;
  double tolerance_extremites;
};

void verifier_tranches_connues(bool loi_exacte) {
  std::printf("-- loi du beton %s\n", loi_exacte ? "exacte (puissance n)" : "stockee (cubiques)");
  // ../shared/cases/i_c84_tourne_deux_morceaux_095.vok gives -2.160377 for the least Mz' (and
  // fixes 0.95 x -2.1603766 in its data), where this solver finds -2.1603779, 6e-7 of it
  // further; l_c84_my_0996.vok is the L at 0.996 of its least My.
  const std::vector<tranche_connue> connues{
      {"I C84 tourne a 0.95 de Mz' minimal",
       i_c84,
       -2.160377,
       2e-6,
       {-1.0394, 0.7439, 2.7858, 4.5989},
       1e-4},
      {"L C84 CONF NON a 0.995 de My minimal", l_c84, -0.41929, 5e-6, {-0.68272, -0.36258}, 5e-6}};
  for (const tranche_connue& t : connues) {
    const cas_diagramme c = t.cas();
    const domaine_section d(c, loi_exacte);
    const std::vector<domaine_section::niveau_profil> profil = d.profil();
    const capacite cap = capacite_section(d, profil, c.plus);
    const double extreme = c.plus ? cap.max : cap.min;
    verifier(std::string(t.nom) + ": capacite (MN.m)", extreme, t.capacite, t.tolerance_capacite);
    const std::vector<std::array<double, 2>> p = d.morceaux(c.niveau * extreme, profil);
    verifier(std::string(t.nom) + ": morceaux", static_cast<double>(p.size()),
             static_cast<double>(t.extremites.size() / 2), 0.0);
    if (2 * p.size() != t.extremites.size()) continue;
    for (std::size_t k = 0; k < t.extremites.size(); ++k)
      verifier(std::string(t.nom) + ": extremite (MN)", p[k / 2][k % 2], t.extremites[k],
               t.tolerance_extremites);
    // The outer ends as the exact solver's own search of an end finds them from inside the
    // outer pieces.
    std::array<double, 3> g{0.0, 0.0, 0.0};
    g[d.fixe()] = 1.0;
    for (const bool compression : {false, true}) {
      const std::array<double, 2>& piece = compression ? p.back() : p.front();
      if (const auto n =
              d.exact().n_extreme_coupe(g, c.niveau * extreme, (piece[0] + piece[1]) / 2.0, compression))
        verifier(std::string(t.nom) + ": extremite par la coupe du solveur exact", *n,
                 piece[compression ? 1 : 0], 1e-6);
    }
    if (p.size() == 2) {
      // Between the pieces the least Mz' rises above the fixed value: -2.0365 at N = 1.7649
      // (the load between them in the data file), at most -2.0150 (about N = 1.06).
      verifier(std::string(t.nom) + ": Mz' minimal a N = 1.7649 (MN.m)", d.extremes(1.764875726607).min,
               -2.0365, 5e-5);
      const auto [n, w] =
          plus_grand_dore([&](double x) { return d.extremes(x).min; }, p[0][1], p[1][0], 1e-8);
      std::printf("     Mz' minimal le plus haut entre les morceaux : %.7g a N = %.7g\n", w, n);
    }
  }
}

}  // namespace reference_diagrammes

int main(int argc, char** argv) {
  using namespace reference_diagrammes;
  std::vector<std::string> args(argv + 1, argv + argc);
  bool loi_exacte = false;
  if (!args.empty() && args[0] == "--loi-exacte") {
    loi_exacte = true;
    args.erase(args.begin());
  }
  if (args.size() == 1 && (args[0] == "--verifier" || args[0] == "--verifier-connues")) {
    verifier_calculs_a_la_main();
    if (args[0] == "--verifier-connues") verifier_tranches_connues(loi_exacte);
    std::printf("%d verification(s) en echec\n", echecs);
    return echecs == 0 ? 0 : 1;
  }
  const bool profil = !args.empty() && args[0] == "--profil";
  if (profil) args.erase(args.begin());
  if (args.size() != (profil ? 4u : 1u)) {
    std::fprintf(stderr,
                 "usage: vok_reference_diagrammes [--loi-exacte] CASE\n"
                 "       vok_reference_diagrammes [--loi-exacte] --profil CASE N1 N2 LEVELS\n"
                 "       vok_reference_diagrammes [--loi-exacte] --verifier | --verifier-connues\n");
    return 2;
  }
  std::ifstream in(args[0]);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", args[0].c_str());
    return 2;
  }
  std::string erreur;
  const std::optional<cas_diagramme> cas = lire_cas(in, erreur);
  if (!cas) {
    std::fprintf(stderr, "%s: %s\n", args[0].c_str(), erreur.c_str());
    return 2;
  }
  const domaine_section d(*cas, loi_exacte);
  if (profil) {
    // The least and greatest fixed moment at LEVELS + 1 levels of N from N1 to N2.
    const double n1 = std::stod(args[1]), n2 = std::stod(args[2]);
    const int nb = std::max(1, std::stoi(args[3]));
    for (int k = 0; k <= nb; ++k) {
      const double n = n1 + (n2 - n1) * k / nb;
      const domaine_section::extremes_niveau e = d.extremes(n);
      std::printf("%.9g %.9g %.9g\n", n, e.min, e.max);
    }
    return 0;
  }
  ecrire_reference(*cas, d, stdout);
  return 0;
}
