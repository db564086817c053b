#pragma once
// The design command "DIME": the passive reinforcement of a section designed under one or
// more of its load sets, enveloped over them and written back into the section.
//
//   DIME S1
//     ITER 5          at most 5 passes per load set (prestressed sections only; 51 by default)
//     SOLL L1         designs the load set L1 at once
//     SOLL L2
//   FIN_DIME
//
// A load set of a reinforced section without phases is designed in one kernel call over
// every G + Q combination of every limit-state block. The designed steel of each
// designable bar zone (the k-th bar zone of the section's flat list that carries the
// kernel's design flag is "designable zone k") is held as a kernel fill coefficient, the
// scale of the zone's area; an area is point count x (matter proportion x fill
// coefficient), m2, reported in cm2 rounded up. At "FIN_DIME" the envelope over the load
// sets goes to the explicit bar zones (fill coefficient and smallest diameter, mm) and to
// the automatic ones (bar size, count, spacings in mm, percentage of the gross area),
// which later commands see.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "container/zal_vector.h"
#include "verification/vok_etats_permanents.h"

class vok_ferraillage;

/// The state of the command: the pass number and the designed fill coefficients per
/// designable zone (each vector of `vok_double`, entry k for designable zone k). The
/// vectors live for one "DIME" command and are released on every way out of it.
struct vok_gestion_dimensionnement_etat {
  int dim_glo_iteration = 0;      ///< the pass of the load set being designed (1 for one pass)
  int dim_glo_nb_iterations = 1;  ///< the most passes the load set may take
  /// The pass's design was refused by the verification's check before the last pass
  /// allowed: the iterations go on whatever its steel's change.
  bool dim_glo_reprendre = false;
  /// A pass's design was refused without the load set's permanent solves among its cases:
  /// they stay among them at every later pass of the load set.
  bool dim_glo_permanents = false;
  /// The verification's check accepted the design of the load set's previous pass.
  bool dim_glo_precedente_portee = false;
  /// The design of the load set's previous pass was not checked: a check could not change
  /// what followed it. It is checked where a refusal of a later pass asks whether it stands.
  bool dim_glo_precedente_non_controlee = false;
  /// A designer met a command error (its message written): the command ends at once.
  bool erreur_commande = false;
  /// The check being made is that of whole cm2 tried against the listed ones
  /// (`vok_controler_aires_listees`), mostly refused: `vok_porte_cas` given an order of a
  /// case alone has the section's plastic bound asked before its solve.
  bool essai_aires_entieres = false;
  zal_vector vok_mod_rem_zone_dim_toutes_sollicitations;         ///< envelope over the load sets
  zal_vector vok_mod_rem_zone_dim_sollicitation_ite_courante;    ///< after the latest pass
  zal_vector vok_mod_rem_zone_dim_sollicitation_ite_precedente;  ///< at the previous pass
  /// The whole cm2 the check of the listed areas found carried with some zone a cm2 below
  /// its area rounded up (one per designable zone), listed for the load set in place of the
  /// areas rounded up; empty where each zone lists its area rounded up.
  std::vector<int> cm2_listes_abaisses;
  /// The largest whole cm2 listed of each designable zone over the load sets designed.
  std::vector<int> cm2_listes_enveloppe;
};

/// The state of the design command (one for the run).
vok_gestion_dimensionnement_etat& vok_gestion_dimensionnement();

/// Puts the state back as at the start of a run.
void vok_gestion_dimensionnement_reinitialiser();

/// Creates the three vectors of fill coefficients, empty, as a command starts.
void vok_creer_vecteurs_dimensionnement();

/// Reads one "DIME" command up to "FIN_DIME", designing each load set as its name is read
/// and writing the envelope back at the end; returns with `erco` set after a command error
/// or when the last design failed.
void vok_traiter_dimensionnement(bool& erco);

/// The signature of the five designers: designs the load set of the section and leaves in
/// `statut_dimensionnement` 1 (designed), 2 (failed), 3 (designed, not optimal) or
/// `vok_dimensionnement_conserve`; `editer_resultats` asks for the recall of the applied
/// efforts.
using vok_concepteur = void (*)(std::string_view nom_section, std::string_view nom_sollicitations,
                                bool editer_resultats, int& statut_dimensionnement);

