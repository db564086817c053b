#include "driver/vok_utilitaires.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "base/unites.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"
#include "kernel/zn8_lois_interface.h"
#include "kernel/zn8_par_parametres.h"
#include "reader/and_lire.h"
#include "report/utl_02_ecriture_resu.h"
#include "report/utl_04_dessin.h"

namespace {

constexpr int lg_mot_fin = 8;
constexpr int lg_titre = 80;

// The law page: the unit of its drawing file, the power labels of its polynomials, the
// width of a polynomial's text and the value of the limit curve between the bounds.
constexpr int unite_dessin_loi = 11;
constexpr std::array<std::string_view, 4> label_coeff = {" +   ", "x  + ", "x2 + ", "x3   "};
constexpr std::size_t lg_chaine_coeffs = 120;
constexpr double plage_dans_limite = 0.0;
// The width of the step drawn at a bound, in thousandths of strain (a single-precision constant).
constexpr double largeur_marche = double(0.01f);

// A number of the law page: the general format, trailing blanks removed.
std::string loc_nombre(double x) { return std::string(sans_blancs_fin(vok_chaine_numerique_double(x))); }

// The stress of interval `i` of the law at strain `e`, whichever interval holds `e`.
double loc_contrainte_intervalle(const zn8_coeffs& coeffs, int i, double e) {
  double sigma = 0.0;
  double puissance = 1.0;
  for (int k = 0; k < coeffs.nb_puissances(); ++k) {
    sigma += coeffs(k, i) * puissance;
    puissance *= e;
  }
  return sigma;
}

// The text of the polynomial of interval `i`: c0 " +" c1 "x  +" c2 "x2 +" c3 "x3".
std::string loc_chaine_coeffs(const zn8_coeffs& coeffs, int i, int degre_loi) {
  std::string chaine_coeffs;
  for (int k = 0; k <= degre_loi; ++k) {
    const std::string_view label = k < degre_loi ? label_coeff[k] : label_coeff[k].substr(0, 2);
    chaine_coeffs = cadrer(std::string(sans_blancs_fin(chaine_coeffs)) +
                               std::string(sans_blancs(vok_chaine_numerique_double(coeffs(k, i)))) +
                               std::string(label),
                           lg_chaine_coeffs);
  }
  return chaine_coeffs;
}

// The law as the kernel gives it back.
struct loc_loi {
  int type_trou = 0;
  std::vector<double> epsilons;  // lower strain of each interval
  zn8_coeffs coeffs;             // power by interval
  int degre_loi = 0;
  double epsilon_min = zn8_par_sans_limite;
  double epsilon_max = zn8_par_sans_limite;
  bool avec_min() const { return epsilon_min != zn8_par_sans_limite; }
  bool avec_max() const { return epsilon_max != zn8_par_sans_limite; }
};

loc_loi loc_lire_loi(int num_materiau, int num_etat_limite) {
  loc_loi loi;
  zn8_statut ier_2{};
  zn8_lire_type_trou(num_materiau, num_etat_limite, loi.type_trou, ier_2);
  int nbre_interv = 0;
  zn8_lire_dims_loi(num_materiau, num_etat_limite, nbre_interv, loi.degre_loi, ier_2);
  vok_assert(loi.degre_loi >= 0 && loi.degre_loi < static_cast<int>(label_coeff.size()),
             "VOK_Editer_Loi_Etat_Limite : degre de loi incorrect");
  loi.epsilons.resize(static_cast<std::size_t>(nbre_interv));
  loi.coeffs = zn8_coeffs(loi.degre_loi + 1, nbre_interv);
  zn8_lire_tabs_loi(num_materiau, num_etat_limite, loi.epsilons, loi.coeffs, ier_2);
  zn8_lire_bornes_loi(num_materiau, num_etat_limite, loi.epsilon_min, loi.epsilon_max, ier_2);
  return loi;
}

// The stress of the law at `epsilon`, as the kernel computes it.
double loc_contrainte(int num_materiau, int num_etat_limite, double epsilon) {
  zn8_statut ier_2{};
  double sigma = 0.0;
  zn8_contrainte_materiau(num_materiau, num_etat_limite, epsilon, sigma, ier_2);
  return sigma;
}

// The bullet of a strain bound ("min" or "max") with the stress there.
void loc_editer_borne(int num_materiau, int num_etat_limite, double borne, std::string_view min_max) {
  utl_02_ecrire_puce("Deformation " + std::string(min_max) + " :" + loc_nombre(borne) +
                     " - Contrainte " + std::string(min_max) + " :" +
                     loc_nombre(loc_contrainte(num_materiau, num_etat_limite, borne)));
}

// The bullet of a hole type, empty for a value that has none.
std::string loc_puce_type_trou(int type_trou) {
  switch (type_trou) {
    case zn8_par_materiau: return "type de trou : MATERIAU";
    case zn8_par_encombrement: return "type de trou : EMCOMBREMENT";
    case zn8_par_sans_trou: return "type de trou : SANS_TROU";
    case zn8_par_brut: return "type de trou : BRUT";
    default: return "";
  }
}

}  // namespace

