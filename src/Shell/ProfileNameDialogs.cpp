#include "Shell/ProfileNameDialogs.h"

#include <afxwin.h>
#include <win/static.h>

#include "Misc/FormatString.h"
#include "Misc/ResourcesManager.h"
#include "Shell/DialogLayout.h"

namespace VRQ {
namespace UI {

namespace {

const DWORD kProfileNamePopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
const DWORD kNameVisible = WS_CHILD | WS_VISIBLE;

mfc::DialogTemplate nameTemplate(WORD editId, WORD promptId, WORD iconId) {
  mfc::DialogTemplate t(kProfileNamePopup, 0, 0, 166, 54, L"", 0, L"MS Shell Dlg", 9);
  t.add(L"Button", L"OK", IDOK, kNameVisible | WS_TABSTOP | BS_DEFPUSHBUTTON, 45, 33, 35, 15)
      .add(L"Button", L"Cancel", IDCANCEL, kNameVisible | WS_TABSTOP | BS_PUSHBUTTON, 84, 33, 34, 15)
      .add(L"Edit", L"", editId, kNameVisible | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 34, 16, 125, 12)
      .add(L"Static", L"", promptId, kNameVisible, 35, 7, 123, 8)
      .add(L"Static", L"", iconId, kNameVisible | SS_ICON, 7, 7, 20, 20);
  return t;
}

mfc::DialogTemplate managerTemplate(const wchar_t* className) {
  mfc::DialogTemplate t(kProfileNamePopup, 0, 0, 203, 99, L"Profile Manager", 0, L"MS Shell Dlg", 9, className);
  const DWORD button = kNameVisible | WS_TABSTOP | BS_PUSHBUTTON;
  t.add(L"Static", L"", 1011, WS_CHILD, 6, 9, 194, 23)
      .add(L"ListBox", L"", 1000,
           kNameVisible | LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 6, 9, 139,
           52)
      .add(L"Button", L"New", 1001, button, 151, 9, 49, 15)
      .add(L"Button", L"Rename", 1002, button, 151, 26, 49, 15)
      .add(L"Button", L"Delete", 1003, button, 151, 43, 49, 15)
      .add(L"Button", L"Exit", 1004, button, 169, 82, 30, 15)
      .add(L"Button", L"Launch", 1005, kNameVisible | WS_TABSTOP | BS_DEFPUSHBUTTON, 117, 82, 41, 15)
      .add(L"Static", L"", 1012, WS_CHILD, 6, 37, 142, 26)
      .add(L"Static", L"", 1013, WS_CHILD, 6, 69, 107, 23)
      .add(L"Static", L"", 1014, WS_CHILD, 6, 63, 159, 25);
  return t;
}

// The prompts ask: the question icon beside their text.
void showQuestionIcon(CDialog& dialog, int iconId) {
  dialog.SendDlgItemMessage(iconId, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_QUESTION)), 0);
}

// OK and Cancel take the width of the wider translated text, OK growing to
// the left and Cancel to the right.
void fitOkCancel(CDialog& dialog) {
  CWnd* ok = dialog.GetDlgItem(IDOK);
  CWnd* cancel = dialog.GetDlgItem(IDCANCEL);
  const int a = fitControlToText(ok, L"OK", false, false);
  const int b = fitControlToText(cancel, L"CANCEL", false, false);
  const int m = a > b ? a : b;
  growControlEdges(ok, m, 0, 0, 0);
  growControlEdges(cancel, 0, 0, m, 0);
}

}  // namespace

void registerProfileDialogTemplates(const wchar_t* profileManagerClass) {
  managerTemplate(profileManagerClass).registerAs(9);
  nameTemplate(1006, 1014, 1007).registerAs(130);
  nameTemplate(1008, 1009, 1010).registerAs(131);
}

NewProfileDialog::NewProfileDialog(CWnd* parent) : CDialog(IDD, parent) {}

BOOL NewProfileDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  Data::ResourcesManager& texts = Data::ResourcesManager::instance();
  SetDlgItemText(1014, texts.getString(L"PROFILEMANAGER_NEW_MSG").c_str());
  showQuestionIcon(*this, 1007);
  fitOkCancel(*this);
  SetWindowText(texts.getString(L"PROFILEMANAGER_NEW_TITLE").c_str());
  GotoDlgCtrl(GetDlgItem(1006));
  return FALSE;
}

void NewProfileDialog::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, 1006, name_); }

RenameProfileDialog::RenameProfileDialog(const std::wstring& oldName, CWnd* parent)
    : CDialog(IDD, parent), oldName_(oldName) {}

BOOL RenameProfileDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  Data::ResourcesManager& texts = Data::ResourcesManager::instance();
  SetDlgItemText(1009, formatString(texts.getString(L"PROFILEMANAGER_RENAME_MSG").c_str(), oldName_.c_str()).c_str());
  showQuestionIcon(*this, 1010);
  fitOkCancel(*this);
  SetWindowText(texts.getString(L"PROFILEMANAGER_RENAME_TITLE").c_str());
  GotoDlgCtrl(GetDlgItem(1008));
  return FALSE;
}

void RenameProfileDialog::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, 1008, newName_); }

}  // namespace UI
}  // namespace VRQ
