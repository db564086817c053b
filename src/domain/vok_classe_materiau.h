#pragma once
// The material, the base of every kind of material, and the concrete base.
//
// A material owns its design situations (at most one of each type), each of which owns
// its limit states. Its kernel material number is its 1-based position in the run's
// material list; every law of the material lives in the kernel under that number. The
// type codes are 1 reinforced concrete, 2 prestressed concrete, 3 reinforcing steel,
// 4 prestressing steel, 5 user-defined, 6 structural steel.

#include <array>
#include <string>
#include <string_view>

#include "base/chaines.h"
#include "container/zal_vector.h"
#include "domain/vok_classe_situation_materiau.h"
#include "driver/vok_utilit.h"

/// Names of the law types by code 1..5, 18 characters each, for the reports.
extern const std::array<std::string, 5> vok_par_type_loi_materiau;
/// Names of the section categories by code 1 normal, 2 pile, 3 box girder, 12 characters each.
extern const std::array<std::string, 3> vok_par_zone_section;

/// A material. The kinds bind the decoding of the "MATE" block and the report.
class vok_materiau : public zal_vector_element {
 public:
  /// Appends a copy of `situation` (of the kind's situation class) to the situations.
  void ajouter_situation_materiau(const vok_situation_materiau& situation);
  /// False when there is no situation of that label, else whether it holds the limit state.
  bool existe_etat_limite_situation_materiau(std::string_view label_situation,
                                             std::string_view label_etat_limite);
  /// True when a situation has that label.
  bool existe_label_situation_materiau(std::string_view label_situation);
  /// Writes the material to the calculation note.
  virtual void editer_materiau() = 0;
  /// Reads the rest of the "MATE" block into this registered material.
  virtual void decoder_materiau(bool& erco) = 0;
  /// Reads the title that follows "TITR" (once in a block) into the material.
  void decoder_titre_materiau(bool& erco);
  /// Writes the level-2 title "Materiau : " + the name + " - " + the title.
  void editer_titre_materiau() const;
  /// Writes each situation, in list order, through its own report.
  void editer_situations_materiau();
  int get_categorie_zone_section() const { return m_categorie_zone_section; }
  /// True when a situation has the situation code `type_situation`.
  bool existe_type_situation_materiau(int type_situation) const;
  /// Clears `erco`, then reports "Repetition de la situation de projet" + the label for
  /// every pair of situations of one code (one line a pair); `erco` is then set exactly
  /// when two situations share a code.
  void controle_situations_materiau(bool& erco) const;
  std::string get_nom_materiau() const { return m_nom_materiau; }
  int get_numero_materiau_zn8() const { return m_numero_materiau_zn8; }
  /// The last situation, in place (an empty list stops the run).
  vok_situation_materiau& pointer_situation_materiau_dernier();
  /// Gives `situation`, the last one added, this material's name, title and kernel
  /// number, and its order in the situation list.
  void identifier_situation(vok_situation_materiau& situation) const;
  int get_type_materiau() const { return m_type_materiau; }
  void set_numero_materiau_zn8(int numero) { m_numero_materiau_zn8 = numero; }
  void set_type_materiau(int type) { m_type_materiau = type; }
  void set_titre_materiau(std::string_view titre) { m_titre_materiau = cadrer(titre, 80); }
  void set_nom_materiau(std::string_view nom) { m_nom_materiau = cadrer(nom, 32); }
  void set_categorie_zone_section(int categorie) { m_categorie_zone_section = categorie; }
  std::string get_titre_materiau() const { return m_titre_materiau; }
  /// The situation of that label, in place, or null.
  vok_situation_materiau* get_pt_situation_materiau(std::string_view label_situation);

  std::string m_titre_materiau = cadrer(vok_nr_chaine, 80);
  std::string m_nom_materiau = cadrer(vok_nr_chaine, 32);
  int m_numero_materiau_zn8 = vok_nr_integer;
  int m_categorie_zone_section = 1;
  int m_type_materiau = vok_nr_integer;
  zal_vector m_les_situations;  ///< of the kind's situation class, created by the registry
};

/// The "SITU" option of a material block: appends a situation of the kind's class
/// `Situation` to `materiau`, identifies it, decodes its block, then checks that no two
/// situations share a code.
template <class Situation, class Materiau>
void vok_decoder_situation_ajoutee(Materiau& materiau, bool& erco) {
  materiau.ajouter_situation_materiau(Situation{});
  auto& situation = static_cast<Situation&>(materiau.pointer_situation_materiau_dernier());
  situation.m_pt_materiau = &materiau;
  materiau.identifier_situation(situation);
  situation.decoder_situation(erco);
  if (!erco) materiau.controle_situations_materiau(erco);
}

/// The situation type word `mot` of a situation block of `materiau` ("EXPL" followed by
/// "SERV" or "INFI", "CONS", "ACCI" or "SEIS"): the situation code, "Situation deja
/// definie" reported when the material already has a situation of it. With `erco`
/// already set, "EXPL" reads nothing more. 0 when no code could be read.
int vok_lire_type_situation(vok_materiau& materiau, const std::string& mot, bool& erco);

/// Whether `mot`, the word number `numero_mot` of a situation block, is a situation type
/// word ("EXPL", "CONS", "ACCI" or "SEIS"); one that is not the block's first word is
/// reported as "situation incorrectement definie".
bool vok_mot_type_situation(const std::string& mot, int numero_mot, bool& erco);

/// The advanced parameters of a situation block need its type given first: without it,
/// the command error that the design situation must come before them.
void vok_controler_type_situation_avant_parametres(const vok_situation_materiau& s, bool& erco);

/// The end of a material block: creates, through `creer_situation` (the kind's builder of
/// the default situation of a code), every situation the block did not give, in the
/// order 1, 2, 3, 5, 4.
template <class CreerSituation>
void vok_completer_situations(const vok_materiau& materiau, CreerSituation creer_situation) {
  for (int type_situation : {1, 2, 3, 5, 4})
    if (!materiau.existe_type_situation_materiau(type_situation)) creer_situation(type_situation);
}

/// The element as a material; an element of another class stops the run.
vok_materiau& vok_pt_materiau(zal_vector_element& vector_element);

/// The first material named `nom_materiau` in `materiaux`, in place, or null.
vok_materiau* get_pt_materiau_nom(zal_vector& materiaux, std::string_view nom_materiau);
