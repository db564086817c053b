// The typed shapes of a contour: rectangle, hollow rectangle, circle, tube, T, T with
// cantilevers, symmetric and non-symmetric I (the box girder has its own file).
//
// Every outline is written counterclockwise in the section's axes (y to the right, z
// upwards). The rectangle, the circle and the tube are centred on the origin; the other
// shapes hang from their top, at z = 0. All dimensions are in metres.
#include "section/vok_gestion_zone_contour_type.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "driver/vok_erreurs.h"
#include "reader/and_lire.h"

namespace {

// Two corners closer than this coincide (0.001 m, held in single precision).
constexpr double tolerance_forme = double(0.001f);
// The most points of a circle: every point is checked against every point of the
// section, so a huge count would hold the run for minutes.
constexpr int nombre_points_cercle_max = 1000;

using decodeur_forme = void (vok_zone::*)(bool&);

// One row of the dispatch table: the word read from the input, the number stored on the zone once
// the shape is built, and the member function that reads the block and emits the points.
struct forme_typee {
  std::string_view mot;  // four characters, blank-padded
  // Stored by decoder_forme_typee after a successful decode. A set value also marks the zone as
  // already shaped, so a second typed shape is refused.
  int code;
  decodeur_forme decodeur;
};

// Words are compared over their full length, blanks included, so "TE  " and "TE_E" stay apart and
// the order of the rows has no effect. A new shape needs a row here with a word and a code of its
// own.
constexpr forme_typee formes_typees[] = {
    {"RECT", 1, &vok_zone::decoder_zone_rectangle},
    {"REC_", 2, &vok_zone::decoder_zone_rectangle_evide},
    {"CIRC", 3, &vok_zone::decoder_zone_circulaire},
    {"TUBE", 4, &vok_zone::decoder_zone_tube},
    {"TE  ", 5, &vok_zone::decoder_zone_en_te},
    {"TE_E", 6, &vok_zone::decoder_zone_te_encorbellement},
    {"I_SY", 7, &vok_zone::decoder_zone_en_i},
    {"I_NO", 8, &vok_zone::decoder_zone_en_i_non_symetrique},
    {"CAIS", 9, &vok_zone::decoder_zone_caisson},
};

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed. Null means the word names no typed shape.
const forme_typee* loc_forme_typee(std::string_view mot) {
  for (const forme_typee& forme : formes_typees)
    if (forme.mot == mot) return &forme;
  return nullptr;
}

// True when `mot` is one of the blank-separated four-character words of `mots`.
bool loc_parmi(std::string_view mots, std::string_view mot) {
  // Steps over four characters and one blank. "EP_I E_IN" has 9 characters: i = 0 and i = 5 are
  // compared (5 + 4 = 9 still fits), then i = 10 ends the loop. A word of another length inside
  // `mots` would shift all those after it.
  for (std::size_t i = 0; i + 4 <= mots.size(); i += 5)
    if (mots.substr(i, 4) == mot) return true;
  return false;
}

// The shapes that describe the outline of a contour or a hole: a zone of another kind
// refuses the shape, named by `mot`.
bool loc_contour_ou_evidement_accepte(const vok_zone& zone, std::string_view mot, bool& erco) {
  if (dynamic_cast<const vok_contour*>(&zone) == nullptr &&
      dynamic_cast<const vok_evidement*>(&zone) == nullptr)
    vok_attribut_incorrect(mot, erco);
  // An error already set on entry also gives false, so the caller leaves before reading its block.
  return !erco;
}

// The circle of `nombre` points and diameter `diametre` centred on the origin, from the
// positive y axis counterclockwise, numbered from the generated-point counter. Each point
// goes through the duplicate check and is appended even when the check reports.
void loc_emettre_cercle(vok_zone& zone, double diametre, int nombre, bool& erco) {
  // This first draw gives the number from which creer_points_arc counts. It has to come before the
  // call.
  int premier = 0;
  zone.m_p_section_mere->inc_numero_courant_point_zone_type(premier);
  zone.creer_points_arc(diametre, 0.0, 0.0, vok_nr_double, vok_nr_double, nombre, premier, erco);
  // Advances the counter for the remaining points and discards the values: 25 points take 1 draw
  // above and 24 here. The loop starts at 2 because `premier` already used one.
  for (int k = 2; k <= nombre; ++k) {
    int numero = 0;
    zone.m_p_section_mere->inc_numero_courant_point_zone_type(numero);
  }
}

}  // namespace

