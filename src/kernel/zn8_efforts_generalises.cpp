/*
 * Builds one local entry per zone of a section, then integrates the entries into efforts and
 * packed stiffness under a history of deformations. The table sits in the shared kernel state
 * beside the key of its section and limit state, so eff_g_section_calcul has to complete before
 * the keyed calculations. Control runs from the section sum to one zone, subtracts its daughters
 * under the mother's integration state, and applies the fill coefficient last. Where creep
 * applies, the zone is cut recursively, one past step per level, until a part has one mechanical
 * strain plane for the exact law.
 */
#include "kernel/zn8_efforts_generalises.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kernel/zn8_approx_loi.h"
#include "kernel/zn8_gbd_lst.h"
#include "kernel/zn8_noyau.h"
#include "kernel/zn8_rdm.h"

namespace {

using point_yz = std::array<double, 2>;
using plan = std::array<double, 3>;

// References taken into this table do not outlive a rebuild, because eff_g_vider frees its
// storage.
std::vector<zone_loc_g_type>& loc_g_table() { return zn8_noyau().glob_g_loc_zones; }

// Stops the run unless the creep table was built, completely, for `cle`.
void loc_g_verifier_table(const char* nom_procedure, const eff_cle_table& cle) {
  eff_verifier_cle(nom_procedure, zn8_noyau().glob_g_loc_cle, cle);
}

// Tolerance of the band tests of the cuts (a single-precision constant).
constexpr double tolerance_bande = double(1e-10f);

// ---- Table build ----

// Sets the matter, encumbrance and fill parameters of `z` by the zone's material, the limit
// state, its type and the hole type of its law; profiles are treated as scatters. False for
// a zone type or hole type outside the model.
bool loc_g_fixer_parametres(const gbd_zone& zone, const gbd_zone* mere, bool brut, int type_trou,
                            zone_loc_g_type& z) {
  // The switch below treats whatever is neither contour nor trame as a profile or scatter, so
  // codes outside the range have to be turned away first.
  if (zone.type_zone < zn8_par_contour || zone.type_zone > zn8_par_semis) return false;
  if (zone.num_materiau == zn8_par_sans_materiau) {
    // A scatter without material brings no matter but keeps its encumbrance, which
    // loc_g_oter_fille uses as the weight of what it takes from the mother. The gross section
    // leaves the entry's default instead.
    if (zone.type_zone == zn8_par_semis && !brut) z.p_encombrement = zone.p_encombrement;
    return true;
  }
  switch (zone.type_zone) {
    case zn8_par_contour: return true;
    case zn8_par_trame:
      // With coefficient 0, loc_g_oter_fille removes only the trame's own daughters from the
      // mother, so the mother's matter counts through the rest of the trame.
      z.c_remplissage = type_trou == zn8_par_brut && mere && mere->num_materiau != zn8_par_sans_materiau
                            ? 0.0
                            : zone.c_remplissage;
      return true;
    default:  // profile or scatter
      z.p_matiere = zone.p_matiere;
      z.c_remplissage = zone.c_remplissage;
      switch (type_trou) {
        case zn8_par_encombrement: z.p_encombrement = zone.p_encombrement; return true;
        // The zone displaces as much of the mother as it has matter itself, so the encumbrance is
        // copied from p_matiere.
        case zn8_par_materiau: z.p_encombrement = zone.p_matiere; return true;
        case zn8_par_sans_trou: z.p_encombrement = 0.0; return true;
        case zn8_par_brut:
          // The zero encumbrance removes nothing from the mother, and the zero coefficient makes
          // eff_g_efforts_section skip the zone.
          z.p_encombrement = 0.0;
          z.c_remplissage = 0.0;
          return true;
        default: return false;
      }
  }
}

// Fills the entry `z` of `zone` for limit state `num_etat_lim`. Its own failures set `ier_2`
// without recording; the store's and the approximation's are recorded where they occur.
void loc_g_zone_calcul(gbd_section& section, const gbd_zone& zone, int num_etat_lim, zone_loc_g_type& z,
                       zn8_statut& ier_2) {
  const gbd_zone* mere = nullptr;
  if (!loc_commencer_entree(section, zone, z, mere, ier_2)) return;

  const bool brut = num_etat_lim == zn8_par_etat_lim_brut;
  const bool avec_materiau = zone.num_materiau != zn8_par_sans_materiau;
  const gbd_loi* loi = nullptr;
  // This default serves zones without material and the whole gross section, which go through
  // without a registry lookup.
  int type_trou = zn8_par_brut;
  if (avec_materiau && !brut) {
    // The law is needed before the activity test, since its hole type sets the parameters of
    // inactive zones too. On a null result the status left by the lookup is the one returned.
    if (!(loi = gbd_loi_lst_chercher(zone.num_materiau, num_etat_lim, ier_2))) return;
    type_trou = loi->type_trou;
  }
  gbd_loi approximation;
  if (avec_materiau) {
    z.fluante = zone.fluante;
    if (z.fluante && !brut) {
      // The approximation is made from the registry law, not from the entry's copy that
      // rdm_modifier_loi may change further down. It stays in a local until the zone proves
      // active.
      creation_loi_approximation_aff_par_mor(*loi, approximation, ier_2);
      if (ier_2[0] != 0) return;
    }
  }
  if (!loc_g_fixer_parametres(zone, mere, brut, type_trou, z)) {
    ier_2 = {err_interne, 0};
    return;
  }
  if (!avec_materiau) return;
  if (z.fluante) z.c_fluage = zone.c_fluage;
  // An inactive zone keeps the parameters set so far but gets no law and no active_non_vide, the
  // flag the calculations test before integrating.
  if (!zone.etat_zone.active) return;
  z.active_non_vide = true;
  // An active zone inside an inactive mother is an error, and the status carries the mother's
  // number rather than the zone's.
  if (mere && !mere->etat_zone.active) {
    ier_2 = {err_mere_inactive, zone.num_zone_mere};
    return;
  }
  z.type_deform = zone.etat_zone.type_deform;
  z.deform_zone = gbd_sect_deform_zone(section, zone);
  if (!gbd_allouer([&] {
        // The entry holds its own law, so the later change for loi_modifiee does not touch the
        // registry. The gross section gets a default-constructed law.
        z.loi = brut ? gbd_loi_meca() : *loi;
        if (!brut && z.fluante) z.loi_aff_par_mor = std::move(approximation);
      })) {
    ier_2 = {err_alloc, 0};
    return;
  }
  if (brut) return;
  if (zone.etat_zone.loi_modifiee) rdm_modifier_loi(zone, z.loi);
  // loc_est_plastifiee subtracts this shift from both strain bounds of the law.
  z.epsilon_z = zone.etat_zone.epsilon_m_z[1];
}

// ---- Cutting ----

double loc_deformation_point(const point_yz& p, const plan& d) {
  return rdm_deformation_plan(d, p[0], p[1]);
}

// The band of interval `k` (from 0) of the breakpoints `b`: the outer ends are +-2^25.
std::array<double, 2> loc_bande(std::span<const double> b, int k) {
  const int n = static_cast<int>(b.size());
  // There are as many intervals as breakpoints, and the value b[0] is not used as a limit. With b
  // = {-1, 0, 1}, interval 0 runs from the lower outer end to 0, interval 1 from 0 to 1, and
  // interval 2 from 1 to the upper outer end.
  return {k == 0 ? -zn8_par_sans_limite : b[k], k == n - 1 ? zn8_par_sans_limite : b[k + 1]};
}

// Both ends are inclusive and widened by the tolerance, because the strain recomputed at a cut
// point may miss its breakpoint by rounding. With the band 0 to 1, a strain of 1 + 5e-11 is taken
// and 1 + 2e-10 is not. A cut point therefore belongs to the bands on both sides.
bool loc_dans_bande(double s, const std::array<double, 2>& bande) {
  return (s <= bande[1] || std::abs(s - bande[1]) <= tolerance_bande) &&
         (s >= bande[0] || std::abs(s - bande[0]) <= tolerance_bande);
}

// Appends to `sortie` the points of the segment from p to q where its strain (from s_p to
// s_q, in the intervals k_p and k_q) equals each breakpoint crossed strictly, in the order
// met along the segment.
void loc_points_coupure(const point_yz& p, const point_yz& q, double s_p, double s_q, int k_p, int k_q,
                        std::span<const double> b, std::vector<point_yz>& sortie) {
  const auto couper = [&](double b_k) {
    // The strain varies linearly along the segment, so a linear ratio finds the crossing. The
    // divisor is not zero because the callers cut between points in different intervals, hence of
    // different strains.
    const double t = (b_k - s_p) / (s_q - s_p);
    sortie.push_back({p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])});
  };
  // The strict test drops a breakpoint that falls exactly on q, which would otherwise be emitted
  // twice. With s_p = 0.5 in interval 0, s_q = 2 in interval 2, b[1] = 1 and b[2] = 2, the one cut
  // is at t = 0.5 / 1.5 = 1/3.
  if (k_p < k_q) {
    for (int k = k_p + 1; k <= k_q; ++k)
      if (s_q > b[k]) couper(b[k]);
  } else if (k_p > k_q) {
    // Strain falls along the segment here, so the breakpoints are walked downwards to keep the
    // cuts in travel order. The strict test now concerns p, the end with the higher strain.
    for (int k = k_p; k >= k_q + 1; --k)
      if (s_p > b[k]) couper(b[k]);
  }
}

}  // namespace

