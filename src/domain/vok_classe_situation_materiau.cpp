/*
 * Holds the limit states of a design situation as numbered kernel laws, converts situation labels
 * to codes and back, and looks up effort weightings. The situation code links these parts: it
 * enters each law number and also selects a plane of the load-set weighting array. It must
 * therefore be set before the first limit state is added. Labels are resolved through fixed tables
 * whose order defines the codes, and an unknown situation or effort label stops the run.
 */
#include "domain/vok_classe_situation_materiau.h"

#include <typeinfo>

#include "base/ligne_libre.h"
#include "base/unites.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilitaires.h"
#include "report/utl_02_ecriture_resu.h"

// Each step runs only while `erco` is false, so a repeated or unreadable title leaves the stored
// one as it was. The repetition check works on the title already held, without a separate mark.
void vok_situation_materiau::decoder_titre_situation(bool& erco) {
  vok_non_repetition_chaine("TITR", get_titre_situation(), erco);
  std::string titre;
  if (!erco) vok_decoder_titre(titre, erco);
  if (!erco) set_titre_situation(titre);
}

namespace {

// The position plus one is the situation code, so "CONSTRUCTION" at index 2 has code 3. Reordering
// the entries would change the kernel law numbers and the planes of the load-set weightings.
constexpr std::array<std::string_view, 5> loc_labels_situations = {
    "EXPLOITATION_SERVICE", "EXPLOITATION_INFINIE", "CONSTRUCTION", "ACCIDENT", "SEISME"};

// The default weightings of one limit state, in the order G1, G2, P1, P2, Q1, Q2; the
// decimal ones are single-precision constants.
using loc_ponderations = std::array<double, 6>;
// `double(1.05f)` is about 5e-8 below 1.05; replacing it with a double literal would slightly
// change every result weighted by it.
constexpr loc_ponderations loc_ponderations_els = {double(1.05f), double(0.95f), double(1.1f),
                                                   double(0.9f),  1.0,           0.0};
// The G1 value equals 1.35 x 1.05 but is written out, so a change to either factor has to be
// carried over by hand.
constexpr loc_ponderations loc_ponderations_elu_durable = {
    double(1.4175f), double(0.95f), 1.0, 1.0, double(1.35f), 0.0};
constexpr loc_ponderations loc_ponderations_elu_accident = {1.0, 1.0, 1.0, 1.0, 1.0, 0.0};

// The position of an effort label in the order G1, G2, P1, P2, Q1, Q2; -1 for another.
int loc_rang_effort(std::string_view label_effort) {
  // This order serves two layouts: the rank indexes the default tables directly, and its quotient
  // and remainder by 2 give the kind and number in the load-set array.
  constexpr std::array<std::string_view, 6> labels = {"G1", "G2", "P1", "P2", "Q1", "Q2"};
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (label_effort == labels[i]) return static_cast<int>(i);
  return -1;
}

}  // namespace

// A local array of doubles starts with indeterminate values, so all 5 x 11 x 3 x 2 = 330 entries
// are filled explicitly.
vok_ponderations_gpq12 vok_ponderations_non_renseignees() {
  vok_ponderations_gpq12 p;
  for (auto& situation : p)
    for (auto& etat : situation)
      for (auto& nature : etat) nature.fill(vok_nr_double);
  return p;
}

void vok_situation_materiau::ajouter_etat_limite(int& no_etat_limite_zn8,
                                                 std::string_view label_etat_limite) {
  vok_etat_limite etat;
  etat.m_type_etat_limite = vok_conversion_en_type_etat_limite(label_etat_limite);
  // Limit-state code 11 in situation 4 gives law number 4011. The limit-state codes stay far below
  // 1000, so two situations of one material cannot share a number.
  etat.m_numero_etat_limite_zn8 = etat.m_type_etat_limite + 1000 * get_type_situation_projet();
  etat.m_label_etat_limite = cadrer(label_etat_limite, 32);
  no_etat_limite_zn8 = etat.m_numero_etat_limite_zn8;
  m_les_etats_limites.ajouter(etat);
}

bool vok_situation_materiau::existe_etat_limite(std::string_view label_etat_limite) const {
  // The lookup yields an element numbered 0 for an absent label. No stored limit state can have
  // that number, since its situation code contributes at least 1000.
  return get_etat_limite(m_les_etats_limites, label_etat_limite).m_numero_etat_limite_zn8 != 0;
}

int vok_situation_materiau::get_numero_etat_limite_zn8(std::string_view label_etat_limite) const {
  const int numero = get_etat_limite(m_les_etats_limites, label_etat_limite).m_numero_etat_limite_zn8;
  vok_assert(numero != 0, "Get_Numero_etat_limite_ZN8 : Cas impossible");
  return numero;
}

vok_etat_limite vok_situation_materiau::get_etat_limite_situation(int numero) const {
  return *m_les_etats_limites.copier<vok_etat_limite>(numero);
}

void vok_situation_materiau::editer_titre_situation() const {
  utl_02_ecrire_titre("Situation : " + cadrer(get_label_situation(), 32), 3);
}

