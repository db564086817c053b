// The closed curves that bound the slice of the domain by the diagram's plane, found
// without assuming the slice's shape (zn8_diagramme_interne.h).
//
// Every effort of the domain's boundary is the effort of a strain plane at the laws' limits,
// and those planes form a sphere: a direction of the strain gradient (theta, around the
// circle) and a place s along its path, from uniform compression (s = 0, one plane whatever
// the direction) to uniform tension (s = 2). The laws never soften, so the efforts grow with
// the deformation and two planes never give one effort: the sphere of planes maps onto the
// boundary of the domain without folding. The boundary of the slice is then the image of
// the level set of the fixed component, g . F(theta, s) = c, on that sphere: each closed
// level curve maps to one closed curve of the plane, and the curves part the plane into the
// pieces and lobes the section carries, wherever they lie along N and however many they are.
//
// The level set is traced over a grid of directions (evenly around the circle, and those
// where the planes pivot about an edge, where the component may kink) and places (closer
// towards the uniform states, where the efforts move fast), by marching squares. Each
// crossing of a grid edge is closed by the false position, so that every point drawn is an
// effort of the boundary in the plane. Chords that are long in the plane are split by points
// found across their middle, the ends along N of each curve are closed by splitting the
// chords about them, and each curve keeps its most telling points.
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "kernel/zn8_diagramme_interne.h"

namespace {

using point_xy = std::array<double, 2>;
using vecteur = std::array<double, 3>;

// The coarse grid: directions evenly around the circle and even places along the paths (the
// edges' directions and places geometric towards each uniform state are added).
constexpr int nb_directions_grossieres = 24;
constexpr int nb_places_grossieres = 24;
constexpr double places_bord_niveaux[] = {1.0 / 4096, 1.0 / 1024, 1.0 / 256, 1.0 / 64};
// The fine grid over the part of the sphere where the coarse one shows the level: even
// directions around the circle or across an arc of it, and even places.
constexpr int nb_directions_fines_tour = 64;
constexpr int nb_directions_fines_arc = 32;
constexpr int nb_places_fines = 32;
// The fine grid is made twice as fine, up to this factor, where a curve traced over it has a
// chord that no split shortens.
constexpr int finesse_max_niveaux = 4;
// A saddle cell is resolved over this many steps of a finer grid each way.
constexpr int cases_col_niveaux = 6;
// A slice too small for the coarse grid's cells is looked at over a patch of this many cells
// each way across the crest.
constexpr int cases_piece_niveaux = 16;
// Most patches, each over the crest of the one before.
constexpr int zooms_piece_niveaux = 5;
// The directions along which the grids' places follow N.
constexpr int nb_directions_places = 2;
// A coarse cell whose corners all lie on one side of the level but one within this share of
// the grid's range of it is refined too: a narrow rise between them may reach it.
constexpr double part_proche_niveau = 0.05;
// A node of the fine grid nearer the level than its neighbours, within this share of the
// grid's range of the value, is climbed for a peak narrower than the grid's cells.
constexpr double part_pic_niveau = 1e-3;
// Most nodes of a grid climbed for a peak.
constexpr std::size_t nb_pics_niveau = 4;
// Most steps of the climb of a peak narrower than the grid's cells.
constexpr int tours_pic_niveaux = 24;
// The ends along N are closed to this share of the curve's range of N.
constexpr double precision_extremite_niveaux = 1e-5;
// A chord of a curve longer than this share of the curve's ranges (each coordinate scaled by
// its own range) is split.
constexpr double corde_max_niveaux = 0.02;
// Most splits of the chords about each end along N: each halves the place between the end and
// its neighbours.
constexpr int tours_extremites_niveaux = 30;
// The crossing of a level is closed to this share of the component's range over the grid.
constexpr double precision_niveau = 1e-9;
// Most splits in a row of the first half of one chord.
constexpr int max_coupes_place_niveaux = 40;
// Most points a curve gets from splits, a bound on the work for a curve that never settles.
constexpr std::size_t max_points_courbe_niveaux = 4000;
// The ends followed along the curve are closed to this share of the curve's range of N.
constexpr double precision_prolongement_niveaux = 1e-4;
// Most steps along a level curve from its farthest point along N to its end.
constexpr int tours_prolongement_niveaux = 80;

// A point of a level curve: its place on the sphere of planes and in the diagram's plane,
// and its N.
struct loc_point_niveau {
  double theta = 0.0, s = 0.0;
  point_xy xy{};
  double n = 0.0;
};

// A level curve traced over a grid, with the deformation of the grid's plane that reaches
// farthest beyond the fixed value within it.
struct loc_courbe_grille {
  std::vector<loc_point_niveau> points;
  std::vector<char> finales;  // the chords (from each point to the next) that no split shortens
  vecteur sommet{};
};

// A grid of strain planes over the sphere: its directions (around the whole circle, or an
// arc of it), its places, and the value g . F - c at each node.
struct loc_grille_niveaux {
  std::vector<double> thetas, places, valeurs, efforts_n;
  std::vector<point_xy> xy;  // the point of the plane of each node's efforts, where asked
  bool avec_xy = false;
  bool tour = true;  // the directions go around the circle
  std::size_t nt() const { return thetas.size(); }
  std::size_t ns() const { return places.size(); }
  // The columns of the cells: around the circle, the last cell joins the last direction to
  // the first.
  std::size_t nb_colonnes() const { return tour ? nt() : nt() - 1; }
  double valeur(std::size_t i, std::size_t j) const { return valeurs[(i % nt()) * ns() + j]; }
  // The direction of column i, unwrapped past the last one.
  double theta(std::size_t i) const {
    return i < nt() ? thetas[i] : thetas[i - nt()] + 2.0 * std::numbers::pi;
  }
};

class loc_traceur_niveaux {
 public:
  loc_traceur_niveaux(const dgi_plan& plan, const dgi_plans_limites& plans, double sens,
                      dgi_examen_tranche* examen, std::vector<dgi_sommet_valeur> sommets)
      : plan_(plan), plans_(plans), sens_(sens), examen_(examen), sommets_(std::move(sommets)) {}

