// The extreme values of the diagram plane's fixed component that the section carries, and a
// state that carries the plane's fixed value, found from the state of the extreme
// (zn8_diagramme_interne.h).
//
// The fixed component g . F of the efforts F of the domain is greatest (least) on its
// boundary, so at a strain plane at the laws' limits: it is sought among them as the ends
// along N are, a scan of the paths of sixteen directions of the strain gradient, then
// golden sections along the path and across the directions about each local greatest of the
// scan. A fixed value beyond the greatest is carried by no state of the section: the diagram
// is empty. Short of it, the states on the segment of deformations from a state well within
// the bounds to the extreme one are within the bounds (the bounds are linear in the
// deformation), and their fixed component runs continuously from one side of the fixed
// value to the other: the state where it takes that value carries an effort of the plane,
// however thin the slice of the domain there.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "kernel/zn8_diagramme_interne.h"

namespace {

using vecteur = std::array<double, 3>;

constexpr double infini_valeur = std::numeric_limits<double>::infinity();

// The brackets of the golden sections close to these: a fraction of the bracket of the place
// along the path, an angle between directions (radians). Near a smooth extreme the value
// varies as the square of either error; where the extreme lies in a kink across the
// directions (a plane whose compressed fibre changes there) it varies linearly with the angle,
// with a slope of about the value's size, and a millionth of a radian leaves it within about
// 1e-6 of itself (on 500 planes near the capacity of sections of every shape, a bracket of
// 2e-4 rad and a hundredth of the path's bracket still left every extreme within 1e-6 of the
// exact one).
constexpr double precision_parcours_valeur = 1e-5;
constexpr double precision_angle_valeur = 1e-6;
// What the search may leave the extreme short of, as a fraction of the extreme's lead on the
// reference state: ten times what its golden sections leave. A fixed value beyond the
// extreme by no more than this is not called beyond it.
constexpr double tolerance_extreme = 1e-6;
// The planes along a path are taken each within a 32nd of the section's range of N of the one
// before, and within a 32nd of the plastic bound's range of the fixed component, from a first
// step of 1/4096 of the path, halved down to 1e-9 of it while it moves either more, doubled up
// to an eighth while it moves both less than half that.
constexpr double pas_par_parcours = 32.0;
constexpr double pas_s_initial = 1.0 / 4096, pas_s_min = 1e-9, pas_s_max = 1.0 / 8;
// The place along the segment of deformations where the fixed component takes the plane's
// value is closed to this fraction of the segment, or of the fixed component's range along it.
constexpr double precision_segment = 1e-12;
// A local greatest of the scan is refined where it comes within this share of the fixed
// value's lead on the reference state: the scan's directions may leave a narrow extreme a few
// per cent short of itself.
constexpr double part_candidat = 0.8;
// A fixed value beyond this share of the plastic bound's extreme of its component (from the
// value at the zero deformation) is near its extreme, where the slice may be in pieces.
constexpr double part_pres_extreme = 0.5;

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

// A local greatest of sens * g . F: its value, direction, place along the path and N, the
// step of the scan about it along the path and the part of the path that rises to it on its
// scan's direction (between the least values of the scan on either side).
struct loc_sommet {
  double valeur = -infini_valeur;
  double theta = 0.0, s = 0.0, n = 0.0;
  double pas = 0.0;
  double s_bas = 0.0, s_haut = 2.0;
  // The steps to the scan's directions on either side of the candidate's, across which it is
  // refined.
  double pas_theta_bas = 2.0 * std::numbers::pi / dgi_nb_directions,
         pas_theta_haut = 2.0 * std::numbers::pi / dgi_nb_directions;
};

// A plane of a path: its place, its value sens * g . F and its N.
struct loc_point_parcours {
  double s = 0.0, v = 0.0, n = 0.0;
};

class loc_recherche_valeur {
 public:
  loc_recherche_valeur(const dgi_plan& plan, const dgi_plans_limites& plans, double sens, double pas_v)
      : plan_(plan), plans_(plans), sens_(sens), pas_v_(pas_v) {
    const dgi_plans_limites::direction dir = plans_.preparer(0.0);
    for (int bout = 0; bout < 2; ++bout) {
      const double s = bout == 0 ? 0.0 : 2.0;
      const vecteur f = dgi_efforts_plan_limite(plan_, plans_, dir, s);
      uniformes_[static_cast<std::size_t>(bout)] = {s, sens_ * dgi_scalaire(plan_.ligne_fixee, f), f[0]};
    }
    pas_n_ = (uniformes_[0].n - uniformes_[1].n) / pas_par_parcours;
  }

