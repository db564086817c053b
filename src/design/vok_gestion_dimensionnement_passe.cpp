// The design pass (one kernel design call over all the load cases of a load set, its
// outcome and the listing of the designed steel) and the reinforced-concrete designer.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/chaines.h"
#include "base/ligne_libre.h"
#include "base/unites.h"
#include "design/vok_gestion_dimensionnement.h"
#include "domain/vok_classe_nom.h"
#include "domain/vok_classe_sollicitations.h"
#include "domain/vok_gestion_materiau.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"
#include "kernel/zn8_dim.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_par_parametres.h"
#include "kernel/zn8_sections.h"
#include "kernel/zn8_trace.h"
#include "kernel/zn8_zones.h"
#include "loads/vok_gestion_sollicitations.h"
#include "numerics/matrice.h"
#include "report/utl_02_ecriture_resu.h"
#include "section/vok_gestion_section.h"
#include "section/vok_gestion_zone.h"
#include "verification/vok_gestion_justifications.h"

namespace {

std::string loc_nombre(double valeur) {
  return std::string(sans_blancs(vok_chaine_numerique_double(valeur)));
}

// A failure that ends the run: on the console and in the error file, to which the note's
// closing warning points.
void loc_console_et_erreurs(std::string_view texte) {
  for (int unite : {unite_console, unite_erreurs}) ecrire_ligne_libre(unite, ligne_libre() << texte);
}

// The recall of the load cases: title, labels and efforts of each.
void loc_rappeler_efforts(std::span<const std::string> les_label_situation,
                          std::span<const std::string> les_label_etat_limite,
                          std::span<const std::string> les_titre_effort,
                          std::span<const double> les_efforts_section, std::size_t n) {
  utl_02_debut_puce();
  for (std::size_t i = 0; i < n; ++i) {
    utl_02_ecrire_puce("Efforts     : " + les_titre_effort[i]);
    utl_02_debut_puce();
    utl_02_ecrire_puce("Situation   : " + les_label_situation[i]);
    utl_02_ecrire_puce("Etat_limite : " + les_label_etat_limite[i]);
    utl_02_ecrire_puce("Nx: " + loc_nombre(les_efforts_section[3 * i]) +
                       " My: " + loc_nombre(les_efforts_section[3 * i + 1]) +
                       " Mz: " + loc_nombre(les_efforts_section[3 * i + 2]));
    utl_02_fin_puce();
  }
  utl_02_fin_puce();
}

// Gives each designable zone the fill coefficient the previous pass listed.
void loc_remettre_iteration_precedente(std::string_view nom_section, int num_section_zn8) {
  const zal_vector& courante =
      vok_gestion_dimensionnement().vok_mod_rem_zone_dim_sollicitation_ite_courante;
  int k = 0;
  for (vok_ferraillage* zone : vok_get_zones_dimensionnables(nom_section)) {
    zn8_statut ier_2{};
    zn8_fixer_c_remplissage(num_section_zn8, zone->get_numero_zone_zn8(),
                            courante.consulter<vok_double>(++k).m_double, ier_2);
  }
}

// Whether the design of the previous pass, which was not checked, carries the load set:
// checked with its areas back in the zones, which keep them where it does; otherwise the
// zones get back the areas they hold now.
bool loc_precedente_portee(std::string_view nom_section, int num_section_zn8,
                           const vok_controle_aires& porte) {
  std::vector<double> actuels;
  for (vok_ferraillage* zone : vok_get_zones_dimensionnables(nom_section)) {
    double c = 0.0;
    zn8_statut ier_2{};
    zn8_lire_c_remplissage(num_section_zn8, zone->get_numero_zone_zn8(), c, ier_2);
    actuels.push_back(c);
  }
  loc_remettre_iteration_precedente(nom_section, num_section_zn8);
  const zn8_trace_suspendue sans_trace;
  if (porte()) return true;
  std::size_t k = 0;
  for (vok_ferraillage* zone : vok_get_zones_dimensionnables(nom_section)) {
    zn8_statut ier_2{};
    zn8_fixer_c_remplissage(num_section_zn8, zone->get_numero_zone_zn8(), actuels[k++], ier_2);
  }
  return false;
}

// The design of the previous pass, its areas back in the zones, listed as the one that stands.
void loc_conserver_iteration_precedente(std::string_view nom_section,
                                        std::string_view nom_sollicitations, int num_section_zn8,
                                        int& statut_dimensionnement) {
  const std::string conserve =
      "Echec de l optimisation : dimensionnement de l iteration precedente conserve";
  utl_02_ecrire_puce(conserve);
  vok_lister_aciers_dimensionnes(nom_section, nom_sollicitations, num_section_zn8);
  ecrire_console(" ==> " + conserve);
  statut_dimensionnement = vok_dimensionnement_conserve;
}

}  // namespace

