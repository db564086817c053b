#pragma once
// The zones of a section: the six kinds, their block, their points, lines, arcs and
// plates, and the duplicate checks run as each point or plate is added.
//
// A zone is opened by its kind keyword and its name, inside the section block (a
// first-level zone: "CONT", "CHAR", "PREC") or inside its mother's block, and is
// appended to its mother's list before its block is read:
//
//   CONT BETON  TITR 'Contour'  MATE C30
//     POIN  NUME 1 Y 0 Z 0  NUME 2 Y 0.3 Z 0  NUME 3 Y 0.3 Z 0.6  FIN_POIN
//     FERR INF  TITR 'Aciers'  MATE B500  DIAM 20  POIN ... FIN_POIN  FIN_FERR
//   FIN_CONT
//
// Units: coordinates, arc and circle diameters and hole diameters in m; bar and duct
// diameters and plate thicknesses in mm; cable areas in mm2; arc angles in degrees,
// measured from the Y axis towards the Z axis. Every command error goes through the
// helpers of the driver and sets `erco`; each decoder returns as soon as it is set.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/chaines.h"
#include "container/zal_vector.h"
#include "domain/vok_classe_point.h"
#include "domain/vok_classe_profil.h"
#include "domain/vok_classe_zone_generalisee.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"
#include "section/vok_polygones.h"

/// pi and pi / 2 in double precision.
constexpr double vok_pi_double = 3.141592653589793;
constexpr double vok_pi_sur_2 = 1.5707963267948966;

/// The kernel's mother number of a first-level zone.
constexpr int vok_sans_mere_zn8 = -33554430;

/// A zone of a section, of one of six kinds.
class vok_zone : public vok_zone_generalisee {
 public:
  /// Reads the zone's block up to its end word, then runs `decoder_fin_zone`.
  void decoder_zone(bool& erco) override;
  /// Reads a daughter's name (29 characters at most) and creates and reads the daughter
  /// of kind `type_sous_zone` (a four-character kind keyword).
  void decoder_sous_zone(std::string_view type_sous_zone, bool& erco);
  /// Creates and initialises a daughter named `nom_sous_zone` without reading a block;
  /// returns it, or null after a command error.
  vok_zone* creer_sous_zone(std::string_view type_sous_zone, std::string_view nom_sous_zone, bool& erco);
  /// The end of the block: a zone that needs points and has none is a command error;
  /// otherwise the zone is processed (`traiter_zone`).
  void decoder_fin_zone(bool& erco);
  /// "MATE": the zone's material, whose type must suit the kind.
  void decoder_materiau(bool& erco);
  /// "AIRE": the area of one cable, read in mm2 (cables only).
  void decoder_aire(bool& erco);
  /// "DIME": "OUI" or "NON", whether the bars are design variables (bars only).
  void decoder_dimensionnable(bool& erco);
  /// "DIAM": the bar or duct diameter in mm, or the hole diameter in m.
  void decoder_diametre(bool& erco);

  /// The "OPTI" block of a bar zone, after its keyword: the options of an automatic
  /// layout ("DISP" position and kind, "ENRO" cover in mm, "LITS" layers, "DIST" distance
  /// between layers in mm, "E_MA" and "E_MI" spacings in m, "DEVI" angle in degrees,
  /// "GROU" bars per group, "SELE" bar sizes) up to "FIN_OPTI". Another kind refuses it.
  void decoder_options_ferraillage(bool& erco);
  /// The "LITS" block of a bar zone, after its keyword: "SUPE" or "INFE", the number of
  /// layers, then "NOMB" bars per layer (required), "DIST", "ENRO", "E_MA", "E_MI" and
  /// "GROU" as in "OPTI", up to "FIN_LITS". Refused in another kind of zone and in a
  /// circular contour.
  void decoder_lits(bool& erco);
  /// The bar sizes that follow "SELE" ("P_6" to "P_32"), up to a word beginning "FI";
  /// at least one.
  void decoder_selection_aciers(bool& erco);

