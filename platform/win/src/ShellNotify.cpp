/*
 * Keeps the process's tray icons and balloons behind Shell_NotifyIconW and passes them to a
 * replaceable host and notifier. Icons are stored by window and id whether or not a tray is
 * present, and a flag on each tells if the host was given it, so a tray that appears later can be
 * filled from the store. Mouse events come back from the host and are posted to the icon's window.
 * One mutex guards all of this: host calls are made while it is held, so a host must not call back
 * in from them, while the notifier runs with it released. LoadImageW shares none of this state and
 * just loads pictures from files.
 */
#include <gdi/ImageCodec.h>
#include <win/tray.h>
#include <windows.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <utility>
#include <kernel/utf8.h>

#include "TrayNotifications.h"

namespace win {

namespace {

// The virtual tray stands in while no screen backend installed a host.
class VirtualTray : public TrayHost {
 public:
  bool present() override { return present_; }
  void show(const TrayIconState&) override {}
  void change(const TrayIconState&) override {}
  void remove(HWND, UINT) override {}
  bool present_ = true;
};

// The icon handle in the state is this entry's own copy, so freeIcon has to run before an entry is
// erased.
struct Entry {
  TrayIconState state;
  bool shown = false;
};

struct Tray {
  std::mutex mutex;
  std::shared_ptr<VirtualTray> virtualTray = std::make_shared<VirtualTray>();
  std::shared_ptr<TrayHost> host;
  std::shared_ptr<TrayNotifier> notifier = std::make_shared<DesktopNotifier>();
  std::map<std::pair<HWND, UINT>, Entry> icons;
  std::vector<TrayBalloon> balloons;
  bool refuses = false;

  // Caller holds the mutex. The virtual tray answers while no host is set, so there is a target to
  // call in either case.
  TrayHost& current() { return host ? *host : *virtualTray; }
};

Tray& tray() {
  static Tray* t = new Tray;  // outlives static destructors that remove icons
  return *t;
}

// The record's text fields may fill their array without a terminator, so reading stops at the
// capacity: "abcdef" with capacity 4 gives "abcd".
std::wstring boundedText(const WCHAR* text, size_t capacity) {
  size_t n = 0;
  while (n < capacity && text[n]) ++n;
  return std::wstring(text, n);
}

void freeIcon(TrayIconState& s) {
  if (s.icon) DestroyIcon(s.icon);
  s.icon = nullptr;
}

// Takes what the flags name from the caller's record.
void apply(TrayIconState& s, const NOTIFYICONDATAW& d) {
  // Fields whose flag is missing keep their old value, which lets NIM_MODIFY change the tip alone.
  if (d.uFlags & NIF_MESSAGE) s.callbackMessage = d.uCallbackMessage;
  if (d.uFlags & NIF_ICON) {
    freeIcon(s);
    // The copy lets the caller destroy its icon right after the call. NIF_ICON with a null handle
    // leaves the entry without a picture.
    s.icon = d.hIcon ? CopyIcon(d.hIcon) : nullptr;
  }
  if (d.uFlags & NIF_TIP) s.tip = boundedText(d.szTip, sizeof d.szTip / sizeof d.szTip[0]);
  // The mask selects the bit and dwState gives its value: mask NIS_HIDDEN with state 0 shows the
  // icon again.
  if ((d.uFlags & NIF_STATE) && (d.dwStateMask & NIS_HIDDEN)) s.hidden = (d.dwState & NIS_HIDDEN) != 0;
}

// GetIconInfo hands over bitmaps the caller must delete, so both are freed here. A monochrome icon
// has just the mask to measure; a null icon or a failed query gives 0.
int iconWidth(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return 0;
  BITMAP bm{};
  HBITMAP measured = info.hbmColor ? info.hbmColor : info.hbmMask;
  int width = GetObjectW(measured, sizeof bm, &bm) ? bm.bmWidth : 0;
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return width;
}

std::string plain(const std::wstring& text) { return win::toUtf8(text); }

// Entered and left with the lock held, but released in between. Callers must not use an iterator
// or entry reference after it, as another thread may have erased the icon.
void balloon(Tray& t, const NOTIFYICONDATAW& d, std::unique_lock<std::mutex>& lock) {
  if (!(d.uFlags & NIF_INFO)) return;
  TrayBalloon b;
  b.hwnd = d.hWnd;
  b.id = d.uID;
  b.title = boundedText(d.szInfoTitle, sizeof d.szInfoTitle / sizeof d.szInfoTitle[0]);
  b.text = boundedText(d.szInfo, sizeof d.szInfo / sizeof d.szInfo[0]);
  b.infoFlags = d.dwInfoFlags;
  b.timeoutMs = d.uTimeout;
  if (b.text.empty()) return;  // an empty text only takes a balloon down
  t.balloons.push_back(b);
  // This reference keeps the notifier alive if SetTrayNotifier replaces it while the lock is
  // released.
  auto notifier = t.notifier;
  lock.unlock();  // a notifier may wait on another process
  if (!notifier || !notifier->notify(b)) std::fprintf(stderr, "notice: %s: %s\n", plain(b.title).c_str(), plain(b.text).c_str());
  lock.lock();
}

}  // namespace

// A null host brings the virtual tray back. The new host is shown all stored icons at once if it
// is present; otherwise they are marked not shown and wait for TrayAppeared.
void SetTrayHost(std::shared_ptr<TrayHost> host) {
  Tray& t = tray();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.host = std::move(host);
  bool present = t.current().present();
  for (auto& icon : t.icons) {
    icon.second.shown = present;
    if (present) t.current().show(icon.second.state);
  }
}

void SetTrayNotifier(std::shared_ptr<TrayNotifier> notifier) {
  Tray& t = tray();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.notifier = std::move(notifier);
}

void TrayAppeared() {
  Tray& t = tray();
  std::lock_guard<std::mutex> lock(t.mutex);
  for (auto& icon : t.icons) {
    if (icon.second.shown) continue;
    t.current().show(icon.second.state);
    icon.second.shown = true;
  }
}

void TrayVanished() {
  Tray& t = tray();
  std::lock_guard<std::mutex> lock(t.mutex);
  // Icons that were on the tray are forgotten, so a later NIM_MODIFY fails and the program has to
  // add them again. Those still waiting for a tray are kept.
  for (auto it = t.icons.begin(); it != t.icons.end();) {
    if (it->second.shown) {
      freeIcon(it->second.state);
      it = t.icons.erase(it);
    } else {
      ++it;
    }
  }
}

void TrayIconMouse(HWND hwnd, UINT id, UINT message) {
  UINT callback = 0;
  {
    Tray& t = tray();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.icons.find({hwnd, id});
    if (it == t.icons.end()) return;
    callback = it->second.state.callbackMessage;
  }
  // Posted after the lock is released, with the id in wParam and the mouse message in lParam. An
  // icon without a callback message gets nothing.
  if (callback) PostMessageW(hwnd, callback, static_cast<WPARAM>(id), static_cast<LPARAM>(message));
}

namespace testing {

std::vector<TrayRecordEntry> TrayRecord() {
  Tray& t = tray();
  std::lock_guard<std::mutex> lock(t.mutex);
  std::vector<TrayRecordEntry> out;
  for (auto& icon : t.icons) out.push_back({icon.second.state, icon.second.shown, iconWidth(icon.second.state.icon)});
  return out;
}

std::vector<TrayBalloon> TrayBalloons() {
  Tray& t = tray();
  std::lock_guard<std::mutex> lock(t.mutex);
  return t.balloons;
}

void SetVirtualTrayPresent(bool present) {
  Tray& t = tray();
  {
    // This scope must end before TrayAppeared or TrayVanished, which take the same mutex. With a
    // host installed, just the flag changes.
    std::lock_guard<std::mutex> lock(t.mutex);
    bool was = t.virtualTray->present_;
    t.virtualTray->present_ = present;
    if (t.host || was == present) return;
  }
  if (present) {
    TrayAppeared();
  } else {
    TrayVanished();
  }
}

void SetTrayRefusesIcons(bool refuse) {
  Tray& t = tray();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.refuses = refuse;
}

// The host and notifier stay installed, and the host is not told that the icons are gone.
void ResetTray() {
  Tray& t = tray();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.refuses = false;
  for (auto& icon : t.icons) freeIcon(icon.second.state);
  t.icons.clear();
  t.balloons.clear();
  t.virtualTray->present_ = true;
}

}  // namespace testing

}  // namespace win