std::vector<vok_ferraillage*> vok_get_zones_dimensionnables(std::string_view nom_section) {
  std::vector<vok_ferraillage*> zones;
  const int num_section_zn8 = vok_get_numero_zn8_section(nom_section);
  const int nb_zones = vok_get_nombre_zones_section(nom_section);
  for (int no_zone = 1; no_zone <= nb_zones; ++no_zone) {
    auto* zone = dynamic_cast<vok_ferraillage*>(vok_get_pt_zone_section(nom_section, no_zone));
    if (zone == nullptr) continue;
    bool dimensionnable = false;
    zn8_statut ier_2{};
    zn8_lire_dimensionnable(num_section_zn8, zone->get_numero_zone_zn8(), dimensionnable, ier_2);
    if (dimensionnable) zones.push_back(zone);
  }
  return zones;
}

double vok_aire_acier_dimensionnee(int nbre_pts_zone, double c_remplissage, double p_matiere) {
  // No area is cut as negligible here: the kernel has already cleared the leftovers of its
  // optimisation, and what remains carries a load (a tiny tension is carried by a tiny
  // area, which a listed 0 would not carry).
  return nbre_pts_zone * (c_remplissage * p_matiere);
}

int vok_aire_cm2_plafond(double aire) { return vok_entier_plafond(aire * 10000.0); }

int vok_cm2_liste(int k, int nbre_pts_zone, double c_remplissage, double p_matiere) {
  const std::vector<int>& abaisses = vok_gestion_dimensionnement().cm2_listes_abaisses;
  if (k >= 1 && static_cast<std::size_t>(k) <= abaisses.size()) return abaisses[k - 1];
  return vok_aire_cm2_plafond(vok_aire_acier_dimensionnee(nbre_pts_zone, c_remplissage, p_matiere));
}

bool vok_controler_nombre_cas_dimensionnement(std::string_view nom_section, std::int64_t nb_cas) {
  int nbre_max = 0;
  zn8_statut ier_2{};
  zn8_nbre_max_sollicitations_dimensionnement(vok_get_numero_zn8_section(nom_section), nbre_max, ier_2);
  if (nb_cas <= nbre_max) return true;
  bool erco = false;
  vok_erreur_commande("Dimensionnement impossible - nombre de combinaisons trop grand : " +
                          std::to_string(nb_cas) + " (limite : " + std::to_string(nbre_max) + ")",
                      erco);
  vok_gestion_dimensionnement().erreur_commande = true;
  return false;
}

