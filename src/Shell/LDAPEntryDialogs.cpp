/*
 * Lets the user edit an address book's LDAP settings or its credentials in two modal dialogs whose
 * templates are built in code. Constructing LDAPEntryEditor registers those templates, so an
 * editor has to exist before either dialog is opened. Each dialog works on its own copy: the
 * controls are filled on opening and read back on OK, and the editor hands the result to the
 * caller only after IDOK.
 */
#include "Shell/LDAPEntryDialogs.h"

#include <afxwin.h>

#include "Misc/FormatString.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "vrqmisc/SecureWString.h"

namespace VRQ {
namespace UI {

namespace {

const DWORD kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
const DWORD kVisible = WS_CHILD | WS_VISIBLE;
const DWORD kEdit = kVisible | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

void registerTemplates() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // Positions and sizes are in dialog units, which scale with the font named here, not in pixels.
  mfc::DialogTemplate book(kPopup, 0, 0, 220, 104, L"", 0, L"MS Shell Dlg", 9);
  // The labels start empty; OnInitDialog finds them by the ids 1105 to 1108 and sets their
  // translated text, so the numbers have to match there.
  book.add(L"Static", L"", 1105, kVisible, 7, 9, 60, 8)
      .add(L"Edit", L"", LDAPAddressBookDialog::NAME, kEdit, 70, 7, 143, 12)
      .add(L"Static", L"", 1106, kVisible, 7, 25, 60, 8)
      .add(L"Edit", L"", LDAPAddressBookDialog::SERVER, kEdit, 70, 23, 143, 12)
      .add(L"Static", L"", 1107, kVisible, 7, 41, 60, 8)
      .add(L"Edit", L"", LDAPAddressBookDialog::PORT, kEdit | ES_NUMBER, 70, 39, 40, 12)
      .add(L"Static", L"", 1108, kVisible, 7, 57, 60, 8)
      .add(L"Edit", L"", LDAPAddressBookDialog::SEARCH_BASE, kEdit, 70, 55, 143, 12)
      .add(L"Button", L"OK", IDOK, kVisible | WS_TABSTOP | BS_DEFPUSHBUTTON, 120, 83, 45, 15)
      .add(L"Button", L"Cancel", IDCANCEL, kVisible | WS_TABSTOP | BS_PUSHBUTTON, 168, 83, 45, 15);
  book.registerAs(LDAPAddressBookDialog::IDD);
  mfc::DialogTemplate credentials(kPopup, 0, 0, 220, 72, L"", 0, L"MS Shell Dlg", 9);
  credentials.add(L"Static", L"", 1113, kVisible, 7, 9, 60, 8)
      .add(L"Edit", L"", LDAPCredentialsDialog::USER_NAME, kEdit, 70, 7, 143, 12)
      .add(L"Static", L"", 1114, kVisible, 7, 25, 60, 8)
      .add(L"Edit", L"", LDAPCredentialsDialog::PASSWORD, kEdit | ES_PASSWORD, 70, 23, 143, 12)
      .add(L"Button", L"OK", IDOK, kVisible | WS_TABSTOP | BS_DEFPUSHBUTTON, 120, 51, 45, 15)
      .add(L"Button", L"Cancel", IDCANCEL, kVisible | WS_TABSTOP | BS_PUSHBUTTON, 168, 51, 45, 15);
  credentials.registerAs(LDAPCredentialsDialog::IDD);
}

std::wstring text(const wchar_t* key) { return Data::ResourcesManager::instance().getString(key); }

}  // namespace

LDAPAddressBookDialog::LDAPAddressBookDialog(const Data::LDAPConfig& config, bool adding)
    : CDialog(IDD, nullptr), config_(config), adding_(adding) {}

BOOL LDAPAddressBookDialog::OnInitDialog() {
  // The base call runs DoDataExchange in its filling direction, which puts config_ into the edit
  // fields.
  CDialog::OnInitDialog();
  SetWindowText(text(adding_ ? L"LDAPENTRY_ADD_TITLE" : L"LDAPENTRY_EDIT_TITLE").c_str());
  SetDlgItemText(1105, text(L"LDAPENTRY_NAME").c_str());
  SetDlgItemText(1106, text(L"LDAPENTRY_SERVER").c_str());
  SetDlgItemText(1107, text(L"LDAPENTRY_PORT").c_str());
  SetDlgItemText(1108, text(L"LDAPENTRY_SEARCHBASE").c_str());
  SetDlgItemText(IDOK, text(L"OK").c_str());
  SetDlgItemText(IDCANCEL, text(L"CANCEL").c_str());
  GotoDlgCtrl(GetDlgItem(NAME));
  // FALSE tells the dialog manager that the focus is already set; with TRUE it would set the
  // default focus itself.
  return FALSE;
}

// A field the address book cannot do without is refused with a box that says
// why; the dialog stays open with the field's text selected.
void LDAPAddressBookDialog::refuse(CDataExchange* pDX, int field, const wchar_t* message) {
  // PrepareEditCtrl records the field for Fail, which focuses it and throws, so the rest of
  // DoDataExchange does not run after a refusal.
  pDX->PrepareEditCtrl(field);
  MessageBoxW(m_hWnd, text(message).c_str(), text(L"LDAPENTRY_ERROR_TITLE").c_str(), MB_OK | MB_ICONERROR);
  pDX->Fail();
}

void LDAPAddressBookDialog::DoDataExchange(CDataExchange* pDX) {
  if (!pDX->m_bSaveAndValidate) {
    DDX_Text(pDX, NAME, config_.addressBookName);
    DDX_Text(pDX, SERVER, config_.server);
    DDX_Text(pDX, PORT, config_.port);
    DDX_Text(pDX, SEARCH_BASE, config_.searchBase);
    return;
  }
  // Works on a copy: a refusal part-way leaves config_ as it was, and settings without a field in
  // the dialog keep their values.
  Data::LDAPConfig typed = config_;
  DDX_Text(pDX, NAME, typed.addressBookName);
  if (trim(typed.addressBookName).empty()) refuse(pDX, NAME, L"LDAPENTRY_ERROR_NAME");
  DDX_Text(pDX, SERVER, typed.server);
  if (trim(typed.server).empty()) refuse(pDX, SERVER, L"LDAPENTRY_ERROR_SERVER");
  // The stored list keeps only ports a server can listen on: another would
  // come back as the standard port without a word.
  std::wstring port;
  // Read as text so that the check below, not an integer DDX conversion, judges it: 636 passes,
  // while 0 and 65536 bring up the box.
  DDX_Text(pDX, PORT, port);
  long number = 0;
  if (!stringToLong(trim(port), &number, 10) || number < 1 || number > 65535)
    refuse(pDX, PORT, L"LDAPENTRY_ERROR_PORT");
  typed.port = static_cast<int>(number);
  DDX_Text(pDX, SEARCH_BASE, typed.searchBase);
  config_ = typed;
}

LDAPCredentialsDialog::LDAPCredentialsDialog(const Data::LDAPCredentials& credentials)
    : CDialog(IDD, nullptr), credentials_(credentials) {}

LDAPCredentialsDialog::~LDAPCredentialsDialog() = default;

BOOL LDAPCredentialsDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(
      formatString(text(L"LDAPENTRY_CREDENTIALS_TITLE").c_str(), credentials_.addressBookName.c_str()).c_str());
  SetDlgItemText(1113, text(L"LDAPENTRY_USERNAME").c_str());
  SetDlgItemText(1114, text(L"LDAPENTRY_PASSWORD").c_str());
  SetDlgItemText(IDOK, text(L"OK").c_str());
  SetDlgItemText(IDCANCEL, text(L"CANCEL").c_str());
  SetDlgItemText(USER_NAME, credentials_.userName.c_str());
  // DoDataExchange does not load the password, so it is put into its field here.
  SetDlgItemText(PASSWORD, credentials_.password.c_str());
  GotoDlgCtrl(GetDlgItem(USER_NAME));
  return FALSE;
}

void LDAPCredentialsDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, USER_NAME, credentials_.userName);
  // The user name goes both ways, the password only from the field to credentials_. Neither is
  // checked, so empty entries are accepted.
  if (!pDX->m_bSaveAndValidate) return;
  // The password passes through an ordinary string only here, wiped at once.
  std::wstring typed;
  DDX_Text(pDX, PASSWORD, typed);
  credentials_.password = SelfCleanWString(typed);
  wipeString(typed);
}

LDAPEntryEditor::LDAPEntryEditor() { registerTemplates(); }

bool LDAPEntryEditor::editAddressBook(Data::LDAPConfig& config, bool adding) {
  LDAPAddressBookDialog dialog(config, adding);
  // A result other than IDOK leaves the caller's config untouched; after IDOK the values have
  // passed the checks in DoDataExchange.
  if (dialog.DoModal() != IDOK) return false;
  config = dialog.config_;
  return true;
}

bool LDAPEntryEditor::editCredentials(Data::LDAPCredentials& credentials) {
  LDAPCredentialsDialog dialog(credentials);
  // On Cancel the fields are not read back, and the caller's credentials stay as they were passed
  // in.
  if (dialog.DoModal() != IDOK) return false;
  credentials = dialog.credentials_;
  return true;
}

}  // namespace UI
}  // namespace VRQ