// One enriched polygon is built first, holding the vertices and the cut points in order, and each
// band then picks its points from it. Keeping that order is what makes every part a polygon again.
std::vector<zone_iso_expression_fluage> loc_partition_contour_expression_fluage(
    std::span<const point_yz> yz_points, const plan& deform_meca, std::span<const double> epsilons) {
  const int m = static_cast<int>(yz_points.size());
  const int nb = static_cast<int>(epsilons.size());
  std::vector<point_yz> polygone;
  // An edge adds its first vertex and at most nb - 1 cuts, so this capacity is enough.
  polygone.reserve(static_cast<std::size_t>((nb + 1) * m));
  // The extremes start crossed, so the first edge sets both. An empty polygon leaves them crossed
  // when there are at least two breakpoints, and no part is made.
  int k_min = nb - 1, k_max = 0;
  for (int i = 0; i < m; ++i) {
    const point_yz& p = yz_points[i];
    // The modulo joins the last vertex to the first, which closes the polygon.
    const point_yz& q = yz_points[(i + 1) % m];
    const double s_p = loc_deformation_point(p, deform_meca),
                 s_q = loc_deformation_point(q, deform_meca);
    const int k_p = loc_intervalle(epsilons, s_p), k_q = loc_intervalle(epsilons, s_q);
    polygone.push_back(p);
    loc_points_coupure(p, q, s_p, s_q, k_p, k_q, epsilons, polygone);
    k_min = std::min({k_min, k_p, k_q});
    k_max = std::max({k_max, k_p, k_q});
  }
  std::vector<double> s(polygone.size());
  for (std::size_t j = 0; j < polygone.size(); ++j)
    s[j] = loc_deformation_point(polygone[j], deform_meca);
  std::vector<zone_iso_expression_fluage> parties;
  // A closed outline passes through the intervals between its extremes, so none of them is
  // skipped.
  for (int k = k_min; k <= k_max; ++k) {
    zone_iso_expression_fluage& partie = parties.emplace_back();
    partie.intervalle_epsilon = k;
    const auto bande = loc_bande(epsilons, k);
    for (std::size_t j = 0; j < polygone.size(); ++j)
      if (loc_dans_bande(s[j], bande)) partie.pt_yz_points.push_back(polygone[j]);
  }
  return parties;
}

