// The automatic layout of bar zones: when a contour's block ends, after the contour was
// handed to the kernel, each of its bar zones with an automatic layout gets its bars
// along the faces asked for (upper, lower, lateral, the whole perimeter; strict or with
// the faces of the holes too), at the cover from the faces, in one or more layers,
// spaced within the allowed range, and is handed over. The design command lays a zone
// again with an imposed number of bars per layer.
//
// Lengths in metres, angles in radians. The generated bars are points of the bar zone
// numbered from the section's generated-point counter.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <typeinfo>

#include "base/ligne_libre.h"
#include "base/unites.h"
#include "domain/vok_classe_selection_acier.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"
#include "kernel/zn8_sections.h"
#include "kernel/zn8_zones.h"
#include "section/vok_gestion_segments.h"
#include "section/vok_gestion_zone.h"

namespace {

// The defaults of the options not given, held in single precision but for the angle.
const double enrobage_defaut = double(0.03f);
const double ecartement_max_defaut = double(0.2f);
const double ecartement_min_defaut = double(0.05f);
constexpr double angle_horizontal_defaut = 0.7853981633974483;

constexpr std::array<std::string_view, 5> labels_traiter = {
    "VOK_Traiter_ferraillage_automatique:les_segments_sup",
    "VOK_Traiter_ferraillage_automatique:les_segments_inf",
    "VOK_Traiter_ferraillage_automatique:les_segments_droite",
    "VOK_Traiter_ferraillage_automatique:les_segments_gauche",
    "Vok_segments_moyens_parois:tous_les_segments"};
constexpr std::array<std::string_view, 5> labels_modifier = {
    "VOK_Modifier_ferraillage_automatique :les_segments_sup",
    "VOK_Modifier_ferraillage_automatique :les_segments_inf",
    "VOK_Modifier_ferraillage_automatique :les_segments_droite",
    "VOK_Modifier_ferraillage_automatique :les_segments_gauche",
    "VOK_Modifier_ferraillage_automatique :tous_les_segments"};

// The five face lists of one outline: upper, lower, right, left and all its segments.
struct loc_faces {
  zal_vector sup, inf, droite, gauche, toutes;

