// The geometry of a zone: the "POIN" block with its points, lines, arcs and circles,
// the "PROF" block of a steel frame, and the point generators.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "domain/vok_gestion_materiau.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilitaires.h"
#include "reader/and_lire.h"
#include "section/vok_gestion_zone.h"

namespace {

// Turns the keywords that describe a zone's geometry into numbered points and plates. Each decoder
// reads four-character words until one that starts with "FIN_", holding "not given" marks in its
// variables, and only then checks that the set is complete and calls a generator. The generators
// compute coordinates in metres and angles in radians, and hand their points to `ajouter_point`,
// which numbers them for the kernel, tests them for duplicates, stores them and records them in
// the section. Plates name their ends by point number, so the points of a frame must be in its
// list before its plates are read. Errors travel through `erco`, which callers test before going
// on.
constexpr double deux_pi = 6.283185307179586;
// The symmetry of a section numbers the image of point n as n + 9999. Entered numbers held within
// 1..9999 therefore stay apart from those of their images: 1 gives 10000 and 9999 gives 19998.
constexpr int numero_point_max = 9999;

// Reads the next word, which must be `attendu` (four characters, blank-padded); another
// word is refused as an incorrect keyword. True when it was `attendu`.
bool loc_lire_mot_attendu(std::string_view attendu, bool& erco) {
  std::string mot;
  and_lire_deb_nom(mot, 4, erco);
  if (erco) return false;
  if (mot != attendu) vok_attribut_incorrect(mot, erco);
  return !erco;
}

// A number given once in its block: a coordinate, a diameter or an angle, within the
// coordinates' bound.
void loc_lire_double(std::string_view mot_clef, double& valeur, bool& erco) {
  // The repetition test looks at the value held so far, so it must come before the read that
  // overwrites it. The caller has to start `valeur` at the "not given" mark, or the first
  // occurrence would pass for a repetition.
  vok_non_repetition_double(mot_clef, valeur, erco);
  if (!erco) and_lire_reel_d(valeur, erco);
  if (!erco) vok_assert_coordonnee(valeur, sans_blancs_fin(mot_clef), erco);
}

// A positive integer given once in its block; `message` when it is not positive.
void loc_lire_entier_positif(std::string_view mot_clef, int& valeur, std::string_view message,
                             bool& erco) {
  // As for the real numbers, the old value tells whether the keyword was already met; it must be
  // tested before being replaced.
  vok_non_repetition_integer(mot_clef, valeur, erco);
  if (!erco) and_lire_entier(valeur, erco);
  if (!erco) vok_assert_commande(valeur > 0, message, erco);
}

// The checks of the numbers of a generated set of points: the last number must stay at
// most 9999, also with a group of bars, whose diameter must then be known. The sums are
// made in 64 bits so that no pair of large integers can overflow.
void loc_controler_numeros(int nombre, int numero, int groupe, double diametre, bool& erco) {
  const std::string message = "numero genere trop grand > " + vok_texte_entier(numero_point_max);
  // The last number is numero + nombre - 1, hence the + 1 on the bound: 10 points from 9990 end at
  // 9999 and pass (10000 <= 10000), while 10 points from 9991 are refused.
  vok_assert_commande(static_cast<long long>(nombre) + numero <= numero_point_max + 1, message, erco);
  if (erco || !est_renseigne_integer(groupe)) return;
  // A group takes `groupe` consecutive runs of `nombre` numbers. With 3 bars per group, 4
  // positions and a first number of 1, the last number is 12 and the sum tested is 13.
  vok_assert_commande(numero + static_cast<long long>(groupe) * nombre <= numero_point_max + 1, message,
                      erco);
  // The members of a group are set one diameter apart, so their places cannot be computed while
  // the diameter is unset.
  vok_assert_commande(est_renseigne_double(diametre),
                      " Le diametre des aciers doit prec\xE9"
                      "der la d\xE9"
                      "finition des points",
                      erco);
}

// The refusal of a number of points that leaves no step between the first and the last.
void loc_controler_nombre_points(int nombre, bool& erco) {
  // The step is a length divided by nombre - 1. A single point would make that divisor zero in
  // `creer_nombre_points_sur_segment`, which receives nombre - 2 intermediate points.
  vok_assert_commande(nombre >= 2, "nombre points insuffisant : < 2", erco);
}

// Appends a bar of an automatic layout to `zone`. One at the place of another (within
// 1 mm) is a command error saying that the bars do not fit; false then.
bool loc_ajouter_barre(vok_zone& zone, const vok_point& barre, bool& erco) {
  // `ajouter_point` stores the point even when its check reports an error, so the refused bar is
  // already in the list when false comes back; the caller must stop there.
  zone.ajouter_point(barre, erco);
  if (erco) vok_refuser_barres_serrees(zone, erco);
  return !erco;
}

// Only the coordinates are filled. The point keeps its default number until the caller gives it
// one, which must happen before `ajouter_point` compares numbers.
vok_point loc_point(double y, double z) {
  vok_point point;
  point.m_y = y;
  point.m_z = z;
  return point;
}

}  // namespace

