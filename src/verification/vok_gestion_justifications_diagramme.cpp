// The interaction diagram of a verification: the boundary of the section's resistance at
// the verified limit state, in the plane that the "INTE" option of the command fixes, with
// the verified efforts marked on it and measured against it.
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "base/ligne_libre.h"
#include "base/unites.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"
#include "kernel/zn8_calculs.h"
#include "kernel/zn8_diagramme.h"
#include "kernel/zn8_par_parametres.h"
#include "kernel/zn8_sections.h"
#include "kernel/zn8_zones.h"
#include "report/utl_01_types.h"
#include "report/utl_02_ecriture_resu.h"
#include "report/utl_04_dessin.h"
#include "verification/vok_gestion_interactions.h"
#include "verification/vok_gestion_justifications.h"

namespace {

// The tendons of a prestress combination and the efforts added to the first list.
struct loc_cables {
  const std::vector<vok_effort>* les_efforts_2 = nullptr;
  const std::vector<double>* les_tensions = nullptr;
  const std::vector<int>* les_zones_cables = nullptr;
  bool prec_iso_incluse = false;
};

// The smallest distance from (x, y) to the points of the curve (not to its segments), and
// of the curves of the further pieces.
double loc_distance_au_diagramme(const matrice& xy, const std::vector<matrice>& suivants, double x,
                                 double y) {
  double d = INFINITY;
  for (std::size_t m = 0; m <= suivants.size(); ++m) {
    const matrice& courbe = m == 0 ? xy : suivants[m - 1];
    for (int k = 0; k < courbe.colonnes(); ++k)
      d = std::min(d, std::hypot(x - courbe(0, k), y - courbe(1, k)));
  }
  return d;
}

// An effort to mark: its point in the plane (abscissa and ordinate components) and its
// number in the list, from 1.
struct loc_marque {
  std::array<double, 2> xy;
  int numero;
};

// The efforts of the markers: each of the first list, plus each of the second when given,
// numbered in that order. On a chart at a fixed N, only the efforts at that N (within the
// residual an equilibrium accepts, 1e-5 of their norm) are marked: at another N the curve
// says nothing of an effort, and its marker would stand inside or outside the curve whatever
// its verdict. `hors_plan` receives the numbers of the others.
std::vector<loc_marque> loc_efforts_marques(const vok_plan_interaction& plan, double valeur_fixee,
                                            const std::vector<vok_effort>& les_efforts_1,
                                            const std::vector<vok_effort>* les_efforts_2,
                                            std::vector<int>& hors_plan) {
  std::vector<loc_marque> r;
  hors_plan.clear();
  const bool n_fixe = plan.ieff_y != 0 && plan.ieff_z != 0;
  int numero = 0;
  const auto ajouter = [&](const std::array<double, 3>& e) {
    ++numero;
    const double residu =
        zn8_par().zn8_par_precis_efforts * std::max(std::hypot(e[0], e[1], e[2]), 1e-3);
    if (n_fixe && std::abs(e[0] - valeur_fixee) > residu) {
      hors_plan.push_back(numero);
      return;
    }
    r.push_back(
        {{e[static_cast<std::size_t>(plan.ieff_y)], e[static_cast<std::size_t>(plan.ieff_z)]}, numero});
  };
  for (const vok_effort& e1 : les_efforts_1) {
    const std::array<double, 3> base{e1.m_n, e1.m_my, e1.m_mz};
    if (les_efforts_2 == nullptr || les_efforts_2->empty()) {
      ajouter(base);
      continue;
    }
    for (const vok_effort& e2 : *les_efforts_2)
      ajouter({base[0] + e2.m_n, base[1] + e2.m_my, base[2] + e2.m_mz});
  }
  return r;
}

// Markers "E1", "E2"... on the open chart, and the rows of the legend table.
utl_01_cellules loc_marquer_efforts(const vok_plan_interaction& plan, const matrice& xy,
                                    const std::vector<matrice>& suivants,
                                    const std::vector<loc_marque>& efforts,
                                    const std::array<double, 2>& point_iso) {
  // The markers' size: a 50th of the frame of every piece.
  double x_min = xy(0, 0), x_max = x_min, y_min = xy(1, 0), y_max = y_min;
  for (std::size_t m = 0; m <= suivants.size(); ++m) {
    const matrice& courbe = m == 0 ? xy : suivants[m - 1];
    for (int k = 0; k < courbe.colonnes(); ++k) {
      x_min = std::min(x_min, courbe(0, k));
      x_max = std::max(x_max, courbe(0, k));
      y_min = std::min(y_min, courbe(1, k));
      y_max = std::max(y_max, courbe(1, k));
    }
  }
  const double dy = (x_max - x_min) / 50.0;
  const double dz = (y_max - y_min) / 50.0;

  utl_01_cellules cellules;
  cellules.push_back({"Label", plan.label_abscisse + "(Renseigne)", plan.label_ordonnee + "(Renseigne)",
                      plan.label_abscisse + "(P iso)", plan.label_ordonnee + "(P iso)", "Norme_effort",
                      "Norme_distance", "Rapport"});
  const auto nombre = [](double v) { return chaine_sans_blancs(vok_chaine_numerique_double(v)); };
  for (const loc_marque& e : efforts) {
    const auto [x, y] = e.xy;
    const double distance = loc_distance_au_diagramme(xy, suivants, x, y);
    // The floor of the norm is the single-precision 1e-6 of the original notes.
    const double norme = std::max(std::hypot(x, y), static_cast<double>(1e-6f));
    utl_04_creer_ligne_svg({x - dy, y - dz}, {x + dy, y + dz}, {.opt_couleur = utl_04_rouge});
    utl_04_creer_ligne_svg({x + dy, y - dz}, {x - dy, y + dz}, {.opt_couleur = utl_04_rouge});
    std::string label = "E";
    label += sans_blancs(vok_chaine_numerique_entier(e.numero));
    utl_04_ecrire_texte_svg(label, {x, y}, {dy, -dz}, {.opt_couleur_trait = utl_04_rouge});
    cellules.push_back({label, nombre(x), nombre(y), nombre(point_iso[0]), nombre(point_iso[1]),
                        nombre(norme), nombre(distance), nombre((norme - distance) / norme)});
  }
  return cellules;
}

// The plane in which the kernel draws the diagram of a load set whose origin lies away
// from the centre of gravity: the efforts about the origin are E = Eg + N decalage, Eg those
// about the centre of gravity, so the plane's fixed component f of E is Eg(f) + N
// decalage(f), and a point (x, y) drawn about the centre of gravity stands at (x, y) + N
// (decalage(abscissa), decalage(ordinate)) about the origin.
struct loc_plan_centre {
  const vok_plan_interaction& plan;
  double valeur_fixee;
  std::array<double, 3> decalage;