// The polyline is walked once while a piece grows point by point. A cut closes the current piece
// and opens the next at the same point, so neighbouring pieces share their end.
std::vector<zone_iso_expression_fluage> loc_partition_profil_expression_fluage(
    std::span<const point_yz> yz_points, const plan& deform_meca, std::span<const double> epsilons) {
  const int m = static_cast<int>(yz_points.size());
  std::vector<zone_iso_expression_fluage> parties;
  if (m == 0) return parties;
  std::vector<point_yz> coupures;
  // The interval of a piece is read at the middle of its first segment, never at a cut point.
  const auto fermer = [&](std::vector<point_yz>& piece) {
    zone_iso_expression_fluage& partie = parties.emplace_back();
    // A piece needs two points before it is closed. The calls below ensure this: one comes after a
    // cut is added to a started piece, the other tests the size.
    const point_yz milieu{(piece[0][0] + piece[1][0]) / 2.0, (piece[0][1] + piece[1][1]) / 2.0};
    partie.intervalle_epsilon = loc_intervalle(epsilons, loc_deformation_point(milieu, deform_meca));
    partie.pt_yz_points = std::move(piece);
    // A moved-from vector has an unspecified content, so it is cleared before the next piece
    // reuses it.
    piece.clear();
  };
  std::vector<point_yz> piece{yz_points[0]};
  for (int i = 0; i + 1 < m; ++i) {
    const point_yz& p = yz_points[i];
    const point_yz& q = yz_points[i + 1];
    const double s_p = loc_deformation_point(p, deform_meca),
                 s_q = loc_deformation_point(q, deform_meca);
    coupures.clear();
    loc_points_coupure(p, q, s_p, s_q, loc_intervalle(epsilons, s_p), loc_intervalle(epsilons, s_q),
                       epsilons, coupures);
    for (const point_yz& c : coupures) {
      piece.push_back(c);
      fermer(piece);
      // The cut point is pushed a second time because the closed piece took the first copy with
      // it.
      piece.push_back(c);
    }
    piece.push_back(q);
  }
  // A polyline of a single point has no length and gives no part.
  if (piece.size() >= 2) fermer(piece);
  return parties;
}

