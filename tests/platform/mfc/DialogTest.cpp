#include <afxwin.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <functional>
#include <string>
#include <vector>

#include "WindowFixtures.h"

namespace {

using MfcTest::FieldControl;

const UINT kTemplateId = 900;
const UINT kCustomCommand = 120;
const UINT kNote = WM_APP + 40;

// Tab stops in order: 101, 103, 110 (radio group 110-112), IDOK, IDCANCEL.
mfc::DialogTemplate settingsTemplate() {
  const std::wstring field = FieldControl::className();
  const DWORD tab = WS_VISIBLE | WS_TABSTOP;
  mfc::DialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 200, 100, L"Settings");
  t.add(field, L"", 101, tab | WS_GROUP | DLGC_HASSETSEL, 10, 10, 80, 12)
      .add(field, L"", 102, tab | WS_DISABLED, 10, 25, 80, 12)
      .add(field, L"", 103, tab | DLGC_HASSETSEL, 10, 40, 80, 12)
      .add(field, L"", 104, WS_VISIBLE, 10, 55, 80, 12)
      .add(field, L"", 110, tab | WS_GROUP | DLGC_RADIOBUTTON, 100, 10, 40, 10)
      .add(field, L"", 111, WS_VISIBLE | DLGC_RADIOBUTTON, 100, 22, 40, 10)
      .add(field, L"", 112, WS_VISIBLE | DLGC_RADIOBUTTON, 100, 34, 40, 10)
      .add(field, L"", IDOK, tab | WS_GROUP | DLGC_DEFPUSHBUTTON, 100, 80, 40, 14)
      .add(field, L"", IDCANCEL, tab | DLGC_UNDEFPUSHBUTTON, 150, 80, 40, 14);
  return t;
}

class CSettingsDialog : public CDialog {
 public:
  explicit CSettingsDialog(CWnd* parent = nullptr) : CDialog(kTemplateId, parent) {}

  std::wstring name = L"initial";
  int number = 5;
  int choice = 1;
  UINT defaultId = 0;
  bool controlsSeenAtInit = false;
  std::vector<int> focusLog;
  std::vector<int> clicked;
  std::function<void(CSettingsDialog&)> onNote;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    controlsSeenAtInit = GetDlgItem(101) && GetDlgItem(IDCANCEL);
    if (defaultId) SetDefID(defaultId);
    return TRUE;
  }
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, 101, name);
    DDX_Text(pDX, 103, number);
    DDX_Check(pDX, 110, choice);
  }
  afx_msg void OnCustom() { EndDialog(kCustomCommand); }
  afx_msg void OnRadio(UINT nID) { clicked.push_back(static_cast<int>(nID)); }
  afx_msg LRESULT OnNote(WPARAM, LPARAM) {
    focusLog.push_back(::GetDlgCtrlID(::GetFocus()));
    if (onNote) onNote(*this);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSettingsDialog, CDialog)
  ON_COMMAND(kCustomCommand, &CSettingsDialog::OnCustom)
  ON_CONTROL_RANGE(0, 110, 112, &CSettingsDialog::OnRadio)
  ON_MESSAGE(kNote, &CSettingsDialog::OnNote)
END_MESSAGE_MAP()

void postKey(HWND target, UINT vk, UINT message = WM_KEYDOWN) { PostMessageW(target, message, vk, 1); }

// Posts keys to whatever has the focus when the dialog's loop first idles.
void postKeysToFocus(const std::vector<UINT>& keys) {
  for (UINT vk : keys) postKey(::GetFocus(), vk);
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settingsTemplate().registerAs(kTemplateId);
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    FieldControl::selectedAll().clear();
  }
  CWnd owner;
};