// Reads keyword and value pairs until FIN_, writing each value through to the caller's local. The
// locals must arrive holding the not-set value: repetition is checked against it here, and the
// callers use it afterwards to find missing dimensions. False means that reading stopped on an
// error and the values must not be used.
bool vok_lire_bloc_forme(std::initializer_list<vok_dimension_forme> dimensions, int* nombre,
                         bool& erco) {
  for (;;) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return false;
    // The one successful exit. It does not check that the required dimensions were given; each
    // decoder does that itself, since the optional ones differ from shape to shape.
    if (mot == "FIN_") return true;
    const auto dimension =
        std::find_if(dimensions.begin(), dimensions.end(),
                     [&](const vok_dimension_forme& d) { return loc_parmi(d.mots, mot); });
    // The circle and the tube pass a pointer for the point count. For the other shapes `nombre` is
    // null, so NOMB matches no dimension and is refused as an unknown word.
    if (nombre != nullptr && mot == "NOMB") {
      // The repetition check must precede the read, which overwrites the not-set value it looks
      // at.
      vok_non_repetition_integer(mot, *nombre, erco);
      if (!erco) and_lire_entier(*nombre, erco);
      // The bound is strict: 11 is the smallest count accepted, and the upper limit of 1000 is
      // itself allowed.
      if (!erco) vok_assert_commande(*nombre > 10, "Attribut nombre incorrecte : <10", erco);
      if (!erco)
        vok_assert_commande(
            *nombre <= nombre_points_cercle_max,
            "Attribut nombre incorrecte : >" + vok_texte_entier(nombre_points_cercle_max), erco);
    } else if (dimension != dimensions.end()) {
      // Several spellings can share one variable, so giving the same dimension under two of its
      // names counts as a repetition, just like the same word twice.
      vok_non_repetition_double(mot, dimension->valeur, erco);
      if (!erco) and_lire_reel_d(dimension->valeur, erco);
      // A cross-fall must lie strictly between -25 and 25; any other dimension must be above 0. An
      // explicit 0 is therefore refused even for an optional haunch, which has to be left out
      // instead.
      const double v = dimension->valeur;
      if (!erco)
        vok_assert_commande(
            dimension->controle == vok_controle_dimension::devers ? -25.0 < v && v < 25.0 : v > 0.0,
            dimension->message, erco);
      if (!erco) vok_assert_coordonnee(v, sans_blancs_fin(mot), erco);
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    // Stops at the first error, leaving the rest of the block unread.
    if (erco) return false;
  }
}

// Stricter than loc_contour_ou_evidement_accepte: a hole is refused as well. It guards the shapes
// that may only be an outer outline. `mot` is the word reported, and an error set earlier also
// gives false.
bool vok_contour_accepte(const vok_zone& zone, std::string_view mot, bool& erco) {
  if (dynamic_cast<const vok_contour*>(&zone) == nullptr) vok_attribut_incorrect(mot, erco);
  return !erco;
}

// Haunches need both a height and a width, or neither. True means both are present and no error is
// set, so callers run their fit checks on real numbers. False covers both "no haunches" and
// "error", which callers tell apart by testing `erco` afterwards.
bool vok_joues_donnees(double hj, double lj, bool& erco) {
  // A width alone counts as a request for haunches only while no error is set; after an earlier
  // error it is passed over, which spares a second message.
  if (!vok_donne(hj) && !(vok_donne(lj) && !erco)) return false;
  vok_assert_commande(vok_donne(hj), "Attribut hauteur joue non renseignee", erco);
  vok_assert_commande(vok_donne(lj), "Attribut largeur joue non renseignee", erco);
  return !erco;
}

