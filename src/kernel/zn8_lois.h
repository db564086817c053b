#pragma once
// Builders of the kernel laws of the program's materials.
//
// Each builder computes the tables of one law from a material's characteristic values,
// creates it under (material, limit state) through the law interface and sets its bounds
// and hole type. Strains and stresses are positive in compression, stresses in MPa. An
// absent optional argument takes the default given; a stress limit or strain bound equal
// to 33554432.0 (`zn8_par_sans_limite`) means none. A failure is returned in `ier_2` and
// recorded under the builder's name after the records of the routines it called.

#include <optional>
#include <span>

#include "kernel/zn8_err_erreurs.h"

// Piecewise-linear laws.

/// The law through the points (tab_epsilons[i], tab_sigmas[i]), continued beyond the first
/// and last points by the first and last segments, with the given bounds and hole type.
/// (43000, 0) for fewer than two points; (42000, number of stresses) for tables of
/// different sizes; (43020, k) when the strains do not increase, k the narrowest interval.
/// A law whose hole type or bounds are refused is deleted.
void zn8_loi_multi_lin(int num_materiau, int num_etat_lim, std::span<const double> tab_epsilons,
                       std::span<const double> tab_sigmas, std::optional<double> epsilon_min,
                       std::optional<double> epsilon_max, std::optional<int> type_trou,
                       zn8_statut& ier_2);

/// Law of type 10000 (null), 10010 (linear E e), 10020 (no tension) or 10030 (no
/// compression), with strain bounds sigma_min / E and sigma_max / E. (55000, 0) for a
/// modulus that is not 0 (null law) or not positive (others); (55010, type) for another
/// type; (55020, 0) for a limit of the wrong sign (or any limit on the null law).
void zn8_loi_lin_bilin(int num_materiau, int num_etat_lim, int type_loi, std::optional<double> e,
                       std::optional<double> sigma_min, std::optional<double> sigma_max,
                       std::optional<int> type_trou, zn8_statut& ier_2);

// Steels.

/// Reinforcing steel: elastic of modulus `es` up to `f_sed`, then hardening to `f_sud`
/// (default `f_sed`) at `eps_su` (default 0.01), in tension and compression (no stress in
/// compression when `comprimes` is false). Lower bound -eps_su, hole type 2002. (55030, 0)
/// when f_sed <= 0 or f_sed > f_sud; (55000, 0) when es <= 0.
void zn8_loi_passif_palier(int num_materiau, int num_etat_lim, double es, double f_sed,
                           std::optional<double> f_sud, std::optional<double> eps_su,
                           std::optional<bool> comprimes, zn8_statut& ier_2);

/// Ultimate law of reinforcing steel: `zn8_loi_passif_palier`.
void zn8_loi_passif_ec2_elu(int num_materiau, int num_etat_lim, double es, double f_sed,
                            std::optional<double> f_sud, std::optional<double> eps_su,
                            std::optional<bool> comprimes, zn8_statut& ier_2);

/// `zn8_loi_passif_palier` with a horizontal plateau.
void zn8_loi_passif_bpel_elu(int num_materiau, int num_etat_lim, double es, double f_sed,
                             std::optional<double> eps_su, std::optional<bool> comprimes,
                             zn8_statut& ier_2);

/// `zn8_loi_passif_palier` with a horizontal plateau.
void zn8_loi_passif_bael_elu(int num_materiau, int num_etat_lim, double es, double f_sed,
                             std::optional<double> eps_su, std::optional<bool> comprimes,
                             zn8_statut& ier_2);

/// Prestressing steel by points in tension: elastic of modulus `ep` up to `f_ped`, then to
/// `f_pud` (default `f_ped`) at `eps_pu` (default 0.01); the elastic line continues into
/// compression. Lower bound -eps_pu. Checks as `zn8_loi_passif_palier`.
void zn8_loi_actif_palier(int num_materiau, int num_etat_lim, double ep, double f_ped,
                          std::optional<double> f_pud, std::optional<double> eps_pu, zn8_statut& ier_2);

/// `zn8_loi_actif_palier` with the elastic branch ending at 0.9 f_pud.
void zn8_loi_actif_ec2_elu(int num_materiau, int num_etat_lim, double ep, double f_pud,
                           std::optional<double> eps_pu, zn8_statut& ier_2);

/// `zn8_loi_actif_palier` with a horizontal plateau.
void zn8_loi_actif_bpel_elu(int num_materiau, int num_etat_lim, double ep, double f_ped,
                            std::optional<double> eps_pu, zn8_statut& ier_2);

