#include "ListViewFixture.h"

#include <controls/Controls.h>
#include <gdi/Surface.h>
#include <win/display.h>
#include <win/testing.h>

#include <cwchar>

#include "support/MessagePump.h"
#include "support/UiInput.h"

namespace ListViewTest {

namespace {

std::vector<Note> g_notes;
std::map<UINT, LRESULT> g_answers;
std::function<void(NMHDR*)> g_onNotify;
std::vector<DRAWITEMSTRUCT> g_drawn;
std::vector<Fixture::Scroll> g_scrolls;
std::vector<WORD> g_commands;
UINT g_measureHeight = 0;
int g_measureCount = 0;
wchar_t g_dispText[64];

Note noteOf(NMHDR* hdr) {
  Note n;
  n.code = hdr->code;
  switch (hdr->code) {
    case LVN_ITEMCHANGING:
    case LVN_ITEMCHANGED:
    case LVN_INSERTITEM:
    case LVN_DELETEITEM:
    case LVN_BEGINDRAG:
    case LVN_BEGINRDRAG:
    case LVN_COLUMNCLICK: {
      auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
      n.item = nm->iItem;
      n.sub = nm->iSubItem;
      n.newState = nm->uNewState;
      n.oldState = nm->uOldState;
      break;
    }
    case NM_CLICK:
    case NM_DBLCLK:
    case NM_RCLICK:
    case LVN_ITEMACTIVATE: {
      // Only a list view's clicks carry more than the header.
      wchar_t cls[32] = {};
      GetClassNameW(hdr->hwndFrom, cls, 32);
      if (std::wstring(cls) != WC_LISTVIEWW) break;
      auto* nm = reinterpret_cast<NMITEMACTIVATE*>(hdr);
      n.item = nm->iItem;
      n.sub = nm->iSubItem;
      break;
    }
    case LVN_KEYDOWN:
      n.item = reinterpret_cast<NMLVKEYDOWN*>(hdr)->wVKey;
      break;
    case LVN_BEGINLABELEDITW:
    case LVN_ENDLABELEDITW:
    case LVN_GETDISPINFOW: {
      auto* di = reinterpret_cast<NMLVDISPINFOW*>(hdr);
      n.item = di->item.iItem;
      n.sub = di->item.iSubItem;
      break;
    }
    default:
      if (hdr->code >= HDN_TRACKW && hdr->code <= HDN_ITEMCHANGINGA) {
        auto* nm = reinterpret_cast<NMHEADERW*>(hdr);
        n.item = nm->iItem;
        if (nm->pitem && (nm->pitem->mask & HDI_WIDTH)) n.sub = nm->pitem->cxy;
        if (nm->pitem && (nm->pitem->mask & HDI_ORDER)) n.sub = nm->pitem->iOrder;
      }
      break;
  }
  return n;
}

LRESULT CALLBACK parentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lParam);
      // Custom drawing and text requests are answered, not noted.
      if (hdr->code == LVN_GETDISPINFOW) {
        auto* di = reinterpret_cast<NMLVDISPINFOW*>(hdr);
        if (di->item.mask & LVIF_TEXT) {
          swprintf(g_dispText, 64, L"r%dc%d", di->item.iItem, di->item.iSubItem);
          di->item.pszText = g_dispText;
        }
        return 0;
      }
      if (g_onNotify) g_onNotify(hdr);
      if (hdr->code != NM_CUSTOMDRAW) g_notes.push_back(noteOf(hdr));
      auto answer = g_answers.find(hdr->code);
      return answer == g_answers.end() ? 0 : answer->second;
    }
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      ++g_measureCount;
      if (g_measureHeight) mis->itemHeight = g_measureHeight;
      return TRUE;
    }
    case WM_COMMAND:
      if (lParam) g_commands.push_back(HIWORD(wParam));
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (lParam) g_scrolls.push_back(Fixture::Scroll{msg, LOWORD(wParam), HIWORD(wParam)});
      return 0;
    case WM_DRAWITEM:
      g_drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const Note& n) {
  return os << "{code " << static_cast<int>(n.code) << ", item " << n.item << ", sub " << n.sub << ", " << n.oldState
            << " -> " << n.newState << "}";
}

Note changed(int item, UINT oldState, UINT newState) { return Note{LVN_ITEMCHANGED, item, 0, newState, oldState}; }
Note changing(int item, UINT oldState, UINT newState) { return Note{LVN_ITEMCHANGING, item, 0, newState, oldState}; }
Note note(UINT code, int item, int sub) { return Note{code, item, sub, 0, 0}; }

