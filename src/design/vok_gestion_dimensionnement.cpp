// The design command: its grammar, the choice of the designer, the iteration loop and the
// end steps.
#include "design/vok_gestion_dimensionnement.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "base/ligne_libre.h"
#include "base/unites.h"
#include "domain/vok_classe_nom.h"
#include "domain/vok_classe_sollicitations.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_options.h"
#include "driver/vok_utilit.h"
#include "driver/vok_utilitaires.h"
#include "kernel/zn8_trace.h"
#include "loads/vok_gestion_sollicitations.h"
#include "reader/and_lire.h"
#include "report/utl_02_ecriture_resu.h"
#include "section/vok_gestion_section.h"

namespace {

constexpr int nb_iterations_defaut = 51;

// The three vectors of the command, created empty at its start and released on every way
// out (a command error or a fatal stop included).
class loc_vecteurs_commande {
 public:
  loc_vecteurs_commande() { vok_creer_vecteurs_dimensionnement(); }
  ~loc_vecteurs_commande() {
    vok_gestion_dimensionnement_etat& g = vok_gestion_dimensionnement();
    g.cm2_listes_abaisses.clear();
    g.cm2_listes_enveloppe.clear();
    g.vok_mod_rem_zone_dim_toutes_sollicitations.detruire();
    g.vok_mod_rem_zone_dim_sollicitation_ite_courante.detruire();
    g.vok_mod_rem_zone_dim_sollicitation_ite_precedente.detruire();
  }
  loc_vecteurs_commande(const loc_vecteurs_commande&) = delete;
  loc_vecteurs_commande& operator=(const loc_vecteurs_commande&) = delete;
};

// A number of cm2 cut to an integer (held within the integers).
int loc_cm2_tronque(double total) {
  const double t = std::trunc(total);
  if (!(t > INT_MIN)) return INT_MIN;
  if (!(t < INT_MAX)) return INT_MAX;
  return static_cast<int>(t);
}

// The designer of the load set, by the section, the load set and the run option.
vok_concepteur loc_concepteur(bool precontrainte, bool phasee) {
  const bool retour_etat_0 = vok_options().vok_option_retour_etat_0;
  if (phasee) return retour_etat_0 ? vok_dimensionner_phasage_bp_etat_0 : vok_dimensionner_phasage_bp_ec;
  if (precontrainte) return retour_etat_0 ? vok_dimensionner_bp_etat_0 : vok_dimensionner_bp_ec;
  return vok_dimensionner_ba;
}

// One "SOLL" of the command: its title, its design and its share of the envelope; `erco`
// set when a designer met a command error.
void loc_dimensionner_sollicitation(const std::string& nom_section,
                                    const std::string& nom_sollicitations, int& nb_iterations,
                                    int& statut_dimensionnement, std::vector<std::string>& dimensionnees,
                                    bool& erco) {
  utl_02_ecrire_titre("Dimensionnement de la section : " + chaine_sans_blancs_fin(nom_section) +
                          " sous " + chaine_sans_blancs_fin(nom_sollicitations),
                      2);
  vok_editer_avertissements(vok_cle_avertissements_section(nom_section));
  vok_editer_avertissements(vok_cle_avertissements_sollicitations(nom_section, nom_sollicitations));
  utl_02_debut_puce();
  const bool precontrainte = vok_est_section_precontrainte(nom_section);
  const bool phasee = vok_get_pt_sollicitations(nom_section, nom_sollicitations)->m_est_phasee;
  if (!precontrainte && !phasee) {
    vok_gestion_dimensionnement().dim_glo_iteration = 1;
    vok_gestion_dimensionnement().dim_glo_nb_iterations = 1;
    vok_dimensionner_ba(nom_section, nom_sollicitations, true, statut_dimensionnement);
  } else {
    vok_iterer_dimensionnement(nom_section, nom_sollicitations, nb_iterations,
                               loc_concepteur(precontrainte, phasee), statut_dimensionnement);
  }
  erco = vok_gestion_dimensionnement().erreur_commande;
  if (!erco && statut_dimensionnement != 2) {
    vok_envelopper_aciers_dimensionnes_toutes_sollicitations(nom_section);
    dimensionnees.push_back(nom_sollicitations);
  }
  utl_02_fin_puce();
}

// The steel "FIN_DIME" has written (the envelope of the designs, the bars laid in the
// automatic zones) holds more than some designs in some zones: a section need not carry
// a load set with more steel than its own design (vok_controler_aires_listees), so each
// load set designed is solved again under it, and one it does not carry is named.
void loc_controler_enveloppe(const std::string& nom_section,
                             const std::vector<std::string>& dimensionnees) {
  const zn8_trace_suspendue sans_trace;
  bool titre = false;
  for (const std::string& nom_sollicitations : dimensionnees) {
    if (vok_porte_sollicitations(nom_section, nom_sollicitations)) continue;
    if (!titre) {
      utl_02_ecrire_titre("Controle des aciers de l'enveloppe", 2);
      titre = true;
    }
    const std::string texte =
        std::string(vok_texte_enveloppe_refusee) + chaine_sans_blancs_fin(nom_sollicitations);
    utl_02_ecrire_texte(texte);
    ecrire_console(" ==> " + texte);
  }
}

// The section name and its checks.
void loc_lire_section(std::string& nom_section, bool& erco) {
  and_lire_nom(nom_section, 32, erco);
  if (erco) return;
  nom_section = cadrer(nom_section, 32);
  vok_assert_commande(vok_existe_section(nom_section), "Section non definie : " + nom_section, erco);
  if (erco) return;
  vok_assert_commande(vok_est_section_ferraillage_dimensionnable(nom_section),
                      "Aucun ferraillage dimensionnable d\xE9"
                      "fini pour la section : " +
                          chaine_sans_blancs_fin(nom_section),
                      erco);
}

// "ITER" n, when it comes right after the section name; another word is pushed back.
void loc_lire_iterations(const std::string& nom_section, int& nb_iterations, bool& erco) {
  std::string mot;
  and_lire_deb_nom(mot, 4, erco);
  if (erco) return;
  if (sans_blancs_fin(mot) != "ITER") {
    and_relire_donnee();
    return;
  }
  and_lire_entier(nb_iterations, erco);
  if (erco) return;
  vok_assert_commande(nb_iterations > 0, " Nombre d it\xE9rations incorrect", erco);
  if (erco) return;
  vok_assert_commande(vok_est_section_precontrainte(nom_section), " ITERATION interdit en BA", erco);
}

// "FIN_DIME": the end word, the load-set count, then the write-back of the envelope.
void loc_terminer(const std::string& nom_section, int nb_sollicitations, int statut_dimensionnement,
                  const std::vector<std::string>& dimensionnees, bool& erco) {
  vok_controle_mot_fin("FIN_DIME");
  vok_assert_commande(nb_sollicitations > 0,
                      "Aucune sollicitation  d\xE9"
                      "finie pour la section : " +
                          chaine_sans_blancs_fin(nom_section),
                      erco);
  if (erco) return;
  if (statut_dimensionnement == 2) {
    erco = true;  // the design pass has written its messages
    return;
  }
  const int num_section_zn8 = vok_get_numero_zn8_section(nom_section);
  vok_affecter_aciers_dimensionnes(nom_section, num_section_zn8);
  bool reussite = true, presence = false;
  vok_ajuster_ferraillages_automatiques(nom_section, num_section_zn8, reussite, presence);
  // One load set's design, written as it is in explicit zones, is what its pass checked.
  if (dimensionnees.size() > 1 || presence) loc_controler_enveloppe(nom_section, dimensionnees);
}

}  // namespace

