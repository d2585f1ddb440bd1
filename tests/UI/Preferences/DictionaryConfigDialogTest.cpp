// The dictionary dialog: the list of installed and offered dictionaries,
// the buttons by the selection, set current, add and remove with their
// boxes, the signature question and the end codes.
#include <afxdlgs.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "Controller/MainWindow/DictionaryConfigDialogController.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "ModalDialogFixture.h"
#include "Controls/WindowText.h"
#include "UI/Preferences/DictionaryConfigDialog.h"
#include "support/ReferencePicture.h"
#include "vrqdata/IMPrefs.h"
#include "vrqdata/SpellCheckManager.h"
#include "vrqdata/UserIntfPrefs.h"

namespace prefsdialogs {
namespace {

using VRQ::Data::SpellCheckManager;
using VRQ::UI::DictionaryConfigDialog;
using Rows = std::vector<std::wstring>;

SpellCheckManager& spelling() { return SpellCheckManager::instance(); }

BOOL CALLBACK tickDontShow(HWND child, LPARAM) {
  wchar_t className[16] = {};
  ::GetClassNameW(child, className, 16);
  if (::wcscasecmp(className, L"Button") == 0 &&
      (::GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == static_cast<LONG>(BS_CHECKBOX)) {
    ::SendMessageW(child, BM_CLICK, 0, 0);
    return FALSE;
  }
  return TRUE;
}

class DictionaryConfigDialogTest : public ModalDialogTest {
 protected:
  struct Answer {
    int button;
    bool tick;
  };

  DictionaryConfigDialogTest() : ModalDialogTest([](VRQ::UI::ViewManager& views) {
    VRQ::UI::registerDictionaryConfigView(views);
  }) {
    prefs().enableListeners(true);
    std::filesystem::create_directories(folder_.file("installed"));
    spelling().setDictionaryFolders({folder_.wfile("installed")});
    // Boxes are noted and answered from the list (OK when it is empty). The
    // fixture's answerer goes first: answerers nest.
    answer_.reset();
    answer_.reset(new VRQTest::ScriptedModals(steps_, &boxes_, [this](win::ModalLoop& loop) {
      Answer answer{IDOK, false};
      if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
      }
      if (answer.tick) ::EnumChildWindows(loop.window(), tickDontShow, 0);
      return answer.button;
    }));
  }

  void install(const std::string& name, const std::string& folder = "installed") {
    folder_.write(folder + "/" + name + ".dic", "1\nhello\n");
    folder_.write(folder + "/" + name + ".aff", "SET UTF-8\n");
  }
  int run(const std::function<void(DictionaryConfigDialog&)>& step) {
    return runDialog<DictionaryConfigDialog>(DictionaryConfigDialog::Id::dictionaryConfigDialogID, nullptr, step);
  }
  static Rows rows(DictionaryConfigDialog& dialog) {
    Rows texts;
    for (int i = 0; i < dialog.dictionaryList_.GetCount(); ++i) {
      const int length = dialog.dictionaryList_.GetTextLen(i);
      std::wstring text(static_cast<size_t>(length) + 1, L'\0');
      dialog.dictionaryList_.GetText(i, &text[0]);
      text.resize(static_cast<size_t>(length));
      texts.push_back(text);
    }
    return texts;
  }
  static void select(DictionaryConfigDialog& dialog, const std::wstring& row) {
    const int index = dialog.dictionaryList_.FindStringExact(-1, row.c_str());
    ASSERT_GE(index, 0) << VRQ::toUtf8(row);
    dialog.dictionaryList_.SetCurSel(index);
    dialog.SendMessage(WM_COMMAND,
                       MAKEWPARAM(DictionaryConfigDialog::Id::dictionaryConfigDialogDictionaryList, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(dialog.dictionaryList_.GetSafeHwnd()));
  }
  static bool enabled(CWnd& button) { return button.IsWindowEnabled() != FALSE; }
  // The file the open dialog is answered with.
  void chooseFile(const std::wstring& path) {
    steps_.push_back([path](HWND dialog) {
      ::SetWindowTextW(::GetDlgItem(dialog, edt1), path.c_str());
      ::SendMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
  }
  std::vector<std::wstring> takeBoxes() {
    std::vector<std::wstring> taken;
    taken.swap(boxes_);
    return taken;
  }

  std::deque<Answer> answers_;
};

const wchar_t kMissingFile[] =
    L"The dictionary was not added due to a missing .dic or .aff file, please make sure the two files exist within "
    L"the same folder.";

TEST_F(DictionaryConfigDialogTest, TheListAndTheButtonsFollowTheSelection) {
  for (const char* name : {"b", "a", "c"}) install(name);
  spelling().setDictionaryFolders({folder_.wfile("installed"), L"/usr/share/hunspell"});
  spelling().setOfferedDictionaries({{L"d", L"https://127.0.0.1/d"}, {L"e", L"https://127.0.0.1/e"}});
  ASSERT_EQ(SpellCheckManager::Success, spelling().selectDictionary(L"b", false));
  Rows listed;
  EXPECT_EQ(1, run([&](DictionaryConfigDialog& dialog) {
              listed = rows(dialog);
              EXPECT_FALSE(enabled(dialog.setCurrentButton_));
              EXPECT_FALSE(enabled(dialog.removeButton_));
              EXPECT_TRUE(enabled(dialog.addButton_));
              EXPECT_EQ(L"b", VRQ::UI::windowTextOf(dialog.currentDictionary_));
              const struct {
                const wchar_t* row;
                bool setCurrent, remove;
              } cases[] = {{L"Installed", false, false},   {L"Available", false, false},
                           {L"    b", false, true},        {L"    a", true, true},
                           {L"    English (US) *", true, false}, {L"    e", true, true}};
              for (const auto& c : cases) {
                SCOPED_TRACE(VRQ::toUtf8(c.row));
                select(dialog, c.row);
                EXPECT_EQ(c.setCurrent, enabled(dialog.setCurrentButton_));
                EXPECT_EQ(c.remove, enabled(dialog.removeButton_));
                EXPECT_TRUE(enabled(dialog.addButton_));
              }
              click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogOkButton);
            }));
  EXPECT_EQ((Rows{L"Installed", L"    a", L"    b", L"    c", L"    English (US) *", L"Available", L"    e", L"    d"}),
            listed);
  EXPECT_TRUE(takeBoxes().empty());
}

TEST_F(DictionaryConfigDialogTest, AnEmptyMapShowsTheTwoHeadersAlone) {
  spelling().initializeDictionary();
  Rows listed;
  EXPECT_EQ(1, run([&](DictionaryConfigDialog& dialog) {
              dialog.onDictionaryMapChange({});
              dialog.onDictionaryMapChange({});
              listed = rows(dialog);
              dialog.SendMessage(WM_CLOSE);
            }));
  EXPECT_EQ((Rows{L"Installed", L"Available"}), listed);
}

TEST_F(DictionaryConfigDialogTest, SetCurrentPassesTheTablesCodeAndAFailureIsToldWithTheEndCodeKept) {
  install("a");
  install("EN_US");
  ASSERT_EQ(SpellCheckManager::Success, spelling().selectDictionary(L"a", false));
  std::wstring shown;
  EXPECT_EQ(0, run([&](DictionaryConfigDialog& dialog) {
              select(dialog, L"    English (US)");
              click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogSetCurrentButton);
              shown = VRQ::UI::windowTextOf(dialog.currentDictionary_);
              EXPECT_FALSE(enabled(dialog.setCurrentButton_)) << "the selection is the current one now";
              click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogOkButton);
            }));
  EXPECT_EQ(L"EN_US", spelling().getCurrentDictionary());
  EXPECT_EQ(L"English (US)", shown);
  EXPECT_EQ(L"EN_US", prefs().getIMPrefs().getCurrentDictionary()) << "open conversations follow it";

  // The files of "a" went since the list was made: the selection fails.
  EXPECT_EQ(1, run([&](DictionaryConfigDialog& dialog) {
              std::filesystem::remove(folder_.file("installed/a.dic"));
              select(dialog, L"    a");
              click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogSetCurrentButton);
              click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogOkButton);
            }));
  EXPECT_EQ(std::vector<std::wstring>{kMissingFile}, takeBoxes());
  EXPECT_EQ(L"EN_US", spelling().getCurrentDictionary());
}