// Appends one vertex to the zone. Points make up the outline in the order of the calls, so callers
// must go round the shape in sequence. Unlike the circle's points, these pass no duplicate check
// here, which is why the decoders themselves avoid emitting the same corner twice.
void vok_emettre_point_forme(vok_zone& zone, double y, double z) {
  vok_point point;
  point.m_y = y;
  point.m_z = z;
  // Two separate counters are used: this one writes the point's number straight into it, while the
  // zn8 number is advanced and then read back. Both must be set before the point is appended.
  zone.m_p_section_mere->inc_numero_courant_point_zone_type(point.m_numero_point);
  zone.m_p_section_mere->inc_numero_courant_point_section_zn8();
  point.m_numero_point_zn8 = zone.m_p_section_mere->get_numero_courant_point_section_zn8();
  zone.m_les_points_zone.ajouter(point);
  zone.m_p_section_mere->noter_point_section(point.m_numero_point, point.m_y, point.m_z);
}

// Creates the empty hole belonging to an outline. The caller then emits its points and calls
// traiter_zone on it, in that order, and does not free it.
vok_zone* vok_creer_evidement_forme(vok_zone& zone, bool& erco) {
  // Callers emit the outer outline first. If that reported an error, as the circle's duplicate
  // check can, no hole is created and the null result makes the decoder return.
  if (erco) return nullptr;
  // Trailing blanks are removed so that the suffix follows the name directly. The result is cut to
  // 32 characters, so a name of up to 30 keeps the whole "_E".
  const std::string nom = std::string(sans_blancs_fin(zone.get_nom_zone())) + "_E";
  return zone.creer_sous_zone("EVID", nom.substr(0, 32), erco);
}

bool vok_zone::est_forme_typee(std::string_view mot) { return loc_forme_typee(mot) != nullptr; }

// Finds the row for `mot`, refuses a zone that already has a shape, then runs the row's decoder on
// this zone. Callers must first check the word with est_forme_typee, because an unknown one is
// treated here as a program error and not as an input error.
void vok_zone::decoder_forme_typee(std::string_view mot, bool& erco) {
  const forme_typee* forme = loc_forme_typee(mot);
  vok_assert(forme != nullptr, "VOK_Decoder_forme_typee : Cas impossible");
  vok_assert_commande(!est_renseigne_integer(get_forme_zone()),
                      "Il est interdit de redefinir une forme typee", erco);
  // Returning before the dispatch keeps a refused second shape from adding its points to the first
  // one's outline.
  if (erco) return;
  (this->*forme->decodeur)(erco);
  // Stored last, and only on success. While a decoder runs, and so while its hole is being
  // processed, the outer zone's shape is still not set.
  if (!erco) set_forme_zone(forme->code);
}

// Four corners centred on the origin, starting at the top right. HAUT 0.6 and LARG 0.3 give y =
// ±0.15 and z = ±0.3.
void vok_zone::decoder_zone_rectangle(bool& erco) {
  if (!loc_contour_ou_evidement_accepte(*this, "RECTANGLE", erco)) return;
  double h = vok_nr_double, l = vok_nr_double;
  if (!vok_lire_bloc_forme({{"HAUT", h, "Attribut hauteur incorrect : <=0"},
                            {"LARG", l, "Attribut largeur incorrect : <=0"}},
                           nullptr, erco))
    return;
  vok_assert_renseigne_double(h, "HAUT", erco);
  vok_assert_renseigne_double(l, "LARG", erco);
  // Leaves before any arithmetic, since a missing dimension still holds the not-set value.
  if (erco) return;
  vok_emettre_point_forme(*this, l / 2, h / 2);
  vok_emettre_point_forme(*this, -l / 2, h / 2);
  vok_emettre_point_forme(*this, -l / 2, -h / 2);
  vok_emettre_point_forme(*this, l / 2, -h / 2);
}

