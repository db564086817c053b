/*
 * Writes a section's part of the calculation note and draws the section as SVG, both from one
 * recursive walk of its zones. For each zone the walk prepares an outline, optionally lists the
 * zone, draws its shape, labels its points and then goes down into its sub-zones. The two entry
 * points share the frame, the opening and closing of the drawing and that walk, and differ in
 * window size, file unit and listing flag. Drawing calls carry no unit, so a drawing has to be
 * opened and initialised before anything is drawn, and only one can be in progress at a time. The
 * run-wide counters number the files, and the note links to the large drawing by name before that
 * file is written.
 */
#include "section/vok_gestion_section_edition.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "base/chaines.h"
#include "base/edition.h"
#include "base/unites.h"
#include "domain/vok_gestion_materiau.h"
#include "driver/vok_constantes.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"
#include "kernel/zn8_calculs.h"
#include "kernel/zn8_par_parametres.h"
#include "kernel/zn8_sections.h"
#include "kernel/zn8_zones.h"
#include "report/utl_02_ecriture_resu.h"
#include "section/vok_gestion_section.h"
#include "section/vok_gestion_zone.h"

namespace {

// The unit number serves three times in a drawing's life: to open the file, to initialise the
// drawing on it and to close it at the end. The three must agree, or the wrong file is closed.
constexpr int unite_dessin_note = 11;   // the note-size drawing
constexpr int unite_dessin_grand = 12;  // the large drawing

// The twenty colours of bar, duct and cable zones, by kernel zone number.
constexpr std::array<utl_04_couleur, 20> couleurs = {
    utl_04_rouge,        utl_04_vert,         utl_04_bleu,         utl_04_ocre,
    utl_04_violet,       utl_04_orange,       utl_04_marron,       utl_04_rose,
    utl_04_rouge_fonce,  utl_04_vert_fonce,   utl_04_bleu_fonce,   utl_04_violet_fonce,
    utl_04_orange_fonce, utl_04_marron_fonce, utl_04_rouge_clair,  utl_04_vert_clair,
    utl_04_bleu_clair,   utl_04_citron_vert,  utl_04_orange_clair, utl_04_marron_clair};

std::string loc_coupe(std::string_view texte) { return std::string(sans_blancs_fin(texte)); }

// What one zone is drawn with: its colour, the radius of its discs and its outline
// (the zone's points, then the first one again).
struct loc_trace_zone {
  // Black stays the colour of contours, holes and steel frames, and of a prestressing zone without
  // cables; it is also the colour of their point labels.
  utl_04_couleur couleur = utl_04_noir;
  // Stays 0 for zones not drawn as discs, so that only the section's height then sets the distance
  // of their labels.
  double rayon_courant = 0.0;
  // Holds n + 1 entries for a zone of n points, or none at all when the zone has no point. Loops
  // over the real points must leave out the last entry.
  std::vector<utl_04_point> tableau_y_z;
};

// Builds the outline from the coordinates stored in the zone's own points; the labels are placed
// from the kernel's coordinates instead. Colour and radius keep their defaults until
// loc_dessiner_forme sets them.
loc_trace_zone loc_preparer(const vok_zone& zone) {
  loc_trace_zone trace;
  const int n = zone.m_les_points_zone.nombre();
  for (int i = 1; i <= n; ++i) {
    const vok_point& p = zone.m_les_points_zone.consulter<vok_point>(i);
    trace.tableau_y_z.push_back({p.m_y, p.m_z});
  }
  // The test keeps front() from being called on an empty vector. Three points A, B, C become A, B,
  // C, A, which closes the path.
  if (n > 0) trace.tableau_y_z.push_back(trace.tableau_y_z.front());
  return trace;
}

// Draws the zone's own shape (not its labels, not its sub-zones) and sets its colour
// and disc radius.
void loc_dessiner_forme(const vok_zone& zone, loc_trace_zone& trace) {
  const auto& points = trace.tableau_y_z;
  // Number of real points, without the closing copy. The empty case is handled apart because
  // size() is unsigned and 0 - 1 would wrap to a huge loop bound.
  const std::size_t n = points.empty() ? 0 : points.size() - 1;
  if (dynamic_cast<const vok_contour*>(&zone) != nullptr) {
    utl_04_creer_chemin_svg(points, {.opt_couleur_remplissage = utl_04_gris_0_40});
  } else if (dynamic_cast<const vok_evidement*>(&zone) != nullptr) {
    // A hole is not cut out of the contour but painted in the background colour, so it shows only
    // if it is drawn after the zone that surrounds it.
    utl_04_creer_chemin_svg(points, {.opt_couleur_remplissage = utl_04_svg_couleur_fond});
  } else if (const auto* fers = dynamic_cast<const vok_ferraillage*>(&zone)) {
    const double d = zone.m_diametre_zone;
    trace.rayon_courant = d / 2.0;
    trace.couleur = vok_couleur_zone(zone.get_numero_zone_zn8());
    // Bars of a group are drawn side by side along y, touching each other and centred on the
    // point. With 3 bars of 0.02 m the offsets are -0.02, 0 and 0.02; with 2 bars they are -0.01
    // and 0.01.
    const int nb = fers->m_cardinalite_groupe;
    for (std::size_t i = 0; i < n; ++i)
      for (int j = 1; j <= nb; ++j)
        utl_04_creer_cercle_svg({points[i][0] + (2 * j - 1 - nb) * d / 2.0, points[i][1]}, d / 2.0,
                                {.opt_couleur_trait = trace.couleur,
                                 .opt_couleur_remplissage = trace.couleur,
                                 .opt_epaisseur_trait = 1});
  } else if (dynamic_cast<const vok_gaines*>(&zone) != nullptr) {
    trace.rayon_courant = zone.m_diametre_zone / 2.0;
    trace.couleur = vok_couleur_zone(zone.get_numero_zone_zn8());
    for (std::size_t i = 0; i < n; ++i)
      utl_04_creer_cercle_svg(points[i], trace.rayon_courant,
                              {.opt_couleur_trait = trace.couleur,
                               .opt_couleur_remplissage = trace.couleur,
                               .opt_epaisseur_trait = 5});
  } else if (const auto* prec = dynamic_cast<const vok_precontrainte*>(&zone)) {
    // 3.14, not pi: the disc only shows the cable's area.
    trace.rayon_courant = std::sqrt(prec->m_aire_precontrainte / static_cast<double>(3.14f));
    // The colour comes from the kernel zone number of the first cable, and all points of the zone
    // share it. Without a cable there is nothing to consult and the discs stay black.
    if (prec->m_les_cables.nombre() >= 1)
      if (const auto* cable = dynamic_cast<const vok_cable*>(&prec->m_les_cables.consulter(1)))
        trace.couleur = vok_couleur_zone(cable->m_numero_zone_zn8);
    for (std::size_t i = 0; i < n; ++i)
      utl_04_creer_cercle_svg(points[i], trace.rayon_courant,
                              {.opt_couleur_trait = trace.couleur,
                               .opt_couleur_remplissage = trace.couleur,
                               .opt_epaisseur_trait = 5});
  }
}

// One plate of a steel frame: a thick brown line between its two points.
void loc_dessiner_profil(const vok_profil& profil, const loc_trace_zone& trace) {
  const auto& points = trace.tableau_y_z;
  // Point indices of a plate count from 1, hence the - 1 when the outline is read below. The check
  // comes first because operator[] does not test its bounds.
  const auto valide = [&](int ix) { return ix >= 1 && static_cast<std::size_t>(ix) <= points.size(); };
  vok_assert(valide(profil.m_ix_point_origine) && valide(profil.m_ix_point_extremite),
             "VOK_Dessin_Profil : point de profil hors de la zone");
  utl_04_creer_ligne_svg(
      points[profil.m_ix_point_origine - 1], points[profil.m_ix_point_extremite - 1],
      {.opt_couleur = utl_04_marron, .opt_largeur = std::max(5.0, profil.m_epaisseur_profil)});
}

// The label of one point: its number, d above it, sized for the zone's point count.
void loc_etiqueter_point(const vok_point& point, double y, double z, const loc_trace_zone& trace,
                         int nombre_points, const std::array<double, 2>& y_min_max,
                         const std::array<double, 2>& z_min_max) {
  const std::string texte(sans_blancs_fin(edition_i(point.m_numero_point, vok_par_format_numero_point)));
  // The label stands off by a fiftieth of the section's height, or by 1.2 times the disc radius if
  // that is more, so that it clears the disc. In a section 1 m high, a duct of radius 0.04 m gives
  // 0.048 m, against 0.02 m for a plain point.
  const double d =
      std::max((z_min_max[1] - z_min_max[0]) / 50.0, static_cast<double>(1.2f) * trace.rayon_courant);
  utl_04_ecrire_texte_svg(texte, {y, z}, {0.0, -d},
                          {.opt_coordonnes_globales = false,
                           .opt_couleur_trait = trace.couleur,
                           .opt_taille_police = vok_taille_police_point(
                               utl_04_echelle_svg(), y_min_max[1] - y_min_max[0], nombre_points),
                           .opt_epaisseur_police = "100"});
}

// The point's coordinates as the kernel holds them.
std::array<double, 2> loc_point_noyau(const vok_zone& zone, const vok_point& point) {
  double y = 0.0, z = 0.0;
  zn8_statut ier_2{};
  zn8_lire_point(zone.get_numero_section_zn8(), point.m_numero_point_zn8, y, z, ier_2);
  return {y, z};
}

// The kind's lines of the listing; the kernel reads that go with them. Returns the
// filling coefficient (the kernel's for bars, 1.0 otherwise).
double loc_lister_type(vok_zone& zone) {
  // The branches test the zone's dynamic type, and a zone matching none of them adds no line here.
  // The bullets go into the list that loc_parcourir has already opened.
  const int section = zone.get_numero_section_zn8();
  zn8_statut ier_2{};
  const std::string materiau = "Materiau : " + zone.m_nom_materiau_zone;
  // The default of 1.0 is what the caller prints for every kind except bars, the one branch that
  // lets the kernel overwrite it.
  double coefficient_remplissage = 1.0;
  if (dynamic_cast<vok_contour*>(&zone) != nullptr) {
    utl_02_ecrire_puce("Type     : Contour");
    utl_02_ecrire_puce(materiau);
    double aire = 0.0;
    // The contour is switched on in the kernel before its gross area is asked for; keep this
    // order.
    zn8_activer_zone(section, zone.get_numero_zone_zn8(), true, false, ier_2);
    zn8_section_brute_zone(section, zone.get_numero_zone_zn8(), aire, ier_2);
    utl_02_ecrire_puce("Aire brut: " + vok_chaine_numerique_double(aire));
  } else if (dynamic_cast<vok_evidement*>(&zone) != nullptr) {
    utl_02_ecrire_puce("Type     : Evidement");
  } else if (const auto* fers = dynamic_cast<vok_ferraillage*>(&zone)) {
    zn8_lire_c_remplissage(section, zone.get_numero_zone_zn8(), coefficient_remplissage, ier_2);
    utl_02_ecrire_puce("Type     : Ferraillage");
    utl_02_ecrire_puce(materiau);
    // Lengths are held in metres, so the factor 1000 prints millimetres: 0.025 gives 25.
    utl_02_ecrire_puce("Diametre : " + vok_chaine_numerique_double(zone.m_diametre_zone * 1000.0));
    utl_02_ecrire_puce("Groupe de: " + vok_chaine_numerique_entier(fers->m_cardinalite_groupe) +
                       " barre(s)");
  } else if (dynamic_cast<vok_gaines*>(&zone) != nullptr) {
    utl_02_ecrire_puce("Type     : Gaines");
    // A duct's diameter is printed as a whole number of millimetres with the fraction cut, not
    // rounded: 0.0625 m is listed as 62.
    utl_02_ecrire_puce("Diametre : " + vok_chaine_numerique_entier(
                                           static_cast<int>(std::trunc(zone.m_diametre_zone * 1000.0))));
  } else if (const auto* prec = dynamic_cast<vok_precontrainte*>(&zone)) {
    utl_02_ecrire_puce("Type     : Precontrainte");
    utl_02_ecrire_puce(materiau);
    // From m2 to mm2: 0.00015 m2 is listed as 150.
    utl_02_ecrire_puce("Aire     : " +
                       vok_chaine_numerique_double(prec->m_aire_precontrainte * 1000000.0));
  } else if (auto* charpente = dynamic_cast<vok_charpente*>(&zone)) {
    utl_02_ecrire_puce("Type     : Charpente");
    // The frame's area is the sum of the gross areas of its plates. Each plate is a kernel zone of
    // its own, so it is switched on and measured under its own number, not the frame's.
    double somme = 0.0;
    for (int i = 1; i <= charpente->m_les_profils_charpente.nombre(); ++i) {
      const vok_profil& profil = charpente->m_les_profils_charpente.consulter<vok_profil>(i);
      double aire = 0.0;
      zn8_activer_zone(section, profil.m_numero_zone_zn8, true, false, ier_2);
      zn8_section_brute_zone(section, profil.m_numero_zone_zn8, aire, ier_2);
      somme += aire;
      utl_02_ecrire_puce("Profil : " + vok_chaine_numerique_entier(profil.m_numero_profil) +
                         " Pt Ori:" + vok_chaine_numerique_entier(profil.m_no_point_origine) +
                         " Pt Ext:" + vok_chaine_numerique_entier(profil.m_no_point_extremite) +
                         " Epaisseur:" + vok_chaine_numerique_double(profil.m_epaisseur_profil) +
                         " Materiau : " + cadrer(profil.m_nom_materiau_profil, 32));
    }
    utl_02_ecrire_puce("Aire Charpente: " + vok_chaine_numerique_double(somme));
  }
  return coefficient_remplissage;
}

// Both recursive operations: with `edition` the zone is also listed in the note.
void loc_parcourir(vok_zone& zone, int niveau, const std::array<double, 2>& y_min_max,
                   const std::array<double, 2>& z_min_max, bool edition) {
  // The trace belongs to this call alone, so a sub-zone inherits neither colour nor radius from
  // its parent.
  loc_trace_zone trace = loc_preparer(zone);
  if (edition) {
    utl_02_ecrire_titre(
        "Zone : " + loc_coupe(zone.get_nom_zone()) + " - " + loc_coupe(zone.get_titre_zone()),
        niveau + 1);
    // This list stays open while points and sub-zones are listed, and is closed by the last line
    // of the function under the same flag. An early return in between would leave the note's lists
    // unbalanced.
    utl_02_debut_puce();
    const double coefficient_remplissage = loc_lister_type(zone);
    utl_02_ecrire_puce("Encombre.: " + vok_chaine_numerique_double(zone.m_encombrement_zone_zn8));
    utl_02_ecrire_puce("Matiere  : " + vok_chaine_numerique_double(zone.m_matiere_zone_zn8));
    utl_02_ecrire_puce("Coef rem : " + vok_chaine_numerique_double(coefficient_remplissage));
  }
  // Later SVG elements cover earlier ones, so the shape comes before the labels and the sub-zones:
  // bars and holes inside a contour would otherwise vanish under its fill. It also has to run
  // before the labels because it sets their colour and stand-off. A steel frame gets nothing here;
  // its plates are drawn just after.
  loc_dessiner_forme(zone, trace);
  if (const auto* charpente = dynamic_cast<const vok_charpente*>(&zone))
    for (int i = 1; i <= charpente->m_les_profils_charpente.nombre(); ++i)
      loc_dessiner_profil(charpente->m_les_profils_charpente.consulter<vok_profil>(i), trace);

  const int nombre_points = zone.m_les_points_zone.nombre();
  for (int i = 1; i <= nombre_points; ++i) {
    const vok_point& point = zone.m_les_points_zone.consulter<vok_point>(i);
    // The listed coordinates and the label position both come from the kernel, so the point must
    // already exist there under its kernel number.
    const auto [y, z] = loc_point_noyau(zone, point);
    if (edition) {
      utl_02_debut_puce();
      utl_02_ecrire_puce("Point : " + vok_chaine_numerique_entier(point.m_numero_point) +
                         " Y:" + vok_chaine_numerique_geometrique(y) +
                         " Z:" + vok_chaine_numerique_geometrique(z));
      utl_02_fin_puce();
    }
    loc_etiqueter_point(point, y, z, trace, nombre_points, y_min_max, z_min_max);
  }

  // Sub-zones get the bounding box of the whole section, not that of their parent, so label sizes
  // and distances keep the same scale at every depth.
  for (int i = 1; i <= zone.m_les_zones.nombre(); ++i)
    if (vok_zone* fille = vok_cp_zone(zone.m_les_zones.consulter(i)))
      loc_parcourir(*fille, niveau + 1, y_min_max, z_min_max, edition);
  if (edition) utl_02_fin_puce();
}

// Steps common to both drawings: the frame, then the opened file.
vok_cadre_dessin_section loc_cadre(vok_section& section) {
  // The box has to be brought up to date first: the frame is computed from m_y_min_max and
  // m_z_min_max, and the zone walk and the axis arrows read the same two members later.
  section.emprise_section();
  return vok_cadre_dessin(section.m_y_min_max, section.m_z_min_max);
}

void loc_ouvrir_dessin(int unite, const std::string& nom_fichier) {
  // The folder is joined with a bare file name. A file that cannot be opened stops the run here,
  // before any drawing call is made.
  const std::filesystem::path fichier = std::filesystem::path(vok_dossier_svg()) / nom_fichier;
  vok_assert(unite_ouvrir_ecriture(unite, fichier),
             "VOK_Editer_Dessiner_Section : ouverture impossible du fichier " + fichier.string());
  utl_04_initialiser_fichier_dessin(unite);
}

// D1: the window and the header. The ticks are spaced from the drawing's own ranges, never
// from an earlier drawing: a chart's step of a thousandth over a section given in
// millimetres would write millions of ticks.
void loc_debut_dessin(const std::array<int, 2>& fenetre, const vok_cadre_dessin_section& cadre) {
  utl_04_initialise_svg(fenetre, cadre.y_min_max, cadre.z_min_max,
                        {.opt_dx_grille = utl_04_pas_graduation(cadre.y_min_max),
                         .opt_dy_grille = utl_04_pas_graduation(cadre.z_min_max)});
  utl_04_entete_svg();
}

// D3 to D5: the axes, their arrows and letters, the end of the document.
void loc_fin_dessin(const vok_section& section, const vok_cadre_dessin_section& cadre) {
  utl_04_afficher_axex_svg({.opt_taille_police = "50%"});
  utl_04_afficher_axey_svg({.opt_taille_police = "50%"});
  // The arrow sits on the edge of the drawn range, a fifth of the width past the section, on the
  // line z = 0. For a section from y = 0 to y = 1 that is y = 1.2, the upper bound that
  // vok_cadre_dessin gives.
  const utl_04_point bout_y = {section.m_y_min_max[1] + cadre.dy / 5.0, 0.0};
  const utl_04_point bout_z = {0.0, section.m_z_min_max[1] + cadre.dz / 5.0};
  utl_04_ecrire_fleche_svg(bout_y, utl_04_noir, utl_04_noir, 90.0, {.opt_grossissement = 0.25});
  utl_04_ecrire_fleche_svg(bout_z, utl_04_noir, utl_04_noir, 180.0, {.opt_grossissement = 0.25});
  // The letter is shifted from the arrow by a tenth of the section's size, back towards the
  // section, so that it stays inside the window. The letter Z below is moved sideways and down for
  // the same reason.
  utl_04_ecrire_texte_svg("Y", bout_y, {-cadre.dy / 10.0, -cadre.dz / 10.0},
                          {.opt_coordonnes_globales = false, .opt_taille_police = "50%"});
  utl_04_ecrire_texte_svg("Z", bout_z, {cadre.dy / 10.0, cadre.dz / 10.0},
                          {.opt_coordonnes_globales = false, .opt_taille_police = "50%"});
  utl_04_finaliser_svg();
}

// D2: every top-level zone of the section, listed or drawn only.
void loc_zones(vok_section& section, bool edition) {
  // Kernel-style numbering from 1. An entry that vok_cp_zone does not turn into a zone is passed
  // over.
  for (int i = 1; i <= section.m_les_zones.nombre(); ++i)
    if (vok_zone* zone = vok_cp_zone(section.m_les_zones.consulter(i)))
      loc_parcourir(*zone, 2, section.m_y_min_max, section.m_z_min_max, edition);
}

// One block of characteristics for the kernel state or law `num_etat_lim`.
void loc_caracteristiques(int num_section, int num_etat_lim, std::string_view titre) {
  double yg = 0.0, zg = 0.0, alpha = 0.0, e_s = 0.0, e_iy = 0.0, e_iz = 0.0;
  // The characteristics are asked for at zero deformation, so they describe the unloaded section.
  const std::array<double, 3> deformation = {0.0, 0.0, 0.0};
  zn8_statut ier_2{};
  zn8_caracteristiques_mecaniques(num_section, num_etat_lim, yg, zg, alpha, e_s, e_iy, e_iz,
                                  std::span<const double>(deformation), ier_2);
  utl_02_ecrire_titre(titre, 3);
  utl_02_debut_puce();
  utl_02_ecrire_puce("y cdg      (m) : " + vok_chaine_numerique_geometrique(yg));
  utl_02_ecrire_puce("z cdg      (m) : " + vok_chaine_numerique_geometrique(zg));
  // 3.14156 in single precision, not pi: an angle of pi/4 reads 45.000.
  utl_02_ecrire_puce("angle    (deg) : " +
                     vok_chaine_numerique_double(180.0 * alpha / static_cast<double>(3.14156f)));
  utl_02_ecrire_puce("Aire      (m2) : " + vok_chaine_numerique_double(e_s));
  utl_02_ecrire_puce("Inertie y (m4) : " + vok_chaine_numerique_double(e_iy));
  utl_02_ecrire_puce("Inertie z (m4) : " + vok_chaine_numerique_double(e_iz));
  utl_02_fin_puce();
}

// The net or homogenised block, when every material of the section has that state.
void loc_caracteristiques_loi(const vok_section& section, std::string_view nom_materiau_principal,
                              std::string_view label_etat_limite, std::string_view titre) {
  const std::string nom = section.get_nom_zone();
  // Situation and state are set to a width of 32 characters, and the same two strings serve the
  // test and the lookup, so both work on identical keys.
  const std::string situation = cadrer("EXPLOITATION_SERVICE", 32);
  const std::string etat = cadrer(label_etat_limite, 32);
  // Leaves the block out without a message when the state is missing. The test comes before the
  // lookup, which would otherwise be asked for a state that does not exist.
  if (!vok_existe_etat_limite_situation_section(nom, situation, etat)) return;
  // The law number is looked up through the main material alone, which is enough once the test
  // above has passed for the section.
  loc_caracteristiques(section.get_numero_section_zn8(),
                       vok_get_no_etat_limite_zn8_materiau(nom_materiau_principal, situation, etat),
                       titre);
}

}  // namespace

