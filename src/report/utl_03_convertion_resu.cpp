#include "report/utl_03_convertion_resu.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numeric>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/arret.h"
#include "base/chaines.h"
#include "base/edition.h"
#include "base/ligne_libre.h"
#include "base/unites.h"
#include "report/utl_00_parametres.h"

namespace {

// At most this many occurrences of one character are searched for in a field.
constexpr int loc_max_occurrences = 500;

constexpr bool loc_sans_reference(unsigned char c) { return c == 145 || c == 146 || c == 180; }

// The characters handled, in the order of their passes: the ampersand first, so that
// the ampersand of an inserted reference is never replaced again; then the rest of the
// list, in its order; then every other byte above 127, in increasing order, since the
// HTML note and the drawings carry no byte outside ASCII.
constexpr int loc_nb_passes = 80 + 54;
constexpr std::array<unsigned char, loc_nb_passes> loc_ordre_passes = [] {
  std::array<bool, 256> listes{};
  std::array<unsigned char, loc_nb_passes> ordre{};
  std::size_t n = 0;
  ordre[n++] = '&';
  for (const char c : utl_00_html_cara_interdit) {
    const auto u = static_cast<unsigned char>(c);
    listes[u] = true;
    if (u != '&') ordre[n++] = u;
  }
  for (int code = 128; code < 256; ++code)
    if (!listes[code]) ordre[n++] = static_cast<unsigned char>(code);
  // Not a constant expression (so a compile error) unless every slot is filled once.
  if (n != ordre.size()) throw "loc_ordre_passes: wrong number of passes";
  return ordre;
}();

// Replaces every occurrence of `c` in `texte` by `remplacement` (empty: removes it),
// keeping the field's length.
void loc_remplacer(std::string& texte, char c, std::string_view remplacement) {
  const std::size_t longueur = texte.size();
  const std::size_t n = remplacement.size();
  std::size_t s = 0;
  for (int recherche = 0; recherche < loc_max_occurrences; ++recherche) {
    const std::size_t p = texte.find(c, s);
    if (p == std::string::npos) return;
    if (p + n > longueur) {
      // The reference would run past the end: the field ends here.
      std::memset(texte.data() + p, ' ', longueur - p);
      return;
    }
    if (p + n < longueur) {
      // The characters after c move n - 1 places (one to the left when c is removed);
      // the last n characters of the field are lost and a blank enters at its end.
      std::memmove(texte.data() + p + n, texte.data() + p + 1, longueur - n - p - 1);
      texte[longueur - 1] = ' ';
    }
    std::memcpy(texte.data() + p, remplacement.data(), n);
    s = p + n;
  }
}

}  // namespace