// The condition is the constant false: each call raises the refusal, and it is up to the caller to
// have established that the bars are too close.
void vok_refuser_barres_serrees(const vok_zone& zone, bool& erco) {
  vok_assert_commande(false,
                      " Les barres de la zone " + std::string(sans_blancs_fin(zone.get_nom_zone())) +
                          " ne tiennent pas : deux barres a moins de 1 mm l une de l autre",
                      erco);
}

// The blanks of the formatted number are removed so that it can be joined into the middle of a
// message.
std::string vok_texte_entier(int valeur) {
  return std::string(sans_blancs(vok_chaine_numerique_entier(valeur)));
}

// The point is taken by value, so the kernel number given here stays out of the caller's copy.
// That number comes from a counter shared by the whole section and is distinct from
// `m_numero_point`, the number the user knows.
void vok_zone::ajouter_point(vok_point point, bool& erco) {
  m_p_section_mere->inc_numero_courant_point_section_zn8();
  point.m_numero_point_zn8 = m_p_section_mere->get_numero_courant_point_section_zn8();
  // The check must come before the point enters the list and the section's record.
  // `controle_duplication_point` consults both, and a point already there would be found as its
  // own duplicate.
  controle_duplication_point(point, erco);
  m_les_points_zone.ajouter(point);
  m_p_section_mere->noter_point_section(point.m_numero_point, point.m_y, point.m_z);
}

// The list and the grid must be emptied together. The grid holds positions in the list and resumes
// from its own count, so a grid left full would skip the first points of the new list and return
// stale positions.
void vok_zone::vider_points() {
  m_les_points_zone.re_creer(get_nom_zone() + "m_les_points", vok_point{});
  m_grille_points.vider();
}

// Gives the 1-based list positions of the points worth comparing with `point`; the duplicate check
// then tests these instead of the whole list. Catching up from the grid's count relies on points
// being added at the end of the list, not inserted before those already noted.
std::vector<int> vok_zone::points_a_controler(const vok_point& point) {
  // Points are appended to the list in several places: the grid takes those appended
  // since it last looked, at the places where they then stand.
  for (int i = m_grille_points.nombre() + 1; i <= m_les_points_zone.nombre(); ++i) {
    const vok_point& q = m_les_points_zone.consulter<vok_point>(i);
    m_grille_points.noter(i, q.m_numero_point, q.m_y, q.m_z);
  }
  std::vector<int> indices;
  // When the grid cannot narrow the search, the positions 1 to n are returned, so that the caller
  // tests the whole list and misses no duplicate.
  if (!m_grille_points.candidats(point.m_numero_point, point.m_y, point.m_z, indices)) {
    indices.resize(static_cast<std::size_t>(m_les_points_zone.nombre()));
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i) + 1;
  }
  return indices;
}

