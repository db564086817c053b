#pragma once
// SVG drawings: sections, shear results, stress-strain laws and interaction diagrams.
//
// One drawing at a time is written into a file that the caller has opened on a unit:
//
//   unite_ouvrir_ecriture(11, dossier / "Dessin.svg");
//   utl_04_initialiser_fichier_dessin(11);
//   utl_04_initialise_svg({800, 400}, {xmin, xmax}, {ymin, ymax});
//   utl_04_entete_svg();
//   utl_04_creer_ligne_svg({0, 0}, {1, 1});   // ... the elements, in world coordinates
//   utl_04_finaliser_svg();
//   unite_fermer(11);
//
// A single drawing state lives for the whole run: an initialisation replaces the window,
// the ranges, the value formats and the labels, and keeps every other option that it
// is not given (grid steps, grid, axes and legend flags, legend height) as the previous
// drawing left it. World coordinates map to pixels with no margin: (xmin, ymax) is the
// upper-left pixel (0, 0), (xmax, ymin) the lower-right pixel (W, H).
//
// A colour component outside 0..255 given to a line, a text, a path or a circle is a
// misuse: the routine writes its message on standard output and ends the run at once
// with status 1. Every element is one or more records of the drawing file; numbers are
// written in fixed-width fields and stripped of their blanks.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// A colour: red, green and blue, each in 0..255.
using utl_04_couleur = std::array<int, 3>;
/// A point or an offset (x, y), in world units unless said otherwise.
using utl_04_point = std::array<double, 2>;
/// A table of numbers held by rows: table[i][j] is row i + 1, column j + 1.
using utl_04_tableau = std::vector<std::vector<double>>;

// Named colours.
constexpr utl_04_couleur utl_04_svg_couleur_fond{255, 255, 255};
constexpr utl_04_couleur utl_04_bleu{0, 0, 255};
constexpr utl_04_couleur utl_04_bleu_fonce{51, 102, 255};
constexpr utl_04_couleur utl_04_bleu_moyen{0, 204, 255};
constexpr utl_04_couleur utl_04_bleu_clair{153, 204, 255};
constexpr utl_04_couleur utl_04_vert{0, 255, 0};
constexpr utl_04_couleur utl_04_vert_fonce{0, 128, 0};
constexpr utl_04_couleur utl_04_vert_moyen{69, 200, 69};
constexpr utl_04_couleur utl_04_vert_clair{121, 235, 121};
constexpr utl_04_couleur utl_04_citron_vert{153, 204, 0};
constexpr utl_04_couleur utl_04_gris_0_25{192, 192, 192};
constexpr utl_04_couleur utl_04_gris_0_40{153, 153, 153};
constexpr utl_04_couleur utl_04_gris_0_50{128, 128, 128};
constexpr utl_04_couleur utl_04_noir{0, 0, 0};
constexpr utl_04_couleur utl_04_rouge{255, 0, 0};
constexpr utl_04_couleur utl_04_rouge_fonce{165, 54, 45};
constexpr utl_04_couleur utl_04_rouge_moyen{194, 31, 31};
constexpr utl_04_couleur utl_04_rouge_clair{255, 105, 105};
constexpr utl_04_couleur utl_04_violet{128, 0, 128};
constexpr utl_04_couleur utl_04_violet_cliar{228, 16, 228};
constexpr utl_04_couleur utl_04_violet_fonce{98, 20, 98};
constexpr utl_04_couleur utl_04_lavande{204, 153, 255};
constexpr utl_04_couleur utl_04_orange{255, 102, 0};
constexpr utl_04_couleur utl_04_orange_clair{255, 153, 0};
constexpr utl_04_couleur utl_04_orange_fonce{255, 74, 0};
constexpr utl_04_couleur utl_04_marron{130, 78, 20};
constexpr utl_04_couleur utl_04_marron_clair{168, 78, 20};
constexpr utl_04_couleur utl_04_marron_fonce{115, 78, 0};
constexpr utl_04_couleur utl_04_rose{255, 153, 204};
constexpr utl_04_couleur utl_04_ocre{234, 187, 14};
constexpr utl_04_couleur utl_04_ocre_fonce{192, 153, 12};

