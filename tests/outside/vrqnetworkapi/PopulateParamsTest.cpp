// The service package's feature records, read from a scenario and copied
// into the client API's records.

#include <gtest/gtest.h>

#include "Misc/StringUtils.h"
#include "SimulatedNetwork.h"
#include "vrqnetwork/PopulateParams.h"
#include "vrqnetwork/Scenario.h"

namespace populateparams {
namespace {

using VRQ::Net::Scenario;
using VRQ::Net::ScenarioError;
using namespace VRQClientAPI;
using namespace VRQ::ClientAPI;

// Every field takes a value unlike its default (and unlike its neighbours').
const char* kPackage = R"("servicePackage": {
  "adHoc": {"maxPorts": 6},
  "presence": {"autoPresence": true, "autoPresenceOTP": true, "enhancedAuthorizationNotSet": true,
               "enhancedAuthorization": true, "autoPresenceInactiveTimer": 11, "buddiesPerClient": 12,
               "buddiesPerUser": 13},
  "presencePrefs": {"autoPresence": true, "autoPresenceOTP": false, "enhancedAuthorizationNotSet": true,
                    "enhancedAuthorization": false, "autoPresenceInactiveTimer": 21, "buddiesPerClient": 22,
                    "buddiesPerUser": 23},
  "simRingParams": {"simRingMode": true, "convergedMode": true, "enabled": true},
  "video": {"videoUseH263Codec": true},
  "qos": {"qosSig": 24, "qosAudio": 46, "qosVideo": 34, "qos8021p": 5},
  "accessLevel": 2,
  "addressBook": {"maxEntries": 500},
  "callPark": {"autoRetrieveParkedCalls": true, "autoRetrieveTimer": 90},
  "clid": {"namePrivacy": true, "mediaPrivacy": true},
  "clidPrefs": {"namePrivacy": false, "mediaPrivacy": true},
  "collab": {"haveSendFile": true, "haveTransferClipboard": true, "haveSendWebPage": true, "haveShareWhiteboard": true},
  "allowedClients": {"haveSoftphone": false, "havePellinet": true, "havePellinetSIP": true, "haveMOC": true},
  "serverUrl": "https://provisioning.example.test/ü",
  "meetMe": {"numbers": "+15550100", "accessCode": "4711", "chairPin": "9876", "webCollabUrl": "https://meet.example.test/"},
  "defaultPackage": true, "voice": false, "haveVideo": true, "videoBandwidthLimit": 384
})";

// Puts the given "servicePackage" member into the base scenario, parses the whole text and returns
// the package of the first user. The shared pointer keeps the package alive after the local
// Scenario is gone. A ScenarioError from the parser passes through to the caller, which the test
// of wrong records relies on.
std::shared_ptr<VRQ::Net::ServicePackage> packageOf(const std::string& package) {
  Scenario s = Scenario::parse(VRQTest::baseScenario(package), "test.json");
  // at(0) throws if the scenario has no users, so a broken base scenario can't turn into a read
  // past the end.
  return s.users.at(0).servicePackage;
}

// One comparison of the big table. Both sides are widened to long long so that flags, numbers and
// enumerators fit the same row: a flag that is set compares as 1, a cleared one as 0.
struct Row {
  const char* field;
  long long actual;
  long long expected;
};

