// The designed steel: its change from one pass to the next, its envelope over the load
// sets, and its write-back into the explicit and the automatic bar zones.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "design/vok_gestion_dimensionnement.h"
#include "domain/vok_classe_nom.h"
#include "domain/vok_classe_selection_acier.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"
#include "kernel/zn8_calculs.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_par_parametres.h"
#include "kernel/zn8_zones.h"
#include "report/utl_02_ecriture_resu.h"
#include "section/vok_gestion_section.h"
#include "section/vok_gestion_zone.h"

namespace {

// pi / 4 as a single-precision constant: the diameter of an explicit zone is found with it.
constexpr double pi_sur_4_simple = 0.7853981852531433;

// Entry k of a vector of fill coefficients.
double loc_coefficient(const zal_vector& v, int k) { return v.consulter<vok_double>(k).m_double; }

// The whole cm2 the envelope lists for designable zone k of `aire` (m2): the largest listed
// over the load sets.
int loc_cm2_enveloppe(int k, double aire) {
  // Zone k counts from 1 while the vector counts from 0. A zone the envelope has not reached falls
  // back to its own area, rounded up to whole cm2.
  const std::vector<int>& e = vok_gestion_dimensionnement().cm2_listes_enveloppe;
  return static_cast<std::size_t>(k) <= e.size() ? e[k - 1] : vok_aire_cm2_plafond(aire);
}

// Point count and matter proportion (area of one position, m2) of a kernel zone.
void loc_lire_zone(int num_section_zn8, int num_zone_zn8, int& nbre_pts, double& p_matiere) {
  zn8_statut ier_2{};
  zn8_lire_nbre_pts_zone(num_section_zn8, num_zone_zn8, nbre_pts, ier_2);
  zn8_lire_param_zone(num_section_zn8, num_zone_zn8, &p_matiere, nullptr, ier_2);
}

// A spacing (m) in whole mm, rounded up. A spacing read in single precision (0.15 is held
// as 0.150000006 m) is not a millimetre more: a thousandth of a millimetre is allowed for.
std::string loc_mm(double longueur) {
  if (!est_renseigne_double(longueur)) return vok_texte_entier(vok_nr_integer) + " mm";
  // Worked through: 0.150000006 m gives 150.000006 mm, less 0.001 is 149.999006, and the ceiling
  // is 150 where the bare value would give 151. A real excess survives: 0.1502 m still lists as
  // 151 mm.
  return vok_texte_entier(vok_entier_plafond(longueur * 1000.0 - 1e-3)) + " mm";
}

// The bullets of the bars chosen for an automatic zone.
void loc_ecrire_resultat(const vok_ferraillage& zone, const vok_selection_acier& acier, int nbre_pts,
                         double aire_placee) {
  utl_02_ecrire_puce("Label acier optimal          : " + acier.m_label_selection);
  utl_02_ecrire_puce("Nombre aciers places         : " + vok_chaine_numerique_entier(nbre_pts));
  utl_02_ecrire_puce(
      "section acier placee         : " + vok_texte_entier(vok_aire_cm2_plafond(aire_placee)) + " cm2");
  // The spacings are read from the zone at the moment of the call, so a zone that is laid out
  // again must be changed before its bullets are written.
  utl_02_ecrire_puce("Espacement max effectif      : " + loc_mm(zone.m_espacement_max_effectif));
  utl_02_ecrire_puce("Espacement min effectif      : " + loc_mm(zone.m_espacement_min_effectif));
  utl_02_ecrire_puce("Espacement moyen effectif    : " + loc_mm(zone.m_espacement_moyen_effectif));
}

}  // namespace

// Rounds up to an int: 2.1 gives 3 and -2.1 gives -2. A value that is not set, or has no int to
// hold it, comes back as vok_nr_integer, which callers print or test like any other unset integer.
int vok_entier_plafond(double valeur) {
  if (!est_renseigne_double(valeur)) return vok_nr_integer;
  const double v = std::ceil(valeur);
  // The comparison is negated so that NaN, which fails both tests, is refused along with the
  // infinities. Converting such a value to int would be undefined behaviour.
  if (!(v > INT_MIN && v < INT_MAX)) return vok_nr_integer;
  return static_cast<int>(v);
}

