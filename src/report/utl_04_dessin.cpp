/*
 * Turns drawing requests given in world units into SVG text records on one output unit. The window
 * limits, output unit, axis settings and legend live in a single shared state object that nearly
 * all the routines read. A drawing is made in order: the window is set first, then the header is
 * written with its grid and axes, then shapes and series, and last the legend and closing tag.
 * Public routines convert points to pixels, format them with the helpers at the end and pass the
 * result to one writing function. An invalid colour, series table or axis format that is detected
 * writes a console message and ends the run.
 */
#include "report/utl_04_dessin.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

#include "base/arret.h"
#include "base/chaines.h"
#include "base/edition.h"
#include "base/ligne_libre.h"
#include "base/unites.h"
#include "report/utl_03_convertion_resu.h"

namespace {

// A char rather than a literal, so the concatenations below are parenthesised as (dq + text + dq):
// a bare literal followed by + dq would be pointer arithmetic, not joining.
constexpr char dq = '"';
constexpr double pi = 3.141592653589793;
// Work field of a text element, as for every text of the notes.
constexpr std::size_t lg_texte_svg = 500;

// Axes: colour and width of their lines, and the single-precision factors that place
// the tick values and keep the last tick away from the window's edge.
constexpr utl_04_couleur couleur_axes{50, 50, 50};
constexpr double largeur_axes = 1.5;
// The float value is slightly under 0.9, so a window ending at 10 has its tick limit near
// 8.9999998: with a step of 1 the last tick is 8, and 9 is left out.
const double facteur_ticks = double(0.9f);
const double decalage_valeurs = double(0.2f);
constexpr utl_04_couleur couleur_grille{180, 180, 180};
constexpr double largeur_grille = 0.5;

// Legend: gap from the left edge and length of the coloured line, in pixels.
constexpr double ecart_legende = 25;
constexpr double longueur_legende = 30;
constexpr double x_texte_legende = 80;

// Fixed sizes of the arrow head and the curved arrow, in world units.
constexpr double taille_fleche = 0.1;
constexpr double taille_arc = 1.0;

// The unit is read from the state at each call, so a change of unit takes effect from the next
// record on.
void ecrire(std::string_view enregistrement) {
  unite_ecrire_ligne(utl_04_etat().glb_unit_html_svg, enregistrement);
}

// The public routines use these helpers before their definitions, which stand in the second
// unnamed namespace at the end; both blocks are one namespace within this source file.
std::string rgb(const utl_04_couleur& c);
std::string champ_f(double valeur, int w, int d);
std::string coord(double valeur);
std::string entier(long long valeur, int w);
bool couleur_valide(const utl_04_couleur& c);
void verifier_couleur(const utl_04_couleur& c, const char* routine);
// It must not return: valeur_axe dereferences an empty optional if control ever comes back from
// it.
[[noreturn]] void arret_dessin(const ligne_libre& ligne);
std::string texte_xml(std::string_view texte);
std::string valeur_axe(double valeur, std::string_view format);
std::optional<std::string> label_axe(const std::optional<std::string>& opt_label,
                                     std::string_view label_etat);
double pas_rond(double minimum);
double pas_borne(double pas, const std::array<double, 2>& fenetre);
std::vector<double> multiples(double pas, double limite, bool strict);
std::string format_graduations(const std::vector<double>& negatifs, const std::vector<double>& positifs,
                               const std::string& format);
void ecrire_fin_cercle(const utl_04_options_cercle& o);

}  // namespace

// ---------------------------------------------------------------- state

utl_04_etat_dessin::utl_04_etat_dessin() {
  glb_tab_legende.fill(std::string(utl_04_lg_nom_legende, ' '));
}

utl_04_etat_dessin& utl_04_etat() {
  // Built on the first call and shared by reference from then on, so two drawings cannot be
  // prepared side by side: the settings of one would replace those of the other.
  static utl_04_etat_dessin etat;
  return etat;
}

// Assigns a fresh state over the existing object, so the output unit, the legend and the
// remembered arc size all return to their defaults while references already taken stay valid.
void utl_04_reinitialiser() { utl_04_etat() = utl_04_etat_dessin(); }

// ---------------------------------------------------------------- transform

double loc_x_glob(double x) {
  const auto& e = utl_04_etat();
  // Linear map of the window onto its pixel width: with 500 pixels for x from 0 to 10, x = 5 gives
  // 250. The two limits must differ, since their difference is the divisor here and in the three
  // functions that follow.
  return (x - e.glb_x_min_max[0]) *
         (e.glb_taille_fenetre[0] / (e.glb_x_min_max[1] - e.glb_x_min_max[0]));
}

double loc_y_glob(double y) {
  const auto& e = utl_04_etat();
  // SVG's y grows downwards, so the top of the window maps to 0 and the bottom to its height: with
  // 400 pixels for y from -2 to 2, y = 1 gives 100 and y = -2 gives 400.
  return -((y - e.glb_y_min_max[1]) *
           (e.glb_taille_fenetre[1] / (e.glb_y_min_max[1] - e.glb_y_min_max[0])));
}

double loc_distx_glob(double d) {
  const auto& e = utl_04_etat();
  return d * (e.glb_taille_fenetre[0] / (e.glb_x_min_max[1] - e.glb_x_min_max[0]));
}

