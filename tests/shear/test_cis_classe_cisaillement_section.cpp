// The calculation record: storage, connectivity, wall types and principal axes.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "shear/cisaillement_test.h"

namespace {

using cis_section_test = cisaillement_test;

// Expected geometric characteristics of a centreline model, by hand.
struct attendu_axes {
  // The moments iy and iz are the principal ones, about the axes turned by alpha, so a turned
  // section must not pass its moments about the working axes here.
  double a, yg, zg, iy, iz, alpha_degres;
};

// Compares a record with the hand values. The tolerance on the area is relative, so e.a must be
// positive; those on the centroid and the angle are absolute, because their expected value is
// often 0.
void attendre_axes(const cis_cisaillement_section& s, const attendu_axes& e) {
  // Both moments share the scale iy + iz, which a rotation of the axes leaves unchanged, so a
  // moment close to zero still gets a usable tolerance.
  const double echelle = std::abs(e.iy) + std::abs(e.iz);
  EXPECT_NEAR(s.m_ax_curv_final, e.a, 1e-12 * e.a);
  EXPECT_NEAR(s.m_y_cg_curv_final, e.yg, 1e-12);
  EXPECT_NEAR(s.m_z_cg_curv_final, e.zg, 1e-12);
  EXPECT_NEAR(s.m_i_y_principal_curv_final, e.iy, 1e-10 * echelle);
  EXPECT_NEAR(s.m_i_z_principal_curv_final, e.iz, 1e-10 * echelle);
  EXPECT_NEAR(s.m_angle_alpha_curv_final, e.alpha_degres, 1e-9);
}

TEST_F(cis_section_test, principal_axes_of_classic_sections_match_hand_calculations) {
  // Closed box 0.4 x 0.6 (centreline), flanges 0.02 thick, webs 0.01.
  {
    SCOPED_TRACE("box");
    const double a = 2 * 0.4 * 0.02 + 2 * 0.6 * 0.01;
    // On a centreline model a wall has no inertia across its own thickness: the flanges count only
    // through their distance 0.3, giving 0.00144, and the webs add 0.00036, so iy = 0.0018.
    const double iy = 2 * (0.4 * 0.02) * 0.3 * 0.3 + 2 * 0.01 * std::pow(0.6, 3) / 12;
    const double iz = 2 * 0.02 * std::pow(0.4, 3) / 12 + 2 * (0.6 * 0.01) * 0.2 * 0.2;
    attendre_axes(
        axes_principaux(definition(
            {point(1, 0, 0), point(2, 0.4, 0), point(3, 0.4, 0.6), point(4, 0, 0.6)},
            {paroi(1, 1, 2, 0.02), paroi(2, 2, 3, 0.01), paroi(3, 3, 4, 0.02), paroi(4, 4, 1, 0.01)})),
        {a, 0.2, 0.3, iy, iz, 0.0});
  }
  // I-section: flanges 0.30 x 0.020 at z = 0 and 0.52, web 0.52 x 0.012; each flange
  // is two walls meeting the web.
  {
    SCOPED_TRACE("I");
    const double af = 0.30 * 0.020, aw = 0.52 * 0.012;
    const double iy = 2 * af * 0.26 * 0.26 + 0.012 * std::pow(0.52, 3) / 12;
    // The web lies on y = 0, the centroidal axis, and adds nothing to iz; the two flanges give
    // 0.00009.
    const double iz = 2 * 0.020 * std::pow(0.30, 3) / 12;
    attendre_axes(
        axes_principaux(definition({point(1, -0.15, 0), point(2, 0, 0), point(3, 0.15, 0),
                                    point(4, -0.15, 0.52), point(5, 0, 0.52), point(6, 0.15, 0.52)},
                                   {paroi(1, 1, 2, 0.02), paroi(2, 2, 3, 0.02), paroi(3, 2, 5, 0.012),
                                    paroi(4, 4, 5, 0.02), paroi(5, 5, 6, 0.02)})),
        {2 * af + aw, 0.0, 0.26, iy, iz, 0.0});
  }
  // Channel: web 0.4 along z at y = 0, flanges 0.1 along +y at z = 0 and 0.4, all 0.01.
  {
    SCOPED_TRACE("channel");
    const double af = 0.1 * 0.01, aw = 0.4 * 0.01, a = 2 * af + aw;
    // The web at y = 0 has no first moment, so only the flanges count: 2 x 0.001 x 0.05 / 0.006 =
    // 0.01667.
    const double yg = 2 * af * 0.05 / a;
    const double iy = 2 * af * 0.2 * 0.2 + 0.01 * std::pow(0.4, 3) / 12;
    const double iz = 2 * (0.01 * std::pow(0.1, 3) / 12 + af * (0.05 - yg) * (0.05 - yg)) + aw * yg * yg;
    attendre_axes(axes_principaux(definition(
                      {point(1, 0.1, 0), point(2, 0, 0), point(3, 0, 0.4), point(4, 0.1, 0.4)},
                      {paroi(1, 1, 2, 0.01), paroi(2, 2, 3, 0.01), paroi(3, 3, 4, 0.01)})),
                  {a, yg, 0.2, iy, iz, 0.0});
  }
  // Unequal angle: legs 0.2 along y and 0.1 along z from the origin, 0.01 thick. About
  // the origin, the y leg gives t b^3 / 3 to the sum of y y, the z leg t h^3 / 3 to
  // the sum of z z, and neither a product.
  {
    SCOPED_TRACE("unequal angle");
    const double t = 0.01, b = 0.2, h = 0.1, a = t * (b + h);
    const double yg = t * b * b / 2 / a, zg = t * h * h / 2 / a;
    // Parallel-axis transfer from the corner to the centroid. With a = 0.003, yg = 0.0667 and zg =
    // 0.0167, iy = 2.5e-6, iz = 1.333e-5 and iyz = -3.33e-6.
    const double iy = t * h * h * h / 3 - a * zg * zg;
    const double iz = t * b * b * b / 3 - a * yg * yg;
    const double iyz = -a * yg * zg;
    // Mohr's circle: the principal moments are the mean plus or minus the radius, here 7.92e-6 and
    // 6.36e-6.
    const double moyenne = (iy + iz) / 2, rayon = std::hypot((iz - iy) / 2, iyz);
    // Half of atan stays within 45 degrees either way, so the y axis keeps the smaller moment
    // because iy < iz. Here atan(-0.615) / 2 gives about -15.8 degrees.
    const double alpha = std::atan(2 * iyz / (iz - iy)) / 2 * 180 / std::numbers::pi;
    const cis_cisaillement_section s = axes_principaux(definition(
        {point(1, b, 0), point(2, 0, 0), point(3, 0, h)}, {paroi(1, 1, 2, t), paroi(2, 2, 3, t)}));
    attendre_axes(s, {a, yg, zg, moyenne - rayon, moyenne + rayon, alpha});
    // Makes sure the section is really turned, and in the negative sense; at an angle near zero
    // the coordinate checks below would say nothing about the rotation.
    EXPECT_LT(s.m_angle_alpha_curv_final, -5.0);
    // The principal coordinates: the corner, relative to the centroid, turned by -alpha.
    const double c = std::cos(alpha * std::numbers::pi / 180),
                 sn = std::sin(alpha * std::numbers::pi / 180);
    // Index 1 is the second stored point, the corner at the origin, so its position relative to
    // the centroid is (-yg, -zg).
    EXPECT_NEAR(s.m_les_points_jonction[1].m_curv_final_y, c * -yg + sn * -zg, 1e-12);
    EXPECT_NEAR(s.m_les_points_jonction[1].m_curv_final_z, c * -zg - sn * -yg, 1e-12);
    EXPECT_NEAR(s.m_les_parois[0].m_lg_paroi, b, 1e-15);
  }
}

TEST_F(cis_section_test, an_equal_leg_angle_along_the_axes_turns_by_exactly_45_degrees) {
  const cis_cisaillement_section s =
      axes_principaux(definition({point(1, 0.15, 0), point(2, 0, 0), point(3, 0, 0.15)},
                                 {paroi(1, 1, 2, 0.01), paroi(2, 2, 3, 0.01)}));
  // With Iy = Iz the arctangent formula used for the unequal angle would divide by zero, so the
  // angle is expected to be 45 exactly, with no tolerance.
  EXPECT_EQ(s.m_angle_alpha_curv_final, 45.0);
  // Legs a, thickness t: about the centroid (a/4, a/4), Iy = Iz = 5 t a^3 / 24 and
  // Iyz = -t a^3 / 8, so the turned axes carry t a^3 / 3 and t a^3 / 12.
  const double ta3 = 0.01 * 0.15 * 0.15 * 0.15;
  // The positive turn gives the larger moment to y, unlike the unequal angle: 5/24 + 3/24 = 1/3
  // for y and 5/24 - 3/24 = 1/12 for z.
  EXPECT_NEAR(s.m_i_y_principal_curv_final, ta3 / 3, 1e-18);
  EXPECT_NEAR(s.m_i_z_principal_curv_final, ta3 / 12, 1e-18);
}

TEST_F(cis_section_test, a_negligible_product_of_inertia_leaves_the_axes_unturned) {
  // One wall from (-1, -e) to (1, e): Iyz / (Iy + Iz) = sin(2 theta) / 2, theta = atan(e);
  // the product is ignored when it is below (Iy + Iz) / 20000.
  const double t = 0.01;
  // The two slopes lie on either side of the limit 1/20000 = 5e-5, since for such small angles the
  // ratio sin(2 theta) / 2 is practically e.
  for (double e : {2e-5, 1e-4}) {
    SCOPED_TRACE(e);
    const cis_cisaillement_section s =
        axes_principaux(definition({point(1, -1, -e), point(2, 1, e)}, {paroi(1, 1, 2, t)}));
    const double l = 2 * std::hypot(1.0, e), i = t * l * l * l / 12, theta = std::atan(e);
    if (e < 5e-5) {
      EXPECT_EQ(s.m_angle_alpha_curv_final, 0.0);
      // With the axes left unturned, the slight slope still shows in Iy, about 2.7e-12, well above
      // the tolerance of 1e-18.
      EXPECT_NEAR(s.m_i_y_principal_curv_final, i * std::sin(theta) * std::sin(theta), 1e-18);
    } else {
      EXPECT_NEAR(s.m_angle_alpha_curv_final, theta * 180 / std::numbers::pi, 1e-12);
      // Once turned, the y axis runs along the wall, which then has no moment about it; the whole
      // i goes to z.
      EXPECT_NEAR(s.m_i_y_principal_curv_final, 0.0, 1e-15);
      EXPECT_NEAR(s.m_i_z_principal_curv_final, i, 1e-15);
    }
  }
}

TEST_F(cis_section_test, walls_are_typed_by_the_spread_of_their_thicknesses) {
  // One wall's end thicknesses, with the type and the final thicknesses expected: type 1 takes the
  // mean at both ends, type 2 keeps the two values as given.
  struct cas {
    double e1, e2;
    int type;
    double finale1, finale2;
  };
  const std::vector<cas> cas_ = {
      {0.01, 0.01, 1, 0.01, 0.01},
      {0.01, 0.01004, 1, 0.01002, 0.01002},  // 0.4 % of the mean
      {0.01, 0.01006, 2, 0.01, 0.01006},     // 0.6 %
      {0.0, 0.0, 2, 0.0, 0.0},               // no ratio
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.e2);
    const cis_cisaillement_section s =
        axes_principaux(definition({point(1, 0, 0), point(2, 1, 0)}, {paroi(1, 1, 2, c.e1, c.e2)}));
    const cis_paroi& p = s.m_les_parois[0];
    EXPECT_EQ(p.m_type_paroi, c.type);
    EXPECT_NEAR(p.m_epaisseur_debut_paroi_finale, c.finale1, 1e-17);
    EXPECT_NEAR(p.m_epaisseur_fin_paroi_finale, c.finale2, 1e-17);
    // The sums use the wall's own thicknesses: sum of y dA = e1 / 2 + (e2 - e1) / 3.
    EXPECT_NEAR(s.m_caracteristiques_section_np_curv[2], c.e1 / 2 + (c.e2 - c.e1) / 3, 1e-17);
  }
}