// Emits the outer rectangle with its top at z = 0, then a hole as a second zone: four corners, or
// eight when haunches cut them off.
void vok_zone::decoder_zone_rectangle_evide(bool& erco) {
  if (!loc_contour_ou_evidement_accepte(*this, "RECTANGLE", erco)) return;
  double h = vok_nr_double, l = vok_nr_double, es = vok_nr_double, ei = vok_nr_double;
  double el = vok_nr_double, hg = vok_nr_double, lg = vok_nr_double;
  if (!vok_lire_bloc_forme({{"HAUT", h, "Attribut hauteur incorrect : <=0"},
                            {"LARG", l, "Attribut largeur incorrect : <=0"},
                            {"EP_S EP_E E_SU E_EX", es, "Attribut epaisseur sup incorrect : <=0"},
                            {"EP_I E_IN", ei, "Attribut epaisseur inf incorrect : <=0"},
                            {"EP_L", el, "Attribut epaisseur laterale incorrect : <=0"},
                            {"H_GO", hg, "Attribut hauteur gousset incorrect : <=0"},
                            {"L_GO", lg, "Attribut largeur gousset incorrect : <=0"}},
                           nullptr, erco))
    return;
  vok_assert_renseigne_double(h, "HAUT", erco);
  vok_assert_renseigne_double(l, "LARG", erco);
  vok_assert_renseigne_double(es, "EP_S", erco);
  vok_assert_renseigne_double(ei, "EP_I", erco);
  vok_assert_renseigne_double(el, "EP_L", erco);
  // Either haunch dimension makes the other one required, so past the checks `goussets` means both
  // are usable.
  const bool goussets = vok_donne(lg) || vok_donne(hg);
  if (goussets) {
    vok_assert_renseigne_double(lg, "L_GO", erco);
    vok_assert_renseigne_double(hg, "H_GO", erco);
  }
  if (erco) return;
  // Strict, so that the cell keeps some height: slabs of 0.2 and 0.2 in a height of 0.4 are
  // refused.
  vok_assert_commande(es + ei < h, "Epaisseurs superieures \xE0  la hauteur", erco);
  vok_assert_commande(2 * el < l, "Epaisseurs superieures \xE0 la largeur", erco);
  if (goussets) {
    // The haunch height counts twice, for the top and bottom corners. The strict bounds keep a
    // length of straight side between two haunches, so no two of the eight points coincide.
    vok_assert_commande(es + ei + 2 * hg < h, "Epaisseurs superieures \xE0 la hauteur", erco);
    vok_assert_commande(2 * (lg + el) < l, "Epaisseurs superieures \xE0 la largeur", erco);
  }
  if (erco) return;

  vok_emettre_point_forme(*this, l / 2, 0.0);
  vok_emettre_point_forme(*this, -l / 2, 0.0);
  vok_emettre_point_forme(*this, -l / 2, -h);
  vok_emettre_point_forme(*this, l / 2, -h);
  vok_zone* trou = vok_creer_evidement_forme(*this, erco);
  if (trou == nullptr) return;
  const double y = l / 2 - el;  // the inner faces of the side walls
  if (goussets) {
    // With LARG 1, EP_L 0.2 and L_GO 0.1, y is 0.3 and the haunch ends at 0.2. With HAUT 1, EP_S
    // 0.2, EP_I 0.15 and H_GO 0.1, the upper haunches run from z = -0.3 to -0.2 and the lower ones
    // from -0.75 to -0.85.
    vok_emettre_point_forme(*trou, y, -es - hg);
    vok_emettre_point_forme(*trou, y - lg, -es);
    vok_emettre_point_forme(*trou, lg - y, -es);
    vok_emettre_point_forme(*trou, -y, -es - hg);
    vok_emettre_point_forme(*trou, -y, ei - h + hg);
    vok_emettre_point_forme(*trou, lg - y, ei - h);
    vok_emettre_point_forme(*trou, y - lg, ei - h);
    vok_emettre_point_forme(*trou, y, ei - h + hg);
  } else {
    vok_emettre_point_forme(*trou, y, -es);
    vok_emettre_point_forme(*trou, -y, -es);
    vok_emettre_point_forme(*trou, -y, ei - h);
    vok_emettre_point_forme(*trou, y, ei - h);
  }
  // Comes after the last point, so that the hole is processed with its whole outline in place.
  trou->traiter_zone(erco);
}

