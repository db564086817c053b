// The end of a zone's block: the checks proper to each kind, then the hand-over of the
// zone to the kernel (its points, its kernel zone or zones, their material, areas,
// filling coefficient and mother). Daughters end before their mothers, so they reach
// the kernel first; the kernel accepts a mother number not yet created.
//
// The kernel runs in its stop-on-error mode, so the statuses of its calls are not
// examined: a refused call ends the run. The hand-over never makes a call the kernel
// would refuse: point numbers are unique in the section, zone numbers come from the
// section's counter, and areas go only to kernel zones of bars, ducts, cables and plates.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "domain/vok_gestion_materiau.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"
#include "kernel/zn8_par_parametres.h"
#include "kernel/zn8_sections.h"
#include "kernel/zn8_zones.h"
#include "section/vok_gestion_zone.h"

namespace {

// The largest user point number the kernel hand-over accepts.
constexpr int numero_point_max_noyau = 99999;
// pi / 2 held in single precision, as the bar areas take it.
constexpr float pi_sur_2_simple = 1.5707963705062866f;

// The check of a point's user number before the point goes to the kernel.
bool loc_numero_point_accepte(const vok_point& point, bool& erco) {
  const bool accepte = point.m_numero_point <= numero_point_max_noyau;
  vok_assert_commande(accepte, " Numero de point incorrect >" + vok_texte_entier(numero_point_max_noyau),
                      erco);
  return accepte;
}

// Whether the zone must first be completed by symmetry.
bool loc_a_symetriser(const vok_zone& zone) {
  return zone.m_zone_partielle && est_renseigne_integer(zone.m_p_section_mere->get_symetrie());
}

// The start of a zone sent to the kernel as one kernel zone per element (a tendon, a
// profile): the zone is first completed by its symmetric part when it has one, then hands
// its kernel number `k` over to its first element. False after an error of the symmetry.
bool loc_commencer_zones_unitaires(vok_zone& zone, int& k, bool& erco) {
  if (loc_a_symetriser(zone)) {
    std::vector<int> liste;
    zone.symetriser_zone_partielle(liste, zone.m_p_section_mere->get_symetrie(), erco);
    if (erco) return false;
  }
  k = zone.get_numero_zone_zn8();
  zone.set_numero_zone_zn8(vok_nr_integer);
  return true;
}

// The end of one element's kernel zone `k` (its parent zone, its fill), then `k` moved on
// to the next free kernel zone number of the section.
void loc_achever_zone_unitaire(vok_zone& zone, int section, int& k, zn8_statut& ier_2) {
  zn8_fixer_num_zone_mere(section, k, zone.m_numero_mere_zone_zn8, ier_2);
  zn8_fixer_c_remplissage(section, k, 1.0, ier_2);
  zone.m_p_section_mere->inc_numero_courant_zn8_zone_generalisee();
  k = zone.m_p_section_mere->get_numero_courant_zn8_zone_generalisee();
}

// The checks shared by contours and holes: enough points for an outline.
void loc_controler_points_contour(const vok_zone& zone, std::string_view genre, bool& erco) {
  const int n = zone.m_les_points_zone.nombre();
  if (!zone.m_zone_partielle && n < 3)
    vok_erreur_commande(
        "  Un " + std::string(genre) + " non partiel doit comporter au moins trois points ", erco);
  if (zone.m_p_section_mere->get_symetrie() != 3 && n == 1 && zone.m_zone_partielle)
    vok_erreur_commande("  Symetrie : Y ou Z : Un contour partiel doit comporter au moins deux points ",
                        erco);
}

bool loc_est_contour_ou_evidement(const vok_zone& zone) {
  return dynamic_cast<const vok_contour*>(&zone) != nullptr ||
         dynamic_cast<const vok_evidement*>(&zone) != nullptr;
}

// The outline of a contour or hole, once complete, must not cross itself: the kernel
// integrates a zone over its outline, and there crossed sides count part of the inside
// negatively (the two lobes of a bow tie cancel). The sides are named by their ends'
// user numbers. False after the error.
bool loc_controler_cotes(const vok_zone& zone, bool& erco) {
  const std::optional<vok_cotes_croises> croisement = vok_croisement_cotes(zone.sommets_zone());
  if (!croisement) return true;
  const zal_vector& points = zone.m_les_points_zone;
  const auto cote = [&](int i) {
    return vok_texte_entier(points.consulter<vok_point>(i + 1).m_numero_point) + "-" +
           vok_texte_entier(points.consulter<vok_point>((i + 1) % points.nombre() + 1).m_numero_point);
  };
  vok_erreur_commande(" Les cotes de la zone " + std::string(sans_blancs_fin(zone.get_nom_zone())) +
                          " se croisent : " + cote(croisement->cote_1) + " et " +
                          cote(croisement->cote_2),
                      erco);
  return false;
}

// The area a daughter takes from its mother's gross area, m2, as the kernel counts it
// there ("Aire brut" of the listing): an outline (a hole or an inner contour) its polygon,
// plates their thickness times their length. Bars and ducts take nothing from the gross
// area (only from the net one, by limit state).
double loc_aire_otee(const vok_zone& fille) {
  if (loc_est_contour_ou_evidement(fille)) return fille.aire_zone();
  if (const auto* charpente = dynamic_cast<const vok_charpente*>(&fille)) {
    double aire = 0.0;
    for (int i = 1; i <= charpente->m_les_profils_charpente.nombre(); ++i) {
      const vok_profil& profil = charpente->m_les_profils_charpente.consulter<vok_profil>(i);
      aire +=
          profil.m_epaisseur_profil *
          vok_distance_points(fille.m_les_points_zone.consulter<vok_point>(profil.m_ix_point_origine),
                              fille.m_les_points_zone.consulter<vok_point>(profil.m_ix_point_extremite));
    }
    return aire;
  }
  return 0.0;
}

// A gross area within this fraction of the outline's is nil: the difference of an outline
// and a hole of the same points is not exactly zero.
constexpr double tolerance_aire_brute = 1e-9;

// The gross area of a contour, its outline less what its daughters take, must be
// positive: a hole larger than its contour, or lying outside it, would give the section a
// negative area, a centroid outside it and negative inertias.
void loc_controler_aire_brute(const vok_zone& zone, bool& erco) {
  const double aire = zone.aire_zone();
  double brute = aire;
  for (int i = 1; i <= zone.m_les_zones.nombre(); ++i)
    if (const vok_zone* fille = vok_cp_zone(zone.m_les_zones.consulter(i)))
      brute -= loc_aire_otee(*fille);
  if (brute > tolerance_aire_brute * aire) return;
  vok_erreur_commande(" l aire brute de la zone " + std::string(sans_blancs_fin(zone.get_nom_zone())) +
                          " n est pas positive :" + vok_chaine_numerique_double(brute),
                      erco);
}

// A hole lies inside its contour: one that goes outside it would take from the contour's
// area and inertia a part that the contour does not have. A point of the hole within the
// points' tolerance of the outline lies on it.
void loc_controler_evidements(const vok_zone& zone, bool& erco) {
  const std::vector<vok_sommet> contour = zone.sommets_zone();
  for (int i = 1; i <= zone.m_les_zones.nombre() && !erco; ++i) {
    const auto* evidement =
        dynamic_cast<const vok_evidement*>(vok_cp_zone(zone.m_les_zones.consulter(i)));
    if (evidement == nullptr) continue;
    const std::optional<int> k =
        vok_premier_point_exterieur(contour, evidement->sommets_zone(), double(0.001f));
    if (!k) continue;
    const vok_point& point = evidement->m_les_points_zone.consulter<vok_point>(*k + 1);
    vok_erreur_commande(" La zone " + std::string(sans_blancs_fin(evidement->get_nom_zone())) +
                            " sort de la zone " + std::string(sans_blancs_fin(zone.get_nom_zone())) +
                            " : point " + vok_texte_entier(point.m_numero_point),
                        erco);
  }
}

}  // namespace

