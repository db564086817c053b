// The questions other subsystems ask of a section by its name: its kernel number, its
// materials and their limit states, its zones and cables, its gross frame, its
// morphology and its extent. They read the flat zone list and the material list built
// at "FIN_SECT"; only the gross frame and the declaration of designable bars act on the
// kernel.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "container/zal_utilit.h"
#include "domain/vok_classe_nom.h"
#include "domain/vok_gestion_materiau.h"
#include "domain/vok_gestion_precontrainte_ec.h"
#include "driver/vok_erreurs.h"
#include "kernel/zn8_calculs.h"
#include "kernel/zn8_par_parametres.h"
#include "section/vok_gestion_section.h"
#include "section/vok_pointeur_zone_generalisee.h"

namespace {

// The section of that name; a missing one is a broken invariant with `message`.
vok_section& loc_section(std::string_view nom_section, std::string_view message) {
  vok_section* section = vok_get_pt_section(nom_section);
  // The pointer is dereferenced on the next line, so this stop has to come first; callers then
  // hold a reference and need no null test of their own. The message is the caller's, which tells
  // which question failed.
  vok_assert(section != nullptr, message);
  return *section;
}

// The first first-level zone of kind `Genre`; null when none.
template <class Genre>
vok_zone* loc_premier_niveau(const vok_section& section) {
  // Positions in these lists run from 1 to nombre() inclusive. Only m_les_zones is walked, so a
  // zone of the wanted kind nested inside another is not found.
  for (int i = 1; i <= section.m_les_zones.nombre(); ++i) {
    vok_zone* zone = vok_cp_zone(section.m_les_zones.consulter(i));
    // dynamic_cast of a null pointer gives null, so an entry that vok_cp_zone turns into null is
    // passed over without a test of its own.
    if (dynamic_cast<Genre*>(zone) != nullptr) return zone;
  }
  return nullptr;
}

// Whether some zone of the flat list is a bar zone, designable when `dimensionnable`.
bool loc_existe_ferraillage(const vok_section& section, bool dimensionnable) {
  const zal_vector& zones = section.m_toutes_les_zones_de_la_section;
  for (int i = 1; i <= zones.nombre(); ++i) {
    const auto* ferraillage =
        dynamic_cast<const vok_ferraillage*>(vok_cp_pointeur_zone(zones.consulter(i)));
    // With the flag false the first bar zone settles the answer; with it true the search goes on
    // past bar zones that are not designable.
    if (ferraillage != nullptr && (!dimensionnable || ferraillage->m_dimensionnable)) return true;
  }
  return false;
}

// The logical and, over every material of the section, of `question` asked of it (every
// material is asked); true for a section without materials.
template <class Question>
bool loc_tous_materiaux(const vok_section& section, Question question) {
  bool reponse = true;
  const zal_vector& noms = section.m_tous_les_materiaux_de_la_section;
  // The question stands on the left of && so that it is still called once the answer is false; the
  // other order would skip the remaining materials. Replies of true, false, true give true, false,
  // false.
  for (int i = 1; i <= noms.nombre(); ++i)
    reponse = question(vok_get_pt_materiau(noms.consulter<vok_nom>(i).m_nom)) && reponse;
  return reponse;
}

}  // namespace

int vok_get_numero_zn8_section(std::string_view nom_section) {
  // Unlike the questions that go through loc_section, an unknown name is an ordinary case here: it
  // yields vok_nr_integer instead of a stop.
  const vok_section* section = vok_get_pt_section(nom_section);
  return section != nullptr ? section->get_numero_section_zn8() : vok_nr_integer;
}

bool vok_est_section_precontrainte(std::string_view nom_section) {
  return loc_section(nom_section, "VOK_Est_section_precontrainte : Cas impossible")
      .is_section_precontrainte();
}

std::string vok_get_nom_materiau_principal_section(std::string_view nom_section) {
  const vok_section& section =
      loc_section(nom_section, "VOK_Get_nom_materiau_principal_section :  Cas impossible 1");
  const std::string& nom = section.m_nom_materiau_principal.m_nom;
  // The main material is a plain field that may still be blank, so it is checked before it is
  // handed out; the caller receives a copy of the name.
  vok_assert(est_renseigne_chaine(nom), "VOK_Get_nom_materiau_principal_section :  Cas impossible 2");
  return nom;
}