// Follows each value from the JSON text through the parsed package into the API record. Two pairs
// of records share a populate function, presence with presencePrefs and clid with clidPrefs, so
// their inputs differ on purpose. The inactive timer, for example, is 11 in one and 21 in the
// other, and a getter that returned the wrong record of the pair would show up in the rows.
TEST(PopulateParams, EveryFieldOfEveryRecordReachesItsApiRecord) {
  auto pack = packageOf(kPackage);
  // An assertion that ends the test, since the lines below dereference the pointer.
  ASSERT_NE(pack, nullptr);
  API__AdhocParams adHoc;
  API__PresenceParams presence, presencePrefs;
  API__SimRingParams simRing;
  API__VideoParams video;
  API__QoSParams qos;
  API__AccessRestrictParams access;
  API__AddrBookParams addressBook;
  API__CallParkParams callPark;
  API__CLIDParams clid, clidPrefs;
  API__CollabParams collab;
  API__AllowedClientsParams allowed;
  populateAdhocParams(adHoc, pack->getAdHocParams());
  populatePresenceParams(presence, pack->getPresenceParams());
  populatePresenceParams(presencePrefs, pack->getPresencePrefs());
  populateSimRingParams(simRing, pack->getSimRingParams());
  populateVideoParams(video, pack->getVideoParams());
  populateQoSParams(qos, pack->getQoSParams());
  populateAccessRestrictParams(access, pack->getAccessRestrictParams());
  populateAddressBookParams(addressBook, pack->getAddressBookParams());
  populateCallParkParams(callPark, pack->getCallParkParams());
  populateCLIDParams(clid, pack->getCLIDParams());
  populateCLIDParams(clidPrefs, pack->getCLIDPrefs());
  populateCollabParams(collab, pack->getCollabParams());
  populateAllowedClientsParams(allowed, pack->getAllowedClientsParams());
  // The expected column repeats the numbers in kPackage by hand, so a field added there needs a
  // row here to be checked. Most flags expect 1. The zeros matter as well: haveSoftphone is true
  // when a package doesn't name it, so only a 0 shows that the scenario's false was read. Access
  // level 2 is the one value compared by its API name, RestrictedAccess.
  const Row rows[] = {
      {"adHocParams.maxPorts", adHoc.maxPorts, 6},
      {"presenceParams.autoPresence", presence.autoPresence, 1},
      {"presenceParams.autoPresenceOTP", presence.autoPresenceOTP, 1},
      {"presenceParams.enhancedAuthorizationNotSet", presence.enhancedAuthorizationNotSet, 1},
      {"presenceParams.enhancedAuthorization", presence.enhancedAuthorization, 1},
      {"presenceParams.autoPresenceInactiveTimer", presence.autoPresenceInactiveTimer, 11},
      {"presenceParams.buddiesPerClient", presence.buddiesPerClient, 12},
      {"presenceParams.buddiesPerUser", presence.buddiesPerUser, 13},
      {"presencePrefs.autoPresence", presencePrefs.autoPresence, 1},
      {"presencePrefs.autoPresenceOTP", presencePrefs.autoPresenceOTP, 0},
      {"presencePrefs.enhancedAuthorizationNotSet", presencePrefs.enhancedAuthorizationNotSet, 1},
      {"presencePrefs.enhancedAuthorization", presencePrefs.enhancedAuthorization, 0},
      {"presencePrefs.autoPresenceInactiveTimer", presencePrefs.autoPresenceInactiveTimer, 21},
      {"presencePrefs.buddiesPerClient", presencePrefs.buddiesPerClient, 22},
      {"presencePrefs.buddiesPerUser", presencePrefs.buddiesPerUser, 23},
      {"simRingParams.simRingMode", simRing.simRingMode, 1},
      {"simRingParams.convergedMode", simRing.convergedMode, 1},
      {"simRingParams.enabled", simRing.enabled, 1},
      {"videoParams.videoUseH263Codec", video.videoUseH263Codec, 1},
      {"qosParams.qosSig", qos.qosSig, 24},
      {"qosParams.qosAudio", qos.qosAudio, 46},
      {"qosParams.qosVideo", qos.qosVideo, 34},
      {"qosParams.qos8021p", qos.qos8021p, 5},
      {"accessRestrictParams.accessLevel", access.accessLevel, RestrictedAccess},
      {"addrBookParams.maxEntries", addressBook.maxEntries, 500},
      {"callParkParams.autoRetrieveParkedCalls", callPark.autoRetrieveParkedCalls, 1},
      {"callParkParams.autoRetrieveTimer", callPark.autoRetrieveTimer, 90},
      {"CLIDParams.namePrivacy", clid.namePrivacy, 1},
      {"CLIDParams.mediaPrivacy", clid.mediaPrivacy, 1},
      {"CLIDPrefs.namePrivacy", clidPrefs.namePrivacy, 0},
      {"CLIDPrefs.mediaPrivacy", clidPrefs.mediaPrivacy, 1},
      {"collabParams.haveSendFile", collab.haveSendFile, 1},
      {"collabParams.haveTransferClipboard", collab.haveTransferClipboard, 1},
      {"collabParams.haveSendWebPage", collab.haveSendWebPage, 1},
      {"collabParams.haveShareWhiteboard", collab.haveShareWhiteboard, 1},
      {"allowedClientsParams.haveSoftphone", allowed.haveSoftphone, 0},
      {"allowedClientsParams.havePellinet", allowed.havePellinet, 1},
      {"allowedClientsParams.havePellinetSIP", allowed.havePellinetSIP, 1},
      {"allowedClientsParams.haveMOC", allowed.haveMOC, 1},
  };
  // EXPECT lets the loop go on after a mismatch, so one run reports every wrong field, each by its
  // name.
  for (const Row& r : rows) EXPECT_EQ(r.actual, r.expected) << r.field;
  // The texts and flags the package holds beside its records.
  EXPECT_EQ(VRQ::fromUtf8(pack->getServerUrl()), L"https://provisioning.example.test/\u00fc");
  // The meetMe texts come back as wide strings already, unlike the server URL above, which the
  // package holds as UTF-8 and the test converts first.
  EXPECT_EQ(pack->getConferenceNumbers(), L"+15550100");
  EXPECT_EQ(pack->getMeetMeAccessCode(), L"4711");
  EXPECT_EQ(pack->getMeetMeChairPin(), L"9876");
  EXPECT_EQ(pack->getMeetMeWebCollabUrl(), L"https://meet.example.test/");
  EXPECT_TRUE(pack->isDefaultServicePackage());
  // Voice is allowed by default, so false can only come from the scenario. Video works the other
  // way round: its default is false with a bandwidth limit of 0, so true and 384 show that both
  // were read.
  EXPECT_FALSE(pack->getHaveVoice());
  EXPECT_TRUE(pack->getHaveVideo());
  EXPECT_EQ(pack->getVideoBandwidthLimit(), 384);
}

