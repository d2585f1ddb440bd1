#include "Controls/SkinButton.h"

#include <commctrl.h>
#include <oleacc.h>

#include "Controls/ChildBounds.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinPropertyReaders.h"
#include "Controls/TextSpanFit.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Texts.h"

namespace VRQ {
namespace UI {

namespace {

const DWORD kButtonWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | WS_TABSTOP;

// The button's font on a context, put back when the scope ends.
class ScopedButtonFont {
 public:
  ScopedButtonFont(CWnd* button, HDC dc) : dc_(dc) {
    HFONT font = reinterpret_cast<HFONT>(button->SendMessage(WM_GETFONT));
    if (font) previous_ = SelectObject(dc_, font);
  }
  ~ScopedButtonFont() {
    if (previous_) SelectObject(dc_, previous_);
  }
  ScopedButtonFont(const ScopedButtonFont&) = delete;
  ScopedButtonFont& operator=(const ScopedButtonFont&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_ = nullptr;
};

int measureWidth(HDC dc, const std::wstring& text, RECT start) {
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &start, DT_CALCRECT | DT_NOPREFIX);
  return start.right - start.left;
}

}  // namespace

BEGIN_MESSAGE_MAP(SkinButton, CButton)
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_SKINBUTTON_MOUSEENTER, &SkinButton::OnMouseEnter)
  ON_WM_MOUSELEAVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_ENABLE()
  ON_WM_ERASEBKGND()
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &SkinButton::OnCustomDraw)
END_MESSAGE_MAP()

SkinButton::SkinButton() {
  // Each state starts in the system's colours, each read once.
  textColor_ = hoverTextColor_ = pressedTextColor_ = GetSysColor(COLOR_BTNTEXT);
  bgColor_ = hoverBgColor_ = pressedBgColor_ = GetSysColor(COLOR_BTNFACE);
  leaveTracking_ = TRACKMOUSEEVENT{};
}

SkinButton::~SkinButton() = default;

void SkinButton::create(CWnd* parent, int id) {
  VRQ_TRACE_FUNCTION_ARGS("parent=" << parent << " id=" << id);
  if (!parent || !Create(L"", kButtonWindowStyle | BS_PUSHBUTTON, CRect(0, 0, 0, 0), parent, id)) {
    VRQ_THROW_INFO(CreateSkinButtonException("Error creating SkinButton."), " buttonID: " << id);
  }
  propertyHandler_.setControl(this);
  resetProperties();
  leaveTracking_.cbSize = sizeof(TRACKMOUSEEVENT);
  leaveTracking_.dwFlags = TME_LEAVE;
  leaveTracking_.hwndTrack = m_hWnd;
  leaveTracking_.dwHoverTime = HOVER_DEFAULT;
}

void SkinButton::getProperty(const std::wstring& name, std::wstring& value) { propertyHandler_.getProperty(name, value); }

