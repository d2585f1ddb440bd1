#include "Controls/SkinListEdit.h"

#include <algorithm>

#include <gdi/VisualStyle.h>

#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Controls/ChildBounds.h"
#include "Controls/PropertyTable.h"

namespace VRQ {
namespace UI {

namespace {

const DWORD kListEditStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_GROUP | WS_TABSTOP | LVS_REPORT |
                             LVS_SHOWSELALWAYS | LVS_EDITLABELS | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER;
// In a row's item data while its label is being edited.
const DWORD_PTR kEditingBit = 0x8;
const UINT kCellTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
const UINT kEditSizeOnlyFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

}  // namespace

bool EditItemLess::operator()(const std::wstring& a, const std::wstring& b) const {
  const std::wstring la = lowered(a);
  const std::wstring lb = lowered(b);
  if (la != lb) return la < lb;
  return a > b;
}

BEGIN_MESSAGE_MAP(SkinListEdit, CListCtrl)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_KEYDOWN()
ON_NOTIFY_REFLECT(LVN_ITEMACTIVATE, &SkinListEdit::OnLvnItemActivate)
ON_NOTIFY_REFLECT(LVN_ENDLABELEDITA, &SkinListEdit::OnLvnEndlabeleditA)
ON_NOTIFY_REFLECT(LVN_ENDLABELEDITW, &SkinListEdit::OnLvnEndlabeleditW)
ON_NOTIFY_REFLECT(LVN_BEGINLABELEDITA, &SkinListEdit::OnLvnBeginlabeleditA)
ON_NOTIFY_REFLECT(LVN_BEGINLABELEDITW, &SkinListEdit::OnLvnBeginlabeleditW)
ON_MESSAGE(WM_SETFONT, &SkinListEdit::OnSetFont)
ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()

SkinListEdit::SkinListEdit() : maxTextLength_(-1), defaultItem_(-1) {}

SkinListEdit::~SkinListEdit() = default;

void SkinListEdit::create(CWnd* parentWnd, int id) {
  VRQ_TRACE_FUNCTION_ARGS("id=" << id);
  if (parentWnd == nullptr || !Create(kListEditStyle, CRect(0, 0, 0, 0), parentWnd, static_cast<UINT>(id))) {
    VRQ_THROW_INFO(CreateSkinListEditException("Error creating SkinListEdit."),
                   "parentWnd=" << parentWnd << " id=" << id);
  }
  InsertColumn(0, L"", LVCFMT_LEFT, -1);
  propertyHandler_.setControl(this);
  resetProperties();
}

void SkinListEdit::setDefaultItem(int row) {
  defaultItem_ = row;
  InvalidateRect(nullptr, FALSE);
}

void SkinListEdit::addEditItem(const std::wstring& text) {
  addOrTell(text, true);
  updateListEdit(L"");
}

void SkinListEdit::addEditItems(const std::list<std::wstring>& texts, bool notify) {
  for (const std::wstring& text : texts) {
    // A filling owner skips what cannot be an entry: one line says so, where
    // the exception of a typed entry would log an error and a stack.
    if (maxTextLength_ >= 0 && text.size() > static_cast<size_t>(maxTextLength_)) {
      VRQ_TRACE(DbgMsg::AdvUserLogId, "List entry skipped, longer than " << maxTextLength_ << ": " << text);
      continue;
    }
    const bool listed = std::any_of(items_.begin(), items_.end(),
                                    [&text](const std::wstring& entry) { return equalsIgnoreCase(entry, text); });
    if (listed) {
      VRQ_TRACE(DbgMsg::AdvUserLogId, "List entry skipped, already in the list: " << text);
      continue;
    }
    addItem(text, notify);
  }
  updateListEdit(L"");
}

void SkinListEdit::addItem(const std::wstring& text, bool notify) {
  if (maxTextLength_ >= 0 && text.size() > static_cast<size_t>(maxTextLength_)) {
    VRQ_THROW_INFO(EditItemTextTooLongException("Item length exceeds limit"),
                   "item=" << text << " maxTextLength=" << maxTextLength_);
  }
  for (const std::wstring& entry : items_) {
    if (equalsIgnoreCase(entry, text))
      VRQ_THROW_INFO(EditItemAlreadyExistsException("Item already exists"), "item=" << text);
  }
  if (!items_.insert(text).second) {
    VRQ_THROW_INFO(EditItemAlreadyExistsException("Item already exists"), "item=" << text);
  }
  if (notify) sendNotify(NOTIFY_LIST_ENTRY_ADDED, text, L"");
}

bool SkinListEdit::addOrTell(const std::wstring& text, bool notify) {
  try {
    addItem(text, notify);
    return true;
  } catch (const EditItemTextTooLongException&) {
    notifyTextLengthError();
  } catch (const EditItemAlreadyExistsException&) {
    notifyDuplicateError();
  }
  return false;
}

bool SkinListEdit::removeItem(const std::wstring& text, bool notify) {
  if (items_.erase(text) == 0) return false;
  if (notify) sendNotify(NOTIFY_LIST_ENTRY_REMOVED, text, L"");
  return true;
}

void SkinListEdit::removeSelectedItems() {
  std::list<std::wstring> chosen;
  for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED)) {
    if (row != 0) chosen.push_back(GetItemText(row, 0));
  }
  for (const std::wstring& text : chosen) removeItem(text, true);
  updateListEdit(L"");
}

