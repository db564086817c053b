/*
 * Puts part of the kernel's numerical parameters back to their defaults.
 */
#include "kernel/zn8_par_parametres.h"

void par_renitialiser() {
  // Fields are assigned one by one: a fresh `zn8_parametres` would also lose the unit of an open
  // trace file.
  zn8_parametres& par = zn8_par();
  par.zn8_par_ecraser_permis = false;
  par.zn8_par_max_iter = g_max_iter_ini;
  par.zn8_par_deform_max = g_deform_max_ini;
  par.zn8_par_precis_efforts = g_precis_efforts_ini;
  par.zn8_par_precis_deforms = g_precis_deforms_ini;
  par.zn8_par_precis_acier = g_precis_acier_ini;
  par.zn8_par_precis_symetrie = g_precis_symetrie_ini;
  par.zn8_par_sym_auto = g_sym_auto_ini;
  par.zn8_par_cout_oy = g_cout_oy_ini;
  par.zn8_par_cout_oz = g_cout_oz_ini;
}