// Approximates the circle by a polygon of `n` points and also records the diameter and centre on
// the zone.
void vok_zone::decoder_zone_circulaire(bool& erco) {
  if (!loc_contour_ou_evidement_accepte(*this, "CIRCULAIRE", erco)) return;
  double d = vok_nr_double;
  int n = vok_nr_integer;
  if (!vok_lire_bloc_forme({{"DIAM", d, "Attribut hauteur incorrect : <0"}}, &n, erco)) return;
  vok_assert_renseigne_double(d, "DIAMETRE", erco);
  if (erco) return;
  // The count is optional; 25 replaces it only once reading and checking have succeeded.
  if (!est_renseigne_integer(n)) n = 25;
  m_diametre_zone = d;
  m_y_centre_cercle = 0.0;
  m_z_centre_cercle = 0.0;
  loc_emettre_cercle(*this, d, n, erco);
}

// Builds two concentric polygons: the outer circle on this zone, and one of diameter d - 2e on a
// hole.
void vok_zone::decoder_zone_tube(bool& erco) {
  if (!vok_contour_accepte(*this, "TUBE", erco)) return;
  double d = vok_nr_double, e = vok_nr_double;
  int n = vok_nr_integer;
  if (!vok_lire_bloc_forme({{"DIAM", d, "Attribut hauteur incorrect : <0"},
                            {"EPAI", e, "Attribut epaisseur incorrecte : <0"}},
                           &n, erco))
    return;
  vok_assert_renseigne_double(d, "DIAMETRE", erco);
  vok_assert_renseigne_double(e, "EPAISSEUR", erco);
  if (erco) return;
  // The wall must be thinner than the radius, which keeps the hole's diameter above 0: a diameter
  // of 1 with a wall of 0.1 leaves 0.8, while a wall of 0.5 is refused.
  vok_assert_commande(d / 2 > e, "Attribut epaisseur incorrecte : > rayon ", erco);
  if (erco) return;
  if (!est_renseigne_integer(n)) n = 25;
  m_diametre_zone = d;
  m_y_centre_cercle = 0.0;
  m_z_centre_cercle = 0.0;
  loc_emettre_cercle(*this, d, n, erco);
  vok_zone* trou = vok_creer_evidement_forme(*this, erco);
  if (trou == nullptr) return;
  // Uses the same count as the outer circle, so the vertices of both rings lie at the same angles.
  loc_emettre_cercle(*trou, d - 2 * e, n, erco);
  trou->m_diametre_zone = d - 2 * e;
  trou->m_y_centre_cercle = 0.0;
  trou->m_z_centre_cercle = 0.0;
  trou->traiter_zone(erco);
}

void vok_zone::decoder_zone_en_te(bool& erco) {
  if (!vok_contour_accepte(*this, "TE", erco)) return;
  double ht = vok_nr_double, lt = vok_nr_double, ha = vok_nr_double, la = vok_nr_double;
  if (!vok_lire_bloc_forme({{"H_TO", ht, "Attribut hauteur totale incorrecte : <=0"},
                            {"L_TO", lt, "Attribut largeur totale incorrecte : <=0"},
                            {"H_AM", ha, "Attribut hauteur ame incorrecte : <=0"},
                            {"L_AM", la, "Attribut largeur ame incorrecte : <=0"}},
                           nullptr, erco))
    return;
  vok_assert_renseigne_double(ht, "H_TOTALE", erco);
  vok_assert_renseigne_double(lt, "L_TOTALE", erco);
  vok_assert_renseigne_double(ha, "H_AME", erco);
  vok_assert_renseigne_double(la, "L_AME", erco);
  if (erco) return;
  // Both bounds are strict: the flange must overhang the web, and the web must leave some height
  // for the flange.
  vok_assert_commande(la < lt, "Attribut largeur ame >= largeur totale", erco);
  vok_assert_commande(ha < ht, "Attribut hauteur ame >= hauteur totale", erco);
  if (erco) return;
  // H_TO 1 and H_AM 0.8 give -0.2, a flange 0.2 thick.
  const double table = ha - ht;  // the underside of the flange
  vok_emettre_point_forme(*this, -lt / 2, 0.0);
  vok_emettre_point_forme(*this, -lt / 2, table);
  vok_emettre_point_forme(*this, -la / 2, table);
  vok_emettre_point_forme(*this, -la / 2, -ht);
  vok_emettre_point_forme(*this, la / 2, -ht);
  vok_emettre_point_forme(*this, la / 2, table);
  vok_emettre_point_forme(*this, lt / 2, table);
  vok_emettre_point_forme(*this, lt / 2, 0.0);
}

