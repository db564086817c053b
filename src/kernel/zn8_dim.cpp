#include "kernel/zn8_dim.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "kernel/zn8_dim_controle.h"
#include "kernel/zn8_dim_interne.h"
#include "kernel/zn8_dim_optimiseurs.h"
#include "kernel/zn8_dim_sollicitations.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_equilibre.h"
#include "kernel/zn8_gbd_lst.h"
#include "kernel/zn8_noyau.h"
#include "kernel/zn8_rdm.h"
#include "kernel/zn8_trace.h"

namespace {

// The value that marks a designable zone whose unit area is not measured yet.
constexpr double candidate = -1.0;

// Packed-stiffness signs of a zone mirrored about the y axis (z to -z), and about the z
// axis (y to -y): K12 and K23, or K13 and K23, change sign.
constexpr std::array<double, 6> cfy{1, -1, 1, 1, -1, 1};
constexpr std::array<double, 6> cfz{1, 1, 1, -1, -1, 1};

// ---- Unit areas ----

// Measures the net area of each designable zone, once, in the first load case in which it
// is active; a profile or scatter without matter gets a small one first. A designable zone
// active in no load case keeps 0 and is not designed.
bool loc_surface_zones(dim_donnees& dd, zn8_statut& ier_2) {
  const char* nom = "LOC_Surface_Zones";
  for (int i = 0; i < dd.nbre_zones; ++i) {
    gbd_zone& zone = *dd.pt_zones[i];
    dd.surfaces[i] = zone.dimensionnable ? candidate : 0.0;
    if (zone.dimensionnable) zone.c_remplissage = 0.0;
  }
  const dim_sollicitations& sol = *dd.sollicitations;
  for (int s = 0; s < sol.nombre(); ++s) {
    if (!loc_preparer_sollicitation(dd, s, ier_2)) {
      err_traiter(nom, ier_2);
      return false;
    }
    for (int i = 0; i < dd.nbre_zones; ++i) {
      gbd_zone& zone = *dd.pt_zones[i];
      if (dd.surfaces[i] != candidate || !zone.etat_zone.active) continue;
      double surface = eff_surface_rang_zone(loc_cle(dd, s), i + 1);
      if (surface == 0.0 && (zone.type_zone == zn8_par_profil || zone.type_zone == zn8_par_semis) &&
          zone.p_matiere == 0.0) {
        zone.p_matiere = 10.0 * zn8_par().zn8_par_precis_acier;
        eff_section_calcul(*dd.pt_section, sol.num_etat_lim[s], ier_2);
        if (err_propager(nom, ier_2)) return false;
        surface = eff_surface_rang_zone(loc_cle(dd, s), i + 1);
      }
      if (!(surface > 0.0)) {
        err_echouer(nom, err_surface_zone, zone.num_zone, ier_2);
        return false;
      }
      dd.surfaces[i] = surface;
    }
  }
  for (double& surface : dd.surfaces)
    if (surface == candidate) surface = 0.0;
  return true;
}

// ---- Start area ----

// Gives every designable zone the same steel area, the first of the table with which each
// load case in turn balances within its bounds; the search of a load case goes on from the
// area where the previous one stopped, so the earlier ones are not solved again. A load case
// that no area balances fails alike at every area: once its first energy descents failed the
// same way, its solves descend no more.
bool loc_init_c_remplissage(dim_donnees& dd, zn8_statut& ier_2) {
  const char* nom = "LOC_Init_C_Remplissage";
  const std::array<double, 47>& tab_sect_acier_max = dim_tab_sect_acier_max();
  const dim_sollicitations& sol = *dd.sollicitations;
  dd.sect_acier_max = 0.0;
  std::size_t n = 0;
  dd.trace.debut_init(tab_sect_acier_max[0]);
  for (int s = 0; s < sol.nombre(); ++s) {
    dd.trace.init_sollicitation(s);
    gbd_sect_rappeller_etat(*dd.pt_section, sol.num_etat[s], nullptr, ier_2);
    if (err_propager(nom, ier_2)) return false;
    eff_serie_descentes descentes;
    for (;;) {
      const double aire = tab_sect_acier_max[n];
      dd.sect_acier_max = aire;
      for (int i = 0; i < dd.nbre_zones; ++i) {
        gbd_zone& zone = *dd.pt_zones[i];
        if (dd.surfaces[i] == 0.0 || !zone.etat_zone.active) continue;
        zone.c_remplissage = aire / dd.surfaces[i];
        dd.trace.init_remplissage(zone.c_remplissage);
      }
      eff_section_calcul(*dd.pt_section, sol.num_etat_lim[s], ier_2);
      if (err_propager(nom, ier_2)) return false;
      std::array<double, 3> d{0.0, 0.0, 0.0};
      zn8_statut ier_equilibre{0, 0};
      eff_solliciter_section(loc_cle(dd, s), zn8_par_avec_bornes, sol.effort(s), d, ier_equilibre,
                             nullptr, false, nullptr, &descentes);
      if (ier_equilibre[0] == 0) break;
      if (++n == tab_sect_acier_max.size()) {
        dd.trace.fin_init(false, aire);
        err_echouer(nom, err_dim_aciers, 0, ier_2);
        return false;
      }
      dd.trace.augmentation(static_cast<int>(n + 1), tab_sect_acier_max[n]);
    }
  }
  for (int i = 0; i < dd.nbre_zones; ++i) dd.sauve_c_rempl[i] = dd.pt_zones[i]->c_remplissage;
  dd.trace.fin_init(true, dd.sect_acier_max);
  return true;
}

// ---- Design variables ----

void loc_ajouter_var(dim_donnees& dd, int code, int rang, int rang_partenaire) {
  dd.sym_vars.push_back(code);
  dd.rangs_zones_vars.push_back({rang, rang_partenaire});
}

// True when `r` matches `r_j` with the signs `cf`, term by term, strictly closer than `eps`.
bool loc_symetriques(const zn8_mat_packee& r, const zn8_mat_packee& r_j, const std::array<double, 6>& cf,
                     double eps) {
  for (int k = 0; k < 6; ++k)
    if (!(std::abs(r[k] - r_j[k] * cf[k]) < eps)) return false;
  return true;
}

// One variable per zone of non-zero unit area, each followed by one per earlier such zone
// that mirrors it about an axis of the loading frame, judged on the stiffnesses of the two
// zones at zero deformation with every zone active.
bool loc_init_vars(dim_donnees& dd, int num_etat_lim, zn8_statut& ier_2) {
  for (gbd_zone* zone : dd.pt_zones) zone->etat_zone.active = true;
  eff_section_calcul(*dd.pt_section, num_etat_lim, ier_2);
  if (err_propager("LOC_Init_Vars", ier_2)) return false;
  std::vector<zn8_mat_packee> r(static_cast<std::size_t>(dd.nbre_zones));
  for (int i = 0; i < dd.nbre_zones; ++i) {
    if (dd.surfaces[i] == 0.0) continue;
    loc_ajouter_var(dd, glob_simple, i + 1, 0);
    r[i] = eff_mat_zone({dd.pt_section->num_section, num_etat_lim}, i + 1);
    const double eps = r[i][0] * zn8_par().zn8_par_precis_symetrie;
    for (int j = 0; j < i; ++j) {
      if (dd.surfaces[j] == 0.0) continue;
      const bool sym_y = loc_symetriques(r[i], r[j], cfy, eps);
      if (sym_y || loc_symetriques(r[i], r[j], cfz, eps))
        loc_ajouter_var(dd, sym_y ? glob_sym_oy : glob_sym_oz, i + 1, j + 1);
    }
  }
  dd.nbre_vars = static_cast<int>(dd.sym_vars.size());
  dd.sect_min_vars.assign(dd.sym_vars.size(), 0.0);
  return true;
}

// ---- Strain inequalities ----

// The rows of the critical points of `zone` under `loi`, appended to `lignes`.
void loc_inegalites_zone(const gbd_section& section, const gbd_zone& zone, const gbd_loi& loi,
                         std::vector<dim_inegalite>& lignes) {
  const bool existe_min = loi.epsilon_min != zn8_par_sans_limite;
  const bool existe_max = loi.epsilon_max != zn8_par_sans_limite;
  if ((!existe_min && !existe_max) || gbd_zone_nbre_critiques(zone) == 0) return;
  const double epsilon_z = zone.etat_zone.epsilon_m_z[1];
  const double marge = zn8_par().zn8_par_precis_deforms * zn8_par().zn8_par_precis_deforms;
  const std::array<double, 3> d_zone = gbd_sect_deform_zone(section, zone);
  std::vector<std::array<double, 2>> yz(zone.liste_points.size());
  zn8_statut ier_points{0, 0};
  gbd_sect_yz_zone_courant(section, zone, yz, ier_points);
  for (std::size_t k = 0; k < yz.size(); ++k) {
    if (!zone.critiques[k]) continue;
    const auto& [y, z] = yz[k];
    const std::array<double, 3> v{1.0, z, -y};
    const double e_ini = v[0] * d_zone[0] + v[1] * d_zone[1] + v[2] * d_zone[2];
    if (existe_min)
      lignes.push_back({{-v[0], -v[1], -v[2]}, e_ini - (loi.epsilon_min - epsilon_z) - marge});
    if (existe_max) lignes.push_back({v, (loi.epsilon_max - epsilon_z) - e_ini - marge});
  }
}

// ---- Linear programme ----

// Lays each load case out with its inequalities, and the variables with their costs.
void loc_disposer_programme(dim_donnees& dd, std::vector<std::vector<dim_inegalite>>& inegalites) {
  const int nv = dd.nbre_vars;
  dd.cas.resize(inegalites.size());
  for (std::size_t s = 0; s < inegalites.size(); ++s) {
    dim_cas& cas = dd.cas[s];
    cas.points = std::move(inegalites[s]);
    cas.b_d_eps.assign(cas.points.size(), 0.0);
    cas.a_var.assign(static_cast<std::size_t>(nv), dim_vecteur{});
  }
  // Without twins, each load case its own group: no group kept.
  dd.groupes_jumelles = dim_groupes_jumelles(*dd.sollicitations);
  if (dd.groupes_jumelles.empty() ||
      std::ranges::max(dd.groupes_jumelles) + 1 == static_cast<int>(dd.groupes_jumelles.size()))
    dd.groupes_jumelles = {};
  dd.echelles_efforts = dim_echelles_efforts(*dd.sollicitations);
  dd.equilibres.assign(inegalites.size(), dim_vecteur{0.0, 0.0, 0.0});
  dd.ordre_controle.resize(inegalites.size());
  for (std::size_t s = 0; s < inegalites.size(); ++s) dd.ordre_controle[s] = static_cast<int>(s);
  dd.depart_zero_restant.assign(inegalites.size(), 0);
  dd.depart_zero_saut.assign(inegalites.size(), 1);
  dd.b_vars.assign(static_cast<std::size_t>(nv), 0.0);
  dd.x.assign(static_cast<std::size_t>(nv), 0.0);
  dd.c.resize(static_cast<std::size_t>(nv));
  for (int v = 0; v < nv; ++v)
    dd.c[v] = dd.sym_vars[v] == glob_simple   ? 1.0
              : dd.sym_vars[v] == glob_sym_oy ? zn8_par().zn8_par_cout_oy
                                              : zn8_par().zn8_par_cout_oz;
}

// ---- The design ----

// The status of the control of the present design, every load case solved from zero as a
// verification solves it (`dim_controler`); the equilibria reached are left in
// `dd.equilibres`.
zn8_statut loc_controler_depuis_zero(const dim_donnees& dd) {
  dim_deformations deforms(static_cast<std::size_t>(dd.sollicitations->nombre()));
  zn8_statut ier_controle{0, 0};
  dim_controler(dd, deforms, ier_controle);
  return ier_controle;
}

// Sets to 0 the fill coefficients smaller than `dim_residu` in magnitude, the leftovers of the
// optimisation. Where the design was accepted (`accepte`), its last control carried every
// load case with the coefficients as they were. Next to a zone that keeps 1 / `dim_marge_finale`
// times the area of each one set to 0 (the relative margin by which the last control raises
// the areas), they are the optimisation's noise. Otherwise they may be the design itself: a tiny
// tension is carried by areas of that order. The design without them is then controlled
// again, as a verification would solve it, and where it refuses a load case the controlled
// coefficients are given back, so that the areas returned are areas the control accepted.
void loc_effacer_residus(dim_donnees& dd, bool accepte) {
  std::vector<double> controles;
  controles.reserve(dd.pt_zones.size());
  double aire_effacee = 0.0, aire_gardee = 0.0;
  for (std::size_t i = 0; i < dd.pt_zones.size(); ++i) {
    gbd_zone& zone = *dd.pt_zones[i];
    controles.push_back(zone.c_remplissage);
    const double aire = std::abs(zone.c_remplissage) * dd.surfaces[i];
    if (std::abs(zone.c_remplissage) < dim_residu && zone.c_remplissage != 0.0) {
      zone.c_remplissage = 0.0;
      aire_effacee = std::max(aire_effacee, aire);
    } else if (zone.dimensionnable) {
      aire_gardee = std::max(aire_gardee, aire);
    }
  }
  if (!accepte || !(aire_effacee > dim_marge_finale * aire_gardee)) return;
  if (loc_controler_depuis_zero(dd)[0] == 0) return;
  for (std::size_t i = 0; i < dd.pt_zones.size(); ++i) dd.pt_zones[i]->c_remplissage = controles[i];
}

// Whether no designable zone holds any steel.
bool loc_sans_acier(const dim_donnees& dd) {
  for (const gbd_zone* zone : dd.pt_zones)
    if (zone->dimensionnable && zone->c_remplissage != 0.0) return false;
  return true;
}

// Whether every designable zone holds at most 1 cm2 (`dim_un_cm2`), which its listing, the
// ceiling of its area in cm2, shows as 1 cm2 or nothing.
bool loc_zones_au_plus_un_cm2(const dim_donnees& dd) {
  for (int rang = 1; rang <= dd.nbre_zones; ++rang)
    if (std::abs(loc_aire_zone(dd, rang)) > dim_un_cm2) return false;
  return true;
}

// How far the steel of zone `i` stretches under the design's last equilibria (loading
// frame): its least strain over its points and the load cases, tension being negative.
double loc_allongement_zone(const dim_donnees& dd, std::size_t i) {
  const gbd_zone& zone = *dd.pt_zones[i];
  std::vector<std::array<double, 2>> yz(zone.liste_points.size());
  zn8_statut ier_points{0, 0};
  gbd_sect_yz_zone_courant(*dd.pt_section, zone, yz, ier_points);
  double allongement = std::numeric_limits<double>::infinity();
  for (const std::array<double, 3>& d : dd.equilibres)
    for (const auto& [y, z] : yz) allongement = std::min(allongement, rdm_deformation_plan(d, y, z));
  return allongement;
}

// Keeps, where one zone alone carries every load case, that zone's steel and none other:
// each zone listing at least 1 cm2, the fewer zones hold steel the less the design lists.
// The zones of `ordre` (least stretched first) are tried from the most stretched, each given
// the steel of every zone where that still lists 1 cm2 at most (the steel a tiny load's walk
// left spread over the zones may be too little in any one of them), else its own.
void loc_garder_une_zone(dim_donnees& dd, const std::vector<std::pair<double, std::size_t>>& ordre) {
  if (ordre.size() < 2) return;
  std::vector<double> remplissages;
  for (const auto& [moins_allongement, i] : ordre) remplissages.push_back(dd.pt_zones[i]->c_remplissage);
  const double acier = loc_acier(dd);
  for (std::size_t k = ordre.size(); k-- > 0;) {
    const std::size_t i = ordre[k].second;
    for (std::size_t m = 0; m < ordre.size(); ++m)
      dd.pt_zones[ordre[m].second]->c_remplissage = m == k ? remplissages[m] : 0.0;
    if (acier <= dim_un_cm2) dd.pt_zones[i]->c_remplissage = acier / dd.surfaces[i];
    if (loc_controler_depuis_zero(dd)[0] == 0) {
      dd.trace.textes({"  ==> Charge infime : une seule zone garde de l acier"});
      return;
    }
  }
  for (std::size_t m = 0; m < ordre.size(); ++m)
    dd.pt_zones[ordre[m].second]->c_remplissage = remplissages[m];
}

// Empties, one after the other, each zone of a design of a tiny load (or of a design
// whose zones each list 1 cm2 at most) whose steel no load case needs: the zone is left
// empty when the control, solving every load case from zero as a verification does,
// carries them all without it. The zones are tried from the least stretched to the most,
// so that the steel kept is the steel the load pulls on: a bar left alone on the stretched
// side carries the load's tension with the compressed concrete, where a bar of either side
// left alone may not. Where the solves cannot tell the least steel itself (its stiffness at
// zero deformation lies below their force precision), the design keeps steel where a load
// case needs some, and none elsewhere. Returns whether every zone still holding steel is
// needed.
bool loc_vider_zones_inutiles(dim_donnees& dd) {
  loc_controler_depuis_zero(dd);  // the design's own equilibria, which order the zones
  std::vector<std::pair<double, std::size_t>> ordre;
  for (std::size_t i = 0; i < dd.pt_zones.size(); ++i)
    if (dd.surfaces[i] != 0.0 && dd.pt_zones[i]->c_remplissage != 0.0)
      ordre.emplace_back(-loc_allongement_zone(dd, i), i);
  std::sort(ordre.begin(), ordre.end());  // ties in rank order
  loc_garder_une_zone(dd, ordre);
  bool necessaires = true;
  for (const auto& [moins_allongement, i] : ordre) {
    gbd_zone& zone = *dd.pt_zones[i];
    if (zone.c_remplissage == 0.0) continue;
    const double c = zone.c_remplissage;
    zone.c_remplissage = 0.0;
    const zn8_statut ier_controle = loc_controler_depuis_zero(dd);
    if (ier_controle[0] == 0) {
      dd.trace.textes({"  ==> Charge infime : zone sans acier necessaire videe"});
      continue;
    }
    zone.c_remplissage = c;
    // A failure other than a refused equilibrium tells nothing of the zone's need.
    necessaires = necessaires && ier_controle[0] == err_equilibre;
  }
  return necessaires;
}

// Empties each zone that holds dust where the control from zero, as a verification solves
// it, carries every load case without it: alone first, else with its area moved into
// another zone that holds steel (the objective then rising by `dim_hausse_poussiere` at most).
// The optimiser's walk and the finishing pass stop within a hundredth of the objective, and
// may leave a zone a few thousandths of a cm2 that no step of theirs gives back; the
// listing rounds each area up to whole cm2 and shows it as 1 cm2. The areas left are those
// the last control accepted.
void loc_vider_poussieres(dim_donnees& dd) {
  std::vector<double> reste;
  const double objectif = loc_objectif(dd, reste);
  for (int i = 1; i <= dd.nbre_zones; ++i) {
    const double a_i = loc_aire_zone(dd, i);
    if (!(a_i > 0.0) || a_i > dim_part_poussiere * objectif) continue;
    const std::vector<double> avant = loc_lire_remplissages(dd);
    const double c_i = dd.pt_zones[i - 1]->c_remplissage;
    dd.pt_zones[i - 1]->c_remplissage = 0.0;
    bool vide = loc_controler_depuis_zero(dd)[0] == 0;
    for (int j = 1; j <= dd.nbre_zones && !vide; ++j) {
      if (j == i || !(loc_aire_zone(dd, j) > 0.0)) continue;
      dd.pt_zones[j - 1]->c_remplissage += a_i / dd.surfaces[j - 1];
      vide = loc_objectif(dd, reste) <= (1.0 + dim_hausse_poussiere) * objectif &&
             loc_controler_depuis_zero(dd)[0] == 0;
      if (!vide) dd.pt_zones[j - 1]->c_remplissage = avant[j - 1];
    }
    if (vide) {
      dd.trace.textes({"  ==> Zone de poussiere videe"});
    } else {
      dd.pt_zones[i - 1]->c_remplissage = c_i;
    }
  }
}

// The steps of the lowering of a design of a tiny load: halvings at most, then the
// bisection between the last part refused and the last accepted.
constexpr int moitiees_infime = 60;
constexpr int refus_infime = 6;
constexpr int pas_bisection_infime = 12;

// Lowers a design of a tiny load by one part of all its areas, the least part that the
// control from zero accepts, as a verification solves it: the walk stopped at a tenth of a
// mm2, and the least steel may lie many orders of magnitude lower (a bending of 1e-12 MN.m
// needs some 5e-15 m2), where the solves from zero, at a stiffness below their force
// precision, stop accepting it before the mechanics does. The areas are halved while the
// control accepts them (on past a few refusals), then bisected to a few ten-thousandths of
// the part below the least accepted. The areas left are the last the control accepted.
void loc_abaisser_infime(dim_donnees& dd) {
  const std::vector<double> depart = loc_lire_remplissages(dd);
  const auto fixer = [&](double part) {
    for (std::size_t i = 0; i < depart.size(); ++i)
      if (dd.surfaces[i] != 0.0) dd.pt_zones[i]->c_remplissage = part * depart[i];
  };
  // At such areas a solve from zero may refuse a part and accept a smaller one: the halvings
  // go on past a refusal, `refus_infime` of them in a row at most.
  double accepte = 1.0, part = 1.0;
  for (int k = 0, refus = 0; k < moitiees_infime && refus < refus_infime; ++k) {
    part *= 0.5;
    fixer(part);
    if (loc_controler_depuis_zero(dd)[0] == 0) {
      accepte = part;
      refus = 0;
    } else {
      ++refus;
    }
  }
  double refuse = 0.5 * accepte;
  fixer(refuse);
  if (loc_controler_depuis_zero(dd)[0] == 0) refuse = 0.0;  // the halvings' last ones
  for (int k = 0; k < pas_bisection_infime && refuse > 0.0; ++k) {
    const double milieu = 0.5 * (refuse + accepte);
    fixer(milieu);
    (loc_controler_depuis_zero(dd)[0] == 0 ? accepte : refuse) = milieu;
  }
  fixer(accepte);
  if (accepte < 1.0) dd.trace.textes({"  ==> Charge infime : acier abaisse au controle depuis zero"});
}

// Steps from the unit areas to the optimisers, for `nbre_combinaisons` load cases given of
// which `dd.sollicitations` holds the distinct ones; the status on return is the design's.
void loc_concevoir(dim_donnees& dd, std::optional<int> opt_choix_base_pref, int nbre_combinaisons,
                   zn8_statut& ier_2) {
  const dim_sollicitations& sol = *dd.sollicitations;
  const int ns = sol.nombre();
  // Beyond the load cases its storage allows, the design is refused as a lack of storage
  // before anything is taken.
  if (nbre_combinaisons > dim_nbre_max_sollicitations(*dd.pt_section)) {
    ier_2 = {err_alloc, 0};
    return;
  }
  // Efforts whose tolerance overflows would pass every residual test: the method fails
  // before it starts.
  for (int s = 0; s < ns; ++s)
    if (!eff_efforts_mesurables(sol.effort(s)))
      return loc_echec(dd, 0, " : Efforts hors d echelle", ier_2);
  std::vector<std::vector<dim_inegalite>> inegalites;
  if (!gbd_allouer([&] {
        for (auto& [numero, zone] : dd.pt_section->lst_zones) dd.pt_zones.push_back(&zone);
        dd.nbre_zones = static_cast<int>(dd.pt_zones.size());
        dd.surfaces.assign(dd.pt_zones.size(), 0.0);
        dd.sauve_c_rempl.assign(dd.pt_zones.size(), 0.0);
        inegalites.resize(static_cast<std::size_t>(ns));
      })) {
    ier_2 = {err_alloc, 0};
    return;
  }
  // The variables are judged under the law of the first load case; without any load case
  // there is nothing to judge, nor anything to optimise.
  if (!loc_surface_zones(dd, ier_2) || !loc_init_c_remplissage(dd, ier_2) ||
      (ns > 0 && !loc_init_vars(dd, sol.num_etat_lim[0], ier_2)))
    return;
  std::size_t nbre_inegalites = 0;
  for (int s = 0; s < ns; ++s) {
    loc_inegalites(*dd.pt_section, sol.num_etat_lim[s], sol.num_etat[s], inegalites[s], ier_2);
    if (ier_2[0] != 0) return;
    nbre_inegalites += inegalites[s].size();
  }
  if (!gbd_allouer([&] { loc_disposer_programme(dd, inegalites); })) {
    ier_2 = {err_alloc, 0};
    return;
  }
  if (nbre_inegalites == 0) {
    // Nothing bounds any strain: there is nothing to optimise, and the designable zones get
    // a token fill. The other zones keep theirs: they are the section's given matter.
    for (gbd_zone* zone : dd.pt_zones)
      if (zone->dimensionnable) zone->c_remplissage = 0.01;
    ier_2 = {0, 0};
    return;
  }
  loc_optimiser_1(dd, opt_choix_base_pref, ier_2);
  if (ier_2[0] == 0) {
    ier_2 = {0, 1};
  } else if (ier_2[0] == err_echec_optim) {
    loc_optimiser_2(dd, opt_choix_base_pref, ier_2);
    if (ier_2[0] == 0) ier_2 = {0, dd.non_optimale ? 3 : 2};
  }
  if (ier_2[0] != 0 && ier_2[0] != err_echec_optim) return;
  loc_effacer_residus(dd, ier_2[0] == 0);
  // A design left without any steel that carries every load case holds the least steel
  // there is, whatever the finishing pass could show of the tiny areas it had before their
  // leftovers were cleared. So does, to less than `acier_infime`, a design of a tiny load
  // whose every zone that holds steel is needed: the finishing pass cannot show it, its
  // solves being unable to tell such small areas apart.
  if (ier_2[0] != 0) return;
  const bool infime = !loc_sans_acier(dd) && loc_acier(dd) <= dim_acier_infime;
  const bool necessaires = infime && loc_vider_zones_inutiles(dd);
  if (infime) loc_abaisser_infime(dd);
  // A walk stopped at a tiny load shows no least, and the solves from zero that lower it
  // do not tell one either: at such areas they refuse a part of the steel and accept a
  // smaller one, so that a smaller set they accept may lie elsewhere.
  if (infime && dd.charge_infime) {
    ier_2 = {0, dim_non_optimale};
    dd.plus_bas_vu = true;
    dd.trace.textes({"", "  ==> Dimensionnement non optimal", ""});
  }
  if (!infime && !loc_sans_acier(dd)) loc_vider_poussieres(dd);
  // A design not shown minimal whose every zone lists 1 cm2 at most, such as the design of a
  // tiny load that its last control raised: each zone it can do without, emptied, lowers what
  // it lists by 1 cm2 and leaves every other zone as it was. It stays not shown minimal.
  if (!infime && ier_2 == zn8_statut{0, dim_non_optimale} && loc_zones_au_plus_un_cm2(dd))
    loc_vider_zones_inutiles(dd);
  // Not where the walk or the check still saw a lower design: the trace says "non optimal",
  // and so must the note.
  if (ier_2 == zn8_statut{0, dim_non_optimale} && !dd.plus_bas_vu && (loc_sans_acier(dd) || necessaires))
    ier_2 = {0, 2};
}

}  // namespace

