// The note writer: numbered titles, their memory, and the end of both notes with the
// tables of contents.
#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "base/arret.h"
#include "base/chaines.h"
#include "base/edition.h"
#include "base/unites.h"
#include "report/utl_00_parametres.h"
#include "report/utl_02_ecriture_resu.h"
#include "report/utl_02_ecriture_resu_interne.h"
#include "report/utl_03_convertion_resu.h"

namespace {

// Numbers a new entry recorded at `niveau` and updates the running counts. Per level,
// the number holds the rank of the entry among its siblings since its nearest parent (the
// last entry one level up, its own number the beginning of this one); a level without a
// parent gets no rank ("1..3." after a jump from level 1 to level 3 at the start). Each
// title costs the same whatever came before it.
const std::string& loc_numeroter_entree(utl_01_type_sommaire& s, int niveau) {
  const auto taille = static_cast<std::size_t>(niveau) + 2;
  if (s.compte_depuis_parent.size() < taille) {
    s.compte_depuis_parent.resize(taille, 0);
    s.numero_dernier.resize(taille);
  }
  auto& compte = s.compte_depuis_parent;
  const auto n = static_cast<std::size_t>(niveau);
  ++compte[n];
  compte[n + 1] = 0;  // the entries one level down now count from this one

  // Built in place: the parent's number is held at a level above this one.
  std::string& numero = s.numero_dernier[n];
  numero.clear();
  std::size_t sans_rang = 0;  // levels below the one examined, without a parent: no rank
  int m = niveau;
  for (; m >= 2; --m) {
    const std::string& parent = s.numero_dernier[static_cast<std::size_t>(m - 1)];
    if (!parent.empty()) {
      numero = parent;
      break;
    }
    ++sans_rang;
  }
  std::array<char, 16> chiffres{};
  const int rang = compte[static_cast<std::size_t>(std::max(m, 1))];
  numero.append(chiffres.data(),
                std::to_chars(chiffres.data(), chiffres.data() + chiffres.size(), rang).ptr);
  numero.append(1, '.');
  numero.append(sans_rang, '.');
  return numero;
}

// Records `titre` at `niveau` as the last entry of the table-of-contents memory and
// returns its number. The first title is entry 1 at level 1 whatever its level.
const std::string& loc_memoriser_sommaire(std::string_view titre, int niveau) {
  utl_01_type_sommaire& s = utl_02_etat().utl_str_sommaire;
  const std::string_view libelle = sans_blancs_fin(titre.substr(0, utl_00_lg_max_titre));
  if (s.tab_sommaire_initialise) {
    s.taille_sommaire = 1;
    s.profondeur_sommaire = 1;
    s.tab_hierarchie_sommaire = {{true}};
    s.tab_lib_sommaire = libelle;
    s.debuts_lib_sommaire = {0, libelle.size()};
    s.tab_sommaire_initialise = false;
    return loc_numeroter_entree(s, 1);
  }
  // A title deeper than the levels held adds the levels it needs, so that every entry
  // has its own level even after a jump of more than one level.
  if (niveau > s.profondeur_sommaire) {
    s.tab_hierarchie_sommaire.resize(static_cast<std::size_t>(niveau),
                                     std::vector<bool>(static_cast<std::size_t>(s.taille_sommaire)));
    s.profondeur_sommaire = niveau;
  }
  for (int l = 1; l <= s.profondeur_sommaire; ++l)
    s.tab_hierarchie_sommaire[static_cast<std::size_t>(l - 1)].push_back(l == niveau);
  s.tab_lib_sommaire += libelle;
  s.debuts_lib_sommaire.push_back(s.tab_lib_sommaire.size());
  ++s.taille_sommaire;
  return loc_numeroter_entree(s, niveau);
}

// The level of each memorised entry, from entry 1.
std::vector<int> loc_niveaux_sommaire() {
  const utl_01_type_sommaire& s = utl_02_etat().utl_str_sommaire;
  std::vector<int> niveaux;
  for (int i = 1; i <= utl_01_nombre_entrees(s); ++i) niveaux.push_back(utl_01_niveau_entree(s, i));
  return niveaux;
}

// Levels listed by the tables of contents: up to the smaller of the requested depth
// and the depth held.
int loc_profondeur_listee() {
  const utl_02_etat_ecriture& e = utl_02_etat();
  return std::min(e.glb_profondeur_sommaire_voulue, e.utl_str_sommaire.profondeur_sommaire);
}

// The title of an entry without its trailing blanks, which mean nothing to the lines of
// the tables of contents.
std::string_view loc_libelle(int entree) {
  return utl_01_texte_entree(utl_02_etat().utl_str_sommaire, entree);
}

// Static table of contents: an ordered list after the content, moved down by the
// content's style to make room for it.
void loc_ecrire_sommaire_html(int unit) {
  const std::vector<int> niveaux = loc_niveaux_sommaire();
  const int d = loc_profondeur_listee();
  const std::string decalage = edition_i(20 * static_cast<long long>(niveaux.size()) + 25, 20);
  for (const std::string& ligne :
       {std::string("<style type=\"text/css\"  media=\"screen\">"), std::string(" .content{ "),
        std::string(" margin-left : 25px;"), "  top :" + decalage + "px;",
        "  margin-bottom :" + decalage + "px;", std::string("  z-index: 8;"),
        std::string("  position: relative;"), std::string("} "), std::string("</style> "),
        std::string("<div class = \"Tab_sommaire\" id= \"tab_sommaire\">"),
        std::string("<h2>Sommaire</h2>")})
    unite_ecrire_ligne(unit, ligne);
  int ouvertes = 0;
  int precedent = 1;
  for (int i = 1; i <= static_cast<int>(niveaux.size()); ++i) {
    const int l = niveaux[static_cast<std::size_t>(i - 1)];
    if (l > d) continue;
    if (i == 1) {
      unite_ecrire_ligne(unit, "<ol style=\"list-style-type:upper-roman;\">");
      ++ouvertes;
    }
    for (int k = precedent; k < l; ++k, ++ouvertes)
      unite_ecrire_ligne(unit, "<ol style=\"list-style-type:arabic-numbers;\">");
    for (int k = l; k < precedent && ouvertes > 1; ++k, --ouvertes) unite_ecrire_ligne(unit, "</ol>");
    loc_ecrire_lien_numero_html(unit, "li", loc_libelle(i), i, {}, false);
    precedent = l;
  }
  for (; ouvertes > 0; --ouvertes) unite_ecrire_ligne(unit, "</ol>");
  unite_ecrire_ligne(unit, "</div> <!-- fin du sommaire-->");
}

void loc_ecrire_menu_bar(int unit, const std::optional<std::string>& opt_nom_fic) {
  unite_ecrire_ligne(unit, " <!--[if(!IE)|(gte IE 9)]><!--> ");
  unite_ecrire_ligne(unit, "  <div class=\"conteneur\">");
  unite_ecrire_ligne(unit, "  <div class=\"menu_bar\">");
  unite_ecrire_ligne(unit, "<ul>");
  if (opt_nom_fic) {
    unite_ecrire_ligne(unit, "<li><div class=\"bouton\"> <a href=\"../\"");
    unite_ecrire_ligne(unit, sans_blancs_fin(*opt_nom_fic));
    unite_ecrire_ligne(unit, "_NDC.html\">Retour Accueil</a></div></li>");
  }
  unite_ecrire_ligne(unit, "<li><div class=\"bouton\"><a href=\"\"> Retour haut de page</a></div></li>");
  unite_ecrire_ligne(unit, "<li><div class=\"bouton\"  OnClick=\"location.reload() ; \"><a href=\"\" >");
  unite_ecrire_ligne(unit, " R&#233;duire le sommaire</a></div></li>");
  unite_ecrire_ligne(
      unit, "<li><div class=\"bouton\"><a href=\"javascript:window.print()\">Imprimer</a></div></li>");
  unite_ecrire_ligne(unit, "</ul>");
  unite_ecrire_ligne(unit, "</div> ");
  unite_ecrire_ligne(unit, "<div class = \"Tab_sommaire_dynam\" id= \"Tab_sommaire_dynam\">");
  unite_ecrire_ligne(unit, "<h2>Sommaire</h2>");
}

// Collapsible table of contents: the sub-list of entry i is "sc" + i, opened and closed
// by the expander of entry i. The levels of the lists still open are kept on a stack,
// so that the lists closed are exactly the lists opened, whatever the jumps of level.
void loc_ecrire_sommaire_dynamique_html(int unit, const std::optional<std::string>& opt_nom_fic) {
  loc_ecrire_menu_bar(unit, opt_nom_fic);
  const std::vector<int> niveaux = loc_niveaux_sommaire();
  const int n = static_cast<int>(niveaux.size());
  const int d = loc_profondeur_listee();
  std::vector<int> listes;  // level of the items of each open list, outermost first
  int precedent = 1;
  for (int i = 1; i <= n; ++i) {
    const int l = niveaux[static_cast<std::size_t>(i - 1)];
    if (l > d) continue;
    if (i == 1) {
      unite_ecrire_ligne(unit, "<ol style=\"list-style-type:none;\">");
      listes.push_back(l);
    }
    if (precedent < l) {
      unite_ecrire_ligne(unit, "<ol class=\"switchcontent\" id=\"sc" + std::to_string(i - 1) +
                                   "\" style=\"list-style-type:none;\">");
      listes.push_back(l);
    }
    while (listes.size() > 1 && listes.back() > l) {
      unite_ecrire_ligne(unit, "</ol>");
      listes.pop_back();
    }
    // An entry whose next entry is deeper gets the expander of that entry's sub-list.
    const bool sous_liste = l < d && i < n && niveaux[static_cast<std::size_t>(i)] > l;
    loc_ecrire_lien_numero_html(unit, "li", loc_libelle(i), i, {}, sous_liste);
    precedent = l;
  }
  for (; !listes.empty(); listes.pop_back()) unite_ecrire_ligne(unit, "</ol>");
  unite_ecrire_ligne(unit, "<br>");
  unite_ecrire_ligne(unit, "</div> <!-- fin du sommaire dynamique-->");
  unite_ecrire_ligne(unit, "</div> ");
  unite_ecrire_ligne(unit, "<!--<![endif]-->");
}

// Writes the HTML line of a title: alone on its line up to level 5, else after a line
// "<br>" and without ending its line.
void loc_ecrire_ligne_titre_html(int unit, int niveau, std::string_view ligne) {
  if (niveau <= 5) {
    unite_ecrire_ligne(unit, ligne);
  } else {
    unite_ecrire_ligne(unit, "<br>");
    unite_ecrire_sans_fin_ligne(unit, ligne);
  }
}

// Writes the HTML heading of a title, with the identifier `ancre` (blanks around it
// removed) when one is given: "<" element [" id='" ancre "'"] ">" escaped title, then
// the ending of the level.
void loc_ecrire_titre_html(std::string_view titre, int niveau, int unit, const std::string_view* ancre) {
  static constexpr std::string_view elements[] = {"h1", "h2", "h3", "h4", "h5", "h6"};
  const std::string_view element = niveau >= 0 && niveau <= 5 ? elements[niveau] : "p";
  loc_ligne_note& ligne = loc_ligne();
  ligne.vider();
  ligne.ajouter("<");
  ligne.ajouter(element);
  if (ancre) {
    ligne.ajouter(" id='");
    ligne.ajouter(loc_sans_blancs(*ancre));
    ligne.ajouter("'");
  }
  ligne.ajouter(">");
  ligne.ajouter_html(titre, utl_00_lg_max_titre);
  ligne.ajouter(niveau <= 4 ? "</" : " : </");
  ligne.ajouter(element);
  ligne.ajouter(">");
  loc_ecrire_ligne_titre_html(unit, niveau, ligne.texte());
}

}  // namespace

