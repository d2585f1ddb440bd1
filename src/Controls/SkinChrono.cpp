/*
 * Shows a running time in a skinned static, refreshed by a one-second window timer. Starting and
 * setting the time both store a start moment in clock seconds, and a timer message shows the
 * difference between the clock and that moment. Stopping ends the timer and leaves the last text
 * in place. The window must exist before the start, because the timer belongs to it.
 */
#include "Controls/SkinChrono.h"

#include <cwchar>

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinPropertyReaders.h"

namespace VRQ {
namespace UI {

namespace {

const UINT_PTR kRefreshTimer = 1;
const UINT kRefreshMs = 1000;

std::int64_t now() { return static_cast<std::int64_t>(_time64(nullptr)); }

}  // namespace

BEGIN_MESSAGE_MAP(SkinChrono, SkinStatic)
ON_WM_TIMER()
END_MESSAGE_MAP()

SkinChrono::SkinChrono() : startTime_(0), elapsed_(0), running_(false) {}

SkinChrono::~SkinChrono() = default;

void SkinChrono::create(CWnd* parentWnd, int id) {
  VRQ_TRACE_FUNCTION_ARGS("id=" << id);
  // Callers get one exception type for this component, whatever the static reports as its own
  // creation error.
  try {
    SkinStatic::create(parentWnd, id, 0, 0);
  } catch (const CreateSkinStaticException&) {
    VRQ_THROW_INFO(CreateSkinChronoException("Error creating SkinChrono."), "id=" << id);
  }
  resetProperties();
}

void SkinChrono::start() {
  if (running_) return;
  // The start moment is set before the timer runs, so the first tick already has a valid one to
  // count from.
  setElapsed(0);
  SetTimer(kRefreshTimer, kRefreshMs, nullptr);
  running_ = true;
}

void SkinChrono::stop() {
  if (!running_) return;
  KillTimer(kRefreshTimer);
  running_ = false;
}

void SkinChrono::setElapsed(unsigned int seconds) {
  elapsed_ = seconds;
  // The start is moved back by the time already counted: at clock second 1000 with 90 given it
  // becomes 910, and a tick at 1001 shows 91.
  startTime_ = now() - elapsed_;
  showElapsed();
}

// 3725 seconds give 1 hour, 62 - 60 = 2 minutes and 3725 - 3720 = 5 seconds, shown as 01:02:05.
std::wstring SkinChrono::formatElapsed(std::int64_t seconds) {
  // Calls of a hundred hours and more show their hours in full: wrapping
  // them to 0 would show a long call as a short one.
  const long long hours = seconds / 3600;
  const long long minutes = seconds / 60 - hours * 60;
  const long long rest = seconds - (seconds / 60) * 60;
  wchar_t text[32];
  std::swprintf(text, sizeof(text) / sizeof(text[0]), L"%02lld:%02lld:%02lld", hours, minutes, rest);
  return text;
}

void SkinChrono::showElapsed() {
  if (m_hWnd != nullptr) SetWindowText(formatElapsed(elapsed_).c_str());
}

void SkinChrono::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kRefreshTimer) {
    elapsed_ = now() - startTime_;
    showElapsed();
  }
  // The message is passed on whatever its timer, so timers other than this one still reach the
  // default handling.
  Default();
}

void SkinChrono::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  // The text shown here is the time, so a skin that tries to set a text or picture gets an
  // exception.
  static const auto refused = [](SkinChrono&, PropertyValue, PropertyValue) {
    VRQ_THROW(InvalidPropertyNameException("Property not supported by this component"));
  };
  static const PropertyTable<SkinChrono> table{
      {L"border",
       [](SkinChrono& s, PropertyValue, PropertyValue value) {
         if (readBoolean(value)) {
           s.changeStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
         } else {
           s.changeStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
         }
       }},
      {L"image", refused},
      {L"text", refused},
  };
  if (!table.dispatch(*this, name, value)) SkinStatic::setProperty(name, value);
}

void SkinChrono::resetProperties() {
  SkinStatic::resetProperties();
  // Comes after the static's own reset, so the sunken edge is off by default whatever that reset
  // does.
  changeStyleEx(WS_EX_CLIENTEDGE, 0, 0);
}

}  // namespace UI
}  // namespace VRQ
