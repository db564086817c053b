#pragma once
// The interaction-diagram command "INTE": the boundary of a section's resistance domain at
// one limit state, cut by a plane of the (N, My, Mz) space in which one component is held
// at a fixed value, drawn as an SVG chart embedded in the HTML note with a table of its
// 100 points.
//
//   INTE D1 SECT S1
//     TITR 'Diagramme'                 title (default built from the plane)
//     DEFO BORN | NON_                 strain bounds of the laws enforced (default) or not
//     ETAT ELU DURA                    limit state (default ELU_DURABLE)
//     FIXE N | MY | MZ value           fixed component, MN or MN.m (default Mz = 0)
//     SITU [EXPL] SERV|INFI|ACCI|CONS|SEIS   design situation (default EXPLOITATION_SERVICE)
//   FIN_INTE
//
// The cables take no part; efforts are in the frame of the gross section's centre of
// gravity and principal axes, N in MN (compression positive), My and Mz in MN.m.
//
// The plane, the drawing file and the value table are shared with the diagram drawn
// inside a verification (`vok_afficher_interactions`).

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/zn8_diagramme.h"
#include "kernel/zn8_err_erreurs.h"
#include "numerics/matrice.h"

/// The unit on which a diagram's drawing is written.
constexpr int unite_dessin_interaction = 11;
/// Points of the boundary that the kernel finds for one diagram.
constexpr int nb_points_interaction = 100;

/// The state that the command keeps for the run.
struct vok_gestion_interactions_etat {
  int mod_glo_no_diagramme = 0;  ///< running number of the drawn diagrams of "INTE"
};

/// The state of the command (one for the run).
vok_gestion_interactions_etat& vok_gestion_interactions();

/// Puts the running number back to 0 (start of a run, tests).
void vok_gestion_interactions_reinitialiser();

/// A plane of the effort space: row 1 of `matrice` gives the abscissa, row 2 the ordinate,
/// row 3 the fixed component (coefficients of N, My, Mz); `ieff_y` and `ieff_z` are the
/// positions (0 = N, 1 = My, 2 = Mz) of the abscissa and ordinate in an effort triple.
struct vok_plan_interaction {
  matrice matrice_plan;
  std::string label_abscisse;
  std::string label_ordonnee;
  int ieff_y = 1;
  int ieff_z = 0;
};

/// The plane in which `composante` ("N", "MY" or "MZ", trailing blanks ignored) is fixed;
/// false for any other word (the plane is then left empty).
bool vok_plan_interaction_composante(std::string_view composante, vok_plan_interaction& plan);

/// The fixed value as it stands in a file name: rounded to the nearest integer, halves
/// away from zero, in plain digits with a minus sign when negative ("-101", "3", "0").
std::string vok_texte_valeur_fixee_fichier(double valeur_fixee);

/// True when `stem` is non-empty and holds only letters, digits, "_", "-" and ".": such
/// a name stays inside the drawing folder.
bool vok_est_nom_fichier_sur(std::string_view stem);

/// The file and the HTML link of drawing `numero` of stem `stem`.
struct vok_fichier_dessin {
  std::filesystem::path fichier;  ///< in the drawing folder: <stem>_<numero>.svg
  std::string
      lien;  ///< as the HTML note links it: Svg_<root>/<stem>_<numero>.svg, the folder percent-encoded
};

/// The drawing file of `stem` (checked by `vok_est_nom_fichier_sur`, a broken invariant
/// otherwise) with the running number `numero`.
vok_fichier_dessin vok_nom_fichier_dessin_interaction(std::string_view stem, int numero);

/// Writes the level-4 title "Tableau des valeurs" and the table of the 100 points of
/// `xy_points` (2 x 100): a header row of the two labels, then one row per point, titled
/// `titre`. A diagram in several pieces (`suivants`, the pieces after the first, in the
/// order of their N) has one such table a piece, each under the level-4 title "Tableau des
/// valeurs - morceau k".
void vok_editer_tableau_valeurs(const matrice& xy_points, std::string_view label_abscisse,
                                std::string_view label_ordonnee, std::string_view titre,
                                const std::vector<matrice>& suivants = {});

/// Draws each piece of `suivants` on the open chart as a closed curve of the colour of the
/// chart's first curve, so that a diagram in several pieces shows each as its own curve and
/// none across the gaps between them.
void vok_dessiner_morceaux_suivants(const std::vector<matrice>& suivants);

/// The bullet of a diagram in several pieces (`premier`, then `suivants` in the order of their
/// N; N is the coordinate `rang_n` of their points, 0 the abscissa and 1 the ordinate): the
/// count of pieces and the range of N of each, and that no effort between them is carried.
std::string vok_texte_morceaux(const matrice& premier, const std::vector<matrice>& suivants, int rang_n);

/// Why the kernel drew no diagram, read from its status `ier_2` (not (0, 0)) and its error
/// record: `vide` when no state of the section carries the fixed value, or when its domain
/// is reduced to a point or a segment (`motif` then says so); otherwise the diagram could
/// not be built and `motif` says what failed. A domain below the scale the diagram resolves
/// is told by the scale of the search, `echelle`: the efforts at its interior point beside
/// the section's greatest normal force, and its floor beside the finest steps reached. An
/// empty diagram whose fixed value lies beyond the greatest (least) value of the fixed
/// component `composante` that the section carries names both, when the kernel gives it in
/// `echelle`.
struct vok_diagramme_non_trace {
  bool vide = true;
  std::string motif;
};
vok_diagramme_non_trace vok_diagramme_non_trace_lire(const zn8_statut& ier_2,
                                                     const zn8_echelle_diagramme& echelle = {},
                                                     std::string_view composante = {});

/// Reads one "INTE" block up to "FIN_INTE" and draws its diagram; returns with `erco` set
/// after a command error (nothing of the diagram is then written).
void vok_traiter_interactions(bool& erco);
