// The note writer: state, dual output, texts, notes, warnings, links and bullet lists.
#include "report/utl_02_ecriture_resu.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "base/arret.h"
#include "base/chaines.h"
#include "base/ligne_libre.h"
#include "base/unites.h"
#include "report/utl_00_parametres.h"
#include "report/utl_02_ecriture_resu_interne.h"
#include "report/utl_03_convertion_resu.h"

namespace {

// Writes `ligne` on `unit` as one whole line.
void loc_ecrire(int unit, std::string_view ligne) { unite_ecrire_ligne(unit, ligne); }

// Anchor kind and anchor name of an HTML half: a link by name wins over a link by
// number, which wins over an anchor.
struct loc_ancre {
  // The defaults stand for "no anchor": when no anchor or link option is given,
  // `loc_choisir_ancre` returns this record as it is, with an empty name.
  int type = utl_00_pas_ancre;
  std::string nom;
};

// `lg_ancre` is the width given to a name: the paragraph writer passes `utl_00_lg_max_texte`, the
// item writers `utl_00_lg_max_libel`. The blanks this may leave after a name are removed again by
// `utl_02_ecrire_code_mot_html`.
loc_ancre loc_choisir_ancre(const utl_02_options_html& options, std::size_t lg_ancre) {
  loc_ancre a;
  if (options.opt_ancre_html) a = {utl_00_ancre, cadrer(*options.opt_ancre_html, lg_ancre)};
  // The priority comes from the order of the tests: each later one overwrites the result of the
  // earlier ones. With an anchor "a", the number 7 and the link name "b" all given, the result is
  // a link to "b". Moving a test changes which option wins.
  if (options.opt_lien_ancre_html_int)
    a = {utl_00_lien_vers_ancre, std::to_string(*options.opt_lien_ancre_html_int)};
  if (options.opt_lien_ancre_html)
    a = {utl_00_lien_vers_ancre, cadrer(*options.opt_lien_ancre_html, lg_ancre)};
  return a;
}

// The HTML line of a paragraph or item without anchor, the usual case, built in `ligne`:
// the escaped text in its element, with the font markers given (the closing one only
// after an opening one).
inline void loc_element_html_sans_ancre(loc_ligne_note& ligne, std::string_view balise,
                                        std::string_view texte, const std::string* font_av = nullptr,
                                        const std::string* font_ap = nullptr) {
  // The buffer is the one shared by all the writers and still holds the previous line, so it is
  // emptied before anything is added. The caller must write the line out before another writer
  // builds its own.
  ligne.vider();
  ligne.ajouter("<");
  ligne.ajouter(balise);
  ligne.ajouter(">");
  if (font_av) ligne.ajouter(*font_av);
  ligne.ajouter_html(texte, utl_00_lg_max_texte);
  if (font_av && font_ap) ligne.ajouter(*font_ap);
  ligne.ajouter("</");
  ligne.ajouter(balise);
  ligne.ajouter(">");
}

// The text of an option, null when it is not given.
const std::string* loc_si_donne(const std::optional<std::string>& option) {
  // The pointer leads into the option itself, so it is valid only as long as the caller's options
  // are; passing a temporary option would leave it dangling.
  return option ? &*option : nullptr;
}

// One HTML line of a paragraph or item with an anchor or a link: `balise` is "p" or "li".
// A link is written inside the item, or in place of the paragraph followed by "<br>";
// font markers surround a plain text only.
std::string loc_element_html(std::string_view balise, std::string_view texte,
                             const utl_02_options_html& options, std::size_t lg_ancre) {
  const std::string texte_html = utl_03_texte_html(texte, utl_00_lg_max_texte);
  const loc_ancre a = loc_choisir_ancre(options, lg_ancre);
  std::string mot_cle;
  std::string mot_texte;
  utl_02_ecrire_code_mot_html(texte_html, a.type, a.nom, mot_cle, mot_texte, options.opt_fic_html);
  const std::string ouvrant = std::string("<").append(balise).append(">");
  const std::string fermant = std::string("</").append(balise).append(">");
  // A link takes its element name from `mot_cle`, which is set for this type only. For the target
  // "x" and the text "T", an item gives "<li><a href='#x'>T</a></li>" and a paragraph "<a
  // href='#x'>T</a><br>", without any "<p>".
  if (a.type == utl_00_lien_vers_ancre) {
    const std::string lien = "<" + mot_cle + mot_texte + "</" + mot_cle + ">";
    return balise == "li" ? ouvrant + lien + fermant : lien + "<br>";
  }
  if (a.type == utl_00_pas_ancre && options.opt_font_av) {
    return ouvrant + *options.opt_font_av + std::string(sans_blancs_fin(texte_html)) +
           options.opt_font_ap.value_or("") + fermant;
  }
  // The opening tag is left unfinished here because `mot_texte` begins with its end: " id='x'>T"
  // completes "<p" into "<p id='x'>T", and the closing tag follows. Adding a ">" after the element
  // name would put the attribute into the visible text.
  return "<" + std::string(balise) + mot_texte + fermant;
}

// Appends the link of an item to the entry `numero` of the note: "<a href='" file "#"
// numero "'>" escaped text "</a>". The table of contents writes one per title.
void loc_ajouter_lien_numero(loc_ligne_note& ligne, std::string_view texte, int numero,
                             const std::optional<std::string>& opt_fic) {
  ligne.ajouter("<a href='");
  if (opt_fic) ligne.ajouter(sans_blancs_fin(*opt_fic));
  ligne.ajouter("#");
  // Sixteen characters hold any 32-bit number with its sign (eleven at most), so the conversion
  // cannot run out of room and its error code is not looked at. The digits are not followed by a
  // null, hence the view built from the end pointer.
  std::array<char, 16> chiffres{};
  const auto fin = std::to_chars(chiffres.data(), chiffres.data() + chiffres.size(), numero).ptr;
  ligne.ajouter(std::string_view(chiffres.data(), static_cast<std::size_t>(fin - chiffres.data())));
  ligne.ajouter("'>");
  ligne.ajouter_html(texte, utl_00_lg_max_texte);
  ligne.ajouter("</a>");
}

}  // namespace

