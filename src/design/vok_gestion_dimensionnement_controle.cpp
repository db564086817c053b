// The checks a design makes of the areas it lists, each load case solved as the verification
// solves it. A section that carries its load at the designed areas need not carry it with
// more steel in one zone: under a skew bending the yielding steel of a bar far from the
// others turns the section's efforts away from the load, and a zone rounded up to the next
// whole cm2 may be such a zone. So the listed areas are solved before they are listed.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/chaines.h"
#include "base/ligne_libre.h"
#include "design/vok_gestion_dimensionnement.h"
#include "domain/vok_classe_sollicitations.h"
#include "domain/vok_gestion_materiau.h"
#include "driver/vok_options.h"
#include "driver/vok_utilit.h"
#include "kernel/zn8_calculs.h"
#include "kernel/zn8_etats.h"
#include "kernel/zn8_par_parametres.h"
#include "kernel/zn8_sections.h"
#include "kernel/zn8_trace.h"
#include "kernel/zn8_zones.h"
#include "loads/vok_gestion_sollicitations.h"
#include "report/utl_02_ecriture_resu.h"
#include "section/vok_gestion_section.h"
#include "section/vok_gestion_zone.h"
#include "verification/vok_etats_permanents.h"
#include "verification/vok_gestion_justifications.h"

namespace {

// The operation its command errors would name (the design has met them first).
constexpr std::string_view operation_controle = "Dimensionnement";

// A designable zone as the check reads and sets its area: its kernel number, point count
// and matter proportion (m2 a position), the fill coefficient it was designed to, and the
// whole cm2 it lists.
struct loc_zone_listee {
  std::string nom;
  int num_zone_zn8 = 0;
  int nbre_pts = 0;
  double p_matiere = 0.0;
  double c_dimensionne = 0.0;
  int cm2 = 0;

