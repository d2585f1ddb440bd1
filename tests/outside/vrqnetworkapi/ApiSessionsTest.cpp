// Instant messages, web pushes and collaborations as the client API hears
// them, beside the client's own listeners of the same scenario.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ApiRecorder.h"
#include "MessagingClient.h"
#include "Misc/StringUtils.h"
#include "SimulatedNetwork.h"
#include "support/Lines.h"
#include "vrqnetwork/CollabListeners.h"
#include "vrqnetwork/INetwork2.h"

namespace apisessions {
namespace {

using VRQ::ClientAPI::INetwork2;
using VRQTest::ApiRecorder;
using VRQTest::Lines;
using VRQTest::narrow;
using VRQTest::SimulatedNetwork;
using namespace VRQ::Net;

// A collaboration client as the share controller is: it listens on each
// collaboration, gives it back when done, and takes pushes' results.
class CollabClient : public INewCollabListener, public ICollabEventListener, public IIMEventListener {
 public:
  // The network keeps a pointer to this object from here until the destructor clears it, so the
  // network has to outlive the client.
  explicit CollabClient(INetwork& net) : net_(net) { net_.setNewCollabListener(this); }
  // The listener is cleared first, so no new handle is announced while the remaining ones go back.
  // What is left here are collaborations that never reported done and pushes that never got a
  // result.
  ~CollabClient() override {
    net_.setNewCollabListener(nullptr);
    for (CollaborationHandler* h : held) net_.collaborationHandler_Release(h);
    for (InstantMessageHandler* h : pushes) net_.instantMessageHandler_Release(h);
  }
  Lines take() { return std::exchange(lines, {}); }
  void onNewCollaboration(CollaborationHandler* h, const CollabDetails& d) override {
    lines.push_back("new " + std::to_string(d.type) + (d.incoming ? " in " : " out ") +
                    narrow(d.remoteParty.getSipAddress()));
    net_.collaborationHandler_RegisterListener(h, this);
    // Held until onCollaborationDone gives it back; onIncomingFileTransferDone also needs it in
    // the meantime.
    held.push_back(h);
  }
  void onNewWebPush(InstantMessageHandler* h, const CollabDetails& d) override {
    lines.push_back(std::string("push ") + (d.incoming ? "in " : "out ") + narrow(d.data));
    // Only an outgoing push has a result to wait for, so an incoming one is given back at once and
    // an outgoing one is kept until onMessageResult.
    if (d.incoming) {
      net_.instantMessageHandler_Release(h);
    } else {
      net_.instantMessageHandler_RegisterListener(h, this);
      pushes.push_back(h);
    }
  }
  void onMessageResult(const IMResult& r) override {
    lines.push_back("push result " + std::to_string(r.kind));
    // The result is matched to the oldest waiting push, not by any identity. This relies on
    // results arriving in the order of the pushes, and on at least one push waiting.
    net_.instantMessageHandler_Release(pushes.front());
    pushes.erase(pushes.begin());
  }
  void onIMPartyChanged(const RemotePartyInfo&) override {}
  void onCollaborationActivated(std::uint64_t) override { lines.push_back("activated"); }
  void onCollaborationDone(std::uint64_t, DoneCode code) override {
    lines.push_back("done " + std::to_string(code));
    // Every held handle goes back, whichever collaboration ended, so this client suits scenarios
    // with one collaboration at a time. Clearing the list afterwards keeps the destructor from
    // releasing the same handles twice.
    for (CollaborationHandler* h : held) net_.collaborationHandler_Release(h);
    held.clear();
  }
  void onCollaborationPartyChanged(const RemotePartyInfo&) override { lines.push_back("party"); }
  void onNewCollaborationTask(const CollabDetails& d) override {
    lines.push_back("task " + std::to_string(d.type) + (d.incoming ? " in" : " out"));
  }
  void onCollaborationTaskDone(std::uint64_t, DoneCode code) override {
    lines.push_back("task done " + std::to_string(code));
  }
  void onCollaborationTaskProgress(std::uint64_t, int percent) override {
    lines.push_back("progress " + std::to_string(percent));
  }
  void onIncomingFileTransferDone(std::uint64_t id, const std::string&) override {
    lines.push_back("file received");
    // The receipt is given from inside the callback, on the first held collaboration, so one must
    // still be open when a file arrives.
    net_.collaborationHandler_NotifyIncomingFileTransferReceived(held.front(), id, L"");
  }
  void onIncomingClipboardTransferDone(std::uint64_t, const std::string&) override {
    lines.push_back("clipboard received");
  }
  void onIncomingWhiteboardPacket(std::uint64_t, const std::string&) override {}
  void onAppSharingActivated(const RemotePartyInfo&, const AppSharingActivation&) override {}
  void onAppSharingDeactivated() override {}
  void onCollabPluginActivated(const RemotePartyInfo&, const CollabPluginActivation&) override {}
  void onCollabPluginDeactivated() override {}

  Lines lines;
  std::vector<CollaborationHandler*> held;
  std::vector<InstantMessageHandler*> pushes;