// Writes the whole line of a link by entry number. For the entry 3 titled "T", "li" gives "<li><a
// href='#3'>T</a></li>" and "p" gives "<a href='#3'>T</a><br>". With `deroulant` the line is an
// item whatever `balise` says, and an empty clickable span stands before the link.
void loc_ecrire_lien_numero_html(int unit, std::string_view balise, std::string_view texte, int numero,
                                 const std::optional<std::string>& opt_fic, bool deroulant) {
  loc_ligne_note& ligne = loc_ligne();
  ligne.vider();
  const bool item = deroulant || balise == "li";
  if (deroulant) {
    std::array<char, 16> chiffres{};
    const auto fin = std::to_chars(chiffres.data(), chiffres.data() + chiffres.size(), numero).ptr;
    // The second argument of `expandcontent` is "sc" followed by the entry number, as 'sc3' for
    // the entry 3. `utl_02_ecrire_puce_html_dynam` builds the same form for its links by name, so
    // the two have to change together.
    ligne.ajouter("<li><span onClick=\"expandcontent(this, 'sc");
    ligne.ajouter(std::string_view(chiffres.data(), static_cast<std::size_t>(fin - chiffres.data())));
    ligne.ajouter("')\" style=\"cursor:hand; cursor:pointer\" class=\"showstate\"></span>");
  } else if (item) {
    ligne.ajouter("<li>");
  }
  loc_ajouter_lien_numero(ligne, texte, numero, opt_fic);
  ligne.ajouter(item ? "</li>" : "<br>");
  loc_ecrire(unit, ligne.texte());
}

namespace {

// Writes the HTML line of a paragraph or item on the unit of `options`.
void loc_ecrire_element_html(std::string_view balise, std::string_view texte,
                             const utl_02_options_html& options, std::size_t lg_ancre) {
  const int unit = loc_unite_html(options.opt_unit);
  // Only the three anchor options decide the path: the font markers are handled by the quick form,
  // which builds the line in the shared buffer without strings of its own.
  if (!options.opt_ancre_html && !options.opt_lien_ancre_html_int && !options.opt_lien_ancre_html) {
    loc_ligne_note& ligne = loc_ligne();
    loc_element_html_sans_ancre(ligne, balise, texte, loc_si_donne(options.opt_font_av),
                                loc_si_donne(options.opt_font_ap));
    loc_ecrire(unit, ligne.texte());
    return;
  }
  // This test gives the same priorities as `loc_choisir_ancre`: a number wins over an anchor, but
  // a link name given as well sends the element to the general form below.
  if (options.opt_lien_ancre_html_int && !options.opt_lien_ancre_html) {
    // A link by entry number, as each line of the table of contents.
    loc_ecrire_lien_numero_html(unit, balise, texte, *options.opt_lien_ancre_html_int,
                                options.opt_fic_html, false);
    return;
  }
  loc_ecrire(unit, loc_element_html(balise, texte, options, lg_ancre));
}

// The lines of an item in the text note: its indentation and marker, then the text,
// wrapped to the line width with every line starting in the same column.
void loc_ecrire_puce_txt(const utl_02_etat_ecriture& e, int unit, std::string_view texte) {
  // The width left for the text shrinks as the list goes deeper. It can fall to zero or below with
  // a short line setting; the test below and `loc_couper_lignes` both raise it to at least 1, and
  // must do so alike to agree on what fits on one line.
  const int largeur = e.glb_lg_ligne - e.glb_espace_puce - 2;
  loc_ligne_note& ligne = loc_ligne();
  ligne.vider();
  // With `glb_espace_puce` at 4 the indentation is 6 blanks, the marker takes the next two columns
  // and the text starts in column 9. The maximum keeps a negative value from becoming a huge
  // unsigned count.
  const std::size_t retrait = 2 + static_cast<std::size_t>(std::max(0, e.glb_espace_puce));
  ligne.ajouter_blancs(retrait);
  const std::string_view net = sans_blancs_fin(texte);
  if (net.size() <= static_cast<std::size_t>(std::max(1, largeur))) {  // one line, the usual case
    ligne.ajouter(e.glb_tiret);
    ligne.ajouter(net);
    unite_ecrire_ligne(unit, ligne.texte());
    return;
  }
  const std::vector<std::string_view> lignes = loc_couper_lignes(texte, largeur);
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    // The indentation is written once and kept from line to line; what the previous line added
    // after it is dropped. The two blanks used after the first line have the width of a marker,
    // which keeps the text aligned.
    ligne.garder(retrait);
    ligne.ajouter(i == 0 ? std::string_view(e.glb_tiret) : std::string_view("  "));
    ligne.ajouter(lignes[i]);
    unite_ecrire_ligne(unit, ligne.texte());
  }
}

