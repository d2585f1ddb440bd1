#include "Controls/SkinGridEdit.h"

#include <algorithm>

#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace UI {

namespace {

const DWORD kGridEditStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL;
const LONG kExtraBold = 800;
// Posted after a refused text: the editor takes the focus back once the
// focus change that ended the edit is complete.
const UINT WM_SKINGRIDEDIT_REFOCUS = WM_APP + 14;

bool onlyDigits(const std::wstring& text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

}  // namespace

BEGIN_MESSAGE_MAP(SkinGridEdit, SkinGrid)
ON_WM_CREATE()
ON_NOTIFY_REFLECT(NM_DBLCLK, &SkinGridEdit::onCellDbClicked)
ON_WM_KEYDOWN()
ON_EN_KILLFOCUS(SkinGridEdit::EDIT_FIELD_ID, &SkinGridEdit::onEditFieldClose)
ON_MESSAGE(WM_SKINGRIDEDIT_REFOCUS, &SkinGridEdit::onRefocus)
END_MESSAGE_MAP()

SkinGridEdit::SkinGridEdit(const std::wstring& charsToStrip, const std::vector<int>& digitOnlyColumns,
                           bool allowSubComponents, bool adviseNoSelection)
    : SkinGrid(allowSubComponents, adviseNoSelection),
      editRow_(-1),
      editColumn_(-1),
      modified_(false),
      highLighted_(nullptr),
      digitOnlyColumns_(digitOnlyColumns),
      charsToStrip_(charsToStrip),
      cancelling_(false),
      refusing_(false) {}

SkinGridEdit::~SkinGridEdit() { destroyEditor(); }

int SkinGridEdit::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }

void SkinGridEdit::destroyEditor() {
  // Released first: the editor's loss of focus while it is destroyed finds
  // no editor and ends nothing a second time.
  std::unique_ptr<CEdit> editor = std::move(pCellEdit_);
  if (editor && editor->GetSafeHwnd() != nullptr) editor->DestroyWindow();
}

void SkinGridEdit::startCellEditing(int row, int column) {
  if (row < 0 || row >= static_cast<int>(getItemCount()) || column < 0 ||
      column >= static_cast<int>(getColumnCount())) {
    return;
  }
  const int headerColumn = getHeaderIndexFromColumn(column);
  if (headerColumn == -1) return;
  editRow_ = row;
  editColumn_ = column;
  RECT cell = getCellRect(row, headerColumn);
  ::InflateRect(&cell, -1, -1);
  showEditCell(cell);
}

void SkinGridEdit::showEditCell(const RECT& rect) {
  destroyEditor();
  cancelling_ = false;
  std::unique_ptr<CEdit> editor(new CEdit());
  if (!editor->Create(kGridEditStyle, rect, this, EDIT_FIELD_ID)) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "can not create an edit field");
    return;
  }
  pCellEdit_ = std::move(editor);
  savedText_.clear();
  if (!getCellContent(editRow_, editColumn_, savedText_))
    VRQ_TRACE_ERROR("edit a non existing cell row" << editRow_ << " col" << editColumn_);
  clearSelection();
  pCellEdit_->SetWindowText(savedText_.c_str());
  pCellEdit_->EnableWindow(TRUE);
  pCellEdit_->SetFont(GetFont(), TRUE);
  pCellEdit_->ShowWindow(SW_SHOW);
  pCellEdit_->SetFocus();
}

void SkinGridEdit::onEditFieldClose() {
  if (!pCellEdit_) {
    VRQ_ASSERT_MSG(pCellEdit_, "the dynamic edit Field doesn't exist");
    return;
  }
  // The refusal's message box takes the focus from the editor; that loss
  // ends nothing (it would show the box again, without end).
  if (refusing_) return;
  if (cancelling_) {
    // Escape: the cell keeps the text it had, and nothing has changed.
    cancelling_ = false;
    destroyEditor();
    return;
  }
  wchar_t buffer[1024] = {};
  pCellEdit_->GetWindowText(buffer, 1024);
  std::wstring text = buffer;
  if (!charsToStrip_.empty()) removeChars(text, charsToStrip_);
  const bool digitsOnly =
      std::find(digitOnlyColumns_.begin(), digitOnlyColumns_.end(), editColumn_) != digitOnlyColumns_.end();
  if (digitsOnly && !onlyDigits(text)) {
    Data::ResourcesManager& strings = Data::ResourcesManager::instance();
    const std::wstring message = strings.getString(L"PREFERENCES_SMS_NON_DIGITAL_PHONE_ERROR");
    const std::wstring caption = strings.getString(L"PREFERENCES_SMS_ERROR");
    refusing_ = true;
    ::MessageBoxW(m_hWnd, message.c_str(), caption.c_str(), MB_ICONINFORMATION);
    refusing_ = false;
    if (pCellEdit_) pCellEdit_->SetFocus();
    PostMessage(WM_SKINGRIDEDIT_REFOCUS, 0, 0);
    return;
  }
  setCellContent(editRow_, editColumn_, text);
  modified_ = true;
  destroyEditor();
}

