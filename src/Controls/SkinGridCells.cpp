// The grid's cell sub-components, the tooltips of its skinned children and
// the accessible names of its rows.

#include <oleacc.h>

#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Controls/SkinGrid.h"

namespace VRQ {
namespace UI {

namespace {

// `from` less `cut` when what remains is one rectangle; `from` otherwise.
RECT subtract(const RECT& from, const RECT& cut) {
  if (IsRectEmpty(&from)) return RECT{0, 0, 0, 0};
  const bool coversX = cut.left <= from.left && cut.right >= from.right;
  const bool coversY = cut.top <= from.top && cut.bottom >= from.bottom;
  RECT result = from;
  if (coversX && coversY) return RECT{0, 0, 0, 0};
  if (coversX) {
    if (cut.top <= from.top && cut.bottom > from.top)
      result.top = cut.bottom;
    else if (cut.bottom >= from.bottom && cut.top < from.bottom)
      result.bottom = cut.top;
  } else if (coversY) {
    if (cut.left <= from.left && cut.right > from.left)
      result.left = cut.right;
    else if (cut.right >= from.right && cut.left < from.right)
      result.right = cut.left;
  }
  return result;
}

}  // namespace

void SkinGrid::updateSubComponents() {
  if (!allowSubComponents_ || GetSafeHwnd() == nullptr) return;
  for (size_t row = 0; row < items_.size(); ++row) {
    Item* item = items_[row];
    for (unsigned int column = 0; column < columnCount_; ++column) {
      SubItem* subItem = item->getSubItem(column);
      const unsigned int n = subItem->getSubComponentCount();
      const int headerColumn = getHeaderIndexFromColumn(static_cast<int>(column));
      if (n == 0 || headerColumn == -1) continue;
      const RECT cell = getCellRect(static_cast<int>(row), headerColumn);
      const int w = (cell.right - cell.left - 1) / static_cast<int>(n);
      for (unsigned int j = 0; j < n; ++j) {
        RECT slot{cell.left + static_cast<int>(j) * w, cell.top, 0, cell.bottom - 1};
        slot.right = slot.left + w;
        CWnd* window = dynamic_cast<CWnd*>(subItem->getSubComponent(static_cast<int>(j)));
        if (window == nullptr || window->GetSafeHwnd() == nullptr) continue;
        RECT old;
        window->GetWindowRect(&old);
        ScreenToClient(&old);
        RECT vacated = subtract(old, slot);
        for (const RECT& placed : placedSlots_) vacated = subtract(vacated, placed);
        if (!IsRectEmpty(&vacated)) InvalidateRect(&vacated, TRUE);
        placedSlots_.push_back(slot);
        ValidateRect(&slot);
        window->SetWindowPos(nullptr, slot.left, slot.top, slot.right - slot.left, slot.bottom - slot.top,
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        window->InvalidateRect(nullptr, FALSE);
      }
    }
  }
  placedSlots_.clear();
}

void SkinGrid::OnVScroll(UINT, UINT, CScrollBar*) {
  PostMessage(WM_SKINGRID_SCROLL, 0, 0);
  Default();
}

void SkinGrid::OnHScroll(UINT, UINT, CScrollBar*) {
  PostMessage(WM_SKINGRID_SCROLL, 0, 0);
  Default();
}

LRESULT SkinGrid::onPostScroll(WPARAM, LPARAM) {
  updateSubComponents();
  return 0;
}

BOOL SkinGrid::onTrack(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (tracking_) {
    const NMHEADERW* change = reinterpret_cast<NMHEADERW*>(pNMHDR);
    if (pNMHDR->code == HDN_TRACKW || (change->pitem != nullptr && (change->pitem->mask & HDI_WIDTH) != 0))
      updateSubComponents();
  }
  *pResult = 0;
  return FALSE;
}

void SkinGrid::onSubComponentClicked(UINT id) {
  if (clickHandler_ == nullptr) return;
  CWnd* child = GetDlgItem(static_cast<int>(id));
  if (child == nullptr) {
    VRQ_TRACE_ERROR("GetDlgItem call failed");
    return;
  }
  auto* component = dynamic_cast<SubItem::BaseSubComponent*>(child);
  if (component == nullptr) {
    VRQ_TRACE_ERROR("Component could not be cast to BaseSubComponent");
    return;
  }
  clickHandler_->onSubComponentClicked(component);
}

// The tooltip text of the skinned window the request is for; false when
// the request names no skinned window.
static Skin::ISkinWindow* toolWindow(CWnd* grid, NMHDR* pNMHDR, UINT flags) {
  CWnd* window = (flags & TTF_IDISHWND) != 0 ? CWnd::FromHandle(reinterpret_cast<HWND>(pNMHDR->idFrom))
                                             : grid->GetDlgItem(static_cast<int>(pNMHDR->idFrom));
  auto* skinned = dynamic_cast<Skin::ISkinWindow*>(window);
  if (skinned == nullptr) skinned = dynamic_cast<Skin::ISkinWindow*>(CWnd::FromHandle(pNMHDR->hwndFrom));
  return skinned;
}

BOOL SkinGrid::onToolTipNotifyW(UINT, NMHDR* pNMHDR, LRESULT*) {
  auto* info = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
  Skin::ISkinWindow* window = toolWindow(this, pNMHDR, info->uFlags);
  if (window == nullptr) return FALSE;
  toolTipW_.clear();
  window->getProperty(L"tooltip", toolTipW_);
  if (toolTipW_.empty()) {
    info->szText[0] = L'\0';
    info->lpszText = nullptr;
  } else {
    info->lpszText = const_cast<wchar_t*>(toolTipW_.c_str());
  }
  return TRUE;
}

BOOL SkinGrid::onToolTipNotifyA(UINT, NMHDR* pNMHDR, LRESULT*) {
  auto* info = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
  Skin::ISkinWindow* window = toolWindow(this, pNMHDR, info->uFlags);
  if (window == nullptr) return FALSE;
  std::wstring text;
  window->getProperty(L"tooltip", text);
  toolTipA_ = toCurrentCodePage(text);
  if (text.empty()) {
    info->szText[0] = '\0';
    info->lpszText = nullptr;
  } else {
    info->lpszText = const_cast<char*>(toolTipA_.c_str());
  }
  return TRUE;
}

HRESULT SkinGrid::get_accName(VARIANT varChild, BSTR* pszName) {
  if (pszName == nullptr) return E_INVALIDARG;
  if (!(varChild.vt == VT_I4 && varChild.lVal > 0 && varChild.lVal - 1 < static_cast<LONG>(items_.size()))) {
    // The window's own name: its text.
    wchar_t text[256] = {};
    GetWindowText(text, 256);
    *pszName = SysAllocString(text);
    return S_OK;
  }
  Item* item = items_[static_cast<size_t>(varChild.lVal - 1)];
  std::wstring name;
  for (size_t d = 0; d < displayed_.size(); ++d) {
    const SubItem* subItem = item->getSubItem(static_cast<unsigned int>(displayed_[d]));
    const std::wstring& text = subItem->text();
    const std::wstring description = subItem->getImageDescription();
    if (text.empty() && description.empty()) continue;
    if (!name.empty()) name += L", ";
    if (d < titles_.size()) name += Data::ResourcesManager::instance().getString(titles_[d]);
    name += L": ";
    name += text.empty() ? description : text;
  }
  *pszName = SysAllocString(name.c_str());
  return S_OK;
}

}  // namespace UI
}  // namespace VRQ
