// The extreme values of the diagram plane's fixed component that the section carries, and
// an interior point of the domain found from the state that carries one of them
// (zn8_diagramme_interne.h).
//
// The fixed component g . F of the efforts F of the domain is greatest (least) on its
// boundary, so at a strain plane at the laws' limits: it is sought among them as the ends
// along N are, a scan of the paths of sixteen directions of the strain gradient, then
// golden sections along the best path and across the directions. A fixed value beyond it
// is carried by no state of the section: the diagram is empty. Short of it, the states on
// the segment of deformations from a state well within the bounds to the extreme one are
// within the bounds (the bounds are linear in the deformation), and their fixed component
// runs continuously from one side of the fixed value to the other: the state where it takes
// that value carries an effort of the plane, however thin the slice of the domain there.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "kernel/zn8_diagramme_interne.h"

namespace {

using vecteur = std::array<double, 3>;

// The brackets of the golden sections close to these: a fraction of the bracket of the place
// along the path, an angle between directions (radians). Near the extreme the value varies as
// the square of either error, or along a kink of the path linearly with a slope of the
// value's size: both leave it within about 1e-7 of itself.
constexpr double precision_parcours_valeur = 1e-7;
constexpr double precision_angle_valeur = 2e-4;
// The planes along a path are taken each within a 32nd of the section's range of N of the one
// before, from a first step of 1/4096 of the path, halved down to 1e-9 of it while it moves N
// more, doubled up to an eighth while it moves N less than half that.
constexpr double pas_n_par_parcours = 32.0;
constexpr double pas_s_initial = 1.0 / 4096, pas_s_min = 1e-9, pas_s_max = 1.0 / 8;
// The place along the segment of deformations where the fixed component takes the plane's
// value is closed to this fraction of the segment, or of the fixed component's range along it.
constexpr double precision_segment = 1e-12;

// Golden sections of [a, b] towards the greatest of `f`, down to a bracket of `precision`;
// `f` keeps the best it meets.
template <class Fonction>
void loc_sections_dorees(double a, double b, double precision, const Fonction& f) {
  double t1 = b - dgi_or * (b - a), t2 = a + dgi_or * (b - a);
  double f1 = f(t1), f2 = f(t2);
  while (b - a > precision) {
    if (f1 >= f2) {
      b = t2;
      t2 = t1;
      f2 = f1;
      t1 = b - dgi_or * (b - a);
      f1 = f(t1);
    } else {
      a = t1;
      t1 = t2;
      f1 = f2;
      t2 = a + dgi_or * (b - a);
      f2 = f(t2);
    }
  }
}

// The greatest of sens * g . F found: its value, direction and place along the path.
struct loc_sommet {
  double valeur = -std::numeric_limits<double>::infinity();
  double theta = 0.0, s = 0.0;
};

class loc_recherche_valeur {
 public:
  loc_recherche_valeur(const dgi_plan& plan, const dgi_plans_limites& plans, double sens)
      : plan_(plan), plans_(plans), sens_(sens) {
    const dgi_plans_limites::direction dir = plans_.preparer(0.0);
    for (int bout = 0; bout < 2; ++bout) {
      const double s = bout == 0 ? 0.0 : 2.0;
      const vecteur f = dgi_efforts_plan_limite(plan_, plans_, dir, s);
      uniformes_[static_cast<std::size_t>(bout)] = {s, sens_ * dgi_scalaire(plan_.ligne_fixee, f), f[0]};
    }
    pas_n_ = (uniformes_[0].n - uniformes_[1].n) / pas_n_par_parcours;
  }

  /// The greatest of sens * g . F over the paths: the greatest along each path of the
  /// first scan's directions, then golden sections across the directions about the best. The
  /// scan's points alone may rank the directions wrongly, the greatest along each lying
  /// between two of them.
  loc_sommet chercher() const {
    loc_sommet meilleur;
    for (int k = 0; k < dgi_nb_directions; ++k)
      if (const loc_sommet sommet = parcourir(2.0 * std::numbers::pi * k / dgi_nb_directions);
          sommet.valeur > meilleur.valeur)
        meilleur = sommet;
    // A uniform state is the same along every direction: no other direction holds more.
    if (meilleur.s == 0.0 || meilleur.s == 2.0) return meilleur;
    const double pas = 2.0 * std::numbers::pi / dgi_nb_directions;
    const auto le_long = [&](double theta) {
      const loc_sommet sommet = parcourir(theta);
      if (sommet.valeur > meilleur.valeur) meilleur = sommet;
      return sommet.valeur;
    };
    loc_sections_dorees(meilleur.theta - pas, meilleur.theta + pas, precision_angle_valeur, le_long);
    return meilleur;
  }

  double sens() const { return sens_; }

 private:
  // A plane of a path: its place, its value sens * g . F and its N.
  struct loc_point_parcours {
    double s = 0.0, v = 0.0, n = 0.0;
  };

  loc_point_parcours point(const dgi_plans_limites::direction& dir, double s) const {
    if (s == 0.0) return uniformes_[0];
    if (s == 2.0) return uniformes_[1];
    const vecteur f = dgi_efforts_plan_limite(plan_, plans_, dir, s);
    return {s, sens_ * dgi_scalaire(plan_.ligne_fixee, f), f[0]};
  }

