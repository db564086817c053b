// The shear-flow solver, the torsion and the sectorial characteristics, against the
// closed forms of thin-walled theory worked out here by hand.
#include <cmath>
#include <string>
#include <vector>

#include "shear/cisaillement_test.h"

namespace {

class cis_calcul_test : public cisaillement_test {
 protected:
  // Channel: web h along z at y = 0, flanges b along +y at z = 0 and h.
  static cis_definition_section_en_parois canal(double b, double h, double tf, double tw) {
    return definition({point(1, b, 0), point(2, 0, 0), point(3, 0, h), point(4, b, h)},
                      {paroi(1, 1, 2, tf), paroi(2, 2, 3, tw), paroi(3, 3, 4, tf)});
  }
  // I-section: flanges b1 x t1 at z = 0 and b2 x t2 at z = h, web tw split at z = zm.
  static cis_definition_section_en_parois profil_i(double b1, double t1, double b2, double t2, double h,
                                                   double tw, double zm) {
    return definition({point(1, -b1 / 2, 0), point(2, 0, 0), point(3, b1 / 2, 0), point(4, 0, zm),
                       point(5, -b2 / 2, h), point(6, 0, h), point(7, b2 / 2, h)},
                      {paroi(1, 1, 2, t1), paroi(2, 2, 3, t1), paroi(3, 2, 4, tw), paroi(4, 4, 6, tw),
                       paroi(5, 5, 6, t2), paroi(6, 6, 7, t2)});
  }
};

void proche(double obtenu, double attendu, double echelle) {
  EXPECT_NEAR(obtenu, attendu, 1e-9 * std::abs(echelle));
}

TEST_F(cis_calcul_test, choleski_factorises_a_packed_matrix_and_stops_on_a_bad_pivot) {
  // A = U^T U with U = [[2, 1, -1], [0, 3, 2], [0, 0, 1]], upper triangle column after column.
  std::vector<double> a = {4, 2, 10, -2, 5, 6};
  cis_factorisation_choleski(a, 3, 1e-10);
  const std::vector<double> u = {2, 1, 3, -1, 2, 1};
  for (std::size_t i = 0; i < u.size(); ++i) EXPECT_NEAR(a[i], u[i], 1e-14);

  const std::string arret = "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE";
  const std::vector<std::string> attendu = {
      "  Erreur de calcul du Cisaillement/torsion : Rigidite de cisaillement ou de torsion incorrecte",
      arret};
  for (const std::vector<double>& mauvaise :
       std::vector<std::vector<double>>{{1, 1, 1},          // singular
                                        {0},                // zero pivot
                                        {1, 1, 1 + 1e-12},  // pivot below eps times its diagonal
                                        {std::nan("")},     // NaN pivot
                                        {INFINITY}}) {      // infinite pivot
    std::vector<double> m = mauvaise;
    const int ordre = m.size() == 1 ? 1 : 2;
    EXPECT_EQ(decouper_lignes(sortie_de_l_arret([&] { cis_factorisation_choleski(m, ordre, 1e-10); })),
              attendu);
  }
}

TEST_F(cis_calcul_test, one_straight_wall_has_no_flow_its_centroid_as_shear_centre) {
  const double L = 0.6, e = 0.012;
  const cis_cisaillement_section s =
      calcule(definition({point(1, 0.1, 0.2), point(2, 0.1 + L, 0.2)}, {paroi(1, 1, 2, e)}));
  const cis_paroi& p = s.m_les_parois[0];
  EXPECT_NEAR(p.m_flux_cisaillement_ori_orth_z, 0.0, 1e-12);
  EXPECT_NEAR(p.m_flux_cisaillement_ext_orth_z, 0.0, 1e-12);
  EXPECT_EQ(p.m_flux_cisaillement_ori_orth_y, 0.0);
  EXPECT_EQ(p.m_flux_cisaillement_ext_orth_y, 0.0);
  EXPECT_EQ(s.m_flux_maximal_fz, 0.0);
  proche(s.m_centre_torsion_rep_travail_y, 0.1 + L / 2, 1);
  proche(s.m_centre_torsion_rep_travail_z, 0.2, 1);
  const double k0 = L * e * e * e / 3;
  proche(s.m_inertie_torsion_antisymetrique_k0, k0, k0);
  proche(s.m_lambda_nn, -1 / k0, 1 / k0);
  proche(s.m_inertie_torsion_totale, k0, k0);
  EXPECT_NEAR(s.m_inertie_torsion_fermee_k1, 0.0, 1e-12 * k0);
  EXPECT_NEAR(s.m_inertie_sectorielle, 0.0, 1e-20);
  EXPECT_NEAR(s.m_inertie_polaire_tangente, 0.0, 1e-20);
  // A thin rectangle carries a parabolic flow: its reduced area is 5/6 of its area.
  proche(s.m_section_reduite_effort_tranchant_y, 5.0 / 6 * L * e, L * e);
  proche(p.m_contrainte_torsion_antisymetrique_tau_2, -e / k0, e / k0);
}

TEST_F(cis_calcul_test, walls_on_one_line_parallel_to_z_carry_no_direction_1_flow) {
  const double L = 0.5, e = 0.01;
  const cis_cisaillement_section s = calcule(definition(
      {point(1, 0, 0), point(2, 0, L / 2), point(3, 0, L)}, {paroi(1, 1, 2, e), paroi(2, 2, 3, e)}));
  // The principal axes turn y' onto the wall, so check the direction of the smaller moment.
  const bool y_le_long = s.m_i_z_principal_curv_final > s.m_i_y_principal_curv_final;
  const double maxi_nul = y_le_long ? s.m_flux_maximal_fz : s.m_flux_maximal_fy;
  EXPECT_EQ(maxi_nul, 0.0);
  EXPECT_EQ(y_le_long ? s.m_centre_torsion_rep_principal_curv_final_y
                      : s.m_centre_torsion_rep_principal_curv_final_z,
            0.0);
  // Along the wall the flow at the middle is the parabola's peak 3/(2 L); AY or AZ is 5/6 A.
  proche(y_le_long ? s.m_flux_maximal_fy : s.m_flux_maximal_fz, 3 / (2 * L), 1 / L);
  proche(y_le_long ? s.m_section_reduite_effort_tranchant_y : s.m_section_reduite_effort_tranchant_z,
         5.0 / 6 * L * e, L * e);
}

TEST_F(cis_calcul_test, a_channel_has_its_shear_centre_and_warping_constant_of_thin_wall_theory) {
  struct cas {
    double b, h, tf, tw;
  };
  for (const cas& c :
       {cas{0.1, 0.4, 0.01, 0.01}, cas{0.2, 0.3, 0.02, 0.008}, cas{0.08, 0.5, 0.012, 0.02}}) {
    SCOPED_TRACE(c.b);
    const cis_cisaillement_section s = calcule(canal(c.b, c.h, c.tf, c.tw));
    const double e = 3 * c.b * c.b * c.tf / (6 * c.b * c.tf + c.h * c.tw);
    proche(s.m_centre_torsion_rep_travail_y, -e, c.b);
    proche(s.m_centre_torsion_rep_travail_z, c.h / 2, c.h);
    const double iw = c.tf * std::pow(c.b, 3) * c.h * c.h / 12 * (3 * c.b * c.tf + 2 * c.h * c.tw) /
                      (6 * c.b * c.tf + c.h * c.tw);
    proche(s.m_inertie_sectorielle, iw, iw);
    const double k0 = (2 * c.b * std::pow(c.tf, 3) + c.h * std::pow(c.tw, 3)) / 3;
    proche(s.m_inertie_torsion_totale, k0, k0);
    EXPECT_NEAR(s.m_inertie_torsion_fermee_k1, 0.0, 1e-9 * k0);
    for (const cis_paroi& p : s.m_les_parois) EXPECT_NEAR(p.m_flux_torsion, 0.0, 1e-9 / k0);
  }
}

TEST_F(cis_calcul_test, a_doubly_symmetric_i_section_matches_its_flows_and_warping_constant) {
  const double b = 0.3, tf = 0.02, h = 0.5, tw = 0.012;
  const cis_cisaillement_section s = calcule(profil_i(b, tf, b, tf, h, tw, h / 2));
  proche(s.m_centre_torsion_rep_principal_curv_final_y, 0, 1);
  proche(s.m_centre_torsion_rep_principal_curv_final_z, 0, 1);
  proche(s.m_inertie_sectorielle, tf * b * b * b * h * h / 24, tf * b * b * b * h * h / 24);
  // Force along z (the web): the flow peaks at the neutral axis and is b tf h / 2 / I
  // where the web meets a flange.
  const double iy = 2 * b * tf * h * h / 4 + tw * h * h * h / 12;
  proche(s.m_i_y_principal_curv_final, iy, iy);
  const double na = (b * tf * h / 2 + tw * h * h / 8) / iy, jonction = b * tf * h / 2 / iy;
  proche(s.m_flux_maximal_fz, na, na);
  const cis_paroi& ame_basse = s.m_les_parois[2];
  proche(std::abs(ame_basse.m_flux_cisaillement_ori_orth_y), jonction, na);
  proche(std::abs(ame_basse.m_flux_cisaillement_ext_orth_y), na, na);
  // Each half flange carries half of it at the web, nothing at its tip.
  proche(std::abs(s.m_les_parois[0].m_flux_cisaillement_ori_orth_y), 0, na);
  proche(std::abs(s.m_les_parois[0].m_flux_cisaillement_ext_orth_y), jonction / 2, na);
  // The flange tips carry the extreme sectorial areas, b h / 4.
  proche(s.m_aire_sectorielle_maximale, b * h / 4, b * h);
}

TEST_F(cis_calcul_test, a_monosymmetric_i_section_has_its_shear_centre_on_its_axis) {
  const double b1 = 0.3, t1 = 0.02, b2 = 0.15, t2 = 0.015, h = 0.6, tw = 0.01;
  const cis_cisaillement_section s = calcule(profil_i(b1, t1, b2, t2, h, tw, 0.35));
  const double i1 = t1 * b1 * b1 * b1 / 12, i2 = t2 * b2 * b2 * b2 / 12;
  proche(s.m_centre_torsion_rep_travail_y, 0, 1);
  proche(s.m_centre_torsion_rep_travail_z, h * i2 / (i1 + i2), h);
  proche(s.m_inertie_sectorielle, h * h * i1 * i2 / (i1 + i2), h * h * i1 * i2 / (i1 + i2));
}

TEST_F(cis_calcul_test, an_angle_and_a_t_twist_about_their_leg_intersection_without_warping) {
  {
    SCOPED_TRACE("angle");
    const cis_cisaillement_section s =
        calcule(definition({point(1, 0.2, 0), point(2, 0, 0), point(3, 0, 0.12)},
                           {paroi(1, 1, 2, 0.01), paroi(2, 2, 3, 0.015)}));
    proche(s.m_centre_torsion_rep_travail_y, 0, 1);
    proche(s.m_centre_torsion_rep_travail_z, 0, 1);
    EXPECT_NEAR(s.m_inertie_sectorielle, 0.0, 1e-9 * 1e-6);
  }
  {
    SCOPED_TRACE("T");
    const cis_cisaillement_section s =
        calcule(definition({point(1, -0.1, 0.3), point(2, 0, 0.3), point(3, 0.1, 0.3), point(4, 0, 0)},
                           {paroi(1, 1, 2, 0.015), paroi(2, 2, 3, 0.015), paroi(3, 4, 2, 0.01)}));
    proche(s.m_centre_torsion_rep_travail_y, 0, 1);
    proche(s.m_centre_torsion_rep_travail_z, 0.3, 1);
    EXPECT_NEAR(s.m_inertie_sectorielle, 0.0, 1e-9 * 1e-6);
  }
}

TEST_F(cis_calcul_test, a_closed_box_follows_bredt) {
  struct cas {
    double B, H, tf, tw;
  };
  for (const cas& c : {cas{0.4, 0.6, 0.01, 0.01}, cas{0.5, 0.3, 0.02, 0.008}}) {
    SCOPED_TRACE(c.B);
    const cis_cisaillement_section s = calcule(definition(
        {point(1, 0, 0), point(2, c.B, 0), point(3, c.B, c.H), point(4, 0, c.H)},
        {paroi(1, 1, 2, c.tf), paroi(2, 2, 3, c.tw), paroi(3, 3, 4, c.tf), paroi(4, 4, 1, c.tw)}));
    const double omega = c.B * c.H, k0 = 2 * (c.B * std::pow(c.tf, 3) + c.H * std::pow(c.tw, 3)) / 3;
    const double k1 = 4 * omega * omega / (2 * c.B / c.tf + 2 * c.H / c.tw), kt = k0 + k1;
    proche(s.m_inertie_torsion_antisymetrique_k0, k0, k0);
    proche(s.m_inertie_torsion_fermee_k1, k1, k1);
    proche(s.m_inertie_torsion_totale, kt, kt);
    // Bredt's flow 1 / (2 omega) per unit torque carried by the cell, k1/kt of it.
    const double flux = k1 / kt / (2 * omega);
    for (const cis_paroi& p : s.m_les_parois) proche(std::abs(p.m_flux_torsion), flux, flux);
    proche(s.m_flux_maximal_t, flux, flux);
    // Doubly symmetric: the shear centre is the centroid.
    proche(s.m_centre_torsion_rep_travail_y, c.B / 2, 1);
    proche(s.m_centre_torsion_rep_travail_z, c.H / 2, 1);
  }
}

TEST_F(cis_calcul_test, renumbering_and_cutting_the_walls_leave_the_characteristics_unchanged) {
  const double b = 0.2, h = 0.3, tf = 0.015, tw = 0.01;
  const cis_cisaillement_section a = calcule(canal(b, h, tf, tw));
  // Same channel with the points in another order, and with every wall cut in pieces.
  const cis_cisaillement_section r =
      calcule(definition({point(4, b, h), point(1, b, 0), point(3, 0, h), point(2, 0, 0)},
                         {paroi(1, 2, 4, tf), paroi(2, 4, 3, tw), paroi(3, 3, 1, tf)}));
  cis_definition_section_en_parois coupee;
  canal(b, h, tf, tw).cis_discretiser_parois(0.04, coupee);
  const cis_cisaillement_section c = calcule(coupee);
  for (const cis_cisaillement_section* s : {&r, &c}) {
    proche(s->m_centre_torsion_rep_travail_y, a.m_centre_torsion_rep_travail_y, 1);
    proche(s->m_centre_torsion_rep_travail_z, a.m_centre_torsion_rep_travail_z, 1);
    proche(s->m_section_reduite_effort_tranchant_y, a.m_section_reduite_effort_tranchant_y,
           a.m_section_reduite_effort_tranchant_y);
    proche(s->m_section_reduite_effort_tranchant_z, a.m_section_reduite_effort_tranchant_z,
           a.m_section_reduite_effort_tranchant_z);
    proche(s->m_inertie_sectorielle, a.m_inertie_sectorielle, a.m_inertie_sectorielle);
    proche(s->m_inertie_torsion_totale, a.m_inertie_torsion_totale, a.m_inertie_torsion_totale);
  }
  // The maxima are taken at wall ends: only the renumbered model has the same ends.
  proche(r.m_flux_maximal_fy, a.m_flux_maximal_fy, a.m_flux_maximal_fy);
  proche(r.m_flux_maximal_fz, a.m_flux_maximal_fz, a.m_flux_maximal_fz);
  for (int i = 0; i < 3; ++i) {
    proche(r.m_les_parois[static_cast<std::size_t>(i)].m_flux_cisaillement_ext_orth_y,
           a.m_les_parois[static_cast<std::size_t>(i)].m_flux_cisaillement_ext_orth_y,
           a.m_flux_maximal_fz);
  }
}

/// Composite Simpson rule of f over [0, L], fine enough to stand for the exact integral.
template <class F>
double simpson(double L, F f) {
  const int n = 4000;
  const double h = L / n;
  double somme = f(0.0) + f(L);
  for (int i = 1; i < n; ++i) somme += (i % 2 ? 4 : 2) * f(i * h);
  return somme * h / 3;
}

// A stretch of a closed path: straight from (y1, z1) to (y2, z2), thickness e1 to e2.
struct troncon {
  double y1, z1, y2, z2, e1, e2;
  double lg() const { return std::hypot(y2 - y1, z2 - z1); }
  double e(double s) const { return e1 + (e2 - e1) * s / lg(); }
  double z(double s) const { return z1 + (z2 - z1) * s / lg(); }
};

TEST_F(cis_calcul_test, linear_walls_of_a_closed_cell_match_a_quadrature_of_the_shear_flow) {
  // Box B x H, flanges of constant thickness, both webs tapered upwards by the ratio r:
  // symmetric about y = B/2, so a force along z keeps the principal axes.
  const double B = 0.4, H = 0.5, tf = 0.012, ew = 0.01;
  for (double r : {1.006, 1.3, 2.5}) {
    SCOPED_TRACE(r);
    const cis_cisaillement_section s =
        calcule(definition({point(1, 0, 0), point(2, B, 0), point(3, B, H), point(4, 0, H)},
                           {paroi(1, 1, 2, tf), paroi(2, 2, 3, ew, ew * r), paroi(3, 3, 4, tf),
                            paroi(4, 1, 4, ew, ew * r)}));
    ASSERT_NEAR(s.m_angle_alpha_curv_final, 0.0, 1e-9);
    // The cell walked round 1-2-3-4-1, the flow q = qc + S(s) with S the first moment of
    // z - zg from point 1, qc making the twist of the cell zero.
    const std::vector<troncon> chemin = {
        {0, 0, B, 0, tf, tf}, {B, 0, B, H, ew, ew * r}, {B, H, 0, H, tf, tf}, {0, H, 0, 0, ew * r, ew}};
    double aire = 0, moment = 0;
    for (const troncon& t : chemin) {
      aire += simpson(t.lg(), [&](double x) { return t.e(x); });
      moment += simpson(t.lg(), [&](double x) { return t.e(x) * t.z(x); });
    }
    const double zg = moment / aire;
    double iy = 0;
    for (const troncon& t : chemin)
      iy += simpson(t.lg(), [&](double x) { return t.e(x) * std::pow(t.z(x) - zg, 2); });
    // S along a stretch from its start, exactly: the integral of a product of two linear laws.
    const auto s_local = [&](const troncon& t, double x) {
      const double l = t.lg(), c1 = t.z1 - zg, dc = (t.z2 - t.z1) / l, de = (t.e2 - t.e1) / l;
      return t.e1 * c1 * x + (t.e1 * dc + de * c1) * x * x / 2 + de * dc * x * x * x / 3;
    };
    std::vector<double> s_depart;
    double cumul = 0, souplesse = 0, torsion = 0;
    for (const troncon& t : chemin) {
      s_depart.push_back(cumul);
      souplesse += simpson(t.lg(), [&](double x) { return 1 / t.e(x); });
      torsion += simpson(t.lg(), [&](double x) { return (cumul + s_local(t, x)) / t.e(x); });
      cumul += s_local(t, t.lg());
    }
    const double qc = -torsion / souplesse;
    double w = 0;
    for (std::size_t i = 0; i < chemin.size(); ++i) {
      const troncon& t = chemin[i];
      w += simpson(t.lg(),
                   [&](double x) { return std::pow(qc + s_depart[i] + s_local(t, x), 2) / t.e(x); });
    }
    proche(s.m_i_y_principal_curv_final, iy, iy);
    proche(s.m_section_reduite_effort_tranchant_z, iy * iy / w, iy * iy / w);
    // Bredt with the webs' flexibility, the integral of ds/e.
    const double k1 = 4 * B * B * H * H / souplesse;
    proche(s.m_inertie_torsion_fermee_k1, k1, k1);
  }
}

TEST_F(cis_calcul_test, tapered_flanges_match_a_quadrature_of_the_warping_constant) {
  // Doubly symmetric I, each half flange tapering from e0 at the web to e0 / r at its tip:
  // about the centroid the sectorial area is (h/2) y on the flanges, 0 on the web.
  const double b = 0.3, h = 0.5, e0 = 0.02, tw = 0.01;
  for (double r : {1.006, 1.3, 2.5}) {
    SCOPED_TRACE(r);
    const double et = e0 / r;
    const cis_cisaillement_section s =
        calcule(definition({point(1, -b / 2, 0), point(2, 0, 0), point(3, b / 2, 0), point(4, -b / 2, h),
                            point(5, 0, h), point(6, b / 2, h)},
                           {paroi(1, 1, 2, et, e0), paroi(2, 2, 3, e0, et), paroi(3, 2, 5, tw),
                            paroi(4, 4, 5, et, e0), paroi(5, 5, 6, e0, et)}));
    const double iw =
        4 * h * h / 4 * simpson(b / 2, [&](double y) { return y * y * (e0 + (et - e0) * y / (b / 2)); });
    proche(s.m_inertie_sectorielle, iw, iw);
    proche(s.m_centre_torsion_rep_travail_z, h / 2, 1);
  }
}

TEST_F(cis_calcul_test, walls_side_by_side_between_two_points_act_as_one) {
  // A strip along y: from point 1 to 2 two walls of 4 and 6 mm side by side, then one
  // wall of 10 mm to point 3. It bends as one plate of 10 mm: AY = 5/6 of its area, and
  // the side-by-side walls carry the flow in proportion to their thickness.
  const double l1 = 0.3, l2 = 0.5;
  const cis_cisaillement_section s =
      calcule(definition({point(1, 0, 0), point(2, l1, 0), point(3, l1 + l2, 0)},
                         {paroi(1, 1, 2, 0.004), paroi(2, 1, 2, 0.006), paroi(3, 2, 3, 0.010)}));
  const double a = (l1 + l2) * 0.01;
  proche(s.m_section_reduite_effort_tranchant_y, 5.0 / 6 * a, a);
  const double yg = (l1 + l2) / 2, iz = 0.01 * std::pow(l1 + l2, 3) / 12;
  // At point 2 the flow of the whole plate is -S/I, S = e l1 (0 - yg + l1 - yg) / 2.
  const double flux = -0.01 * l1 * (l1 - 2 * yg) / 2 / iz;
  proche(s.m_les_parois[0].m_flux_cisaillement_ext_orth_z, 0.4 * flux, flux);
  proche(s.m_les_parois[1].m_flux_cisaillement_ext_orth_z, 0.6 * flux, flux);
  proche(s.m_les_parois[2].m_flux_cisaillement_ori_orth_z, flux, flux);
}

TEST_F(cis_calcul_test, the_final_step_divides_the_flows_only_once) {
  cis_cisaillement_section s = calcule(canal(0.1, 0.3, 0.01, 0.01));
  attendre_arret([&] { s.cis_calcul_flux_unitaires_finaux_parois_minces(); });
}

}  // namespace