/// The status of a pass after the first, on a section without prestressing, that found no
/// start area (kernel code 53010): its iterations cannot be limited ("ITER" is refused), so
/// the design of the previous pass is kept and the iterations end. A phased design whose
/// blocks hold only permanent efforts comes to it: its second pass starts from the strains
/// of the first pass's own design, at their limits.
inline constexpr int vok_dimensionnement_conserve = 4;

/// The iteration loop of a prestressed or phased design: at most `nb_iterations` passes of
/// `concepteur` (made odd first, and left odd for the next load sets), with their console
/// lines and note bullets, until the change of the designed steel falls below 1 cm2 on an
/// odd pass, a pass fails or a pass keeps the previous design; leaves the last status in
/// `statut_dimensionnement`.
void vok_iterer_dimensionnement(std::string_view nom_section, std::string_view nom_sollicitations,
                                int& nb_iterations, vok_concepteur concepteur,
                                int& statut_dimensionnement);

// ---- Designers ----

/// A reinforced section without prestressing under a load set without phases: every zone
/// active, the designable steel declared, the load set's frame set, then one design pass
/// over every G + Q combination of every block. A block whose limit state some material of
/// the section lacks is a command error that stops the run.
void vok_dimensionner_ba(std::string_view nom_section, std::string_view nom_sollicitations,
                         bool editer_resultats, int& statut_dimensionnement);
/// A prestressed section under a load set without phases, by weighted laws: per block and
/// per permanent effort, its cables tensioned, the permanent state solved (bounds off,
/// nothing in the note; a failure writes its console line), the injected cables bonded and
/// the state saved (numbered 1, 2, ... across the blocks); one case per variable effort (or
/// the permanent effort alone) on top of it, then one design pass. A permanent state
/// without equilibrium leaves status 2 and makes no design pass. The saved states are
/// deleted on every way out.
void vok_dimensionner_bp_ec(std::string_view nom_section, std::string_view nom_sollicitations,
                            bool editer_resultats, int& statut_dimensionnement);
/// The same by return to state zero: per block, the console lines "  " and " Etat limite :
/// ELU_x - situation:y"; the cables tensioned and the permanent state solved on the
/// permanent law ("ELU_DURABLE" in "EXPLOITATION_INFINIE" for an accident or earthquake
/// block), the injected cables bonded by return to state zero and the cables' permanent
/// state set per cable material, toward the final law, which the cases carry
/// ("EXPLOITATION_SERVICE" for an "EXPLOITATION_INFINIE" block under "INST").
void vok_dimensionner_bp_etat_0(std::string_view nom_section, std::string_view nom_sollicitations,
                                bool editer_resultats, int& statut_dimensionnement);
/// The designer of a phased load set by weighted laws, whether the section is prestressed
/// or not: per block, the console lines "  " and " Etat limite : ELU_x - situation:y",
/// then the tree of permanent states of its phases (the G + P combinations of a
/// prestressed section, the weighted G efforts otherwise): each state activated afresh or
/// on top of its saved chain, its cables tensioned, solved (bounds off, nothing in the
/// note), its injected cables bonded, its strains accumulated when the limit state keeps
/// them, and saved under its number, running over the blocks. Each state makes one case
/// per "Q" effort of its phase (or one alone); one design pass sizes them all. A state
/// without equilibrium gives status 2 and no pass; the saved states are deleted on every
/// way out.
void vok_dimensionner_phasage_bp_ec(std::string_view nom_section, std::string_view nom_sollicitations,
                                    bool editer_resultats, int& statut_dimensionnement);
/// The same by return to state zero: the cables tensioned and the states solved on the
/// permanent law, bonded by return to state zero toward the final law, which the cases
/// carry (the laws as for `vok_dimensionner_bp_etat_0`).
void vok_dimensionner_phasage_bp_etat_0(std::string_view nom_section,
                                        std::string_view nom_sollicitations, bool editer_resultats,
                                        int& statut_dimensionnement);

// ---- Load cases of the prestressed designers ----

/// The load cases of one design pass, as the permanent states make them (in order): each
/// state one case per variable effort, or one case alone without variable effort.
using vok_cas_dimensionnement = std::vector<vok_etat_permanent>;

