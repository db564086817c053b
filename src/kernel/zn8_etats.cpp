/*
 * Gives access by section number to the saved states of a section. Each operation empties the
 * error record, looks the section up, hands the work to the section's own function and records a
 * failure under its interface name. Recall and completion differ only in the function they pass to
 * a common helper, which also protects the caller's output.
 */
#include "kernel/zn8_etats.h"

#include <algorithm>
#include <array>

#include "kernel/zn8_gbd_sect.h"

namespace {

using restauration = void (*)(gbd_section&, int, std::array<double, 3>*, zn8_statut&);

// Recall or completion: the section lookup, the size check, then `restaurer`.
void loc_restaurer_etat(const char* nom, restauration restaurer, int num_section, int num_etat,
                        std::span<double> deform_section, zn8_statut& ier_2) {
  zn8_err_effacer();
  // Results go to a local array first, so the caller's span receives either the complete
  // deformation or zeros.
  std::array<double, 3> deform{};
  gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  if (section && deform_section.size() != 3)
    ier_2 = {err_dim_deform, static_cast<int>(deform_section.size())};
  else if (section)
    restaurer(*section, num_etat, &deform, ier_2);
  if (err_propager(nom, ier_2)) {
    // Fills whatever size was given, since a wrong size is one of the failures that lead here.
    std::fill(deform_section.begin(), deform_section.end(), 0.0);
    return;
  }
  std::copy(deform.begin(), deform.end(), deform_section.begin());
}

}  // namespace

void zn8_creer_etat(int num_section, int num_etat, std::span<const double> deform_section,
                    zn8_statut& ier_2) {
  zn8_err_effacer();
  gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  // The size must be checked before the three components are read; the size received becomes the
  // detail of the error.
  if (section && deform_section.size() != 3)
    ier_2 = {err_dim_deform, static_cast<int>(deform_section.size())};
  else if (section)
    gbd_sect_creer_etat(*section, num_etat,
                        std::array<double, 3>{deform_section[0], deform_section[1], deform_section[2]},
                        ier_2);
  err_propager("ZN8_Creer_Etat", ier_2);
}

void zn8_rappeller_etat(int num_section, int num_etat, std::span<double> deform_section,
                        zn8_statut& ier_2) {
  loc_restaurer_etat("ZN8_Rappeller_Etat", gbd_sect_rappeller_etat, num_section, num_etat,
                     deform_section, ier_2);
}

void zn8_completer_etat(int num_section, int num_etat, std::span<double> deform_section,
                        zn8_statut& ier_2) {
  loc_restaurer_etat("ZN8_Completer_Etat", gbd_sect_completer_etat, num_section, num_etat,
                     deform_section, ier_2);
}

void zn8_supprimer_etat(int num_section, int num_etat, zn8_statut& ier_2) {
  zn8_err_effacer();
  gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  if (section) gbd_sect_supprimer_etat(*section, num_etat, ier_2);
  err_propager("ZN8_Supprimer_Etat", ier_2);
}