// The range of intervals is found first and its parts are created in advance, so a part's index is
// its interval less k_min. Intervals between scattered points may stay empty.
std::vector<zone_iso_expression_fluage> loc_partition_semis_expression_fluage(
    std::span<const point_yz> yz_points, const plan& deform_meca, std::span<const double> epsilons) {
  std::vector<zone_iso_expression_fluage> parties;
  if (yz_points.empty()) return parties;
  std::vector<double> s(yz_points.size());
  int k_min = static_cast<int>(epsilons.size()) - 1, k_max = 0;
  for (std::size_t j = 0; j < yz_points.size(); ++j) {
    s[j] = loc_deformation_point(yz_points[j], deform_meca);
    const int k = loc_intervalle(epsilons, s[j]);
    k_min = std::min(k_min, k);
    k_max = std::max(k_max, k);
  }
  for (int k = k_min; k <= k_max; ++k) parties.emplace_back().intervalle_epsilon = k;
  // Each point goes to the lowest band that takes it, so that a point on a breakpoint is
  // integrated once.
  for (std::size_t j = 0; j < yz_points.size(); ++j)
    for (int k = k_min; k <= k_max; ++k)
      if (loc_dans_bande(s[j], loc_bande(epsilons, k))) {
        parties[static_cast<std::size_t>(k - k_min)].pt_yz_points.push_back(yz_points[j]);
        // The bands overlap at the breakpoints, and stopping at the first match keeps a point from
        // being counted twice.
        break;
      }
  return parties;
}

