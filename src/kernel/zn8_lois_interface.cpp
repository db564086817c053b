/*
 * Works on laws through their (material, limit state) numbers: an operation empties the error
 * record, reaches the registry, passes the work to the law functions or the `rdm_` calculations,
 * and records a failure under its own procedure name. Operations that read, copy or change a law
 * start from `loc_loi`; on a null result the readers write fallback outputs, while the setters and
 * the copy return at once. Setters change the law through the pointer found, with no step to store
 * it again.
 */
#include "kernel/zn8_lois_interface.h"

#include <algorithm>

#include "kernel/zn8_gbd_lst.h"
#include "kernel/zn8_rdm.h"

namespace {

// Empties the record and finds the law of operation `nom`; a missing law is recorded once
// more under `nom`. Null on failure.
gbd_loi* loc_loi(const char* nom, int num_materiau, int num_etat_lim, zn8_statut& ier_2) {
  // Emptied before the search, so that the record describes this call alone.
  zn8_err_effacer();
  gbd_loi* loi = gbd_loi_lst_chercher(num_materiau, num_etat_lim, ier_2);
  if (!loi) err_traiter(nom, ier_2);
  return loi;
}

}  // namespace

void zn8_creer_loi(int num_materiau, int num_etat_lim, std::span<const double> epsilons,
                   const zn8_coeffs& coeffs, zn8_statut& ier_2) {
  zn8_err_effacer();
  gbd_loi loi;
  gbd_loi_creer(num_materiau, num_etat_lim, epsilons, coeffs, loi, ier_2);
  // Only a law that passed its checks is added; `ier_2` then carries the code of whichever step
  // failed.
  if (ier_2[0] == 0) gbd_loi_lst_ajouter(loi, ier_2);
  err_propager("ZN8_Creer_Loi", ier_2);
}

void zn8_copier_loi(int num_materiau, int num_etat_lim, int num_materiau_c, int num_etat_lim_c,
                    zn8_statut& ier_2) {
  const char* nom = "ZN8_Copier_Loi";
  const gbd_loi* loi = loc_loi(nom, num_materiau, num_etat_lim, ier_2);
  if (!loi) return;
  gbd_loi copie;
  // The copy duplicates the law's tables and so may run out of memory; it is made in a local law,
  // and a failure leaves the registry untouched.
  if (!gbd_allouer([&] { copie = *loi; })) {
    err_echouer("GBD_LOI_Copier", err_alloc, 0, ier_2);
    err_traiter(nom, ier_2);
    return;
  }
  // Only the two numbers differ in the copy: the strain bounds and hole type follow the original,
  // unlike in a law newly created.
  copie.num_materiau = num_materiau_c;
  copie.num_etat_lim = num_etat_lim_c;
  gbd_loi_lst_ajouter(copie, ier_2);
  err_propager(nom, ier_2);
}

void zn8_supprimer_loi(int num_materiau, int num_etat_lim, zn8_statut& ier_2) {
  zn8_err_effacer();
  gbd_loi_lst_supprimer(num_materiau, num_etat_lim, ier_2);
  err_propager("ZN8_Supprimer_Loi", ier_2);
}

void zn8_lire_dims_loi(int num_materiau, int num_etat_lim, int& nbre_interv, int& degre_loi,
                       zn8_statut& ier_2) {
  const gbd_loi* loi = loc_loi("ZN8_Lire_Dims_Loi", num_materiau, num_etat_lim, ier_2);
  nbre_interv = loi ? gbd_loi_nbre_interv(*loi) : 0;
  // With -1, a caller that sizes its table by degree + 1 gets no powers.
  degre_loi = loi ? gbd_loi_degre(*loi) : -1;
}

