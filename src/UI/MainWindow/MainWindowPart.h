#pragma once
// What every part of the main window (alerts, features, connection display)
// is built from: the window's controls, the timers it shares and the queue
// that runs deferred work, with a liveness guard for callbacks that outlive
// the part.

#include <windows.h>

#include <cstdint>
#include <string>

#include "Misc/Liveness.h"
#include "Misc/SchedulingForward.h"

namespace VRQ {
namespace UI {
class IMainWindowControls;
}  // namespace UI
}  // namespace VRQ
