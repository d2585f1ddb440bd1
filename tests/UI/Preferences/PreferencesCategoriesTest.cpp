// The rules that decide which of the skin's categories the preferences
// window lists: one row per rule, the case that leaves a category out and
// the one beside it that keeps it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Texts.h"
#include "UI/Preferences/PreferencesCategories.h"
#include "support/CaptureLogger.h"

namespace prefscategoriestest {
namespace {

using VRQ::UI::CategoryListingInputs;
namespace C = VRQ::UI::PrefsCategory;

constexpr std::uint32_t kAll = 0xffffffffu;
constexpr unsigned kStandardAndVoip = (1u << 0) | (1u << 4);

// The default skin's keys, with the two it leaves out added at the end.
const std::vector<std::wstring> kKeys = {
    C::USER,     C::TELVOX_MODE,    C::CONNECTION, C::NETWORK, C::LDAP,         C::AUDIO_DEVICES, C::AUDIO,
    C::SOUNDS,   C::VIDEO,          C::VOICEMAIL,  C::K700X,   C::FILEEXCHANGE, C::PRESENCE,      C::INSTANTMESSAGING,
    C::DISPLAY,  C::CALLS,          C::SMS,        C::SYSTEM,  C::MISC,         C::USERINTF,      C::THIRDPARTYIM,
    C::MSOFFICE, C::ATTENDED_USERS, C::QUICKDIAL,  C::MEETME,  C::CONFERENCE};

struct Row {
  const char* name;
  int mode;
  bool converged;
  unsigned modes;
  std::uint32_t clearBits;
  bool ldap;
  bool quickDial;
  bool plugins;
  bool secure;
  std::set<std::wstring> emptied;  // pages emptied by their feature controls
  std::set<std::wstring> missing;  // the keys expected left out
};

class CategoriesTest : public ::testing::TestWithParam<Row> {
 protected:
  static void SetUpTestSuite() {
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
  }
};

TEST_P(CategoriesTest, ListsTheSkinsCategoriesTheRulesKeep) {
  const Row& row = GetParam();
  std::set<std::wstring> asked;
  CategoryListingInputs in;
  in.telvoxMode = row.mode;
  in.converged = row.converged;
  in.enabledModes = row.modes;
  in.ldap = row.ldap;
  in.quickDial = row.quickDial;
  in.secureBuild = row.secure;
  in.enabledFeatures = [&] { return kAll & ~row.clearBits; };
  in.hasImPlugins = [&] { return row.plugins; };
  in.pageEmptied = [&](const wchar_t* key) {
    asked.insert(key);
    return row.emptied.count(key) != 0;
  };
  in.pageName = [](const wchar_t* key) { return VRQ::Data::text(key); };
  in.hasPage = [](const std::wstring&) { return true; };

  std::vector<std::wstring> expected;
  for (const std::wstring& key : kKeys)
    if (row.missing.count(key) == 0) expected.push_back(VRQ::Data::text(key));
  EXPECT_EQ(expected, VRQ::UI::listCategories(kKeys, in));
  // The pages are asked to empty themselves only without calls and media.
  if ((row.clearBits & C::CALLS_AND_MEDIA) == 0) {
    EXPECT_TRUE(asked.empty());
  }
}

const std::uint32_t kCalls = C::CALLS_AND_MEDIA;
const std::set<std::wstring> kNone;

INSTANTIATE_TEST_SUITE_P(
    Rules, CategoriesTest,
    ::testing::Values(
        Row{"Everything", 0, false, kStandardAndVoip, 0, true, true, true, false, {}, {}},
        Row{"DuolineConvergedHasNoAudioNorDeskPhone",
            1,
            true,
            kStandardAndVoip,
            0,
            true,
            true,
            true,
            false,
            {},
            {C::AUDIO_DEVICES, C::AUDIO, C::K700X}},
        Row{"RaroConvergedKeepsTheDeskPhoneNotTheAudio",
            6,
            true,
            kStandardAndVoip,
            0,
            true,
            true,
            true,
            false,
            {},
            {C::AUDIO_DEVICES, C::AUDIO}},
        Row{"MobileDuolineConvergedKeepsAudioNotVideo",
            2,
            true,
            kStandardAndVoip,
            0,
            true,
            true,
            true,
            false,
            {},
            {C::VIDEO, C::K700X}},
        Row{"MobileDuolineAloneKeepsVideo", 2, false, kStandardAndVoip, 0, true, true, true, false, {}, {C::K700X}},
        Row{"PbxConvergedHasNoVideoNorDeskPhone",
            3,
            true,
            kStandardAndVoip,
            0,
            true,
            true,
            true,
            false,
            {},
            {C::VIDEO, C::K700X}},
        Row{"PbxAloneHasNoVideo", 3, false, kStandardAndVoip, 0, true, true, true, false, {}, {C::VIDEO}},
        Row{"NoVideoFeature", 0, false, kStandardAndVoip, C::VIDEO_FEATURE, true, true, true, false, {}, {C::VIDEO}},
        Row{"NoCallsKeepsMiscAndUserInterfaceWithControls",
            0,
            false,
            kStandardAndVoip,
            kCalls,
            true,
            true,
            true,
            false,
            {},
            {C::CONNECTION, C::AUDIO, C::VIDEO, C::CALLS}},
        Row{"NoCallsDropsAnEmptiedMiscPage",
            0,
            false,
            kStandardAndVoip,
            kCalls,
            true,
            true,
            true,
            false,
            {C::MISC},
            {C::CONNECTION, C::AUDIO, C::VIDEO, C::CALLS, C::MISC}},
        Row{"NoCallsDropsAnEmptiedUserInterfacePage",
            0,
            false,
            kStandardAndVoip,
            kCalls,
            true,
            true,
            true,
            false,
            {C::USERINTF},
            {C::CONNECTION, C::AUDIO, C::VIDEO, C::CALLS, C::USERINTF}},
        Row{"WithCallsEmptyPagesAreNotAsked",
            0,
            false,
            kStandardAndVoip,
            0,
            true,
            true,
            true,
            false,
            {C::MISC, C::USERINTF},
            {}},
        Row{"NoInstantMessaging",
            0,
            false,
            kStandardAndVoip,
            C::INSTANT_MESSAGING,
            true,
            true,
            true,
            false,
            {},
            {C::INSTANTMESSAGING, C::CONFERENCE}},
        Row{"NoDeskPhoneFeatureNorRaro",
            0,
            false,
            kStandardAndVoip,
            C::DESK_PHONE,
            true,
            true,
            true,
            false,
            {},
            {C::K700X}},
        Row{"NoDeskPhoneFeatureButRaroEnabled",
            0,
            false,
            kStandardAndVoip | (1u << 6),
            C::DESK_PHONE,
            true,
            true,
            true,
            false,
            {},
            {}},
        Row{"NoMeetMe", 0, false, kStandardAndVoip, C::MEET_ME, true, true, true, false, {}, {C::MEETME}},
        Row{"NoVoiceMail", 0, false, kStandardAndVoip, C::VOICE_MAIL, true, true, true, false, {}, {C::VOICEMAIL}},
        Row{"NoAttendedUsers",
            0,
            false,
            kStandardAndVoip,
            C::ATTENDED_USERS_FEATURE,
            true,
            true,
            true,
            false,
            {},
            {C::ATTENDED_USERS}},
        Row{"NoImPlugins", 0, false, kStandardAndVoip, 0, true, true, false, false, {}, {C::THIRDPARTYIM}},
        Row{"NoLdap", 0, false, kStandardAndVoip, 0, false, true, true, false, {}, {C::LDAP}},
        Row{"OneModeBesideRaroHasNoTelvoxPage",
            0,
            false,
            (1u << 0) | (1u << 6),
            0,
            true,
            true,
            true,
            false,
            {},
            {C::TELVOX_MODE}},
        Row{"NoSms", 0, false, kStandardAndVoip, C::SMS_FEATURE, true, true, true, false, {}, {C::SMS}},
        Row{"SecureBuildHasNoOfficePage", 0, false, kStandardAndVoip, 0, true, true, true, true, {}, {C::MSOFFICE}},
        Row{"NoQuickDials", 0, false, kStandardAndVoip, 0, true, false, true, false, {}, {C::QUICKDIAL}}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST(CategoriesWithoutPagesTest, ACategoryWithoutAPageIsLoggedAndLeftOut) {
  VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
  VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
  VRQTest::ScopedCapture capture("ERROR");
  CategoryListingInputs in;
  in.enabledModes = kStandardAndVoip;
  in.ldap = true;
  in.enabledFeatures = [] { return kAll; };
  in.hasImPlugins = [] { return true; };
  in.pageEmptied = [](const wchar_t*) { return false; };
  in.pageName = [](const wchar_t* key) { return VRQ::Data::text(key); };
  in.hasPage = [](const std::wstring& name) { return name != L"Sounds"; };
  EXPECT_EQ((std::vector<std::wstring>{L"Audio", L"Video"}),
            VRQ::UI::listCategories({C::AUDIO, C::SOUNDS, C::VIDEO}, in));
  EXPECT_TRUE(capture.logger().contains("Could not find page in our map!"));
}

}  // namespace
}  // namespace prefscategoriestest