// A package that names none of the records leaves them at their defaults:
// voice allowed, this client allowed, nothing else.
TEST(PopulateParams, APackageWithoutRecordsGivesTheDefaults) {
  // The package has to be present for the pointer to be set, so it names one member that belongs
  // to none of the records.
  auto pack = packageOf(R"("servicePackage": {"enabledFeatures": "0x00803000"})");
  ASSERT_NE(pack, nullptr);
  API__AllowedClientsParams allowed;
  populateAllowedClientsParams(allowed, pack->getAllowedClientsParams());
  // The populate function must copy the package's default of true. The other defaults are read
  // straight from the package.
  EXPECT_TRUE(allowed.haveSoftphone);
  EXPECT_TRUE(pack->getHaveVoice());
  EXPECT_FALSE(pack->getHaveVideo());
  EXPECT_EQ(pack->getVideoBandwidthLimit(), 0);
  // A record that the scenario leaves out can still be read: the getter returns one with zero
  // ports, and callers need no check for a missing record.
  EXPECT_EQ(pack->getAdHocParams().maxPorts, 0);
}

// Each case breaks the package in a different way: a text where a number belongs, a key the record
// doesn't know, a number outside the accepted levels, and a flag where a whole record belongs.
// Unknown keys are therefore errors and are not skipped, so a misspelt name in a scenario can't
// silently leave a default in place.
TEST(PopulateParams, AWrongRecordIsReportedWithItsPath) {
  // The second text is the path expected in the message. It starts with /users/0 because packageOf
  // puts the package under the first user, and it ends at the faulty key, or at the record itself
  // when that has the wrong type.
  const std::pair<const char*, const char*> cases[] = {
      {R"("servicePackage": {"qos": {"qosSig": "high"}})", "/users/0/servicePackage/qos/qosSig"},
      {R"("servicePackage": {"clid": {"hidden": true}})", "/users/0/servicePackage/clid/hidden"},
      {R"("servicePackage": {"accessLevel": 7})", "/users/0/servicePackage/accessLevel"},
      {R"("servicePackage": {"presence": true})", "/users/0/servicePackage/presence"},
  };
  for (const auto& c : cases) {
    try {
      packageOf(c.first);
      // Reached only if parsing succeeded. It records the failure with the offending text and lets
      // the remaining cases run.
      ADD_FAILURE() << c.first;
    } catch (const ScenarioError& e) {
      // Only the path is looked for, anywhere in the message, so the wording around it can change
      // without breaking the test.
      EXPECT_NE(std::string(e.what()).find(c.second), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace populateparams
