// The destination folder check, as a table of what a user may type, and
// the folder picker the page's Change button opens.

#include <gtest/gtest.h>
#include <shlobj.h>
#include <win/dialogs.h>
#include <win/modal.h>
#include <win/testing.h>

#include <string>

#include <kernel/utf8.h>

#include "Setup/InstallFolder.h"
#include "support/ScratchFolder.h"
#include "support/WindowTexts.h"

namespace installfoldertest {

using VRQ::Setup::browseFolder;
using VRQ::Setup::installFolderCanTakeFiles;
using VRQ::Setup::isValidInstallFolder;

struct Case {
  const wchar_t* folder;
  bool valid;
};

TEST(InstallFolderTest, TheFolderCheckTakesAFullLocalPathWithoutForbiddenCharacters) {
  const Case cases[] = {
      // A POSIX path stands for a drive letter: the root alone is refused, one name below it is enough.
      {L"/", false},
      {L"/a", true},
      {L"/opt/quenby", true},
      {L"/opt/quenby/", true},
      {L"//server/share", false},
      // Drive letters as they are typed on Windows.
      {L"C:\\x", true},
      {L"c:/x", true},
      {L"C:\\Program Files\\Orvelle\\", true},
      {L"C:\\", false},
      {L"C:", false},
      {L"1:\\x", false},
      {L"\\\\server\\share", false},
      // Relative paths and names that leave the folder.
      {L"", false},
      {L"opt/quenby", false},
      {L"./quenby", false},
      {L"C:x\\y", false},
      {L"/opt/../etc", false},
      {L"/opt/quenby/..", false},
      {L"C:\\a\\..\\b", false},
      {L"/..", false},
      {L"/opt/..quenby", true},
      {L"/opt/quenby../x", true},
      {L"/opt/./quenby", true},
      // The characters a folder name may not hold, anywhere after the root.
      {L"/:", false},
      {L"/opt:x", false},
      {L"/opt/*", false},
      {L"/opt/a?b", false},
      {L"/opt/\"q\"", false},
      {L"/opt/<q", false},
      {L"/opt/q>", false},
      {L"/opt/a|b", false},
      {L"C:\\x:y", false},
      {L"C:\\x*", false},
      {L"C:\\?", false},
      {L"C:\\\"", false},
      {L"C:\\<", false},
      {L"C:\\>", false},
      {L"C:\\|", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.valid, isValidInstallFolder(c.folder)) << win::toUtf8(c.folder);
}

void press(HWND dialog, int id) { ::SendMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

TEST(InstallFolderTest, ThePickerOpensAtTheFieldsFolderAndGivesTheChosenOne) {
  VRQTest::ScratchFolder folder;
  folder.write("prefix/keep", "k");
  const std::wstring root = win::fromUtf8(folder.path());
  std::wstring title, shown;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    title = VRQTest::windowText(::GetDlgItem(loop.window(), IDC_BROWSE_TITLE));
    shown = VRQTest::windowText(::GetDlgItem(loop.window(), IDC_BROWSE_PATH));
    HWND list = ::GetDlgItem(loop.window(), IDC_BROWSE_LIST);
    const LRESULT index =
        ::SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"prefix"));
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    press(loop.window(), IDOK);
  });
  std::wstring chosen = L"typed";
  EXPECT_TRUE(browseFolder(nullptr, L"Choose the destination folder", root, chosen));
  EXPECT_EQ(L"Choose the destination folder", title);
  EXPECT_EQ(root, shown);
  EXPECT_EQ(root + L"/prefix", chosen);
}

TEST(InstallFolderTest, AFolderTakesFilesWhenTheNearestFolderOnItsPathMayBeWritten) {
  VRQTest::ScratchFolder folder;
  folder.write("prefix/keep", "k");
  const std::string root = folder.path();
  const struct {
    std::string typed;
    bool takes;
    std::string blocking;
  } cases[] = {
      {root + "/prefix", true, ""},
      {root + "/prefix/", true, ""},
      {root + "/prefix/new/deeper/", true, ""},
      {root + "/prefix/keep/sub", false, root + "/prefix/keep"},
      {root + "/prefix/keep", false, root + "/prefix/keep"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::wstring blocking;
    EXPECT_EQ(c.takes, installFolderCanTakeFiles(win::fromUtf8(c.typed), blocking));
    EXPECT_EQ(win::fromUtf8(c.blocking), blocking);
  }
  EXPECT_FALSE(VRQTest::fileExists(root + "/prefix/new")) << "the check makes nothing";
}

// The folder offered before the installation is not made yet: the picker
// opens at the nearest folder above it that is, not at the top of the disk.
TEST(InstallFolderTest, ThePickerOpensAboveAFolderNotMadeYet) {
  VRQTest::ScratchFolder folder;
  folder.write("prefix/keep", "k");
  const std::wstring root = win::fromUtf8(folder.path());
  for (const std::wstring& typed : {root + L"/prefix/Corvane Orvelle/", root + L"/prefix/new/deeper"}) {
    SCOPED_TRACE(win::toUtf8(typed));
    std::wstring shown;
    win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
      shown = VRQTest::windowText(::GetDlgItem(loop.window(), IDC_BROWSE_PATH));
      press(loop.window(), IDCANCEL);
    });
    std::wstring chosen = typed;
    EXPECT_FALSE(browseFolder(nullptr, L"Choose", typed, chosen));
    EXPECT_EQ(root + L"/prefix", shown);
    EXPECT_EQ(typed, chosen);
  }
}

TEST(InstallFolderTest, ACancelledPickerLeavesTheFolderAsItWas) {
  win::ScopedModalAnswer answer([](win::ModalLoop& loop) { press(loop.window(), IDCANCEL); });
  std::wstring chosen = L"/opt/typed";
  EXPECT_FALSE(browseFolder(nullptr, L"Choose", L"/nonexistent/folder", chosen));
  EXPECT_EQ(L"/opt/typed", chosen);
}

}  // namespace installfoldertest
