// The general utility library: discrete Fourier transforms in single precision.
#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

#include "base/ligne_libre.h"
#include "base/unites.h"
#include "numerics/uti_divers.h"

namespace {

using complexe = std::complex<float>;

constexpr float deux_pi_s = 6.2831855f;
constexpr float pi_s = 3.1415927f;

bool loc_puissance_de_deux(std::size_t n) { return n >= 1 && (n & (n - 1)) == 0; }

// X(k) = sum over j of x(j) exp(sign i theta), theta = 2 pi j k / n in single precision,
// divided by n when asked; xt receives it.
void loc_somme_directe(std::span<complexe> xt, std::span<const complexe> x, float signe, bool echelle) {
  const std::size_t n = x.size();
  for (std::size_t k = 0; k < n; ++k) {
    complexe somme(0.0f, 0.0f);
    for (std::size_t j = 0; j < n; ++j) {
      const float theta =
          ((deux_pi_s * static_cast<float>(j)) * static_cast<float>(k)) / static_cast<float>(n);
      somme += x[j] * std::polar(1.0f, signe * theta);
    }
    xt[k] = echelle ? somme / static_cast<float>(n) : somme;
  }
}

// In place by the direct summation: the fallback of the fast transforms for a size that
// is not a power of two. The n roots are computed once and term j of X(k) takes the root
// of j k modulo n, so that every angle stays within one turn.
void loc_somme_directe_sur_place(std::span<complexe> x, float signe, bool echelle) {
  const std::size_t n = x.size();
  std::vector<float> cosinus(n), sinus(n), re(n), im(n);
  for (std::size_t m = 0; m < n; ++m) {
    const float theta = (deux_pi_s * static_cast<float>(m)) / static_cast<float>(n);
    cosinus[m] = std::cos(theta);
    sinus[m] = signe * std::sin(theta);
    re[m] = x[m].real();
    im[m] = x[m].imag();
  }
  // Plain pointers in the inner loop: it runs n * n times.
  const float *pr = re.data(), *pi = im.data(), *pc = cosinus.data(), *ps = sinus.data();
  for (std::size_t k = 0; k < n; ++k) {
    float somme_re = 0.0f, somme_im = 0.0f;
    std::size_t m = 0;  // j k modulo n
    for (std::size_t j = 0; j < n; ++j) {
      somme_re += pr[j] * pc[m] - pi[j] * ps[m];
      somme_im += pr[j] * ps[m] + pi[j] * pc[m];
      m += k;
      if (m >= n) m -= n;
    }
    x[k] = complexe(somme_re, somme_im);
    if (echelle) x[k] /= static_cast<float>(n);
  }
}

}  // namespace

void uti_fourier_transformation(std::span<complexe> xt, std::span<complexe> x, int fft) {
  uti_verifier_dimensions(xt.size() == x.size(), "UTI_FOURIER_TRANSFORMATION");
  loc_somme_directe(xt, x, fft == -1 ? -1.0f : 1.0f, fft == -1);
  for (std::size_t k = 0; k < x.size(); ++k) x[k] = xt[k];
}

void uti_fast_fourier_transformation_bis(std::span<complexe> x, int fft) {
  const std::size_t n = x.size();
  const float signe = fft == -1 ? -1.0f : 1.0f;
  if (!loc_puissance_de_deux(n)) {
    if (n > 0) loc_somme_directe_sur_place(x, signe, fft == -1);
    return;
  }
  // Decimation in frequency, then the bit-reversal reordering.
  for (std::size_t nxp = n; nxp >= 2; nxp /= 2) {
    const std::size_t nxp2 = nxp / 2;
    const float wpwr = pi_s / static_cast<float>(nxp2);
    for (std::size_t j = 0; j < nxp2; ++j) {
      const float arg = static_cast<float>(j) * wpwr;
      const complexe w(std::cos(arg), signe * std::sin(arg));
      for (std::size_t it = nxp; it <= n; it += nxp) {
        const std::size_t j1 = it - nxp + j, j2 = j1 + nxp2;
        const complexe t = x[j1] - x[j2];
        x[j1] = x[j1] + x[j2];
        x[j2] = t * w;
      }
    }
  }
  std::size_t j = 1;
  for (std::size_t i = 1; i < n; ++i) {
    if (i < j) std::swap(x[i - 1], x[j - 1]);
    std::size_t k = n / 2;
    while (k < j) {
      j -= k;
      k /= 2;
    }
    j += k;
  }
  if (fft == -1) {
    for (complexe& v : x) v /= static_cast<float>(n);
  }
}

void uti_fast_fourier_transformation(std::span<complexe> x, int k) {
  const std::size_t n = x.size();
  int l2n = 0;
  for (std::size_t no = 1; l2n == 0 || no < n; no *= 2) ++l2n;
  if (l2n > 16) {
    ecrire_ligne_libre(unite_console, ligne_libre()
                                          << "FAST_FOURIER_TRANSFORMATION : n incorrect > 32769"
                                          << static_cast<long long>(n) << l2n);
    uti_arret_premature("FAST_FOURIER_TRANSFORMATION");
  }
  if (n == 0) return;
  const float gain = 1.0f / static_cast<float>(n);
  if (!loc_puissance_de_deux(n)) {
    loc_somme_directe_sur_place(x, k <= -1 ? -1.0f : 1.0f, k < 1);
    return;
  }
  const float ang = gain * deux_pi_s;
  // The roots: u(1) = exp(sign i 2 pi / n), each next one the square of the one before.
  complexe u[16];
  u[0] = complexe(std::cos(ang), k < 0 ? -std::fabs(std::sin(ang)) : std::fabs(std::sin(ang)));
  for (int l = 1; l < l2n; ++l) u[l] = u[l - 1] * u[l - 1];
  std::size_t s = n;
  for (int etage = 0; etage < l2n; ++etage) {
    const complexe w = u[etage];
    complexe v(1.0f, 0.0f);
    const std::size_t sby2 = s / 2;
    for (std::size_t l = 0; l < sby2; ++l) {
      for (std::size_t i = 0; i < n; i += s) {
        const std::size_t p = i + l, q = p + sby2;
        const complexe t = x[p] + x[q];
        x[q] = (x[p] - x[q]) * v;
        x[p] = t;
      }
      v = v * w;
    }
    s = sby2;
  }
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t inverse = 0;
    for (int b = 0; b < l2n; ++b) {
      if (i & (std::size_t{1} << b)) inverse |= std::size_t{1} << (l2n - 1 - b);
    }
    if (i <= inverse) std::swap(x[i], x[inverse]);
  }
  if (k < 1) {
    for (complexe& v : x) v *= gain;
  }
}
