/*
 * Creates a native automatic check box, passes skin properties to its colours or to the default
 * handler, and paints it with the current theme. The custom-draw notification starts the painting:
 * the item state and the check mark choose a theme state, and background, glyph and text are
 * composed in a memory bitmap that is copied once. When theming is off or a resource cannot be
 * had, the painting reports failure and the system draws the control, asking for its colours
 * through the reflected colour message. The window must exist before properties are set, which
 * create takes care of.
 */
#include "Controls/SkinCheckbox.h"

#include <commctrl.h>

#include <algorithm>

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Controls/ChildBounds.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/VisualStyles.h"
#include "Controls/WindowText.h"

namespace VRQ {
namespace UI {

namespace {

// BS_AUTOCHECKBOX leaves the toggling on a click to the system, so no click handler is needed
// here. BS_MULTILINE lets a long label wrap.
const DWORD kCheckboxStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | WS_TABSTOP | BS_MULTILINE | BS_AUTOCHECKBOX;
const int kNoTextGlyph = 13;
const int kTextGap = 3;

}  // namespace

BEGIN_MESSAGE_MAP(SkinCheckbox, CButton)
  ON_WM_CTLCOLOR_REFLECT()
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &SkinCheckbox::OnCustomDraw)
END_MESSAGE_MAP()

SkinCheckbox::SkinCheckbox() = default;

SkinCheckbox::~SkinCheckbox() = default;

// The window starts with an empty rectangle and gets its place from setBounds. The property
// handler is bound and the defaults are applied after the window exists, since both work on it.
void SkinCheckbox::create(CWnd* parent, int id) {
  VRQ_TRACE_FUNCTION_ARGS("id=" << id);
  if (parent == nullptr || !Create(L"", kCheckboxStyle, CRect(0, 0, 0, 0), parent, static_cast<UINT>(id))) {
    VRQ_THROW_INFO(CreateSkinCheckboxException("Error creating SkinCheckbox."), " checkboxID: " << id);
  }
  propertyHandler_.setControl(this);
  resetProperties();
}

// BM_SETCHECK changes the mark without sending BN_CLICKED, so setting it from code does not look
// like a click to the parent.
void SkinCheckbox::setChecked(bool checked) { SendMessage(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }

bool SkinCheckbox::isChecked() { return SendMessage(BM_GETCHECK) == BST_CHECKED; }

// The colours get the first try; a name they do not take goes on to the default handler.
void SkinCheckbox::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  if (!colours_.setProperty(*this, name, value)) propertyHandler_.setProperty(name, value);
}

void SkinCheckbox::resetProperties() {
  VRQ_TRACE_FUNCTION();
  colours_.reset(*this);
  propertyHandler_.resetProperties();
}

void SkinCheckbox::setBounds(int x, int y, int width, int height) {
  // Negative sizes are refused before the window is touched; a width or height of 0 is accepted.
  if (width < 0 || height < 0) {
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinCheckbox bounds."), " width=" << width << " height=" << height);
  }
  moveChildIfChanged(*this, x, y, width, height);
}

COLORREF SkinCheckbox::getBackgroundColor() { return colours_.backgroundColor(); }

HBRUSH SkinCheckbox::CtlColor(CDC* pDC, UINT) { return colours_.ctlColor(pDC); }

void SkinCheckbox::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
  NMCUSTOMDRAW* record = reinterpret_cast<NMCUSTOMDRAW*>(pNMHDR);
  *pResult = CDRF_DODEFAULT;
  if (record->dwDrawStage == CDDS_PREPAINT && drawTheme(record)) *pResult = CDRF_SKIPDEFAULT;
}

// Later tests override earlier ones, so disabled wins over pressed and pressed over hot. A hot,
// selected and checked item goes from 2 to 3 and, with 4 added, ends as 7.
int SkinCheckbox::themeStateFor(UINT itemState, bool checked) {
  int state = CBS_UNCHECKEDNORMAL;
  if (itemState & CDIS_HOT) state = CBS_UNCHECKEDHOT;
  if (itemState & (CDIS_SELECTED | CDIS_CHECKED)) state = CBS_UNCHECKEDPRESSED;
  if (itemState & (CDIS_GRAYED | CDIS_DISABLED)) state = CBS_UNCHECKEDDISABLED;
  return checked ? state + 4 : state;
}

// An estimate from widths alone: a text 250 wide in a width of 100 gives 250 / 100 + 1 = 3 lines.
// Line feeds can raise it: with four of them the result is 5. A width below 1 counts as one
// wrapped line, which also avoids dividing by 0.
int SkinCheckbox::lineCount(int measuredWidth, int width, int lineFeeds) {
  const int wrapped = (width >= 1 && measuredWidth > width) ? measuredWidth / width + 1 : 1;
  return std::max(wrapped, lineFeeds + 1);
}

