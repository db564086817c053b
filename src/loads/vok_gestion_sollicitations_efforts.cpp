// The frame changes of the efforts, and the raw and weighted effort lists of a load set's
// blocks.
#include "loads/vok_gestion_sollicitations.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "base/chaines.h"
#include "domain/vok_acces_enregistrement.h"
#include "domain/vok_classe_etat_limite.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilitaires.h"
#include "kernel/zn8_calculs.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_par_parametres.h"
#include "loads/vok_gestion_sollicitations_interne.h"
#include "reader/and_lire.h"
#include "section/vok_gestion_section.h"

// ---------------------------------------------------------------------------------
// Look-ups of the lists

namespace {

/// Block `no_etat_limite` of the load set: beyond the blocks gives `message_2`, another
/// record `message_3`.
const vok_efforts_etat_limite& loc_bloc(const vok_sollicitations& s, int no_etat_limite,
                                        std::string_view message_2, std::string_view message_3) {
  // Blocks are numbered from 1. The range is checked before the read, so consulter does not
  // receive a number outside the list.
  vok_assert(no_etat_limite >= 1 && no_etat_limite <= s.m_les_efforts_etat_limite.nombre(), message_2);
  // The pointer form of dynamic_cast gives null for a record of another type, which leads to
  // message_3 instead of an exception.
  const auto* bloc = dynamic_cast<const vok_efforts_etat_limite*>(
      &s.m_les_efforts_etat_limite.consulter(no_etat_limite));
  vok_assert(bloc != nullptr, message_3);
  return *bloc;
}

/// The factor pair of a one-letter label in the block: 1 and 1 in a weighted block.
std::array<double, 2> loc_facteurs(std::string_view nom_section, std::string_view nom_sollicitations,
                                   int no_etat_limite, std::string_view label_etat_limite,
                                   std::string_view label_situation, std::string_view label_effort) {
  // A weighted block must not be weighted a second time. Equal factors also make
  // loc_nombre_facteurs return 1, so its efforts come out once and without a suffix.
  if (vok_est_etat_limite_pondere(nom_section, nom_sollicitations, no_etat_limite)) return {1.0, 1.0};
  return vok_get_ponderation_efforts(nom_section, nom_sollicitations, label_etat_limite, label_situation,
                                     label_effort);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Loading frames

std::array<double, 3> vok_efforts_nouveau_repere(const std::array<double, 3>& efforts_ancien_repere,
                                                 const std::array<double, 3>& nouveau_repere) {
  // The triples are N, My, Mz and y0, z0, alpha, with alpha in radians as std::cos and std::sin
  // expect. N is the same in both frames.
  const auto [n, my, mz] = efforts_ancien_repere;
  const auto [y0, z0, alpha] = nouveau_repere;
  const double c = std::cos(alpha);
  const double s = std::sin(alpha);
  // Moments carried to the new origin, then turned by alpha.
  const double my_t = my - n * z0;
  const double mz_t = mz + n * y0;
  // With N = 2, no moments, y0 = 0 and z0 = 0.5, my_t is 0 - 2*0.5 = -1. An alpha of 0 then gives
  // {2, -1, 0}, and a quarter turn gives {2, 0, 1}.
  return {n, my_t * c + mz_t * s, mz_t * c - my_t * s};
}

// Inverse of vok_efforts_nouveau_repere for the same frame triple, so a change to the signs in one
// must be mirrored in the other. With z0 = 0.5, y0 = 0 and alpha = 0, {2, -1, 0} returns to {2, 0,
// 0}.
std::array<double, 3> vok_efforts_ancien_repere(const std::array<double, 3>& efforts_nouveau_repere,
                                                const std::array<double, 3>& nouveau_repere) {
  const auto [n, my, mz] = efforts_nouveau_repere;
  const auto [y0, z0, alpha] = nouveau_repere;
  const double c = std::cos(alpha);
  const double s = std::sin(alpha);
  // The rotation is undone first because y0 and z0 are measured along the unturned axes: the
  // moments must be back on those axes before the terms in N are added.
  const double my_r = my * c - mz * s;
  const double mz_r = my * s + mz * c;
  return {n, my_r + n * z0, mz_r - n * y0};
}

// Rewrites the components in place, from the frame the effort was typed in to the frame of the
// load set. The target frame comes from the shared module state, which must already describe the
// right load set. Nothing in the effort records the change, so a second call would convert it
// again.
void vok_calcul_efforts_en_repere_sollicitations(std::string_view nom_section, vok_effort& l_effort) {
  const vok_gestion_sollicitations_etat& g = vok_gestion_sollicitations();
  std::array<double, 3> repere_sollicitations = {0.0, 0.0, 0.0};
  switch (g.vok_mod_type_repere) {
    // The geometric frame keeps the zero origin and angle, which makes the second conversion below
    // an identity.
    case 1: break;
    case 2: repere_sollicitations = g.vok_mod_repere_defini; break;
    case 3: repere_sollicitations = vok_get_repere_brut_section(nom_section); break;
    default: vok_assert(false, "Vok_Calcul_efforts_en_repere_sollicitations : Cas impossible");
  }
  std::array<double, 3> repere_effort{};
  // The special name is compared in its padded form: 26 characters followed by 6 blanks.
  if (l_effort.m_nom_zone_repere_brut == loc_label(loc_repere_zones_activees)) {
    // The active zones are read through the phase pointer, so the phase must be attached to the
    // effort before this call.
    vok_assert(l_effort.m_pt_phase_courante != nullptr,
               "Vok_Calcul_efforts_en_repere_sollicitations : Cas impossible 2");
    repere_effort = vok_get_repere_brut_section(nom_section, std::nullopt,
                                                &l_effort.m_pt_phase_courante->m_les_noms_zones_actives);
  } else {
    repere_effort = vok_get_repere_brut_section(nom_section, l_effort.m_nom_zone_repere_brut);
  }
  // The geometric frame is the common step: the typed frame is undone here, then the target frame
  // is applied to the result.
  const std::array<double, 3> geometriques =
      vok_efforts_ancien_repere({l_effort.m_n, l_effort.m_my, l_effort.m_mz}, repere_effort);
  const std::array<double, 3> convertis =
      vok_efforts_nouveau_repere(geometriques, repere_sollicitations);
  l_effort.m_n = convertis[0];
  l_effort.m_my = convertis[1];
  l_effort.m_mz = convertis[2];
}

void vok_get_repere_chargement_sollicitations(std::string_view nom_section,
                                              std::string_view nom_sollicitations, double& y, double& z,
                                              double& alpha) {
  const vok_sollicitations& s = loc_sollicitations(
      nom_section, nom_sollicitations, "Get_repere_chargement_sollicitations : Cas impossible");
  // The outputs are zeroed first, so a geometric frame, which enters neither branch, returns the
  // geometric origin without rotation.
  y = 0.0;
  z = 0.0;
  alpha = 0.0;
  if (s.m_type_repere == 3) {
    // The mechanical properties call also fills these three values; only y, z and alpha go back to
    // the caller.
    double e_sx = 0.0, e_iy = 0.0, e_iz = 0.0;
    const double zero[3] = {0.0, 0.0, 0.0};
    zn8_statut ier_2{};
    zn8_caracteristiques_mecaniques(vok_get_numero_zn8_section(nom_section), zn8_par_etat_lim_brut, y, z,
                                    alpha, e_sx, e_iy, e_iz, std::span<const double>(zero), ier_2);
  } else if (s.m_type_repere == 2) {
    y = s.m_y;
    z = s.m_z;
    // Degrees to radians, as pi/2 times the angle over 90: 45 gives about 0.785. The frame
    // functions above take the angle in this unit.
    alpha = 1.5707963267948966 * s.m_alpha / 90.0;
  }
}

// ---------------------------------------------------------------------------------
// Raw and weighted effort lists

std::vector<const vok_effort*> loc_efforts_retenus(std::string_view nom_section,
                                                   std::string_view nom_sollicitations,
                                                   int no_etat_limite, std::string_view label_effort,
                                                   std::optional<int> opt_no_phase) {
  const int phase = opt_no_phase.value_or(1);
  const vok_sollicitations& s =
      loc_sollicitations(nom_section, nom_sollicitations,
                         "Vok_Get_Nb_efforts_etat_limite_sollicitations : Cas impossible 1");
  const vok_efforts_etat_limite& bloc =
      loc_bloc(s, no_etat_limite, "Vok_Get_Nb_efforts_etat_limite_sollicitations : Cas impossible 2",
               "Vok_Get_Nb_efforts_etat_limite_sollicitations : Cas impossible 3");
  // Labels are compared in their padded form, so the requested one is padded once before the loop.
  // "G" then matches "G" alone and does not pick up "GP".
  const std::string label = loc_label(label_effort);
  std::vector<const vok_effort*> efforts;
  for (int i = 1; i <= bloc.m_les_efforts.nombre(); ++i) {
    const vok_effort& effort = vok_pt_enregistrement<vok_effort>(
        bloc.m_les_efforts.consulter(i),
        "Vok_Get_Nb_efforts_etat_limite_sollicitations : Cas impossible 4");
    // The addresses point into the records of the load set, so the result must not be kept after
    // that load set changes.
    if (effort.m_numero_phase == phase && effort.m_label_effort == label) efforts.push_back(&effort);
  }
  return efforts;
}

// Only the fields listed here are copied; others, such as the phase number and the frame zone,
// keep the values of a new vok_effort. The source must not be an element of `efforts`, because
// emplace_back may move the elements and leave the reference dangling.
void loc_ajouter_copie(std::vector<vok_effort>& efforts, const vok_effort& source) {
  vok_effort& e = efforts.emplace_back();
  e.m_titre = source.m_titre;
  e.m_nom_section = source.m_nom_section;
  e.m_label_effort = source.m_label_effort;
  e.m_n = source.m_n;
  e.m_my = source.m_my;
  e.m_mz = source.m_mz;
  // A factor of 1 keeps the tensions as they are and only gives the list its new label.
  e.m_les_tensions = loc_tensions(source.m_les_tensions, "m_les_tensions_1", 1.0);
}

int vok_get_nb_efforts_etat_limite_sollicitations(std::string_view nom_section,
                                                  std::string_view nom_sollicitations,
                                                  int no_etat_limite, std::string_view label_effort,
                                                  std::optional<int> opt_no_phase) {
  // Counts the same selection that the list function copies, so the two cannot disagree on phase
  // or label.
  return static_cast<int>(
      loc_efforts_retenus(nom_section, nom_sollicitations, no_etat_limite, label_effort, opt_no_phase)
          .size());
}

std::vector<vok_effort> vok_get_efforts_etat_limite_sollicitations(std::string_view nom_section,
                                                                   std::string_view nom_sollicitations,
                                                                   int no_etat_limite,
                                                                   std::string_view label_effort,
                                                                   std::optional<int> opt_no_phase) {
  std::vector<vok_effort> efforts;
  const std::vector<const vok_effort*> sources =
      loc_efforts_retenus(nom_section, nom_sollicitations, no_etat_limite, label_effort, opt_no_phase);
  efforts.reserve(sources.size());
  for (const vok_effort* source : sources) loc_ajouter_copie(efforts, *source);
  return efforts;
}

int vok_get_nb_efforts_etat_limite_sollicitations_ponderes(std::string_view nom_section,
                                                           std::string_view nom_sollicitations,
                                                           int no_etat_limite,
                                                           std::string_view label_effort,
                                                           std::optional<int> opt_no_phase) {
  std::string label_situation;
  std::string label_etat_limite;
  // The two labels are read first because the factor look-up below is keyed on them.
  vok_get_situation_sollicitations(nom_section, nom_sollicitations, no_etat_limite, label_situation,
                                   label_etat_limite);
  const int nombre = vok_get_nb_efforts_etat_limite_sollicitations(
      nom_section, nom_sollicitations, no_etat_limite, label_effort, opt_no_phase);
  const std::array<double, 2> f =
      loc_facteurs(nom_section, nom_sollicitations, no_etat_limite, label_etat_limite, label_situation,
                   sans_blancs_fin(label_effort));
  // Three efforts with factors 1.35 and 1.0 count as 3*2 = 6; with equal factors they count as 3.
  return nombre * loc_nombre_facteurs(f);
}

std::vector<vok_effort> vok_get_efforts_etat_limite_sollicitations_ponderes(
    std::string_view nom_section, std::string_view nom_sollicitations, int no_etat_limite,
    std::string_view label_effort, std::optional<int> opt_no_phase) {
  std::string label_situation;
  std::string label_etat_limite;
  vok_get_situation_sollicitations(nom_section, nom_sollicitations, no_etat_limite, label_situation,
                                   label_etat_limite);
  // Each raw effort is read once per factor, so the stored records are used directly and stay
  // unweighted.
  const std::vector<const vok_effort*> bruts =
      loc_efforts_retenus(nom_section, nom_sollicitations, no_etat_limite, label_effort, opt_no_phase);
  const std::array<double, 2> f =
      loc_facteurs(nom_section, nom_sollicitations, no_etat_limite, label_etat_limite, label_situation,
                   sans_blancs_fin(label_effort));
  const int nf = loc_nombre_facteurs(f);
  std::vector<vok_effort> efforts;
  efforts.reserve(bruts.size() * static_cast<std::size_t>(nf));
  for (const vok_effort* brut : bruts) {
    // An effort gives its "_max" result, then its "_min" one, before the next effort starts: N = 2
    // with factors 1.35 and 1.0 gives 2.7, then 2.0.
    for (int i = 0; i < nf; ++i) {
      const double a = f[static_cast<std::size_t>(i)];
      vok_effort& e = efforts.emplace_back();
      // With no second effort the combination is a plain scaling by a, and the 0.0 has no effect.
      loc_combiner(e, a, *brut, 0.0, nullptr);
      e.m_label_effort = loc_label(label_effort);
      e.m_nom_section = brut->m_nom_section;
      e.m_titre.clear();
      // The number of factors decides whether there is a suffix, and i only which one. The limit
      // state and situation must follow it, since loc_finir_titre also fixes the final length.
      loc_ajouter_titre_pondere(e.m_titre, *brut, nf, i);
      loc_finir_titre(e.m_titre, label_etat_limite, label_situation);
      // The tensions take the same factor as N, My and Mz, so the effort and its cables stay at
      // the same level of weighting.
      e.m_les_tensions = loc_tensions(brut->m_les_tensions, "m_les_tensions_2", a);
    }
  }
  return efforts;
}
