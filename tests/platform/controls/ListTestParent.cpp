#include "ListTestParent.h"

#include <controls/Controls.h>
#include <win/testing.h>

#include "support/MessagePump.h"
#include "support/UiInput.h"

namespace ListTest {

namespace {

LPCWSTR listParentClass() {
  static const ATOM atom = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"ListTestParent";
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    return RegisterClassW(&wc);
  }();
  (void)atom;
  return L"ListTestParent";
}

}  // namespace

Parent::Parent() {
  hwnd_ = CreateWindowExW(0, listParentClass(), L"parent", WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN, 100, 100, 420,
                          320, nullptr, nullptr, nullptr, nullptr);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Parent::proc));
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
  VRQTest::pumpUntilIdle();
}

Parent::~Parent() {
  ReleaseCapture();
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
  VRQTest::pumpUntilIdle();
}

HWND Parent::create(LPCWSTR cls, DWORD style, int id, int x, int y, int width, int height) {
  HWND child = CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, x, y, width, height, hwnd_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  VRQTest::pumpUntilIdle();
  return child;
}

std::vector<int> Parent::codes(HWND from) const {
  std::vector<int> result;
  for (const Command& c : commands) {
    if (c.from == from) result.push_back(c.code);
  }
  return result;
}

void Parent::clear() {
  commands.clear();
  measured.clear();
  drawn.clear();
  deleted.clear();
  compared.clear();
  colourAskers.clear();
  keysToItem.clear();
}

LRESULT CALLBACK Parent::proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Parent*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_COMMAND:
      self->commands.push_back(Command{reinterpret_cast<HWND>(lParam), static_cast<short>(HIWORD(wParam))});
      return 0;
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (self->measureHeight) mis->itemHeight = self->measureHeight;
      if (self->onMeasure) self->onMeasure(*mis);
      self->measured.push_back(*mis);
      return TRUE;
    }
    case WM_DRAWITEM:
      self->drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_DELETEITEM:
      self->deleted.push_back(*reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMPAREITEM: {
      auto* cis = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
      self->compared.push_back(*cis);
      if (cis->itemData1 == cis->itemData2) return 0;
      return cis->itemData1 < cis->itemData2 ? -1 : 1;
    }
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
      self->colourAskers.push_back(reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      self->keysToItem.push_back(wParam);
      return self->keyToItem;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

void ParentTest::SetUp() {
  controls::registerClasses();
  win::UseManualClock(1000000);
  parent = std::make_unique<Parent>();
}

void ParentTest::TearDown() {
  parent.reset();
}

void settle() {
  if (win::IsManualClock()) win::AdvanceClock(1000);
  VRQTest::pumpUntilIdle();
}

void click(HWND hwnd, POINT client) {
  if (win::IsManualClock()) win::AdvanceClock(1000);
  VRQTest::clickAt(hwnd, client);
  VRQTest::pumpUntilIdle();
}

void key(UINT vk, bool shift, bool control, bool alt) {
  VRQTest::pressKey(vk, shift, control, alt);
  VRQTest::pumpUntilIdle();
}

}  // namespace ListTest
