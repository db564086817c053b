/*
 * Prints the stored load sets to the report as nested titles and bullets. The entry point without
 * arguments passes the module's shared list to vok_editer_sollicitations, which walks it set by
 * set, then block by block and effort by effort, with a local helper for each level. The records
 * are read in place, and no value is weighted or changed to another frame. The helpers share the
 * bullet depth of the report writer, so each level they open has to be closed again before they
 * return.
 */
#include "loads/vok_gestion_sollicitations_edition.h"

#include <string>
#include <string_view>

#include "base/chaines.h"
#include "base/edition.h"
#include "domain/vok_classe_sollicitations.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"
#include "loads/vok_gestion_sollicitations.h"
#include "report/utl_02_ecriture_resu.h"

namespace {

std::string loc_coupe(std::string_view texte) { return std::string(sans_blancs_fin(texte)); }

// A number as the note shows it, without the blanks of its field.
std::string loc_nombre(double valeur) { return loc_coupe(vok_chaine_numerique_double(valeur)); }

std::string loc_repere(const vok_sollicitations& sollicitations) {
  // Only a defined frame (2) prints its origin and angle, the angle as stored. Values other than 2
  // and 3 print as the geometric frame.
  switch (sollicitations.m_type_repere) {
    case 2:
      return "Repere  : y : " + loc_nombre(sollicitations.m_y) +
             " z : " + loc_nombre(sollicitations.m_z) + " Angle : " + loc_nombre(sollicitations.m_alpha);
    case 3: return "Repere  : Brut";
    default: return "Repere  : Geometrique";
  }
}

std::string loc_tension(const vok_tension& tension) {
  std::string texte = "Precontrainte : " + loc_coupe(tension.m_nom_precontrainte) +
                      " - point : " + std::string(sans_blancs(edition_i(tension.m_numero_point, 10))) +
                      " - Tension  : " + loc_nombre(tension.m_tension);
  // An unset injection coefficient is what marks the cable as not injected, so rho is tested
  // before it is printed.
  if (est_renseigne_double(tension.m_rho)) return texte + " - rho injec: " + loc_nombre(tension.m_rho);
  // The accented letter of this message is held as the three bytes EF BF BD.
  return texte + "  (non inject\xEF\xBF\xBD) ";
}

void loc_editer_effort(const vok_effort& effort) {
  utl_02_ecrire_puce("Effort   : " + loc_coupe(effort.m_label_effort) + " - " +
                     cadrer(effort.m_titre, 160));
  utl_02_debut_puce();
  // A component that was not given leaves no line at all, rather than a line with a placeholder
  // value.
  if (est_renseigne_double(effort.m_n))
    utl_02_ecrire_puce("N  : " + vok_chaine_numerique_double(effort.m_n));
  if (est_renseigne_double(effort.m_my))
    utl_02_ecrire_puce("My : " + vok_chaine_numerique_double(effort.m_my));
  if (est_renseigne_double(effort.m_mz))
    utl_02_ecrire_puce("Mz : " + vok_chaine_numerique_double(effort.m_mz));
  // Items of a zal_vector are numbered from 1 to nombre() inclusive, so an empty list prints no
  // tension.
  for (int i = 1; i <= effort.m_les_tensions.nombre(); ++i)
    utl_02_ecrire_puce(loc_tension(effort.m_les_tensions.consulter<vok_tension>(i)));
  utl_02_fin_puce();
}

void loc_editer_bloc(const vok_efforts_etat_limite& bloc) {
  utl_02_ecrire_titre("Situation : " + loc_coupe(bloc.m_label_situation) +
                          " - Etat_limite : " + loc_coupe(bloc.m_label_etat_limite),
                      3);
  // This level holds the weighted flag and the efforts; loc_editer_effort opens a deeper one for
  // the components of each effort.
  utl_02_debut_puce();
  utl_02_ecrire_puce(bloc.m_etat_limite_pondere ? "Pondere  : Oui" : "Pondere  : Non");
  for (int i = 1; i <= bloc.m_les_efforts.nombre(); ++i)
    loc_editer_effort(bloc.m_les_efforts.consulter<vok_effort>(i));
  utl_02_fin_puce();
}

}  // namespace

void vok_editer_sollicitations(const zal_vector& les_sollicitations) {
  for (int i = 1; i <= les_sollicitations.nombre(); ++i) {
    const vok_sollicitations& sollicitations = les_sollicitations.consulter<vok_sollicitations>(i);
    utl_02_ecrire_titre("Sollicitation : " + loc_coupe(sollicitations.m_nom_section_sollicitations) +
                            " - " + loc_coupe(sollicitations.m_titre),
                        2);
    // The warnings are looked up under a key made from the section and load set names, and come
    // between the title and the frame.
    vok_editer_avertissements(vok_cle_avertissements_sollicitations(
        sollicitations.m_nom_section, sollicitations.m_nom_sollicitations));
    utl_02_debut_puce();
    utl_02_ecrire_puce(loc_repere(sollicitations));
    utl_02_fin_puce();
    for (int j = 1; j <= sollicitations.m_les_efforts_etat_limite.nombre(); ++j)
      loc_editer_bloc(sollicitations.m_les_efforts_etat_limite.consulter<vok_efforts_etat_limite>(j));
  }
}

void vok_editer_sollicitations_sections() {
  vok_editer_sollicitations(vok_gestion_sollicitations().vok_mod_les_sollicitations);
}