void zn8_lire_tabs_loi(int num_materiau, int num_etat_lim, std::span<double> epsilons,
                       zn8_coeffs& coeffs, zn8_statut& ier_2) {
  const char* nom = "ZN8_Lire_Tabs_Loi";
  const gbd_loi* loi = loc_loi(nom, num_materiau, num_etat_lim, ier_2);
  if (loi) {
    const int n = gbd_loi_nbre_interv(*loi);
    // Larger arrays are refused as well as smaller ones: a law of 3 intervals and degree 2 needs 3
    // starts and a table of 3 powers by 3 intervals.
    if (static_cast<int>(epsilons.size()) != n || coeffs.nb_intervalles() != n ||
        coeffs.nb_puissances() != gbd_loi_degre(*loi) + 1)
      err_echouer(nom, err_dim_tab, 0, ier_2);
  }
  // Catches a missing law and wrong sizes alike; `loi` is dereferenced below, which relies on a
  // null law coming with a non-zero status.
  if (ier_2[0] != 0) {
    std::fill(epsilons.begin(), epsilons.end(), 0.0);
    // The zero table keeps the caller's own dimensions, not those of the law.
    coeffs = zn8_coeffs(coeffs.nb_puissances(), coeffs.nb_intervalles());
    return;
  }
  std::copy(loi->epsilons.begin(), loi->epsilons.end(), epsilons.begin());
  coeffs = loi->coeffs;
}

void zn8_lire_bornes_loi(int num_materiau, int num_etat_lim, double& epsilon_min, double& epsilon_max,
                         zn8_statut& ier_2) {
  const gbd_loi* loi = loc_loi("ZN8_Lire_Bornes_Loi", num_materiau, num_etat_lim, ier_2);
  // 0.0 is an ordinary bound value, not the marker for no bound, so `ier_2` must be read first.
  epsilon_min = loi ? loi->epsilon_min : 0.0;
  epsilon_max = loi ? loi->epsilon_max : 0.0;
}

void zn8_fixer_bornes_loi(int num_materiau, int num_etat_lim, std::optional<double> epsilon_min,
                          std::optional<double> epsilon_max, zn8_statut& ier_2) {
  const char* nom = "ZN8_Fixer_Bornes_Loi";
  gbd_loi* loi = loc_loi(nom, num_materiau, num_etat_lim, ier_2);
  if (!loi) return;
  // Both bounds are replaced together: to keep one, the caller passes its present value again.
  gbd_loi_fixer_bornes(*loi, epsilon_min, epsilon_max, ier_2);
  err_propager(nom, ier_2);
}

void zn8_lire_type_trou(int num_materiau, int num_etat_lim, int& type_trou, zn8_statut& ier_2) {
  const gbd_loi* loi = loc_loi("ZN8_Lire_Type_Trou", num_materiau, num_etat_lim, ier_2);
  type_trou = loi ? loi->type_trou : zn8_par_encombrement;
}

void zn8_fixer_type_trou(int num_materiau, int num_etat_lim, int type_trou, zn8_statut& ier_2) {
  const char* nom = "ZN8_Fixer_Type_Trou";
  gbd_loi* loi = loc_loi(nom, num_materiau, num_etat_lim, ier_2);
  if (!loi) return;
  gbd_loi_fixer_type_trou(*loi, type_trou, ier_2);
  err_propager(nom, ier_2);
}

void zn8_contrainte_materiau(int num_materiau, int num_etat_lim, double epsilon, double& sigma,
                             zn8_statut& ier_2) {
  const gbd_loi* loi = loc_loi("ZN8_Contrainte_Materiau", num_materiau, num_etat_lim, ier_2);
  // The calculation returns no status, so here `ier_2` tells only whether the law was found.
  sigma = loi ? rdm_contrainte_materiau(*loi, epsilon) : 0.0;
}

void zn8_young_materiau(int num_materiau, int num_etat_lim, double epsilon, double& e,
                        zn8_statut& ier_2) {
  const gbd_loi* loi = loc_loi("ZN8_Young_Materiau", num_materiau, num_etat_lim, ier_2);
  e = loi ? rdm_young_materiau(*loi, epsilon) : 0.0;
}

void zn8_deformation_materiau(int num_materiau, int num_etat_lim, double sigma, double& epsilon,
                              zn8_statut& ier_2) {
  const char* nom = "ZN8_Deformation_Materiau";
  const gbd_loi* loi = loc_loi(nom, num_materiau, num_etat_lim, ier_2);
  if (loi) {
    rdm_deformation_materiau(*loi, sigma, epsilon, ier_2);
    err_propager(nom, ier_2);
  }
  // Covers both a missing law and a stress that the law does not reach.
  if (ier_2[0] != 0) epsilon = 0.0;
}