  std::vector<loc_courbe_grille> tracer(const std::vector<double>& aretes) {
    const double tour = 2.0 * std::numbers::pi;
    aretes_.clear();
    for (const double t : aretes) aretes_.push_back(t - tour * std::floor(t / tour));
    // A coarse grid shows where the level lies; a fine grid over that part of the sphere
    // traces it.
    loc_grille_niveaux grossiere;
    grossiere.avec_xy = examen_ != nullptr;
    grossiere.thetas = directions(0.0, tour, nb_directions_grossieres, true);
    grossiere.places = places(0.0, 2.0, nb_places_grossieres);
    {
      // And where N moves fast along the paths, closer: each within a share of the section's
      // range of N of the one before along a few directions.
      vecteur f{};
      const dgi_plans_limites::direction dir0 = plans_.preparer(0.0);
      ecart(dir0, 0.0, f);
      const double n_max = f[0];
      ecart(dir0, 2.0, f);
      const double pas_n = (n_max - f[0]) / nb_places_grossieres;
      for (int k = 0; k < nb_directions_places && pas_n > 0.0; ++k)
        for (const double x : places_suivant_n(tour * k / nb_directions_places, 0.0, 2.0, pas_n))
          grossiere.places.push_back(x);
      std::sort(grossiere.places.begin(), grossiere.places.end());
      grossiere.places.erase(std::unique(grossiere.places.begin(), grossiere.places.end(),
                                         [](double a, double b) { return b - a < 1e-9; }),
                             grossiere.places.end());
    }
    evaluer(grossiere);
    if (examen_) {
      // The patches of the look leave the tracing's tolerance and range as the grid set them.
      const double tolerance = tolerance_, etendue = etendue_;
      if (une_piece_convexe(grossiere)) return {};
      tolerance_ = tolerance;
      etendue_ = etendue;
    }
    std::array<std::size_t, 2> lignes{grossiere.ns(), 0};
    std::vector<char> colonnes(grossiere.nb_colonnes(), 0);
    std::array<double, 2> etendue_n{INFINITY, -INFINITY};
    for (std::size_t j = 0; j + 1 < grossiere.ns(); ++j)
      for (std::size_t i = 0; i < grossiere.nb_colonnes(); ++i)
        if (pres_du_niveau(grossiere, i, j)) {
          lignes = {std::min(lignes[0], j), std::max(lignes[1], j + 1)};
          colonnes[i] = 1;
          for (const std::size_t jj : {j, j + 1})
            for (const std::size_t ii : {i, i + 1}) {
              const double n = grossiere.efforts_n[(ii % grossiere.nt()) * grossiere.ns() + jj];
              etendue_n = {std::min(etendue_n[0], n), std::max(etendue_n[1], n)};
            }
        }
    // The cell of each local extreme beyond the level that the search of the extremes found:
    // a piece or lobe narrower than the cells is traced there too.
    for (const dgi_sommet_valeur& m : sommets_) {
      const auto [i, j] = dgi_tranche_case(m, grossiere.thetas, grossiere.places);
      colonnes[i] = 1;
      lignes = {std::min(lignes[0], j), std::max(lignes[1], j + 1)};
    }
    if (lignes[0] > lignes[1]) return {};
    const double s_bas = grossiere.places[lignes[0] == 0 ? 0 : lignes[0] - 1];
    const double s_haut = grossiere.places[std::min(lignes[1] + 1, grossiere.ns() - 1)];
    // The shortest arc of directions that holds every column near the level, a column wider
    // on either side; the whole circle where it holds a uniform state or most columns.
    const dgi_arc_tranche arc =
        dgi_tranche_arc(colonnes, grossiere.thetas, tour / nb_directions_grossieres);
    const bool tout_le_tour = s_bas == 0.0 || s_haut == 2.0 || arc.colonnes_loin < 4;
    const double debut = arc.debut, fin = arc.fin;
    // A curve whose chord no split shortens crosses a part of the level narrower than the
    // grid (a neck, a narrow strip): the grid is made twice as fine once.
    std::vector<loc_courbe_grille> courbes;
    double cellule = 0.0;  // the even steps of the last fine grid, the least of both
    for (int finesse = 1; finesse <= finesse_max_niveaux; finesse *= 2) {
      loc_grille_niveaux fine;
      fine.tour = tout_le_tour;
      fine.thetas = tout_le_tour ? directions(0.0, tour, finesse * nb_directions_fines_tour, true)
                                 : directions(debut, fin, finesse * nb_directions_fines_arc, false);
      fine.places = places(s_bas, s_haut, finesse * nb_places_fines);
      cellule = std::min(tout_le_tour ? tour / (finesse * nb_directions_fines_tour)
                                      : (fin - debut) / (finesse * nb_directions_fines_arc),
                         (s_haut - s_bas) / (finesse * nb_places_fines));
      // Where N moves fast along the paths (a short stretch of them sweeps much of the slice),
      // the places are closer: each within a share of the part's range of N of the one
      // before along a few of the directions.
      const double pas_n = (etendue_n[1] - etendue_n[0]) / (finesse * nb_places_fines);
      for (int k = 0; k < nb_directions_places && pas_n > 0.0; ++k)
        for (const double x : places_suivant_n(
                 fine.thetas[fine.thetas.size() * static_cast<std::size_t>(k) / nb_directions_places],
                 s_bas, s_haut, pas_n))
          fine.places.push_back(x);
      std::sort(fine.places.begin(), fine.places.end());
      fine.places.erase(std::unique(fine.places.begin(), fine.places.end(),
                                    [](double a, double b) { return b - a < 1e-9; }),
                        fine.places.end());
      dgi_tranche_ajouter_sommets(sommets_, fine.tour, fine.thetas, fine.places);
      evaluer(fine);
      if (finesse == 1) {
        // The nodes of the grid before the peaks' directions and places went in keep their
        // values: only the new rows and columns are integrated.
        loc_grille_niveaux avant;
        if (ajouter_pics(fine, avant)) evaluer(fine, &avant);
      }
      courbes = relier(fine);
      bool complet = true;
      for (loc_courbe_grille& c : courbes) complet = affiner(c.points, c.finales) && complet;
      if (complet) break;
    }
    // The ends that the splits left short of the curve's own, followed to them; the chords of
    // the path then split as any.
    for (loc_courbe_grille& c : courbes) {
      bool prolongee = false;
      for (const double sens_n : {1.0, -1.0}) {
        const auto [bas, haut] = std::minmax_element(
            c.points.begin(), c.points.end(),
            [](const loc_point_niveau& a, const loc_point_niveau& b) { return a.n < b.n; });
        const double seuil = precision_prolongement_niveaux * (haut->n - bas->n);
        if (c.points.size() < max_points_courbe_niveaux &&
            prolonger_extremite(c.points, c.finales, sens_n, seuil, cellule))
          prolongee = true;
      }
      if (prolongee) affiner(c.points, c.finales);
    }
    return courbes;
  }