vok_gestion_section_edition_etat& vok_gestion_section_edition() {
  // One object for the whole run, created on the first call. It is returned by reference, so
  // callers change the counters in place.
  static vok_gestion_section_edition_etat etat;
  return etat;
}

void vok_gestion_section_edition_reinitialiser() {
  // After a reset the numbering starts again at 1, and a section of the same name gets the same
  // file names as before.
  vok_gestion_section_edition() = vok_gestion_section_edition_etat{};
}

utl_04_couleur vok_couleur_zone(int numero_zone_zn8) {
  // The number must not be negative: the remainder would be negative too, and its conversion to an
  // unsigned index would fall outside the table. Zone 21 takes entry 1, green, as does zone 1.
  return couleurs[static_cast<std::size_t>(numero_zone_zn8 % 20)];
}

std::string vok_taille_police_point(double echelle, double largeur, int nombre_points) {
  // Estimates the spacing between points as the width over the square root of their number.
  // Counting at least 8 points keeps the labels of zones with few points from growing too large.
  const double pas = largeur / std::sqrt(static_cast<double>(std::max(8, nombre_points)));
  // At 800 pixels per m and a width of 1 m, 16 points give a spacing of 0.25 m, so 800 * 0.25 / 20
  // + 5 = 15 and the size is "15px". With 8 points or fewer it is 19.14, cut to "19px".
  const double f = std::max(5.0, echelle * pas / 20.0 + 5.0);
  return std::string(sans_blancs(edition_i(static_cast<long long>(std::trunc(f)), 4) + "px"));
}