void SkinButton::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  // The colours of the states: each makes the button owner drawn; a hover or
  // pressed colour is marked given, so that doneSkinning keeps it.
  struct StateColour {
    const wchar_t* name;
    COLORREF SkinButton::*colour;
    bool SkinButton::*given;
  };
  static const StateColour stateColours[] = {
      {L"textcolor", &SkinButton::textColor_, nullptr},
      {L"hovertextcolor", &SkinButton::hoverTextColor_, &SkinButton::hoverTextColorGiven_},
      {L"clickedtextcolor", &SkinButton::pressedTextColor_, &SkinButton::pressedTextColorGiven_},
      {L"bgcolor", &SkinButton::bgColor_, nullptr},
      {L"hoverbgcolor", &SkinButton::hoverBgColor_, &SkinButton::hoverBgColorGiven_},
      {L"clickbgcolor", &SkinButton::pressedBgColor_, &SkinButton::pressedBgColorGiven_},
  };
  static const auto stateColour = [](SkinButton& s, PropertyValue name, PropertyValue value) {
    for (const StateColour& state : stateColours) {
      if (name != state.name) continue;
      s.makeOwnerDrawn();
      s.*state.colour = readColour(value);
      if (state.given) s.*state.given = true;
    }
  };
  static const PropertyTable<SkinButton> table{
      {L"text", [](SkinButton& s, PropertyValue, PropertyValue value) { s.setText(VRQ::Data::text(value)); }},
      {L"textalignment",
       [](SkinButton& s, PropertyValue, PropertyValue value) {
         const AlignmentPair alignment = readAlignmentPair(value);
         s.textAlignment_ = alignment;
         const DWORD vertical = alignment.first == 0 ? BS_TOP : alignment.first == 1 ? BS_BOTTOM : BS_VCENTER;
         const DWORD horizontal = alignment.second == 0 ? BS_LEFT : alignment.second == 1 ? BS_RIGHT : BS_CENTER;
         s.ModifyStyle(BS_VCENTER | BS_CENTER, vertical | horizontal);
       }},
      {L"textcolor", stateColour},
      {L"hovertextcolor", stateColour},
      {L"clickedtextcolor", stateColour},
      {L"imagealignment",
       [](SkinButton& s, PropertyValue, PropertyValue value) { s.imageAlignment_ = readAlignmentPair(value); }},
      {L"image",
       [](SkinButton& s, PropertyValue name, PropertyValue value) {
         s.makeOwnerDrawn();
         readImage(s.image_, name, value, ImageTrace::Colon);
       }},
      {L"mouseoverimage", [](SkinButton& s, PropertyValue name,
                             PropertyValue value) { readImage(s.hoverImage_, name, value, ImageTrace::Colon); }},
      {L"clickedimage", [](SkinButton& s, PropertyValue name,
                           PropertyValue value) { readImage(s.pressedImage_, name, value, ImageTrace::Colon); }},
      {L"disabledimage", [](SkinButton& s, PropertyValue name,
                            PropertyValue value) { readImage(s.disabledImage_, name, value, ImageTrace::Colon); }},
      {L"bgcolor", stateColour},
      {L"hoverbgcolor", stateColour},
      {L"clickbgcolor", stateColour},
      {L"border", [](SkinButton& s, PropertyValue, PropertyValue value) { s.border_ = readBoolean(value); }},
      {L"autosize",
       [](SkinButton& s, PropertyValue, PropertyValue value) {
         s.autoSize_ = readBoolean(value);
         if (s.autoSize_) s.sizeToText();
       }},
      {L"defpushbutton",
       [](SkinButton& s, PropertyValue, PropertyValue value) {
         if (readBoolean(value)) {
           if (!s.isOwnerDrawn()) s.replaceButtonType(BS_DEFPUSHBUTTON);
           CWnd* parent = s.GetParent();
           if (parent) parent->SendMessage(DM_SETDEFID, static_cast<WPARAM>(s.GetDlgCtrlID()), 0);
         }
       }},
      {L"imageanchor",
       [](SkinButton& s, PropertyValue, PropertyValue value) { s.imageAnchor_ = readSingleAnchor(value); }},
      {L"transparent", [](SkinButton& s, PropertyValue, PropertyValue value) { s.transparent_ = readBoolean(value); }},
      {L"textrect",
       [](SkinButton& s, PropertyValue, PropertyValue value) {
         s.textRect_ = readRectangle(value);
         s.textRectGiven_ = true;
       }},
      {L"accname", [](SkinButton& s, PropertyValue, PropertyValue value) { s.accName_ = VRQ::Data::text(value); }},
      {L"menupopupfrom",
       [](SkinButton& s, PropertyValue, PropertyValue value) {
         if (value == L"right")
           s.menuCorner_ = 0;
         else if (value == L"bottom")
           s.menuCorner_ = 1;
       }},
      {L"fitimgtobutton",
       [](SkinButton& s, PropertyValue, PropertyValue value) { s.fitImageToButton_ = readBoolean(value); }},
      {L"wordellipsis",
       [](SkinButton& s, PropertyValue, PropertyValue value) { s.wordEllipsis_ = readBoolean(value); }},
  };
  if (!table.dispatch(*this, name, value)) propertyHandler_.setProperty(name, value);
}

void SkinButton::resetProperties() {
  VRQ_TRACE_FUNCTION();
  replaceButtonType(BS_PUSHBUTTON);
  text_.clear();
  shortenedText_.clear();
  accName_.clear();
  SetWindowText(L"");
  textAlignment_ = AlignmentPair(2, 2);
  ModifyStyle(0, BS_VCENTER | BS_CENTER);
  textColor_ = hoverTextColor_ = pressedTextColor_ = GetSysColor(COLOR_BTNTEXT);
  imageAlignment_ = AlignmentPair(2, 2);
  image_.unload();
  hoverImage_.unload();
  pressedImage_.unload();
  disabledImage_.unload();
  imageAnchor_ = 0;
  bgColor_ = hoverBgColor_ = pressedBgColor_ = GetSysColor(COLOR_BTNFACE);
  border_ = false;
  autoSize_ = false;
  checked_ = false;
  leaveTrackingRequested_ = false;
  transparent_ = false;
  textRectGiven_ = false;
  hoverTextColorGiven_ = pressedTextColorGiven_ = hoverBgColorGiven_ = pressedBgColorGiven_ = false;
  fitImageToButton_ = false;
  wordEllipsis_ = false;
  menuCorner_ = 0;
  menu_ = nullptr;
  propertyHandler_.resetProperties();
}

