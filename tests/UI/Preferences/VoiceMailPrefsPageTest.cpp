// The voice-mail page: what is enabled and shown by the voice-mail feature
// and the Telvox mode, the checks of the entries in their order, what OK
// stores (trimmed, the password among the secrets), and the call view's
// voice-mail keys dialling what was stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Controller/Calls/CallServices.h"
#include "FeaturePagesFixture.h"
#include "Controls/WindowText.h"
#include "UI/Preferences/VoiceMailPrefsPage.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/VoiceMailPrefs.h"

namespace voicemailpagetest {
namespace {

using VRQ::UI::VoiceMailPrefsPage;
namespace C = VRQ::UI::PrefsCategory;
using Boxes = std::vector<std::wstring>;

class VoiceMailPageTest : public VRQTest::FeaturePagesFixture {
 protected:
  VoiceMailPrefsPage* openPage() {
    open(C::VOICEMAIL);
    return page<VoiceMailPrefsPage>(C::VOICEMAIL);
  }
  static VRQ::Data::VoiceMailPrefs& vm() { return prefs().getVoiceMailPrefs(); }
  // The twelve edits other than the access number, in the page's order.
  static std::vector<CEdit*> others(VoiceMailPrefsPage& p) {
    // CheckRow::field is an index into this list, from 0 for the mailbox to 11 for the second
    // key's digits, so a change of order here moves the rows of the check table to other edits.
    // The access number is left out because it is enabled by a different rule and its text is not
    // checked. The pointers are valid as long as the page exists.
    return {&p.mailboxId_, &p.password_, &p.play_,     &p.delete_,   &p.previous_,   &p.next_,
            &p.callBack_,  &p.sendReply_, &p.key1Name_, &p.key2Name_, &p.key1Digits_, &p.key2Digits_};
  }
};

// Each row pairs the feature with a mode and gives the state expected right after opening.
struct ModeRow {
  const char* name;
  bool feature;  // enabled-feature bit 12
  int mode;
  bool numberEnabled, othersEnabled, sectionsCollapsed;
  const wchar_t* hint;
};

const wchar_t* const kHint = L"Provide your voicemail system access number and login information.";
const wchar_t* const kPbxHint = L"Provide your voicemail system access number.";

class VoiceMailModeTest : public VoiceMailPageTest, public ::testing::WithParamInterface<ModeRow> {};

TEST_P(VoiceMailModeTest, TheEditsAndSectionsFollowTheFeatureAndTheMode) {
  const ModeRow& row = GetParam();
  // Mode and feature are set before the page is opened, because the page is expected to reflect
  // them from the start.
  telvoxMode(row.mode);
  setPackage(row.feature ? 0xffffffffu : ~C::VOICE_MAIL);
  VoiceMailPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  // Shown as the window shows it, listed or not.
  p->showPage(true);
  EXPECT_EQ(row.numberEnabled, enabled(p->number_));
  // Adds the control id to a failure, since the loop would otherwise not tell which of the twelve
  // edits was wrong.
  for (CEdit* edit : others(*p)) EXPECT_EQ(row.othersEnabled, enabled(*edit)) << edit->GetDlgCtrlID();
  EXPECT_EQ(row.sectionsCollapsed, collapsed(p->mailboxGroup_));
  EXPECT_EQ(row.sectionsCollapsed, collapsed(p->passwordGroup_));
  EXPECT_EQ(row.sectionsCollapsed, collapsed(p->commandsGroup_));
  EXPECT_EQ(row.hint, VRQ::UI::windowTextOf(p->loginText_));
}

// Three rules meet in these rows. The access number follows the feature alone. The other edits
// need the feature and mode 0 together. The sections collapse in each mode other than 0, with or
// without the feature, and the hint changes to the short text in modes 3 and 6 but not in 2.
INSTANTIATE_TEST_SUITE_P(Rows, VoiceMailModeTest,
                         ::testing::Values(ModeRow{"StandardWithTheFeature", true, 0, true, true, false, kHint},
                                           ModeRow{"MobileDuoline", true, 2, true, false, true, kHint},
                                           ModeRow{"Pbx", true, 3, true, false, true, kPbxHint},
                                           ModeRow{"RaroDO", true, 6, true, false, true, kPbxHint},
                                           ModeRow{"StandardWithoutTheFeature", false, 0, false, false, false, kHint},
                                           ModeRow{"MobileDuolineWithout", false, 2, false, false, true, kHint},
                                           ModeRow{"PbxWithout", false, 3, false, false, true, kPbxHint},
                                           ModeRow{"RaroDOWithout", false, 6, false, false, true, kPbxHint}),
                         [](const ::testing::TestParamInfo<ModeRow>& info) { return std::string(info.param.name); });

struct CheckRow {
  int field;  // index among others()
  const wchar_t* value;
  // A refused value must produce exactly this text; an accepted one must produce no box and let OK
  // close the window.
  const wchar_t* message;  // empty: accepted
};

// The row index at the end keeps names unique, which the test framework requires, because a field
// can appear more than once with the same outcome. The row with "Greeter" becomes Field8Accepted8
// and the one with "Greeting" Field8Refused9.
std::string checkName(const ::testing::TestParamInfo<CheckRow>& info) {
  return "Field" + std::to_string(info.param.field) + (info.param.message[0] ? "Refused" : "Accepted") +
         std::to_string(info.index);
}

// The common end of the digit messages, starting with a blank so that a test can put the field's
// name in front. The table below spells its messages out because its rows hold plain character
// pointers.
const std::wstring kDigits = L" field in the Voicemail tab must only contain the digits 0 - 9, '*', ',' and/or '#'.";

class VoiceMailCheckTest : public VoiceMailPageTest, public ::testing::WithParamInterface<CheckRow> {};

TEST_P(VoiceMailCheckTest, EachEntryIsCheckedWithItsOwnMessage) {
  const CheckRow& row = GetParam();
  VoiceMailPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  // One edit is filled and the rest stay as opened, so a box can come from this entry alone. The
  // accepted rows also show that empty entries pass.
  type(*others(*p)[static_cast<size_t>(row.field)], row.value);
  ok();
  const std::wstring message = row.message;
  if (message.empty()) {
    EXPECT_TRUE(takeBoxes().empty());
    EXPECT_EQ(nullptr, window());
  } else {
    EXPECT_EQ(Boxes{message}, takeBoxes());
    EXPECT_NE(nullptr, window()) << "the window stays open";
  }
}

// The rows for the key names sit on both sides of the limit of 7 characters: "Greeter" and
// "Outside" have 7 and pass, "Greeting" and "Outsider" have 8 and are refused. Among the digit
// fields a blank inside the text, a plus sign or a single letter is enough for refusal, while the
// last row shows that a comma and '#' pass in the password.
INSTANTIATE_TEST_SUITE_P(
    Rows, VoiceMailCheckTest,
    ::testing::Values(CheckRow{0, L"12a", L"The Mailbox ID field in the Voicemail tab must only contain the digits "
                                          L"0 - 9, '*', ',' and/or '#'."},
                      CheckRow{1, L"pa55", L"The Password field in the Voicemail tab must only contain the digits 0 - "
                                           L"9, '*', ',' and/or '#'."},
                      CheckRow{2, L"1 2", L"The Play Message field in the Voicemail tab must only contain the digits "
                                          L"0 - 9, '*', ',' and/or '#'."},
                      CheckRow{3, L"x", L"The Delete Message field in the Voicemail tab must only contain the digits "
                                        L"0 - 9, '*', ',' and/or '#'."},
                      CheckRow{4, L"4+", L"The Previous Message field in the Voicemail tab must only contain the "
                                         L"digits 0 - 9, '*', ',' and/or '#'."},
                      CheckRow{5, L"n", L"The Next Message field in the Voicemail tab must only contain the digits 0 "
                                        L"- 9, '*', ',' and/or '#'."},
                      CheckRow{6, L"-", L"The Call Back field in the Voicemail tab must only contain the digits 0 - "
                                        L"9, '*', ',' and/or '#'."},
                      CheckRow{7, L"r", L"The Send Reply Message field in the Voicemail tab must only contain the "
                                        L"digits 0 - 9, '*', ',' and/or '#'."},
                      CheckRow{8, L"Greeter", L""},
                      CheckRow{8, L"Greeting", L"The User Def 1 Key Name field in the Voicemail tab may not contain "
                                               L"more than 7 characters."},
                      CheckRow{9, L"Outside", L""},
                      CheckRow{9, L"Outsider", L"The User Def 2 Key Name field in the Voicemail tab may not contain "
                                               L"more than 7 characters."},
                      CheckRow{10, L"d1", L"The User Def 1 Digits field in the Voicemail tab must only contain the "
                                          L"digits 0 - 9, '*', ',' and/or '#'."},
                      CheckRow{11, L"d2", L"The User Def 2 Digits field in the Voicemail tab must only contain the "
                                          L"digits 0 - 9, '*', ',' and/or '#'."},
                      CheckRow{1, L"12,34#", L""}),
    checkName);

TEST_F(VoiceMailPageTest, OnlyTheFirstFailureIsToldInTheTablesOrder) {
  VoiceMailPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  // Typed in the reverse of the order in which the page checks, so the message cannot come from
  // the edit that was filled first or last.
  type(p->key2Digits_, L"bad");
  type(p->password_, L"bad");
  type(p->mailboxId_, L"bad");
  ok();
  EXPECT_EQ(Boxes{L"The Mailbox ID" + kDigits}, takeBoxes());
  // With the mailbox corrected, the same open window moves on to the password and still does not
  // mention the second key's digits. Only one box is expected again, as takeBoxes() has already
  // removed the earlier one.
  type(p->mailboxId_, L"1234");
  ok();
  EXPECT_EQ(Boxes{L"The Password" + kDigits}, takeBoxes());
}

TEST_F(VoiceMailPageTest, WithoutTheServicesVoiceMailFlagNothingIsCheckedOrStored) {
  // The text typed below would be refused with the feature present; without it OK closes the
  // window and the preference stays empty.
  setPackage(~C::VOICE_MAIL);
  VoiceMailPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  type(p->mailboxId_, L"not digits");
  ok();
  EXPECT_TRUE(takeBoxes().empty());
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ(L"", vm().getMailboxID()) << "without the feature nothing is written";
}

TEST_F(VoiceMailPageTest, WithoutAServicePackageNothingIsChecked) {
  VoiceMailPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  // The package is removed after the page has opened, so OK itself has to cope with finding none:
  // it skips the checks and closes the window without a box.
  VRQ::Data::ProvisioningManager::instance().setServicePackage(nullptr);
  type(p->mailboxId_, L"not digits");
  ok();
  EXPECT_TRUE(takeBoxes().empty());
  EXPECT_EQ(nullptr, window());
}

TEST_F(VoiceMailPageTest, OkStoresTheEntriesTrimmedAndThePasswordAmongTheSecrets) {
  VoiceMailPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  // The digit entries are checked as typed, blanks refused; the number is
  // not checked, a key name only by its length.
  type(p->number_, L" *86 ");
  type(p->mailboxId_, L"4242");
  type(p->password_, L"1234#");
  type(p->sendReply_, L"5");
  // With its blanks this name is exactly 7 characters long, so it passes the length check, and
  // "Greet" is what gets stored.
  type(p->key1Name_, L" Greet ");
  type(p->key1Digits_, L"7,1");
  ok();
  EXPECT_TRUE(takeBoxes().empty());
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ(L"*86", vm().getPhoneNumber());
  EXPECT_EQ(L"4242", vm().getMailboxID());
  // The password comes back in its own string type, so both sides are turned into a std::wstring
  // to be compared and printed.
  EXPECT_EQ(std::wstring(L"1234#"), std::wstring(vm().getPassword().c_str()));
  EXPECT_EQ(L"5", vm().getReplyDigits());
  EXPECT_EQ(L"Greet", vm().getMem1KeyName());
  EXPECT_EQ(L"7,1", vm().getMem1Digits());
  bool secret = false;
  // Looks through all secret values, since their order and number are not part of what is tested;
  // the secrets are narrow strings, hence the narrow literal.
  for (const auto& value : prefs().secretValues()) secret = secret || std::string(value.c_str()) == "1234#";
  EXPECT_TRUE(secret) << "the password is kept as a secret";
  // Repeats the check on the manager handed to the callback, so the number and the password must
  // have been written out and not just held in the running preferences.
  stored([](VRQ::Data::PreferencesManager& disk) {
    EXPECT_EQ(L"*86", disk.getVoiceMailPrefs().getPhoneNumber());
    EXPECT_EQ(std::wstring(L"1234#"), std::wstring(disk.getVoiceMailPrefs().getPassword().c_str()));
  });
}

TEST_F(VoiceMailPageTest, TheStoredValuesFillTheEditsAndAnUntouchedPageStoresNothing) {
  // Stored before the page opens, because opening is what fills the edits.
  vm().setPhoneNumber(L"*86");
  vm().setPassword(VRQ::SelfCleanWString(L"99"));
  vm().setMem2KeyName(L"Home");
  VoiceMailPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(L"*86", VRQ::UI::windowTextOf(p->number_));
  EXPECT_EQ(L"99", VRQ::UI::windowTextOf(p->password_));
  // The style masks the characters on screen; the text itself can still be read by the test, as
  // the line above does.
  EXPECT_NE(0u, p->password_.GetStyle() & ES_PASSWORD) << "typed masked";
  EXPECT_EQ(L"Home", VRQ::UI::windowTextOf(p->key2Name_));
  // Makes the page compare its edits with the stored values at once. Filling the edits from the
  // preferences must not count as a change by the user.
  p->updateDirty();
  EXPECT_FALSE(p->isDirty());
}

TEST_F(VoiceMailPageTest, TheCallViewsVoiceMailKeysDialWhatWasStored) {
  VRQ::Data::NetworkConfig entry;
  entry.proxyAddress = L"10.0.0.1";
  entry.domain = L"example.test";
  prefs().getNetworkPrefs().setNetworkPrefsValues({entry}, 0, {}, false, false);
  VoiceMailPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  type(p->number_, L"*86");
  type(p->sendReply_, L"5");
  type(p->next_, L"6#");
  ok();
  // Created after OK, so it works from the stored preferences and not from the page. The reply key
  // returns what was typed as the send-reply digits, and the next key the digits for the next
  // message.
  VRQ::Controller::CallServices services;
  EXPECT_EQ(L"*86@example.test", services.voiceMailAddress());
  EXPECT_EQ(L"5", services.voiceMailKey(VRQ::Controller::CallServices::KeyReply));
  EXPECT_EQ(L"6#", services.voiceMailKey(VRQ::Controller::CallServices::KeyNext));
}

}  // namespace
}  // namespace voicemailpagetest
