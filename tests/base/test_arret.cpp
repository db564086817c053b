#include "base/arret.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

#include "support/arret.h"

namespace {

class arret_signaux_test : public ::testing::Test {
 protected:
  void TearDown() override {
    arret_clore_signaux();
    arret_noter_signal(0);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
  }
};

// The signal noted: the next safe point stops the run once, with 128 + the signal and the
// signal marked; the later safe points let it end its outputs.
TEST_F(arret_signaux_test, a_noted_signal_stops_the_run_at_the_next_safe_point_once) {
  arret_ouvrir_signaux();
  arreter_si_signal();  // nothing noted
  EXPECT_EQ(arret_signal_traite(), 0);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(s);
    arret_noter_signal(s);
    arret_ouvrir_signaux();
    int signal = 0;
    EXPECT_EQ(statut_arret([&signal] {
                try {
                  arreter_si_signal();
                } catch (const arret_fatal& arret) {
                  signal = arret.signal;
                  throw;
                }
              }),
              128 + s);
    EXPECT_EQ(signal, s);
    EXPECT_EQ(arret_signal_traite(), s);
    EXPECT_EQ(statut_arret([] { arreter_si_signal(); }), -1);
  }
}

// Before the commands start and once the run is ending, a signal stops nothing: the start is
// not caught where the notes are finished, and the end finishes them whole.
TEST_F(arret_signaux_test, a_signal_while_the_safe_points_are_closed_stops_nothing) {
  arret_noter_signal(SIGTERM);
  EXPECT_EQ(statut_arret([] { arreter_si_signal(); }), -1);
  arret_ouvrir_signaux();
  arret_clore_signaux();
  EXPECT_EQ(statut_arret([] { arreter_si_signal(); }), -1);
  EXPECT_EQ(arret_signal_traite(), 0);
}

// A signal that the caller ignores (`nohup` ignores SIGHUP) stays ignored; the handler of the
// others notes the signal and gives them their default action back, so that a second one
// would end the process at once.
TEST_F(arret_signaux_test, an_ignored_signal_stays_ignored) {
  std::signal(SIGHUP, SIG_IGN);
  arret_installer_signaux();
  struct sigaction action = {};
  sigaction(SIGHUP, nullptr, &action);
  EXPECT_EQ(action.sa_handler, SIG_IGN);
  arret_ouvrir_signaux();
  std::raise(SIGHUP);
  EXPECT_EQ(statut_arret([] { arreter_si_signal(); }), -1);
  std::raise(SIGINT);
  sigaction(SIGHUP, nullptr, &action);
  EXPECT_EQ(action.sa_handler, SIG_IGN);
  sigaction(SIGINT, nullptr, &action);
  EXPECT_EQ(action.sa_handler, SIG_DFL);
  EXPECT_EQ(statut_arret([] { arreter_si_signal(); }), 128 + SIGINT);
}

// The handler notes the signal and gives the three signals their default action back, so
// that a second one would end the process at once; while it runs, the three wait. The code it
// interrupts finds errno as it left it.
TEST_F(arret_signaux_test, the_handler_notes_the_first_signal_and_restores_the_defaults) {
  arret_noter_signal(0);
  arret_ouvrir_signaux();
  arret_installer_signaux();
  for (int s : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction action = {};
    sigaction(s, nullptr, &action);
    EXPECT_NE(action.sa_handler, SIG_DFL) << s;
    for (int bloque : {SIGINT, SIGTERM, SIGHUP})
      EXPECT_EQ(sigismember(&action.sa_mask, bloque), 1) << s << " " << bloque;
  }
  errno = EDOM;
  std::raise(SIGHUP);
  EXPECT_EQ(errno, EDOM);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction action = {};
    sigaction(s, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << s;
  }
  EXPECT_EQ(statut_arret([] { arreter_si_signal(); }), 128 + SIGHUP);
  EXPECT_EQ(arret_signal_traite(), SIGHUP);
}

}  // namespace
