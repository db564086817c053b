#pragma once
// The structural steel of the "MATE" "CHAR" command and its design situations.
//
//   MATE CHAR name  [TITR 'title'] [FY fy] [FU fu]  [SITU type ... FIN_SITU]...  FIN_MATE
//
// fy and fu in MPa, fy not above fu. Every situation takes its defaults from the two
// strengths (stress limits fy, modulus 210000 MPa, partial factor 1, hardening fu / fy,
// rupture strains 15 fy / 210000). At "FIN_MATE" every situation type not declared is
// created with them, in the order 1, 2, 3, 5, 4, each with its laws in the kernel.

#include <string>

#include "domain/vok_classe_materiau.h"
#include "domain/vok_classe_situation_acier.h"

class vok_materiau_acier_charpente;

/// A design situation of a structural steel (its serviceability laws are always linear).
class vok_situation_acier_charpente
    : public zal_element<vok_situation_acier_charpente, vok_situation_acier> {
 public:
  vok_situation_acier_charpente() { m_type_loi_elu = 2; }

  vok_membre_acier membre() const override { return vok_membre_acier::charpente; }
  double limite_elasticite() const override;
  bool travail_en_compression() const override { return true; }
  vok_materiau& materiau_proprietaire() const override;
  void appliquer_defauts() override { affectation_coefficients_charpente_ec(); }

  /// Writes the situation to the note: law types, modulus, stress limits and ultimate
  /// values, then the page of each law other than the mechanical ones.
  void editer_situation() override;

  /// The defaults derived from fy and fu.
  void affectation_coefficients_charpente_ec();

  vok_materiau_acier_charpente* m_pt_materiau = nullptr;  ///< the owning material, not owned
};

/// A structural steel.
class vok_materiau_acier_charpente : public zal_element<vok_materiau_acier_charpente, vok_materiau> {
 public:
  /// Writes the material to the note: fy and fu, then each situation in list order.
  void editer_materiau() override;
  void decoder_materiau(bool& erco) override;
  /// Creates the complete default situation of type 1..5, with its laws.
  void creer_situation_acier(int type_situation);

  double m_fy = vok_nr_double;  ///< yield strength, MPa
  double m_fu = vok_nr_double;  ///< ultimate tensile strength, MPa
};

/// Reads the rest of the "MATE" "CHAR" block of `materiau` up to "FIN_MATE".
void vok_decoder_materiau_acier_charpente(vok_materiau_acier_charpente& materiau, bool& erco);