// The answer is a logical and, despite the name: one material lacking the limit state in that
// situation makes it false, and a section without materials gives true.
bool vok_existe_etat_limite_situation_section(std::string_view nom_section,
                                              std::string_view label_situation,
                                              std::string_view label_etat_limite) {
  const vok_section& section =
      loc_section(nom_section, "VOK_Existe_situation : cas impossible 2: prevenir le gestionnaire");
  return loc_tous_materiaux(section, [&](vok_materiau& materiau) {
    return materiau.existe_etat_limite_situation_materiau(label_situation, label_etat_limite);
  });
}

bool vok_existe_situation_section(std::string_view nom_section, std::string_view label_situation) {
  const vok_section& section = loc_section(
      nom_section, "VOK_Existe_situation_section : cas impossible 2: prevenir le gestionnaire");
  // Same rule as for limit states: each material must know the situation label, not just one of
  // them.
  return loc_tous_materiaux(section, [&](vok_materiau& materiau) {
    return materiau.existe_label_situation_materiau(label_situation);
  });
}

// Counts the flat list, nested zones included, and so gives the upper bound of the `no_zone`
// accepted by vok_get_pt_zone_section and vok_get_nom_materiau_zone_section.
int vok_get_nombre_zones_section(std::string_view nom_section) {
  return loc_section(nom_section, "VOK_Get_Nombre_zones_section :  Cas impossible 1")
      .m_toutes_les_zones_de_la_section.nombre();
}

vok_zone_generalisee* vok_get_pt_zone_section(std::string_view nom_section, int no_zone) {
  const vok_section& section = loc_section(nom_section, "VOK_Get_pt_zone_section : Cas impossible");
  // `no_zone` is a position in the flat list, counted from 1, not a kernel number, and it is not
  // checked here. The entry may be a generalised zone that is no vok_zone, so a caller needing one
  // must cast and test the result.
  return vok_cp_pointeur_zone(section.m_toutes_les_zones_de_la_section.consulter(no_zone));
}

vok_zone_generalisee* vok_get_pt_nom_zone_section(std::string_view nom_section,
                                                  std::string_view nom_zone) {
  const vok_section& section = loc_section(nom_section, "VOK_Get_pt_nom_zone_section : Cas impossible");
  // Searching the flat list rather than the first level lets a nested zone be found by its name
  // alone.
  return vok_pointeur_zone(section.m_toutes_les_zones_de_la_section, nom_zone);
}

int vok_get_nombre_type_zone_section(std::string_view nom_section, int type_zone_zn8, bool recursivite) {
  const vok_section& section =
      loc_section(nom_section, "VOK_Get_Nombre_type_zone_section : Cas impossible");
  int nb = 0;
  for (int i = 1; i <= section.m_les_zones.nombre(); ++i) {
    const vok_zone* zone = vok_cp_zone(section.m_les_zones.consulter(i));
    if (zone == nullptr) continue;
    if (zone->m_type_zone_zn8 == type_zone_zn8) ++nb;
    // The running count goes in and the returned value replaces it, so the result must be
    // assigned: adding it would count the earlier matches twice. Without `recursivite` only
    // first-level zones are compared.
    if (recursivite) nb = zone->nb_type_zone(type_zone_zn8, nb);
  }
  return nb;
}

// A section without a contour at first level gives null, so the caller has to test the pointer;
// vok_get_pt_charpente_externe stops in the matching case.
vok_zone* vok_get_pt_contour_externe(std::string_view nom_section) {
  return loc_premier_niveau<vok_contour>(
      loc_section(nom_section, "Vok_Get_pt_contour_externe : Cas impossible"));
}

vok_zone* vok_get_pt_charpente_externe(std::string_view nom_section) {
  const std::string_view message = "Vok_Get_pt_charpente_externe : Cas impossible";
  vok_zone* charpente = loc_premier_niveau<vok_charpente>(loc_section(nom_section, message));
  // The missing section and the missing frame share one message, so the text alone does not tell
  // which of the two was absent.
  zal_assert(charpente != nullptr, message);
  return charpente;
}

bool vok_existe_zone_section(std::string_view nom_section, std::string_view nom_zone,
                             int type_zone_zn8) {
  const vok_section& section = loc_section(nom_section, "VOK_Existe_zone_section : Cas impossible");
  // Zone names are compared here in the form cadrer gives for width 32. std::string equality takes
  // length into account, so the raw argument could miss a zone that bears that name.
  const std::string nom = cadrer(nom_zone, 32);
  for (int i = 1; i <= section.m_les_zones.nombre(); ++i) {
    const vok_zone* zone = vok_cp_zone(section.m_les_zones.consulter(i));
    if (zone == nullptr) continue;
    // Name and type must match on the same zone; a zone of that name with another type does not
    // end the search.
    if (zone->get_nom_zone() == nom && zone->m_type_zone_zn8 == type_zone_zn8) return true;
    // The zone's own search receives the name as the caller gave it, not the framed copy used just
    // above.
    if (zone->existe_zone(nom_zone, type_zone_zn8)) return true;
  }
  return false;
}