namespace {

// What each byte becomes in the HTML note: itself, its reference "&#code;", or nothing
// (145, 146 and 180), by the passes above.
struct loc_echappement {
  std::array<char, 8> texte{};  // copied whole, 8 bytes at once; `lg` of them count
  std::size_t lg = 0;
};

constexpr std::array<loc_echappement, 256> loc_table_echappement = [] {
  std::array<loc_echappement, 256> table{};
  for (int code = 0; code < 256; ++code) {
    table[static_cast<std::size_t>(code)].texte[0] = static_cast<char>(code);
    table[static_cast<std::size_t>(code)].lg = 1;
  }
  for (const unsigned char code : loc_ordre_passes) {
    loc_echappement& e = table[code];
    e.lg = 0;
    if (loc_sans_reference(code)) continue;
    e.texte[e.lg++] = '&';
    e.texte[e.lg++] = '#';
    if (code >= 100) e.texte[e.lg++] = static_cast<char>('0' + code / 100);
    if (code >= 10) e.texte[e.lg++] = static_cast<char>('0' + code / 10 % 10);
    e.texte[e.lg++] = static_cast<char>('0' + code % 10);
    e.texte[e.lg++] = ';';
  }
  return table;
}();

// The bytes that the note carries as they are.
constexpr std::array<bool, 256> loc_octet_tel_quel = [] {
  std::array<bool, 256> t{};
  for (int code = 0; code < 256; ++code) {
    const loc_echappement& e = loc_table_echappement[static_cast<std::size_t>(code)];
    t[static_cast<std::size_t>(code)] = e.lg == 1 && e.texte[0] == static_cast<char>(code);
  }
  return t;
}();

// The ASCII characters that the note escapes: the six of the list below 128.
constexpr std::string_view loc_ascii_echappes = "&<>`\"'";

// Each byte above 127 and each of `loc_ascii_echappes` is escaped, and no other: the
// search by blocks below relies on it.
constexpr bool loc_ascii_echappes_exacts = [] {
  for (int code = 0; code < 256; ++code) {
    const bool tel_quel = loc_octet_tel_quel[static_cast<std::size_t>(code)];
    const bool attendu =
        code < 128 && loc_ascii_echappes.find(static_cast<char>(code)) == std::string_view::npos;
    if (tel_quel != attendu) return false;
  }
  return true;
}();
static_assert(loc_ascii_echappes_exacts);

#if defined(__SSE2__)
// The bytes of the 16 at `p` that the note escapes, one bit each from bit 0 (the first).
unsigned loc_masque_bloc(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  __m128i egaux = v;  // a byte above 127 has its high bit set already
  for (const char c : loc_ascii_echappes)
    egaux = _mm_or_si128(egaux, _mm_cmpeq_epi8(v, _mm_set1_epi8(c)));
  return static_cast<unsigned>(_mm_movemask_epi8(egaux));
}
#endif

// The bytes of `texte` from position `i` (inside the text) to i + 15 that the note
// escapes, one bit each from bit 0 for byte i, none beyond the end of the text. Nearly
// every text of a note is plain ASCII, and the search byte by byte was the cost of the
// escape: sixteen bytes are searched at once where SSE2 is there. The last bytes of a text
// are searched in the block that ends with the text, the bits of the bytes before `i`
// shifted out; a text shorter than a block, in a copy padded with zeros, never escaped.
[[gnu::always_inline]] inline unsigned loc_masque_a_echapper(std::string_view texte, std::size_t i) {
  const std::size_t n = texte.size();
#if defined(__SSE2__)
  if (i + 16 <= n) return loc_masque_bloc(texte.data() + i);
  if (n >= 16) return loc_masque_bloc(texte.data() + n - 16) >> (i + 16 - n);
  std::array<char, 16> bloc{};
  std::char_traits<char>::copy(bloc.data(), texte.data() + i, n - i);
  return loc_masque_bloc(bloc.data());
#else
  unsigned masque = 0;
  for (std::size_t k = 0; k < 16 && i + k < n; ++k)
    if (!loc_octet_tel_quel[static_cast<unsigned char>(texte[i + k])]) masque |= 1u << k;
  return masque;
#endif
}

// The position of the first byte of `texte` that the note escapes; its size when none.
std::size_t loc_premier_a_echapper(std::string_view texte) {
  for (std::size_t i = 0; i < texte.size(); i += 16)
    if (const unsigned masque = loc_masque_a_echapper(texte, i); masque != 0)
      return i + static_cast<std::size_t>(std::countr_zero(masque));
  return texte.size();
}

// Room that the escaped form of a text of `n` bytes may take while it is written: each
// byte becomes at most a reference of 6 characters, and the 8 bytes of the last one are
// copied whole.
constexpr std::size_t loc_place_html(std::size_t n) { return 6 * n + 8; }

// Writes at `sortie` (room for loc_place_html(utile.size()) characters) the escaped form
// of `utile`, the used part (without its trailing blanks) of a field of `largeur`
// characters, in one pass through the table, and returns its end, when the passes
// character by character give it whole: when the text is at most `loc_max_occurrences`
// long and no pass can lose a character of it. A reference of n characters drops the last
// n of the field, so the text must keep a blank at the end of the field at every pass:
// each byte counted at the larger of its length and its escaped length, it must hold in
// `largeur` - 1 characters (in `largeur` when no byte becomes a reference). Null
// otherwise, what was written meaning nothing. The escaped form is never longer than the
// count, so it holds in `largeur` characters.
char* loc_echapper_en_une_passe(std::string_view utile, std::size_t largeur, char* sortie) {
  if (utile.size() > static_cast<std::size_t>(loc_max_occurrences)) return nullptr;
  char* p = sortie;
  std::size_t etendue = 0;
  bool reference = false;
  std::size_t debut_copie = 0;  // the plain bytes since the last escaped one go at once
  for (std::size_t bloc = 0; bloc < utile.size(); bloc += 16)
    for (unsigned masque = loc_masque_a_echapper(utile, bloc); masque != 0; masque &= masque - 1) {
      const std::size_t i = bloc + static_cast<std::size_t>(std::countr_zero(masque));
      const loc_echappement& e = loc_table_echappement[static_cast<unsigned char>(utile[i])];
      const std::size_t simples = i - debut_copie;
      std::char_traits<char>::copy(p, utile.data() + debut_copie, simples);
      std::memcpy(p + simples, e.texte.data(), e.texte.size());
      p += simples + e.lg;
      etendue += simples + (e.lg > 1 ? e.lg : 1);
      reference = reference || e.lg > 1;
      debut_copie = i + 1;
    }
  const std::size_t simples = utile.size() - debut_copie;
  std::char_traits<char>::copy(p, utile.data() + debut_copie, simples);
  etendue += simples;
  if (etendue < largeur || (!reference && etendue <= largeur)) return p + simples;
  return nullptr;
}

// The passes character by character, in their order, on the whole field.
void loc_echapper_par_passes(std::string& texte) {
  // A pass only ever inserts "&", "#", digits, ";" or a blank, so a character absent
  // from the field before the passes never appears during them: its pass is skipped.
  std::array<bool, 256> present{};
  for (const char c : texte) present[static_cast<unsigned char>(c)] = true;
  for (const unsigned char code : loc_ordre_passes) {
    if (!present[code]) continue;
    const loc_echappement& e = loc_table_echappement[code];
    loc_remplacer(texte, static_cast<char>(code), std::string_view(e.texte.data(), e.lg));
  }
}

}  // namespace