bool SkinCheckbox::drawTheme(NMCUSTOMDRAW* record) {
  if (record == nullptr || !VisualStyles::IsAppThemed()) return false;
  HTHEME theme = VisualStyles::OpenThemeData(m_hWnd, L"Button");
  if (theme == nullptr) {
    VRQ_TRACE_ERROR("Could not open theme data");
    return false;
  }
  const int themeState = themeStateFor(record->uItemState, SendMessage(BM_GETCHECK) == BST_CHECKED);
  CDC* target = CDC::FromHandle(record->hdc);
  const RECT rect = record->rc;
  CDC memDC;
  if (!memDC.CreateCompatibleDC(target)) {
    VRQ_TRACE_ERROR("Could not create memory DC");
    VisualStyles::CloseThemeData(theme);
    return false;
  }
  // RestoreDC takes the bitmap and font out of the context again. It has to run before the
  // function returns, because the bitmap is destroyed before memDC and cannot be deleted while
  // selected.
  const int saved = memDC.SaveDC();
  CBitmap bitmap;
  if (!bitmap.CreateCompatibleBitmap(target, rect.right - rect.left, rect.bottom - rect.top)) {
    VRQ_TRACE_ERROR("Could not create memory bitmap");
    memDC.RestoreDC(saved);
    VisualStyles::CloseThemeData(theme);
    return false;
  }
  if (memDC.SelectObject(&bitmap) == nullptr) {
    VRQ_TRACE_ERROR("Could not select bitmap");
    memDC.RestoreDC(saved);
    VisualStyles::CloseThemeData(theme);
    return false;
  }

  // A transparent box has no colour of its own, so the parent is asked for its static-control
  // brush, which stays the parent's.
  if (colours_.transparent()) {
    CWnd* parent = GetParent();
    HBRUSH brush = parent == nullptr ? nullptr
                                     : reinterpret_cast<HBRUSH>(parent->SendMessage(
                                           WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(memDC.m_hDC),
                                           reinterpret_cast<LPARAM>(m_hWnd)));
    if (brush != nullptr) ::FillRect(memDC.m_hDC, &rect, brush);
  } else {
    const COLORREF previous = memDC.GetBkColor();
    memDC.FillSolidRect(&rect, getBackgroundColor());
    memDC.SetBkColor(previous);
  }

  const std::wstring content = windowTextOf(*this);
  HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  HGDIOBJ previousFont = font != nullptr ? ::SelectObject(memDC.m_hDC, font) : nullptr;
  // The glyph is as wide as one line of text is high, so it grows with the font. A text 16 pixels
  // high puts the label at 16 + 3 = 19 from the left edge; without text the glyph is 13 wide.
  int side = kNoTextGlyph;
  if (!content.empty()) {
    SIZE extent = {0, 0};
    ::GetTextExtentPoint32W(memDC.m_hDC, content.c_str(), static_cast<int>(content.size()), &extent);
    side = extent.cy;
  }
  const RECT glyph = {rect.left, rect.top, rect.left + side, rect.bottom};
  VisualStyles::DrawThemeBackground(theme, memDC.m_hDC, BP_CHECKBOX, themeState, &glyph, nullptr);

  if (!content.empty()) {
    RECT textRect = {rect.left + side + kTextGap, rect.top, rect.right, rect.bottom};
    const int previousMode = memDC.SetBkMode(TRANSPARENT);
    const bool disabled = themeState == CBS_UNCHECKEDDISABLED || themeState == CBS_CHECKEDDISABLED;
    const COLORREF previousColour = memDC.SetTextColor(disabled ? GetSysColor(COLOR_GRAYTEXT) : colours_.text());
    std::wstring oneLine;
    int lineFeeds = 0;
    // The text is measured as a single line, so line feeds are taken out for that and counted
    // apart. The drawing further down uses the full text with its breaks.
    for (wchar_t c : content) {
      if (c == L'\n')
        ++lineFeeds;
      else
        oneLine += c;
    }
    RECT measured = textRect;
    memDC.DrawText(oneLine.c_str(), static_cast<int>(oneLine.size()), &measured,
                   DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    const int lines = lineCount(measured.right - measured.left, textRect.right - textRect.left, lineFeeds);
    textRect.top = (textRect.bottom - textRect.top - lines * side) / 2;
    memDC.DrawText(content.c_str(), static_cast<int>(content.size()), &textRect, DT_WORDBREAK);
    memDC.SetTextColor(previousColour);
    memDC.SetBkMode(previousMode);
  }

  if (previousFont != nullptr) ::SelectObject(memDC.m_hDC, previousFont);
  VisualStyles::CloseThemeData(theme);
  // The copy must come before RestoreDC, which takes the finished bitmap out of memDC.
  target->BitBlt(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, &memDC, 0, 0, SRCCOPY);
  memDC.RestoreDC(saved);
  return true;
}

}  // namespace UI
}  // namespace VRQ