// Returns the root of the summed squares of each zone's change in steel area, in m2: two zones
// changing by 3 and 4 cm2 give 5 cm2, that is 0.0005. It also stores the current coefficients as
// the previous ones, so a second call on the same pass returns 0. The current vector must already
// hold an entry for each designable zone.
double vok_variation_quantite_acier(std::string_view nom_section) {
  vok_gestion_dimensionnement_etat& g = vok_gestion_dimensionnement();
  zal_vector& precedente = g.vok_mod_rem_zone_dim_sollicitation_ite_precedente;
  const int num_section_zn8 = vok_get_numero_zn8_section(nom_section);
  double s = 0.0;
  int k = 0;
  for (vok_ferraillage* zone : vok_get_zones_dimensionnables(nom_section)) {
    // k is the rank in the list of designable zones, not the kernel's zone number. The coefficient
    // vectors are indexed by it, so the list must keep its order from one pass to the next.
    ++k;
    int nbre_pts = 0;
    double p_matiere = 0.0;
    loc_lire_zone(num_section_zn8, zone->get_numero_zone_zn8(), nbre_pts, p_matiere);
    vok_double c;
    c.m_double = loc_coefficient(g.vok_mod_rem_zone_dim_sollicitation_ite_courante, k);
    double c_precedent = 0.0;
    // On the first pass there is no earlier coefficient: the entry is appended and the previous
    // value stays 0, so the zone's whole steel counts as change.
    if (precedente.nombre() < k) {
      precedente.ajouter(c);
    } else {
      // The old value is read before it is overwritten; the other way round, the change would be
      // nil.
      c_precedent = loc_coefficient(precedente, k);
      precedente.remplacer(k, c);
    }
    // The fill coefficient scales the area of one position: from 0.4 to 0.6 on 10 positions of
    // 0.0005 m2 is a change of 0.001 m2.
    const double d = nbre_pts * ((c.m_double - c_precedent) * p_matiere);
    s += d * d;
  }
  return std::sqrt(s);
}

// Tells whether the pass under way is the last, either because the iteration limit is reached or
// because the steel has settled. It measures the change as vok_variation_quantite_acier does, but
// takes the new coefficients from the kernel and leaves the stored previous ones untouched, so
// asking has no effect on the iteration.
bool vok_passe_derniere(std::string_view nom_section) {
  const vok_gestion_dimensionnement_etat& g = vok_gestion_dimensionnement();
  if (g.dim_glo_iteration >= g.dim_glo_nb_iterations) return true;
  // Below the limit, an even pass is never the last, however small its change; only odd passes go
  // on to the measurement.
  if (g.dim_glo_iteration % 2 == 0) return false;
  const zal_vector& precedente = g.vok_mod_rem_zone_dim_sollicitation_ite_precedente;
  const int num_section_zn8 = vok_get_numero_zn8_section(nom_section);
  double s = 0.0;
  int k = 0;
  for (vok_ferraillage* zone : vok_get_zones_dimensionnables(nom_section)) {
    ++k;
    int nbre_pts = 0;
    double p_matiere = 0.0, c = 0.0;
    loc_lire_zone(num_section_zn8, zone->get_numero_zone_zn8(), nbre_pts, p_matiere);
    zn8_statut ier_2{};
    zn8_lire_c_remplissage(num_section_zn8, zone->get_numero_zone_zn8(), c, ier_2);
    const double c_precedent = precedente.nombre() < k ? 0.0 : loc_coefficient(precedente, k);
    const double d = nbre_pts * ((c - c_precedent) * p_matiere);
    s += d * d;
  }
  // Areas are in m2, so the factor 10000 gives cm2 and the threshold is 1 cm2 over the section:
  // 0.00009 m2 (0.9) ends the passes, 0.00012 m2 (1.2) does not.
  return std::fabs(std::sqrt(s) * 10000.0) < 1.0;
}

// Adds the figures zone by zone through vok_cm2_liste, the function the envelope also uses,
// instead of converting one summed area, so the total agrees with the listed zones.
double vok_aire_totale_listee_cm2(std::string_view nom_section) {
  const zal_vector& courante =
      vok_gestion_dimensionnement().vok_mod_rem_zone_dim_sollicitation_ite_courante;
  const int num_section_zn8 = vok_get_numero_zn8_section(nom_section);
  double total = 0.0;
  int k = 0;
  for (vok_ferraillage* zone : vok_get_zones_dimensionnables(nom_section)) {
    ++k;
    // Leaving the loop is enough, since k only grows and the later zones have no entry either.
    if (courante.nombre() < k) break;  // no listing of this zone yet
    int nbre_pts = 0;
    double p_matiere = 0.0;
    loc_lire_zone(num_section_zn8, zone->get_numero_zone_zn8(), nbre_pts, p_matiere);
    total += vok_cm2_liste(k, nbre_pts, loc_coefficient(courante, k), p_matiere);
  }
  return total;
}

