// Stand-in, to be deleted once the section queries, the zone activation and the load-set
// queries are on main.
#include "verification/attente_sections_sollicitations.h"

#include "base/chaines.h"
#include "domain/vok_classe_nom.h"
#include "domain/vok_classe_profil.h"
#include "domain/vok_classe_situation_materiau.h"
#include "domain/vok_gestion_materiau.h"
#include "driver/vok_erreurs.h"
#include "kernel/zn8_calculs.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_par_parametres.h"
#include "kernel/zn8_zones.h"
#include "section/vok_gestion_section.h"
#include "section/vok_gestion_zone.h"
#include "section/vok_pointeur_zone_generalisee.h"

namespace {

vok_section& loc_section(std::string_view nom_section, std::string_view message) {
  vok_section* section = vok_get_pt_section(nom_section);
  vok_assert(section != nullptr, message);
  return *section;
}

vok_sollicitations& loc_sollicitations(std::string_view nom_section, std::string_view nom_sollicitations,
                                       std::string_view message) {
  vok_sollicitations* s = vok_get_pt_sollicitations(nom_section, nom_sollicitations);
  vok_assert(s != nullptr, message);
  return *s;
}

void loc_activer(int num_section, int num_zone) {
  const std::array<double, 3> zero{0.0, 0.0, 0.0};
  zn8_statut ier_2{};
  zn8_activer_zone(num_section, num_zone, true, false, ier_2);
  zn8_fixer_deform_zone(num_section, num_zone, false, zn8_par_def_initiale, zero, ier_2);
}

// The unfavourable and favourable factors of the effort kind `g` ("G", "P" or "Q") of a
// block: 1 and 1 for a weighted block; else the load set's own where it gives them, the
// defaults of the limit state elsewhere.
std::array<double, 2> loc_facteurs(const vok_sollicitations& s, const vok_efforts_etat_limite& bloc,
                                   std::string_view g) {
  if (bloc.m_etat_limite_pondere) return {1.0, 1.0};
  std::array<double, 2> f{};
  for (int i = 0; i < 2; ++i) {
    const std::string label = std::string(g) + static_cast<char>('1' + i);
    const double donne = vok_get_ponderation_efforts_surcharges(
        s.m_ponderations_gpq12, bloc.m_label_etat_limite, bloc.m_label_situation, label);
    f[static_cast<std::size_t>(i)] = est_renseigne_double(donne)
                                         ? donne
                                         : vok_get_ponderation_efforts_defaut(
                                               bloc.m_label_etat_limite, bloc.m_label_situation, label);
  }
  return f;
}

}  // namespace

int vok_get_numero_zn8_section(std::string_view nom_section) {
  const vok_section* section = vok_get_pt_section(nom_section);
  return section == nullptr ? vok_nr_integer : section->get_numero_section_zn8();
}

bool vok_est_section_precontrainte(std::string_view nom_section) {
  return loc_section(nom_section, "VOK_Est_section_precontrainte : Cas impossible")
      .is_section_precontrainte();
}

std::string vok_get_nom_materiau_principal_section(std::string_view nom_section) {
  const vok_section& section =
      loc_section(nom_section, "VOK_Get_nom_materiau_principal_section :  Cas impossible 1");
  vok_assert(est_renseigne_chaine(section.m_nom_materiau_principal.m_nom),
             "VOK_Get_nom_materiau_principal_section :  Cas impossible 2");
  return cadrer(section.m_nom_materiau_principal.m_nom, 32);
}

bool vok_existe_etat_limite_situation_section(std::string_view nom_section,
                                              std::string_view label_situation,
                                              std::string_view label_etat_limite) {
  const vok_section& section =
      loc_section(nom_section, "VOK_Existe_situation : cas impossible 2: prevenir le gestionnaire");
  bool existe = true;
  for (int i = 1; i <= section.m_tous_les_materiaux_de_la_section.nombre(); ++i) {
    const std::string nom = section.m_tous_les_materiaux_de_la_section.consulter<vok_nom>(i).m_nom;
    existe = vok_existe_etat_limite_materiau(nom, label_situation, label_etat_limite) && existe;
  }
  return existe;
}

int vok_get_nombre_zones_section(std::string_view nom_section) {
  return loc_section(nom_section, "VOK_Get_Nombre_zones_section :  Cas impossible 1")
      .m_toutes_les_zones_de_la_section.nombre();
}