// The line of a plain item in the HTML note.
void loc_ecrire_puce_html(int unit, std::string_view texte) {
  loc_ligne_note& ligne = loc_ligne();
  loc_element_html_sans_ancre(ligne, "li", texte);
  unite_ecrire_ligne(unit, ligne.texte());
}

// Advances a bullet marker one level (sens +1) or back one level (sens -1).
void loc_changer_niveau_puce(utl_02_etat_ecriture& e, int sens) {
  // The rank of a marker in this table is the depth of the list, from 0 (blank, outside any list)
  // to 4. Marker and indentation move together: opening a list under "- " with an indentation of 2
  // gives "* " and 4.
  static constexpr std::string_view tirets[] = {"  ", "- ", "* ", "> ", ". "};
  const char* const message_tiret = "ERREUR PROGRAMMATION UTL_ECRIRE_02 GLB_Tiret";
  const char* const message_rang =
      sens > 0 ? "ERREUR PROGRAMMATION UTL_ECRIRE_02 GLB_Tiret : rang de puce desire = 5 : NON GERE !"
               : "ERREUR PROGRAMMATION UTL_ECRIRE_02 GLB_Tiret : rang de puce desire = -1 : NON GERE !";
  // Every marker has two characters: the marker held is compared by its two characters.
  std::string& tiret = e.glb_tiret;
  int rang = -1;
  if (tiret.size() == 2)
    for (int i = 0; i < 5; ++i)
      if (tiret[0] == tirets[i][0] && tiret[1] == tirets[i][1]) rang = i;
  // The checks count on `loc_arreter_ecriture` not returning: the lines after them index the table
  // with the rank just tested.
  if (rang < 0) loc_arreter_ecriture(message_tiret);
  if (rang + sens < 0 || rang + sens > 4) loc_arreter_ecriture(message_rang);
  tiret[0] = tirets[rang + sens][0];
  tiret[1] = tirets[rang + sens][1];

  const int espace = e.glb_espace_puce;
  // The indentation is checked apart from the marker since it is a separate field of the state: it
  // must be an even number from 0 to 8 both before and after the move.
  if (espace < 0 || espace > 8 || espace % 2 != 0)
    loc_arreter_ecriture("ERREUR PROGRAMMATION UTL_ECRIRE_02 GLB_Espace_Puce");
  if (espace + 2 * sens < 0 || espace + 2 * sens > 8) loc_arreter_ecriture(message_rang);
  e.glb_espace_puce = espace + 2 * sens;
}

}  // namespace

// ---------------------------------------------------------------------------------
// State and helpers

namespace {

// The state, built on first use. Kept out of line: built in place, its construction
// made every call of utl_02_etat save and restore six registers around the check of
// the first use, and the writers call it hundreds of thousands of times per note.
[[gnu::noinline]] utl_02_etat_ecriture* loc_construire_etat() {
  static utl_02_etat_ecriture etat;
  return &etat;
}

}  // namespace

utl_02_etat_ecriture& utl_02_etat() {
  // The pointer is set by the first call and never changes, so a reference to the state stays
  // valid for the whole run, even across a reset, which assigns new values to the same object.
  static utl_02_etat_ecriture* const etat = loc_construire_etat();
  return *etat;
}

// Resets everything, including the program folder and the memorised titles, which
// `utl_02_initialiser` carries over.
void utl_02_reinitialiser_etat() { utl_02_etat() = utl_02_etat_ecriture{}; }

// Doubling keeps the number of reallocations small when a line grows piece by piece; the maximum
// with `n` serves a first growth from an empty buffer and a single piece larger than twice the
// current size.
void loc_ligne_note::agrandir(std::size_t n) { tampon_.resize(std::max(n, 2 * tampon_.size())); }

loc_ligne_note& loc_ligne() {
  // The notes write millions of lines, each built in the same buffer rather than in a
  // string of its own.
  return utl_02_etat().tampons.ligne;
}