// Meant to run once the kernel holds the coefficients designed for a load set, because it reads
// them from there. Each call can only raise the envelope: 0.30, then 0.45, then 0.40 leaves 0.45.
// The whole cm2 are enveloped separately, so the figure reported is one that was listed and not
// one recomputed from the largest coefficient.
void vok_envelopper_aciers_dimensionnes_toutes_sollicitations(std::string_view nom_section) {
  vok_gestion_dimensionnement_etat& g = vok_gestion_dimensionnement();
  zal_vector& enveloppe = g.vok_mod_rem_zone_dim_toutes_sollicitations;
  const int num_section_zn8 = vok_get_numero_zn8_section(nom_section);
  int k = 0;
  for (vok_ferraillage* zone : vok_get_zones_dimensionnables(nom_section)) {
    ++k;
    vok_double c;
    zn8_statut ier_2{};
    zn8_lire_c_remplissage(num_section_zn8, zone->get_numero_zone_zn8(), c.m_double, ier_2);
    int nbre_pts = 0;
    double p_matiere = 0.0;
    loc_lire_zone(num_section_zn8, zone->get_numero_zone_zn8(), nbre_pts, p_matiere);
    const int cm2 = vok_cm2_liste(k, nbre_pts, c.m_double, p_matiere);
    // Growing the vector keeps the earlier zones and adds zeros, so the maximum below takes the
    // first load set's figure as it is.
    if (g.cm2_listes_enveloppe.size() < static_cast<std::size_t>(k)) g.cm2_listes_enveloppe.resize(k, 0);
    g.cm2_listes_enveloppe[k - 1] = std::max(g.cm2_listes_enveloppe[k - 1], cm2);
    if (enveloppe.nombre() < k) {
      enveloppe.ajouter(c);
    } else {
      c.m_double = std::fmax(c.m_double, loc_coefficient(enveloppe, k));
      enveloppe.remplacer(k, c);
    }
  }
}

// Gives explicit zones (type 1) their envelope steel and the smallest bar diameter that supplies
// it. The envelope must already have an entry for each designable zone.
void vok_affecter_aciers_dimensionnes(std::string_view nom_section, int num_section_zn8) {
  const zal_vector& enveloppe = vok_gestion_dimensionnement().vok_mod_rem_zone_dim_toutes_sollicitations;
  bool chapitre = false;
  int k = 0;
  for (vok_ferraillage* zone : vok_get_zones_dimensionnables(nom_section)) {
    ++k;
    // The skip comes after k has advanced: zones of other types use up a rank too, and the
    // envelope would otherwise be read for the wrong zone.
    if (zone->m_type_ferraillage != 1) continue;
    if (!chapitre) {
      utl_02_ecrire_titre("Dimensionnement enveloppe du ferraillage explicite", 2);
      utl_02_debut_puce();
      chapitre = true;
    }
    const int num_zone_zn8 = zone->get_numero_zone_zn8();
    const double c = loc_coefficient(enveloppe, k);
    zn8_statut ier_2{};
    // The kernel may still hold the coefficient of the last load set designed; the envelope value
    // replaces it.
    zn8_fixer_c_remplissage(num_section_zn8, num_zone_zn8, c, ier_2);
    int nbre_pts = 0;
    double p_matiere = 0.0;
    loc_lire_zone(num_section_zn8, num_zone_zn8, nbre_pts, p_matiere);
    const double aire = vok_aire_acier_dimensionnee(nbre_pts, c, p_matiere);
    // Solves pi/4 d2 = area of one position. With 0.000491 m2 filled at 0.5, d is about 0.01768 m,
    // listed as 18 mm.
    const double diametre = std::sqrt(p_matiere * c / pi_sur_4_simple);
    const int diametre_mm = aire == 0.0 ? 0 : vok_entier_plafond(diametre * 1000.0);
    utl_02_ecrire_puce(
        "Ferraillage : " + chaine_sans_blancs_fin(zone->get_nom_zone()) +
        " - Section d'acier totale necessaire: " + vok_texte_entier(loc_cm2_enveloppe(k, aire)) +
        "cm2 - diametre minimal:" + vok_texte_entier(diametre_mm) + "mm");
    // The zone keeps the rounded diameter, in metres (0.018 in that example), so it matches the
    // note.
    zone->m_diametre_zone = diametre_mm / 1000.0;
  }
  if (chapitre) utl_02_fin_puce();
}