  // Splits the long chords of the curve and those about its ends along N; false when a long
  // chord could not be split. `final` marks the chords that no split shortens, kept from one
  // call to the next (as many as the points, or none).
  bool affiner(std::vector<loc_point_niveau>& c, std::vector<char>& final) const;

  // Follows the level curve from its farthest point along N (by `sens_n`) while N grows, and
  // puts the points passed into the curve; true when the end moved by more than `seuil`.
  bool prolonger_extremite(std::vector<loc_point_niveau>& c, std::vector<char>& final, double sens_n,
                           double seuil, double cellule) const;

 private:
  static std::vector<double> places(double bas, double haut, int nb) {
    std::vector<double> p;
    for (int k = 0; k <= nb; ++k) p.push_back(bas + (haut - bas) * k / nb);
    // Closer towards the uniform states, where the efforts move fast.
    for (const double s : places_bord_niveaux)
      for (const double x : {s, 2.0 - s})
        if (x > bas && x < haut) p.push_back(x);
    std::sort(p.begin(), p.end());
    p.erase(std::unique(p.begin(), p.end()), p.end());
    return p;
  }

  // The places from `bas` to `haut` along the path of `theta` at which N moves by about `pas_n`
  // from one to the next: steps halved while N moves more, doubled while it moves less than
  // half of it, within an eighth of the stretch.
  std::vector<double> places_suivant_n(double theta, double bas, double haut, double pas_n) const {
    std::vector<double> r;
    const dgi_plans_limites::direction dir = plans_.preparer(theta);
    const double pas_max = (haut - bas) / 8.0, pas_min = 1e-7 * (haut - bas);
    double ds = pas_max / 8.0, s = bas;
    vecteur f{};
    ecart(dir, s, f);
    double n = f[0];
    while (s < haut) {
      double suivant = std::min(s + ds, haut);
      ecart(dir, suivant, f);
      while (std::abs(f[0] - n) > pas_n && ds > pas_min) {
        ds /= 2.0;
        suivant = s + ds;
        ecart(dir, suivant, f);
      }
      if (std::abs(f[0] - n) < pas_n / 2.0) ds = std::min(2.0 * ds, pas_max);
      s = suivant;
      n = f[0];
      r.push_back(s);
    }
    return r;
  }

  // `nb` directions from `debut` to `fin` (the end left out around the whole circle), and the
  // edges' directions among them.
  std::vector<double> directions(double debut, double fin, int nb, bool tour) const {
    const double cercle = 2.0 * std::numbers::pi;
    std::vector<double> t;
    for (int k = 0; k < nb + (tour ? 0 : 1); ++k) t.push_back(debut + (fin - debut) * k / nb);
    for (const double a : aretes_)
      for (const double x : {a, a + cercle, a - cercle})
        if (x > debut && x < fin) t.push_back(x);
    std::sort(t.begin(), t.end());
    t.erase(std::unique(t.begin(), t.end(), [](double a, double b) { return b - a < 1e-9; }), t.end());
    return t;
  }