// ---------------------------------------------------------------------------------
// Titles

void utl_02_ecrire_titre(std::string_view titre, int niveau, const utl_02_options& options) {
  arreter_si_signal();  // a safe point: a run asked to stop ends between two elements of its notes
  const utl_02_etat_ecriture& e = utl_02_etat();
  const bool memorise =
      e.glb_renseigner_sommaire && niveau >= 1 && niveau <= e.glb_profondeur_sommaire_voulue;
  std::array<char, 16> chiffres{};
  std::string_view ancre_auto;  // the entry number, when the title is memorised
  // The title as written, built in a buffer kept from title to title (not the line of
  // the halves, which build their lines in it).
  loc_ligne_note& titre_final = utl_02_etat().tampons.titre;
  titre_final.vider();
  if (memorise) {
    const std::string& numero = loc_memoriser_sommaire(titre, niveau);
    if (e.glb_numeroter_titres) {
      titre_final.ajouter(numero);
      titre_final.ajouter(" ");
    }
    const auto fin = std::to_chars(chiffres.data(), chiffres.data() + chiffres.size(),
                                   e.utl_str_sommaire.taille_sommaire)
                         .ptr;
    ancre_auto = std::string_view(chiffres.data(), static_cast<std::size_t>(fin - chiffres.data()));
  }
  titre_final.ajouter(titre);
  // The title within the work field of 500 characters (its trailing blanks mean nothing
  // to the writers of either half).
  titre_final.garder(utl_00_lg_max_texte);
  const std::string_view texte = titre_final.texte();

  if (e.glb_edition_txt) utl_02_ecrire_titre_txt(texte, niveau, loc_unite_txt(options.opt_unit_txt));
  if (!e.glb_edition_html) return;
  const int unit = loc_unite_html(options.opt_unit_html);
  if (memorise && e.glb_ecrire_sommaire && e.glb_ecrire_sommaire_dynam) {
    loc_ecrire_titre_html(texte, niveau, unit, &ancre_auto);
  } else if (options.opt_ancre) {
    const std::string_view ancre = *options.opt_ancre;
    loc_ecrire_titre_html(texte, niveau, unit, &ancre);
  } else if (memorise) {
    loc_ecrire_titre_html(texte, niveau, unit, &ancre_auto);
  } else if (options.opt_lien_ancre) {
    utl_02_ecrire_titre_html(texte, niveau,
                             {.opt_unit = unit,
                              .opt_lien_ancre_html = options.opt_lien_ancre,
                              .opt_fic_html = options.opt_fic});
  } else {
    loc_ecrire_titre_html(texte, niveau, unit, nullptr);
  }
}