/// Format of the axis tick values when a drawing gives none.
constexpr std::string_view utl_04_fmt_valeurs_defaut = "(F8.1)";
/// Legend entries of a drawing, and curves of a chart, at most.
constexpr int utl_04_nb_max_series = 30;
/// Length of a legend name.
constexpr int utl_04_lg_nom_legende = 80;
/// Colours of the chart palette.
constexpr int utl_04_nb_max_couleurs = 24;
/// Window of a chart in pixels, margin ratio around its data, grid divisions per axis.
constexpr int utl_04_svg_taille_fenetre_x = 800;
constexpr int utl_04_svg_taille_fenetre_y = 400;
constexpr double utl_04_svg_taux_marge_visu = 0.1;
constexpr int utl_04_svg_nb_x_grille = 15;
constexpr int utl_04_svg_nb_y_grille = 15;
/// Ticks, and grid lines, of an axis at most, from 0 to the far edges of its window: a
/// finer step given to a drawing is made coarser (1, 2 or 5 times a power of ten).
constexpr int utl_04_nb_max_graduations = 40;

/// The drawing state of the run.
struct utl_04_etat_dessin {
  int glb_unit_html_svg = 0;                        // unit receiving every element
  std::array<int, 2> glb_taille_fenetre{300, 300};  // window W, H in pixels
  int glb_taille_y_legende = 0;                     // height of the legend band in pixels
  std::array<double, 2> glb_x_min_max{-10, 10};
  std::array<double, 2> glb_y_min_max{-10, 10};
  std::string glb_label_axe_x = "     ";  // 5 characters
  std::string glb_label_axe_y = "     ";
  double glb_dx_grille = 1.0;  // grid and tick steps in world units
  double glb_dy_grille = 1.0;
  bool glb_afficher_grille = false;
  bool glb_afficher_axex = false;
  bool glb_afficher_axey = false;
  std::string glb_fmt_valeurs_x = std::string(20, ' ');  // "(Fw.d)" or "(Gw.d)", 20 characters
  std::string glb_fmt_valeurs_y = std::string(20, ' ');
  int glb_nb_series = 0;  // legend entries to draw
  bool glb_afficher_legende = false;
  std::array<std::string, utl_04_nb_max_series> glb_tab_legende;  // names, 80 characters
  std::array<utl_04_couleur, utl_04_nb_max_series> glb_tab_couleur_legende{};
  double grossissement_arc = 1.0;  // magnification of the curved arrow
  bool proportion_ecrire = false;  // proportional mode of each chart routine
  bool proportion_editer = false;
  bool proportion_preparation = false;

  utl_04_etat_dessin();
};

/// The drawing state of the run.
utl_04_etat_dessin& utl_04_etat();

/// Puts the drawing state back as it is at program start (tests).
void utl_04_reinitialiser();

// ---------------------------------------------------------------- state and frame

/// Options of `utl_04_initialise_svg`; an option not given keeps or resets the state
/// as each comment says.
struct utl_04_options_svg {
  std::optional<double> opt_dx_grille{};           // kept when not given
  std::optional<double> opt_dy_grille{};           // kept
  std::optional<bool> opt_afficher_grille{};       // kept
  std::optional<bool> opt_afficher_legende{};      // kept, with the legend height
  std::optional<int> opt_taille_y_legende{};       // read only with opt_afficher_legende; 50
  std::optional<bool> opt_afficher_axex{};         // kept
  std::optional<bool> opt_afficher_axey{};         // kept
  std::optional<std::string> opt_fmt_valeurs_x{};  // "(F8.1)" when not given
  std::optional<std::string> opt_fmt_valeurs_y{};  // "(F8.1)"
  std::optional<std::string> opt_label_axe_x{};    // blank when not given
  std::optional<std::string> opt_label_axe_y{};    // blank
};

