/*
 * Supplies two window classes with plain platform procedures, and helpers that send a parent what
 * a child would send. The class names register their class on first use, and the procedures write
 * to logs held in function statics. Those logs are shared by all windows of a class and are not
 * cleared here, so a test that compares them must clear them itself.
 */
#include "WindowFixtures.h"

namespace MfcTest {

namespace {

LRESULT CALLBACK foreignProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ForeignWindow::received().push_back(message);
  if (message == WM_APP + 5) return 55;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK fieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      return GetWindowLongW(hwnd, GWL_STYLE) & 0xFF;
    case 0x00F0:  // BM_GETCHECK
      // A window without the property gives null, which reads as 0, unchecked.
      return reinterpret_cast<LRESULT>(GetPropW(hwnd, L"check"));
    case 0x00F1:  // BM_SETCHECK
      SetPropW(hwnd, L"check", reinterpret_cast<HANDLE>(wParam));
      return 0;
    case 0x00F5:  // BM_CLICK
      // Sent, not posted, so the parent has handled the click before BM_CLICK returns. The
      // notification code 0 is BN_CLICKED; the stored check state is not touched.
      SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), 0), reinterpret_cast<LPARAM>(hwnd));
      return 0;
    case 0x00B1:  // EM_SETSEL
      // The range 0 to -1 means the whole text; other ranges are not noted.
      if (wParam == 0 && lParam == -1) FieldControl::selectedAll().push_back(hwnd);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

LPCWSTR FieldControl::className() {
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &fieldProc;
    wc.lpszClassName = L"MfcTest.Field";
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
  return L"MfcTest.Field";
}

std::vector<HWND>& FieldControl::selectedAll() {
  static std::vector<HWND> log;
  return log;
}

LPCWSTR ForeignWindow::className() {
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &foreignProc;
    wc.lpszClassName = L"MfcTest.Foreign";
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
  return L"MfcTest.Foreign";
}

HWND ForeignWindow::create(HWND parent, int id, DWORD style) {
  // With WS_CHILD the menu argument below is read as the control's id.
  if (parent) style |= WS_CHILD;
  return CreateWindowExW(0, className(), L"foreign", style, 0, 0, 40, 30, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

std::vector<UINT>& ForeignWindow::received() {
  static std::vector<UINT> log;
  return log;
}

LRESULT sendCommand(HWND parent, HWND child, UINT code) {
  return SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(child), code), reinterpret_cast<LPARAM>(child));
}

LRESULT sendNotify(HWND parent, HWND child, UINT code) {
  // May live on the stack because SendMessageW returns only after the parent has handled it.
  NMHDR header{child, static_cast<UINT_PTR>(GetDlgCtrlID(child)), code};
  return SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

}  // namespace MfcTest
