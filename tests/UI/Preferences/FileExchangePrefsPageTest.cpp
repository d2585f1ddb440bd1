// The file-exchange page: the folder check at OK, the folder browser and
// what an OK stores.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "OnePageFixture.h"
#include "UI/Preferences/FileExchangePrefsPage.h"
#include "support/CaptureLogger.h"
#include "vrqdata/FileExchangePrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/ProfilesManager.h"

namespace prefspagetest {
namespace {

using VRQ::UI::FileExchangePrefsPage;

// Asks the manager on each call, so a test fills the same store before the page opens that it
// reads after OK or a close.
VRQ::Data::FileExchangePrefs& fileExch() { return VRQ::Data::PreferencesManager::instance().getFileExchPrefs(); }

// Compared with the whole text of the message box, so a change of wording on the page has to be
// made here too.
const wchar_t kFolderError[] = L"Please select a valid folder to store received files.";

class FileExchangePrefsPageTest : public OnePageFixture<FileExchangePrefsPage> {
 protected:
  FileExchangePrefsPage* openFileExchange() { return openPage(VRQ::UI::PrefsCategory::FILEEXCHANGE); }
  // Makes the folder as well as naming it, and does no harm if it already exists. A test that
  // needs a missing folder takes the path from `folder_` directly instead.
  std::wstring wfolder(const std::string& name) {
    std::filesystem::create_directories(folder_.file(name));
    return VRQ::fromUtf8(folder_.file(name));
  }
};

// Notification type 1 shows as a checked tray box. The last check holds that filling the controls
// does not itself count as a change by the user.
TEST_F(FileExchangePrefsPageTest, TheStoredValuesFillThePage) {
  const std::wstring received = wfolder("received");
  fileExch().setFileExchangePrefsValues(received, 1, false);
  FileExchangePrefsPage* page = openFileExchange();
  ASSERT_NE(nullptr, page);
  EXPECT_EQ(received, textOf(page->folderEdit_));
  EXPECT_TRUE(page->sysTrayCheckBox_.isChecked());
  EXPECT_FALSE(page->soundCheckBox_.isChecked());
  EXPECT_FALSE(page->isDirty());
}

// The same missing folder passes OK on an untouched page and is refused once the tray box has been
// clicked, so the check hangs on the page being changed, not on the folder edit being changed.
TEST_F(FileExchangePrefsPageTest, AFolderThatNoLongerExistsIsRefusedOnlyWhenThePageChanged) {
  const std::wstring gone = VRQ::fromUtf8(folder_.file("gone"));
  fileExch().setFileExchangePrefsValues(gone, 0, true);

  ASSERT_NE(nullptr, openFileExchange());
  pressOk();
  EXPECT_EQ(nullptr, window()) << "nothing changed: the folder is not looked at";
  EXPECT_TRUE(takeBoxes().empty());

  FileExchangePrefsPage* page = openFileExchange();
  ASSERT_NE(nullptr, page);
  clickControl(page->sysTrayCheckBox_);
  pressOk();
  EXPECT_NE(nullptr, window());
  // A refused OK leaves the window open, which is why `page` can still be used below. The later
  // check again expects a single box, so takeBoxes has to hand over the boxes and forget them.
  EXPECT_EQ(std::vector<std::wstring>{kFolderError}, takeBoxes());
  EXPECT_EQ(0, fileExch().getFileNotificationType()) << "nothing stored";

  // A folder typed by hand is checked the same way, and an existing one passes.
  typeInto(page->folderEdit_, VRQ::fromUtf8(folder_.file("also-gone")));
  pressOk();
  EXPECT_EQ(std::vector<std::wstring>{kFolderError}, takeBoxes());
  const std::wstring here = wfolder("here");
  typeInto(page->folderEdit_, here);
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ(here, fileExch().getFileExchPath());
  // The tray click made before the two refusals is still on the page, so the OK that passes stores
  // it along with the new folder: type 0 has become 1.
  EXPECT_EQ(1, fileExch().getFileNotificationType());
}

// Two clicks bring the sound box back to its stored value, yet the page stays dirty: a click
// counts, not a difference in value. The store is then changed to "/elsewhere", 0, false, and OK
// must bring back the received folder, 1 and true.
TEST_F(FileExchangePrefsPageTest, ACheckBoxClickedTwiceStillWritesAllThreeValues) {
  const std::wstring received = wfolder("received");
  // A folder stored in another form than the page shows it: the commit
  // writes what the page shows, so a write is visible.
  fileExch().setFileExchangePrefsValues(received, 1, true);
  FileExchangePrefsPage* page = openFileExchange();
  ASSERT_NE(nullptr, page);
  clickControl(page->soundCheckBox_);
  clickControl(page->soundCheckBox_);
  EXPECT_TRUE(page->isDirty());
  // Kept in the store until the commit writes the page's values over it.
  fileExch().setFileExchangePrefsValues(L"/elsewhere", 0, false);
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ(received, fileExch().getFileExchPath());
  EXPECT_EQ(1, fileExch().getFileNotificationType());
  EXPECT_TRUE(fileExch().getSoundAlertOn());
}

// Both the tray box and the folder are changed, and the new folder exists, so the folder check
// cannot be the reason that nothing is stored.
TEST_F(FileExchangePrefsPageTest, ClosingWithoutOkStoresNothing) {
  const std::wstring received = wfolder("received");
  fileExch().setFileExchangePrefsValues(received, 0, true);
  FileExchangePrefsPage* page = openFileExchange();
  ASSERT_NE(nullptr, page);
  clickControl(page->sysTrayCheckBox_);
  typeInto(page->folderEdit_, wfolder("other"));
  pressClose();
  EXPECT_EQ(received, fileExch().getFileExchPath());
  EXPECT_EQ(0, fileExch().getFileNotificationType());
}

// Browses twice from a folder that does not exist. The first dialog is cancelled and must leave
// the edit and the dirty state alone; the second chooses a subfolder, which OK then stores.
TEST_F(FileExchangePrefsPageTest, BrowsingFromAMissingFolderStartsAtTheProfilesIncomingFolder) {
  auto& profiles = VRQ::Data::ProfilesManager::instance();
  profiles.setProfilesFolder(VRQ::fromUtf8(folder_.file("profiles")));
  profiles.addProfile(L"Browse");
  // The profile has to become the current one before the next calls, since they make and read the
  // folders of the current profile.
  profiles.beginProfileChange(L"Browse");
  profiles.endProfileChange();
  profiles.createAllCurrentProfileFolders();
  std::wstring incoming = profiles.getIncomingPath();
  ASSERT_FALSE(incoming.empty());
  // The path is compared with the dialog's text and has "/chosen" added to it, so a slash left at
  // the end would give a double one and fail both comparisons.
  if (incoming.back() == L'/') incoming.pop_back();
  std::filesystem::create_directories(VRQ::toCurrentCodePage(incoming + L"/chosen"));

  const std::wstring gone = VRQ::fromUtf8(folder_.file("gone"));
  fileExch().setFileExchangePrefsValues(gone, 0, true);
  FileExchangePrefsPage* page = openFileExchange();
  ASSERT_NE(nullptr, page);

  std::wstring shown;
  auto readShown = [&shown](HWND dialog) {
    HWND path = ::GetDlgItem(dialog, IDC_BROWSE_PATH);
    // One place more than the text's length leaves room for the terminator, and the resize drops
    // it again: a path of 5 characters gets a buffer of 6 and ends as 5. An empty text still has
    // one valid place to write to.
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(path)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(path, &text[0], static_cast<int>(text.size()))));
    shown = text;
  };
  {
    VRQTest::ScopedCapture capture("ADVUSERLOG");
    // Queued before the click because the dialog is answered while the click is being handled; a
    // step added afterwards would come too late. It captures by reference, so `shown` and
    // `readShown` must outlive the click.
    steps_.push_back([&](HWND dialog) {
      readShown(dialog);
      ::SendMessageW(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    });
    clickButton(*page, FileExchangePrefsPage::BROWSE_BUTTON);
    EXPECT_TRUE(capture.logger().contains("Incorrect path. Setting to default ..."));
  }
  EXPECT_EQ(incoming, shown);
  EXPECT_EQ(gone, textOf(page->folderEdit_)) << "cancelled: the edit is kept";
  page->updateDirty();
  EXPECT_FALSE(page->isDirty());

  steps_.push_back([&](HWND dialog) {
    HWND list = ::GetDlgItem(dialog, IDC_BROWSE_LIST);
    // A start of -1 searches the list from its top. If "chosen" were not listed the result would
    // be -1, which clears the selection, and the comparison of the edit below would fail.
    const LRESULT index =
        ::SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"chosen"));
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  clickButton(*page, FileExchangePrefsPage::BROWSE_BUTTON);
  EXPECT_EQ(incoming + L"/chosen", textOf(page->folderEdit_));
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ(incoming + L"/chosen", fileExch().getFileExchPath());
  EXPECT_TRUE(takeBoxes().empty());
}

}  // namespace
}  // namespace prefspagetest