namespace {

// ---- Integration with creep ----

// The arguments of the creep recursion that do not change from level to level.
struct loc_recursion {
  const eff_g_integration& integ;
  const zone_loc_type& zone_loc;
  double poids;
  // Index k holds step k + 1. A level writes its own slot and reads the earlier ones, so moving on
  // to another part overwrites the slots of the branch just finished.
  std::vector<plan> tab_deform_meca;           // mechanical plane of each step, current branch
  // It is one entry shorter than the planes, because the stress of the last step feeds no later
  // creep.
  std::vector<std::array<double, 2>> tab_loi;  // (a0, a1) of each earlier step, current branch
  std::array<double, 3>& eff_zone;
  zn8_mat_packee* mat_zone;
  zn8_statut& ier_2;
};

// Integrates `points` under the plane `d` with the zone's law, adding to the outputs, then
// tests the zone's bounds under that plane.
void loc_integrer_partie(loc_recursion& r, std::span<const point_yz> points, const plan& d) {
  // The exact law is used here; the approximation serves only to build the creep plane.
  const eff_integration integ{r.integ.courant.loi, d};
  loc_integration_homogene(integ, r.zone_loc.type_zone, points, r.poids, r.eff_zone, r.mat_zone);
  // The test covers the points of the whole zone, not just those of the part, and a status already
  // set is kept.
  if (r.ier_2[0] == 0 && loc_est_plastifiee(r.zone_loc, d))
    r.ier_2 = {err_epsilon_lim, r.zone_loc.num_zone};
}

// Level n (from 2) of the creep recursion over the part `points`.
void loc_efforts_fluage(loc_recursion& r, int n, std::span<const point_yz> points) {
  const gbd_loi& approx = *r.integ.loi_aff_par_mor;
  // This is the mechanical plane of step n - 1, set by loc_g_efforts for step 1 and by the level
  // above otherwise. Deeper levels write later slots, so it stays unchanged during the loop.
  const plan& m = r.tab_deform_meca[static_cast<std::size_t>(n - 2)];
  std::vector<zone_iso_expression_fluage> parties;
  switch (r.zone_loc.type_zone) {
    case zn8_par_contour:
    case zn8_par_trame:
      parties = loc_partition_contour_expression_fluage(points, m, approx.epsilons);
      break;
    case zn8_par_profil:
      parties = loc_partition_profil_expression_fluage(points, m, approx.epsilons);
      break;
    default: parties = loc_partition_semis_expression_fluage(points, m, approx.epsilons); break;
  }
  for (const zone_iso_expression_fluage& partie : parties) {
    // Within the part, the stress of step n - 1 is a0 + a1 times the strain, with both
    // coefficients read for its interval.
    r.tab_loi[static_cast<std::size_t>(n - 2)] = {approx.coeffs(0, partie.intervalle_epsilon),
                                                  approx.coeffs(1, partie.intervalle_epsilon)};
    // Creep plane: the coefficient times the weighted stress planes of steps 1 to n - 1,
    // weights 0.5^(n - 2) for step 1 and 0.5^(n - j) for step j >= 2.
    plan fluage{0.0, 0.0, 0.0};
    for (int j = 1; j <= n - 1; ++j) {
      // The weights sum to 1. For n = 5, steps 1 to 4 weigh 1/8, 1/8, 1/4 and 1/2.
      const double w = std::pow(0.5, j == 1 ? n - 2 : n - j);
      const auto& [a0, a1] = r.tab_loi[static_cast<std::size_t>(j - 1)];
      const plan& d = r.tab_deform_meca[static_cast<std::size_t>(j - 1)];
      // The constant a0 shifts the stress uniformly, so it enters only the first component, while
      // the slope a1 scales all three.
      fluage[0] += w * (a0 + a1 * d[0]);
      fluage[1] += w * a1 * d[1];
      fluage[2] += w * a1 * d[2];
    }
    // The slot written here is the plane by which the next level cuts its points.
    plan& meca = r.tab_deform_meca[static_cast<std::size_t>(n - 1)];
    const plan& total = r.integ.tab_deform_zone[static_cast<std::size_t>(n - 1)];
    for (int i = 0; i < 3; ++i) meca[i] = total[i] - r.integ.coefficient_fluage * fluage[i];
    if (n >= r.integ.nb_deform_zone)
      loc_integrer_partie(r, partie.pt_yz_points, meca);
    else
      loc_efforts_fluage(r, n + 1, partie.pt_yz_points);
  }
}

// The procedure name of the integration entry of a zone type.
const char* loc_nom_entree(int type_zone) {
  switch (type_zone) {
    case zn8_par_profil: return "INT_G_Efforts_Profil";
    case zn8_par_semis: return "INT_G_Efforts_Semis";
    default: return "INT_G_Efforts_Contour";
  }
}

// The fewest points of a zone of this type that enclose or carry matter.
std::size_t loc_nb_min_points(int type_zone) {
  // A closed outline needs three points to enclose an area and a polyline two to have a length,
  // while one point of a scatter already counts.
  switch (type_zone) {
    case zn8_par_contour:
    case zn8_par_trame: return 3;
    case zn8_par_profil: return 2;
    default: return 1;
  }
}

}  // namespace

// ---- The table ----

void eff_g_section_calcul(gbd_section& pt_section, int num_etat_lim, zn8_statut& ier_2) {
  const char* nom = "EFF_G_Section_Calcul";
  eff_g_vider();
  std::vector<zone_loc_g_type>& table = loc_g_table();
  ier_2 = {0, 0};
  // The table gets its full size before it is filled, so entries do not move while the loop writes
  // them.
  if (!gbd_allouer([&] { table.resize(pt_section.lst_zones.size()); }))
    return err_echouer(nom, err_alloc, 0, ier_2);
  std::size_t rang = 0;
  for (const auto& [numero, zone] : pt_section.lst_zones) {
    // The rank of an entry follows the iteration order of lst_zones, starting from 1 for the
    // accessors.
    loc_g_zone_calcul(pt_section, zone, num_etat_lim, table[rang++], ier_2);
    if (err_propager("LOC_G_Zone_Calcul", ier_2)) return err_traiter(nom, ier_2);
  }
  loc_liste_filles(table, ier_2);
  if (err_propager("LOC_Liste_Filles", ier_2)) return err_traiter(nom, ier_2);
  // Daughter ranks are known once the lists are built, and this pass inverts them so that
  // eff_g_mat_acier can go from a zone to its mother.
  for (std::size_t i = 0; i < table.size(); ++i)
    for (int fille : table[i].tab_rangs_filles)
      table[fille - 1].rang_zone_mere = static_cast<int>(i) + 1;
  // The key is written last. A build that stops earlier leaves the default key set by eff_g_vider,
  // which is how an incomplete table is told apart.
  zn8_noyau().glob_g_loc_cle = {pt_section.num_section, num_etat_lim};
}

void eff_g_vider() {
  // Swapping with an empty vector gives the memory back, whereas clear would keep the capacity.
  std::vector<zone_loc_g_type>().swap(loc_g_table());
  zn8_noyau().glob_g_loc_cle = {};
}

