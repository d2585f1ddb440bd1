// The transfer panel's target, its three kinds of transfer and the
// conference panel.

#include "CallViewFixture.h"
#include "Controls/WindowText.h"
#include "support/MessagePump.h"
#include "vrqdata/ServicePackage.h"

namespace VRQTest {
namespace {

using VRQ::UI::CallView;

// Types or picks a target in the transfer box, presses the panel's buttons and checks what reached
// the controller, or which box or directory the services recorded. Text set from code raises no
// edit notification, so the tests send the notifications themselves. Contact suggestions, recent
// numbers and lists of other calls arrive as separate updates, some through the handlers the panel
// registered with the controller, and must not disturb the typed text or the selection. The
// controller's record of calls is cleared just before the step under test, because typing and
// opening panels can add to it.
class CallViewTransferTest : public CallViewTest {
 protected:
  void inCall() {
    newCall(false);
    controller.setStatus(6);
    controller.tellStatus(6);
  }
  // GetLBTextLen does not count the terminator that GetLBText writes, so the buffer is one
  // character longer and cut back afterwards: "2001" is read into five characters and kept as
  // four.
  std::vector<std::wstring> entries() {
    std::vector<std::wstring> out;
    auto& box = view().transferCombo();
    for (int i = 0; i < box.GetCount(); ++i) {
      std::wstring text(static_cast<std::size_t>(box.GetLBTextLen(i)) + 1, L'\0');
      box.GetLBText(i, &text[0]);
      text.resize(text.size() - 1);
      out.push_back(text);
    }
    return out;
  }
  std::wstring target() { return VRQ::UI::windowTextOf(view().transferCombo()); }
  // The caret is set after the text, because setting the text resets it, and before the
  // notification, so the panel sees both as a person typing would leave them.
  void type(const std::wstring& text, int caret) {
    view().transferCombo().SetWindowText(text.c_str());
    view().transferCombo().SetEditSel(caret, caret);
    notify(CallView::Id::callViewTransferContactCombo, CBN_EDITCHANGE);
  }
};

TEST_F(CallViewTransferTest, TypingFiltersTheContactsAndKeepsTheCaretAndClearingBringsBackTheDefaultList) {
  services.quickDials = true;
  services.quickDialEntries = {{L"boss", L"2099"}};
  open();
  inCall();
  click(CallView::Id::callViewTransContainerButton);
  // The default list is the recent numbers followed by the quick dials, which carry a prefix
  // before their name.
  EXPECT_EQ((std::vector<std::wstring>{L"2001", L"2002", L"Quick Dial: boss"}), entries());

  type(L"Ana", 2);
  EXPECT_EQ("setFilterValue", controller.last());
  EXPECT_EQ(L"Ana", controller.filter);
  // Typing hands the text to the controller as a filter and empties the list until the contacts
  // found for it arrive.
  EXPECT_TRUE(entries().empty());
  EXPECT_TRUE(enabled(CallView::Id::callViewTransferDirectButton));
  view().showContacts({L"Ana Ribeiro (Work) 2104", L"Ana Ribeiro (Mobile) 555 0199"});
  EXPECT_EQ(2u, entries().size());
  EXPECT_EQ(L"Ana", target());
  // The edit selection packs its start and end into one value; both being 2 means a bare caret
  // after "An".
  EXPECT_EQ(MAKELONG(2, 2), static_cast<LONG>(view().transferCombo().GetEditSel()));

  // Empty text means no target, so the direct transfer is disabled although the list is filled
  // again.
  type(L"", 0);
  EXPECT_EQ((std::vector<std::wstring>{L"2001", L"2002", L"Quick Dial: boss"}), entries());
  EXPECT_FALSE(enabled(CallView::Id::callViewTransferDirectButton));
}

TEST_F(CallViewTransferTest, TheRecentListRefillsTheBoxUnderTheTypedText) {
  services.quickDials = true;
  open();
  inCall();
  // The text is set without an edit notification, so no contact search starts and only the recent
  // list update fills the box.
  view().transferCombo().SetWindowText(L"20");
  view().transferCombo().SetEditSel(1, 1);
  services.recent = {L"2010", L"2011", L"2012"};
  services.quickDialEntries = {{L"desk", L"4400"}};
  controller.recentTransferListHandler_->onRecentTransferListUpdated();
  EXPECT_EQ((std::vector<std::wstring>{L"2010", L"2011", L"2012", L"Quick Dial: desk"}), entries());
  EXPECT_EQ(L"20", target());
  EXPECT_EQ(MAKELONG(1, 1), static_cast<LONG>(view().transferCombo().GetEditSel()));
  // The map is keyed by the bare name, without the prefix shown in the list.
  EXPECT_EQ(1u, view().quickDialMap().count(L"desk"));
}

TEST_F(CallViewTransferTest, AQuickDialEntryTransfersToItsNumber) {
  const struct {
    bool quickDials;
    const wchar_t* text;
    const wchar_t* result;
  } cases[] = {
      {true, L"Quick Dial: boss", L"2099"},
      {true, L"Quick Dial: gone", L""},
      {true, L"Quick Dial:boss", L"Quick Dial:boss"},
      {true, L"2001", L"2001"},
      {false, L"Quick Dial: boss", L"Quick Dial: boss"},
  };
  services.quickDialEntries = {{L"boss", L"2099"}};
  for (const auto& c : cases) {
    services.quickDials = c.quickDials;
    // The panel is opened anew for each row, after the quick dial switch has been set.
    host.reset();
    open();
    EXPECT_EQ(c.result, view().processQuickDialEntry(c.text)) << c.text;
  }
}

TEST_F(CallViewTransferTest, TheThreeTransfersTakeTheirKindAndPrecedence) {
  const struct {
    int button;
    bool mlpp;
    const wchar_t* text;
    int kind;
    std::wstring sent;
    int priority;
  } cases[] = {
      {CallView::Id::callViewTransferDirectButton, false, L" 2001 ", 0, L"2001", -1},
      {CallView::Id::callViewTransferAnnounceButton, false, L"2002", 1, L"2002", -1},
      {CallView::Id::callViewTransferAnnounceButton, true, L"2002", 1, L"2002", 3},
      {CallView::Id::callViewTransferDirectButton, true, L"2002", 0, L"2002", -1},
      {CallView::Id::callViewTransferToVoicemailButton, false, L"Ben Okafor", 2, L"Ben Okafor", -1},
      {CallView::Id::callViewTransferDirectButton, false, L"Quick Dial: boss", 0, L"2099", -1},
  };
  services.quickDials = true;
  services.quickDialEntries = {{L"boss", L"2099"}};
  open();
  auto& precedence = static_cast<CComboBox&>(view().control(CallView::Id::callViewTransferPrecedenceCombo));
  // The level sent is the entry's item data, so the 3 stored here is the priority expected in the
  // announced row.
  precedence.SetItemData(precedence.AddString(L"Flash"), 3);
  precedence.SetCurSel(0);
  for (const auto& c : cases) {
    services.features = c.mlpp ? std::uint32_t{VRQ::Data::ServicePackage::Precedence} : 0u;
    inCall();
    click(CallView::Id::callViewTransContainerButton);
    type(c.text, 0);
    // Typing has just recorded a filter call, which would otherwise stand before the transfer.
    controller.calls.clear();
    click(c.button);
    EXPECT_EQ(std::vector<std::string>{"transferCall"}, controller.calls) << c.kind;
    EXPECT_EQ(c.kind, controller.transferKind);
    EXPECT_EQ(std::vector<std::wstring>{c.sent}, controller.transferTargets) << c.kind;
    EXPECT_EQ(c.priority, controller.transferPriority) << c.kind;
    EXPECT_FALSE(shown(CallView::Id::callViewTransferContainer));
    EXPECT_EQ(5u, host->hideables.back());
  }
}

// A suggestion shows the contact's name before its address; chosen, it
// transfers to the address, whether the list closed over it or not.
TEST_F(CallViewTransferTest, AChosenSuggestionTransfersToItsAddress) {
  VRQ::Data::Directory::Contact farid;
  farid.firstName = L"Farid";
  farid.lastName = L"Haddad";
  farid.primaryContact = L"sip:farid.haddad@example.com";
  const struct {
    bool closeUp;
    // Closing the list replaces the suggestion with its address. Without that the name and address
    // stay in the box, yet the transfer below must still go to the address alone.
    const wchar_t* shownAfter;
  } cases[] = {{true, L"sip:farid.haddad@example.com"}, {false, L"Farid Haddad sip:farid.haddad@example.com"}};
  open();
  for (const auto& c : cases) {
    inCall();
    click(CallView::Id::callViewTransContainerButton);
    type(L"Far", 3);
    view().onContactsListUpdated({{farid}});
    ASSERT_EQ(std::vector<std::wstring>{L"Farid Haddad sip:farid.haddad@example.com"}, entries());
    // Selecting from code sends no notification, so the close of the list is reported by hand, and
    // only in the first row.
    view().transferCombo().SetCurSel(0);
    if (c.closeUp) notify(CallView::Id::callViewTransferContactCombo, CBN_CLOSEUP);
    EXPECT_EQ(c.shownAfter, target());
    controller.calls.clear();
    click(CallView::Id::callViewTransferDirectButton);
    EXPECT_EQ(std::vector<std::string>{"transferCall"}, controller.calls) << services.journal.size();
    EXPECT_EQ(std::vector<std::wstring>{L"sip:farid.haddad@example.com"}, controller.transferTargets);
  }
}

// The list opened before the search answered: the suggestions that come
// show in it, every row, not only the one row it opened with while empty.
TEST_F(CallViewTransferTest, SuggestionsComingIntoTheOpenListShowEveryRow) {
  std::vector<VRQ::Data::Directory::Contact> found(3);
  const wchar_t* names[] = {L"Farid", L"Fatima", L"Faye"};
  for (std::size_t i = 0; i < found.size(); ++i) {
    found[i].firstName = names[i];
    found[i].primaryContact = std::wstring(L"sip:") + names[i] + L"@example.com";
  }
  open();
  inCall();
  click(CallView::Id::callViewTransContainerButton);
  type(L"Fa", 2);
  auto& box = view().transferCombo();
  box.ShowDropDown(TRUE);
  // The list has to be open while still empty, since its height was then chosen for no entries.
  ASSERT_TRUE(box.GetDroppedState());
  view().onContactsListUpdated({VRQ::Data::Directory::ContactList(found.begin(), found.end())});
  ASSERT_EQ(3u, entries().size());
  COMBOBOXINFO info{};
  // GetComboBoxInfo fails unless the structure's size is filled in beforehand.
  info.cbSize = sizeof(info);
  ASSERT_TRUE(box.GetComboBoxInfo(&info));
  // The drop list is a window of its own, so its height is taken from the list's handle and not
  // from the combo box.
  CRect shown;
  ::GetClientRect(info.hwndList, &shown);
  EXPECT_GE(shown.Height(), 3 * box.GetItemHeight(0));
  EXPECT_TRUE(box.GetDroppedState());
}

// Suggestions for the text being typed open the list, as in the New call
// box, with the text and caret as they were; not once the keyboard left.
TEST_F(CallViewTransferTest, SuggestionsForTheTypedTextOpenTheListWhileTheFieldHasTheKeyboard) {
  VRQ::Data::Directory::Contact farid;
  farid.firstName = L"Farid";
  farid.primaryContact = L"sip:farid@example.com";
  const struct {
    bool typing;
    bool opens;
  } cases[] = {{true, true}, {false, false}};
  open();
  auto& box = view().transferCombo();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typing ? "typing" : "the keyboard elsewhere");
    inCall();
    click(CallView::Id::callViewTransContainerButton);
    // The keyboard focus of an editable combo box sits in its edit child, so that child is focused
    // and not the box itself.
    if (c.typing)
      ::SetFocus(::GetWindow(box.GetSafeHwnd(), GW_CHILD));
    else
      ::SetFocus(nullptr);
    type(L"Fa", 2);
    // Typing alone must not open the list, so that an open list below is the work of the
    // suggestions.
    ASSERT_FALSE(box.GetDroppedState());
    view().onContactsListUpdated({{farid}});
    EXPECT_EQ(c.opens, box.GetDroppedState() != FALSE);
    // Opening a drop list can replace the typed text with a matching entry, so text and caret are
    // checked after it.
    EXPECT_EQ(L"Fa", target());
    EXPECT_EQ(MAKELONG(2, 2), static_cast<LONG>(box.GetEditSel()));
    // Both rows use the same panel, so the list is closed again before the next one.
    box.ShowDropDown(FALSE);
  }
}

