// The note writer: tables split to the line width, and the HTML layout elements and
// embedded objects.
#include <algorithm>
#include <cstring>

#include "base/arret.h"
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

// Number of columns of each partial table, for columns of widths `w`, into `comptes`.
void loc_partager_colonnes(const std::vector<std::size_t>& w, int colonnes_info,
                           std::vector<int>& comptes) {
  const utl_02_etat_ecriture& e = utl_02_etat();
  const long long s = e.glb_lg_separation;
  const long long m = e.glb_lg_ligne - 4;
  const int c = std::clamp(colonnes_info, 0, static_cast<int>(w.size()));
  long long info = c * s;
  for (int i = 0; i < c; ++i) info += static_cast<long long>(w[static_cast<std::size_t>(i)]);
  // Columns are taken while the table fits the line; a column that does not fit opens
  // the next partial table, which starts with the information columns. A table always
  // takes at least one column of its own.
  comptes.clear();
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
}

// The columns (from 0) of partial table `tt` (from 1): table 1 takes its own columns from
// the first; a later one takes the information columns, then its own.
void loc_colonnes_partiel(int tt, const std::vector<int>& comptes, int colonnes_info,
                          std::vector<std::size_t>& colonnes) {
  std::size_t premiere = 0;
  for (int t = 1; t < tt; ++t)
    premiere += static_cast<std::size_t>(comptes[static_cast<std::size_t>(t - 1)]);
  colonnes.clear();
  if (tt > 1)
    for (int j = 0; j < colonnes_info; ++j) colonnes.push_back(static_cast<std::size_t>(j));
  for (int j = 0; j < comptes[static_cast<std::size_t>(tt - 1)]; ++j)
    colonnes.push_back(premiere + static_cast<std::size_t>(j));
}

// Width of each column of the text note: its longest cell.
void loc_largeurs_txt(const utl_01_type_tableau& tableau, std::vector<std::size_t>& w) {
  w.assign(tableau.forme[1], 0);
  for (std::size_t i = 0; i < tableau.forme[0]; ++i)
    for (std::size_t j = 0; j < tableau.forme[1]; ++j)
      w[j] = std::max(w[j], utl_01_texte_cellule(tableau, i, j).size());
}

// A cell as the HTML table shows it, appended to `sortie`: escaped, cut back to 80
// characters (a reference cut in two by the end of the cell is dropped whole rather than
// left broken), without trailing blanks.
void loc_ajouter_cellule_html(std::string& sortie, std::string_view cellule) {
  const std::size_t depart = sortie.size();
  utl_03_ajouter_texte_html(sortie, cellule, utl_00_lg_max_texte);
  if (sortie.size() - depart > utl_00_lg_max_libel) sortie.resize(depart + utl_00_lg_max_libel);
  const std::string_view texte = std::string_view(sortie).substr(depart);
  const std::size_t esperluette = texte.rfind('&');
  if (esperluette != std::string_view::npos && texte.find(';', esperluette) == std::string_view::npos)
    sortie.resize(depart + esperluette);
  sortie.resize(depart + sans_blancs_fin(std::string_view(sortie).substr(depart)).size());
}

// The cells of `tableau` escaped for HTML into the buffers' `cellules`: a cell that no
// escape changes (nearly all of them) is its own text in the record; the others are held
// end to end in `echappees`.
void loc_textes_html(const utl_01_type_tableau& tableau, utl_02_tampons& tampons) {
  loc_textes_cellules& t = tampons.cellules;
  t.lignes = tableau.forme[0];
  t.colonnes = tableau.forme[1];
  t.textes.clear();
  std::string& tampon = tampons.echappees;
  std::vector<std::size_t>& echappees = tampons.rangs_echappees;
  echappees.clear();
  tampon.clear();
  for (std::size_t i = 0; i < t.lignes; ++i)
    for (std::size_t j = 0; j < t.colonnes; ++j) {
      if (utl_01_cellule_sans_echappement(tableau, i, j)) {
        t.textes.push_back(utl_01_texte_cellule(tableau, i, j));
        continue;
      }
      loc_ajouter_cellule_html(tampon, utl_01_cellule(tableau, i, j));
      echappees.push_back(t.textes.size());
      echappees.push_back(tampon.size());
      t.textes.emplace_back();
    }
  std::size_t debut = 0;
  for (std::size_t k = 0; k < echappees.size(); k += 2) {
    t.textes[echappees[k]] = std::string_view(tampon).substr(debut, echappees[k + 1] - debut);
    debut = echappees[k + 1];
  }
}

