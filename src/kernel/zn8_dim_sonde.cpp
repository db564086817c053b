// The probe of a design (zn8_dim_sonde.h).

#include "kernel/zn8_dim_sonde.h"

#include <array>
#include <utility>

#include "kernel/zn8_dim_controle.h"
#include "kernel/zn8_equilibre.h"
#include "kernel/zn8_par_parametres.h"

bool dim_porte(const dim_donnees& dd, int& premier, zn8_statut& ier_2) {
  // The many solves of a bisection are not traced: the lowering traces what each gave.
  struct sans_trace_equilibre {
    bool trace = std::exchange(zn8_par().zn8_par_trace_equilibre, false);
    ~sans_trace_equilibre() { zn8_par().zn8_par_trace_equilibre = trace; }
  } sans_trace;
  const int ns = dd.sollicitations->nombre();
  for (int k = 0; k < ns; ++k) {
    const int s = (premier + k) % ns;
    if (!loc_preparer_sollicitation(dd, s, ier_2)) return false;
    // From the last equilibrium first, where that start decides; from zero otherwise.
    const dim_decision decision = dim_decider_depuis_equilibre(dd, s);
    if (decision == dim_decision::porte) continue;
    zn8_statut ier_equilibre{err_equilibre, 0};
    if (decision == dim_decision::indecise) {
      std::array<double, 3> d{0.0, 0.0, 0.0};
      ier_equilibre = {0, 0};
      eff_solliciter_section(loc_cle(dd, s), zn8_par_avec_bornes, dd.sollicitations->effort(s), d,
                             ier_equilibre);
    }
    if (ier_equilibre[0] != 0) {
      premier = s;
      return false;
    }
  }
  return true;
}
