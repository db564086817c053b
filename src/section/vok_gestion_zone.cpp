// The zone block: its keywords, its daughters, its end, and the attributes "MATE",
// "AIRE", "DIME" and "DIAM".
#include "section/vok_gestion_zone.h"

#include <memory>
#include <string>

#include "domain/vok_gestion_materiau.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilitaires.h"
#include "reader/and_lire.h"
#include "section/vok_pointeur_zone_generalisee.h"

namespace {

// The deepest nesting of zone blocks: the blocks are read, and the trees walked, by
// recursion, so a data file must not be able to nest them deep enough to exhaust the stack.
constexpr int profondeur_max_zones = 100;

// pi as the bar and duct areas take it, held in single precision.
constexpr double pi_simple = double(3.14159265f);

// A new zone of the kind of the four-character keyword; null for another word.
std::shared_ptr<vok_zone> loc_nouvelle_zone(std::string_view type_zone) {
  // The six words here must match those of `loc_est_type_zone`: a word accepted there but unknown
  // here yields null, which `creer_sous_zone` turns into an attribute error.
  if (type_zone == "CHAR") return std::make_shared<vok_charpente>();
  if (type_zone == "CONT") return std::make_shared<vok_contour>();
  if (type_zone == "EVID") return std::make_shared<vok_evidement>();
  if (type_zone == "FERR") return std::make_shared<vok_ferraillage>();
  if (type_zone == "GAIN") return std::make_shared<vok_gaines>();
  if (type_zone == "PREC") return std::make_shared<vok_precontrainte>();
  return nullptr;
}

// `decoder_zone` uses this to tell a daughter block from an attribute; whether the current zone
// may hold that kind is decided afterwards by `loc_fille_autorisee`.
bool loc_est_type_zone(std::string_view mot) {
  return mot == "CONT" || mot == "EVID" || mot == "GAIN" || mot == "PREC" || mot == "CHAR" ||
         mot == "FERR";
}

// Whether a zone of kind `mere` may hold a daughter of kind `fille`.
bool loc_fille_autorisee(std::string_view mere, std::string_view fille) {
  // A contour takes all six kinds, a hole takes neither bars, ducts nor another hole, and ducts
  // take cables only. Bar, cable and frame zones fall through to false and hold no daughter.
  if (mere == "CONT") return true;
  if (mere == "EVID") return fille == "CONT" || fille == "PREC" || fille == "CHAR";
  if (mere == "GAIN") return fille == "PREC";
  return false;
}

// Whether a material of type `type_materiau` suits a zone of kind `genre`, and the
// message when it does not (holes and ducts have no material).
bool loc_type_materiau_autorise(std::string_view genre, int type_materiau, std::string& message) {
  // Type 5 passes for every kind. `message` is filled whether or not the type suits, so it means
  // something only when the result is false.
  if (genre == "FERR") {
    message = " Le materiau n est pas du type acier";
    return type_materiau == 3 || type_materiau == 5;
  }
  if (genre == "PREC") {
    message = " Le materiau n est pas du type precontrainte";
    return type_materiau == 4 || type_materiau == 5;
  }
  if (genre == "CHAR") {
    message = " Le materiau doit \xEAtre du type Charpente ou specifique";
    return type_materiau == 5 || type_materiau == 6;
  }
  message = " Le materiau n est pas d un type autorise";
  return type_materiau == 1 || type_materiau == 2 || type_materiau == 5 || type_materiau == 6;
}

}  // namespace

void vok_initialiser_zone(vok_zone& zone, std::string_view nom_zone, vok_zone_generalisee* section_mere,
                          vok_zone_generalisee* zone_mere) {
  // Initialising twice would draw a second kernel number from the section's counter and recreate
  // the point list, so the flag is tested before anything changes.
  vok_assert(!zone.is_zone_deja_creee(), "Zone deja initialisee");
  zone.set_zone_deja_creee(true);
  zone.m_p_section_mere = section_mere;
  zone.m_p_zone_mere = zone_mere;
  zone.set_nom_zone(nom_zone);
  // The counter belongs to the section and is shared by its whole tree. It is raised first and
  // then read, so a counter at 7 gives this zone number 8.
  section_mere->inc_numero_courant_zn8_zone_generalisee();
  zone.set_numero_zone_zn8(section_mere->get_numero_courant_zn8_zone_generalisee());
  zone.set_numero_section_zn8(section_mere->get_numero_section_zn8());
  const int numero_mere = zone_mere->get_numero_zone_zn8(true);
  zone.m_numero_mere_zone_zn8 = est_renseigne_integer(numero_mere) ? numero_mere : vok_sans_mere_zn8;
  // The list's label is built from the stored name, so `set_nom_zone` has to come before it.
  zone.m_les_points_zone.creer(zone.get_nom_zone() + "m_les_points", vok_point{});
}