int dim_nbre_max_sollicitations(const gbd_section& section) {
  std::int64_t points = 0, dimensionnables = 0;
  for (const auto& [numero, zone] : section.lst_zones) {
    points += static_cast<std::int64_t>(zone.liste_points.size());
    if (zone.dimensionnable) ++dimensionnables;
  }
  // Per load case: two strain inequalities per point at most, each of five numbers (its
  // three coefficients and its two right-hand sides); three efforts per variable, single
  // or pair; its stiffness, its inverse and a few triples.
  const std::int64_t variables = dimensionnables * (dimensionnables + 1) / 2;
  const std::int64_t par_sollicitation = 10 * points + 3 * variables + 32;
  return static_cast<int>(std::min<std::int64_t>(
      static_cast<std::int64_t>(dim_max_coefficients) / par_sollicitation, INT_MAX));
}

void zn8_nbre_max_sollicitations_dimensionnement(int num_section, int& nbre_max, zn8_statut& ier_2) {
  zn8_err_effacer();
  const gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  if (!section) {
    err_traiter("ZN8_Nbre_Max_Sollicitations_Dimensionnement", ier_2);
    return;
  }
  nbre_max = dim_nbre_max_sollicitations(*section);
}

const std::array<double, 47>& dim_tab_sect_acier_max() {
  // epsilon_test, then delta_acier = 1e-6 times coeff_augmentation = 1.5 to the power k - 1.
  static constexpr std::array<double, 47> tab{1e-20,
                                              1.5e-06,
                                              2.25e-06,
                                              3.375e-06,
                                              5.0625e-06,
                                              7.59375e-06,
                                              1.1390625e-05,
                                              1.70859375e-05,
                                              2.562890625e-05,
                                              3.8443359375e-05,
                                              5.76650390625e-05,
                                              8.649755859375e-05,
                                              0.000129746337890625,
                                              0.0001946195068359375,
                                              0.0002919292602539062,
                                              0.0004378938903808594,
                                              0.000656840835571289,
                                              0.0009852612533569336,
                                              0.0014778918800354003,
                                              0.0022168378200531007,
                                              0.0033252567300796508,
                                              0.004987885095119477,
                                              0.0074818276426792145,
                                              0.011222741464018821,
                                              0.016834112196028234,
                                              0.02525116829404235,
                                              0.037876752441063526,
                                              0.056815128661595285,
                                              0.08522269299239292,
                                              0.1278340394885894,
                                              0.19175105923288407,
                                              0.2876265888493261,
                                              0.4314398832739892,
                                              0.6471598249109838,
                                              0.9707397373664757,
                                              1.4561096060497136,
                                              2.18416440907457,
                                              3.2762466136118555,
                                              4.9143699204177835,
                                              7.371554880626674,
                                              11.057332320940013,
                                              16.58599848141002,
                                              24.878997722115027,
                                              37.31849658317254,
                                              55.97774487475881,
                                              83.96661731213821,
                                              125.94992596820732};
  return tab;
}