// English (US) made current, another, English (US) again, then the current
// one removed: the default is current then, in the dialog, the spell checker
// and the preferences. The files are named as the system's own are (en_US),
// whatever case the dialog's names have.
TEST_F(DictionaryConfigDialogTest, EnglishCanBeMadeCurrentAgainAndRemovingTheCurrentOneLeavesTheDefault) {
  install("en_US");
  install("b");
  ASSERT_EQ(SpellCheckManager::Success, spelling().selectDictionary(L"en_US", false));
  spelling().initializeDictionary();
  prefs().getUserIntfPrefs().setDontWarnOnDeleteDictionary(true);
  struct Step {
    const wchar_t* row;
    bool remove;
    const wchar_t* current;  // the spell checker's and the preferences' name
    const wchar_t* shown;
  } steps[] = {
      {L"    b", false, L"b", L"b"},
      {L"    English (US)", false, L"en_US", L"English (US)"},
      {L"    b", false, L"b", L"b"},
      {L"    b", true, L"en_US", L"English (US)"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(VRQ::toUtf8(step.row) + (step.remove ? " removed" : " made current"));
    std::wstring shown;
    Rows listed;
    EXPECT_EQ(0, run([&](DictionaryConfigDialog& dialog) {
                select(dialog, step.row);
                click(dialog, step.remove ? DictionaryConfigDialog::Id::dictionaryConfigDialogRemoveButton
                                          : DictionaryConfigDialog::Id::dictionaryConfigDialogSetCurrentButton);
                shown = VRQ::UI::windowTextOf(dialog.currentDictionary_);
                listed = rows(dialog);
                click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogOkButton);
              }));
    EXPECT_TRUE(takeBoxes().empty());
    EXPECT_EQ(step.current, spelling().getCurrentDictionary());
    EXPECT_EQ(step.current, prefs().getIMPrefs().getCurrentDictionary());
    EXPECT_EQ(step.shown, shown);
    if (step.remove) {
      EXPECT_EQ((Rows{L"Installed", L"    English (US)", L"Available"}), listed);
    }
  }
  EXPECT_TRUE(spelling().isDictionaryLoaded());
}

