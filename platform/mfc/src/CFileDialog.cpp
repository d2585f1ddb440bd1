// The file chooser: the folder shown, its folders and the files of the
// chosen type, a name field and the type list. Double-clicking a folder (or
// OK with a folder's name) opens it; OK with a file name chooses it.

#include <afxdlgs.h>

#include <cwchar>
#include <vector>

#include "FolderEntries.h"

namespace {

const WORD kTypeLabel = 0x0443;
// Stored as the item data of each list row, so the handlers tell a file from a folder without
// looking at the row's text.
enum EntryKind : DWORD_PTR { kFile = 0, kFolder = 1, kParent = 2 };

std::wstring textOf(CWnd* window) {
  if (window == nullptr) return std::wstring();
  // The extra character holds the terminator, and returning data() ends the string there.
  std::vector<wchar_t> buffer(static_cast<size_t>(window->GetWindowTextLength()) + 1, L'\0');
  window->GetWindowText(buffer.data(), static_cast<int>(buffer.size()));
  return buffer.data();
}

// "Name|*.a;*.b|Other|*.c||" into "Name\0*.a;*.b\0Other\0*.c\0\0".
std::wstring nullSeparated(LPCWSTR filter) {
  // A null filter becomes just two terminators, from which filterPairs reads no pairs.
  std::wstring pairs = filter != nullptr ? filter : L"";
  for (wchar_t& c : pairs)
    if (c == L'|') c = L'\0';
  // Closes the last pattern if the filter did not end in a bar; the next push ends the whole list.
  if (pairs.empty() || pairs.back() != L'\0') pairs.push_back(L'\0');
  pairs.push_back(L'\0');
  return pairs;
}

// The names and patterns of a null-separated filter.
std::vector<std::pair<std::wstring, std::wstring>> filterPairs(const std::wstring& pairs) {
  std::vector<std::pair<std::wstring, std::wstring>> out;
  size_t at = 0;
  // An empty name ends the list. For "Text\0*.txt\0\0" the name is at 0, the patterns at 5, and at
  // = 11 finds the closing zero.
  while (at < pairs.size() && pairs[at] != L'\0') {
    const std::wstring name = pairs.c_str() + at;
    at += name.size() + 1;
    // A name with no patterns after it is dropped.
    if (at >= pairs.size()) break;
    const std::wstring patterns = pairs.c_str() + at;
    at += patterns.size() + 1;
    out.emplace_back(name, patterns);
  }
  return out;
}

}  // namespace

BEGIN_MESSAGE_MAP(CFileDialog, CDialog)
  ON_LBN_SELCHANGE(lst1, &CFileDialog::onListSelChange)
  ON_LBN_DBLCLK(lst1, &CFileDialog::onListDblClk)
  ON_CBN_SELCHANGE(cmb1, &CFileDialog::onFilterChange)
