#include "base/arret.h"

#include <cerrno>
#include <csignal>

#include "base/unites.h"

namespace {

// The signal noted by the handler, 0 before one comes. A handler may only write such an
// object: it is the one state of this file that is not reached through an accessor.
volatile std::sig_atomic_t signal_note = 0;

// What the safe points know, touched only outside the handler.
struct etat_signaux {
  bool ouverts = false;  // the commands run: a safe point stops the run
  int traite = 0;        // the signal that stopped the run
};

etat_signaux& signaux() {
  static etat_signaux e;
  return e;
}

constexpr int signaux_interruption[] = {SIGINT, SIGTERM, SIGHUP};

// Notes the first signal and gives each signal it handles its default action back. Only
// async-signal-safe calls, and errno as the interrupted code left it: that code may be
// between a failed call and the reading of its reason.
extern "C" void noter_signal(int numero) {
  const int errno_interrompu = errno;
  if (signal_note == 0) signal_note = numero;
  struct sigaction defaut = {};
  defaut.sa_handler = SIG_DFL;
  sigemptyset(&defaut.sa_mask);
  for (int s : signaux_interruption) {
    struct sigaction actuelle = {};
    if (sigaction(s, nullptr, &actuelle) == 0 && actuelle.sa_handler == noter_signal)
      sigaction(s, &defaut, nullptr);
  }
  errno = errno_interrompu;
}

}  // namespace

// Whoever catches the stop, what the run wrote so far is on disk first.
void arreter_execution(int statut) {
  unites_vider();
  throw arret_fatal{statut, false, false};
}

void arreter_lecture() {
  unites_vider();
  throw arret_fatal{statut_erreur, true, false};
}

void arreter_commande() {
  unites_vider();
  throw arret_fatal{statut_erreur, false, true};
}

void arret_installer_signaux() {
  struct sigaction action = {};
  action.sa_handler = noter_signal;
  // The other stop signals wait while the handler runs, and then meet their default action:
  // one coming in the middle would otherwise run the handler again inside itself.
  sigemptyset(&action.sa_mask);
  for (int s : signaux_interruption) sigaddset(&action.sa_mask, s);
  // A write or read that the signal interrupts goes on: the run stops at a safe point, not
  // on a failed write.
  action.sa_flags = SA_RESTART;
  for (int s : signaux_interruption) {
    // A signal that the caller ignores stays ignored: `nohup vok ...` goes on when its
    // terminal is closed, and so does a run started in the background of a script on Ctrl-C.
    struct sigaction actuelle = {};
    if (sigaction(s, nullptr, &actuelle) == 0 && actuelle.sa_handler == SIG_IGN) continue;
    sigaction(s, &action, nullptr);
  }
}

void arreter_si_signal() {
  if (signal_note == 0) [[likely]]
    return;
  etat_signaux& e = signaux();
  if (!e.ouverts || e.traite != 0) return;
  e.traite = signal_note;
  unites_vider();
  throw arret_fatal{128 + e.traite, false, false, e.traite};
}

void arret_ouvrir_signaux() { signaux().ouverts = true; }

void arret_clore_signaux() { signaux().ouverts = false; }

int arret_signal_traite() { return signaux().traite; }

int arret_signal_recu() { return signal_note; }

void arret_noter_signal(int numero) {
  signal_note = numero;
  signaux() = {};
}