vok_gestion_dimensionnement_etat& vok_gestion_dimensionnement() {
  static vok_gestion_dimensionnement_etat etat;
  return etat;
}

void vok_gestion_dimensionnement_reinitialiser() {
  vok_gestion_dimensionnement() = vok_gestion_dimensionnement_etat{};
}

void vok_creer_vecteurs_dimensionnement() {
  vok_gestion_dimensionnement_etat& g = vok_gestion_dimensionnement();
  g.cm2_listes_abaisses.clear();
  g.cm2_listes_enveloppe.clear();
  g.vok_mod_rem_zone_dim_toutes_sollicitations.creer("Rem_zone_dim_toutes_sollicitations", vok_double{});
  g.vok_mod_rem_zone_dim_sollicitation_ite_courante.creer("Rem_zone_dim_sollicitation_ite_courante",
                                                          vok_double{});
  g.vok_mod_rem_zone_dim_sollicitation_ite_precedente.creer("Rem_zone_dim_sollicitation_ite_precedente",
                                                            vok_double{});
}

void vok_traiter_dimensionnement(bool& erco) {
  const loc_vecteurs_commande vecteurs;
  vok_gestion_dimensionnement().erreur_commande = false;
  std::string nom_section;
  loc_lire_section(nom_section, erco);
  if (erco) return;
  int nb_iterations = nb_iterations_defaut;
  loc_lire_iterations(nom_section, nb_iterations, erco);
  if (erco) return;

  int nb_sollicitations = 0;
  int statut_dimensionnement = 0;
  std::vector<std::string> dimensionnees;
  for (;;) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    const std::string_view m = sans_blancs_fin(mot);
    if (m == "SOLL") {
      ++nb_sollicitations;
      std::string nom_sollicitations;
      and_lire_nom(nom_sollicitations, 32, erco);
      if (erco) return;
      nom_sollicitations = cadrer(nom_sollicitations, 32);
      vok_assert_commande(vok_existe_sollicitations(nom_section, nom_sollicitations),
                          "Sollicitation non definie : " + chaine_sans_blancs_fin(nom_sollicitations) +
                              " pour la section : " + chaine_sans_blancs_fin(nom_section),
                          erco);
      if (erco) return;
      loc_dimensionner_sollicitation(nom_section, nom_sollicitations, nb_iterations,
                                     statut_dimensionnement, dimensionnees, erco);
      if (erco) return;
    } else if (m == "FIN_") {
      loc_terminer(nom_section, nb_sollicitations, statut_dimensionnement, dimensionnees, erco);
      return;
    } else {
      vok_attribut_incorrect(cadrer(mot, 4), erco);
      return;
    }
  }
}