TEST_F(CallViewTransferTest, AnUncallableTargetShowsTheBoxAndKeepsThePanelOpen) {
  open();
  inCall();
  click(CallView::Id::callViewTransContainerButton);
  // A display name without an address cannot be called directly. The controller gets nothing, and
  // the panel stays open with the text for another try.
  type(L"Ben Okafor", 0);
  controller.calls.clear();
  click(CallView::Id::callViewTransferDirectButton);
  EXPECT_TRUE(controller.calls.empty());
  EXPECT_EQ(std::vector<std::string>{"invalid address box"}, services.journal);
  EXPECT_TRUE(shown(CallView::Id::callViewTransferContainer));
}

TEST_F(CallViewTransferTest, TransferToVoiceMailFollowsThePackageTheModeAndThePrecedence) {
  // The first row is the only one with the button enabled. Each of the others changes one
  // condition: telvox 3 or 6, a precedence call or a missing permission leaves the button visible
  // but disabled, and only the package's own setting hides it.
  const struct {
    bool package;
    bool shownByPackage;
    bool allowed;
    int telvox;
    bool precedenceCall;
    bool shown;
    bool enabled;
  } cases[] = {
      {true, true, true, 0, false, true, true},   {true, true, true, 3, false, true, false},
      {true, true, true, 6, false, true, false},  {true, true, true, 0, true, true, false},
      {true, true, false, 0, false, true, false}, {true, false, true, 0, false, false, false},
  };
  open();
  inCall();
  click(CallView::Id::callViewTransContainerButton);
  for (const auto& c : cases) {
    services.packageArrived = c.package;
    services.voiceMailShown = c.shownByPackage;
    services.voiceMailAllowed = c.allowed;
    services.telvox = c.telvox;
    services.precedenceCall = c.precedenceCall;
    // Changing the services tells the panel nothing, so the target is typed again to make it work
    // out the button anew.
    type(L"2001", 4);
    EXPECT_EQ(c.shown, shown(CallView::Id::callViewTransferToVoicemailButton)) << c.telvox << c.precedenceCall;
    EXPECT_EQ(c.enabled, enabled(CallView::Id::callViewTransferToVoicemailButton)) << c.telvox << c.precedenceCall;
  }
}