int eff_g_nbre_zones() { return static_cast<int>(loc_g_table().size()); }

zone_loc_g_type& eff_g_zone_loc(int rang_zone) { return loc_g_table()[rang_zone - 1]; }

// ---- Integration of one zone ----

eff_g_integration loc_g_prepare_global_mere(const zone_loc_g_type& zone_loc, const plan& deform_section,
                                            eff_g_historique tab_deform_section) {
  // The planes below go into an array of fixed size, so the length is checked before anything is
  // written.
  if (tab_deform_section.size() > static_cast<std::size_t>(eff_g_nb_max_deform))
    gbd_arret_liste("Erreur fatale LOC_G_Prepare_Global_Mere : historique de plus de 11 deformations.");
  eff_g_integration integ;
  // Only a zone with this deformation type follows the section: its own plane is added to the
  // section's. Other zones keep their own plane at every step.
  const bool initiale = zone_loc.type_deform == zn8_par_def_initiale;
  // The state points into the entry instead of copying it, so it must not be kept after the table
  // is released.
  integ.courant.loi = &zone_loc.loi;
  integ.courant.deform_zone = zone_loc.deform_zone;
  if (initiale)
    for (int i = 0; i < 3; ++i) integ.courant.deform_zone[i] += deform_section[i];
  // A creeping zone of the gross section has no approximation: it does not creep there.
  if (zone_loc.fluante && zone_loc.c_fluage > 0.0 && !zone_loc.loi_aff_par_mor.epsilons.empty()) {
    integ.loi_aff_par_mor = &zone_loc.loi_aff_par_mor;
    integ.calcul_fluage = true;
    integ.coefficient_fluage = zone_loc.c_fluage;
  }
  // The count is also set for a creeping zone to which creep does not apply; loc_g_efforts tests
  // calcul_fluage first and then ignores it.
  if (zone_loc.fluante) integ.nb_deform_zone = static_cast<int>(tab_deform_section.size());
  if (integ.calcul_fluage)
    for (std::size_t k = 0; k < tab_deform_section.size(); ++k)
      for (int i = 0; i < 3; ++i)
        integ.tab_deform_zone[k][i] =
            zone_loc.deform_zone[i] + (initiale ? tab_deform_section[k][i] : 0.0);
  return integ;
}

// The strain is a plane, so its extremes over a polygon or polyline lie at the points. One point
// beyond a bound is enough, and a strain equal to the bound is still inside. With epsilon_max =
// 0.010 and epsilon_z = 0.002 the limit is 0.008, so 0.009 is outside.
bool loc_est_plastifiee(const zone_loc_type& zone_loc, const plan& deform_zone) {
  if (zone_loc.yz_points.empty()) return false;
  double s_min = std::numeric_limits<double>::max(), s_max = std::numeric_limits<double>::lowest();
  for (const auto& p : zone_loc.yz_points) {
    const double s = loc_deformation_point(p, deform_zone);
    s_min = std::min(s_min, s);
    s_max = std::max(s_max, s);
  }
  const gbd_loi& loi = zone_loc.loi;
  return (loi.epsilon_min != zn8_par_sans_limite && loi.epsilon_min - zone_loc.epsilon_z > s_min) ||
         (loi.epsilon_max != zn8_par_sans_limite && s_max > loi.epsilon_max - zone_loc.epsilon_z);
}

