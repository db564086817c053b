/*
 * Checks what a failed list operation does: gbd_allouer turns std::bad_alloc into false, while the
 * copying variant stops with a message on standard error.
 */
#include "kernel/zn8_gbd_lst.h"

#include <gtest/gtest.h>

#include <new>

#include "support/arret.h"

namespace {

TEST(gbd_lst, a_list_stop_writes_on_standard_error_and_ends_with_status_1) {
  testing::internal::CaptureStderr();
  attendre_arret([] { gbd_arret_liste("Erreur fatale MLS_Nouveau_Maillon."); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "STOP Erreur fatale MLS_Nouveau_Maillon.\n");
}

TEST(gbd_lst, a_storage_failure_is_reported_or_stops) {
  EXPECT_TRUE(gbd_allouer([] {}));
  EXPECT_FALSE(gbd_allouer([] { throw std::bad_alloc(); }));
  testing::internal::CaptureStderr();
  // The stop surfaces here as an arret_fatal exception, so the message can still be read.
  EXPECT_THROW(gbd_copier_ou_arreter([] { throw std::bad_alloc(); }), arret_fatal);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "STOP Erreur fatale LST_Copier_Elt.\n");
}

}  // namespace