void SkinButton::doneSkinning() {
  if (!hoverTextColorGiven_) hoverTextColor_ = textColor_;
  if (!pressedTextColorGiven_) pressedTextColor_ = textColor_;
  if (!hoverBgColorGiven_) hoverBgColor_ = bgColor_;
  if (!pressedBgColorGiven_) pressedBgColor_ = bgColor_;
}

void SkinButton::setBounds(int x, int y, int width, int height) {
  VRQ_TRACE_FUNCTION_ARGS("x=" << x << " y=" << y << " width=" << width << " height=" << height);
  bounds_ = RECT{x, y, x + width, y + height};
  if (autoSize_) {
    sizeToText();
    return;
  }
  if (width < 0 || height < 0) {
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinButton bounds."), "width=" << width << " height=" << height);
  }
  moveChildIfChanged(*this, x, y, width, height);
}

COLORREF SkinButton::getBackgroundColor() {
  if ((tracked_ && state_ == STATE_HOVER) || !transparent_) {
    // A checked push-like button stays down: it shows what it switched on.
    if ((state_ == STATE_PRESSED || checked_) && pressedBgColorGiven_) return pressedBgColor_;
    if (state_ == STATE_HOVER && hoverBgColorGiven_) return hoverBgColor_;
    return bgColor_;
  }
  return 0xFFFFFFFF;
}

void SkinButton::setText(const std::wstring& text) {
  VRQ_TRACE_FUNCTION_ARGS("text=" << text);
  text_ = text;
  if (!wordEllipsis_) {
    SetWindowText(text_.c_str());
  } else {
    shortenText(text_);
    SetWindowText(shortenedText_.c_str());
  }
  if (accName_.empty()) accName_ = text_;
  if (autoSize_) sizeToText();
}

void SkinButton::shortenText(const std::wstring& text) {
  shortenedText_ = text;
  CClientDC dc(this);
  propertyHandler_.applyPendingFont();
  ScopedButtonFont font(this, dc.m_hDC);
  RECT client;
  GetClientRect(&client);
  const int cw = client.right - client.left;
  if (cw < 1) return;
  const int tw = measureWidth(dc.m_hDC, text, client);
  if (tw <= cw) return;
  const unsigned int n = static_cast<unsigned int>(cw) * static_cast<unsigned int>(text.size()) / static_cast<unsigned int>(tw);
  std::wstring copy = text;
  for (unsigned int length = n; length >= 1; --length) {
    copy.resize(length);
    shortenedText_ = copy + L"... ";
    if (measureWidth(dc.m_hDC, shortenedText_, RECT{0, 0, 0, 0}) < cw) break;
  }
}

std::wstring SkinButton::getText() const { return text_; }

const std::wstring& SkinButton::shownText() const { return wordEllipsis_ ? shortenedText_ : text_; }

void SkinButton::sizeToText() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(autoSize_);
  int cx = 0;
  {
    CDC info;
    info.CreateIC(L"DISPLAY", nullptr, nullptr, nullptr);
    propertyHandler_.applyPendingFont();
    ScopedButtonFont font(this, info.m_hDC);
    SIZE extent = {0, 0};
    GetTextExtentPoint32W(info.m_hDC, text_.c_str(), static_cast<int>(text_.size()), &extent);
    cx = extent.cx;
  }
  const int w = cx + 4;
  int left = bounds_.left;
  int right = bounds_.right;
  if (!fitSpanToWidth(textAlignment_.second, w, left, right)) {
    VRQ_ASSERT_MSG(false, "Bad switch case");
  }
  const int width = right - left;
  const int height = bounds_.bottom - bounds_.top;
  if (width < 0 || height < 0) {
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinButton bounds."), "width=" << width << " height=" << height);
  }
  MoveWindow(left, bounds_.top, width, height, TRUE);
}

bool SkinButton::isOwnerDrawn() const { return (GetStyle() & BS_TYPEMASK) == BS_OWNERDRAW; }

