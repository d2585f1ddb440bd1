/*
 * Moves values between a dialog's controls and the program's variables, in the direction
 * m_bSaveAndValidate gives. The DDX functions look up their control through PrepareCtrl or
 * PrepareEditCtrl, which remember it, so a DDV check called next acts on that same control. A
 * refused value ends in Fail, which throws Failure to leave the whole exchange at once.
 */
#include <afxwin.h>
#include <mfc/CDataExchange.h>

#include <cerrno>
#include <cwchar>
#include <limits>

namespace {

const UINT kBmGetCheck = 0x00F0;
const UINT kBmSetCheck = 0x00F1;
const UINT kEmLimitText = 0x00C5;

std::wstring textOf(HWND h) {
  // One character more than the length holds the terminator, which the resize then drops: "abc"
  // takes 4 characters and ends with 3.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(h, &text[0], static_cast<int>(text.size()))));
  return text;
}

// The whole text as a number in [low, high]; false otherwise.
bool readNumber(const std::wstring& text, long long low, long long high, long long& value) {
  const wchar_t* begin = text.c_str();
  while (*begin == L' ' || *begin == L'\t') ++begin;
  if (!*begin) return false;
  wchar_t* end = nullptr;
  // wcstoll reports overflow through errno but does not clear it, so an older error would refuse a
  // good number.
  errno = 0;
  value = std::wcstoll(begin, &end, 10);
  while (*end == L' ' || *end == L'\t') ++end;
  // Text left after the number refuses it: " 42 " passes, "42x" stops at the x and fails.
  return errno == 0 && *end == 0 && value >= low && value <= high;
}

}  // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND control = ::GetDlgItem(mfc::safeHwnd(m_pDlgWnd), nIDC);
  if (!control) Fail();
  m_hWndLastControl = control;
  m_bEditLastControl = FALSE;
  return control;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND control = PrepareCtrl(nIDC);
  // Set after PrepareCtrl, which clears it.
  m_bEditLastControl = TRUE;
  return control;
}

void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_hWndLastControl) {
    ::SetFocus(m_hWndLastControl);
    if (m_bEditLastControl) ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
  throw Failure();
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::wstring& value) {
  HWND control = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = textOf(control);
  else
    ::SetWindowTextW(control, value.c_str());
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  HWND control = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    long long number = 0;
    if (!readNumber(textOf(control), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), number))
      pDX->Fail();
    value = static_cast<int>(number);
  } else {
    ::SetWindowTextW(control, std::to_wstring(value).c_str());
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  HWND control = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    long long number = 0;
    // The low bound of 0 refuses "-1" before the cast could wrap it. Fail throws, so value keeps
    // its old number.
    if (!readNumber(textOf(control), 0, std::numeric_limits<UINT>::max(), number)) pDX->Fail();
    value = static_cast<UINT>(number);
  } else {
    ::SetWindowTextW(control, std::to_wstring(value).c_str());
  }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND control = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = static_cast<int>(::SendMessageW(control, kBmGetCheck, 0, 0));
  else
    ::SendMessageW(control, kBmSetCheck, static_cast<WPARAM>(value), 0);
}

// Belongs right after the DDX_Text of the same control: loading limits the last prepared control,
// saving checks the length.
void DDV_MaxChars(CDataExchange* pDX, const std::wstring& value, int nChars) {
  if (pDX->m_bSaveAndValidate) {
    if (static_cast<int>(value.size()) > nChars) pDX->Fail();
  } else if (pDX->m_hWndLastControl) {
    ::SendMessageW(pDX->m_hWndLastControl, kEmLimitText, static_cast<WPARAM>(nChars), 0);
  }
}