void utl_02_ecrire_titre_txt(std::string_view titre, int niveau, std::optional<int> opt_unit) {
  struct forme {
    char dessus;       // character of the line above, 0 for none
    const char* fin;   // ending of the title line
    char dessous;      // character of the line below, 0 for none
    int vides;         // empty lines after
    bool ligne_finie;  // the title line is ended
  };
  static const forme formes[] = {
      {'*', "   ", '*', 1, true}, {'-', "   ", '-', 1, true}, {'.', "   ", '.', 1, true},
      {0, "   ", '*', 1, true},   {0, "   ", '-', 1, true},   {0, " : ", 0, 1, true},
      {0, " : ", 0, 0, true},     {0, " : ", 0, 0, false},    {0, " : ", 0, 0, true},
  };
  const forme& f = formes[std::clamp(niveau, 0, 8)];
  const int unit = loc_unite_txt(opt_unit);
  const std::size_t retrait = 2 * static_cast<std::size_t>(std::max(niveau, 0));
  const std::size_t c = std::max<std::size_t>(longueur_utile(titre), 1);
  loc_ligne_note& ligne = loc_ligne();
  const auto regle = [&](char trait) {
    ligne.vider();
    ligne.ajouter_blancs(retrait);
    ligne.ajouter(c, trait);
    unite_ecrire_ligne(unit, ligne.texte());
  };
  if (f.dessus) regle(f.dessus);
  ligne.vider();
  ligne.ajouter_blancs(retrait);
  ligne.ajouter(sans_blancs_fin(titre.substr(0, utl_00_lg_max_titre)));
  ligne.ajouter(std::string_view(f.fin, 3));
  if (f.ligne_finie)
    unite_ecrire_ligne(unit, ligne.texte());
  else
    unite_ecrire_sans_fin_ligne(unit, ligne.texte());
  if (f.dessous) regle(f.dessous);
  loc_saut_ligne(unit, f.vides);
}

