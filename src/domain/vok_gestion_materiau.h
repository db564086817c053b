#pragma once
// The run's materials: the "MATE" command, the "EDIT" "MATE" report and the look-ups
// by name that the other commands use.
//
// "MATE" reads the kind word ("ACIE", "BETO", "CHAR", "PREC", "SPEC", on its first four
// characters) and the material's name (32 characters, a longer one cut), registers a
// material of that kind at the end of the run's list, gives it its kernel material
// number (its 1-based position) and its empty situation list, and hands the rest of the
// block to the kind's decoder. Materials are never removed: a reference returned by a
// look-up stays valid for the rest of the run.

#include <string_view>

#include "container/zal_vector.h"
#include "domain/vok_classe_materiau.h"
#include "domain/vok_classe_situation_materiau.h"

/// The materials of the run (one set for the run).
struct vok_gestion_materiau_etat {
  zal_vector vok_mod_les_materiaux;  ///< every material, in input order
  bool premier_materiau = true;      ///< no "MATE" command read yet: the list is not created
};

/// The materials of the run.
vok_gestion_materiau_etat& vok_gestion_materiau();

/// Forgets every material (tests).
void vok_gestion_materiau_reinitialiser();

/// Decodes one "MATE" command whose word has been read. A kind word that selects no kind,
/// or a name already defined, is a command error (`erco` set); so is any error of the
/// kind's block.
void vok_decoder_creer_materiau(bool& erco);

/// Reads the name after "EDIT" "MATE" and has that material, or every material when the
/// name begins "TOUS", write itself to the note. An unknown name is a command error.
void vok_editer_materiaux(bool& erco);

/// The material named `nom_materiau`, in place; an unknown name is a broken invariant (stop).
vok_materiau& vok_get_pt_materiau(std::string_view nom_materiau);

/// The type code of the material, or 2147483647 when no material has that name.
int vok_type_materiau(std::string_view nom_materiau);

/// The kernel material number, or 2147483647 when no material has that name.
int vok_get_materiau_numero_zn8(std::string_view nom_materiau);

/// The situation of that label of the material, in place; a missing material or
/// situation is a broken invariant (stop).
vok_situation_materiau& vok_get_pt_situation_materiau(std::string_view nom_materiau,
                                                      std::string_view label_situation);

/// The kernel law number of a limit state of a situation of the material; a missing
/// material, situation or limit state is a broken invariant (stop).
int vok_get_no_etat_limite_zn8_materiau(std::string_view nom_materiau, std::string_view label_situation,
                                        std::string_view label_etat_limite);

/// True when the material (which must exist) has a situation of that label.
bool vok_existe_situation_materiau(std::string_view nom_materiau, std::string_view label_situation);

/// True when the material (which must exist) has that situation holding that limit state.
bool vok_existe_etat_limite_materiau(std::string_view nom_materiau, std::string_view label_situation,
                                     std::string_view label_etat_limite);
