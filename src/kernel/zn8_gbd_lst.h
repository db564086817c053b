#pragma once
// What the kernel's store needs of its containers beyond the standard library: turning
// a storage failure into the kernel's status, or into a stop where no status can carry it.

#include <new>
#include <string_view>

/// Runs `action`, which may need storage; returns false when storage could not be obtained.
template <class F>
bool gbd_allouer(F&& action) {
  try {
    action();
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

/// Ends the run after a store failure that no status can carry: writes "STOP " and
/// `message` on standard error and ends the run with status 1 (throws `arret_fatal`).
[[noreturn]] void gbd_arret_liste(std::string_view message);

/// Runs `action`, which copies records without a status; a storage failure ends the run
/// with "Erreur fatale LST_Copier_Elt.".
template <class F>
void gbd_copier_ou_arreter(F&& action) {
  if (!gbd_allouer(action)) gbd_arret_liste("Erreur fatale LST_Copier_Elt.");
}