  explicit loc_faces(const std::array<std::string_view, 5>& labels) {
    zal_vector* listes[] = {&sup, &inf, &droite, &gauche, &toutes};
    for (int i = 0; i < 5; ++i) listes[i]->creer(std::string(labels[i]), vok_segment{});
  }
  void vider() {
    for (zal_vector* liste : {&sup, &inf, &droite, &gauche, &toutes}) liste->vider(10, true);
  }
  // Fills the lists from the outline of `zone`.
  void selectionner(const vok_zone& zone, double angle_horizontal_max, bool option_stricte, bool& erco) {
    vok_selectionner_segments_contour(zone.m_les_points_zone, zone.get_numero_zone_zn8(),
                                      angle_horizontal_max, option_stricte, sup, inf, droite, gauche,
                                      toutes, erco);
  }
};

// The layout modes: the perimeter modes and those that lay the holes' faces too.
bool loc_mode_stricte(int mode) { return mode == 2 || mode == 4 || mode == 6; }
bool loc_mode_perimetre(int mode) { return mode == 8 || mode == 9; }

// The centre (m) of the circular zone: its circle's, or its outline's centroid.
std::array<double, 2> loc_centre_cercle(const vok_zone& zone) {
  if (est_renseigne_double(zone.m_y_centre_cercle) && est_renseigne_double(zone.m_z_centre_cercle))
    return {zone.m_y_centre_cercle, zone.m_z_centre_cercle};
  const int n = zone.m_les_points_zone.nombre();
  if (n == 0) return {0.0, 0.0};
  // About the first point: about a far origin the terms would be large and cancel.
  const vok_point& o = zone.m_les_points_zone.consulter<vok_point>(1);
  double aire = 0.0, sy = 0.0, sz = 0.0;
  for (int i = 2; i < n; ++i) {
    const vok_point& p = zone.m_les_points_zone.consulter<vok_point>(i);
    const vok_point& q = zone.m_les_points_zone.consulter<vok_point>(i + 1);
    const double py = p.m_y - o.m_y, pz = p.m_z - o.m_z, qy = q.m_y - o.m_y, qz = q.m_z - o.m_z;
    const double c = py * qz - qy * pz;
    aire += c;
    sy += (py + qy) * c;
    sz += (pz + qz) * c;
  }
  if (aire == 0.0) return {0.0, 0.0};
  return {o.m_y + sy / (3.0 * aire), o.m_z + sz / (3.0 * aire)};
}

// Whether `nombre` more bars keep their generated numbers within those the kernel takes
// (99999 at most); otherwise a command error, before so many points are made.
bool loc_nombre_barres_accepte(const vok_zone& zone, double nombre, bool& erco) {
  constexpr int numero_point_max_noyau = 99999;
  const bool accepte =
      zone.m_p_section_mere->get_numero_courant_point_zone_type() + nombre <= numero_point_max_noyau;
  vok_assert_commande(accepte, " Numero de point incorrect >" + vok_texte_entier(numero_point_max_noyau),
                      erco);
  return accepte;
}

// Whether every bar of `f` lies in the concrete of `contour`: inside its outline and in
// none of its holes.
bool loc_barres_dans_beton(const vok_ferraillage& f, const vok_zone& contour) {
  for (int i = 1; i <= f.m_les_points_zone.nombre(); ++i) {
    const vok_point& barre = f.m_les_points_zone.consulter<vok_point>(i);
    if (!contour.point_interieur_zone(barre.m_y, barre.m_z)) return false;
    for (int j = 1; j <= contour.m_les_zones.nombre(); ++j) {
      const auto* trou =
          dynamic_cast<const vok_evidement*>(vok_cp_zone(contour.m_les_zones.consulter(j)));
      if (trou != nullptr && trou->point_interieur_zone(barre.m_y, barre.m_z)) return false;
    }
  }
  return true;
}

// The command error of bars that the cover, or the layers, put outside the concrete.
void loc_refuser_enrobage(const vok_zone& f, bool& erco) {
  vok_assert_commande(false,
                      " Les barres de la zone " + std::string(sans_blancs_fin(f.get_nom_zone())) +
                          " sortent du beton : enrobage ou lits trop grands pour le contour",
                      erco);
}

// The label "P_" and the diameter in whole millimetres, on 4 characters.
std::string loc_label_diametre(double diametre) {
  std::string label = "P_" + std::to_string(std::lround(diametre * 1000.0));
  label.resize(4, ' ');
  return label;
}

}  // namespace