std::string vok_nom_dessin_section(std::string_view nom_section, int no_dessin,
                                   std::string_view suffixe) {
  const std::string nom = loc_coupe(nom_section);
  // The allowed characters are compared one by one rather than with isalnum, so the result does
  // not depend on the locale. Blanks inside the name, dots, path separators and accented letters
  // are all refused, and so is an empty name.
  const bool sain = !nom.empty() && std::all_of(nom.begin(), nom.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
  vok_assert(sain, "VOK_Nom_Dessin_Section : nom de section impropre a un nom de fichier");
  // Blanks are removed from the formatted number so that none reaches the file name: section
  // POUTRE, number 3 and suffix "_D" give POUTRE_3_D.svg.
  return nom + "_" + std::string(sans_blancs(vok_chaine_numerique_entier(no_dessin))) +
         std::string(suffixe) + ".svg";
}

vok_cadre_dessin_section vok_cadre_dessin(const std::array<double, 2>& y_min_max,
                                          const std::array<double, 2>& z_min_max) {
  vok_cadre_dessin_section cadre;
  cadre.dy = y_min_max[1] - y_min_max[0];
  cadre.dz = z_min_max[1] - z_min_max[0];
  // Must stay ahead of the two ratios below, which divide by dy and dz.
  vok_assert(cadre.dy > 0.0 && cadre.dz > 0.0, " Dessin section impossible : une dimension est nulle");
  // The window follows the section's shape, its short side at least a fifth of its long one.
  const double plancher = static_cast<double>(0.2f);
  const double r_yz = cadre.dy / cadre.dz;
  const double r_zy = cadre.dz / cadre.dy;
  // Share of the full window for each direction: the longer side keeps 1.0 and the shorter one
  // gets its ratio, with the floor applied. A section 0.1 m wide and 1 m high has a ratio of 0.1,
  // raised to 0.2, so its note window is 160 by 800.
  double ddy = 1.0, ddz = 1.0;
  if (r_zy > r_yz)
    ddy = std::max(plancher, r_yz);
  else
    ddz = std::max(plancher, r_zy);
  // The margin leaves room for the axis arrows, which loc_fin_dessin places exactly on the upper
  // bounds of these ranges.
  cadre.y_min_max = {y_min_max[0] - cadre.dy / 5.0, y_min_max[1] + cadre.dy / 5.0};
  cadre.z_min_max = {z_min_max[0] - cadre.dz / 5.0, z_min_max[1] + cadre.dz / 5.0};
  const auto pixels = [](double taille) { return static_cast<int>(std::trunc(taille)); };
  cadre.fenetre_note = {pixels(800.0 * ddy), pixels(800.0 * ddz)};
  cadre.taille_objet = {pixels(1000.0 * ddy), pixels(1000.0 * ddz)};
  cadre.fenetre_grand = {pixels(1800.0 * ddy), pixels(1800.0 * ddz)};
  // Limits the large drawing to 900 pixels in height and recomputes the width to keep the
  // proportions. A square section goes from 1800 by 1800 to 900 by 900; one twice as wide as high
  // gives 1800 by 900 and is left alone.
  if (cadre.fenetre_grand[1] > 900) cadre.fenetre_grand = {pixels(900.0 * ddy / ddz), 900};
  return cadre;
}

void vok_edition_recursive(vok_zone& zone, int niveau, const std::array<double, 2>& y_min_max,
                           const std::array<double, 2>& z_min_max) {
  // Needs an open drawing as well as an open note, since listing and drawing are done in the same
  // pass.
  loc_parcourir(zone, niveau, y_min_max, z_min_max, true);
}

void vok_dessin_recursif(vok_zone& zone, int niveau, const std::array<double, 2>& y_min_max,
                         const std::array<double, 2>& z_min_max) {
  loc_parcourir(zone, niveau, y_min_max, z_min_max, false);
}

void vok_editer_dessiner_section(vok_section& section) {
  const std::string nom = section.get_nom_zone();
  // Raised before use, so the first report after a reset is number 1. The number is taken even if
  // the report stops later on.
  const int no_dessin = ++vok_gestion_section_edition().no_dessin_note;
  utl_02_ecrire_titre("Section : " + loc_coupe(nom) + " - " + loc_coupe(section.get_titre_zone()), 2);
  vok_editer_avertissements(vok_cle_avertissements_section(nom));
  // Activation comes before the walk and the characteristics because both query the kernel about
  // this section.
  vok_activer_section(nom);
  const vok_cadre_dessin_section cadre = loc_cadre(section);

  const std::string fichier = vok_nom_dessin_section(nom, no_dessin, "");
  // This name is built from the note counter, while the large drawing is named from its own. The
  // link is good only if the two operations are called in pairs, so that both counters move
  // together.
  const std::string fichier_grand = vok_nom_dessin_section(nom, no_dessin, "_D");
  // Opened before the listing because loc_zones writes to the note and to the drawing at once.
  loc_ouvrir_dessin(unite_dessin_note, fichier);
  loc_debut_dessin(cadre.fenetre_note, cadre);

  utl_02_ecrire_saut_page_html();
  utl_02_ecrire_cleaner_html();
  utl_02_ecrire_inclusion_objet_html(vok_lien_dessin(fichier), cadre.taille_objet);
  utl_02_ecrire_texte("     ");
  utl_02_ecrire_lien_hypertexte(vok_lien_dessin(fichier_grand),
                                "==================================> DESSIN EN GRANDE LARGEUR");
  loc_zones(section, true);
  // Ends the SVG document, but the unit stays open until the end of the function. What follows
  // goes to the note only, so no drawing call may be added after this line.
  loc_fin_dessin(section, cadre);

  const std::string principal = vok_get_nom_materiau_principal_section(nom);
  // The gross block is written for every section because it uses a state number of the kernel
  // itself. The net and homogenised blocks depend on laws that the materials may not have.
  loc_caracteristiques(section.get_numero_section_zn8(), zn8_par_etat_lim_brut,
                       "Caract\xE9ristiques brutes : ");
  loc_caracteristiques_loi(section, principal, "MECA_NET", "Caract\xE9ristiques nettes : ");
  loc_caracteristiques_loi(section, principal, "MECA_HOMOGENEISE",
                           "Caract\xE9ristiques homogeneisees (n=15) : ");
  unite_fermer(unite_dessin_note);
}

void vok_dessiner_section_grand_format(vok_section& section) {
  const std::string nom = section.get_nom_zone();
  const int no_dessin = ++vok_gestion_section_edition().no_dessin_grand;
  vok_activer_section(nom);
  const vok_cadre_dessin_section cadre = loc_cadre(section);
  loc_ouvrir_dessin(unite_dessin_grand, vok_nom_dessin_section(nom, no_dessin, "_D"));
  loc_debut_dessin(cadre.fenetre_grand, cadre);
  // With the listing off, the walk also skips the kernel calls of loc_lister_type, so it switches
  // no zone on and only reads point coordinates from the kernel.
  loc_zones(section, false);
  loc_fin_dessin(section, cadre);
  unite_fermer(unite_dessin_grand);
}

void vok_section::editer_dessiner() { vok_editer_dessiner_section(*this); }

void vok_section::dessiner_grand_format() { vok_dessiner_section_grand_format(*this); }
