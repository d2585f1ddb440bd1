// The CSV preview's column mapping: a double click on a header (but the
// nickname's) opens the list of contact fields over it; the chosen name
// moves there and the column that had it takes the old one, so every name
// stands on one column only. The nicknames follow the name columns.

#include <kernel/utf8.h>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "UI/Directory/ImportContactsWindow.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

namespace {

// The longest header text in characters. The read buffer has one more for the terminator, and
// setColumnHeaderText refuses longer text, so whatever it writes can be read back whole.
constexpr int kMaxHeaderText = 255;
// Windows counts the dropped list in the height of a drop-down combo box, so this is the room for
// the open list and not the height of the closed box.
constexpr int kDroppedListHeight = 500;

// The order is the default column order: entry i heads column i + 1, after the nickname in column
// 0. ImportContactsWindow::insertContact fills its cells in the same order, so a change here needs
// the same change there.
const wchar_t* const kAttributeKeys[] = {
    L"IMPORTCONTACTS_LASTNAME",    L"IMPORTCONTACTS_FIRSTNAME",           L"IMPORTCONTACTS_SIP",
    L"IMPORTCONTACTS_EMAILADDRESS", L"IMPORTCONTACTS_BUSINESS_PHONE_NUMBER", L"IMPORTCONTACTS_HOME_PHONE_NUMBER",
    L"IMPORTCONTACTS_MOBILE",      L"IMPORTCONTACTS_PAGER",               L"IMPORTCONTACTS_FAX"};

}  // namespace

// The edit ends when the list loses the focus, whether or not a name was picked. The header is a
// child of the list view with the id 0, hence the 0 for its double click.
BEGIN_MESSAGE_MAP(ImportContactsWindow::CustomSkinGrid, SkinGrid)
  ON_NOTIFY_EX(HDN_ITEMDBLCLICKW, 0, &ImportContactsWindow::CustomSkinGrid::onHeaderDBClicked)
  ON_CBN_KILLFOCUS(ImportContactsWindow::CustomSkinGrid::HEADER_COMBO_ID,
                   &ImportContactsWindow::CustomSkinGrid::onComboBoxCloseup)
  ON_WM_HSCROLL()
END_MESSAGE_MAP()

ImportContactsWindow::CustomSkinGrid::CustomSkinGrid() {
  // The texts are looked up once, here. An index into attributeNames_ is also the index of the
  // name in the header's list.
  for (const wchar_t* key : kAttributeKeys) attributeNames_.push_back(Data::text(key));
}

ImportContactsWindow::CustomSkinGrid::~CustomSkinGrid() {
  // The list is a child window of the grid and may already be gone with it, so its window is
  // checked before it is destroyed. The object is owned here and deleted in either case.
  if (headerCombo_ != nullptr && ::IsWindow(headerCombo_->GetSafeHwnd())) headerCombo_->DestroyWindow();
  delete headerCombo_;
}

// An invalid column or a failed read gives an empty string, the same as a header without text.
std::wstring ImportContactsWindow::CustomSkinGrid::getColumnHeadertext(CHeaderCtrl* header, int column) const {
  if (header == nullptr || column < 0 || column >= header->GetItemCount()) return std::wstring();
  wchar_t text[kMaxHeaderText + 1] = {};
  HDITEMW item = {};
  item.mask = HDI_TEXT;
  item.pszText = text;
  item.cchTextMax = kMaxHeaderText + 1;
  if (!header->GetItem(column, &item)) return std::wstring();
  return text;
}

void ImportContactsWindow::CustomSkinGrid::setColumnHeaderText(CHeaderCtrl* header, int column,
                                                               const std::wstring& text) {
  // A refused text leaves the header as it was; the caller isn't told, only the log.
  if (header == nullptr || column < 0 || column >= header->GetItemCount() ||
      text.size() > static_cast<std::size_t>(kMaxHeaderText)) {
    VRQ_TRACE_ERROR("setcolumn header text error " << column << " " << toUtf8(text));
    return;
  }
  // HDITEMW wants a writable pointer, hence the copy. An empty text works too, as copy[0] is then
  // the terminator.
  std::wstring copy = text;
  HDITEMW item = {};
  item.mask = HDI_TEXT;
  item.pszText = &copy[0];
  item.cchTextMax = static_cast<int>(copy.size());
  header->SetItem(column, &item);
}