// Only the scale is applied, without the reversal of loc_y_glob: a positive distance stays
// positive, which means downwards when it is used as an SVG offset.
double loc_disty_glob(double d) {
  const auto& e = utl_04_etat();
  return d * (e.glb_taille_fenetre[1] / (e.glb_y_min_max[1] - e.glb_y_min_max[0]));
}

double utl_04_echelle_svg() { return loc_disty_glob(1.0); }

double utl_04_pas_graduation(const std::array<double, 2>& min_max) {
  const double etendue = min_max[1] - min_max[0];
  // Written as a negated comparison so that a NaN extent, like a reversed window, also takes the
  // step of 1. A wider window gets a rounded step: an extent of three times the maximum count
  // gives pas_rond(3), that is 5.
  if (!(etendue > utl_04_nb_max_graduations) || !std::isfinite(etendue)) return 1.0;
  return pas_rond(etendue / utl_04_nb_max_graduations);
}

// ---------------------------------------------------------------- state and frame

void utl_04_initialiser_fichier_dessin(std::optional<int> opt_unit_html_svg) {
  if (opt_unit_html_svg) utl_04_etat().glb_unit_html_svg = *opt_unit_html_svg;
}

void utl_04_initialise_svg(std::array<int, 2> taille_fenetre, std::array<double, 2> x_min_max,
                           std::array<double, 2> y_min_max, const utl_04_options_svg& o) {
  auto& e = utl_04_etat();
  // An option left out of this first group keeps the value of the previous drawing, whereas the
  // formats and labels further down return to their defaults at each call.
  if (o.opt_dx_grille) e.glb_dx_grille = *o.opt_dx_grille;
  if (o.opt_dy_grille) e.glb_dy_grille = *o.opt_dy_grille;
  if (o.opt_afficher_grille) e.glb_afficher_grille = *o.opt_afficher_grille;
  if (o.opt_afficher_axex) e.glb_afficher_axex = *o.opt_afficher_axex;
  if (o.opt_afficher_axey) e.glb_afficher_axey = *o.opt_afficher_axey;
  if (o.opt_afficher_legende) {
    // The legend's height is touched only when the display option is given; it then becomes 50
    // pixels unless a height comes with it.
    e.glb_afficher_legende = *o.opt_afficher_legende;
    e.glb_taille_y_legende = o.opt_taille_y_legende.value_or(50);
  }
  e.glb_fmt_valeurs_x = cadrer(o.opt_fmt_valeurs_x.value_or(std::string(utl_04_fmt_valeurs_defaut)), 20);
  e.glb_fmt_valeurs_y = cadrer(o.opt_fmt_valeurs_y.value_or(std::string(utl_04_fmt_valeurs_defaut)), 20);
  e.glb_label_axe_x = cadrer(o.opt_label_axe_x.value_or(""), 5);
  e.glb_label_axe_y = cadrer(o.opt_label_axe_y.value_or(""), 5);
  // The conversions depend on these three fields, so nothing may be placed in world units before
  // they are set.
  e.glb_taille_fenetre = taille_fenetre;
  e.glb_x_min_max = x_min_max;
  e.glb_y_min_max = y_min_max;
}

void utl_04_entete_svg(std::optional<utl_04_couleur> opt_couleur_fond) {
  auto& e = utl_04_etat();
  // The document exceeds the window by 10 pixels each way: a window of 500 by 400 gives 510 by
  // 410, or 510 by 460 with a 50-pixel legend. The legend counts only if the number of series is
  // already positive when the header is written.
  const int largeur = e.glb_taille_fenetre[0] + 10;
  int hauteur = e.glb_taille_fenetre[1] + 10;
  // The legend entries lie below the window: make room for them.
  if (e.glb_afficher_legende && e.glb_nb_series > 0) hauteur += e.glb_taille_y_legende;

  ecrire(cadrer("<?xml version='1.0' standalone='no'?>", 54) +
         cadrer("<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN'", 54));
  // This record first closes the DOCTYPE begun in the previous one, then opens the svg element,
  // whose attributes run on through the following records.
  ecrire(cadrer("'http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd'>", 54) + "<svg height='" +
         entier(hauteur, 6) + "' width='" + entier(largeur, 6) +
         cadrer("' preserveAspectRatio='xMidYMid meet'", 51));
  ecrire(cadrer("xmlns='http://www.w3.org/2000/svg'", 54) +
         cadrer("xmlns:xlink='http://www.w3.org/1999/xlink'", 54));
  // The last header record stays open: the next element continues it.
  unite_ecrire_sans_fin_ligne(e.glb_unit_html_svg, cadrer("version='1.1'>", 54));

  // SVG paints in document order, so the background must come before everything else or it would
  // cover the drawing.
  if (opt_couleur_fond) {
    verifier_couleur(*opt_couleur_fond, "UTL_04_Entete_SVG");
    ecrire("  <rect x='0' y='0' width='" + entier(largeur, 6) + "' height='" + entier(hauteur, 6) +
           "' style='fill:" + rgb(*opt_couleur_fond) + "' />");
  }
  // The grid comes before the axes so that the darker axis lines lie over it.
  if (e.glb_afficher_grille) utl_04_afficher_grille_svg();
  if (e.glb_afficher_axex) utl_04_afficher_axex_svg();
  if (e.glb_afficher_axey) utl_04_afficher_axey_svg();
}