/// Symmetric law through the yield and rupture points (no stress in compression when
/// `comprimes` is false). With `limites` the stress limits `f_min` (tension) and `f_max`
/// become strain bounds, read on the symmetric law; a limit beyond the rupture stress
/// leaves its side unbounded. (55030, 0) when f_palier <= 0 or f_palier > f_rupture.
void zn8_loi_elastoplastique_avec_bornes(int num_materiau, int num_etat_lim, double eps_palier,
                                         double f_palier, double eps_rupture, double f_rupture,
                                         bool limites, double f_min, double f_max, bool comprimes,
                                         int type_trou, zn8_statut& ier_2);

// Concretes.

/// Parabola-rectangle: 0 in tension, f_cd (1 - (1 - e / eps_c1)^2) up to eps_c1, then f_cd;
/// upper bound eps_cu. (55030, 0) when f_cd <= 0; (43020, 0) unless 0 < eps_c1 <= eps_cu.
void zn8_loi_parabole_rectangle(int num_materiau, int num_etat_lim, double f_cd, double eps_c1,
                                double eps_cu, zn8_statut& ier_2);
void zn8_loi_beton_ec2_elu(int num_materiau, int num_etat_lim, double f_cd, double eps_c1, double eps_cu,
                           zn8_statut& ier_2);
void zn8_loi_beton_bpel_elu(int num_materiau, int num_etat_lim, double f_cd, double eps_c1,
                            double eps_cu, zn8_statut& ier_2);
void zn8_loi_beton_bael_elu(int num_materiau, int num_etat_lim, double f_cd, double eps_c1,
                            double eps_cu, zn8_statut& ier_2);

/// Parabola-rectangle whose upper bound, with `limites` and f_lim < f_cd, is the strain
/// where the parabola reaches `f_lim`, else eps_cu. Also (55030, 0) when f_lim < 0.
void zn8_loi_parabole_rectangle_avec_bornes(int num_materiau, int num_etat_lim, double f_cd,
                                            double eps_c1, double eps_cu, bool limites, double f_lim,
                                            zn8_statut& ier_2);

/// The same with a tension branch of modulus `eb` down to -fctm / eb (the lower bound),
/// 0 below. Also (55030, 0) when fctm <= 0.
void zn8_loi_parabole_rectangle_nf_avec_bornes(int num_materiau, int num_etat_lim, double f_cd,
                                               double eps_c1, double eps_cu, bool limites, double f_lim,
                                               double fctm, double eb, zn8_statut& ier_2);

/// Bilinear: 0 in tension, linear up to (eps_c1, f_cd), then f_cd; upper bound eps_cu.
/// (55030, 0) when f_cd <= 0; (43020, k) when the strains do not increase.
void zn8_loi_beton_bilin(int num_materiau, int num_etat_lim, double f_cd, double eps_c1, double eps_cu,
                         zn8_statut& ier_2);
void zn8_loi_beton_bilin_ec2_elu(int num_materiau, int num_etat_lim, double f_cd, double eps_c1,
                                 double eps_cu, zn8_statut& ier_2);

// Concretes of exponent n, stored as cubic splines through a few points of the curve.

/// f_cd (1 - (1 - e / eps_c1)^n) up to eps_c1 through cubics at 0, 0.2, 0.9 and 1 times
/// eps_c1 (horizontal tangent at eps_c1), 0 in tension, f_cd beyond. Upper bound, with
/// `limites` and f_lim < f_cd, the strain where the stored cubics reach f_lim (0 for a
/// limit of 0), else eps_cu. (55030, 0) when f_cd <= 0 or f_lim < 0; (43010, 0) unless
/// 1.4 <= n <= 2; (43020, 0) unless 0 < eps_c1 <= eps_cu, with the line "erreur def loi "
/// on standard output.
void zn8_loi_parabole_degre_n_avec_bornes(int num_materiau, int num_etat_lim, double n, double f_cd,
                                          double eps_c1, double eps_cu, bool limites, double f_lim,
                                          zn8_statut& ier_2);

/// The same law with the upper bound eps_cu.
void zn8_loi_parabole_degre_n(int num_materiau, int num_etat_lim, double n, double f_cd, double eps_c1,
                              double eps_cu, zn8_statut& ier_2);