void vok_contour::traiter_zone(bool& erco) {
  if (m_numero_materiau_zn8 == zn8_par_sans_materiau) {
    vok_erreur_commande(" Contour : un materiau doit etre defini ", erco);
    return;
  }
  loc_controler_points_contour(*this, "contour", erco);
  const bool ferraillage = contient_ferraillage();
  const int type_materiau = vok_type_materiau(m_nom_materiau_zone);
  if (ferraillage)
    vok_assert_commande(
        type_materiau == 1 || type_materiau == 2 || type_materiau == 5,
        " Pr\xE9sence de ferraillage alors que le materiau n'est pas du type b\xE9ton arm\xE9", erco);
  if (contient_cable())
    vok_assert_commande(type_materiau == 2 || type_materiau == 5,
                        " Pr\xE9sence  de c\xE2"
                        "bles alors que le materiau n'est pas du type b\xE9ton precontraint",
                        erco);
  if (erco) return;
  m_type_zone_zn8 = zn8_par_contour;
  finaliser_zone(erco);
  if (!erco) loc_controler_aire_brute(*this, erco);
  if (!erco) loc_controler_evidements(*this, erco);
  if (ferraillage) traiter_ferraillages_automatiques_ou_en_lits(erco);
}

void vok_evidement::traiter_zone(bool& erco) {
  loc_controler_points_contour(*this, "evidement", erco);
  if (erco) return;
  m_type_zone_zn8 = zn8_par_contour;
  finaliser_zone(erco);
}

