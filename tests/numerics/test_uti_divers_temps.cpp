// Clock and calendar: the intervals of hand-worked stamps, and of random stamps against
// std::chrono calendar arithmetic.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <random>
#include <regex>
#include <string>

#include "numerics/uti_divers.h"

namespace {

TEST(uti_temps, intervals_by_hand) {
  struct cas {
    const char *date1, *date2;
    int minutes;
  };
  // Stamps read day.month.year/hour.minute.second, and the result is date2 minus date1, negative
  // when date2 is earlier. 28 February to 1 March is one day in 2023 and two in 2024; 527040 is
  // 366 * 1440, and 731 is 365 + 366 days. An hour field of 1a counts as 0, hence -600.
  const cas table[] = {
      {"01.01.24/10.00.00", "01.01.24/11.30.00", 90},
      {"01.01.24/10.00.59", "01.01.24/10.01.00", 1},  // seconds ignored
      {"28.02.23/00.00.00", "01.03.23/00.00.00", 1440},
      {"28.02.24/00.00.00", "01.03.24/00.00.00", 2880},
      {"31.12.23/23.59.00", "01.01.24/00.01.00", 2},
      {"01.01.24/11.30.00", "01.01.24/10.00.00", -90},
      {"01.06.23/00.00.00", "01.06.24/00.00.00", 527040},  // a year with 29 February
      {"01.06.23/00.00.00", "01.06.23/00.00.00", 0},
      {"15.03.22/00.00.00", "15.03.24/00.00.00", 731 * 1440},  // two years apart
      {"31.01.24/00.00.00", "01.03.24/00.00.00", 30 * 1440},
      {" 1. 1.24/10. 0. 0", "01.01.24/10.00.00", 0},     // blanks inside a field
      {"01.01.24/10.00.00", "01.01.24/1a.00.00", -600},  // not a number: 0
  };
  for (const cas& c : table) {
    EXPECT_EQ(uti_intervalle_minutes(c.date1, c.date2), c.minutes) << c.date1 << " " << c.date2;
  }
  EXPECT_EQ(uti_intervalle_secondes("01.01.24/00.00.00", "01.01.24/00.00.30"), 30);
  EXPECT_EQ(uti_intervalle_secondes("31.01.24/23.59.59", "01.02.24/00.00.00"), 1);
  // Year 00 comes before 99, both in the same century. The gap of 36160 days is 3124224000
  // seconds, beyond a 32-bit int, so the result is held at the limit instead of wrapping.
  EXPECT_EQ(uti_intervalle_secondes("01.01.00/00.00.00", "01.01.99/00.00.00"), INT_MAX);
  EXPECT_EQ(uti_intervalle_secondes("01.01.99/00.00.00", "01.01.00/00.00.00"), INT_MIN);
}

TEST(uti_temps, intervals_against_chrono) {
  using namespace std::chrono;
  // The fixed seed makes a failure repeatable.
  std::mt19937 alea(31);
  const auto debut = sys_days(year(2000) / 1 / 1), fin = sys_days(year(2099) / 12 / 31);
  std::uniform_int_distribution<long long> u(duration_cast<seconds>(debut.time_since_epoch()).count(),
                                             duration_cast<seconds>(fin.time_since_epoch()).count());
  // Builds the stamp with chrono's own calendar, independently of the routine under test; the year
  // is cut to two digits.
  auto estampille = [](sys_seconds t) {
    const sys_days jour = floor<days>(t);
    const year_month_day ymd(jour);
    const hh_mm_ss hms(t - jour);
    char texte[32];
    std::snprintf(texte, sizeof texte, "%02u.%02u.%02d/%02d.%02d.%02d", unsigned(ymd.day()),
                  unsigned(ymd.month()), int(ymd.year()) % 100, int(hms.hours().count()),
                  int(hms.minutes().count()), int(hms.seconds().count()));
    return std::string(texte);
  };
  for (int essai = 0; essai < 2000; ++essai) {
    // Odd rounds draw both instants freely, even rounds keep them within 90000 seconds, 25 hours,
    // so that day and month boundaries are crossed at close range.
    const sys_seconds t1(seconds(u(alea)));
    // Close pairs as well as pairs decades apart.
    const sys_seconds t2 = essai % 2
                               ? sys_seconds(seconds(u(alea)))
                               : t1 + seconds(std::uniform_int_distribution<int>(-90000, 90000)(alea));
    // A close pair may step outside 2000-2099, where two digits no longer identify the year: 1999
    // would be written 99, like 2099.
    if (t2 < debut || t2 > fin) continue;
    // Each instant is floored before subtracting, because the routine ignores seconds: 10.00.59 to
    // 10.01.00 counts as 1 minute, whereas flooring the difference of one second would give 0.
    const long long ecart =
        floor<minutes>(t2).time_since_epoch().count() - floor<minutes>(t1).time_since_epoch().count();
    EXPECT_EQ(uti_intervalle_minutes(estampille(t1), estampille(t2)), ecart);
    const long long secondes = (t2 - t1).count();
    // Pairs more than about 68 years apart exceed an int in seconds; the held limits are checked
    // by hand above.
    if (secondes >= INT_MIN && secondes <= INT_MAX) {
      EXPECT_EQ(uti_intervalle_secondes(estampille(t1), estampille(t2)), secondes);
    }
  }
}

TEST(uti_temps, stamps_of_the_clock) {
  std::tm instant{};
  // tm counts years from 1900 and months from 0, so 124 and 2 stand for March 2024.
  instant.tm_year = 124;
  instant.tm_mon = 2;
  instant.tm_mday = 5;
  instant.tm_hour = 9;
  instant.tm_min = 7;
  instant.tm_sec = 3;
  EXPECT_EQ(uti_date_heure(instant), "05.03.24/09.07.03");
  // The current time cannot be predicted, so its layout alone is checked.
  const std::string maintenant = uti_date_heure();
  EXPECT_TRUE(std::regex_match(maintenant, std::regex(R"(\d\d\.\d\d\.\d\d/\d\d\.\d\d\.\d\d)")))
      << maintenant;
  const float t = uti_temps_cpu();
  EXPECT_GE(t, 0.0f);
  // The bound is one second more than the 86400 of a day.
  EXPECT_LT(t, 86401.0f);
}

}  // namespace