/// The number of cases a block of `nb_efforts_p` permanent and `nb_efforts_q` variable
/// efforts makes: one per pair, or one per permanent effort without variable effort.
std::int64_t vok_nombre_cas_dimensionnement(int nb_efforts_p, int nb_efforts_q);

/// The number of cases of `cas`.
std::size_t vok_nombre_cas_dimensionnement(const vok_cas_dimensionnement& cas);

/// The lists the kernel's design call takes, entry i for case i (three efforts N, My, Mz per
/// case in `les_efforts_section`).
struct vok_listes_cas_dimensionnement {
  std::vector<std::string> les_label_situation;    ///< 32 characters
  std::vector<std::string> les_label_etat_limite;  ///< 32 characters
  std::vector<std::string> les_titre_effort;       ///< 240 characters
  std::vector<int> les_num_etat_lim_zn8;
  std::vector<int> les_etats_efforts;  ///< the saved state each case starts from
  std::vector<double> les_efforts_section;
};

/// The cases of the states `cas`, each with its state's final labels and law and its saved
/// state: without variable effort one case titled with the permanent effort's trimmed
/// title and loaded with the permanent efforts; otherwise one per variable effort q, titled
/// "p-q" (the trimmed titles, cut to 240 characters), loaded with the permanent efforts + q.
/// A state saved before bonding (`no_etat_avant_liaison`) without variable effort gives
/// instead the case of its permanent solve as the verification solves it: its permanent
/// labels and law, the permanent efforts, on that state (a verification solves nothing
/// else of it). With `permanents`, every state saved before bonding gives that case, before
/// its variable efforts'.
vok_listes_cas_dimensionnement vok_listes_cas(const vok_cas_dimensionnement& cas,
                                              bool permanents = false);

// ---- Design pass ----

/// Whether the areas that the designable zones hold now carry every combination of the
/// load set as the verification ("JUST") solves it.
using vok_controle_aires = std::function<bool()>;

/// True when one design pass of the section can take `nb_cas` load cases (the kernel's
/// limit, set by the storage of a design); otherwise the command error "Dimensionnement
/// impossible - nombre de combinaisons trop grand : " + the count + " (limite : " + the
/// limit + ")", and the command is to end (`erreur_commande`). Every designer asks it as
/// soon as it has counted its cases, before it builds them.
bool vok_controler_nombre_cas_dimensionnement(std::string_view nom_section, std::int64_t nb_cas);

/// One kernel design call over the n load cases (n the size of `les_num_etat_lim_zn8`; every
/// array holds n entries, `les_efforts_section` n triples N, My, Mz in the loading frame):
/// the recall of the efforts when `editer_resultats`, the call, the check of the areas it
/// lists (`vok_controler_aires_listees`, each case solved from zero on its saved state as
/// the verification solves a load set without prestress), then the outcome
/// (`vok_conclure_dimensionnement`). The zones to design must be active and declared, the
/// loading frame set, and the load set's bullet level open.
void vok_dimensionner_section(std::string_view nom_section, std::string_view nom_sollicitations,
                              std::span<const std::string> les_label_situation,
                              std::span<const std::string> les_label_etat_limite,
                              std::span<const std::string> les_titre_effort, int num_section_zn8,
                              std::span<const int> les_num_etat_lim_zn8,
                              std::span<const int> les_etats_efforts,
                              std::span<const double> les_efforts_section, bool editer_resultats,
                              int& statut_dimensionnement);

/// Whether the areas that the designable zones hold now carry every combination of the load
/// set as the verification ("JUST") solves it, nothing written (neither note, console nor
/// trace): its loading frame set; without prestress and phases, each G + Q combination of
/// each block solved from the zero deformation with the strain bounds enforced, on the
/// whole section; otherwise, per block, the sequence of its permanent states
/// (`vok_parcourir_etats_permanents`, or along the tree of its phases) with the strain
/// bounds enforced and each variable effort on top of each state solved so, its states
/// numbered after `vok_decalage_etats_controle` (clear of the design's and its caller's) and
/// deleted on the way out.
bool vok_porte_sollicitations(std::string_view nom_section, std::string_view nom_sollicitations);

