#include <afxdlgs.h>
#include <gtest/gtest.h>
#include <shlobj.h>
#include <win/modal.h>
#include <win/testing.h>

#include <string>
#include <vector>

#include "Misc/StringUtils.h"
#include "support/ScratchFolder.h"
#include "support/WindowTexts.h"

namespace {

std::vector<std::wstring> listed(HWND list) {
  std::vector<std::wstring> items;
  const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::vector<wchar_t> text(static_cast<size_t>(::SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1);
    ::SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    items.push_back(text.data());
  }
  return items;
}

// Selects an entry as a click would, and double-clicks it when asked.
void pick(HWND dialog, int listId, const std::wstring& entry, bool open) {
  HWND list = ::GetDlgItem(dialog, listId);
  const LRESULT index = ::SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(entry.c_str()));
  ASSERT_NE(LB_ERR, index) << VRQ::toUtf8(entry);
  ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  if (open) ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(listId, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
}

void press(HWND dialog, int id) { ::SendMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

class CommonDialogsTest : public ::testing::Test {
 protected:
  CommonDialogsTest() {
    folder.write("notes.txt", "n");
    folder.write("photo.png", "p");
    folder.write("docs/agenda.TXT", "a");
    folder.write(".hidden.txt", "h");
    root = VRQ::fromUtf8(folder.path());
  }
  VRQTest::ScratchFolder folder;
  std::wstring root;
};

TEST_F(CommonDialogsTest, TheFileDialogListsByTypeOpensFoldersAndChoosesAFile) {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, L"Text files|*.txt|All files|*.*||");
  dialog.m_ofn.lpstrInitialDir = root.c_str();
  dialog.m_ofn.lpstrTitle = L"Attach a file";
  std::vector<std::wstring> first, inside, all;
  std::wstring title, chosenName;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    HWND d = loop.window();
    title = VRQTest::windowText(d);
    EXPECT_EQ(root, VRQTest::windowText(::GetDlgItem(d, stc3)));
    first = listed(::GetDlgItem(d, lst1));
    ::SendMessageW(::GetDlgItem(d, cmb1), CB_SETCURSEL, 1, 0);
    ::SendMessageW(d, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(::GetDlgItem(d, cmb1)));
    all = listed(::GetDlgItem(d, lst1));
    pick(d, lst1, L"docs/", true);
    inside = listed(::GetDlgItem(d, lst1));
    pick(d, lst1, L"agenda.TXT", false);
    chosenName = VRQTest::windowText(::GetDlgItem(d, edt1));
    press(d, IDOK);
  });
  ASSERT_EQ(IDOK, dialog.DoModal());
  EXPECT_EQ(L"Attach a file", title);
  EXPECT_EQ((std::vector<std::wstring>{L"..", L"docs/", L"notes.txt"}), first) << "text files only, no hidden ones";
  EXPECT_EQ((std::vector<std::wstring>{L"..", L"docs/", L"notes.txt", L"photo.png"}), all);
  EXPECT_EQ((std::vector<std::wstring>{L"..", L"agenda.TXT"}), inside) << "patterns match without case";
  EXPECT_EQ(L"agenda.TXT", chosenName);
  EXPECT_EQ(root + L"/docs/agenda.TXT", dialog.GetPathName());
  EXPECT_EQ(L"TXT", dialog.GetFileExt());
}

TEST_F(CommonDialogsTest, ASaveDialogTakesATypedNameAndCancelChoosesNothing) {
  CFileDialog save(FALSE, nullptr, (root + L"/draft").c_str(), 0, nullptr);
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    HWND d = loop.window();
    EXPECT_EQ(L"draft", VRQTest::windowText(::GetDlgItem(d, edt1))) << "the initial name without its folder";
    ::SetWindowTextW(::GetDlgItem(d, edt1), L"docs");
    press(d, IDOK);  // a folder's name opens it
    EXPECT_EQ(root + L"/docs", VRQTest::windowText(::GetDlgItem(d, stc3)));
    ::SetWindowTextW(::GetDlgItem(d, edt1), L"report");
    press(d, IDOK);
  });
  ASSERT_EQ(IDOK, save.DoModal());
  EXPECT_EQ(root + L"/docs/report", save.GetPathName());

  CFileDialog cancelled(TRUE);
  win::ScopedModalAnswer cancel([](win::ModalLoop& loop) { press(loop.window(), IDCANCEL); });
  EXPECT_EQ(IDCANCEL, cancelled.DoModal());
  EXPECT_EQ(L"", cancelled.GetPathName());
}