void vok_initialiser_zone_gene(vok_zone_generalisee& zone, std::string_view nom_zone,
                               vok_zone_generalisee* section_mere, vok_zone_generalisee* zone_mere) {
  auto* la_zone = dynamic_cast<vok_zone*>(&zone);
  vok_assert(la_zone != nullptr, "VOK_Initialiser_zone_gene : Cas impossible");
  vok_initialiser_zone(*la_zone, nom_zone, section_mere, zone_mere);
}

vok_zone* vok_cp_zone(const zal_vector_element& vector_element) {
  return dynamic_cast<vok_zone*>(vok_cp_pointeur_zone(vector_element));
}

// Reads one four-character word per turn until "FIN_" or an error. A daughter's block is read by a
// nested call that consumes its own end word, after which this loop resumes with the mother's next
// word. The once-only flags are local, so each block has its own set.
void vok_zone::decoder_zone(bool& erco) {
  bool aire = false, diam = false, dime = false, lits = false, mate = false, opti = false, prof = false;
  bool titre = false;
  bool fille = false;  // a daughter block has been opened
  for (;;) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    // These attributes may be given once per block: true when `vu` allows this one.
    auto une_fois = [&](bool& vu) {
      vok_non_repetition_mot_clef(vu, mot, erco);
      vu = true;
      return !erco;
    };
    if (mot == "AIRE") {
      if (une_fois(aire)) decoder_aire(erco);
    } else if (mot == "DIAM" || mot == "OPTI") {
      // A bar zone laid automatically takes its diameter from its allowed bar sizes.
      vok_assert_commande(!(mot == "DIAM" ? opti : diam),
                          "les Mots clefs  DIAM et OPTI sont exclusifs entre eux", erco);
      // The flag of the other keyword was tested just above, and here the word marks its own. A
      // "DIAM" after an "OPTI", or the reverse, therefore fails whichever came first.
      if (!erco && une_fois(mot == "DIAM" ? diam : opti)) {
        if (mot == "DIAM")
          decoder_diametre(erco);
        else
          decoder_options_ferraillage(erco);
      }
    } else if (mot == "LITS") {
      vok_assert_commande(!est_renseigne_integer(get_forme_zone()),
                          "Il est interdit de definir un lit avec une forme typee", erco);
      if (!erco && une_fois(lits)) decoder_lits(erco);
    } else if (mot == "DIME") {
      if (une_fois(dime)) decoder_dimensionnable(erco);
    } else if (mot == "MATE") {
      if (une_fois(mate)) decoder_materiau(erco);
    } else if (mot == "PROF") {
      if (une_fois(prof)) decoder_profils(erco);
    } else if (mot == "POIN") {
      vok_assert_commande(!est_renseigne_integer(get_forme_zone()),
                          "Il est interdit de definir des points avec une forme typee", erco);
      if (!erco) decoder_points(erco);
    } else if (mot == "TITR") {
      // A title may be given more than once, since no once-only check applies; the flag only
      // records that the block has one.
      std::string le_titre;
      vok_decoder_titre(le_titre, erco);
      if (!erco) set_titre_zone(le_titre);
      titre = true;
    } else if (est_forme_typee(mot)) {
      decoder_forme_typee(mot, erco);
    } else if (mot == "PART") {
      // The literal is split after \xE9 because a hexadecimal escape absorbs every hexadecimal
      // digit that follows, and the "f" of "finie" is one.
      vok_assert_commande(est_renseigne_integer(m_p_section_mere->get_symetrie()),
                          " l option PARTIELLE ne doit etre d\xE9"
                          "finie que si l option SYMETRIE est activee",
                          erco);
      vok_assert_commande(!fille, " l option PARTIELLE doit preceder les sous zones", erco);
      m_zone_partielle = true;
    } else if (loc_est_type_zone(mot)) {
      fille = true;
      if (loc_fille_autorisee(mot_clef_zone(), mot))
        decoder_sous_zone(mot, erco);
      else
        vok_attribut_incorrect(mot, erco);
    } else if (mot == "FIN_") {
      // Only the prefix has been matched so far, so the full end word, such as "FIN_CONT", is
      // handed on for checking. For a hole the prefix alone is enough.
      if (mot_clef_zone() != "EVID") vok_controle_mot_fin("FIN_" + std::string(mot_clef_zone()));
      if (m_zone_partielle)
        vok_assert_commande(!est_renseigne_integer(get_forme_zone()),
                            "Il est interdit de symetriser une section typee", erco);
      // "PART" plays no role in this test: once the section has a symmetry, a typed shape is
      // refused in a complete zone too.
      if (est_renseigne_integer(m_p_section_mere->get_symetrie()))
        vok_assert_commande(!est_renseigne_integer(get_forme_zone()),
                            "Il est interdit de symetriser une section typee", erco);
      vok_assert_commande(
          titre, "TITRE non renseigne - la zone:" + std::string(sans_blancs_fin(get_nom_zone())), erco);
      // The checks above do not return, so this may run with an error pending; `traiter_zone` is
      // then relied on not to hand the zone to the kernel.
      decoder_fin_zone(erco);
      return;
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    if (erco) return;
  }
}