// These forms serve callers that do not hold the state already. The dual writers resolve a unit
// and pass it to a function that resolves it again, so a unit given explicitly has to come back
// unchanged.
int loc_unite_txt(std::optional<int> opt_unit) { return loc_unite_txt(utl_02_etat(), opt_unit); }

int loc_unite_html(std::optional<int> opt_unit) { return loc_unite_html(utl_02_etat(), opt_unit); }

void loc_arreter_ecriture(std::string_view message) {
  ecrire_ligne_libre(unite_console, ligne_libre() << message);
  arreter_execution(statut_erreur);
}

std::string_view loc_sans_blancs(std::string_view texte) {
  return sans_blancs_debut(sans_blancs_fin(texte));
}

// The lines are views into `texte`, which must outlive them. There is at least one line: an empty
// or blank text gives a single empty one, so callers may take the first without a test.
std::vector<std::string_view> loc_couper_lignes(std::string_view texte, int largeur) {
  texte = sans_blancs_fin(texte);
  const std::size_t w = static_cast<std::size_t>(std::max(1, largeur));
  std::vector<std::string_view> lignes;
  std::size_t debut = 0;
  // Each turn advances by at least one character and at most `w`, less than what remains, so the
  // subtraction cannot wrap and the last line is never empty after a cut. With a width of 10,
  // "abcd efgh ijkl" is cut after the blank in tenth position, giving "abcd efgh" and then "ijkl".
  while (texte.size() - debut > w) {
    const std::string_view fenetre = texte.substr(debut, w);
    const std::size_t blanc = fenetre.rfind(' ');
    std::size_t fin = blanc == std::string_view::npos ? w : blanc + 1;
    // A window without a word before its last blank is broken at its width: a word
    // longer than the line is cut, never dropped.
    if (sans_blancs_fin(fenetre.substr(0, fin)).empty()) fin = w;
    lignes.push_back(sans_blancs_fin(fenetre.substr(0, fin)));
    debut += fin;
  }
  lignes.push_back(texte.substr(debut));
  return lignes;
}

utl_02_options_html loc_options_html(const utl_02_options& options) {
  utl_02_options_html html;
  html.opt_unit = loc_unite_html(options.opt_unit_html);
  // An anchor wins over a link here, and only the winner is passed on, so the opposite priority of
  // `loc_choisir_ancre` does not come into play. Without either, this branch is taken as well, to
  // carry the font markers; a link drops them.
  if (options.opt_ancre || !options.opt_lien_ancre) {
    html.opt_ancre_html = options.opt_ancre;
    html.opt_font_av = options.opt_font_av;
    html.opt_font_ap = options.opt_font_ap;
  } else {
    html.opt_lien_ancre_html = options.opt_lien_ancre;
    html.opt_fic_html = options.opt_fic;
  }
  return html;
}

// A count of zero or less writes nothing.
void loc_saut_ligne(int unit, int nb_ligne) {
  for (int i = 0; i < nb_ligne; ++i) unite_ecrire_ligne(unit, "");
}

// Writes two blanks per level and leaves the line open, so the next text written on the unit
// continues it: 3 levels give 6 blanks. The test also keeps a negative count from becoming a huge
// size in the conversion.
void loc_alinea(int unit, int nb_alinea) {
  if (nb_alinea > 0)
    unite_ecrire_sans_fin_ligne(unit, std::string(2 * static_cast<std::size_t>(nb_alinea), ' '));
}

// ---------------------------------------------------------------------------------
// Settings and files

void utl_02_initialiser(const utl_02_options_initialisation& o) {
  utl_02_etat_ecriture& e = utl_02_etat();
  // The program folder and the titles are taken as copies, not references, because the assignment
  // that follows overwrites the whole state. Every setting not given in `o` therefore returns to
  // its default instead of keeping its value from an earlier note.
  const std::filesystem::path dossier_programme = e.dossier_programme;
  const utl_01_type_sommaire sommaire = e.utl_str_sommaire;
  e = utl_02_etat_ecriture{};
  e.dossier_programme = dossier_programme;
  e.utl_str_sommaire = sommaire;

  if (o.opt_unit_txt) e.glb_unit_txt = *o.opt_unit_txt;
  if (o.opt_unit_html) e.glb_unit_html = *o.opt_unit_html;
  if (o.opt_edition_txt) e.glb_edition_txt = *o.opt_edition_txt;
  if (o.opt_edition_html) e.glb_edition_html = *o.opt_edition_html;
  if (o.opt_lg_separation) e.glb_lg_separation = *o.opt_lg_separation;
  if (o.opt_logiciel) e.glb_logiciel = *o.opt_logiciel;
  if (o.opt_lg_ligne) e.glb_lg_ligne = *o.opt_lg_ligne;
  if (o.opt_ecrire_sommaire) e.glb_ecrire_sommaire = *o.opt_ecrire_sommaire;
  if (o.opt_ecrire_sommaire_dynam) e.glb_ecrire_sommaire_dynam = *o.opt_ecrire_sommaire_dynam;
  if (o.opt_numeroter_titres) e.glb_numeroter_titres = *o.opt_numeroter_titres;
  // Titles are recorded as soon as one of the three uses needs them: the plain table of contents,
  // the dynamic one or the numbering. The memory is emptied only in that case; otherwise the
  // titles carried over above remain.
  e.glb_renseigner_sommaire = o.opt_ecrire_sommaire.value_or(false) ||
                              o.opt_ecrire_sommaire_dynam.value_or(false) ||
                              o.opt_numeroter_titres.value_or(false);
  if (e.glb_renseigner_sommaire) utl_01_ini_sommaire(e.utl_str_sommaire);
  e.glb_profondeur_sommaire_voulue = utl_02_etat_ecriture::glb_profondeur_sommaire_max;
  // A depth above the maximum is not an error: it is ignored and the maximum set just before
  // stays.
  if (o.opt_profondeur_sommaire_voulue &&
      *o.opt_profondeur_sommaire_voulue <= utl_02_etat_ecriture::glb_profondeur_sommaire_max)
    e.glb_profondeur_sommaire_voulue = *o.opt_profondeur_sommaire_voulue;
  if (o.opt_langue_entete) e.glb_langue_entete = cadrer(*o.opt_langue_entete, 2);
}