void vok_controle_mot_fin(std::string_view mot_clef) {
  and_relire_donnee();
  std::string mot;
  bool erreur = false;
  and_lire_deb_nom(mot, lg_mot_fin, erreur);
  if (!erreur && sans_blancs_fin(mot) == sans_blancs_fin(mot_clef)) return;
  // A report of its own, so that the header is always written.
  bool erreur_fin = false;
  vok_assert_commande(false,
                      std::string(sans_blancs_fin(mot)) +
                          " Incorrect dans ce contexte - Attendu : " + std::string(mot_clef),
                      erreur_fin);
  vok_arret_lecture();
}

void vok_decoder_titre(std::string& titre, bool& erco) {
  int lglue = 0;
  and_lire_chaine(titre, lg_titre, lglue, erco);
}

vok_diagramme_loi vok_diagramme_loi_etat_limite(int zn8_num_materiau, int zn8_num_etat_limite) {
  const loc_loi loi = loc_lire_loi(zn8_num_materiau, zn8_num_etat_limite);
  const std::vector<double>& epsilons = loi.epsilons;
  const int n = static_cast<int>(epsilons.size());
  // The stresses at the bounds: the limit curve's values below the lower and above the upper.
  const double plage_hors_limite_min =
      loi.avec_min() ? loc_contrainte(zn8_num_materiau, zn8_num_etat_limite, loi.epsilon_min)
                     : plage_dans_limite;
  const double plage_hors_limite_max =
      loi.avec_max() ? loc_contrainte(zn8_num_materiau, zn8_num_etat_limite, loi.epsilon_max)
                     : plage_dans_limite;

  double deformation_min = 0.0;
  double deformation_max = 0.0;
  if (n > 1) {
    deformation_min = deformation_max = epsilons[1];
    for (int i = 2; i < n; ++i) {
      deformation_min = std::min(deformation_min, epsilons[i]);
      deformation_max = std::max(deformation_max, epsilons[i]);
    }
  }
  if (loi.avec_min() && loi.epsilon_min < deformation_min) deformation_min = loi.epsilon_min;
  if (loi.avec_max() && loi.epsilon_max > deformation_max) deformation_max = loi.epsilon_max;
  deformation_min -= 0.001;
  deformation_max += 0.001;

  // Rows are added as the sweep meets them, so that a bound outside the sweep adds none.
  vok_diagramme_loi diagramme;
  const auto ajouter = [&diagramme](double abscisse, double sigma, double limite) {
    diagramme.abscisses.push_back(abscisse);
    diagramme.ordonnees.push_back({sigma, limite});
  };
  double limite = loi.avec_min() ? plage_hors_limite_min : plage_dans_limite;
  double e = deformation_min;
  for (int i = 0; i < n; ++i) {
    double pas = 0.0;
    int nb_points = 11;
    if (i < n - 1) {
      pas = (epsilons[i + 1] - e) / 10;
      nb_points = 10;
    } else if (n > 1) {
      pas = (deformation_max - e) / 10;
    } else {
      pas = (deformation_max - deformation_min) / 10;
    }
    for (int p = 0; p < nb_points; ++p) {
      ajouter(1000.0 * e, loc_contrainte_intervalle(loi.coeffs, i, e), limite);
      if (loi.avec_min() && e <= loi.epsilon_min && loi.epsilon_min < e + pas) {
        const double s = loc_contrainte_intervalle(loi.coeffs, i, loi.epsilon_min);
        ajouter(1000.0 * loi.epsilon_min, s, limite);
        ajouter(1000.0 * loi.epsilon_min + largeur_marche, s, plage_dans_limite);
        limite = plage_dans_limite;
      }
      if (loi.avec_max() && e <= loi.epsilon_max && loi.epsilon_max < e + pas) {
        const double s = loc_contrainte_intervalle(loi.coeffs, i, loi.epsilon_max);
        ajouter(1000.0 * loi.epsilon_max, s, limite);
        ajouter(1000.0 * loi.epsilon_max + largeur_marche, s, plage_hors_limite_max);
        limite = plage_hors_limite_max;
      }
      e += pas;
    }
  }
  return diagramme;
}

