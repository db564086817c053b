/*
 * Builds material laws, each a set of strain intervals with polynomial coefficients, and keeps
 * them in the kernel's shared list. A law is first created and checked, may then receive strain
 * bounds and a hole type, and is finally copied into the list under its limit state and material
 * numbers. Later searches and deletions use that same pair.
 */
#include "kernel/zn8_gbd_loi.h"

#include "kernel/zn8_gbd_lst.h"
#include "kernel/zn8_noyau.h"

zn8_coeffs::zn8_coeffs(int nb_puissances, int nb_intervalles)
    : nb_puissances_(nb_puissances),
      nb_intervalles_(nb_intervalles),
      valeurs_(static_cast<std::size_t>(nb_puissances) * static_cast<std::size_t>(nb_intervalles), 0.0) {
}

void gbd_loi_creer(int num_materiau, int num_etat_lim, std::span<const double> epsilons,
                   const zn8_coeffs& coeffs, gbd_loi& loi, zn8_statut& ier_2) {
  // The law is emptied before the inputs are read, so epsilons and coeffs must not refer to the
  // contents of loi itself.
  loi = gbd_loi{};
  ier_2 = {0, 0};
  const int n = static_cast<int>(epsilons.size());
  const int degre = coeffs.nb_puissances() > 0 ? coeffs.nb_puissances() - 1 : 0;
  if (n == 0) {
    ier_2 = {err_nbre_int_loi, 0};
  } else if (degre > 3) {
    ier_2 = {err_degre_loi, degre};
  } else if (coeffs.nb_intervalles() != n) {
    ier_2 = {err_dim_tab, n};
  } else {
    // Starts 2 to n must increase; the first start is never compared (the first interval
    // extends below the second start anyway).
    int j_min = 0;
    // Looks for the smallest gap between neighbouring starts, so one test afterwards settles them
    // all. For starts 0, 1, 3, 2 the gaps examined are 2 (j = 1) and -1 (j = 2), and the error
    // carries detail 2. With one or two starts no gap is examined and j_min stays 0.
    for (int j = 1; j <= n - 2; ++j) {
      const double d = epsilons[j + 1] - epsilons[j];
      if (j_min == 0 || d < epsilons[j_min + 1] - epsilons[j_min]) j_min = j;
    }
    if (j_min > 0 && !(epsilons[j_min + 1] - epsilons[j_min] > 0.0)) ier_2 = {err_def_loi, j_min};
  }
  if (ier_2[0] == 0) {
    // The copies are made inside gbd_allouer so that a lack of memory becomes a status; the law is
    // then emptied again rather than left half filled.
    const bool alloue = gbd_allouer([&] {
      loi.epsilons.assign(epsilons.begin(), epsilons.end());
      loi.coeffs = zn8_coeffs(degre + 1, n);
      for (int i = 0; i < n; ++i)
        for (int k = 0; k < coeffs.nb_puissances(); ++k) loi.coeffs(k, i) = coeffs(k, i);
    });
    if (!alloue) {
      loi = gbd_loi{};
      ier_2 = {err_alloc, 0};
    }
  }
  if (ier_2[0] != 0) {
    err_traiter("GBD_LOI_Creer", ier_2);
    return;
  }
  loi.num_materiau = num_materiau;
  loi.num_etat_lim = num_etat_lim;
}

int gbd_loi_nbre_interv(const gbd_loi& loi) { return static_cast<int>(loi.epsilons.size()); }

int gbd_loi_degre(const gbd_loi& loi) {
  return loi.epsilons.empty() ? -1 : loi.coeffs.nb_puissances() - 1;
}