  /// The "POIN" block, after its keyword.
  void decoder_points(bool& erco);
  /// One point "NUME" n "Y" y "Z" z; with `point`, the framed form "NUME" ... "FIN_".
  void decoder_point(bool& erco, bool point);
  /// A "DROI" block: numbered points evenly spaced on a line.
  void decoder_droite(bool& erco);
  /// An "ARC" block (`cercle` false) or a "CERC" block (`cercle` true).
  void decoder_arc(bool cercle, bool& erco);
  /// The "PROF" block of a steel frame, after its keyword.
  void decoder_profils(bool& erco);
  /// One plate "NUME" n "ORIG" o "EXTR" e "EPAI" t ["MATE" m], after "NUME".
  void decoder_profil(bool& erco);

  /// True when the four-character word names a typed shape ("RECT", "REC_", "CIRC",
  /// "TUBE", "TE", "TE_E", "I_SY", "I_NO", "CAIS").
  static bool est_forme_typee(std::string_view mot);
  /// A typed shape after its keyword: refused when the zone already has one; otherwise
  /// the shape's decoder, then the zone's shape code (1 to 9) when it read without error.
  void decoder_forme_typee(std::string_view mot, bool& erco);
  /// The typed shapes. Each reads its dimension block (m) up to any word beginning
  /// "FIN_", checks it and appends the outline's points counterclockwise, numbered from
  /// the section's generated-point counter; the hollow ones ("REC_", "TUBE", "CAIS") then
  /// create the hole "<zone>_E", fill it and process it at once. After a command error
  /// the zone is left as it was (but for a duplicate point of a circle, which stays).
  void decoder_zone_rectangle(bool& erco);
  void decoder_zone_rectangle_evide(bool& erco);
  void decoder_zone_circulaire(bool& erco);
  void decoder_zone_tube(bool& erco);
  void decoder_zone_en_te(bool& erco);
  void decoder_zone_te_encorbellement(bool& erco);
  void decoder_zone_en_i(bool& erco);
  void decoder_zone_en_i_non_symetrique(bool& erco);
  /// The box girder: cantilevers, webs, bottom slab, haunches, crest and cross-fall
  /// ("DEVE", in percent); its cell is the hole.
  void decoder_zone_caisson(bool& erco);

  /// Completes a partial zone of a section of symmetry `symetrie` (1 about Y, 2 about Z,
  /// 3 both): appends the mirror image of every point off the axis (number + 9999, or
  /// + 9999 + the partial count in the second reflection of code 3), snaps to the axis
  /// the points within 0.001 m of it (with a warning on standard output), mirrors the
  /// plates of a steel frame (a plate whose two ends lie on the axis is its own image and
  /// stays alone), and returns in `liste_numeros_points_zone` the kernel
  /// point numbers of the complete outline in order. `erco` is cleared first and set
  /// by a duplicate point or plate (the image is appended all the same).
  void symetriser_zone_partielle(std::vector<int>& liste_numeros_points_zone, int symetrie, bool& erco);

  /// Points from `point_origine` to `point_extremite`: the two ends (each when included)
  /// and `nombre_points_intermediaires` points between them, evenly spaced, numbered from
  /// `numero_debut_point` (the origin's number, used up even when it is not created).
  void creer_nombre_points_sur_segment(const vok_point& point_origine, const vok_point& point_extremite,
                                       int nombre_points_intermediaires, int numero_debut_point,
                                       bool origine_incluse, bool extremite_incluse, bool& erco);
  /// `nombre` points numbered from `numero` on the circle of `diametre` (m) centred at
  /// (`centre_y`, `centre_z`): from `teta1` to `teta2` (degrees) both included, or, when
  /// `teta1` is not set, evenly round the whole circle from angle 0.
  void creer_points_arc(double diametre, double centre_y, double centre_z, double teta1, double teta2,
                        int nombre, int numero, bool& erco);
  /// The same with numbers from the section's generated-point counter; with angles, the
  /// end angle carries no point. A point that duplicates one of the zone is a command
  /// error saying that the bars do not fit, and ends the arc.
  void creer_points_non_numerotes_arc(double diametre, double centre_y, double centre_z, double teta1,
                                      double teta2, int nombre, bool& erco);
  /// Points evenly spaced on a segment, as few as keep their spacing within
  /// `distance_maximale` and, when possible, not below `distance_minimale`; each is a
  /// copy of the origin point with generated numbers. A point that duplicates one of the
  /// zone is a command error saying that the bars do not fit, and ends the line; a
  /// spacing left above the maximum is a broken invariant (stop).
  void creer_points_sur_segment(const vok_point& point_origine, const vok_point& point_extremite,
                                double distance_minimale, double distance_maximale, bool origine_incluse,
                                bool extremite_incluse, bool& erco);

