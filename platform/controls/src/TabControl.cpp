// The "SysTabControl32" class: one row of tabs over a display area. A tab
// the user chooses is asked for (TCN_SELCHANGING, which may refuse) and
// told (TCN_SELCHANGE); TCM_SETCURSEL tells nothing.

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ControlSupport.h"
#include "Registration.h"

namespace controls {
namespace detail {

namespace {

const int kPadding = 6;
const int kFrame = 2;

class TabControl {
 public:
  static constexpr const wchar_t* kProperty = L"controls.TabControl";
  TabControl(HWND hwnd, const CREATESTRUCTW& cs) : hwnd_(hwnd), style_(static_cast<DWORD>(cs.style)) {}
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  struct Tab {
    std::wstring text;
    int image = -1;
    LPARAM lParam = 0;
    DWORD state = 0;
  };
  int count() const { return static_cast<int>(tabs_.size()); }
  bool valid(int i) const { return i >= 0 && i < count(); }
  int rowHeight() const { return fixed_.cy > 0 ? fixed_.cy : fontHeight(hwnd_, font_) + kPadding; }
  int tabWidth(int i) const {
    if ((style_ & TCS_FIXEDWIDTH) && fixed_.cx > 0) return fixed_.cx;
    HDC dc = GetDC(hwnd_);
    SIZE size{0, 0};
    {
      SelectedFont font(dc, font_);
      const std::wstring& text = tabs_[static_cast<size_t>(i)].text;
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    }
    ReleaseDC(hwnd_, dc);
    int width = size.cx + 2 * kPadding;
    if (images_ && tabs_[static_cast<size_t>(i)].image >= 0) {
      int cx = 0, cy = 0;
      ImageList_GetIconSize(images_, &cx, &cy);
      width += cx + kPadding / 2;
    }
    return std::max(width, fixed_.cx);
  }
  RECT tabRect(int i) const {
    int left = kFrame;
    for (int k = 0; k < i; ++k) left += tabWidth(k);
    return RECT{left, kFrame, left + tabWidth(i), kFrame + rowHeight()};
  }
  int hit(POINT pt) const {
    for (int i = 0; i < count(); ++i) {
      RECT r = tabRect(i);
      if (PtInRect(&r, pt)) return i;
    }
    return -1;
  }
  // Between the window's rectangle and its display area: the tab row above
  // and a frame all round.
  void adjust(bool larger, RECT& r) const {
    const int sign = larger ? -1 : 1;
    r.left += sign * kFrame;
    r.right -= sign * kFrame;
    r.bottom -= sign * kFrame;
    r.top += sign * (kFrame + rowHeight() + kFrame);
  }
  // The user's choice of a tab: asked for, then told.
  void choose(int i) {
    if (!valid(i) || i == current_) return;
    NMHDR hdr{};
    if (notifyParent(hwnd_, TCN_SELCHANGING, hdr)) return;
    current_ = focus_ = i;
    InvalidateRect(hwnd_, nullptr, TRUE);
    notifyParent(hwnd_, TCN_SELCHANGE, hdr);
  }
  int insert(int at, const TCITEMW& in) {
    at = std::clamp(at, 0, count());
    Tab tab;
    if ((in.mask & TCIF_TEXT) && in.pszText) tab.text = in.pszText;
    if (in.mask & TCIF_IMAGE) tab.image = in.iImage;
    if (in.mask & TCIF_PARAM) tab.lParam = in.lParam;
    if (in.mask & TCIF_STATE) tab.state = in.dwState & in.dwStateMask;
    tabs_.insert(tabs_.begin() + at, tab);
    if (current_ < 0) {
      current_ = focus_ = 0;
    } else if (current_ >= at) {
      focus_ = ++current_;
    }
    InvalidateRect(hwnd_, nullptr, TRUE);
    return at;
  }
  void paint(HDC dc);