  int fixee() const { return 3 - plan.ieff_y - plan.ieff_z; }
  // N at the point (x, y) of the plane.
  double n(double x, double y) const {
    return plan.ieff_y == 0 ? x : plan.ieff_z == 0 ? y : valeur_fixee;
  }
};

// The diagram in the load set's frame, or why none was drawn. About an origin away from the
// section's centre of gravity the moments hold N times the distance: the domain is long,
// thin and sheared in the plane, and the search's points skip its two tips. So the kernel
// draws it about the centre of gravity, in the load set's axes, where it is compact, and
// each point is then carried to the load set's origin by adding N times the offset to its
// moments, which is exact: the same stresses taken about another point. In the gross frame,
// or when the origin is the centre of gravity, the kernel draws it as it stands. In every
// frame the kernel itself seeks the ends along N on the boundary.
std::optional<vok_diagramme_non_trace> loc_diagramme(bool controle_bornes, int num_section_zn8,
                                                     int num_etat_lim_zn8,
                                                     const vok_plan_interaction& plan,
                                                     std::string_view composante, double valeur_fixee,
                                                     bool repere_brut, matrice& xy,
                                                     std::vector<matrice>& suivants) {
  zn8_statut ier_2{};
  zn8_echelle_diagramme echelle;
  const auto echec = [&]() -> std::optional<vok_diagramme_non_trace> {
    if (std::max(ier_2[0], ier_2[1]) == 0) return std::nullopt;
    // Before the error record is emptied.
    return vok_diagramme_non_trace_lire(ier_2, echelle, composante);
  };
  const auto direct = [&] {
    zn8_diagramme_interaction(controle_bornes, num_section_zn8, num_etat_lim_zn8, plan.matrice_plan,
                              valeur_fixee, xy, ier_2, &echelle, &suivants);
    return echec();
  };
  if (repere_brut) return direct();
  double y_rep = 0, z_rep = 0, alpha_rep = 0;
  zn8_lire_repere_sollicitation(num_section_zn8, y_rep, z_rep, alpha_rep, ier_2);
  double yg = 0, zg = 0, alpha_g = 0, e_sx = 0, e_iy = 0, e_iz = 0;
  // Any centre would do, the shift being exact: the centre of gravity is where the domain
  // is compact.
  const std::array<double, 3> zero{0.0, 0.0, 0.0};
  zn8_caracteristiques_mecaniques(num_section_zn8, zn8_par_etat_lim_brut, yg, zg, alpha_g, e_sx, e_iy,
                                  e_iz, std::span<const double>(zero), ier_2);
  // The centre of gravity in the load set's axes, and the moments (My, Mz) that a unit N at
  // it has about the load set's origin: My = N z, Mz = -N y.
  const double c = std::cos(alpha_rep), s = std::sin(alpha_rep);
  const double ey = c * (yg - y_rep) + s * (zg - z_rep), ez = -s * (yg - y_rep) + c * (zg - z_rep);
  if (ey == 0.0 && ez == 0.0) return direct();
  const loc_plan_centre p{plan, valeur_fixee, {0.0, ez, -ey}};

  matrice plan_g = plan.matrice_plan;
  plan_g(2, 0) += p.decalage[static_cast<std::size_t>(p.fixee())];
  zn8_fixer_repere_sollicitation(num_section_zn8, yg, zg, alpha_rep, ier_2);
  zn8_diagramme_interaction(controle_bornes, num_section_zn8, num_etat_lim_zn8, plan_g, valeur_fixee, xy,
                            ier_2, &echelle, &suivants);
  const std::optional<vok_diagramme_non_trace> resultat = echec();
  zn8_fixer_repere_sollicitation(num_section_zn8, y_rep, z_rep, alpha_rep, ier_2);
  if (resultat) return resultat;
  for (std::size_t m = 0; m <= suivants.size(); ++m) {
    matrice& courbe = m == 0 ? xy : suivants[m - 1];
    for (int k = 0; k < courbe.colonnes(); ++k) {
      const double n = p.n(courbe(0, k), courbe(1, k));
      courbe(0, k) += n * p.decalage[static_cast<std::size_t>(plan.ieff_y)];
      courbe(1, k) += n * p.decalage[static_cast<std::size_t>(plan.ieff_z)];
    }
  }
  return std::nullopt;
}

void loc_afficher(bool controle_bornes, std::string_view nom_section, std::string_view label_situation,
                  std::string_view label_etat_limite, int num_section_zn8, int num_etat_lim_zn8,
                  const std::vector<vok_effort>& les_efforts_1, const loc_cables* cables) {
  const vok_gestion_justifications_etat& g = vok_gestion_justifications();
  vok_plan_interaction plan;
  vok_assert(vok_plan_interaction_composante(g.mod_glo_composante_fixee, plan),
             "Vok_Afficher_Interactions : Cas impossible");
  const double valeur_fixee = g.mod_glo_valeur_fixee;
  const std::string composante = chaine_sans_blancs(g.mod_glo_composante_fixee);

  matrice xy(2, nb_points_interaction);
  std::vector<matrice> suivants;
  if (const std::optional<vok_diagramme_non_trace> echec =
          loc_diagramme(controle_bornes, num_section_zn8, num_etat_lim_zn8, plan, composante,
                        valeur_fixee, g.mod_glo_sollicitation_en_repere_brut, xy, suivants)) {
    ecrire_console(chaine_sans_blancs(nom_section) +
                   (echec->vide ? "- Diagramme d'interactions vide : aucun affichage"
                                : "- Diagramme d'interactions impossible : aucun affichage") +
                   (echec->motif.empty() ? "" : " - " + echec->motif));
    return;
  }

  const std::string stem = chaine_sans_blancs(nom_section) + "_Diagramme_" + plan.label_ordonnee + "_" +
                           plan.label_abscisse + "_" + chaine_sans_blancs(label_situation) + "_" +
                           chaine_sans_blancs(label_etat_limite) + "_" + composante + "_" +
                           vok_texte_valeur_fixee_fichier(valeur_fixee);
  // The file is opened before anything of the diagram is written, so that no note links
  // a missing drawing; the number is taken only once it is open.
  const vok_fichier_dessin dessin = vok_nom_fichier_dessin_interaction(stem, g.mod_glo_no_diagramme + 1);
  if (!unite_ouvrir_ecriture(unite_dessin_interaction, dessin.fichier)) {
    ecrire_console("ERREUR : ouverture du fichier de dessin impossible : " + dessin.fichier.string());
    return;
  }
  ++vok_gestion_justifications().mod_glo_no_diagramme;

  const std::string titre =
      cadrer(chaine_sans_blancs(nom_section) + "- Diagramme:" + plan.label_ordonnee + "/" +
                 plan.label_abscisse + "-" + chaine_sans_blancs(label_situation) + "-" +
                 chaine_sans_blancs(label_etat_limite) + "-" + composante + "=" +
                 vok_chaine_numerique_double(valeur_fixee),
             80);
  utl_02_ecrire_titre(titre, 3);

  utl_04_tableau courbe;
  for (int k = 0; k <= nb_points_interaction; ++k) {
    const int p = k % nb_points_interaction;  // the last point closes the curve
    courbe.push_back({xy(0, p), xy(1, p)});
  }
  // The chart's ranges take in the efforts as well as the curve, so that the marker of an
  // effort far outside the diagram (a failing load) lies inside the drawing.
  std::vector<int> hors_plan;
  const std::vector<loc_marque> efforts = loc_efforts_marques(
      plan, valeur_fixee, les_efforts_1, cables ? cables->les_efforts_2 : nullptr, hors_plan);
  std::vector<std::array<double, 2>> points_marques;
  for (const loc_marque& e : efforts) points_marques.push_back(e.xy);
  for (const matrice& m : suivants)
    for (int k = 0; k < m.colonnes(); ++k) points_marques.push_back({m(0, k), m(1, k)});
  const std::array<int, 2> taille_fenetre_tot =
      utl_04_editer_graphique_svg(courbe, {titre}, unite_dessin_interaction,
                                  {.opt_proportion = false,
                                   .opt_label_axe_x = plan.label_abscisse,
                                   .opt_label_axe_y = plan.label_ordonnee,
                                   .opt_ne_pas_finaliser = true,
                                   .opt_points_inclus = points_marques});
  vok_dessiner_morceaux_suivants(suivants);

  std::array<double, 2> point_iso{0.0, 0.0};
  if (cables != nullptr) {
    const std::array<double, 3> iso =
        vok_precontrainte_isostatique(num_section_zn8, *cables->les_tensions, *cables->les_zones_cables);
    point_iso = {iso[static_cast<std::size_t>(plan.ieff_y)], iso[static_cast<std::size_t>(plan.ieff_z)]};
  }
  const utl_01_cellules legende = loc_marquer_efforts(plan, xy, suivants, efforts, point_iso);

  utl_02_ecrire_inclusion_objet_html(dessin.lien, taille_fenetre_tot);
  utl_04_finaliser_svg();
  unite_fermer(unite_dessin_interaction);

  utl_02_debut_puce();
  if (!g.mod_glo_sollicitation_en_repere_brut)
    utl_02_ecrire_puce("Attention : en repere non brut le diagramme est atypique.");
  if (cables != nullptr)
    utl_02_ecrire_puce(cables->prec_iso_incluse
                           ? "Attention : Les efforts du diagramme sont donnes - precontrainte "
                             "isostatique incluse."
                           : "Attention : Les efforts du diagramme sont donnes sans la precontrainte "
                             "isostatique.");
  if (!suivants.empty()) utl_02_ecrire_puce(vok_texte_morceaux(xy, suivants, plan.ieff_y == 0 ? 0 : 1));
  if (!hors_plan.empty()) {
    std::string liste;
    for (const int numero : hors_plan)
      liste +=
          (liste.empty() ? "E" : ", E") + std::string(sans_blancs(vok_chaine_numerique_entier(numero)));
    utl_02_ecrire_puce("Attention : efforts non reportes (N different de la valeur fixee) : " + liste +
                       ".");
  }
  utl_02_fin_puce();

  utl_01_type_tableau obj_tableau;
  utl_01_set_tableau(obj_tableau,
                     {.opt_tableau = &legende, .opt_titre_tableau = "L\xE9gende diagramme"});
  utl_02_ecrire_tableau(obj_tableau);
  vok_editer_tableau_valeurs(xy, plan.label_abscisse, plan.label_ordonnee, titre, suivants);
}

}  // namespace