namespace {

// Load cases off the scale, at either end, are refused by name before their recall: the
// optimisation could only fail on them.
void loc_refuser_hors_echelle(std::span<const std::string> les_titre_effort, int num_section_zn8,
                              std::span<const double> les_efforts_section) {
  for (std::size_t i = 0; i < les_titre_effort.size(); ++i)
    vok_refuser_efforts_hors_echelle(
        num_section_zn8, les_titre_effort[i],
        {les_efforts_section[3 * i], les_efforts_section[3 * i + 1], les_efforts_section[3 * i + 2]});
}

// The kernel design over the n load cases; the kernel's status.
zn8_statut loc_concevoir(int num_section_zn8, std::span<const int> les_num_etat_lim_zn8,
                         std::span<const int> les_etats_efforts,
                         std::span<const double> les_efforts_section) {
  const std::size_t n = les_num_etat_lim_zn8.size();
  matrice tab_efforts(3, static_cast<int>(n));
  for (std::size_t i = 0; i < n; ++i)
    for (int j = 0; j < 3; ++j) tab_efforts(j, static_cast<int>(i)) = les_efforts_section[3 * i + j];
  zn8_statut ier_2{};
  zn8_dimensionner(num_section_zn8, les_num_etat_lim_zn8, les_etats_efforts.first(n), tab_efforts, 1,
                   ier_2);
  return ier_2;
}

// The same over the cases of `l`, those off the scale refused first.
zn8_statut loc_concevoir(int num_section_zn8, const vok_listes_cas_dimensionnement& l) {
  loc_refuser_hors_echelle(l.les_titre_effort, num_section_zn8, l.les_efforts_section);
  return loc_concevoir(num_section_zn8, l.les_num_etat_lim_zn8, l.les_etats_efforts,
                       l.les_efforts_section);
}

// The check of the designed areas, whose solves are not traced: the trace shows the design.
bool loc_porte_sans_trace(const vok_controle_aires& porte) {
  const zn8_trace_suspendue sans_trace;
  return porte();
}

// Whether the load set of a prestressed section is pre-tensioned ("PRET"): its permanent
// solves are its prestress alone, the strands' force applied to the section at their
// release, before they act bonded under the G + Q combinations.
bool loc_pretension(std::string_view nom_section, std::string_view nom_sollicitations) {
  return vok_est_section_precontrainte(nom_section) &&
         !vok_get_pt_sollicitations(nom_section, nom_sollicitations)->m_est_precontrainte_postendue;
}

// Whether the areas the zones hold carry the permanent solves that are no case of the pass
// (the states saved before bonding whose variable efforts are the cases), as the
// verification solves them: on that state, on the permanent law, from zero with the bounds
// enforced. True where there are none.
bool loc_permanents_portes(int num_section_zn8, const vok_cas_dimensionnement& cas) {
  std::vector<int> lois, etats;
  std::vector<double> efforts;
  for (const vok_etat_permanent& e : cas) {
    if (e.no_etat_avant_liaison == 0 || e.efforts_q.empty()) continue;
    lois.push_back(e.permanent.loi);
    etats.push_back(e.no_etat_avant_liaison);
    efforts.insert(efforts.end(), e.efforts_permanents.begin(), e.efforts_permanents.end());
  }
  const zn8_trace_suspendue sans_trace;
  return lois.empty() || vok_porte_cas(num_section_zn8, lois, etats, efforts);
}

void loc_rappeler_efforts(const vok_listes_cas_dimensionnement& l) {
  loc_rappeler_efforts(l.les_label_situation, l.les_label_etat_limite, l.les_titre_effort,
                       l.les_efforts_section, l.les_num_etat_lim_zn8.size());
}

}  // namespace

