#pragma once
// The Eurocode 2 reinforcing steel of the "MATE" "ACIE" command and its design situations.
//
//   MATE ACIE name  [TITR 'title'] [FYK fyk] [TYPE T_A|T_B|T_C] [EXPO class]
//                   [SECT NORM|PIEU|CAIS] [FISS [BA|BP] OUI|NON] [FATI OUI|NON]
//                   [CONF OUI|NON]  [SITU type ... FIN_SITU]...  FIN_MATE
//
// fyk in MPa. The attributes come before the first "SITU" block; each may be given once.
// At "FIN_MATE" every situation type not declared is created with its defaults (stress
// limits by ductility and exposure class, crack widths, partial factor, modulus), in the
// order 1, 2, 3, 5, 4, each with its laws in the kernel. Inside a situation block, "FISS"
// "FREQ" or "QUAS" takes a crack width in millimetres.

#include <array>
#include <map>
#include <string>

#include "domain/vok_classe_materiau.h"
#include "domain/vok_classe_situation_acier.h"

class vok_materiau_acier_ec;

/// The names of the ductility classes, for the report.
extern const std::array<std::string, 3> vok_par_type_acier;

/// A design situation of a reinforcing steel.
class vok_situation_acier_ec : public zal_element<vok_situation_acier_ec, vok_situation_acier> {
 public:
  vok_membre_acier membre() const override { return vok_membre_acier::passif; }
  double limite_elasticite() const override;
  bool travail_en_compression() const override;
  vok_materiau& materiau_proprietaire() const override;
  /// The default crack widths, then the default coefficients.
  void appliquer_defauts() override;
  /// "ELS" and "FISS".
  bool decoder_mot_situation(const std::string& mot, std::map<std::string, int>& memoires,
                             bool& erco) override;

  /// Writes the situation to the note: law types, modulus, crack widths and stress limits
  /// (types 1 to 3), ultimate values, then the page of each law other than the mechanical ones.
  void editer_situation() override;

  /// The default crack widths by section kind and exposure class (types 1 to 3).
  void fixer_parametres_defaut_situation();
  /// The default stress limits, partial factor, modulus and ductility coefficients.
  void affectation_coefficents_ec();

  vok_materiau_acier_ec* m_pt_materiau = nullptr;           ///< the owning material, not owned
  double m_ouverture_fissure_max_els_freq = vok_nr_double;  ///< m
  double m_ouverture_fissure_max_els_quas = vok_nr_double;  ///< m
};

/// A Eurocode 2 reinforcing steel.
class vok_materiau_acier_ec : public zal_element<vok_materiau_acier_ec, vok_materiau> {
 public:
  /// Writes the material to the note: its attributes, then each situation in list order.
  void editer_materiau() override;
  void decoder_materiau(bool& erco) override;
  /// Creates the complete default situation of type 1..5, with its laws.
  void creer_situation_acier(int type_situation);

  double m_fyk = vok_nr_double;  ///< MPa
  int m_type_acier = 1;          ///< 1 T_A, 2 T_B, 3 T_C
  int m_classe_exposition = 1;   ///< 1 X0, 2..4 XD1..3, 5..8 XC1..4, 9..11 XS1..3, 12..15 XF1..4
  bool m_is_acier_confine = false;
  bool m_is_critere_fatigue_simplifie = true;
  bool m_is_critere_fissuration_simplifie = true;
  bool m_is_section_ba = true;
};

/// Reads the rest of the "MATE" "ACIE" block of `materiau` up to "FIN_MATE".
void vok_decoder_materiau_acier_ec(vok_materiau_acier_ec& materiau, bool& erco);