void loc_inegalites(gbd_section& pt_section, int num_etat_lim, int num_etat,
                    std::vector<dim_inegalite>& lignes, zn8_statut& ier_2) {
  lignes.clear();
  gbd_sect_rappeller_etat(pt_section, num_etat, nullptr, ier_2);
  if (err_propager("LOC_Inegalites", ier_2)) return;
  for (const auto& [numero, zone] : pt_section.lst_zones) {
    const gbd_zone_etat& etat = zone.etat_zone;
    if (!etat.active || zone.num_materiau == zn8_par_sans_materiau || zone.c_remplissage == 0.0 ||
        etat.type_deform != zn8_par_def_initiale)
      continue;
    const gbd_loi* loi = gbd_loi_lst_chercher(zone.num_materiau, num_etat_lim, ier_2);
    if (!loi) return;
    loc_inegalites_zone(pt_section, zone, *loi, lignes);
  }
}

namespace {

// Whether the design as it stands is the last design that a control the trace shows
// accepted, but for the leftovers under `dim_residu` set to 0 since.
bool loc_design_accepte_montre(const dim_donnees& dd) {
  const std::vector<double>& accepte = dd.trace.remplissages_acceptes();
  if (accepte.size() != dd.pt_zones.size()) return false;
  for (std::size_t i = 0; i < accepte.size(); ++i) {
    const double c = dd.pt_zones[i]->c_remplissage;
    if (c != accepte[i] && !(c == 0.0 && std::abs(accepte[i]) < dim_residu)) return false;
  }
  return true;
}

// Ends the trace of a design that keeps its areas with those areas, zone by zone. The steps
// after the last control of the optimiser try designs that a control may refuse, the design
// kept then being the one before: where the last control the trace shows refused its
// trial, a line says that the design kept is the last one a control accepted, so that a
// reader does not take the refused one for it. Where no control the trace shows accepted
// the design kept, it is controlled once more, on the trace.
void loc_tracer_aires_retenues(const dim_donnees& dd) {
  if (!zn8_trace_ouverte()) return;
  if (dd.trace.controle_montre()) {
    if (!loc_design_accepte_montre(dd)) {
      dim_deformations deforms(static_cast<std::size_t>(dd.sollicitations->nombre()));
      zn8_statut ier_controle{0, 0};
      dim_controler(dd, deforms, ier_controle);
    } else if (dd.trace.dernier_controle_refuse()) {
      dd.trace.textes(
          {"", "  ==> Dernier essai refuse : dimensionnement retenu au dernier controle accepte"});
    }
  }
  dd.trace.textes({"", "  ==> Aires retenues (m2)"});
  for (int rang = 1; rang <= dd.nbre_zones; ++rang)
    if (dd.pt_zones[static_cast<std::size_t>(rang - 1)]->dimensionnable)
      dd.trace.aire_retenue(rang, loc_aire_zone(dd, rang));
}

}  // namespace