void vok_dimensionner_section(std::string_view nom_section, std::string_view nom_sollicitations,
                              std::span<const std::string> les_label_situation,
                              std::span<const std::string> les_label_etat_limite,
                              std::span<const std::string> les_titre_effort, int num_section_zn8,
                              std::span<const int> les_num_etat_lim_zn8,
                              std::span<const int> les_etats_efforts,
                              std::span<const double> les_efforts_section, bool editer_resultats,
                              int& statut_dimensionnement) {
  vok_gestion_dimensionnement().cm2_listes_abaisses.clear();
  loc_refuser_hors_echelle(les_titre_effort.first(les_num_etat_lim_zn8.size()), num_section_zn8,
                           les_efforts_section);
  utl_02_ecrire_puce("Etape : Dimensionnement - Rappel des efforts appliques :");
  if (editer_resultats)
    loc_rappeler_efforts(les_label_situation, les_label_etat_limite, les_titre_effort,
                         les_efforts_section, les_num_etat_lim_zn8.size());
  const zn8_statut ier_2 =
      loc_concevoir(num_section_zn8, les_num_etat_lim_zn8, les_etats_efforts, les_efforts_section);
  if (ier_2[0] == 0 && vok_passe_derniere(nom_section)) {
    // One case has no order to learn.
    vok_ordre_cas ordre;
    vok_controler_aires_listees(
        nom_section, num_section_zn8,
        [&] {
          return vok_porte_cas(num_section_zn8, les_num_etat_lim_zn8, les_etats_efforts,
                               les_efforts_section, &ordre);
        },
        les_num_etat_lim_zn8.size() > 1 ? &ordre : nullptr);
  }
  vok_conclure_dimensionnement(ier_2[0], nom_section, nom_sollicitations, num_section_zn8,
                               statut_dimensionnement, ier_2[1]);
}

vok_listes_cas_dimensionnement vok_listes_cas(const vok_cas_dimensionnement& cas, bool permanents) {
  vok_listes_cas_dimensionnement l;
  const auto ajouter = [&l](const vok_etat_permanent& e, const std::string& titre,
                            const std::array<double, 3>& efforts) {
    l.les_label_situation.push_back(cadrer(e.label_situation, 32));
    l.les_label_etat_limite.push_back(cadrer(e.label_etat_limite, 32));
    l.les_titre_effort.push_back(cadrer(titre, 240));
    l.les_num_etat_lim_zn8.push_back(e.num_etat_lim_zn8);
    l.les_etats_efforts.push_back(e.no_etat);
    l.les_efforts_section.insert(l.les_efforts_section.end(), efforts.begin(), efforts.end());
  };
  for (const vok_etat_permanent& e : cas) {
    const std::string titre(sans_blancs(e.titre));
    const auto [n, my, mz] = e.efforts_permanents;
    const bool permanent = e.no_etat_avant_liaison != 0 && (permanents || e.efforts_q.empty());
    if (permanent) {
      // The permanent solve itself, its cables not yet bonded, on its own law.
      vok_etat_permanent p = e;
      p.label_situation = e.permanent.label_situation;
      p.label_etat_limite = e.permanent.label_etat_limite;
      p.num_etat_lim_zn8 = e.permanent.loi;
      p.no_etat = e.no_etat_avant_liaison;
      ajouter(p, titre, e.efforts_permanents);
    } else if (e.efforts_q.empty()) {
      ajouter(e, titre, e.efforts_permanents);
    }
    for (const vok_effort& q : e.efforts_q)
      ajouter(e, titre + "-" + std::string(sans_blancs(q.m_titre)),
              {q.m_n + n, q.m_my + my, q.m_mz + mz});
  }
  return l;
}