void SkinListEdit::clear() {
  items_.clear();
  updateListEdit(L"");
}

std::list<std::wstring> SkinListEdit::getEditItemList() const {
  return std::list<std::wstring>(items_.begin(), items_.end());
}

void SkinListEdit::updateListEdit(const std::wstring& textToSelect) {
  DeleteAllItems();
  SetItemCount(static_cast<int>(items_.size()) + 1);
  InsertItem(0, newEntryText_.c_str());
  int row = 1;
  int toSelect = 0;
  for (const std::wstring& text : items_) {
    InsertItem(row, text.c_str());
    if (text == textToSelect) toSelect = row;
    ++row;
  }
  if (!textToSelect.empty()) selectRow(toSelect);
}

void SkinListEdit::selectRow(int row) {
  SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // F2 edits the row at the mark: a refilled list has none until then.
  SetSelectionMark(row);
}

void SkinListEdit::notifyDuplicateError() { sendNotify(NOTIFY_LIST_ENTRY_DUPLICATE, L"", L""); }

void SkinListEdit::notifyTextLengthError() { sendNotify(NOTIFY_LIST_ENTRY_TOO_LONG, L"", L""); }

void SkinListEdit::sendNotify(int code, const std::wstring& text, const std::wstring& oldText) {
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  SkinListEditNotify notification;
  initNotifyHeader(notification.header, m_hWnd, getID(), code);
  notification.text = text;
  notification.oldText = oldText;
  sendSkinNotify(parent->m_hWnd, notification.header);
}

void SkinListEdit::setProperty(const std::wstring& name, const std::wstring& value) {
  static const PropertyTable<SkinListEdit> table{
      {L"text",
       [](SkinListEdit& s, PropertyValue, PropertyValue value) {
         s.newEntryText_ = Data::ResourcesManager::instance().getString(value);
         s.updateListEdit(L"");
       }},
  };
  if (!table.dispatch(*this, name, value)) propertyHandler_.setProperty(name, value);
}

void SkinListEdit::resetProperties() {
  newEntryText_ = L"< * >";
  propertyHandler_.resetProperties();
}

void SkinListEdit::setBounds(int x, int y, int width, int height) {
  if (width < 0 || height < 0) {
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinListEdit bounds."), "width=" << width << " height=" << height);
  }
  moveChildIfChanged(*this, x, y, width, height);
}

COLORREF SkinListEdit::getBackgroundColor() { return ::GetSysColor(COLOR_APPWORKSPACE); }

void SkinListEdit::OnSize(UINT, int cx, int) {
  Default();
  SetColumnWidth(0, cx & 0xFFFF);
  Scroll(CSize(-100, 0));
}

