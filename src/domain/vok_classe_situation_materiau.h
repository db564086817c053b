#pragma once
// The design situation of a material, the base of every kind's situation.
//
// A material owns at most one situation of each of the five types; a situation owns its
// limit states, each one kernel law. The situation codes are fixed for the whole
// program: 1 EXPLOITATION_SERVICE, 2 EXPLOITATION_INFINIE, 3 CONSTRUCTION, 4 ACCIDENT,
// 5 SEISME. This module also gives the default weightings of the efforts at each limit
// state and reads the weightings a load set gives.

#include <array>
#include <string>
#include <string_view>

#include "base/chaines.h"
#include "container/zal_vector.h"
#include "domain/vok_classe_etat_limite.h"
#include "driver/vok_utilit.h"

/// Weightings given by a load set, indexed [situation code - 1][limit-state code - 1]
/// [kind: 0 G, 1 P, 2 Q][number - 1]; an entry not given holds the not-set double.
using vok_ponderations_gpq12 = std::array<std::array<std::array<std::array<double, 2>, 3>, 11>, 5>;

/// A load-set weighting array with every entry not set.
vok_ponderations_gpq12 vok_ponderations_non_renseignees();

/// A design situation of a material. The kinds bind the decoding and the report.
class vok_situation_materiau : public zal_vector_element {
 public:
  /// Adds the limit state `label_etat_limite` and gives back its kernel law number:
  /// its code + 1000 x this situation's code. A label already held is added again.
  void ajouter_etat_limite(int& no_etat_limite_zn8, std::string_view label_etat_limite);
  /// True when this situation holds the limit state.
  bool existe_etat_limite(std::string_view label_etat_limite) const;
  /// Writes the situation and its laws to the calculation note.
  virtual void editer_situation() = 0;
  /// Reads a "SITU" block into this situation.
  virtual void decoder_situation(bool& erco) = 0;
  /// Writes the level-3 title "Situation : " + the label.
  void editer_titre_situation() const;
  /// Writes, for each limit state in order except the mechanical ones (labels beginning
  /// "MECA"), its level-4 title and the page of its kernel law in a bullet list of its own.
  void editer_etats_limites() const;

  std::string get_label_situation() const { return m_label_situation; }
  std::string get_nom_materiau() const { return m_nom_materiau; }
  int get_numero_materiau_zn8() const { return m_numero_materiau_zn8; }
  std::string get_titre_materiau() const { return m_titre_materiau; }
  int get_type_situation_projet() const { return m_type_situation_projet; }
  void set_label_situation(std::string_view label) { m_label_situation = cadrer(label, 32); }
  /// The number of limit states held.
  int nb_etat_limite_situation() const { return m_les_etats_limites.nombre(); }
  std::string get_titre_situation() const { return m_titre_situation; }
  /// Reads the title that follows "TITR" (once in a block) into the situation.
  void decoder_titre_situation(bool& erco);
  int get_numero_ordre_situation() const { return m_numero_ordre_situation; }
  void set_titre_materiau(std::string_view titre) { m_titre_materiau = cadrer(titre, 80); }
  void set_numero_ordre_situation(int numero) { m_numero_ordre_situation = numero; }
  void set_numero_materiau_zn8(int numero) { m_numero_materiau_zn8 = numero; }
  void set_nom_materiau(std::string_view nom) { m_nom_materiau = cadrer(nom, 32); }
  /// The kernel law number of a limit state this situation holds; an absent one is a
  /// broken invariant (stop).
  int get_numero_etat_limite_zn8(std::string_view label_etat_limite) const;
  void set_type_situation_projet(int type) { m_type_situation_projet = type; }
  void set_titre_situation(std::string_view titre) { m_titre_situation = cadrer(titre, 80); }
  /// A copy of the limit state at 1-based `numero` (outside 1..count stops the run).
  vok_etat_limite get_etat_limite_situation(int numero) const;

  std::string m_titre_materiau = cadrer(vok_nr_chaine, 80);
  std::string m_nom_materiau = cadrer(vok_nr_chaine, 32);
  int m_numero_materiau_zn8 = vok_nr_integer;
  std::string m_titre_situation = cadrer(vok_nr_chaine, 80);
  std::string m_label_situation = cadrer(vok_nr_chaine, 32);
  int m_type_situation_projet = vok_nr_integer;
  int m_numero_ordre_situation = vok_nr_integer;
  zal_vector m_les_etats_limites;  ///< of vok_etat_limite, created by the first addition
};

/// The code 1..5 of a situation label; another label writes "label_situation: " and the
/// label on standard output, then is a broken invariant (stop).
int vok_conversion_en_type_situation(std::string_view label_situation);

/// The 32-character label of a situation code 1..5; another code is a broken invariant.
std::string vok_conversion_en_label_situation(int type_situation);

/// The element as a design situation; an element of another class stops the run.
vok_situation_materiau& vok_pt_situation_materiau(zal_vector_element& vector_element);

/// The first situation of `label_situation` in `situations`, or null.
vok_situation_materiau* vok_pt_situation_materiau_label(zal_vector& situations,
                                                        std::string_view label_situation);

/// The default weighting of the effort part `label_effort` ("G1", "G2", "P1", "P2", "Q1"
/// or "Q2") at a limit state of a situation; the same in every situation. A mechanical
/// limit state, or another label, is a broken invariant (stop).
double vok_get_ponderation_efforts_defaut(std::string_view label_etat_limite,
                                          std::string_view label_situation,
                                          std::string_view label_effort);

/// The weighting a load set gives for the effort part at that limit state and situation,
/// unchanged (the not-set double when it gives none). Another effort label is a broken
/// invariant (stop).
double vok_get_ponderation_efforts_surcharges(const vok_ponderations_gpq12& ponderation_gpq12,
                                              std::string_view label_etat_limite,
                                              std::string_view label_situation,
                                              std::string_view label_effort);