TEST_F(cis_section_test, walls_are_connected_only_through_shared_junction_points) {
  struct cas {
    std::string nom;
    cis_definition_section_en_parois d;
    bool connexe;
  };
  const cis_point_jonction_parois p1 = point(1, 0, 0), p2 = point(2, 1, 0), p3 = point(3, 2, 0),
                                  p4 = point(4, 3, 0), p5 = point(5, 4, 0);
  // In the chain, the third wall shares no point with the two before it and is tied to them only
  // by the fourth, so the answer must not depend on the listing order. In the last case, points 2
  // and 3 have the same coordinates but different numbers, which does not connect their walls.
  const std::vector<cas> cas_ = {
      {"one wall", definition({p1, p2}, {paroi(1, 1, 2, 0.01)}), true},
      {"a chain listed from its middle",
       definition({p1, p2, p3, p4, p5}, {paroi(1, 3, 4, 0.01), paroi(2, 5, 4, 0.01),
                                         paroi(3, 1, 2, 0.01), paroi(4, 3, 2, 0.01)}),
       true},
      {"a closed cell",
       definition({p1, p2, p3}, {paroi(1, 1, 2, 0.01), paroi(2, 2, 3, 0.01), paroi(3, 3, 1, 0.01)}),
       true},
      {"two groups apart",
       definition({p1, p2, p3, p4, p5},
                  {paroi(1, 1, 2, 0.01), paroi(2, 2, 3, 0.01), paroi(3, 4, 5, 0.01)}),
       false},
      {"two groups touching at distinct points",
       definition({p1, p2, point(3, 1, 0), p4}, {paroi(1, 1, 2, 0.01), paroi(2, 3, 4, 0.01)}), false},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.nom);
    // The console accumulates text, so it is emptied to keep one case's warning out of the next
    // comparison.
    console.str("");
    cis_cisaillement_section s = enregistrement(c.d);
    bool erreur = c.connexe;  // the opposite of the answer: the check sets or clears it
    s.cis_calcul_cisaillement_torsion(erreur);
    EXPECT_EQ(erreur, !c.connexe);
    if (c.connexe) {
      EXPECT_EQ(console.str(), "");
      // The area serves as a witness that the calculation went on past the connectivity check; in
      // the other branch it must still be unset. This needs a new record for each case.
      EXPECT_TRUE(est_renseigne_double(s.m_ax_curv_final));
    } else {
      EXPECT_EQ(lignes(console),
                (std::vector<std::string>{
                    " Avertissement:",
                    "   -Cisaillement/Torsion - Erreur dans la definition des parois: Non connexite "
                    "detectee"}));
      EXPECT_FALSE(est_renseigne_double(s.m_ax_curv_final));
    }
  }
}

