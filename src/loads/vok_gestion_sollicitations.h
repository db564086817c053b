#pragma once
// The run's load sets: the "SOLL" command, the weightings, the loading frames, and the
// effort lists that the verification and design commands solve.
//
// A load set belongs to one section defined earlier and gives its efforts per limit
// state and design situation (N in MN, My and Mz in MN.m, coordinates in m, the user
// frame's angle in degrees):
//
//   SOLL L1 SECT POUTRE [PHAS]
//     TITR 'Flexion'                         (required)
//     REPE GEOM | BRUT | Y y Z z ANGL a      (required, once)
//     PREC TOTA|HYPE PRET|POST               (prestressed sections only, and required there)
//     POND ETAT ELU DURA SITU SERV EFFO Q FAVO 0 DEFA 1.5 ... FIN_POND
//     ETAT ELU DURA SITU EXPL SERV A_PO      (or POND: efforts already weighted)
//       EFFO G TITR 'Poids propre' N 0.1 MY 0.05 [REPE zone | R_BR] FIN_EFFO
//       MEME G QUE ELS CARA EN SERV FIN_MEME
//     FIN_ETAT
//   FIN_SOLL
//
// A limit-state block holds at most 500 efforts, and the load sets of a run 100000.
//
// Efforts typed in a zone's gross frame are moved to the load set's frame as soon as
// they are read; the records hold only the load set's frame. Limit-state blocks are
// addressed by their 1-based position in input order, phases by their number (phase 1,
// the only one of a load set that is not phased, when none is given). The effort lists
// are new arrays owned by the caller (element 0 is the first effort).

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "container/zal_vector.h"
#include "domain/vok_classe_situation_materiau.h"
#include "domain/vok_classe_sollicitations.h"
#include "driver/vok_utilit.h"

/// The load sets of the run and the frame of the load set being decoded.
struct vok_gestion_sollicitations_etat {
  zal_vector vok_mod_les_sollicitations;      ///< of vok_sollicitations, in input order
  bool vok_mod_sollicitation_phasee = false;  ///< the load set being decoded is phased
  int vok_mod_type_repere = vok_nr_integer;   ///< frame type of the load set being decoded
  /// Its user frame: y, z (m) and the angle in radians.
  std::array<double, 3> vok_mod_repere_defini = {vok_nr_double, vok_nr_double, vok_nr_double};
  int vok_mod_nombre_efforts = 0;  ///< efforts of every load set of the run, copies included
};

/// The load sets of the run.
vok_gestion_sollicitations_etat& vok_gestion_sollicitations();

/// Forgets every load set (tests, and each new run).
void vok_gestion_sollicitations_reinitialiser();

// ---------------------------------------------------------------------------------
// The command

/// Decodes one "SOLL" command whose word has been read: the load set enters the run's
/// list once its head is read, then its block is decoded into it. Any error is a command
/// error (`erco` set).
void vok_decoder_sollicitations(bool& erco);

/// Decodes the block of the load set `sollicitations` (already in the run's list) up to
/// "FIN_SOLL", with its final checks.
void vok_decoder_corps_sollicitations(vok_sollicitations& sollicitations, bool& erco);

/// The stored load set `nom_sollicitations` of the section `nom_section`; null when none.
vok_sollicitations* vok_get_pt_sollicitations(std::string_view nom_section,
                                              std::string_view nom_sollicitations);

/// True when the section `nom_section` has a load set `nom_sollicitations`.
bool vok_existe_sollicitations(std::string_view nom_section, std::string_view nom_sollicitations);

/// The report of every load set ("EDIT" "SOLL"; vok_gestion_sollicitations_edition.h).
void vok_editer_sollicitations_sections();

// ---------------------------------------------------------------------------------
// Limit-state blocks and efforts

/// Decodes one "ETAT" block (its word read) into `bloc`, already the last element of the
/// load set's blocks `tous_les_efforts_etat_limite`; `postension` is the load set's
/// post-tensioning flag.
void vok_decoder_efforts_etat_limite(vok_efforts_etat_limite& bloc,
                                     zal_vector& tous_les_efforts_etat_limite,
                                     std::string_view nom_section, bool postension, bool& erco);

/// Reads a limit-state phrase ("ELS" CARA|FREQ|QUAS, "ELS_..." the same for the
/// uncracked forms, "ELU" DURA|ACCI) and gives its 32-character label.
void vok_decoder_etat_limite(std::string& label_etat_limite, bool& erco);

/// Reads a design-situation phrase (["EXPL"] SERV|INFI|ACCI|CONS|SEIS) and gives its
/// 32-character label.
void vok_decoder_situation(std::string& label_situation, bool& erco);

/// Decodes one "EFFO" block (its word read) into `effort`, already in its block.
void vok_decoder_efforts(vok_effort& effort, std::string_view nom_section, bool etat_limite_pondere,
                         bool& erco);

/// Decodes one "MEME" phrase (its word read) and appends to `bloc` a copy of every effort
/// of that label given in the blocks of that limit state and situation.
void vok_decoder_memes_efforts(vok_efforts_etat_limite& bloc, bool etat_limite_pondere,
                               zal_vector& tous_les_efforts_etat_limite, std::string_view nom_section,
                               bool& erco);