TEST_F(DictionaryConfigDialogTest, AddRefusesAMissingPartnerAndADuplicateAndMakesANewOneCurrent) {
  install("a");
  folder_.write("elsewhere/lonely.dic", "1\nhello\n");
  install("fresh", "elsewhere");
  install("a", "elsewhere");
  Rows listed;
  EXPECT_EQ(1, run([&](DictionaryConfigDialog& dialog) {
              chooseFile(folder_.wfile("elsewhere/lonely.dic"));
              click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogAddButton);
              chooseFile(folder_.wfile("elsewhere/a.dic"));
              click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogAddButton);
              click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogOkButton);
            }));
  EXPECT_EQ((std::vector<std::wstring>{kMissingFile,
                                       L"The dictionary specified is already part of the installed dictionaries."}),
            takeBoxes());
  spelling().initializeDictionary();
  EXPECT_EQ(0, run([&](DictionaryConfigDialog& dialog) {
              chooseFile(folder_.wfile("elsewhere/fresh.dic"));
              click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogAddButton);
              listed = rows(dialog);
              click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogOkButton);
            }));
  EXPECT_TRUE(takeBoxes().empty());
  EXPECT_EQ((Rows{L"Installed", L"    a", L"    fresh", L"Available"}), listed);
  EXPECT_EQ(L"fresh", spelling().getCurrentDictionary());
}

TEST_F(DictionaryConfigDialogTest, RemoveWarnsAndKeepsTheDontShowChoice) {
  install("a");
  install("b");
  ASSERT_EQ(SpellCheckManager::Success, spelling().selectDictionary(L"a", false));
  spelling().initializeDictionary();
  auto& userIntf = prefs().getUserIntfPrefs();
  // The current one, ticked and cancelled: stored, nothing removed.
  answers_.push_back({IDCANCEL, true});
  EXPECT_EQ(1, run([&](DictionaryConfigDialog& dialog) {
              select(dialog, L"    a");
              click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogRemoveButton);
              click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogOkButton);
            }));
  // A box with a check box keeps room for it under its text.
  EXPECT_EQ(std::vector<std::wstring>{VRQ::Data::text(L"DICTIONARYCONFIG_WARNING_REMOVECURRENT_TEXT") + L"\n\n\n"},
            takeBoxes());
  EXPECT_TRUE(userIntf.getDontWarnOnDeleteDictionaryValue());
  EXPECT_TRUE(std::filesystem::exists(folder_.file("installed/a.dic")));

  // No question now; the removal ends with 0.
  Rows after;
  EXPECT_EQ(0, run([&](DictionaryConfigDialog& dialog) {
              select(dialog, L"    b");
              click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogRemoveButton);
              after = rows(dialog);
              click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogOkButton);
            }));
  EXPECT_TRUE(takeBoxes().empty());
  EXPECT_FALSE(std::filesystem::exists(folder_.file("installed/b.dic")));
  EXPECT_EQ((Rows{L"Installed", L"    a", L"Available"}), after);

  // Another one with the warning back: its own text, OK removes.
  userIntf.setDontWarnOnDeleteDictionary(false);
  install("c");
  EXPECT_EQ(0, run([&](DictionaryConfigDialog& dialog) {
              select(dialog, L"    c");
              click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogRemoveButton);
              click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogOkButton);
            }));
  EXPECT_EQ(std::vector<std::wstring>{L"Are you sure you want to delete the selected dictionary?\n\n\n"}, takeBoxes());
  EXPECT_FALSE(userIntf.getDontWarnOnDeleteDictionaryValue());
  EXPECT_FALSE(std::filesystem::exists(folder_.file("installed/c.dic")));
}