void vok_contour::traiter_ferraillages_automatiques_ou_en_lits(bool& erco) {
  bool superieur = false, inferieur = false, lateral = false;
  bool peripherique_strict = false, peripherique_parois = false;
  // One zone of a family: the repetition check, then the layout and the hand-over.
  auto poser = [&](vok_ferraillage& f, bool& famille, std::string_view message) {
    vok_assert_commande(!famille, message, erco);
    famille = true;
    if (!erco) f.traiter_ferraillage_automatique(*this, erco);
    // Faces too short for a bar leave the zone empty, which the kernel would refuse.
    if (!erco && f.m_les_points_zone.nombre() == 0)
      vok_erreur_commande(
          " Aucun point n est d\xE9"
          "fini ",
          erco);
    // A cover larger than the contour leaves no room: the bar lines cross over and leave it.
    if (!erco && !loc_barres_dans_beton(f, *this)) loc_refuser_enrobage(f, erco);
    if (!erco) f.finaliser_zone(erco);
  };
  // A "LITS" block with "NOMB": laid again with that count per layer.
  auto imposer_nombre = [&](vok_ferraillage& f) {
    if (erco || !est_renseigne_integer(f.m_nb_points_par_lit)) return;
    vok_assert_commande(f.m_nb_points_par_lit > 1,
                        "definition du lit explicite avec une seule armature interdite", erco);
    bool ajuste = false;
    if (!erco) f.modifier_ferraillage_automatique(f.m_nb_points_par_lit, ajuste, erco);
  };
  for (int i = 1; i <= m_les_zones.nombre(); ++i) {
    auto* f = dynamic_cast<vok_ferraillage*>(vok_cp_zone(m_les_zones.consulter(i)));
    if (f == nullptr) continue;
    switch (f->m_type_ferraillage) {
      case 9:
        poser(*f, peripherique_parois, "repetiton du mode de ferraillage: peripherique parois");
        break;
      case 8:
        poser(*f, peripherique_strict, "repetiton du mode de ferraillage: Peripherique strict");
        break;
      case 6:
      case 7: poser(*f, lateral, "repetiton du mode de ferraillage: Lateral"); break;
      case 4:
      case 5:
        poser(*f, inferieur, "repetiton du mode de ferraillage: Inferieur");
        imposer_nombre(*f);
        break;
      case 2:
      case 3:
        poser(*f, superieur, "repetiton du mode de ferraillage: Superieur");
        imposer_nombre(*f);
        break;
      default: break;
    }
  }
  const bool peripherique = peripherique_strict || peripherique_parois;
  if (superieur || inferieur)
    vok_assert_commande(!peripherique,
                        " Les dispositions de ferraillage automatique sont incompatibles ", erco);
  if (lateral)
    vok_assert_commande(!peripherique, " Les dispositions  ferraillage automatique sont incompatibles ",
                        erco);
  if (peripherique_strict)
    vok_assert_commande(!peripherique_parois,
                        " Les dispositions de ferraillage automatique sont incompatibles ", erco);
}

void vok_ferraillage::traiter_ferraillage_automatique(vok_zone& le_contour, bool& erco) {
  if (!est_renseigne_double(m_enrobage)) m_enrobage = enrobage_defaut;
  if (!est_renseigne_integer(m_nb_lits)) m_nb_lits = 1;
  if (!est_renseigne_double(m_distance_lits)) m_distance_lits = m_diametre_zone;
  if (!est_renseigne_double(m_ecartement_aciers_max)) m_ecartement_aciers_max = ecartement_max_defaut;
  if (!est_renseigne_double(m_ecartement_aciers_min)) m_ecartement_aciers_min = ecartement_min_defaut;
  if (!est_renseigne_double(m_angle_horizontal_max)) m_angle_horizontal_max = angle_horizontal_defaut;
  // Further layers need their distance: without "DIST" or "DIAM" there is none.
  if (m_nb_lits > 1)
    vok_assert_commande(est_renseigne_double(m_distance_lits), " Distance entre lits non renseignee",
                        erco);
  if (erco) return;

  // The bar: the zone's own diameter for an imposed count, else P_20 and P_25; the
  // layout takes the last allowed size.
  if (m_liste_selection_aciers.nombre() == 0) {
    if (est_renseigne_integer(m_nb_points_par_lit) && est_renseigne_double(m_diametre_zone)) {
      vok_ajouter_selection(m_liste_selection_aciers, loc_label_diametre(m_diametre_zone));
    } else {
      vok_ajouter_selection(m_liste_selection_aciers, "P_20");
      vok_ajouter_selection(m_liste_selection_aciers, "P_25");
    }
  }
  const int dernier = m_liste_selection_aciers.nombre();
  m_diametre_zone =
      m_liste_selection_aciers.consulter<vok_selection_acier>(dernier).m_diametre_mm / 1000.0;

  poser_ferraillage(le_contour, m_ecartement_aciers_min, m_ecartement_aciers_max, true, labels_traiter,
                    erco);
  if (espacements_hors_limites()) avertir_espacements();
}

