#include "WindowFixtures.h"

namespace MfcTest {

namespace {

LRESULT CALLBACK foreignProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ForeignWindow::received().push_back(message);
  if (message == WM_APP + 5) return 55;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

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
  NMHDR header{child, static_cast<UINT_PTR>(GetDlgCtrlID(child)), code};
  return SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

}  // namespace MfcTest
