// System metrics, from the look in use, and the one virtual monitor.

#include <gdi/Surface.h>
#include <gdi/VisualStyle.h>
#include <win/metrics.h>

#include <cstring>
#include <cwchar>
#include <mutex>

#include "UserState.h"

using namespace win::detail;

namespace {

const HMONITOR kMonitor = reinterpret_cast<HMONITOR>(static_cast<ULONG_PTR>(0x4D01));

// A lock of its own, never held while taking user().lock, so that metrics
// can be read while the window state is locked.
std::mutex g_lock;
RECT g_monitor{0, 0, 1280, 1024};
RECT g_work{0, 0, 1280, 994};

RECT monitorRect() {
  std::lock_guard<std::mutex> lock(g_lock);
  return g_monitor;
}

RECT workRect() {
  std::lock_guard<std::mutex> lock(g_lock);
  return g_work;
}

// Both at once, as they were together.
void screenRects(RECT& monitor, RECT& work) {
  std::lock_guard<std::mutex> lock(g_lock);
  monitor = g_monitor;
  work = g_work;
}

bool nonClientMetrics(NONCLIENTMETRICSW* m) {
  if (!m) return false;
  UINT size = m->cbSize;
  if (size != sizeof(NONCLIENTMETRICSW) && size != sizeof(NONCLIENTMETRICSW) - sizeof(int)) return false;
  const gdi::VisualStyle style = gdi::visualStyle();
  NONCLIENTMETRICSW v{};
  v.cbSize = size;
  v.iBorderWidth = 1;
  v.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  v.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
  v.iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
  v.iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
  v.lfCaptionFont = style.captionFont;
  v.iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
  v.iSmCaptionHeight = GetSystemMetrics(SM_CYSMSIZE);
  v.lfSmCaptionFont = style.smallCaptionFont;
  v.iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
  v.iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
  // One body font for menus, status lines and messages, so that what an
  // owner-drawn menu measures in the message font is what the menu draws.
  v.lfMenuFont = style.bodyFont;
  v.lfStatusFont = style.bodyFont;
  v.lfMessageFont = style.bodyFont;
  std::memcpy(m, &v, size);
  return true;
}

}  // namespace

int GetSystemMetrics(int index) {
  // Asked several times for each window made: the constants take no lock,
  // and each of the others only the lock of what it reads.
  switch (index) {
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_MOUSEPRESENT: case SM_MOUSEWHEELPRESENT: case SM_CMONITORS: case SM_SAMEDISPLAYFORMAT: return 1;
    case SM_CXMIN: case SM_CXMINTRACK: return 112;
    case SM_CYMIN: case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: case SM_CXDRAG: case SM_CYDRAG: return 4;
    case SM_CXICONSPACING: case SM_CYICONSPACING: return 75;
    case SM_CXMINSPACING: case SM_CXMINIMIZED: return 160;
    case SM_CYMINSPACING: case SM_CYMINIMIZED: return 24;
    case SM_CXSCREEN: case SM_CXVIRTUALSCREEN: case SM_CYSCREEN: case SM_CYVIRTUALSCREEN:
    case SM_XVIRTUALSCREEN: case SM_YVIRTUALSCREEN: case SM_CXFULLSCREEN: case SM_CYFULLSCREEN:
    case SM_CXMAXTRACK: case SM_CYMAXTRACK: case SM_CXMAXIMIZED: case SM_CYMAXIMIZED: {
      RECT mon, work;
      screenRects(mon, work);
      const int w = mon.right - mon.left;
      const int h = mon.bottom - mon.top;
      switch (index) {
        case SM_CXSCREEN: case SM_CXVIRTUALSCREEN: return w;
        case SM_CYSCREEN: case SM_CYVIRTUALSCREEN: return h;
        case SM_XVIRTUALSCREEN: return mon.left;
        case SM_YVIRTUALSCREEN: return mon.top;
        case SM_CXFULLSCREEN: return work.right - work.left;
        case SM_CYFULLSCREEN: return work.bottom - work.top - gdi::styleMetrics().captionHeight;
        case SM_CXMAXTRACK: return w + 12;
        case SM_CYMAXTRACK: return h + 12;
        case SM_CXMAXIMIZED: return work.right - work.left + 8;
        default: return work.bottom - work.top + 8;  // SM_CYMAXIMIZED
      }
    }
    default:
      break;
  }
  const gdi::StyleMetrics m = gdi::styleMetrics();
  switch (index) {
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: return m.scrollWidth;
    case SM_CYVTHUMB: case SM_CXHTHUMB: return m.scrollWidth;
    case SM_CYCAPTION: return m.captionHeight;
    case SM_CYMENU: return m.menuHeight;
    case SM_CXBORDER: case SM_CYBORDER: return m.border;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return m.dialogFrame;
    case SM_CXFRAME: case SM_CYFRAME: return m.sizingFrame;
    case SM_CXEDGE: case SM_CYEDGE: return m.edge;
    case SM_CXSIZE: case SM_CYSIZE: case SM_CXMENUSIZE: case SM_CYMENUSIZE: return m.captionButton;
    case SM_CYSMCAPTION: return m.smallCaptionHeight;
    case SM_CXSMSIZE: return m.smallCaptionButtonWidth;
    case SM_CYSMSIZE: return m.smallCaptionButtonHeight;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return m.menuCheck;
    default: return 0;
  }
}

