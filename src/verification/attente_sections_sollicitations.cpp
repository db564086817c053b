// Stand-in, to be deleted once the load-set queries are on main.
#include "verification/attente_sections_sollicitations.h"

#include "base/chaines.h"
#include "domain/vok_classe_situation_materiau.h"
#include "driver/vok_erreurs.h"
#include "section/vok_gestion_section.h"

namespace {

// Finds a load set that must exist: the run stops with the caller's message otherwise, so the
// reference returned is never null. It points into the shared list, not to a copy.
vok_sollicitations& loc_sollicitations(std::string_view nom_section, std::string_view nom_sollicitations,
                                       std::string_view message) {
  vok_sollicitations* s = vok_get_pt_sollicitations(nom_section, nom_sollicitations);
  vok_assert(s != nullptr, message);
  return *s;
}

// The unfavourable and favourable factors of the effort kind `g` ("G", "P" or "Q") of a
// block: 1 and 1 for a weighted block; else the load set's own where it gives them, the
// defaults of the limit state elsewhere.
std::array<double, 2> loc_facteurs(const vok_sollicitations& s, const vok_efforts_etat_limite& bloc,
                                   std::string_view g) {
  // A weighted block already contains its factors, and applying them again would count them twice.
  if (bloc.m_etat_limite_pondere) return {1.0, 1.0};
  std::array<double, 2> f{};
  for (int i = 0; i < 2; ++i) {
    // The label is the kind followed by 1 or 2, for example G1 for the unfavourable factor and G2
    // for the favourable one.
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

vok_gestion_sollicitations_etat& vok_gestion_sollicitations() {
  // Built at the first call and shared by all the functions here; the reset assigns a fresh state
  // to the same object.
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
  // A list that was not created yet is treated as holding no load set, so the existence test
  // answers false instead of failing.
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
  // The block number counts from 1, up to the number returned by
  // vok_get_nb_etats_limites_sollicitations.
  const auto& bloc = s.m_les_efforts_etat_limite.consulter<vok_efforts_etat_limite>(no_etat_limite);
  label_situation = cadrer(bloc.m_label_situation, 32);
  label_etat_limite = cadrer(bloc.m_label_etat_limite, 32);
}

void vok_get_repere_chargement_sollicitations(std::string_view nom_section,
                                              std::string_view nom_sollicitations, double& y, double& z,
                                              double& alpha) {
  vok_sollicitations& s = loc_sollicitations(nom_section, nom_sollicitations,
                                             "Get_repere_chargement_sollicitations : Cas impossible");
  // Zeros are the answer for a frame type other than 2 and 3, so the outputs never keep the
  // caller's earlier values.
  y = z = alpha = 0.0;
  if (s.m_type_repere == 2) {
    y = s.m_y;
    z = s.m_z;
    // Half pi over 90 turns degrees into radians: 45 gives about 0.785. The angle of type 3 is
    // passed on without conversion.
    alpha = 1.5707963267948966 * s.m_alpha / 90.0;
  } else if (s.m_type_repere == 3) {
    const std::array<double, 3> repere = vok_get_repere_brut_section(nom_section);
    y = repere[0];
    z = repere[1];
    alpha = repere[2];
  }
}

// Returns the combinations ready for use: efforts already labelled GQ come first, unchanged, then
// each G is combined with each Q under every distinct factor. Two G and three Q with two factors
// each add 2 x 2 x 3 x 2 = 24 results.
std::vector<vok_effort> vok_get_efforts_etat_limite_sollicitations_gq(
    std::string_view nom_section, std::string_view nom_sollicitations, int no_etat_limite) {
  vok_sollicitations& s = loc_sollicitations(
      nom_section, nom_sollicitations, "VOK_Get_efforts_etat_limite_sollicitations_GQ : Cas impossible");
  const auto& bloc = s.m_les_efforts_etat_limite.consulter<vok_efforts_etat_limite>(no_etat_limite);
  // These pointers refer to records of the block, which stays unmodified while they are in use.
  std::vector<const vok_effort*> g, q;
  std::vector<vok_effort> resultat;
  // The list may not have been created, so that is tested before its size is asked for.
  for (int i = 1; bloc.m_les_efforts.cree() && i <= bloc.m_les_efforts.nombre(); ++i) {
    const vok_effort& e = bloc.m_les_efforts.consulter<vok_effort>(i);
    // Labels are stored padded with blanks, which must be cut for the comparisons to succeed.
    const std::string_view label = sans_blancs_fin(e.m_label_effort);
    if (label == "GQ") resultat.push_back(e);
    if (label == "G") g.push_back(&e);
    if (label == "Q") q.push_back(&e);
  }
  vok_assert(!g.empty() || !resultat.empty(),
             "VOK_Get_efforts_etat_limite_sollicitations_GQ : Cas impossible");
  const std::array<double, 2> fg = loc_facteurs(s, bloc, "G");
  const std::array<double, 2> fq = loc_facteurs(s, bloc, "Q");
  // Equal factors would give the same combination twice, so they count as one case. The title then
  // carries no suffix; otherwise _max marks the first factor and _min the second.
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
          // The loop on k takes one turn even without any Q, so this test protects the access to
          // q[k] and leaves G alone in the result.
          if (!q.empty()) {
            // With factors 1.35 and 1.5, a G of 100 and a Q of 40 give 135 + 60 = 195. The moments
            // follow the same sum.
            c.m_n += b * q[k]->m_n;
            c.m_my += b * q[k]->m_my;
            c.m_mz += b * q[k]->m_mz;
            titre += " + " + std::string(sans_blancs_fin(q[k]->m_titre)) + suffixe(nq, iq);
          }
          c.m_titre = cadrer(titre + suite, 160);
          // The result carries the same label as the efforts taken over unchanged, so the caller
          // can treat both alike.
          c.m_label_effort = cadrer("GQ", 32);
          c.m_nom_section = eg->m_nom_section;
          resultat.push_back(c);
        }
      }
    }
  }
  return resultat;
}