void utl_04_finaliser_svg() {
  auto& e = utl_04_etat();
  if (e.glb_afficher_legende) {
    // Integer division: the entries share the band with a blank line above and below.
    const double h = double(e.glb_taille_y_legende / (e.glb_nb_series + 2));
    // Positions here are pixels below the window. With a height of 50 and 3 series, h is 50 / 5 =
    // 10; under a 400-pixel window y0 is 410 and the entries fall at 420, 430 and 440.
    const double y0 = loc_y_glob(e.glb_y_min_max[0]) + h;
    for (int i = 1; i <= e.glb_nb_series; ++i) {
      const double y = y0 + i * h;
      const utl_04_couleur& c = e.glb_tab_couleur_legende[static_cast<std::size_t>(i - 1)];
      // The ordinate is already in pixels, so the line and its text both ask for global
      // coordinates; otherwise they would be converted a second time.
      utl_04_creer_ligne_svg({ecart_legende, y}, {ecart_legende + longueur_legende, y},
                             {.opt_couleur = c, .opt_largeur = 2.0, .opt_coordonnes_globales = true});
      utl_04_ecrire_texte_svg(sans_blancs(e.glb_tab_legende[static_cast<std::size_t>(i - 1)]),
                              {x_texte_legende, y}, {0, 0},
                              {.opt_coordonnes_globales = true, .opt_couleur_trait = c});
    }
  }
  // Reset after the loop that needs it, so that the next drawing's header does not reserve room
  // for the series of this one.
  e.glb_nb_series = 0;
  ecrire("</svg>");
}

// ---------------------------------------------------------------- lines and texts

void utl_04_creer_ligne_svg(utl_04_point xa, utl_04_point xb, const utl_04_options_ligne& o) {
  const utl_04_couleur c = o.opt_couleur.value_or(utl_04_noir);
  verifier_couleur(c, "UTL_04_Creer_Ligne_SVG");
  // Without the global option both ends are world points; with it they are pixels and are written
  // unchanged.
  if (!o.opt_coordonnes_globales.value_or(false)) {
    xa = {loc_x_glob(xa[0]), loc_y_glob(xa[1])};
    xb = {loc_x_glob(xb[0]), loc_y_glob(xb[1])};
  }
  ecrire("  <line x1='" + coord(xa[0]) + "' y1='" + coord(xa[1]) + "' x2='" + coord(xb[0]) + "' y2='" +
         coord(xb[1]) + "' style='stroke:" + rgb(c) +
         ";stroke-width:" + edition_f(o.opt_largeur.value_or(2.0), 8, 3) + "' />");
}

void utl_04_ecrire_texte_svg(std::string_view texte, utl_04_point x, utl_04_point delta,
                             const utl_04_options_texte& o) {
  const utl_04_couleur c = o.opt_couleur_trait.value_or(utl_04_noir);
  // Tested here rather than through verifier_couleur so that the message can carry the text being
  // written.
  if (!couleur_valide(c))
    arret_dessin(ligne_libre() << "UTL_04_Ecrire_Texte_SVG : couleur incorrecte" << texte);
  if (!o.opt_coordonnes_globales.value_or(false)) {
    x = {loc_x_glob(x[0]), loc_y_glob(x[1])};
    // The offset is converted as a distance, so a positive second component moves the text down
    // the page, although a larger world y moves a point up.
    delta = {loc_distx_glob(delta[0]), loc_disty_glob(delta[1])};
  }
  std::string police;
  if (o.opt_epaisseur_police) police += " font-weight=" + (dq + *o.opt_epaisseur_police + dq);
  if (o.opt_taille_police) police += " font-size=" + (dq + *o.opt_taille_police + dq);
  // The stroke is written in every case; the leading blank is needed only after a font attribute,
  // since the record already puts blanks before this group.
  police += (police.empty() ? "stroke=" : " stroke=") + (dq + rgb(c) + dq);

  // The same strings serve as position and as centre of rotation, so the text turns about its own
  // anchor point and not about the corner of the drawing.
  const std::string sx = coord(x[0]);
  const std::string sy = coord(x[1]);
  ecrire("  <text x='" + sx + "' y='" + sy + "' dx='" + coord(delta[0]) + "' dy='" + coord(delta[1]) +
         "' transform='rotate(" + entier(o.opt_angle_degree.value_or(0), 4) + " " + sx + " " + sy +
         ")'   " + police + "> " + texte_xml(texte) + "</text>");
}

void utl_04_afficher_grille_svg() {
  const auto& e = utl_04_etat();
  const double xmin = e.glb_x_min_max[0], xmax = e.glb_x_min_max[1];
  const double ymin = e.glb_y_min_max[0], ymax = e.glb_y_min_max[1];
  const utl_04_options_ligne trait{.opt_couleur = couleur_grille, .opt_largeur = largeur_grille};
  // No line at 0: the axes are drawn there.
  const double dx = pas_borne(e.glb_dx_grille, e.glb_x_min_max);
  const double dy = pas_borne(e.glb_dy_grille, e.glb_y_min_max);
  // Lines are counted outwards from 0 on each side, not from the window's edge: for x from -3 to
  // 10 with a step of 2 they fall at 2, 4, 6, 8, 10, then -2. The sign of the step selects the
  // limit to stop at.
  for (double pas : {dx, -dx})
    for (double x : multiples(pas, pas > 0 ? xmax : xmin, false))
      utl_04_creer_ligne_svg({x, ymin}, {x, ymax}, trait);
  for (double pas : {dy, -dy})
    for (double y : multiples(pas, pas > 0 ? ymax : ymin, false))
      utl_04_creer_ligne_svg({xmin, y}, {xmax, y}, trait);
}