BOOL Shell_NotifyIconW(DWORD message, PNOTIFYICONDATAW data) {
  if (!data || data->cbSize != sizeof(NOTIFYICONDATAW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!IsWindow(data->hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  win::Tray& t = win::tray();
  std::unique_lock<std::mutex> lock(t.mutex);
  auto key = std::make_pair(data->hWnd, data->uID);
  auto it = t.icons.find(key);
  if (message != NIM_ADD && it == t.icons.end()) {
    // The shell does not know the icon (never added, or its tray restarted).
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  switch (message) {
    case NIM_ADD: {
      if (it != t.icons.end()) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
      }
      // Refused before the entry is made, so a retry does not run into ERROR_ALREADY_EXISTS.
      if (t.refuses) {
        SetLastError(ERROR_TIMEOUT);
        return FALSE;
      }
      win::Entry& e = t.icons[key];
      e.state.hwnd = data->hWnd;
      e.state.id = data->uID;
      win::apply(e.state, *data);
      // Without a tray the add still succeeds, and the icon waits for TrayAppeared.
      if (t.current().present()) {
        t.current().show(e.state);
        e.shown = true;
      }
      win::balloon(t, *data, lock);
      return TRUE;
    }
    case NIM_MODIFY:
      win::apply(it->second.state, *data);
      if (it->second.shown) t.current().change(it->second.state);
      win::balloon(t, *data, lock);
      return TRUE;
    case NIM_DELETE:
      if (it->second.shown) t.current().remove(data->hWnd, data->uID);
      win::freeIcon(it->second.state);
      t.icons.erase(it);
      return TRUE;
    // Accepted for a known icon, without further effect.
    case NIM_SETFOCUS:
    case NIM_SETVERSION:
      return TRUE;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }
}

// Serves files alone: resource names and ids fail, and types other than bitmap and icon are
// rejected.
HANDLE LoadImageW(HINSTANCE, LPCWSTR name, UINT type, int, int, UINT flags) {
  if (!(flags & LR_LOADFROMFILE) || !name || IS_INTRESOURCE(name)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  if (type == IMAGE_BITMAP) return gdi::loadImageBitmap(name, nullptr);
  if (type != IMAGE_ICON) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  gdi::DecodedImage image;
  if (!gdi::decodeImageFile(name, image)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  return gdi::createIconFromImage(image);
}
