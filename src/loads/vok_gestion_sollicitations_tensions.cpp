// The cable tensions of a prestress effort: the "TENS" block with its checks, and the
// per-effort lists through which verification and design tension the cables.
#include <string>
#include <vector>

#include "base/chaines.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"
#include "driver/vok_utilitaires.h"
#include "loads/vok_gestion_sollicitations.h"
#include "reader/and_lire.h"
#include "section/vok_gestion_section.h"

namespace {

// Reads a keyword that must be `attendu` (four characters); another is refused.
void loc_lire_mot_attendu_tension(std::string_view attendu, bool& erco) {
  std::string mot;
  and_lire_deb_nom(mot, 4, erco);
  if (!erco && mot != attendu) vok_attribut_incorrect(mot, erco);
}

// Reads one tension after "PREC" and appends it to the effort; each step only while no
// error has occurred.
void loc_decoder_tension(vok_effort& effort, vok_tension& t, bool& erco) {
  // The checks follow the order of the data: the prestress name must be known before the point is
  // looked up under it, and the point before its tension is read.
  const std::string& section = effort.m_nom_section;
  // Marks rho as not given; the value remains when the line ends with NON_ instead of INJE and a
  // coefficient.
  t.m_rho = vok_nr_double;
  and_lire_deb_nom(t.m_nom_precontrainte, 32, erco);
  if (erco) return;
  vok_assert_commande(vok_existe_precontrainte_section(section, t.m_nom_precontrainte),
                      " Precontrainte non definie : " + t.m_nom_precontrainte, erco);
  if (!erco) loc_lire_mot_attendu_tension("POIN", erco);
  if (!erco) and_lire_entier(t.m_numero_point, erco);
  if (erco) return;
  const std::string point = vok_chaine_numerique_entier(t.m_numero_point);
  // Knowing the prestress name is not enough: the point number must belong to a cable of that same
  // prestress.
  vok_assert_commande(vok_existe_cable_section(section, t.m_nom_precontrainte, t.m_numero_point),
                      " Point non defini " + point, erco);
  if (!erco) loc_lire_mot_attendu_tension("TENS", erco);
  if (!erco) and_lire_reel_d(t.m_tension, erco);
  if (erco) return;
  // Zero is refused as well as negative values.
  vok_assert_commande(t.m_tension > 0, " Tension negative ou nulle du point :" + point, erco);
  std::string mot;
  if (!erco) and_lire_deb_nom(mot, 4, erco);
  if (erco) return;
  // INJE must be followed by rho, with 0 and 1 both allowed. NON_ takes no value, and any other
  // word is refused.
  if (mot == "INJE") {
    and_lire_reel_d(t.m_rho, erco);
    if (!erco)
      vok_assert_commande(t.m_rho >= 0 && t.m_rho <= 1,
                          " Coefficient rho incorrect:  <0 ou > 1 du point :" + point, erco);
  } else if (mot != "NON_") {
    vok_attribut_incorrect(mot, erco);
  }
  // Has to run before the tension is appended; afterwards the tension would find its own point
  // number in the list and be refused as a repetition.
  if (!erco) vok_verification_non_repetition_tension(effort, t, erco);
  if (erco) return;
  effort.m_les_tensions.ajouter(t);
  // Eurocode 2 5.10.2.1: the tension may reach the limit of the zone's steel, not pass it.
  vok_assert_commande(
      t.m_tension <= vok_contrainte_limite_precontrainte_section(section, t.m_nom_precontrainte),
      " Tension superieure \xEF\xBF\xBD min (0.8fpk, 0.9fp0.1k)  du point :" + point, erco);
}

}  // namespace

// Reads PREC entries until FIN_TENS and stops at the first error. Tensions read before that error
// stay in the effort.
void vok_decoder_tensions(vok_effort& effort, bool& erco) {
  bool tension_lue = false;
  for (;;) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    if (mot == "FIN_") {
      vok_controle_mot_fin("FIN_TENS");
      // The flag concerns this block alone: an empty block is refused even if the effort already
      // held tensions.
      vok_assert_commande(tension_lue, "Aucune tension definie", erco);
      return;
    }
    if (mot != "PREC") {
      vok_attribut_incorrect(mot, erco);
      return;
    }
    // A new object for each entry, so that nothing read for one cable carries over to the next.
    vok_tension tension;
    loc_decoder_tension(effort, tension, erco);
    if (erco) return;
    tension_lue = true;
  }
}

// Compares `la_tension` with the tensions already in the effort, which must not yet include it.
// Point 12 given under one prestress name and again under another is refused, since the name plays
// no part.
void vok_verification_non_repetition_tension(const vok_effort& effort, const vok_tension& la_tension,
                                             bool& erco) {
  // User point numbers are unique in a section: the number alone identifies the cable.
  for (int i = 1; i <= effort.m_les_tensions.nombre(); ++i)
    if (effort.m_les_tensions.consulter<vok_tension>(i).m_numero_point == la_tension.m_numero_point)
      vok_erreur_commande("Tension - Numero de point de passage deja defini :" +
                              vok_chaine_numerique_entier(la_tension.m_numero_point),
                          erco);
}

namespace {

// Applies `lire` to each tension in stored order. The four lists built from it therefore
// correspond index by index: entry k of each, counted from 0, describes tension k + 1 of the
// effort. T appears only in the result, so callers must name it.
template <class T, class Lire>
std::vector<T> loc_par_tension(const vok_effort& effort, Lire lire) {
  std::vector<T> valeurs;
  for (int i = 1; i <= effort.m_les_tensions.nombre(); ++i)
    valeurs.push_back(lire(effort.m_les_tensions.consulter<vok_tension>(i)));
  return valeurs;
}

}  // namespace

// One name per tension, not per distinct prestress: a name tensioned at two points appears twice.
std::vector<std::string> vok_get_noms_cables_effort_p(const vok_effort& l_effort) {
  return loc_par_tension<std::string>(l_effort,
                                      [](const vok_tension& t) { return t.m_nom_precontrainte; });
}

// The zone number depends on both the prestress name and the point number, looked up in the
// section given by the caller rather than the one recorded in the effort.
std::vector<int> vok_get_zones_cables_effort_p(std::string_view nom_section,
                                               const vok_effort& l_effort) {
  return loc_par_tension<int>(l_effort, [&](const vok_tension& t) {
    return vok_get_numero_zn8_cable_section(nom_section, t.m_nom_precontrainte, t.m_numero_point);
  });
}

// An entry is vok_nr_double where the tension was read with NON_, so callers must test for it
// before calculating with rho.
std::vector<double> vok_get_rhos_effort_p(const vok_effort& l_effort) {
  return loc_par_tension<double>(l_effort, [](const vok_tension& t) { return t.m_rho; });
}

// Gives the tensions as stored, without applying rho; entry k goes with entry k of the names,
// zones and rhos as long as the effort is not changed between the calls.
std::vector<double> vok_get_tensions_effort_p(const vok_effort& l_effort) {
  return loc_par_tension<double>(l_effort, [](const vok_tension& t) { return t.m_tension; });
}
