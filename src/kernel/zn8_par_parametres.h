#pragma once
// Kernel constants and numerical parameters.
//
// The named constants parameterise the kernel's interface (zone, hole and deformation
// types, flags, reserved numbers, law types); the numerical parameters (tolerances,
// iteration limits, cost weights, trace settings) are module state with fixed defaults,
// held in the kernel's state object (zn8_noyau.h).

#include <string>

// Zone types.
constexpr int zn8_par_sans_type = 1000;
constexpr int zn8_par_contour = 1001;
constexpr int zn8_par_trame = 1002;
constexpr int zn8_par_profil = 1003;
constexpr int zn8_par_semis = 1004;

// Hole types of a law: what a profile or scatter zone of the law takes out of its mother.
constexpr int zn8_par_encombrement = 2000;
constexpr int zn8_par_materiau = 2001;
constexpr int zn8_par_sans_trou = 2002;
constexpr int zn8_par_brut = 2003;

// Kinds of the imposed deformation of a zone.
constexpr int zn8_par_def_initiale = -1328;
constexpr int zn8_par_def_finale = 1328;

// Flags.
constexpr bool zn8_par_cumul_oui = true;
constexpr bool zn8_par_cumul_non = false;
constexpr bool zn8_par_avec_bornes = true;
constexpr bool zn8_par_sans_bornes = false;
constexpr bool zn8_par_avec_filles = true;
constexpr bool zn8_par_sans_filles = false;

// Preferred base of the design.
constexpr int zn8_par_base_preferentielle_reduite = 1;
constexpr int zn8_par_base_preferentielle_complete = 2;

// Reserved numbers: -2^25 and small offsets from it.
constexpr int zn8_par_sans_numero = -33554432;
constexpr int zn8_par_sans_mere = -33554430;
constexpr int zn8_par_sans_materiau = -33554428;
constexpr int zn8_par_etat_tampon = -33554424;
constexpr int zn8_par_etat_lim_brut = -33554416;

/// A strain bound (or a stress limit given to a builder) equal to this means no bound.
constexpr double zn8_par_sans_limite = 33554432.0;
constexpr int zn8_par_nb_max_iterations_fluage = 10;
/// The least norm of efforts (N, My, Mz), other than zero, whose equilibrium the kernel decides
/// (MN and MN.m): about the square root of the least normal double. The accepted residual is
/// built on the squared norm; below, that square loses its digits, then vanishes.
constexpr double zn8_par_norme_efforts_min = 1.5e-154;
/// Where efforts lie against the scale on which the kernel decides: within it, beyond its
/// upper end (a squared norm that overflows, or not a number) or under its lower end (a norm
/// other than zero under `zn8_par_norme_efforts_min`).
enum class zn8_echelle_efforts { dedans, au_dessus, au_dessous };
constexpr const char* zn8_par_version = "ZN8 : V 1.02 - 05 / 2006";

// Law types of the builders.
constexpr int loi_par_nulle = 10000;
constexpr int loi_par_lineaire = 10010;
constexpr int loi_par_traction_nulle = 10020;
constexpr int loi_par_compression_nulle = 10030;

// Defaults of the numerical parameters.
constexpr double g_precis_symetrie_ini = 0.01;
constexpr double g_precis_efforts_ini = 1e-5;
constexpr double g_precis_deforms_ini = 1e-5;
constexpr double g_precis_acier_ini = 1e-5;
constexpr int g_max_iter_ini = 200;
constexpr double g_deform_max_ini = 1.0;
constexpr double g_cout_oy_ini = 0.9;
constexpr double g_cout_oz_ini = 0.9;
constexpr bool g_sym_auto_ini = false;
constexpr int g_max_nb_homothetie = 6;
constexpr double g_coeff_homothetie = 1.25;

/// The numerical parameters read by the kernel's algorithms.
struct zn8_parametres {
  double zn8_par_precis_symetrie = g_precis_symetrie_ini;
  double zn8_par_precis_efforts = g_precis_efforts_ini;
  double zn8_par_precis_deforms = g_precis_deforms_ini;
  double zn8_par_precis_acier = g_precis_acier_ini;
  int zn8_par_max_nb_homothetie = g_max_nb_homothetie;
  int zn8_par_max_iter = g_max_iter_ini;
  double zn8_par_deform_max = g_deform_max_ini;
  double zn8_par_cout_oz = g_cout_oz_ini;
  double zn8_par_cout_oy = g_cout_oy_ini;
  double zn8_par_coeff_homothetie = g_coeff_homothetie;
  bool zn8_par_ecraser_permis = false;
  bool zn8_par_sym_auto = g_sym_auto_ini;
  int zn8_par_unite_trace_optimisation = 0;        // 0: no trace file open
  std::string zn8_par_fichier_trace_optimisation;  // never cut
  bool zn8_par_trace_equilibre = false;
};

/// The kernel's parameters (a part of the kernel's state object).
zn8_parametres& zn8_par();

/// Restores the defaults of the tolerances, iteration limit, largest deformation, costs,
/// symmetry rule and overwrite permission; leaves the creep scaling and the trace settings.
void par_renitialiser();
