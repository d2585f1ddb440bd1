/*
 * Answers tick counts, time of day and calendar time from the system's clocks or from a manual
 * clock. g_manual picks the source at each call. Under the manual clock, the time of day is a
 * stored start plus the ticks elapsed since the stored start ticks. Switching or advancing the
 * clock ends with a call to the registered listener. Sleep waits in real time under either clock.
 */
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <kernel/manualclock.h>
#include <kernel/localtime.h>
#include <kernel/thread.h>

namespace {

std::atomic<bool> g_manual{false};
win::ManualClock g_manualTicks;
// The zero point for elapsed manual time: started at 5000 and advanced by 2500, _time64 moves on 2
// seconds and epochMilliseconds 2500 ms.
std::atomic<ULONGLONG> g_manualStartTicks{0};
std::atomic<time_t> g_manualStartTime{0};
std::atomic<long long> g_manualStartEpochMs{0};
std::atomic<void (*)()> g_clockChanged{nullptr};

void clockChanged() {
  // Loaded once, so a listener removed by another thread between the test and the call cannot lead
  // to a null call.
  if (auto listener = g_clockChanged.load()) listener();
}

ULONGLONG realTicks() {
  timespec ts;
  // The monotonic clock does not jump when the time of day is set.
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<ULONGLONG>(ts.tv_sec) * 1000u + static_cast<ULONGLONG>(ts.tv_nsec) / 1000000u;
}

}  // namespace

DWORD GetCurrentThreadId() {
  // Asked of the kernel once per thread, then kept.
  thread_local DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
  return id;
}

ULONGLONG GetTickCount64() { return g_manual ? static_cast<ULONGLONG>(g_manualTicks.now()) : realTicks(); }

// The cut to 32 bits wraps to 0 after about 49.7 days.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

time_t _time64(time_t* timer) {
  time_t now = 0;
  if (g_manual) {
    now = g_manualStartTime + static_cast<time_t>((static_cast<ULONGLONG>(g_manualTicks.now()) - g_manualStartTicks) / 1000u);
  } else {
    now = time(nullptr);
  }
  if (timer) *timer = now;
  return now;
}

namespace {

long long epochMilliseconds() {
  if (g_manual)
    return g_manualStartEpochMs + static_cast<long long>(static_cast<ULONGLONG>(g_manualTicks.now()) - g_manualStartTicks);
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void fillSystemTime(bool local, LPSYSTEMTIME out) {
  if (out == nullptr) return;
  const long long ms = epochMilliseconds();
  const time_t seconds = static_cast<time_t>(ms / 1000);
  tm parts {};
  if (local) localtime_r(&seconds, &parts);
  else gmtime_r(&seconds, &parts);
  // tm counts years from 1900 and months from 0, while SYSTEMTIME holds the full year and months
  // from 1.
  out->wYear = static_cast<WORD>(parts.tm_year + 1900);
  out->wMonth = static_cast<WORD>(parts.tm_mon + 1);
  out->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  out->wDay = static_cast<WORD>(parts.tm_mday);
  out->wHour = static_cast<WORD>(parts.tm_hour);
  out->wMinute = static_cast<WORD>(parts.tm_min);
  out->wSecond = static_cast<WORD>(parts.tm_sec);
  out->wMilliseconds = static_cast<WORD>(ms % 1000);
}

}  // namespace

void GetLocalTime(LPSYSTEMTIME time) { fillSystemTime(true, time); }
void GetSystemTime(LPSYSTEMTIME time) { fillSystemTime(false, time); }

void Sleep(DWORD milliseconds) {
  if (milliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

namespace win {

void UseManualClock(ULONGLONG startTicks) {
  g_manualTicks.reset(static_cast<std::int64_t>(startTicks));
  g_manualStartTicks = startTicks;
  g_manualStartTime = time(nullptr);
  g_manualStartEpochMs = static_cast<long long>(g_manualStartTime.load()) * 1000;
  // Switched on after the start values are stored, so a thread that sees the change from the real
  // clock finds them set.
  g_manual = true;
  clockChanged();
}

void UseManualClockAt(ULONGLONG startTicks, long long startEpochMs) {
  g_manualTicks.reset(static_cast<std::int64_t>(startTicks));
  g_manualStartTicks = startTicks;
  // The seconds are rounded down while the milliseconds stay exact: 1500 gives 1 and 1500.
  g_manualStartTime = static_cast<time_t>(startEpochMs / 1000);
  g_manualStartEpochMs = startEpochMs;
  g_manual = true;
  clockChanged();
}

void AdvanceClock(ULONGLONG milliseconds) {
  g_manualTicks.advance(static_cast<std::int64_t>(milliseconds));
  clockChanged();
}

void UseRealClock() {
  g_manual = false;
  clockChanged();
}

bool IsManualClock() { return g_manual; }

namespace detail {

// There is one listener: a new one replaces the last, and null removes it.
void setClockChangeListener(void (*listener)()) { g_clockChanged = listener; }

}  // namespace detail

}  // namespace win