void vok_zone::decoder_points(bool& erco) {
  int nombre = 0;
  for (;;) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    if (mot == "FIN_") {
      // Only the first four characters of the end word have been read so far; the full word tells
      // whether it closes this block or another one.
      vok_controle_mot_fin("FIN_POIN");
      vok_assert_commande(nombre > 0, " Aucun point n est defini", erco);
      return;
    }
    // Counts the definitions, not the points they make: a line of ten points adds one. The count
    // only serves to refuse an empty block.
    if (mot == "NUME" || mot == "POIN" || mot == "DROI" || mot == "ARC " || mot == "CERC") ++nombre;
    if (mot == "NUME") {
      decoder_point(erco, false);
    } else if (mot == "POIN") {
      decoder_point(erco, true);
    } else if (mot == "DROI") {
      decoder_droite(erco);
    } else if (mot == "ARC ") {
      decoder_arc(false, erco);
    } else if (mot == "CERC") {
      decoder_arc(true, erco);
    } else {
      // Most often the list's end word was forgotten before the next block: say what the
      // list takes.
      vok_attribut_incorrect(mot, erco);
      vok_erreur_commande(" Attendu : NUME, POIN, DROI, ARC, CERC ou FIN_POIN", erco);
    }
    if (erco) return;
  }
}

// Serves two forms. With `point` false the word "NUME" has already been consumed by the caller;
// with `point` true the definition is a small block, which must start with "NUME" and be closed by
// a "FIN_" word.
void vok_zone::decoder_point(bool& erco, bool point) {
  if (point && !loc_lire_mot_attendu("NUME", erco)) return;
  int numero = vok_nr_integer;
  and_lire_entier(numero, erco);
  if (erco) return;
  // A missing or misspelt "Y" or "Z" is refused: no point is made without coordinates.
  double y = vok_nr_double;
  double z = vok_nr_double;
  if (!loc_lire_mot_attendu("Y   ", erco)) return;
  and_lire_reel_d(y, erco);
  if (!erco) vok_assert_coordonnee(y, "Y", erco);
  if (erco || !loc_lire_mot_attendu("Z   ", erco)) return;
  and_lire_reel_d(z, erco);
  if (!erco) vok_assert_coordonnee(z, "Z", erco);
  if (erco) return;
  if (point) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (!erco && mot != "FIN_") vok_attribut_incorrect(mot, erco);
    if (erco) return;
  }
  // The number is tested once the whole definition has been read, and before the point is built,
  // so that an out-of-range number reaches neither the list nor the section's record.
  if (numero < 1 || numero > numero_point_max) {
    vok_erreur_commande(" Numero de point incorrect : < 1 ou >" + vok_texte_entier(numero_point_max),
                        erco);
    return;
  }
  vok_point nouveau = loc_point(y, z);
  nouveau.m_numero_point = numero;
  ajouter_point(nouveau, erco);
}