TEST_F(DialogTest, AModalDialogDisablesItsOwnerWhileItRunsAndAnswersHowItEnded) {
  CSettingsDialog dialog(&owner);
  bool ownerEnabledDuring = true, visibleDuring = false;
  HWND dialogWindow = nullptr;
  HWND firstField = nullptr;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    dialogWindow = loop.window();
    ownerEnabledDuring = owner.IsWindowEnabled();
    visibleDuring = IsWindowVisible(loop.window());
    firstField = GetDlgItem(loop.window(), 101);
    postKeysToFocus({VK_RETURN});
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.controlsSeenAtInit);
  EXPECT_FALSE(ownerEnabledDuring);
  EXPECT_TRUE(visibleDuring);
  EXPECT_TRUE(owner.IsWindowEnabled());
  // Started with the focus on the first tab stop, its text selected; ended destroyed.
  EXPECT_EQ(FieldControl::selectedAll().front(), firstField);
  EXPECT_FALSE(IsWindow(dialogWindow));
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(DialogTest, EnterEscapeAndCloseEndTheDialogTheWayTheDialogManagerDoes) {
  struct Case {
    const char* what;
    UINT defaultId;
    std::vector<UINT> keys;
    INT_PTR expected;
  } cases[] = {
      {"Enter runs IDOK", 0, {VK_RETURN}, IDOK},
      {"Escape runs IDCANCEL", 0, {VK_ESCAPE}, IDCANCEL},
      {"Enter runs the default button", kCustomCommand, {VK_RETURN}, kCustomCommand},
      {"a disabled default does nothing", 102, {VK_RETURN, VK_ESCAPE}, IDCANCEL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CSettingsDialog dialog(&owner);
    dialog.defaultId = c.defaultId;
    win::ScopedModalAnswer answer([&](win::ModalLoop&) { postKeysToFocus(c.keys); });
    EXPECT_EQ(dialog.DoModal(), c.expected);
  }
  CSettingsDialog closed(&owner);
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) { PostMessageW(loop.window(), WM_CLOSE, 0, 0); });
  EXPECT_EQ(closed.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, TabWalksTheTabStopsAndTheArrowsWalkAGroup) {
  struct Case {
    const char* what;
    std::vector<UINT> keys;
    std::vector<int> focus;  // after each key
    std::vector<int> clicked;
  } cases[] = {
      {"Tab skips disabled controls and those without a tab stop, and wraps",
       {VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_TAB},
       {103, 110, IDOK, IDCANCEL, 101},
       {}},
      {"Shift+Tab goes back from the first to the last", {VK_SHIFT, VK_TAB, VK_TAB}, {101, IDCANCEL, IDOK}, {}},
      {"arrows move inside the radio group and choose",
       {VK_TAB, VK_TAB, VK_DOWN, VK_DOWN, VK_DOWN, VK_UP},
       {103, 110, 111, 112, 110, 112},
       {111, 112, 110, 112}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CSettingsDialog dialog(&owner);
    win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
      for (UINT vk : c.keys) {
        postKey(loop.window(), vk);
        PostMessageW(loop.window(), kNote, 0, 0);
      }
      postKey(loop.window(), VK_SHIFT, WM_KEYUP);
      PostMessageW(loop.window(), WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.focusLog, c.focus);
    EXPECT_EQ(dialog.clicked, c.clicked);
  }
}

TEST_F(DialogTest, DataExchangeFillsTheControlsAndARefusedValueKeepsTheDialogOpen) {
  CSettingsDialog dialog(&owner);
  dialog.name = L"first";
  dialog.number = 5;
  dialog.choice = 1;
  std::wstring loadedName, loadedNumber;
  int attempts = 0;
  dialog.onNote = [&](CSettingsDialog& d) {
    wchar_t text[32];
    if (++attempts == 1) {
      d.GetDlgItemText(101, text, 32);
      loadedName = text;
      d.GetDlgItemText(103, text, 32);
      loadedNumber = text;
      d.SetDlgItemText(101, L"second");
      d.SetDlgItemText(103, L"12x");
      d.SendDlgItemMessage(110, 0x00F1, 0);  // BM_SETCHECK: unchecked
      d.SendMessage(WM_COMMAND, IDOK);       // refused: the dialog stays
      d.PostMessage(kNote);
    } else {
      d.SetDlgItemText(103, L" 12 ");
      d.SendMessage(WM_COMMAND, IDOK);
    }
  };
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) { PostMessageW(loop.window(), kNote, 0, 0); });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(loadedName, L"first");
  EXPECT_EQ(loadedNumber, L"5");
  // The refused field had the focus when the second try began.
  EXPECT_EQ(dialog.focusLog.back(), 103);
  EXPECT_EQ(dialog.name, L"second");
  EXPECT_EQ(dialog.number, 12);
  EXPECT_EQ(dialog.choice, 0);
}

TEST_F(DialogTest, NestedDialogsEndInnermostFirstAndEachReenablesOnlyWhatItDisabled) {
  std::vector<std::string> log;
  CSettingsDialog outer(&owner);
  CSettingsDialog inner(&outer);
  bool ownerEnabledInInner = true, outerEnabledInInner = true, ownerEnabledAfterInner = true;
  bool outerEnabledAfterInner = false;
  outer.onNote = [&](CSettingsDialog& d) {
    log.push_back("inner ended with " + std::to_string(inner.DoModal()));
    ownerEnabledAfterInner = owner.IsWindowEnabled();
    outerEnabledAfterInner = d.IsWindowEnabled();
  };
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    if (loop.window() == outer.m_hWnd) {
      PostMessageW(loop.window(), kNote, 0, 0);
      return;
    }
    ownerEnabledInInner = owner.IsWindowEnabled();
    outerEnabledInInner = outer.IsWindowEnabled();
    // The outer dialog is asked to end first; it ends only after the inner one.
    outer.PostMessage(WM_COMMAND, kCustomCommand);
    PostMessageW(loop.window(), WM_COMMAND, IDOK, 0);
  });
  log.push_back("outer ended with " + std::to_string(outer.DoModal()));
  EXPECT_EQ(log, (std::vector<std::string>{"inner ended with 1", "outer ended with " + std::to_string(kCustomCommand)}));
  EXPECT_FALSE(ownerEnabledInInner);
  EXPECT_FALSE(outerEnabledInInner);
  EXPECT_FALSE(ownerEnabledAfterInner);  // still the outer dialog's to enable
  EXPECT_TRUE(outerEnabledAfterInner);
  EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(DialogTest, DialogsWithoutAnOwnerOrATemplate) {
  CSettingsDialog alone;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    EXPECT_TRUE(owner.IsWindowEnabled());
    PostMessageW(loop.window(), WM_COMMAND, kCustomCommand, 0);
  });
  EXPECT_EQ(alone.DoModal(), kCustomCommand);
  CDialog missing(12345);
  EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(DialogTest, AModelessDialogIsOnlyHiddenByEndDialog) {
  auto t = settingsTemplate();
  CDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(t.get(), &owner));
  EXPECT_FALSE(dialog.IsWindowVisible());
  dialog.ShowWindow(SW_SHOW);
  dialog.EndDialog(IDOK);
  EXPECT_TRUE(IsWindow(dialog.m_hWnd));
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_TRUE(dialog.DestroyWindow());
}