// The dynamic table of contents and the numbering are both on, so each call also empties the
// memory of titles. The depth of 10 is kept only if it does not exceed the maximum of the state.
void utl_02_initialiser_vok(bool edition_txt, bool edition_html) {
  utl_02_initialiser({.opt_unit_txt = unite_note_texte,
                      .opt_unit_html = unite_note_html,
                      .opt_edition_txt = edition_txt,
                      .opt_edition_html = edition_html,
                      .opt_logiciel = 5,
                      .opt_numeroter_titres = true,
                      .opt_ecrire_sommaire = false,
                      .opt_ecrire_sommaire_dynam = true,
                      .opt_profondeur_sommaire_voulue = 10,
                      .opt_langue_entete = "fr"});
}

std::string nom_logiciel(int logiciel) {
  // Code 5 is this program; codes 0 to 4 name the other programs of the same library.
  static const char* const noms[] = {"UTL", "CALC_1", "CALC_2", "CALC_3", "CALC_4", "VOK"};
  // A code outside the table takes the name of code 0, so 7 gives "UTL" instead of reading past
  // the end.
  if (logiciel < 0 || logiciel > 5) logiciel = 0;
  return cadrer(noms[logiciel], 10);
}

int utl_02_ouvrir_fichier(const std::filesystem::path& path_txt,
                          const std::optional<std::filesystem::path>& opt_path_html,
                          const std::optional<std::string>& opt_status) {
  const utl_02_etat_ecriture& e = utl_02_etat();
  // The status is compared without its outer blanks and whatever its case, so " append " adds to
  // the files; a missing or different status does not.
  const bool ajouter = opt_status && majuscules(loc_sans_blancs(*opt_status)) == "APPEND";
  int ier = 0;
  if (e.glb_edition_txt) ier = unite_ouvrir_ecriture(e.glb_unit_txt, path_txt, ajouter) ? 0 : 1;
  if (e.glb_edition_html) {
    // An HTML edition without a path for its file counts as a failure, and nothing is opened for
    // it.
    if (opt_path_html)
      ier = unite_ouvrir_ecriture(e.glb_unit_html, *opt_path_html, ajouter) ? 0 : 1;
    else
      ier = 1;
  }
  return ier;
}

// The units and edition flags are read from the state at this moment. Files must therefore be
// closed before `utl_02_initialiser` or a reset changes them, or the units opened would not be the
// ones closed.
void utl_02_fermer_fichier() {
  const utl_02_etat_ecriture& e = utl_02_etat();
  if (e.glb_edition_txt) unite_fermer(e.glb_unit_txt);
  if (e.glb_edition_html) unite_fermer(e.glb_unit_html);
}

// ---------------------------------------------------------------------------------
// Texts, notes, warnings and links

void utl_02_ecrire_code_mot_html(std::string_view texte_html, int type_ancre,
                                 std::string_view intit_ancre, std::string& mot_cle,
                                 std::string& mot_texte, const std::optional<std::string>& opt_fic) {
  // Builds what follows the element name of a tag, from the end of its attributes to the text, so
  // callers supply "<" and the name before it. The text is inserted as given and must be escaped
  // beforehand. `mot_cle` is written for a link only; for the other types it keeps what the caller
  // had in it.
  mot_texte.clear();
  const std::string texte(sans_blancs_fin(texte_html));
  const std::string ancre(sans_blancs_fin(intit_ancre));
  switch (type_ancre) {
    case utl_00_pas_ancre: mot_texte = ">" + texte; break;
    case utl_00_ancre: mot_texte = " id='" + ancre + "'>" + texte; break;
    case utl_00_lien_vers_ancre: {
      // Without a file name the link stays within the page: the anchor "12" gives " href='#12'>",
      // and with the file "n.html" " href='n.html#12'>".
      const std::string fic = opt_fic ? std::string(sans_blancs_fin(*opt_fic)) : "";
      mot_texte = " href='" + fic + "#" + ancre + "'>" + texte;
      mot_cle = "a";
      break;
    }
    default: break;
  }
}

