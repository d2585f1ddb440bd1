// The drop-down list of a SkinComboBox: it draws each item's rows off
// screen and copies them in one step, so rows never flicker, and with
// auto-complete off it puts the chosen item's text into the edit part.

#include "ImageEngine/AlignRect.h"
#include "Misc/DbgMsg.h"
#include "Controls/SkinComboBox.h"

namespace VRQ {
namespace UI {

namespace {

const int kContentLeft = 2;
const int kListTextGap = 3;
// Images sit at the left of their row, centred vertically.
const AlignmentPair kImageAlignment(2, 0);

}  // namespace

SkinComboBox* SkinComboBox::CComboListBox::combo() const {
  CWnd* owner = GetOwner();
  if (owner == nullptr) owner = GetParent();
  return dynamic_cast<SkinComboBox*>(owner);
}

bool SkinComboBox::CComboListBox::copySelectionText() {
  SkinComboBox* owner = combo();
  if (owner == nullptr) return false;
  const int sel = static_cast<int>(SendMessage(LB_GETCURSEL));
  if (sel < 0 || static_cast<size_t>(sel) >= owner->groups_.size()) return false;
  owner->SetWindowText(owner->groups_[static_cast<size_t>(sel)].text.c_str());
  owner->SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  return true;
}

BOOL SkinComboBox::CComboListBox::PreTranslateMessage(MSG* pMsg) {
  const bool picks =
      pMsg->message == WM_LBUTTONUP || (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN);
  SkinComboBox* owner = combo();
  if (picks && m_hWnd != nullptr && owner != nullptr && !owner->autoComplete_) {
    copySelectionText();
    owner->SendMessage(CB_SHOWDROPDOWN, FALSE);
  }
  return CListBox::PreTranslateMessage(pMsg);
}

BOOL SkinComboBox::CComboListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  SkinComboBox* owner = combo();
  if (message == WM_COMMAND && HIWORD(wParam) == LBN_SELCHANGE && owner != nullptr && !owner->autoComplete_ &&
      copySelectionText()) {
    if (pResult != nullptr) *pResult = 0;
    return TRUE;
  }
  return CListBox::OnChildNotify(message, wParam, lParam, pResult);
}

void SkinComboBox::CComboListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  const SkinComboBox* owner = combo();
  if (owner == nullptr || lpDrawItemStruct->itemID == static_cast<UINT>(-1) ||
      lpDrawItemStruct->itemID >= owner->groups_.size())
    return;
  CDC* itemDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  const RECT item = lpDrawItemStruct->rcItem;
  const int width = item.right - item.left;
  const int height = item.bottom - item.top;

  CDC memDC;
  if (!memDC.CreateCompatibleDC(itemDC)) {
    VRQ_TRACE_ERROR("Could not create memory DC.");
    return;
  }
  const int saved = memDC.SaveDC();
  CBitmap bitmap;
  if (!bitmap.CreateCompatibleBitmap(itemDC, width, height)) {
    VRQ_TRACE_ERROR("Could not create memory bitmap");
    memDC.RestoreDC(saved);
    return;
  }
  if (memDC.SelectObject(&bitmap) == nullptr) {
    VRQ_TRACE_ERROR("Could not select memory bitmap");
    memDC.RestoreDC(saved);
    return;
  }

  const COLORREF oldTextColor = memDC.GetTextColor();
  const COLORREF oldBkColor = memDC.GetBkColor();
  const ComboItemGroup group = owner->groups_[lpDrawItemStruct->itemID];
  const int rows = rowCount(group);
  const int rowHeight = height / rows;
  const bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
  RECT band = {0, 0, width, rowHeight};
  RECT content = {kContentLeft, 0, width, rowHeight};
  if (group.items.empty()) {
    // A group without rows shows one empty band.
    memDC.FillSolidRect(&band, oldBkColor);
  }
  for (size_t i = 0; i < group.items.size(); ++i) {
    band.top = content.top = static_cast<int>(i) * rowHeight;
    band.bottom = content.bottom = band.top + rowHeight;
    content.left = kContentLeft + group.items[i].indent;
    drawRow(memDC, *owner, group.items[i], band, content, selected, oldBkColor);
  }

  if (oldTextColor != CLR_INVALID) memDC.SetTextColor(oldTextColor);
  memDC.SetBkColor(oldBkColor);
  if ((lpDrawItemStruct->itemState & ODS_FOCUS) && ::GetFocus() == m_hWnd) {
    const RECT focus = {kContentLeft, band.top, width, band.bottom};
    memDC.DrawFocusRect(&focus);
  }
  itemDC->BitBlt(item.left, item.top, width, height, &memDC, 0, 0, SRCCOPY);
  memDC.RestoreDC(saved);
}

void SkinComboBox::CComboListBox::drawRow(CDC& dc, const SkinComboBox& owner, const ComboItem& row,
                                          const RECT& band, const RECT& content, bool selected,
                                          COLORREF plainBackground) {
  const bool highlighted = row.selectable && selected;
  COLORREF background = plainBackground;
  if (highlighted)
    background = GetSysColor(COLOR_HIGHLIGHT);
  else if (owner.alternateEnabled_ && row.alternate)
    background = owner.alternateColor_;
  dc.SetBkColor(background);
  dc.FillSolidRect(&band, background);

  const int imageWidth = owner.imageRect_.right - owner.imageRect_.left;
  const int imageHeight = owner.imageRect_.bottom - owner.imageRect_.top;
  if (imageWidth > 0 && imageHeight > 0 && row.imageIndex >= 0 &&
      static_cast<size_t>(row.imageIndex) < owner.images_.size()) {
    ManagedImage image = owner.images_[static_cast<size_t>(row.imageIndex)];
    image.draw(&dc, &content, background, 0, kImageAlignment);
  }

  if (row.text.empty()) return;
  dc.SetTextColor(highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT) : row.textColor);
  LOGFONTW logFont{};
  HFONT listFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  if (listFont == nullptr || ::GetObjectW(listFont, sizeof(logFont), &logFont) == 0)
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(logFont), &logFont);
  if (row.bold) logFont.lfWeight = FW_BOLD;
  if (row.italic) logFont.lfItalic = TRUE;
  HFONT rowFont = ::CreateFontIndirectW(&logFont);
  HGDIOBJ previous = rowFont != nullptr ? ::SelectObject(dc.m_hDC, rowFont) : nullptr;
  RECT text = content;
  text.left += imageWidth + kListTextGap;
  dc.DrawText(row.text.c_str(), static_cast<int>(row.text.size()), &text, DT_SINGLELINE | DT_VCENTER);
  if (previous != nullptr) ::SelectObject(dc.m_hDC, previous);
  if (rowFont != nullptr) ::DeleteObject(rowFont);
}

}  // namespace UI
}  // namespace VRQ