void vok_iterer_dimensionnement(std::string_view nom_section, std::string_view nom_sollicitations,
                                int& nb_iterations, vok_concepteur concepteur,
                                int& statut_dimensionnement) {
  vok_gestion_dimensionnement_etat& g = vok_gestion_dimensionnement();
  if (nb_iterations % 2 == 0) ++nb_iterations;
  g.dim_glo_nb_iterations = nb_iterations;
  g.dim_glo_permanents = false;
  g.dim_glo_precedente_portee = false;
  g.dim_glo_precedente_non_controlee = false;
  ligne_libre ligne;
  for (int iteration = 1; iteration <= nb_iterations; ++iteration) {
    g.dim_glo_iteration = iteration;
    const std::string numero = vok_chaine_numerique_entier(iteration);
    ecrire_ligne_libre(unite_console, ligne << " ");
    ligne.vider();
    ecrire_ligne_libre(unite_console, ligne << " Dimensionnement -  It\xE9ration : " << numero);
    ligne.vider();
    utl_02_ecrire_puce("It\xE9ration : " + numero);

    g.dim_glo_reprendre = false;
    concepteur(nom_section, nom_sollicitations, iteration == 1, statut_dimensionnement);
    if (statut_dimensionnement == 2 || statut_dimensionnement == vok_dimensionnement_conserve) return;

    // The line gives the total steel the note has just listed for the pass, and then the
    // change of the design since the previous pass (the norm over the zones of the change
    // of each zone's area) on which the iterations stop: below 1 cm2, written 0, on an odd
    // pass.
    const double variation = vok_variation_quantite_acier(nom_section) * 10000.0;
    ecrire_ligne_libre(unite_console, ligne << "Iteration:" << iteration << " - Aire totale acier : "
                                            << loc_cm2_tronque(vok_aire_totale_listee_cm2(nom_section))
                                            << "cm2"
                                            << " - Variation : " << loc_cm2_tronque(variation) << "cm2");
    ligne.vider();
    if (std::fabs(variation) < 1.0 && iteration % 2 == 1 && !g.dim_glo_reprendre) return;
  }
}