/// Makes `opt_unit_html_svg` the unit of every later element; does nothing when it is not given.
void utl_04_initialiser_fichier_dessin(std::optional<int> opt_unit_html_svg);

/// Sets the window (pixels), the world ranges and the options of the next drawing.
void utl_04_initialise_svg(std::array<int, 2> taille_fenetre, std::array<double, 2> x_min_max,
                           std::array<double, 2> y_min_max, const utl_04_options_svg& options = {});

/// Writes the document header (its last record left open), a background of the given
/// colour over the whole document when one is given, then the grid and the axes that
/// the state asks for. The document is taller by the legend band when the legend is on
/// and has entries announced.
void utl_04_entete_svg(std::optional<utl_04_couleur> opt_couleur_fond = std::nullopt);

/// Writes the legend when the state asks for it, then "</svg>"; clears the legend
/// entries so that no later drawing shows them. The file stays open.
void utl_04_finaliser_svg();

/// Pixels per world unit in y.
double utl_04_echelle_svg();

/// The tick step of a drawing in metres over the world range `min_max`: 1 m, or over a
/// range of more than utl_04_nb_max_graduations metres the smallest of 1, 2 or 5 times a
/// power of ten that keeps it to that many steps. A drawing takes its steps from its own
/// range, never from an earlier drawing.
double utl_04_pas_graduation(const std::array<double, 2>& min_max);

// ---------------------------------------------------------------- lines and texts

/// Options of a line element.
struct utl_04_options_ligne {
  std::optional<utl_04_couleur> opt_couleur{};    // black
  std::optional<double> opt_largeur{};            // 2.0
  std::optional<bool> opt_coordonnes_globales{};  // true: pixel coordinates
};

/// One line element from `xa` to `xb`.
void utl_04_creer_ligne_svg(utl_04_point xa, utl_04_point xb, const utl_04_options_ligne& options = {});

/// Options of a text element.
struct utl_04_options_texte {
  std::optional<bool> opt_coordonnes_globales{};      // true: pixel point and offset
  std::optional<utl_04_couleur> opt_couleur_trait{};  // black
  std::optional<std::string> opt_taille_police{};     // written as it is, e.g. "50%"
  std::optional<std::string> opt_epaisseur_police{};  // written as it is
  std::optional<int> opt_angle_degree{};              // 0
};

/// One text element at `x` shifted by `delta` (world distances, or pixels); the text is
/// cut to 500 characters, escaped for XML and stripped.
void utl_04_ecrire_texte_svg(std::string_view texte, utl_04_point x, utl_04_point delta,
                             const utl_04_options_texte& options = {});

/// Font and label of an axis; the label of the state is used when none is given.
struct utl_04_options_axe {
  std::optional<std::string> opt_label{};
  std::optional<std::string> opt_taille_police{};
  std::optional<std::string> opt_epaisseur_police{};
};

/// The grid lines, every grid step but at 0, over the whole window. A step that would
/// give more than utl_04_nb_max_graduations lines from 0 to the window's far edges is
/// made coarser.
void utl_04_afficher_grille_svg();

/// The x axis at y = 0 with its ticks, tick values and label. The ticks are those of the
/// grid step, made coarser when there would be more than utl_04_nb_max_graduations; their
/// values are written with the state's format when it writes each in full and tells them
/// apart, else a fixed-decimal format is widened and given up to three decimals.
void utl_04_afficher_axex_svg(const utl_04_options_axe& options = {});

/// The y axis at x = 0 with its ticks, tick values and label, as for the x axis.
void utl_04_afficher_axey_svg(const utl_04_options_axe& options = {});

// ---------------------------------------------------------------- shapes

/// Options of a path.
struct utl_04_options_chemin {
  std::optional<utl_04_couleur> opt_couleur_trait{};        // black
  std::optional<utl_04_couleur> opt_couleur_remplissage{};  // given: closed and filled
  std::optional<double> opt_largeur{};                      // 2.0
  std::optional<int> opt_pointille{};                       // dash length
  std::optional<double> opt_opacite_remplissage{};          // written as the stroke opacity
};

