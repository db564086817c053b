#pragma once
// What the typed-shape decoders share: the reading of a shape block, the emission of
// the outline's numbered points and the creation of the hole of a hollow shape.
//
// A shape block is a list of dimension keywords, each followed by its value, ended by
// any word beginning "FIN_":
//
//   RECT HAUT 0.5 LARG 0.25 FIN_RECT
//
// Each keyword may be given once (synonyms share their value); a value failing its
// check on reading, an unknown word or a read error ends the block at once.

#include <initializer_list>
#include <string_view>

#include "section/vok_gestion_zone.h"

/// The check made on a dimension as it is read.
enum class vok_controle_dimension {
  positif,  ///< above 0
  devers    ///< below 25 in absolute value (a cross-fall in percent)
};

/// One dimension of a shape: the keywords that give it (four characters each,
/// separated by a blank: synonyms), where its value goes, and the message when the
/// value fails its check.
struct vok_dimension_forme {
  std::string_view mots;
  double& valeur;
  std::string_view message;
  vok_controle_dimension controle = vok_controle_dimension::positif;
};

/// Reads a shape block up to a word beginning "FIN_"; `nombre`, when given, receives
/// "NOMB" (an integer above 10). False after a command error.
bool vok_lire_bloc_forme(std::initializer_list<vok_dimension_forme> dimensions, int* nombre, bool& erco);

/// True when the value has been given.
inline bool vok_donne(double valeur) { return est_renseigne_double(valeur); }

/// The value, or 0 when it has not been given.
inline double vok_ou_zero(double valeur) { return vok_donne(valeur) ? valeur : 0.0; }

/// A shape that describes the outline of a contour only: a zone of another kind refuses
/// it, named by `mot`. False after a command error.
bool vok_contour_accepte(const vok_zone& zone, std::string_view mot, bool& erco);

/// The cheeks (haunches "H_JO", "L_JO") of a shape: once either is given (the width alone
/// only while no error is pending), both are required. True when both are given and no
/// error is pending, so that the shape can check them against its other dimensions.
bool vok_joues_donnees(double hj, double lj, bool& erco);

/// Appends the point (y, z) to the zone with the section's next generated number and
/// next kernel number, without duplicate check (two corners of a shape may coincide).
void vok_emettre_point_forme(vok_zone& zone, double y, double z);

/// Creates the hole "<zone>_E" of a hollow shape (none while `erco` is set); null when
/// it could not be created.
vok_zone* vok_creer_evidement_forme(vok_zone& zone, bool& erco);