void utl_04_afficher_axex_svg(const utl_04_options_axe& o) {
  const auto& e = utl_04_etat();
  const double xmin = e.glb_x_min_max[0], xmax = e.glb_x_min_max[1];
  // One hundredth of the window in world units each way. A tick runs from -ty to ty, so it takes
  // 2% of the window's height whatever the scale.
  const double tx = (xmax - xmin) / 100;
  const double ty = (e.glb_y_min_max[1] - e.glb_y_min_max[0]) / 100;
  const utl_04_options_ligne trait{.opt_couleur = couleur_axes, .opt_largeur = largeur_axes};
  // For the values, turned by 90 degrees, the first component moves the text down the page and the
  // negative second one moves it right. The axis label is not turned, so the same offset moves it
  // right and slightly up.
  const utl_04_point decalage{2 * tx, -(decalage_valeurs * tx)};
  const utl_04_options_texte police{.opt_taille_police = o.opt_taille_police,
                                    .opt_epaisseur_police = o.opt_epaisseur_police};
  utl_04_options_texte police_valeurs = police;
  police_valeurs.opt_angle_degree = 90;

  const double dx = pas_borne(e.glb_dx_grille, e.glb_x_min_max);
  const double dy = pas_borne(e.glb_dy_grille, e.glb_y_min_max);
  // A window that lies wholly on one side of 0 gets no ticks on the other: the first position
  // tried is already beyond the limit.
  const std::vector<double> positifs = multiples(dx, facteur_ticks * xmax, true);
  const std::vector<double> negatifs = multiples(-dx, facteur_ticks * xmin, true);
  // One format is chosen for both sides together, so all the values along the axis show the same
  // number of decimals.
  const std::string format = format_graduations(negatifs, positifs, e.glb_fmt_valeurs_x);
  auto ticks = [&](const std::vector<double>& positions) {
    for (double x : positions) {
      utl_04_creer_ligne_svg({x, -ty}, {x, ty}, trait);
      utl_04_ecrire_texte_svg(valeur_axe(x, format), {x, ty}, decalage, police_valeurs);
    }
  };
  utl_04_creer_ligne_svg({xmin, 0}, {xmax, 0}, trait);
  ticks(positifs);
  // The label sits half an x step before the right edge and half a y step below the axis, which is
  // the only use of the y step here.
  if (const auto label = label_axe(o.opt_label, e.glb_label_axe_x))
    utl_04_ecrire_texte_svg(*label, {xmax - dx / 2, -dy / 2}, decalage, police);
  ticks(negatifs);
}

void utl_04_afficher_axey_svg(const utl_04_options_axe& o) {
  const auto& e = utl_04_etat();
  const double ymin = e.glb_y_min_max[0], ymax = e.glb_y_min_max[1];
  const double tx = (e.glb_x_min_max[1] - e.glb_x_min_max[0]) / 100;
  const double ty = (ymax - ymin) / 100;
  const utl_04_options_ligne trait{.opt_couleur = couleur_axes, .opt_largeur = largeur_axes};
  const utl_04_options_texte police{.opt_taille_police = o.opt_taille_police,
                                    .opt_epaisseur_police = o.opt_epaisseur_police};

  const double pas = pas_borne(e.glb_dy_grille, e.glb_y_min_max);
  const std::vector<double> positifs = multiples(pas, facteur_ticks * ymax, true);
  const std::vector<double> negatifs = multiples(-pas, facteur_ticks * ymin, true);
  const std::string format = format_graduations(negatifs, positifs, e.glb_fmt_valeurs_y);
  // The offset is a parameter because it differs by side: values above 0 are raised by ty and
  // values below 0 lowered by it. For y from -5 to 5 over 400 pixels, ty is 0.1 and the shift is 4
  // pixels.
  auto ticks = [&](const std::vector<double>& positions, double dy) {
    for (double y : positions) {
      utl_04_creer_ligne_svg({-tx, y}, {tx, y}, trait);
      utl_04_ecrire_texte_svg(valeur_axe(y, format), {tx, y}, {0, dy}, police);
    }
  };
  utl_04_creer_ligne_svg({0, ymin}, {0, ymax}, trait);
  ticks(positifs, -ty);
  // Placed to the left of the axis, opposite the tick values, and half a step below the top of the
  // window.
  if (const auto label = label_axe(o.opt_label, e.glb_label_axe_y))
    utl_04_ecrire_texte_svg(*label, {-4 * tx, ymax - pas / 2}, {0, -ty}, police);
  ticks(negatifs, ty);
}

// ---------------------------------------------------------------- shapes