// Chooses real bars for each designable zone that is not explicit, and reports the total placed.
// One zone that breaks its spacings makes the success flag false, but the remaining zones are
// still processed. With no such zone, success stays true and presence_automatique false, so
// callers need both flags.
void vok_ajuster_ferraillages_automatiques(std::string_view nom_section, int num_section_zn8,
                                           bool& reussite_ajustement_ferraillage,
                                           bool& presence_automatique) {
  // The gross area, before any zone changes.
  const std::array<double, 3> deformation_nulle{0.0, 0.0, 0.0};
  double yg = 0, zg = 0, alpha = 0, e_sx = 0, e_iy = 0, e_iz = 0;
  zn8_statut ier_2{};
  // Has to precede the loop, which rewrites the steel of the kernel zones; e_sx is the divisor of
  // the percentage at the end.
  zn8_caracteristiques_mecaniques(num_section_zn8, zn8_par_etat_lim_brut, yg, zg, alpha, e_sx, e_iy,
                                  e_iz, std::span<const double>(deformation_nulle), ier_2);

  const zal_vector& enveloppe = vok_gestion_dimensionnement().vok_mod_rem_zone_dim_toutes_sollicitations;
  presence_automatique = false;
  reussite_ajustement_ferraillage = true;
  double total = 0.0;
  int k = 0;
  for (vok_ferraillage* zone : vok_get_zones_dimensionnables(nom_section)) {
    ++k;
    if (zone->m_type_ferraillage == 1) continue;
    if (!presence_automatique) {
      utl_02_ecrire_titre("Dimensionnement enveloppe du ferraillage automatique", 2);
      utl_02_debut_puce();
      utl_02_ecrire_puce("Dimensionnement enveloppe");
      utl_02_debut_puce();
      presence_automatique = true;
    }
    const int num_zone_zn8 = zone->get_numero_zone_zn8();
    const double c = loc_coefficient(enveloppe, k);
    int nbre_pts = 0;
    double p_matiere = 0.0;
    loc_lire_zone(num_section_zn8, num_zone_zn8, nbre_pts, p_matiere);
    const double aire_necessaire = vok_aire_acier_dimensionnee(nbre_pts, c, p_matiere);

    utl_02_ecrire_puce("Ferraillage: " + chaine_sans_blancs_fin(zone->get_nom_zone()));
    utl_02_debut_puce();
    utl_02_ecrire_puce("Section acier necessaire     : " +
                       vok_texte_entier(loc_cm2_enveloppe(k, aire_necessaire)) + " cm2");
    bool ferraillage_ajuste = false;
    double aire_effective = 0.0;
    vok_ajuster_ferraillage_automatique(*zone, num_section_zn8, num_zone_zn8, aire_necessaire,
                                        ferraillage_ajuste, aire_effective);
    // Adds the area placed, not the area required, so the final percentage describes the bars
    // actually chosen.
    total += aire_effective;
    if (ferraillage_ajuste) {
      utl_02_ecrire_puce("Ajustement du ferraillage : Effectue");
    } else {
      utl_02_ecrire_puce(
          "Ajustement du ferraillage  :  effectue mais sans respecter les espacements specifies "
          "(modifiez vos parametres de ferraillage)");
      reussite_ajustement_ferraillage = false;
    }
    utl_02_fin_puce();
  }
  // Nothing was opened in the note in this case, so there is no list to close.
  if (!presence_automatique) return;
  utl_02_fin_puce();
  utl_02_ecrire_puce(reussite_ajustement_ferraillage
                         ? "Resultat final dimensionnement automatique : Effectue"
                         : "Resultat final dimensionnement automatique : Effectue avec non respect des "
                           "espacements specifies");
  // Rounded up to a whole percent: 0.012 m2 of steel in 1 m2 is 1.2 and prints as 2%.
  utl_02_ecrire_puce("Pourcentage de Ferraillage total : " +
                     vok_texte_entier(vok_entier_plafond(total * 100.0 / e_sx)) + "%");
  utl_02_fin_puce();
}

