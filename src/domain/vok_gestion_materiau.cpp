/*
 * Keeps the run's materials in one list and serves them by name. Decoding picks a material and
 * situation type from the kind word, adds the material to the list, then lets its own virtual
 * decoder read the rest of the block. Every look-up goes through one search by name and differs in
 * its answer to an unknown name: a command error for user input, a sentinel for the type and
 * number queries, a stop for the others. The list is created by the first decoding, and the kernel
 * number of a material is its position in that list.
 */
#include "domain/vok_gestion_materiau.h"

#include <memory>
#include <string>

#include "base/chaines.h"
#include "domain/vok_gestion_acier_charpente.h"
#include "domain/vok_gestion_acier_ec.h"
#include "domain/vok_gestion_beton_ec.h"
#include "domain/vok_gestion_materiau_generique.h"
#include "domain/vok_gestion_precontrainte_ec.h"
#include "driver/vok_erreurs.h"
#include "reader/and_lire.h"

namespace {

// A fresh material of a kind, the mould of its situation list, and the type code the
// registry sets (none for concrete: its block tells reinforced from prestressed).
struct loc_genre {
  // Both objects belong to this local holder and are released when decoding returns, so later work
  // must use the list's own element and not these.
  std::unique_ptr<vok_materiau> materiau;
  std::unique_ptr<vok_situation_materiau> situation;
  int type_materiau = vok_nr_integer;
};

// M and S must derive from vok_materiau and vok_situation_materiau and be default-constructible,
// or the conversion to the base pointers does not compile.
template <class M, class S>
loc_genre loc_creer_genre(int type_materiau) {
  return {std::make_unique<M>(), std::make_unique<S>(), type_materiau};
}

// The kind selected by the four-character word; none for another word.
bool loc_selectionner_genre(std::string_view mot, loc_genre& genre) {
  // Words are compared whole and in upper case; the caller has already read them on four
  // characters. On false, genre is left as it was, with null pointers for a fresh one.
  if (mot == "ACIE")
    genre = loc_creer_genre<vok_materiau_acier_ec, vok_situation_acier_ec>(3);
  else if (mot == "BETO")
    genre = loc_creer_genre<vok_materiau_beton_ec, vok_situation_beton_ec>(vok_nr_integer);
  else if (mot == "CHAR")
    genre = loc_creer_genre<vok_materiau_acier_charpente, vok_situation_acier_charpente>(6);
  else if (mot == "PREC")
    genre = loc_creer_genre<vok_materiau_precontrainte_ec, vok_situation_precontrainte_ec>(4);
  else if (mot == "SPEC")
    genre = loc_creer_genre<vok_materiau_generique, vok_situation_materiau_generique>(5);
  else
    return false;
  return true;
}

// Null when no material has that name; each caller decides what that means.
vok_materiau* loc_trouver(std::string_view nom_materiau) {
  return get_pt_materiau_nom(vok_gestion_materiau().vok_mod_les_materiaux, nom_materiau);
}

}  // namespace

// One object for the whole run, constructed on the first call.
vok_gestion_materiau_etat& vok_gestion_materiau() {
  static vok_gestion_materiau_etat etat;
  return etat;
}

// The flag returns to true with the empty list, so the next "MATE" creates the list again.
// References obtained earlier must not be used after this.
void vok_gestion_materiau_reinitialiser() { vok_gestion_materiau() = vok_gestion_materiau_etat{}; }

void vok_decoder_creer_materiau(bool& erco) {
  vok_gestion_materiau_etat& g = vok_gestion_materiau();
  // Done before anything is read, so the list exists even when this first command turns out to be
  // wrong.
  if (g.premier_materiau) {
    g.vok_mod_les_materiaux.creer("Vok_Mod_Les_materiaux", vok_materiau_beton_ec{}, 10, true);
    g.premier_materiau = false;
  }
  std::string mot;
  and_lire_deb_nom(mot, 4, erco);
  if (erco) return;
  loc_genre genre;
  if (!loc_selectionner_genre(mot, genre)) {
    vok_attribut_incorrect(mot, erco);
    return;
  }
  std::string nom;
  and_lire_deb_nom(nom, 32, erco);
  if (erco) return;
  // Checked before the addition, so a duplicate leaves the list and its numbering unchanged. Two
  // names that share their first 32 characters count as the same one.
  vok_assert_commande(loc_trouver(nom) == nullptr, " Materiau deja defini : " + nom, erco);
  if (erco) return;

  // From here on the settings go to the element held by the list, fetched back with
  // pointer_dernier, and not to the mould.
  g.vok_mod_les_materiaux.ajouter(*genre.materiau);
  vok_materiau& materiau = vok_pt_materiau(g.vok_mod_les_materiaux.pointer_dernier());
  materiau.m_les_situations.creer(nom + "_m_les_situations", *genre.situation);
  materiau.set_nom_materiau(nom);
  // For concrete the sentinel means that no code is set here; its block decides it.
  if (genre.type_materiau != vok_nr_integer) materiau.set_type_materiau(genre.type_materiau);
  // Must follow the addition: the count then includes this material, so the first one gets 1.
  materiau.set_numero_materiau_zn8(g.vok_mod_les_materiaux.nombre());
  // Comes last because the block is decoded into a material that already has its name, number and
  // situation list. An error in the block sets erco but does not take the material out of the
  // list.
  materiau.decoder_materiau(erco);
}

