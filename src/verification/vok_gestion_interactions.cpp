/*
 * Reads one interaction-diagram command, has the kernel compute the curve bounding the efforts a
 * section carries when one component is fixed, and writes it to the note as an SVG chart and
 * tables of values. The command is decoded into a local record, whose limit state and efforts
 * frame are then set on the kernel section before the diagram is computed. A kernel failure
 * becomes a command error with its reason, and nothing is drawn. The domain may come in several
 * separate pieces, so drawing, tables and warnings take a first curve and a list of further ones.
 * The drawing number is the only state kept between commands.
 */
#include "verification/vok_gestion_interactions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "base/chaines.h"
#include "base/unites.h"
#include "domain/vok_gestion_materiau.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"
#include "driver/vok_utilitaires.h"
#include "kernel/zn8_calculs.h"
#include "kernel/zn8_diagramme.h"
#include "kernel/zn8_par_parametres.h"
#include "kernel/zn8_sections.h"
#include "loads/vok_gestion_sollicitations.h"
#include "reader/and_lire.h"
#include "report/utl_01_types.h"
#include "report/utl_02_ecriture_resu.h"
#include "report/utl_04_dessin.h"
#include "section/vok_gestion_section.h"

namespace {

// What the block gives, with its defaults.
struct loc_commande {
  // The names and labels are handled at fixed widths (32 characters here, 80 for the title), so
  // they are stripped of blanks wherever they enter a message, a title or a file name.
  std::string nom_diagramme;
  std::string nom_section;
  std::string titre;
  bool titr = false;
  std::string label_situation = cadrer("EXPLOITATION_SERVICE", 32);
  std::string label_etat_limite = cadrer("ELU_DURABLE", 32);
  bool controle_bornes = true;
  // Not usable as constructed: `vok_traiter_interactions` fills it for "MZ" before decoding, which
  // agrees with the fixed component's default label and value below.
  vok_plan_interaction plan;
  double valeur_fixee = 0.0;
  std::string label_fixee = "Mz";
};

// "DEFO" BORN | NON_.
void loc_decoder_defo(loc_commande& c, bool& erco) {
  // Keywords are read by their first four characters and compared without trailing blanks; the
  // error message takes the word padded back to four.
  std::string mot;
  and_lire_deb_nom(mot, 4, erco);
  if (erco) return;
  const std::string_view m = sans_blancs_fin(mot);
  if (m == "BORN")
    c.controle_bornes = true;
  else if (m == "NON_")
    c.controle_bornes = false;
  else
    vok_attribut_incorrect(cadrer(mot, 4), erco);
}

// "FIXE" component value: the value is read before the word is judged.
void loc_decoder_fixe(loc_commande& c, bool& erco) {
  // The matrix is replaced before anything is read; a recognised component then overwrites the
  // whole plan, labels and indices included.
  c.plan.matrice_plan = matrice(3, 3);
  std::string composante;
  and_lire_deb_nom(composante, 4, erco);
  if (erco) return;
  and_lire_reel_d(c.valeur_fixee, erco);
  if (erco) return;
  // The label keeps the word as the command gives it, so "FIXE MZ" shows "MZ" where the default
  // shows "Mz".
  if (vok_plan_interaction_composante(composante, c.plan))
    c.label_fixee = chaine_sans_blancs(composante);
  else
    vok_attribut_incorrect(cadrer(composante, 4), erco);
}

// "SITU" phrase, then every material of the section must define the situation.
void loc_decoder_situ(loc_commande& c, bool& erco) {
  // The check looks the situation up in the section's materials, so it relies on the section name
  // having been read first; `loc_decoder` ensures this by requiring "SECT" ahead of the other
  // keywords.
  vok_decoder_situation(c.label_situation, erco);
  if (erco) return;
  vok_assert_commande(vok_existe_situation_section(c.nom_section, c.label_situation),
                      "Situation non definie : " + cadrer(c.label_situation, 32), erco);
}

// The block from its name to its end word.
void loc_decoder(loc_commande& c, bool& erco) {
  // The head is in fixed order: diagram name, "SECT", section name. The keywords after it come in
  // any order, each at most once. Errors travel through `erco`, tested after each read so that
  // nothing more is consumed once it is set.
  and_lire_nom(c.nom_diagramme, 32, erco);
  if (erco) return;
  std::string mot;
  and_lire_deb_nom(mot, 4, erco);
  if (erco) return;
  if (sans_blancs_fin(mot) != "SECT") {
    vok_attribut_incorrect(cadrer(mot, 4), erco);
    return;
  }
  and_lire_nom(c.nom_section, 32, erco);
  if (erco) return;
  // Padded to 32 characters before the lookup, and kept so for the later calls that take the
  // section by name.
  c.nom_section = cadrer(c.nom_section, 32);
  vok_assert_commande(vok_existe_section(c.nom_section), "Section non definie : " + c.nom_section, erco);
  if (erco) return;

  // The title's flag lives in the command record instead of here, because the caller needs it to
  // choose between the given title and the default one.
  bool defo = false, etat = false, fixe = false, situ = false;
  for (;;) {
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    const std::string_view m = sans_blancs_fin(mot);
    const std::string mot_clef = cadrer(mot, 4);
    if (m == "TITR") {
      // The check takes the flag as it was before this occurrence, hence the flag is raised just
      // after it. On a repetition `erco` is set and the value is left unread.
      vok_non_repetition_mot_clef(c.titr, mot_clef, erco);
      c.titr = true;
      if (!erco) vok_decoder_titre(c.titre, erco);
    } else if (m == "DEFO") {
      vok_non_repetition_mot_clef(defo, mot_clef, erco);
      defo = true;
      if (!erco) loc_decoder_defo(c, erco);
    } else if (m == "ETAT") {
      vok_non_repetition_mot_clef(etat, mot_clef, erco);
      etat = true;
      // The limit state is not matched with the situation here, since "SITU" may still follow;
      // `loc_preparer_section` checks the pair once both are final.
      if (!erco) vok_decoder_etat_limite(c.label_etat_limite, erco);
    } else if (m == "FIXE") {
      vok_non_repetition_mot_clef(fixe, mot_clef, erco);
      fixe = true;
      if (!erco) loc_decoder_fixe(c, erco);
    } else if (m == "SITU") {
      vok_non_repetition_mot_clef(situ, mot_clef, erco);
      situ = true;
      if (!erco) loc_decoder_situ(c, erco);
    } else if (m == "FIN_") {
      // The only exit of the loop without an error already set. Four letters were enough to
      // recognise the end word; the control is given the full word expected.
      vok_controle_mot_fin("FIN_INTE");
      return;
    } else {
      vok_attribut_incorrect(mot_clef, erco);
    }
    if (erco) return;
  }
}

// For a section S1 and no optional keyword, the title starts with "S1:", then gives the two axis
// labels, "EXPLOITATION_SERVICE", "ELU_DURABLE" and "Mz=" with the value 0.
std::string loc_titre_defaut(const loc_commande& c) {
  const std::string t = chaine_sans_blancs(c.nom_section) + ":" + c.plan.label_ordonnee + "/" +
                        c.plan.label_abscisse + "-" + chaine_sans_blancs(c.label_situation) + "-" +
                        chaine_sans_blancs(c.label_etat_limite) + "-" + c.label_fixee + "=" +
                        vok_chaine_numerique_double(c.valeur_fixee);
  return cadrer(t, 80);
}

// The stem has neither number nor extension: `vok_nom_fichier_dessin_interaction` adds both. The
// fixed value enters it rounded to an integer, unlike in the default title.
std::string loc_stem(const loc_commande& c) {
  return chaine_sans_blancs(c.nom_section) + "_Interaction_" + chaine_sans_blancs(c.nom_diagramme) +
         "_" + c.plan.label_ordonnee + "_" + c.plan.label_abscisse + "_" +
         chaine_sans_blancs(c.label_situation) + "_" + chaine_sans_blancs(c.label_etat_limite) + "_" +
         c.label_fixee + "_" + vok_texte_valeur_fixee_fichier(c.valeur_fixee);
}

// The section without its cables, in the frame of its gross centre of gravity and principal
// axes; returns the law of the limit state (a limit state that some material does not
// define ends the run).
int loc_preparer_section(const loc_commande& c, int num_section_zn8) {
  // The law number is looked up on the principal material alone, but the assertion before it
  // requires the limit state in every material of the section.
  const std::string nom_materiau = vok_get_nom_materiau_principal_section(c.nom_section);
  vok_assert(
      vok_existe_etat_limite_situation_section(c.nom_section, c.label_situation, c.label_etat_limite),
      "Interaction impossible - " + chaine_sans_blancs(c.label_situation) + "-" +
          chaine_sans_blancs(c.label_etat_limite) + ": Non defini pour un des materiaux");
  const int num_etat_lim_zn8 =
      vok_get_no_etat_limite_zn8_materiau(nom_materiau, c.label_situation, c.label_etat_limite);
  // The cables are switched off after the activation and before the characteristics are taken, so
  // that the centre of gravity and the axes are those of the section without them.
  vok_activer_section(c.nom_section);
  vok_desactiver_cables_section(c.nom_section);
  const std::array<double, 3> deformation_nulle{0.0, 0.0, 0.0};
  double y_rep = 0, z_rep = 0, alpha_rep = 0, e_sx = 0, e_iy = 0, e_iz = 0;
  zn8_statut ier_2{};
  // The characteristics come from the gross law at zero strain, not from the command's limit
  // state: the frame stays the same whichever limit state is asked for.
  zn8_caracteristiques_mecaniques(num_section_zn8, zn8_par_etat_lim_brut, y_rep, z_rep, alpha_rep, e_sx,
                                  e_iy, e_iz, std::span<const double>(deformation_nulle), ier_2);
  // From here on the section's efforts are expressed in this frame, the fixed value and the
  // diagram's points included, so this must come before the diagram is computed.
  zn8_fixer_repere_sollicitation(num_section_zn8, y_rep, z_rep, alpha_rep, ier_2);
  return num_etat_lim_zn8;
}

// Writes the note in reading order: title, section warnings, chart, remarks, tables. The caller
// must have opened the drawing unit; it is closed here, once the chart is finished.
void loc_editer(const loc_commande& c, const std::string& titre, const vok_fichier_dessin& dessin,
                const matrice& xy, const std::vector<matrice>& suivants) {
  utl_02_ecrire_titre(titre, 2);
  vok_editer_avertissements(vok_cle_avertissements_section(c.nom_section));
  utl_02_ecrire_titre("Diagramme d'interaction", 3);
  std::vector<double> abscisses;
  utl_04_tableau ordonnees;
  // One more turn than there are points: index `nb_points_interaction` wraps to 0, and the first
  // point is repeated at the end.
  for (int k = 0; k <= nb_points_interaction; ++k) {
    const int p = k % nb_points_interaction;  // the last point closes the curve
    abscisses.push_back(xy(0, p));
    ordonnees.push_back({xy(1, p)});
  }
  if (suivants.empty()) {
    // The link without its extension: the chart writer adds ".svg".
    const std::string lien = dessin.lien.substr(0, dessin.lien.size() - 4);
    utl_04_ecrire_graphique_svg(lien, "", unite_dessin_interaction, abscisses, ordonnees, {titre},
                                {.opt_proportion = false,
                                 .opt_label_axe_x = c.plan.label_abscisse,
                                 .opt_label_axe_y = c.plan.label_ordonnee});
  } else {
    // The first piece is the chart's curve, the others closed curves of its colour drawn on it,
    // the chart's ranges taking them in.
    utl_04_tableau courbe;
    std::vector<std::array<double, 2>> autres;
    for (std::size_t k = 0; k < abscisses.size(); ++k) courbe.push_back({abscisses[k], ordonnees[k][0]});
    for (const matrice& m : suivants)
      for (int k = 0; k < m.colonnes(); ++k) autres.push_back({m(0, k), m(1, k)});
    // The chart is left unfinished so that the further pieces can still be drawn in it. Finalising
    // before `vok_dessiner_morceaux_suivants` would close the drawing without them. The size
    // returned is needed for the inclusion in the note.
    const std::array<int, 2> taille =
        utl_04_editer_graphique_svg(courbe, {titre}, unite_dessin_interaction,
                                    {.opt_proportion = false,
                                     .opt_label_axe_x = c.plan.label_abscisse,
                                     .opt_label_axe_y = c.plan.label_ordonnee,
                                     .opt_ne_pas_finaliser = true,
                                     .opt_points_inclus = autres});
    vok_dessiner_morceaux_suivants(suivants);
    utl_04_finaliser_svg();
    utl_02_ecrire_inclusion_objet_html(dessin.lien, taille);
  }
  unite_fermer(unite_dessin_interaction);
  utl_02_debut_puce();
  utl_02_ecrire_puce(
      "Attention : Si beton precontraint, les cables de precontrainte ne sont pas pris en compte ni "
      "du point de vue de leur tension ni du point de vue de leur resistance.");
  utl_02_ecrire_puce(
      "Pour que celles-ci soient prises en compte il faut que le diagramme soit demande dans la "
      "cadre d une JUSTIFICATION.");
  if (!suivants.empty())
    utl_02_ecrire_puce(vok_texte_morceaux(xy, suivants, c.plan.ieff_y == 0 ? 0 : 1));
  utl_02_fin_puce();
  vok_editer_tableau_valeurs(xy, c.plan.label_abscisse, c.plan.label_ordonnee, titre, suivants);
}

}  // namespace