TEST_F(cis_section_test, positions_outside_the_record_stop_the_run) {
  const std::string arret = "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE";
  cis_cisaillement_section s;
  // One wall and two points: positions count from 1, so 0 and 2 are out of range for a wall, and 0
  // and 3 for a point.
  s.cis_creer_section(1, 2);
  struct cas {
    std::string message;
    std::function<void()> action;
  };
  const std::vector<cas> cas_ = {
      {"Cis_Set_Paroi: Cas non prevu", [&] { s.cis_set_paroi(0, paroi(1, 1, 2, 0.01)); }},
      {"Cis_Set_Paroi: Cas non prevu", [&] { s.cis_set_paroi(2, paroi(1, 1, 2, 0.01)); }},
      {" Cis_Set_Paroi : cas non prevu",
       [&] { s.cis_set_paroi(1, paroi(1, 1, 2, 0.01)); }},  // points not stored
      {"Cis_Set_point_jonction: Cas non prevu", [&] { s.cis_set_point_jonction(3, point(1, 0, 0)); }},
      {"Cis_Get_pt_point_jonction: Cas non prevu", [&] { s.cis_get_pt_point_jonction(0); }},
      {"Cis_Get_pt_Paroi: Cas non prevu", [&] { s.cis_get_pt_paroi(2); }},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.message);
    // The expected line has one space before the message, so the message that already starts with
    // a space comes out with two.
    EXPECT_EQ(decouper_lignes(sortie_de_l_arret(c.action)),
              (std::vector<std::string>{" " + c.message, arret}));
  }
  // With the start point stored, the stop can only come from the wall's end, point 3, which a
  // record of two points cannot hold.
  s.cis_set_point_jonction(1, point(1, 0, 0));
  EXPECT_EQ(decouper_lignes(sortie_de_l_arret([&] { s.cis_set_paroi(1, paroi(1, 1, 3, 0.01)); })),
            (std::vector<std::string>{"  Cis_Set_Paroi : cas non prevu", arret}));
}

