/*
 * Turns the section command into a registered section, then serves look-ups, drawing and the shear
 * contours from it. The sections and their number counter live in one shared state; a new section
 * enters it before its keywords are read, because the "MORP" block finds its section there by
 * name. Decoding reads one keyword at a time, builds the first-level zones and settles the main
 * material. The end word then flattens the zone tree and draws the material list from that flat
 * list, in that order. Geometry checks run last, after a decode without error. Command errors
 * travel through `erco`, which stops the reading.
 */
#include "section/vok_gestion_section.h"

#include <memory>
#include <string>

#include "base/chaines.h"
#include "domain/vok_gestion_materiau.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilitaires.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_sections.h"
#include "reader/and_lire.h"
#include "section/vok_gestion_zone.h"
#include "section/vok_pointeur_zone_generalisee.h"

namespace {

// A new first-level zone of the kind of the keyword.
std::shared_ptr<vok_zone> loc_nouvelle_zone_premier_niveau(std::string_view type_zone) {
  // The caller passes "CONT", "CHAR" or "PREC", so the fallback stands for "CONT". A new keyword
  // needs its own test here, or it would silently become a contour.
  if (type_zone == "PREC") return std::make_shared<vok_precontrainte>();
  if (type_zone == "CHAR") return std::make_shared<vok_charpente>();
  return std::make_shared<vok_contour>();
}

// The first first-level zone of the section that is a contour; null when none is.
vok_zone* loc_contour_externe(const vok_section& section) {
  // Input order decides: frames and cables placed before the contour are passed over. A null zone
  // fails the cast too and is skipped.
  for (int i = 1; i <= section.m_les_zones.nombre(); ++i) {
    vok_zone* zone = vok_cp_zone(section.m_les_zones.consulter(i));
    if (dynamic_cast<vok_contour*>(zone) != nullptr) return zone;
  }
  return nullptr;
}

// Appends to the morphology a contour named after `zone` with the zone's points.
void loc_copier_contour(const vok_zone& zone, cis_morphologie_section& la_morphologie) {
  // The copied number is the user's point number, not the zn8 one, because the "POIN" references
  // of the morphology are resolved against it.
  cis_contour contour;
  contour.m_le_nom_contour = zone.get_nom_zone();
  for (int i = 1; i <= zone.m_les_points_zone.nombre(); ++i) {
    const vok_point& point = zone.m_les_points_zone.consulter<vok_point>(i);
    cis_point_contour copie;
    copie.m_le_nom_contour = contour.m_le_nom_contour;
    copie.m_le_numero_point_contour = point.m_numero_point;
    copie.m_y = point.m_y;
    copie.m_z = point.m_z;
    contour.m_les_points_contour.ajouter(copie);
  }
  la_morphologie.m_les_contours.ajouter(contour);
}

// A name already in the list leaves it unchanged, so three contours of one material give one
// entry.
void loc_ajouter_nom(zal_vector& noms, std::string_view nom) {
  if (vok_existe_nom(noms, nom)) return;
  vok_nom element;
  element.m_nom = cadrer(nom, 32);
  noms.ajouter(element);
}

}  // namespace

// The state is built on the first call and is the same object for every caller, so a change made
// through the reference is seen by all of them.
vok_gestion_section_etat& vok_gestion_section() {
  static vok_gestion_section_etat etat;
  return etat;
}

// Replaces the list of sections and the zn8 counter together, so that numbering and list stay in
// step. Section pointers obtained earlier must be looked up again.
void vok_gestion_section_reinitialiser() { vok_gestion_section() = vok_gestion_section_etat{}; }

// The keyword test must come before the static_cast, which checks nothing itself: a zone of
// another kind found under this name gives null.
vok_section* vok_get_pt_section(std::string_view nom_section) {
  vok_zone_generalisee* zone =
      vok_pointeur_zone(vok_gestion_section().vok_mod_les_sections, nom_section);
  return zone != nullptr && zone->mot_clef_zone() == "SECT" ? static_cast<vok_section*>(zone) : nullptr;
}

bool vok_existe_section(std::string_view nom_section) {
  return vok_get_pt_section(nom_section) != nullptr;
}