void SkinGridEdit::setCellContent(int row, int column, const std::wstring& text) {
  if (row < 0 || row >= static_cast<int>(getItemCount())) {
    VRQ_TRACE_ERROR("invalid row number");
    return;
  }
  if (column < 0 || column >= static_cast<int>(getColumnCount())) {
    VRQ_TRACE_ERROR("invalid col number");
    return;
  }
  getItem(row)->getSubItem(static_cast<unsigned int>(column))->setText(text);
}

bool SkinGridEdit::getCellContent(int row, int column, std::wstring& text) const {
  if (row < 0 || row >= static_cast<int>(getItemCount()) || column < 0 ||
      column >= static_cast<int>(getColumnCount())) {
    return false;
  }
  text = getItem(row)->getSubItem(static_cast<unsigned int>(column))->getText();
  return true;
}

void SkinGridEdit::highLightRow(Item* item) {
  if (item == nullptr || indexFromItem(item) == -1) {
    VRQ_TRACE_ERROR("highlight a invalid row " << item);
    return;
  }
  if (item == highLighted_) return;
  LOGFONTW font{};
  CFont* current = GetFont();
  if (current != nullptr) current->GetLogFont(&font);
  if (highLighted_ != nullptr && indexFromItem(highLighted_) != -1) highLighted_->setTextFont(font);
  font.lfWeight = kExtraBold;
  item->setTextFont(font);
  highLighted_ = item;
  modified_ = true;
}

void SkinGridEdit::onCellDbClicked(NMHDR* pNMHDR, LRESULT* pResult) {
  const NMITEMACTIVATE* activate = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
  startCellEditing(activate->iItem, getColumnIndexFromHeader(activate->iSubItem));
  *pResult = 0;
}

void SkinGridEdit::OnKeyDown(UINT nChar, UINT, UINT) {
  if (nChar == VK_F2) {
    const int mark = GetSelectionMark();
    if (mark != -1) startCellEditing(mark, 0);
    return;
  }
  Default();
}

void SkinGridEdit::closeEditor() { SetFocus(); }

LRESULT SkinGridEdit::onRefocus(WPARAM, LPARAM) {
  if (pCellEdit_ && pCellEdit_->GetSafeHwnd() != nullptr) pCellEdit_->SetFocus();
  return 0;
}

BOOL SkinGridEdit::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->hwnd == m_hWnd || (pCellEdit_ && pMsg->hwnd == pCellEdit_->m_hWnd))) {
    switch (pMsg->wParam) {
      case VK_RETURN:
        closeEditor();
        return TRUE;
      case VK_ESCAPE:
        if (!pCellEdit_) break;
        pCellEdit_->SetWindowText(savedText_.c_str());
        cancelling_ = true;
        closeEditor();
        return TRUE;
      case VK_TAB: {
        if (!pCellEdit_ || editRow_ == -1) break;
        const bool back = GetKeyState(VK_SHIFT) < 0;
        const int next = editColumn_ + (back ? -1 : 1);
        if (next < 0 || next >= static_cast<int>(getColumnCount())) break;
        const int row = editRow_;
        closeEditor();
        // A refused text keeps its editor open: the next cell waits.
        if (!pCellEdit_) startCellEditing(row, next);
        return TRUE;
      }
      default:
        break;
    }
  }
  return SkinGrid::PreTranslateMessage(pMsg);
}

}  // namespace UI
}  // namespace VRQ