  // The value g . F - c of the plane at `s` along `dir`, its efforts in `f`.
  double ecart(const dgi_plans_limites::direction& dir, double s, vecteur& f) const {
    f = dgi_efforts_plan_limite(plan_, plans_, dir, s);
    return dgi_scalaire(plan_.ligne_fixee, f) - plan_.c;
  }

  double ecart(double theta, double s, vecteur& f) const {
    return ecart(plans_.preparer(theta), std::clamp(s, 0.0, 2.0), f);
  }

  loc_point_niveau point(double theta, double s, const vecteur& f) const {
    return {theta, s, {dgi_scalaire(plan_.lignes[0], f), dgi_scalaire(plan_.lignes[1], f)}, f[0]};
  }

  // The values at the grid's nodes, each uniform state once; a node of the grid `avant` (at
  // the same direction and place, without points in the plane) keeps its value.
  void evaluer(loc_grille_niveaux& g, const loc_grille_niveaux* avant = nullptr) {
    const std::size_t nt = g.nt(), ns = g.ns();
    // The index in `avant` of each direction and place of `g`, where it has it.
    const std::size_t aucun = static_cast<std::size_t>(-1);
    const auto indices = [&](const std::vector<double>& nouveaux, const std::vector<double>& anciens) {
      std::vector<std::size_t> r(nouveaux.size(), aucun);
      for (std::size_t k = 0; k < nouveaux.size(); ++k) {
        const auto it = std::lower_bound(anciens.begin(), anciens.end(), nouveaux[k]);
        if (it != anciens.end() && *it == nouveaux[k])
          r[k] = static_cast<std::size_t>(it - anciens.begin());
      }
      return r;
    };
    const bool reprendre = avant && !g.avec_xy && !avant->avec_xy;
    const std::vector<std::size_t> i_avant =
        reprendre ? indices(g.thetas, avant->thetas) : std::vector<std::size_t>{};
    const std::vector<std::size_t> j_avant =
        reprendre ? indices(g.places, avant->places) : std::vector<std::size_t>{};
    g.valeurs.assign(nt * ns, 0.0);
    g.efforts_n.assign(nt * ns, 0.0);
    g.xy.assign(g.avec_xy ? nt * ns : 0, {});
    vecteur f{};
    const dgi_plans_limites::direction dir0 = plans_.preparer(0.0);
    if (!poles_connus_) {
      poles_ = {ecart(dir0, 0.0, f), 0.0};
      n_poles_[0] = f[0];
      xy_poles_[0] = point(0.0, 0.0, f).xy;
      poles_[1] = ecart(dir0, 2.0, f);
      n_poles_[1] = f[0];
      xy_poles_[1] = point(0.0, 2.0, f).xy;
      poles_connus_ = true;
    }
    double bas = std::min(poles_[0], poles_[1]), haut = std::max(poles_[0], poles_[1]);
    // The value at the node (i, j) of the plane at place s along `dir`, its N and its point.
    const auto calculer = [&](const dgi_plans_limites::direction& dir, std::size_t i, std::size_t j) {
      const double s = g.places[j];
      const double v = s == 0.0 ? poles_[0] : s == 2.0 ? poles_[1] : ecart(dir, s, f);
      g.valeurs[i * ns + j] = v;
      g.efforts_n[i * ns + j] = s == 0.0 ? n_poles_[0] : s == 2.0 ? n_poles_[1] : f[0];
      if (g.avec_xy)
        g.xy[i * ns + j] = s == 0.0 ? xy_poles_[0] : s == 2.0 ? xy_poles_[1] : point(0.0, s, f).xy;
      return v;
    };
    for (std::size_t i = 0; i < nt; ++i) {
      const dgi_plans_limites::direction dir = plans_.preparer(g.thetas[i]);
      for (std::size_t j = 0; j < ns; ++j) {
        double v = 0.0;
        if (reprendre && i_avant[i] != aucun && j_avant[j] != aucun) {
          const std::size_t k = i_avant[i] * avant->ns() + j_avant[j];
          v = g.valeurs[i * ns + j] = avant->valeurs[k];
          g.efforts_n[i * ns + j] = avant->efforts_n[k];
        } else {
          v = calculer(dir, i, j);
        }
        bas = std::min(bas, v);
        haut = std::max(haut, v);
      }
    }
    tolerance_ = std::max(tolerance_, precision_niveau * std::max(haut - bas, 1e-12));
    etendue_ = std::max(etendue_, haut - bas);
  }

