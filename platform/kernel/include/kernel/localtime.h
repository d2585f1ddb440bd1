#pragma once
// The time of day to the millisecond, as log lines stamp it. Under the
// manual clock it moves as the clock is advanced.

#include <kernel/base.h>

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;  // 1 to 12
  WORD wDayOfWeek;  // 0 Sunday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
typedef SYSTEMTIME* LPSYSTEMTIME;

// In the local time zone (TZ), and in UTC.
void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTime(LPSYSTEMTIME time);

namespace win {

// The manual clock (see kernel/thread.h), starting at a given time of day
// (milliseconds since 1970) rather than the real one.
void UseManualClockAt(ULONGLONG startTicks, long long startEpochMs);

}  // namespace win
