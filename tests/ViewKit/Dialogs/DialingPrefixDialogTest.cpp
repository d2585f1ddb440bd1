// The dialing-prefix dialog run modally by the view manager over the
// caller's record: the entries, the preselection, and what OK, Cancel and
// the close request give back.
#include <string>
#include <vector>

#include "ViewKit/Dialogs/DialingPrefixData.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "SmallDialogFixture.h"
#include "ViewKit/Dialogs/DialingPrefixDialog.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"

namespace dialogtest {
namespace {

using VRQ::Controller::DialingPrefixData;
using VRQ::UI::DialingPrefixDialog;


std::vector<std::wstring> entries(HWND combo) {
  std::vector<std::wstring> got;
  const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::wstring text(static_cast<std::size_t>(::SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&text[0]))));
    got.push_back(text);
  }
  return got;
}

int selection(HWND combo) { return static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0)); }

class DialingPrefixDialogTest : public SmallDialogFixture {};

TEST_F(DialingPrefixDialogTest, TheEntriesAreNoPrefixThenTheConfiguredOnesWithTheCurrentPreselected) {
  const std::wstring none = VRQ::Data::text(L"DIALINGPREFIX_NONE");
  EXPECT_EQ(L"None", none);
  struct Case {
    const wchar_t* current;
    int selected;  // -1: nothing selected
  };
  const Case cases[] = {
      {L"9", 2},   // the first entry that begins with it
      {L"", 0},    // the no-prefix entry
      {L"01", 3},
      {L"7", -1},  // no entry matches: nothing chosen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.current));
    DialingPrefixData data;
    data.dialingPrefix = c.current;
    data.dialingPrefixes = {L"8", L"90", L"01"};
    std::vector<std::wstring> shown;
    int selected = -2;
    const int result = runDialog(DialingPrefixDialog::VIEW_ID, &data, [&](HWND dialog) {
      HWND combo = item(dialog, DialingPrefixDialog::COMBO_ID);
      shown = entries(combo);
      selected = selection(combo);
      click(item(dialog, DialingPrefixDialog::CANCEL_ID));
    });
    EXPECT_EQ((std::vector<std::wstring>{none, L"8", L"90", L"01"}), shown);
    EXPECT_EQ(c.selected, selected);
    EXPECT_EQ(DialingPrefixDialog::Cancelled, result);
    EXPECT_EQ(L"", data.selectedDialingPrefix) << "a cancel leaves the record alone";
  }
}

TEST_F(DialingPrefixDialogTest, OkWritesTheChosenEntryAndCancelOrCloseLeaveTheRecord) {
  struct Case {
    const char* name;
    int choose;  // -1: leave the preselection
    bool ok;
    bool close;
    int result;
    const wchar_t* selected;
  };
  const Case cases[] = {
      {"the preselection", -1, true, false, 1, L"90"},
      {"another entry", 1, true, false, 1, L"8"},
      {"the no-prefix entry", 0, true, false, 1, L"None"},
      {"cancel", 1, false, false, 0, L""},
      {"close", 1, false, true, 0, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialingPrefixData data;
    data.dialingPrefix = L"9";
    data.dialingPrefixes = {L"8", L"90"};
    const int result = runDialog(DialingPrefixDialog::VIEW_ID, &data, [&c](HWND dialog) {
      HWND combo = item(dialog, DialingPrefixDialog::COMBO_ID);
      if (c.choose >= 0) {
        ::SetFocus(combo);
        ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(c.choose), 0);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(DialingPrefixDialog::COMBO_ID, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(combo));
      }
      if (c.close)
        ::SendMessageW(dialog, WM_CLOSE, 0, 0);
      else
        click(item(dialog, c.ok ? DialingPrefixDialog::OK_ID : DialingPrefixDialog::CANCEL_ID));
    });
    EXPECT_EQ(c.result, result);
    EXPECT_EQ(c.selected, data.selectedDialingPrefix);
  }
}

TEST_F(DialingPrefixDialogTest, LooksAsItsPicture) {
  VRQTest::ReferenceLook look;
  DialingPrefixData data;
  data.dialingPrefix = L"9";
  data.dialingPrefixes = {L"8", L"90"};
  bool same = false;
  runDialog(DialingPrefixDialog::VIEW_ID, &data, [&same, &look](HWND dialog) {
    ::UpdateWindow(dialog);
    VRQTest::pumpUntilIdle();
    same = look.drawnAsReference(dialog, QUENBY_UIDIALOGS_DATA, "dialing-prefix.png");
    click(item(dialog, DialingPrefixDialog::CANCEL_ID));
  });
  EXPECT_TRUE(same);
}

}  // namespace
}  // namespace dialogtest