/// A path through the points of `tab_xy`; an empty list draws nothing.
void utl_04_creer_chemin_svg(const std::vector<utl_04_point>& tab_xy,
                             const utl_04_options_chemin& options = {});

/// Options of a circle or a rectangle.
struct utl_04_options_cercle {
  std::optional<utl_04_couleur> opt_couleur_trait{};        // black
  std::optional<utl_04_couleur> opt_couleur_remplissage{};  // black
  std::optional<double> opt_opacite_remplissage{};
  std::optional<int> opt_epaisseur_trait{};  // 20
  std::optional<bool> opt_transparent{};     // true: no fill
};

/// A circle of centre `xa` and world radius `r` (the larger of its two pixel sizes).
void utl_04_creer_cercle_svg(utl_04_point xa, double r, const utl_04_options_cercle& options = {});

/// A rectangle of upper-left corner `xa`, width `l` and height `h` (world units),
/// extending right and down; its colours are not checked.
void utl_04_creer_rectangle_svg(utl_04_point xa, double l, double h,
                                const utl_04_options_cercle& options = {});

/// The outline of the triangle xa, xb, xc in default lines.
void utl_04_creer_triangle_svg(utl_04_point xa, utl_04_point xb, utl_04_point xc);

/// The outline of the quadrilateral xa, xb, xc, xd in default lines.
void utl_04_creer_contour_rectangle_svg(utl_04_point xa, utl_04_point xb, utl_04_point xc,
                                        utl_04_point xd);

/// Options of an arrow head.
struct utl_04_options_fleche {
  std::optional<double> opt_largeur{};        // 2.0
  std::optional<double> opt_grossissement{};  // 1.0
  std::optional<double> opt_queue{};          // tail length, none when not given
};

/// A filled arrow head of tip `xa` turned by `theta` degrees (0 points down the page,
/// 90 to the right), 0.1 world units long times the magnification.
void utl_04_ecrire_fleche_svg(utl_04_point xa, utl_04_couleur couleur_trait,
                              utl_04_couleur couleur_remplissage, double theta,
                              const utl_04_options_fleche& options = {});

/// Options of a curved arrow.
struct utl_04_options_arc {
  std::optional<utl_04_couleur> opt_couleur_trait{};  // black
  std::optional<double> opt_largeur{};                // 2.0
  std::optional<double> opt_grossissement{};          // the previous call's, 1.0 at start
  std::optional<bool> opt_fleche_1{};                 // head at the start
  std::optional<bool> opt_fleche_2{};                 // head at the end
};

/// A quarter-turn curved arrow around `xa`, turned by `theta` degrees.
void utl_04_ecrire_arc_svg(utl_04_point xa, double theta, const utl_04_options_arc& options = {});

/// Options of a data series.
struct utl_04_options_serie {
  std::optional<std::vector<std::string>> opt_tab_noms_legende{};      // one per curve, 30 at most
  std::optional<std::vector<utl_04_couleur>> opt_mat_couleur_trait{};  // one per curve
  std::optional<utl_04_couleur> opt_couleur_remplissage{};
  std::optional<double> opt_largeur{};
};

/// One path per curve of `mat_serie` (column 1 the abscissae, column 1 + i curve i);
/// the curves become the legend entries of the drawing. Rows of unequal length, or names
/// or colours that do not match the curves, stop the run.
void utl_04_creer_serie_svg(const utl_04_tableau& mat_serie, const utl_04_options_serie& options = {});

/// Opens a group named `nom_figure`.
void utl_04_encapsuler_figure_debut(std::string_view nom_figure);
/// Closes a group.
void utl_04_encapsuler_figure_fin();
/// Opens a list of definitions.
void utl_04_liste_definitions_debut();
/// Closes a list of definitions.
void utl_04_liste_definitions_fin();
/// Uses the group `nom_groupe` shifted by the world distances x, y.
void utl_04_ecrire_groupe(std::string_view nom_groupe, double x, double y);