void vok_zone::decoder_sous_zone(std::string_view type_sous_zone, bool& erco) {
  std::string nom;
  // A name of 29 characters plus the "_E" given to the hole of a hollow shape makes 31, still
  // within the 32 of a stored name.
  and_lire_nom(nom, 29, erco);
  if (erco) return;
  // The daughter is already in the list when its block is read, so an error inside the block
  // leaves it there, partly filled.
  vok_zone* fille = creer_sous_zone(type_sous_zone, nom, erco);
  if (fille != nullptr) fille->decoder_zone(erco);
}

vok_zone* vok_zone::creer_sous_zone(std::string_view type_sous_zone, std::string_view nom_sous_zone,
                                    bool& erco) {
  // Counts the daughter as 1 and adds one for each zone from this one upwards; the walk ends at
  // the section, which is not a `vok_zone`. Under a first-level zone the depth is 2. A mother at
  // depth 99 may still have a daughter, while one at depth 100 gives 101 and is refused.
  int profondeur = 1;
  for (const vok_zone* z = this; z != nullptr; z = dynamic_cast<const vok_zone*>(z->m_p_zone_mere))
    ++profondeur;
  if (profondeur > profondeur_max_zones) {
    vok_erreur_commande(
        " Trop de niveaux de zones imbriquees : > " + vok_texte_entier(profondeur_max_zones), erco);
    return nullptr;
  }
  // Only sisters are compared here; a name repeated elsewhere in the tree is found by
  // `ajout_zone_recursif`.
  if (vok_pointeur_zone(m_les_zones, nom_sous_zone) != nullptr) {
    vok_erreur_commande(" Cette zone existe deja ", erco);
    return nullptr;
  }
  std::shared_ptr<vok_zone> fille = loc_nouvelle_zone(type_sous_zone);
  if (fille == nullptr) vok_attribut_incorrect(type_sous_zone, erco);
  // Also catches an error already set on entry, so nothing is appended in that case.
  if (erco) return nullptr;
  vok_zone_generalisee_pointeur element;
  element.pt_zone = fille;
  // The list has to share ownership, because the local pointer ends with this function while the
  // caller goes on using the raw pointer returned.
  m_les_zones.ajouter(element);
  // Done after all the refusals, so a rejected daughter uses up no kernel number. The section
  // pointer is passed down unchanged, and this zone becomes the mother.
  vok_initialiser_zone_gene(*fille, nom_sous_zone, m_p_section_mere, this);
  return fille.get();
}

void vok_zone::decoder_fin_zone(bool& erco) {
  // A bar zone laid out automatically (modes 2 to 9) needs no point of its own.
  const auto* ferraillage = dynamic_cast<const vok_ferraillage*>(this);
  const bool points_requis = ferraillage == nullptr || ferraillage->m_type_ferraillage == 1;
  if (points_requis && m_les_points_zone.nombre() == 0) {
    vok_erreur_commande(
        " Aucun point n est d\xE9"
        "fini ",
        erco);
    return;
  }
  traiter_zone(erco);
}

void vok_zone::decoder_materiau(bool& erco) {
  if (mot_clef_zone() == "EVID" || mot_clef_zone() == "GAIN") {
    vok_attribut_incorrect("Materiau", erco);
    return;
  }
  and_lire_deb_nom(m_nom_materiau_zone, 32, erco);
  if (erco) return;
  m_numero_materiau_zn8 = vok_get_materiau_numero_zn8(m_nom_materiau_zone);
  // An unknown name must stop here, before its type is looked up below.
  if (!est_renseigne_integer(m_numero_materiau_zn8)) {
    vok_erreur_commande(
        " Materiau non d\xE9"
        "fini :" +
            m_nom_materiau_zone,
        erco);
    return;
  }
  std::string message;
  const bool autorise =
      loc_type_materiau_autorise(mot_clef_zone(), vok_type_materiau(m_nom_materiau_zone), message);
  vok_assert_commande(autorise, message, erco);
}

