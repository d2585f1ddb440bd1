// The ring-tone page, in the tests' theme that carries it: the theme list
// and its custom entry, every choice written through to the audio
// preferences at once, browsing and playing, the reset, the check of the
// files in force at OK, the call rows by the service package, and a close
// that puts back everything the page wrote.
#include <afxdlgs.h>
#include <gtest/gtest.h>
#include <voiceengine/WavFile.h>

#include <string>
#include <vector>

#include "ListThemeFixture.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "PrefsPageFixture.h"
#include "UI/Preferences/RingtonePrefsPage.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"

namespace prefspagetest {
namespace {

using VRQ::UI::PreferencesPage;
using VRQ::UI::PreferencesWindow;
using VRQ::UI::RingtonePrefsPage;

// The nine theme paths, in the page's order of events.
std::vector<std::wstring> themePaths() {
  // A position in these vectors is also a row in the page's list while the call rows are shown: 0
  // is the ring-in sound, 5 the incoming message and 6 the startup sound. The two functions below
  // keep the same order, so results can be compared index by index.
  auto& a = audio();
  return {a.getRinginSoundThemePath(),     a.getRingbackSoundThemePath(),   a.getBusyToneSoundThemePath(),
          a.getCallDoneSoundThemePath(),   a.getCWToneSoundThemePath(),     a.getIncomingIMSoundThemePath(),
          a.getStartupSoundThemePath(),    a.getIncomingSharingSoundThemePath(), a.getXferReceivedSoundThemePath()};
}
// The files the user picked for the custom set. They are kept apart from the theme paths, so
// changing the theme or resetting leaves them alone.
std::vector<std::wstring> customPaths() {
  auto& a = audio();
  return {a.getCustomRinginSoundPath(),     a.getCustomRingbackSoundPath(),   a.getCustomBusyToneSoundPath(),
          a.getCustomCallDoneSoundPath(),   a.getCustomCWToneSoundPath(),     a.getCustomIncomingIMSoundPath(),
          a.getCustomStartupSoundPath(),    a.getCustomIncomingSharingSoundPath(), a.getCustomXferReceivedSoundPath()};
}
// The files that would be played: a theme path, where one is set, takes precedence over the
// event's own path.
std::vector<std::wstring> inForcePaths() {
  auto& a = audio();
  return {a.getRinginSoundPath(),     a.getRingbackSoundPath(),   a.getBusyToneSoundPath(),
          a.getCallDoneSoundPath(),   a.getCWToneSoundPath(),     a.getIncomingIMSoundPath(),
          a.getStartupSoundPath(),    a.getIncomingSharingSoundPath(), a.getXferReceivedSoundPath()};
}

// Opens the window with the ring-tone page alone and plays the user's part on its combo box, list
// and buttons. The page writes to the audio preferences as soon as something is chosen, so tests
// can read audio() without pressing OK.
class RingtonePrefsPageTest : public PrefsPageFixture {
 protected:
  // The base constructor has already loaded the default theme, which lacks this page's skin, so
  // the switch has to come here and before any page is opened.
  RingtonePrefsPageTest() { useListTheme(); }
  ~RingtonePrefsPageTest() override {
    // The root may point into the scratch folder, which goes away with the fixture.
    audio().setRingtoneThemePathRoot(L"");
  }

