// The request stamps of the pending page: the date shown and the age rule,
// in a zone one hour east of UTC with daylight saving and in plain UTC.
#include <gtest/gtest.h>

#include <string>

#include "UI/Presence/PresenceRequestTime.h"
#include "support/ScopedTimeZone.h"

namespace {

using VRQ::UI::isRequestOlderThan;
using VRQ::UI::requestDateText;

struct StampCase {
  const wchar_t* stamp;
  const wchar_t* paris;
  const wchar_t* utc;
};

const StampCase kStamps[] = {
    {L"2011-03-05T10:20:30Z", L"05/03/2011", L"05/03/2011"},
    {L"2011-03-05T23:30:00Z", L"06/03/2011", L"05/03/2011"},
    {L"2011-07-05T22:30:00Z", L"06/07/2011", L"05/07/2011"},  // summer time: two hours east
    {L"20110305T1020", L"05/03/2011", L"05/03/2011"},
    {L"T10:00:00", L"01/01/1980", L"01/01/1980"},
    {L"2011-03-05T00:20:30.250+02:00", L"04/03/2011", L"04/03/2011"},
    {L"2011-03-05T22:20:30-0500", L"06/03/2011", L"06/03/2011"},
    {L"2011-03-05T235", L"05/03/2011", L"05/03/2011"},
    {L"2011-03-05T", L"05/03/2011", L"05/03/2011"},
    // Shown as they came.
    {L"2011-3-5T10:00:00", L"2011-3-5T10:00:00", L"2011-3-5T10:00:00"},
    {L"yesterday", L"yesterday", L"yesterday"},
    {L"2011-03-05T10:00T00", L"2011-03-05T10:00T00", L"2011-03-05T10:00T00"},
    {L"", L"", L""},
    {L"2011-13-05T10:00:00Z", L"2011-13-05T10:00:00Z", L"2011-13-05T10:00:00Z"},
    {L"2011-02-31T99:00:00", L"2011-02-31T99:00:00", L"2011-02-31T99:00:00"},
    // Fields that cannot be read keep their start values.
    {L"abcd-ef-ghTxx:yy:zzZ", L"01/01/1980", L"01/01/1980"},
    {L"2011-03-05T+", L"05/03/2011", L"05/03/2011"},
    {L"2011-03-05T10:20:30+", L"05/03/2011", L"05/03/2011"},
};

TEST(RequestStampTest, TheDateShownFollowsTheMachinesZone) {
  for (const char* zone : {"Europe/Paris", "UTC"}) {
    VRQTest::ScopedTimeZone tz(zone);
    for (const auto& c : kStamps) {
      SCOPED_TRACE(std::string(zone) + " " + std::to_string(&c - kStamps));
      EXPECT_EQ(requestDateText(c.stamp), std::string(zone) == "UTC" ? c.utc : c.paris);
    }
  }
}

TEST(RequestStampTest, ARequestExpiresAfterWholeDaysOnly) {
  VRQTest::ScopedTimeZone tz("Europe/Paris");
  const std::time_t stamped = 1299320430;  // 2011-03-05T10:20:30Z
  const wchar_t* stamp = L"2011-03-05T10:20:30Z";
  EXPECT_FALSE(isRequestOlderThan(stamp, 30, stamped + 30 * 86400 + 23 * 3600));
  EXPECT_TRUE(isRequestOlderThan(stamp, 30, stamped + 31 * 86400));
  EXPECT_FALSE(isRequestOlderThan(stamp, 0, stamped + 86399));
  EXPECT_TRUE(isRequestOlderThan(stamp, 0, stamped + 2 * 86400));
  // From the future, or unreadable: never.
  EXPECT_FALSE(isRequestOlderThan(stamp, 0, stamped - 10 * 86400));
  EXPECT_FALSE(isRequestOlderThan(L"2011-3-5T10:00:00", 0, stamped + 1000 * 86400));
}

}  // namespace
