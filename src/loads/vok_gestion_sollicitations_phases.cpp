// Construction phases of a phased load set: the "PHAS" phrase, the rules that tie the
// phases of a block to the zones and cables of the section, and the phase queries of the
// verification and design commands.
#include <string>
#include <vector>

#include "base/chaines.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilitaires.h"
#include "kernel/zn8_par_parametres.h"
#include "loads/vok_gestion_sollicitations.h"
#include "reader/and_lire.h"
#include "section/vok_gestion_section.h"
#include "section/vok_gestion_zone.h"

namespace {

// A name counts as blank when nothing remains once its blanks are removed; such an entry marks the
// end of a zone list in the helpers below.
bool loc_blanc(const std::string& nom) { return sans_blancs(nom).empty(); }

// Whether `nom` is in the list, which its first blank entry ends.
bool loc_dans_liste(std::span<const std::string> liste, const std::string& nom) {
  // Both sides of the comparison go through cadrer with the same width, so padding cannot make two
  // equal names differ.
  const std::string cle = cadrer(nom, 32);
  for (const std::string& entree : liste) {
    // Testing for a blank before comparing means a blank `nom` is never found, and entries after
    // the blank are ignored: in "Z1", "", "Z2" a search for "Z2" gives false.
    if (loc_blanc(entree)) return false;
    if (cadrer(entree, 32) == cle) return true;
  }
  return false;
}

// The phase `no_phase` of block `no_etat_limite`: a missing load set is `message`, a block
// or phase outside its list a misuse of the container.
const vok_phase& loc_phase(std::string_view nom_section, std::string_view nom_sollicitations,
                           int no_etat_limite, int no_phase, std::string_view message) {
  // The lookup may give a null pointer, so the assertion has to come before the first use of `s`.
  // The reference finally returned points into the load set, whose phase must outlive its use.
  const vok_sollicitations* s = vok_get_pt_sollicitations(nom_section, nom_sollicitations);
  vok_assert(s != nullptr, message);
  const auto& bloc = s->m_les_efforts_etat_limite.consulter<vok_efforts_etat_limite>(no_etat_limite);
  return bloc.m_les_phases.consulter<vok_phase>(no_phase);
}

}  // namespace

// Reads the title, the word ZONE, then zone names up to FIN_ZONE. Each accepted name goes both
// into the phase and into the caller's list, which the other phase rules take as the current
// zones.
void vok_decoder_phase(vok_phase& la_phase, std::string_view nom_section,
                       std::vector<std::string>& les_noms_zones_phases_courantes, bool& erco) {
  // Cleared before anything is read, so that an early return on error cannot leave the zones of
  // the preceding phase in the list.
  les_noms_zones_phases_courantes.clear();
  vok_decoder_titre(la_phase.m_le_titre_phase, erco);
  if (erco) return;
  std::string mot;
  and_lire_deb_nom(mot, 4, erco);
  if (erco) return;
  if (mot != "ZONE") {
    vok_attribut_incorrect(mot, erco);
    return;
  }
  while (!erco) {
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    // Only four characters have been read at this point, so a zone whose name begins with FIN_
    // would be taken for the end of the list.
    if (mot == "FIN_") {
      vok_controle_mot_fin("FIN_ZONE");
      break;
    }
    // The word was read only to look for the end; it is put back so that the zone name can be read
    // again in full, up to 32 characters.
    and_relire_donnee();
    std::string nom;
    and_lire_nom(nom, 32, erco);
    if (erco) return;
    nom = cadrer(nom, 32);
    // A zone is accepted if it exists as either of the two kinds, contour or profil; it is refused
    // only when both lookups fail.
    if (!vok_existe_zone_section(nom_section, nom, zn8_par_contour) &&
        !vok_existe_zone_section(nom_section, nom, zn8_par_profil)) {
      vok_assert_commande(false,
                          "Zone " + std::string(sans_blancs(nom)) +
                              " : n existe pas ou n est pas du type contour ou parois",
                          erco);
      break;
    }
    vok_nom n;
    n.m_nom = nom;
    la_phase.m_les_noms_zones_actives.ajouter(n);
    les_noms_zones_phases_courantes.push_back(nom);
  }
  // FIN_ZONE directly after ZONE leaves the list empty, which is refused here.
  if (!erco)
    vok_assert_commande(!les_noms_zones_phases_courantes.empty(), "Aucun nom de zone n est defini",
                        erco);
}