END_MESSAGE_MAP()

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName, DWORD dwFlags,
                         LPCWSTR lpszFilter, CWnd* pParentWnd)
    : open_(bOpenFileDialog),
      defExt_(lpszDefExt != nullptr ? lpszDefExt : L""),
      fileName_(lpszFileName != nullptr ? lpszFileName : L""),
      filter_(nullSeparated(lpszFilter)) {
  m_pParentWnd = pParentWnd;
  m_ofn.hwndOwner = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
  m_ofn.Flags = dwFlags | OFN_EXPLORER;
  // Points into filter_, a member, so the pointer lasts as long as the dialog object and not just
  // the caller's string.
  m_ofn.lpstrFilter = lpszFilter != nullptr ? filter_.c_str() : nullptr;
  m_ofn.lpstrDefExt = lpszDefExt != nullptr ? defExt_.c_str() : nullptr;
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal() {
  // The caller may have pointed these at its own texts meanwhile.
  initialDir_ = m_ofn.lpstrInitialDir != nullptr ? m_ofn.lpstrInitialDir : L"";
  title_ = m_ofn.lpstrTitle != nullptr ? m_ofn.lpstrTitle : (open_ ? L"Open" : L"Save As");
  mfc::DialogTemplate dialog(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 280, 176,
                             title_);
  // The order of the calls is the Tab order: list, name, type, then the two buttons.
  dialog.add(L"Static", L"Look in:", stc1, WS_CHILD | WS_VISIBLE, 7, 8, 44, 8)
      .add(L"Static", L"", stc3, WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_LEFTNOWORDWRAP, 52, 8, 221, 8)
      .add(L"ListBox", L"", lst1, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, 7, 20,
           266, 106)
      .add(L"Static", L"File &name:", stc2, WS_CHILD | WS_VISIBLE, 7, 136, 50, 8)
      .add(L"Edit", L"", edt1, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 60, 134, 156, 12)
      .add(L"Static", L"Files of &type:", kTypeLabel, WS_CHILD | WS_VISIBLE, 7, 155, 50, 8)
      .add(L"ComboBox", L"", cmb1, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, 60, 153, 156,
           80)
      .add(L"Button", open_ ? L"&Open" : L"&Save", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 223,
           133, 50, 14)
      .add(L"Button", L"Cancel", IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 223, 152, 50, 14);
  if (!InitModalIndirect(dialog.get(), m_pParentWnd)) return -1;
  const INT_PTR result = CDialog::DoModal();
  // The template belongs to the local builder, so the pointer would dangle after the return.
  m_lpDialogTemplate = nullptr;
  return result;
}

std::wstring CFileDialog::GetFileName() const {
  const size_t slash = pathName_.rfind(L'/');
  return slash == std::wstring::npos ? pathName_ : pathName_.substr(slash + 1);
}

std::wstring CFileDialog::GetFileExt() const {
  // Searching the name alone keeps a dot in a folder's name out of it. "a.tar.gz" gives "gz"; a
  // name without a dot gives an empty string.
  const std::wstring name = GetFileName();
  const size_t point = name.rfind(L'.');
  return point == std::wstring::npos ? std::wstring() : name.substr(point + 1);
}

BOOL CFileDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Ties the members to the controls just created; filling the types and showFolder both work
  // through them.
  types_.SubclassDlgItem(cmb1, this);
  list_.SubclassDlgItem(lst1, this);
  CComboBox* types = &types_;
  // Added in the order of filterPairs, because showFolder uses the combo box index to find the
  // patterns.
  for (const auto& pair : filterPairs(filter_)) types->AddString(pair.first.c_str());
  if (types->GetCount() > 0) {
    // nFilterIndex counts from 1: 2 selects row 1, while 0 or a number past the end falls back to
    // the first row.
    const int wanted = static_cast<int>(m_ofn.nFilterIndex) - 1;
    types->SetCurSel(wanted >= 0 && wanted < types->GetCount() ? wanted : 0);
  } else {
    GetDlgItem(cmb1)->EnableWindow(FALSE);
  }
  std::wstring folder = initialDir_;
  std::wstring name = fileName_;
  const size_t slash = name.rfind(L'/');
  if (slash != std::wstring::npos) {
    // A folder set by the caller wins over the one in the file name. "/home/a.txt" gives "/home",
    // and "/a.txt" keeps its slash to give "/".
    if (folder.empty()) folder = name.substr(0, slash == 0 ? 1 : slash);
    name = name.substr(slash + 1);
  }
  if (!mfc::detail::isFolder(folder)) folder = mfc::detail::currentFolder();
  // Must follow the choice of type, which decides the files listed.
  showFolder(folder);
  GetDlgItem(edt1)->SetWindowText(name.c_str());
  GotoDlgCtrl(GetDlgItem(edt1));
  // The name field has the focus already; TRUE would let createFromTemplate move it to the first
  // tab stop, the list.
  return FALSE;
}

