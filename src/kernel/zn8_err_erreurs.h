#pragma once
// Kernel errors: the two-integer status, the numbered codes with their symbolic names,
// and the error record of the current operation.
//
// Every interface operation of the kernel ends with a status (code, detail), code 0 for
// success. A failure is recorded by every layer it passes through, innermost first, each
// under its own procedure name, so that after an operation the record holds the road of
// its failure. In the stop-on-error mode that the main program switches on, a failure
// that the calling layer does not handle itself ends the run on the spot.

#include <array>
#include <string>
#include <string_view>

/// Status of a kernel operation: [0] the code (0 for success), [1] a detail.
using zn8_statut = std::array<int, 2>;

// Codes, by families of thousands.
constexpr int err_interne = 40000;
constexpr int err_alloc = 40010;
constexpr int err_dimen = 40020;
constexpr int err_fichier_trace = 40030;
constexpr int err_dim_tab = 42000;
constexpr int err_dim_deform = 42010;
constexpr int err_dim_effort = 42020;
constexpr int err_nbre_int_loi = 43000;
constexpr int err_degre_loi = 43010;
constexpr int err_def_loi = 43020;
constexpr int err_type_trou = 43030;
constexpr int err_bornes_loi = 43040;
constexpr int err_loi_existe = 43050;
constexpr int err_non_loi = 43060;
constexpr int err_point_existe = 44000;
constexpr int err_non_point = 44010;
constexpr int err_type_zone = 45000;
constexpr int err_dim_liste_pts = 45010;
constexpr int err_num_mere = 45020;
constexpr int err_matiere = 45030;
constexpr int err_encombrement = 45040;
constexpr int err_remplissage = 45050;
constexpr int err_type_deform = 45060;
constexpr int err_zone_existe = 45070;
constexpr int err_non_zone = 45080;
constexpr int err_fluage = 45090;
constexpr int err_etat_existe = 46000;
constexpr int err_non_etat = 46010;
constexpr int err_non_mere = 47000;
constexpr int err_mere_inactive = 47010;
constexpr int err_heritage = 47020;
constexpr int err_sect_existe = 47030;
constexpr int err_non_section = 47040;
constexpr int err_dim_liste_zones = 47050;
constexpr int err_non_epsilon = 48000;
constexpr int err_epsilon_min = 48010;
constexpr int err_epsilon_max = 48020;
constexpr int err_type_mere = 49000;
constexpr int err_epsilon_lim = 49010;
constexpr int err_equilibre = 49020;
constexpr int err_equilibre_fluage = 49030;
constexpr int err_nbre_pts_dgi = 50000;
constexpr int err_mat_plan = 50010;
constexpr int err_non_point_int = 50020;
constexpr int err_non_point_ext = 50030;
/// The domain of an interaction diagram is not empty but narrower, in a coordinate of its
/// plane, than the equilibrium resolves: a point or a segment.
constexpr int err_domaine_dgi_degenere = 50040;
/// The points of an interaction diagram do not go once around its interior point in order.
constexpr int err_ordre_pts_dgi = 50050;
/// The domain of an interaction diagram was not resolved: its centring's steps, refined
/// tenfold at each pass from the section's own scale, did not come down to the floor of its
/// efforts within the passes (efforts a vanishing part of what the section carries).
constexpr int err_domaine_dgi_hors_echelle = 50060;
constexpr int err_surface_zone = 53000;
constexpr int err_dim_aciers = 53010;
constexpr int err_echec_optim = 53020;
constexpr int err_e_sx_nul = 54000;
constexpr int err_k_min = 54010;
constexpr int err_pts_cable = 54020;
constexpr int err_non_loi_cable = 54030;
constexpr int err_module_cable = 54040;
constexpr int err_non_cable = 54050;
constexpr int err_cable_inactif = 54060;
constexpr int err_module = 55000;
constexpr int err_type_loi = 55010;
constexpr int err_limites_loi = 55020;
constexpr int err_contrainte = 55030;
constexpr int err_non_aff_bornes = 56000;
constexpr int err_calc_approx = 56010;
constexpr int err_loi_approx = 56020;
constexpr int err_int_max_approx = 56030;

/// Capacity of the error record: failures beyond it in one operation are not stored.
constexpr int glob_max_mess = 50;
/// Width at which procedure names are stored.
constexpr std::size_t zn8_err_lg_nom_proc = 31;

/// The error record: the failures of the current operation, innermost first.
struct zn8_err_enregistrement {
  std::array<std::string, glob_max_mess> glob_tab_noms_procs;  // stored on 31 characters
  std::array<int, glob_max_mess> glob_tab_num_erreurs{};
  int glob_nbre_messages = 0;
  bool glob_afficher_erreur_et_arreter = false;
};

/// Empties the record of the current operation (the entries stay, the count becomes 0).
void zn8_err_effacer();

/// Records the failure `ier_2` (non-zero code) under `nom_procedure`. Codes 40010 and
/// 40020 are returned to the caller as 40000. In the stop-on-error mode a failure outside
/// the pairs that callers handle writes two lines on standard output and ends the run
/// with status 1 (throws `arret_fatal`).
void err_traiter(std::string_view nom_procedure, zn8_statut& ier_2);

/// Sets the status (code, detail) and records it under `nom_procedure` (see `err_traiter`).
void err_echouer(std::string_view nom_procedure, int code, int detail, zn8_statut& ier_2);

/// Records a failure of an inner step once more under `nom_procedure`, the layer it passes
/// through; returns true when `ier_2` holds a failure, false (recording nothing) otherwise.
bool err_propager(std::string_view nom_procedure, zn8_statut& ier_2);

/// Entry `rang_message` (1 to 50) of the record: its stored procedure name (31
/// characters), the symbolic name of its code and, when `ier` is given, the code. A rank
/// outside 1 to 50 gives empty texts and code 0.
void zn8_err_consulter(int rang_message, std::string& nom_procedure, std::string& nom_erreur,
                       int* ier = nullptr);

/// Symbolic name of code `ier` ("ERR_NON_CONNUE" for an unnamed code, 40020 included).
std::string zn8_err_nom_erreur(int ier);

/// Number of failures recorded by the current operation (at most 50).
int zn8_err_nbre_messages();

/// Switches the stop-on-error mode on, for the rest of the run.
void zn8_err_afficher_erreur_et_arreter();