std::string utl_03_lien_encode(std::string_view chemin) {
  static constexpr char hexadecimal[] = "0123456789ABCDEF";
  std::string lien;
  lien.reserve(chemin.size());
  for (const char c : chemin) {
    const auto octet = static_cast<unsigned char>(c);
    if ((octet >= 'A' && octet <= 'Z') || (octet >= 'a' && octet <= 'z') ||
        (octet >= '0' && octet <= '9') || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      lien += c;
    } else {
      lien += '%';
      lien += hexadecimal[octet >> 4];
      lien += hexadecimal[octet & 15];
    }
  }
  return lien;
}

bool utl_03_sans_echappement(std::string_view texte) {
  return loc_premier_a_echapper(texte) == texte.size();
}

utl_01_mesure_cellule utl_03_mesurer_blocs(std::string_view blocs) {
#if defined(__SSE2__)
  if (blocs.size() % 16 == 0) {
    const __m128i blancs = _mm_set1_epi8(' ');
    std::size_t longueur = 0;
    unsigned a_echapper = 0;
    for (std::size_t i = 0; i < blocs.size(); i += 16) {
      const char* const p = blocs.data() + i;
      a_echapper |= loc_masque_bloc(p);
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const unsigned non_blancs =
          ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blancs))) & 0xFFFFu;
      // The last character that is not a blank is the highest bit set.
      if (non_blancs != 0)
        longueur = i + 16 - static_cast<std::size_t>(std::countl_zero(non_blancs << 16));
    }
    return {.longueur = static_cast<std::uint8_t>(longueur), .sans_echappement = a_echapper == 0};
  }
#endif
  return {.longueur = static_cast<std::uint8_t>(longueur_utile(blocs)),
          .sans_echappement = utl_03_sans_echappement(blocs)};
}

void utl_03_caractere_interdit_html(std::string& texte) {
  const std::string_view utile = sans_blancs_fin(texte);
  std::string champ(std::max(texte.size(), loc_place_html(utile.size())), ' ');
  char* const fin = loc_echapper_en_une_passe(utile, texte.size(), champ.data());
  if (!fin) return loc_echapper_par_passes(texte);
  std::fill(fin, champ.data() + texte.size(), ' ');
  champ.resize(texte.size());
  texte.swap(champ);
}