TEST(CommonColorDialogTest, StartsAtTheInitialColourTakesABasicOneAndTypedValues) {
  CColorDialog dialog(RGB(10, 20, 30), CC_RGBINIT | CC_FULLOPEN);
  std::wstring red;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    HWND d = loop.window();
    red = VRQTest::windowText(::GetDlgItem(d, COLOR_RED));
    press(d, COLOR_BOX1 + 9);  // red
    EXPECT_EQ(L"255", VRQTest::windowText(::GetDlgItem(d, COLOR_RED)));
    EXPECT_EQ(L"0", VRQTest::windowText(::GetDlgItem(d, COLOR_GREEN)));
    ::SetWindowTextW(::GetDlgItem(d, COLOR_GREEN), L"300");
    press(d, IDOK);
  });
  ASSERT_EQ(IDOK, dialog.DoModal());
  EXPECT_EQ(L"10", red);
  EXPECT_EQ(RGB(255, 255, 0), dialog.GetColor()) << "a value past 255 is 255";

  CColorDialog cancelled(RGB(1, 2, 3), CC_RGBINIT);
  win::ScopedModalAnswer cancel([](win::ModalLoop& loop) { press(loop.window(), IDCANCEL); });
  EXPECT_EQ(IDCANCEL, cancelled.DoModal());
}

int CALLBACK startAt(HWND hwnd, UINT message, LPARAM, LPARAM data) {
  if (message == BFFM_INITIALIZED && data != 0) ::SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, data);
  return 0;
}

TEST_F(CommonDialogsTest, TheFolderBrowserOpensAtTheCallersFolderAndAnswersAnItemList) {
  PIDLIST_ABSOLUTE drives = nullptr;
  ASSERT_EQ(S_OK, SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &drives));
  wchar_t display[MAX_PATH] = {};
  BROWSEINFOW info;
  info.pidlRoot = drives;
  info.pszDisplayName = display;
  info.lpszTitle = L"Where should the files go?";
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  info.lpfn = &startAt;
  info.lParam = reinterpret_cast<LPARAM>(root.c_str());
  std::vector<std::wstring> shown;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    HWND d = loop.window();
    EXPECT_EQ(L"Where should the files go?", VRQTest::windowText(::GetDlgItem(d, IDC_BROWSE_TITLE)));
    EXPECT_EQ(root, VRQTest::windowText(::GetDlgItem(d, IDC_BROWSE_PATH)));
    shown = listed(::GetDlgItem(d, IDC_BROWSE_LIST));
    pick(d, IDC_BROWSE_LIST, L"docs", false);
    press(d, IDOK);
  });
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  ASSERT_NE(nullptr, chosen);
  EXPECT_EQ((std::vector<std::wstring>{L"..", L"docs"}), shown) << "folders only";
  wchar_t path[MAX_PATH] = {};
  ASSERT_TRUE(SHGetPathFromIDListW(chosen, path));
  EXPECT_EQ(root + L"/docs", path);
  EXPECT_STREQ(L"docs", display);

  IMalloc* malloc = nullptr;
  ASSERT_EQ(S_OK, SHGetMalloc(&malloc));
  malloc->Free(chosen);
  malloc->Free(drives);
  malloc->Release();

  win::ScopedModalAnswer cancel([](win::ModalLoop& loop) { press(loop.window(), IDCANCEL); });
  BROWSEINFOW plain;
  EXPECT_EQ(nullptr, SHBrowseForFolderW(&plain));
}

}  // namespace