// Each tensioned cable must belong to at least one zone active in the phase. An effort without
// tensions passes; with tensions but no active zone, every one of them is reported.
void vok_controle_tensions_phase(const vok_effort& effort, std::string_view nom_section,
                                 std::span<const std::string> les_noms_zones_phases_courantes,
                                 bool& erco) {
  const zal_vector& tensions = effort.m_les_tensions;
  for (int i = 1; i <= tensions.nombre(); ++i) {
    const std::string& nom_precontrainte = tensions.consulter<vok_tension>(i).m_nom_precontrainte;
    bool trouvee = false;
    for (const std::string& nom_zone : les_noms_zones_phases_courantes) {
      // The cast gives null when the zone is not found or is not a vok_zone; such a zone is passed
      // over and the search goes on with the next name.
      const auto* zone =
          dynamic_cast<const vok_zone*>(vok_get_pt_nom_zone_section(nom_section, nom_zone));
      if (zone != nullptr && zone->existe_precontrainte(nom_precontrainte)) {
        trouvee = true;
        break;
      }
    }
    if (!trouvee)
      vok_erreur_commande(cadrer(nom_precontrainte, 32) + " non presente dans zones actives de la phase",
                          erco);
  }
}

// In a CONTINUE phase the zones already active must all be named again, while new ones may be
// added. With A and B cumulated, the current list A, B, C passes, but A, C is refused because of
// B.
void vok_controle_completion_zones_phase(std::span<const std::string> les_noms_zones_phases_cumulees,
                                         std::span<const std::string> les_noms_zones_phases_courantes,
                                         bool& erco) {
  for (const std::string& nom : les_noms_zones_phases_cumulees) {
    bool presente = false;
    for (const std::string& courant : les_noms_zones_phases_courantes)
      if (cadrer(courant, 32) == cadrer(nom, 32)) presente = true;
    vok_assert_commande(presente,
                        std::string(sans_blancs(nom)) +
                            " non activee dans la phase CONTINUE courante alors qu elle est active dans "
                            "une phase precedente",
                        erco);
  }
}

// Tells whether two phases share no zone. Both lists stop at their first blank entry, so "Z1", "",
// "Z2" against "Z2" gives true.
bool vok_intersection_vide_zones_phase(std::span<const std::string> les_noms_zones_phase_1,
                                       std::span<const std::string> les_noms_zones_phase_2) {
  for (const std::string& nom : les_noms_zones_phase_1) {
    // Every name before this blank has already been looked up without success, so the answer is
    // known.
    if (loc_blanc(nom)) return true;
    if (loc_dans_liste(les_noms_zones_phase_2, nom)) return false;
  }
  return true;
}

// Returns copies of the names in the order they are stored, so the caller's list does not depend
// on the load set afterwards.
std::vector<std::string> vok_get_zones_actives_phase_sollicitation(std::string_view nom_section,
                                                                   std::string_view nom_sollicitations,
                                                                   int no_etat_limite, int no_phase) {
  const vok_phase& phase = loc_phase(nom_section, nom_sollicitations, no_etat_limite, no_phase,
                                     "Vok_Get_Zones_actives_phase_sollicitation : Cas impossible 1");
  std::vector<std::string> noms;
  const zal_vector& liste = phase.m_les_noms_zones_actives;
  noms.reserve(static_cast<std::size_t>(liste.nombre()));
  // zal_vector is counted from 1, unlike the std::vector being filled.
  for (int i = 1; i <= liste.nombre(); ++i) noms.push_back(liste.consulter<vok_nom>(i).m_nom);
  return noms;
}

std::string vok_get_titre_phase_sollicitation(std::string_view nom_section,
                                              std::string_view nom_sollicitations, int no_etat_limite,
                                              int no_phase) {
  return loc_phase(nom_section, nom_sollicitations, no_etat_limite, no_phase,
                   "Vok_Get_titre_phase_sollicitation : Cas impossible 1")
      .m_le_titre_phase;
}