void utl_02_ecrire_texte(std::string_view texte, const utl_02_options& options) {
  arreter_si_signal();  // a safe point: a run asked to stop ends between two elements of its notes
  const utl_02_etat_ecriture& e = utl_02_etat();
  // Each edition has its own flag and its own unit, so either may be written alone; the text given
  // is raw, and only the HTML half escapes it.
  if (e.glb_edition_txt) utl_02_ecrire_texte_txt(texte, loc_unite_txt(options.opt_unit_txt));
  if (e.glb_edition_html) utl_02_ecrire_texte_html(texte, loc_options_html(options));
}

void utl_02_ecrire_texte_txt(std::string_view texte, std::optional<int> opt_unit) {
  const int unit = loc_unite_txt(opt_unit);
  // The two characters taken off the width make room for the indentation of the first line: with a
  // line of 80, pieces have at most 78 characters and the indented one at most 80.
  const std::vector<std::string_view> lignes = loc_couper_lignes(texte, utl_02_etat().glb_lg_ligne - 2);
  if (lignes.size() == 1) {
    unite_ecrire_ligne(unit, lignes.front());
    return;
  }
  // A paragraph of several lines indents its first line.
  for (std::size_t i = 0; i < lignes.size(); ++i)
    unite_ecrire_ligne(unit, (i == 0 ? "  " : "") + std::string(lignes[i]));
}

void utl_02_ecrire_texte_html(std::string_view texte, const utl_02_options_html& options) {
  loc_ecrire_element_html("p", texte, options, utl_00_lg_max_texte);
}

void utl_02_ecrire_note(std::string_view texte, const utl_02_canaux& canaux) {
  const utl_02_etat_ecriture& e = utl_02_etat();
  if (e.glb_edition_txt) utl_02_ecrire_texte_txt(texte, loc_unite_txt(canaux.opt_unit_txt));
  if (e.glb_edition_html) utl_02_ecrire_note_html(texte, loc_unite_html(canaux.opt_unit_html));
}

void utl_02_ecrire_note_html(std::string_view texte, std::optional<int> opt_unit) {
  loc_ligne_note& ligne = loc_ligne();
  ligne.vider();
  ligne.ajouter("<span class=\"surlign\">");
  // The length of the opening tag is noted so that the padding counts the text alone. The tag
  // takes 22 characters: if the line then reaches 142, the text has 120 and 380 blanks complete
  // the 500. The subtraction is unsigned and relies on the escaped text staying within the limit
  // given to `ajouter_html`.
  const std::size_t debut = ligne.texte().size();
  ligne.ajouter_html(texte, utl_00_lg_max_texte);
  // The escaped text fills its whole field of 500 characters, blanks after it.
  ligne.ajouter(utl_00_lg_max_texte - (ligne.texte().size() - debut), ' ');
  ligne.ajouter("</span>");
  loc_ecrire(loc_unite_html(opt_unit), ligne.texte());
}

void utl_02_ecrire_avertissement(std::string_view texte, const utl_02_options& options) {
  const utl_02_etat_ecriture& e = utl_02_etat();
  if (e.glb_edition_txt) utl_02_ecrire_avertissement_txt(texte, loc_unite_txt(options.opt_unit_txt));
  if (!e.glb_edition_html) return;
  // The options are not built by `loc_options_html` because a warning has no font markers; the
  // priority of the anchor over the link is the same.
  utl_02_options_html html;
  html.opt_unit = loc_unite_html(options.opt_unit_html);
  if (options.opt_ancre) {
    html.opt_ancre_html = options.opt_ancre;
  } else if (options.opt_lien_ancre) {
    html.opt_lien_ancre_html = options.opt_lien_ancre;
    html.opt_fic_html = options.opt_fic;
  }
  utl_02_ecrire_avertissement_html(texte, html);
}

// The text note has no mark for a warning: it is laid out as an ordinary paragraph.
void utl_02_ecrire_avertissement_txt(std::string_view texte, std::optional<int> opt_unit) {
  utl_02_ecrire_texte_txt(texte, opt_unit);
}

