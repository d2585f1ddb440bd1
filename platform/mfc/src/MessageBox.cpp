// The message box: one window that draws its icon, text and buttons itself.

#include <afxwin.h>
#include <mfc/MessageBox.h>
#include <gdi/VisualStyle.h>
#include <win/modal.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

#include "MessageBoxIcons.inc"

// A 32-bit bitmap of one of the icons' pictures; null when none can be made.
HBITMAP iconPicture(HDC dc, const std::uint32_t* pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = kMessageIconSize;
  info.bmiHeader.biHeight = -kMessageIconSize;  // rows top down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP picture = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!picture || !bits) {
    if (picture) ::DeleteObject(picture);
    return nullptr;
  }
  std::copy(pixels, pixels + kMessageIconSize * kMessageIconSize, static_cast<std::uint32_t*>(bits));
  return picture;
}

const int kMargin = 12;
const int kButtonWidth = 75;
const int kButtonHeight = 23;
const int kButtonGap = 6;
const int kMaxTextWidth = 480;

struct Button {
  int id;
  const wchar_t* label;
  CRect rect;
};

std::vector<Button> buttonsFor(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, L"OK", {}}, {IDCANCEL, L"Cancel", {}}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, L"&Abort", {}}, {IDRETRY, L"&Retry", {}}, {IDIGNORE, L"&Ignore", {}}};
    case MB_YESNOCANCEL: return {{IDYES, L"&Yes", {}}, {IDNO, L"&No", {}}, {IDCANCEL, L"Cancel", {}}};
    case MB_YESNO: return {{IDYES, L"&Yes", {}}, {IDNO, L"&No", {}}};
    case MB_RETRYCANCEL: return {{IDRETRY, L"&Retry", {}}, {IDCANCEL, L"Cancel", {}}};
    case MB_CANCELTRYCONTINUE:
      return {{IDCANCEL, L"Cancel", {}}, {IDTRYAGAIN, L"&Try Again", {}}, {IDCONTINUE, L"&Continue", {}}};
    default: return {{IDOK, L"OK", {}}};
  }
}

// The picture of an icon style; null for none.
const std::uint32_t* iconFor(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return kErrorIcon;
    case MB_ICONQUESTION: return kQuestionIcon;
    case MB_ICONEXCLAMATION: return kWarningIcon;
    case MB_ICONASTERISK: return kInformationIcon;
    default: return nullptr;
  }
}

class CMessageBoxWindow : public CWnd {
 public:
  CMessageBoxWindow(LPCWSTR text, UINT type)
      : text_(text ? text : L""), buttons_(buttonsFor(type)), icon_(iconFor(type)) {
    const size_t wanted = (type & MB_DEFMASK) >> 8;
    focused_ = wanted < buttons_.size() ? wanted : 0;
    // Escape and the close box answer Cancel, or OK when that is the only button.
    for (const auto& b : buttons_)
      if (b.id == IDCANCEL) cancelId_ = IDCANCEL;
    if (buttons_.size() == 1) cancelId_ = buttons_[0].id;
  }