void vok_zone::decoder_aire(bool& erco) {
  auto* precontrainte = vok_zone_du_genre<vok_precontrainte>(*this, "Aire", erco);
  if (precontrainte == nullptr) return;
  double aire = vok_nr_double;
  and_lire_reel_d(aire, erco);
  if (erco) return;
  // Holds the value as read, in mm2, until the checks pass; after an error it stays unconverted.
  precontrainte->m_aire_precontrainte = aire;
  // Up to a square metre (mm2) a tendon.
  if (aire > 1.0) vok_assert_intervalle(aire, 1, 1000000, "AIRE", erco);
  if (erco) return;
  if (aire > 1.0) {
    // From mm2 to m2: 150 becomes 0.00015. Exactly 1 mm2 is refused by the branch below.
    precontrainte->m_aire_precontrainte = aire / 1000000.0;
    m_matiere_zone_zn8 = precontrainte->m_aire_precontrainte;
  } else {
    vok_erreur_commande(" Attribut aire incorrect : <=1 mm2 ", erco);
  }
}

void vok_zone::decoder_dimensionnable(bool& erco) {
  std::string mot;
  and_lire_deb_nom(mot, 4, erco);
  if (erco) return;
  // Words come as four characters, hence the trailing blank in both comparisons.
  const bool oui = mot == "OUI ";
  if (!oui && mot != "NON ") vok_attribut_incorrect(mot, erco);
  if (erco) return;
  if (auto* ferraillage = vok_zone_du_genre<vok_ferraillage>(*this, "Dimensionnable", erco))
    ferraillage->m_dimensionnable = oui;
}

void vok_zone::decoder_diametre(bool& erco) {
  and_lire_reel_d(m_diametre_zone, erco);
  if (erco) return;
  if (m_diametre_zone <= 0.0) vok_erreur_commande(" Attribut diametre incorrect : <=0 ", erco);
  if (erco) return;
  const std::string_view genre = mot_clef_zone();
  // Keeps the value as read, because `m_diametre_zone` is overwritten in metres below for ducts
  // and bars.
  const double d = m_diametre_zone;
  // A hole spans no more than the coordinates do; the diameter of bars and ducts is
  // written in whole millimetres, which must stay within the integers.
  if (genre == "EVID")
    vok_assert_commande(d <= 2.0 * vok_coordonnee_max, " Attribut diametre incorrect : > 20000000 m",
                        erco);
  else if (genre == "GAIN" || genre == "FERR")
    vok_assert_commande(d <= 2.0e9, " Attribut diametre incorrect : > 2000000000 mm", erco);
  if (erco) return;
  if (genre == "EVID") {
    m_matiere_zone_zn8 = 0.0;
    // A hole's diameter is already in metres and is not divided. This area uses the double
    // precision pi, whereas ducts and bars use the single precision one, so exchanging them shifts
    // results by about 3 parts in 100 million.
    m_encombrement_zone_zn8 = vok_pi_double * d * d / 4.0;
  } else if (genre == "GAIN") {
    vok_assert_commande(d > 1.0, "Diametre < 1mm", erco);
    m_diametre_zone = d / 1000.0;
    m_matiere_zone_zn8 = 0.0;
    // Ducts count as encumbrance without matter: 80 mm gives 0.08 m and about 0.005027 m2.
    m_encombrement_zone_zn8 = pi_simple * m_diametre_zone * m_diametre_zone / 4.0;
  } else if (genre == "FERR") {
    m_diametre_zone = d / 1000.0;
    // Bars are the reverse, matter without encumbrance: 20 mm gives 0.02 m and about 0.000314 m2.
    m_matiere_zone_zn8 = pi_simple * m_diametre_zone * m_diametre_zone / 4.0;
    m_encombrement_zone_zn8 = 0.0;
  } else {
    vok_attribut_incorrect("Diametre", erco);
  }
}

void vok_zone::ajout_zone_recursif(zal_vector& liste_zones, bool& erco) {
  for (int i = 1; i <= m_les_zones.nombre(); ++i) {
    vok_zone* fille = vok_cp_zone(m_les_zones.consulter(i));
    if (fille == nullptr) continue;
    // The lookup must precede the append, or each zone would find itself. It covers whatever the
    // caller's list already holds, so passing one list through several trees extends the check
    // across them.
    vok_assert_commande(vok_pointeur_zone(liste_zones, fille->get_nom_zone()) == nullptr,
                        "Nom de zone repete : " + fille->get_nom_zone(), erco);
    liste_zones.ajouter(m_les_zones.consulter(i));
    // The walk goes on after a repeated name. If this zone holds B and D, and B holds C, the list
    // receives B, C, D; this zone itself is not added.
    fille->ajout_zone_recursif(liste_zones, erco);
  }
}
