#include "reader/and_lire.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "base/chaines.h"
#include "reader/and_echo.h"
#include "reader/and_utilitaires.h"

namespace {

// Operation codes of the read calls, which choose the error header.
constexpr int code_entier = 2;
constexpr int code_reel = 3;
constexpr int code_reel_d = 4;
constexpr int code_nom = 5;
constexpr int code_chaine = 6;
constexpr int code_delimiteur = 7;

const char* const message_deb_nom = "     - TERME LU INCORRECT : AUTRE QUE NOM";
const char* const message_nom = "     - TERME LU INCORRECT : NOM TROP LONG OU AUTRE TERME";
const char* const message_chaine = "     - TERME LU INCORRECT : CHAINE TROP LONGUE OU AUTRE TERME";
const char* const message_entier = "     - TERME LU INCORRECT : NON ENTIER";
const char* const message_reel = "     - TERME LU INCORRECT : NON ENTIER REEL OU REEL DOUBLE";
const char* const message_delimiteur = "     - TERME LU INCORRECT : NON DELIMITEUR";

// Reports the current term, just read by the read call of code `code`, with `message`:
// the term is pushed back, echoed, and the reader recovers; `erreur` is set.
void refuser_lecture(int code, std::string_view message, bool& erreur) {
  and_global_etat& g = and_global();
  and_relire_donnee();
  g.and_numero_operation = code;
  and_echo_erreur(g.and_var_chaine.data(), g.and_lg_terme);
  and_message_deterministe(cadrer(message, and_lg_message), and_lg_message);
  and_erreur_donnee(code);
  erreur = true;
}

// Reads one term; true when it is accepted by `accepte`. Otherwise the term is pushed
// back and, unless the pump has already reported it, reported with `message`.
template <class Accepte>
bool lire(int code, const char* message, bool& erreur, Accepte accepte) {
  and_global_etat& g = and_global();
  and_lire_terme(erreur);
  if (!erreur && accepte(g)) return true;
  if (erreur) {
    and_relire_donnee();
    return false;
  }
  refuser_lecture(code, message, erreur);
  return false;
}

// The names of the control characters, by code (0 to 31); DEL (127) is the other one.
constexpr std::string_view noms_controles[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                                 "BS",  "TAB", "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                                 "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                                 "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

// The message that refuses a string holding the control character `c` (a title goes into
// the notes and the drawings, where such a byte would be written raw or lost unseen).
std::string message_controle(unsigned char c) {
  const std::string_view nom = c == 0x7F ? std::string_view("DEL") : noms_controles[c];
  return "     - TERME LU INCORRECT : CARACTERE DE CONTROLE " + std::string(nom) + " (CODE " +
         std::to_string(c) + ") DANS LA CHAINE";
}

// The first control character of `texte` (codes 0 to 31 and 127), or -1 when it holds none.
int premier_controle(std::string_view texte) {
  for (const char c : texte) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return u;
  }
  return -1;
}

bool est_nom_court(const and_global_etat& g, int lgueur) {
  return g.and_type_terme == type_nom && g.and_lg_terme <= lgueur;
}

// A string of at most `lgmax` characters, its quotes counted unless they are already removed.
// A string that holds a control character is refused, naming it.
bool lire_chaine(int lgmax, int& lglue, bool& erreur) {
  and_global_etat& g = and_global();
  if (!lire(code_chaine, message_chaine, erreur, [lgmax](const and_global_etat& t) {
        return t.and_type_terme == type_chaine && t.and_lg_terme <= lgmax;
      }))
    return false;
  if (const int c = premier_controle(g.texte()); c >= 0) {
    refuser_lecture(code_chaine, message_controle(static_cast<unsigned char>(c)), erreur);
    return false;
  }
  if (!g.and_mode_dequoter) and_dequoter_chaine_donnee();
  lglue = g.and_lg_terme;
  return true;
}

// Value of a number term in single precision.
float valeur_reel(const and_global_etat& g) {
  switch (g.and_type_terme) {
    case type_entier: return static_cast<float>(g.and_var_entier_ou_operateur);
    case type_reel: return g.and_var_reel;
    default: return static_cast<float>(g.and_var_reel_d);
  }
}

bool est_nombre(const and_global_etat& g) { return and_est_nombre(g.and_type_terme); }

// Reads terms into `liste` while `accepte` takes them; the first other term is pushed back.
template <class T, class Accepte, class Valeur>
void lire_liste(std::span<T> liste, int& nblus, bool& erreur, Accepte accepte, Valeur valeur) {
  const and_global_etat& g = and_global();
  nblus = 0;
  while (static_cast<std::size_t>(nblus) < liste.size()) {
    and_lire_terme(erreur);
    if (erreur) return;
    if (!accepte(g)) {
      and_relire_donnee();
      return;
    }
    liste[static_cast<std::size_t>(nblus++)] = valeur(g);
  }
}

}  // namespace