void utl_02_ecrire_titre_html(std::string_view titre, int niveau, const utl_02_options_html& options) {
  const int unit = loc_unite_html(options.opt_unit);
  if (!options.opt_lien_ancre_html) {
    const std::string_view ancre =
        options.opt_ancre_html ? std::string_view(*options.opt_ancre_html) : "";
    loc_ecrire_titre_html(titre, niveau, unit, options.opt_ancre_html ? &ancre : nullptr);
    return;
  }
  std::string texte_html;
  utl_03_ajouter_texte_html(texte_html, titre, utl_00_lg_max_titre);
  std::string mot_cle;
  std::string mot_texte;
  utl_02_ecrire_code_mot_html(texte_html, utl_00_lien_vers_ancre,
                              sans_blancs_fin(*options.opt_lien_ancre_html), mot_cle, mot_texte,
                              options.opt_fic_html);
  loc_ligne_note& ligne = loc_ligne();
  ligne.vider();
  ligne.ajouter("<");
  ligne.ajouter(mot_cle);
  ligne.ajouter(mot_texte);
  ligne.ajouter(niveau <= 4 ? "</" : " : </");
  ligne.ajouter(mot_cle);
  ligne.ajouter(">");
  loc_ecrire_ligne_titre_html(unit, niveau, ligne.texte());
}

// ---------------------------------------------------------------------------------
// Finalisation

void utl_02_finaliser(const utl_02_options_fin& options) {
  const utl_02_etat_ecriture& e = utl_02_etat();
  if (e.glb_edition_txt) utl_02_finaliser_txt(loc_unite_txt(options.opt_unit_txt));
  if (e.glb_edition_html)
    utl_02_finaliser_html(options.opt_nom_fic, loc_unite_html(options.opt_unit_html));
}