void vok_dimensionner_section(std::string_view nom_section, std::string_view nom_sollicitations,
                              int num_section_zn8, const vok_cas_dimensionnement& cas,
                              bool editer_resultats, int& statut_dimensionnement,
                              const vok_controle_aires& porte, bool chaque_passe) {
  vok_gestion_dimensionnement_etat& g = vok_gestion_dimensionnement();
  g.cm2_listes_abaisses.clear();
  const vok_listes_cas_dimensionnement l = vok_listes_cas(cas, g.dim_glo_permanents);
  if (!chaque_passe) {
    // The cases are the verification's own solves: the kernel's last control has solved
    // each from zero at the designed areas, and the check of the listed areas solves them
    // again.
    vok_dimensionner_section(nom_section, nom_sollicitations, l.les_label_situation,
                             l.les_label_etat_limite, l.les_titre_effort, num_section_zn8,
                             l.les_num_etat_lim_zn8, l.les_etats_efforts, l.les_efforts_section,
                             editer_resultats, statut_dimensionnement);
    return;
  }
  loc_refuser_hors_echelle(l.les_titre_effort, num_section_zn8, l.les_efforts_section);
  utl_02_ecrire_puce("Etape : Dimensionnement - Rappel des efforts appliques :");
  if (editer_resultats) loc_rappeler_efforts(l);
  zn8_statut ier_2 =
      loc_concevoir(num_section_zn8, l.les_num_etat_lim_zn8, l.les_etats_efforts, l.les_efforts_section);
  bool precedente_portee = std::exchange(g.dim_glo_precedente_portee, false);
  const bool precedente_non_controlee = std::exchange(g.dim_glo_precedente_non_controlee, false);
  // The permanent solves that can be cases (states saved before bonding, a load set
  // without phases) and that are none (the states with variable efforts).
  const bool permanents_hors_cas =
      !g.dim_glo_permanents && std::any_of(cas.begin(), cas.end(), [](const vok_etat_permanent& e) {
        return e.no_etat_avant_liaison != 0 && !e.efforts_q.empty();
      });
  if (ier_2[0] == 0 && !permanents_hors_cas && !precedente_portee && !precedente_non_controlee &&
      !vok_passe_derniere(nom_section)) {
    // Whatever the check would say, the passes go on (neither is this the last one, nor
    // does a design of the pass before stand to fall back on) and the design stays as it
    // is: it is checked only where a refusal of the next pass asks whether it stands.
    g.dim_glo_precedente_non_controlee = true;
    vok_conclure_dimensionnement(ier_2[0], nom_section, nom_sollicitations, num_section_zn8,
                                 statut_dimensionnement, ier_2[1]);
    return;
  }
  bool refusee = false;
  if (ier_2[0] == 0 && !loc_porte_sans_trace(porte)) {
    // The variable efforts load the states whose cables are bonded at the deformation of
    // the permanent solves under the steel this pass started from: the next pass bonds them
    // under this steel. But the permanent solves themselves are no case (the states with
    // variable efforts of a load set without phases): where this design does not carry
    // them, the next pass would fall back on the same refusal, so the design is made again
    // with them among its cases, and so at every later pass. Where it carries them, a
    // design made again with them is the same design but for its last digits, and the next
    // pass decides; at the last pass allowed, where no next pass follows and no design of the
    // pass before stands, it is still made again before the load set fails: its last digits
    // may be carried.
    const bool dernier_recours = g.dim_glo_iteration >= g.dim_glo_nb_iterations && !precedente_portee;
    const bool reprise =
        permanents_hors_cas && (dernier_recours || !loc_permanents_portes(num_section_zn8, cas));
    if (reprise) {
      g.dim_glo_permanents = true;
      const vok_listes_cas_dimensionnement lp = vok_listes_cas(cas, true);
      utl_02_ecrire_puce(loc_pretension(nom_section, nom_sollicitations)
                             ? vok_texte_reprise_permanents_pretension
                             : vok_texte_reprise_permanents);
      loc_rappeler_efforts(lp);
      ier_2 = loc_concevoir(num_section_zn8, lp);
    }
    refusee = ier_2[0] == 0 && (!reprise || !loc_porte_sans_trace(porte));
  }
  if (refusee && precedente_non_controlee)
    precedente_portee = loc_precedente_portee(nom_section, num_section_zn8, porte);
  if (refusee && precedente_portee) {
    // The states are made under the steel of the pass before, whose design the check
    // accepted: the passes would go on between two designs, one accepted, one not. The
    // accepted one stands.
    loc_remettre_iteration_precedente(nom_section, num_section_zn8);
    vok_controler_aires_listees(nom_section, num_section_zn8, porte);
    loc_conserver_iteration_precedente(nom_section, nom_sollicitations, num_section_zn8,
                                       statut_dimensionnement);
    return;
  }
  if (refusee) {
    // Still refused: the states were made under another steel. The next pass makes them
    // under this one; at the last pass allowed, the design fails.
    if (g.dim_glo_iteration >= g.dim_glo_nb_iterations)
      ier_2 = {err_echec_optim, 0};
    else
      g.dim_glo_reprendre = true;
  }
  g.dim_glo_precedente_portee = ier_2[0] == 0 && !refusee;
  if (ier_2[0] == 0 && !g.dim_glo_reprendre && vok_passe_derniere(nom_section))
    vok_controler_aires_listees(nom_section, num_section_zn8, porte);
  vok_conclure_dimensionnement(ier_2[0], nom_section, nom_sollicitations, num_section_zn8,
                               statut_dimensionnement, ier_2[1]);
}

