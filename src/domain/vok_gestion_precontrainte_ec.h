#pragma once
// The Eurocode 2 prestressing steel of the "MATE" "PREC" command and its design situations.
//
//   MATE PREC name  [TITR 'title'] FP01 fp0_1k FPK fpk [TYPE TORO|FIL|BARR]
//                   [SITU type ... FIN_SITU]...  FIN_MATE
//
// fp0,1k and fpk in MPa, fpk strictly above fp0,1k; the kind of steel (strand, wire, bar)
// sets the default modulus (195000 MPa for a strand, 205000 MPa otherwise). The attributes
// come before the first "SITU" block ("TITR" may come later); each may be given once. At
// "FIN_MATE" every situation type not declared is created with its defaults (tension limits
// 0.8 fpk, or min(0.87 fp0,1k, 0.77 fpk) in construction; partial factor 1.15, 1 in
// accident and earthquake), in the order 1, 2, 3, 5, 4, each with its laws in the kernel.
// Inside a situation block, "PARA" stress-limit coefficients multiply fp0,1k.

#include <array>
#include <map>
#include <string>

#include "domain/vok_classe_materiau.h"
#include "domain/vok_classe_situation_acier.h"

class vok_materiau_precontrainte_ec;

/// The names of the kinds of steel, for the report (a bar is reported as "CABLE").
extern const std::array<std::string, 3> vok_par_type_cable;

/// A design situation of a prestressing steel.
class vok_situation_precontrainte_ec
    : public zal_element<vok_situation_precontrainte_ec, vok_situation_acier> {
 public:
  vok_membre_acier membre() const override { return vok_membre_acier::actif; }
  /// fp0,1k of the material.
  double limite_elasticite() const override;
  bool travail_en_compression() const override { return true; }
  vok_materiau& materiau_proprietaire() const override;
  void appliquer_defauts() override { affectation_coefficents_ec(); }
  /// "ELS" "LINE" or "BILI".
  bool decoder_mot_situation(const std::string& mot, std::map<std::string, int>& memoires,
                             bool& erco) override;

  /// Writes the situation to the note: law types, modulus, the six serviceability stress
  /// limits, the ultimate values, then the page of each law other than the mechanical ones.
  void editer_situation() override;

  /// The defaults of the situation's type, from fpk, fp0,1k and the kind of steel.
  void affectation_coefficents_ec();

  vok_materiau_precontrainte_ec* m_pt_materiau = nullptr;  ///< the owning material, not owned
};

/// A Eurocode 2 prestressing steel.
class vok_materiau_precontrainte_ec : public zal_element<vok_materiau_precontrainte_ec, vok_materiau> {
 public:
  /// Writes the material to the note: fp0,1k, fpk, the kind, then each situation.
  void editer_materiau() override;
  void decoder_materiau(bool& erco) override;
  /// Creates the complete default situation of type 1..5, with its laws.
  void creer_situation_precontrainte(int type_situation);
  double get_fp0_1k() const { return m_fp0_1k; }
  double get_fpk() const { return m_fpk; }

  double m_fp0_1k = vok_nr_double;  ///< characteristic 0.1 % proof stress, MPa
  double m_fpk = vok_nr_double;     ///< characteristic tensile strength, MPa
  int m_type_precontrainte = 1;     ///< 1 strand, 2 wire, 3 bar
};

/// Reads the rest of the "MATE" "PREC" block of `materiau` up to "FIN_MATE".
void vok_decoder_materiau_precontrainte_ec(vok_materiau_precontrainte_ec& materiau, bool& erco);
