/*
 * Records kernel failures in the error record held by the shared kernel object and decides whether
 * one of them ends the run. An operation first empties the record; the layer that detects a
 * failure then calls err_echouer, and the layers above it call err_propager, both passing through
 * err_traiter. That function stores the entry, adjusts the code given back and, in stop mode,
 * looks the pair of procedure and code up among the tolerated ones. Afterwards the caller reads
 * the entries by rank, with their codes turned into names by a table.
 */
#include "kernel/zn8_err_erreurs.h"

#include "base/arret.h"
#include "base/chaines.h"
#include "base/ligne_libre.h"
#include "base/unites.h"
#include "kernel/zn8_noyau.h"

namespace {

struct nom_code {
  int code;
  const char* nom;
};

// Searched from the top by zn8_err_nom_erreur. A new code needs a line here, otherwise it is shown
// as ERR_NON_CONNUE.
constexpr nom_code noms_codes[] = {
    {err_interne, "ERR_INTERNE"},
    {err_alloc, "ERR_ALLOC"},
    {err_fichier_trace, "ERR_FICHIER_TRACE"},
    {err_dim_tab, "ERR_DIM_TAB"},
    {err_dim_deform, "ERR_DIM_DEFORM"},
    {err_dim_effort, "ERR_DIM_EFFORT"},
    {err_nbre_int_loi, "ERR_NBRE_INT_LOI"},
    {err_degre_loi, "ERR_DEGRE_LOI"},
    {err_def_loi, "ERR_DEF_LOI"},
    {err_type_trou, "ERR_TYPE_TROU"},
    {err_bornes_loi, "ERR_BORNES_LOI"},
    {err_loi_existe, "ERR_LOI_EXISTE"},
    {err_non_loi, "ERR_NON_LOI"},
    {err_point_existe, "ERR_POINT_EXISTE"},
    {err_non_point, "ERR_NON_POINT"},
    {err_type_zone, "ERR_TYPE_ZONE"},
    {err_dim_liste_pts, "ERR_DIM_LISTE_PTS"},
    {err_num_mere, "ERR_NUM_MERE"},
    {err_matiere, "ERR_MATIERE"},
    {err_encombrement, "ERR_ENCOMBREMENT"},
    {err_remplissage, "ERR_REMPLISSAGE"},
    {err_type_deform, "ERR_TYPE_DEFORM"},
    {err_zone_existe, "ERR_ZONE_EXISTE"},
    {err_non_zone, "ERR_NON_ZONE"},
    {err_fluage, "ERR_FLUAGE"},
    {err_etat_existe, "ERR_ETAT_EXISTE"},
    {err_non_etat, "ERR_NON_ETAT"},
    {err_non_mere, "ERR_NON_MERE"},
    {err_mere_inactive, "ERR_MERE_INACTIVE"},
    {err_heritage, "ERR_HERITAGE"},
    {err_sect_existe, "ERR_SECT_EXISTE"},
    {err_non_section, "ERR_NON_SECTION"},
    {err_dim_liste_zones, "ERR_DIM_LISTE_ZONES"},
    {err_non_epsilon, "ERR_NON_EPSILON"},
    {err_epsilon_min, "ERR_EPSILON_MIN"},
    {err_epsilon_max, "ERR_EPSILON_MAX"},
    {err_type_mere, "ERR_TYPE_MERE"},
    {err_epsilon_lim, "ERR_EPSILON_LIM"},
    {err_equilibre, "ERR_EQUILIBRE"},
    {err_equilibre_fluage, "ERR_EQUILIBRE_FLUAGE"},
    {err_nbre_pts_dgi, "ERR_NBRE_PTS_DGI"},
    {err_mat_plan, "ERR_MAT_PLAN"},
    {err_non_point_int, "ERR_NON_POINT_INT"},
    {err_non_point_ext, "ERR_NON_POINT_EXT"},
    {err_domaine_dgi_degenere, "ERR_DOMAINE_DGI_DEGENERE"},
    {err_ordre_pts_dgi, "ERR_ORDRE_PTS_DGI"},
    {err_domaine_dgi_hors_echelle, "ERR_DOMAINE_DGI_HORS_ECHELLE"},
    {err_surface_zone, "ERR_SURFACE_ZONE"},
    {err_dim_aciers, "ERR_DIM_ACIERS"},
    {err_echec_optim, "ERR_ECHEC_OPTIM"},
    {err_e_sx_nul, "ERR_E_SX_NUL"},
    {err_k_min, "ERR_K_MIN"},
    {err_pts_cable, "ERR_PTS_CABLE"},
    {err_non_loi_cable, "ERR_NON_LOI_CABLE"},
    {err_module_cable, "ERR_MODULE_CABLE"},
    {err_non_cable, "ERR_NON_CABLE"},
    {err_cable_inactif, "ERR_CABLE_INACTIF"},
    {err_module, "ERR_MODULE"},
    {err_type_loi, "ERR_TYPE_LOI"},
    {err_limites_loi, "ERR_LIMITES_LOI"},
    {err_contrainte, "ERR_CONTRAINTE"},
    {err_non_aff_bornes, "ERR_NON_AFF_BORNES"},
    {err_calc_approx, "ERR_CALC_APPROX"},
    {err_loi_approx, "ERR_LOI_APPROX"},
    {err_int_max_approx, "ERR_INT_MAX_APPROX"},
};

// The (procedure, code) pairs whose failures the callers handle themselves: they never
// stop the run.
struct paire_toleree {
  const char* procedure;
  int code;
};

// Both halves must match: ZN8_Solliciter_Section may fail with err_equilibre, but another code
// under the same name still stops the run. As the test is made again at each layer that records
// the failure, a tolerated failure needs a pair for each procedure it passes through, up to the
// one that handles it.
constexpr paire_toleree paires_tolerees[] = {
    {"ZN8_Solliciter_Section", err_epsilon_lim},
    {"ZN8_Solliciter_Section", err_equilibre},
    {"ZN8_Solliciter_Cas", err_epsilon_lim},
    {"ZN8_Solliciter_Cas", err_equilibre},
    {"LOC_Optimiser_1", err_echec_optim},
    {"LOC_Optimiser_2", err_echec_optim},
    {"DIM_Dimensionner", err_echec_optim},
    {"ZN8_Dimensionner", err_echec_optim},
    {"DIM_Dimensionner", err_dim_aciers},
    {"ZN8_Dimensionner", err_dim_aciers},
    {"LOC_Init_C_Remplissage", err_dim_aciers},
    {"DGI_Interaction", err_non_point_int},
    {"ZN8_Diagramme_Interaction", err_non_point_int},
    {"LOC_Chercher_Pt_Interieur", err_non_point_int},
    {"LOC_Ameliorer_Pt_Et_Cadre", err_non_point_int},
    {"LOC_Chercher_4_Premiers_Points", err_non_point_int},
    {"LOC_Chercher_Pts_Suivants", err_non_point_int},
    {"LOC_Chercher_Point", err_non_point_int},
    {"DGI_Interaction", err_non_point_ext},
    {"ZN8_Diagramme_Interaction", err_non_point_ext},
    {"LOC_Chercher_Pt_Interieur", err_non_point_ext},
    {"LOC_Ameliorer_Pt_Et_Cadre", err_non_point_ext},
    {"LOC_Chercher_4_Premiers_Points", err_non_point_ext},
    {"LOC_Chercher_Pts_Suivants", err_non_point_ext},
    {"LOC_Chercher_Point", err_non_point_ext},
    // A cable tension beyond every stress of the law of its steel: the command names it.
    {"RDM_Deformation_Materiau", err_non_epsilon},
    {"ZN8_Tendre_Cable", err_non_epsilon},
    {"DGI_Interaction", err_domaine_dgi_degenere},
    {"ZN8_Diagramme_Interaction", err_domaine_dgi_degenere},
    {"LOC_Chercher_Pt_Interieur", err_domaine_dgi_degenere},
    {"LOC_Ameliorer_Pt_Et_Cadre", err_domaine_dgi_degenere},
    {"DGI_Interaction", err_ordre_pts_dgi},
    {"ZN8_Diagramme_Interaction", err_ordre_pts_dgi},
    {"LOC_Chercher_Pts_Suivants", err_ordre_pts_dgi},
    {"LOC_Controler_Tour", err_ordre_pts_dgi},
    {"DGI_Interaction", err_domaine_dgi_hors_echelle},
    {"ZN8_Diagramme_Interaction", err_domaine_dgi_hors_echelle},
    {"LOC_Ameliorer_Pt_Et_Cadre", err_domaine_dgi_hors_echelle},
};

bool loc_est_toleree(std::string_view nom_procedure, int code) {
  for (const auto& p : paires_tolerees)
    if (p.code == code && egal_blancs(nom_procedure, p.procedure)) return true;
  return false;
}

}  // namespace