/// The order in which `vok_porte_cas` solves the cases of one design's checks, and what it
/// keeps of them. The verdict does not depend on the order, only its cost: a refused set
/// stops at the first case refused, so the case likeliest to refuse goes first.
struct vok_ordre_cas {
  /// The first of each set of cases repeated bit for bit, found at the first call: an order
  /// serves one list of cases.
  std::vector<std::size_t> distincts;
  /// The cases solved first, in this order (indices among the n cases); the others follow
  /// in theirs. A case refused is put at the head.
  std::vector<std::size_t> premiers;
  /// Where `noter` holds, the equilibrium each case reached (n entries; a repeated case's
  /// is its first's, kept there).
  bool noter = false;
  std::vector<std::array<double, 3>> deformations;
};

/// Whether every one of the n load cases is carried at the areas the zones hold now: each
/// solved from the zero deformation, with the strain bounds enforced, on its saved state
/// (the state in force for `zn8_par_etat_tampon`), in the order of `ordre` where given and
/// there are several. During the tries of whole cm2 (`essai_aires_entieres`), a case alone,
/// given an order, asks the section's plastic bound before its solve (`zn8_solliciter_cas`):
/// the same verdict, without the failing iteration of a case the bound refuses.
bool vok_porte_cas(int num_section_zn8, std::span<const int> les_num_etat_lim_zn8,
                   std::span<const int> les_etats_efforts, std::span<const double> les_efforts_section,
                   vok_ordre_cas* ordre = nullptr);

/// The check of the areas a successful design lists, each zone's rounded up to whole cm2:
/// a section that carries its load at the designed areas need not carry it with more steel
/// in a zone (a bar far from the others turns the efforts of the yielding steel away from
/// the load under a skew bending), so `porte` is asked of the listed areas; the design
/// keeps its own areas where it accepts them. Then each zone holding steel is tried once a
/// cm2 lower, the others as listed or already lowered (first, in their order, the zones whose
/// unrounded area lies at most `vok_cm2_abaissable` cm2 above the whole cm2 below their
/// listing, then the others in their order), and each lowering `porte` accepts is kept
/// (without `ordre`, where the solves of the listed areas teach no order of the cases, the
/// first lowering is tried before the listed areas, which need no check where it is accepted):
/// where one is, the design keeps its own areas but lists those whole cm2
/// (`cm2_listes_abaisses`), said after `vok_texte_arrondi_abaisse`. Otherwise each zone
/// holding steel is tried a cm2 lower, then a cm2 higher, the others as listed, and the first set
/// `porte` accepts becomes the design (zones holding those whole cm2, said in the note and on the
/// console); where none is accepted, the design keeps its own areas and says that the
/// listed ones do not carry every combination, with the areas that do. Where `porte` solves
/// its cases through `ordre` (`vok_porte_cas`), each lowering of a zone solves first the
/// cases that strain that zone most at the listed areas: those it may no longer carry.
void vok_controler_aires_listees(std::string_view nom_section, int num_section_zn8,
                                 const vok_controle_aires& porte, vok_ordre_cas* ordre = nullptr);

/// The warning of a design that carries every combination but was not shown to hold the
/// least steel (the kernel's (0, `dim_non_optimale`)), in the note and, after " ==> ", on
/// the console.
inline constexpr const char* vok_texte_non_optimale =
    "Optimisation non aboutie : solution obtenue non optimale, equilibre verifie";

/// The failure of a design whose last control refused it: its areas do not carry every
/// combination (the kernel's 53020), in the note and, after " ==> ", on the console.
inline constexpr const char* vok_texte_non_porteur =
    "Echec de l optimisation : la solution obtenue ne porte pas toutes les combinaisons";

/// The bullet of a prestressed design made again with its permanent solves among its cases
/// (`vok_dimensionner_section` over `cas`), before their recall: G + P with the cables not
/// yet grouted under "POST".
inline constexpr const char* vok_texte_reprise_permanents =
    "Etape : Dimensionnement repris sous les etats permanents (cables non injectes), que les aires "
    "obtenues ne portent pas :";
/// The same under "PRET": the prestress alone, the strands' force applied to the section as
/// they are released, before they act bonded with it.
inline constexpr const char* vok_texte_reprise_permanents_pretension =
    "Etape : Dimensionnement repris sous les etats permanents (precontrainte seule, a la detension "
    "des armatures), que les aires obtenues ne portent pas :";