void vok_zone::decoder_droite(bool& erco) {
  // The coordinates of both ends start unset. That state lets `loc_lire_double` detect a keyword
  // given twice and lets the end word detect one that was left out.
  vok_point origine;
  vok_point extremite;
  int nombre = vok_nr_integer, numero = vok_nr_integer, groupe = vok_nr_integer;
  bool sans_origine = false, sans_extremite = false;
  for (;;) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    if (mot == "Y_OR") {
      loc_lire_double(mot, origine.m_y, erco);
    } else if (mot == "Z_OR") {
      loc_lire_double(mot, origine.m_z, erco);
    } else if (mot == "Y_EX") {
      loc_lire_double(mot, extremite.m_y, erco);
    } else if (mot == "Z_EX") {
      loc_lire_double(mot, extremite.m_z, erco);
    } else if (mot == "NOMB") {
      loc_lire_entier_positif(mot, nombre, "nombre points negatif ou nul", erco);
    } else if (mot == "NUME") {
      loc_lire_entier_positif(mot, numero, "numero negatif ou nul", erco);
    } else if (mot == "GROU") {
      loc_lire_entier_positif(mot, groupe, "cardinalit\xE9 groupe negatif ou nul", erco);
      // A group is a bundle of touching bars, so the keyword is accepted only in a zone whose own
      // keyword is "FERR".
      if (!erco && mot_clef_zone() != "FERR") vok_attribut_incorrect(mot, erco);
    } else if (mot == "ORIG") {
      // In a line, "ORIG" and "EXTR" take no value: each leaves out the point at that end. In an
      // arc the same words carry an angle.
      vok_assert_commande(!sans_origine, "r\xE9p\xE9tition option origine", erco);
      sans_origine = true;
    } else if (mot == "EXTR") {
      vok_assert_commande(!sans_extremite, "r\xE9p\xE9tition option extremite", erco);
      sans_extremite = true;
    } else if (mot == "FIN_") {
      vok_controle_mot_fin("FIN_DROI");
      vok_assert_renseigne_double(origine.m_y, "Y_OR", erco);
      vok_assert_renseigne_double(origine.m_z, "Z_OR", erco);
      vok_assert_renseigne_double(extremite.m_y, "Y_EX", erco);
      vok_assert_renseigne_double(extremite.m_z, "Z_EX", erco);
      vok_assert_renseigne_integer(nombre, "NOMB", erco);
      vok_assert_renseigne_integer(numero, "NUME", erco);
      // These sums need both numbers to be present, hence the tests for missing values just above
      // and the guard on `erco`.
      if (!erco) loc_controler_numeros(nombre, numero, groupe, m_diametre_zone, erco);
      if (!erco) loc_controler_nombre_points(nombre, erco);
      // A line without length has no direction to place its points along.
      if (!erco)
        vok_assert_commande(
            vok_norme_vecteur({extremite.m_y - origine.m_y, extremite.m_z - origine.m_z}) > DBL_MIN,
            " Origine et extremites de la droite confondus", erco);
      if (erco) return;
      if (!est_renseigne_integer(groupe)) {
        // `nombre` counts both ends, so nombre - 2 points lie between them: 5 points means 3
        // intermediate ones and a step of a quarter of the length. Leaving out an end changes
        // neither the step nor the numbers of the others.
        creer_nombre_points_sur_segment(origine, extremite, nombre - 2, numero, !sans_origine,
                                        !sans_extremite, erco);
        return;
      }
      // The bars of a group touch along the line, centred on the nominal position.
      const vok_vecteur u = vok_vecteur_points_normalise(origine, extremite);
      for (int k = 1; k <= groupe; ++k) {
        // With a diameter of 0.02 m, a group of 3 is shifted by -0.02, 0 and +0.02 m, and a group
        // of 2 by -0.01 and +0.01 m.
        const double decalage = (1 - groupe) * m_diametre_zone / 2.0 + (k - 1) * m_diametre_zone;
        const vok_point o = loc_point(origine.m_y + decalage * u[0], origine.m_z + decalage * u[1]);
        const vok_point e = loc_point(extremite.m_y + decalage * u[0], extremite.m_z + decalage * u[1]);
        // Each member of the group is a full row with its own run of numbers: with numero 1, 4
        // points and a group of 2, the rows take 1 to 4 and 5 to 8.
        creer_nombre_points_sur_segment(o, e, nombre - 2, numero + (k - 1) * nombre, !sans_origine,
                                        !sans_extremite, erco);
      }
      return;
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    if (erco) return;
  }
}