// ---------------------------------------------------------------------------------
// Weightings

/// Decodes one weighting line "ETAT" ... "SITU" ... "EFFO" G|P|Q "FAVO" v "DEFA" v into
/// `ponderation_gpq12`.
void vok_decoder_surcharge_ponderation(vok_ponderations_gpq12& ponderation_gpq12, bool& erco);

/// The unfavourable factor (first) and the favourable factor (second) of the effort kind
/// `label_effort` ("G", "P" or "Q") at that limit state and situation: the defaults,
/// replaced by the load set's own weighting lines. A missing load set stops the run.
std::array<double, 2> vok_get_ponderation_efforts(std::string_view nom_section,
                                                  std::string_view nom_sollicitations,
                                                  std::string_view label_etat_limite,
                                                  std::string_view label_situation,
                                                  std::string_view label_effort);

/// True when block `no_etat_limite` holds efforts already weighted ("POND").
bool vok_est_etat_limite_pondere(std::string_view nom_section, std::string_view nom_sollicitations,
                                 int no_etat_limite);

// ---------------------------------------------------------------------------------
// Loading frames. A frame is (y0, z0, alpha): origin in m, angle in radians; efforts
// are (N, My, Mz).

/// The efforts, given in the old frame, expressed in `nouveau_repere` (placed in the old one).
std::array<double, 3> vok_efforts_nouveau_repere(const std::array<double, 3>& efforts_ancien_repere,
                                                 const std::array<double, 3>& nouveau_repere);

/// The efforts, given in `nouveau_repere`, expressed in the frame where it is placed.
std::array<double, 3> vok_efforts_ancien_repere(const std::array<double, 3>& efforts_nouveau_repere,
                                                const std::array<double, 3>& nouveau_repere);

/// Moves the components of `l_effort`, typed in the gross frame of its frame zone, into
/// the frame of the load set being decoded (changes which zones are active in the kernel).
void vok_calcul_efforts_en_repere_sollicitations(std::string_view nom_section, vok_effort& l_effort);

/// The loading frame of a load set, to be given to the kernel; a missing load set stops
/// the run. For the gross-section frame, the zones active in the kernel now count.
void vok_get_repere_chargement_sollicitations(std::string_view nom_section,
                                              std::string_view nom_sollicitations, double& y, double& z,
                                              double& alpha);

// ---------------------------------------------------------------------------------
// Raw and weighted effort lists of one block (and phase: 1 when not given). Labels are
// compared blank-padded: "G" does not select "GP". A missing load set or block stops the run.

/// The number of efforts of that label in the block and phase.
int vok_get_nb_efforts_etat_limite_sollicitations(std::string_view nom_section,
                                                  std::string_view nom_sollicitations,
                                                  int no_etat_limite, std::string_view label_effort,
                                                  std::optional<int> opt_no_phase = std::nullopt);

/// Copies of those efforts, in input order, with their tensions.
std::vector<vok_effort> vok_get_efforts_etat_limite_sollicitations(
    std::string_view nom_section, std::string_view nom_sollicitations, int no_etat_limite,
    std::string_view label_effort, std::optional<int> opt_no_phase = std::nullopt);

/// The length of the weighted list: the raw count, twice when the two factors differ.
int vok_get_nb_efforts_etat_limite_sollicitations_ponderes(
    std::string_view nom_section, std::string_view nom_sollicitations, int no_etat_limite,
    std::string_view label_effort, std::optional<int> opt_no_phase = std::nullopt);

/// The weighted list of a one-letter label: each effort times its unfavourable factor
/// ("_max") then its favourable one ("_min"), or once without suffix when they are equal;
/// titles "<title><suffix> - <limit state>-<situation>", tensions scaled alike.
std::vector<vok_effort> vok_get_efforts_etat_limite_sollicitations_ponderes(
    std::string_view nom_section, std::string_view nom_sollicitations, int no_etat_limite,
    std::string_view label_effort, std::optional<int> opt_no_phase = std::nullopt);

// ---------------------------------------------------------------------------------
// G+P and G+Q combinations of one block (and phase): the given GP (GQ) efforts first,
// then every weighted G with every weighted P (Q). Count and list always agree.

/// The length of the GP list.
int vok_get_nb_efforts_etat_limite_sollicitations_gp(std::string_view nom_section,
                                                     std::string_view nom_sollicitations,
                                                     int no_etat_limite,
                                                     std::optional<int> opt_no_phase = std::nullopt);

/// The GP list: "GP" elements (or "G" alone without P, "P" alone without G), the P
/// tensions scaled by the P factor.
std::vector<vok_effort> vok_get_efforts_etat_limite_sollicitations_gp(
    std::string_view nom_section, std::string_view nom_sollicitations, int no_etat_limite,
    std::optional<int> opt_no_phase = std::nullopt);

/// The length of the GQ list.
int vok_get_nb_efforts_etat_limite_sollicitations_gq(std::string_view nom_section,
                                                     std::string_view nom_sollicitations,
                                                     int no_etat_limite,
                                                     std::optional<int> opt_no_phase = std::nullopt);

