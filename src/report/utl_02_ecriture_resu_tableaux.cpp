// The note writer: tables split to the line width, and the HTML layout elements and
// embedded objects.
#include <algorithm>

#include "base/chaines.h"
#include "base/edition.h"
#include "base/ligne_libre.h"
#include "base/unites.h"
#include "report/utl_00_parametres.h"
#include "report/utl_02_ecriture_resu.h"
#include "report/utl_02_ecriture_resu_interne.h"
#include "report/utl_03_convertion_resu.h"

namespace {

// Width of each column: the longest of its cells without trailing blanks.
std::vector<std::size_t> loc_largeurs(const utl_01_cellules& tableau) {
  std::vector<std::size_t> largeurs;
  for (const auto& ligne : tableau) {
    largeurs.resize(std::max(largeurs.size(), ligne.size()), 0);
    for (std::size_t j = 0; j < ligne.size(); ++j)
      largeurs[j] = std::max(largeurs[j], longueur_utile(ligne[j]));
  }
  return largeurs;
}

// The columns of partial table `tt` (from 1), all rows: table 1 takes its own columns
// from the first; a later one takes the information columns, then its own.
template <class T>
std::vector<std::vector<T>> loc_recuperer_tableau_partiel(int tt,
                                                          const std::vector<int>& tab_nb_colonnes,
                                                          const std::vector<std::vector<T>>& tableau,
                                                          int colonnes_info) {
  int num_col_fin = 0;
  for (int t = 1; t < tt; ++t) num_col_fin += tab_nb_colonnes[static_cast<std::size_t>(t - 1)];
  std::vector<int> colonnes;
  if (tt > 1)
    for (int j = 0; j < colonnes_info; ++j) colonnes.push_back(j);
  for (int j = 0; j < tab_nb_colonnes[static_cast<std::size_t>(tt - 1)]; ++j)
    colonnes.push_back(num_col_fin + j);
  std::vector<std::vector<T>> partiel;
  for (const auto& ligne : tableau) {
    std::vector<T> morceau;
    for (int j : colonnes)
      morceau.push_back(static_cast<std::size_t>(j) < ligne.size() ? ligne[static_cast<std::size_t>(j)]
                                                                   : T{});
    partiel.push_back(morceau);
  }
  return partiel;
}

// Bordered styles draw a bar in the separators (style 2 after the first column only).
bool loc_style_barre(int style) { return style == 1 || (style >= 3 && style <= 6); }

// A rule line is drawn after row `ligne` (from 1) of `lignes` rows.
bool loc_regle_apres(int style, int ligne, int lignes) {
  switch (style) {
    case 1:
    case 4:
    case 5:
    case 6: return true;
    case 2: return ligne == 1;
    case 3: return ligne % 2 == 1 || ligne == lignes;
    default: return false;
  }
}

// A cell of row `ligne`, column `colonne` (from 1) is a heading cell.
bool loc_cellule_entete(int style, int ligne, int colonne) {
  const bool premiere_ligne = ligne == 1 && (style >= 2 && style <= 5);
  const bool premiere_colonne = colonne == 1 && (style == 5 || style == 6);
  return premiere_ligne || premiere_colonne;
}

// A separator of `largeur` characters, with a bar in its middle (position ceil(S/2))
// when `barre` is set.
std::string loc_separateur(int largeur, bool barre) {
  std::string sep(static_cast<std::size_t>(std::max(largeur, 0)), ' ');
  if (barre && largeur >= 1) sep[static_cast<std::size_t>((largeur + 1) / 2 - 1)] = '|';
  return sep;
}

void loc_ecrire_partiel_txt(int unit, const utl_01_cellules& cellules, int style) {
  const int s = utl_02_etat().glb_lg_separation;
  const std::vector<std::size_t> w = loc_largeurs(cellules);
  std::size_t r = static_cast<std::size_t>(std::max(s, 0)) * w.size();
  for (std::size_t x : w) r += x;
  // Below three characters only style 2 keeps its bar.
  const std::string sep = loc_separateur(s, s >= 3 && loc_style_barre(style));
  const std::string sep_style_2 = loc_separateur(s, true);
  const int lignes = static_cast<int>(cellules.size());
  for (int i = 1; i <= lignes; ++i) {
    const auto& ligne = cellules[static_cast<std::size_t>(i - 1)];
    std::string texte = "  ";
    for (std::size_t j = 0; j < w.size(); ++j) {
      const std::string_view cellule = sans_blancs_fin(ligne[j]);
      texte += std::string(w[j] - cellule.size(), ' ');
      texte += cellule;
      if (j + 1 < w.size()) texte += style == 2 && j == 0 ? sep_style_2 : sep;
    }
    unite_ecrire_ligne(unit, texte);
    if (loc_regle_apres(style, i, lignes))
      unite_ecrire_ligne(unit, "  " + std::string(r > 0 ? r - 1 : 0, '-'));
  }
  loc_saut_ligne(unit, 1);
}

// One HTML cell: `balise` "TD" or "TH", with an identifier or a link by its anchor kind.
std::string loc_code_tab_html(std::string_view balise, std::string_view texte_tab, int type_ancre,
                              std::string_view intit_ancre,
                              const std::optional<std::string>& opt_nomfic) {
  std::string mot_cle;
  std::string mot_texte;
  utl_02_ecrire_code_mot_html(texte_tab, type_ancre, intit_ancre, mot_cle, mot_texte, opt_nomfic);
  const std::string b(balise);
  if (type_ancre == utl_00_lien_vers_ancre)
    return "<" + b + "><" + mot_cle + mot_texte + "</" + mot_cle + "></" + b + ">";
  return "<" + b + mot_texte + "</" + b + ">";
}

template <class T>
bool loc_meme_forme(const std::vector<std::vector<T>>* tableau, const std::array<int, 2>& dim) {
  if (!tableau) return true;
  if (static_cast<int>(tableau->size()) != dim[0]) return false;
  return std::all_of(tableau->begin(), tableau->end(), [&](const std::vector<T>& ligne) {
    return static_cast<int>(ligne.size()) == dim[1];
  });
}

// A cell escaped, then cut back to 80 characters; a reference cut in two by the end of
// the cell is dropped whole rather than left broken.
std::string loc_cellule_html(std::string_view cellule) {
  std::string texte = utl_03_texte_html(cellule, utl_00_lg_max_texte).substr(0, utl_00_lg_max_libel);
  const std::size_t esperluette = texte.rfind('&');
  if (esperluette != std::string::npos && texte.find(';', esperluette) == std::string::npos)
    std::fill(texte.begin() + static_cast<std::ptrdiff_t>(esperluette), texte.end(), ' ');
  return texte;
}

std::string loc_champ_taille(int valeur) {
  // A size of more than four characters is written whole rather than as asterisks.
  const std::string champ = edition_i(valeur, 4);
  return champ.find('*') == std::string::npos ? champ : std::to_string(valeur);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Tables

std::vector<int> loc_calcul_nb_tableaux_partiels(const utl_01_cellules& tableau, int colonnes_info) {
  const utl_02_etat_ecriture& e = utl_02_etat();
  const std::vector<std::size_t> w = loc_largeurs(tableau);
  const long long s = e.glb_lg_separation;
  const long long m = e.glb_lg_ligne - 4;
  const int c = std::clamp(colonnes_info, 0, static_cast<int>(w.size()));
  long long info = c * s;
  for (int i = 0; i < c; ++i) info += static_cast<long long>(w[static_cast<std::size_t>(i)]);
  // Columns are taken while the table fits the line; a column that does not fit opens
  // the next partial table, which starts with the information columns. A table always
  // takes at least one column of its own.
  std::vector<int> comptes;
  long long r = 0;
  int k = 0;
  for (std::size_t j = 0; j < w.size(); ++j) {
    const long long largeur = static_cast<long long>(w[j]);
    if (k > 0) {
      r += largeur + s;
      if (r <= m) {
        ++k;
        continue;
      }
      comptes.push_back(k);
    }
    // Column j opens a partial table; its separator is counted in the first one only.
    r = comptes.empty() ? largeur + s : info + largeur;
    k = 1;
  }
  if (k > 0) comptes.push_back(k);
  return comptes;
}

void utl_02_ecrire_tableau(const utl_01_type_tableau& obj_tableau,
                           const utl_02_options_tableau& options) {
  const utl_02_etat_ecriture& e = utl_02_etat();
  if (e.glb_edition_txt)
    utl_02_ecrire_tableau_txt(obj_tableau, loc_unite_txt(options.opt_unit_txt),
                              options.opt_colonnes_info);
  if (!e.glb_edition_html) return;
  utl_02_options_tableau html{.opt_unit_html = loc_unite_html(options.opt_unit_html),
                              .opt_colonnes_info = options.opt_colonnes_info};
  if (options.opt_tab_type_ancre_html) {
    html.opt_tab_type_ancre_html = options.opt_tab_type_ancre_html;
    html.opt_tab_intit_ancre_html = options.opt_tab_intit_ancre_html;
    html.opt_tab_fic_html = options.opt_tab_fic_html;
  }
  utl_02_ecrire_tableau_html(obj_tableau, html);
}

void utl_02_ecrire_tableau_txt(const utl_01_type_tableau& obj_tableau, std::optional<int> opt_unit,
                               std::optional<int> opt_colonnes_info) {
  const int unit = loc_unite_txt(opt_unit);
  utl_01_cellules cellules;
  std::string titre;
  int style = 0;
  utl_01_get_tableau(
      obj_tableau,
      {.opt_tableau = &cellules, .opt_titre_tableau = &titre, .opt_contour_tableau = &style});
  if (longueur_utile(titre) > 0) {
    unite_ecrire_ligne(unit, "    " + std::string(sans_blancs_fin(titre)));
    loc_saut_ligne(unit, 1);
  }
  const int colonnes_info = opt_colonnes_info.value_or(0);
  const std::vector<int> comptes = loc_calcul_nb_tableaux_partiels(cellules, colonnes_info);
  for (int tt = 1; tt <= static_cast<int>(comptes.size()); ++tt)
    loc_ecrire_partiel_txt(unit, loc_recuperer_tableau_partiel(tt, comptes, cellules, colonnes_info),
                           style);
}

void utl_02_ecrire_tableau_html(const utl_01_type_tableau& obj_tableau,
                                const utl_02_options_tableau& options) {
  const int unit = loc_unite_html(options.opt_unit_html);
  utl_01_cellules cellules;
  std::string titre;
  int style = 0;
  std::array<int, 2> dim{};
  utl_01_get_tableau(obj_tableau, {.opt_tableau = &cellules,
                                   .opt_titre_tableau = &titre,
                                   .opt_contour_tableau = &style,
                                   .opt_dim_alloc = &dim});
  const auto* types = options.opt_tab_type_ancre_html;
  const auto* noms = types ? options.opt_tab_intit_ancre_html : nullptr;
  const auto* fichiers = types ? options.opt_tab_fic_html : nullptr;
  if (!loc_meme_forme(types, dim) || !loc_meme_forme(noms, dim) || !loc_meme_forme(fichiers, dim)) {
    ecrire_ligne_libre(unite_console, ligne_libre() << "Le tableau d'ancre est mal dimensionne");
    return;
  }
  for (auto& ligne : cellules)
    for (std::string& cellule : ligne) cellule = loc_cellule_html(cellule);
  const std::string titre_html(sans_blancs_fin(utl_03_texte_html(titre, utl_00_lg_max_titre)));

  const int colonnes_info = options.opt_colonnes_info.value_or(0);
  const std::vector<int> comptes = loc_calcul_nb_tableaux_partiels(cellules, colonnes_info);
  const int t = static_cast<int>(comptes.size());
  for (int tt = 1; tt <= t; ++tt) {
    const utl_01_cellules partiel = loc_recuperer_tableau_partiel(tt, comptes, cellules, colonnes_info);
    // Cells carry their anchors only when anchor names are given.
    std::vector<std::vector<int>> types_partiel;
    utl_01_cellules noms_partiel;
    utl_01_cellules fichiers_partiel;
    if (noms) {
      types_partiel = loc_recuperer_tableau_partiel(tt, comptes, *types, colonnes_info);
      noms_partiel = loc_recuperer_tableau_partiel(tt, comptes, *noms, colonnes_info);
      if (fichiers)
        fichiers_partiel = loc_recuperer_tableau_partiel(tt, comptes, *fichiers, colonnes_info);
    }
    unite_ecrire_ligne(unit, "<br>");
    unite_ecrire_ligne(
        unit, std::string("<center><TABLE class='table_donnees' BORDER=") + (style == 0 ? "0>" : "1>"));
    if (!titre_html.empty())
      unite_ecrire_ligne(unit, "  <CAPTION> " + titre_html +
                                   (t > 1 ? ", Partie : " + std::to_string(tt) : "") + " </CAPTION>");
    for (std::size_t i = 0; i < partiel.size(); ++i) {
      unite_ecrire_ligne(unit, "  <TR ALIGN=LEFT>");
      for (std::size_t j = 0; j < partiel[i].size(); ++j) {
        const bool entete = loc_cellule_entete(style, static_cast<int>(i) + 1, static_cast<int>(j) + 1);
        const int type = noms ? types_partiel[i][j] : utl_00_pas_ancre;
        const std::string nom = noms ? noms_partiel[i][j] : "";
        std::optional<std::string> fichier;
        if (fichiers && noms) fichier = fichiers_partiel[i][j];
        unite_ecrire_ligne(
            unit, "    " + loc_code_tab_html(entete ? "TH" : "TD", partiel[i][j], type, nom, fichier));
      }
      unite_ecrire_ligne(unit, "  </TR>");
    }
    unite_ecrire_ligne(unit, "</TABLE></center>");
  }
}

// ---------------------------------------------------------------------------------
// HTML layout elements and embedded objects

void utl_02_ecrire_cleaner_html(std::optional<int> opt_unit) {
  unite_ecrire_ligne(loc_unite_html(opt_unit), "<div class=\"cleaner\">&nbsp;</div>");
}

void utl_02_ecrire_passage_ligne_html(std::optional<int> opt_unit) {
  unite_ecrire_ligne(loc_unite_html(opt_unit), "<br>");
}

void utl_02_ecrire_saut_page(const utl_02_canaux& canaux) {
  const utl_02_etat_ecriture& e = utl_02_etat();
  if (e.glb_edition_txt) utl_02_ecrire_saut_page_txt(loc_unite_txt(canaux.opt_unit_txt));
  if (e.glb_edition_html) utl_02_ecrire_saut_page_html(loc_unite_html(canaux.opt_unit_html));
}

void utl_02_ecrire_saut_page_txt(std::optional<int> opt_unit) {
  unite_ecrire_ligne(loc_unite_txt(opt_unit), "\f");
}

void utl_02_ecrire_saut_page_html(std::optional<int> opt_unit) {
  const int unit = loc_unite_html(opt_unit);
  unite_ecrire_ligne(unit, "<div class=\"saut\"></div>");
  unite_ecrire_ligne(unit, "");
}

void utl_02_ecrire_inclusion_objet_html(std::string_view cible,
                                        std::optional<std::array<int, 2>> opt_taille_fenetre,
                                        std::optional<int> opt_unit) {
  const std::array<int, 2> taille = opt_taille_fenetre.value_or(std::array<int, 2>{10, 10});
  const std::string largeur = loc_champ_taille(taille[0]);
  const std::string hauteur = loc_champ_taille(taille[1]);
  const std::string cible_html(sans_blancs_fin(utl_03_texte_html(cible, utl_00_lg_max_texte)));
  const int unit = loc_unite_html(opt_unit);
  auto ecrire_objet = [&] {
    unite_ecrire_ligne(unit, "<object data = '" + cible_html + "'");
    unite_ecrire_ligne(unit, " width  = '" + largeur + "'  ");
    unite_ecrire_ligne(unit, " height = '" + hauteur + "' >");
    unite_ecrire_ligne(unit, "</object>");
  };
  unite_ecrire_ligne(unit, "<!--[if lt IE 8]>");
  unite_ecrire_ligne(unit, "<span class='ie' >Impossible d'afficher l'objet</span>");
  unite_ecrire_ligne(unit, "<![endif]-->");
  unite_ecrire_ligne(unit, " <!--[if gte IE 8]>");
  ecrire_objet();
  unite_ecrire_ligne(unit, "<![endif]-->");
  unite_ecrire_ligne(unit, " <!--[if !IE ]><!-->");
  ecrire_objet();
  unite_ecrire_ligne(unit, "<!--<![endif]-->");
}