TEST_F(CallViewTransferTest, OnAParkedCallTheAnnouncedTransferIsNotOffered) {
  open();
  inCall();
  click(CallView::Id::callViewTransContainerButton);
  // The status is stored but not told, so the panel has to ask the controller for it when the text
  // changes.
  controller.setStatus(13);
  type(L"2001", 4);
  EXPECT_FALSE(shown(CallView::Id::callViewTransferAnnounceButton));
  EXPECT_TRUE(enabled(CallView::Id::callViewTransferDirectButton));
}

TEST_F(CallViewTransferTest, TheIddButtonAddsThePrefixAndSearchOpensTheDirectory) {
  open();
  inCall();
  click(CallView::Id::callViewTransContainerButton);
  // The box is emptied first, so that the text found afterwards is the prefix alone.
  view().transferCombo().SetWindowText(L"");
  click(CallView::Id::callViewIDDButton);
  EXPECT_EQ(L"00", target());
  click(CallView::Id::callViewTransferSearchButton);
  EXPECT_EQ(std::vector<std::string>{"directory"}, services.journal);
}

// Search hands the directory a pick: a contact picked there while the
// panel is open becomes the target (the last one picked), Transfer goes to
// it, and the drop list does not stay open over it. Once the panel is
// closed, by the transfer or by Cancel, or gone with its window, the pick
// takes nothing more and leaves the box as it was.
TEST_F(CallViewTransferTest, AContactPickedInTheDirectoryOfSearchIsTheTarget) {
  const std::wstring farid = L"sip:farid.haddad@example.com";
  open();
  inCall();
  click(CallView::Id::callViewTransContainerButton);
  click(CallView::Id::callViewTransferSearchButton);
  // The directory search leaves a callback in the services. It returns true while the panel still
  // takes contacts and false once it does not.
  ASSERT_TRUE(services.pick);
  ASSERT_FALSE(enabled(CallView::Id::callViewTransferDirectButton));
  // The list is opened on purpose, because a pick has to close it.
  view().transferCombo().ShowDropDown(TRUE);
  EXPECT_TRUE(services.pick(L"sip:ben.okafor@example.com"));
  EXPECT_TRUE(services.pick(farid));
  EXPECT_EQ(farid, target());
  EXPECT_FALSE(view().transferCombo().GetDroppedState());
  EXPECT_TRUE(enabled(CallView::Id::callViewTransferDirectButton));
  controller.calls.clear();
  click(CallView::Id::callViewTransferDirectButton);
  EXPECT_EQ(std::vector<std::string>{"transferCall"}, controller.calls);
  EXPECT_EQ(std::vector<std::wstring>{farid}, controller.transferTargets);
  EXPECT_FALSE(services.pick(L"sip:ana@example.com")) << "the transfer closed the panel";
  EXPECT_EQ(farid, target());

  // The transfer ended the first pick, so the panel is opened and searched again to get a fresh
  // one for Cancel.
  click(CallView::Id::callViewTransContainerButton);
  click(CallView::Id::callViewTransferSearchButton);
  click(CallView::Id::callViewTransferCancelButton);
  EXPECT_FALSE(services.pick(L"sip:ana@example.com")) << "Cancel closed the panel";
  EXPECT_EQ(farid, target());

  click(CallView::Id::callViewTransContainerButton);
  click(CallView::Id::callViewTransferSearchButton);
  // The copy is called after the host and its panel are destroyed, so the callback has to notice
  // that by itself and answer false.
  const VRQ::UI::CallViewServices::ContactPick pick = services.pick;
  host.reset();
  EXPECT_FALSE(pick(L"sip:ana@example.com")) << "the panel has gone";
}