void vok_conclure_dimensionnement(int code, std::string_view nom_section,
                                  std::string_view nom_sollicitations, int num_section_zn8,
                                  int& statut_dimensionnement, int detail) {
  const bool passe_suivante = vok_gestion_dimensionnement().dim_glo_iteration > 1;
  if (code == 0 && detail == dim_non_optimale) {
    // Every combination is carried, but the design was not shown to hold the least steel.
    utl_02_ecrire_puce(vok_texte_non_optimale);
    vok_lister_aciers_dimensionnes(nom_section, nom_sollicitations, num_section_zn8);
    ecrire_console(std::string(" ==> ") + vok_texte_non_optimale);
    statut_dimensionnement = 3;
  } else if (code == 0) {
    vok_lister_aciers_dimensionnes(nom_section, nom_sollicitations, num_section_zn8);
    statut_dimensionnement = 1;
  } else if (code == err_dim_aciers && passe_suivante && !vok_est_section_precontrainte(nom_section)) {
    // The iterations of such a section cannot be limited: its previous design stands.
    loc_remettre_iteration_precedente(nom_section, num_section_zn8);
    loc_conserver_iteration_precedente(nom_section, nom_sollicitations, num_section_zn8,
                                       statut_dimensionnement);
  } else if (code == err_dim_aciers) {
    utl_02_ecrire_puce(
        "Echec de l optimisation : beton insuffisant ou aciers mal places ou non confines");
    if (passe_suivante)
      loc_console_et_erreurs(
          " ==> Echec de l optimisation : Reduire le nombre d iterations a 1 (Cf. Option ITERATION de "
          "la commande DIMENSIONNER)");
    else
      loc_console_et_erreurs(
          " ==> Echec de l optimisation : beton insuffisant ou aciers mal places ou non confines");
    statut_dimensionnement = 2;
  } else if (code == err_echec_optim) {
    // The last control of the design, solved from zero, refused it: its areas do not carry
    // every combination, and are neither listed nor kept.
    utl_02_ecrire_puce(vok_texte_non_porteur);
    loc_console_et_erreurs(std::string(" ==> ") + vok_texte_non_porteur);
    statut_dimensionnement = 2;
  }
}

void vok_lister_aciers_dimensionnes(std::string_view nom_section, std::string_view nom_sollicitations,
                                    int num_section_zn8) {
  zal_vector& courante = vok_gestion_dimensionnement().vok_mod_rem_zone_dim_sollicitation_ite_courante;
  utl_02_ecrire_puce("Resultat dimensionnement sous :" + chaine_sans_blancs_fin(nom_sollicitations));
  utl_02_debut_puce();
  int k = 0;
  for (vok_ferraillage* zone : vok_get_zones_dimensionnables(nom_section)) {
    const int num_zone_zn8 = zone->get_numero_zone_zn8();
    zn8_statut ier_2{};
    double c_remplissage = 0, p_matiere = 0;
    int nbre_pts = 0;
    zn8_lire_c_remplissage(num_section_zn8, num_zone_zn8, c_remplissage, ier_2);
    zn8_lire_param_zone(num_section_zn8, num_zone_zn8, &p_matiere, nullptr, ier_2);
    zn8_lire_nbre_pts_zone(num_section_zn8, num_zone_zn8, nbre_pts, ier_2);
    ++k;
    vok_double c;
    c.m_double = c_remplissage;
    if (courante.nombre() < k)
      courante.ajouter(c);
    else
      courante.remplacer(k, c);
    utl_02_ecrire_puce("Ferraillage : " + chaine_sans_blancs_fin(zone->get_nom_zone()) +
                       " - Section d'acier totale necessaire: " +
                       vok_texte_entier(vok_cm2_liste(k, nbre_pts, c_remplissage, p_matiere)) + "cm2");
  }
  utl_02_fin_puce();
}