/// How far above a whole cm2 (cm2) a zone's unrounded area may lie for the check of the
/// listed areas to try it at that whole cm2 before the other zones
/// (`vok_controler_aires_listees`): the rounding up has then added at least 0.8 cm2, which
/// the other zones' rounding carries most often.
inline constexpr double vok_cm2_abaissable = 0.2;

/// The bullets of the check of the listed areas (`vok_controler_aires_listees`): the areas
/// rounded up refused, then either whole areas that carry every combination kept as the
/// design, or none found; or the areas rounded up carried and some of them carried a cm2
/// lower.
inline constexpr const char* vok_texte_arrondi_refuse =
    "Les aires arrondies au cm2 superieur ne portent pas toutes les combinaisons";
inline constexpr const char* vok_texte_arrondi_retenu =
    "Aires retenues, en cm2 entiers, qui les portent :";
inline constexpr const char* vok_texte_arrondi_abaisse =
    "Aires retenues, en cm2 entiers, moins chargees que l arrondi superieur et qui portent toutes "
    "les combinaisons :";
inline constexpr const char* vok_texte_arrondi_sans_solution =
    "Attention : seules les aires exactes du dimensionnement portent toutes les combinaisons "
    "(cm2) :";

/// The line of "FIN_DIME" that names a load set its written steel does not carry (the
/// envelope of several designs, the bars laid in automatic zones), in the note, after its
/// chapter "Controle des aciers de l'enveloppe", and after " ==> " on the console.
inline constexpr const char* vok_texte_enveloppe_refusee =
    "Attention : les aciers ecrits dans la section ne portent pas toutes les combinaisons de : ";

/// Acts on the kernel's design code and `detail`: 0 lists the steel (status 1), or with the
/// detail `dim_non_optimale` warns, lists and warns on the console (status 3); 53010 writes
/// the failure (status 2, no listing), or, at a pass after the first on a section without
/// prestressing, gives the designable zones back the fill coefficients of the previous pass,
/// says so and lists them (`vok_dimensionnement_conserve`); 53020, a design that does not
/// carry every combination, writes `vok_texte_non_porteur` (status 2, no listing, so the
/// command writes none of its areas into the section); another code leaves the status as
/// it was.
void vok_conclure_dimensionnement(int code, std::string_view nom_section,
                                  std::string_view nom_sollicitations, int num_section_zn8,
                                  int& statut_dimensionnement, int detail = 0);

/// Lists the steel designed in each designable zone (cm2, rounded up) and records its fill
/// coefficient in the current-iteration vector.
void vok_lister_aciers_dimensionnes(std::string_view nom_section, std::string_view nom_sollicitations,
                                    int num_section_zn8);

/// The same design pass over the cases of the permanent states `cas` (`vok_listes_cas`).
/// `porte` checks the areas as the verification solves the load set: its permanent solves
/// under the designed steel, then each variable effort on top of them, the cables bonded at
/// the deformation of those solves. Where the cases are not the verification's own solves
/// (`chaque_passe`: variable efforts loaded on states made under the steel the pass started
/// from, or the states of phases that continue others), the design is checked at every
/// pass; one with variable efforts that `porte` refuses, and whose areas do not carry the
/// permanent solves themselves (solved as the verification solves them), is made again over
/// the cases with the permanent solves (`vok_listes_cas(cas, true)`), the note saying so
/// with their recall (`vok_texte_reprise_permanents`, or
/// `vok_texte_reprise_permanents_pretension` of a pre-tensioned load set, whose permanent
/// solve is its prestress alone), and so is one that carries them at the last pass allowed
/// when the pass before was not accepted; one that carries them otherwise goes on as one
/// still refused. A design still refused fails, as a design that does not carry every
/// combination, at the last pass allowed; at a pass before, the iterations go on
/// (`dim_glo_reprendre`), the next pass making its states under that steel, or the design
/// of the pass before, accepted, stands. A pass whose check could change nothing of what
/// follows (not the last, no accepted design before it, no permanent solve left out of its
/// cases) is not checked (`dim_glo_precedente_non_controlee`) unless the next pass, refused,
/// asks whether its design stands. The areas the last pass lists are checked by `porte`
/// (`vok_controler_aires_listees`).
void vok_dimensionner_section(std::string_view nom_section, std::string_view nom_sollicitations,
                              int num_section_zn8, const vok_cas_dimensionnement& cas,
                              bool editer_resultats, int& statut_dimensionnement,
                              const vok_controle_aires& porte, bool chaque_passe);

