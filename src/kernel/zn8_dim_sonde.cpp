// The probe of a design (zn8_dim_sonde.h).

#include "kernel/zn8_dim_sonde.h"

#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "kernel/zn8_equilibre.h"
#include "kernel/zn8_par_parametres.h"

std::vector<int> dim_representants(const dim_sollicitations& sollicitations) {
  using cle = std::tuple<int, int, std::uint64_t, std::uint64_t, std::uint64_t>;
  std::map<cle, int> premiers;
  std::vector<int> representants(static_cast<std::size_t>(sollicitations.nombre()));
  for (int s = 0; s < sollicitations.nombre(); ++s) {
    const std::array<double, 3> f = sollicitations.effort(s);
    const cle c{sollicitations.num_etat_lim[static_cast<std::size_t>(s)],
                sollicitations.num_etat[static_cast<std::size_t>(s)], std::bit_cast<std::uint64_t>(f[0]),
                std::bit_cast<std::uint64_t>(f[1]), std::bit_cast<std::uint64_t>(f[2])};
    representants[static_cast<std::size_t>(s)] = premiers.try_emplace(c, s).first->second;
  }
  return representants;
}

bool dim_porte(const dim_donnees& dd, int& premier, zn8_statut& ier_2) {
  // The many solves of a bisection are not traced: the lowering traces what each gave.
  struct sans_trace_equilibre {
    bool trace = std::exchange(zn8_par().zn8_par_trace_equilibre, false);
    ~sans_trace_equilibre() { zn8_par().zn8_par_trace_equilibre = trace; }
  } sans_trace;
  // The twins of a load case take the last equilibrium it reached: they start from it at
  // the next control, as they would have from their own solve.
  const auto suivre_representants = [&dd] {
    for (std::size_t t = 0; t < dd.representants.size(); ++t)
      dd.equilibres[t] = dd.equilibres[static_cast<std::size_t>(dd.representants[t])];
  };
  const int ns = dd.sollicitations->nombre();
  for (int k = 0; k < ns; ++k) {
    const int s = (premier + k) % ns;
    if (dim_representant(dd, s) != s) continue;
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
      suivre_representants();
      return false;
    }
  }
  suivre_representants();
  return true;
}