std::string utl_03_texte_html(std::string_view texte, std::size_t largeur) {
  const std::string_view utile = sans_blancs_fin(texte.substr(0, largeur));
  std::string champ(std::max(largeur, loc_place_html(utile.size())), ' ');
  if (char* const fin = loc_echapper_en_une_passe(utile, largeur, champ.data())) {
    std::fill(fin, champ.data() + largeur, ' ');
    champ.resize(largeur);
    return champ;
  }
  champ = cadrer(texte, largeur);
  loc_echapper_par_passes(champ);
  return champ;
}

std::size_t utl_03_ecrire_texte_html(std::string& tampon, std::size_t position, std::string_view texte,
                                     std::size_t largeur) {
  const std::string_view utile = sans_blancs_fin(texte.substr(0, largeur));
  if (tampon.size() < position + loc_place_html(utile.size()))
    tampon.resize(position + loc_place_html(utile.size()));
  char* const debut = tampon.data() + position;
  char* fin = loc_echapper_en_une_passe(utile, largeur, debut);
  if (!fin) {
    // The passes on the field. What they keep of the text is made of the escaped forms of
    // its bytes, so it holds in the room taken.
    const std::string champ = utl_03_texte_html(texte, largeur);
    const std::string_view net = sans_blancs_fin(champ);
    if (tampon.size() < position + net.size()) tampon.resize(position + net.size());
    return position + net.copy(tampon.data() + position, net.size());
  }
  // The text ends with a blank only when a removed byte ended it.
  while (fin > debut && fin[-1] == ' ') --fin;
  return static_cast<std::size_t>(fin - tampon.data());
}

void utl_03_ajouter_texte_html(std::string& sortie, std::string_view texte, std::size_t largeur) {
  sortie.resize(utl_03_ecrire_texte_html(sortie, sortie.size(), texte, largeur));
}

// ---------------------------------------------------------------------------------
// Report tables

namespace {

// A broken limit of the caller: the routine named on standard output, then the stop.
void loc_exiger(bool condition, std::string_view routine) {
  if (condition) return;
  ecrire_ligne_libre(unite_console, ligne_libre() << std::string(routine) << " : Cas impossible");
  arreter_execution(statut_erreur);
}

// One of the three checks of a request: its message alone on a line, and the result
// left empty.
void loc_refuser(std::string_view message, utl_01_type_tableau& resultat) {
  unite_ecrire_ligne(unite_console, message);
  resultat = utl_01_type_tableau{};
}

constexpr std::string_view loc_message_dimen = "Erreur : Dimen doit necessairement valoir 1 ou 2";

// The parts of a table, read through its accessor; its cells must have the shape of its
// dimensions.
struct loc_parties {
  utl_01_cellules cellules;
  std::string titre;
  int contour = 0;
  std::array<int, 2> dim{0, 0};
};

loc_parties loc_lire(const utl_01_type_tableau& tableau, std::string_view routine) {
  loc_parties p;
  utl_01_get_tableau(tableau, {.opt_tableau = &p.cellules,
                               .opt_titre_tableau = &p.titre,
                               .opt_contour_tableau = &p.contour,
                               .opt_dim_alloc = &p.dim});
  bool forme = p.dim[0] == static_cast<int>(p.cellules.size());
  for (const auto& ligne : p.cellules) forme = forme && static_cast<int>(ligne.size()) == p.dim[1];
  loc_exiger(forme, routine);
  return p;
}

// Stores the parts into `resultat`; the dimensions last, so that a table of no rows
// keeps its number of columns.
void loc_ecrire_parties(utl_01_type_tableau& resultat, const loc_parties& p) {
  utl_01_type_tableau t;
  utl_01_set_tableau(
      t, {.opt_tableau = &p.cellules, .opt_titre_tableau = p.titre, .opt_contour_tableau = p.contour});
  utl_01_set_tableau(t, {.opt_dim_alloc = p.dim});
  resultat = std::move(t);
}

std::string loc_cellule_vide() { return std::string(utl_00_lg_max_libel, ' '); }

// The field of `champ` at the start of an 80-character cell.
std::string loc_cellule(std::string_view champ) { return cadrer(champ, utl_00_lg_max_libel); }

// Joins two tables by rows (`dimen` 1) or by columns (2).
void loc_fusionner(const utl_01_type_tableau& obj_tab_1, const utl_01_type_tableau& obj_tab_2,
                   utl_01_type_tableau& obj_tab_fusion, int dimen, std::optional<int> opt_contour_tab,
                   std::optional<std::string_view> opt_titre, std::string_view routine) {
  const loc_parties a = loc_lire(obj_tab_1, routine);
  const loc_parties b = loc_lire(obj_tab_2, routine);
  loc_parties r;
  if (dimen == 1) {
    loc_exiger(b.dim[1] == a.dim[1], routine);
    r.cellules = a.cellules;
    r.cellules.insert(r.cellules.end(), b.cellules.begin(), b.cellules.end());
    r.dim = {a.dim[0] + b.dim[0], a.dim[1]};
  } else {
    loc_exiger(b.dim[0] == a.dim[0], routine);
    r.cellules = a.cellules;
    for (std::size_t i = 0; i < r.cellules.size(); ++i)
      r.cellules[i].insert(r.cellules[i].end(), b.cellules[i].begin(), b.cellules[i].end());
    r.dim = {a.dim[0], a.dim[1] + b.dim[1]};
  }
  r.titre = opt_titre ? std::string(*opt_titre)
                      : std::string(sans_blancs_fin(a.titre)) + std::string(sans_blancs_fin(b.titre));
  r.contour = opt_contour_tab.value_or(std::max(a.contour, b.contour));
  loc_ecrire_parties(obj_tab_fusion, r);
}

// The parsed one-edit format "(Xw.d)".
struct loc_format {
  char lettre;
  int w;
  int d;
};

std::optional<int> loc_entier(std::string_view chiffres) {
  if (chiffres.empty() || chiffres.size() > 4) return std::nullopt;
  int n = 0;
  const auto [fin, ec] = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), n);
  if (ec != std::errc() || fin != chiffres.data() + chiffres.size()) return std::nullopt;
  return n;
}

