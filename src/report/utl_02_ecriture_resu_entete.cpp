// The note writer: the header of both notes, with the page, style and script files it
// copies.
#include <sys/stat.h>

#include <string>
#include <system_error>
#include <vector>

#include "base/chaines.h"
#include "base/unites.h"
#include "report/utl_00_parametres.h"
#include "report/utl_02_ecriture_resu.h"
#include "report/utl_02_ecriture_resu_interne.h"
#include "report/utl_03_convertion_resu.h"

namespace {

namespace fs = std::filesystem;

// Units on which the copied files are read.
constexpr int loc_unite_page_garde = 140;
constexpr int loc_unite_page_chapitre = 150;
constexpr int loc_unite_style = 160;
constexpr int loc_unite_script = 170;

// Names shown in the default subtitles.
constexpr std::string_view loc_editeur = "Equipe VOK, calcul des sections";

// Blanks in front of the title block of the text note.
const std::string loc_marge_titre(37, ' ');

// The folder of the running program, where its style, script and logo files are
// installed; empty when it cannot be found (the candidate is then the bare name).
const fs::path& loc_dossier_programme() {
  fs::path& dossier = utl_02_etat().dossier_programme;
  if (!dossier.empty()) return dossier;
  std::error_code ec;
  const fs::path programme = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) dossier = programme.parent_path();  // found once for the run
  return dossier;
}

// Opens `fichier` for reading on `unite` when it exists. Most candidates of the header's
// files do not, and the stream that an open makes costs more than reading a style file;
// the names stay plain strings for the same reason (a run starts by looking for a dozen).
bool loc_ouvrir_si_present(int unite, const std::string& fichier) {
  struct stat etat;
  return stat(fichier.c_str(), &etat) == 0 && unite_ouvrir_lecture(unite, fichier);
}

// The first value of "Chemin_appli.txt" in the working directory, read in free format:
// a quoted string whole, or a word up to the first blank, comma or slash. The value
// ends with its own separator: the file name is appended to it directly.
std::optional<std::string> loc_dossier_chemin_appli() {
  if (!loc_ouvrir_si_present(loc_unite_style, "Chemin_appli.txt")) return std::nullopt;
  std::string ligne;
  std::optional<std::string> valeur;
  while (!valeur && unite_lire_ligne(loc_unite_style, ligne)) {
    const std::string_view reste = sans_blancs_debut(ligne);
    if (reste.empty()) continue;
    const char premier = reste.front();
    if (premier == '"' || premier == '\'') {
      const std::string_view dedans = reste.substr(1);
      valeur = std::string(dedans.substr(0, dedans.find(premier)));
    } else {
      valeur = std::string(reste.substr(0, reste.find_first_of(" ,/")));
    }
  }
  unite_fermer(loc_unite_style);
  if (!valeur) return std::nullopt;
  return std::string(loc_sans_blancs(cadrer(*valeur, 400)));
}

// The candidates of a style or script file: "../exe/", the working directory, then,
// when `ailleurs` is set, the program's folder and the folder of "Chemin_appli.txt".
// The program's folder is always tried last, so that the files installed beside the
// program are found from any working directory.
std::vector<std::string> loc_candidats_style(const std::string& nom, bool ailleurs) {
  const std::string& programme = loc_dossier_programme().native();
  std::vector<std::string> candidats = {"../exe/" + nom, nom,
                                        programme.empty() ? nom : programme + "/" + nom};
  if (ailleurs) {
    if (const std::optional<std::string> dossier = loc_dossier_chemin_appli())
      candidats.push_back(*dossier + nom);
  }
  return candidats;
}

// The candidates of a chapter or cover page: "<debut>_TARVEN", then "<debut>_MOLBI",
// with the language suffix and ".txt", each in the working directory then in "../exe/".
std::vector<std::string> loc_candidats_page(const std::string& debut) {
  const std::string suffixe = sans_blancs_fin(utl_02_etat().glb_langue_entete) == "en" ? "_EN" : "";
  std::vector<std::string> candidats;
  for (const char* maison : {"_TARVEN", "_MOLBI"}) {
    const std::string nom = debut + maison + suffixe + ".txt";
    candidats.push_back(nom);
    candidats.push_back("../exe/" + nom);
  }
  return candidats;
}

// Copies the first existing candidate into the note on `unit`, each line cut to the
// line width and stripped of its trailing blanks. Returns false when none exists.
bool loc_copier_fichier(int unit, const std::vector<std::string>& candidats, int unite_lecture) {
  for (const std::string& candidat : candidats) {
    if (!loc_ouvrir_si_present(unite_lecture, candidat)) continue;
    const std::size_t largeur = static_cast<std::size_t>(std::max(0, utl_02_etat().glb_lg_ligne));
    // The file is read whole and cut into its lines as a line read does: on line feeds,
    // a carriage return before one dropped, a last line without its line feed kept.
    std::string contenu;
    unite_lire_tout(unite_lecture, contenu);
    unite_fermer(unite_lecture);
    std::string_view reste = contenu;
    while (!reste.empty()) {
      const std::size_t fin = reste.find('\n');
      std::string_view ligne = reste.substr(0, fin);
      reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
      if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
      unite_ecrire_ligne(unit, sans_blancs_fin(ligne.substr(0, largeur)));
    }
    return true;
  }
  return false;
}

