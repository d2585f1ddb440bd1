// The caret of each thread. It is drawn by inverting its rectangle, so
// drawing it twice takes it off again; `drawn` keeps the two in step.

#include "Caret.h"

#include <atomic>

namespace {

// Far above the ids applications pick, so the blink never replaces their timers.
const UINT_PTR kBlinkTimer = 0x7FFFC0DE;
const UINT kDefaultBlinkTime = 530;

std::atomic<UINT> g_blinkTime{kDefaultBlinkTime};

struct Caret {
  HWND hwnd = nullptr;
  POINT pos{};
  int width = 0;
  int height = 0;
  int hidden = 0;     // HideCaret count; shown at 0
  bool drawn = false;
  int suspended = 0;  // paints of the caret window in progress
};

thread_local Caret t_caret;

// The caret, or null when there is none or its window has gone.
Caret* current() {
  if (t_caret.hwnd && !IsWindow(t_caret.hwnd)) t_caret = Caret{};
  return t_caret.hwnd ? &t_caret : nullptr;
}

RECT caretRect(const Caret& c) { return RECT{c.pos.x, c.pos.y, c.pos.x + c.width, c.pos.y + c.height}; }

void invert(Caret& c) {
  if (HDC dc = GetDC(c.hwnd)) {
    RECT r = caretRect(c);
    InvertRect(dc, &r);
    ReleaseDC(c.hwnd, dc);
  }
  c.drawn = !c.drawn;
}

void takeOff(Caret& c) {
  if (c.drawn) invert(c);
}

void putOn(Caret& c) {
  if (!c.drawn && c.hidden == 0 && c.suspended == 0) invert(c);
}

void CALLBACK blink(HWND hwnd, UINT, UINT_PTR, DWORD) {
  Caret* c = current();
  if (!c || c->hwnd != hwnd || c->hidden || c->suspended) return;
  invert(*c);
}

// Shows the caret at once and starts the blink from there, as after every move.
void restartBlink(Caret& c) {
  putOn(c);
  UINT time = g_blinkTime.load();
  if (c.hidden == 0 && time != INFINITE)
    SetTimer(c.hwnd, kBlinkTimer, time, blink);
  else
    KillTimer(c.hwnd, kBlinkTimer);
}

bool ownCaretWindow(HWND hwnd, Caret*& c) {
  c = current();
  return c && (!hwnd || hwnd == c->hwnd);
}

}  // namespace

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  DestroyCaret();
  // A bitmap gives the caret its size; the grey caret (bitmap 1) and the
  // solid one take the given size, 0 meaning a border's width or height.
  if (bitmap && bitmap != reinterpret_cast<HBITMAP>(1)) {
    BITMAP info{};
    if (GetObjectW(bitmap, sizeof info, &info)) {
      width = info.bmWidth;
      height = info.bmHeight;
    }
  }
  if (width <= 0) width = GetSystemMetrics(SM_CXBORDER);
  if (height <= 0) height = GetSystemMetrics(SM_CYBORDER);
  t_caret = Caret{};
  t_caret.hwnd = hwnd;
  t_caret.width = width;
  t_caret.height = height;
  t_caret.hidden = 1;
  return TRUE;
}

BOOL DestroyCaret() {
  Caret* c = current();
  if (!c) return FALSE;
  takeOff(*c);
  KillTimer(c->hwnd, kBlinkTimer);
  t_caret = Caret{};
  return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
  Caret* c;
  if (!ownCaretWindow(hwnd, c)) return FALSE;
  if (c->hidden > 0 && --c->hidden == 0) restartBlink(*c);
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  Caret* c;
  if (!ownCaretWindow(hwnd, c)) return FALSE;
  if (c->hidden++ == 0) {
    takeOff(*c);
    KillTimer(c->hwnd, kBlinkTimer);
  }
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  Caret* c = current();
  if (!c) return FALSE;
  if (c->pos.x == x && c->pos.y == y) return TRUE;
  takeOff(*c);
  c->pos = POINT{x, y};
  if (c->hidden == 0) restartBlink(*c);
  return TRUE;
}

BOOL GetCaretPos(LPPOINT point) {
  if (!point) return FALSE;
  Caret* c = current();
  *point = c ? c->pos : POINT{};
  return c ? TRUE : FALSE;
}

BOOL SetCaretBlinkTime(UINT milliseconds) {
  g_blinkTime = milliseconds;
  if (Caret* c = current()) {
    if (c->hidden == 0) restartBlink(*c);
  }
  return TRUE;
}

UINT GetCaretBlinkTime() { return g_blinkTime.load(); }

namespace win {

CaretState GetCaretState() {
  CaretState s;
  if (Caret* c = current()) {
    s.hwnd = c->hwnd;
    s.rect = caretRect(*c);
    s.visible = c->hidden == 0;
    s.drawn = c->drawn;
  }
  return s;
}

namespace detail {

void caretBeforeDrawing(HWND hwnd) {
  Caret* c = current();
  if (!c || c->hwnd != hwnd) return;
  takeOff(*c);
  ++c->suspended;
}

void caretAfterDrawing(HWND hwnd) {
  Caret* c = current();
  if (!c || c->hwnd != hwnd || c->suspended == 0) return;
  if (--c->suspended == 0 && c->hidden == 0) putOn(*c);
}

}  // namespace detail
}  // namespace win