bool vok_est_section_ferraillage_dimensionnable(std::string_view nom_section) {
  // `true` restricts the search to designable bars. vok_est_section_ferraillee runs the same
  // search with `false`, so a section designable by this test is also reinforced by that one.
  return loc_existe_ferraillage(
      loc_section(nom_section, "VOK_Est_section_ferraillage_dimensionnable : Cas impossible"), true);
}

bool vok_est_section_ferraillee(std::string_view nom_section) {
  return loc_existe_ferraillage(loc_section(nom_section, "VOK_Est_section_ferraillee : Cas impossible"),
                                false);
}

bool vok_existe_precontrainte_section(std::string_view nom_section, std::string_view nom_precontrainte) {
  const vok_section& section =
      loc_section(nom_section, "VOK_Existe_precontrainte_section : Cas impossible");
  const std::string nom = cadrer(nom_precontrainte, 32);
  for (int i = 1; i <= section.m_les_zones.nombre(); ++i) {
    const vok_zone_generalisee* objet = vok_cp_pointeur_zone(section.m_les_zones.consulter(i));
    if (objet == nullptr) continue;
    // The name is tested on the generalised zone, before the cast, so that an entry that is not a
    // vok_zone can still match directly.
    if (objet->get_nom_zone() == nom) return true;
    const auto* zone = dynamic_cast<const vok_zone*>(objet);
    // Only a vok_zone can be asked about what it contains; for any other entry the failed cast
    // just moves the loop on.
    if (zone != nullptr && zone->existe_precontrainte(nom_precontrainte)) return true;
  }
  return false;
}

namespace {

// The first first-level zone that has the cable; null when none.
const vok_zone* loc_zone_du_cable(const vok_section& section, std::string_view nom_precontrainte,
                                  int numero_cable) {
  for (int i = 1; i <= section.m_les_zones.nombre(); ++i) {
    const vok_zone* zone = vok_cp_zone(section.m_les_zones.consulter(i));
    // The first zone to acknowledge the cable wins. Both cable questions go through this search,
    // so existence and kernel number are always judged on the same zone.
    if (zone != nullptr && zone->existe_cable(nom_precontrainte, numero_cable)) return zone;
  }
  return nullptr;
}

}  // namespace

bool vok_existe_cable_section(std::string_view nom_section, std::string_view nom_precontrainte,
                              int numero_cable) {
  const vok_section& section = loc_section(nom_section, "VOK_Existe_cable_section : Cas impossible 1");
  return loc_zone_du_cable(section, nom_precontrainte, numero_cable) != nullptr;
}

int vok_get_numero_zn8_cable_section(std::string_view nom_section, std::string_view nom_precontrainte,
                                     int numero_cable) {
  const vok_section& section =
      loc_section(nom_section, "VOK_Get_numero_ZN8_cable_section : Cas impossible 1");
  const vok_zone* zone = loc_zone_du_cable(section, nom_precontrainte, numero_cable);
  // An absent cable is a stop here, not an unset number; when it may be absent,
  // vok_existe_cable_section has to be asked first.
  vok_assert(zone != nullptr, "VOK_Get_numero_ZN8_cable_section : Cas impossible 2");
  return zone->numero_cable_zn8(nom_precontrainte, numero_cable);
}