  /// Walks the paths of the first scan's directions, with those between them where the largest
  /// curvature changes fast (`dgi_plans_limites::directions_serrees`), then those of `aretes`,
  /// where the planes pivot about an edge (`dgi_directions_aretes`): an extreme there may be a
  /// kink across the directions narrower than a step of the scan.
  void balayer(const std::vector<double>& aretes) {
    std::vector<double> balayage;
    for (int k = 0; k < dgi_nb_directions; ++k) balayage.push_back(theta(k));
    const std::vector<double> serrees = plans_.directions_serrees(balayage, true);
    serre_ = !serrees.empty();
    balayage.insert(balayage.end(), serrees.begin(), serrees.end());
    std::sort(balayage.begin(), balayage.end());
    nb_balayage_ = static_cast<int>(balayage.size());
    for (const double t : balayage) {
      directions_.push_back(t);
      parcours_.push_back(parcourir(t));
    }
    for (const double t : aretes) {
      directions_.push_back(t);
      parcours_.push_back(parcourir(t));
    }
  }

  /// The local greatest values of the scan, each refined by golden sections along its path and
  /// across the directions, in decreasing order: the greatest always, the others where they come
  /// within `part_candidat` of `cible` from `reference` (values of sens * g . F); with
  /// `proches_seulement`, only those.
  std::vector<loc_sommet> sommets(double reference, double cible, bool proches_seulement) const {
    std::vector<loc_sommet> candidats;
    const double seuil = reference + part_candidat * (cible - reference);
    for (int k = 0; k < static_cast<int>(parcours_.size()); ++k) {
      const std::vector<loc_point_parcours>& p = parcours_[static_cast<std::size_t>(k)];
      const bool arete = k >= nb_balayage_;
      for (std::size_t i = 0; i < p.size(); ++i) {
        // A place no lower than its neighbours and higher than one of them (or an end of the
        // path): where every fibre lies on a plateau of its law the planes give the same
        // efforts over a stretch of the path, and the value may rise in a bump just past its
        // last plane, between two of the scan's.
        const bool gauche = i == 0 || p[i].v >= p[i - 1].v,
                   droite = i + 1 == p.size() || p[i].v >= p[i + 1].v;
        const bool plus_haut = i == 0 || i + 1 == p.size() || p[i].v > p[i - 1].v || p[i].v > p[i + 1].v;
        if (!gauche || !droite || !plus_haut || (proches_seulement && p[i].v < seuil)) continue;
        // The greatest along the path between the neighbours of the scan's.
        const double a = p[i == 0 ? 0 : i - 1].s, b = p[std::min(i + 1, p.size() - 1)].s;
        std::size_t bas = i, haut = i;
        while (bas > 0 && p[bas - 1].v <= p[bas].v) --bas;
        while (haut + 1 < p.size() && p[haut + 1].v <= p[haut].v) ++haut;
        loc_sommet m{p[i].v,   directions_[static_cast<std::size_t>(k)], p[i].s,
                     p[i].n,   std::max(b - a, pas_s_min) / 2.0,         p[bas].s,
                     p[haut].s};
        if (serre_ && !arete) {
          m.pas_theta_bas = m.theta - direction_balayage(k - 1);
          m.pas_theta_haut = direction_balayage(k + 1) - m.theta;
        }
        if (b > a) {
          const dgi_plans_limites::direction dir = plans_.preparer(m.theta);
          loc_sections_dorees(a, b, precision_parcours_valeur * (b - a),
                              [&](double s) { return valeur_retenue(dir, s, m); });
        }
        // A greatest of the scan only where the paths on either side hold no more at its N; every
        // greatest along the direction of an edge, where the value may peak in a kink.
        if (!arete && m.s != 0.0 && m.s != 2.0 &&
            (estimation_parcours(k - 1, m.n) > m.valeur || estimation_parcours(k + 1, m.n) > m.valeur))
          continue;
        candidats.push_back(m);
      }
    }
    std::sort(candidats.begin(), candidats.end(),
              [](const loc_sommet& a, const loc_sommet& b) { return a.valeur > b.valeur; });
    std::vector<loc_sommet> r;
    const double etendue_n = uniformes_[0].n - uniformes_[1].n;
    for (std::size_t i = 0; i < candidats.size(); ++i) {
      const loc_sommet& c = candidats[i];
      if (!r.empty() && c.valeur < seuil) break;
      // The paths of many directions reach one state of the section where every fibre lies on
      // a plateau of its law (the uniform states, all bars yielding in tension): one candidate.
      if (std::any_of(candidats.begin(), candidats.begin() + static_cast<std::ptrdiff_t>(i),
                      [&](const loc_sommet& x) {
                        return std::abs(x.n - c.n) <= 1e-9 * etendue_n &&
                               std::abs(x.valeur - c.valeur) <=
                                   1e-12 * std::max(std::abs(c.valeur), 1e-3);
                      }))
        continue;
      const loc_sommet m = affiner(c);
      // Two candidates of one extreme end on it together; two extremes of nearly one N lie in
      // one piece.
      const auto voisin = std::find_if(r.begin(), r.end(), [&](const loc_sommet& x) {
        return std::abs(x.n - m.n) <= 1e-3 * etendue_n;
      });
      if (voisin == r.end())
        r.push_back(m);
      else if (m.valeur > voisin->valeur)
        *voisin = m;
    }
    std::sort(r.begin(), r.end(),
              [](const loc_sommet& a, const loc_sommet& b) { return a.valeur > b.valeur; });
    return r;
  }