  RingtonePrefsPage* openRingtones() {
    PreferencesWindow* opened = open(
        [this](VRQ::Controller::PreferencesController* controller, const VRQ::UI::PreferencesServices& services,
               std::vector<std::unique_ptr<PreferencesPage>>& pages) {
          pages.push_back(std::make_unique<RingtonePrefsPage>(controller, services));
          page_ = static_cast<RingtonePrefsPage*>(pages.back().get());
          return std::vector<PreferencesWindow::PageSlot>{
              {page_, VRQ::UI::PrefsCategory::RINGTONES, RingtonePrefsPage::Id::ringtonePrefsPage}};
        },
        L"Ringtones");
    return opened != nullptr ? page_ : nullptr;
  }
  // Themes of their own in the scratch folder.
  void themes(const std::vector<std::string>& names, const std::string& root = "themes") {
    // A folder with a ringin.wav in it is enough to be listed as a theme; the file may be empty,
    // since these themes are chosen but not played.
    for (const std::string& name : names) folder_.write(root + "/" + name + "/ringin.wav", "");
    audio().setRingtoneThemePathRoot(VRQ::fromUtf8(folder_.file(root)));
  }
  std::vector<std::wstring> entries() {
    std::vector<std::wstring> texts;
    for (int i = 0; i < page_->themeComboBox_.GetCount(); ++i) texts.push_back(entry(i));
    return texts;
  }
  // GetLBTextLen does not count the terminating null, but GetLBText writes it. "Jazz" needs a
  // buffer of 5 and is then cut back to 4, so that comparisons do not see a trailing null.
  std::wstring entry(int i) {
    const int length = page_->themeComboBox_.GetLBTextLen(i);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    page_->themeComboBox_.GetLBText(i, &text[0]);
    text.resize(static_cast<size_t>(length));
    return text;
  }
  // Needs a selected entry, since GetCurSel gives -1 without one.
  std::wstring selectedEntry() { return entry(page_->themeComboBox_.GetCurSel()); }
  // The user picks an entry.
  void choose(const std::wstring& text) {
    // SetCurSel sends no notification to the parent, so the page would not learn of the choice
    // without the CBN_SELCHANGE that follows.
    page_->themeComboBox_.SetCurSel(page_->themeComboBox_.FindStringExact(-1, text.c_str()));
    page_->SendMessage(WM_COMMAND, MAKEWPARAM(RingtonePrefsPage::Id::ringtonePrefThemeComboBox, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(page_->themeComboBox_.m_hWnd));
    VRQTest::pumpUntilIdle();
  }
  // Column 0 holds the event's label, column 1 the file name and column 2 the full path.
  std::vector<std::wstring> labels() {
    std::vector<std::wstring> shown;
    for (unsigned i = 0; i < page_->ringtoneList_.getItemCount(); ++i)
      shown.push_back(page_->ringtoneList_.getItem(static_cast<int>(i))->getSubItem(0)->getText());
    return shown;
  }
  std::wstring listedPath(int row) { return page_->ringtoneList_.getItem(row)->getSubItem(2)->getText(); }
  void selectRow(int row) {
    // Clears first, so that exactly one row is selected whatever was selected before.
    page_->ringtoneList_.clearSelection();
    page_->ringtoneList_.setSelected(row);
    VRQTest::pumpUntilIdle();
  }
  // The next file dialog takes `path` (or is cancelled for an empty one).
  void browseTo(const std::wstring& path) {
    // The step runs later, inside the dialog's modal loop, so it holds its own copy of `path`.
    steps_.push_back([path](HWND dialog) {
      if (path.empty()) {
        ::SendMessageW(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        return;
      }
      ::SetWindowTextW(::GetDlgItem(dialog, edt1), path.c_str());
      ::SendMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
    // This call comes back when the dialog has closed, so the step that closes it must be queued
    // beforehand.
    clickButton(*page_, RingtonePrefsPage::Id::ringtonePrefBrowseButton);
  }
  std::wstring wfile(const std::string& name) { return VRQ::fromUtf8(folder_.file(name)); }

  RingtonePrefsPage* page_ = nullptr;
};

// The custom entry is called "Custom" unless a theme has that name, then "Custom0", "Custom1" and
// so on up to the first free one. A stored name equal to that label means the custom set, as in
// the last row. In the third row the stored "Jazz" matches no theme in the folder, so Default is
// selected.
TEST_F(RingtonePrefsPageTest, TheCustomEntryGoesByANameNoThemeHas) {
  struct Case {
    const char* what;
    std::vector<std::string> themes;
    std::wstring stored;
    std::wstring label, selected;
  } cases[] = {
      {"no theme called Custom", {"Jazz"}, L"", L"Custom", L"Default"},
      {"a theme called Custom", {"Custom", "Jazz"}, L"", L"Custom0", L"Default"},
      {"Custom0 taken as well", {"Custom", "Custom0"}, L"Jazz", L"Custom1", L"Default"},
      {"the custom set chosen before", {"Custom"}, L"Custom0", L"Custom0", L"Custom0"},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round has its own root. In a shared one the "Custom" folder of the second round would
    // still be there for the later ones.
    themes(c.themes, "themes" + std::to_string(round++));
    audio().setRingtoneThemeName(c.stored);
    RingtonePrefsPage* page = openRingtones();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(c.label, page->customLabel());
    EXPECT_EQ(c.label, entries().back());
    EXPECT_EQ(L"Default", entries().front());
    EXPECT_EQ(c.selected, selectedEntry());
    // Selecting the stored entry while opening must not count as a change by the user.
    EXPECT_FALSE(page->isDirty());
    pressOk();
    ASSERT_EQ(nullptr, window());
  }
}

// Choosing a theme writes its name and nine paths at once. The paths are put together from the
// folder and fixed file names: the folder holds ringin.wav alone, yet the other eight are set too.
// Default is stored as an empty name with nine empty paths.
TEST_F(RingtonePrefsPageTest, AThemeSetsEveryThemePathAndDefaultEmptiesThem) {
  themes({"Jazz"});
  // Gives one event a file of its own, which the theme hides and Default has to bring back.
  audio().setIncomingIMSoundPath(L"/home/ann/im.wav");
  RingtonePrefsPage* page = openRingtones();
  ASSERT_NE(nullptr, page);
  choose(L"Jazz");
  const std::wstring folder = wfile("themes/Jazz");
  EXPECT_EQ(L"Jazz", audio().getRingtoneThemeName());
  EXPECT_EQ((std::vector<std::wstring>{folder + L"/ringin.wav", folder + L"/ringout.wav", folder + L"/busyTone.wav",
                                       folder + L"/clearBack.wav", folder + L"/cWT.wav", folder + L"/msgin.wav",
                                       folder + L"/HHstartup1.wav", folder + L"/sharing.wav", folder + L"/done.wav"}),
            themePaths());
  EXPECT_EQ(folder + L"/msgin.wav", listedPath(5));
  choose(L"Default");
  EXPECT_EQ(L"", audio().getRingtoneThemeName());
  EXPECT_EQ(std::vector<std::wstring>(9), themePaths());
  EXPECT_EQ(L"/home/ann/im.wav", listedPath(5)) << "the file in force is the sounds page's again";
}

TEST_F(RingtonePrefsPageTest, ABrowsedFileSwitchesToTheCustomSetForEveryEvent) {
  // A real wave file for the browse that has to be accepted.
  writeWave(folder_.file("mine.wav"));
  audio().setCustomStartupSoundPath(L"/home/ann/hello.wav");
  RingtonePrefsPage* page = openRingtones();
  ASSERT_NE(nullptr, page);
  EXPECT_FALSE(page->browseButton_.IsWindowEnabled());
  selectRow(0);
  EXPECT_TRUE(page->browseButton_.IsWindowEnabled());
  browseTo(wfile("mine.wav"));
  EXPECT_EQ(L"Custom", selectedEntry());
  EXPECT_EQ(L"Custom", audio().getRingtoneThemeName());
  EXPECT_EQ(wfile("mine.wav"), audio().getCustomRinginSoundPath());
  // One browsed file puts the whole custom set in force, not just its own event. Index 0 is the
  // new file, index 6 the startup file chosen earlier, and the other seven are empty because no
  // custom file exists for them.
  std::vector<std::wstring> expected(9);
  expected[0] = wfile("mine.wav");
  expected[6] = L"/home/ann/hello.wav";
  EXPECT_EQ(expected, themePaths());
  // No event has a file of its own in this profile, so the files in force equal the theme paths,
  // empty ones included.
  EXPECT_EQ(expected, inForcePaths());
  EXPECT_TRUE(page->isDirty());
  EXPECT_FALSE(page->browseButton_.IsWindowEnabled()) << "the list was filled again: no row selected";

  // The same file again changes nothing but still counts.
  selectRow(0);
  browseTo(wfile("mine.wav"));
  EXPECT_EQ(expected, themePaths());
  EXPECT_TRUE(takeBoxes().empty());

  // Another kind of file is refused and changes nothing.
  folder_.write("song.mp3", "not a wave");
  // Row 1 is the ringback event, whose custom path is still empty. It must stay so after the
  // refusal.
  selectRow(1);
  browseTo(wfile("song.mp3"));
  EXPECT_EQ(std::vector<std::wstring>{L"Only Wave files are supported."}, takeBoxes());
  EXPECT_EQ(L"", audio().getCustomRingbackSoundPath());
  EXPECT_EQ(expected, themePaths());
}

// Pressing Play or Browse marks the page as changed even when nothing comes of it. The test goes
// through two windows, because the mark set by Play would hide the one made by the cancelled
// browse.
TEST_F(RingtonePrefsPageTest, ACancelledBrowseAndPlayWithNoRowStillMakeThePageDirty) {
  RingtonePrefsPage* page = openRingtones();
  ASSERT_NE(nullptr, page);
  clickButton(*page, RingtonePrefsPage::Id::ringtonePrefPlayButton);
  EXPECT_TRUE(takePlays().empty());
  EXPECT_TRUE(page->isDirty());

  RingtonePrefsPage* again = nullptr;
  pressOk();
  ASSERT_EQ(nullptr, window());
  EXPECT_TRUE(audio().isModified());
  // OK on the changed page has marked the preferences as modified; the flag is cleared before the
  // second window opens.
  audio().setIsModified(false);
  again = openRingtones();
  ASSERT_NE(nullptr, again);
  EXPECT_FALSE(again->isDirty());
  selectRow(0);
  // An empty path makes the queued step press Cancel.
  browseTo(L"");
  EXPECT_TRUE(again->isDirty());
  EXPECT_EQ(L"Default", selectedEntry());
}

// The ring-in event starts with two files: old.wav as its own and ring.wav in the custom set.
// Opening with the custom set stored puts ring.wav in force. The reset empties the event's own
// path as well as the theme path, so old.wav does not come back, but ring.wav can still be had by
// choosing Custom again.
TEST_F(RingtonePrefsPageTest, ResetEmptiesWhatIsInForceAndKeepsTheCustomFiles) {
  audio().setCustomRinginSoundPath(L"/home/ann/ring.wav");
  audio().setRinginSoundPath(L"/home/ann/old.wav");
  audio().setRingtoneThemeName(L"Custom");
  RingtonePrefsPage* page = openRingtones();
  ASSERT_NE(nullptr, page);
  EXPECT_EQ(L"Custom", selectedEntry());
  EXPECT_EQ(L"/home/ann/ring.wav", audio().getRinginSoundPath());
  clickButton(*page, RingtonePrefsPage::Id::ringtonePrefResetButton);
  EXPECT_EQ(L"Default", selectedEntry());
  EXPECT_EQ(std::vector<std::wstring>(9), inForcePaths());
  EXPECT_EQ(L"/home/ann/ring.wav", audio().getCustomRinginSoundPath());
  choose(L"Custom");
  EXPECT_EQ(L"/home/ann/ring.wav", audio().getRinginSoundPath());
}

TEST_F(RingtonePrefsPageTest, OkChecksTheFilesInForce) {
  // The extension is in capitals to show that the check ignores case.
  writeWave(folder_.file("ring.WAV"));
  folder_.write("song.mp3", "not a wave");
  const std::wstring missing = wfile("missing.wav");
  const std::wstring notExist = VRQ::formatString(VRQ::Data::text(L"PREFERENCES_WAVE_NOTEXIST_MSG"), missing.c_str());
  struct Case {
    const char* what;
    std::wstring path;
    std::vector<std::wstring> boxes;
  } cases[] = {
      {"missing", missing, {notExist}},
      {"another extension", wfile("song.mp3"), {L"Only Wave files are supported."}},
      {"upper-case extension", wfile("ring.WAV"), {}},
  };
  RingtonePrefsPage* page = openRingtones();
  ASSERT_NE(nullptr, page);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Call pickup is not among the nine listed events, so the check at OK reaches beyond what the
    // list shows.
    audio().setCallPickupSoundPath(c.path);
    PreferencesPage::ConflictSet conflicts;
    EXPECT_EQ(c.boxes.empty(), page->validateData(conflicts));
    EXPECT_EQ(c.boxes, takeBoxes());
  }
  // Without the page's skin in the theme, OK tells nothing of these files.
  audio().setCallPickupSoundPath(missing);
  // The default theme has no skin for this page, and validateData then passes the same missing
  // file without a box.
  VRQTest::useDefaultTheme(theme_);
  PreferencesPage::ConflictSet conflicts;
  EXPECT_TRUE(page->validateData(conflicts));
  EXPECT_TRUE(takeBoxes().empty());
  audio().setCallPickupSoundPath(L"");
}

TEST_F(RingtonePrefsPageTest, AServicePackageUpdateRefillsTheListWithOrWithoutTheCallRows) {
  RingtonePrefsPage* page = openRingtones();
  ASSERT_NE(nullptr, page);
  const std::vector<std::wstring> all = labels();
  ASSERT_EQ(9u, all.size());
  EXPECT_EQ(L"Ring In", all.front());
  // A row is selected so that the refill has a selection to drop.
  selectRow(1);
  // Every feature but Calls. The first five rows belong to calls, so the list goes from 9 to the 4
  // rows that start at index 5.
  VRQ::Data::ProvisioningManager::instance().setServicePackage(
      std::make_shared<VRQ::Data::ServicePackage>(~VRQ::Data::ServicePackage::Calls, true));
  EXPECT_EQ(std::vector<std::wstring>(all.begin() + 5, all.end()), labels());
  EXPECT_EQ(nullptr, page->ringtoneList_.getSelectedItem());
  // With no package at all, the call rows stay away too.
  VRQ::Data::ProvisioningManager::instance().setServicePackage(nullptr);
  EXPECT_EQ(4u, labels().size());
  VRQ::Data::ProvisioningManager::instance().setServicePackage(
      std::make_shared<VRQ::Data::ServicePackage>(0xffffffffu, true));
  EXPECT_EQ(all, labels());
}

// Goes through a theme, a reset and a theme again before closing. The reset also wipes the event's
// own ring.wav, so emptying the theme paths would not be enough: Close has to restore the values
// from before the page was opened.
TEST_F(RingtonePrefsPageTest, CloseWithoutOkPutsBackEverythingThePageWrote) {
  themes({"Jazz"});
  audio().setRingtoneThemeName(L"");
  audio().setRinginSoundPath(L"/home/ann/ring.wav");
  audio().setCustomBusyToneSoundPath(L"/home/ann/busy.wav");
  const std::vector<std::wstring> inForce = inForcePaths();
  const std::vector<std::wstring> custom = customPaths();
  RingtonePrefsPage* page = openRingtones();
  ASSERT_NE(nullptr, page);
  choose(L"Jazz");
  // Makes sure that the choice did change the files in force; otherwise the comparison after the
  // close would prove nothing.
  ASSERT_NE(inForce, inForcePaths());
  clickButton(*page, RingtonePrefsPage::Id::ringtonePrefResetButton);
  choose(L"Jazz");
  // The cancel button's command, so nothing here passes through OK or its checks.
  window()->SendMessage(WM_COMMAND, MAKEWPARAM(PreferencesWindow::Id::preferencesWindowCancelButton, BN_CLICKED), 0);
  VRQTest::pumpUntilIdle();
  ASSERT_EQ(nullptr, window());
  EXPECT_EQ(L"", audio().getRingtoneThemeName());
  EXPECT_EQ(std::vector<std::wstring>(9), themePaths());
  EXPECT_EQ(inForce, inForcePaths());
  EXPECT_EQ(custom, customPaths());
  EXPECT_EQ(L"/home/ann/ring.wav", audio().getRinginSoundPath());
}

TEST_F(RingtonePrefsPageTest, ThePageIsDrawnAsItsReferencePictureWithTheStandardTheme) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  // The list theme is applied on top of the freshly loaded default one, so that the page has its
  // skin under the reference settings.
  useListTheme();
  // Stored before the opening, so the page comes up with this theme already selected and no choice
  // has to be played.
  audio().setRingtoneThemeName(L"Standard");
  RingtonePrefsPage* page = openRingtones();
  ASSERT_NE(nullptr, page);
  ASSERT_EQ(L"Standard", selectedEntry());
  // The installation's folder differs from one build tree to another: the
  // picture shows a fixed one.
  for (unsigned i = 0; i < page->ringtoneList_.getItemCount(); ++i) {
    auto* cell = page->ringtoneList_.getItem(static_cast<int>(i))->getSubItem(2);
    // Column 1 supplies the file name, so only the folder part of the path is replaced. This
    // changes the cell text and not the preferences.
    cell->setText(L"/opt/client/sounds/Standard/" + page->ringtoneList_.getItem(static_cast<int>(i))->getSubItem(1)->getText());
  }
  PreferencesWindow* w = window();
  // Repaints the window and its children at once, so the new cell texts are on screen before the
  // picture is compared.
  w->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(w->m_hWnd, QUENBY_UIPREFERENCES_DATA, "ringtone-page.png"));
  audio().setRingtoneThemeName(L"");
  pressOk();
}

}  // namespace
}  // namespace prefspagetest