void utl_04_creer_chemin_svg(const std::vector<utl_04_point>& tab_xy, const utl_04_options_chemin& o) {
  // Colours are checked before the points, so a wrong colour stops the run even for an empty path.
  const utl_04_couleur trait = o.opt_couleur_trait.value_or(utl_04_noir);
  verifier_couleur(trait, "UTL_04_Creer_Chemin_SVG");
  if (o.opt_couleur_remplissage) verifier_couleur(*o.opt_couleur_remplissage, "UTL_04_Creer_Chemin_SVG");
  // With no point there would be no opening record, and the closing ones written further down
  // would break the document.
  if (tab_xy.empty()) return;

  // One record per point: the first opens the path and its d attribute with M, the others add an L
  // segment. The attribute stays open until one of the branches below closes its quote.
  for (std::size_t i = 0; i < tab_xy.size(); ++i)
    ecrire((i == 0 ? "  <path d=\"M" : "  L") + coord(loc_x_glob(tab_xy[i][0])) + " " +
           coord(loc_y_glob(tab_xy[i][1])));
  std::string fin;
  // A fill colour also closes the outline with Z. Otherwise the path stays open and must say fill
  // none, since SVG fills a path in black by default.
  if (o.opt_couleur_remplissage) {
    ecrire("  Z\"");
    fin = "   fill=" + (dq + rgb(*o.opt_couleur_remplissage) + dq) + " ";
  } else {
    ecrire("  \"");
    fin = "  fill=\"none\"";
  }
  fin += "  stroke=" + (dq + rgb(trait) + dq);
  if (o.opt_pointille) fin += "  stroke-dasharray=\"" + edition_i(*o.opt_pointille, 3) + ",15\"";
  if (o.opt_opacite_remplissage)
    fin += " stroke-opacity=\"" + edition_f(*o.opt_opacite_remplissage, 5, 2) + "\" ";
  fin += "  stroke-width=\"" + edition_f(o.opt_largeur.value_or(2.0), 6, 3) + "\" />";
  ecrire(fin);
}

void utl_04_creer_cercle_svg(utl_04_point xa, double r, const utl_04_options_cercle& o) {
  // A circle has a single radius even when the two scales differ, and the larger one is taken: at
  // 50 pixels per x unit and 100 per y unit, r = 0.5 gives 50 pixels, not 25.
  const double rayon = std::max(loc_distx_glob(r), loc_disty_glob(r));
  ecrire("  <circle cx='" + coord(loc_x_glob(xa[0])) + "' cy='" + coord(loc_y_glob(xa[1])) + "' r='" +
         coord(rayon) + "'");
  verifier_couleur(o.opt_couleur_trait.value_or(utl_04_noir), "UTL_04_Creer_Cercle_SVG");
  verifier_couleur(o.opt_couleur_remplissage.value_or(utl_04_noir), "UTL_04_Creer_Cercle_SVG");
  ecrire_fin_cercle(o);
}

// The point is the upper left corner, because an SVG rectangle extends downwards: with xa = (1,
// 4), l = 2 and h = 3 it covers x from 1 to 3 and y from 1 to 4.
void utl_04_creer_rectangle_svg(utl_04_point xa, double l, double h, const utl_04_options_cercle& o) {
  ecrire("  <rect x='" + coord(loc_x_glob(xa[0])) + "' y='" + coord(loc_y_glob(xa[1])) + "' width='" +
         coord(loc_distx_glob(l)) + "' height='" + coord(loc_disty_glob(h)) + "'");
  ecrire_fin_cercle(o);
}

// Three separate black lines of the default width, so the inside is never filled.
void utl_04_creer_triangle_svg(utl_04_point xa, utl_04_point xb, utl_04_point xc) {
  utl_04_creer_ligne_svg(xa, xb);
  utl_04_creer_ligne_svg(xb, xc);
  utl_04_creer_ligne_svg(xc, xa);
}

// The corners must be given in order around the outline; in another order two of the sides would
// be drawn as diagonals.
void utl_04_creer_contour_rectangle_svg(utl_04_point xa, utl_04_point xb, utl_04_point xc,
                                        utl_04_point xd) {
  utl_04_creer_ligne_svg(xa, xb);
  utl_04_creer_ligne_svg(xb, xc);
  utl_04_creer_ligne_svg(xc, xd);
  utl_04_creer_ligne_svg(xd, xa);
}

void utl_04_ecrire_fleche_svg(utl_04_point xa, utl_04_couleur couleur_trait,
                              utl_04_couleur couleur_remplissage, double theta,
                              const utl_04_options_fleche& o) {
  const double g = o.opt_grossissement.value_or(1.0);
  const double s = taille_fleche * g;
  // The angle is in degrees: 0 points the arrow down the page and 90 points it to the right.
  const double a = theta * pi / 180;
  const double sa = std::sin(a), ca = std::cos(a);
  // The head points from its base P3 to its tip P1, along (sin a, -cos a).
  const utl_04_point p1 = xa;
  // With the tip at (0, 0), theta = 90 and no enlargement, s is 0.1: the base centre is (-0.1, 0)
  // and the two rear corners are (-0.1, 0.1) and (-0.1, -0.1). The head is as long as half its
  // width.
  const utl_04_point p3{p1[0] - s * sa, p1[1] + s * ca};
  const utl_04_point p2{p3[0] + s * ca, p3[1] + s * sa};
  const utl_04_point p4{p3[0] - s * ca, p3[1] - s * sa};
  const utl_04_options_chemin chemin{.opt_couleur_trait = couleur_trait,
                                     .opt_couleur_remplissage = couleur_remplissage,
                                     .opt_largeur = o.opt_largeur};
  utl_04_creer_chemin_svg({p1, p2, p3, p4}, chemin);
  // The tail starts at the base centre and runs away from the tip, its length multiplied by the
  // same enlargement as the head.
  if (o.opt_queue) {
    const double q = *o.opt_queue * g;
    utl_04_creer_chemin_svg({p3, {p3[0] - q * sa, p3[1] + q * ca}}, chemin);
  }
}