  BOOL create(HWND owner, LPCWSTR caption, UINT type) {
    font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    CRect text = measureText();
    const int buttonsWidth = static_cast<int>(buttons_.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
    // The icon stands left of the text, which then starts beside it.
    const int textLeft = icon_ ? kMargin + kMessageIconSize + kMargin : kMargin;
    const int bodyHeight = icon_ ? std::max(text.Height(), kMessageIconSize) : text.Height();
    const int clientWidth = std::max(textLeft + text.Width(), kMargin + buttonsWidth) + kMargin;
    // The strip of buttons begins a margin below the body (the flat look
    // draws its hairline there), and the buttons a margin into the strip.
    const int clientHeight = kMargin + bodyHeight + kMargin + kMargin + kButtonHeight + kMargin;
    // A text shorter than the icon sits level with its middle.
    const int textTop = kMargin + (bodyHeight - text.Height()) / 2;
    textRect_ = CRect(textLeft, textTop, clientWidth - kMargin, textTop + text.Height());
    int x = (clientWidth - buttonsWidth) / 2;
    for (auto& b : buttons_) {
      b.rect = CRect(x, clientHeight - kMargin - kButtonHeight, x + kButtonWidth, clientHeight - kMargin);
      x += kButtonWidth + kButtonGap;
    }
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | ((type & MB_TOPMOST) ? WS_EX_TOPMOST : 0);
    CRect window(0, 0, clientWidth, clientHeight);
    ::AdjustWindowRectEx(&window, style, FALSE, exStyle);
    LPCWSTR cls = AfxRegisterWndClass(CS_SAVEBITS, nullptr,
                                      reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    if (!CreateEx(exStyle, cls, caption ? caption : L"Error", style, 0, 0, window.Width(), window.Height(), owner,
                  nullptr))
      return FALSE;
    CenterWindow();
    return TRUE;
  }

  int run() {
    win::ModalLoop loop(m_hWnd, win::ModalKind::MessageBox);
    loop.description = text_;
    loop_ = &loop;
    bool shown = false;
    loop.onIdle = [&](long) {
      if (!shown) {
        shown = true;
        ShowWindow(SW_SHOWNORMAL);
        SetFocus();
        UpdateWindow();
      }
      return false;
    };
    const int result = loop.run();
    loop_ = nullptr;
    return result < 0 ? 0 : result;
  }

 protected:
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    if (!gdi::flatLook() || kind != CTLCOLOR_STATIC) return CWnd::OnCtlColor(dc, control, kind);
    dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc->SetBkColor(GetSysColor(COLOR_WINDOW));
    return ::GetSysColorBrush(COLOR_WINDOW);
  }
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    if (gdi::flatLook()) drawFlatBody(dc);
    if (icon_) drawIcon(dc);
    HGDIOBJ oldFont = dc.SelectObject(static_cast<HGDIOBJ>(font_));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    CRect text = textRect_;
    dc.DrawText(text_.c_str(), static_cast<int>(text_.size()), &text, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    const bool flat = gdi::flatLook();
    for (size_t i = 0; i < buttons_.size(); ++i) {
      CRect r = buttons_[i].rect;
      const UINT look = static_cast<int>(i) == pressed_ ? DFCS_PUSHED : static_cast<int>(i) == hot_ ? DFCS_HOT : 0;
      if (flat) {
        gdi::drawFlatPushButton(dc.GetSafeHdc(), r, look, false, i == focused_);
        dc.DrawText(buttons_[i].label, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        continue;
      }
      dc.DrawFrameControl(&r, DFC_BUTTON, DFCS_BUTTONPUSH | (look & DFCS_PUSHED));
      dc.DrawText(buttons_[i].label, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      if (i == focused_) {
        r.DeflateRect(4, 4);
        dc.DrawFocusRect(&r);
      }
    }
    dc.SelectObject(oldFont);
  }
  afx_msg void OnLButtonDown(UINT, CPoint point) {
    pressed_ = hit(point);
    if (pressed_ >= 0) {
      focused_ = static_cast<size_t>(pressed_);
      SetCapture();
      Invalidate(FALSE);
    }
  }
  afx_msg void OnMouseMove(UINT, CPoint point) {
    const int over = hit(point);
    if (over == hot_) return;
    if (hot_ < 0) {
      TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
      ::TrackMouseEvent(&track);
    }
    hot_ = over;
    Invalidate(FALSE);
  }
  afx_msg void OnMouseLeave() {
    if (hot_ < 0) return;
    hot_ = -1;
    Invalidate(FALSE);
  }
  afx_msg void OnLButtonUp(UINT, CPoint point) {
    const int was = pressed_;
    pressed_ = -1;
    if (was >= 0) {
      ::ReleaseCapture();
      Invalidate(FALSE);
      if (hit(point) == was) choose(buttons_[static_cast<size_t>(was)].id);
    }
  }
  afx_msg void OnKeyDown(UINT nChar, UINT, UINT) {
    const size_t n = buttons_.size();
    switch (nChar) {
      case VK_TAB:
        move(GetKeyState(VK_SHIFT) < 0 ? n - 1 : 1);
        break;
      case VK_RIGHT:
      case VK_DOWN:
        move(1);
        break;
      case VK_LEFT:
      case VK_UP:
        move(n - 1);
        break;
      case VK_RETURN:
      case VK_SPACE:
        choose(buttons_[focused_].id);
        break;
      case VK_ESCAPE:
        if (cancelId_) choose(cancelId_);
        break;
      default:
        // A button's underlined letter chooses it.
        for (const auto& b : buttons_) {
          const wchar_t* amp = wcschr(b.label, L'&');
          if (amp && towupper(amp[1]) == static_cast<wint_t>(nChar)) choose(b.id);
        }
    }
  }
  afx_msg void OnClose() {
    if (cancelId_) choose(cancelId_);
  }
  afx_msg UINT OnGetDlgCode() { return DLGC_WANTALLKEYS; }
  DECLARE_MESSAGE_MAP()

 private:
  CRect measureText() {
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font_);
    RECT r{0, 0, kMaxTextWidth, 0};
    ::DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &r,
                DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return CRect(r);
  }
  // The flat look puts the message on white and the buttons on a strip of
  // the window's colour below a hairline. A control a program adds to the
  // message (a "Don't show this again" check box) stands on the white, and
  // the hairline runs below it rather than through it.
  void drawFlatBody(HDC dc) {
    CRect client;
    GetClientRect(&client);
    int strip = buttons_.empty() ? client.bottom : buttons_.front().rect.top - kMargin;
    if (!buttons_.empty()) {
      const int buttonsTop = buttons_.front().rect.top;
      for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child)) continue;
        CRect r;
        ::GetWindowRect(child, &r);
        ScreenToClient(&r);
        if (r.bottom < buttonsTop) strip = std::max(strip, static_cast<int>(r.bottom));
      }
    }
    RECT body{0, 0, client.right, strip};
    ::FillRect(dc, &body, ::GetSysColorBrush(COLOR_WINDOW));
    HBRUSH line = ::CreateSolidBrush(gdi::stylePalette().border);
    RECT hairline{0, strip, client.right, strip + 1};
    ::FillRect(dc, &hairline, line);
    ::DeleteObject(line);
  }
  void drawIcon(HDC dc) {
    HBITMAP picture = iconPicture(dc, icon_);
    if (!picture) return;
    HDC source = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(source, picture);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(dc, kMargin, kMargin, kMessageIconSize, kMessageIconSize, source, 0, 0, kMessageIconSize,
                 kMessageIconSize, blend);
    ::SelectObject(source, old);
    ::DeleteDC(source);
    ::DeleteObject(picture);
  }
  int hit(CPoint point) const {
    for (size_t i = 0; i < buttons_.size(); ++i)
      if (buttons_[i].rect.PtInRect(point)) return static_cast<int>(i);
    return -1;
  }
  void move(size_t step) {
    focused_ = (focused_ + step) % buttons_.size();
    Invalidate(FALSE);
  }
  void choose(int id) {
    if (loop_) loop_->end(id);
  }

  std::wstring text_;
  std::vector<Button> buttons_;
  const std::uint32_t* icon_;
  size_t focused_ = 0;
  int pressed_ = -1;
  int hot_ = -1;
  int cancelId_ = 0;
  HFONT font_ = nullptr;
  CRect textRect_;
  win::ModalLoop* loop_ = nullptr;
};

