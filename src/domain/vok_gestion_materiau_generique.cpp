/*
 * Turns the text of a user-defined material into kernel laws. Control follows the nesting of the
 * input: vok_decoder_materiau_generique appends a situation,
 * vok_decoder_situation_materiau_generique reads its type and laws, decoder_creer_loi gathers the
 * intervals read by decoder_intervalle_loi, and creer_loi_materiau_generique passes the finished
 * law on. Each reader takes one word at a time until its closing word. They share erco by
 * reference, and once it is set each returns without reading further. A law enters the kernel as
 * its block ends, before the next block is read.
 */
#include "domain/vok_gestion_materiau_generique.h"

#include <optional>

#include "base/chaines.h"
#include "domain/vok_acces_enregistrement.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilitaires.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_lois_interface.h"
#include "kernel/zn8_par_parametres.h"
#include "reader/and_lire.h"

namespace {

constexpr double donne_generique = 1.0;  // the mark of a law keyword already given in its block

// The limit state of a law keyword in a situation of code `type_situation`.
std::string loc_label_loi(const std::string& loi, int type_situation) {
  if (loi == "ELU ") return type_situation == 4 || type_situation == 5 ? "ELU_ACCIDENT" : "ELU_DURABLE";
  if (loi == "CARA") return "ELS_CAR";
  if (loi == "FREQ") return "ELS_FRE";
  // Only "QUAS" should get here: the situation reader passes no word but the four law keywords, so
  // a new keyword needs its own case above.
  return "ELS_QP";
}

// A bound given to the kernel: none when it was not given.
std::optional<double> loc_borne(double epsilon) {
  return est_renseigne_double(epsilon) ? std::optional<double>(epsilon) : std::nullopt;
}

// A coefficient of an interval: 0 when it was not given.
double loc_coefficient(double a) { return est_renseigne_double(a) ? a : 0.0; }

// The starts of a law's intervals must increase strictly, in the order given, from the
// second interval on (the first interval also holds below the second's start, so its own
// EPSI never bounds anything): the first interval whose EPSI does not exceed the one before
// it is a command error naming both, before the kernel, which would end the run on it,
// sees the law.
void loc_controler_ordre_epsi(const zal_vector& les_intervalles, bool& erco) {
  // This start value is never compared: the first comparison is at i = 3, when precedent holds the
  // second interval's EPSI.
  double precedent = 0.0;
  for (int i = 1; i <= les_intervalles.nombre(); ++i) {
    const double epsilon = vok_cp_intervalle(les_intervalles.consulter(i)).m_epsilon;
    // The negated test refuses equal values as well as decreasing ones. EPSI 0.002, 0, 0.002
    // passes, as only 0.002 > 0 is tested; 0, 0.002, 0.002 is refused at interval 3.
    if (i > 2 && !(epsilon > precedent)) {
      const auto texte = [](double e) {
        return std::string(sans_blancs_fin(vok_chaine_deformation(e)));
      };
      vok_erreur_commande("Valeur attribut EPSI incorrecte : intervalle " + std::to_string(i) +
                              ", EPSI " + texte(epsilon) + " non superieur a celui de l intervalle " +
                              std::to_string(i - 1) + ", " + texte(precedent) +
                              " (les EPSI croissent strictement)",
                          erco);
      return;
    }
    precedent = epsilon;
  }
}

}  // namespace

vok_intervalle vok_cp_intervalle(const zal_vector_element& vector_element) {
  return vok_cp_enregistrement<vok_intervalle>(vector_element);
}

void vok_materiau_generique::decoder_materiau(bool& erco) {
  vok_decoder_materiau_generique(*this, erco);
}