// One loop reads both shapes. A circle refuses "ORIG" and "EXTR", so its angles stay unset, and
// `creer_points_arc` takes an unset first angle as a full turn.
void vok_zone::decoder_arc(bool cercle, bool& erco) {
  double centre_y = vok_nr_double, centre_z = vok_nr_double, diametre = vok_nr_double;
  double origine = vok_nr_double, extremite = vok_nr_double;
  int nombre = vok_nr_integer, numero = vok_nr_integer, groupe = vok_nr_integer;
  for (;;) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    if (mot == "Y_CE") {
      loc_lire_double(mot, centre_y, erco);
    } else if (mot == "Z_CE") {
      loc_lire_double(mot, centre_z, erco);
    } else if (mot == "DIAM") {
      loc_lire_double(mot, diametre, erco);
      if (!erco) vok_assert_commande(diametre > 0.0, "diametre negatif ou nul", erco);
    } else if (mot == "ORIG" || mot == "EXTR") {
      if (cercle)
        vok_attribut_incorrect(mot, erco);
      else
        loc_lire_double(mot, mot == "ORIG" ? origine : extremite, erco);
    } else if (mot == "NOMB") {
      loc_lire_entier_positif(mot, nombre, "nombre negatif ou nul", erco);
    } else if (mot == "NUME") {
      loc_lire_entier_positif(mot, numero, "numero de point negatif ou nul", erco);
    } else if (mot == "GROU") {
      loc_lire_entier_positif(mot, groupe, "cardinalit\xE9 groupe negatif ou nul", erco);
      if (!erco && mot_clef_zone() != "FERR") vok_attribut_incorrect(mot, erco);
    } else if (mot == "FIN_") {
      vok_controle_mot_fin(cercle ? "FIN_CERC" : "FIN_ARC");
      vok_assert_renseigne_double(centre_y, "Y_CE", erco);
      vok_assert_renseigne_double(centre_z, "Z_CE", erco);
      vok_assert_renseigne_double(diametre, "DIAM", erco);
      if (!cercle) {
        vok_assert_renseigne_double(origine, "ORIG", erco);
        vok_assert_renseigne_double(extremite, "EXTR", erco);
      }
      vok_assert_renseigne_integer(nombre, "NOMB", erco);
      vok_assert_renseigne_integer(numero, "NUME", erco);
      if (!erco) loc_controler_numeros(nombre, numero, groupe, m_diametre_zone, erco);
      // An arc puts a point on each end angle: it needs two points at least.
      if (!erco && !cercle) loc_controler_nombre_points(nombre, erco);
      if (erco) return;
      if (!est_renseigne_integer(groupe)) {
        creer_points_arc(diametre, centre_y, centre_z, origine, extremite, nombre, numero, erco);
        // A contour given as a circle also leaves its diameter and centre in the zone; a later
        // circle of the same block replaces them.
        if (cercle && mot_clef_zone() == "CONT") {
          m_diametre_zone = diametre;
          m_y_centre_cercle = centre_y;
          m_z_centre_cercle = centre_z;
        }
        return;
      }
      // The bars of a group touch along the arc: the angular step of the group in
      // degrees, the first member turned back by half the group's width.
      const double pas = m_diametre_zone * 90.0 / (diametre / 2.0) / vok_pi_sur_2;
      const double decalage = (1 - groupe) * pas / 2.0;
      for (int k = 1; k <= groupe; ++k) {
        const double rotation = decalage + (k - 1) * pas;
        const int premier = numero + (k - 1) * nombre;
        // Given explicit angles, `creer_points_arc` puts a point on both ends, so a rotated circle
        // must stop one step before the full turn. With 4 points the end is rotation + 270, and
        // 270 / 3 gives the step of 90 degrees.
        if (cercle)
          creer_points_arc(diametre, centre_y, centre_z, rotation,
                           rotation + 360.0 * (nombre - 1) / nombre, nombre, premier, erco);
        else
          creer_points_arc(diametre, centre_y, centre_z, origine + rotation, extremite + rotation,
                           nombre, premier, erco);
      }
      return;
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    if (erco) return;
  }
}

// Walks equal steps from k = 0, the origin, to k = n + 1, the far end. An excluded end still uses
// up its number: without the origin, the first point made is numbered numero_debut_point + 1.
void vok_zone::creer_nombre_points_sur_segment(const vok_point& point_origine,
                                               const vok_point& point_extremite,
                                               int nombre_points_intermediaires, int numero_debut_point,
                                               bool origine_incluse, bool extremite_incluse,
                                               bool& erco) {
  const vok_vecteur u = vok_vecteur_points_normalise(point_origine, point_extremite);
  // n intermediate points cut the segment into n + 1 intervals: 3 points on 2 m give a step of 0.5
  // m.
  const double pas =
      vok_distance_points(point_origine, point_extremite) / (nombre_points_intermediaires + 1);
  for (int k = 0; k <= nombre_points_intermediaires + 1; ++k) {
    if ((k == 0 && !origine_incluse) || (k == nombre_points_intermediaires + 1 && !extremite_incluse))
      continue;
    vok_point point = loc_point(point_origine.m_y + k * pas * u[0], point_origine.m_z + k * pas * u[1]);
    point.m_numero_point = numero_debut_point + k;
    ajouter_point(point, erco);
  }
}