namespace {

// The zones of the section that a gross frame is taken of, each with its tree: the zone
// named `opt_seule_zone_active`, or else those named in `opt_les_zones_actives`.
std::vector<vok_zone*> loc_zones_repere_brut(const vok_section& section,
                                             std::optional<std::string_view> opt_seule_zone_active,
                                             const zal_vector* opt_les_zones_actives) {
  std::vector<vok_zone*> nommees;
  // Framed once before the loop. It stays empty when no single zone is given, and is not read in
  // that case.
  const std::string seule = opt_seule_zone_active ? cadrer(*opt_seule_zone_active, 32) : std::string();
  const zal_vector& zones = section.m_toutes_les_zones_de_la_section;
  for (int i = 1; i <= zones.nombre(); ++i) {
    vok_zone* zone = vok_cp_zone(zones.consulter(i));
    if (zone == nullptr) continue;
    // A single zone name takes precedence over the list. Without it the list pointer is
    // dereferenced untested, so at least one of the two must be given; both callers check this
    // before the call.
    const bool nommee = opt_seule_zone_active
                            ? zone->get_nom_zone() == seule
                            : vok_existe_nom(*opt_les_zones_actives, zone->get_nom_zone());
    if (nommee) nommees.push_back(zone);
  }
  return nommees;
}

// Whether the zone or one below it holds matter: anything but holes and ducts.
bool loc_porte_matiere(const vok_zone& zone) {
  // A zone of any other kind answers at once, without looking below it. Only holes and ducts are
  // searched further: a hole containing just ducts gives false, while a hole with some other zone
  // inside gives true.
  if (dynamic_cast<const vok_evidement*>(&zone) == nullptr &&
      dynamic_cast<const vok_gaines*>(&zone) == nullptr)
    return true;
  for (int i = 1; i <= zone.m_les_zones.nombre(); ++i)
    if (const vok_zone* fille = vok_cp_zone(zone.m_les_zones.consulter(i));
        fille != nullptr && loc_porte_matiere(*fille))
      return true;
  return false;
}

}  // namespace

bool vok_existe_repere_brut_section(std::string_view nom_section,
                                    std::optional<std::string_view> opt_seule_zone_active,
                                    const zal_vector* opt_les_zones_actives) {
  const vok_section& section =
      loc_section(nom_section, "VOK_Existe_repere_brut_section : Cas impossible");
  // No selection at all means the whole section, which is taken to have a frame without looking at
  // its zones.
  if (!opt_seule_zone_active && opt_les_zones_actives == nullptr) return true;
  const std::vector<vok_zone*> zones =
      loc_zones_repere_brut(section, opt_seule_zone_active, opt_les_zones_actives);
  // When no zone matches the selection the vector is empty and any_of gives false, so unknown
  // names mean no gross frame.
  return std::any_of(zones.begin(), zones.end(),
                     [](const vok_zone* zone) { return loc_porte_matiere(*zone); });
}

std::array<double, 3> vok_get_repere_brut_section(std::string_view nom_section,
                                                  std::optional<std::string_view> opt_seule_zone_active,
                                                  const zal_vector* opt_les_zones_actives) {
  // The callers make sure of the section; a missing one is still a clear stop.
  vok_section& section = loc_section(nom_section, "VOK_Get_repere_brut_section : Cas impossible");
  const int n = section.get_numero_section_zn8();
  const std::array<double, 3> zero = {0.0, 0.0, 0.0};
  if (opt_seule_zone_active || opt_les_zones_actives != nullptr) {
    // The whole section is switched off before the chosen zones are switched on; otherwise zones
    // active from an earlier call would still count in the frame.
    vok_desactiver_section(nom_section);
    // The names are looked up in the flat list, so a nested zone can be chosen alone; activation
    // then goes down through its own tree.
    for (vok_zone* zone : loc_zones_repere_brut(section, opt_seule_zone_active, opt_les_zones_actives))
      zone->activer_zone_recursive(n, zero);
  } else {
    // Without a selection the whole section is activated again, since an earlier call may have
    // left only part of it on. Either way, the activation set here stays in place after the
    // return.
    vok_activer_section(nom_section);
  }
  double yg = 0.0, zg = 0.0, alpha = 0.0, e_sx = 0.0, e_iy = 0.0, e_iz = 0.0;
  zn8_statut ier_2{};
  // The kernel works from the activation just set, so this call must come last. The three
  // quantities after alpha are required by the signature and are dropped.
  zn8_caracteristiques_mecaniques(n, zn8_par_etat_lim_brut, yg, zg, alpha, e_sx, e_iy, e_iz,
                                  std::span<const double>(zero), ier_2);
  return {yg, zg, alpha};
}

void vok_declarer_aciers_passifs_dimensionnables_section(std::string_view nom_section) {
  const vok_section& section =
      loc_section(nom_section, "VOK_Declarer_aciers_passifs_dimensionnables_section : Cas impossible");
  // Only first-level zones are called, and entries that are not a vok_zone are skipped. The
  // section is const here, but the zones reached through its list are not.
  for (int i = 1; i <= section.m_les_zones.nombre(); ++i)
    if (vok_zone* zone = vok_cp_zone(section.m_les_zones.consulter(i)))
      zone->declarer_aciers_passifs_dimensionnables();
}