 private:
  static double theta(int k) { return 2.0 * std::numbers::pi * k / dgi_nb_directions; }

  // The direction of the scan's path k, taken around the circle and unwrapped.
  double direction_balayage(int k) const {
    const int i = (k % nb_balayage_ + nb_balayage_) % nb_balayage_;
    return directions_[static_cast<std::size_t>(i)] +
           2.0 * std::numbers::pi * static_cast<double>((k - i) / nb_balayage_);
  }

  loc_point_parcours point(const dgi_plans_limites::direction& dir, double s) const {
    if (s == 0.0) return uniformes_[0];
    if (s == 2.0) return uniformes_[1];
    const vecteur f = dgi_efforts_plan_limite(plan_, plans_, dir, s);
    return {s, sens_ * dgi_scalaire(plan_.ligne_fixee, f), f[0]};
  }

  // The value of the plane at `s` along `dir`, kept in `m` where it is the greatest yet.
  double valeur_retenue(const dgi_plans_limites::direction& dir, double s, loc_sommet& m) const {
    const loc_point_parcours q = point(dir, s);
    if (q.v > m.valeur) {
      m.valeur = q.v;
      m.s = s;
      m.n = q.n;
    }
    return q.v;
  }

  // The planes along the path of `theta`, each N within a `pas_n_` of the one before and each
  // value within a `pas_v_`. Along a path N runs down from the uniform compression to the
  // uniform tension; near the uniform states it moves fast, and where every fibre lies on a
  // plateau of its law (the concrete beyond the peak of its curve, the bars beyond their
  // yield) it does not move at all: the planes are then all the uniform state, and the
  // value's greatest may be a bump just past them, narrower than any fixed step along the path.
  std::vector<loc_point_parcours> parcourir(double t) const {
    const dgi_plans_limites::direction dir = plans_.preparer(t);
    std::vector<loc_point_parcours> points{uniformes_[0]};
    double ds = pas_s_initial;
    const auto loin = [&](const loc_point_parcours& p, const loc_point_parcours& q, double f) {
      return std::abs(q.n - p.n) > f * pas_n_ || std::abs(q.v - p.v) > f * pas_v_;
    };
    while (points.back().s < 2.0) {
      const loc_point_parcours p = points.back();
      loc_point_parcours q = point(dir, std::min(p.s + ds, 2.0));
      while (loin(p, q, 1.0) && ds > pas_s_min) {
        ds /= 2.0;
        q = point(dir, p.s + ds);
      }
      points.push_back(q);
      if (!loin(p, q, 0.5)) ds = std::min(2.0 * ds, pas_s_max);
    }
    return points;
  }