void utl_04_ecrire_arc_svg(utl_04_point xa, double theta, const utl_04_options_arc& o) {
  auto& e = utl_04_etat();
  // A given enlargement is kept in the state and serves later arcs that give none, so the order of
  // calls affects their size.
  if (o.opt_grossissement) e.grossissement_arc = *o.opt_grossissement;
  const double g = e.grossissement_arc;
  const double s = taille_arc * g;
  const double largeur = o.opt_largeur.value_or(2.0);
  const utl_04_couleur c = o.opt_couleur_trait.value_or(utl_04_noir);
  // Both ends of the curve lie at distance s from xa, a quarter turn apart. With xa = (0, 0),
  // theta = 0 and s = 1, u is (-1, 0) and v is (0, -1), which gives p1 = (1, 0), p2 = (1, -1) and
  // p3 = (0, -1).
  const double a = (180 - theta) * pi / 180;
  const utl_04_point u{std::cos(a), std::sin(a)};
  const utl_04_point v{-std::sin(a), std::cos(a)};
  const utl_04_point p1{xa[0] - s * u[0], xa[1] - s * u[1]};
  const utl_04_point p2{p1[0] + s * v[0], p1[1] + s * v[1]};
  const utl_04_point p3{p2[0] + s * u[0], p2[1] + s * u[1]};

  auto pixel = [](const utl_04_point& p) {
    return std::string(sans_blancs(champ_f(loc_x_glob(p[0]), 7, 2))) + ", " +
           std::string(sans_blancs(champ_f(loc_y_glob(p[1]), 7, 2)));
  };
  // The path is spread over several records: start point, then Q with the control point p2, then
  // the end point p3. The curve leaves p1 towards p2 and reaches p3 from it without passing
  // through p2.
  ecrire("  <path d=\"M" + pixel(p1));
  ecrire("  Q" + pixel(p2));
  ecrire(pixel(p3));
  ecrire("  \" fill=\"none\"  stroke=" + (dq + rgb(c) + dq) + "  stroke-width=\"" +
         edition_f(largeur, 6, 3) + "\" />");

  const utl_04_options_fleche tete{.opt_largeur = largeur, .opt_grossissement = g};
  // Each head has its tip on an end of the curve and points outwards along it. With theta = 0 the
  // angle at p1 is -180, pointing up, away from p2; the angle at p3 is -90, pointing left, as the
  // curve arrives.
  if (o.opt_fleche_1.value_or(false)) utl_04_ecrire_fleche_svg(p1, c, c, -theta - 180, tete);
  if (o.opt_fleche_2.value_or(false)) utl_04_ecrire_fleche_svg(p3, c, c, -theta - 90, tete);
}

void utl_04_creer_serie_svg(const utl_04_tableau& mat_serie, const utl_04_options_serie& o) {
  const auto& noms = o.opt_tab_noms_legende;
  const auto& couleurs = o.opt_mat_couleur_trait;
  // The first column holds the abscissas and each later one a curve. The names fix the number of
  // curves when they are given; otherwise it is the width of the first row less one, or 0 for an
  // empty table.
  const std::size_t m =
      noms ? noms->size() : (mat_serie.empty() || mat_serie[0].empty() ? 0 : mat_serie[0].size() - 1);
  // The names go into the fixed legend arrays, hence their upper bound. The row test that follows
  // is what allows ligne[i] to be read without a check, and a colour list may be longer than
  // needed but not shorter.
  bool correct = !noms || m <= std::size_t(utl_04_nb_max_series);
  for (const auto& ligne : mat_serie) correct = correct && ligne.size() == m + 1;
  if (couleurs) correct = correct && couleurs->size() >= m;
  if (!correct) arret_dessin(ligne_libre() << "UTL_04_Creer_Serie_SVG : tableau incorrect");

  auto& e = utl_04_etat();
  // The count is replaced, not increased, and named entries are stored from the first place on, so
  // a second call in one drawing overwrites the legend of the first.
  e.glb_nb_series = static_cast<int>(m);
  for (std::size_t i = 1; i <= m; ++i) {
    std::vector<utl_04_point> courbe;
    courbe.reserve(mat_serie.size());
    for (const auto& ligne : mat_serie) courbe.push_back({ligne[0], ligne[i]});
    const utl_04_couleur c = couleurs ? (*couleurs)[i - 1] : utl_04_noir;
    utl_04_creer_chemin_svg(courbe, {.opt_couleur_trait = c,
                                     .opt_couleur_remplissage = o.opt_couleur_remplissage,
                                     .opt_largeur = o.opt_largeur});
    if (noms) {
      e.glb_tab_legende[i - 1] = cadrer(sans_blancs_fin((*noms)[i - 1]), utl_04_lg_nom_legende);
      e.glb_tab_couleur_legende[i - 1] = c;
    }
  }
}

// Opens a group that utl_04_encapsuler_figure_fin must close; the stripped name becomes the id by
// which utl_04_ecrire_groupe can repeat it.
void utl_04_encapsuler_figure_debut(std::string_view nom_figure) {
  ecrire(" <g id=\"" + std::string(sans_blancs(nom_figure)) + "\"> ");
}