void vok_decoder_creer_section(bool& erco) {
  std::string nom;
  and_lire_nom(nom, 32, erco);
  if (erco) return;
  vok_assert_commande(vok_get_pt_section(nom) == nullptr,
                      " La section " + std::string(sans_blancs_fin(nom)) + " existe deja", erco);
  if (erco) return;
  auto section = std::make_shared<vok_section>();
  vok_zone_generalisee_pointeur element;
  element.pt_zone = section;
  // Registered before decoding, since the "MORP" block looks the section up by name. A section
  // whose decoding fails therefore stays in the list, and its name remains taken.
  vok_gestion_section().vok_mod_les_sections.ajouter(element);
  section->initialiser_section(nom);
  // The warnings of its points and contours are kept for the reports of the section.
  vok_avertissements_objet(vok_cle_avertissements_section(nom));
  zn8_statut ier_2{};
  // Needs the number that initialiser_section has just assigned.
  zn8_creer_section(section->get_numero_section_zn8(), ier_2);
  section->decoder_zone(erco);
  if (!erco) section->controle_section(erco);
}

// The counter is raised before use, so a counter at 2 gives this section number 3. The number is
// used up even if decoding fails later.
void vok_section::initialiser_section(std::string_view nom_section) {
  set_zone_deja_creee(true);
  set_nom_zone(nom_section);
  set_numero_section_zn8(++vok_gestion_section().vok_mod_numero_courant_section_zn8);
  m_tous_les_materiaux_de_la_section.creer("Tous_Les_Materiaux_de_la_section", vok_nom{});
}

void vok_section::decoder_zone(bool& erco) {
  // The "not set" values are what the later tests rely on: a second title is detected by them, and
  // so is a section left without a main material.
  m_nom_materiau_principal.m_nom = cadrer(vok_nr_chaine, 32);
  std::string titre = cadrer(vok_nr_chaine, 80);
  bool zone_vue = false;
  for (;;) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    if (mot == "TITR") {
      vok_non_repetition_chaine(mot, titre, erco);
      if (!erco) vok_decoder_titre(titre, erco);
      set_titre_zone(titre);
    } else if (mot == "SYME") {
      // The repetition test reads the symmetry already stored, so it must run before set_symetrie.
      // The axis word is compared with its padding to four characters.
      vok_non_repetition_integer(mot, get_symetrie(), erco);
      std::string axe;
      if (!erco) and_lire_deb_nom(axe, 4, erco);
      if (!erco) {
        if (axe == "Y   ")
          set_symetrie(1);
        else if (axe == "Z   ")
          set_symetrie(2);
        else if (axe == "YZ  ")
          set_symetrie(3);
        else
          vok_attribut_incorrect(axe, erco);
      }
      // The value is already stored when this test refuses it; the error then ends the decoding at
      // the bottom of the loop.
      vok_assert_commande(m_les_zones.nombre() == 0,
                          "Cette option doit preceder la definition des zones", erco);
    } else if (mot == "CONT" || mot == "CHAR" || mot == "PREC") {
      // Cables count as a zone seen too, which is why the end word tests the main material
      // separately.
      decoder_sous_section(mot, erco);
      zone_vue = true;
    } else if (mot == "MORP") {
      // A second block would copy the contours again and resolve every name to the
      // first copies: refused before anything is copied.
      vok_non_repetition_mot_clef(est_renseigne_chaine(m_morphologie.m_le_nom_section), mot, erco);
      // The contours must be copied before the references are decoded, as each "CONT" name is
      // searched among the copies. The block therefore has to follow the first contour of the
      // section.
      if (!erco) vok_lire_contours_pour_cisaillement(get_nom_zone(), m_morphologie, erco);
      if (!erco) m_morphologie.cis_decoder_morphologie(get_nom_zone(), erco);
    } else if (mot == "FIN_") {
      // Only four letters were read to recognise the end word; this checks the rest of it.
      vok_controle_mot_fin("FIN_SECT");
      vok_assert_renseigne_chaine(titre, "Titre", erco);
      vok_assert_commande(zone_vue, "Aucune entite definie dans section", erco);
      // Cables alone are no section: the main material, whose laws every calculation and
      // the report take, comes from a contour or a steel frame.
      if (zone_vue)
        vok_assert_commande(est_renseigne_chaine(m_nom_materiau_principal.m_nom),
                            "Aucun contour ni charpente dans la section : " +
                                std::string(sans_blancs_fin(get_nom_zone())),
                            erco);
      // The material list walks the flat zone list, so the zones are listed first. Both lists are
      // built even when one of the tests above has set `erco`.
      lister_zones(erco);
      lister_materiaux();
      return;
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    if (erco) return;
  }
}