/// The same curve through 0, 0.5, 0.9 and 1 times eps_c1 with its exact initial slope
/// n f_cd / eps_c1; upper bound eps_cu. Checks as `zn8_loi_parabole_degre_n`, without the
/// console line.
void zn8_loi_beton_degre_n_ec2(int num_materiau, int num_etat_lim, double f_cd, double n, double eps_c1,
                               double eps_cu, zn8_statut& ier_2);

/// Sargin's curve f_cd (k eta - eta^2) / (1 + (k - 2) eta), eta = e / eps_c1, through five
/// points up to eps_cu, 0 in tension, the last cubic continued beyond; upper bound eps_cu.
/// (55030, 0) when f_cd <= 0; (55000, 0) when k <= 0; (43020, 0) unless
/// 0 < eps_c1 <= eps_cu.
void zn8_loi_sargin_ec2_elu(int num_materiau, int num_etat_lim, double f_cd, double eps_c1,
                            double eps_cu, double k, zn8_statut& ier_2);

// Laws of the mechanical characteristics: the gross, net and homogenised limit states of
// one material, in this order in `tab_num_etat_lim` (else (42000, 0)). A failing law gives
// its code with the position 1, 2 or 3 as detail; the laws before it stay.

/// Concrete: linear of modulus 1, hole types 2003, 2000, 2000.
void zn8_loi_beton_meca(int num_materiau, std::span<const int> tab_num_etat_lim, zn8_statut& ier_2);

/// Reinforcing steel: linear 1 (hole 2003), null (2002), linear `n` (2002).
void zn8_loi_passif_meca(int num_materiau, std::span<const int> tab_num_etat_lim, double n,
                         zn8_statut& ier_2);

/// Prestressing steel: linear 1 (hole 2003), null (2000), linear `n` (2000).
void zn8_loi_actif_meca(int num_materiau, std::span<const int> tab_num_etat_lim, double n,
                        zn8_statut& ier_2);

/// Structural steel: linear of modulus 1, hole type 2001 for the three.
void zn8_loi_charpente_meca(int num_materiau, std::span<const int> tab_num_etat_lim, zn8_statut& ier_2);

// Laws of the older codes, tabulated at fixed normalised points and stored as consecutive
// cubics, each through four consecutive points (the last point of one is the first of the
// next).

/// Sargin's curve f_cd eta (k + (kp - 1) eta) / (1 + (k - 2) eta + kp eta^2), eta =
/// e / eps_c1, through thirteen points from eta 0 to 3.6, 0 in tension; upper bound eps_cu.
/// (55030, 0) when f_cd <= 0; (55000, 0) when k <= 0; (43020, 0) unless 0 < eps_c1 <= eps_cu;
/// recorded as "ZN8_LOI_Sargin".
void zn8_loi_sargin(int num_materiau, int num_etat_lim, double f_cd, double eps_c1, double eps_cu,
                    double k, double kp, zn8_statut& ier_2);

/// `zn8_loi_sargin`.
void zn8_loi_sargin_bael(int num_materiau, int num_etat_lim, double f_cd, double eps_c1, double eps_cu,
                         double k, double kp, zn8_statut& ier_2);

/// Prestressing strands: the strain -(s f_pu / ep + 100 (s - 0.9)^5) at the stress -s f_pu,
/// for s from 1.06 down to 0.9, then the elastic line ep e through zero into compression.
/// Lower bound -0.01. (55030, 0) when f_pu <= 0; (55000, 0) when ep <= 0; recorded as
/// "ZN8_LOI_Torons_BPEL_ELU".
void zn8_loi_torons_bpel_elu(int num_materiau, int num_etat_lim, double ep, double f_pu,
                             zn8_statut& ier_2);

// Service laws of the older codes: three linear laws at once, one per limit state of
// `tab_num_etat_lim`, whose stress limits become strain bounds limit / modulus. A failed
// check gives (55030, 0) recorded under the builder's name, and nothing is created; a
// failing law gives its code with its position 1 to 3 (see `loc_3_etats_lim`). The steel
// laws carry no stress in compression when `comprimes` is given and false.

/// Concrete without tension, modulus eb, compression up to 0.6 fcj. Check fcj > 0.
void zn8_loi_beton_bael_els(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                            double fcj, zn8_statut& ier_2);

/// Reinforcing steel of modulus n eb, tension down to -fe, f_ser_fp, f_ser_ftp; hole type
/// 2002. Checks fe > 0, f_ser_fp < 0, f_ser_ftp < 0.
void zn8_loi_passif_bael_els(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                             double n, double fe, double f_ser_fp, double f_ser_ftp,
                             std::optional<bool> comprimes, zn8_statut& ier_2);