void vok_decoder_materiau_generique(vok_materiau_generique& m, bool& erco) {
  // The "not given" value serves both checks: TITR is refused if titre no longer holds it, and
  // FIN_MATE is refused if it still does.
  std::string titre(vok_nr_chaine);
  bool situation_lue = false;
  for (;;) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    if (mot == "FIN_") {
      // Words are recognised by their first four characters, so "FIN_" does not yet tell which
      // block ends; the full word is checked here.
      vok_controle_mot_fin("FIN_MATE");
      vok_assert_renseigne_chaine(titre, "Titre", erco);
      vok_assert_commande(situation_lue, " Situation non renseignee ", erco);
      return;
    } else if (mot == "SITU") {
      situation_lue = true;
      m.ajouter_situation_materiau(vok_situation_materiau_generique{});
      // The cast relies on the line above having just appended an element of this very class.
      // Working through the reference fills the element held by the material.
      auto& situation =
          static_cast<vok_situation_materiau_generique&>(m.pointer_situation_materiau_dernier());
      // These fields must be set before decoder_situation runs: it reads the situation type
      // through m_pt_materiau, and each law is created under the kernel number copied here.
      situation.m_pt_materiau = &m;
      situation.set_titre_materiau(titre);
      situation.set_nom_materiau(m.get_nom_materiau());
      situation.set_numero_materiau_zn8(m.get_numero_materiau_zn8());
      // The count is taken after the append, so the first situation gets 1.
      situation.set_numero_ordre_situation(m.m_les_situations.nombre());
      situation.decoder_situation(erco);
      if (!erco) m.controle_situations_materiau(erco);
    } else if (mot == "TITR") {
      vok_non_repetition_chaine(mot, titre, erco);
      if (!erco) vok_decoder_titre(titre, erco);
      if (!erco) m.set_titre_materiau(titre);
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    if (erco) return;
  }
}

void vok_situation_materiau_generique::decoder_situation(bool& erco) {
  vok_decoder_situation_materiau_generique(*this, erco);
}

void vok_decoder_situation_materiau_generique(vok_situation_materiau_generique& s, bool& erco) {
  std::string titre(vok_nr_chaine);
  // These marks only record that a law block was met, never a value of the law; they serve the
  // repetition check and the final "at least one law" check.
  double loi_elu = vok_nr_double, loi_cara = vok_nr_double, loi_freq = vok_nr_double,
         loi_quas = vok_nr_double;
  // numero_mot counts the words read by this loop only; words consumed inside a law block or after
  // TITR do not advance it.
  for (int numero_mot = 1;; ++numero_mot) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    if (vok_mot_type_situation(mot, numero_mot, erco)) {
      if (erco) return;
      const int type = vok_lire_type_situation(*s.m_pt_materiau, mot, erco);
      if (!erco) {
        s.set_type_situation_projet(type);
        s.set_label_situation(vok_conversion_en_label_situation(type));
      }
    } else if (mot == "ELU " || mot == "CARA" || mot == "FREQ" || mot == "QUAS") {
      // A reference to the mark of the keyword read lets one path serve the four kinds of law.
      double& marque = mot == "ELU "   ? loi_elu
                       : mot == "CARA" ? loi_cara
                       : mot == "FREQ" ? loi_freq
                                       : loi_quas;
      vok_non_repetition_double(mot, marque, erco);
      const int type = s.get_type_situation_projet();
      // The type has to be known first because the label depends on it: "ELU " gives ELU_DURABLE
      // in type 1 but ELU_ACCIDENT in type 5, and the law is created at once under that label.
      vok_assert_commande(est_renseigne_integer(type),
                          "La Situation de projet doit etre choisie avant la definition des lois", erco);
      marque = donne_generique;
      if (!erco) s.decoder_creer_loi(mot, loc_label_loi(mot, type), erco);
    } else if (mot == "TITR") {
      vok_non_repetition_chaine(mot, titre, erco);
      if (!erco) vok_decoder_titre(titre, erco);
      if (!erco) s.set_titre_situation(titre);
    } else if (mot == "FIN_") {
      vok_controle_mot_fin("FIN_SITU");
      vok_assert_commande(est_renseigne_integer(s.get_type_situation_projet()),
                          "La Situation de projet doit etre definie", erco);
      // One law of any kind is enough; the kinds not given are not created.
      const bool une_loi = est_renseigne_double(loi_elu) || est_renseigne_double(loi_cara) ||
                           est_renseigne_double(loi_freq) || est_renseigne_double(loi_quas);
      vok_assert_commande(une_loi, "Aucune loi n est definie", erco);
      vok_assert_renseigne_chaine(titre, "Titre", erco);
      return;
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    if (erco) return;
  }
}