 private:
  INetwork& net_;
};

// Alice with Ann (messages, a collaboration script) and Oscar, offline.
std::string scenario(const std::string& collab) {
  // The argument is spliced in unquoted as the value of Ann's "collab" key, so it has to be a
  // complete JSON value. Oscar's result kind of 1 is the number that later ends his "result" and
  // "im result" lines.
  return VRQTest::baseScenario("", R"("messaging": {"resultMs": 100, "parties": [
        {"address": "sip:ann@example.test", "name": "Ann", "replies": ["Hi!"], "replyMs": 500, "collab": )" +
                                       collab + R"(},
        {"address": "sip:oscar@example.test", "name": "Oscar", "online": false,
         "result": {"kind": 1, "reason": "Offline"}}]},)");
}

// Member order matters: the network is built first because both clients take it in their
// initialisers, and it is destroyed last, after they have detached from it.
struct Fixture {
  SimulatedNetwork s;
  VRQTest::MessagingClient im{s.net()};
  CollabClient collab{s.net()};
  ApiRecorder api;

  explicit Fixture(const std::string& collabScript = R"({"answerMs": 0, "taskMs": 0})")
      : s(scenario(collabScript), SimulatedNetwork::Life::Library) {
    s.net().setIMListeners(&im);
    // The instance is reached globally and not owned by the fixture, so the destructor has to take
    // this pointer back before the recorder goes.
    INetwork2::instance().setEventDispatchIF(&api);
    s.signIn(L"alice", L"secret");
    s.advance(2000);  // the sign-in's phases all told
    s.rec().take();
    // The sign-in's own events are another test's.
    api.take();
  }
  // The stop is followed by advance(0), which runs the work already due without moving the clock.
  // Only then are the recorder and the message listener detached, so whatever the stop sets off
  // still finds them alive.
  ~Fixture() {
    s.net().stop(false);
    s.advance(0);
    INetwork2::instance().setEventDispatchIF(nullptr);
    s.net().setIMListeners(nullptr);
  }
};

TEST(ApiSessions, InstantMessagesSentReceivedAndFailed) {
  Fixture f;
  f.s.net().sendIM(L"sip:ann@example.test", L"hello");
  f.s.advance(100);
  EXPECT_EQ(f.im.take(), (Lines{"sent 1 to sip:ann@example.test: hello", "result sip:ann@example.test 0"}));
  EXPECT_EQ(f.api.take(), (Lines{"im to sip:ann@example.test: hello", "im result sip:ann@example.test 0"}));
  // Ann answers: a message received.
  f.s.advance(500);
  EXPECT_EQ(f.im.take(), (Lines{"im from sip:ann@example.test (Ann): Hi!"}));
  EXPECT_EQ(f.api.take(), (Lines{"im from sip:ann@example.test: Hi!"}));

  // Oscar is offline: the message fails.
  f.s.net().sendIM(L"sip:oscar@example.test", L"there?");
  f.s.advance(100);
  EXPECT_EQ(f.im.take(), (Lines{"sent 1 to sip:oscar@example.test: there?", "result sip:oscar@example.test 1"}));
  EXPECT_EQ(f.api.take(), (Lines{"im to sip:oscar@example.test: there?", "im result sip:oscar@example.test 1"}));
}

// Each message's event carries its conversation's SIP message: one dialog
// per party, the one the SIP log shows.
TEST(ApiSessions, AMessageEventCarriesItsConversationsSipMessage) {
  Fixture f;
  f.s.net().sendIM(L"sip:ann@example.test", L"one");
  f.s.advance(100);
  f.s.net().sendIM(L"sip:ann@example.test", L"two");
  // Only 200 ms have passed since the first send, short of Ann's 500 ms reply. The events
  // therefore hold just the two outgoing messages, which the count of two below depends on.
  f.s.advance(100);
  std::vector<std::wstring> callIds;
  for (const auto& e : f.api.events())
    if (auto* im = dynamic_cast<const VRQClientAPI::API__NewIMEvent*>(e.get())) {
      const std::wstring& m = im->sipMessage;
      // A reverse search limited to position 0 can match only at the start, so this tests the
      // prefix without scanning the whole message.
      ASSERT_EQ(m.rfind(L"MESSAGE sip:ann@example.test SIP/2.0\r\n", 0), 0u) << narrow(m);
      const std::size_t at = m.find(L"Call-ID: ");
      ASSERT_NE(at, std::wstring::npos);
      // The piece kept is the whole header line without its line break, name included, so the same
      // text can be searched for in the log below.
      callIds.push_back(m.substr(at, m.find(L"\r\n", at) - at));
    }
  ASSERT_EQ(callIds.size(), 2u);
  EXPECT_EQ(callIds[0], callIds[1]);
  const auto& sip = f.s.rec().sipMessages;
  // Both texts must occur in one logged message; finding them in two different ones would not tie
  // the sequence number to this conversation.
  EXPECT_NE(sip.end(), std::find_if(sip.begin(), sip.end(), [&](const std::string& m) {
              return m.find(narrow(callIds[0])) != std::string::npos && m.find("CSeq: 3 MESSAGE") != std::string::npos;
            }));
}