// Copies a style or script file between its element's lines; a copied file is
// followed by a line of one blank and a line holding a form feed.
void loc_copier_style(int unit, const std::string& nom, bool ailleurs, int unite_lecture) {
  if (loc_copier_fichier(unit, loc_candidats_style(nom, ailleurs), unite_lecture)) {
    unite_ecrire_ligne(unit, " ");
    unite_ecrire_ligne(unit, "\f");
  }
}

// The bytes in base64 (RFC 4648), the last group padded with "=".
std::string loc_base64(std::string_view octets) {
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  const auto octet = [octets](std::size_t i) { return static_cast<unsigned char>(octets[i]); };
  std::string code((octets.size() + 2) / 3 * 4, '=');
  char* c = code.data();
  std::size_t i = 0;
  for (; i + 3 <= octets.size(); i += 3, c += 4) {
    const unsigned valeur = octet(i) << 16 | octet(i + 1) << 8 | octet(i + 2);
    c[0] = alphabet[valeur >> 18];
    c[1] = alphabet[(valeur >> 12) & 63];
    c[2] = alphabet[(valeur >> 6) & 63];
    c[3] = alphabet[valeur & 63];
  }
  if (i < octets.size()) {  // one or two bytes left
    const bool deux = i + 1 < octets.size();
    const unsigned valeur = octet(i) << 16 | (deux ? octet(i + 1) << 8 : 0u);
    c[0] = alphabet[valeur >> 18];
    c[1] = alphabet[(valeur >> 12) & 63];
    if (deux) c[2] = alphabet[(valeur >> 6) & 63];
  }
  return code;
}

// The image source of a logo: the SVG file found beside the program (or in "../exe/"
// or the working directory) embedded as a data URI, so that the note shows it wherever
// it is read; the bare file name when the file is not found. Read through an input unit,
// as the style files are: every run reads the logos at its start.
std::string loc_source_logo(const std::string& nom) {
  for (const std::string& candidat : loc_candidats_style(nom, false)) {
    if (!loc_ouvrir_si_present(loc_unite_style, candidat)) continue;
    std::string contenu;
    unite_lire_tout(loc_unite_style, contenu);
    unite_fermer(loc_unite_style);
    return "data:image/svg+xml;base64," + loc_base64(contenu);
  }
  return nom;
}

// Title and subtitle of the header: the caller's, or the defaults of the module.
struct loc_titres {
  std::string titre;
  std::string sous_titre;
};

loc_titres loc_titres_entete(int numero_module, const std::optional<std::string>& opt_titre,
                             const std::optional<std::string>& opt_sous_titre) {
  const std::string logiciel(sans_blancs_fin(nom_logiciel(utl_02_etat().glb_logiciel)));
  loc_titres t;
  if (opt_titre) {
    t.titre = *opt_titre;
  } else {
    // The module list file may name the module; "Calcul " and the software's name else.
    t.titre = "Calcul " + logiciel;
    utl_00_lire_titre_module(numero_module, t.titre);
  }
  if (opt_sous_titre)
    t.sous_titre = *opt_sous_titre;
  else if (numero_module != 0)
    t.sous_titre = "Note de calcul " + logiciel + " partielle, " + std::string(loc_editeur);
  else
    t.sous_titre = "Logiciel " + logiciel + ", " + std::string(loc_editeur);
  t.titre = cadrer(t.titre, utl_00_lg_max_titre);
  t.sous_titre = cadrer(t.sous_titre, utl_00_lg_max_titre);
  return t;
}

}  // namespace

void utl_02_ecrire_entete(int numero_module, const utl_02_options_entete& options) {
  const utl_02_etat_ecriture& e = utl_02_etat();
  // The subtitle goes with the title only.
  const std::optional<std::string> titre = options.opt_titre;
  const std::optional<std::string> sous_titre =
      options.opt_titre ? options.opt_sous_titre : std::nullopt;
  if (e.glb_edition_txt)
    utl_02_ecrire_entete_txt(numero_module, loc_unite_txt(options.opt_unit_txt), titre, sous_titre);
  if (e.glb_edition_html)
    utl_02_ecrire_entete_html(numero_module, loc_unite_html(options.opt_unit_html), titre, sous_titre);
}