cis_morphologie_section* vok_get_pt_morphologie(std::string_view nom_section) {
  // The address is that of a member of the section: it is never null, the section keeps ownership,
  // and it must not be used once the section is gone.
  return &loc_section(nom_section, "Vok_Get_pt_Morphologie : Cas impossible 1").m_morphologie;
}

bool vok_existe_morphologie_section(std::string_view nom_section) {
  // The morphology object is a member and so always exists; what tells whether one was defined is
  // the section name stored in it.
  return est_renseigne_chaine(loc_section(nom_section, "Vok_Existe_morphologie : Cas impossible 1")
                                  .m_morphologie.m_le_nom_section);
}

std::vector<int> vok_liste_zones_contours_section_autour_pt(std::string_view nom_section, double y,
                                                            double z) {
  // The first element is always vok_nr_integer, and real positions follow it. With contours 2 and
  // 5 around the point the result is {vok_nr_integer, 2, 5}; a size of 1 means no contour, or an
  // unknown section.
  std::vector<int> positions = {vok_nr_integer};
  const vok_section* section = vok_get_pt_section(nom_section);
  if (section == nullptr) return positions;
  const zal_vector& zones = section->m_toutes_les_zones_de_la_section;
  for (int i = 1; i <= zones.nombre(); ++i) {
    const auto* contour = dynamic_cast<const vok_contour*>(vok_cp_pointeur_zone(zones.consulter(i)));
    // The position in the flat list is recorded, so it can be passed straight to
    // vok_get_pt_zone_section. Contours nested in one another can all appear, in list order.
    if (contour != nullptr && contour->point_interieur_zone(y, z)) positions.push_back(i);
  }
  return positions;
}

std::string vok_get_nom_materiau_section(std::string_view nom_section, int no_materiau) {
  const vok_section& section =
      loc_section(nom_section, "VOK_Get_nom_materiau_section :  Cas impossible 1");
  // `no_materiau` counts from 1 up to vok_get_nombre_materiau_section.
  const std::string nom =
      section.m_tous_les_materiaux_de_la_section.consulter<vok_nom>(no_materiau).m_nom;
  vok_assert(est_renseigne_chaine(nom), "VOK_Get_nom_materiau_section :  Cas impossible 2");
  return nom;
}

std::string vok_get_nom_materiau_zone_section(std::string_view nom_section, int no_zone) {
  const vok_section& section =
      loc_section(nom_section, "VOK_Get_nom_materiau_zone_section :  Cas impossible 1");
  const vok_zone* zone = vok_cp_zone(section.m_toutes_les_zones_de_la_section.consulter(no_zone));
  // An entry that is no vok_zone gets the unset name instead of a null dereference, so that the
  // check below deals with it as with a zone whose material is blank.
  const std::string nom = zone != nullptr ? zone->m_nom_materiau_zone : cadrer(vok_nr_chaine, 32);
  vok_assert(est_renseigne_chaine(nom), "VOK_Get_nom_materiau_zone_section : cas impossible 2");
  return nom;
}

int vok_get_nombre_materiau_section(std::string_view nom_section) {
  return loc_section(nom_section, "VOK_Get_Nombre_matreriau_section :  Cas impossible 1")
      .m_tous_les_materiaux_de_la_section.nombre();
}

// The tendon name is looked up as a zone name. With fpk = 1860 and fp0.1k = 1600 the terms are
// about 1488 and 1440, so the result is 1440. The factors are float constants widened to double,
// hence 0.8 is really 0.80000001; writing them as double literals would shift the last digits of
// the result.
double vok_contrainte_limite_precontrainte_section(std::string_view nom_section,
                                                   std::string_view nom_precontrainte) {
  const auto* zone =
      dynamic_cast<const vok_zone*>(vok_get_pt_nom_zone_section(nom_section, nom_precontrainte));
  // An unknown name and an entry that is no vok_zone both end here, since the cast of a null
  // pointer is null as well.
  if (zone == nullptr) return vok_nr_double;
  // A user-defined material has no fpk: no limit applies to its tendons.
  const auto* acier = dynamic_cast<const vok_materiau_precontrainte_ec*>(
      &vok_get_pt_materiau(zone->m_nom_materiau_zone));
  if (acier == nullptr) return vok_nr_double;
  // Eurocode 2 5.10.3(2): the stress in the tendon after tensioning.
  return std::min(double(0.8f) * acier->get_fpk(), double(0.9f) * acier->get_fp0_1k());
}
