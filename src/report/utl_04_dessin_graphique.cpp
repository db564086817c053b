// The x-y charts of the drawing module: stress-strain laws and interaction diagrams.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "base/arret.h"
#include "base/chaines.h"
#include "base/ligne_libre.h"
#include "base/unites.h"
#include "report/utl_02_ecriture_resu.h"
#include "report/utl_04_dessin.h"

namespace {

// Legend band per curve, and the margin of the object that shows a chart in the note.
constexpr int hauteur_legende_courbe = 30;
constexpr int marge_objet = 20;
constexpr std::string_view fmt_valeurs_graphe = "(G10.3)";

// Palette of the curves, in the order they take it.
constexpr std::array<utl_04_couleur, utl_04_nb_max_couleurs> palette{
    utl_04_bleu,         utl_04_rouge,      utl_04_bleu_clair,   utl_04_rouge_clair,  utl_04_vert,
    utl_04_citron_vert,  utl_04_lavande,    utl_04_violet,       utl_04_gris_0_50,    utl_04_noir,
    utl_04_bleu,         utl_04_bleu_moyen, utl_04_orange_clair, utl_04_orange_fonce, utl_04_citron_vert,
    utl_04_marron_clair, utl_04_rose,       utl_04_rose,         utl_04_gris_0_25,    utl_04_gris_0_40,
    utl_04_ocre,         utl_04_ocre_fonce, utl_04_vert_clair,   utl_04_vert};

std::array<double, 2> etendue(const utl_04_tableau& table, std::size_t premiere, std::size_t derniere,
                              std::span<const std::array<double, 2>> points, std::size_t coordonnee);
double pas_grille(double largeur, int divisions);
utl_04_graphe preparation(const utl_04_tableau& tab_xy_graphique, std::optional<bool> opt_proportion,
                          std::span<const std::array<double, 2>> points);

}  // namespace

std::vector<utl_04_couleur> utl_04_couleurs_graphe_svg(int nb_couleurs) {
  std::vector<utl_04_couleur> r;
  for (int i = 0; i < nb_couleurs; ++i)
    r.push_back(palette[static_cast<std::size_t>(i) % palette.size()]);
  return r;
}

utl_04_graphe utl_04_preparation_graphe_svg(const utl_04_tableau& tab_xy_graphique,
                                            std::optional<bool> opt_proportion) {
  return preparation(tab_xy_graphique, opt_proportion, {});
}

namespace {

// The chart's window, ranges, steps and formats; the ranges take in `points` too.
utl_04_graphe preparation(const utl_04_tableau& tab_xy_graphique, std::optional<bool> opt_proportion,
                          std::span<const std::array<double, 2>> points) {
  auto& etat = utl_04_etat();
  if (opt_proportion) etat.proportion_preparation = *opt_proportion;
  const std::size_t nb_colonnes = tab_xy_graphique.empty() ? 1 : tab_xy_graphique[0].size();

  utl_04_graphe g;
  g.taille_fenetre = {utl_04_svg_taille_fenetre_x, utl_04_svg_taille_fenetre_y};
  g.x_min_max = etendue(tab_xy_graphique, 0, 1, points, 0);
  g.y_min_max = etendue(tab_xy_graphique, 1, nb_colonnes, points, 1);
  g.dx_grille = pas_grille(g.x_min_max[1] - g.x_min_max[0], utl_04_svg_nb_x_grille);
  g.dy_grille = pas_grille(g.y_min_max[1] - g.y_min_max[0], utl_04_svg_nb_y_grille);

  if (etat.proportion_preparation) {
    // One scale for both axes, as large as the window allows.
    const double w = g.x_min_max[1] - g.x_min_max[0];
    const double h = g.y_min_max[1] - g.y_min_max[0];
    double c;
    if (w <= h) {
      c = utl_04_svg_taille_fenetre_y / h;
    } else {
      c = utl_04_svg_taille_fenetre_x / w;
      if (c * h > utl_04_svg_taille_fenetre_y) c = utl_04_svg_taille_fenetre_y / h;
    }
    g.taille_fenetre = {static_cast<int>(c * w), static_cast<int>(c * h)};
    g.coefficient = c;
  }
  g.fmt_valeurs_x = fmt_valeurs_graphe;
  g.fmt_valeurs_y = fmt_valeurs_graphe;
  return g;
}

}  // namespace