void vok_situation_materiau::editer_etats_limites() const {
  for (int i = 1; i <= nb_etat_limite_situation(); ++i) {
    const vok_etat_limite etat = get_etat_limite_situation(i);
    // The skip comes before the list is opened, so each `utl_02_debut_puce` keeps its matching
    // `utl_02_fin_puce`.
    if (etat.m_label_etat_limite.starts_with("MECA")) continue;
    utl_02_ecrire_titre("Etat limite : " + cadrer(etat.m_label_etat_limite, 32), 4);
    utl_02_debut_puce();
    vok_editer_loi_etat_limite(get_numero_materiau_zn8(), etat.m_numero_etat_limite_zn8);
    utl_02_fin_puce();
  }
}

int vok_conversion_en_type_situation(std::string_view label_situation) {
  for (std::size_t i = 0; i < loc_labels_situations.size(); ++i)
    if (egal_blancs(label_situation, loc_labels_situations[i])) return static_cast<int>(i) + 1;
  ecrire_ligne_libre(unite_console, ligne_libre() << "label_situation: " << label_situation);
  vok_assert(false, " Vok_Conversion_en_type_situation : Cas impossible");
  return vok_nr_integer;
}

std::string vok_conversion_en_label_situation(int type_situation) {
  vok_assert(type_situation >= 1 && type_situation <= 5,
             "Vok_Conversion_en_label_situation : Cas impossible");
  return cadrer(loc_labels_situations[static_cast<std::size_t>(type_situation - 1)], 32);
}

vok_situation_materiau& vok_pt_situation_materiau(zal_vector_element& vector_element) {
  // Casting the pointer rather than the reference gives null for another class instead of
  // throwing, so the mismatch is reported by the assertion below.
  auto* situation = dynamic_cast<vok_situation_materiau*>(&vector_element);
  vok_assert(situation != nullptr, "Vok_Pt_Situation_materiau : Cas impossible");
  return *situation;
}

// The result points to the element held by the list, so changes made through it affect the
// material's own situation. An empty list gives null, which callers must test.
vok_situation_materiau* vok_pt_situation_materiau_label(zal_vector& situations,
                                                        std::string_view label_situation) {
  for (int i = 1; i <= situations.nombre(); ++i) {
    vok_situation_materiau& situation = vok_pt_situation_materiau(situations.pointer(i));
    if (egal_blancs(situation.get_label_situation(), label_situation)) return &situation;
  }
  return nullptr;
}

double vok_get_ponderation_efforts_defaut(std::string_view label_etat_limite,
                                          std::string_view label_situation,
                                          std::string_view label_effort) {
  vok_assert(label_effort.size() == 2, "Vok_Get_ponderation_efforts_defaut : cas impossible 0");
  // The returned code is dropped on purpose: the weightings do not depend on the situation, and
  // the call only makes an unknown label stop the run.
  vok_conversion_en_type_situation(label_situation);
  const int type_etat = vok_conversion_en_type_etat_limite(label_etat_limite);
  const loc_ponderations* ponderations = nullptr;
  // Codes 4 to 9 share one table, while 10 and 11 have their own. Codes 1 to 3 match no branch and
  // leave the pointer null, which the next test catches. For example, "P1" at code 7 has rank 2
  // and gets 1.1.
  if (type_etat >= 4 && type_etat <= 9)
    ponderations = &loc_ponderations_els;
  else if (type_etat == 11)
    ponderations = &loc_ponderations_elu_accident;
  else if (type_etat == 10)
    ponderations = &loc_ponderations_elu_durable;
  if (ponderations == nullptr) {
    ecrire_ligne_libre(unite_console, ligne_libre() << "label_etat_limite: " << label_etat_limite);
    vok_assert(false, " Vok_Get_ponderation_efforts_defaut : Cas impossible 2");
  }
  const int rang = loc_rang_effort(label_effort);
  if (rang < 0) {
    ecrire_ligne_libre(unite_console, ligne_libre() << "label_effort: " << label_effort);
    vok_assert(false, " Vok_Get_ponderation_efforts_defaut : Cas impossible 3");
  }
  return (*ponderations)[static_cast<std::size_t>(rang)];
}

double vok_get_ponderation_efforts_surcharges(const vok_ponderations_gpq12& ponderation_gpq12,
                                              std::string_view label_etat_limite,
                                              std::string_view label_situation,
                                              std::string_view label_effort) {
  vok_assert(label_effort.size() == 2, "Vok_Get_ponderation_efforts_surcharges : cas impossible 0");
  const int type_situation = vok_conversion_en_type_situation(label_situation);
  const int type_etat = vok_conversion_en_type_etat_limite(label_etat_limite);
  const int rang = loc_rang_effort(label_effort);
  if (rang < 0) {
    ecrire_ligne_libre(unite_console, ligne_libre() << "label_effort: " << label_effort);
    vok_assert(false, " Vok_Get_ponderation_efforts_surcharges : Cas impossible 2");
  }
  // For "P2" the rank is 3, so 3 / 2 = 1 selects kind P and 3 % 2 = 1 the second number; in
  // situation 4 at limit state 11 the entry read is [3][10][1][1]. These subscripts are not
  // bounds-checked, so they rely on the conversions returning codes within 1..5 and 1..11.
  return ponderation_gpq12[static_cast<std::size_t>(type_situation - 1)][static_cast<std::size_t>(
      type_etat - 1)][static_cast<std::size_t>(rang / 2)][static_cast<std::size_t>(rang % 2)];
}