TEST(DialogTemplateTest, ReadsBackWhatItWrote) {
  mfc::DialogTemplate t(WS_POPUP, 1, 2, 30, 40, L"caf\u00e9 \U0001F600", WS_EX_TOOLWINDOW, L"Tahoma", 9);
  t.add(L"Edit", L"text", 7, WS_TABSTOP, 3, 4, 5, 6, WS_EX_CLIENTEDGE).add(L"Button", L"OK", IDOK, 0, 0, 0, 1, 1);
  mfc::DialogTemplateContents read;
  ASSERT_TRUE(mfc::readDialogTemplate(t.get(), read));
  EXPECT_EQ(read.style, static_cast<DWORD>(WS_POPUP | DS_SETFONT));
  EXPECT_EQ(read.exStyle, static_cast<DWORD>(WS_EX_TOOLWINDOW));
  EXPECT_EQ(read.caption, L"caf\u00e9 \U0001F600");
  EXPECT_EQ(read.fontFace, L"Tahoma");
  EXPECT_EQ(read.pointSize, 9);
  ASSERT_EQ(read.items.size(), 2u);
  EXPECT_EQ(read.items[0].className, L"Edit");
  EXPECT_EQ(read.items[0].id, 7);
  EXPECT_EQ(read.items[0].cy, 6);
  EXPECT_EQ(read.items[0].exStyle, static_cast<DWORD>(WS_EX_CLIENTEDGE));
  EXPECT_EQ(read.items[1].text, L"OK");

  // Predefined classes by number, as compiled templates carry them.
  const WORD words[] = {0, 0, 0, 0, 1, 0, 0, 10, 10, 0, 0, 0,  // dialog, one control, no caption
                        0, 0, 0, 0, 0, 0, 5, 5, 42, 0xFFFF, 0x0080, 0, 0};
  ASSERT_TRUE(mfc::readDialogTemplate(reinterpret_cast<const DLGTEMPLATE*>(words), read));
  ASSERT_EQ(read.items.size(), 1u);
  EXPECT_EQ(read.items[0].className, L"Button");
  EXPECT_EQ(read.items[0].id, 42);

  const WORD extended[] = {1, 0xFFFF, 0, 0};
  EXPECT_FALSE(mfc::readDialogTemplate(reinterpret_cast<const DLGTEMPLATE*>(extended), read));
}

TEST(DialogUnitsTest, FollowTheTemplateFont) {
  gdi::ScopedTestFontEverywhere testFont;
  mfc::DialogTemplate t(WS_POPUP, 0, 0, 40, 24, L"", 0, L"MS Shell Dlg", 8);
  CDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(t.get()));
  // 8 points are 11 pixels; the test font's letters are 5 pixels wide.
  CRect units(0, 0, 8, 16);
  dialog.MapDialogRect(&units);
  EXPECT_EQ(units, CRect(0, 0, 10, 22));
  CRect client;
  dialog.GetClientRect(&client);
  EXPECT_EQ(client, CRect(0, 0, 50, 33));
  dialog.DestroyWindow();
}

}  // namespace

namespace {

TEST_F(DialogTest, ATemplateMayNameADialogClassOfItsOwn) {
  // The system dialog class exists before any dialog is made, to be copied.
  WNDCLASSW wc{};
  ASSERT_TRUE(GetClassInfoW(nullptr, L"#32770", &wc));
  EXPECT_EQ(static_cast<int>(DLGWINDOWEXTRA), wc.cbWndExtra);
  wc.lpszClassName = L"MyDialogClass";
  ASSERT_TRUE(AfxRegisterClass(&wc));

  mfc::DialogTemplate t(WS_POPUP | WS_CAPTION, 0, 0, 100, 50, L"Own class", 0, L"MS Shell Dlg", 9, L"MyDialogClass");
  t.registerAs(901);
  mfc::DialogTemplateContents contents;
  ASSERT_TRUE(mfc::readDialogTemplate(mfc::DialogTemplate::find(901), contents));
  EXPECT_EQ(L"MyDialogClass", contents.className);
  EXPECT_EQ(L"Own class", contents.caption);

  CDialog dialog(901, &owner);
  HWND found = nullptr;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    found = FindWindowW(L"MyDialogClass", nullptr);
    PostMessageW(loop.window(), WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  EXPECT_NE(nullptr, found);
}

}  // namespace