std::array<double, 3> vok_precontrainte_isostatique(int num_section_zn8,
                                                    const std::vector<double>& les_tensions,
                                                    const std::vector<int>& les_zones_cables) {
  vok_assert(les_tensions.size() == les_zones_cables.size(),
             "Vok_Afficher_Interactions : Cas impossible 2");
  zn8_statut ier_2{};
  double y_rep = 0, z_rep = 0, alpha_rep = 0;
  zn8_lire_repere_sollicitation(num_section_zn8, y_rep, z_rep, alpha_rep, ier_2);
  double n_iso = 0, my = 0, mz = 0;
  for (std::size_t k = 0; k < les_tensions.size(); ++k) {
    std::array<int, 1> liste_points{0};
    zn8_lire_liste_pts_zone(num_section_zn8, les_zones_cables[k], liste_points, ier_2);
    double y_pt = 0, z_pt = 0, p_matiere = 0;
    zn8_lire_point(num_section_zn8, liste_points[0], y_pt, z_pt, ier_2);
    zn8_lire_param_zone(num_section_zn8, les_zones_cables[k], &p_matiere, nullptr, ier_2);
    const double n = p_matiere * les_tensions[k];
    n_iso += n;
    my += n * (z_pt - z_rep);
    // The kernel's Mz is minus the moment of the stresses about z (a compression at
    // positive y gives a negative Mz), as for the efforts of a solve.
    mz -= n * (y_pt - y_rep);
  }
  const double c = std::cos(alpha_rep), s = std::sin(alpha_rep);
  return {n_iso, c * my + s * mz, c * mz - s * my};
}