// Both bounds are replaced together: leaving one out removes the limit on that side. Equal or
// reversed bounds are refused and the law keeps its former ones.
void gbd_loi_fixer_bornes(gbd_loi& loi, std::optional<double> opt_epsilon_min,
                          std::optional<double> opt_epsilon_max, zn8_statut& ier_2) {
  const double epsilon_min = opt_epsilon_min.value_or(zn8_par_sans_limite);
  const double epsilon_max = opt_epsilon_max.value_or(zn8_par_sans_limite);
  ier_2 = {0, 0};
  if (epsilon_min != zn8_par_sans_limite && epsilon_max != zn8_par_sans_limite &&
      !(epsilon_min < epsilon_max)) {
    ier_2[0] = err_bornes_loi;
    err_traiter("GBD_LOI_Fixer_Bornes", ier_2);
    return;
  }
  loi.epsilon_min = epsilon_min;
  loi.epsilon_max = epsilon_max;
}

void gbd_loi_fixer_type_trou(gbd_loi& loi, int type_trou, zn8_statut& ier_2) {
  ier_2 = {0, 0};
  if (type_trou < zn8_par_encombrement || type_trou > zn8_par_brut) {
    ier_2 = {err_type_trou, type_trou};
    err_traiter("GBD_LOI_Fixer_Type_Trou", ier_2);
    return;
  }
  loi.type_trou = type_trou;
}

// Built once, on the first call, and shared by later callers. Its single interval has coefficient
// 0 for the constant and 1 for the first power, the identity polynomial.
const gbd_loi& gbd_loi_meca() {
  static const gbd_loi loi = [] {
    gbd_loi l;
    l.epsilons = {0.0};
    l.coeffs = zn8_coeffs(2, 1);
    l.coeffs(1, 0) = 1.0;
    return l;
  }();
  return loi;
}

gbd_loi* gbd_loi_lst_trouver(int num_materiau, int num_etat_lim) {
  auto& lois = zn8_noyau().glob_lst_lois;
  // The key is (limit state, material), the reverse of the parameter order; the insertion and the
  // deletion must build it the same way.
  auto it = lois.find({num_etat_lim, num_materiau});
  return it == lois.end() ? nullptr : &it->second;
}

// Unlike gbd_loi_lst_trouver, which just returns null, this search records a missing law as an
// error.
gbd_loi* gbd_loi_lst_chercher(int num_materiau, int num_etat_lim, zn8_statut& ier_2) {
  gbd_loi* loi = gbd_loi_lst_trouver(num_materiau, num_etat_lim);
  if (!loi) {
    err_echouer("GBD_LOI_LST_Chercher", err_non_loi, num_materiau, ier_2);
    return nullptr;
  }
  ier_2 = {0, 0};
  return loi;
}

void gbd_loi_lst_ajouter(const gbd_loi& loi, zn8_statut& ier_2) {
  auto& lois = zn8_noyau().glob_lst_lois;
  const std::pair<int, int> cle{loi.num_etat_lim, loi.num_materiau};
  ier_2 = {0, 0};
  auto it = lois.find(cle);
  // An existing law is replaced only when the parameters permit it; the check comes before the
  // insertion, so a refusal leaves the list unchanged.
  if (it != lois.end() && !zn8_par().zn8_par_ecraser_permis) {
    ier_2 = {err_loi_existe, loi.num_materiau};
  } else if (!gbd_allouer([&] { lois.insert_or_assign(cle, loi); })) {
    ier_2 = {err_alloc, 0};
  }
  if (ier_2[0] != 0) err_traiter("GBD_LOI_LST_Ajouter", ier_2);
}

void gbd_loi_lst_supprimer(int num_materiau, int num_etat_lim, zn8_statut& ier_2) {
  if (!gbd_loi_lst_chercher(num_materiau, num_etat_lim, ier_2)) {
    // A missing law leaves two entries in the record: that of the search, then this one.
    err_traiter("GBD_LOI_LST_Supprimer", ier_2);
    return;
  }
  zn8_noyau().glob_lst_lois.erase({num_etat_lim, num_materiau});
}

int gbd_loi_lst_nbre() { return static_cast<int>(zn8_noyau().glob_lst_lois.size()); }