// The old entries stay readable by rank, so the count tells which ones belong to the current
// operation.
void zn8_err_effacer() { zn8_noyau().err.glob_nbre_messages = 0; }

void err_traiter(std::string_view nom_procedure, zn8_statut& ier_2) {
  zn8_err_enregistrement& err = zn8_noyau().err;
  // When the record is full the new entry is dropped and the first ones, nearest the cause, are
  // kept. The code conversion and the stop decision below still apply.
  if (err.glob_nbre_messages < glob_max_mess) {
    err.glob_tab_noms_procs[err.glob_nbre_messages] = cadrer(nom_procedure, zn8_err_lg_nom_proc);
    err.glob_tab_num_erreurs[err.glob_nbre_messages] = ier_2[0];
    ++err.glob_nbre_messages;
  }
  // Done after the storing, so the record keeps the precise code while the caller sees the general
  // one. An allocation failure is stored as 40010 by the first layer, returned as 40000, and
  // stored as 40000 by the next layer. The tolerance test below also sees the converted code.
  if (ier_2[0] == err_alloc || ier_2[0] == err_dimen) ier_2[0] = err_interne;
  if (!err.glob_afficher_erreur_et_arreter || ier_2[0] == 0) return;
  if (loc_est_toleree(nom_procedure, ier_2[0])) return;

  // The two lines may speak of different layers: the procedure is the one where the run stops,
  // while the error is the first one recorded, the origin of the failure.
  ecrire_ligne_libre(unite_console, ligne_libre() << "Erreur dans Procedure :" << nom_procedure);
  ecrire_ligne_libre(unite_console, ligne_libre()
                                        << "Erreur : "
                                        << cadrer(zn8_err_nom_erreur(err.glob_tab_num_erreurs[0]), 50));
  // Set before the stop, which leaves by an exception, so the caller's status already holds the
  // original code.
  ier_2[0] = err.glob_tab_num_erreurs[0];
  arreter_execution(statut_erreur);
}