void vok_ferraillage::poser_ferraillage(vok_zone& le_contour, double distance_minimale,
                                        double distance_maximale, bool controler_faces,
                                        const labels_faces& labels, bool& erco) {
  const int mode = m_type_ferraillage;
  const bool option_stricte = loc_mode_stricte(mode);
  m_longueur_ferraillage = 0.0;
  m_espacement_max_effectif = -1.0;
  m_espacement_min_effectif = 1.0;
  m_espacement_moyen_effectif = 0.0;
  double somme = 0.0;
  int nombre = 0;

  loc_faces faces(labels);
  faces.selectionner(le_contour, m_angle_horizontal_max, option_stricte, erco);
  // Lays one face list when it is not empty, or reports that it is when asked to.
  auto poser = [&](const vok_zone& reference, const zal_vector& liste, std::string_view message,
                   bool inclus) {
    if (controler_faces && !message.empty()) vok_assert_commande(liste.nombre() > 0, message, erco);
    if (erco || liste.nombre() == 0) return;
    ferrailler_segments(reference, liste, m_enrobage, distance_minimale, distance_maximale, inclus,
                        erco);
  };
  if (mode == 2 || mode == 3) {
    poser(le_contour, faces.sup, " Aucun cote du contour detecte en face sup\xE9rieure", true);
  } else if (mode == 4 || mode == 5) {
    poser(le_contour, faces.inf, " Aucun cote du contour detecte en face inf\xE9rieure", true);
  } else if (mode == 6 || mode == 7) {
    poser(le_contour, faces.droite, " Aucun cote du contour detecte en face laterale droite", false);
    poser(le_contour, faces.gauche, " Aucun cote du contour detecte en face laterale gauche", false);
  } else if (loc_mode_perimetre(mode)) {
    poser(le_contour, faces.toutes, "", true);
  }
  mesurer_espacements(2, m_les_points_zone.nombre() / m_nb_lits, somme, nombre);

  // The faces of the holes, in the loose modes but the strict perimeter.
  if (mode != 8 && !option_stricte) {
    for (int i = 1; i <= le_contour.m_les_zones.nombre(); ++i) {
      const int k = m_les_points_zone.nombre() + 1;
      const auto* trou =
          dynamic_cast<const vok_evidement*>(vok_cp_zone(le_contour.m_les_zones.consulter(i)));
      if (trou == nullptr) continue;
      faces.vider();
      faces.selectionner(*trou, m_angle_horizontal_max, option_stricte, erco);
      if (!erco) {
        if (mode == 9) {
          poser(*trou, faces.toutes, "", true);
        } else if (mode == 7) {
          poser(*trou, faces.droite, "", false);
          poser(*trou, faces.gauche, "", false);
        } else if (mode == 3) {
          poser(*trou, faces.sup, "", true);
        } else if (mode == 5) {
          poser(*trou, faces.inf, "", true);
        }
      }
      mesurer_espacements(k + 1, m_les_points_zone.nombre() / m_nb_lits, somme, nombre);
    }
  }
  // With no spacing measured the mean stays not set.
  m_espacement_moyen_effectif = nombre > 0 ? somme / nombre : vok_nr_double;
}

