/*
 * Runs a popup parent window whose procedure records what its edits send, in file-level lists that
 * the fixture's static accessors hand out. The procedure is a plain callback without a fixture
 * pointer, so this state is global and SetUp has to reset the lists for each test. makeEdit and
 * focus drop the notes their own work caused, and the input helpers pump afterwards, so a test can
 * check right after the call. Pixel checks read the top-level window's surface, which is why an
 * edit's coordinates are first mapped to the parent.
 */
#include "EditTestFixture.h"

#include <controls/Controls.h>
#include <gdi/Surface.h>
#include <gdi/TestFont.h>
#include <win/display.h>
#include <win/testing.h>

#include <cstring>

#include "support/MessagePump.h"
#include "support/UiInput.h"

namespace EditTest {

namespace {

std::vector<WORD> g_notes;
std::vector<UINT> g_colourRequests;
HBRUSH g_brush = nullptr;
// Has no effect while g_brush is null, so clearing the brush is enough to switch both off.
COLORREF g_textColour = 0;

LRESULT CALLBACK parentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      // lParam holds the control's window for a control notification and is zero for menus and
      // accelerators, which are left out.
      if (lParam) g_notes.push_back(HIWORD(wParam));
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      g_colourRequests.push_back(msg);
      if (g_brush) {
        SetTextColor(reinterpret_cast<HDC>(wParam), g_textColour);
        return reinterpret_cast<LRESULT>(g_brush);
      }
      return 0;
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, GetSysColorBrush(COLOR_3DFACE));
      // Nonzero tells the system that the background is done.
      return 1;
    }
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

void EditFixture::SetUp() {
  win::UseManualClock(7000000);
  controls::registerClasses();
  WNDCLASSW wc{};
  wc.lpfnWndProc = parentProc;
  wc.lpszClassName = L"EditTestParent";
  // When a second test runs in the same process the class is already there and this call fails;
  // the first registration stays in force.
  RegisterClassW(&wc);
  g_notes.clear();
  g_colourRequests.clear();
  g_brush = nullptr;
  top = CreateWindowExW(0, L"EditTestParent", L"", WS_POPUP | WS_VISIBLE, 100, 100, 320, 200, nullptr, nullptr,
                        nullptr, nullptr);
  SetForegroundWindow(top);
  LOGFONTW lf{};
  lf.lfHeight = kLineHeight;
  lf.lfWidth = kCharWidth;
  std::wcscpy(lf.lfFaceName, gdi::kTestFontFace);
  font = CreateFontIndirectW(&lf);
  pump();
}

// The edits go down with their parent, so the font is deleted after the windows that draw with it.
void EditFixture::TearDown() {
  DestroyWindow(top);
  pump();
  DeleteObject(font);
  g_brush = nullptr;
}

HWND EditFixture::makeEdit(DWORD style, const wchar_t* text, int width, int height) {
  HWND edit = CreateWindowExW(0, L"EDIT", text, WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, top,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
  EXPECT_TRUE(edit);
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  UpdateWindow(top);
  pump();
  g_notes.clear();
  g_colourRequests.clear();
  return edit;
}

// Colour requests are left in their list here; a test that needs an empty one clears it itself.
void EditFixture::focus(HWND edit) {
  SetFocus(edit);
  pump();
  g_notes.clear();
}

void EditFixture::pump() { VRQTest::pumpUntilIdle(); }

void EditFixture::type(const std::wstring& text) {
  VRQTest::typeText(text);
  pump();
}

void EditFixture::key(UINT vk, bool shift, bool control) {
  VRQTest::pressKey(vk, shift, control);
  pump();
}

void EditFixture::click(HWND edit, POINT at, bool shift) {
  win::AdvanceClock(2000);
  if (shift) win::InjectKey(VK_SHIFT, true);
  VRQTest::clickAt(edit, at);
  if (shift) win::InjectKey(VK_SHIFT, false);
  pump();
}

std::wstring EditFixture::textOf(HWND edit) {
  wchar_t buffer[512] = {};
  GetWindowTextW(edit, buffer, 512);
  return buffer;
}

// The pointers receive full 32-bit positions, while the message's return value packs each into 16
// bits.
std::pair<int, int> EditFixture::selectionOf(HWND edit) {
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {static_cast<int>(start), static_cast<int>(end)};
}

std::vector<WORD>& EditFixture::notes() { return g_notes; }
std::vector<UINT>& EditFixture::colourRequests() { return g_colourRequests; }

void EditFixture::answerColours(HBRUSH brush, COLORREF text) {
  g_brush = brush;
  g_textColour = text;
}

std::wstring EditFixture::clipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  // The clipboard keeps ownership of the handle, so it is unlocked but not freed.
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(h));
    GlobalUnlock(h);
  }
  CloseClipboard();
  return text;
}

void EditFixture::setClipboardText(const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(block);
  // Once this succeeds the system owns the block, so it must not be freed here.
  SetClipboardData(CF_UNICODETEXT, block);
  CloseClipboard();
}

COLORREF EditFixture::pixel(int x, int y) const {
  auto surface = win::WindowSurface(top);
  if (!surface) return CLR_INVALID;
  return gdi::colorFromPixel(surface->pixel(x, y) & 0xFFFFFF);
}

int EditFixture::countColour(HWND edit, RECT area, COLORREF colour) const {
  auto surface = win::WindowSurface(top);
  // A negative count fails checks for zero pixels too, so a lost surface can't pass as "colour
  // absent".
  if (!surface) return -1;
  POINT origin{0, 0};
  MapWindowPoints(edit, top, &origin, 1);
  int count = 0;
  // Right and bottom are excluded: RECT{24, 13, 25, 16} covers 1 x 3 pixels.
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (gdi::colorFromPixel(surface->pixel(origin.x + x, origin.y + y) & 0xFFFFFF) == colour) ++count;
  return count;
}

}  // namespace EditTest