  /// Duplicate-point check of a point about to be added to this zone: a number or a
  /// position (closer than 0.001 m) already held in this zone is a command error; a
  /// number held anywhere in the section is a command error and a position a warning.
  void controle_duplication_point(const vok_point& point, bool& erco);
  /// The check against the points of this zone only (both tests are command errors).
  void controle_non_recursif_duplication_point(const vok_point& point, bool& erco);
  /// The check against the points of this zone and of every zone below it: a number is
  /// a command error, a position a warning (none against the points of ducts).
  void controle_recursif_duplication_point(const vok_point& point, bool& erco);
  /// Duplicate-plate check of a plate about to be added: its number must not be held by
  /// a steel frame of the first-level zone's tree.
  void controle_duplication_profil(const vok_profil& profil, bool& erco);
  /// The plate check over the steel frames of this zone's tree.
  void controle_recursif_duplication_profil(const vok_profil& profil, bool& erco);

  /// Appends every zone below this one to `liste_zones`, each before its own daughters;
  /// a name already in the list is a command error (the zone is appended all the same).
  void ajout_zone_recursif(zal_vector& liste_zones, bool& erco);

  /// The kind's processing at the end of its block: the checks proper to the kind, then,
  /// when no command error is pending, the hand-over of the zone to the kernel.
  virtual void traiter_zone(bool& erco) = 0;

  // ---- Hand-over to the kernel ----

  /// Hands a contour, hole, duct or bar zone to the kernel: its points, its zone with its
  /// material, its areas (bars: the matter of their bars; holes: none, so that a hole's
  /// diameter never reaches the kernel as an area), its filling coefficient (bars) and
  /// its mother. A point numbered above 99999, an outline or hole whose area is not
  /// positive, and one whose sides cross (nothing is then created), are command errors;
  /// what was already created stays in the kernel.
  void finaliser_zone(bool& erco);
  /// The signed area of the polygon of the zone's points, m2: positive counterclockwise.
  double aire_zone() const;
  /// The zone's points as the vertices of its outline, in order (m).
  std::vector<vok_sommet> sommets_zone() const;
  /// True when some zone below this one is a prestressing zone.
  bool contient_cable() const;
  /// True when some zone below this one is a bar zone.
  bool contient_ferraillage() const;

  // ---- Checks and walks of the zone tree ----

  /// Warns of every point of the zones below this one that lies outside its mother.
  void controle_points_interieurs_zone(bool& erco);
  /// The same for this zone's points (against its mother), after its daughters.
  void controle_recursif_points_interieurs_zone(bool& erco);
  /// Whether (y, z) (m) lies inside the zone: a contour or hole by the crossing number,
  /// ducts within half their diameter of a duct point; the other kinds always.
  bool point_interieur_zone(double y, double z) const;
  /// Widens the two intervals (m) to the extent of the zone's tree, with a margin for
  /// bars, ducts, cables and plates.
  void emprise_recursive(std::array<double, 2>& y_min_max, std::array<double, 2>& z_min_max) const;
  /// `nb` plus the number of zones below this one of kernel type `type_zone_zn8`.
  int nb_type_zone(int type_zone_zn8, int nb) const;
  /// True when some zone below this one has that name and kernel type.
  bool existe_zone(std::string_view nom_zone, int type_zone_zn8) const;
  /// True when some prestressing zone below this one has that name.
  bool existe_precontrainte(std::string_view nom_precontrainte) const;
  /// True when the prestressing zone of that name (this one or one below it) has a cable
  /// of user number `numero_cable`.
  bool existe_cable(std::string_view nom_precontrainte, int numero_cable) const;
  /// The kernel zone of that cable; 2147483647 when no zone below has it. Asked of a
  /// prestressing zone of another name, or of one without the cable, it stops the run.
  int numero_cable_zn8(std::string_view nom_precontrainte, int numero_cable) const;
  /// Makes every designable bar zone of this tree a design variable of the kernel.
  void declarer_aciers_passifs_dimensionnables();
  /// The largest of `numero_courant` and the user point numbers of this zone's tree.
  int numero_point_max_recursif(int numero_courant) const;
  /// The largest user point number of the first-level zone's tree; 0 when none.
  int numero_point_max_section();
  /// A command error unless this zone is exactly a contour or a hole.
  void assert_est_contour_ou_evidement(std::string_view mot, bool& erco) const;