void vok_editer_materiaux(bool& erco) {
  std::string nom;
  and_lire_nom(nom, 32, erco);
  if (erco) return;
  zal_vector& materiaux = vok_gestion_materiau().vok_mod_les_materiaux;
  // Tested before the search, so a name that starts with "TOUS" always means every material. With
  // an empty list nothing is written.
  if (nom.starts_with("TOUS")) {
    for (int i = 1; i <= materiaux.nombre(); ++i)
      vok_pt_materiau(materiaux.pointer(i)).editer_materiau();
    return;
  }
  vok_materiau* materiau = loc_trouver(nom);
  vok_assert_commande(materiau != nullptr, " Materiau non defini : " + nom, erco);
  // The command check reports through erco and returns, so the pointer still has to be tested
  // before use.
  if (materiau != nullptr) materiau->editer_materiau();
}

// For callers that know the material exists; the stop comes before the dereference.
vok_materiau& vok_get_pt_materiau(std::string_view nom_materiau) {
  vok_materiau* materiau = loc_trouver(nom_materiau);
  vok_assert(materiau != nullptr, "VOK_Get_pt_materiau: Cas impossible");
  return *materiau;
}

// Unlike vok_get_pt_materiau, an unknown name is a normal answer here, so callers must compare
// with vok_nr_integer before using the code.
int vok_type_materiau(std::string_view nom_materiau) {
  const vok_materiau* materiau = loc_trouver(nom_materiau);
  return materiau != nullptr ? materiau->get_type_materiau() : vok_nr_integer;
}

int vok_get_materiau_numero_zn8(std::string_view nom_materiau) {
  const vok_materiau* materiau = loc_trouver(nom_materiau);
  return materiau != nullptr ? materiau->get_numero_materiau_zn8() : vok_nr_integer;
}

vok_situation_materiau& vok_get_pt_situation_materiau(std::string_view nom_materiau,
                                                      std::string_view label_situation) {
  vok_situation_materiau* situation =
      vok_get_pt_materiau(nom_materiau).get_pt_situation_materiau(label_situation);
  vok_assert(situation != nullptr, "VOK_Get_pt_situation_materiau: Cas impossible 1");
  return *situation;
}

// Goes down from material to situation to limit state with a numbered message for the first two
// steps, so the message tells which one was missing.
int vok_get_no_etat_limite_zn8_materiau(std::string_view nom_materiau, std::string_view label_situation,
                                        std::string_view label_etat_limite) {
  vok_materiau* materiau = loc_trouver(nom_materiau);
  vok_assert(materiau != nullptr, " VOK_Get_no_etat_limite_zn8_materiau : Cas impossible 1");
  const vok_situation_materiau* situation = materiau->get_pt_situation_materiau(label_situation);
  vok_assert(situation != nullptr, " VOK_Get_no_etat_limite_zn8_materiau : Cas impossible 2");
  return situation->get_numero_etat_limite_zn8(label_etat_limite);
}

bool vok_existe_situation_materiau(std::string_view nom_materiau, std::string_view label_situation) {
  return vok_get_pt_materiau(nom_materiau).existe_label_situation_materiau(label_situation);
}

bool vok_existe_etat_limite_materiau(std::string_view nom_materiau, std::string_view label_situation,
                                     std::string_view label_etat_limite) {
  // An absent situation ends the query with false before the limit state is looked for; an unknown
  // material still stops the run inside this call.
  if (!vok_existe_situation_materiau(nom_materiau, label_situation)) return false;
  return vok_get_pt_materiau(nom_materiau)
      .existe_etat_limite_situation_materiau(label_situation, label_etat_limite);
}