// ---------------------------------------------------------------- x-y charts

/// What a chart's data give: window, ranges, grid steps and value formats.
struct utl_04_graphe {
  std::array<int, 2> taille_fenetre{};
  std::array<double, 2> x_min_max{};
  std::array<double, 2> y_min_max{};
  double dx_grille = 0;
  double dy_grille = 0;
  std::string fmt_valeurs_x;
  std::string fmt_valeurs_y;
  std::optional<double> coefficient;  // pixels per world unit in proportional mode
};

/// Options of a chart.
struct utl_04_options_graphique {
  std::optional<utl_04_couleur> opt_couleur_fond{};  // background, none when not given
  std::optional<bool> opt_proportion{};              // same scale in x and y; remembered per routine
  std::optional<std::string> opt_label_axe_x{};      // cut to 5 characters
  std::optional<std::string> opt_label_axe_y{};
  std::optional<bool> opt_ne_pas_finaliser{};  // true: the caller finalises the document
  /// Points (x, y) that the ranges include besides the curves, not drawn: what the caller
  /// draws on the open chart, so that it lies inside the drawing.
  std::span<const std::array<double, 2>> opt_points_inclus{};
};

/// Options of a chart file.
struct utl_04_options_fichier_graphique {
  std::optional<bool> opt_proportion{};          // same scale in x and y; remembered
  std::optional<std::string> opt_label_axe_x{};  // cut to 5 characters
  std::optional<std::string> opt_label_axe_y{};
};

/// Writes the chart of the curves `tab_donnees` (row i: the ordinates of every curve at
/// abscissa `absc`[i]; column j: the curve named `tab_legende`[j]) into the file
/// `path_svg`/`nom_svg`.svg (just `nom_svg`.svg when `path_svg` is blank) and embeds
/// that name in the HTML note. When `unit_svg` is already open the chart goes into its
/// file, which stays open; otherwise the file is opened and closed here, and a file
/// that cannot be opened is reported on standard output, neither drawn nor embedded.
/// Abscissae and rows of different counts stop the run.
void utl_04_ecrire_graphique_svg(std::string_view nom_svg, std::string_view path_svg, int unit_svg,
                                 const std::vector<double>& absc, const utl_04_tableau& tab_donnees,
                                 const std::vector<std::string>& tab_legende,
                                 const utl_04_options_fichier_graphique& options = {});

/// Draws the chart of `tab_xy_graphique` (column 1 the abscissae, column 1 + i curve i
/// named `tab_titres`[i]) into the file open on `unite_l`: grid, axes, one palette colour
/// per curve and the legend. Returns the size of the object that shows it in the note.
std::array<int, 2> utl_04_editer_graphique_svg(const utl_04_tableau& tab_xy_graphique,
                                               const std::vector<std::string>& tab_titres, int unite_l,
                                               const utl_04_options_graphique& options = {});

/// The window, ranges, grid steps and formats of a chart of `tab_xy_graphique`. Data
/// that span nothing (all zero) get the range [-1, 1] on that axis.
utl_04_graphe utl_04_preparation_graphe_svg(const utl_04_tableau& tab_xy_graphique,
                                            std::optional<bool> opt_proportion = std::nullopt);

/// The colours of `nb_couleurs` curves from the palette of 24 (curve 25 takes colour 1).
std::vector<utl_04_couleur> utl_04_couleurs_graphe_svg(int nb_couleurs);

// ---------------------------------------------------------------- transform

/// Pixel column of the world abscissa `x`.
double loc_x_glob(double x);
/// Pixel row of the world ordinate `y` (rows grow downwards, ymax is row 0).
double loc_y_glob(double y);
/// Pixels of the world distance `d` along x.
double loc_distx_glob(double d);
/// Pixels of the world distance `d` along y (no change of sign).
double loc_disty_glob(double d);