void vok_section::decoder_sous_section(std::string_view type_zone, bool& erco) {
  std::string nom;
  and_lire_nom(nom, 32, erco);
  if (erco) return;
  // Compares with the first-level zones only. Clashes with daughter names are looked for in
  // lister_zones, once the whole tree is known.
  if (vok_pointeur_zone(m_les_zones, nom) != nullptr) {
    vok_erreur_commande(" Cette zone existe deja ", erco);
    return;
  }
  std::shared_ptr<vok_zone> zone = loc_nouvelle_zone_premier_niveau(type_zone);
  zone->m_est_sous_section = true;
  vok_zone_generalisee_pointeur element;
  element.pt_zone = zone;
  // The zone joins the list before it is decoded, so a zone whose decoding fails is still in it.
  m_les_zones.ajouter(element);
  vok_initialiser_zone_gene(*zone, nom, this, this);
  zone->decoder_zone(erco);
  if (erco) return;

  // The main material: the first steel frame or contour sets it; a later contour
  // replaces it only with a concrete, so the last concrete contour wins. A contour
  // without a material (which its hand-over refuses) changes nothing.
  const std::string& materiau = zone->m_nom_materiau_zone;
  std::string& principal = m_nom_materiau_principal.m_nom;
  if (type_zone == "PREC") return;
  if (!est_renseigne_chaine(principal)) {
    principal = materiau;
  } else if (type_zone == "CONT" && est_renseigne_chaine(materiau)) {
    // With a steel frame S, then concrete contours A and B, then a contour of another type, the
    // main material goes S, A, B and stays B.
    const int type_materiau = vok_get_pt_materiau(materiau).get_type_materiau();
    if (type_materiau == 1 || type_materiau == 2) principal = materiau;
  }
}

// An error in one zone does not stop the checks of the next ones. The overlap test follows in any
// case and gives warnings, without touching `erco`.
void vok_section::controle_section(bool& erco) {
  for (int i = 1; i <= m_les_zones.nombre(); ++i)
    if (vok_zone* zone = vok_cp_zone(m_les_zones.consulter(i)))
      zone->controle_points_interieurs_zone(erco);
  controle_recouvrement_contours();
}

void vok_section::controle_recouvrement_contours() const {
  std::vector<const vok_contour*> contours;
  std::vector<vok_domaine> domaines;
  for (int i = 1; i <= m_les_zones.nombre(); ++i) {
    const auto* contour = dynamic_cast<const vok_contour*>(vok_cp_zone(m_les_zones.consulter(i)));
    if (contour == nullptr) continue;
    // Both vectors grow together, so an index returned by the overlap search is valid in each. It
    // counts contours, not zones: in contour A, cable, contour B, the index of B is 1.
    contours.push_back(contour);
    vok_domaine& domaine = domaines.emplace_back();
    domaine.contour = contour->sommets_zone();
    for (int j = 1; j <= contour->m_les_zones.nombre(); ++j)
      if (const auto* evidement =
              dynamic_cast<const vok_evidement*>(vok_cp_zone(contour->m_les_zones.consulter(j))))
        domaine.evidements.push_back(evidement->sommets_zone());
  }
  for (const auto& [i, j] : vok_domaines_qui_se_recouvrent(domaines))
    vok_message_avertissement(" Les contours " +
                              std::string(sans_blancs_fin(contours[i]->get_nom_zone())) + " et " +
                              std::string(sans_blancs_fin(contours[j]->get_nom_zone())) +
                              " se recouvrent : leur partie commune est comptee deux fois");
}

// Daughters come before their parent: a contour C with a hole T is listed as T, C. An element
// without a zone is kept as it is.
void vok_section::lister_zones(bool& erco) {
  for (int i = 1; i <= m_les_zones.nombre(); ++i) {
    vok_zone* zone = vok_cp_zone(m_les_zones.consulter(i));
    if (zone == nullptr) {
      m_toutes_les_zones_de_la_section.ajouter(m_les_zones.consulter(i));
      continue;
    }
    zone->ajout_zone_recursif(m_toutes_les_zones_de_la_section, erco);
    // A first-level zone may not take the name of a daughter listed before it either:
    // every look-up by name would find the daughter.
    vok_assert_commande(
        vok_pointeur_zone(m_toutes_les_zones_de_la_section, zone->get_nom_zone()) == nullptr,
        "Nom de zone repete : " + zone->get_nom_zone(), erco);
    // Added after the look-up, which would otherwise find the zone itself and report its name as
    // repeated.
    m_toutes_les_zones_de_la_section.ajouter(m_les_zones.consulter(i));
  }
}