BOOL SkinListEdit::OnEraseBkgnd(CDC* pDC) {
  RECT client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, getBackgroundColor());
  return TRUE;
}

void SkinListEdit::OnKeyDown(UINT nChar, UINT, UINT) {
  const int mark = GetSelectionMark();
  if (nChar == VK_F2 && mark != -1) {
    EditLabel(mark);
    return;
  }
  Default();
}

void SkinListEdit::OnLvnItemActivate(NMHDR* pNMHDR, LRESULT* pResult) {
  const NMITEMACTIVATE* activate = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
  if (activate->iItem != -1) EditLabel(activate->iItem);
  *pResult = 0;
}

void SkinListEdit::OnLvnBeginlabeleditA(NMHDR* pNMHDR, LRESULT* pResult) { OnLvnBeginlabeleditW(pNMHDR, pResult); }

void SkinListEdit::OnLvnBeginlabeleditW(NMHDR* pNMHDR, LRESULT* pResult) {
  const NMLVDISPINFOW* info = reinterpret_cast<NMLVDISPINFOW*>(pNMHDR);
  const int row = info->item.iItem;
  if (row != -1) {
    if (row == 0) {
      CEdit* edit = GetEditControl();
      if (edit != nullptr) edit->SetWindowText(L"");
    }
    SetItemData(row, GetItemData(row) | kEditingBit);
  }
  *pResult = 0;
}

void SkinListEdit::OnLvnEndlabeleditW(NMHDR* pNMHDR, LRESULT* pResult) {
  const NMLVDISPINFOW* info = reinterpret_cast<NMLVDISPINFOW*>(pNMHDR);
  *pResult = 0;
  const std::wstring edited = info->item.pszText != nullptr ? std::wstring(info->item.pszText) : std::wstring();
  endLabelEdit(info->item.iItem, info->item.pszText != nullptr ? &edited : nullptr, true);
}

void SkinListEdit::OnLvnEndlabeleditA(NMHDR* pNMHDR, LRESULT* pResult) {
  const NMLVDISPINFOW* info = reinterpret_cast<NMLVDISPINFOW*>(pNMHDR);
  *pResult = 0;
  // The 8-bit form of the record carries a Latin-1 text in the same field.
  const char* text = reinterpret_cast<const char*>(info->item.pszText);
  const std::wstring edited = text != nullptr ? fromLatin1(text) : std::wstring();
  endLabelEdit(info->item.iItem, text != nullptr ? &edited : nullptr, false);
}

void SkinListEdit::endLabelEdit(int row, const std::wstring* edited, bool selectAdded) {
  if (row == -1) return;
  if (edited != nullptr && !edited->empty()) {
    const std::wstring oldText = GetItemText(row, 0);
    const std::wstring& newText = *edited;
    if (newText != oldText && row == 0) {
      addEditItem(newText);
      if (selectAdded) {
        int entryRow = 1;
        for (const std::wstring& text : items_) {
          if (text == newText) {
            selectRow(entryRow);
            break;
          }
          ++entryRow;
        }
      }
    } else if (newText != oldText) {
      removeItem(oldText, false);
      if (addOrTell(newText, false)) {
        updateListEdit(newText);
        sendNotify(NOTIFY_LIST_ENTRY_EDITED, newText, oldText);
      } else {
        items_.insert(oldText);
      }
    }
  }
  if (row < GetItemCount()) SetItemData(row, GetItemData(row) & ~kEditingBit);
}

LRESULT SkinListEdit::OnSetFont(WPARAM, LPARAM) {
  const LRESULT result = Default();
  RECT window;
  GetWindowRect(&window);
  WINDOWPOS position{};
  position.hwnd = m_hWnd;
  position.cx = window.right - window.left;
  position.cy = window.bottom - window.top;
  position.flags = kEditSizeOnlyFlags;
  SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
  return result;
}