void loc_g_efforts(const eff_g_integration& integ, const zone_loc_type& zone_loc,
                   std::array<double, 3>& eff_zone, zn8_mat_packee* mat_zone, bool matiere,
                   zn8_statut& ier_2) {
  // The outputs are cleared before the early returns, so callers may reuse their buffers from zone
  // to zone.
  eff_zone = {0.0, 0.0, 0.0};
  if (mat_zone) mat_zone->fill(0.0);
  double poids = 0.0;
  if (zone_loc.type_zone == zn8_par_profil || zone_loc.type_zone == zn8_par_semis) {
    poids = matiere ? zone_loc.p_matiere : zone_loc.p_encombrement;
    // A zero weight also leaves out the strain-bound test, so such a zone does not set the status.
    if (poids == 0.0) return;
  }
  // Too few points to carry matter: nothing to integrate or to cut.
  if (zone_loc.yz_points.size() < loc_nb_min_points(zone_loc.type_zone)) return;
  const bool alloue = gbd_allouer([&] {
    // Without creep, or at step 1 where no creep strain exists yet, a single plane covers the
    // whole zone and no cutting is needed.
    if (!integ.calcul_fluage || integ.nb_deform_zone == 1) {
      const plan& d = integ.calcul_fluage ? integ.tab_deform_zone[0] : integ.courant.deform_zone;
      loc_integration_homogene(eff_integration{integ.courant.loi, d}, zone_loc.type_zone,
                               zone_loc.yz_points, poids, eff_zone, mat_zone);
      if (ier_2[0] == 0 && loc_est_plastifiee(zone_loc, d)) ier_2 = {err_epsilon_lim, zone_loc.num_zone};
      return;
    }
    const std::size_t nb = static_cast<std::size_t>(integ.nb_deform_zone);
    loc_recursion r{
        integ,    zone_loc, poids, std::vector<plan>(nb), std::vector<std::array<double, 2>>(nb - 1),
        eff_zone, mat_zone, ier_2};
    // Step 1 has no creep strain.
    r.tab_deform_meca[0] = integ.tab_deform_zone[0];
    loc_efforts_fluage(r, 2, zone_loc.yz_points);
  });
  if (!alloue) err_echouer(loc_nom_entree(zone_loc.type_zone), err_alloc, 0, ier_2);
}

// ---- Section efforts and zone services ----

namespace {

void loc_g_soustraire(std::array<double, 3>& eff, zn8_mat_packee* mat,
                      const std::array<double, 3>& eff_f, const zn8_mat_packee& mat_f, double facteur) {
  for (int i = 0; i < 3; ++i) eff[i] -= facteur * eff_f[i];
  if (mat)
    for (int i = 0; i < 6; ++i) (*mat)[i] -= facteur * mat_f[i];
}

}  // namespace

// The daughter's geometry is integrated with the mother's law and strain planes, since it is the
// mother's matter that is taken away. Passing false for matiere makes profiles and scatters weigh
// their encumbrance.
void loc_g_oter_fille(const eff_g_integration& integ, const zone_loc_g_type& fille_loc,
                      std::array<double, 3>& eff_zone, zn8_mat_packee* mat_zone, zn8_statut& ier_2) {
  std::array<double, 3> eff_f{};
  zn8_mat_packee mat_f{};
  zn8_mat_packee* pt_mat_f = mat_zone ? &mat_f : nullptr;
  const double c_f = fille_loc.c_remplissage;
  switch (fille_loc.type_zone) {
    case zn8_par_contour:
      loc_g_efforts(integ, fille_loc, eff_f, pt_mat_f, false, ier_2);
      loc_g_soustraire(eff_zone, mat_zone, eff_f, mat_f, 1.0);
      break;
    case zn8_par_trame: {
      // The grid's own daughters leave the mother's matter entirely; the rest of the grid
      // leaves it in the proportion of the grid's fill coefficient.
      std::array<double, 3> eff_p{}, eff_pi{};
      zn8_mat_packee mat_p{}, mat_pi{};
      for (int rang : fille_loc.tab_rangs_filles) {
        loc_g_efforts(integ, eff_g_zone_loc(rang), eff_pi, mat_zone ? &mat_pi : nullptr, false, ier_2);
        for (int i = 0; i < 3; ++i) eff_p[i] += eff_pi[i];
        for (int i = 0; i < 6; ++i) mat_p[i] += mat_pi[i];
      }
      loc_g_efforts(integ, fille_loc, eff_f, pt_mat_f, false, ier_2);
      // With a trame effort of 100, daughters of 20 and a coefficient of 0.5, the amount removed
      // is 20 + 0.5 * 80 = 60.
      for (int i = 0; i < 3; ++i) eff_f[i] = eff_p[i] + c_f * (eff_f[i] - eff_p[i]);
      for (int i = 0; i < 6; ++i) mat_f[i] = mat_p[i] + c_f * (mat_f[i] - mat_p[i]);
      loc_g_soustraire(eff_zone, mat_zone, eff_f, mat_f, 1.0);
      break;
    }
    case zn8_par_profil:
    case zn8_par_semis:
      loc_g_efforts(integ, fille_loc, eff_f, pt_mat_f, false, ier_2);
      loc_g_soustraire(eff_zone, mat_zone, eff_f, mat_f, c_f);
      break;
    default: break;
  }
}

