// Cost of the whole calculation of a thin-walled model: principal axes, shear flows,
// torsion and sectorial characteristics.
#include <benchmark/benchmark.h>

#include "shear/cis_classe_cisaillement_section.h"
#include "shear/cis_classe_definition_section_en_parois.h"

namespace {

// A two-cell box girder (deck 6 m, webs 2 m, a middle web), its walls cut so that the
// model holds about `nb_points` junction points.
cis_definition_section_en_parois caisson(int nb_points) {
  cis_definition_section_en_parois d;
  const double y[6] = {0, 3, 6, 0, 3, 6}, z[6] = {0, 0, 0, 2, 2, 2};
  for (int i = 0; i < 6; ++i) {
    cis_point_jonction_parois p;
    p.m_no_externe_point = i + 1;
    p.m_y = y[i];
    p.m_z = z[i];
    d.m_les_points_jonction_parois.ajouter(p);
  }
  const int liens[7][2] = {{1, 2}, {2, 3}, {4, 5}, {5, 6}, {1, 4}, {2, 5}, {3, 6}};
  for (int i = 0; i < 7; ++i) {
    cis_paroi p;
    p.m_no_externe_paroi = i + 1;
    p.m_ix_point_debut_paroi = liens[i][0];
    p.m_ix_point_fin_paroi = liens[i][1];
    p.m_epaisseur_debut_paroi = 0.02;
    p.m_epaisseur_fin_paroi = i < 2 ? 0.03 : 0.02;
    d.m_les_parois.ajouter(p);
  }
  cis_definition_section_en_parois coupee;
  d.cis_discretiser_parois(18.0 / nb_points, coupee);
  return coupee;
}

void bench_calcul_parois_minces(benchmark::State& state) {
  const cis_definition_section_en_parois d = caisson(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    cis_cisaillement_section s;
    s.cis_creer_section(d.nb_parois(), d.nb_points());
    for (int i = 1; i <= d.nb_points(); ++i) s.cis_set_point_jonction(i, d.point(i));
    for (int i = 1; i <= d.nb_parois(); ++i) s.cis_set_paroi(i, d.paroi(i));
    bool erreur = false;
    s.cis_calcul_cisaillement_torsion(erreur);
    benchmark::DoNotOptimize(s.m_inertie_sectorielle);
  }
  state.counters["points"] = d.nb_points();
}
BENCHMARK(bench_calcul_parois_minces)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