  // Whether the coarse grid shows the slice as one convex piece, which the drawing from an
  // interior point draws whole: one crest about the level, and a convex slice. Where the
  // slice is too small for the grid's cells, patches of finer planes over the nodes within
  // the margin of the level look again, each over those of the one before (every plane around
  // a patch lies below the level by more than its margin); where the coarse grid shows two
  // crests that meet across a cell's corner (a ridge across its cells), one patch over both. The
  // examination then receives the plane of the grid that reaches farthest beyond the fixed value, from
  // which an interior point is found.
  bool une_piece_convexe(const loc_grille_niveaux& grossiere) {
    double marge = part_proche_niveau * etendue_;
    std::vector<double> v = valeurs_orientees(grossiere);
    loc_grille_niveaux piece;
    const loc_grille_niveaux* g = &grossiere;
    for (int zoom = 0;; ++zoom) {
      // Two crests on the coarse grid may be one whose ridge runs across its cells: a patch
      // over them both is looked at once; one that still shows two is traced.
      if (dgi_tranche_une_crete(g->nt(), g->ns(), g->tour, v, marge)) {
        const dgi_forme_tranche forme = dgi_tranche_forme(g->nt(), g->ns(), g->tour, v, g->xy);
        if (forme == dgi_forme_tranche::convexe)
          return dgi_tranche_sans_trou(g->nt(), g->ns(), g->tour, v, marge) && retenir_sommet(*g, v);
        if (forme == dgi_forme_tranche::non_convexe) return false;
      } else if (zoom > 0 || !dgi_tranche_une_crete(g->nt(), g->ns(), g->tour, v, marge, true)) {
        return false;
      }
      if (zoom == zooms_piece_niveaux) return false;
      loc_grille_niveaux suivante;
      suivante.tour = false;
      suivante.avec_xy = true;
      std::vector<double> thetas(g->nt());
      for (std::size_t i = 0; i < g->nt(); ++i) thetas[i] = g->theta(i);
      if (!dgi_tranche_cadrer(thetas, g->places, g->tour, v, marge, cases_piece_niveaux, suivante.thetas,
                              suivante.places))
        return false;
      evaluer(suivante);
      v = valeurs_orientees(suivante);
      const auto [bas, haut] = std::minmax_element(v.begin(), v.end());
      marge = std::min(marge, part_proche_niveau * (*haut - *bas));
      piece = std::move(suivante);
      g = &piece;
    }
  }

  // sens * (g . F - c) at the grid's nodes: above the level is positive.
  std::vector<double> valeurs_orientees(const loc_grille_niveaux& g) const {
    std::vector<double> v(g.valeurs.size());
    for (std::size_t k = 0; k < v.size(); ++k) v[k] = sens_ * g.valeurs[k];
    return v;
  }

  bool retenir_sommet(const loc_grille_niveaux& g, const std::vector<double>& v) const {
    const std::size_t k = static_cast<std::size_t>(std::max_element(v.begin(), v.end()) - v.begin());
    examen_->une_piece_convexe = true;
    examen_->deformation_sommet =
        plans_.plan(plans_.preparer(g.thetas[k / g.ns()]), g.places[k % g.ns()]);
    return true;
  }

  // Peaks of the value narrower than the grid's cells (a piece or lobe a few hundredths of a
  // radian of directions wide): from each node where one may be (`dgi_tranche_pics`), a climb
  // within the node's cells; where it reaches the level, the directions and places about the
  // top go into the grid, so that its nodes show the closed curve of the level there. True
  // when the grid got nodes; `avant` then receives the grid as it was.
  bool ajouter_pics(loc_grille_niveaux& g, loc_grille_niveaux& avant) const {
    const double cercle = 2.0 * std::numbers::pi;
    const std::size_t nt = g.nt(), ns = g.ns();
    const auto direction = [&](std::size_t i, int d) {  // the direction next to i, unwrapped
      if (d > 0) return i + 1 < nt ? g.thetas[i + 1] : g.thetas[0] + cercle;
      return i > 0 ? g.thetas[i - 1] : g.thetas[nt - 1] - cercle;
    };
    std::vector<double> thetas, places;
    std::vector<std::array<double, 5>> sommets;  // value, direction, place and steps of each top
    std::vector<std::array<double, 3>> candidats =
        dgi_tranche_pics(nt, ns, g.tour, g.valeurs, sens_, part_pic_niveau * etendue_);
    if (candidats.size() > nb_pics_niveau) candidats.resize(nb_pics_niveau);
    vecteur f{};
    for (const auto& [v, ci, cj] : candidats) {
      const std::size_t i = static_cast<std::size_t>(ci), j = static_cast<std::size_t>(cj);
      const double t0 = g.thetas[i], s0 = g.places[j];
      const double t_bas = direction(i, -1), t_haut = direction(i, 1), s_bas = g.places[j - 1],
                   s_haut = g.places[j + 1];
      double t = t0, sp = s0, meilleur = v, dt = (t_haut - t_bas) / 4.0, ds = (s_haut - s_bas) / 4.0;
      for (int tour = 0; tour < tours_pic_niveaux && meilleur < 0.0; ++tour) {
        bool mieux = false;
        for (const auto& [a, b] :
             {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}, std::pair{1, 1},
              std::pair{-1, -1}, std::pair{1, -1}, std::pair{-1, 1}}) {
          const double t1 = t + a * dt, s1 = sp + b * ds;
          if (t1 <= t_bas || t1 >= t_haut || s1 <= s_bas || s1 >= s_haut) continue;
          if (const double w = sens_ * ecart(t1, s1, f); w > meilleur) {
            meilleur = w, t = t1, sp = s1, mieux = true;
            break;
          }
        }
        if (!mieux) dt /= 2.0, ds /= 2.0;
      }
      if (meilleur >= 0.0) sommets.push_back({meilleur, t, sp, dt, ds});
    }
    if (sommets.empty()) return false;
    avant = g;
    for (const auto& [v, t, sp, dt, ds] : sommets)
      for (int k = -2; k <= 2; ++k) {
        thetas.push_back(t + k * dt);
        places.push_back(sp + k * ds);
      }
    const double premiere = g.thetas.front(), derniere = g.thetas.back();
    for (double t : thetas) {
      if (g.tour) t -= cercle * std::floor(t / cercle);
      if (g.tour || (t > premiere && t < derniere)) g.thetas.push_back(t);
    }
    for (const double x : places)
      if (x > 0.0 && x < 2.0) g.places.push_back(x);
    for (std::vector<double>* v : {&g.thetas, &g.places}) {
      std::sort(v->begin(), v->end());
      v->erase(std::unique(v->begin(), v->end(), [](double a, double b) { return b - a < 1e-12; }),
               v->end());
    }
    return true;
  }

