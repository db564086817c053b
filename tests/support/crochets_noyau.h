#pragma once
// The kernel's seams for tests (zn8_noyau.h): for its own life, a `crochet_solve` hands
// every equilibrium solve, once ended, to a function that may change its status, a
// `crochet_preparation` may make the preparation of a design's load case fail, and a
// `crochet_dual` may change the status of the dual of a plane's programme. The kernel
// is left without any seam after. The seams are asked in every build that builds the tests
// (`VOK_CROCHETS_TEST`). Header only: the kernel's tests include it, the support library
// does not link the kernel.

#include <functional>
#include <type_traits>
#include <utility>

#include "kernel/zn8_noyau.h"

/// The seams that the objects below install, shared by them.
inline zn8_crochets_test& crochets_noyau() {
  static zn8_crochets_test crochets;
  return crochets;
}

/// Installs the seams on the kernel (after `zn8_noyau_reinitialiser` too), or takes them
/// away when all are empty.
inline void crochets_noyau_installer() {
  zn8_crochets_test& c = crochets_noyau();
  zn8_noyau().crochets = c.solve || c.preparation || c.dual ? &c : nullptr;
}

/// One seam of the kernel (the member `seam` of `zn8_crochets_test`), installed for the
/// object's life.
template <auto seam>
class crochet_noyau {
 public:
  using fonction = std::remove_cvref_t<decltype(std::declval<zn8_crochets_test&>().*seam)>;
  explicit crochet_noyau(fonction f) {
    crochets_noyau().*seam = std::move(f);
    crochets_noyau_installer();
  }
  ~crochet_noyau() {
    crochets_noyau().*seam = nullptr;
    crochets_noyau_installer();
  }
  crochet_noyau(const crochet_noyau&) = delete;
  crochet_noyau& operator=(const crochet_noyau&) = delete;
};

class crochet_solve : public crochet_noyau<&zn8_crochets_test::solve> {
 public:
  using crochet_noyau::crochet_noyau;

  /// A seam that refuses (49020, no equilibrium) every solve with the bounds enforced from
  /// the zero deformation while `refuser()` holds, as a verification would refuse a section
  /// too soft at zero, while the solves from any other start keep their verdict.
  static crochet_solve depuis_zero_refuse(std::function<bool()> refuser) {
    return crochet_solve(
        [refuser = std::move(refuser)](bool bornes, bool depuis_zero, zn8_statut& ier_2) {
          if (bornes && depuis_zero && refuser()) ier_2 = {49020, 0};
        });
  }
};

using crochet_preparation = crochet_noyau<&zn8_crochets_test::preparation>;
using crochet_dual = crochet_noyau<&zn8_crochets_test::dual>;
