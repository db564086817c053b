// Fourier transforms: hand-worked sequences, every length from 1 to 1024 against a
// double-precision DFT, and the size limit of the fast transform.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

#include "console_numerics.h"
#include "numerics/uti_divers.h"

namespace {

using uti_fourier = console_numerics;
using cf = std::complex<float>;
using suite = std::vector<cf>;

void attendre_proche(const suite& a, const suite& b, double tol) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].real(), b[i].real(), tol) << i;
    EXPECT_NEAR(a[i].imag(), b[i].imag(), tol) << i;
  }
}

// The three transforms with sign +1 unscaled (fft 1, k 1) and sign -1 scaled (fft -1,
// k -1).
suite direct(suite x, int fft) {
  suite xt(x.size());
  uti_fourier_transformation(xt, x, fft);
  EXPECT_EQ(xt, x);  // the transform is left in both
  return xt;
}
suite rapide_bis(suite x, int fft) {
  uti_fast_fourier_transformation_bis(x, fft);
  return x;
}
suite rapide(suite x, int k) {
  uti_fast_fourier_transformation(x, k);
  return x;
}

TEST_F(uti_fourier, transforms_by_hand) {
  const cf i(0, 1);
  struct cas {
    suite x;
    suite plus, moins_echelle;
  };
  const cas table[] = {
      {{cf(3, -2)}, {cf(3, -2)}, {cf(3, -2)}},
      {{1, 0, 0, 0}, {1, 1, 1, 1}, {0.25f, 0.25f, 0.25f, 0.25f}},
      {{0, 1, 0, 0}, {1.0f, i, -1.0f, -i}, {0.25f, -0.25f * i, -0.25f, 0.25f * i}},
      {{1, 1, 1, 1}, {4, 0, 0, 0}, {1, 0, 0, 0}},
  };
  for (const cas& c : table) {
    attendre_proche(direct(c.x, 1), c.plus, 1e-6);
    attendre_proche(direct(c.x, -1), c.moins_echelle, 1e-6);
    attendre_proche(rapide_bis(c.x, 1), c.plus, 1e-6);
    attendre_proche(rapide_bis(c.x, -1), c.moins_echelle, 1e-6);
    attendre_proche(rapide(c.x, 1), c.plus, 1e-6);
    attendre_proche(rapide(c.x, -1), c.moins_echelle, 1e-6);
  }
  // k = 0: sign +1 with the scaling.
  attendre_proche(rapide({1, 1, 1, 1}, 0), {1, 0, 0, 0}, 1e-7);
  attendre_proche(rapide({0, 1, 0, 0}, 0), {0.25f, 0.25f * i, -0.25f, -0.25f * i}, 1e-7);
  EXPECT_EQ(console.str(), "");
}

TEST_F(uti_fourier, every_length_against_a_double_precision_dft) {
  std::mt19937 alea(37);
  std::uniform_real_distribution<float> u(-1, 1);
  for (int n = 1; n <= 1024; ++n) {
    suite x(n);
    for (cf& v : x) v = cf(u(alea), u(alea));
    // X(k) = sum x(j) exp(+i 2 pi j k / n), from a table of the n roots (plain arrays: the
    // loop runs n * n times in a build without optimisation).
    std::vector<double> cr(n), ci(n), xr(n), xi(n);
    for (int m = 0; m < n; ++m) {
      cr[m] = std::cos(2 * std::numbers::pi * m / n);
      ci[m] = std::sin(2 * std::numbers::pi * m / n);
      xr[m] = x[m].real();
      xi[m] = x[m].imag();
    }
    const double *pcr = cr.data(), *pci = ci.data(), *pxr = xr.data(), *pxi = xi.data();
    suite plus(n), moins(n);
    for (int k = 0; k < n; ++k) {
      double re = 0, im = 0;
      int m = 0;  // j k modulo n
      for (int j = 0; j < n; ++j) {
        re += pxr[j] * pcr[m] - pxi[j] * pci[m];
        im += pxr[j] * pci[m] + pxi[j] * pcr[m];
        m += k;
        if (m >= n) m -= n;
      }
      plus[k] = cf(static_cast<float>(re), static_cast<float>(im));
    }
    // The sign -1 transform is the mirror of the sign +1 one, here scaled.
    for (int k = 0; k < n; ++k) moins[k] = plus[(n - k) % n] / static_cast<float>(n);
    // Single-precision rounding grows with the length of the sums and of the recurrences
    // of the roots. The lengths take the two routines and the two signs in turn (each
    // length costs n * n operations when it is not a power of two).
    const double tol = 1e-5 * n;
    SCOPED_TRACE(n);
    switch (n % 4) {
      case 0: attendre_proche(rapide_bis(x, 1), plus, tol); break;
      case 1: attendre_proche(rapide_bis(x, -1), moins, tol / n); break;
      case 2: attendre_proche(rapide(x, 1), plus, tol); break;
      default: attendre_proche(rapide(x, -1), moins, tol / n); break;
    }
    if ((n & (n - 1)) == 0) {
      attendre_proche(rapide_bis(x, 1), plus, tol);
      attendre_proche(rapide_bis(x, -1), moins, tol / n);
      attendre_proche(rapide(x, 1), plus, tol);
      attendre_proche(rapide(x, -1), moins, tol / n);
    }
    // The direct summation takes its angle from j k unreduced: its rounding grows with
    // the square of the length.
    if (n <= 128) {
      attendre_proche(direct(x, 1), plus, 1e-6 * n * n);
      attendre_proche(direct(x, -1), moins, 1e-6 * n);
    }
    if (HasFailure()) return;
  }
}

TEST_F(uti_fourier, round_trip_gives_the_sequence_back) {
  suite x{cf(1, 2), cf(-3, 0.5f), cf(0, 0), cf(4, -1), cf(2, 2), cf(-1, -1), cf(0.5f, 3), cf(1, 1)};
  attendre_proche(rapide(rapide(x, -1), 1), x, 1e-5);
  attendre_proche(rapide_bis(rapide_bis(x, -1), 1), x, 1e-5);
  suite xt(x.size()), y = x;
  uti_fourier_transformation(xt, y, -1);
  uti_fourier_transformation(xt, y, 1);
  attendre_proche(y, x, 1e-5);
}

TEST_F(uti_fourier, size_limit_of_the_fast_transform) {
  suite x(65536);
  x[0] = 1;
  uti_fast_fourier_transformation(x, 1);
  EXPECT_EQ(x[65535], cf(1, 0));
  EXPECT_EQ(console.str(), "");
  suite trop(65537);
  const std::string sortie = sortie_de_l_arret([&] { uti_fast_fourier_transformation(trop, 1); });
  // Free format: each integer right-aligned in 11 characters after one blank.
  EXPECT_EQ(sortie, " FAST_FOURIER_TRANSFORMATION : n incorrect > 32769" + std::string(7, ' ') +
                        "65537" + std::string(10, ' ') + "17\n" + arret("FAST_FOURIER_TRANSFORMATION"));
}

}  // namespace