// `teta1` and `teta2` are in degrees, measured from the y axis towards the z axis. When `teta1` is
// unset, `teta2` is not used and the points share a full turn from angle 0 without repeating the
// first: 4 points stand at 0, 90, 180 and 270 degrees. `nombre` must be at least 1, as it divides.
void vok_zone::creer_points_arc(double diametre, double centre_y, double centre_z, double teta1,
                                double teta2, int nombre, int numero, bool& erco) {
  const double rayon = diametre / 2.0;
  double debut = 0.0;
  double pas = deux_pi / nombre;
  if (est_renseigne_double(teta1)) {
    // One point alone stands at the first angle (no step to divide).
    debut = teta1 * vok_pi_sur_2 / 90.0;
    // Both end angles receive a point, hence nombre - 1 steps: 4 points from 0 to 90 degrees are
    // 30 degrees apart.
    pas = nombre > 1 ? (teta2 - teta1) * vok_pi_sur_2 / 90.0 / (nombre - 1) : 0.0;
  }
  for (int k = 1; k <= nombre; ++k) {
    const double angle = debut + (k - 1) * pas;
    vok_point point = loc_point(centre_y + rayon * std::cos(angle), centre_z + rayon * std::sin(angle));
    point.m_numero_point = numero + k - 1;
    ajouter_point(point, erco);
  }
}

void vok_zone::creer_points_non_numerotes_arc(double diametre, double centre_y, double centre_z,
                                              double teta1, double teta2, int nombre, bool& erco) {
  const double rayon = diametre / 2.0;
  double debut = 0.0;
  double pas = deux_pi / nombre;
  if (est_renseigne_double(teta1)) {
    debut = teta1 * vok_pi_sur_2 / 90.0;
    // Unlike in `creer_points_arc`, the division is by `nombre`, so the last angle gets no point:
    // 3 bars from 0 to 90 degrees stand at 0, 30 and 60. A range of 360 degrees thus does not put
    // two bars at the same place.
    pas = (teta2 - teta1) * vok_pi_sur_2 / 90.0 / nombre;
  }
  for (int k = 1; k <= nombre; ++k) {
    const double angle = debut + (k - 1) * pas;
    vok_point point = loc_point(centre_y + rayon * std::cos(angle), centre_z + rayon * std::sin(angle));
    // Automatic bars take their user number from the section's running counter, not from a number
    // given in the data.
    m_p_section_mere->inc_numero_courant_point_zone_type(point.m_numero_point);
    if (!loc_ajouter_barre(*this, point, erco)) return;
  }
}