void and_lire_deb_nom(std::string& nom, int lgueur, bool& erreur) {
  const and_global_etat& g = and_global();
  if (lire(code_nom, message_deb_nom, erreur,
           [](const and_global_etat& t) { return t.and_type_terme == type_nom; }))
    nom = cadrer(g.texte(), static_cast<std::size_t>(lgueur));
}

void and_lire_nom(std::string& nom, int lgueur, bool& erreur) {
  const and_global_etat& g = and_global();
  if (lire(code_nom, message_nom, erreur,
           [lgueur](const and_global_etat& t) { return est_nom_court(t, lgueur); }))
    nom = cadrer(g.texte(), static_cast<std::size_t>(lgueur));
}

void and_lire_chaine(std::string& chaine, int lgmax, int& lglue, bool& erreur) {
  if (lire_chaine(lgmax, lglue, erreur))
    chaine = cadrer(and_global().texte(), static_cast<std::size_t>(lgmax));
}

void and_lire_chaine_c(std::string& chaine, int lgmax, int& lglue, bool& erreur) {
  if (!lire_chaine(lgmax, lglue, erreur)) return;
  std::string debut = cadrer(and_global().texte(), static_cast<std::size_t>(lgmax));
  if (chaine.size() < debut.size()) chaine.resize(debut.size(), ' ');
  chaine.replace(0, debut.size(), debut);
}

void and_lire_entier(int& entier, bool& erreur) {
  const and_global_etat& g = and_global();
  if (lire(code_entier, message_entier, erreur,
           [](const and_global_etat& t) { return t.and_type_terme == type_entier; }))
    entier = g.and_var_entier_ou_operateur;
}

void and_lire_reel_d(double& reeld, bool& erreur) {
  const and_global_etat& g = and_global();
  if (!lire(code_reel_d, message_reel, erreur, est_nombre)) return;
  switch (g.and_type_terme) {
    case type_entier: reeld = g.and_var_entier_ou_operateur; break;
    case type_reel: reeld = static_cast<double>(g.and_var_reel); break;
    default: reeld = g.and_var_reel_d;
  }
}

void and_lire_reel(float& reel, bool& erreur) {
  if (lire(code_reel, message_reel, erreur, est_nombre)) reel = valeur_reel(and_global());
}

void and_lire_delimiteur(bool& erreur) {
  lire(code_delimiteur, message_delimiteur, erreur,
       [](const and_global_etat& t) { return t.and_type_terme == type_delimiteur; });
}

void and_lire_n_entiers(std::span<int> lentie, bool& erreur) {
  for (int& e : lentie) {
    and_lire_entier(e, erreur);
    if (erreur) return;
  }
}

void and_lire_n_reels(std::span<float> lreels, bool& erreur) {
  for (float& r : lreels) {
    and_lire_reel(r, erreur);
    if (erreur) return;
  }
}

void and_lire_n_noms(std::span<std::string> lnoms, int lgueur, bool& erreur) {
  for (std::string& n : lnoms) {
    and_lire_nom(n, lgueur, erreur);
    if (erreur) return;
  }
}

void and_lire_entiers(std::span<int> lentie, int& nblus, bool& erreur) {
  lire_liste(
      lentie, nblus, erreur, [](const and_global_etat& t) { return t.and_type_terme == type_entier; },
      [](const and_global_etat& t) { return t.and_var_entier_ou_operateur; });
}

void and_lire_reels(std::span<float> lreels, int& nblus, bool& erreur) {
  lire_liste(lreels, nblus, erreur, est_nombre, valeur_reel);
}

void and_lire_noms(std::span<std::string> lnoms, int lgueur, int& nblus, bool& erreur) {
  lire_liste(
      lnoms, nblus, erreur, [lgueur](const and_global_etat& t) { return est_nom_court(t, lgueur); },
      [lgueur](const and_global_etat& t) {
        return cadrer(t.texte(), static_cast<std::size_t>(lgueur));
      });
}

std::string and_nom_variable(const char* chaine, int lgchai) {
  return cadrer(
      std::string_view(chaine, static_cast<std::size_t>(std::clamp(lgchai, 0, and_lg_variable))),
      and_lg_variable);
}

std::string and_nom_variable_nom(const char* chaine, int lgchai) {
  return cadrer(std::string_view(chaine, static_cast<std::size_t>(std::clamp(lgchai, 0, and_lg_nom))),
                and_lg_nom);
}

void and_message_deterministe(std::string_view and_message, int lgmess) {
  std::size_t n =
      std::min<std::size_t>({static_cast<std::size_t>(std::max(lgmess, 0)), 80, and_message.size()});
  and_echo_message(and_message.data(), static_cast<int>(n));
}