void vok_situation_materiau_generique::decoder_creer_loi(std::string_view, std::string_view label_loi,
                                                         bool& erco) {
  // Intervals are only collected while the block is read, since MIN and MAX may come before,
  // between or after them; the law is built when the block ends.
  zal_vector les_intervalles;
  les_intervalles.creer("les_intervalles", vok_intervalle{});
  // Advances only when an interval was read without error, which is also when one is appended, so
  // it matches the size of les_intervalles and the table built from it.
  int nbre_interv = 0;
  double epsilon_min = vok_nr_double;
  double epsilon_max = vok_nr_double;
  // EPSI plus the four coefficients A0 to A3. It must match the list inserted into tableau_loi
  // below, which is later cut into slices of this length.
  constexpr int nbre_param_par_interv = 5;
  do {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) break;
    if (mot == "INTE") {
      decoder_intervalle_loi(les_intervalles, erco);
      if (!erco) ++nbre_interv;
    } else if (mot == "MIN ") {
      vok_non_repetition_double(mot, epsilon_min, erco);
      if (!erco) and_lire_reel_d(epsilon_min, erco);
      // Zero is accepted: MIN 0 gives a law with no negative strain.
      if (!erco && epsilon_min > 0)
        vok_erreur_commande("Valeur attribut " + mot + " incorrecte >0", erco);
    } else if (mot == "MAX ") {
      vok_non_repetition_double(mot, epsilon_max, erco);
      if (!erco) and_lire_reel_d(epsilon_max, erco);
      if (!erco && epsilon_max < 0)
        vok_erreur_commande("Valeur attribut " + mot + " incorrecte <0", erco);
    } else if (mot == "FIN_") {
      vok_assert_commande(nbre_interv > 0, "Aucun intervalle n est defini", erco);
      if (!erco) loc_controler_ordre_epsi(les_intervalles, erco);
      // MIN <= 0 <= MAX leaves only MIN = MAX = 0 without room between the bounds: a law
      // that admits no strain but zero carries nothing and bounds every section it is in.
      if (est_renseigne_double(epsilon_min) && est_renseigne_double(epsilon_max) &&
          !(epsilon_min < epsilon_max))
        vok_erreur_commande(
            " Attributs MIN et MAX incorrects : MIN = MAX = 0, la loi n admet aucune deformation", erco);
      // Nothing reaches the kernel unless every check above has passed.
      if (!erco) {
        std::vector<double> tableau_loi;
        for (int i = 1; i <= les_intervalles.nombre(); ++i) {
          const vok_intervalle intervalle = vok_cp_intervalle(les_intervalles.consulter(i));
          tableau_loi.insert(tableau_loi.end(), {intervalle.m_epsilon, intervalle.m_a0, intervalle.m_a1,
                                                 intervalle.m_a2, intervalle.m_a3});
        }
        // Bounds that were not given are passed on with their "not given" value, which loc_borne
        // turns into no bound.
        creer_loi_materiau_generique(get_numero_materiau_zn8(), epsilon_min, epsilon_max, nbre_interv,
                                     nbre_param_par_interv, tableau_loi, label_loi);
      }
      break;
    } else {
      vok_attribut_incorrect(mot, erco);
    }
  } while (!erco);
}