void vok_gaines::traiter_zone(bool& erco) {
  if (!est_renseigne_double(m_diametre_zone)) {
    vok_erreur_commande(" Gaine :  le diametre doit \xEAtre defini ", erco);
    return;
  }
  m_type_zone_zn8 = zn8_par_semis;
  finaliser_zone(erco);
}

void vok_ferraillage::traiter_zone(bool& erco) {
  const std::string message_diametre = " Acier :  le diametre des aciers doit \xEAtre defini ";
  if (m_numero_materiau_zn8 == zn8_par_sans_materiau)
    vok_erreur_commande(" Acier : un materiau doit etre defini ", erco);
  if (m_type_ferraillage == 1 && !est_renseigne_double(m_diametre_zone))
    vok_erreur_commande(message_diametre, erco);
  if (m_type_ferraillage != 1 && !m_dimensionnable && !est_renseigne_integer(m_nb_points_par_lit))
    vok_erreur_commande(" Acier automatique:  dimensionnement obligatoire ", erco);
  if ((m_type_ferraillage == 2 || m_type_ferraillage == 4) &&
      est_renseigne_integer(m_nb_points_par_lit)) {
    if (!est_renseigne_double(m_diametre_zone)) {
      vok_erreur_commande(message_diametre, erco);
    } else {
      const long diametre_mm = std::lround(m_diametre_zone * 1000.0);
      const bool homologue = diametre_mm == 6 || diametre_mm == 8 || diametre_mm == 10 ||
                             diametre_mm == 12 || diametre_mm == 14 || diametre_mm == 16 ||
                             diametre_mm == 20 || diametre_mm == 25 || diametre_mm == 32;
      vok_assert_commande(homologue, "Diametre des aciers non homologu\xE9", erco);
    }
  }
  // An automatic layout lays the zone afresh: explicit bars beside it would be lost or doubled.
  if (m_type_ferraillage != 1 && m_les_points_zone.nombre() > 0)
    vok_erreur_commande(" Acier : la zone " + std::string(sans_blancs_fin(get_nom_zone())) +
                            " donne des points et une disposition automatique (OPTI ou LITS)",
                        erco);
  if (erco) return;
  m_type_zone_zn8 = zn8_par_semis;
  if (m_type_ferraillage == 1) finaliser_zone(erco);
}

void vok_charpente::traiter_zone(bool& erco) {
  vok_assert_commande(m_les_points_zone.nombre() > 1,
                      "Charpente : au moins deux points doivent \xEAtre definis", erco);
  vok_assert_commande(m_les_profils_charpente.nombre() > 0,
                      "Charpente : au moins un profil doit \xEAtre defini", erco);
  if (erco) return;
  m_encombrement_zone_zn8 = 0.0;
  m_matiere_zone_zn8 = 0.0;
  m_type_zone_zn8 = zn8_par_profil;
  finaliser_zone_charpente(erco);
}

void vok_precontrainte::traiter_zone(bool& erco) {
  if (m_numero_materiau_zn8 == zn8_par_sans_materiau)
    vok_erreur_commande(" Cable : un materiau doit etre defini ", erco);
  if (!est_renseigne_double(m_aire_precontrainte)) {
    vok_erreur_commande(" Precontrainte :  l 'aire de la section doit \xEAtre defini ", erco);
    return;
  }
  if (erco) return;
  m_encombrement_zone_zn8 = m_matiere_zone_zn8;
  m_diametre_zone = 2.0 * std::sqrt(m_aire_precontrainte / vok_pi_double);
  if (dynamic_cast<const vok_evidement*>(m_p_zone_mere) != nullptr) {
    m_encombrement_zone_zn8 = 0.0;
  } else if (const auto* gaines = dynamic_cast<const vok_gaines*>(m_p_zone_mere)) {
    // The ducts remove their own room from the concrete; the cables inside lie in that
    // concrete, the ducts' mother: the kernel takes no daughter under a set of points,
    // and it reads a cable's stress and strain from the concrete of its mother zone.
    m_encombrement_zone_zn8 = 0.0;
    m_numero_mere_zone_zn8 = gaines->m_numero_mere_zone_zn8;
  }
  m_type_zone_zn8 = zn8_par_semis;
  finaliser_zone_precontrainte(erco);
  m_p_section_mere->set_section_precontrainte(true);
}

