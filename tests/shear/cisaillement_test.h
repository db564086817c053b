#pragma once
// Fixture of the shear subsystem's tests: the section fixture (reader, captured console
// and error file, materials, sections), the shear state starting afresh, and small
// builders of junction points, walls, definitions and calculation records.

#include <gtest/gtest.h>

#include <initializer_list>

#include "section/section_test.h"
#include "shear/cis_classe_cisaillement_section.h"
#include "shear/cis_classe_definition_section_en_parois.h"
#include "shear/cis_gestion_cisaillement.h"

class cisaillement_test : public section_test {
 protected:
  void SetUp() override {
    section_test::SetUp();
    cis_gestion_cisaillement_reinitialiser();
  }
  void TearDown() override {
    cis_gestion_cisaillement_reinitialiser();
    section_test::TearDown();
  }

  /// A junction point numbered `no` at (`y`, `z`) (m).
  static cis_point_jonction_parois point(int no, double y, double z) {
    cis_point_jonction_parois p;
    p.m_no_externe_point = no;
    p.m_y = y;
    p.m_z = z;
    return p;
  }

  /// A wall numbered `no` from the point at position `debut` to the one at `fin`, of
  /// thickness `e1` at its start and `e2` at its end (m).
  static cis_paroi paroi(int no, int debut, int fin, double e1, double e2) {
    cis_paroi p;
    p.m_no_externe_paroi = no;
    p.m_ix_point_debut_paroi = debut;
    p.m_ix_point_fin_paroi = fin;
    p.m_epaisseur_debut_paroi = e1;
    p.m_epaisseur_fin_paroi = e2;
    return p;
  }

  /// A wall of constant thickness `e`.
  static cis_paroi paroi(int no, int debut, int fin, double e) { return paroi(no, debut, fin, e, e); }

  /// A definition of those points and walls, in order.
  static cis_definition_section_en_parois definition(
      std::initializer_list<cis_point_jonction_parois> points, std::initializer_list<cis_paroi> parois) {
    cis_definition_section_en_parois d;
    for (const cis_point_jonction_parois& p : points) d.m_les_points_jonction_parois.ajouter(p);
    for (const cis_paroi& p : parois) d.m_les_parois.ajouter(p);
    return d;
  }

  /// A calculation record holding the points and walls of `d`, stored in order.
  static cis_cisaillement_section enregistrement(const cis_definition_section_en_parois& d) {
    cis_cisaillement_section s;
    s.cis_creer_section(d.nb_parois(), d.nb_points());
    for (int i = 1; i <= d.nb_points(); ++i) s.cis_set_point_jonction(i, d.point(i));
    for (int i = 1; i <= d.nb_parois(); ++i) s.cis_set_paroi(i, d.paroi(i));
    return s;
  }

  /// The record of `d` after the whole calculation.
  static cis_cisaillement_section calcule(const cis_definition_section_en_parois& d) {
    cis_cisaillement_section s = enregistrement(d);
    bool erreur = false;
    s.cis_calcul_cisaillement_torsion(erreur);
    EXPECT_FALSE(erreur);
    return s;
  }

  /// The record of `d` after its principal-axes pass.
  static cis_cisaillement_section axes_principaux(const cis_definition_section_en_parois& d) {
    cis_cisaillement_section s = enregistrement(d);
    s.cis_passage_au_repere_principal_curv_final();
    return s;
  }
};