void vok_situation_materiau_generique::decoder_intervalle_loi(zal_vector& les_intervalles, bool& erco) {
  // A fresh record for each block: its fields start as "not given", so they act as their own
  // once-only marks and EPSI may be given again in the next interval.
  vok_intervalle intervalle;
  for (;;) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    // Selects the field the word fills; null means the word is not a value. Words are padded to
    // four characters, hence the blanks after A0 to A3.
    double* valeur = mot == "EPSI"   ? &intervalle.m_epsilon
                     : mot == "A0  " ? &intervalle.m_a0
                     : mot == "A1  " ? &intervalle.m_a1
                     : mot == "A2  " ? &intervalle.m_a2
                     : mot == "A3  " ? &intervalle.m_a3
                                     : nullptr;
    if (valeur != nullptr) {
      vok_non_repetition_double(mot, *valeur, erco);
      if (!erco) and_lire_reel_d(*valeur, erco);
    } else if (mot == "FIN_") {
      vok_controle_mot_fin("FIN_INTE");
      vok_assert_renseigne_double(intervalle.m_epsilon, "EPSI", erco);
      // Missing coefficients become 0 before the interval is stored, so the table holds plain
      // numbers. EPSI 0.002 with A0 400 alone gives 400, 0, 0, 0: a constant stress of 400 MPa.
      for (double* a : {&intervalle.m_a0, &intervalle.m_a1, &intervalle.m_a2, &intervalle.m_a3})
        *a = loc_coefficient(*a);
      if (!erco) les_intervalles.ajouter(intervalle);
      return;
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    if (erco) return;
  }
}

// Cuts the flat table into one start strain and one column of coefficients per interval.
// tableau_loi must hold at least nbre_interv times nbre_param_par_interv values, as the reads are
// not bounds-checked.
void vok_situation_materiau_generique::creer_loi_materiau_generique(
    int no_materiau_zone, double epsilon_min, double epsilon_max, int nbre_interv,
    int nbre_param_par_interv, const std::vector<double>& tableau_loi, std::string_view label_loi) {
  int no_etat_limite = 0;
  // The limit state comes first because its number identifies the law in each kernel call below.
  ajouter_etat_limite(no_etat_limite, label_loi);
  // One parameter is the start strain and one the constant term, so 5 parameters give degree 3.
  const int degre_loi = nbre_param_par_interv - 2;
  std::vector<double> epsilons(static_cast<std::size_t>(nbre_interv));
  zn8_coeffs coeffs(degre_loi + 1, nbre_interv);
  for (int i = 0; i < nbre_interv; ++i) {
    // Interval i starts at i times the slice length: with 5 parameters, interval 1 has its strain
    // at index 5 and its coefficients at 6 to 9.
    const std::size_t debut = static_cast<std::size_t>(i * nbre_param_par_interv);
    epsilons[static_cast<std::size_t>(i)] = tableau_loi[debut];
    for (int k = 0; k <= degre_loi; ++k)
      coeffs(k, i) = tableau_loi[debut + 1 + static_cast<std::size_t>(k)];
  }
  // The kernel runs in its stop-on-error mode: a law it refuses ends the run there.
  zn8_statut ier_2{};
  zn8_creer_loi(no_materiau_zone, no_etat_limite, epsilons, coeffs, ier_2);
  zn8_fixer_type_trou(no_materiau_zone, no_etat_limite, zn8_par_encombrement, ier_2);
  // The two bounds are independent: giving MIN alone leaves the law without an upper bound.
  zn8_fixer_bornes_loi(no_materiau_zone, no_etat_limite, loc_borne(epsilon_min), loc_borne(epsilon_max),
                       ier_2);
}

void vok_materiau_generique::editer_materiau() {
  editer_titre_materiau();
  editer_situations_materiau();
}

void vok_situation_materiau_generique::editer_situation() {
  editer_titre_situation();
  editer_etats_limites();
}