void vok_editer_loi_etat_limite(int zn8_num_materiau, int zn8_num_etat_limite) {
  const loc_loi loi = loc_lire_loi(zn8_num_materiau, zn8_num_etat_limite);
  if (const std::string puce = loc_puce_type_trou(loi.type_trou); !puce.empty())
    utl_02_ecrire_puce(puce);
  if (loi.avec_min()) loc_editer_borne(zn8_num_materiau, zn8_num_etat_limite, loi.epsilon_min, "min");
  if (loi.avec_max()) loc_editer_borne(zn8_num_materiau, zn8_num_etat_limite, loi.epsilon_max, "max");
  for (int i = 0; i < static_cast<int>(loi.epsilons.size()); ++i)
    utl_02_ecrire_puce("Deformation     :" + loc_nombre(loi.epsilons[i]) + " - Loi : " +
                       std::string(sans_blancs_fin(loc_chaine_coeffs(loi.coeffs, i, loi.degre_loi))));

  const vok_diagramme_loi diagramme =
      vok_diagramme_loi_etat_limite(zn8_num_materiau, zn8_num_etat_limite);
  const std::vector<std::string> titres = {"Loi de comportement : Sig en Mpa et Eps(x1000)",
                                           "D\xE9"
                                           "formations et Contraintes  limites"};
  const std::string nom_diagramme = vok_nom_diagramme_loi(zn8_num_materiau, zn8_num_etat_limite);
  const vok_utilit_etat& noms = vok_utilit();
  const std::string fichier =
      std::string(sans_blancs_fin(noms.glo_racine_nom_fichier_svg)) + nom_diagramme + ".svg";
  vok_assert(unite_ouvrir_ecriture(unite_dessin_loi, fichier),
             "VOK_Editer_Loi_Etat_Limite : ouverture impossible du fichier " + fichier);
  utl_04_ecrire_graphique_svg(
      vok_lien_dessin(nom_diagramme), "", unite_dessin_loi, diagramme.abscisses, diagramme.ordonnees,
      titres, {.opt_proportion = false, .opt_label_axe_x = "Eps", .opt_label_axe_y = "Sig"});
  unite_fermer(unite_dessin_loi);
}

std::string vok_nom_diagramme_loi(int zn8_num_materiau, int zn8_num_etat_limite) {
  return "Loi_" + std::string(sans_blancs(vok_chaine_numerique_entier(zn8_num_materiau))) +
         std::string(sans_blancs(vok_chaine_numerique_entier(zn8_num_etat_limite)));
}