void vok_dimensionner_ba(std::string_view nom_section, std::string_view nom_sollicitations,
                         bool editer_resultats, int& statut_dimensionnement) {
  utl_02_ecrire_puce("Type de dimensionnement : B\xE9ton arm\xE9");
  const int num_section_zn8 = vok_get_numero_zn8_section(nom_section);
  const std::string nom_materiau = vok_get_nom_materiau_principal_section(nom_section);
  vok_activer_section(nom_section);
  vok_declarer_aciers_passifs_dimensionnables_section(nom_section);
  vok_fixer_repere_sollicitations(nom_section, nom_sollicitations, num_section_zn8);

  const int nb_blocs = vok_get_nb_etats_limites_sollicitations(nom_section, nom_sollicitations);
  std::int64_t m = 0;
  for (int l = 1; l <= nb_blocs; ++l) {
    const int nb = vok_get_nb_efforts_etat_limite_sollicitations_gq(nom_section, nom_sollicitations, l);
    vok_assert(nb > 0, " Vok_Dimensionner_BA : cas impossible 1");
    m += nb;
  }
  vok_assert(m > 0, " Vok_Dimensionner_BA : cas impossible 2");
  if (!vok_controler_nombre_cas_dimensionnement(nom_section, m)) {
    statut_dimensionnement = 2;
    return;
  }

  const std::size_t taille = static_cast<std::size_t>(m);
  std::vector<std::string> les_label_situation, les_label_etat_limite, les_titre_effort;
  std::vector<int> les_num_etat_lim_zn8;
  std::vector<double> les_efforts_section;
  les_label_situation.reserve(taille);
  les_label_etat_limite.reserve(taille);
  les_titre_effort.reserve(taille);
  les_num_etat_lim_zn8.reserve(taille);
  les_efforts_section.reserve(3 * taille);
  const std::vector<int> les_etats_efforts(taille, zn8_par_etat_tampon);

  for (int l = 1; l <= nb_blocs; ++l) {
    std::string label_situation, label_etat_limite;
    vok_get_situation_sollicitations(nom_section, nom_sollicitations, l, label_situation,
                                     label_etat_limite);
    const int num_etat_lim_zn8 = vok_loi_etat_limite_section(nom_section, nom_materiau, label_situation,
                                                             label_etat_limite, "Dimensionnement");
    for (const vok_effort& effort :
         vok_get_efforts_etat_limite_sollicitations_gq(nom_section, nom_sollicitations, l)) {
      les_label_situation.push_back(cadrer(label_situation, 32));
      les_label_etat_limite.push_back(cadrer(label_etat_limite, 32));
      les_titre_effort.push_back(cadrer(effort.m_titre, 160) + std::string(80, ' '));
      les_num_etat_lim_zn8.push_back(num_etat_lim_zn8);
      les_efforts_section.insert(les_efforts_section.end(), {effort.m_n, effort.m_my, effort.m_mz});
    }
  }
  vok_dimensionner_section(nom_section, nom_sollicitations, les_label_situation, les_label_etat_limite,
                           les_titre_effort, num_section_zn8, les_num_etat_lim_zn8, les_etats_efforts,
                           les_efforts_section, editer_resultats, statut_dimensionnement);
}