void utl_02_ecrire_avertissement_html(std::string_view texte, const utl_02_options_html& options) {
  const std::string texte_html = utl_03_texte_html(texte, utl_00_lg_max_texte);
  loc_ancre a;
  // Names are used without being set to a width, unlike those of paragraphs and items, and a link
  // by entry number is not looked at here.
  if (options.opt_ancre_html) a = {utl_00_ancre, *options.opt_ancre_html};
  if (options.opt_lien_ancre_html) a = {utl_00_lien_vers_ancre, *options.opt_lien_ancre_html};
  std::string mot_cle;
  std::string mot_texte;
  utl_02_ecrire_code_mot_html(texte_html, a.type, a.nom, mot_cle, mot_texte, options.opt_fic_html);
  const int unit = loc_unite_html(options.opt_unit);
  // For a link the paragraph tag is closed before the "<a"; otherwise it is left open because
  // `mot_texte` brings either ">" or the " id='...'>" that ends it.
  if (a.type == utl_00_lien_vers_ancre)
    loc_ecrire(unit, "<p class='avert'><" + mot_cle + mot_texte + "</" + mot_cle + "></p><br>");
  else
    loc_ecrire(unit, "<p class='avert'" + mot_texte + "</p>");
}

void utl_02_ecrire_avant_propos_html(std::optional<int> opt_unit) {
  // The accented letters are written as single bytes with hexadecimal escapes. Such an escape
  // takes in every hexadecimal digit after it, so the literal is split after each: "\xE9" followed
  // directly by "es" would read the "e" as part of the code. Keep the splits when editing the
  // text.
  static const char* const paragraphes[] = {
      "La remise \xE0"
      " un entrepreneur de la pr\xE9"
      "sente note de calcul n'att\xE9"
      "nue en riensa responsabilit\xE9"
      " et ne le dispense pas notamment des obligations qui lui incombent.",
      "De m\xEA"
      "me, sa remise \xE0"
      " un bureau d'\xE9"
      "tudes ne d\xE9"
      "charge pas celui-ci de sa responsabilit\xE9"
      "de concepteur, notamment en ce qui concerne le choix des donn\xE9"
      "es et les adaptations\xE9"
      "ventuelles \xE0"
      " son projet des r\xE9"
      "sultats du calcul.",
      "L'utilisateur reconna\xEE"
      "t \xEA"
      "tre en possession de toutes les informations concernant lescaract\xE9"
      "ristiques, les performances et les conditions d'utilisation de la note de calcul.",
      "L'utilisateur est seul responsable du choix du logiciel et de son aptitude \xE0"
      " l'ex\xE9"
      "cution d'une prestation donn\xE9"
      "e ou \xE0"
      " l'obtention de r\xE9"
      "sultats escompt\xE9"
      "s ou pour des fins sp\xE9"
      "cifiques.",
  };
  const int unit = loc_unite_html(opt_unit);
  loc_ecrire(unit, "<p class='avant_propos_titre'>Avant-Propos</p>");
  loc_ecrire(unit, "<br><div class='avant_propos'>");
  // The bound must follow the number of paragraphs in the table. The break is written between
  // paragraphs only, three times for four of them.
  for (int i = 0; i < 4; ++i) {
    if (i > 0) loc_ecrire(unit, "<br>");
    utl_02_ecrire_texte_html(cadrer(paragraphes[i], 254), {.opt_unit = unit});
  }
  loc_ecrire(unit, "</div>");
}

void utl_02_ecrire_lien_hypertexte(std::string_view cible, std::string_view texte,
                                   const utl_02_canaux& canaux) {
  const utl_02_etat_ecriture& e = utl_02_etat();
  if (e.glb_edition_txt)
    utl_02_ecrire_lien_hypertexte_txt(cible, texte, loc_unite_txt(canaux.opt_unit_txt));
  if (e.glb_edition_html)
    utl_02_ecrire_lien_hypertexte_html(cible, texte, loc_unite_html(canaux.opt_unit_html));
}

// A text note cannot carry a link, so the target is left out; the text goes on one line, without
// the wrapping of a paragraph.
void utl_02_ecrire_lien_hypertexte_txt(std::string_view, std::string_view texte,
                                       std::optional<int> opt_unit) {
  loc_ecrire(loc_unite_txt(opt_unit), sans_blancs_fin(texte));
}

void utl_02_ecrire_lien_hypertexte_html(std::string_view cible, std::string_view texte,
                                        std::optional<int> opt_unit) {
  const int unit = loc_unite_html(opt_unit);
  // The target is escaped like the text, since it is written inside an attribute of the page.
  const std::string cible_html = utl_03_texte_html(cible, utl_00_lg_max_texte);
  const std::string texte_html = utl_03_texte_html(texte, utl_00_lg_max_texte);
  loc_ecrire(unit, "<a href='" + std::string(sans_blancs_fin(cible_html)) + "'>");
  loc_ecrire(unit, sans_blancs_fin(texte_html));
  loc_ecrire(unit, "</a>");
}

// ---------------------------------------------------------------------------------
// Bullet lists

void utl_02_debut_puce(const utl_02_canaux& canaux) {
  // The marker moves only when the text note is edited, so the depth limit does not apply to an
  // HTML note alone. Each start needs its matching `utl_02_fin_puce`: from the blank marker four
  // lists can be nested, and a fifth start stops the run.
  utl_02_etat_ecriture& e = utl_02_etat();
  if (e.glb_edition_txt) loc_changer_niveau_puce(e, +1);
  if (e.glb_edition_html) loc_ecrire(loc_unite_html(e, canaux.opt_unit_html), "<ul>");
}