BOOL SystemParametersInfoW(UINT action, UINT, LPVOID data, UINT) {
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  switch (action) {
    case SPI_GETWORKAREA:
      *static_cast<RECT*>(data) = workRect();
      return TRUE;
    case SPI_GETNONCLIENTMETRICS:
      if (nonClientMetrics(static_cast<NONCLIENTMETRICSW*>(data))) return TRUE;
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    case SPI_GETICONTITLELOGFONT:
      *static_cast<LOGFONTW*>(data) = gdi::visualStyle().bodyFont;
      return TRUE;
    case SPI_GETDRAGFULLWINDOWS:
    case SPI_GETKEYBOARDCUES:
      *static_cast<BOOL*>(data) = TRUE;
      return TRUE;
    case SPI_GETFLATMENU:
    case SPI_GETSCREENREADER:
    case SPI_GETFONTSMOOTHING:
    case SPI_GETBEEP:
      *static_cast<BOOL*>(data) = FALSE;
      return TRUE;
    case SPI_GETMOUSEHOVERTIME:
    case SPI_GETMENUSHOWDELAY:
      *static_cast<UINT*>(data) = 400;
      return TRUE;
    case SPI_GETMOUSEHOVERWIDTH:
    case SPI_GETMOUSEHOVERHEIGHT:
      *static_cast<UINT*>(data) = 4;
      return TRUE;
    case SPI_GETWHEELSCROLLLINES:
      *static_cast<UINT*>(data) = 3;
      return TRUE;
    case SPI_GETCARETWIDTH:
    case SPI_GETFOCUSBORDERWIDTH:
    case SPI_GETFOCUSBORDERHEIGHT:
      *static_cast<UINT*>(data) = 1;
      return TRUE;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }
}

UINT GetDoubleClickTime() { return 500; }

HMONITOR MonitorFromPoint(POINT p, DWORD flags) {
  RECT m = monitorRect();
  bool inside = p.x >= m.left && p.x < m.right && p.y >= m.top && p.y < m.bottom;
  return (inside || flags != MONITOR_DEFAULTTONULL) ? kMonitor : nullptr;
}

HMONITOR MonitorFromRect(const RECT* r, DWORD flags) {
  if (!r) return nullptr;
  RECT m = monitorRect();
  bool overlaps = r->left < m.right && r->right > m.left && r->top < m.bottom && r->bottom > m.top;
  return (overlaps || flags != MONITOR_DEFAULTTONULL) ? kMonitor : nullptr;
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  RECT r;
  {
    Lock lock(user().lock);
    auto w = findWindowLocked(hwnd);
    if (!w) return flags == MONITOR_DEFAULTTONULL ? nullptr : kMonitor;
    r = screenRectLocked(*w);
  }
  return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info) {
  if (monitor != kMonitor || !info || (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEXW))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  screenRects(info->rcMonitor, info->rcWork);
  info->dwFlags = MONITORINFOF_PRIMARY;
  if (info->cbSize == sizeof(MONITORINFOEXW))
    std::wcsncpy(reinterpret_cast<MONITORINFOEXW*>(info)->szDevice, L"\\\\.\\DISPLAY1", CCHDEVICENAME - 1);
  return TRUE;
}

namespace win {

void SetVirtualMonitor(const RECT& monitor, const RECT& workArea) {
  {
    std::lock_guard<std::mutex> lock(g_lock);
    g_monitor = monitor;
    g_work = workArea;
  }
  {
    Lock lock(user().lock);
    if (auto desktop = findWindowLocked(user().desktop)) {
      desktop->rect = monitor;
      desktop->client = RECT{0, 0, monitor.right - monitor.left, monitor.bottom - monitor.top};
    }
  }
  gdi::setDisplaySize(monitor.right - monitor.left, monitor.bottom - monitor.top);
}

RECT VirtualMonitor() { return monitorRect(); }

RECT VirtualWorkArea() { return workRect(); }

}  // namespace win