void vok_afficher_interactions(bool controle_bornes, std::string_view nom_section,
                               std::string_view label_situation, std::string_view label_etat_limite,
                               int num_section_zn8, int num_etat_lim_zn8,
                               const std::vector<vok_effort>& opt_les_efforts_1) {
  loc_afficher(controle_bornes, nom_section, label_situation, label_etat_limite, num_section_zn8,
               num_etat_lim_zn8, opt_les_efforts_1, nullptr);
}

void vok_afficher_interactions(bool controle_bornes, std::string_view nom_section,
                               std::string_view label_situation, std::string_view label_etat_limite,
                               int num_section_zn8, int num_etat_lim_zn8,
                               const std::vector<vok_effort>& opt_les_efforts_1,
                               const std::vector<vok_effort>& opt_les_efforts_2,
                               const std::vector<double>& opt_les_tensions,
                               const std::vector<int>& opt_les_zones_cables, bool opt_prec_iso_incluse) {
  const loc_cables cables{&opt_les_efforts_2, &opt_les_tensions, &opt_les_zones_cables,
                          opt_prec_iso_incluse};
  loc_afficher(controle_bornes, nom_section, label_situation, label_etat_limite, num_section_zn8,
               num_etat_lim_zn8, opt_les_efforts_1, &cables);
}