// Opening a list writes nothing in the text note; only the marker and indentation of the next
// items change, so the unit is not used. The edition flag is not tested here, unlike in
// `utl_02_debut_puce`.
void utl_02_debut_puce_txt(std::optional<int>) { loc_changer_niveau_puce(utl_02_etat(), +1); }

void utl_02_debut_puce_html(std::optional<int> opt_unit) {
  loc_ecrire(loc_unite_html(opt_unit), "<ul>");
}

void utl_02_fin_puce(const utl_02_canaux& canaux) {
  utl_02_etat_ecriture& e = utl_02_etat();
  // Ending a list that was never started would bring the rank to -1 and stops the run.
  if (e.glb_edition_txt) loc_changer_niveau_puce(e, -1);
  if (e.glb_edition_html) loc_ecrire(loc_unite_html(e, canaux.opt_unit_html), "</ul>");
}

void utl_02_fin_puce_txt(std::optional<int>) { loc_changer_niveau_puce(utl_02_etat(), -1); }

void utl_02_fin_puce_html(std::optional<int> opt_unit) { loc_ecrire(loc_unite_html(opt_unit), "</ul>"); }

// The short form for plain items goes straight to the units of the state, with no options to build
// or examine.
void utl_02_ecrire_puce(std::string_view texte) {
  const utl_02_etat_ecriture& e = utl_02_etat();
  if (e.glb_edition_txt) loc_ecrire_puce_txt(e, e.glb_unit_txt, texte);
  if (e.glb_edition_html) loc_ecrire_puce_html(e.glb_unit_html, texte);
}

void utl_02_ecrire_puce(std::string_view texte, const utl_02_options& options) {
  const utl_02_etat_ecriture& e = utl_02_etat();
  if (e.glb_edition_txt) loc_ecrire_puce_txt(e, loc_unite_txt(e, options.opt_unit_txt), texte);
  if (!e.glb_edition_html) return;
  // A closing font marker or a file name given alone does not count: the first is written only
  // after an opening marker, the second only inside a link.
  if (!options.opt_ancre && !options.opt_lien_ancre && !options.opt_font_av) {
    // A plain item, the usual case.
    loc_ecrire_puce_html(loc_unite_html(e, options.opt_unit_html), texte);
    return;
  }
  utl_02_ecrire_puce_html(texte, loc_options_html(options));
}

void utl_02_ecrire_puce_txt(std::string_view texte, std::optional<int> opt_unit) {
  const utl_02_etat_ecriture& e = utl_02_etat();
  loc_ecrire_puce_txt(e, loc_unite_txt(e, opt_unit), texte);
}

void utl_02_ecrire_puce_html(std::string_view texte, const utl_02_options_html& options) {
  loc_ecrire_element_html("li", texte, options, utl_00_lg_max_libel);
}

void utl_02_ecrire_puce_html_dynam(std::string_view texte, const utl_02_options_html& options) {
  if (options.opt_lien_ancre_html_int && !options.opt_lien_ancre_html) {
    // A link by entry number, as each entry of the table of contents with a sub-list.
    loc_ecrire_lien_numero_html(loc_unite_html(options.opt_unit), "li", texte,
                                *options.opt_lien_ancre_html_int, options.opt_fic_html, true);
    return;
  }
  // The font markers are removed from a copy, so the caller's options stay as they were and the
  // item is written without them.
  utl_02_options_html sans_fonts = options;
  sans_fonts.opt_font_av.reset();
  sans_fonts.opt_font_ap.reset();
  const loc_ancre a = loc_choisir_ancre(sans_fonts, utl_00_lg_max_libel);
  // Without a link there is nothing to unfold: the item is written in its ordinary form, with its
  // anchor if it has one.
  if (a.type != utl_00_lien_vers_ancre) {
    utl_02_ecrire_puce_html(texte, sans_fonts);
    return;
  }
  const std::string texte_html = utl_03_texte_html(texte, utl_00_lg_max_texte);
  std::string mot_cle;
  std::string mot_texte;
  utl_02_ecrire_code_mot_html(texte_html, a.type, a.nom, mot_cle, mot_texte, options.opt_fic_html);
  // Reaching this point means that a link name was given. The link itself goes to that name, while
  // the span prefers the entry number: the name "bilan" with the number 4 gives '#bilan' and
  // 'sc4', and without a number '#bilan' and 'scbilan'.
  const std::string numero = options.opt_lien_ancre_html_int
                                 ? std::to_string(*options.opt_lien_ancre_html_int)
                                 : std::string(sans_blancs_fin(a.nom));
  loc_ecrire(loc_unite_html(options.opt_unit),
             "<li><span onClick=\"expandcontent(this, 'sc" + numero + "')\"" +
                 " style=\"cursor:hand; cursor:pointer\" class=\"showstate\"></span>" + "<" + mot_cle +
                 mot_texte + "</" + mot_cle + ">" + "</li>");
}