std::optional<loc_format> loc_lire_format(std::string_view format) {
  const std::string_view f = sans_blancs(format);
  if (f.size() < 6 || f.front() != '(' || f.back() != ')') return std::nullopt;
  const char lettre = static_cast<char>(std::toupper(static_cast<unsigned char>(f[1])));
  if (lettre != 'E' && lettre != 'F' && lettre != 'D' && lettre != 'G') return std::nullopt;
  const std::string_view corps = f.substr(2, f.size() - 3);
  const std::size_t point = corps.find('.');
  if (point == std::string_view::npos) return std::nullopt;
  const std::optional<int> w = loc_entier(corps.substr(0, point));
  const std::optional<int> d = loc_entier(corps.substr(point + 1));
  if (!w || !d || *w <= 0) return std::nullopt;
  return loc_format{lettre, *w, *d};
}

}  // namespace

std::optional<std::string> utl_03_edition_format(double valeur, std::string_view format) {
  const std::optional<loc_format> f = loc_lire_format(format);
  if (!f) return std::nullopt;
  switch (f->lettre) {
    case 'F': return edition_f(valeur, f->w, f->d);
    case 'E': return edition_e(valeur, f->w, f->d);
    case 'D': return edition_d(valeur, f->w, f->d);
    default: return edition_g(valeur, f->w, f->d);
  }
}

void utl_03_convertir_tableau_dp_txt(const utl_03_tableau_dp& tableau_dp, utl_01_cellules& tableau_txt,
                                     std::optional<std::string_view> opt_fmt,
                                     std::optional<int> opt_i_fmt) {
  constexpr std::string_view routine = "UTL_03_Convertir_Tableau_DP_TXT";
  static constexpr std::array<std::string_view, 4> formats = {"(E10.3)", "(F10.3)", "(F8.2)", "(F6.1)"};
  std::string_view format = formats[0];
  if (opt_fmt) {
    format = sans_blancs_fin(*opt_fmt);
    loc_exiger(format.size() <= 8 && loc_lire_format(format), routine);
  } else if (opt_i_fmt && *opt_i_fmt >= 1 && *opt_i_fmt <= 4) {
    format = formats[static_cast<std::size_t>(*opt_i_fmt - 1)];
  }
  // A value too wide for its field is written in exponent form, 0.dE+xx at the least (the
  // field widened to 8 characters when it is narrower), rather than as asterisks.
  const auto champ = [&](double valeur) {
    std::string texte = *utl_03_edition_format(valeur, format);
    remplacer_debordement_par_e(texte, 0, valeur);
    return texte;
  };
  utl_01_cellules cellules(tableau_dp.size());
  for (std::size_t i = 0; i < tableau_dp.size(); ++i)
    for (const double valeur : tableau_dp[i]) cellules[i].push_back(loc_cellule(champ(valeur)));
  tableau_txt = std::move(cellules);
}