// A T whose flange underside slopes from H_EX at the tip to H_OR at the web, with an optional
// haunch that narrows the web below the root.
void vok_zone::decoder_zone_te_encorbellement(bool& erco) {
  if (!vok_contour_accepte(*this, "TE_ENCORBELLEMENT", erco)) return;
  double ht = vok_nr_double, lt = vok_nr_double, le = vok_nr_double, hx = vok_nr_double;
  double ho = vok_nr_double, hj = vok_nr_double, lj = vok_nr_double;
  if (!vok_lire_bloc_forme({{"H_TO", ht, "Attribut hauteur totale incorrecte : <=0"},
                            {"L_TO", lt, "Attribut largeur totale incorrecte : <=0"},
                            {"L_EN", le, "Attribut largeur encorbellement incorrecte : <=0"},
                            {"H_EX", hx, "Attribut hauteur extremite encorbellement incorrecte : <=0"},
                            {"H_OR", ho, "Attribut hauteur origine encorbellement incorrecte : <=0"},
                            {"H_JO", hj, "Attribut hauteur bandeau incorrecte : <=0"},
                            {"L_JO", lj, "Attribut largeur joue incorrecte : <=0"}},
                           nullptr, erco))
    return;
  vok_assert_renseigne_double(ht, "H_TOTALE", erco);
  vok_assert_renseigne_double(lt, "L_TOTALE", erco);
  vok_assert_renseigne_double(le, "L_ENCORBELLEMENT", erco);
  vok_assert_renseigne_double(hx, "H_EXTREMITE_ENCORBELLEMENT", erco);
  vok_assert_renseigne_double(ho, "H_ORIGINE_ENCORBELLEMENT", erco);
  if (erco) return;
  vok_assert_commande(hx < ht, "Attribut hauteur extremite > hauteur totale", erco);
  // Strict, so that the half-width w computed below stays above 0.
  vok_assert_commande(2 * le < lt, "Attribut largeur encorbellement >  largeur totale /2", erco);
  // Equality is allowed: the cantilever root may reach the bottom face, a case the emission below
  // handles separately.
  vok_assert_commande(ho <= ht, "Attribut hauteur origine > hauteur totale", erco);
  vok_assert_commande(hx <= ho, "Attribut hauteur origine < hauteur extremite", erco);
  if (vok_joues_donnees(hj, lj, erco)) {
    vok_assert_commande(hj + ho <= ht, "Attribut hauteur origine + hauteur joue > hauteur totale", erco);
    vok_assert_commande(lj + le <= lt / 2, "Attribut largeurs joue + encobellement> largeur totale/2",
                        erco);
  }
  if (erco) return;

  // L_TO 2 and L_EN 0.7 give w = 0.3; a haunch with L_JO 0.1 then brings the web in to 0.2.
  const double w = lt / 2 - le;  // the web's half-width at the cantilever roots
  vok_emettre_point_forme(*this, -lt / 2, 0.0);
  vok_emettre_point_forme(*this, -lt / 2, -hx);
  vok_emettre_point_forme(*this, -w, -ho);
  // Testing the width alone is enough: a haunch with just one of its two dimensions has already
  // ended in an error above.
  if (!vok_donne(lj)) {
    // When the root is at the bottom face, the points at -ho already are the bottom corners, and
    // emitting them again at -ht would give coincident points.
    if (std::abs(ho - ht) > tolerance_forme) {
      vok_emettre_point_forme(*this, -w, -ht);
      vok_emettre_point_forme(*this, w, -ht);
    }
  } else {
    vok_emettre_point_forme(*this, lj - w, -ho - hj);
    // The same test for the haunch: if it ends at the bottom face, its two end points close the
    // bottom and the corners at -ht are skipped.
    if (std::abs(ho + hj - ht) > tolerance_forme) {
      vok_emettre_point_forme(*this, lj - w, -ht);
      vok_emettre_point_forme(*this, w - lj, -ht);
    }
    vok_emettre_point_forme(*this, w - lj, -ho - hj);
  }
  vok_emettre_point_forme(*this, w, -ho);
  vok_emettre_point_forme(*this, lt / 2, -hx);
  vok_emettre_point_forme(*this, lt / 2, 0.0);
}