void vok_zone::finaliser_zone(bool& erco) {
  const int section = get_numero_section_zn8();
  zn8_statut ier_2{};
  std::vector<int> liste;
  if (loc_a_symetriser(*this)) {
    symetriser_zone_partielle(liste, m_p_section_mere->get_symetrie(), erco);
    if (erco) return;
  } else {
    for (int i = 1; i <= m_les_points_zone.nombre(); ++i)
      liste.push_back(m_les_points_zone.consulter<vok_point>(i).m_numero_point_zn8);
  }
  // The zone's points are in outline order, the images of a partial zone included. An
  // outline whose area is not positive is refused below, as it always was.
  if (loc_est_contour_ou_evidement(*this) && aire_zone() > 0.0 && !loc_controler_cotes(*this, erco))
    return;
  for (int i = 1; i <= m_les_points_zone.nombre(); ++i) {
    const vok_point& point = m_les_points_zone.consulter<vok_point>(i);
    if (!loc_numero_point_accepte(point, erco)) return;
    zn8_creer_point(section, point.m_numero_point_zn8, point.m_y, point.m_z, ier_2);
  }
  const int zone = get_numero_zone_zn8();
  zn8_creer_zone(section, zone, m_type_zone_zn8, m_numero_materiau_zn8, liste, ier_2);

  if (auto* ferraillage = dynamic_cast<vok_ferraillage*>(this)) {
    // The matter of the bars of one position: the group's count times pi, in single
    // precision, times the area of a unit-diameter disc.
    const float p = static_cast<float>(2 * ferraillage->m_cardinalite_groupe) * pi_sur_2_simple;
    m_matiere_zone_zn8 = double(p) * m_diametre_zone * m_diametre_zone / 4.0;
    zn8_fixer_param_zone(section, zone, m_matiere_zone_zn8, m_encombrement_zone_zn8, ier_2);
    zn8_fixer_c_remplissage(section, zone, 1.0, ier_2);
  } else if (m_type_zone_zn8 != zn8_par_contour &&
             (m_encombrement_zone_zn8 > 0.0 || m_matiere_zone_zn8 > 0.0)) {
    // An outline or a hole takes no area: the kernel would refuse it (a hole's diameter
    // serves only to lay bars around a circular hole).
    zn8_fixer_param_zone(section, zone, m_matiere_zone_zn8, m_encombrement_zone_zn8, ier_2);
  }
  zn8_fixer_num_zone_mere(section, zone, m_numero_mere_zone_zn8, ier_2);

  if (loc_est_contour_ou_evidement(*this)) {
    const double aire = aire_zone();
    vok_assert_commande(aire > 0.0,
                        " l aire de la zone " + std::string(sans_blancs_fin(get_nom_zone())) +
                            " est  n\xE9gative :" + vok_chaine_numerique_double(aire),
                        erco);
  }
}

void vok_precontrainte::finaliser_zone_precontrainte(bool& erco) {
  int k = 0;
  if (!loc_commencer_zones_unitaires(*this, k, erco)) return;
  const int section = get_numero_section_zn8();
  zn8_statut ier_2{};
  for (int i = 1; i <= m_les_points_zone.nombre(); ++i) {
    const vok_point& point = m_les_points_zone.consulter<vok_point>(i);
    vok_cable cable;
    cable.m_ix_point = i;
    cable.m_no_point = point.m_numero_point;
    cable.m_numero_cable = point.m_numero_point;
    cable.m_numero_zone_zn8 = k;
    m_les_cables.ajouter(cable);
    if (!loc_numero_point_accepte(point, erco)) return;
    zn8_creer_point(section, point.m_numero_point_zn8, point.m_y, point.m_z, ier_2);
    const int liste[] = {point.m_numero_point_zn8};
    zn8_creer_zone(section, k, m_type_zone_zn8, m_numero_materiau_zn8, liste, ier_2);
    if (m_matiere_zone_zn8 > 0.0)
      zn8_fixer_param_zone(section, k, m_matiere_zone_zn8, m_encombrement_zone_zn8, ier_2);
    loc_achever_zone_unitaire(*this, section, k, ier_2);
  }
}