TEST_F(CallViewTransferTest, WithoutAnotherCallTheConferencePanelStartsANewOne) {
  open();
  inCall();
  // Clearing here leaves only what opening the conference panel does, which is to start a new call
  // at once when there is no other to join.
  controller.calls.clear();
  click(CallView::Id::callViewConfContainerButton);
  EXPECT_EQ(std::vector<std::string>{"makeNewCall(1)"}, controller.calls);
  EXPECT_TRUE(shown(CallView::Id::callViewConferenceContainer));
  EXPECT_TRUE(shown(CallView::Id::callViewConferenceNoCallersContainer));
  EXPECT_FALSE(enabled(CallView::Id::callViewConferenceJoinButton));
}

TEST_F(CallViewTransferTest, JoiningTakesTheSelectedCallsInListOrderAndNothingWithoutASelection) {
  // These pointers serve only as distinct identities for the three calls; the test compares them
  // and does not follow them.
  auto* ben = reinterpret_cast<VRQ::Net::CallHandler*>(0x10);
  auto* elena = reinterpret_cast<VRQ::Net::CallHandler*>(0x20);
  auto* jonas = reinterpret_cast<VRQ::Net::CallHandler*>(0x30);
  controller.otherCalls = {{L"Ben Okafor", ben}, {L"Elena Petrova", elena}, {L"Jonas Berg", jonas}};
  open();
  inCall();
  controller.activeCallListHandler_->onActiveCallListUpdated();
  controller.calls.clear();
  click(CallView::Id::callViewConfContainerButton);
  // With other calls to choose from, opening the panel starts no new call.
  EXPECT_TRUE(controller.calls.empty());
  EXPECT_FALSE(shown(CallView::Id::callViewConferenceNoCallersContainer));

  // Pressing Join with nothing selected must not reach the controller.
  click(CallView::Id::callViewConferenceJoinButton);
  EXPECT_TRUE(controller.calls.empty());

  auto& list = view().conferenceList();
  list.SetSel(2, TRUE);
  list.SetSel(0, TRUE);
  // Selecting from code does not notify the panel, so the change is reported by hand before the
  // Join button is checked.
  notify(CallView::Id::callViewConferenceCallList, LBN_SELCHANGE);
  EXPECT_TRUE(enabled(CallView::Id::callViewConferenceJoinButton));
  // The list is refreshed: the chosen calls stay chosen.
  controller.otherCalls = {{L"Jonas Berg", jonas}, {L"Ben Okafor", ben}};
  view().onActiveCallListUpdated();
  click(CallView::Id::callViewConferenceJoinButton);
  EXPECT_EQ(std::vector<std::string>{"makeConference"}, controller.calls);
  EXPECT_EQ((std::list<VRQ::Net::CallHandler*>{jonas, ben}), controller.conference);
}

TEST_F(CallViewTransferTest, TheControllerOpensThePanelsItself) {
  open();
  inCall();
  controller.showViewTransfer();
  EXPECT_TRUE(shown(CallView::Id::callViewTransferContainer));
  // One other call is listed so that opening the conference panel has something to show.
  controller.otherCalls = {{L"Ben Okafor", reinterpret_cast<VRQ::Net::CallHandler*>(0x10)}};
  controller.showViewConference();
  EXPECT_TRUE(shown(CallView::Id::callViewConferenceContainer));
  // Opening the conference panel closes the transfer panel, so the two are not shown together.
  EXPECT_FALSE(shown(CallView::Id::callViewTransferContainer));
}

}  // namespace
}  // namespace VRQTest
