// The notification area's record: icons kept while no tray runs and shown
// when one appears, forgotten when the tray restarts, clicks delivered as
// the icon's callback message, balloons kept and written out.

#include <gtest/gtest.h>
#include <win/tray.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs Shell_NotifyIconW against a virtual tray that tests can take away and bring back, then
// compares its answers with the tray's record. The fixture gives each test an empty record and one
// owner window, and record() builds the request that a test sends and then alters. Clicks travel
// the other way: they reach the owner's window procedure as kCallback and are collected in
// g_received.
constexpr UINT kCallback = WM_APP + 3;

// Global because a window procedure is a plain function without access to the fixture; SetUp
// empties it for each test.
std::vector<MSG> g_received;

LRESULT CALLBACK trayOwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kCallback) g_received.push_back(MSG{hwnd, msg, wParam, lParam, 0, {}});
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Builds an icon from a 32-bit colour bitmap and a one-bit mask. CreateIconIndirect copies both,
// so they are deleted here, while the caller has to destroy the icon.
HICON squareIcon(int size) {
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = size;
  bmi.bmiHeader.biHeight = size;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(colour);
  DeleteObject(mask);
  return icon;
}

class Tray : public ::testing::Test {
 protected:
  void SetUp() override {
    win::testing::ResetTray();
    g_received.clear();
    WNDCLASSW wc{};
    wc.lpfnWndProc = trayOwnerProc;
    wc.lpszClassName = L"TrayOwner";
    // The result is not looked at, because the class is already registered from the second test
    // on; the assertion on owner_ catches a class that cannot be used.
    RegisterClassW(&wc);
    owner_ = CreateWindowExW(0, L"TrayOwner", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, owner_);
  }
  void TearDown() override {
    DestroyWindow(owner_);
    win::testing::ResetTray();
  }

  NOTIFYICONDATAW record(UINT flags, HICON icon, const wchar_t* tip) {
    NOTIFYICONDATAW d{};
    d.cbSize = sizeof d;
    d.hWnd = owner_;
    d.uID = 1;
    d.uFlags = flags;
    d.uCallbackMessage = kCallback;
    d.hIcon = icon;
    // Copies at most 127 characters into the zeroed field of 128, so the last one stays the
    // terminator.
    if (tip) wcsncpy(d.szTip, tip, 127);
    return d;
  }

  HWND owner_ = nullptr;
};

TEST_F(Tray, AnIconAddedWithoutATrayIsKeptAndShownWhenOneAppears) {
  win::testing::SetVirtualTrayPresent(false);
  HICON icon = squareIcon(16);
  NOTIFYICONDATAW d = record(NIF_MESSAGE | NIF_ICON | NIF_TIP, icon, L"Status: Available");
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &d));
  DestroyIcon(icon);  // the record holds its own copy

  auto entries = win::testing::TrayRecord();
  ASSERT_EQ(1u, entries.size());
  EXPECT_FALSE(entries[0].shown);
  EXPECT_EQ(L"Status: Available", entries[0].state.tip);
  EXPECT_EQ(16, entries[0].iconWidth);

  // Only the tip is flagged, so the icon handle still in d, destroyed above, is not part of the
  // change.
  d.uFlags = NIF_TIP;
  wcscpy(d.szTip, L"Status: Away");
  EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &d)) << "a kept icon can be changed before a tray shows it";
  win::testing::SetVirtualTrayPresent(true);
  entries = win::testing::TrayRecord();
  ASSERT_EQ(1u, entries.size());
  EXPECT_TRUE(entries[0].shown);
  EXPECT_EQ(L"Status: Away", entries[0].state.tip);
  // The owner window and uID name an icon, so a second add for the same pair fails even though its
  // tip has changed since the first.
  EXPECT_EQ(FALSE, Shell_NotifyIconW(NIM_ADD, &d)) << "the same icon twice";
  EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
}

TEST_F(Tray, ARestartedTrayForgetsItsIconsUntilTheyAreAddedAgain) {
  NOTIFYICONDATAW d = record(NIF_MESSAGE | NIF_TIP, nullptr, L"one");
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &d));
  // Absent and then present again stands for a restart. This icon was added before the tray went
  // away, unlike one added during the absence, so the returning tray does not show it.
  win::testing::SetVirtualTrayPresent(false);
  win::testing::SetVirtualTrayPresent(true);
  EXPECT_TRUE(win::testing::TrayRecord().empty());
  d.uFlags = NIF_TIP;
  // With the record gone there is nothing to change or delete. An owner has to add its icon
  // afresh, as the code does next with the full flags.
  EXPECT_EQ(FALSE, Shell_NotifyIconW(NIM_MODIFY, &d));
  EXPECT_EQ(FALSE, Shell_NotifyIconW(NIM_DELETE, &d));
  d.uFlags = NIF_MESSAGE | NIF_TIP;
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &d));
  ASSERT_EQ(1u, win::testing::TrayRecord().size());
  EXPECT_TRUE(win::testing::TrayRecord()[0].shown);
  EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &d));
  EXPECT_TRUE(win::testing::TrayRecord().empty());
}

TEST_F(Tray, ClicksArriveAsTheCallbackMessageAndBadRecordsAreRefused) {
  NOTIFYICONDATAW d = record(NIF_MESSAGE, nullptr, nullptr);
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &d));
  win::TrayIconMouse(owner_, 1, WM_RBUTTONUP);
  win::TrayIconMouse(owner_, 2, WM_RBUTTONUP);  // no such icon
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  // Exactly one message: the click on ID 1. The click on ID 2 must not reach the owner, although
  // the window is the same.
  ASSERT_EQ(1u, g_received.size());
  // The callback carries the icon's ID in wParam and the mouse message in lParam.
  EXPECT_EQ(1u, g_received[0].wParam);
  EXPECT_EQ(static_cast<LPARAM>(WM_RBUTTONUP), g_received[0].lParam);

  NOTIFYICONDATAW small = d;
  // Smaller than the structure, so the request is refused although its icon exists and the other
  // fields are unchanged.
  small.cbSize = 24;
  EXPECT_EQ(FALSE, Shell_NotifyIconW(NIM_MODIFY, &small));
  NOTIFYICONDATAW orphan = d;
  orphan.hWnd = nullptr;
  EXPECT_EQ(FALSE, Shell_NotifyIconW(NIM_ADD, &orphan));
}

TEST_F(Tray, BalloonsAreKeptAndAFullTipStaysWithinItsField) {
  NOTIFYICONDATAW d = record(NIF_MESSAGE | NIF_TIP | NIF_INFO, nullptr, nullptr);
  // Fills all 128 characters. The expected length of 128 shows that the tip is cut at the field's
  // end; a search for a terminator would run on into the members behind it.
  std::fill(std::begin(d.szTip), std::end(d.szTip), L'x');  // no terminating zero
  wcscpy(d.szInfoTitle, L"Calls");
  wcscpy(d.szInfo, L"There are new calls.");
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &d));
  EXPECT_EQ(128u, win::testing::TrayRecord()[0].state.tip.size());
  auto balloons = win::testing::TrayBalloons();
  ASSERT_EQ(1u, balloons.size());
  EXPECT_EQ(L"Calls", balloons[0].title);
  EXPECT_EQ(L"There are new calls.", balloons[0].text);
}

}  // namespace
