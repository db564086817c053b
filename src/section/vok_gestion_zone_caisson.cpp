// The box girder: a single-cell box with a top slab on tapering cantilevers, two webs
// that may lean, a bottom slab, optional haunches (outer ones under the cantilever
// roots, inner ones in the corners of the cell), a crest at mid-width and a cross-fall
// of the top surface. The concrete outline is the zone's, the cell becomes its hole.
//
// Dimensions in metres, the cross-fall "DEVE" in percent (positive lowers the right-hand
// side). The top of the box at mid-width is at z = 0 before the crest, its bottom face
// at z = -H_TO.
#include <cmath>

#include "driver/vok_erreurs.h"
#include "section/vok_gestion_zone_contour_type.h"

void vok_zone::decoder_zone_caisson(bool& erco) {
  if (!vok_contour_accepte(*this, "TE_ENCORBELLEMENT", erco)) return;
  double ht = vok_nr_double, lt = vok_nr_double, le = vok_nr_double, hx = vok_nr_double;
  double ho = vok_nr_double, ex = vok_nr_double, ei = vok_nr_double, ea = vok_nr_double;
  double li = vok_nr_double, hj = vok_nr_double, lj = vok_nr_double, hge = vok_nr_double;
  double lge = vok_nr_double, hgi = vok_nr_double, lgi = vok_nr_double, c = vok_nr_double;
  double d = vok_nr_double;
  if (!vok_lire_bloc_forme(
          {{"H_TO", ht, "Attribut hauteur totale incorrecte : <=0"},
           {"L_TO", lt, "Attribut largeur totale incorrecte : <=0"},
           {"L_EN", le, "Attribut largeur encorbellement incorrecte : <=0"},
           {"H_EX", hx, "Attribut hauteur extremite encorbellement incorrecte : <=0"},
           {"H_OR", ho, "Attribut hauteur origine encorbellement incorrecte : <=0"},
           {"E_EX", ex, "Attribut epaisseur_extrados incorrecte : <=0"},
           {"E_IN", ei, "Attribut epaisseur intrados incorrecte : <=0"},
           {"E_AM", ea, "Attribut lepaisseur_ame incorrecte : <=0"},
           {"L_IN", li, "Attribut largeur intrados incorrecte : <=0"},
           {"H_JO", hj, "Attribut hauteur bandeau incorrecte : <=0"},
           {"L_JO", lj, "Attribut largeur joue incorrecte : <=0"},
           {"H_GE", hge, "Attribut hauteur gousset extrados incorrecte : <=0"},
           {"L_GE", lge, "Attribut largeur gousset extrados incorrecte : <=0"},
           {"H_GI", hgi, "Attribut hauteur gousset intrados incorrecte : <=0"},
           {"L_GI", lgi, "Attribut largeur gousset intrados incorrecte : <=0"},
           {"CRET", c, " Attribut crete incorrect : <=0 "},
           {"DEVE", d, "Attribut devers incorrect : > 25%", vok_controle_dimension::devers}},
          nullptr, erco))
    return;

  vok_assert_renseigne_double(ht, "H_TOTALE", erco);
  vok_assert_renseigne_double(lt, "L_TOTALE", erco);
  vok_assert_renseigne_double(le, "L_ENCORBELLEMENT", erco);
  vok_assert_renseigne_double(hx, "H_EXTREMITE_ENCORBELLEMENT", erco);
  vok_assert_renseigne_double(ho, "H_ORIGINE_ENCORBELLEMENT", erco);
  vok_assert_renseigne_double(ex, "EP_EXTRADOS", erco);
  vok_assert_renseigne_double(ei, "EP_INTRADOS", erco);
  vok_assert_renseigne_double(ea, "EP_AME", erco);
  if (vok_donne(hgi) || (vok_donne(lgi) && !erco)) {
    vok_assert_renseigne_double(hgi, "H_GOUSSET_INTRADOS", erco);
    vok_assert_renseigne_double(lgi, "L_GOUSSET_INTRADOS", erco);
  }
  if (vok_donne(hge) || (vok_donne(lge) && !erco)) {
    vok_assert_renseigne_double(hge, "H_GOUSSET_EXTRADOS", erco);
    vok_assert_renseigne_double(lge, "L_GOUSSET_EXTRADOS", erco);
  }
  if (erco) return;

  // The inner haunches count as 0 when not given.
  const double hgi0 = vok_ou_zero(hgi), lgi0 = vok_ou_zero(lgi);
  const double hge0 = vok_ou_zero(hge), lge0 = vok_ou_zero(lge);
  vok_assert_commande(
      hx <= ho, "Attribut hauteur extremite encorbellement > hauteur origine encorbellement", erco);
  vok_assert_commande(
      ei + ho + hgi0 < ht,
      "Attribut hauteur origine +epaisseur_intrados+hauteurs_goussets_inferieurs > hauteur totale",
      erco);
  vok_assert_commande(
      ex + ei + hgi0 + hge0 < ht,
      "epaisseur_intrados + epaisseur_extrados+ h_goussets_intrados + h_goussets_extrados  < h_totale",
      erco);
  vok_assert_commande(ea + le + lgi0 < lt / 2,
                      "l_encorbellement+epaisseur_ame+l_goussets_intrados >  largeur totale /2", erco);
  vok_assert_commande(ea + le + lge0 < lt / 2,
                      "l_encorbellement+epaisseur_ame+l_goussets_extrados >  largeur totale /2", erco);
  if (vok_joues_donnees(hj, lj, erco)) {
    vok_assert_commande(
        hj + ho + ei + hgi0 <= ht,
        "h_joue+h_origine_encorbellement+epaisseur_intrados+ h_goussets_intrados> hauteur totale", erco);
    vok_assert_commande(
        lj + le + ea + lgi0 <= lt / 2,
        "Attribut largeurs joue + encobellement + ame + goussets intrados> largeur totale/2", erco);
    vok_assert_commande(
        lj + le + ea + lge0 <= lt / 2,
        "Attribut largeurs joue + encobellement + ame + goussets extrados> largeur totale/2", erco);
  }
  if (vok_donne(li)) {
    vok_assert_commande(ea + lgi0 < li, "Attribut largeur intrados <= epaisseur_ame+l_goussets_intrado",
                        erco);
    vok_assert_commande(li < lt - 2 * le, "Attribut largeur intrados >l_totale-2*l_encorbellement",
                        erco);
    if (vok_donne(lj))
      vok_assert_commande(li < lt - 2 * le - 2 * lj,
                          "Attribut largeur intrados >l_totale-2*l_encorbellement-2*l_joue", erco);
  }
  if (erco) return;

  // Without a bottom-slab width the webs stand vertical, from the outer haunches' ends.
  if (!vok_donne(li)) li = lt - 2 * le - 2 * vok_ou_zero(lj);
  const bool joues = vok_donne(lj);
  hj = vok_ou_zero(hj);
  lj = vok_ou_zero(lj);
  c = vok_ou_zero(c);
  const double s = -vok_ou_zero(d) / 100;  // slope of the top surface
  const double h = lt / 2;
  const double w1 = h - le;   // the cantilever root
  const double w2 = w1 - lj;  // the end of the outer haunch, top of the web's outer face

  vok_emettre_point_forme(*this, 0.0, c);
  vok_emettre_point_forme(*this, -h, -s * h);
  vok_emettre_point_forme(*this, -h, -s * h - hx);
  vok_emettre_point_forme(*this, -w1, -s * w1 - ho);
  if (joues) vok_emettre_point_forme(*this, -w2, -s * w2 - ho - hj);
  vok_emettre_point_forme(*this, -li / 2, -ht);
  vok_emettre_point_forme(*this, li / 2, -ht);
  if (joues) vok_emettre_point_forme(*this, w2, s * w2 - ho - hj);
  vok_emettre_point_forme(*this, w1, s * w1 - ho);
  vok_emettre_point_forme(*this, h, s * h - hx);
  vok_emettre_point_forme(*this, h, s * h);

  // The cell. p is the web's horizontal offset per unit height, t its horizontal
  // thickness, and b0 + delta p the half-width of its inner face at the height delta
  // above the bottom face.
  const double p = (w2 - li / 2) / (ht - ho - hj);
  const double t = ea / std::cos(std::atan(p));
  const double b0 = li / 2 - t;
  const double y_inf = b0 + ei * p;
  const double y_sup = b0 + (ht - ex) * p;
  const bool goussets_inf = vok_donne(lgi);
  const bool goussets_sup = vok_donne(lge);
  const double y_inf_i = goussets_inf ? y_inf - lgi : y_inf;
  const double y_inf_s = b0 + (ei + hgi0) * p;
  const double y_sup_i = goussets_sup ? y_sup - lge : y_sup;
  const double y_sup_s = b0 + (ht - ex - hge0) * p;

  vok_zone* trou = vok_creer_evidement_forme(*this, erco);
  if (trou == nullptr) return;
  vok_emettre_point_forme(*trou, -y_sup_i, -s * y_sup_i - ex);
  if (goussets_sup) vok_emettre_point_forme(*trou, -y_sup_s, -s * y_sup_s - ex - hge0);
  if (goussets_inf) vok_emettre_point_forme(*trou, -y_inf_s, ei + hgi0 - ht);
  vok_emettre_point_forme(*trou, -y_inf_i, ei - ht);
  vok_emettre_point_forme(*trou, y_inf_i, ei - ht);
  if (goussets_inf) vok_emettre_point_forme(*trou, y_inf_s, ei + hgi0 - ht);
  if (goussets_sup) vok_emettre_point_forme(*trou, y_sup_s, s * y_sup_s - ex - hge0);
  vok_emettre_point_forme(*trou, y_sup_i, s * y_sup_i - ex);
  trou->traiter_zone(erco);
}