TEST_F(cis_section_test, creation_sizes_the_arrays_and_destruction_frees_them) {
  cis_cisaillement_section s;
  s.cis_creer_section(3, 4);
  EXPECT_EQ(s.m_les_parois.size(), 3u);
  EXPECT_EQ(s.m_les_points_jonction.size(), 4u);
  EXPECT_EQ(s.m_inv_diagonale_matrice_d.size(), 3u);
  // A packed triangle of order n takes n (n + 1) / 2 values: 6 is order 3, one less than the 4
  // points, and 10 is order 4, the number of points.
  EXPECT_EQ(s.m_matrice_symetrique_cisaillement.size(), 6u);
  EXPECT_EQ(s.m_matrice_symetrique_torsion.size(), 10u);
  // Creating again without destroying first must resize the arrays. With a single point the shear
  // matrix drops to order 0, hence empty, and the torsion matrix to order 1.
  s.cis_creer_section(1, 1);
  EXPECT_TRUE(s.m_matrice_symetrique_cisaillement.empty());
  EXPECT_EQ(s.m_matrice_symetrique_torsion.size(), 1u);
  s.cis_detruire_section();
  EXPECT_EQ(s.m_nb_parois, 0);
  EXPECT_EQ(s.m_nb_points_jonction, 0);
  EXPECT_TRUE(s.m_les_parois.empty());
  EXPECT_TRUE(s.m_matrice_symetrique_torsion.empty());
}