  // The value of the scan's path k (taken around the circle) at the normal force `n`, between
  // the two of its planes whose N bracket it; -infinity where none does.
  double estimation_parcours(int k, double n) const {
    return estimation_sur(
        parcours_[static_cast<std::size_t>((k % nb_balayage_ + nb_balayage_) % nb_balayage_)], n);
  }

  // The value of the path of planes `p` at the normal force `n`, between the two of its planes
  // whose N bracket it; -infinity where none does.
  static double estimation_sur(const std::vector<loc_point_parcours>& p, double n) {
    double v = -infini_valeur;
    // N runs down the path: the first plane at or below n.
    const auto it =
        std::partition_point(p.begin(), p.end(), [n](const loc_point_parcours& q) { return q.n > n; });
    if (it == p.end()) return v;
    if (it == p.begin()) return it->n == n ? it->v : v;
    const loc_point_parcours& a = *(it - 1);
    const loc_point_parcours& b = *it;
    return a.n == b.n ? std::max(a.v, b.v) : a.v + (n - a.n) / (b.n - a.n) * (b.v - a.v);
  }

  // The greatest of sens * g . F along the path of `t` about `depart` (a place of a neighbouring
  // direction's greatest, `pas` the scan's step there): uphill from it by doubling steps, within
  // the part of the path that rises to the candidate on its own direction, so that the search
  // stays on its extreme where another lies farther along the path, then golden sections in
  // the bracket found.
  loc_sommet sommet_local(double t, const loc_sommet& depart) const {
    const dgi_plans_limites::direction dir = plans_.preparer(t);
    loc_sommet m = depart;
    m.valeur = -infini_valeur;
    m.theta = t;
    const auto valeur = [&](double s) { return valeur_retenue(dir, s, m); };
    const double h = std::max(depart.pas, pas_s_min);
    const double s_bas = depart.s_bas, s_haut = depart.s_haut;
    double centre = depart.s, v_centre = valeur(centre);
    double a = std::max(centre - h, s_bas), b = std::min(centre + h, s_haut);
    const double va = a < centre ? valeur(a) : -infini_valeur,
                 vb = b > centre ? valeur(b) : -infini_valeur;
    if (va > v_centre || vb > v_centre) {
      // Uphill, on the side that rises, until the value falls again or the path ends.
      const double sens_s = vb >= va ? 1.0 : -1.0;
      double pas = h, precedent = centre;
      centre = sens_s > 0.0 ? b : a;
      v_centre = std::max(va, vb);
      for (;;) {
        pas *= 2.0;
        const double suivant = std::clamp(centre + sens_s * pas, s_bas, s_haut);
        const double v_suivant = suivant != centre ? valeur(suivant) : -infini_valeur;
        if (!(v_suivant > v_centre)) {
          a = std::min(precedent, suivant);
          b = std::max(precedent, suivant);
          break;
        }
        precedent = centre;
        centre = suivant;
        v_centre = v_suivant;
      }
    }
    if (b > a) loc_sections_dorees(a, b, precision_parcours_valeur * (b - a), valeur);
    return m;
  }

  // The local greatest about the candidate `c`: golden sections across the directions up to the
  // scan's on either side of its own, each direction's value the greatest along its path about
  // the best place found so far. A uniform state is the same along every direction.
  loc_sommet affiner(const loc_sommet& c) const {
    if (c.s == 0.0 || c.s == 2.0) return c;
    loc_sommet meilleur = c;
    loc_sections_dorees(c.theta - c.pas_theta_bas, c.theta + c.pas_theta_haut, precision_angle_valeur,
                        [&](double t) {
                          const loc_sommet m = sommet_local(t, meilleur);
                          if (m.valeur > meilleur.valeur) meilleur = m;
                          return m.valeur;
                        });
    return meilleur;
  }

