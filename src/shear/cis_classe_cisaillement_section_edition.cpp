// The listings of a calculated thin-walled section in the note: its junction points and
// walls, then its characteristics with the walls' sectorial areas and unit flows. Each
// table line is one bullet item of fields joined without separators.

#include <cmath>
#include <string>

#include "base/chaines.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"
#include "report/utl_02_ecriture_resu.h"
#include "shear/cis_classe_cisaillement_section.h"

namespace {

std::string loc_no(int no) { return vok_chaine_numerique_entier_ajuste(no, 8); }
std::string loc_blancs(std::size_t n) { return std::string(n, ' '); }

/// The share of its scale below which a section constant is rounding noise.
constexpr double loc_part_arrondi = 1e-10;

}  // namespace

void cis_cisaillement_section::cis_editer_parois_minces(std::string_view le_nom_section) const {
  const std::string nom(sans_blancs_fin(le_nom_section));
  utl_02_ecrire_titre("Points de jonction parois equivalentes - section " + nom, 3);
  vok_editer_avertissements(vok_cle_avertissements_section(nom));
  utl_02_ecrire_texte("      point(*)       Coordonnee   Y               Z ");
  utl_02_debut_puce();
  for (const cis_point_jonction_parois& p : m_les_points_jonction)
    utl_02_ecrire_puce(loc_no(p.m_no_externe_point) + loc_blancs(11) + vok_chaine_flux(p.m_y) +
                       loc_blancs(2) + vok_chaine_flux(p.m_z));
  utl_02_fin_puce();
  utl_02_ecrire_titre("Connectivite et epaisseurs parois equivalentes - section " + nom, 3);
  utl_02_ecrire_texte(
      "      Paroi(*)    Numero point ori.           Ext.    Epaisseur ori.         ext. ");
  utl_02_debut_puce();
  for (const cis_paroi& p : m_les_parois)
    utl_02_ecrire_puce(loc_no(p.m_no_externe_paroi) + loc_blancs(14) +
                       loc_no(point_debut(p).m_no_externe_point) + loc_blancs(7) +
                       loc_no(point_fin(p).m_no_externe_point) + loc_blancs(3) +
                       vok_chaine_flux(p.m_epaisseur_debut_paroi) + loc_blancs(2) +
                       vok_chaine_flux(p.m_epaisseur_fin_paroi));
  utl_02_fin_puce();
}