vok_zone_generalisee* vok_get_pt_zone_section(std::string_view nom_section, int no_zone) {
  const vok_section& section = loc_section(nom_section, "VOK_Get_pt_zone_section : Cas impossible");
  return vok_cp_pointeur_zone(section.m_toutes_les_zones_de_la_section.consulter(no_zone));
}

void vok_activer_section(std::string_view nom_section, bool opt_sauf_precontrainte) {
  vok_section* section = vok_get_pt_section(nom_section);
  if (section == nullptr) return;
  const int n = section->get_numero_section_zn8();
  for (int i = 1; i <= section->m_toutes_les_zones_de_la_section.nombre(); ++i) {
    vok_zone* zone = vok_cp_zone(section->m_toutes_les_zones_de_la_section.consulter(i));
    if (zone == nullptr) continue;
    if (auto* p = dynamic_cast<vok_precontrainte*>(zone)) {
      if (opt_sauf_precontrainte || !p->m_les_cables.cree()) continue;
      for (int k = 1; k <= p->m_les_cables.nombre(); ++k)
        loc_activer(n, p->m_les_cables.consulter<vok_cable>(k).m_numero_zone_zn8);
    } else if (auto* c = dynamic_cast<vok_charpente*>(zone)) {
      if (!c->m_les_profils_charpente.cree()) continue;
      for (int k = 1; k <= c->m_les_profils_charpente.nombre(); ++k)
        loc_activer(n, c->m_les_profils_charpente.consulter<vok_profil>(k).m_numero_zone_zn8);
    } else {
      loc_activer(n, zone->get_numero_zone_zn8());
    }
  }
}

int vok_numero_cable_zn8(const vok_zone& zone, std::string_view nom_precontrainte, int numero_cable) {
  if (auto* p = dynamic_cast<const vok_precontrainte*>(&zone)) {
    vok_assert(p->get_nom_zone() == cadrer(nom_precontrainte, 32), " VOK_Numero_cable_ZN8 : Cas 2");
    for (int k = 1; p->m_les_cables.cree() && k <= p->m_les_cables.nombre(); ++k) {
      const vok_cable& cable = p->m_les_cables.consulter<vok_cable>(k);
      if (cable.m_numero_cable == numero_cable) return cable.m_numero_zone_zn8;
    }
    vok_assert(false, " VOK_Numero_cable_ZN8 : Cas impossible 1");
  }
  for (int k = 1; zone.m_les_zones.cree() && k <= zone.m_les_zones.nombre(); ++k) {
    const vok_zone* fille = vok_cp_zone(zone.m_les_zones.consulter(k));
    if (fille == nullptr) continue;
    const int n = vok_numero_cable_zn8(*fille, nom_precontrainte, numero_cable);
    if (est_renseigne_integer(n)) return n;
  }
  return vok_nr_integer;
}

vok_gestion_sollicitations_etat& vok_gestion_sollicitations() {
  static vok_gestion_sollicitations_etat etat;
  return etat;
}

void vok_gestion_sollicitations_reinitialiser() {
  vok_gestion_sollicitations() = vok_gestion_sollicitations_etat{};
}

bool vok_existe_sollicitations(std::string_view nom_section, std::string_view nom_sollicitations) {
  return vok_get_pt_sollicitations(nom_section, nom_sollicitations) != nullptr;
}

vok_sollicitations* vok_get_pt_sollicitations(std::string_view nom_section,
                                              std::string_view nom_sollicitations) {
  zal_vector& liste = vok_gestion_sollicitations().vok_mod_les_sollicitations;
  if (!liste.cree()) return nullptr;
  return get_pt_nom_sollicitations(liste, nom_section, nom_sollicitations);
}

int vok_get_nb_etats_limites_sollicitations(std::string_view nom_section,
                                            std::string_view nom_sollicitations) {
  return loc_sollicitations(nom_section, nom_sollicitations,
                            "Vok_Get_Nb_etats_limites_sollicitations : Cas impossible")
      .m_les_efforts_etat_limite.nombre();
}

