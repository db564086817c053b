// The shear stresses of one applied load: the unit flows and the torsion results of the
// record combined at both ends of every wall, with the largest stress, written to the note.

#include <algorithm>
#include <cmath>
#include <string>

#include "base/chaines.h"
#include "driver/vok_utilit.h"
#include "report/utl_02_ecriture_resu.h"
#include "shear/cis_classe_cisaillement_section.h"

// Needs the finished unit flows, since each stress is a sum of unit results scaled by the load.
// The stresses are left in the walls and in `m_tau_maximal`, where the next load overwrites them;
// a drawing of code 13 must therefore follow its own load.
void cis_cisaillement_section::cis_calcul_et_edition_contraintes_sous_chargements(std::string_view titre,
                                                                                  bool repere_brut,
                                                                                  double ty, double tz,
                                                                                  double cg) {
  // Forces along the principal axes, torque about the centroid, then about the shear centre.
  double fy = ty, fz = tz, c_g = cg;
  // Forces given in the section's own frame act at its origin: they are rotated by the principal
  // angle and their moment is carried to the centroid. With `tz` = 10, `cg` = 0 and the centroid
  // at y = 0.2, z = 0, `c_g` is -2.
  if (!repere_brut) {
    const double c = m_cos_alpha_curv_final, s = m_sin_alpha_curv_final;
    fy = ty * c + tz * s;
    fz = tz * c - ty * s;
    c_g = cg + ty * m_z_cg_curv_final - tz * m_y_cg_curv_final;
  }
  // Only the torque about the shear centre twists the section. With the shear centre at principal
  // y = 0.1 and `fz` = 10, a force passing through it has `c_g` = 1, and `c_c` comes out 0.
  const double c_c = c_g + m_centre_torsion_rep_principal_curv_final_z * fy -
                     m_centre_torsion_rep_principal_curv_final_y * fz;

  utl_02_ecrire_titre("Resultats cisaillement sous sollicitations - " + std::string(titre), 3);
  utl_02_ecrire_titre("Efforts appliques", 4);
  if (!repere_brut) {
    utl_02_ecrire_texte(" Sollicitations en repere g\xE9om\xE9trique :");
    utl_02_ecrire_liste_puces(
        {"Fy =" + vok_chaine_flux(ty), "Fz =" + vok_chaine_flux(tz), "C  =" + vok_chaine_flux(cg)});
  }
  utl_02_ecrire_texte(" Sollicitations en repere brut(*) :");
  utl_02_ecrire_liste_puces({"Fy =" + vok_chaine_flux(fy), "Fz =" + vok_chaine_flux(fz),
                             "Cg =" + vok_chaine_flux(c_g), "Cc =" + vok_chaine_flux(c_c)});
  utl_02_ecrire_texte("(*) : L\xE9gende");
  utl_02_ecrire_liste_puces({" cg           : couple de torsion  au centre de gravite",
                             " cc           : couple de torsion  au centre de torsion"});
  utl_02_ecrire_titre("Contraintes de cisaillement", 4);
  utl_02_ecrire_texte(
      "      Paroi     tau moyen ori.          ext.     tau antisymetrique  tau max(**) ori.        ext.");

  // The maximum belongs to this load alone, so it restarts from 0.
  m_tau_maximal = 0;
  int no_paroi_maximale = vok_nr_integer;
  bool maximum_interieur = false;
  utl_02_debut_puce();
  for (cis_paroi& p : m_les_parois) {
    // The flows named `orth_z` belong to the force along principal y and those named `orth_y` to
    // the force along z, so the crossed suffixes are intended. Dividing the flow by the thickness
    // gives the mean stress.
    const double tau_ori = (c_c * p.m_flux_torsion + fy * p.m_flux_cisaillement_ori_orth_z +
                            fz * p.m_flux_cisaillement_ori_orth_y) /
                           p.m_epaisseur_debut_paroi;
    const double tau_ext = (c_c * p.m_flux_torsion + fy * p.m_flux_cisaillement_ext_orth_z +
                            fz * p.m_flux_cisaillement_ext_orth_y) /
                           p.m_epaisseur_fin_paroi;
    const double tau_a = c_c * p.m_contrainte_torsion_antisymetrique_tau_2;
    // The antisymmetric torsion stress has opposite signs on the two faces, so on one of them it
    // adds to the mean stress: -12 and 5 give 17.
    p.m_tau_maximal_debut_paroi = std::abs(tau_a) + std::abs(tau_ori);
    p.m_tau_maximal_fin_paroi = std::abs(tau_a) + std::abs(tau_ext);
    // Peaks of the previous load are erased, otherwise the second list and the drawing would show
    // them again.
    p.m_tau_maximal_interieur_paroi = vok_nr_double;
    p.m_abscisse_tau_maximal_interieur = vok_nr_double;
    double tau_paroi = std::max(p.m_tau_maximal_debut_paroi, p.m_tau_maximal_fin_paroi);
    // An interior peak is returned only when it exceeds both ends, so it replaces the wall's
    // maximum without another comparison.
    if (const auto v = cis_contrainte_interieure(p, fy, fz, c_c)) {
      p.m_tau_maximal_interieur_paroi = tau_paroi = std::abs(tau_a) + std::abs(v->valeur);
      p.m_abscisse_tau_maximal_interieur = v->abscisse;
      maximum_interieur = true;
    }
    // If all stresses are 0, each wall equals the starting maximum and the last one is named.
    m_tau_maximal = std::max(m_tau_maximal, tau_paroi);
    // Of several walls reaching the same maximum, the last one is named.
    if (m_tau_maximal == tau_paroi) no_paroi_maximale = p.m_no_externe_paroi;
    utl_02_ecrire_puce(
        vok_chaine_numerique_entier_ajuste(p.m_no_externe_paroi, 8) + "   " + vok_chaine_flux(tau_ori) +
        "   " + vok_chaine_flux(tau_ext) + "   " + vok_chaine_flux(tau_a) + "       " +
        vok_chaine_flux(p.m_tau_maximal_debut_paroi) + " " + vok_chaine_flux(p.m_tau_maximal_fin_paroi));
  }
  utl_02_fin_puce();
  if (maximum_interieur) {
    // The walls whose stress peaks between their ends, with where it peaks.
    utl_02_ecrire_texte("      Paroi     tau max(**) int.  abscisse(***)");
    // The peak's set or unset state selects the walls listed here, in the same order as in the
    // first table.
    utl_02_debut_puce();
    for (const cis_paroi& p : m_les_parois)
      if (est_renseigne_double(p.m_tau_maximal_interieur_paroi))
        utl_02_ecrire_puce(vok_chaine_numerique_entier_ajuste(p.m_no_externe_paroi, 8) + "   " +
                           vok_chaine_flux(p.m_tau_maximal_interieur_paroi) + "   " +
                           vok_chaine_flux(p.m_abscisse_tau_maximal_interieur));
    utl_02_fin_puce();
    utl_02_ecrire_texte("(***) : L\xE9gende");
    utl_02_ecrire_liste_puces(
        {" abscisse     : distance (m) de l'origine de la paroi au maximum a l'interieur de la paroi"});
  }
  utl_02_ecrire_texte(" ");
  utl_02_ecrire_texte(
      "    ==> Contrainte tangente maximale(**) :" + vok_chaine_flux(m_tau_maximal) +
      " Pour la paroi:" + std::string(sans_blancs_fin(vok_chaine_numerique_entier(no_paroi_maximale))));
  utl_02_ecrire_texte("(**)");
  // The literal is cut after \xE9 because a hexadecimal escape takes in all the hex digits that
  // follow, and the next letter, e, is one.
  utl_02_ecrire_liste_puces(
      {" - les contraintes tangentes  max sont calcul\xE9"
       "es en valeur absolue"});
}