  const dgi_plan& plan_;
  const dgi_plans_limites& plans_;
  double sens_ = 1.0;
  double pas_v_ = infini_valeur;
  std::array<loc_point_parcours, 2> uniformes_{};
  double pas_n_ = 0.0;
  // The scan's directions walked (the even ones and, where `serre_`, those between), first
  // among the directions and their planes, then those of the edges.
  int nb_balayage_ = dgi_nb_directions;
  bool serre_ = false;
  std::vector<double> directions_;
  std::vector<std::vector<loc_point_parcours>> parcours_;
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

// The least and the greatest of the fixed component g . F over the plastic bound's efforts:
// every effort the section carries lies between them; infinite where the bound leaves it
// unbounded, or where there is no bound.
std::array<double, 2> loc_appuis_composante(const dgi_plan& plan) {
  if (!plan.borne) return {-infini_valeur, infini_valeur};
  // The row of the table's efforts that gives g . F of the loading frame's.
  vecteur w{};
  for (std::size_t j = 0; j < 3; ++j) {
    vecteur e{};
    e[j] = 1.0;
    w[j] = dgi_scalaire(plan.ligne_fixee, eff_efforts_vers_chargement(e));
  }
  vecteur point{};
  const double haut = plan.borne->appui(w, point);
  const double bas = -plan.borne->appui({-w[0], -w[1], -w[2]}, point);
  return {bas, haut};
}

// The state where the fixed component takes the plane's value on the segment of deformations
// from `d_ref` (short of the value: sens * (g . F - c) < 0) to `d_ext` (at or beyond it), by the
// Illinois variant of the false position. Its efforts, off the plane by no more than the
// rounding of the search.
vecteur loc_etat_sur_segment(const dgi_plan& plan, double sens, const vecteur& d_ref, double v_ref,
                             const vecteur& d_ext) {
  const auto deformation = [&](double t) {
    return vecteur{d_ref[0] + t * (d_ext[0] - d_ref[0]), d_ref[1] + t * (d_ext[1] - d_ref[1]),
                   d_ref[2] + t * (d_ext[2] - d_ref[2])};
  };
  const auto ecart = [&](double t, vecteur& f) {
    f = loc_efforts_calcul(plan, deformation(t));
    return sens * (dgi_scalaire(plan.ligne_fixee, f) - plan.c);
  };
  vecteur efforts_ext{};
  const double g_ext = ecart(1.0, efforts_ext);
  const auto illinois = [&](double a, double ga, double b, double gb, vecteur efforts) {
    // The state is taken off the plane by at most this fraction of the value's range along
    // the segment.
    const double tolerance = precision_segment * (gb - ga);
    int cote = 0;
    for (int iteration = 0; iteration < 200 && b - a > precision_segment && gb > tolerance;
         ++iteration) {
      const double t = std::clamp((a * gb - b * ga) / (gb - ga), a, b);
      vecteur f{};
      const double e = ecart(t, f);
      if (e >= 0.0) {
        b = t;
        gb = e;
        efforts = f;
        if (cote == -1) ga /= 2.0;
        cote = -1;
      } else {
        a = t;
        ga = e;
        if (cote == 1) gb /= 2.0;
        cote = 1;
      }
    }
    return efforts;
  };
  const double g_ref = sens * (v_ref - plan.c);
  return illinois(0.0, g_ref, 1.0, g_ext, efforts_ext);
}

// The local extremes of sens * g . F over the strain planes at the laws' limits, in
// decreasing order, on the side `sens` of the value `v_ref` of a state well within the bounds
// (with `proches_seulement`, only those near the plane's value: `sommets`).
std::vector<loc_sommet> loc_sommets_valeur(const dgi_plan& plan,
                                           const std::vector<dgi_point_borne>& points,
                                           const dgi_plans_limites& plans, double sens, double v_ref,
                                           bool proches_seulement) {
  const std::array<double, 2> appuis = loc_appuis_composante(plan);
  const double pas_v = (appuis[1] - appuis[0]) / pas_par_parcours;
  loc_recherche_valeur recherche(plan, plans, sens, std::isfinite(pas_v) ? pas_v : infini_valeur);
  recherche.balayer(dgi_directions_aretes(points));
  return recherche.sommets(sens * v_ref, sens * plan.c, proches_seulement);
}

}  // namespace

std::vector<dgi_sommet_valeur> dgi_sommets_au_dela(const dgi_plan& plan) {
  std::vector<dgi_sommet_valeur> r;
  if (plan.impose) return r;
  const std::vector<dgi_point_borne> points = dgi_points_bornes();
  const dgi_plans_limites plans(points);
  if (!plans.valide()) return r;
  const double v_ref = dgi_scalaire(plan.ligne_fixee,
                                    loc_efforts_calcul(plan, loc_deformation_interieure(points, plans)));
  if (v_ref == plan.c) return r;
  const double sens = plan.c > v_ref ? 1.0 : -1.0;
  for (const loc_sommet& m : loc_sommets_valeur(plan, points, plans, sens, v_ref, true))
    if (m.valeur > sens * plan.c) r.push_back({m.theta, m.s, sens * m.valeur});
  return r;
}

bool dgi_pres_extreme(const dgi_plan& plan) {
  if (plan.impose || (plan.col_x[0] == 0.0 && plan.col_y[0] == 0.0)) return false;
  const vecteur f0 = loc_efforts_calcul(plan, {0.0, 0.0, 0.0});
  const double v0 = dgi_scalaire(plan.ligne_fixee, f0);
  if (plan.c == v0) return false;
  const std::array<double, 2> appuis = loc_appuis_composante(plan);
  const double extreme = plan.c > v0 ? appuis[1] : appuis[0];
  return std::isfinite(extreme) && std::abs(plan.c - v0) >= part_pres_extreme * std::abs(extreme - v0);
}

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
    r.efforts = f_ref;
    return r;
  }
  // The extreme on the side of the fixed value: the greatest when it lies above the value of
  // the reference state, the least below.
  const double sens = plan.c > v_ref ? 1.0 : -1.0;
  const double cible = sens * plan.c, reference = sens * v_ref;
  const std::vector<loc_sommet> sommets = loc_sommets_valeur(plan, points, plans, sens, v_ref, false);
  const loc_sommet& meilleur = sommets.front();
  r.extreme = sens * meilleur.valeur;
  const double tolerance = tolerance_extreme * (meilleur.valeur - reference);
  if (cible > meilleur.valeur) {
    r.au_bord = cible - meilleur.valeur <= tolerance;
    return r;
  }
  r.efforts = loc_etat_sur_segment(plan, sens, d_ref, v_ref,
                                   plans.plan(plans.preparer(meilleur.theta), meilleur.s));
  return r;
}