TEST_F(cis_section_test, splitting_the_walls_keeps_the_geometric_characteristics) {
  // An unequal angle with a tapered leg, whole and cut into pieces of at most 0.03 m.
  cis_definition_section_en_parois d = definition({point(1, 0.2, 0), point(2, 0, 0), point(3, 0, 0.1)},
                                                  {paroi(1, 1, 2, 0.008, 0.016), paroi(2, 2, 3, 0.01)});
  cis_definition_section_en_parois decoupee;
  d.cis_discretiser_parois(0.03, decoupee);
  // The legs of 0.2 and 0.1 need 7 and 4 pieces, as 0.2 / 0.03 = 6.7 and 0.1 / 0.03 = 3.3 are
  // rounded up. The test stops here on a wrong count, because an uncut model would pass the
  // comparison below trivially.
  ASSERT_EQ(decoupee.nb_parois(), 7 + 4);
  const cis_cisaillement_section entiere = axes_principaux(d), morceaux = axes_principaux(decoupee);
  // The whole section supplies the expected values, so this checks that cutting changes nothing,
  // tapered leg included, not that the values themselves are right.
  attendre_axes(morceaux, {entiere.m_ax_curv_final, entiere.m_y_cg_curv_final, entiere.m_z_cg_curv_final,
                           entiere.m_i_y_principal_curv_final, entiere.m_i_z_principal_curv_final,
                           entiere.m_angle_alpha_curv_final});
}

}  // namespace
