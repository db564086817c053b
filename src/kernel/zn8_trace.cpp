#include "kernel/zn8_trace.h"

#include <string>
#include <utility>

#include "base/chaines.h"
#include "base/unites.h"
#include "kernel/zn8_noyau.h"

namespace {

// The trace is written through a buffer of its own, large enough that a long run goes to
// the disk in a few large writes.
constexpr std::size_t taille_tampon_trace = std::size_t{1} << 20;

// The last line of a trace that has spent its budget.
std::string loc_ligne_arret(std::uint64_t budget) {
  std::string ligne(zn8_trace_arret_debut);
  ligne += std::to_string(budget);
  ligne += zn8_trace_arret_fin;
  return ligne;
}

}  // namespace

void zn8_fixer_trace_dimensionnement(int unite_trace_optimisation,
                                     std::string_view fichier_trace_optimisation, bool effacer,
                                     bool trace_equilibre, zn8_statut& ier_2) {
  zn8_parametres& par = zn8_par();
  if (par.zn8_par_unite_trace_optimisation > 0) unite_fermer(par.zn8_par_unite_trace_optimisation);
  par.zn8_par_unite_trace_optimisation = unite_trace_optimisation;
  par.zn8_par_fichier_trace_optimisation = std::string(fichier_trace_optimisation);
  ier_2 = {0, 0};
  par.zn8_par_trace_equilibre = trace_equilibre;
  zn8_trace_etat& trace = zn8_noyau().trace;
  trace.octets = 0;
  trace.reste = trace.limite;
  trace.arretee = false;
  const std::string nom(sans_blancs_fin(fichier_trace_optimisation));
  if (!unite_ouvrir_ecriture(unite_trace_optimisation, nom, !effacer, taille_tampon_trace)) {
    ier_2[0] = err_fichier_trace;
    err_traiter("ZN8_Fixer_Trace_dimensionnement", ier_2);
  }
}

void zn8_clore_trace_dimensionnement() {
  zn8_parametres& par = zn8_par();
  if (par.zn8_par_unite_trace_optimisation > 0) {
    unite_fermer(par.zn8_par_unite_trace_optimisation);
    par.zn8_par_unite_trace_optimisation = 0;
  }
}

void zn8_fixer_budget_trace(std::uint64_t octets) {
  zn8_trace_etat& trace = zn8_noyau().trace;
  trace.budget = octets;
  trace.limite = zn8_limite_lignes_trace(octets);
  if (!trace.arretee) trace.reste = trace.limite > trace.octets ? trace.limite - trace.octets : 0;
}

void zn8_trace_arreter() {
  zn8_noyau_etat& noyau = zn8_noyau();
  zn8_trace_etat& trace = noyau.trace;
  const int unite = noyau.par.zn8_par_unite_trace_optimisation;
  if (unite <= 0 || trace.arretee) return;
  // The stop line must fit after any line written, so that the file ends within its budget
  // whenever it stops: the lines keep within the budget less the stop line's room.
  if (trace.octets + zn8_taille_arret_trace(trace.budget) <= trace.budget)
    unite_ecrire_ligne(unite, loc_ligne_arret(trace.budget));
  trace.arretee = true;
  trace.reste = 0;
}

void zn8_trace_ecrire_equilibre(const ligne_libre& ligne) {
  if (zn8_trace_equilibre_ouverte()) zn8_trace_ecrire(ligne);
}

zn8_trace_suspendue::zn8_trace_suspendue()
    : unite_(std::exchange(zn8_par().zn8_par_unite_trace_optimisation, 0)) {}

zn8_trace_suspendue::~zn8_trace_suspendue() { zn8_par().zn8_par_unite_trace_optimisation = unite_; }
