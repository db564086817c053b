#pragma once
// Helpers that several whole-run tests share: pieces of data text, the example of phases,
// and what a finished run leaves.

#include <csignal>
#include <functional>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

#include "base/arret.h"
#include "support/execution_vok.h"
#include "support/lignes.h"

/// The concrete B30 (a C30 without prestress) of the shape and section tests.
inline const std::string beton = "MATE BETO B30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n";

/// A situation block of the service situation holding `contenu`.
inline std::string situation(const std::string& contenu) {
  return "SITU EXPL SERV TITR 'S' " + contenu + " FIN_SITU";
}

/// The data file of the example of construction phases.
inline std::string exemple_phases() {
  return lire_fichier(dossier_source() / "examples" / "phases.vok");
}

/// The line of standard output that ends a run.
inline const std::string ligne_terminee = " Execution de Vok terminee";

/// The HTML note is finished when it has its closing tag.
inline bool note_html_finie(const std::string& html) {
  return html.find("</html>") != std::string::npos;
}

/// A standard output that keeps what the run writes on it and calls `action` once, when the
/// text `repere` has been written: an event at a moment told by the run's own output, with
/// no clock.
class console_a_repere : public std::streambuf {
 public:
  console_a_repere(std::string repere, std::function<void()> action)
      : repere_(std::move(repere)), action_(std::move(action)) {}
  const std::string& texte() const { return texte_; }

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    ajouter({s, static_cast<std::size_t>(n)});
    return n;
  }
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      const char octet = traits_type::to_char_type(c);
      ajouter({&octet, 1});
    }
    return traits_type::not_eof(c);
  }

 private:
  void ajouter(std::string_view morceau) {
    const std::size_t debut = texte_.size() < repere_.size() ? 0 : texte_.size() - repere_.size();
    texte_ += morceau;
    if (!fait_ && texte_.find(repere_, debut) != std::string::npos) {
      fait_ = true;
      action_();
    }
  }

  std::string repere_;
  std::function<void()> action_;
  std::string texte_;
  bool fait_ = false;
};

/// Runs in-process whose stop signals' handler is installed: after each test, the handler is
/// closed, the signal noted forgotten and each stop signal given back its default action.
class execution_signaux_rendus : public execution_vok {
 protected:
  void TearDown() override {
    arret_clore_signaux();
    arret_noter_signal(0);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
    execution_vok::TearDown();
  }
};