void SkinButton::replaceButtonType(DWORD type) {
  if (m_hWnd) ModifyStyle(BS_TYPEMASK, type);
}

void SkinButton::makeOwnerDrawn() { replaceButtonType(BS_OWNERDRAW); }

void SkinButton::setButtonState(int state) {
  if (IsWindowEnabled() == 1)
    state_ = state;
  else if (state == STATE_DISABLED)
    state_ = STATE_DISABLED;
  Invalidate(FALSE);
}

void SkinButton::setCheck(bool checked) {
  checked_ = checked;
  if (!isOwnerDrawn()) {
    const DWORD checkLike = BS_PUSHLIKE | BS_CHECKBOX;
    if ((GetStyle() & checkLike) != checkLike) ModifyStyle(BS_TYPEMASK | BS_PUSHLIKE, checkLike);
    SendMessage(BM_SETCHECK, checked ? 1 : 0, 0);
  }
  Invalidate(FALSE);
}

bool SkinButton::setTracked(bool tracked) {
  const bool previous = tracked_;
  tracked_ = tracked;
  return previous;
}

bool SkinButton::isCursorOver(POINT point) {
  ScreenToClient(&point);
  RECT client;
  GetClientRect(&client);
  return PtInRect(&client, point) != FALSE;
}

bool SkinButton::isMnemonic(UINT key) const {
  const std::wstring::size_type amp = text_.rfind(L'&');
  if (amp == std::wstring::npos) return false;
  const wchar_t next = amp + 1 < text_.size() ? text_[amp + 1] : L'\0';
  return static_cast<UINT>(static_cast<unsigned short>(next)) == key;
}

HRESULT SkinButton::get_accName(VARIANT varChild, BSTR* pszName) {
  if (!pszName) return E_INVALIDARG;
  *pszName = nullptr;
  if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
    std::wstring shown = accName_;
    if (shown.empty()) shown = text_;
    if (shown.empty()) getProperty(L"tooltip", shown);
    if (!shown.empty()) {
      *pszName = SysAllocString(shown.c_str());
      return S_OK;
    }
    return S_FALSE;
  }
  return E_INVALIDARG;
}

BOOL SkinButton::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd == m_hWnd) {
    SendMessage(WM_LBUTTONDOWN, 0, 0);
    SendMessage(WM_LBUTTONUP, 0, 0);
    return TRUE;
  }
  return CButton::PreTranslateMessage(pMsg);
}

LRESULT SkinButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Without the owner-drawn look there is no hover state to leave.
  if (message == WM_MOUSELEAVE && !isOwnerDrawn()) return DefWindowProc(message, wParam, lParam);
  return CButton::WindowProc(message, wParam, lParam);
}

void SkinButton::OnMouseMove(UINT, CPoint) {
  if (isOwnerDrawn() && !leaveTrackingRequested_) {
    // The enter goes first: a pointer already gone by now has its leave
    // posted at once by the tracking, and that must come after it.
    PostMessage(WM_SKINBUTTON_MOUSEENTER);
    leaveTrackingRequested_ = true;
    if (!TrackMouseEvent(&leaveTracking_)) PostMessage(WM_MOUSELEAVE);
  }
  Default();
}

LRESULT SkinButton::OnMouseEnter(WPARAM, LPARAM) {
  setButtonState(STATE_HOVER);
  return 0;
}

void SkinButton::OnMouseLeave() {
  setButtonState(STATE_NORMAL);
  leaveTrackingRequested_ = false;
}

void SkinButton::OnLButtonDown(UINT, CPoint) {
  setButtonState(STATE_PRESSED);
  Default();
}

void SkinButton::OnLButtonUp(UINT, CPoint point) {
  // A pointer that left right after the click may have had its leave
  // handled before this release: only a pointer still over the button keeps
  // the hover look, or the button would keep it until the next visit.
  CRect client;
  GetClientRect(&client);
  setButtonState(leaveTrackingRequested_ && client.PtInRect(point) ? STATE_HOVER : STATE_NORMAL);
  Default();
}

void SkinButton::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // The native push button takes the second press of a double click as a
  // plain press; a click of our own makes the double click count twice.
  SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
  SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y));
  Default();
}

void SkinButton::OnEnable(BOOL bEnable) {
  setButtonState(bEnable ? STATE_NORMAL : STATE_DISABLED);
  Default();
}

BOOL SkinButton::OnEraseBkgnd(CDC*) { return FALSE; }

}  // namespace UI
}  // namespace VRQ