void utl_03_convertir_tableau_i_txt(const utl_03_tableau_i& tableau_i, utl_01_cellules& tableau_txt,
                                    std::optional<int> opt_longueur) {
  const int w = opt_longueur.value_or(10);
  loc_exiger(w >= 0 && w <= 99, "UTL_03_Convertir_Tableau_I_TXT");
  utl_01_cellules cellules(tableau_i.size());
  for (std::size_t i = 0; i < tableau_i.size(); ++i)
    for (const int valeur : tableau_i[i]) {
      // I0 writes the fewest characters: the number without any blank; so does a field
      // too narrow for the number, rather than asterisks.
      std::string texte = w == 0 ? std::string() : edition_i(valeur, w);
      if (w == 0 || texte.starts_with('*')) texte = sans_blancs(edition_i(valeur, 11));
      cellules[i].push_back(loc_cellule(texte));
    }
  tableau_txt = std::move(cellules);
}

void utl_03_fusion_horizontale_tab(const utl_01_type_tableau& obj_tab_1,
                                   const utl_01_type_tableau& obj_tab_2,
                                   utl_01_type_tableau& obj_tab_fusion,
                                   std::optional<int> opt_contour_tab,
                                   std::optional<std::string_view> opt_titre) {
  loc_fusionner(obj_tab_1, obj_tab_2, obj_tab_fusion, 1, opt_contour_tab, opt_titre,
                "UTL_03_Fusion_Horizontale_Tab");
}

void utl_03_fusion_laterale_tab(const utl_01_type_tableau& obj_tab_1,
                                const utl_01_type_tableau& obj_tab_2,
                                utl_01_type_tableau& obj_tab_fusion, std::optional<int> opt_contour_tab,
                                std::optional<std::string_view> opt_titre) {
  loc_fusionner(obj_tab_1, obj_tab_2, obj_tab_fusion, 2, opt_contour_tab, opt_titre,
                "UTL_03_Fusion_Laterale_Tab");
}

void utl_03_fusion_multiple(const std::vector<utl_01_type_tableau>& tab_obj_tab, int dimen,
                            utl_01_type_tableau& obj_tab_fusion, std::optional<int> opt_contour_tab,
                            std::optional<std::string_view> opt_titre) {
  utl_01_type_tableau resultat;
  for (std::size_t i = 1; i < tab_obj_tab.size(); ++i) {
    if (dimen != 1 && dimen != 2) return loc_refuser(loc_message_dimen, obj_tab_fusion);
    const utl_01_type_tableau gauche = i == 1 ? tab_obj_tab[0] : resultat;
    loc_fusionner(gauche, tab_obj_tab[i], resultat, dimen, opt_contour_tab, std::nullopt,
                  "UTL_03_Fusion_Multiple");
  }
  if (opt_titre) utl_01_set_tableau(resultat, {.opt_titre_tableau = std::string(*opt_titre)});
  obj_tab_fusion = std::move(resultat);
}