void dim_dimensionner(gbd_section& pt_section, std::span<const int> tab_num_etat_lim,
                      std::span<const int> tab_num_etat, const matrice& tab_efforts,
                      std::optional<int> opt_choix_base_pref, zn8_statut& ier_2) {
  const dim_reperes_centres reperes(pt_section, tab_num_etat, tab_efforts);
  const dim_sollicitations toutes{tab_num_etat_lim, tab_num_etat, reperes.efforts()};
  const dim_sollicitations_distinctes distinctes(toutes);
  const dim_sollicitations sollicitations = distinctes.sollicitations();
  dim_donnees dd;
  dd.pt_section = &pt_section;
  dd.sollicitations = &sollicitations;
  dd.trace.debut();
  distinctes.tracer(dd.trace);
  ier_2 = {0, 0};
  gbd_sect_creer_etat(pt_section, zn8_par_etat_tampon, std::nullopt, ier_2);
  if (ier_2[0] == 0) {
    loc_concevoir(dd, opt_choix_base_pref, static_cast<int>(tab_num_etat_lim.size()), ier_2);
    if (ier_2[0] == 0) loc_tracer_aires_retenues(dd);
    // Whatever the outcome, the zones get back the activation, imposed deformations and
    // law modifications they had; the designed fill coefficients stay.
    zn8_statut ier_rappel{0, 0};
    gbd_sect_rappeller_etat(pt_section, zn8_par_etat_tampon, nullptr, ier_rappel);
  }
  if (ier_2[0] != 0) err_traiter("DIM_Dimensionner", ier_2);
  dd.trace.fin();
}

void zn8_dimensionner(int num_section, std::span<const int> tab_num_etat_lim,
                      std::span<const int> tab_num_etat, const matrice& tab_efforts,
                      std::optional<int> opt_choix_base_pref, zn8_statut& ier_2) {
  const char* nom = "ZN8_Dimensionner";
  zn8_err_effacer();
  gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  if (!section) {
    err_traiter(nom, ier_2);
    return;
  }
  const std::size_t ns = tab_num_etat_lim.size();
  if (tab_num_etat.size() != ns || static_cast<std::size_t>(tab_efforts.colonnes()) != ns) {
    err_echouer(nom, err_dim_tab, 0, ier_2);
    return;
  }
  if (tab_efforts.lignes() != 3) {
    err_echouer(nom, err_dim_effort, tab_efforts.lignes(), ier_2);
    return;
  }
  dim_dimensionner(*section, tab_num_etat_lim, tab_num_etat, tab_efforts, opt_choix_base_pref, ier_2);
  err_propager(nom, ier_2);
}