void utl_04_encapsuler_figure_fin() { ecrire(" </g> "); }

// What is written between this and utl_04_liste_definitions_fin is stored by the SVG reader
// without being painted, until a use element refers to it.
void utl_04_liste_definitions_debut() { ecrire("<defs> "); }

void utl_04_liste_definitions_fin() { ecrire(" </defs> "); }

void utl_04_ecrire_groupe(std::string_view nom_groupe, double x, double y) {
  // The position is an offset added to a group already drawn in pixels, so it is converted as a
  // distance: at 50 pixels per unit, x = 2 shifts the group by 100. A positive y shifts it down.
  ecrire(" <use xlink:href=\"#" + std::string(sans_blancs(nom_groupe)) + "\" x=\"" +
         champ_f(loc_distx_glob(x), 7, 2) + "\" y=\"" + champ_f(loc_disty_glob(y), 7, 2) + "\" />");
}

// ---------------------------------------------------------------- helpers

namespace {

std::string rgb(const utl_04_couleur& c) {
  return "rgb(" + edition_i(c[0], 3) + "," + edition_i(c[1], 3) + "," + edition_i(c[2], 3) + ")";
}

// Fw.d; a value too wide for its field is written in full rather than as asterisks,
// which a reader of SVG would take as 0 and so draw the element at the wrong place.
std::string champ_f(double valeur, int w, int d) {
  std::string r = edition_f(valeur, w, d);
  // An asterisk in first place marks the overflow. For example 123456.789 needs 10 characters and
  // does not fit F9.3, so it is edited again in a very wide field and stripped.
  if (!r.empty() && r[0] == '*') r = std::string(sans_blancs(edition_f(valeur, 400, d)));
  return r;
}

// A pixel coordinate: F9.3 stripped.
std::string coord(double valeur) { return std::string(sans_blancs(champ_f(valeur, 9, 3))); }

// Iw stripped, written in full when it does not fit.
std::string entier(long long valeur, int w) {
  std::string r = edition_i(valeur, w);
  // Twenty-four characters hold any 64-bit integer, whose longest form takes 20 with its sign.
  if (!r.empty() && r[0] == '*') r = edition_i(valeur, 24);
  return std::string(sans_blancs(r));
}

bool couleur_valide(const utl_04_couleur& c) {
  return std::all_of(c.begin(), c.end(), [](int v) { return v >= 0 && v <= 255; });
}

void verifier_couleur(const utl_04_couleur& c, const char* routine) {
  if (!couleur_valide(c)) arret_dessin(ligne_libre() << std::string(routine) + " : couleur incorrecte");
}

void arret_dessin(const ligne_libre& ligne) {
  // The message goes to the console and not to the drawing's unit, then the run ends with the
  // error status.
  ecrire_ligne_libre(unite_console, ligne);
  arreter_execution(statut_erreur);
}

// The text of a text element: cut to its work field, escaped like every text of the
// notes, stripped. Control characters become blanks, since an XML document may not
// hold them, not even as references.
std::string texte_xml(std::string_view texte) {
  std::string r(sans_blancs(utl_03_texte_html(texte, lg_texte_svg)));
  // The cast matters where char is signed: a byte above 127 would otherwise compare as negative
  // and be taken for a control character.
  std::replace_if(
      r.begin(), r.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }, ' ');
  return r;
}

// A tick value written with an axis format "(Fw.d)", "(Ew.d)", "(Dw.d)" or "(Gw.d)".
std::string valeur_axe(double valeur, std::string_view format) {
  const std::optional<std::string> r = utl_03_edition_format(valeur, format);
  // The run stops on a format that utl_03_edition_format does not accept, so the optional holds a
  // value on the next line.
  if (!r) arret_dessin(ligne_libre() << "UTL_04_Dessin : format incorrect " << std::string(format));
  return std::string(sans_blancs(*r));
}

// The label of an axis: the one given, even blank, else the state's unless it is blank.
std::optional<std::string> label_axe(const std::optional<std::string>& opt_label,
                                     std::string_view label_etat) {
  // A blank label given by the caller yields an empty string, not an empty optional, which is how
  // a call can override the label in the state with nothing.
  if (opt_label) return std::string(sans_blancs(*opt_label));
  if (!sans_blancs(label_etat).empty()) return std::string(sans_blancs(label_etat));
  return std::nullopt;
}

