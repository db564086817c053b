/*
 * Measures a straight wall, lists it on the console and adds its thickness-weighted integrals to
 * running section sums. The wall stores no coordinates, so the caller passes the two end points,
 * in the same start-to-end order as the thicknesses. The integrals use closed forms, with the
 * length computed afresh from the points and not read from the stored field.
 */
#include "shear/cis_classe_paroi.h"

#include <cmath>
#include <string_view>

#include "base/ligne_libre.h"
#include "base/unites.h"

namespace {

void loc_ecrire(std::string_view label, double valeur) {
  ecrire_ligne_libre(unite_console, ligne_libre() << label << valeur);
}

// Skips a value that is not set, so a wall can be listed before its length or flows have been
// calculated.
void loc_ecrire_si_renseigne(std::string_view label, double valeur) {
  if (est_renseigne_double(valeur)) loc_ecrire(label, valeur);
}

}  // namespace

double cis_longueur(const cis_point_jonction_parois& debut, const cis_point_jonction_parois& fin) {
  const double dy = fin.m_y - debut.m_y;
  const double dz = fin.m_z - debut.m_z;
  return std::sqrt(dy * dy + dz * dz);
}

void cis_paroi::cis_editer_paroi(const cis_point_jonction_parois& debut,
                                 const cis_point_jonction_parois& fin) const {
  ecrire_ligne_libre(unite_console, ligne_libre()
                                        << "Numero paroi......................:" << m_no_externe_paroi);
  ecrire_ligne_libre(unite_console,
                     ligne_libre() << "Numero point debut paroi..........:" << debut.m_no_externe_point);
  ecrire_ligne_libre(unite_console,
                     ligne_libre() << "Numero point fin paroi............:" << fin.m_no_externe_point);
  loc_ecrire("Epaisseur debut paroi.............:", m_epaisseur_debut_paroi);
  loc_ecrire("Epaisseur fin paroi...............:", m_epaisseur_fin_paroi);
  loc_ecrire_si_renseigne("Longueur Paroi....................:", m_lg_paroi);
  // The Y label goes with the `orth_z` field because that flow comes from a unit force along
  // principal y; the Z lines below are crossed in the same way.
  loc_ecrire_si_renseigne("Flux_Cisaillement_Unitaire_Ori_Y..:", m_flux_cisaillement_ori_orth_z);
  loc_ecrire_si_renseigne("Flux_Cisaillement_Unitaire_Ext_Y..:", m_flux_cisaillement_ext_orth_z);
  loc_ecrire_si_renseigne("Flux_Cisaillement_Unitaire_Ori_Z..:", m_flux_cisaillement_ori_orth_y);
  loc_ecrire_si_renseigne("Flux_Cisaillement_Unitaire_Ext_Z..:", m_flux_cisaillement_ext_orth_y);
  loc_ecrire_si_renseigne("Flux_Torsion_Unitaire.............:", m_flux_torsion);
  loc_ecrire_si_renseigne("Contrainte_tor_antisyme_Unitaire..:",
                          m_contrainte_torsion_antisymetrique_tau_2);
}

// The results are added to `s`, so the caller must zero it before the first wall of a section.
void cis_paroi::cis_cumul_moments_curvilignes(const cis_point_jonction_parois& debut,
                                              const cis_point_jonction_parois& fin,
                                              cis_sommes_curvilignes& s) const {
  const double y1 = debut.m_y, z1 = debut.m_z, y2 = fin.m_y, z2 = fin.m_z;
  const double l = cis_longueur(debut, fin);
  if (l == 0.0) return;
  const double e1 = m_epaisseur_debut_paroi, e2 = m_epaisseur_fin_paroi;
  // With equal thicknesses the general formulas reduce to these shorter ones, `t` being the wall's
  // area.
  if (e1 == e2) {
    const double t = l * e1;
    s[0] += t;
    s[1] += t * (z1 + z2) / 2.0;
    s[2] += t * (y1 + y2) / 2.0;
    s[3] += t * (z1 * z1 + z1 * z2 + z2 * z2) / 3.0;
    s[4] += t * ((2.0 * z2 + z1) * y2 + (2.0 * z1 + z2) * y1) / 6.0;
    s[5] += t * (y1 * y1 + y1 * y2 + y2 * y2) / 3.0;
    return;
  }
  // Linear thickness: the integrands are products of linear functions of the arc length.
  s[0] += l * (e1 + e2) / 2.0;
  // The thicker end weighs more: for l = 2, e1 = 0.01, e2 = 0.03, z1 = 0 and z2 = 2, the area is
  // 0.04 and this sum is 2 * 0.07 * 2 / 6 = 0.0467, against 0.04 if the area were placed at
  // mid-length.
  s[1] += l * ((e1 + 2.0 * e2) * z2 + (2.0 * e1 + e2) * z1) / 6.0;
  s[2] += l * ((e1 + 2.0 * e2) * y2 + (2.0 * e1 + e2) * y1) / 6.0;
  s[3] += l * ((e1 + 3.0 * e2) * z2 * z2 + (3.0 * e1 + e2) * z1 * z1 + 2.0 * (e1 + e2) * z1 * z2) / 12.0;
  s[4] += l *
          (((e1 + 3.0 * e2) * z2 + (e1 + e2) * z1) * y2 + ((e1 + e2) * z2 + (3.0 * e1 + e2) * z1) * y1) /
          12.0;
  s[5] += l * ((e1 + 3.0 * e2) * y2 * y2 + (3.0 * e1 + e2) * y1 * y1 + 2.0 * (e1 + e2) * y1 * y2) / 12.0;
}