void loc_g_efforts_zone(const zone_loc_g_type& zone_loc, const plan& deform_section,
                        eff_g_historique tab_deform_section, std::array<double, 3>& eff_zone,
                        zn8_mat_packee* mat_zone, zn8_statut& ier_2) {
  const eff_g_integration integ =
      loc_g_prepare_global_mere(zone_loc, deform_section, tab_deform_section);
  loc_g_efforts(integ, zone_loc, eff_zone, mat_zone, true, ier_2);
  for (int rang : zone_loc.tab_rangs_filles)
    loc_g_oter_fille(integ, eff_g_zone_loc(rang), eff_zone, mat_zone, ier_2);
  // The coefficient applies to the net matter, after the daughters are gone: 100 less 30, times
  // 0.5, gives 35.
  const double c = zone_loc.c_remplissage;
  if (c == 1.0) return;
  for (double& e : eff_zone) e *= c;
  if (mat_zone)
    for (double& k : *mat_zone) k *= c;
}

void eff_g_efforts_section(const eff_cle_table& cle, const plan& deform_section,
                           eff_g_historique tab_deform_section, std::array<double, 3>& efforts_section,
                           zn8_mat_packee* mat_section, zn8_statut& ier_2) {
  loc_g_verifier_table("EFF_G_Efforts_Section", cle);
  efforts_section = {0.0, 0.0, 0.0};
  if (mat_section) mat_section->fill(0.0);
  ier_2 = {0, 0};
  std::array<double, 3> eff{};
  zn8_mat_packee mat{};
  for (const zone_loc_g_type& zone : loc_g_table()) {
    // Zones that would add nothing are passed over, and their strain bounds are not tested either.
    if (!zone.active_non_vide || zone.c_remplissage == 0.0) continue;
    // A strain outside the bounds does not stop the loop. The status travels from zone to zone and
    // keeps the first such zone.
    loc_g_efforts_zone(zone, deform_section, tab_deform_section, eff, mat_section ? &mat : nullptr,
                       ier_2);
    for (int i = 0; i < 3; ++i) efforts_section[i] += eff[i];
    if (mat_section)
      for (int i = 0; i < 6; ++i) (*mat_section)[i] += mat[i];
  }
}

zn8_mat_packee eff_g_mat_zone(const eff_cle_table& cle, int rang_zone) {
  loc_g_verifier_table("EFF_G_Mat_Zone", cle);
  const zone_loc_g_type& zone = eff_g_zone_loc(rang_zone);
  zn8_mat_packee mat{};
  if (!zone.active_non_vide) return mat;
  // A history of one zero step keeps creep out. A zone with a deformation of its own is still
  // integrated under it, since only the section's part is zero.
  const std::array<plan, 1> historique{};
  std::array<double, 3> eff{};
  zn8_statut ignore{0, 0};
  loc_g_efforts_zone(zone, plan{}, historique, eff, &mat, ignore);
  return mat;
}

std::array<double, 3> eff_g_mat_acier(const eff_cle_table& cle, int rang_zone,
                                      const plan& deform_section) {
  loc_g_verifier_table("EFF_G_Mat_Acier", cle);
  zone_loc_g_type& zone = eff_g_zone_loc(rang_zone);
  std::array<double, 3> eff{0.0, 0.0, 0.0};
  if (!zone.active_non_vide) return eff;
  const std::array<plan, 1> historique{deform_section};
  zn8_statut ignore{0, 0};
  const double c_sauve = zone.c_remplissage;
  // The coefficient is changed in the shared entry because both calls below read it there, one to
  // scale the zone and the other to scale what is removed from the mother. It has to be restored
  // before returning.
  zone.c_remplissage = 1.0;
  loc_g_efforts_zone(zone, deform_section, historique, eff, nullptr, ignore);
  if (zone.p_encombrement != 0.0 && zone.rang_zone_mere > 0) {
    // The displaced matter is integrated with the mother's own state, again on a single step and
    // so without creep. An inactive mother has nothing to give up.
    const zone_loc_g_type& mere = eff_g_zone_loc(zone.rang_zone_mere);
    if (mere.active_non_vide)
      loc_g_oter_fille(loc_g_prepare_global_mere(mere, deform_section, historique), zone, eff, nullptr,
                       ignore);
  }
  zone.c_remplissage = c_sauve;
  return eff;
}

double eff_g_surface_rang_zone(const eff_cle_table& cle, int rang_zone) {
  loc_g_verifier_table("EFF_G_Surface_Rang_Zone", cle);
  const zone_loc_g_type& zone = eff_g_zone_loc(rang_zone);
  if (!zone.active_non_vide) return 0.0;
  // The accessor is passed along so that the daughters' ranks are looked up in this table.
  return loc_surface_nette(zone, eff_g_zone_loc);
}