  // The greatest along the path of `theta`: planes along the path, each N within a
  // `pas_n_` of the one before, then golden sections between the neighbours of the best.
  // Along a path N runs down from the uniform compression to the uniform tension; near the
  // uniform states it moves fast, and where every fibre lies on a plateau of its law (the
  // concrete beyond the peak of its curve, the bars beyond their yield) it does not move at
  // all: the planes are then all the uniform state, and the value's greatest may be a bump
  // just past them, narrower than any fixed step along the path.
  loc_sommet parcourir(double theta) const {
    const dgi_plans_limites::direction dir = plans_.preparer(theta);
    std::vector<loc_point_parcours> points{uniformes_[0]};
    double ds = pas_s_initial;
    while (points.back().s < 2.0) {
      const loc_point_parcours p = points.back();
      loc_point_parcours q = point(dir, std::min(p.s + ds, 2.0));
      while (std::abs(q.n - p.n) > pas_n_ && ds > pas_s_min) {
        ds /= 2.0;
        q = point(dir, p.s + ds);
      }
      points.push_back(q);
      if (std::abs(q.n - p.n) < pas_n_ / 2.0) ds = std::min(2.0 * ds, pas_s_max);
    }
    std::size_t i = 0;
    for (std::size_t k = 1; k < points.size(); ++k)
      if (points[k].v > points[i].v) i = k;
    loc_sommet meilleur{points[i].v, theta, points[i].s};
    const double a = points[i == 0 ? 0 : i - 1].s, b = points[std::min(i + 1, points.size() - 1)].s;
    loc_sections_dorees(a, b, precision_parcours_valeur * (b - a), [&](double s) {
      const double v = point(dir, s).v;
      if (v > meilleur.valeur) meilleur = {v, theta, s};
      return v;
    });
    return meilleur;
  }

  const dgi_plan& plan_;
  const dgi_plans_limites& plans_;
  double sens_ = 1.0;
  std::array<loc_point_parcours, 2> uniformes_{};
  double pas_n_ = 0.0;
};

// A deformation of the table's frame well within every point's range: none where that holds
// (the section's unstrained state, its imposed strains aside), else the uniform strain
// midway between the least and the greatest that the ranges admit.
vecteur loc_deformation_interieure(const std::vector<dgi_point_borne>& points,
                                   const dgi_plans_limites& plans) {
  if (std::all_of(points.begin(), points.end(),
                  [](const dgi_point_borne& p) { return p.bas < 0.0 && p.haut > 0.0; }))
    return {0.0, 0.0, 0.0};
  const std::array<double, 2> u = plans.uniformes();
  return {(u[0] + u[1]) / 2.0, 0.0, 0.0};
}

// The efforts, in the loading frame, of the deformation `d` of the table's frame.
vecteur loc_efforts_calcul(const dgi_plan& plan, const vecteur& d) {
  vecteur f{};
  eff_efforts_calcul(plan.cle, d, f, nullptr, nullptr);
  return eff_efforts_vers_chargement(f);
}

}  // namespace

dgi_etat_valeur_fixee dgi_chercher_etat_valeur_fixee(const dgi_plan& plan) {
  dgi_etat_valeur_fixee r;
  if (plan.impose) return r;
  std::vector<dgi_point_borne> points = dgi_points_bornes();
  const dgi_plans_limites plans(points);
  if (!plans.valide()) return r;
  const vecteur& g = plan.ligne_fixee;
  const vecteur d_ref = loc_deformation_interieure(points, plans);
  const vecteur f_ref = loc_efforts_calcul(plan, d_ref);
  const double v_ref = dgi_scalaire(g, f_ref);
  r.extreme_connu = true;
  if (v_ref == plan.c) {
    r.porte = true;
    r.efforts = f_ref;
    return r;
  }
  // The extreme on the side of the fixed value: the greatest when it lies above the value of
  // the reference state, the least below.
  const double sens = plan.c > v_ref ? 1.0 : -1.0;
  const loc_recherche_valeur recherche(plan, plans, sens);
  const loc_sommet sommet = recherche.chercher();
  r.extreme = sens * sommet.valeur;
  if (sens * (plan.c - r.extreme) > 0.0) return r;  // no state carries it
  r.porte = true;
  const vecteur d_ext = plans.plan(plans.preparer(sommet.theta), sommet.s);
  // The place t along the segment from d_ref (t = 0, short of the value) to d_ext (t = 1, at
  // or beyond it) where the fixed component takes the value, by the Illinois variant of the
  // false position.
  const auto deformation = [&](double t) {
    return vecteur{d_ref[0] + t * (d_ext[0] - d_ref[0]), d_ref[1] + t * (d_ext[1] - d_ref[1]),
                   d_ref[2] + t * (d_ext[2] - d_ref[2])};
  };
  const auto ecart = [&](double t, vecteur& f) {
    f = loc_efforts_calcul(plan, deformation(t));
    return sens * (dgi_scalaire(g, f) - plan.c);
  };
  double a = 0.0, b = 1.0, ga = sens * (v_ref - plan.c), gb = sommet.valeur - sens * plan.c;
  // The state is taken off the plane by at most this fraction of the extreme's lead on the
  // reference state.
  const double tolerance = precision_segment * (gb - ga);
  r.efforts = loc_efforts_calcul(plan, d_ext);
  int cote = 0;
  for (int iteration = 0; iteration < 200 && b - a > precision_segment && gb > tolerance; ++iteration) {
    const double t = std::clamp((a * gb - b * ga) / (gb - ga), a, b);
    vecteur f{};
    const double e = ecart(t, f);
    if (e >= 0.0) {
      b = t;
      gb = e;
      r.efforts = f;
      if (cote == -1) ga /= 2.0;
      cote = -1;
    } else {
      a = t;
      ga = e;
      if (cote == 1) gb /= 2.0;
      cote = 1;
    }
  }
  return r;
}