double dgi_sens_valeur_fixee(const dgi_plan& plan) {
  const std::vector<dgi_point_borne> points = dgi_points_bornes();
  const dgi_plans_limites plans(points);
  if (!plans.valide()) return 1.0;
  const vecteur f_ref = loc_efforts_calcul(plan, loc_deformation_interieure(points, plans));
  return plan.c >= dgi_scalaire(plan.ligne_fixee, f_ref) ? 1.0 : -1.0;
}

bool dgi_point_vers_plan_limite(const dgi_plan& plan, const std::array<double, 3>& d_ext,
                                std::array<double, 2>& pt) {
  const std::vector<dgi_point_borne> points = dgi_points_bornes();
  const dgi_plans_limites plans(points);
  if (!plans.valide()) return false;
  const vecteur d_ref = loc_deformation_interieure(points, plans);
  const double v_ref = dgi_scalaire(plan.ligne_fixee, loc_efforts_calcul(plan, d_ref));
  const double sens = plan.c >= v_ref ? 1.0 : -1.0;
  if (sens * (dgi_scalaire(plan.ligne_fixee, loc_efforts_calcul(plan, d_ext)) - plan.c) < 0.0 ||
      sens * (v_ref - plan.c) >= 0.0)
    return false;
  return dgi_point_etat(plan, loc_etat_sur_segment(plan, sens, d_ref, v_ref, d_ext), pt);
}
