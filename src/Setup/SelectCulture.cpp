/*
 * Lets the user pick the setup language from a dialog whose template is built in code. Opening the
 * dialog fills a sorted list with the display names of the supported cultures and records each
 * pair in two maps, one for each direction. The code-to-name map finds the entry to preselect; on
 * OK the name-to-code map turns the selected text back into a code, which the caller reads after
 * DoModal. The application's culture list and string tables must be loaded before that.
 */
#include "Setup/SelectCulture.h"

#include <mfc/DialogTemplate.h>

#include <vector>

#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/ResourcesManager.h"
#include "Setup/SetupApplication.h"

namespace VRQ {
namespace Setup {
namespace {

std::wstring text(const std::wstring& key) { return Data::ResourcesManager::instance().getString(key); }

}  // namespace

// The static's initializer runs on the first call only, so the template is registered once however
// many choosers are made.
void SelectCulture::registerTemplate() {
  static const bool registered = [] {
    mfc::DialogTemplate t(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT, 0, 0, 233,
                          69, L"Choose Setup Language", WS_EX_APPWINDOW);
    // The list first: the keyboard starts in it, where the arrow keys
    // choose the language and Return takes it; the buttons are a group
    // after it.
    t.add(L"ComboBox", L"", IdLanguageList,
          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, 7, 26, 219, 80);
    t.add(L"Button", L"OK", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 119, 48, 50, 14);
    t.add(L"Button", L"Cancel", IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 176, 48, 50, 14);
    t.add(L"Static", L"Select the language for this installation from the choices below.", IdInstruction,
          WS_CHILD | WS_VISIBLE | SS_LEFT, 7, 7, 219, 16);
    t.registerAs(IDD);
    return true;
  }();
  (void)registered;
}

// The comma expression registers the template before its id reaches CDialog, which needs it when
// the dialog is opened.
SelectCulture::SelectCulture(CWnd* parent) : CDialog((registerTemplate(), IDD), parent) {}

BOOL SelectCulture::OnInitDialog() {
  VRQ_TRACE_FUNCTION();
  CDialog::OnInitDialog();
  HWND list = ::GetDlgItem(GetSafeHwnd(), IdLanguageList);
  for (const std::wstring& code : theSetupApp().getSupportedCultures()) {
    // The display name comes from the string tables: the code de is looked up as CULTURE_de.
    const std::wstring name = text(formatString(L"CULTURE_%s", code));
    ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    codeToName_[code] = name;
    nameToCode_[name] = code;
  }
  if (::SendMessageW(list, CB_GETCOUNT, 0, 0) <= 0) return FALSE;
  ::SendMessageW(list, CB_SETCURSEL, 0, 0);
  // The list sorts itself, so an entry's position does not follow from the order of adding; the
  // current culture is found by its exact name. If it is not in the list, the first entry stays
  // selected.
  const auto current = codeToName_.find(theSetupApp().getCurrentCultureCode());
  if (current != codeToName_.end()) {
    const LRESULT found =
        ::SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(current->second.c_str()));
    if (found != CB_ERR) ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
  }
  // The template's English texts are replaced by those of the culture loaded so far.
  SetWindowText(text(L"SELECTCULTURE_TITLE").c_str());
  ::SetWindowTextW(::GetDlgItem(GetSafeHwnd(), IdInstruction), text(L"SELECTCULTURE_INSTRUCTION").c_str());
  ::SetWindowTextW(::GetDlgItem(GetSafeHwnd(), IDOK), text(L"INSTALLER_OK").c_str());
  ::SetWindowTextW(::GetDlgItem(GetSafeHwnd(), IDCANCEL), text(L"INSTALLER_CANCEL").c_str());
  return TRUE;
}

void SelectCulture::OnOK() {
  VRQ_TRACE_FUNCTION();
  HWND list = ::GetDlgItem(GetSafeHwnd(), IdLanguageList);
  const LRESULT index = ::SendMessageW(list, CB_GETCURSEL, 0, 0);
  if (index != CB_ERR) {
    const LRESULT length = ::SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // The length excludes the terminating null, hence the extra element: a name of 7 characters
    // gets a buffer of 8.
    std::vector<wchar_t> name(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
    ::SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(name.data()));
    const auto code = nameToCode_.find(name.data());
    if (code != nameToCode_.end()) cultureCode_ = code->second;
  }
  // The code has to be in its member by now, as the list's window no longer exists when DoModal
  // returns to the caller.
  EndDialog(IDOK);
}

}  // namespace Setup
}  // namespace VRQ