void vok_ferraillage::ferrailler_segments(const vok_zone& zone_reference, const zal_vector& les_segments,
                                          double enrobage_minimal, double distance_minimale,
                                          double distance_maximale,
                                          bool origine_extremite_globale_incluse, bool& erco) {
  // Around a hole the bars lie outside its outline: every offset the other way.
  const double s = typeid(zone_reference) == typeid(vok_evidement) ? -1.0 : 1.0;
  const double d = m_diametre_zone;
  // Bars laid closer than 1 mm coincide: so many bars do not fit on the faces.
  if (distance_maximale < vok_distance_confondus) {
    vok_refuser_barres_serrees(*this, erco);
    return;
  }

  if (est_renseigne_double(zone_reference.m_diametre_zone)) {
    // Full circles about the circle's centre.
    const double diametre = zone_reference.m_diametre_zone;
    const std::array<double, 2> centre = loc_centre_cercle(zone_reference);
    int nombre = 0;
    for (int k = 1; k <= m_nb_lits; ++k) {
      const double r = d / 2.0 + enrobage_minimal + (k - 1) * m_distance_lits;
      const double dk = s > 0.0 ? diametre - 2.0 * r : diametre + 2.0 * r;
      // Inside a circle the cover and the layers must leave a circle to lay on.
      if (dk <= 0.0) {
        loc_refuser_enrobage(*this, erco);
        return;
      }
      const double perimetre = (dk + dk) * vok_pi_sur_2;
      // The first circle of the zone takes as few bars as keep the largest spacing; a
      // first circle laid after other bars takes as many as the zone holds. The further
      // layers repeat the count of this first circle (counting every bar held would
      // double it from layer to layer).
      if (k == 1) {
        nombre = m_les_points_zone.nombre();
        if (nombre == 0) {
          const double quotient = perimetre / distance_maximale;
          if (!loc_nombre_barres_accepte(*this, quotient * m_nb_lits, erco)) return;
          nombre = static_cast<int>(quotient);
          if (nombre < quotient) ++nombre;
        } else if (!loc_nombre_barres_accepte(*this, double(nombre) * m_nb_lits, erco)) {
          return;
        }
      }
      if (!erco)
        creer_points_non_numerotes_arc(dk, centre[0], centre[1], vok_nr_double, vok_nr_double, nombre,
                                       erco);
      m_longueur_ferraillage = perimetre;
    }
    return;
  }

  const int n = les_segments.nombre();
  for (int i = 1; i <= n && !erco; ++i) {
    const vok_segment& segment = les_segments.consulter<vok_segment>(i);
    const vok_segment& precedent = les_segments.consulter<vok_segment>((i + n - 2) % n + 1);
    const vok_segment& suivant = les_segments.consulter<vok_segment>(i % n + 1);
    // A corner shared with the previous or next segment of the list is laid once; the
    // caller decides for the list's two free ends.
    vok_point p0 = segment.m_le_point_origine;
    const bool origine_confondue =
        vok_distance_points(p0, precedent.m_le_point_extremite) < vok_distance_confondus;
    const bool origine_incluse =
        i == 1 ? (origine_confondue || origine_extremite_globale_incluse) : !origine_confondue;
    vok_point p1 = segment.m_le_point_extremite;
    const bool extremite_confondue =
        vok_distance_points(p1, suivant.m_le_point_origine) < vok_distance_confondus;
    const bool extremite_incluse =
        i == n ? (!extremite_confondue && origine_extremite_globale_incluse) : true;

    // On the bisector of a corner of half-angle h, at (d/2 + c) / sin(h) from the corner,
    // a bar keeps the cover c from both faces.
    for (vok_point* p : {&p0, &p1}) {
      const double t = s * (d / 2.0 + enrobage_minimal) / std::sin(std::abs(p->m_angle_bissectrice));
      p->m_y += p->m_vec_bissectrice[0] * t;
      p->m_z += p->m_vec_bissectrice[1] * t;
    }
    const double longueur = vok_distance_points(p0, p1);
    if (!loc_nombre_barres_accepte(*this, (longueur / distance_maximale + 2.0) * m_nb_lits, erco))
      return;
    m_longueur_ferraillage += longueur;
    creer_points_sur_segment(p0, p1, distance_minimale, distance_maximale, origine_incluse,
                             extremite_incluse, erco);
    for (int lit = 2; lit <= m_nb_lits && !erco; ++lit) {
      for (vok_point* p : {&p0, &p1}) {
        p->m_y += s * m_distance_lits * p->m_vec_orthogonal[0];
        p->m_z += s * m_distance_lits * p->m_vec_orthogonal[1];
      }
      creer_points_sur_segment(p0, p1, distance_minimale, distance_maximale, origine_incluse,
                               extremite_incluse, erco);
    }
  }
}

