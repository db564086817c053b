/*
 * Applies the operations on whole sections and their points to the section list held in the kernel
 * state. An operation with a status empties the error record, finds the section by number and
 * works on the stored object itself, so a change takes effect at once. The status then passes
 * through `err_propager`, or `err_traiter` where the failure is already known, which puts the
 * operation's name after the inner records. Quitting clears the lists these lookups depend on, so
 * no section pointer may be kept across it.
 */
#include "kernel/zn8_sections.h"

#include <cmath>

#include "kernel/zn8_efforts.h"
#include "kernel/zn8_efforts_generalises.h"
#include "kernel/zn8_gbd_lst.h"
#include "kernel/zn8_noyau.h"
#include "kernel/zn8_zones.h"

void zn8_creer_section(int num_section, zn8_statut& ier_2) {
  zn8_err_effacer();
  gbd_section section;
  section.num_section = num_section;
  gbd_sect_lst_ajouter(section, ier_2);
  err_propager("ZN8_Creer_Section", ier_2);
}

void zn8_copier_section(int num_section, int num_section_c, zn8_statut& ier_2) {
  zn8_err_effacer();
  const char* nom = "ZN8_Copier_Section";
  const gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  if (!section) {
    err_traiter(nom, ier_2);
    return;
  }
  gbd_section copie;
  // Copying a section duplicates its containers and can run out of memory. The copy is built in a
  // local object first, so such a failure leaves the section list as it was.
  if (!gbd_allouer([&] { copie = *section; })) {
    err_echouer("GBD_SECT_Copier", err_alloc, 0, ier_2);
    err_traiter(nom, ier_2);
    return;
  }
  // The number must change before the insertion: the copy still carries `num_section`, which the
  // list already holds.
  copie.num_section = num_section_c;
  gbd_sect_lst_ajouter(copie, ier_2);
  err_propager(nom, ier_2);
}

void zn8_supprimer_section(int num_section, zn8_statut& ier_2) {
  zn8_err_effacer();
  gbd_sect_lst_supprimer(num_section, ier_2);
  err_propager("ZN8_Supprimer_Section", ier_2);
}

void zn8_lire_section(int num_section, int& nbre_zones, int& nbre_points, int& nbre_etats,
                      zn8_statut& ier_2) {
  zn8_err_effacer();
  const gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  if (!section) {
    nbre_zones = nbre_points = nbre_etats = 0;
    err_traiter("ZN8_Lire_Section", ier_2);
    return;
  }
  nbre_zones = static_cast<int>(section->lst_zones.size());
  nbre_points = static_cast<int>(section->lst_points.size());
  nbre_etats = static_cast<int>(section->lst_etats.size());
}

void zn8_fixer_repere_sollicitation(int num_section, double y_rep, double z_rep, double alpha,
                                    zn8_statut& ier_2) {
  zn8_err_effacer();
  gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  if (!section) {
    err_traiter("ZN8_Fixer_Repere_Sollicitation", ier_2);
    return;
  }
  // The cosine and sine are stored with the angle and written together with it, so they cannot
  // disagree with it; an angle of 0 gives {y_rep, z_rep, 0, 1, 0}.
  section->repere = {y_rep, z_rep, alpha, std::cos(alpha), std::sin(alpha)};
}

void zn8_lire_repere_sollicitation(int num_section, double& y_rep, double& z_rep, double& alpha,
                                   zn8_statut& ier_2) {
  zn8_err_effacer();
  const gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  if (!section) {
    y_rep = z_rep = alpha = 0.0;
    err_traiter("ZN8_Lire_Repere_Sollicitation", ier_2);
    return;
  }
  y_rep = section->repere[0];
  z_rep = section->repere[1];
  alpha = section->repere[2];
}

void zn8_creer_point(int num_section, int num_point, double y, double z, zn8_statut& ier_2) {
  zn8_err_effacer();
  gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  // Without a section the creation is skipped, and the status left by the search is what gets
  // recorded below.
  if (section) gbd_sect_creer_point(*section, num_point, {y, z}, ier_2);
  err_propager("ZN8_Creer_Point", ier_2);
}

void zn8_lire_point(int num_section, int num_point, double& y, double& z, zn8_statut& ier_2) {
  zn8_err_effacer();
  std::array<double, 2> yz{0.0, 0.0};
  const gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  if (section) yz = gbd_sect_lire_point(*section, num_point, ier_2);
  if (err_propager("ZN8_Lire_Point", ier_2)) yz = {0.0, 0.0};
  y = yz[0];
  z = yz[1];
}

void zn8_supprimer_point(int num_section, int num_point, zn8_statut& ier_2) {
  zn8_err_effacer();
  gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  if (section) gbd_sect_supprimer_point(*section, num_point, ier_2);
  err_propager("ZN8_Supprimer_Point", ier_2);
}

void zn8_modifier_point(int num_section, int num_point, double y, double z, zn8_statut& ier_2) {
  zn8_supprimer_point(num_section, num_point, ier_2);
  // Each of the two calls empties the record on entry. Creating only after a successful deletion
  // therefore keeps the records of a failed deletion, and a missing point is not created by a
  // modification.
  if (ier_2[0] == 0) zn8_creer_point(num_section, num_point, y, z, ier_2);
}

void zn8_supprimer_point_zone(int num_section, int num_zone, int num_point, zn8_statut& ier_2) {
  const char* nom = "ZN8_Supprimer_Point";
  zn8_err_effacer();
  gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  if (section) gbd_sect_supprimer_point(*section, num_point, ier_2);
  if (err_propager(nom, ier_2)) return;
  gbd_zone* zone = nullptr;
  // This search empties the record again, which loses nothing because the first stage has
  // succeeded by now. The point is already gone from the section, and a failure from here on does
  // not bring it back.
  loc_chercher_zone(num_section, num_zone, section, zone, ier_2);
  if (zone) gbd_zone_supprimer_point_zone(*zone, num_point, ier_2);
  err_propager(nom, ier_2);
}

void zn8_quitter() {
  zn8_noyau().glob_lst_sections.clear();
  zn8_noyau().glob_lst_lois.clear();
  eff_vider();
  eff_g_vider();
  par_renitialiser();
}

void zn8_g_quitter() { zn8_quitter(); }

// Zones refer to their law by number (`num_materiau`), so they can stay in place while the laws
// go.
void zn8_reinit_loi() { zn8_noyau().glob_lst_lois.clear(); }