namespace {

// The outline of an I of total height `ht` and web width `la`, with its top flange
// (width `lts`, thickness `hfs`, haunches `hjs` high and, when `avec_joues`, `ljs` wide)
// and its bottom flange (the same with `i`); a haunch height of 0 gives square flanges.
void loc_emettre_i(vok_zone& zone, double ht, double la, double lts, double hfs, double hjs, double ljs,
                   double lti, double hfi, double hji, double lji, bool avec_joues) {
  // The web runs from zs down to zi, so callers must ensure that flanges and haunches together
  // stay below `ht`. With ht 1, hfs 0.15, hjs 0.05, hfi 0.2 and hji 0.05, zs is -0.2 and zi is
  // -0.75.
  const double zs = -hfs - hjs;      // the web's top end, under the top haunch
  const double zi = hfi + hji - ht;  // the web's bottom end, over the bottom haunch
  vok_emettre_point_forme(zone, -lts / 2, 0.0);
  vok_emettre_point_forme(zone, -lts / 2, -hfs);
  // Haunches bring the outline from 12 points to 16. When `avec_joues` is false the widths are not
  // read and may be not set; a haunch height above 0 then slopes the flange's underside all the
  // way from its edge to the web.
  if (avec_joues) vok_emettre_point_forme(zone, -la / 2 - ljs, -hfs);
  vok_emettre_point_forme(zone, -la / 2, zs);
  vok_emettre_point_forme(zone, -la / 2, zi);
  if (avec_joues) vok_emettre_point_forme(zone, -la / 2 - lji, hfi - ht);
  vok_emettre_point_forme(zone, -lti / 2, hfi - ht);
  vok_emettre_point_forme(zone, -lti / 2, -ht);
  vok_emettre_point_forme(zone, lti / 2, -ht);
  vok_emettre_point_forme(zone, lti / 2, hfi - ht);
  if (avec_joues) vok_emettre_point_forme(zone, la / 2 + lji, hfi - ht);
  vok_emettre_point_forme(zone, la / 2, zi);
  vok_emettre_point_forme(zone, la / 2, zs);
  if (avec_joues) vok_emettre_point_forme(zone, la / 2 + ljs, -hfs);
  vok_emettre_point_forme(zone, lts / 2, -hfs);
  vok_emettre_point_forme(zone, lts / 2, 0.0);
}

}  // namespace

void vok_zone::decoder_zone_en_i(bool& erco) {
  if (!vok_contour_accepte(*this, "IG", erco)) return;
  double ht = vok_nr_double, lt = vok_nr_double, hf = vok_nr_double, la = vok_nr_double;
  double hj = vok_nr_double, lj = vok_nr_double;
  if (!vok_lire_bloc_forme({{"H_TO", ht, "Attribut hauteur totale incorrecte : <=0"},
                            {"L_TO", lt, "Attribut largeur totale incorrecte : <=0"},
                            {"H_TA", hf, "Attribut hauteur table incorrecte : <=0"},
                            {"L_AM", la, "Attribut largeur ame incorrecte : <=0"},
                            {"H_JO", hj, "Attribut hauteur joue incorrecte : <=0"},
                            {"L_JO", lj, "Attribut largeur joue incorrecte : <=0"}},
                           nullptr, erco))
    return;
  vok_assert_renseigne_double(ht, "H_TOTALE", erco);
  vok_assert_renseigne_double(lt, "L_TOTALE", erco);
  vok_assert_renseigne_double(hf, "H_TABLE", erco);
  vok_assert_renseigne_double(la, "L_AME", erco);
  if (erco) return;
  vok_assert_commande(la < lt, "Attribut largeur ame >= largeur totale", erco);
  // A haunch height may stand alone, but a width requires a height. This is looser than
  // vok_joues_donnees, which wants both.
  if (!vok_donne(hj)) {
    vok_assert_commande(!vok_donne(lj), "Attribut largeur joue interdit si hauteur joue non renseignee",
                        erco);
    vok_assert_commande(2 * hf < ht, "Attribut 2*hauteur table >= hauteur totale", erco);
  } else {
    // Both flanges and both haunches must fit in the height: one flange and one haunch
    // fitting would let the web's ends cross and the outline fold over itself.
    vok_assert_commande(2 * (hf + hj) < ht, "Attribut hauteur table +joue >= hauteur totale", erco);
    if (vok_donne(lj))
      vok_assert_commande(la + 2 * lj <= lt, "Attribut largeur ame + 2*l_joue >= largeur totale", erco);
  }
  if (erco) return;
  // loc_emettre_i does arithmetic with the height in every case, so a missing one must become 0
  // first. The width may stay not set, as the last argument then keeps it from being used.
  hj = vok_ou_zero(hj);
  loc_emettre_i(*this, ht, la, lt, hf, hj, lj, lt, hf, hj, lj, vok_donne(lj));
}

