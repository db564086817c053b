#pragma once
// Law record: a stress-strain law as a piecewise polynomial of the strain, and the law
// registry keyed by (limit state, material).
//
// A law has n intervals; interval i starts at `epsilons[i]` and carries a polynomial of
// degree at most 3 in the absolute strain. The first interval extends below its start
// and the last one above, so a law is defined on the whole real line; the strain bounds
// `epsilon_min` and `epsilon_max` (33554432.0 meaning none) say where it is admissible.
// Intervals are numbered from 0 in the code; details of statuses and messages number
// them from 1.

#include <optional>
#include <span>
#include <vector>

#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_par_parametres.h"

/// Coefficient table of a law: powers 0 to degree (rows) by intervals (columns).
class zn8_coeffs {
 public:
  zn8_coeffs() = default;
  /// A table of zeros of `nb_puissances` rows and `nb_intervalles` columns.
  zn8_coeffs(int nb_puissances, int nb_intervalles);

  int nb_puissances() const { return nb_puissances_; }
  int nb_intervalles() const { return nb_intervalles_; }
  /// Coefficient of the power `k` of interval `i` (both from 0).
  double& operator()(int k, int i) { return valeurs_[indice(k, i)]; }
  double operator()(int k, int i) const { return valeurs_[indice(k, i)]; }
  /// The coefficients of interval `i`, in increasing powers.
  std::span<const double> colonne(int i) const {
    return std::span<const double>(valeurs_).subspan(indice(0, i), nb_puissances_);
  }
  bool operator==(const zn8_coeffs&) const = default;

 private:
  std::size_t indice(int k, int i) const {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(nb_puissances_) +
           static_cast<std::size_t>(k);
  }
  int nb_puissances_ = 0;
  int nb_intervalles_ = 0;
  std::vector<double> valeurs_;  // interval by interval
};

/// A law of one (material, limit state).
struct gbd_loi {
  int num_materiau = zn8_par_sans_numero;
  int num_etat_lim = zn8_par_sans_numero;
  std::vector<double> epsilons;  // interval starts; empty when the law has no tables
  zn8_coeffs coeffs;
  int type_trou = zn8_par_encombrement;
  double epsilon_min = zn8_par_sans_limite;
  double epsilon_max = zn8_par_sans_limite;
};

/// Builds `loi` from the tables (defaults for hole type and bounds). Failures, reported
/// as "GBD_LOI_Creer", leave `loi` without tables: (43000, 0) no interval; (43010, degree)
/// degree above 3; (42000, n) not one column per interval; (43020, j) starts 2 to n not
/// increasing, j the position of the smallest difference; (40010, 0) no storage.
void gbd_loi_creer(int num_materiau, int num_etat_lim, std::span<const double> epsilons,
                   const zn8_coeffs& coeffs, gbd_loi& loi, zn8_statut& ier_2);

/// Number of intervals, 0 for a law without tables.
int gbd_loi_nbre_interv(const gbd_loi& loi);

/// Degree of the polynomials, -1 for a law without tables.
int gbd_loi_degre(const gbd_loi& loi);

/// Sets both bounds, an absent one meaning none. (43040, 0) reported as
/// "GBD_LOI_Fixer_Bornes", bounds unchanged, when both are bounds and the lower is not
/// below the upper.
void gbd_loi_fixer_bornes(gbd_loi& loi, std::optional<double> opt_epsilon_min,
                          std::optional<double> opt_epsilon_max, zn8_statut& ier_2);

/// Sets the hole type; (43030, value) reported as "GBD_LOI_Fixer_Type_Trou" unless 2000
/// to 2003, the law unchanged.
void gbd_loi_fixer_type_trou(gbd_loi& loi, int type_trou, zn8_statut& ier_2);

/// The fixed law of the gross section: stress equal to strain, hole type 2000, no bounds.
const gbd_loi& gbd_loi_meca();

// The law registry, in ascending (limit state, material).

/// The stored law of (material, limit state), or null (nothing reported).
gbd_loi* gbd_loi_lst_trouver(int num_materiau, int num_etat_lim);

/// The stored law of (material, limit state), or null with (43060, material) reported as
/// "GBD_LOI_LST_Chercher".
gbd_loi* gbd_loi_lst_chercher(int num_materiau, int num_etat_lim, zn8_statut& ier_2);

/// Stores a copy of `loi`. (43050, material) when that law exists (replaced instead when
/// overwriting is allowed), (40010, 0) without storage; reported as "GBD_LOI_LST_Ajouter".
void gbd_loi_lst_ajouter(const gbd_loi& loi, zn8_statut& ier_2);

/// Removes the law; a missing one is reported by the search and then as
/// "GBD_LOI_LST_Supprimer".
void gbd_loi_lst_supprimer(int num_materiau, int num_etat_lim, zn8_statut& ier_2);

/// Number of laws in the registry.
int gbd_loi_lst_nbre();