// Makes the list on first use and keeps it for later edits. After a failure the pointer is null
// again, so the next double click tries once more.
void ImportContactsWindow::CustomSkinGrid::initComboHeader() {
  if (headerCombo_ != nullptr) return;
  headerCombo_ = new CComboBox();
  const RECT empty = {0, 0, 0, 0};
  if (!headerCombo_->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST,
                            empty, this, HEADER_COMBO_ID)) {
    VRQ_TRACE_ERROR("The header's name list could not be made");
    delete headerCombo_;
    headerCombo_ = nullptr;
    return;
  }
  if (CHeaderCtrl* header = GetHeaderCtrl()) {
    headerCombo_->SetFont(header->GetFont());
  } else {
    VRQ_TRACE(DbgMsg::AdvUserLogId,
              "ImportContactsWindow::CustomSkinGrid::initComboHeader - Could not set font for the header.");
  }
  // The list is made without CBS_SORT, so the names keep the order of attributeNames_.
  // hideComboHeader relies on this when it uses the selection as an index.
  for (const std::wstring& name : attributeNames_) headerCombo_->AddString(name.c_str());
  headerCombo_->EnableWindow(FALSE);
  headerCombo_->ShowWindow(SW_HIDE);
}

void ImportContactsWindow::CustomSkinGrid::showComboHeader(const RECT& headerRect) {
  initComboHeader();
  // Leaving before the header is disabled matters: without a list no focus loss would follow to
  // enable it again.
  if (headerCombo_ == nullptr) return;
  CHeaderCtrl* header = GetHeaderCtrl();
  if (header != nullptr) header->EnableWindow(FALSE);
  int x = headerRect.left;
  if ((GetStyle() & WS_HSCROLL) != 0) {
    int minimum = 0, maximum = 0;
    GetScrollRange(SB_HORZ, &minimum, &maximum);
    // The header item's rectangle doesn't follow the scrolling, the list's position in the grid
    // must. With left 300, minimum 0 and a scroll position of 120 the list is put at 180.
    x = headerRect.left + minimum - GetScrollPos(SB_HORZ);
  }
  headerCombo_->MoveWindow(x, headerRect.top, headerRect.right - headerRect.left, kDroppedListHeight);
  headerCombo_->EnableWindow(TRUE);
  headerCombo_->ShowWindow(SW_SHOW);
  // The list needs the focus, since losing it is what ends the edit.
  headerCombo_->SetFocus();
}

void ImportContactsWindow::CustomSkinGrid::editColumnHeader(int column) {
  // The nickname is made from the other columns, never mapped.
  if (column <= 0 || column >= static_cast<int>(getColumnCount())) return;
  CHeaderCtrl* header = GetHeaderCtrl();
  if (header == nullptr) return;
  RECT rect = {};
  header->GetItemRect(getHeaderIndexFromColumn(column), &rect);
  const std::wstring current = getColumnHeadertext(header, column);
  showComboHeader(rect);
  if (headerCombo_ == nullptr) return;
  // Set only once the list exists. While it isn't -1 an edit is open and hideComboHeader has a
  // choice to apply.
  editedColumn_ = column;
  for (std::size_t i = 0; i < attributeNames_.size(); ++i) {
    if (attributeNames_[i] == current) {
      headerCombo_->SetCurSel(static_cast<int>(i));
      break;
    }
  }
}

BOOL ImportContactsWindow::CustomSkinGrid::onHeaderDBClicked(UINT, NMHDR* notify, LRESULT* result) {
  *result = 0;
  const NMHEADERW* header = reinterpret_cast<const NMHEADERW*>(notify);
  // Only a double click of the left button (0) on a visible column's header starts an edit.
  if (header->iButton != 0 || header->iItem < 0 || header->iItem >= static_cast<int>(getVisibleColumnCount()))
    return TRUE;
  const int column = getColumnIndexFromHeader(header->iItem);
  if (column == -1) {
    VRQ_TRACE_ERROR("Invalid header index");
    return TRUE;
  }
  editColumnHeader(column);
  return TRUE;
}

