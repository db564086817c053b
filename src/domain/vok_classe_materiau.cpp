/*
 * Keeps the design situations of a material and answers questions about them by label or by code,
 * and holds the helpers that read and check the situation type in a command block. A new situation
 * is appended first, then identified from the material, then decoded in place, and the search for
 * repeated codes comes last. Errors in the commands travel through `erco`, while a broken
 * invariant stops the run through vok_assert.
 */
#include "domain/vok_classe_materiau.h"

#include "domain/vok_mots_valeur.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilitaires.h"
#include "report/utl_02_ecriture_resu.h"

const std::array<std::string, 5> vok_par_type_loi_materiau = {
    cadrer("LINEAIRE", 18), cadrer("BILINEAIRE", 18), cadrer("PARABOLE", 18),
    cadrer("PLASTIQUE PARFAITE", 18), cadrer("LINEAIRE EQUIVALE.", 18)};

const std::array<std::string, 3> vok_par_zone_section = {cadrer("NORMALE", 12), cadrer("PIEU", 12),
                                                         cadrer("CAISSON", 12)};

void vok_materiau::ajouter_situation_materiau(const vok_situation_materiau& situation) {
  m_les_situations.ajouter(situation);
}

bool vok_materiau::existe_etat_limite_situation_materiau(std::string_view label_situation,
                                                         std::string_view label_etat_limite) {
  // The pointer can be null, so the test below must come before the call on the situation.
  const vok_situation_materiau* situation = get_pt_situation_materiau(label_situation);
  return situation != nullptr && situation->existe_etat_limite(label_etat_limite);
}

void vok_materiau::decoder_titre_materiau(bool& erco) {
  // The title already held is checked before the new one is read, and the new one is stored after
  // a read without error: a failed read leaves the former title in place.
  vok_non_repetition_chaine("TITR", get_titre_materiau(), erco);
  std::string titre;
  if (!erco) vok_decoder_titre(titre, erco);
  if (!erco) set_titre_materiau(titre);
}

bool vok_materiau::existe_label_situation_materiau(std::string_view label_situation) {
  return get_pt_situation_materiau(label_situation) != nullptr;
}

// Searches by code without changing the list; vok_completer_situations relies on it to build just
// the situations that a block left out.
bool vok_materiau::existe_type_situation_materiau(int type_situation) const {
  for (int i = 1; i <= m_les_situations.nombre(); ++i)
    if (m_les_situations.consulter<vok_situation_materiau>(i).get_type_situation_projet() ==
        type_situation)
      return true;
  return false;
}

void vok_materiau::controle_situations_materiau(bool& erco) const {
  erco = false;
  const int n = m_les_situations.nombre();
  for (int i = 1; i <= n; ++i) {
    const int type_i = m_les_situations.consulter<vok_situation_materiau>(i).get_type_situation_projet();
    // Starting at i + 1 takes a pair once and keeps a situation from being compared with itself.
    // Three situations of one code give three messages: 1-2, 1-3 and 2-3.
    for (int j = i + 1; j <= n; ++j) {
      if (m_les_situations.consulter<vok_situation_materiau>(j).get_type_situation_projet() != type_i)
        continue;
      vok_erreur_commande(
          "Repetition de la situation de projet" + vok_conversion_en_label_situation(type_i), erco);
    }
  }
}

void vok_materiau::identifier_situation(vok_situation_materiau& situation) const {
  situation.set_titre_materiau(get_titre_materiau());
  situation.set_nom_materiau(get_nom_materiau());
  situation.set_numero_materiau_zn8(get_numero_materiau_zn8());
  // The count is the order of `situation` because it is already in the list; called before the
  // append, this would give the number of the one before it.
  situation.set_numero_ordre_situation(m_les_situations.nombre());
}

vok_situation_materiau& vok_materiau::pointer_situation_materiau_dernier() {
  return vok_pt_situation_materiau(m_les_situations.pointer_dernier());
}

// Gives a pointer into the material's own list, so changes made through it stay in the material.
// This is why the label queries built on it are not const.
vok_situation_materiau* vok_materiau::get_pt_situation_materiau(std::string_view label_situation) {
  return vok_pt_situation_materiau_label(m_les_situations, label_situation);
}

vok_materiau& vok_pt_materiau(zal_vector_element& vector_element) {
  auto* materiau = dynamic_cast<vok_materiau*>(&vector_element);
  vok_assert(materiau != nullptr, "Vok_Pt_Materiau : Cas impossible");
  return *materiau;
}

// When two materials share a name, the first in list order is the one found.
vok_materiau* get_pt_materiau_nom(zal_vector& materiaux, std::string_view nom_materiau) {
  for (int i = 1; i <= materiaux.nombre(); ++i) {
    vok_materiau& materiau = vok_pt_materiau(materiaux.pointer(i));
    if (egal_blancs(materiau.get_nom_materiau(), nom_materiau)) return &materiau;
  }
  return nullptr;
}

void vok_materiau::editer_titre_materiau() const {
  utl_02_ecrire_titre(
      "Materiau : " + cadrer(get_nom_materiau(), 32) + " - " + cadrer(get_titre_materiau(), 80), 2);
}

void vok_materiau::editer_situations_materiau() {
  for (int i = 1; i <= m_les_situations.nombre(); ++i)
    vok_pt_situation_materiau(m_les_situations.pointer(i)).editer_situation();
}

int vok_lire_type_situation(vok_materiau& materiau, const std::string& mot, bool& erco) {
  // Any word other than CONS and ACCI starts as 5, which is right for SEIS; for EXPL the value is
  // replaced below by the code of the word that follows.
  int type = mot == "CONS" ? 3 : mot == "ACCI" ? 4 : 5;
  if (mot == "EXPL") {
    if (erco) return 0;
    type = vok_lire_code_mot(std::array<std::string_view, 2>{"SERV", "INFI"}, erco);
    if (erco) return 0;
  }
  if (materiau.existe_label_situation_materiau(vok_conversion_en_label_situation(type)))
    vok_erreur_commande("Situation deja definie", erco);
  // A situation already defined still returns its code, so the caller must look at `erco` and not
  // at a result of 0 to know that the word was refused.
  return type;
}

// A type word in the wrong place is still recognised: the result stays true and the misplacement
// shows in `erco` alone.
bool vok_mot_type_situation(const std::string& mot, int numero_mot, bool& erco) {
  const bool type_situation = mot == "EXPL" || mot == "CONS" || mot == "ACCI" || mot == "SEIS";
  if (type_situation && numero_mot != 1) vok_erreur_commande("situation incorrectement definie", erco);
  return type_situation;
}

void vok_controler_type_situation_avant_parametres(const vok_situation_materiau& s, bool& erco) {
  // The message is cut in two literals after \xE9 because a hexadecimal escape takes every hex
  // digit that follows, and the f of "finir" is one.
  if (!est_renseigne_integer(s.get_type_situation_projet()))
    vok_erreur_commande(
        "La Situation de projet doit etre renseignee avant de d\xE9"
        "finir les parametres avances",
        erco);
}