// A function-local static: one state for the whole process, created at the first call and handed
// out by reference, so that callers change it in place.
vok_gestion_interactions_etat& vok_gestion_interactions() {
  static vok_gestion_interactions_etat etat;
  return etat;
}

// Puts the state back to its defaults, so that drawing numbers start again from their initial
// value.
void vok_gestion_interactions_reinitialiser() { vok_gestion_interactions() = {}; }

// The lines of each matrix pick components from (N, My, Mz): the first two give the plane of the
// diagram, the last the fixed component. For "MZ" they give My, N, Mz, and the indices 1 and 0
// name the same first two. An unknown component returns false and leaves the plan untouched.
bool vok_plan_interaction_composante(std::string_view composante, vok_plan_interaction& plan) {
  const std::string_view c = sans_blancs_fin(composante);
  if (c == "MZ") {
    plan = {matrice::par_lignes({{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}), "My", "N", 1, 0};
  } else if (c == "MY") {
    plan = {matrice::par_lignes({{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}), "Mz", "N", 2, 0};
  } else if (c == "N") {
    plan = {matrice::par_lignes({{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}), "My", "Mz", 1, 2};
  } else {
    return false;
  }
  return true;
}

// For example 2.5 gives "3", -2.5 gives "-3" and -0.4 gives "0" instead of "-0". Distinct values
// such as 0.2 and 0.4 give the same text; the drawing number keeps their files apart.
std::string vok_texte_valeur_fixee_fichier(double valeur_fixee) {
  // std::round takes halves away from zero; adding 0.0 turns -0 into 0.
  const double arrondi = std::round(valeur_fixee) + 0.0;
  // Wide enough for any finite double: the largest has 309 digits before the point, plus a sign
  // and the terminator.
  char texte[400];
  std::snprintf(texte, sizeof texte, "%.0f", arrondi);
  return texte;
}

// Accepts ASCII letters and digits, "_", "-" and "." only, whatever the locale; an empty stem, a
// blank, an accent or a path separator is refused.
bool vok_est_nom_fichier_sur(std::string_view stem) {
  return !stem.empty() && std::all_of(stem.begin(), stem.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}

// A stem "S1_x" with number 3 gives "S1_x_3.svg". The result pairs the path on disk, for opening
// the file, with the link the note uses. An unsuitable stem fails the assertion.
vok_fichier_dessin vok_nom_fichier_dessin_interaction(std::string_view stem, int numero) {
  vok_assert(vok_est_nom_fichier_sur(stem),
             "VOK_Nom_Fichier_Dessin_Interaction : nom impropre a un nom de fichier : Cas impossible");
  const std::string nom =
      std::string(stem) + "_" + chaine_sans_blancs(vok_chaine_numerique_entier(numero)) + ".svg";
  return {std::filesystem::path(vok_dossier_svg()) / nom, vok_lien_dessin(nom)};
}

namespace {

// The table of the points of `xy_points` under the level-4 title `titre_tableau`.
void loc_editer_tableau(const matrice& xy_points, std::string_view label_abscisse,
                        std::string_view label_ordonnee, std::string_view titre,
                        const std::string& titre_tableau) {
  utl_02_ecrire_titre(titre_tableau, 4);
  utl_01_cellules cellules;
  cellules.push_back({std::string(label_abscisse), std::string(label_ordonnee)});
  // Each point is listed once: the table does not repeat the first point as the curve does.
  for (int k = 0; k < xy_points.colonnes(); ++k)
    cellules.push_back(
        {vok_chaine_numerique_double(xy_points(0, k)), vok_chaine_numerique_double(xy_points(1, k))});
  utl_01_type_tableau obj_tableau;
  utl_01_set_tableau(obj_tableau, {.opt_tableau = &cellules, .opt_titre_tableau = std::string(titre)});
  utl_02_ecrire_tableau(obj_tableau);
}

// The least and the greatest of the coordinate `rang` of the points of `xy`.
std::array<double, 2> loc_etendue_coordonnee(const matrice& xy, int rang) {
  // Starts from the first point, so the matrix must have at least one column.
  std::array<double, 2> r{xy(rang, 0), xy(rang, 0)};
  for (int k = 1; k < xy.colonnes(); ++k) {
    r[0] = std::min(r[0], xy(rang, k));
    r[1] = std::max(r[1], xy(rang, k));
  }
  return r;
}

}  // namespace

void vok_editer_tableau_valeurs(const matrice& xy_points, std::string_view label_abscisse,
                                std::string_view label_ordonnee, std::string_view titre,
                                const std::vector<matrice>& suivants) {
  // A single piece keeps the plain table title. Otherwise the tables are numbered from 1, the
  // first piece included: two further pieces give "morceau 1" to "morceau 3".
  if (suivants.empty()) {
    loc_editer_tableau(xy_points, label_abscisse, label_ordonnee, titre, "Tableau des valeurs");
    return;
  }
  for (std::size_t k = 0; k <= suivants.size(); ++k)
    loc_editer_tableau(k == 0 ? xy_points : suivants[k - 1], label_abscisse, label_ordonnee, titre,
                       "Tableau des valeurs - morceau " +
                           chaine_sans_blancs(vok_chaine_numerique_entier(static_cast<int>(k + 1))));
}

// Must run while the chart's SVG is still open. The colour is the first of a one-curve palette, to
// match the chart's own curve. Each piece needs at least one point, as the index wraps modulo its
// number of columns.
void vok_dessiner_morceaux_suivants(const std::vector<matrice>& suivants) {
  const utl_04_couleur couleur = utl_04_couleurs_graphe_svg(1)[0];
  for (const matrice& xy : suivants) {
    std::vector<utl_04_point> courbe;
    for (int k = 0; k <= xy.colonnes(); ++k) {
      const int p = k % xy.colonnes();  // the last point closes the curve
      courbe.push_back({xy(0, p), xy(1, p)});
    }
    utl_04_creer_chemin_svg(courbe, {.opt_couleur_trait = couleur});
  }
}

// `rang_n` is the row of the points that holds N. Pieces from 0 to 2 and from 3 to 5 are reported
// as apart, with no effort carried between them; were the second to start at 1, or exactly at 2,
// they would be reported as side by side.
std::string vok_texte_morceaux(const matrice& premier, const std::vector<matrice>& suivants,
                               int rang_n) {
  const auto nombre = [](double v) { return chaine_sans_blancs(vok_chaine_numerique_double(v)); };
  std::string texte =
      "Attention : diagramme en " +
      chaine_sans_blancs(vok_chaine_numerique_entier(static_cast<int>(suivants.size() + 1))) +
      " morceaux disjoints, N";
  // The pieces come in the order of their least N; where one starts before the one before it
  // ends, they stand side by side at those N, and only the curves part them.
  bool cote_a_cote = false;
  double n_fin = -std::numeric_limits<double>::infinity();
  for (std::size_t k = 0; k <= suivants.size(); ++k) {
    const std::array<double, 2> n = loc_etendue_coordonnee(k == 0 ? premier : suivants[k - 1], rang_n);
    texte += std::string(k == 0                 ? " de "
                         : k == suivants.size() ? " et de "
                                                : ", de ") +
             nombre(n[0]) + " a " + nombre(n[1]);
    cote_a_cote = cote_a_cote || n[0] <= n_fin;
    // Keeps the greatest end so far, not the last one: after pieces 0 to 10 and 1 to 2, a piece
    // starting at 5 still overlaps the first.
    n_fin = std::max(n_fin, n[1]);
  }
  if (cote_a_cote)
    return texte + ", cote a cote a un meme N : aucun effort hors des courbes n'est porte.";
  return texte + " : aucun effort entre les morceaux n'est porte.";
}

namespace {

// Why a domain was not resolved: the efforts at the diagram's interior point, the part of
// the section's greatest normal force they are (when it is bounded), and the floor of the
// coordinate the steps came least near to, beside the finest step reached there.
std::string loc_motif_hors_echelle(const zn8_echelle_diagramme& e) {
  const auto nombre = [](double v) { return chaine_sans_blancs(vok_chaine_numerique_exposant(v)); };
  std::string motif =
      "efforts sous l'echelle du diagramme : norme " + nombre(e.efforts) + " au point interieur";
  // The ratio is left out when the greatest normal force is infinite, undefined or zero, where the
  // division would mean nothing.
  if (std::isfinite(e.n_max) && e.n_max > 0.0)
    motif += ", " + nombre(e.efforts / e.n_max) + " fois l'effort normal maximal de la section (" +
             nombre(e.n_max) + ")";
  // Picks the coordinate with the larger ratio of step to floor, by cross-multiplying so that no
  // floor is divided by. Steps 4 and 3 over floors 2 and 1 compare 4 with 6 and select the second
  // coordinate, whose ratio is 3 against 2.
  const std::size_t i = e.pas[0] * e.plancher[1] >= e.pas[1] * e.plancher[0] ? 0 : 1;
  return motif + ", plancher " + nombre(e.plancher[i]) + " sous le pas le plus fin " + nombre(e.pas[i]);
}

// Why no state carries the fixed value: it lies beyond the greatest (least) value of the
// fixed component that the section carries. Empty where the kernel does not give it.
std::string loc_motif_valeur_fixee(const zn8_echelle_diagramme& e, std::string_view composante) {
  // The caller then prints its message without a reason, as it adds the separator only when there
  // is one.
  if (!std::isfinite(e.valeur_fixee_extreme)) return "";
  const auto nombre = [](double v) { return chaine_sans_blancs(vok_chaine_numerique_exposant(v)); };
  return std::string(composante) + " fixe " + nombre(e.valeur_fixee) +
         (e.valeur_fixee > e.valeur_fixee_extreme
              ? " au-dela de sa plus grande valeur dans la section ("
              : " en deca de sa plus petite valeur dans la section (") +
         nombre(e.valeur_fixee_extreme) + ")";
}

}  // namespace

// Separates two outcomes: `vide` true when the domain has nothing to draw (a point, a segment, or
// a fixed value out of reach), false when the calculation itself failed.
vok_diagramme_non_trace vok_diagramme_non_trace_lire(const zn8_statut& ier_2,
                                                     const zn8_echelle_diagramme& echelle,
                                                     std::string_view composante) {
  std::string procedure, nom_erreur;
  // The status code does not tell which search raised it; the procedure name does, and one of the
  // tests below depends on it.
  zn8_err_consulter(1, procedure, nom_erreur);
  if (ier_2[0] == err_domaine_dgi_degenere) return {true, "domaine reduit a un point ou un segment"};
  if (ier_2[0] == err_domaine_dgi_hors_echelle) return {false, loc_motif_hors_echelle(echelle)};
  // Must precede the general test on the same code below: a missing interior point reported by
  // this procedure means an empty domain, whereas from another one it counts as a failed boundary
  // search.
  if (ier_2[0] == err_non_point_int && sans_blancs_fin(procedure) == "LOC_Chercher_Pt_Interieur")
    return {true, loc_motif_valeur_fixee(echelle, composante)};
  if (ier_2[0] == err_ordre_pts_dgi)
    return {false, "points hors d'ordre autour du point interieur du domaine"};
  if (ier_2[0] == err_non_point_int || ier_2[0] == err_non_point_ext)
    return {false, "recherche d'un point de la frontiere du domaine en echec"};
  return {false, "erreur du noyau " + chaine_sans_blancs(zn8_err_nom_erreur(ier_2[0]))};
}

// Runs the command from decoding to note. Each error returns before anything is written to the
// note, and the drawing file is opened only once the diagram has been computed.
void vok_traiter_interactions(bool& erco) {
  loc_commande c;
  // Sets the default plan before decoding, so that a command without "FIXE" gives the diagram at
  // Mz = 0.
  vok_plan_interaction_composante("MZ", c.plan);
  loc_decoder(c, erco);
  if (erco) return;
  const std::string titre = c.titr ? cadrer(c.titre, 80) : loc_titre_defaut(c);

  const int num_section_zn8 = vok_get_numero_zn8_section(c.nom_section);
  const int num_etat_lim_zn8 = loc_preparer_section(c, num_section_zn8);
  matrice xy(2, nb_points_interaction);
  std::vector<matrice> suivants;
  zn8_statut ier_2{};
  zn8_echelle_diagramme echelle;
  // Works on the active zones and the efforts frame left by `loc_preparer_section`. `echelle`
  // brings back the figures used to explain a failure, `suivants` the pieces beyond the first,
  // which goes in `xy`.
  zn8_diagramme_interaction(c.controle_bornes, num_section_zn8, num_etat_lim_zn8, c.plan.matrice_plan,
                            c.valeur_fixee, xy, ier_2, &echelle, &suivants);
  if (std::max(ier_2[0], ier_2[1]) != 0) {
    const vok_diagramme_non_trace echec = vok_diagramme_non_trace_lire(ier_2, echelle, c.label_fixee);
    vok_erreur_commande(std::string(echec.vide ? "Diagramme d'interactions vide"
                                               : "Diagramme d'interactions impossible") +
                            (echec.motif.empty() ? "" : " : " + echec.motif),
                        erco);
    return;
  }

  // The number is taken only once the file is open, so a failure leaves no gap.
  vok_gestion_interactions_etat& g = vok_gestion_interactions();
  const vok_fichier_dessin dessin =
      vok_nom_fichier_dessin_interaction(loc_stem(c), g.mod_glo_no_diagramme + 1);
  if (!unite_ouvrir_ecriture(unite_dessin_interaction, dessin.fichier)) {
    vok_erreur_commande(
        "ERREUR : ouverture du fichier de dessin impossible : " + dessin.fichier.string(), erco);
    return;
  }
  ++g.mod_glo_no_diagramme;
  loc_editer(c, titre, dessin, xy, suivants);
}