  // Whether the level may cross the cell (i, j) of the coarse grid: its corners on both sides,
  // or one within a share of the grid's range of the level, where a narrow rise or dip of the
  // value between them may reach it.
  bool pres_du_niveau(const loc_grille_niveaux& g, std::size_t i, std::size_t j) const {
    const std::array<double, 4> v{g.valeur(i, j), g.valeur(i + 1, j), g.valeur(i + 1, j + 1),
                                  g.valeur(i, j + 1)};
    const auto [bas, haut] = std::minmax_element(v.begin(), v.end());
    double proche = INFINITY;
    for (const double x : v) proche = std::min(proche, std::abs(x));
    return (*bas < 0.0 && *haut >= 0.0) || proche <= part_proche_niveau * etendue_;
  }

  // The crossing of the level between (ta, sa) and (tb, sb), whose values ga and gb lie on
  // either side of it.
  loc_point_niveau croisement(double ta, double sa, double ga, double tb, double sb, double gb) const {
    const dgi_place_niveau x = dgi_croiser_niveau(champ_, tolerance_, ta, sa, ga, tb, sb, gb);
    return point(x.theta, x.s, x.f);
  }

  // Whether the corners (i, j) and (i + 1, j + 1) of a saddle cell are joined on their side of
  // the level.
  bool coins_joints(const loc_grille_niveaux& g, std::size_t i, std::size_t j) const {
    return dgi_coins_joints(
        champ_, {g.valeur(i, j), g.valeur(i + 1, j), g.valeur(i + 1, j + 1), g.valeur(i, j + 1)},
        g.theta(i), g.theta(i + 1), g.places[j], g.places[j + 1], cases_col_niveaux);
  }