void vok_zone::decoder_zone_en_i_non_symetrique(bool& erco) {
  if (!vok_contour_accepte(*this, "IG", erco)) return;
  double ht = vok_nr_double, la = vok_nr_double, lts = vok_nr_double, lti = vok_nr_double;
  double hfs = vok_nr_double, hfi = vok_nr_double, hjs = vok_nr_double, hji = vok_nr_double;
  double ljs = vok_nr_double, lji = vok_nr_double;
  if (!vok_lire_bloc_forme({{"H_TO", ht, "Attribut hauteur totale incorrecte : <=0"},
                            {"L_AM", la, "Attribut largeur ame incorrecte : <=0"},
                            {"LT_S", lts, "Attribut largeur table incorrecte : <=0"},
                            {"LT_I", lti, "Attribut largeur table incorrecte : <=0"},
                            {"HT_S", hfs, "Attribut hauteur table incorrecte : <=0"},
                            {"HT_I", hfi, "Attribut hauteur table incorrecte : <=0"},
                            {"HJ_S", hjs, "Attribut hauteur joue incorrecte : <=0"},
                            {"HJ_I", hji, "Attribut hauteur joue incorrecte : <=0"},
                            {"LJ_S", ljs, "Attribut largeur joue incorrecte : <=0"},
                            {"LJ_I", lji, "Attribut largeur joue incorrecte : <=0"}},
                           nullptr, erco))
    return;
  vok_assert_renseigne_double(ht, "H_TOTALE", erco);
  vok_assert_renseigne_double(lts, "L_TABLE", erco);
  vok_assert_renseigne_double(hfs, "H_TABLE", erco);
  vok_assert_renseigne_double(la, "L_AME", erco);
  // The bottom flange is required too: without it the outline would take half the
  // not-set value as its half-width.
  vok_assert_renseigne_double(lti, "LT_I", erco);
  vok_assert_renseigne_double(hfi, "HT_I", erco);
  if (erco) return;
  vok_assert_commande(la < std::max(lts, lti), "Attribut largeur ame >= largeur totale", erco);
  if (!vok_donne(hjs)) {
    vok_assert_commande(!vok_donne(ljs), "Attribut largeur joue interdit si hauteur joue non renseignee",
                        erco);
    // With no haunches the two flanges alone must leave some web: 0.2 and 0.3 fit in a height of
    // 0.6 but not in 0.5.
    vok_assert_commande(hfs + hfi < ht, "Attribut hauteurs tables >= hauteur totale", erco);
  } else {
    vok_assert_commande(hfs + hfi + hjs + hji < ht, "Attribut hauteur table +joue >= hauteur totale",
                        erco);
    if (vok_donne(ljs)) {
      vok_assert_commande(la + 2 * ljs <= lts, "Attribut largeur ame + 2*l_joue >= largeur totale",
                          erco);
      vok_assert_commande(la + 2 * lji <= lti, "Attribut largeur ame + 2*l_joue >= largeur totale",
                          erco);
    }
  }
  if (erco) return;
  // The top haunch height decides for both flanges: when it is not given, both heights become 0
  // and the outline has square flanges.
  if (!vok_donne(hjs)) hjs = hji = 0.0;
  loc_emettre_i(*this, ht, la, lts, hfs, hjs, ljs, lti, hfi, hji, lji, vok_donne(ljs));
}