// Chooses the number n of intermediate points so that the step does not exceed
// `distance_maximale`, then places them. The maximum prevails over the minimum: a point added to
// respect it may bring the step below `distance_minimale`. `distance_maximale` divides the length
// and must be positive.
void vok_zone::creer_points_sur_segment(const vok_point& point_origine, const vok_point& point_extremite,
                                        double distance_minimale, double distance_maximale,
                                        bool origine_incluse, bool extremite_incluse, bool& erco) {
  const double longueur = vok_distance_points(point_origine, point_extremite);
  const vok_vecteur u = vok_vecteur_points_normalise(point_origine, point_extremite);
  // The first try gives floor(length / maximum) intervals, with at least one. For 1 m and a
  // maximum of 0.25 m, n is 3 and the step is exactly 0.25 m, which is kept.
  int n = std::max(static_cast<int>(std::floor(longueur / distance_maximale)) - 1, 0);
  double pas = longueur / (n + 1);
  // One more point is enough, as the length is less than floor(length / maximum) + 1 maxima. For 1
  // m and a maximum of 0.3 m, n = 2 gives 0.333 m, then n = 3 gives 0.25 m.
  if (pas > distance_maximale) {
    ++n;
    pas = longueur / (n + 1);
    vok_assert(pas <= distance_maximale,
               "VOK_Creer_points_sur_segment : Distance maximale non verifiee cas 1");
  } else if (pas < distance_minimale && n > 0) {
    --n;
    pas = longueur / (n + 1);
    // Taking a point away to widen the step must not break the upper bound; if it does, the point
    // is put back.
    if (pas > distance_maximale) {
      ++n;
      pas = longueur / (n + 1);
      vok_assert(pas <= distance_maximale,
                 "VOK_Creer_points_sur_segment : Distance maximale non verifiee cas 2");
    }
  } else if (pas < distance_minimale) {
    // A segment shorter than the smallest spacing: its origin alone.
    extremite_incluse = false;
    pas = distance_minimale;
    vok_assert(distance_minimale <= distance_maximale,
               "VOK_Creer_points_sur_segment :  Distance maximale non verifiee cas 3");
  }
  vok_assert(pas <= distance_maximale,
             "VOK_Creer_points_sur_segment :  Distance maximale non verifiee cas 4");
  // Index n + 1 is the far end. For a segment that is too short, n is 0 and the end is dropped, so
  // the loop makes the origin alone, or nothing when the origin is excluded too.
  const int dernier = extremite_incluse ? n + 1 : n;
  for (int k = origine_incluse ? 0 : 1; k <= dernier; ++k) {
    // Starting from a copy of the origin passes its other fields on to each bar; the coordinates
    // and the number are then replaced.
    vok_point point = point_origine;
    point.m_y = point_origine.m_y + k * pas * u[0];
    point.m_z = point_origine.m_z + k * pas * u[1];
    m_p_section_mere->inc_numero_courant_point_zone_type(point.m_numero_point);
    if (!loc_ajouter_barre(*this, point, erco)) return;
  }
}

void vok_zone::decoder_profils(bool& erco) {
  // Plates are stored in a `vok_charpente` only; a null pointer means that the zone is of another
  // kind, and nothing is read.
  auto* charpente = vok_zone_du_genre<vok_charpente>(*this, "PROFILS", erco);
  if (charpente == nullptr) return;
  int nombre = 0;
  for (;;) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    if (mot == "NUME") {
      ++nombre;
      decoder_profil(erco);
    } else if (mot == "FIN_") {
      vok_controle_mot_fin("FIN_PROF");
      vok_assert_commande(nombre > 0, " Aucun profil n est defini", erco);
      // A frame without a material of its own takes its first plate's.
      if (!erco && m_numero_materiau_zn8 == vok_sans_materiau_zn8) {
        const vok_profil& premier = charpente->m_les_profils_charpente.consulter<vok_profil>(1);
        m_numero_materiau_zn8 = premier.m_numero_materiau_zn8_profil;
        m_nom_materiau_zone = premier.m_nom_materiau_profil;
      }
      return;
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    if (erco) return;
  }
}