TEST(ApiSessions, AWebPushAndItsResult) {
  Fixture f;
  f.s.net().sendWebPage(L"sip:ann@example.test", L"https://example.test/page");
  f.s.advance(0);
  EXPECT_EQ(f.collab.take(), (Lines{"push out https://example.test/page", "push result 0"}));
  EXPECT_EQ(f.api.take(), (Lines{"push to sip:ann@example.test: https://example.test/page", "push result 0"}));
  // Oscar takes no pushes: the push service is not there for him.
  f.s.net().sendWebPage(L"sip:oscar@example.test", L"https://example.test/other");
  f.s.advance(0);
  EXPECT_EQ(f.collab.take(), (Lines{"push out https://example.test/other", "push result 8"}));
  // The two sides number this failure differently, 8 for the listener's result kind and 9 for the
  // API's result code, so the lists can't be compared with each other. Success is 0 on both.
  EXPECT_EQ(f.api.take(), (Lines{"push to sip:oscar@example.test: https://example.test/other", "push result 9"}));
}

// The process id keeps test programs running side by side apart, but a second call in the same
// process overwrites the first file. The stream is a temporary, so the bytes are flushed and the
// file closed before the path is returned.
std::string tempFile(const std::string& bytes) {
  const std::string path =
      std::filesystem::temp_directory_path().string() + "/api-collab-" + std::to_string(::getpid()) + ".bin";
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(ApiSessions, ACollaborationWithAFileTaskAndAnIncomingFile) {
  const std::string file = tempFile(std::string(1000, 'a'));
  // The 1000-byte file at 500 bytes per second takes 2 seconds, so the first 3000 ms advance
  // finishes it. The incoming file, set at 5000 ms, falls in the second advance, which ends at
  // 6000 ms.
  Fixture f(R"({"answerMs": 0, "taskMs": 0, "bytesPerSecond": 500, "progressMs": 1000,
               "files": [{"at": 5000, "name": "back.txt", "text": "thanks"}]})");
  // Where received files wait until the client takes them.
  const std::filesystem::path profile = std::filesystem::path(file).replace_extension(".profile");
  std::filesystem::create_directories(profile);
  f.s.net().setProfileCachePath(VRQ::fromUtf8(profile.string()), false);
  f.s.net().startCollaboration(L"sip:ann@example.test", true);
  f.s.advance(0);
  EXPECT_EQ(f.collab.take(), (Lines{"new 5 out sip:ann@example.test", "activated"}));
  EXPECT_EQ(f.api.take(), (Lines{"collab 5 out sip:ann@example.test", "collab activated"}));
  // The API side names a collaboration by dialog identity where the listener side holds a handle.
  // The lookup reads the stored events, so the take just above doesn't affect it.
  VRQClientAPI::API__DialogId id = f.api.lastCollabDialog();
  EXPECT_FALSE(id.callId.empty());
  // The task is started through the API from a second thread. Joining at once means the call has
  // returned before the clock moves, which keeps the order of events fixed; a call that waited on
  // this thread would hang here.
  std::thread([&] {
    INetwork2::instance().collaborationHandler_StartCollabTask(id, VRQClientAPI::CTFileSharing, VRQ::fromUtf8(file));
  }).join();
  f.s.advance(3000);
  const Lines listener = f.collab.take();
  Lines api = f.api.take();
  // Calling front and back on an empty list is undefined, so the test has to stop here if the
  // listener heard nothing.
  ASSERT_FALSE(listener.empty());
  EXPECT_EQ(listener.front(), "task 1 out");
  EXPECT_EQ(listener.back(), "task done 11");
  EXPECT_EQ(api.front(), "task 1 out");
  EXPECT_EQ(api.back(), "task done 11");
  EXPECT_EQ(listener.size(), api.size());
  // The first and last lines are checked above, so with four lines this compares indexes 1 and 2.
  // Writing the bound as i + 1 avoids subtracting from an unsigned size, which would wrap round on
  // an empty list.
  for (std::size_t i = 1; i + 1 < api.size(); ++i) EXPECT_EQ(api[i], listener[i]);  // the progress lines
  f.s.advance(3000);
  EXPECT_EQ(f.collab.take(), (Lines{"task 1 in", "progress 100", "file received"}));
  EXPECT_EQ(f.api.take(), (Lines{"task 1 in", "progress 100", "file received"}));
  // A stop asked for through the API reaches the listener as well, and its done callback gives the
  // handle back.
  INetwork2::instance().collaborationHandler_Stop(id);
  f.s.advance(0);
  EXPECT_EQ(f.collab.take(), (Lines{"done 0"}));
  EXPECT_EQ(f.api.take(), (Lines{"collab done 0"}));
  // Over: its identity names nothing now.
  INetwork2::instance().collaborationHandler_Accept(id);
  f.s.advance(0);
  EXPECT_EQ(f.api.take(), (Lines{"not found"}));
  std::filesystem::remove(file);
  std::filesystem::remove_all(profile);
}

}  // namespace
}  // namespace apisessions