// ---- Bookkeeping of the designed steel ----

/// Whether the pass being made is the last of its load set, once the kernel has designed
/// it: a load set designed in one pass; otherwise the last pass allowed, or an odd pass whose
/// areas (as the kernel holds them) differ from the previous pass's by less than 1 cm2 (the
/// norm of `vok_variation_quantite_acier`, which it does not change).
bool vok_passe_derniere(std::string_view nom_section);

/// The designable zones of the section, in the order of its flat zone list: the bar zones
/// that the kernel reports designable (entry k - 1 is designable zone k).
std::vector<vok_ferraillage*> vok_get_zones_dimensionnables(std::string_view nom_section);

/// The Euclidean norm over the designable zones of the change of their designed area since
/// the previous call (m2); the previous-iteration vector then holds the current values.
double vok_variation_quantite_acier(std::string_view nom_section);

/// The sum over the designable zones of the areas the latest listing gave them, each in
/// whole cm2 rounded up as listed (from the fill coefficients of the current-iteration
/// vector): the total steel that the note lists for the pass.
double vok_aire_totale_listee_cm2(std::string_view nom_section);

/// Folds the fill coefficients that the kernel holds now into the envelope, zone by zone.
void vok_envelopper_aciers_dimensionnes_toutes_sollicitations(std::string_view nom_section);

// ---- Write-back at the end of the command ----

/// Gives the explicit designable bar zones their enveloped fill coefficient and the
/// smallest whole diameter in mm whose bar carries the area of one position, with a
/// chapter of the note.
void vok_affecter_aciers_dimensionnes(std::string_view nom_section, int num_section_zn8);

/// Turns the enveloped steel of every automatic designable bar zone into bars (a size of
/// its list, re-laid with more bars when none suffices), with a chapter of the note and the
/// steel percentage of the gross section. `reussite_ajustement_ferraillage` is false when
/// some zone breaks its prescribed spacings; `presence_automatique` tells whether any
/// automatic zone was met.
void vok_ajuster_ferraillages_automatiques(std::string_view nom_section, int num_section_zn8,
                                           bool& reussite_ajustement_ferraillage,
                                           bool& presence_automatique);

/// One automatic zone needing `aire_acier_necessaire` (m2): the first size of its list
/// whose group at every position suffices keeps the layout; otherwise the last size is
/// re-laid with as many positions per layer as needed. The zone's diameter, matter
/// proportion and fill coefficient 1 are set; `aire_acier_effective` is the steel placed
/// (m2), `ferraillage_ajuste` whether the spacings hold. A re-laid zone still short of
/// steel is a broken invariant (stop).
void vok_ajuster_ferraillage_automatique(vok_ferraillage& pt_zone, int num_section_zn8, int num_zone_zn8,
                                         double aire_acier_necessaire, bool& ferraillage_ajuste,
                                         double& aire_acier_effective);

/// The designed area n x (c x p) of a zone (m2). Listed rounded up to whole cm2, a
/// positive area lists at least 1 cm2.
double vok_aire_acier_dimensionnee(int nbre_pts_zone, double c_remplissage, double p_matiere);

/// An area (m2) in whole cm2, rounded up.
int vok_aire_cm2_plafond(double aire);

/// The whole cm2 listed for designable zone k (from 1) of n points holding the fill
/// coefficient c of a matter proportion p: those the check of the listed areas kept a cm2
/// lower (`cm2_listes_abaisses`), otherwise its area rounded up.
int vok_cm2_liste(int k, int nbre_pts_zone, double c_remplissage, double p_matiere);

/// The value rounded up to an integer; not set (2147483647, shown "Non renseigne") when
/// the value is not set or beyond the integers, as an unset prescribed spacing is.
int vok_entier_plafond(double valeur);