// Applies the choice and closes the list. Without an open edit it just enables the header, so
// calling it again does no harm.
void ImportContactsWindow::CustomSkinGrid::hideComboHeader() {
  CHeaderCtrl* header = GetHeaderCtrl();
  if (headerCombo_ != nullptr && editedColumn_ != -1) {
    std::wstring newName;
    const int selected = headerCombo_->GetCurSel();
    if (selected >= 0 && static_cast<std::size_t>(selected) < attributeNames_.size())
      newName = attributeNames_[static_cast<std::size_t>(selected)];
    // The old name must be read before the new one overwrites it, as the other column needs it. If
    // column 1 is the last name and column 2 the first name, choosing the first name for column 1
    // gives column 2 the last name.
    const std::wstring oldName = getColumnHeadertext(header, editedColumn_);
    setColumnHeaderText(header, editedColumn_, newName);
    for (int column = 1; column < static_cast<int>(getColumnCount()); ++column) {
      // The edited column already bears the new name and would otherwise match itself and get its
      // old name back.
      if (column == editedColumn_) continue;
      if (getColumnHeadertext(header, column) == newName) {
        setColumnHeaderText(header, column, oldName);
        break;
      }
    }
    headerCombo_->EnableWindow(FALSE);
    headerCombo_->ShowWindow(SW_HIDE);
    editedColumn_ = -1;
  }
  if (header != nullptr) header->EnableWindow(TRUE);
}

void ImportContactsWindow::CustomSkinGrid::recomputeNicknames() {
  CHeaderCtrl* header = GetHeaderCtrl();
  if (header == nullptr) return;
  const std::wstring lastName = Data::text(L"IMPORTCONTACTS_LASTNAME");
  const std::wstring firstName = Data::text(L"IMPORTCONTACTS_FIRSTNAME");
  // 0 stands for "no such column": column 0 is the nickname itself, and the search starts at 1.
  unsigned int lastColumn = 0, firstColumn = 0;
  for (unsigned int column = 1; column < getColumnCount(); ++column) {
    const std::wstring text = getColumnHeadertext(header, static_cast<int>(column));
    if (text == lastName) lastColumn = column;
    if (text == firstName) firstColumn = column;
  }
  const bool firstNameFirst = Data::KeswinIni::instance().isFirstNameFirst();
  for (unsigned int row = 0; row < getItemCount(); ++row) {
    Item* item = getItem(static_cast<int>(row));
    const std::wstring first = firstColumn != 0 ? item->getSubItem(firstColumn)->getText() : std::wstring();
    const std::wstring last = lastColumn != 0 ? item->getSubItem(lastColumn)->getText() : std::wstring();
    // "Ann" and "Lee" give "Ann Lee" with the first name first, otherwise "Lee Ann".
    std::wstring nickname = firstNameFirst ? first + L" " + last : last + L" " + first;
    // Without either name there is no nickname: the add tells the user.
    if (trim(nickname).empty()) nickname.clear();
    item->getSubItem(0)->setText(nickname);
  }
}

void ImportContactsWindow::CustomSkinGrid::onComboBoxCloseup() {
  // The headers must be swapped first, because the nicknames are built from the columns they name.
  hideComboHeader();
  recomputeNicknames();
}

void ImportContactsWindow::CustomSkinGrid::OnHScroll(UINT code, UINT position, CScrollBar* scrollBar) {
  // The list was placed for the old scroll position, so the edit ends before the columns move
  // beneath it.
  hideComboHeader();
  SkinGrid::OnHScroll(code, position, scrollBar);
}

void ImportContactsWindow::CustomSkinGrid::resetCustomContactGridHeader() {
  CHeaderCtrl* header = GetHeaderCtrl();
  // The header must have one column per name plus the nickname's, 10 for the 9 names. With another
  // count no header is changed.
  if (header == nullptr || header->GetItemCount() != static_cast<int>(attributeNames_.size()) + 1) {
    VRQ_TRACE_ERROR("restore grid header error");
    return;
  }
  for (std::size_t i = 0; i < attributeNames_.size(); ++i)
    setColumnHeaderText(header, static_cast<int>(i) + 1, attributeNames_[i]);
}

}  // namespace UI
}  // namespace VRQ