void Fixture::SetUp() {
  testFont = std::make_unique<gdi::ScopedTestFontEverywhere>();
  win::UseManualClock(9000000);
  controls::registerClasses();
  WNDCLASSW wc{};
  wc.lpfnWndProc = parentProc;
  wc.lpszClassName = L"ListViewTestParent";
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  RegisterClassW(&wc);
  g_notes.clear();
  g_answers.clear();
  g_onNotify = nullptr;
  g_drawn.clear();
  g_scrolls.clear();
  g_commands.clear();
  g_measureHeight = 0;
  g_measureCount = 0;
  LOGFONTW lf{};
  lf.lfHeight = 16;
  lf.lfWidth = 8;
  wcscpy(lf.lfFaceName, gdi::kTestFontFace);
  font = CreateFontIndirectW(&lf);
  parent = CreateWindowExW(0, L"ListViewTestParent", L"", WS_POPUP | WS_VISIBLE, 50, 50, 400, 300, nullptr, nullptr,
                           nullptr, nullptr);
  SetForegroundWindow(parent);
  pump();
}

void Fixture::TearDown() {
  ReleaseCapture();
  g_onNotify = nullptr;
  DestroyWindow(parent);
  pump();
  DeleteObject(font);
  testFont.reset();
}

HWND Fixture::makeList(DWORD style, int width, int height) {
  HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
  SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  pump();
  clear();
  return list;
}

void Fixture::addColumns(HWND list, const std::vector<int>& widths) {
  for (size_t i = 0; i < widths.size(); ++i) {
    std::wstring title = L"c" + std::to_wstring(i);
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.pszText = &title[0];
    col.cx = widths[i];
    SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&col));
  }
}

void Fixture::addRows(HWND list, int rows, int subItems) {
  for (int r = 0; r < rows; ++r) {
    std::wstring text = L"r" + std::to_wstring(r) + L"c0";
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = r;
    item.pszText = &text[0];
    item.lParam = 1000 + r;
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    for (int s = 1; s < subItems; ++s) {
      std::wstring sub = L"r" + std::to_wstring(r) + L"c" + std::to_wstring(s);
      LVITEMW si{};
      si.iSubItem = s;
      si.pszText = &sub[0];
      SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&si));
    }
  }
}

HWND Fixture::makeReport(DWORD style, const std::vector<int>& widths, int rows) {
  HWND list = makeList(LVS_REPORT | style);
  addColumns(list, widths);
  addRows(list, rows, static_cast<int>(widths.size()));
  pump();
  clear();
  return list;
}

std::vector<Note> Fixture::take(const std::vector<UINT>& only) {
  std::vector<Note> out;
  for (const Note& n : g_notes)
    if (only.empty() || std::find(only.begin(), only.end(), n.code) != only.end()) out.push_back(n);
  g_notes.clear();
  return out;
}

std::vector<Note>& Fixture::notes() { return g_notes; }
std::map<UINT, LRESULT>& Fixture::answers() { return g_answers; }
std::function<void(NMHDR*)>& Fixture::onNotify() { return g_onNotify; }
std::vector<DRAWITEMSTRUCT>& Fixture::drawn() { return g_drawn; }
std::vector<Fixture::Scroll>& Fixture::scrolls() { return g_scrolls; }
std::vector<WORD>& Fixture::commands() { return g_commands; }
UINT& Fixture::measureHeight() { return g_measureHeight; }
int& Fixture::measureCount() { return g_measureCount; }

std::wstring Fixture::textOf(HWND list, int item, int sub) {
  wchar_t buffer[128] = {};
  LVITEMW it{};
  it.iSubItem = sub;
  it.pszText = buffer;
  it.cchTextMax = 128;
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it));
  return buffer;
}

RECT Fixture::itemRect(HWND list, int item, int code) {
  RECT r{code, 0, 0, 0};
  SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r));
  return r;
}

RECT Fixture::subItemRect(HWND list, int item, int sub, int code) {
  RECT r{code, sub, 0, 0};
  SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r));
  return r;
}

void Fixture::pump() { VRQTest::pumpUntilIdle(); }

void Fixture::click(HWND hwnd, POINT at, bool control, bool shift) {
  win::AdvanceClock(1000);
  if (control) win::InjectKey(VK_CONTROL, true);
  if (shift) win::InjectKey(VK_SHIFT, true);
  VRQTest::clickAt(hwnd, at);
  if (shift) win::InjectKey(VK_SHIFT, false);
  if (control) win::InjectKey(VK_CONTROL, false);
  pump();
}

void Fixture::doubleClick(HWND hwnd, POINT at) {
  win::AdvanceClock(1000);
  VRQTest::doubleClickAt(hwnd, at);
  pump();
}

void Fixture::drag(HWND hwnd, POINT from, POINT to) {
  win::AdvanceClock(1000);
  VRQTest::dragFrom(hwnd, from, to);
  pump();
}

void Fixture::key(UINT vk, bool shift, bool control) {
  VRQTest::pressKey(vk, shift, control);
  pump();
}

void Fixture::type(const std::wstring& text) {
  VRQTest::typeText(text);
  pump();
}

COLORREF Fixture::pixel(HWND child, int x, int y) const {
  auto surface = win::WindowSurface(parent);
  if (!surface) return CLR_INVALID;
  POINT p{x, y};
  MapWindowPoints(child, parent, &p, 1);
  return gdi::colorFromPixel(surface->pixel(p.x, p.y) & 0xFFFFFF);
}

}  // namespace ListViewTest
