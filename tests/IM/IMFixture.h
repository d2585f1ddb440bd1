#pragma once
// A conversation over the simulated service on the manual clock: alice signed
// in, the parties of the test's script, the rest of the client recorded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Controller/IM/IMServices.h"
#include "Controller/IM/InstantMessageController.h"
#include "Controller/IM/SessionInterfaces.h"
#include "Controller/IM/ViewlessInstantMessageController.h"
#include "RecordingServices.h"
#include "SimulatedNetwork.h"
#include "support/IdleCallListener.h"
#include "support/Lines.h"
#include "support/ScratchFolder.h"
#include "vrqdata/ProfileDatabase.h"
#include "vrqdata/ServicePackage.h"
#include "vrqnetwork/RemotePartyInfo.h"
#include "support/ClientState.h"

namespace VRQTest {

using VRQ::Controller::InstantMessageController;

// The outside of the controllers: the simulated network, the features, the
// sound, plug-ins, the spell checker and the openers, recorded as lines.
class RecordingIMServices : public VRQ::Controller::IMServices {
 public:
  explicit RecordingIMServices(VRQ::Net::INetwork& net) : net_(net) {}
  Lines lines;
  std::uint32_t features = VRQ::Data::ServicePackage::TypingIndication;
  bool soundAlert = true;
  bool pluginContact = false;
  std::wstring pluginAddress;  // one contact an IM plug-in serves
  bool spellReady = true;
  bool validWords = true;  // what the spell checker says of every word
  std::vector<std::wstring> suggestions;
  std::string historyDir;  // empty: no private folder
  bool opens = true;
  // The first session matching a party: null none, else that object.
  const void* matchingSession = nullptr;

  VRQ::Net::INetwork& network() override { return net_; }
  std::uint32_t getEnabledFeatures() override { return features; }
  bool soundAlertOn() override { return soundAlert; }
  const void* firstMatchingSession(const VRQ::Net::RemotePartyInfo&) override { return matchingSession; }
  void playIncomingIMSound() override { lines.push_back("sound"); }
  bool pluginManagesContact(const std::wstring& address) override {
    return pluginContact || address == pluginAddress;
  }
  bool pluginSendIM(const std::wstring& address, const std::wstring& html) override;
  bool spellCheckInitialized() override { return spellReady; }
  std::uint32_t startSpellCheckSession() override { return 7; }
  void stopSpellCheckSession(std::uint32_t session) override;
  bool isWordValid(std::uint32_t session, const std::wstring& word) override;
  void ignoreWord(std::uint32_t session, const std::wstring& word) override;
  std::vector<std::wstring> getSuggestions(const std::wstring&) override { return suggestions; }
  void savePrefs() override { lines.push_back("save prefs"); }
  std::wstring logsPath() override { return L"/logs/"; }
  std::wstring historyFolder() override;
  bool displayURL(const std::wstring& url) override;
  bool displayFTP(const std::wstring& location) override;
  void sendEmail(const std::wstring& address) override;
  bool openHistoryFile(const std::wstring& path) override;
  Lines take();

 private:
  VRQ::Net::INetwork& net_;
};

// The session of the conversation.
class FakeSession : public VRQ::Controller::ISessionListener {
 public:
  VRQ::Net::RemotePartyInfo party;
  bool callAlive = false;
  bool hasCall = false;
  Lines lines;
  InstantMessageController* im = nullptr;
  bool deactivateOnUpdate = false;

  VRQ::Net::RemotePartyInfo getRemotePartyInfo() override { return party; }
  VRQ::Controller::INewCallListener* getNewCallListener() override {
    call.alive = callAlive;
    return hasCall ? &call : nullptr;
  }
  VRQ::Controller::IActivatedIMHandler* getActivatedIMHandler() override { return nullptr; }
  VRQ::Controller::INewInstantMessageHandler* getNewInstantMessageHandler() override { return nullptr; }
  VRQ::Controller::IActivatedCollabHandler* getActivatedCollabHandler() override { return nullptr; }
  VRQ::Controller::INewCollabHandler* getNewCollabHandler() override { return nullptr; }
  void updateRemotePartyInfo(const VRQ::Net::RemotePartyInfo& p) override;
  void updateCurrentPartyInfo() override {}
  void stopSession(bool) override { lines.push_back("stop"); }

 private:
  VRQTest::IdleCallListener call;
};

// What the view and the session controller hear.
class Listeners : public InstantMessageController::IInstantMessageView,
                  public InstantMessageController::INewMessageHandler,
                  public InstantMessageController::INewUnmodifiedMessageHandler,
                  public InstantMessageController::IIMEventHandler {
 public:
  Lines lines;
  std::wstring styleSheet = L"<head><style>.in{color:red}</style></head>";
  void onRefreshMessages(const std::wstring& html) override;
  void onMessageSent() override { lines.push_back("view sent"); }
  const std::wstring& getStyleSheetHtml() override { return styleSheet; }
  void onIsComposingChange(const int& composing) override;
  void onNewMessage(const std::wstring& html, bool incoming) override;
  void onNewUnmodifiedMessage(const std::wstring& text) override;
  void onNewIMSession(bool incoming) override;
  void onIMSessionDone(const VRQ::Net::IIMEventListener::IMResult& result) override;
  void onTimeStampChange(bool on) override;
  void onCanCloseIMSession() override { lines.push_back("can close"); }
  Lines take();
};


// The session routing as far as these tests need it: every exchange to the
// conversation, or to the view-less controller when there is one.
class Routing : public VRQ::Net::INewMessageListener {
 public:
  InstantMessageController* im = nullptr;
  VRQ::Controller::ViewlessInstantMessageController* viewless = nullptr;
  int sentAs = IMDetails::Sent;  // the type a sent message is handed on with
  void onIM(VRQ::Net::InstantMessageHandler* handler, const IMDetails& details) override;
};

VRQ::Net::RemotePartyInfo party(const std::wstring& address, const std::wstring& name = std::wstring());
std::string messagingScenario(const std::string& messaging);

class IMTest : public ::testing::Test {
 protected:
  explicit IMTest(const std::string& messaging = R"({"parties": [{"address": "sip:ann@example.test", "name": "Ann"}]})");
  ~IMTest() override;

  // Signs alice in and makes the conversation with ann.
  void SetUp() override;
  void makeController(const VRQ::Net::RemotePartyInfo& remote);
  // Sends what was typed, in the default colour.
  void type(const std::wstring& text);

  ScratchFolder folder;
  VRQ::Data::ProfileDatabase database;
  SimulatedNetwork s;
  RecordingIMServices services;
  VRQ::samples::RecordingServices boxes;
  FakeSession session;
  Routing routing;
  Listeners view;
  std::unique_ptr<InstantMessageController> im;
  ClientState client_;
};

}  // namespace VRQTest