  // ---- Activity and imposed deformations in the kernel ----

  /// Activates the zone's kernel zones and those of its whole tree with the imposed
  /// deformation `deformee_zone`; with `opt_sauf_precontrainte` true the cables are left
  /// as they are.
  void activer_zone_recursive(int numero_section_zn8, const std::array<double, 3>& deformee_zone,
                              std::optional<bool> opt_sauf_precontrainte = std::nullopt);
  /// Sets the imposed deformation of the zone's own kernel zone.
  void fixer_deformee_zone_non_recursive(int numero_section_zn8,
                                         const std::array<double, 3>& deformee_zone);
  /// Whether every kernel zone of the zone is active (false for cables or a frame with
  /// none).
  bool is_zone_activee(int numero_section) const;
  /// Sets the imposed deformation of the zone's kernel zones and, for a zone that is
  /// neither cables nor a frame, of its tree.
  void fixer_deformee_zone_recursive(int numero_section_zn8, const std::array<double, 3>& deformee_zone);
  /// Deactivates the cables of the prestressing zones below this zone, walking down
  /// through contours, holes and ducts; nothing else changes.
  void desactiver_precontrainte();

  /// Appends a point to the zone: gives it the section's next kernel point number, runs
  /// the duplicate check and appends it even when the check reported an error.
  void ajouter_point(vok_point point, bool& erco);
  /// Empties the zone's point list, and the grid its duplicate checks keep of it.
  void vider_points();
  /// The positions, ascending, of the zone's points that may have the number of `point`
  /// or lie within 0.001 m of it: the only ones a duplicate check need look at.
  std::vector<int> points_a_controler(const vok_point& point);
  /// The first-level zone of this zone (this zone or one of its nine nearest ancestors);
  /// null when none is.
  vok_zone* zone_premier_niveau();

  vok_zone_generalisee* m_p_section_mere = nullptr;  ///< not owned
  vok_zone_generalisee* m_p_zone_mere = nullptr;     ///< the section for a first-level zone; not owned
  double m_diametre_zone = vok_nr_double;            ///< m
  std::string m_nom_materiau_zone = cadrer(vok_nr_chaine, 32);
  /// Of vok_point, created at initialisation; only appended to, or emptied by `vider_points`.
  zal_vector m_les_points_zone;
  bool m_zone_partielle = false;
  int m_type_zone_zn8 = 0;
  int m_numero_mere_zone_zn8 = vok_sans_mere_zn8;
  int m_numero_materiau_zn8 = vok_sans_materiau_zn8;
  double m_matiere_zone_zn8 = 0.0;       ///< m2
  double m_encombrement_zone_zn8 = 0.0;  ///< m2
  /// The centre (m) of a circular contour or hole (one whose `m_diametre_zone` is set):
  /// the origin for "CIRC" and "TUBE", the centre of a contour's "CERC"; not set for a
  /// hole given "DIAM", whose outline's centroid serves.
  double m_y_centre_cercle = vok_nr_double;
  double m_z_centre_cercle = vok_nr_double;

 private:
  // The points of `m_les_points_zone` by number and place, recorded as the duplicate
  // checks ask for them.
  vok_grille_points m_grille_points;
};

/// A material contour.
class vok_contour final : public vok_zone {
 public:
  std::string_view mot_clef_zone() const override { return "CONT"; }
  /// A material is required; then at least three points (two for a partial zone under
  /// symmetry about Y or Z), a concrete or user-defined material when bars are inside,
  /// a prestressed concrete or user-defined one when cables are; then the hand-over.
  void traiter_zone(bool& erco) override;
  /// Lays and hands over the automatic bar zones of the contour, in the order of its
  /// daughters, then lays again those of a "LITS" block with "NOMB" with that count. A
  /// contour holds at most one zone of each family (upper, lower, lateral, perimeter
  /// strict, perimeter with holes), and a perimeter layout excludes every other: command
  /// errors, reported after the layouts. A zone whose bars leave the concrete (outside
  /// the outline or in a hole: a cover or layers too large for it) is a command error.
  void traiter_ferraillages_automatiques_ou_en_lits(bool& erco);
};