/// Concrete of modulus eb, stresses from k fcj + t ftj (t 0 in exploitation, else 0.7) up
/// to (0.5 - k) fcj, (c - k) fcj, (c - k) fcj, c 0.55 at an age of at most 3 days, else
/// 0.6; k 0 when absent. Checks fcj > 0, ftj <= 0.
void zn8_loi_beton_bpel_els_i(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                              double fcj, double ftj, bool exploitation, std::optional<double> k,
                              std::optional<int> age, zn8_statut& ier_2);

/// As class I with the tension limits t1 + k fcj, t1 + k fcj, t3 + k fcj: (t1, t3) =
/// (1.5 ftj, 1.5 ftj) without `enrobage`, (0.7 ftj, 0.7 ftj) with it out of exploitation,
/// (0, ftj) with both.
void zn8_loi_beton_bpel_els_ii(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                               double fcj, double ftj, bool enrobage, bool exploitation,
                               std::optional<double> k, std::optional<int> age, zn8_statut& ier_2);

/// Concrete without tension, compression up to 0.5, 0.6, 0.6 fcj; with `enrobage` and
/// `exploitation` the first two laws also have the lower bound 0. Check fcj > 0.
void zn8_loi_beton_bpel_els_iii(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                                double fcj, bool enrobage, bool exploitation, zn8_statut& ier_2);

/// Reinforcing steel of modulus n eb, no limits, hole type 2002.
void zn8_loi_passif_bpel_els_i(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                               double n, std::optional<bool> comprimes, zn8_statut& ier_2);

/// `zn8_loi_passif_bpel_els_i`.
void zn8_loi_passif_bpel_els_ii(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                                double n, std::optional<bool> comprimes, zn8_statut& ier_2);

/// Reinforcing steel of modulus n eb, tension down to x, x, f_ser (x = -0.35 fe in
/// exploitation, else f_ser); hole type 2002. Checks fe > 0, f_ser < 0.
void zn8_loi_passif_bpel_els_iii(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                                 double n, double fe, double f_ser, std::optional<bool> comprimes,
                                 bool exploitation, zn8_statut& ier_2);

/// Prestressing steel, linear of modulus n eb, no limits.
void zn8_loi_actif_bpel_els_i(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                              double n, zn8_statut& ier_2);

/// `zn8_loi_actif_bpel_els_i`.
void zn8_loi_actif_bpel_els_ii(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                               double n, zn8_statut& ier_2);

/// Prestressing steel, linear of modulus n eb, tension unlimited in the first law, down to
/// y (sigma_m1 in exploitation, else sigma_m2) in the second and sigma_m2 in the third.
/// Checks sigma_m1 < 0, sigma_m2 < 0.
void zn8_loi_actif_bpel_els_iii(int num_materiau, std::span<const int> tab_num_etat_lim, double eb,
                                double n, double sigma_m1, double sigma_m2, bool exploitation,
                                zn8_statut& ier_2);

// Law modifications of a prestressing cable zone in a permanent state of the older code,
// stored with `zn8_fixer_modif_lois_zone`: with e_p = stress / ep and e_net = (stress -
// n_0 concrete stress) / ep, the cable follows the concrete from the strain e_net. A modulus
// ep <= 0 gives (55000, 0) and stores nothing. Failures are recorded under the builder's
// name after the zone setter's records.

/// rho 1, epsilon_a = epsilon_p = e_net, epsilon_b = e_p when the isostatic effect of
/// prestress is in the loads (else 0), epsilon_m = e_p, epsilon_z = 0, from the mean
/// prestress stress `sigma_pm` and the concrete stress `sigma_bpm` at the cable.
void zn8_loi_etat_perm_bpel_elu(int num_section, int num_zone, bool prec_iso_incluse, double ep,
                                double n_0, double sigma_pm, double sigma_bpm, zn8_statut& ier_2);

/// The same with the weighting `rho`, the design stresses `sigma_pd`, `sigma_bpd`, and
/// epsilon_z = -n_0 sigma_bpd / ep.
void zn8_loi_etat_perm_bpel_iii(int num_section, int num_zone, bool prec_iso_incluse, double ep,
                                double n_0, double rho, double sigma_pd, double sigma_bpd,
                                zn8_statut& ier_2);