  // The level curves of the grid, each closed and in order along itself; a chain that leaves
  // the grid (an arc of directions) is dropped.
  std::vector<loc_courbe_grille> relier(const loc_grille_niveaux& g) const {
    const std::size_t nt = g.nt(), ns = g.ns();
    // The crossings, by edge: the edge from (i, j) along the directions is 2 (j nt + i), along
    // the places 2 (j nt + i) + 1.
    std::map<std::size_t, std::size_t> par_arete;
    std::vector<loc_point_niveau> points;
    std::vector<std::array<std::size_t, 2>> voisins;
    std::vector<std::size_t> cellules;  // a cell of each crossing: j nt + i
    const std::size_t aucun = static_cast<std::size_t>(-1);
    const auto positif = [&](std::size_t i, std::size_t j) { return g.valeur(i, j) >= 0.0; };
    const auto arete = [&](std::size_t i, std::size_t j, bool le_long_des_places, std::size_t cellule) {
      const std::size_t cle = 2 * (j * nt + i % nt) + (le_long_des_places ? 1 : 0);
      if (const auto it = par_arete.find(cle); it != par_arete.end()) return it->second;
      const std::size_t i2 = le_long_des_places ? i : i + 1, j2 = le_long_des_places ? j + 1 : j;
      points.push_back(croisement(g.theta(i), g.places[j], g.valeur(i, j), g.theta(i2), g.places[j2],
                                  g.valeur(i2, j2)));
      voisins.push_back({aucun, aucun});
      cellules.push_back(cellule);
      par_arete[cle] = points.size() - 1;
      return points.size() - 1;
    };
    const auto lier = [&](std::size_t a, std::size_t b) {
      for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, a}})
        (voisins[p][0] == aucun ? voisins[p][0] : voisins[p][1]) = q;
    };
    for (std::size_t j = 0; j + 1 < ns; ++j)
      for (std::size_t i = 0; i < g.nb_colonnes(); ++i) {
        const bool c0 = positif(i, j), c1 = positif(i + 1, j), c2 = positif(i + 1, j + 1),
                   c3 = positif(i, j + 1);
        if (c0 == c1 && c1 == c2 && c2 == c3) continue;
        const std::size_t cellule = j * nt + i;
        // The cell's edges: below, right, above, left.
        std::array<std::size_t, 4> e{aucun, aucun, aucun, aucun};
        if (c0 != c1) e[0] = arete(i, j, false, cellule);
        if (c1 != c2) e[1] = arete(i + 1, j, true, cellule);
        if (c3 != c2) e[2] = arete(i, j + 1, false, cellule);
        if (c0 != c3) e[3] = arete(i, j, true, cellule);
        std::vector<std::size_t> croises;
        for (const std::size_t x : e)
          if (x != aucun) croises.push_back(x);
        if (croises.size() == 2) {
          lier(croises[0], croises[1]);
        } else if (croises.size() == 4) {
          // A saddle: whether the corners 0 and 2 are joined across the cell on their side
          // of the level says which corners the level parts.
          if (coins_joints(g, i, j)) {
            lier(e[0], e[1]);
            lier(e[2], e[3]);
          } else {
            lier(e[3], e[0]);
            lier(e[1], e[2]);
          }
        }
      }
    std::vector<loc_courbe_grille> courbes;
    std::vector<char> vu(points.size(), 0);
    for (std::size_t depart = 0; depart < points.size(); ++depart) {
      if (vu[depart]) continue;
      loc_courbe_grille courbe;
      std::vector<std::size_t> leurs_cellules;
      std::size_t precedent = aucun, courant = depart;
      bool fermee = false;
      while (courant != aucun && !vu[courant]) {
        vu[courant] = 1;
        courbe.points.push_back(points[courant]);
        leurs_cellules.push_back(cellules[courant]);
        const std::array<std::size_t, 2>& v = voisins[courant];
        const std::size_t suivant = v[0] != precedent ? v[0] : v[1];
        precedent = courant;
        courant = suivant;
        if (courant == depart) fermee = true;
      }
      if (!fermee || courbe.points.size() < 3) continue;
      // The node farthest beyond the level among the corners of the curve's cells.
      double meilleur = -INFINITY;
      for (const std::size_t cellule : leurs_cellules) {
        const std::size_t i0 = cellule % nt, j0 = cellule / nt;
        for (const auto& [di, dj] :
             {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
          const std::size_t i = i0 + static_cast<std::size_t>(di), j = j0 + static_cast<std::size_t>(dj);
          if (const double v = sens_ * g.valeur(i, j); v > meilleur) {
            meilleur = v;
            courbe.sommet = plans_.plan(plans_.preparer(g.theta(i)), g.places[j]);
          }
        }
      }
      courbes.push_back(std::move(courbe));
    }
    return courbes;
  }

  // The point of the level across the middle of the chord from p to q on the sphere of
  // planes (`dgi_milieu_niveau`); one found only along the chord or near its middle must part
  // the chord in the plane in two parts each under nine tenths of it: one beside the chord's
  // end (the planes about a uniform state give one effort) would be split again and again.
  bool milieu(const loc_point_niveau& p, const loc_point_niveau& q, loc_point_niveau& m) const {
    const auto d2 = [](const point_xy& a, const point_xy& b) {
      return (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]);
    };
    const double l = 0.81 * d2(p.xy, q.xy);
    bool repli = false;
    const std::optional<dgi_place_niveau> x =
        dgi_milieu_niveau(champ_, tolerance_, {p.theta, p.s, {}}, {q.theta, q.s, {}}, repli);
    if (!x) return false;
    m = point(x->theta, x->s, x->f);
    return !repli || (d2(p.xy, m.xy) < l && d2(m.xy, q.xy) < l);
  }

  const dgi_plan& plan_;
  const dgi_plans_limites& plans_;
  double sens_ = 1.0;
  dgi_examen_tranche* examen_ = nullptr;
  std::vector<dgi_sommet_valeur> sommets_;
  std::vector<double> aretes_;
  std::array<double, 2> poles_{}, n_poles_{};
  std::array<point_xy, 2> xy_poles_{};
  bool poles_connus_ = false;
  double tolerance_ = 0.0, etendue_ = 0.0;
  const dgi_champ_niveau champ_ = [this](double theta, double s, vecteur& f) {
    return ecart(theta, s, f);
  };
};

// The grid's crossings may cut a narrow tail of the slice short: the level curve runs on, as a
// finger narrower than the cells, beyond the farthest point along N that they give, and the
// splits of the chords about that point stay near them. The curve is followed from that point
// to its end (`dgi_prolonger_niveau`), and the places passed go into it.
bool loc_traceur_niveaux::prolonger_extremite(std::vector<loc_point_niveau>& c, std::vector<char>& final,
                                              double sens_n, double seuil, double cellule) const {
  std::vector<dgi_place_niveau> places;
  for (const loc_point_niveau& p : c) places.push_back({p.theta, p.s, {p.n, 0.0, 0.0}});
  const dgi_prolongement r = dgi_prolonger_niveau(champ_, tolerance_, places, sens_n, seuil, cellule,
                                                  tours_prolongement_niveaux);
  if (r.chemin.empty()) return false;
  std::vector<loc_point_niveau> points;
  for (const dgi_place_niveau& x : r.chemin) points.push_back(point(x.theta, x.s, x.f));
  // The chords of the path, and those that join it to the curve, are split afresh; the
  // others keep what the splits found of them.
  const std::size_t k = r.point;
  final.resize(c.size(), 0);
  if (r.apres) {
    c.insert(c.begin() + static_cast<std::ptrdiff_t>(k + 1), points.begin(), points.end());
    final.insert(final.begin() + static_cast<std::ptrdiff_t>(k + 1), points.size(), 0);
    final[k] = 0;
  } else {
    c.insert(c.begin() + static_cast<std::ptrdiff_t>(k), points.rbegin(), points.rend());
    final.insert(final.begin() + static_cast<std::ptrdiff_t>(k), points.size(), 0);
    final[(k + c.size() - 1) % c.size()] = 0;
  }
  return true;
}

