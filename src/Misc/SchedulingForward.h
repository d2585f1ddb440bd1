#pragma once
// The names of the deferred-work queue and the timers, for headers that hold
// them by reference or pointer only.

namespace VRQ {
class ActionQueue;
class TimerScheduler;
struct Timer;
}  // namespace VRQ
