// The language chooser: the supported cultures under their names, sorted,
// the current one preselected; and start-up showing it in a run with a
// user interface.

#include <gtest/gtest.h>

#include <afxwin.h>
#include <kernel/utf8.h>
#include <win/modal.h>
#include <win/testing.h>

#include <functional>
#include <string>
#include <vector>

#include "Misc/ResourcesManager.h"
#include "SetupWorld.h"
#include "Setup/SelectCulture.h"
#include "Setup/SetupApplication.h"
#include "support/ScopedQuenbyHome.h"

namespace {

using VRQ::Setup::SelectCulture;

std::wstring itemText(HWND list, LRESULT index) {
  wchar_t text[128] = {};
  ::SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text;
}

struct Chooser : SetupTest::SetupWorld {
  // Cultures from `languages` with the current culture settled from
  // `locale`, silently (the chooser is shown by the test).
  void cultures(const std::string& languages, const wchar_t* locale, const std::string& extraTexts = "") {
    usePayloads();
    commandLine(L"/s");
    startUpTo(false);
    const std::string icf = scratch_.write("chooser.icf", "[skininfo]\nlanguages=" + languages + "\n");
    VRQ::Data::ResourcesManager::instance().setCurrentLocale(locale, L"", L"");
    ASSERT_TRUE(app_->initializeCultures(win::fromUtf8(icf)));
    VRQ::Data::ResourcesManager::instance().setCurrentLocale(L"en_US", L"", L"");
    if (!extraTexts.empty())
      VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(
          win::fromUtf8(scratch_.write("extra.properties", extraTexts)));
  }
  // Runs the chooser; `act` sees its list (items, selection) before OK or
  // Cancel is pressed.
  std::wstring choose(const std::function<void(HWND dialog, HWND list)>& act = {}, int button = IDOK) {
    SelectCulture chooser(nullptr);
    win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
      HWND list = ::GetDlgItem(loop.window(), SelectCulture::IdLanguageList);
      items.clear();
      const LRESULT count = ::SendMessageW(list, CB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; i < count; ++i) items.push_back(itemText(list, i));
      const LRESULT selected = ::SendMessageW(list, CB_GETCURSEL, 0, 0);
      selection = selected == CB_ERR ? L"" : itemText(list, selected);
      wchar_t caption[128] = {};
      ::GetWindowTextW(loop.window(), caption, 128);
      title = caption;
      if (act) act(loop.window(), list);
      ::SendMessageW(loop.window(), WM_COMMAND, static_cast<WPARAM>(button), 0);
      if (!loop.hasEnded()) loop.end(-1);
    });
    result = static_cast<int>(chooser.DoModal());
    return chooser.getCultureCode();
  }
  std::vector<std::wstring> items;
  std::wstring selection;
  std::wstring title;
  int result = 0;
};

TEST_F(Chooser, TheCurrentCultureIsPreselectedAmongTheSortedNames) {
  cultures("en,fr,de,es_ES", L"fr_FR");
  EXPECT_EQ(choose(), L"fr");
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(items, (std::vector<std::wstring>{L"Deutsch", L"English", L"Español", L"Français"}));
  EXPECT_EQ(selection, L"Français");
  EXPECT_EQ(title, L"Choose Setup Language");
}

// A key as the chooser's modal loop hands it on: the dialog's keyboard
// first, then the window that has the focus.
void press(HWND dialog, UINT key) {
  MSG msg{};
  msg.hwnd = ::GetFocus();
  msg.message = WM_KEYDOWN;
  msg.wParam = key;
  if (!CWnd::FromHandle(dialog)->PreTranslateMessage(&msg)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

// The keyboard starts in the list, so that the arrow keys choose the
// language (on the buttons they would move to Cancel, which Return then
// pressed) and Return takes it.
TEST_F(Chooser, TheArrowKeysChooseInTheListAndReturnTakesTheChoice) {
  cultures("en,de", L"en_US");
  std::wstring chosen;
  const std::wstring code = choose([&](HWND dialog, HWND list) {
    EXPECT_EQ(::GetFocus(), list);
    press(dialog, VK_UP);
    const LRESULT index = ::SendMessageW(list, CB_GETCURSEL, 0, 0);
    chosen = index == CB_ERR ? L"" : itemText(list, index);
    press(dialog, VK_RETURN);
  });
  EXPECT_EQ(items, (std::vector<std::wstring>{L"Deutsch", L"English"}));
  EXPECT_EQ(chosen, L"Deutsch");
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(code, L"de");
}

TEST_F(Chooser, WithoutTheCurrentCultureTheFirstNameIsPreselected) {
  // No supported culture matches: the current one becomes "en", unlisted.
  cultures("fr,de", L"sv_SE");
  EXPECT_EQ(choose(), L"de");
  EXPECT_EQ(selection, L"Deutsch");
}

TEST_F(Chooser, ACultureWithoutItsTextShowsItsKeyAndCanBeChosen) {
  cultures("en,xx", L"en_US");
  EXPECT_EQ(choose([](HWND, HWND list) {
              const LRESULT at = ::SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(L"CULTURE_xx"));
              ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
            }),
            L"xx");
  EXPECT_EQ(items, (std::vector<std::wstring>{L"CULTURE_xx", L"English"}));
}

TEST_F(Chooser, TwoEqualNamesAppearTwiceAndYieldTheCodeRecordedLast) {
  cultures("aa,bb", L"en_US", "CULTURE_aa=Same\nCULTURE_bb=Same\n");
  for (LRESULT pick : {0, 1}) {
    EXPECT_EQ(choose([pick](HWND, HWND list) { ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(pick), 0); }),
              L"bb")
        << pick;
    EXPECT_EQ(items, (std::vector<std::wstring>{L"Same", L"Same"}));
  }
}

TEST_F(Chooser, AnEmptyListLeavesTheCodeEmpty) {
  cultures("", L"en_US");
  EXPECT_EQ(choose(), L"");
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(items.empty());
}

TEST_F(Chooser, CancelEndsTheChooserWithoutACode) {
  cultures("en,de", L"en_US");
  EXPECT_EQ(choose({}, IDCANCEL), L"");
  EXPECT_EQ(result, IDCANCEL);
}

// Start-up's language: confirmed in the chooser when the run has a user
// interface, its cancel ending start-up.
TEST_F(Chooser, StartUpShowsTheChooserAndTakesItsChoice) {
  usePayloads();
  commandLine(L"");
  VRQ::Setup::SetupApplication::setCultureChoice(nullptr);
  VRQ::Data::ResourcesManager::instance().setCurrentLocale(L"en_US", L"", L"");
  const std::wstring files = VRQ::Setup::ExtractionManager::instance().extractSetupFiles();
  for (int button : {IDOK, IDCANCEL}) {
    bool shown = false;
    win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
      HWND list = ::GetDlgItem(loop.window(), SelectCulture::IdLanguageList);
      shown = list != nullptr;
      ::SendMessageW(list, CB_SETCURSEL, 0, 0);  // Deutsch
      ::SendMessageW(loop.window(), WM_COMMAND, static_cast<WPARAM>(button), 0);
      if (!loop.hasEnded()) loop.end(-1);
    });
    EXPECT_EQ(app_->initializeCultures(files + L"standard.icf"), button == IDOK);
    EXPECT_TRUE(shown);
    if (button == IDOK) {
      EXPECT_EQ(app_->getCurrentCultureCode(), L"de");
    }
  }
}

}  // namespace