void cis_cisaillement_section::cis_editer_caracteristiques_parois_minces(
    std::string_view, std::string_view le_nom_section) const {
  const std::string nom(sans_blancs_fin(le_nom_section));
  utl_02_ecrire_titre("Caracteristiques cisaillement - section " + nom, 3);
  const auto g = [](const char* label, double v) { return label + vok_chaine_numerique_geometrique(v); };
  // Second moments, shear areas and torsion constants of steel sections lie far below 1
  // in m2, m4 and m6: they are written with their significant digits. A value that is
  // zero but for rounding (K1 of an open section, Iw of walls meeting at one point) is
  // written 0 rather than as digits of noise: below a 1e-10 share of the section's polar
  // moment (m4), area (m2), or polar moment squared over area (m6).
  const double polaire = std::abs(m_i_y_principal_curv_final) + std::abs(m_i_z_principal_curv_final);
  const double aire = std::abs(m_ax_curv_final);
  const double sectorielle = aire > 0 ? polaire * polaire / aire : 0.0;
  const auto e = [](const char* label, double v, double echelle) {
    const bool bruit =
        est_renseigne_double(v) && std::isfinite(echelle) && std::abs(v) <= loc_part_arrondi * echelle;
    return label + vok_chaine_numerique_exposant(bruit ? 0.0 : v);
  };
  utl_02_ecrire_liste_puces({
      g("Centre gravite (*)                  - Ycg : ", m_y_cg_curv_final),
      g("Centre gravite (*)                  - Zcg : ", m_z_cg_curv_final),
      g("Angle axe Y principal (*) (deg)     - Al  : ", m_angle_alpha_curv_final),
      e("Inertie Principale (*)              - IY  : ", m_i_y_principal_curv_final, polaire),
      e("Inertie Principale (*)              - IZ  : ", m_i_z_principal_curv_final, polaire),
      g("Centre Torsion en repere principal  - Y   : ", m_centre_torsion_rep_principal_curv_final_y),
      g("Centre Torsion en repere principal  - Z   : ", m_centre_torsion_rep_principal_curv_final_z),
      g("Centre Torsion en repere initial    - Y   : ", m_centre_torsion_rep_travail_y),
      g("Centre Torsion en repere initial    - Z   : ", m_centre_torsion_rep_travail_z),
      e("Section reduite principale          - AY  : ", m_section_reduite_effort_tranchant_y, aire),
      e("Section reduite principale          - AZ  : ", m_section_reduite_effort_tranchant_z, aire),
      "Inertie Torsion Totale              - Kt  : " +
          vok_chaine_numerique_double(m_inertie_torsion_totale),
      e("Inertie Torsion Antisymetrique      - K0  : ", m_inertie_torsion_antisymetrique_k0, polaire),
      e("Inertie Torsion Symetrique          - K1  : ", m_inertie_torsion_fermee_k1, polaire),
      e("Inertie Sectorielle principale      - Iw  : ", m_inertie_sectorielle, sectorielle),
      e("Inertie Polaire Tangente            - Ipt : ", m_inertie_polaire_tangente, polaire),
  });
  utl_02_ecrire_note(
      " (*)  - Il s agit ici des valeurs obtenues par int\xE9gration curviligne le long des parois :  Ces valeurs  "
      "different donc l\xE9g\xE8rement de celles calcul\xE9"
      "es par int\xE9gration surfacique sous sollicitations "
      "normales");

  utl_02_ecrire_titre("Aires sectorielles par parois", 3);
  utl_02_ecrire_texte("      Paroi(*)    As ori.         As ext ");
  utl_02_debut_puce();
  for (const cis_paroi& p : m_les_parois)
    utl_02_ecrire_puce(loc_no(p.m_no_externe_paroi) + loc_blancs(2) +
                       vok_chaine_flux(point_debut(p).m_aire_sectorielle_principale) + loc_blancs(2) +
                       vok_chaine_flux(point_fin(p).m_aire_sectorielle_principale));
  utl_02_fin_puce();
  utl_02_ecrire_texte("(*) : L\xE9gende");
  utl_02_ecrire_liste_puces(
      {" As           : Aire sectorielle principale \xE0 l'origine et \xE0 l'extremite de la paroi"});

  utl_02_ecrire_titre("Flux et contraintes unitaires", 3);
  utl_02_ecrire_texte(
      "      Paroi(*)  Flux Y ori          ext         Flux Z ori            ext        Flux torsion        Tau 2");
  utl_02_debut_puce();
  for (const cis_paroi& p : m_les_parois) {
    std::string ligne = loc_no(p.m_no_externe_paroi);
    for (double v : {p.m_flux_cisaillement_ori_orth_z, p.m_flux_cisaillement_ext_orth_z,
                     p.m_flux_cisaillement_ori_orth_y, p.m_flux_cisaillement_ext_orth_y,
                     p.m_flux_torsion, p.m_contrainte_torsion_antisymetrique_tau_2})
      ligne += loc_blancs(2) + vok_chaine_flux(v);
    utl_02_ecrire_puce(ligne);
  }
  utl_02_fin_puce();
  utl_02_ecrire_texte("(*) : L\xE9gende");
  utl_02_ecrire_liste_puces(
      {" Flux         : Flux unitaire de cisaillement selon Y ou Z principal \xE0 l origine et \xE0 "
       "l'extremite de la paroi",
       " Flux torsion : Flux de torsion unitaire  dans la paroi",
       " Tau 2        : contrainte maximale  de cisaillement antisymetrique de torsion dans la paroi "});
}