// The inverted starting ranges let the first point set both bounds; a section without zones keeps
// minima of 1000 and maxima of -1000.
void vok_section::emprise_section() {
  m_y_min_max = {1000.0, -1000.0};
  m_z_min_max = {1000.0, -1000.0};
  for (int i = 1; i <= m_les_zones.nombre(); ++i)
    if (const vok_zone* zone = vok_cp_zone(m_les_zones.consulter(i)))
      zone->emprise_recursive(m_y_min_max, m_z_min_max);
}

void vok_section::lister_materiaux() {
  for (int i = 1; i <= m_toutes_les_zones_de_la_section.nombre(); ++i) {
    vok_zone* zone = vok_cp_zone(m_toutes_les_zones_de_la_section.consulter(i));
    if (zone == nullptr) continue;
    // A frame's materials are those of its profiles, so its own material is cleared and not
    // listed. The main material was copied from it during decoding and is not affected.
    if (auto* charpente = dynamic_cast<vok_charpente*>(zone)) {
      for (int j = 1; j <= charpente->m_les_profils_charpente.nombre(); ++j)
        loc_ajouter_nom(
            m_tous_les_materiaux_de_la_section,
            charpente->m_les_profils_charpente.consulter<vok_profil>(j).m_nom_materiau_profil);
      zone->m_nom_materiau_zone = cadrer(vok_nr_chaine, 32);
      zone->m_numero_materiau_zn8 = vok_nr_integer;
    } else if (est_renseigne_chaine(zone->m_nom_materiau_zone)) {
      loc_ajouter_nom(m_tous_les_materiaux_de_la_section, zone->m_nom_materiau_zone);
    }
  }
}

void vok_lire_contours_pour_cisaillement(std::string_view nom_section,
                                         cis_morphologie_section& la_morphologie, bool& erco) {
  // Setting the name also marks the morphology as read: the "MORP" repetition test looks at it.
  la_morphologie.m_le_nom_section = cadrer(nom_section, 32);
  const vok_section* section = vok_get_pt_section(nom_section);
  vok_zone* contour = section != nullptr ? loc_contour_externe(*section) : nullptr;
  if (contour == nullptr) {
    // On failure the list still receives one contour, with no name set and no points.
    la_morphologie.m_les_contours.ajouter(cis_contour{});
    vok_assert_commande(false, "Morphologie interdite car aucun contour n est defini", erco);
    return;
  }
  // The outline must go in first, because cis_calcul_emprise_contour takes contour 1 as the
  // external one. Of its daughters, only the direct ones that are holes follow.
  loc_copier_contour(*contour, la_morphologie);
  for (int i = 1; i <= contour->m_les_zones.nombre(); ++i) {
    vok_zone* fille = vok_cp_zone(contour->m_les_zones.consulter(i));
    if (dynamic_cast<vok_evidement*>(fille) != nullptr) loc_copier_contour(*fille, la_morphologie);
  }
}

void vok_editer_dessiner_sections(bool& erco) {
  std::string nom;
  and_lire_nom(nom, 32, erco);
  if (erco) return;
  zal_vector& sections = vok_gestion_section().vok_mod_les_sections;
  // Any name that begins with "TOUT" selects all the sections. An empty list then draws nothing
  // and raises no error.
  if (nom.starts_with("TOUT")) {
    for (int i = 1; i <= sections.nombre(); ++i) {
      auto* section = dynamic_cast<vok_section*>(vok_cp_pointeur_zone(sections.consulter(i)));
      if (section == nullptr) continue;
      section->editer_dessiner();
      section->dessiner_grand_format();
    }
    return;
  }
  vok_section* section = vok_get_pt_section(nom);
  vok_assert_commande(section != nullptr,
                      "la section " + std::string(sans_blancs_fin(nom)) + " n existe pas", erco);
  // The assertion reports the unknown name and returns here, so the null pointer still has to be
  // stopped.
  if (section == nullptr) return;
  section->editer_dessiner();
  section->dessiner_grand_format();
}