  HWND hwnd_;
  DWORD style_;
  std::vector<Tab> tabs_;
  int current_ = -1;
  int focus_ = -1;
  HFONT font_ = nullptr;
  HIMAGELIST images_ = nullptr;
  SIZE fixed_{0, 0};
  bool focused_ = false;
  bool pressed_ = false;
};

void TabControl::paint(HDC dc) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  HBRUSH face = controlBrush(hwnd_, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &client, face);
  RECT display = client;
  display.top = kFrame + rowHeight();
  if (!(style_ & TCS_BUTTONS)) DrawEdge(dc, &display, EDGE_RAISED, BF_RECT);
  SelectedFont font(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (int i = 0; i < count(); ++i) {
    RECT r = tabRect(i);
    const bool chosen = i == current_;
    if (style_ & TCS_BUTTONS) {
      DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (chosen ? DFCS_PUSHED : 0));
    } else {
      // The chosen tab stands out and opens into the display area.
      if (chosen) InflateRect(&r, kFrame, 0), r.top -= kFrame, r.bottom += 1;
      FillRect(dc, &r, face);
      DrawEdge(dc, &r, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_SOFT);
    }
    RECT text = r;
    InflateRect(&text, -kPadding, 0);
    if (images_ && tabs_[static_cast<size_t>(i)].image >= 0) {
      int cx = 0, cy = 0;
      ImageList_GetIconSize(images_, &cx, &cy);
      ImageList_Draw(images_, tabs_[static_cast<size_t>(i)].image, dc, text.left, (r.top + r.bottom - cy) / 2,
                     ILD_NORMAL);
      text.left += cx + kPadding / 2;
    }
    const std::wstring& label = tabs_[static_cast<size_t>(i)].text;
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &text,
              DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (chosen && focused_) {
      RECT focus = r;
      InflateRect(&focus, -3, -3);
      DrawFocusRect(dc, &focus);
    }
  }
}

LRESULT TabControl::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT common = 0;
  if (handleCommonControlMessage(hwnd_, style_, &font_, message, wParam, lParam, [this](HDC dc) { paint(dc); }, common)) {
    return common;
  }
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case TCM_GETITEMCOUNT:
      return count();
    case TCM_INSERTITEMW:
      return lParam ? insert(index, *reinterpret_cast<const TCITEMW*>(lParam)) : -1;
    case TCM_DELETEITEM:
      if (!valid(index)) return FALSE;
      tabs_.erase(tabs_.begin() + index);
      if (current_ == index)
        current_ = -1;
      else if (current_ > index)
        --current_;
      focus_ = current_;
      InvalidateRect(hwnd_, nullptr, TRUE);
      return TRUE;
    case TCM_DELETEALLITEMS:
      tabs_.clear();
      current_ = focus_ = -1;
      InvalidateRect(hwnd_, nullptr, TRUE);
      return TRUE;
    case TCM_GETITEMW: {
      auto* out = reinterpret_cast<TCITEMW*>(lParam);
      if (!out || !valid(index)) return FALSE;
      const Tab& tab = tabs_[static_cast<size_t>(index)];
      if ((out->mask & TCIF_TEXT) && out->pszText && out->cchTextMax > 0) {
        const size_t n = std::min(tab.text.size(), static_cast<size_t>(out->cchTextMax - 1));
        std::copy_n(tab.text.c_str(), n, out->pszText);
        out->pszText[n] = L'\0';
      }
      if (out->mask & TCIF_IMAGE) out->iImage = tab.image;
      if (out->mask & TCIF_PARAM) out->lParam = tab.lParam;
      if (out->mask & TCIF_STATE) out->dwState = tab.state & out->dwStateMask;
      return TRUE;
    }
    case TCM_SETITEMW: {
      auto* in = reinterpret_cast<const TCITEMW*>(lParam);
      if (!in || !valid(index)) return FALSE;
      Tab& tab = tabs_[static_cast<size_t>(index)];
      if (in->mask & TCIF_TEXT) tab.text = in->pszText ? in->pszText : L"";
      if (in->mask & TCIF_IMAGE) tab.image = in->iImage;
      if (in->mask & TCIF_PARAM) tab.lParam = in->lParam;
      if (in->mask & TCIF_STATE) tab.state = (tab.state & ~in->dwStateMask) | (in->dwState & in->dwStateMask);
      InvalidateRect(hwnd_, nullptr, TRUE);
      return TRUE;
    }
    case TCM_GETCURSEL:
      return current_;
    case TCM_SETCURSEL: {
      const int old = current_;
      if (!valid(index)) return -1;
      current_ = focus_ = index;
      InvalidateRect(hwnd_, nullptr, TRUE);
      return old;
    }
    case TCM_GETCURFOCUS:
      return focus_;
    case TCM_SETCURFOCUS:
      if (valid(index)) current_ = focus_ = index;
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case TCM_GETITEMRECT:
      if (!valid(index) || !lParam) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = tabRect(index);
      return TRUE;
    case TCM_HITTEST: {
      auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
      if (!info) return -1;
      const int found = hit(info->pt);
      info->flags = found < 0 ? TCHT_NOWHERE : TCHT_ONITEMLABEL;
      return found;
    }
    case TCM_ADJUSTRECT:
      if (lParam) adjust(wParam != 0, *reinterpret_cast<RECT*>(lParam));
      return 0;
    case TCM_SETITEMSIZE: {
      const LRESULT old = MAKELONG(fixed_.cx, fixed_.cy);
      fixed_ = SIZE{LOWORD(lParam), HIWORD(lParam)};
      InvalidateRect(hwnd_, nullptr, TRUE);
      return old;
    }
    case TCM_GETROWCOUNT:
      return count() ? 1 : 0;
    case TCM_SETIMAGELIST: {
      HIMAGELIST old = images_;
      images_ = reinterpret_cast<HIMAGELIST>(lParam);
      InvalidateRect(hwnd_, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case TCM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(images_);
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      focused_ = message == WM_SETFOCUS;
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN: {
      const int tab = hit(pt);
      if (tab < 0) return 0;
      if (!(style_ & TCS_FOCUSNEVER) && GetFocus() != hwnd_) SetFocus(hwnd_);
      choose(tab);
      pressed_ = true;
      SetCapture(hwnd_);
      return 0;
    }
    case WM_LBUTTONUP:
      if (pressed_) {
        pressed_ = false;
        if (GetCapture() == hwnd_) ReleaseCapture();
        NMHDR hdr{};
        notifyParent(hwnd_, NM_CLICK, hdr);
      }
      return 0;
    case WM_RBUTTONUP: {
      NMHDR hdr{};
      if (!notifyParent(hwnd_, NM_RCLICK, hdr)) break;
      return 0;
    }
    case WM_KEYDOWN: {
      NMTCKEYDOWN kd{};
      kd.wVKey = static_cast<WORD>(wParam);
      notifyParent(hwnd_, TCN_KEYDOWN, kd.hdr);
      if (wParam == VK_LEFT) choose(current_ - 1);
      if (wParam == VK_RIGHT) choose(current_ + 1);
      if (wParam == VK_HOME) choose(0);
      if (wParam == VK_END) choose(count() - 1);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace

void registerTabClass() { registerControlClass(WC_TABCONTROLW, &controlProc<TabControl>, 0, CS_DBLCLKS); }

}  // namespace detail
}  // namespace controls