// Appends the line "    <TD>" text "</TD>" (or TH, `balise` of two letters) of a cell
// without anchor: laid at once, as a table has dozens of them.
void loc_ajouter_cellule_simple(loc_ligne_note& bloc, std::string_view balise, std::string_view texte) {
  char* const p = bloc.reserver(texte.size() + 14);
  std::memcpy(p, "    <", 5);
  std::memcpy(p + 5, balise.data(), 2);
  p[7] = '>';
  char* const q = p + 8 + texte.copy(p + 8, texte.size());
  std::memcpy(q, "</", 2);
  std::memcpy(q + 2, balise.data(), 2);
  std::memcpy(q + 4, ">\n", 2);
  bloc.avancer(texte.size() + 14);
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

// The partial table of the columns `colonnes` in the text note: each cell right-justified
// in the width of its column, the separators, the rules. Its lines are appended to `bloc`,
// each ended by a new line, so that a table reaches its unit in one write.
void loc_ecrire_partiel_txt(loc_ligne_note& bloc, const utl_01_type_tableau& tableau,
                            const std::vector<std::size_t>& colonnes,
                            const std::vector<std::size_t>& largeurs, int style) {
  const int s = utl_02_etat().glb_lg_separation;
  const std::size_t separation = static_cast<std::size_t>(std::max(s, 0));
  std::size_t r = separation * colonnes.size();
  for (std::size_t j : colonnes) r += largeurs[j];
  // A separator is blank but for its bar, in its middle (position ceil(S/2)): below three
  // characters only the separator after the first column of style 2 keeps it.
  const bool barre = s >= 3 && loc_style_barre(style);
  const bool barre_style_2 = s >= 1;
  const std::size_t place_barre = static_cast<std::size_t>((s + 1) / 2 - 1);
  const int lignes = static_cast<int>(tableau.forme[0]);
  // Every line of the partial table has the same length: its blanks are laid at once and
  // the cells and bars put in place.
  const std::size_t longueur = 2 + r - (colonnes.empty() ? 0 : separation);
  for (int i = 1; i <= lignes; ++i) {
    char* const debut = bloc.reserver(longueur + 1);
    std::char_traits<char>::assign(debut, longueur, ' ');
    char* p = debut + 2;
    for (std::size_t k = 0; k < colonnes.size(); ++k) {
      const std::string_view cellule =
          utl_01_texte_cellule(tableau, static_cast<std::size_t>(i - 1), colonnes[k]);
      p += largeurs[colonnes[k]] - cellule.size();
      p += cellule.copy(p, cellule.size());
      if (k + 1 < colonnes.size()) {
        if (style == 2 && k == 0 ? barre_style_2 : barre) p[place_barre] = '|';
        p += separation;
      }
    }
    debut[longueur] = '\n';
    bloc.avancer(longueur + 1);
    if (loc_regle_apres(style, i, lignes)) {
      bloc.ajouter(2, ' ');
      bloc.ajouter(r > 0 ? r - 1 : 0, '-');
      bloc.ajouter("\n");
    }
  }
  bloc.ajouter("\n");  // the empty line after the table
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

// The element of row i, column j of an anchor array; the default beyond it.
template <class T>
T loc_element(const std::vector<std::vector<T>>& tableau, std::size_t i, std::size_t j) {
  return i < tableau.size() && j < tableau[i].size() ? tableau[i][j] : T{};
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
  std::vector<int> comptes;
  loc_partager_colonnes(loc_largeurs(tableau), colonnes_info, comptes);
  return comptes;
}

void utl_02_ecrire_tableau(const utl_01_type_tableau& obj_tableau,
                           const utl_02_options_tableau& options) {
  arreter_si_signal();  // a safe point: a run asked to stop ends between two elements of its notes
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
  // The lines of the table, each ended by a new line, reach the unit in one write. The
  // block, the widths and the columns are the writer's buffers.
  utl_02_tampons& tampons = utl_02_etat().tampons;
  loc_ligne_note& bloc = tampons.bloc;
  bloc.vider();
  const std::string_view titre = sans_blancs_fin(obj_tableau.titre_tableau);
  if (!titre.empty()) {
    bloc.ajouter("    ");
    bloc.ajouter(titre);
    bloc.ajouter("\n\n");
  }
  const int colonnes_info = opt_colonnes_info.value_or(0);
  std::vector<std::size_t>& largeurs = tampons.largeurs;
  std::vector<std::size_t>& colonnes = tampons.colonnes;
  std::vector<int>& comptes = tampons.comptes;
  loc_largeurs_txt(obj_tableau, largeurs);
  loc_partager_colonnes(largeurs, colonnes_info, comptes);
  for (int tt = 1; tt <= static_cast<int>(comptes.size()); ++tt) {
    loc_colonnes_partiel(tt, comptes, colonnes_info, colonnes);
    loc_ecrire_partiel_txt(bloc, obj_tableau, colonnes, largeurs, obj_tableau.contour_tableau);
  }
  unite_ecrire_sans_fin_ligne(unit, bloc.texte());
}

void utl_02_ecrire_tableau_html(const utl_01_type_tableau& obj_tableau,
                                const utl_02_options_tableau& options) {
  const int unit = loc_unite_html(options.opt_unit_html);
  const int style = obj_tableau.contour_tableau;
  const std::array<int, 2>& dim = obj_tableau.dim_alloc;
  const auto* types = options.opt_tab_type_ancre_html;
  const auto* noms = types ? options.opt_tab_intit_ancre_html : nullptr;
  const auto* fichiers = types ? options.opt_tab_fic_html : nullptr;
  if (!loc_meme_forme(types, dim) || !loc_meme_forme(noms, dim) || !loc_meme_forme(fichiers, dim)) {
    ecrire_ligne_libre(unite_console, ligne_libre() << "Le tableau d'ancre est mal dimensionne");
    return;
  }
  // The texts, widths and columns, in the writer's buffers.
  utl_02_tampons& tampons = utl_02_etat().tampons;
  const loc_textes_cellules& cellules = tampons.cellules;
  std::vector<std::size_t>& largeurs = tampons.largeurs;
  std::vector<std::size_t>& colonnes = tampons.colonnes;
  std::vector<int>& comptes = tampons.comptes;
  loc_textes_html(obj_tableau, tampons);
  std::string& titre_html = tampons.titre_html;
  titre_html.clear();
  utl_03_ajouter_texte_html(titre_html, obj_tableau.titre_tableau, utl_00_lg_max_titre);

  const int colonnes_info = options.opt_colonnes_info.value_or(0);
  cellules.largeurs(largeurs);
  loc_partager_colonnes(largeurs, colonnes_info, comptes);
  const int t = static_cast<int>(comptes.size());
  // The lines of the table, each ended by a new line, reach the unit in one write.
  loc_ligne_note& bloc = tampons.bloc;
  bloc.vider();
  for (int tt = 1; tt <= t; ++tt) {
    loc_colonnes_partiel(tt, comptes, colonnes_info, colonnes);
    bloc.ajouter("<br>\n<center><TABLE class='table_donnees' BORDER=");
    bloc.ajouter(style == 0 ? "0>\n" : "1>\n");
    if (!titre_html.empty()) {
      bloc.ajouter("  <CAPTION> ");
      bloc.ajouter(titre_html);
      if (t > 1) {
        bloc.ajouter(", Partie : ");
        bloc.ajouter(std::to_string(tt));
      }
      bloc.ajouter(" </CAPTION>\n");
    }
    for (std::size_t i = 0; i < cellules.lignes; ++i) {
      bloc.ajouter("  <TR ALIGN=LEFT>\n");
      for (std::size_t k = 0; k < colonnes.size(); ++k) {
        const std::size_t j = colonnes[k];
        const std::string_view balise =
            loc_cellule_entete(style, static_cast<int>(i) + 1, static_cast<int>(k) + 1) ? "TH" : "TD";
        // Cells carry their anchors only when anchor names are given.
        const int type = noms ? loc_element(*types, i, j) : utl_00_pas_ancre;
        if (type == utl_00_pas_ancre) {
          loc_ajouter_cellule_simple(bloc, balise, cellules(i, j));
        } else {
          std::optional<std::string> fichier;
          if (fichiers) fichier = loc_element(*fichiers, i, j);
          bloc.ajouter("    ");
          bloc.ajouter(
              loc_code_tab_html(balise, cellules(i, j), type, loc_element(*noms, i, j), fichier));
          bloc.ajouter("\n");
        }
      }
      bloc.ajouter("  </TR>\n");
    }
    bloc.ajouter("</TABLE></center>\n");
  }
  unite_ecrire_sans_fin_ligne(unit, bloc.texte());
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