void err_echouer(std::string_view nom_procedure, int code, int detail, zn8_statut& ier_2) {
  ier_2 = {code, detail};
  err_traiter(nom_procedure, ier_2);
}

// The result lets a layer record and leave in one test, as in `if (err_propager(nom, ier_2))
// return;`. The code may change on the way, since err_traiter converts it.
bool err_propager(std::string_view nom_procedure, zn8_statut& ier_2) {
  if (ier_2[0] == 0) return false;
  err_traiter(nom_procedure, ier_2);
  return true;
}

void zn8_err_consulter(int rang_message, std::string& nom_procedure, std::string& nom_erreur, int* ier) {
  const zn8_err_enregistrement& err = zn8_noyau().err;
  // The rank starts at 1 and is checked against the capacity, not against the number of failures
  // recorded; zn8_err_nbre_messages gives the ranks that count for the current operation.
  if (rang_message < 1 || rang_message > glob_max_mess) {
    nom_procedure.clear();
    nom_erreur.clear();
    if (ier) *ier = 0;
    return;
  }
  nom_procedure = err.glob_tab_noms_procs[rang_message - 1];
  // A rank that was never filled holds an empty name and code 0. The name is brought to the stored
  // width like the others, and the code reads as ERR_NON_CONNUE.
  if (nom_procedure.empty()) nom_procedure = cadrer("", zn8_err_lg_nom_proc);
  const int code = err.glob_tab_num_erreurs[rang_message - 1];
  nom_erreur = zn8_err_nom_erreur(code);
  if (ier) *ier = code;
}

std::string zn8_err_nom_erreur(int ier) {
  for (const auto& n : noms_codes)
    if (n.code == ier) return n.nom;
  return "ERR_NON_CONNUE";
}

int zn8_err_nbre_messages() { return zn8_noyau().err.glob_nbre_messages; }

void zn8_err_afficher_erreur_et_arreter() { zn8_noyau().err.glob_afficher_erreur_et_arreter = true; }