void SkinListEdit::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  CDC* myDc = GetDC();
  VRQ_ASSERT(myDc);
  CDC memory;
  memory.CreateCompatibleDC(myDc);
  CFont* font = GetFont();
  CFont* old = font != nullptr ? memory.SelectObject(font) : nullptr;
  TEXTMETRICW metrics{};
  memory.GetTextMetrics(&metrics);
  if (old != nullptr) memory.SelectObject(old);
  if (myDc != nullptr) ReleaseDC(myDc);
  lpMeasureItemStruct->itemHeight = static_cast<UINT>(metrics.tmHeight);
}

void SkinListEdit::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
  const int saved = dc->SaveDC();
  const int row = static_cast<int>(lpDrawItemStruct->itemID);
  const RECT rowRect = lpDrawItemStruct->rcItem;
  if ((GetItemData(row) & kEditingBit) != 0) {
    dc->FillSolidRect(&rowRect, ::GetSysColor(COLOR_WINDOW));
    dc->RestoreDC(saved);
    return;
  }
  const bool highlighted =
      (GetItemState(row, LVIS_SELECTED | LVIS_DROPHILITED) & (LVIS_SELECTED | LVIS_DROPHILITED)) != 0;
  if (highlighted) {
    dc->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    dc->SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
    dc->FillSolidRect(&rowRect, ::GetSysColor(COLOR_HIGHLIGHT));
  } else {
    dc->FillSolidRect(&rowRect, ::GetSysColor(COLOR_WINDOW));
  }
  CFont* previousFont = nullptr;
  CFont bold;
  CHeaderCtrl* header = GetHeaderCtrl();
  const int columns = header != nullptr ? header->GetItemCount() : 1;
  int left = rowRect.left;
  for (int column = 0; column < columns; ++column) {
    LVCOLUMNW info{};
    info.mask = LVCF_FMT | LVCF_WIDTH;
    GetColumn(column, &info);
    RECT cell{left, rowRect.top, left + info.cx, rowRect.bottom};
    left = cell.right;
    std::wstring text = GetItemText(row, column);
    if (text.empty()) continue;
    if (row == defaultItem_) {
      LOGFONTW logFont;
      CFont* current = dc->GetCurrentFont();
      if (current == nullptr || ::GetObjectW(current->GetSafeHandle(), sizeof(logFont), &logFont) == 0) {
        VRQ_TRACE_ERROR("Failed to get current font structure.");
      } else {
        logFont.lfWeight = FW_BOLD;
        if (bold.GetSafeHandle() == nullptr) bold.CreateFontIndirect(&logFont);
        CFont* before = bold.GetSafeHandle() != nullptr ? dc->SelectObject(&bold) : nullptr;
        if (before == nullptr) {
          VRQ_TRACE_ERROR("Bold font not available.");
        } else if (previousFont == nullptr) {
          previousFont = before;
        }
      }
      text += L" (" + Data::ResourcesManager::instance().getString(L"DEFAULT_STRING") + L")";
    }
    CPen grid(PS_SOLID, 1, ::GetSysColor(COLOR_INACTIVEBORDER));
    CPen* oldPen = dc->SelectObject(&grid);
    dc->MoveTo(cell.left, cell.bottom - 1);
    dc->LineTo(cell.right - 1, cell.bottom - 1);
    dc->LineTo(cell.right - 1, cell.top);
    dc->SelectObject(oldPen);
    UINT format = kCellTextFormat;
    if ((info.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT) format |= DT_RIGHT;
    if ((info.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER) format |= DT_CENTER;
    cell.left += 1;
    dc->DrawText(text.c_str(), static_cast<int>(text.size()), &cell, format);
  }
  // The list says which row shows its keyboard mark: the focused row, or the
  // first while none is (a list reached by Tab with nothing chosen yet).
  if ((lpDrawItemStruct->itemState & ODS_FOCUS) != 0 && ::GetFocus() == m_hWnd) {
    if (highlighted)
      gdi::drawFocusOnHighlight(dc->m_hDC, rowRect);
    else
      dc->DrawFocusRect(&rowRect);
  }
  if (previousFont != nullptr) dc->SelectObject(previousFont);
  dc->RestoreDC(saved);
}

}  // namespace UI
}  // namespace VRQ
