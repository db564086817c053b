#pragma once
// The user-defined material of the "MATE" "SPEC" command: a material whose stress-strain
// laws the user gives directly, situation by situation, as piecewise cubics of the strain.
//
//   MATE SPEC name  TITR 'title'
//     SITU  EXPL SERV|INFI | CONS | ACCI | SEIS   TITR 'title'
//       ELU|CARA|FREQ|QUAS  [MIN eps_min] [MAX eps_max]
//         INTE EPSI eps [A0 a0] [A1 a1] [A2 a2] [A3 a3] FIN_INTE ...
//       FIN_LOI
//     FIN_SITU ...
//   FIN_MATE
//
// On an interval, from its EPSI up to the next interval's, the stress (MPa) is
// a0 + a1 e + a2 e^2 + a3 e^3 with e the strain itself (dimensionless), both positive in
// compression; the first interval also holds below, the last above. "MIN" (at most 0) and
// "MAX" (at least 0) bound the strain. "ELU" gives "ELU_ACCIDENT" in an accident or
// seismic situation and "ELU_DURABLE" elsewhere; "CARA", "FREQ" and "QUAS" give "ELS_CAR",
// "ELS_FRE" and "ELS_QP". Unlike the other kinds the material receives no default
// situation or law: each law is created in the kernel when its block ends.

#include <string>
#include <string_view>
#include <vector>

#include "container/zal_vector.h"
#include "domain/vok_classe_materiau.h"
#include "domain/vok_classe_situation_materiau.h"
#include "driver/vok_utilit.h"

class vok_materiau_generique;

/// One interval of a user law: its lower strain and the coefficients of its cubic.
struct vok_intervalle : zal_element<vok_intervalle> {
  double m_epsilon = vok_nr_double;
  double m_a0 = vok_nr_double;
  double m_a1 = vok_nr_double;
  double m_a2 = vok_nr_double;
  double m_a3 = vok_nr_double;
};

/// A copy of the element as an interval; the default record for another class.
vok_intervalle vok_cp_intervalle(const zal_vector_element& vector_element);

/// A design situation of a user-defined material: exactly the laws its block gives.
class vok_situation_materiau_generique
    : public zal_element<vok_situation_materiau_generique, vok_situation_materiau> {
 public:
  /// Writes the situation and the page of each of its laws.
  void editer_situation() override;
  /// Reads a "SITU" block after "SITU" up to "FIN_SITU", creating each law as it ends.
  void decoder_situation(bool& erco) override;

  /// Adds the limit state `label_loi` and creates its law in the kernel from
  /// `tableau_loi` (per interval: epsilon, a0, a1, a2, a3), with hole type 2000 and the
  /// strain bounds given (a bound not set is none). A law the kernel refuses ends the run.
  void creer_loi_materiau_generique(int no_materiau_zone, double epsilon_min, double epsilon_max,
                                    int nbre_interv, int nbre_param_par_interv,
                                    const std::vector<double>& tableau_loi, std::string_view label_loi);
  /// Reads one "INTE" block up to "FIN_INTE" and appends its interval to `les_intervalles`.
  void decoder_intervalle_loi(zal_vector& les_intervalles, bool& erco);
  /// Reads one law block (after "ELU", "CARA", "FREQ" or "QUAS", the word `loi`) up to a
  /// word beginning "FIN_" and creates the law of the limit state `label_loi`.
  void decoder_creer_loi(std::string_view loi, std::string_view label_loi, bool& erco);

  vok_materiau_generique* m_pt_materiau = nullptr;  ///< the owning material, not owned
};

/// A user-defined material (type code 5).
class vok_materiau_generique : public zal_element<vok_materiau_generique, vok_materiau> {
 public:
  /// Writes the material and each of its situations.
  void editer_materiau() override;
  void decoder_materiau(bool& erco) override;
};

/// Reads the rest of the "MATE" "SPEC" block of `materiau` up to "FIN_MATE".
void vok_decoder_materiau_generique(vok_materiau_generique& materiau, bool& erco);

/// Reads one "SITU" block into `situation` (see the class).
void vok_decoder_situation_materiau_generique(vok_situation_materiau_generique& situation, bool& erco);