void utl_04_ecrire_graphique_svg(std::string_view nom_svg, std::string_view path_svg, int unit_svg,
                                 const std::vector<double>& absc, const utl_04_tableau& tab_donnees,
                                 const std::vector<std::string>& tab_legende,
                                 const utl_04_options_fichier_graphique& o) {
  auto& etat = utl_04_etat();
  if (o.opt_proportion) etat.proportion_ecrire = *o.opt_proportion;
  const std::string label_x = cadrer(o.opt_label_axe_x.value_or(""), 5);
  const std::string label_y = cadrer(o.opt_label_axe_y.value_or(""), 5);
  if (absc.size() != tab_donnees.size()) {
    ecrire_ligne_libre(unite_console, ligne_libre()
                                          << "UTL_04_Ecrire_Graphique_SVG : tableau incorrect");
    arreter_execution(statut_erreur);
  }

  std::string fichier(sans_blancs(path_svg));
  if (!fichier.empty() && fichier.back() != '/') fichier += '/';
  fichier += std::string(sans_blancs(nom_svg)) + ".svg";
  const bool ouvert_ici = !unite_connectee(unit_svg);
  if (ouvert_ici && !unite_ouvrir_ecriture(unit_svg, fichier)) {
    ecrire_ligne_libre(
        unite_console,
        ligne_libre() << "UTL_04_Ecrire_Graphique_SVG : ouverture impossible du fichier " << fichier);
    return;
  }

  utl_04_tableau table;
  table.reserve(absc.size());
  for (std::size_t i = 0; i < absc.size(); ++i) {
    table.push_back({absc[i]});
    table.back().insert(table.back().end(), tab_donnees[i].begin(), tab_donnees[i].end());
  }
  const std::array<int, 2> taille =
      utl_04_editer_graphique_svg(table, tab_legende, unit_svg,
                                  {.opt_proportion = etat.proportion_ecrire,
                                   .opt_label_axe_x = std::string(sans_blancs(label_x)),
                                   .opt_label_axe_y = std::string(sans_blancs(label_y))});
  utl_02_ecrire_inclusion_objet_html(fichier, taille);
  if (ouvert_ici) unite_fermer(unit_svg);
}

std::array<int, 2> utl_04_editer_graphique_svg(const utl_04_tableau& tab_xy_graphique,
                                               const std::vector<std::string>& tab_titres, int unite_l,
                                               const utl_04_options_graphique& o) {
  auto& etat = utl_04_etat();
  if (o.opt_proportion) etat.proportion_editer = *o.opt_proportion;
  const std::string label_x = cadrer(o.opt_label_axe_x.value_or(""), 5);
  const std::string label_y = cadrer(o.opt_label_axe_y.value_or(""), 5);
  const int m = static_cast<int>(tab_titres.size());
  const int hauteur_legende = hauteur_legende_courbe * m;

  const utl_04_graphe g = preparation(tab_xy_graphique, etat.proportion_editer, o.opt_points_inclus);
  utl_04_initialiser_fichier_dessin(unite_l);
  const std::array<int, 2> taille_fenetre_tot{g.taille_fenetre[0] + marge_objet,
                                              g.taille_fenetre[1] + marge_objet + hauteur_legende};
  utl_04_initialise_svg(g.taille_fenetre, g.x_min_max, g.y_min_max,
                        {.opt_dx_grille = g.dx_grille,
                         .opt_dy_grille = g.dy_grille,
                         .opt_afficher_grille = true,
                         .opt_afficher_legende = true,
                         .opt_taille_y_legende = hauteur_legende,
                         .opt_afficher_axex = true,
                         .opt_afficher_axey = true,
                         .opt_fmt_valeurs_x = std::string(sans_blancs(g.fmt_valeurs_x)),
                         .opt_fmt_valeurs_y = std::string(sans_blancs(g.fmt_valeurs_y)),
                         .opt_label_axe_x = std::string(sans_blancs(label_x)),
                         .opt_label_axe_y = std::string(sans_blancs(label_y))});
  // The curves become the legend entries: announce them so that the header makes room
  // for the legend band below the window.
  etat.glb_nb_series = m;
  utl_04_entete_svg(o.opt_couleur_fond);
  utl_04_creer_serie_svg(tab_xy_graphique, {.opt_tab_noms_legende = tab_titres,
                                            .opt_mat_couleur_trait = utl_04_couleurs_graphe_svg(m)});
  if (!o.opt_ne_pas_finaliser.value_or(false)) utl_04_finaliser_svg();
  return taille_fenetre_tot;
}

namespace {

// The range of the columns premiere .. derniere - 1 of the table and of the coordinate
// `coordonnee` of `points`, widened on each side by a tenth of their largest absolute
// value. Values that span nothing (all zero, or no value) get [-1, 1] around them, so that
// the transform and the grid step stay finite.
std::array<double, 2> etendue(const utl_04_tableau& table, std::size_t premiere, std::size_t derniere,
                              std::span<const std::array<double, 2>> points, std::size_t coordonnee) {
  double vmin = 0, vmax = 0, amax = 0;
  bool premier = true;
  const auto prendre = [&](double v) {
    vmin = premier ? v : std::min(vmin, v);
    vmax = premier ? v : std::max(vmax, v);
    amax = std::max(amax, std::fabs(v));
    premier = false;
  };
  for (const auto& ligne : table)
    for (std::size_t j = premiere; j < derniere && j < ligne.size(); ++j) prendre(ligne[j]);
  for (const auto& p : points) prendre(p[coordonnee]);
  const double marge = utl_04_svg_taux_marge_visu * amax;
  std::array<double, 2> r{vmin - marge, vmax + marge};
  if (!(r[1] > r[0])) r = {r[0] - 1, r[1] + 1};
  return r;
}

// Grid step of a range of width `largeur`: at least 1 / `divisions` of it, rounded up to
// a whole multiple of a power of ten chosen from the width (the bound 0.1 is single
// precision).
double pas_grille(double largeur, int divisions) {
  const double w = largeur;
  const double n = divisions;
  if (w > 1000) return std::ceil(w / 100 / n) * 100;
  if (w > 100) return std::ceil(w / 10 / n) * 10;
  if (w > 10) return std::ceil(w / n);
  if (w > 1) return std::ceil(w / 0.1 / n) * 0.1;
  if (w > double(0.1f)) return std::ceil(w / 0.01 / n) * 0.01;
  return std::ceil(w / 0.001 / n) * 0.001;
}

}  // namespace