void vok_ferraillage::mesurer_espacements(int premier, int dernier, double& somme, int& nombre) {
  const int total = m_les_points_zone.nombre();
  auto distance = [&](int i, int j) {
    return vok_distance_points(m_les_points_zone.consulter<vok_point>(i),
                               m_les_points_zone.consulter<vok_point>(j));
  };
  for (int i = premier; i <= dernier; ++i) {
    double espacement = distance(i - 1, i);
    if (i < total) espacement = std::min(espacement, distance(i, i + 1));
    m_espacement_max_effectif = std::max(m_espacement_max_effectif, espacement);
    m_espacement_min_effectif = std::min(m_espacement_min_effectif, espacement);
    somme += espacement;
    ++nombre;
  }
}

bool vok_ferraillage::espacements_hors_limites() const {
  return m_espacement_min_effectif < m_ecartement_aciers_min ||
         m_espacement_max_effectif > m_ecartement_aciers_max;
}

void vok_ferraillage::avertir_espacements() const {
  auto ligne = [](std::string_view texte, double valeur) {
    ecrire_ligne_libre(unite_console, ligne_libre() << texte << vok_chaine_numerique_double(valeur));
  };
  ecrire_ligne_libre(unite_console, ligne_libre()
                                        << " ATTENTION  - Espacements max ou min non verifies : ");
  ligne("  - Espacement max effectif : ", m_espacement_max_effectif);
  ligne("  - Espacement min effectif : ", m_espacement_min_effectif);
  ligne("  - Ecartement_aciers_max   : ", m_ecartement_aciers_max);
  ligne("  - Ecartement_aciers_min   : ", m_ecartement_aciers_min);
}

void vok_ferraillage::modifier_ferraillage_automatique(int nb_points_necessaires_par_lit,
                                                       bool& ferraillage_ajuste, bool& erco) {
  ferraillage_ajuste = true;
  if (auto* contour = dynamic_cast<vok_zone*>(m_p_zone_mere)) {
    const int n = nb_points_necessaires_par_lit;
    double distance_maximale = 2.0 * m_longueur_ferraillage;
    if (n >= 3)
      distance_maximale = loc_mode_perimetre(m_type_ferraillage) ? m_longueur_ferraillage / n
                                                                 : m_longueur_ferraillage / (n - 1);
    // Many bars can bring the largest spacing below the smallest allowed one; a face line
    // shorter than the smallest spacing then gets its origin alone, at a spacing that must
    // stay within the largest. The spacings are still checked against the allowed range.
    const double distance_minimale = std::min(m_ecartement_aciers_min, distance_maximale);

    const int section = get_numero_section_zn8();
    zn8_statut ier{};
    for (int i = 1; i <= m_les_points_zone.nombre(); ++i)
      zn8_supprimer_point(section, m_les_points_zone.consulter<vok_point>(i).m_numero_point_zn8, ier);
    vider_points();
    zn8_supprimer_zone(section, get_numero_zone_zn8(), ier);

    poser_ferraillage(*contour, distance_minimale, distance_maximale, false, labels_modifier, erco);
    if (erco) return;
    if (espacements_hors_limites()) {
      avertir_espacements();
      ferraillage_ajuste = false;
    }
  }
  vok_assert(m_les_points_zone.nombre() > 0, "VOK_Modifier_ferraillage_automatique");
  finaliser_zone(erco);
}

void vok_modifier_ferraillage_automatique(vok_ferraillage& zone, int nb_points_necessaires_par_lit,
                                          bool& ferraillage_ajuste) {
  bool erco = false;
  zone.modifier_ferraillage_automatique(nb_points_necessaires_par_lit, ferraillage_ajuste, erco);
  vok_assert(!erco, "VOK_Modifier_ferraillage_automatique");
}