TEST_F(DictionaryConfigDialogTest, AFailedSignatureAsksAndOnlyYesInstalls) {
  install("a");
  install("b");
  ASSERT_EQ(SpellCheckManager::Success, spelling().selectDictionary(L"a", false));
  const std::wstring question = VRQ::Data::text(L"DICTIONARYCONFIG_WARNING_CERT_GENERAL_FAILURE");
  answers_.push_back({IDNO, false});
  EXPECT_EQ(1, run([&](DictionaryConfigDialog& dialog) {
              spelling().reportSignatureFailure(L"b");
              click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogOkButton);
            }));
  EXPECT_EQ(std::vector<std::wstring>{question}, takeBoxes());
  EXPECT_EQ(L"a", spelling().getCurrentDictionary());
  answers_.push_back({IDYES, false});
  EXPECT_EQ(1, run([&](DictionaryConfigDialog& dialog) {
              spelling().reportSignatureFailure(L"b");
              click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogOkButton);
            }))
      << "the end code is not touched";
  EXPECT_EQ(std::vector<std::wstring>{question}, takeBoxes());
  EXPECT_EQ(L"b", spelling().getCurrentDictionary());
}

TEST_F(DictionaryConfigDialogTest, EachErrorCodeShowsItsBoxAndEightNone) {
  std::vector<std::vector<std::wstring>> shown;
  run([&](DictionaryConfigDialog& dialog) {
    for (int code = 0; code <= 11; ++code) {
      dialog.handleError(code);
      shown.push_back(takeBoxes());
    }
    click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogOkButton);
  });
  const auto box = [](const wchar_t* key) { return std::vector<std::wstring>{VRQ::Data::text(key)}; };
  const std::vector<std::vector<std::wstring>> expected = {
      {},
      box(L"DICTIONARYCONFIG_ERROR_INVALIDFILE_TEXT"),
      box(L"DICTIONARYCONFIG_ERROR_MISSINGFILE_TEXT"),
      box(L"DICTIONARYCONFIG_ERROR_DOWNLOADFAILURE_TEXT"),
      box(L"DICTIONARYCONFIG_ERROR_LOADFAILURE_TEXT"),
      box(L"DICTIONARYCONFIG_ERROR_UNREMOVEABLE_TEXT"),
      box(L"DICTIONARYCONFIG_ERROR_REMOVEFAILURE_TEXT"),
      box(L"DICTIONARYCONFIG_ERROR_GENERALFAILURE_TEXT"),
      {},
      box(L"DICTIONARYCONFIG_ERROR_DOWNLOADFAILURE_TEXT"),
      box(L"DICTIONARYCONFIG_ERROR_DUPLICATEFILE_TEXT"),
      {},
  };
  EXPECT_EQ(expected, shown);
}

TEST_F(DictionaryConfigDialogTest, ADictionarySetCurrentIsTheOneConversationsSpellWith) {
  install("a");
  folder_.write("installed/b.dic", "1\nbonjour\n");
  folder_.write("installed/b.aff", "SET UTF-8\n");
  ASSERT_EQ(SpellCheckManager::Success, spelling().selectDictionary(L"a", false));
  // The words of an IM window's session are checked by the one spell checker.
  const std::uint32_t conversation = spelling().startSession();
  EXPECT_FALSE(spelling().isWordValid(conversation, L"bonjour"));
  EXPECT_EQ(0, run([&](DictionaryConfigDialog& dialog) {
              select(dialog, L"    b");
              click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogSetCurrentButton);
              click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogOkButton);
            }));
  EXPECT_TRUE(spelling().isWordValid(conversation, L"bonjour"));
  EXPECT_FALSE(spelling().isWordValid(conversation, L"hello"));
  spelling().stopSession(conversation);
}

TEST_F(DictionaryConfigDialogTest, TheDialogIsDrawnAsItsReferencePicture) {
  for (const char* name : {"nl-BE", "FR_FR"}) install(name);
  spelling().setDictionaryFolders({folder_.wfile("installed"), L"/usr/share/hunspell"});
  spelling().setOfferedDictionaries({{L"DE_DE", L"https://127.0.0.1/de"}, {L"sv-SE", L"https://127.0.0.1/sv"}});
  ASSERT_EQ(SpellCheckManager::Success, spelling().selectDictionary(L"en_US", false));
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  run([&](DictionaryConfigDialog& dialog) {
    select(dialog, L"    French (France)");
    dialog.UpdateWindow();
    VRQTest::pumpUntilIdle();
    EXPECT_TRUE(look.drawnAsReference(dialog.m_hWnd, QUENBY_UIPREFERENCES_DATA, "dictionary-dialog.png"));
    click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogOkButton);
  });
}

}  // namespace
}  // namespace prefsdialogs