void vok_charpente::finaliser_zone_charpente(bool& erco) {
  int k = 0;
  if (!loc_commencer_zones_unitaires(*this, k, erco)) return;
  const int section = get_numero_section_zn8();
  zn8_statut ier_2{};
  // Every point is checked (one message for each refused); none is sent after the first.
  for (int i = 1; i <= m_les_points_zone.nombre(); ++i) {
    const vok_point& point = m_les_points_zone.consulter<vok_point>(i);
    if (loc_numero_point_accepte(point, erco) && !erco)
      zn8_creer_point(section, point.m_numero_point_zn8, point.m_y, point.m_z, ier_2);
  }
  if (erco) return;
  for (int i = 1; i <= m_les_profils_charpente.nombre(); ++i) {
    vok_profil& profil = m_les_profils_charpente.pointer<vok_profil>(i);
    const int liste[] = {
        m_les_points_zone.consulter<vok_point>(profil.m_ix_point_origine).m_numero_point_zn8,
        m_les_points_zone.consulter<vok_point>(profil.m_ix_point_extremite).m_numero_point_zn8};
    profil.m_numero_zone_zn8 = k;
    zn8_creer_zone(section, k, m_type_zone_zn8, profil.m_numero_materiau_zn8_profil, liste, ier_2);
    zn8_fixer_param_zone(section, k, profil.m_epaisseur_profil, profil.m_epaisseur_profil, ier_2);
    m_les_profils_charpente.depointer(i);
    loc_achever_zone_unitaire(*this, section, k, ier_2);
  }
}

double vok_zone::aire_zone() const {
  const int n = m_les_points_zone.nombre();
  if (n == 0) return 0.0;
  // About the first point: about a far origin the terms would be large and cancel.
  const vok_point& o = m_les_points_zone.consulter<vok_point>(1);
  double somme = 0.0;
  for (int i = 2; i < n; ++i) {
    const vok_point& p = m_les_points_zone.consulter<vok_point>(i);
    const vok_point& q = m_les_points_zone.consulter<vok_point>(i + 1);
    somme += (p.m_y - o.m_y) * (q.m_z - o.m_z) - (q.m_y - o.m_y) * (p.m_z - o.m_z);
  }
  return somme / 2.0;
}

std::vector<vok_sommet> vok_zone::sommets_zone() const {
  std::vector<vok_sommet> sommets;
  sommets.reserve(static_cast<std::size_t>(m_les_points_zone.nombre()));
  for (int i = 1; i <= m_les_points_zone.nombre(); ++i) {
    const vok_point& p = m_les_points_zone.consulter<vok_point>(i);
    sommets.push_back({p.m_y, p.m_z});
  }
  return sommets;
}

namespace {

// True when some zone below `zone` is of kind `Genre`.
template <class Genre>
bool loc_contient(const vok_zone& zone) {
  for (int i = 1; i <= zone.m_les_zones.nombre(); ++i) {
    const vok_zone* fille = vok_cp_zone(zone.m_les_zones.consulter(i));
    if (dynamic_cast<const Genre*>(fille) != nullptr) return true;
    if (fille != nullptr && loc_contient<Genre>(*fille)) return true;
  }
  return false;
}

}  // namespace

bool vok_zone::contient_cable() const { return loc_contient<vok_precontrainte>(*this); }

bool vok_zone::contient_ferraillage() const { return loc_contient<vok_ferraillage>(*this); }

std::vector<int> vok_numeros_zones_zn8(const vok_zone& zone) {
  std::vector<int> numeros;
  if (const auto* precontrainte = dynamic_cast<const vok_precontrainte*>(&zone)) {
    for (int i = 1; i <= precontrainte->m_les_cables.nombre(); ++i)
      numeros.push_back(precontrainte->m_les_cables.consulter<vok_cable>(i).m_numero_zone_zn8);
  } else if (const auto* charpente = dynamic_cast<const vok_charpente*>(&zone)) {
    for (int i = 1; i <= charpente->m_les_profils_charpente.nombre(); ++i)
      numeros.push_back(charpente->m_les_profils_charpente.consulter<vok_profil>(i).m_numero_zone_zn8);
  } else {
    numeros.push_back(zone.get_numero_zone_zn8());
  }
  return numeros;
}
