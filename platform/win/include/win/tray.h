#pragma once
// Between the notification area and a screen that shows it. The windowing
// layer keeps the record of the icons (Shell_NotifyIconW); a backend with a
// real tray shows them and reports clicks and the tray's coming and going.
// Without a backend a virtual tray stands in, present unless a test says
// otherwise.

#include <kernel/base.h>

#include <memory>
#include <string>
#include <vector>

namespace win {

struct TrayIconState {
  HWND hwnd = nullptr;
  UINT id = 0;
  UINT callbackMessage = 0;
  HICON icon = nullptr;  // the record's own copy
  std::wstring tip;
  bool hidden = false;
};

struct TrayBalloon {
  HWND hwnd = nullptr;
  UINT id = 0;
  std::wstring title;
  std::wstring text;
  DWORD infoFlags = 0;
  UINT timeoutMs = 0;
};

// Called on the thread that changed the record.
class TrayHost {
 public:
  virtual ~TrayHost() = default;
  // True while a tray runs that can show icons.
  virtual bool present() = 0;
  virtual void show(const TrayIconState& icon) = 0;
  virtual void change(const TrayIconState& icon) = 0;
  virtual void remove(HWND hwnd, UINT id) = 0;
};

void SetTrayHost(std::shared_ptr<TrayHost> host);

// A backend reports here, on the thread of the icons' windows.
// A tray appeared: every kept icon is shown on it.
void TrayAppeared();
// The tray went away: the icons it showed are forgotten.
void TrayVanished();
// A mouse message (WM_LBUTTONDBLCLK, WM_RBUTTONUP, ...) on an icon: posted to
// its window as the icon's callback message, wParam the id, lParam `message`.
void TrayIconMouse(HWND hwnd, UINT id, UINT message);

// Balloon notices go to a notifier, by default the desktop notifications of
// the session's D-Bus; when it cannot deliver them (no bus, no notification
// service), or with no notifier, they are written to the standard error
// stream.
class TrayNotifier {
 public:
  virtual ~TrayNotifier() = default;
  // False when the notice could not be delivered (then it is written out).
  virtual bool notify(const TrayBalloon& balloon) = 0;
};
void SetTrayNotifier(std::shared_ptr<TrayNotifier> notifier);

namespace testing {

struct TrayRecordEntry {
  TrayIconState state;
  bool shown = false;  // on a tray now
  int iconWidth = 0;   // 0 without an icon
};
std::vector<TrayRecordEntry> TrayRecord();
// The balloons given so far (oldest first), whatever delivered them.
std::vector<TrayBalloon> TrayBalloons();
// The virtual tray (when no backend has a host installed).
void SetVirtualTrayPresent(bool present);
// A shell that is not ready: additions fail with ERROR_TIMEOUT.
void SetTrayRefusesIcons(bool refuse);
// Forgets every icon and balloon and brings the virtual tray back.
void ResetTray();

}  // namespace testing

}  // namespace win