void vok_get_situation_sollicitations(std::string_view nom_section, std::string_view nom_sollicitations,
                                      int no_etat_limite, std::string& label_situation,
                                      std::string& label_etat_limite) {
  vok_sollicitations& s = loc_sollicitations(nom_section, nom_sollicitations,
                                             "Vok_Get_situation_sollicitations : Cas impossible 1");
  const auto& bloc = s.m_les_efforts_etat_limite.consulter<vok_efforts_etat_limite>(no_etat_limite);
  label_situation = cadrer(bloc.m_label_situation, 32);
  label_etat_limite = cadrer(bloc.m_label_etat_limite, 32);
}

void vok_get_repere_chargement_sollicitations(std::string_view nom_section,
                                              std::string_view nom_sollicitations, double& y, double& z,
                                              double& alpha) {
  vok_sollicitations& s = loc_sollicitations(nom_section, nom_sollicitations,
                                             "Get_repere_chargement_sollicitations : Cas impossible");
  y = z = alpha = 0.0;
  if (s.m_type_repere == 2) {
    y = s.m_y;
    z = s.m_z;
    alpha = 1.5707963267948966 * s.m_alpha / 90.0;
  } else if (s.m_type_repere == 3) {
    vok_activer_section(nom_section);
    const std::array<double, 3> zero{0.0, 0.0, 0.0};
    double es = 0, iy = 0, iz = 0;
    zn8_statut ier_2{};
    zn8_caracteristiques_mecaniques(vok_get_numero_zn8_section(nom_section), zn8_par_etat_lim_brut, y, z,
                                    alpha, es, iy, iz, std::span<const double>(zero), ier_2);
  }
}

std::vector<vok_effort> vok_get_efforts_etat_limite_sollicitations_gq(
    std::string_view nom_section, std::string_view nom_sollicitations, int no_etat_limite) {
  vok_sollicitations& s = loc_sollicitations(
      nom_section, nom_sollicitations, "VOK_Get_efforts_etat_limite_sollicitations_GQ : Cas impossible");
  const auto& bloc = s.m_les_efforts_etat_limite.consulter<vok_efforts_etat_limite>(no_etat_limite);
  std::vector<const vok_effort*> g, q;
  std::vector<vok_effort> resultat;
  for (int i = 1; bloc.m_les_efforts.cree() && i <= bloc.m_les_efforts.nombre(); ++i) {
    const vok_effort& e = bloc.m_les_efforts.consulter<vok_effort>(i);
    const std::string_view label = sans_blancs_fin(e.m_label_effort);
    if (label == "GQ") resultat.push_back(e);
    if (label == "G") g.push_back(&e);
    if (label == "Q") q.push_back(&e);
  }
  vok_assert(!g.empty() || !resultat.empty(),
             "VOK_Get_efforts_etat_limite_sollicitations_GQ : Cas impossible");
  const std::array<double, 2> fg = loc_facteurs(s, bloc, "G");
  const std::array<double, 2> fq = loc_facteurs(s, bloc, "Q");
  const int ng = fg[0] == fg[1] ? 1 : 2;
  const int nq = fq[0] == fq[1] ? 1 : 2;
  const std::string suite = " - " + std::string(sans_blancs_fin(bloc.m_label_etat_limite)) + "-" +
                            std::string(sans_blancs_fin(bloc.m_label_situation));
  auto suffixe = [](int n, int i) { return n == 1 ? "" : (i == 0 ? "_max" : "_min"); };
  for (const vok_effort* eg : g) {
    for (int ig = 0; ig < ng; ++ig) {
      const std::size_t qmax = q.empty() ? 1 : q.size();
      for (std::size_t k = 0; k < qmax; ++k) {
        for (int iq = 0; iq < nq; ++iq) {
          vok_effort c;
          const double a = fg[static_cast<std::size_t>(ig)], b = fq[static_cast<std::size_t>(iq)];
          std::string titre = std::string(sans_blancs_fin(eg->m_titre)) + suffixe(ng, ig);
          c.m_n = a * eg->m_n;
          c.m_my = a * eg->m_my;
          c.m_mz = a * eg->m_mz;
          if (!q.empty()) {
            c.m_n += b * q[k]->m_n;
            c.m_my += b * q[k]->m_my;
            c.m_mz += b * q[k]->m_mz;
            titre += " + " + std::string(sans_blancs_fin(q[k]->m_titre)) + suffixe(nq, iq);
          }
          c.m_titre = cadrer(titre + suite, 160);
          c.m_label_effort = cadrer("GQ", 32);
          c.m_nom_section = eg->m_nom_section;
          resultat.push_back(c);
        }
      }
    }
  }
  return resultat;
}