void utl_03_inserer_sauts(const utl_01_type_tableau& obj_tab_1, const std::vector<int>& tab_taille_blocs,
                          int dimen, utl_01_type_tableau& obj_tab_resultat,
                          std::optional<int> opt_contour_tab) {
  constexpr std::string_view routine = "UTL_03_Inserer_Sauts";
  const loc_parties e = loc_lire(obj_tab_1, routine);
  if (dimen != 1 && dimen != 2) return loc_refuser(loc_message_dimen, obj_tab_resultat);
  const int etendue = e.dim[dimen - 1];
  const int blocs = static_cast<int>(tab_taille_blocs.size());
  if (blocs > etendue)
    return loc_refuser(
        "Erreur : Nombre de blocs necessairement inferieur au nombre de lignes (ou colonnes)",
        obj_tab_resultat);
  // A block of negative size would copy rows from outside the table.
  loc_exiger(std::all_of(tab_taille_blocs.begin(), tab_taille_blocs.end(), [](int n) { return n >= 0; }),
             routine);
  if (std::accumulate(tab_taille_blocs.begin(), tab_taille_blocs.end(), 0LL) != etendue)
    return loc_refuser(
        "Erreur : Cumul des lignes (ou colonnes) de chaque blocs necessairement egal au nombre de "
        "lignes (ou colonnes) du tableau d'entree.",
        obj_tab_resultat);

  loc_parties r;
  r.dim = e.dim;
  r.dim[dimen - 1] = std::max(0, etendue + blocs - 1);
  r.cellules.assign(static_cast<std::size_t>(r.dim[0]),
                    std::vector<std::string>(static_cast<std::size_t>(r.dim[1]), loc_cellule_vide()));
  // Input row (or column) k goes to k plus the number of separators before its block.
  int k = 0;
  for (int bloc = 0; bloc < blocs; ++bloc) {
    for (int n = 0; n < tab_taille_blocs[static_cast<std::size_t>(bloc)]; ++n, ++k) {
      const auto source = static_cast<std::size_t>(k);
      const auto cible = static_cast<std::size_t>(k + bloc);
      if (dimen == 1) {
        r.cellules[cible] = e.cellules[source];
      } else {
        for (std::size_t i = 0; i < r.cellules.size(); ++i) r.cellules[i][cible] = e.cellules[i][source];
      }
    }
  }
  r.titre = e.titre;
  r.contour = opt_contour_tab.value_or(e.contour);
  loc_ecrire_parties(obj_tab_resultat, r);
}

void utl_03_creation_tab_integer_pour_fusion(const utl_01_cellules& tab_char, utl_03_tableau_i& tab_int,
                                             std::optional<std::string_view> opt_chaine_test) {
  const std::size_t lignes = tab_char.size();
  const std::size_t colonnes = lignes == 0 ? 0 : tab_char[0].size();
  for (const auto& ligne : tab_char)
    loc_exiger(ligne.size() == colonnes, "UTL_03_Creation_Tab_Integer_Pour_Fusion");
  const std::string test = cadrer(opt_chaine_test.value_or(""), 100);
  auto correspond = [&](std::size_t i, std::size_t j) { return egal_blancs(tab_char[i][j], test); };

  utl_03_tableau_i carte(lignes, std::vector<int>(colonnes, 0));
  int compteur = 1;
  for (std::size_t i = 0; i < lignes; ++i) {
    for (std::size_t j = 0; j < colonnes; ++j) {
      if (carte[i][j] != 0) continue;
      carte[i][j] = compteur;
      for (std::size_t k = i + 1; k < lignes && correspond(k, j); ++k) carte[k][j] = compteur;
      for (std::size_t k = j + 1; k < colonnes && correspond(i, k); ++k) carte[i][k] = compteur;
      if (i + 1 < lignes && j + 1 < colonnes && carte[i][j + 1] != 0 &&
          carte[i][j + 1] == carte[i + 1][j])
        carte[i + 1][j + 1] = compteur;
      ++compteur;
    }
  }
  tab_int = std::move(carte);
}

void utl_03_recherche_fusion(const utl_03_tableau_i& tableau_integer, std::array<int, 2> position,
                             bool* opt_fusion_horizontale, bool* opt_fusion_verticale) {
  const int lignes = static_cast<int>(tableau_integer.size());
  const int colonnes = lignes == 0 ? 0 : static_cast<int>(tableau_integer[0].size());
  const auto [i, j] = position;
  loc_exiger(i >= 1 && i <= lignes && j >= 1 && j <= colonnes &&
                 static_cast<int>(tableau_integer[static_cast<std::size_t>(i - 1)].size()) == colonnes &&
                 (i == lignes ||
                  static_cast<int>(tableau_integer[static_cast<std::size_t>(i)].size()) == colonnes),
             "UTL_03_Recherche_Fusion");
  auto valeur = [&](int l, int c) {
    return tableau_integer[static_cast<std::size_t>(l - 1)][static_cast<std::size_t>(c - 1)];
  };
  if (opt_fusion_horizontale) *opt_fusion_horizontale = j < colonnes && valeur(i, j) == valeur(i, j + 1);
  if (opt_fusion_verticale) *opt_fusion_verticale = i < lignes && valeur(i, j) == valeur(i + 1, j);
}