/// A hole.
class vok_evidement final : public vok_zone {
 public:
  std::string_view mot_clef_zone() const override { return "EVID"; }
  /// At least three points (two for a partial zone under symmetry about Y or Z), then
  /// the hand-over.
  void traiter_zone(bool& erco) override;
};

/// Ducts.
class vok_gaines final : public vok_zone {
 public:
  std::string_view mot_clef_zone() const override { return "GAIN"; }
  /// A diameter is required, then the hand-over.
  void traiter_zone(bool& erco) override;
};

/// Prestressing cables.
class vok_precontrainte final : public vok_zone {
 public:
  std::string_view mot_clef_zone() const override { return "PREC"; }
  /// A material and the cable area are required; the encumbrance is the area (none
  /// inside a hole or ducts, whose kernel zone becomes the mother inside ducts); then
  /// the hand-over, and the section is marked prestressed.
  void traiter_zone(bool& erco) override;
  /// Hands over one single-point kernel zone per point, each a cable: the first takes
  /// the zone's own number, the next ones the section's next numbers; the zone keeps no
  /// kernel number of its own.
  void finaliser_zone_precontrainte(bool& erco);

  double m_aire_precontrainte = vok_nr_double;  ///< area of one cable, m2
  zal_vector m_les_cables;                      ///< of vok_cable
};

/// A steel frame of plates.
class vok_charpente final : public vok_zone {
 public:
  std::string_view mot_clef_zone() const override { return "CHAR"; }
  /// Two points and one plate at least, then the hand-over.
  void traiter_zone(bool& erco) override;
  /// Hands over the points, then one kernel zone per plate, numbered as cables are; the
  /// zone keeps no kernel number of its own.
  void finaliser_zone_charpente(bool& erco);

  zal_vector m_les_profils_charpente;  ///< of vok_profil, created by its first addition
};

/// Reinforcing bars.
class vok_ferraillage final : public vok_zone {
 public:
  std::string_view mot_clef_zone() const override { return "FERR"; }
  /// A material, and a diameter for explicit points, are required (and more for the
  /// automatic layouts, which take no explicit point); explicit points are then handed over.
  void traiter_zone(bool& erco) override;

  /// Lays the bars of an automatic zone along the faces of `le_contour` (its mother) and
  /// of its holes as the layout mode says: the defaults of the options not given, the
  /// last allowed bar size, the bar lines at the cover from the faces (m), the layers,
  /// full circles in a circular contour or around a circular hole, then the effective
  /// spacings, with a warning on standard output when they leave the allowed range. A
  /// contour without the faces asked is a command error. The zone is not handed over.
  void traiter_ferraillage_automatique(vok_zone& le_contour, bool& erco);
  /// Lays bars along the segments of `les_segments`, taken from the outline of
  /// `zone_reference` (the mother contour, or one of its holes, around which the bars
  /// lie outside): each segment's bar line is offset along its corner bisectors to keep
  /// the cover `enrobage_minimal` (m) from both faces, the bars spaced within
  /// `distance_minimale` and `distance_maximale` (m), a corner shared by two segments of
  /// the list laid once, the list's two free ends laid when
  /// `origine_extremite_globale_incluse`; the further layers inward at the distance
  /// between layers. Around a circular zone the bars are full circles.
  void ferrailler_segments(const vok_zone& zone_reference, const zal_vector& les_segments,
                           double enrobage_minimal, double distance_minimale, double distance_maximale,
                           bool origine_extremite_globale_incluse, bool& erco);
  /// Lays the zone again so that each layer holds about `nb_points_necessaires_par_lit`
  /// bars, with its current bar: its bars and its zone are removed from the kernel and
  /// handed over anew (new point numbers). `ferraillage_ajuste` is false, with the
  /// spacing warning, when the effective spacings leave the allowed range. Bars that do
  /// not fit (two at one place) and a refused hand-over are command errors.
  void modifier_ferraillage_automatique(int nb_points_necessaires_par_lit, bool& ferraillage_ajuste,
                                        bool& erco);