BEGIN_MESSAGE_MAP(CMessageBoxWindow, CWnd)
  ON_WM_CTLCOLOR()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_KEYDOWN()
  ON_WM_CLOSE()
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

}  // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  // A pop-up cannot be owned by a child window.
  while (owner && (::GetWindowLongW(owner, GWL_STYLE) & WS_CHILD)) owner = ::GetParent(owner);
  win::ModalOwner modalOwner(owner);
  CMessageBoxWindow box(text, type);
  int result = 0;
  if (box.create(owner, caption, type)) result = box.run();
  modalOwner.giveBack(box.m_hWnd);
  box.DestroyWindow();
  return result;
}

int AfxMessageBox(LPCWSTR lpszText, UINT nType, UINT) {
  CWinApp* app = AfxGetApp();
  CWnd* owner = CWnd::GetSafeOwner();
  LPCWSTR caption = app && app->m_pszAppName ? app->m_pszAppName : L"";
  return MessageBoxW(mfc::safeHwnd(owner), lpszText, caption, nType);
}

int CWnd::MessageBox(LPCWSTR lpszText, LPCWSTR lpszCaption, UINT nType) {
  return ::MessageBoxW(m_hWnd, lpszText, lpszCaption ? lpszCaption : L"Error", nType);
}

namespace {

HICON makeSystemIcon(const std::uint32_t* pixels) {
  HBITMAP colour = iconPicture(nullptr, pixels);
  if (!colour) return nullptr;
  HBITMAP mask = ::CreateBitmap(kMessageIconSize, kMessageIconSize, 1, 1, nullptr);
  ICONINFO icon{};
  icon.fIcon = TRUE;
  icon.hbmColor = colour;
  icon.hbmMask = mask;
  HICON result = ::CreateIconIndirect(&icon);
  ::DeleteObject(colour);
  if (mask) ::DeleteObject(mask);
  return result;
}

}  // namespace

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
  if (instance != nullptr) return nullptr;
  const std::uint32_t* pixels = nullptr;
  if (name == IDI_EXCLAMATION) pixels = kWarningIcon;
  if (name == IDI_HAND) pixels = kErrorIcon;
  if (name == IDI_ASTERISK) pixels = kInformationIcon;
  if (name == IDI_QUESTION) pixels = kQuestionIcon;
  if (pixels == nullptr) return nullptr;
  // One shared icon per picture for the life of the process, as the system's.
  static HICON warning = makeSystemIcon(kWarningIcon);
  static HICON error = makeSystemIcon(kErrorIcon);
  static HICON information = makeSystemIcon(kInformationIcon);
  static HICON question = makeSystemIcon(kQuestionIcon);
  if (pixels == kWarningIcon) return warning;
  if (pixels == kErrorIcon) return error;
  if (pixels == kInformationIcon) return information;
  return question;
}