void utl_02_finaliser_txt(std::optional<int> opt_unit) {
  const utl_02_etat_ecriture& e = utl_02_etat();
  if (e.glb_tiret != "  " || e.glb_espace_puce != 0)
    loc_arreter_ecriture(
        "ERREUR PROGRAMMATION : Nombre d'ouverture d'enumeration different du nombre de "
        "fermeture");
  static const char* const banniere_en[] = {
      "  XXXXX XX   XX XXXX        XX   XXXXXX    XXXXXXXX XX   XX XXXXX    XXXX     XX  ",
      "  XX    XXX  XX XX XX      X  X  XX        XXXXXXXX XX   XX XX       XX XX   X  X ",
      "  XX    XXX  XX XX  XX    XX  XX XX           XX    XX   XX XX       XX  XX XX  XX",
      "  XXXX  XX X XX XX  XX    XX  xx XXXX         XX    XXXXXXX XXXX     XX  XX XX    ",
      "  XX    XX X XX XX  XX    XX  xx XX           XX    XX   XX XX       XX  XX XX    ",
      "  XX    XX  XXX XX  XX    XX  XX XX           XX    XX   XX XX       XX  XX XX  XX",
      "  XX    XX  XXX XX XX      X  X  XX           XX    XX   XX XX       XX XX   X  X ",
      "  XXXXX XX   XX XXXX        XX   XX           XX    XX   XX XXXXX    XXXX     XX  ",
  };
  static const char* const banniere_fr[] = {
      "  XXXXXX XX XX   XX    XXXX   XXXXX    XX     XXXX      XX   XX XXXX     XX  ",
      "  XX     XX XXX  XX    XX XX  XX       XX    XX  XX     XXX  XX XX XX   X  X ",
      "  XX     XX XXX  XX    XX  XX XX       XX    XX  XX     XXX  XX XX  XX XX  XX",
      "  XXXX   XX XX X XX    XX  XX XXXX     XX    XXXXXX     XX X XX XX  XX XX    ",
      "  XX     XX XX X XX    XX  XX XX       XX    XX  XX     XX X XX XX  XX XX    ",
      "  XX     XX XX  XXX    XX  XX XX       XX    XX  XX     XX  XXX XX  XX XX  XX",
      "  XX     XX XX  XXX    XX XX  XX       XX    XX  XX     XX  XXX XX XX   X  X ",
      "  XX     XX XX   XX    XXXX   XXXXX    XXXXX XX  XX     XX   XX XXXX     XX  ",
  };
  const int unit = loc_unite_txt(opt_unit);
  const bool anglais = sans_blancs_fin(e.glb_langue_entete) == "en";
  loc_saut_ligne(unit, 12);
  for (const char* ligne : anglais ? banniere_en : banniere_fr) unite_ecrire_ligne(unit, ligne);
  loc_saut_ligne(unit, 7);
}

void utl_02_fermer_content_html(std::optional<int> opt_unit) {
  unite_ecrire_ligne(loc_unite_html(opt_unit), "</div>  <!-- Fermeture du bloc content-->");
}

void utl_02_finaliser_html(const std::optional<std::string>& opt_nom_fic, std::optional<int> opt_unit) {
  const utl_02_etat_ecriture& e = utl_02_etat();
  const int unit = loc_unite_html(opt_unit);
  auto ecrire = [unit](std::string_view ligne) { unite_ecrire_ligne(unit, ligne); };
  utl_02_fermer_content_html(unit);
  if (e.glb_ecrire_sommaire) loc_ecrire_sommaire_html(unit);
  ecrire("  </div><!-- close content1 -->");
  if (e.glb_ecrire_sommaire_dynam) loc_ecrire_sommaire_dynamique_html(unit, opt_nom_fic);
  ecrire("  </div><!-- close main -->");
  ecrire(" </body>");
  ecrire("  <div class='footer'>");
  ecrire("  <TABLE class='table_footer' width=100%>");
  ecrire("    <TR>");
  ecrire("      <TD width=25%> ");
  ecrire("      Note de calcul produite par VOK");
  ecrire("      </TD> ");
  ecrire("      <TD align='center' width=40%> ");
  if (e.glb_ecrire_sommaire_dynam) {
    ecrire("");
  } else {
    ecrire(" <a href=\"../\"");
    ecrire(opt_nom_fic ? sans_blancs_fin(*opt_nom_fic) : "");
    ecrire("_NDC.html\">Retour Accueil</a> ");
  }
  ecrire("      </TD> ");
  ecrire("      <TD align='right' width=25%> ");
  ecrire("        <a href=\"#up\">Haut de page</a>");
  ecrire("      </TD> ");
  ecrire("    </TR> ");
  ecrire("  </TABLE> ");
  ecrire(" </div>");
  ecrire("</html>");
}