  int m_type_ferraillage = 1;  ///< 1 explicit points; 2 to 9 automatic layouts
  double m_enrobage = vok_nr_double;
  double m_distance_lits = vok_nr_double;
  int m_nb_points_par_lit = vok_nr_integer;
  int m_nb_lits = vok_nr_integer;
  int m_cardinalite_groupe = 1;
  double m_ecartement_aciers_max = vok_nr_double;
  double m_ecartement_aciers_min = vok_nr_double;
  double m_angle_horizontal_max = vok_nr_double;
  double m_longueur_ferraillage = vok_nr_double;
  double m_espacement_max_effectif = vok_nr_double;
  double m_espacement_min_effectif = vok_nr_double;
  double m_espacement_moyen_effectif = vok_nr_double;
  bool m_dimensionnable = true;
  zal_vector m_liste_selection_aciers;  ///< of vok_selection_acier, not created

 private:
  /// The labels of the five face lists of a layout: upper, lower, right, left, all.
  using labels_faces = std::array<std::string_view, 5>;
  /// Lays the bars along `le_contour` and its holes and measures their spacings, the
  /// bars kept within `distance_minimale` and `distance_maximale` (m); with
  /// `controler_faces`, a missing face is a command error.
  void poser_ferraillage(vok_zone& le_contour, double distance_minimale, double distance_maximale,
                         bool controler_faces, const labels_faces& labels, bool& erco);
  /// Adds the spacings of the bars `premier` to `dernier` to the effective extremes, and
  /// to `somme` and `nombre`.
  void mesurer_espacements(int premier, int dernier, double& somme, int& nombre);
  /// True when the effective spacings leave the allowed range.
  bool espacements_hors_limites() const;
  /// Writes the spacing warning on standard output.
  void avertir_espacements() const;
};

/// `zone` as a zone of kind `Genre`, for an option only that kind takes; null, after
/// "attribut incorrect" for `attribut`, when the zone is of another kind.
template <class Genre>
Genre* vok_zone_du_genre(vok_zone& zone, std::string_view attribut, bool& erco) {
  auto* genre = dynamic_cast<Genre*>(&zone);
  if (genre == nullptr) vok_attribut_incorrect(attribut, erco);
  return genre;
}

/// The design command's entry to the re-layout with an imposed count of bars per layer
/// (`vok_ferraillage::modifier_ferraillage_automatique`); a failure there is a broken
/// invariant (stop).
void vok_modifier_ferraillage_automatique(vok_ferraillage& zone, int nb_points_necessaires_par_lit,
                                          bool& ferraillage_ajuste);

/// Initialises a new zone: its name (cut or padded to 32), its kernel zone number (the
/// section's next), its section's kernel number, its mother's kernel number (or
/// -33554430 when the mother has none) and its empty point list. A zone initialised
/// twice is a broken invariant (stop).
void vok_initialiser_zone(vok_zone& zone, std::string_view nom_zone, vok_zone_generalisee* section_mere,
                          vok_zone_generalisee* zone_mere);

/// The same for an object held as a section or zone; one that is not a zone is a broken
/// invariant (stop).
void vok_initialiser_zone_gene(vok_zone_generalisee& zone, std::string_view nom_zone,
                               vok_zone_generalisee* section_mere, vok_zone_generalisee* zone_mere);

/// The material of one plate, after "MATE": its name (32 characters) and its kernel
/// number; an unknown material, or one neither structural steel nor user-defined, is a
/// command error.
void vok_decoder_materiau_profil(int& numero_materiau_zn8_profil, std::string& nom_materiau_profil,
                                 bool& erco);

/// The integer as `vok_chaine_numerique_entier` writes it, without its blanks.
std::string vok_texte_entier(int valeur);

/// The command error of an automatic layout whose bars do not fit: two of them would lie
/// closer than 1 mm.
void vok_refuser_barres_serrees(const vok_zone& zone, bool& erco);

/// The zone held by a list element; null for a section or another element.
vok_zone* vok_cp_zone(const zal_vector_element& vector_element);

/// The kernel zones of a zone: one per cable of prestressing zone, one per plate of a
/// steel frame, else its own number (which must be set).
std::vector<int> vok_numeros_zones_zn8(const vok_zone& zone);