// Keeps the layout and takes the first listed bar that is large enough; failing that, takes the
// last one and lays the zone out again with a new number of positions. The selection list must
// therefore run from small to large bars. In both cases the chosen steel is then written to the
// zone and the kernel.
void vok_ajuster_ferraillage_automatique(vok_ferraillage& pt_zone, int num_section_zn8, int num_zone_zn8,
                                         double aire_acier_necessaire, bool& ferraillage_ajuste,
                                         double& aire_acier_effective) {
  ferraillage_ajuste = false;
  const zal_vector& aciers = pt_zone.m_liste_selection_aciers;
  vok_assert(aciers.nombre() > 0, "Vok_Ajuster_ferraillage_automatique : Cas impossible");
  // Grouped bars: a position holds a group of `cardinalite` bars.
  const int cardinalite = pt_zone.m_cardinalite_groupe;
  int nbre_pts = 0;
  zn8_statut ier_2{};
  zn8_lire_nbre_pts_zone(num_section_zn8, num_zone_zn8, nbre_pts, ier_2);
  // A zone without positions needs nothing per position: it keeps its layout.
  const double aire_par_position = nbre_pts > 0 ? aire_acier_necessaire / nbre_pts : 0.0;

  // Zero means no bar found, as entries count from 1. For 40 cm2 on 10 positions in groups of 2,
  // each group needs 4 cm2: 14 mm bars give 3.08 and are passed over, 16 mm bars give 4.02 and are
  // taken.
  int choix = 0;
  for (int i = 1; i <= aciers.nombre() && choix == 0; ++i)
    if (cardinalite * aciers.consulter<vok_selection_acier>(i).m_aire_acier >= aire_par_position)
      choix = i;

  const bool reposer = choix == 0;
  const vok_selection_acier acier =
      vok_cp_selection_acier(aciers.consulter(reposer ? aciers.nombre() : choix));
  const double aire_groupe = cardinalite * acier.m_aire_acier;
  if (!reposer) {
    aire_acier_effective = nbre_pts * aire_groupe;
    loc_ecrire_resultat(pt_zone, acier, nbre_pts, aire_acier_effective);
    ferraillage_ajuste = true;
  } else {
    utl_02_ecrire_puce("Ajustement des espacements :");
    utl_02_debut_puce();
    // The required area is shared equally between the layers and the count rounded up: 100 cm2 in
    // 2 layers with groups of 8.04 cm2 is 6.2, so 7 per layer.
    const int nb_par_lit = vok_entier_plafond((aire_acier_necessaire / pt_zone.m_nb_lits) / aire_groupe);
    vok_modifier_ferraillage_automatique(pt_zone, nb_par_lit, ferraillage_ajuste);
    pt_zone.m_diametre_zone = acier.m_diametre_mm / 1000.0;
    // The count read earlier belongs to the old layout. The section and zone numbers are asked of
    // the zone again, in place of the arguments, so the read follows the zone as it now stands.
    zn8_lire_nbre_pts_zone(pt_zone.get_numero_section_zn8(), pt_zone.get_numero_zone_zn8(), nbre_pts,
                           ier_2);
    aire_acier_effective = nbre_pts * aire_groupe;
    loc_ecrire_resultat(pt_zone, acier, nbre_pts, aire_acier_effective);
    // The bars are placed even when the prescribed spacings are not met; the flag only reports it,
    // and the prescribed limits are printed for comparison with the effective ones.
    if (!ferraillage_ajuste) {
      utl_02_ecrire_puce("Espacement max prescrit      : " + loc_mm(pt_zone.m_ecartement_aciers_max));
      utl_02_ecrire_puce("Espacement min prescrit      : " + loc_mm(pt_zone.m_ecartement_aciers_min));
      utl_02_ecrire_puce("Ajustement Espacements       : en echec");
    } else {
      utl_02_ecrire_puce("Ajustement Espacements       : reussi");
    }
  }

  pt_zone.m_diametre_zone = acier.m_diametre_mm / 1000.0;
  // Reduces to n pi d2 / 4, the area of the n bars of a group: two 16 mm bars give 0.000402 m2.
  pt_zone.m_matiere_zone_zn8 = (2 * cardinalite) * (std::numbers::pi / 2.0) *
                               (pt_zone.m_diametre_zone * pt_zone.m_diametre_zone) / 4.0;
  const int section = pt_zone.get_numero_section_zn8();
  const int zone = pt_zone.get_numero_zone_zn8();
  // The matter per position is now the real area of the bars, so the fill must be 1; the designed
  // coefficient left in place would scale that area a second time.
  zn8_fixer_c_remplissage(section, zone, 1.0, ier_2);
  zn8_fixer_param_zone(section, zone, pt_zone.m_matiere_zone_zn8, pt_zone.m_encombrement_zone_zn8,
                       ier_2);

  if (reposer) {
    utl_02_fin_puce();
    // Checked only after a new layout, where the position count comes back from the kernel. With
    // the layout kept, the choice of bar already ensures enough area.
    vok_assert(aire_acier_effective >= aire_acier_necessaire,
               "Vok_Ajuster_ferraillage_automatique : Cas impossible");
  }
}