void CFileDialog::showFolder(const std::wstring& folder) {
  folder_ = folder;
  GetDlgItem(stc3)->SetWindowText(folder_.c_str());
  std::vector<std::wstring> patterns;
  CComboBox* types = &types_;
  const auto pairs = filterPairs(filter_);
  const int chosen = types->GetCurSel();
  // With no type chosen the index is negative and patterns stays empty.
  if (chosen >= 0 && chosen < static_cast<int>(pairs.size()))
    patterns = mfc::detail::splitPatterns(pairs[static_cast<size_t>(chosen)].second);
  CListBox* list = &list_;
  list->ResetContent();
  // The root has no parent to go to. The item data goes to the index AddString returned, wherever
  // the row landed.
  if (folder_ != L"/") list->SetItemData(list->AddString(mfc::detail::kParentEntry), kParent);
  for (const auto& entry : mfc::detail::listFolder(folder_, false, patterns)) {
    const int index = list->AddString(entry.folder ? (entry.name + L"/").c_str() : entry.name.c_str());
    list->SetItemData(index, entry.folder ? kFolder : kFile);
  }
}

void CFileDialog::onListSelChange() {
  CListBox* list = &list_;
  const int index = list->GetCurSel();
  // Selecting a folder leaves the name field as it is, so a typed name survives browsing.
  if (index < 0 || list->GetItemData(index) != kFile) return;
  std::vector<wchar_t> name(static_cast<size_t>(list->GetTextLen(index)) + 1, L'\0');
  list->GetText(index, name.data());
  GetDlgItem(edt1)->SetWindowText(name.data());
}

void CFileDialog::onListDblClk() {
  CListBox* list = &list_;
  const int index = list->GetCurSel();
  if (index < 0) return;
  switch (list->GetItemData(index)) {
    case kParent:
      showFolder(mfc::detail::parentFolder(folder_));
      break;
    case kFolder: {
      std::vector<wchar_t> name(static_cast<size_t>(list->GetTextLen(index)) + 1, L'\0');
      list->GetText(index, name.data());
      std::wstring folderName = name.data();
      // The slash was added by showFolder for display only and must go before the path is joined.
      if (!folderName.empty() && folderName.back() == L'/') folderName.pop_back();
      showFolder(mfc::detail::joinPath(folder_, folderName));
      break;
    }
    default:
      // OnOK reads the name field, which onListSelChange filled when the file's row was selected.
      OnOK();
  }
}

void CFileDialog::onFilterChange() { showFolder(folder_); }

void CFileDialog::OnOK() {
  std::wstring name = textOf(GetDlgItem(edt1));
  while (!name.empty() && name.back() == L' ') name.pop_back();
  // An empty name, or one of spaces only, keeps the dialog open.
  if (name.empty()) return;
  if (name == mfc::detail::kParentEntry) {
    showFolder(mfc::detail::parentFolder(folder_));
    GetDlgItem(edt1)->SetWindowText(L"");
    return;
  }
  const std::wstring full = mfc::detail::joinPath(folder_, name);
  // A folder's name is opened rather than chosen, and the field is cleared so that the next OK
  // does not look for it again inside that folder.
  if (mfc::detail::isFolder(full)) {
    showFolder(full);
    GetDlgItem(edt1)->SetWindowText(L"");
    return;
  }
  // Set before GetFileExt, which reads it through GetFileName.
  pathName_ = full;
  const std::wstring ext = GetFileExt();
  // Cleared first so that the result of an earlier OK does not linger.
  m_ofn.Flags &= ~static_cast<DWORD>(OFN_EXTENSIONDIFFERENT);
  // Case does not count: "TXT" matches a default of "txt". A name without an extension leaves the
  // flag clear.
  if (!defExt_.empty() && !ext.empty() && ::wcscasecmp(ext.c_str(), defExt_.c_str()) != 0)
    m_ofn.Flags |= OFN_EXTENSIONDIFFERENT;
  // The base class runs the data exchange and ends the dialog only if that succeeds.
  CDialog::OnOK();
}
