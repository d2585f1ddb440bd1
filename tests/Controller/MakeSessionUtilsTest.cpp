// The checks that come before any session is started, and the hand-over to
// the installed session starter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Controller/BuddyListServices.h"
#include "Controller/MakeSessionUtils.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqnetwork/ServicePackage.h"

using VRQ::FullSipAddress;
using VRQ::Controller::MakeSessionUtils;

namespace {

class RecordingStarter : public MakeSessionUtils::ISessionStarter {
 public:
  int placeCall(const MakeSessionUtils::PhoneCallRequest& request) override {
    calls.push_back(request);
    return 0;
  }
  void startInstantMessage(const std::wstring& address) override { lines.push_back(L"im " + address); }
  void startBroadcastInstantMessage(const std::vector<std::wstring>& addresses) override {
    std::wstring line = L"broadcast";
    for (const std::wstring& a : addresses) line += L" " + a;
    lines.push_back(line);
  }
  void startCollaboration(MakeSessionUtils::CollaborationKind kind, const std::wstring& address) override {
    lines.push_back(L"collab " + std::to_wstring(kind) + L" " + address);
  }
  std::vector<MakeSessionUtils::PhoneCallRequest> calls;
  std::vector<std::wstring> lines;
};

class MakeSessionUtilsTest : public testing::Test {
 protected:
  void SetUp() override {
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
    MakeSessionUtils::setSessionStarter(&starter_);
  }
  void TearDown() override {
    MakeSessionUtils::setSessionStarter(nullptr);
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Disconnected);
    VRQ::Data::IMPluginManager::instance().removeManagedScheme(L"aim");
  }
  int call(const std::wstring& address, const VRQ::Net::MlppResourcePriority& priority = {}) {
    return MakeSessionUtils::makePhoneCall(FullSipAddress(address), L"", false, 1, L"", nullptr, priority, 0,
                                           MakeSessionUtils::Mobile);
  }

  RecordingStarter starter_;
};

}  // namespace

TEST_F(MakeSessionUtilsTest, ACallIsCheckedBeforeItIsPlaced) {
  VRQ::Data::IMPluginManager::instance().addManagedScheme(L"aim");
  EXPECT_EQ(MakeSessionUtils::InvalidAddress, call(L""));
  EXPECT_EQ(MakeSessionUtils::InvalidAddress, call(L"nobody"));
  EXPECT_EQ(MakeSessionUtils::HandledByIMPlugin, call(L"aim:ann"));
  EXPECT_TRUE(starter_.calls.empty());

  VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Disconnected);
  EXPECT_EQ(MakeSessionUtils::NotConnected, call(L"sip:ann@example.com"));
  EXPECT_EQ(MakeSessionUtils::NotConnected, call(L"nobody"));
  EXPECT_TRUE(starter_.calls.empty());
}

TEST_F(MakeSessionUtilsTest, APlacedCallCarriesTheRequestToTheStarter) {
  EXPECT_EQ(MakeSessionUtils::CallPlaced, call(L"555 12-34", VRQ::Net::MlppResourcePriority("dsn", 2)));
  ASSERT_EQ(1u, starter_.calls.size());
  EXPECT_EQ(L"5551234", starter_.calls[0].address);
  EXPECT_EQ(2, starter_.calls[0].priorityValue);
  EXPECT_EQ("dsn", starter_.calls[0].priorityDomain);
  EXPECT_EQ(1, starter_.calls[0].flag);
  EXPECT_EQ(MakeSessionUtils::Mobile, starter_.calls[0].destination);

  EXPECT_EQ(MakeSessionUtils::CallPlaced, call(L"ann@example.com"));
  EXPECT_EQ(L"sip:ann@example.com", starter_.calls[1].address);
  EXPECT_EQ(-1, starter_.calls[1].priorityValue);

  MakeSessionUtils::setSessionStarter(nullptr);
  EXPECT_EQ(MakeSessionUtils::NoSessionStarter, call(L"ann@example.com"));
}

TEST_F(MakeSessionUtilsTest, MessagesAndCollaborationsReachTheStarterOnlyWhenOneIsInstalled) {
  MakeSessionUtils::makeInstantMessage(FullSipAddress(L"sip:ann@example.com"));
  MakeSessionUtils::transferFile(L"sip:ann@example.com");
  MakeSessionUtils::sendWebPage(L"sip:ann@example.com");
  MakeSessionUtils::shareWhiteBoard(L"sip:ann@example.com");
  MakeSessionUtils::transferClipboard(L"sip:ann@example.com");
  MakeSessionUtils::setSessionStarter(nullptr);
  MakeSessionUtils::makeInstantMessage(FullSipAddress(L"sip:ann@example.com"));
  MakeSessionUtils::transferFile(L"sip:ann@example.com");
  const std::vector<std::wstring> expected{L"im sip:ann@example.com", L"collab 0 sip:ann@example.com",
                                           L"collab 1 sip:ann@example.com", L"collab 2 sip:ann@example.com",
                                           L"collab 3 sip:ann@example.com"};
  EXPECT_EQ(expected, starter_.lines);
}

namespace {

// The broadcast window as the view manager would make it.
class BroadcastViews : public VRQ::Controller::BuddyListServices {
 public:
  std::vector<std::wstring> lines;
  unsigned long createView(unsigned long viewId, void* data) override {
    std::wstring line = L"create " + std::to_wstring(viewId);
    for (const std::wstring& a : *static_cast<std::vector<std::wstring>*>(data)) line += L" " + a;
    lines.push_back(line);
    return 15001;
  }
  void showView(unsigned long viewId, int state) override {
    lines.push_back(L"show " + std::to_wstring(viewId) + L" " + std::to_wstring(state));
  }
};

}  // namespace

TEST_F(MakeSessionUtilsTest, ABroadcastOpensItsOwnWindowWithTheValidAddressesOnlyWhileConnected) {
  BroadcastViews views;
  VRQ::Controller::BuddyListServices::setInstance(&views);
  EXPECT_FALSE(MakeSessionUtils::makeBroadcastInstantMessage({L"sip:b@x", L"", L"a@x"}));
  EXPECT_EQ(views.lines, (std::vector<std::wstring>{L"create 5305 sip:b@x sip:a@x", L"show 15001 0"}));
  EXPECT_TRUE(starter_.lines.empty());

  views.lines.clear();
  VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Disconnected);
  EXPECT_TRUE(MakeSessionUtils::makeBroadcastInstantMessage({L"sip:b@x"}));
  EXPECT_TRUE(views.lines.empty());
  VRQ::Controller::BuddyListServices::setInstance(nullptr);
}