bool loc_traceur_niveaux::affiner(std::vector<loc_point_niveau>& c, std::vector<char>& final) const {
  final.resize(c.size(), 0);
  const auto inserer = [&](std::size_t k) {
    const std::size_t l = (k + 1) % c.size();
    loc_point_niveau m{};
    if (!milieu(c[k], c[l], m)) {
      final[k] = 1;
      return false;
    }
    c.insert(c.begin() + static_cast<std::ptrdiff_t>(k + 1), m);
    final.insert(final.begin() + static_cast<std::ptrdiff_t>(k + 1), 0);
    return true;
  };
  const auto etendues = [&] {
    point_xy bas{INFINITY, INFINITY}, haut{-INFINITY, -INFINITY};
    for (const loc_point_niveau& p : c)
      for (int i = 0; i < 2; ++i)
        bas[i] = std::min(bas[i], p.xy[i]), haut[i] = std::max(haut[i], p.xy[i]);
    return point_xy{std::max(haut[0] - bas[0], 1e-300), std::max(haut[1] - bas[1], 1e-300)};
  };
  for (int passe = 0; passe < 8; ++passe) {
    const point_xy e = etendues();
    bool coupe = false;
    int coupes_place = 0;
    for (std::size_t k = 0; k < c.size() && c.size() < max_points_courbe_niveaux; ++k) {
      const loc_point_niveau& p = c[k];
      const loc_point_niveau& q = c[(k + 1) % c.size()];
      if (final[k] ||
          std::hypot((q.xy[0] - p.xy[0]) / e[0], (q.xy[1] - p.xy[1]) / e[1]) <= corde_max_niveaux) {
        coupes_place = 0;
        continue;
      }
      if (inserer(k)) {
        coupe = true;
        // The first half may still be long. Where the curve folds back on itself, the points
        // found across the middles of the first halves may fall beyond their ends by turns,
        // and the halves never shorten: so many splits of one place leave it as it is.
        if (++coupes_place < max_coupes_place_niveaux) {
          --k;
        } else {
          final[k] = 1;
          coupes_place = 0;
        }
      } else {
        coupes_place = 0;
      }
    }
    if (!coupe) break;
  }
  // The ends along N: the chords on either side of the farthest point, halved in turn until
  // they span less than `precision_extremite_niveaux` of the curve's range of N.
  for (const double sens : {1.0, -1.0})
    for (int tour = 0; tour < tours_extremites_niveaux && c.size() < max_points_courbe_niveaux; ++tour) {
      std::size_t k = 0;
      double n_bas = c[0].n, n_haut = c[0].n;
      for (std::size_t i = 1; i < c.size(); ++i) {
        if (sens * c[i].n > sens * c[k].n) k = i;
        n_bas = std::min(n_bas, c[i].n);
        n_haut = std::max(n_haut, c[i].n);
      }
      const std::size_t avant = (k + c.size() - 1) % c.size(), apres = (k + 1) % c.size();
      const double seuil = precision_extremite_niveaux * (n_haut - n_bas);
      const bool apres_long =
                     std::abs(c[apres].n - c[k].n) > seuil || std::abs(c[apres].s - c[k].s) > 1e-9,
                 avant_long =
                     std::abs(c[avant].n - c[k].n) > seuil || std::abs(c[avant].s - c[k].s) > 1e-9;
      if (!apres_long && !avant_long) break;
      final[avant] = final[k] = 0;
      const bool apres_coupe = apres_long && inserer(k);
      const bool avant_coupe = avant_long && inserer(avant);
      if (!apres_coupe && !avant_coupe) break;
    }
  return std::none_of(final.begin(), final.end(), [](char x) { return x != 0; });
}

}  // namespace

std::optional<std::vector<dgi_courbe_niveau>> dgi_courbes_niveau(const dgi_plan& plan, std::size_t n,
                                                                 dgi_examen_tranche* examen) {
  if (examen) *examen = {};
  if (plan.impose) return std::nullopt;
  const std::vector<dgi_point_borne> points = dgi_points_bornes();
  const dgi_plans_limites plans(points);
  if (!plans.valide()) return std::nullopt;
  // Where bars carry no compression, a piece or lobe may be a hump a few hundredths of a radian
  // of directions wide: the search of the extremes finds each, and where there are
  // several the coarse grid's look is not trusted to show one piece.
  std::vector<dgi_sommet_valeur> sommets;
  if (dgi_zones_sans_compression()) sommets = dgi_sommets_au_dela(plan);
  loc_traceur_niveaux traceur(plan, plans, dgi_sens_valeur_fixee(plan),
                              sommets.size() > 1 ? nullptr : examen, std::move(sommets));
  std::vector<loc_courbe_grille> grille = traceur.tracer(dgi_directions_aretes(points));
  std::vector<dgi_courbe_niveau> r;
  for (const loc_courbe_grille& c : grille) {
    dgi_courbe_niveau courbe;
    std::vector<double> n_points;
    courbe.trace.reserve(c.points.size());
    for (const loc_point_niveau& p : c.points) {
      courbe.trace.push_back(p.xy);
      n_points.push_back(p.n);
    }
    courbe.points = dgi_reduire_courbe(courbe.trace, n_points, std::max<std::size_t>(n, 4));
    courbe.n = {INFINITY, -INFINITY};
    for (const loc_point_niveau& p : c.points)
      courbe.n = {std::min(courbe.n[0], p.n), std::max(courbe.n[1], p.n)};
    courbe.deformation_sommet = c.sommet;
    r.push_back(std::move(courbe));
  }
  dgi_garder_courbes_resolues(r);
  return r;
}