// The smallest step of 1, 2 or 5 times a power of ten that is at least `minimum` (> 0).
double pas_rond(double minimum) {
  // The power of ten at or below the minimum: for 0.3 it is 0.1, and the candidates 0.1, 0.2 and
  // 0.5 give 0.5.
  const double p = std::pow(10.0, std::floor(std::log10(minimum)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * p >= minimum) return m * p;
  // Reached when the minimum lies above 5 times the power: for 7 the candidates 1, 2 and 5 all
  // fall short and the step is 10.
  return 10 * p;
}

// The step `pas` of an axis whose window is `fenetre`, made coarser (1, 2 or 5 times a
// power of ten) when its multiples from 0 to the window's far edges would be more than
// utl_04_nb_max_graduations: whatever step a drawing is given, and however far from 0 it
// lies, its ticks and grid lines stay few.
double pas_borne(double pas, const std::array<double, 2>& fenetre) {
  // The extent is stretched to include 0, because positions are counted from there: a window from
  // 100 to 110 counts as 110, not 10.
  const double etendue = std::max(fenetre[1], 0.0) - std::min(fenetre[0], 0.0);
  // A zero or non-finite step is handed back as it is, and multiples then returns an empty list
  // for it.
  if (pas == 0 || !std::isfinite(pas) || !(etendue > 0) || !std::isfinite(etendue)) return pas;
  if (std::abs(pas) * utl_04_nb_max_graduations >= etendue) return pas;
  // The sign is carried over to the new step, since it tells multiples which way to go from 0.
  return std::copysign(pas_rond(etendue / utl_04_nb_max_graduations), pas);
}

// The positions pas, 2 pas, ... accumulated by repeated addition while they stay below
// `limite` (above it for a negative step), `limite` itself included unless `strict`.
// A step of 0, or one too small to move the position any more, ends the list, as does a
// limit that is not finite.
std::vector<double> multiples(double pas, double limite, bool strict) {
  std::vector<double> r;
  if (pas == 0 || !std::isfinite(pas) || !std::isfinite(limite)) return r;
  auto dedans = [&](double x) {
    // With a step of 2 and a limit of 10, the strict form keeps 2, 4, 6 and 8, and the other adds
    // 10.
    if (pas > 0) return strict ? x < limite : x <= limite;
    return strict ? x > limite : x >= limite;
  };
  for (double x = pas; dedans(x); x += pas) {
    r.push_back(x);
    // Far from 0 a small step is lost in rounding, as when 1 is added to 1e16; without this exit
    // the loop would never end and the list would grow without bound.
    if (x + pas == x) break;
  }
  return r;
}

// The format of the values of an axis's ticks `negatifs` and `positifs` (each side of 0,
// outwards): `format` itself when it writes every value in full and tells each from its
// neighbours and from 0. Otherwise a fixed-decimal edit "(Fw.d)" becomes one wide enough
// for any value, with the fewest decimals from d up to 3 (a millimetre on a drawing in
// metres) that tell the ticks apart; other edits stay as they are.
std::string format_graduations(const std::vector<double>& negatifs, const std::vector<double>& positifs,
                               const std::string& format) {
  if (negatifs.empty() && positifs.empty()) return format;
  // Values are arranged from lowest to highest so that comparing each with the one before is
  // enough: negatives -1, -2 and positives 1, 2 become -2, -1, 0, 1, 2.
  std::vector<double> valeurs(negatifs.rbegin(), negatifs.rend());
  valeurs.push_back(0.0);
  valeurs.insert(valeurs.end(), positifs.begin(), positifs.end());
  const auto distinctes = [&](const std::string& f) {
    std::string precedente;
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
      const std::string texte = valeur_axe(valeurs[i], f);
      // Either an overflow or two equal neighbouring texts rejects the format: with one decimal,
      // 0.01 reads as 0.0 and cannot be told from the origin.
      if (texte.find('*') != std::string::npos || (i > 0 && texte == precedente)) return false;
      precedente = texte;
    }
    return true;
  };
  if (distinctes(format)) return format;

  const std::string_view f = sans_blancs(format);
  const std::size_t point = f.find('.');
  int decimales = 0;
  // Six characters is the shortest form, "(Fw.d)". The decimals are read between the point and the
  // closing parenthesis; when the edit is not an F or they cannot be read, the caller's format is
  // kept.
  if (f.size() < 6 || std::toupper(static_cast<unsigned char>(f[1])) != 'F' ||
      point == std::string_view::npos ||
      std::from_chars(f.data() + point + 1, f.data() + f.size() - 1, decimales).ec != std::errc{})
    return format;
  std::string large = format;
  // From "(F6.1)" with ticks every 0.01, one decimal fails and two succeed, giving "(F400.2)";
  // valeur_axe strips the blanks of that width. A format with more than 3 decimals is tried only
  // with its own number, and the last one tried is returned even if ticks still look alike.
  for (int d = decimales; d <= std::max(decimales, 3); ++d) {
    large = "(F400." + std::to_string(d) + ")";
    if (distinctes(large)) break;
  }
  return large;
}

// Records 2 to 4 of a circle or a rectangle: stroke colour and width, then the fill.
void ecrire_fin_cercle(const utl_04_options_cercle& o) {
  const utl_04_couleur trait = o.opt_couleur_trait.value_or(utl_04_noir);
  // The stroke value is cut across two records, the line break falling inside rgb( ), where blanks
  // are allowed; the fill attribute is likewise opened by one record and closed by the next.
  ecrire(" stroke=\"rgb(");
  ecrire(edition_i(trait[0], 3) + "," + edition_i(trait[1], 3) + "," + edition_i(trait[2], 3) +
         ")\" stroke-width=\"" + edition_f(o.opt_epaisseur_trait.value_or(20), 5, 2) + "\"  fill=\"");
  // The transparent option takes precedence over a fill colour given with it. Both branches supply
  // the quote that closes the fill attribute.
  std::string fin = o.opt_transparent.value_or(false)
                        ? std::string("transparent\" ")
                        : rgb(o.opt_couleur_remplissage.value_or(utl_04_noir)) + "\" ";
  if (o.opt_opacite_remplissage)
    fin += "stroke-opacity=\"" + edition_f(*o.opt_opacite_remplissage, 5, 2) + "\" ";
  ecrire(fin + "/>");
}

}  // namespace