/// The GQ list: "GQ" elements, each weighted G plus each weighted Q (G alone, once per
/// Q factor, when the block has no Q).
std::vector<vok_effort> vok_get_efforts_etat_limite_sollicitations_gq(
    std::string_view nom_section, std::string_view nom_sollicitations, int no_etat_limite,
    std::optional<int> opt_no_phase = std::nullopt);

// ---------------------------------------------------------------------------------
// Load-set queries. A missing load set stops the run.

/// The number of limit-state blocks of the load set.
int vok_get_nb_etats_limites_sollicitations(std::string_view nom_section,
                                            std::string_view nom_sollicitations);

/// The situation and limit-state labels (32 characters) of block `no_etat_limite`, and,
/// when `opt_nb_phases` is given, its number of phases.
void vok_get_situation_sollicitations(std::string_view nom_section, std::string_view nom_sollicitations,
                                      int no_etat_limite, std::string& label_situation,
                                      std::string& label_etat_limite, int* opt_nb_phases = nullptr);

/// True when the efforts include the isostatic effect of the prestress ("PREC" "TOTA",
/// and every load set of a section without prestressing cables).
bool vok_est_precontrainte_iso_incluse(std::string_view nom_section,
                                       std::string_view nom_sollicitations);

// ---------------------------------------------------------------------------------
// Construction phases of a phased load set. Inside each "ETAT" block:
//
//   PHAS 'title' ZONE name name ... FIN_ZONE
//
// opens a phase (title of at most 80 characters) whose efforts act on the named zones
// with their sub-trees: contours, holes and steel frames only. A phase that shares a zone
// with the earlier phases of the block continues them and must name all their zones
// again; one that shares none starts a new sequence. Zone-name lists hold 32-character
// names; a blank entry ends a list.

/// Decodes one "PHAS" phrase (its word read) into `la_phase`, already the block's last
/// phase; `les_noms_zones_phases_courantes` is emptied, then receives the phase's names.
void vok_decoder_phase(vok_phase& la_phase, std::string_view nom_section,
                       std::vector<std::string>& les_noms_zones_phases_courantes, bool& erco);

/// Every tension of `effort` must concern a prestressing zone held by a zone of the
/// current phase: one command error per tension outside them.
void vok_controle_tensions_phase(const vok_effort& effort, std::string_view nom_section,
                                 std::span<const std::string> les_noms_zones_phases_courantes,
                                 bool& erco);

/// Every zone named in an earlier phase must be named again in the current one: one
/// command error per earlier naming that is missing.
void vok_controle_completion_zones_phase(std::span<const std::string> les_noms_zones_phases_cumulees,
                                         std::span<const std::string> les_noms_zones_phases_courantes,
                                         bool& erco);

/// True when the two lists share no name (each list ends at its first blank entry).
bool vok_intersection_vide_zones_phase(std::span<const std::string> les_noms_zones_phase_1,
                                       std::span<const std::string> les_noms_zones_phase_2);

/// The zone names of phase `no_phase` of block `no_etat_limite`, in order. A missing load
/// set stops the run ("Cas impossible 1"), a block or phase outside its list too.
std::vector<std::string> vok_get_zones_actives_phase_sollicitation(std::string_view nom_section,
                                                                   std::string_view nom_sollicitations,
                                                                   int no_etat_limite, int no_phase);

/// The 80-character title of phase `no_phase` of block `no_etat_limite`; fails as above.
std::string vok_get_titre_phase_sollicitation(std::string_view nom_section,
                                              std::string_view nom_sollicitations, int no_etat_limite,
                                              int no_phase);

// ---------------------------------------------------------------------------------
// Cable tensions of a prestress effort ("P" or "GP"):
//
//   TENS { PREC name POIN i TENS t ( INJE rho | NON_ ) } FIN_TENS
//
// name a prestressing zone of the section, i the user number of a cable's point, t the
// tension in MPa (above 0, at most min(0.8 fpk, 0.9 fp0,1k) of the zone's steel), rho the
// bond coefficient of an injected cable (0 to 1); "NON_" leaves the cable unbonded.

/// Reads one "TENS" block (the word "TENS" read) into `effort`, whose section is its
/// `m_nom_section`. Each tension is appended before its limit is checked.
void vok_decoder_tensions(vok_effort& effort, bool& erco);
/// Refuses `la_tension` when a tension of `effort` already has its point number.
void vok_verification_non_repetition_tension(const vok_effort& effort, const vok_tension& la_tension,
                                             bool& erco);

/// One entry per tension of the effort, in its order (empty without tensions): the
/// prestressing zone's name (32 characters), the cable's kernel zone, the bond
/// coefficient (not set for a cable not injected) and the tension (MPa).
std::vector<std::string> vok_get_noms_cables_effort_p(const vok_effort& l_effort);
std::vector<int> vok_get_zones_cables_effort_p(std::string_view nom_section, const vok_effort& l_effort);
std::vector<double> vok_get_rhos_effort_p(const vok_effort& l_effort);
std::vector<double> vok_get_tensions_effort_p(const vok_effort& l_effort);