void utl_02_ecrire_entete_txt(int numero_module, std::optional<int> opt_unit,
                              const std::optional<std::string>& opt_titre,
                              const std::optional<std::string>& opt_sous_titre) {
  const int unit = loc_unite_txt(opt_unit);
  if (numero_module == 0) {
    if (loc_copier_fichier(unit, loc_candidats_page("Page_garde"), loc_unite_page_garde)) {
      unite_ecrire_ligne(unit, " ");
      unite_ecrire_ligne(unit, "\f");
    }
    return;
  }
  if (loc_copier_fichier(unit, loc_candidats_page("Page_chapitre"), loc_unite_page_chapitre))
    unite_ecrire_ligne(unit, " ");
  const loc_titres t = loc_titres_entete(numero_module, opt_titre, opt_sous_titre);
  for (int i = 0; i < 4; ++i) unite_ecrire_ligne(unit, loc_marge_titre);
  unite_ecrire_ligne(unit, loc_marge_titre + std::string(sans_blancs_fin(t.titre)));
  unite_ecrire_ligne(unit, loc_marge_titre);
  unite_ecrire_ligne(unit, loc_marge_titre + std::string(sans_blancs_fin(t.sous_titre)));
  for (int i = 0; i < 4; ++i) unite_ecrire_ligne(unit, loc_marge_titre);
  unite_ecrire_ligne(unit, "\f");
}

void utl_02_ecrire_entete_html(int numero_module, std::optional<int> opt_unit,
                               const std::optional<std::string>& opt_titre,
                               const std::optional<std::string>& opt_sous_titre) {
  const utl_02_etat_ecriture& e = utl_02_etat();
  const int unit = loc_unite_html(opt_unit);
  const loc_titres t = loc_titres_entete(numero_module, opt_titre, opt_sous_titre);
  std::string titre_html = t.titre;
  std::string sous_titre_html = t.sous_titre;
  utl_03_caractere_interdit_html(titre_html);
  utl_03_caractere_interdit_html(sous_titre_html);
  const std::string titre(sans_blancs_fin(titre_html));
  const std::string sous_titre(sans_blancs_fin(sous_titre_html));
  auto ecrire = [unit](std::string_view ligne) { unite_ecrire_ligne(unit, ligne); };

  ecrire("<html>");
  ecrire("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=9\"/>");
  if (e.glb_ecrire_sommaire_dynam) {
    ecrire("<script type='text/javascript'>");
    loc_copier_style(unit, "NDC.js", false, loc_unite_script);
    ecrire("</script>");
  }
  ecrire("<head>");
  ecrire("<style type=\"text/css\" media=\"screen\">");
  loc_copier_style(unit, "default.css", true, loc_unite_style);
  ecrire("</style>");
  if (e.glb_ecrire_sommaire_dynam) {
    ecrire("<!--[if(!IE)|(gte IE 9)]><!-->");
    ecrire("<style type=\"text/css\" media=\"screen\">");
    loc_copier_style(unit, "ajout_dyn.css", true, loc_unite_style);
    ecrire("</style>");
    ecrire("<!--<![endif]-->");
  }
  ecrire("<style type=\"text/css\" media=\"print\">");
  loc_copier_style(unit, "print.css", false, loc_unite_style);
  ecrire("</style>");
  ecrire("  <title>" + titre + "</title>");
  ecrire("</head>");
  ecrire("<body>");
  ecrire("  <div class=\"header\">");
  ecrire("    <TABLE class=\"tableau\" width=\"100%\">");
  ecrire("        <TR>");
  ecrire("        <TD align=\"left\" >");
  ecrire("               <img class=\"logo_tarven\" alt=\"Calcul des sections\"");
  ecrire("               src=\"" + loc_source_logo("logo_editeur.svg") + "\" height=\"110px \" >");
  ecrire("        </TD>");
  ecrire("        <TD>");
  ecrire("          <div class=\"texte\">");
  ecrire("            <h1>" + titre + "</h1>");
  ecrire("            <h3>" + sous_titre + "</h3>");
  ecrire("          </div>");
  ecrire("        </TD>");
  ecrire("        <TD align=\"right\">");
  // This program's logo for code 5; the library's own logo for every other code.
  const bool vok = e.glb_logiciel == 5;
  const std::string logiciel(sans_blancs_fin(nom_logiciel(e.glb_logiciel)));
  ecrire("         <img class=\"logo_logiciel\" alt=\"" + logiciel + "\"");
  ecrire("         src=\"" + loc_source_logo(vok ? "logo_vok.svg" : "logo_utl.svg") +
         "\" height=\" 100px \" >");
  ecrire("        </TD> ");
  ecrire("      </TR> ");
  ecrire("    </TABLE> ");
  ecrire("  </div> ");
  ecrire("  <a name=\"up\"></a> ");
  ecrire("  <div class='main'> ");
  ecrire("  <div class='content1'> ");
  // Notice for old browsers; the note is pure ASCII, so its accents are references.
  ecrire("  <!--[if lt IE 9]> ");
  ecrire(
      " <span class=\"ie\" >Vous utilisez Internet Explorer 8 comme navigateur par "
      "d&#233;fault. ");
  ecrire(
      " Il ne respecte pas encore l'ensemble des normes de developpement web,des "
      "probl&#232;mes");
  ecrire(" d'affichage et de fonctionnalit&#233;s appara&#238;tront. ");
  ecrire(
      " Nous vous conseillons de passer &#224; un navigateur plus recent respectueux de "
      "ces normes");
  ecrire(
      " Vous pouvez retrouver la note de calcul au format texte dans le r&#233;pertoire "
      "de sauvegarde du projet ");
  ecrire(" </span>");
  ecrire("<![endif]-->");
  ecrire("  <div class='content'> ");
}