void vok_zone::decoder_profil(bool& erco) {
  vok_profil profil;
  and_lire_entier(profil.m_numero_profil, erco);
  if (erco) return;
  // "ORIG", "EXTR" and "EPAI" must come in this order: a missing one is refused, so that
  // no plate reaches the kernel without its ends or its thickness.
  if (!loc_lire_mot_attendu("ORIG", erco)) return;
  and_lire_entier(profil.m_no_point_origine, erco);
  if (erco || !loc_lire_mot_attendu("EXTR", erco)) return;
  and_lire_entier(profil.m_no_point_extremite, erco);
  if (erco || !loc_lire_mot_attendu("EPAI", erco)) return;
  double epaisseur = vok_nr_double;
  and_lire_reel_d(epaisseur, erco);
  if (erco) return;
  vok_assert_commande(epaisseur > 0.0, "Epaisseur negative", erco);
  // From a thin sheet to a wall of ten metres (mm): the shear and torsion stiffnesses of
  // the walls stay within what the solver can tell from zero.
  if (!erco) vok_assert_intervalle(epaisseur, 0.1, 10000, "EPAI", erco);
  if (erco) return;
  // The thickness is entered in millimetres and kept in metres: 12 becomes 0.012.
  profil.m_epaisseur_profil = epaisseur / 1000.0;

  std::string mot;
  and_lire_deb_nom(mot, 4, erco);
  if (erco) return;
  if (mot == "MATE") {
    vok_decoder_materiau_profil(profil.m_numero_materiau_zn8_profil, profil.m_nom_materiau_profil, erco);
  } else {
    // "MATE" is optional. The word read instead belongs to what follows, the next "NUME" or the
    // end word, so it is put back for the loop of `decoder_profils`.
    and_relire_donnee();
    profil.m_numero_materiau_zn8_profil = m_numero_materiau_zn8;
    profil.m_nom_materiau_profil = m_nom_materiau_zone;
    vok_assert_commande(m_numero_materiau_zn8 != vok_sans_materiau_zn8,
                        "Aucun materiau d\xE9"
                        "fini au niveau du profil et de la charpente",
                        erco);
  }
  if (erco) return;

  if (profil.m_numero_profil < 1 || profil.m_numero_profil > numero_point_max)
    vok_erreur_commande(" Numero de profil incorrect : < 1 ou >" + vok_texte_entier(numero_point_max),
                        erco);
  // Turns the two point numbers into positions in this zone's own list; a point that belongs to
  // another zone is not found.
  for (int i = 1; i <= m_les_points_zone.nombre(); ++i) {
    const int numero = m_les_points_zone.consulter<vok_point>(i).m_numero_point;
    // Because of the `else`, a plate whose two ends bear the same number gets only its origin
    // position. Its far end stays unset and the plate is refused below.
    if (numero == profil.m_no_point_origine)
      profil.m_ix_point_origine = i;
    else if (numero == profil.m_no_point_extremite)
      profil.m_ix_point_extremite = i;
  }
  vok_assert_commande(
      est_renseigne_integer(profil.m_ix_point_origine),
      "Numero de point origine non defini:" + vok_chaine_numerique_entier(profil.m_no_point_origine),
      erco);
  vok_assert_commande(
      est_renseigne_integer(profil.m_ix_point_extremite),
      "Numero de point extremite non defini:" + vok_chaine_numerique_entier(profil.m_no_point_extremite),
      erco);
  if (erco) return;
  // The search covers the whole first-level zone, this frame included, so it must run before the
  // plate is added. Unlike a point, a refused plate is not stored.
  controle_duplication_profil(profil, erco);
  // A cast to a reference throws if the zone is not a frame; `decoder_profils` has checked the
  // kind before calling.
  if (!erco) dynamic_cast<vok_charpente&>(*this).m_les_profils_charpente.ajouter(profil);
}

// Reads a material name and finds its kernel number. Both outputs may already be filled when the
// type is then refused, so the caller must test `erco` before using them.
void vok_decoder_materiau_profil(int& numero_materiau_zn8_profil, std::string& nom_materiau_profil,
                                 bool& erco) {
  and_lire_deb_nom(nom_materiau_profil, 32, erco);
  if (erco) return;
  numero_materiau_zn8_profil = vok_get_materiau_numero_zn8(nom_materiau_profil);
  // The lookup signals an unknown name by returning the "not given" mark; the type is asked for
  // only once the name is known.
  if (!est_renseigne_integer(numero_materiau_zn8_profil)) {
    vok_erreur_commande(
        " Materiau non d\xE9"
        "fini :" +
            nom_materiau_profil,
        erco);
    return;
  }
  const int type_materiau = vok_type_materiau(nom_materiau_profil);
  vok_assert_commande(type_materiau == 5 || type_materiau == 6,
                      " Le materiau doit \xEAtre du type Charpente ou specifique", erco);
}