  // The unrounded area the zone holds, cm2.
  double cm2_exacts() const {
    return vok_aire_acier_dimensionnee(nbre_pts, c_dimensionne, p_matiere) * 1.0e4;
  }
};

std::vector<loc_zone_listee> loc_lire_zones_listees(std::string_view nom_section, int num_section_zn8) {
  std::vector<loc_zone_listee> zones;
  for (vok_ferraillage* zone : vok_get_zones_dimensionnables(nom_section)) {
    loc_zone_listee z;
    z.nom = chaine_sans_blancs_fin(zone->get_nom_zone());
    z.num_zone_zn8 = zone->get_numero_zone_zn8();
    zn8_statut ier_2{};
    zn8_lire_c_remplissage(num_section_zn8, z.num_zone_zn8, z.c_dimensionne, ier_2);
    zn8_lire_param_zone(num_section_zn8, z.num_zone_zn8, &z.p_matiere, nullptr, ier_2);
    zn8_lire_nbre_pts_zone(num_section_zn8, z.num_zone_zn8, z.nbre_pts, ier_2);
    z.cm2 = vok_aire_cm2_plafond(vok_aire_acier_dimensionnee(z.nbre_pts, z.c_dimensionne, z.p_matiere));
    zones.push_back(z);
  }
  return zones;
}

// The fill coefficient at which the zone holds `cm2` whole cm2 as the listing counts them:
// cm2 / (n p), lowered by the last bits that would make its area, rounded up, list a cm2
// more.
double loc_coefficient_cm2(const loc_zone_listee& z, int cm2) {
  if (cm2 <= 0 || z.nbre_pts <= 0 || !(z.p_matiere > 0.0)) return 0.0;
  double c = cm2 * 1.0e-4 / (z.nbre_pts * z.p_matiere);
  while (c > 0.0 && vok_aire_cm2_plafond(vok_aire_acier_dimensionnee(z.nbre_pts, c, z.p_matiere)) > cm2)
    c = std::nextafter(c, 0.0);
  return c;
}

// Gives each zone the whole cm2 of `cm2`, or its designed area when `cm2` is empty.
void loc_fixer_aires(int num_section_zn8, const std::vector<loc_zone_listee>& zones,
                     const std::vector<int>& cm2) {
  for (std::size_t k = 0; k < zones.size(); ++k) {
    const double c = cm2.empty() ? zones[k].c_dimensionne : loc_coefficient_cm2(zones[k], cm2[k]);
    zn8_statut ier_2{};
    zn8_fixer_c_remplissage(num_section_zn8, zones[k].num_zone_zn8, c, ier_2);
  }
}

void loc_annoncer(const char* texte) {
  utl_02_ecrire_puce(texte);
  ecrire_console(std::string(" ==> ") + texte);
}

// The load set of a section without prestress and phases: each G + Q combination of each
// block on the whole section.
bool loc_porte_ba(std::string_view nom_section, std::string_view nom_sollicitations, int num_section_zn8,
                  const std::string& nom_materiau) {
  vok_activer_section(nom_section);
  std::vector<int> lois;
  std::vector<double> efforts;
  const int nb_blocs = vok_get_nb_etats_limites_sollicitations(nom_section, nom_sollicitations);
  for (int l = 1; l <= nb_blocs; ++l) {
    std::string label_situation, label_etat_limite;
    vok_get_situation_sollicitations(nom_section, nom_sollicitations, l, label_situation,
                                     label_etat_limite);
    const int loi = vok_loi_etat_limite_section(nom_section, nom_materiau, label_situation,
                                                label_etat_limite, operation_controle);
    for (const vok_effort& e :
         vok_get_efforts_etat_limite_sollicitations_gq(nom_section, nom_sollicitations, l)) {
      lois.push_back(loi);
      efforts.insert(efforts.end(), {e.m_n, e.m_my, e.m_mz});
    }
  }
  const std::vector<int> etats(lois.size(), zn8_par_etat_tampon);
  return vok_porte_cas(num_section_zn8, lois, etats, efforts);
}

// The roles of block `l` as the design takes them: the block's, or by return to state zero.
vok_roles_etat_limite loc_roles_controle(std::string_view nom_section,
                                         std::string_view nom_sollicitations,
                                         const std::string& nom_materiau, int l) {
  std::string label_situation, label_etat_limite;
  vok_get_situation_sollicitations(nom_section, nom_sollicitations, l, label_situation,
                                   label_etat_limite);
  vok_roles_etat_limite roles =
      vok_roles_bloc(nom_section, nom_materiau, label_situation, label_etat_limite, operation_controle);
  if (vok_options().vok_option_retour_etat_0)
    vok_roles_retour_etat_0(roles, nom_section, nom_materiau, operation_controle);
  return roles;
}

// Puts the distinct cases in the order of the largest strain in magnitude of zone `z` at the
// equilibria `ordre` kept of them (a set every case of which was carried), the largest first:
// lowered, the zone may no longer carry those.
void loc_ordonner_pour_zone(int num_section_zn8, const loc_zone_listee& z, vok_ordre_cas& ordre) {
  std::vector<int> numeros(static_cast<std::size_t>(std::max(z.nbre_pts, 0)));
  zn8_statut ier_points{};
  zn8_lire_liste_pts_zone(num_section_zn8, z.num_zone_zn8, numeros, ier_points);
  std::vector<std::array<double, 2>> points;
  for (const int p : numeros) {
    std::array<double, 2> yz{};
    zn8_lire_point(num_section_zn8, p, yz[0], yz[1], ier_points);
    points.push_back(yz);
  }
  std::vector<std::pair<double, std::size_t>> cles;
  for (const std::size_t i : ordre.distincts) {
    double plus_grande = 0.0;
    for (const auto& [y, zp] : points) {
      double eps_0 = 0.0, eps = 0.0, delta_eps = 0.0;
      zn8_statut ier_2{};
      zn8_deformation_point_zone(num_section_zn8, z.num_zone_zn8, y, zp, ordre.deformations[i], eps_0,
                                 eps, delta_eps, ier_2);
      plus_grande = std::max(plus_grande, std::fabs(eps));
    }
    cles.emplace_back(plus_grande, i);
  }
  std::stable_sort(cles.begin(), cles.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  ordre.premiers.clear();
  for (const auto& [deformation, i] : cles) ordre.premiers.push_back(i);
}

// The zones holding steel in the order the check of the listed areas tries them a cm2
// lower: first those the rounding up added almost a whole cm2 to (at most
// `vok_cm2_abaissable` above the whole cm2 below), which the others' rounding carries most
// often, then the others, each group in the zones' order: an order by the rounding itself
// would let the round-off of mirrored zones choose which of them is listed lower.
std::vector<std::size_t> loc_ordre_abaissement(const std::vector<loc_zone_listee>& zones) {
  std::vector<std::size_t> presque, autres;
  for (std::size_t k = 0; k < zones.size(); ++k) {
    if (zones[k].cm2 <= 0) continue;
    (zones[k].cm2_exacts() - (zones[k].cm2 - 1) <= vok_cm2_abaissable ? presque : autres).push_back(k);
  }
  presque.insert(presque.end(), autres.begin(), autres.end());
  return presque;
}

// The first of each set of cases repeated bit for bit (a load table's repeated combinations:
// one solve serves them all), in their order.
std::vector<std::size_t> loc_cas_distincts(std::span<const int> les_num_etat_lim_zn8,
                                           std::span<const int> les_etats_efforts,
                                           std::span<const double> les_efforts_section) {
  std::vector<std::size_t> distincts;
  if (les_num_etat_lim_zn8.size() == 1) distincts.push_back(0);
  if (les_num_etat_lim_zn8.size() <= 1) return distincts;
  std::set<std::array<std::uint64_t, 5>> vus;
  for (std::size_t i = 0; i < les_num_etat_lim_zn8.size(); ++i) {
    const auto bits = [&](std::size_t j) {
      return std::bit_cast<std::uint64_t>(les_efforts_section[3 * i + j]);
    };
    if (vus.insert({static_cast<std::uint64_t>(static_cast<std::uint32_t>(les_num_etat_lim_zn8[i])),
                    static_cast<std::uint64_t>(static_cast<std::uint32_t>(les_etats_efforts[i])),
                    bits(0), bits(1), bits(2)})
            .second)
      distincts.push_back(i);
  }
  return distincts;
}

// Whether `porte` accepts the whole cm2 the zones hold now, as a try of whole cm2
// (`essai_aires_entieres`).
bool loc_porte_aires_entieres(const vok_controle_aires& porte) {
  bool& essai = vok_gestion_dimensionnement().essai_aires_entieres;
  struct loc_fin_essai {
    bool& essai;
    ~loc_fin_essai() { essai = false; }
  } fin{essai};
  essai = true;
  return porte();
}

}  // namespace

bool vok_porte_sollicitations(std::string_view nom_section, std::string_view nom_sollicitations) {
  const int num_section_zn8 = vok_get_numero_zn8_section(nom_section);
  const std::string nom_materiau = vok_get_nom_materiau_principal_section(nom_section);
  vok_fixer_repere_sollicitations(nom_section, nom_sollicitations, num_section_zn8);
  const bool precontrainte = vok_est_section_precontrainte(nom_section);
  const bool phasee = vok_get_pt_sollicitations(nom_section, nom_sollicitations)->m_est_phasee;
  if (!precontrainte && !phasee)
    return loc_porte_ba(nom_section, nom_sollicitations, num_section_zn8, nom_materiau);

  vok_bloc_permanent b;
  b.nom_section = std::string(nom_section);
  b.num_section_zn8 = num_section_zn8;
  b.num_materiau_zn8 = vok_get_materiau_numero_zn8(nom_materiau);
  b.prec_iso_incluse =
      precontrainte && vok_est_precontrainte_iso_incluse(nom_section, nom_sollicitations);
  b.retour_etat_0 = vok_options().vok_option_retour_etat_0;
  b.controle_bornes = true;
  b.silencieux = true;
  b.operation = std::string(operation_controle);
  b.invariant = "Vok_Porte_sollicitations : cas impossible";
  vok_etats_sauves etats(num_section_zn8, vok_decalage_etats_controle);
  bool porte = true;
  // Each variable effort on top of the state just made, until one is refused.
  std::vector<int> lois_q, etats_q;
  std::vector<double> efforts_q;
  const auto variables = [&](const vok_etat_permanent& e, const std::array<double, 3>& efforts) {
    if (!porte || e.efforts_q.empty()) return;
    lois_q.assign(e.efforts_q.size(), e.num_etat_lim_zn8);
    etats_q.assign(e.efforts_q.size(), zn8_par_etat_tampon);
    efforts_q.clear();
    for (const vok_effort& q : e.efforts_q)
      efforts_q.insert(efforts_q.end(), {efforts[0] + q.m_n, efforts[1] + q.m_my, efforts[2] + q.m_mz});
    porte = vok_porte_cas(num_section_zn8, lois_q, etats_q, efforts_q);
  };
  const int nb_blocs = vok_get_nb_etats_limites_sollicitations(nom_section, nom_sollicitations);
  for (int l = 1; l <= nb_blocs && porte; ++l) {
    b.roles = loc_roles_controle(nom_section, nom_sollicitations, nom_materiau, l);
    bool permanents = true;
    if (phasee) {
      vok_desactiver_section(nom_section);
      permanents = vok_parcourir_etats_permanents_phases(
          b, vok_lire_phases_bloc(nom_section, nom_sollicitations, l), etats,
          [&](const vok_etat_permanent& e, const vok_etat_arbre* etat) { variables(e, etat->efforts); });
    } else {
      const vok_efforts_bloc efforts = vok_lire_efforts_bloc(nom_section, nom_sollicitations, l);
      permanents = vok_parcourir_etats_permanents(
          b, efforts.p, efforts.q, true, etats, [&](const vok_etat_permanent& e, const vok_etat_arbre*) {
            variables(e, e.efforts_permanents);
          });
    }
    porte = porte && permanents;
  }
  return porte;
}

bool vok_porte_cas(int num_section_zn8, std::span<const int> les_num_etat_lim_zn8,
                   std::span<const int> les_etats_efforts, std::span<const double> les_efforts_section,
                   vok_ordre_cas* ordre) {
  const std::size_t n = les_num_etat_lim_zn8.size();
  // During the tries of whole cm2, the case alone of a design under one (mostly refused, and
  // beyond what the section carries, so that its solve builds and walks the plastic bound
  // anyway) asks the bound before its solve. The first case of several, refused as often
  // beyond a strain bound (the bound then built for nothing), does not: 10 of 64 designs
  // under several cases would cost up to 0.3 % more.
  const std::size_t bornes_d_abord =
      n == 1 && ordre != nullptr && vok_gestion_dimensionnement().essai_aires_entieres ? 1 : 0;
  // One case has no order.
  if (n <= 1) ordre = nullptr;
  std::vector<std::size_t> propres;
  if (ordre == nullptr || ordre->distincts.empty())
    (ordre != nullptr ? ordre->distincts : propres) =
        loc_cas_distincts(les_num_etat_lim_zn8, les_etats_efforts, les_efforts_section);
  const std::vector<std::size_t>& distincts = ordre != nullptr ? ordre->distincts : propres;
  const bool noter = ordre != nullptr && ordre->noter;
  if (noter) ordre->deformations.assign(n, {0.0, 0.0, 0.0});
  // The cases of `premiers` first, then the others: the distinct cases themselves where none
  // comes first.
  const std::size_t m = ordre != nullptr ? ordre->premiers.size() : 0;
  std::vector<std::size_t> ordonnes;
  if (m > 0) {
    std::vector<bool> premier(n, false);
    for (const std::size_t i : ordre->premiers)
      if (i < n) {
        premier[i] = true;
        ordonnes.push_back(i);
      }
    for (const std::size_t i : distincts)
      if (i < n && !premier[i]) ordonnes.push_back(i);
  }
  const std::vector<std::size_t>& suite = m > 0 ? ordonnes : distincts;
  // The equilibria only where they are kept.
  std::vector<double> deformations(noter ? 3 * n : 0, 0.0);
  std::size_t refus = suite.size();
  zn8_statut ier_2{};
  zn8_solliciter_cas(num_section_zn8, les_num_etat_lim_zn8, les_etats_efforts, les_efforts_section,
                     suite, deformations, refus, ier_2, bornes_d_abord);
  if (noter)
    for (std::size_t r = 0; r < refus; ++r) {
      const std::size_t i = suite[r];
      ordre->deformations[i] = {deformations[3 * i], deformations[3 * i + 1], deformations[3 * i + 2]};
    }
  if (refus == suite.size()) return true;
  if (ordre != nullptr) {
    const std::size_t i = suite[refus];
    std::erase(ordre->premiers, i);
    ordre->premiers.insert(ordre->premiers.begin(), i);
  }
  return false;
}

void vok_controler_aires_listees(std::string_view nom_section, int num_section_zn8,
                                 const vok_controle_aires& porte, vok_ordre_cas* ordre) {
  const std::vector<loc_zone_listee> zones = loc_lire_zones_listees(nom_section, num_section_zn8);
  // The check's solves are not traced: the trace shows the design.
  const zn8_trace_suspendue sans_trace;
  std::vector<int> listees;
  for (const loc_zone_listee& z : zones) listees.push_back(z.cm2);
  vok_gestion_dimensionnement().cm2_listes_abaisses.clear();
  const std::vector<std::size_t> ordre_abaissement = loc_ordre_abaissement(zones);
  // Each zone a cm2 lower than `base`, the others as there: its cases ordered for that zone
  // where the solves of the listed areas were kept.
  const auto essayer_abaisse = [&](const std::vector<int>& base, std::size_t k) {
    std::vector<int> essai = base;
    --essai[k];
    if (ordre != nullptr && !ordre->deformations.empty())
      loc_ordonner_pour_zone(num_section_zn8, zones[k], *ordre);
    loc_fixer_aires(num_section_zn8, zones, essai);
    return loc_porte_aires_entieres(porte) ? essai : base;
  };
  // Without an order of the cases to learn from the solves of the listed areas, the first
  // lowering is tried before them: where it is carried, it is listed whatever they carry, and
  // they need no check; where it is not, they are checked and it is not tried again.
  std::vector<int> abaissees = listees;
  const std::size_t avant = ordre == nullptr && !ordre_abaissement.empty() ? 1 : 0;
  if (avant == 1) abaissees = essayer_abaisse(listees, ordre_abaissement.front());
  bool listees_portees = false;
  if (abaissees == listees) {
    loc_fixer_aires(num_section_zn8, zones, listees);
    if (ordre != nullptr) ordre->noter = !ordre_abaissement.empty();
    listees_portees = porte();
    if (ordre != nullptr) ordre->noter = false;
  }
  if (listees_portees || abaissees != listees) {
    // The others' rounding may carry a zone a cm2 lower: each zone holding steel is tried
    // so once, the others as listed or already lowered, and each lowering the check accepts
    // is kept. The design keeps its own areas, which it carries, and lists those whole cm2.
    for (std::size_t r = avant; r < ordre_abaissement.size(); ++r)
      abaissees = essayer_abaisse(abaissees, ordre_abaissement[r]);
    if (abaissees != listees) {
      loc_fixer_aires(num_section_zn8, zones, {});
      vok_gestion_dimensionnement().cm2_listes_abaisses = abaissees;
      loc_annoncer(vok_texte_arrondi_abaisse);
      return;
    }
  }
  loc_fixer_aires(num_section_zn8, zones, {});
  if (listees_portees) return;

  // Each zone holding steel a cm2 lower, then a cm2 higher, the others as listed (the
  // lowering tried before the listed areas is refused already).
  loc_annoncer(vok_texte_arrondi_refuse);
  for (const int pas : {-1, 1})
    for (std::size_t k = 0; k < zones.size(); ++k) {
      if (listees[k] == 0 || (pas == -1 && avant == 1 && k == ordre_abaissement.front())) continue;
      std::vector<int> essai = listees;
      essai[k] += pas;
      loc_fixer_aires(num_section_zn8, zones, essai);
      if (loc_porte_aires_entieres(porte)) {
        loc_annoncer(vok_texte_arrondi_retenu);
        return;
      }
    }
  loc_fixer_aires(num_section_zn8, zones, {});
  loc_annoncer(vok_texte_arrondi_sans_solution);
  utl_02_debut_puce();
  for (const loc_zone_listee& z : zones)
    utl_02_ecrire_puce("Ferraillage : " + z.nom + " - Section d'acier exacte: " +
                       std::string(sans_blancs(vok_chaine_numerique_double(z.cm2_exacts()))) + "cm2");
  utl_02_fin_puce();
}
