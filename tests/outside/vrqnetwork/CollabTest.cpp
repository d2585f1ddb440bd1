// Collaborations over the simulated service, on the manual clock: sessions
// answered by the parties' scripts, files and clipboard data both ways,
// web pushes, whiteboard lines, application sharing and plug-ins. The
// network's destructor checks that every handle came back.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "MessagingClient.h"
#include "Misc/StringUtils.h"
#include "SimulatedNetwork.h"
#include "vrqnetwork/CollabListeners.h"
#include "vrqnetwork/Scenario.h"
#include "vrqnetwork/SimulatedCollab.h"

#include "support/Lines.h"

namespace collabtest {
namespace {

using namespace VRQ::Net;
using VRQTest::baseScenario;
using VRQTest::narrow;
using VRQTest::SimulatedNetwork;
using VRQTest::signedIn;
using VRQTest::Lines;

// A client as the share controller uses the library: it listens on every
// collaboration it is given, releases it when it is done, takes received
// pushes at once and waits for the results of its own.
class CollabClient : public INewCollabListener, public ICollabEventListener, public IIMEventListener {
 public:
  // One object listens both for new collaborations and, once registered on a handle, for that
  // session's events. It must be declared after the SimulatedNetwork, so that it is destroyed
  // first and gives its handles back while the network still exists.
  explicit CollabClient(INetwork& net) : net_(net) { net_.setNewCollabListener(this); }
  ~CollabClient() override {
    net_.setNewCollabListener(nullptr);
    // Covers sessions still open when a test ends and pushes whose result has not come. Handles
    // released earlier have left both vectors, so none is released twice.
    for (CollaborationHandler* h : held) net_.collaborationHandler_Release(h);
    for (InstantMessageHandler* h : pushes) net_.instantMessageHandler_Release(h);
  }
  // Hands over the lines and leaves the log empty, so each expectation covers just the time since
  // the previous take() and an empty result means that nothing happened in between.
  Lines take() { return std::exchange(lines, {}); }

  // The log shows the bare type number: 5 for a plain session, 6 for application sharing, 7 for a
  // plug-in. Registering here, before returning, is what lets the later "activated" and "done"
  // lines reach this client.
  void onNewCollaboration(CollaborationHandler* h, const CollabDetails& d) override {
    lines.push_back("new " + std::to_string(d.type) + (d.incoming ? " in " : " out ") +
                    narrow(d.remoteParty.getSipAddress()));
    net_.collaborationHandler_RegisterListener(h, this);
    held.push_back(h);
    handler = h;
  }
  // The two directions own their handle differently. An incoming push is accepted and released on
  // the spot, while one of the user's own stays in pushes until onMessageResult, because its
  // result is still to come.
  void onNewWebPush(InstantMessageHandler* h, const CollabDetails& d) override {
    lines.push_back(std::string("push ") + (d.incoming ? "in " : "out ") + narrow(d.data));
    if (d.incoming) {
      net_.instantMessageHandler_Accept(h);
      net_.instantMessageHandler_Release(h);
    } else {
      net_.instantMessageHandler_RegisterListener(h, this);
      pushes.push_back(h);
    }
  }
  void onMessageResult(const IMResult& r) override {
    lines.push_back("push result " + std::to_string(r.kind));
    // The result is matched with the oldest push still held, so this relies on results arriving in
    // the order the pushes were sent, and on at least one push being held.
    net_.instantMessageHandler_Release(pushes.front());
    pushes.erase(pushes.begin());
  }
  void onIMPartyChanged(const RemotePartyInfo&) override {}

  void onCollaborationActivated(std::uint64_t) override { lines.push_back("activated"); }
  // The end of a session releases every held handle and nulls handler, so a test must not use
  // client.handler after a "done" line without checking it. Clearing held keeps the destructor
  // from releasing the same handles again. Tests hold one session at a time, which is why no id is
  // compared here.
  void onCollaborationDone(std::uint64_t, DoneCode code) override {
    lines.push_back("done " + std::to_string(code));
    for (CollaborationHandler* h : held) net_.collaborationHandler_Release(h);
    held.clear();
    handler = nullptr;
  }
  void onCollaborationPartyChanged(const RemotePartyInfo&) override { lines.push_back("party"); }
  void onNewCollaborationTask(const CollabDetails& d) override {
    lines.push_back("task " + std::to_string(d.type) + (d.incoming ? " in " : " out ") + narrow(d.data));
    // Kept for the calls that need to name a task, such as StopCollabTask. A later task overwrites
    // it, whichever side started it.
    lastTask = d.id;
  }
  void onCollaborationTaskDone(std::uint64_t, DoneCode code) override {
    lines.push_back("task done " + std::to_string(code));
  }
  void onCollaborationTaskProgress(std::uint64_t, int percent) override {
    lines.push_back("progress " + std::to_string(percent));
  }
  void onIncomingFileTransferDone(std::uint64_t id, const std::string& path) override {
    lines.push_back("file received");
    received = path;
    // The id has to be handed back with NotifyIncomingFileTransferReceived, so it is kept beside
    // the path.
    receivedId = id;
  }
  void onIncomingClipboardTransferDone(std::uint64_t id, const std::string& path) override {
    lines.push_back("clipboard received");
    // Shares its fields with file transfers: received and receivedId describe the latest arrival
    // of either kind.
    received = path;
    receivedId = id;
  }
  void onIncomingWhiteboardPacket(std::uint64_t, const std::string& line) override { lines.push_back("wb " + line); }
  void onAppSharingActivated(const RemotePartyInfo&, const AppSharingActivation& a) override {
    lines.push_back(std::string("sharing ") + (a.sharingSide ? "sharer " : "watcher ") + a.address + ":" +
                    std::to_string(a.port) + " " + std::to_string(a.display));
  }
  void onAppSharingDeactivated() override { lines.push_back("sharing off"); }
  void onCollabPluginActivated(const RemotePartyInfo&, const CollabPluginActivation& a) override {
    lines.push_back("plugin " + a.text + " " + a.firstAddress + " " + std::to_string(a.firstNumber));
    // Keeps the pointer itself and copies nothing, so a test can compare it with the address of
    // its own table.
    plugin = a.functions;
  }
  void onCollabPluginDeactivated() override { lines.push_back("plugin off"); }

  Lines lines;
  CollaborationHandler* handler = nullptr;
  std::vector<CollaborationHandler*> held;
  std::vector<InstantMessageHandler*> pushes;
  std::uint64_t lastTask = 0;
  std::uint64_t receivedId = 0;
  std::string received;
  CollabPluginFunctions* plugin = nullptr;

 private:
  INetwork& net_;
};

// Splices the argument, as raw JSON text, into the scenario as the "collab" value of Ann, the sole
// messaging party. It must therefore be one complete JSON object: "{}" gives "collab": {}}]}, with
// the trailing comma that lets baseScenario's next member follow.
std::string withAnn(const std::string& collab) {
  return baseScenario("", R"("messaging": {"parties": [{"address": "sip:ann@example.test", "name": "Ann", "collab": )" +
                              collab + "}]},");
}

// A folder of this test's own, removed afterwards.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    // mkdtemp writes the chosen name over the X characters, so the pattern has to be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/collabtest-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::string file(const std::string& name, const std::string& bytes) const {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before its path is returned. Binary mode keeps them exactly as given, which the tests that
    // count bytes depend on.
    std::ofstream(path / name, std::ios::binary) << bytes;
    return (path / name).string();
  }
};

// The expected lines are the whole session's. The first one comes as soon as the user starts it,
// the others exactly waitMs later.
struct AnswerCase {
  const char* script;
  long long waitMs;
  Lines expected;
};

TEST(Collaboration, ThePartyAnswersTheUsersSessionAsItsScriptSays) {
  const AnswerCase cases[] = {
      {R"({"answer": "accept", "answerMs": 500})", 500, {"new 5 out sip:ann@example.test", "activated"}},
      {R"({"answer": "reject", "answerMs": 500})", 500, {"new 5 out sip:ann@example.test", "done 7"}},
      {R"({"answer": "none", "timeoutMs": 3000})", 3000, {"new 5 out sip:ann@example.test", "done 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    SimulatedNetwork s(withAnn(c.script));
    CollabClient client(s.net());
    signedIn(s);
    s.net().startCollaboration(L"sip:ann@example.test", false);
    // Stopping one millisecond short and then taking the last one pins the moment down. With
    // answerMs 500, the log holds just the "new" line at 499 and the answer has come at 500.
    s.advance(c.waitMs - 1);
    EXPECT_EQ(client.take(), (Lines{"new 5 out sip:ann@example.test"}));
    s.advance(1);
    EXPECT_EQ(client.take(), Lines(c.expected.begin() + 1, c.expected.end()));
    // After a rejection or a timeout the "done" callback has already nulled the handler, so just
    // the accepted session is left to stop. The advance(0) that follows lets its "done" run while
    // the client is still there to release the handle.
    if (client.handler != nullptr) s.net().collaborationHandler_Stop(client.handler);
    s.advance(0);
  }
}

// Bob has no entry among the parties, whereas Ann's empty script would do. The refusal needs no
// time to pass: code 10 comes with advance(0), after the "new" line, so the client still gets a
// handle and has to release it.
TEST(Collaboration, APartyWithoutAScriptTakesNoSession) {
  SimulatedNetwork s(withAnn("{}"));
  CollabClient client(s.net());
  signedIn(s);
  s.net().startCollaboration(L"sip:bob@example.test", false);
  s.advance(0);
  EXPECT_EQ(client.take(), (Lines{"new 5 out sip:bob@example.test", "done 10"}));
}

TEST(Collaboration, EitherSideStopsTheSession) {
  {
    // With "answer" left out the party accepts, so a script needs just the delay.
    SimulatedNetwork s(withAnn(R"({"answerMs": 100})"));
    CollabClient client(s.net());
    signedIn(s);
    s.net().startCollaboration(L"sip:ann@example.test", false);
    s.advance(100);
    s.net().collaborationHandler_Stop(client.handler);
    s.advance(0);
    EXPECT_EQ(client.take(), (Lines{"new 5 out sip:ann@example.test", "activated", "done 0"}));
  }
  {
    SimulatedNetwork s(withAnn(R"({"answerMs": 100, "stopMs": 2000})"));
    CollabClient client(s.net());
    signedIn(s);
    s.net().startCollaboration(L"sip:ann@example.test", false);
    // stopMs runs from the activation, not from the start of the call: 100 + 2000 = 2100, so
    // nothing may have ended at 2099.
    s.advance(2099);
    EXPECT_EQ(client.take(), (Lines{"new 5 out sip:ann@example.test", "activated"}));
    s.advance(1);
    EXPECT_EQ(client.take(), (Lines{"done 0"}));
  }
}

TEST(Collaboration, AnOfferTheUserRejectsOrWithdrawsEndsWithItsCode) {
  // The code given to Reject decides the one reported back: RejectedByUser comes out as 7 and
  // Withdrawn as 4.
  const std::pair<int, const char*> cases[] = {{Collab::RejectedByUser, "done 7"}, {Collab::Withdrawn, "done 4"}};
  for (const auto& c : cases) {
    SimulatedNetwork s(withAnn(R"({"offers": [{"at": 100}]})"));
    CollabClient client(s.net());
    signedIn(s);
    s.advance(100);
    EXPECT_EQ(client.take(), (Lines{"new 5 in sip:ann@example.test"}));
    s.net().collaborationHandler_Reject(client.handler, c.first);
    s.advance(0);
    EXPECT_EQ(client.take(), (Lines{c.second}));
  }
}

TEST(Collaboration, TwoFilesGoWithProgressAndComplete) {
  TempFolder folder;
  const std::string a = folder.file("a.bin", std::string(250, 'a'));
  const std::string b = folder.file("b|c.bin", std::string(100, 'b'));
  // These numbers set the steps: 200 bytes per second reported every 500 ms is 100 bytes a step.
  // The 250 bytes of the first file thus read 40, 80 and 100 percent, the last step being capped
  // at the end of the file.
  SimulatedNetwork s(withAnn(R"({"answerMs": 0, "taskMs": 50, "bytesPerSecond": 200, "progressMs": 500})"));
  CollabClient client(s.net());
  signedIn(s);
  s.net().startCollaboration(L"sip:ann@example.test", false);
  s.advance(0);
  client.take();
  s.net().collaborationHandler_StartCollabTask(client.handler, Collab::FileTransfer, VRQ::fromUtf8(a));
  // The first step is counted at the moment the party takes the task, 50 ms after the start, so
  // "progress 40" is already there. The other two need 2 x 500 ms, which is the 1000 below.
  s.advance(50);
  EXPECT_EQ(client.take(), (Lines{"task 1 out " + a, "progress 40"}));
  s.advance(1000);
  EXPECT_EQ(client.take(), (Lines{"progress 80", "progress 100", "task done 11"}));
  // The second file goes over the same session. Its 100 bytes fit one step, so it is complete at
  // once, and the bar in its name has to come through as part of the path.
  s.net().collaborationHandler_StartCollabTask(client.handler, Collab::FileTransfer, VRQ::fromUtf8(b));
  s.advance(50);
  EXPECT_EQ(client.take(), (Lines{"task 1 out " + b, "progress 100", "task done 11"}));
  // A file that is not there fails.
  s.net().collaborationHandler_StartCollabTask(client.handler, Collab::FileTransfer, L"/nonexistent/x");
  // The task is still announced to the client and fails after the usual 50 ms, with code 1 and no
  // progress line.
  s.advance(50);
  EXPECT_EQ(client.take(), (Lines{"task 1 out /nonexistent/x", "task done 1"}));
}

TEST(Collaboration, EveryDoneCodeOfAFileTransferReachesTheClient) {
  TempFolder folder;
  const std::string a = folder.file("a.bin", std::string(1000, 'a'));
  // Covers the whole range a script may ask for. 13 is the first value refused, as the faulty
  // script cases at the end show.
  for (int code = 0; code <= 12; ++code) {
    SCOPED_TRACE(code);
    SimulatedNetwork s(
        withAnn(R"({"answerMs": 0, "taskMs": 0, "bytesPerSecond": 200, "progressMs": 500, "fileResult": )" +
                std::to_string(code) + "}"));
    CollabClient client(s.net());
    signedIn(s);
    s.net().startCollaboration(L"sip:ann@example.test", false);
    s.advance(0);
    s.net().collaborationHandler_StartCollabTask(client.handler, Collab::FileTransfer, VRQ::fromUtf8(a));
    // 1000 bytes at 100 a step take ten steps, the first at 0 ms and the last at 4500, so 5000 is
    // enough even for the code that needs the whole file sent. Just the last line is compared,
    // which leaves the number of progress lines open.
    s.advance(5000);
    Lines lines = client.take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "task done " + std::to_string(code));
  }
}

TEST(Collaboration, TheUserStopsAFileOrThePartyRejectsIt) {
  TempFolder folder;
  const std::string a = folder.file("a.bin", std::string(1000, 'a'));
  SimulatedNetwork s(withAnn(R"({"answerMs": 0, "taskMs": 0, "bytesPerSecond": 200, "progressMs": 500})"));
  CollabClient client(s.net());
  signedIn(s);
  s.net().startCollaboration(L"sip:ann@example.test", false);
  s.advance(0);
  s.net().collaborationHandler_StartCollabTask(client.handler, Collab::FileTransfer, VRQ::fromUtf8(a));
  s.advance(0);
  client.take();
  // Stopped after the first step, with 900 bytes still to go. The 2000 ms that follow would bring
  // four more progress lines if the stop left the transfer running; a lone "task done 4" shows
  // that it does not.
  s.net().collaborationHandler_StopCollabTask(client.handler, Collab::FileTransfer, true, client.lastTask);
  s.advance(2000);
  EXPECT_EQ(client.take(), (Lines{"task done 4"}));

  // A party that rejects tasks still accepts the session. The file is announced, then refused
  // after taskMs with code 7 and without progress.
  SimulatedNetwork r(withAnn(R"({"answerMs": 0, "taskMs": 10, "tasks": "reject"})"));
  CollabClient other(r.net());
  signedIn(r);
  r.net().startCollaboration(L"sip:ann@example.test", false);
  r.advance(0);
  r.net().collaborationHandler_StartCollabTask(other.handler, Collab::FileTransfer, VRQ::fromUtf8(a));
  r.advance(10);
  EXPECT_EQ(other.take(), (Lines{"new 5 out sip:ann@example.test", "activated", "task 1 out " + a, "task done 7"}));
}

// The name is what the party claims its file is called, including names that would lead out of the
// folder if they were used as a path.
struct ReceiveCase {
  const char* name;
  bool stored;  // the client reports it stored, or not taken
};

TEST(Collaboration, AReceivedFileLiesInAPrivateFolderUntilTheClientTookIt) {
  const ReceiveCase cases[] = {{"../x", true}, {"a|b", false}, {"/etc/x", true}, {"tab\there", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder profile;
    // JSON allows no raw tab inside a string, so that name goes in escaped. After parsing it is
    // the real character again, which is what the "task 1 in" line is compared with.
    SimulatedNetwork s(withAnn(std::string(R"({"answerMs": 0, "bytesPerSecond": 1000, "progressMs": 100,
        "files": [{"at": 100, "name": ")") +
                               (std::string(c.name) == "tab\there" ? "tab\\there" : c.name) +
                               R"(", "text": "hello world"}]})"));
    CollabClient client(s.net());
    s.net().setProfileCachePath(VRQ::fromUtf8(profile.path.string()), false);
    signedIn(s);
    s.net().startCollaboration(L"sip:ann@example.test", false);
    // The file comes 100 ms after the activation, which is immediate here. At 1000 bytes per
    // second and 100 ms a step, its 11 bytes fit the first step, hence the single "progress 100".
    s.advance(100);
    EXPECT_EQ(client.take(), (Lines{"new 5 out sip:ann@example.test", "activated", std::string("task 1 in ") + c.name,
                                    "progress 100", "file received"}));
    // Under the profile, in a folder only the user can enter, with the bytes sent.
    const std::filesystem::path path(client.received);
    // Exactly one folder lies between the profile and the file. For "../x" or "/etc/x" this fails
    // if the sent name is joined to the path as it stands.
    EXPECT_EQ(path.parent_path().parent_path(), profile.path);
    struct stat st {};
    ASSERT_EQ(stat(path.parent_path().c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "hello world");
    const std::string target = c.stored ? (profile.path / "kept.txt").string() : "";
    // The copy has to be made before the notification, because that removes the received file
    // whether or not the client stored it.
    if (c.stored) std::filesystem::copy_file(path, target);
    s.net().collaborationHandler_NotifyIncomingFileTransferReceived(client.handler, client.receivedId,
                                                                    VRQ::fromUtf8(target));
    s.advance(0);
    EXPECT_FALSE(std::filesystem::exists(path));
    // The service must drop its own record as well as the file on disk.
    EXPECT_TRUE(s.service().simulatedCollab().heldFiles().empty());
    s.net().collaborationHandler_Stop(client.handler);
    s.advance(0);
  }
}

TEST(CollabScenario, ALoadedScenarioKnowsTheFolderItsPartiesFilesLieIn) {
  TempFolder folder;
  // The named note.txt is not created, so loading must succeed without it; the file is needed when
  // the party sends it. A scenario loaded from disk takes its own directory as the folder in which
  // "from" is looked up.
  folder.file("demo.json", withAnn(R"({"files": [{"name": "note.txt", "from": "note.txt"}]})"));
  Scenario loaded = Scenario::load(VRQ::fromUtf8((folder.path / "demo.json").string()));
  EXPECT_EQ(narrow(loaded.folder), folder.path.string());
}

// The profile's cache folder need not exist yet: the client names it
// without making it.
TEST(Collaboration, ClipboardDataArrivesAndIsRemovedWithTheSession) {
  TempFolder profile;
  SimulatedNetwork s(
      withAnn(R"({"answerMs": 0, "files": [{"at": 10, "format": "CF_UNICODETEXT", "text": "copied"}]})"));
  CollabClient client(s.net());
  s.net().setProfileCachePath(VRQ::fromUtf8((profile.path / "Cache").string()), false);
  signedIn(s);
  s.net().startCollaboration(L"sip:ann@example.test", false);
  s.advance(10);
  // A clipboard transfer is task type 2 and carries its format where a file carries its name.
  EXPECT_EQ(client.take(), (Lines{"new 5 out sip:ann@example.test", "activated", "task 2 in CF_UNICODETEXT",
                                  "progress 100", "clipboard received"}));
  EXPECT_TRUE(std::filesystem::exists(client.received));
  const std::string path = client.received;
  // The client has not reported the data as taken, so it is the end of the session that removes
  // it.
  s.net().collaborationHandler_Stop(client.handler);
  s.advance(0);
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Answering data follows the user's first completed file, once, never the
// activation alone.
TEST(Collaboration, AnsweringClipboardDataFollowsTheUsersFirstCompletedFile) {
  TempFolder profile;
  const std::string file = (profile.path / "sent.txt").string();
  std::ofstream(file) << "1234";
  SimulatedNetwork s(withAnn(R"({"answerMs": 0, "taskMs": 0, "files": [{"at": 50, "format": "CF_UNICODETEXT",
                                                                          "text": "back", "answering": true}]})"));
  CollabClient client(s.net());
  s.net().setProfileCachePath(VRQ::fromUtf8(profile.path.string()), false);
  signedIn(s);
  s.net().startCollaboration(L"sip:ann@example.test", false);
  // Long past the 50 ms of the script, which shows that an answering entry does not count from the
  // activation as an ordinary one does.
  s.advance(1000);
  EXPECT_EQ(client.take(), (Lines{"new 5 out sip:ann@example.test", "activated"}));
  // Both rounds send the same file. The first brings the clipboard data exactly 50 ms after the
  // file is complete, quiet at 49; the second must bring nothing, because the answer is used up.
  for (int round = 0; round < 2; ++round) {
    s.net().collaborationHandler_StartCollabTask(client.handler, Collab::FileTransfer, VRQ::fromUtf8(file));
    s.advance(49);
    EXPECT_EQ(client.take(), (Lines{"task 1 out " + file, "progress 100", "task done 11"}));
    s.advance(1);
    EXPECT_EQ(client.take(), round == 0 ? (Lines{"task 2 in CF_UNICODETEXT", "progress 100", "clipboard received"})
                                        : Lines{});
  }
}

TEST(Collaboration, APartySendsAFileBesideTheScenarioOrFailsWithoutIt) {
  TempFolder profile;
  TempFolder scenarioFolder;
  scenarioFolder.file("note.txt", "from a file");
  // The second argument names the folder in which "from" is looked up, since a scenario given as
  // text has none of its own. Both times count from the activation, so the file that exists comes
  // at 10 and the missing one at 20.
  SimulatedNetwork s(withAnn(R"({"answerMs": 0, "files": [{"at": 10, "name": "note.txt", "from": "note.txt"},
                                                         {"at": 20, "name": "gone.txt", "from": "gone.txt"}]})"),
                     VRQ::fromUtf8(scenarioFolder.path.string()));
  CollabClient client(s.net());
  s.net().setProfileCachePath(VRQ::fromUtf8(profile.path.string()), false);
  signedIn(s);
  s.net().startCollaboration(L"sip:ann@example.test", false);
  s.advance(10);
  EXPECT_EQ(client.take(), (Lines{"new 5 out sip:ann@example.test", "activated", "task 1 in note.txt", "progress 100",
                                  "file received"}));
  std::ifstream in(client.received);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "from a file");
  s.advance(10);
  // The missing file is announced before it fails, so the client sees a task that ends with code 1
  // and no progress.
  EXPECT_EQ(client.take(), (Lines{"task 1 in gone.txt", "task done 1"}));
}

TEST(Collaboration, WithoutAProfileCacheAReceivedFileFails) {
  // Unlike in the tests above, setProfileCachePath is not called, so the received bytes have
  // nowhere to go and the task ends with code 1.
  SimulatedNetwork s(withAnn(R"({"answerMs": 0, "files": [{"at": 10, "name": "x", "text": "y"}]})"));
  CollabClient client(s.net());
  signedIn(s);
  s.net().startCollaboration(L"sip:ann@example.test", false);
  s.advance(10);
  Lines lines = client.take();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "task done 1");
}

TEST(Collaboration, WebPushesGoWithTheirResultAndArrive) {
  SimulatedNetwork s(withAnn(R"({"taskMs": 50, "pushes": [{"at": 500, "url": "http://example.test/page"}]})"));
  CollabClient client(s.net());
  signedIn(s);
  s.net().sendWebPage(L"sip:ann@example.test", L"http://example.test/mine");
  s.advance(50);
  EXPECT_EQ(client.take(), (Lines{"push out http://example.test/mine", "push result 0"}));
  // seen() is the party's side of the exchange: what reached it, with the kind and the address in
  // front.
  EXPECT_EQ(s.service().simulatedCollab().seen(),
            (std::vector<std::string>{"push sip:ann@example.test http://example.test/mine"}));
  s.net().sendWebPage(L"sip:bob@example.test", L"http://example.test/mine");
  // 50 + 450 reaches the 500 ms of Ann's own push. On the way Bob, who has no script, yields
  // result 8 after the same 50 ms.
  s.advance(450);
  EXPECT_EQ(client.take(),
            (Lines{"push out http://example.test/mine", "push result 8", "push in http://example.test/page"}));
}

// An answering push follows each page the user pushes, never the sign-in
// alone, and none follows a push the party did not take.
TEST(Collaboration, AnAnsweringPushFollowsEachPageTheUserPushes) {
  SimulatedNetwork s(withAnn(
      R"({"taskMs": 50, "pushes": [{"at": 300, "url": "http://example.test/back", "answering": true}]})"));
  CollabClient client(s.net());
  signedIn(s);
  s.advance(1000);
  EXPECT_EQ(client.take(), Lines{});
  // Here the answer repeats, unlike the answering clipboard data, which comes once. Its 300 ms run
  // from the sending of the page and not from the result at 50: nothing at 299, the push at 300.
  for (int round = 0; round < 2; ++round) {
    s.net().sendWebPage(L"sip:ann@example.test", L"http://example.test/mine");
    s.advance(299);
    EXPECT_EQ(client.take(), (Lines{"push out http://example.test/mine", "push result 0"}));
    s.advance(1);
    EXPECT_EQ(client.take(), Lines{"push in http://example.test/back"});
  }
  // With "at" 0 an answer would be due immediately, so a whole second without one shows that the
  // refused push started nothing.
  SimulatedNetwork refusing(withAnn(
      R"({"pushResult": 8, "pushes": [{"at": 0, "url": "http://example.test/back", "answering": true}]})"));
  CollabClient other(refusing.net());
  signedIn(refusing);
  refusing.net().sendWebPage(L"sip:ann@example.test", L"http://example.test/mine");
  refusing.advance(1000);
  EXPECT_EQ(other.take(), (Lines{"push out http://example.test/mine", "push result 8"}));
}

TEST(Collaboration, WhiteboardLinesGoBothWaysInOrder) {
  SimulatedNetwork s(withAnn(R"({"answerMs": 0, "taskMs": 0, "drawMs": 300, "draws": ["line 1", "line 2"]})"));
  CollabClient client(s.net());
  signedIn(s);
  s.net().startCollaboration(L"sip:ann@example.test", false);
  s.advance(0);
  s.net().collaborationHandler_StartCollabTask(client.handler, Collab::Whiteboard, L"");
  s.advance(0);
  client.take();
  // The three lines leave at the same clock reading, so their order in seen() below comes from the
  // order of the calls. They bring the two scripted drawings once, both at 300 ms and in the
  // script's order.
  s.net().collaborationHandler_SendWhiteboardData(client.handler, "mine 1");
  s.net().collaborationHandler_SendWhiteboardData(client.handler, "mine 2");
  s.net().collaborationHandler_SendWhiteboardData(client.handler, "mine 3");
  s.advance(299);
  EXPECT_EQ(client.take(), Lines{});
  s.advance(1);
  EXPECT_EQ(client.take(), (Lines{"wb line 1", "wb line 2"}));
  EXPECT_EQ(s.service().simulatedCollab().seen(),
            (std::vector<std::string>{"sip:ann@example.test mine 1", "sip:ann@example.test mine 2",
                                      "sip:ann@example.test mine 3"}));
  // Closing takes two calls, the stop and then the client's own word that the task is done.
  // Together they give a single "task done 0".
  s.net().collaborationHandler_StopCollabTask(client.handler, Collab::Whiteboard, true, client.lastTask);
  s.advance(0);
  s.net().collaborationHandler_CollabTaskDone(client.handler, Collab::Whiteboard, client.lastTask);
  s.advance(0);
  EXPECT_EQ(client.take(), (Lines{"task done 0"}));
}

TEST(Collaboration, ApplicationSharingOnEachSide) {
  SimulatedNetwork s(withAnn(R"({"answerMs": 100, "sharingPort": 5901, "sharingDisplay": 2,
                                 "offers": [{"at": 1000, "kind": "appSharing"}]})"));
  CollabClient client(s.net());
  signedIn(s);
  // The side that starts the sharing is the sharer, and the side that accepts an offer is the
  // watcher. Both get the same port and display from the script.
  s.net().startAppSharing(L"sip:ann@example.test");
  s.advance(100);
  EXPECT_EQ(client.take(), (Lines{"new 6 out sip:ann@example.test", "activated", "sharing sharer 127.0.0.1:5901 2"}));
  s.net().collaborationHandler_Stop(client.handler);
  s.advance(0);
  EXPECT_EQ(client.take(), (Lines{"sharing off", "done 0"}));
  // The offer's 1000 ms count from the sign-in, of which 100 have passed. The first session has to
  // be over by then, because the client keeps just one current handler.
  s.advance(900);
  EXPECT_EQ(client.take(), (Lines{"new 6 in sip:ann@example.test"}));
  // This second session is left open on purpose of the test's end: the client's destructor gives
  // its handle back.
  s.net().collaborationHandler_Accept(client.handler);
  s.advance(0);
  EXPECT_EQ(client.take(), (Lines{"activated", "sharing watcher 127.0.0.1:5901 2"}));
}

// The table holds plain function pointers, which cannot capture anything, so the call leaves its
// mark in a variable outside the test.
bool opened = false;
// An assignment, not a comparison: it records the call and returns true.
bool openPlugin(CollabPluginSessionInfo*, CollaborationHandler*, const wchar_t*) { return opened = true; }

TEST(Collaboration, APlugInCollaborationHandsOverTheTestsTable) {
  // Declared before the network because only its address is handed over, so it has to outlive the
  // service and the client that point to it.
  CollabPluginFunctions table;
  table.openSession = &openPlugin;
  SimulatedNetwork s(withAnn(R"({"offers": [{"at": 100, "kind": "plugin", "text": "Board"}], "stopMs": 500})"));
  s.service().simulatedCollab().setPluginFunctions(&table);
  CollabClient client(s.net());
  signedIn(s);
  s.advance(100);
  s.net().collaborationHandler_Accept(client.handler);
  s.advance(0);
  EXPECT_EQ(client.take(), (Lines{"new 7 in sip:ann@example.test", "activated", "plugin Board 127.0.0.1 5900"}));
  // An assertion and not an expectation, because the next line calls through the pointer. Equal
  // addresses show that the client got this very table.
  ASSERT_EQ(client.plugin, &table);
  EXPECT_TRUE(client.plugin->openSession(nullptr, nullptr, L""));
  EXPECT_TRUE(opened);
  // stopMs counts from the acceptance. The plug-in is switched off before the session reports its
  // end.
  s.advance(500);
  EXPECT_EQ(client.take(), (Lines{"plugin off", "done 0"}));
}

TEST(Collaboration, ASignOutEndsTheSessionAndGivesItsHandleBack) {
  SimulatedNetwork s(withAnn(R"({"answerMs": 0})"));
  CollabClient client(s.net());
  signedIn(s);
  s.net().startCollaboration(L"sip:ann@example.test", false);
  s.advance(0);
  // Nobody stops the session here. The sign-out alone must bring "done 3", and that callback is
  // where the client releases the handle.
  s.net().unregister(IConnectivityHandler::Manual);
  s.advance(0);
  EXPECT_EQ(client.take(), (Lines{"new 5 out sip:ann@example.test", "activated", "done 3"}));
}

TEST(DemoCollab, AnaAcceptsSendsTheAgendaAndDrawsAfterTheUser) {
  std::ifstream in(QUENBY_RESOURCES_DIR "/scenarios/demo.json");
  nlohmann::json demo = nlohmann::json::parse(in);
  // The demo's incoming call rings in the middle of this; it is the calls'
  // tests' business, not this one's.
  if (demo.contains("calls")) demo["calls"].erase("incoming");
  TempFolder profile;
  SimulatedNetwork s(demo.dump());
  CollabClient client(s.net());
  s.net().setProfileCachePath(VRQ::fromUtf8(profile.path.string()), false);
  s.signIn(L"demo", L"demo1234", "sip.demo.quenby.test", L"demo.quenby.test");
  s.advance(5000);
  ASSERT_TRUE(s.service().isRegistered());
  // Drops what the sign-in brought, so the next expectation holds just the session.
  client.take();
  s.net().startCollaboration(L"sip:ana.ribeiro@demo.quenby.test", false);
  s.advance(2000);
  EXPECT_EQ(client.take(), (Lines{"new 5 out sip:ana.ribeiro@demo.quenby.test", "activated"}));
  s.net().collaborationHandler_StartCollabTask(client.handler, Collab::Whiteboard, L"");
  s.advance(0);
  s.net().collaborationHandler_SendWhiteboardData(client.handler, "<Line name=\"comm_final#1\"/>");
  // The file and the drawing come from the demo's own script, so the checks below search the lines
  // and do not fix their order or exact times.
  s.advance(4000);
  const Lines lines = client.take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "task 1 in agenda.txt"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "file received"), lines.end());
  ASSERT_FALSE(client.received.empty());
  std::ifstream agenda(client.received);
  std::string first;
  std::getline(agenda, first);
  EXPECT_EQ(first, "Spring release");
  // rfind with position 0 tests for a prefix. The count must be exactly one, so a drawing sent
  // twice fails as well as a missing one.
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("wb <Line ", 0) == 0; }), 1);
  // The client has not reported the agenda as taken, so the stop is what removes it.
  s.net().collaborationHandler_Stop(client.handler);
  s.advance(0);
  EXPECT_FALSE(std::filesystem::exists(client.received));
}

// The fault is the tail of a JSON path: the message has to lead to the very entry, such as the
// "from" of file 0.
struct FaultCase {
  const char* collab;
  const char* fault;
};

TEST(CollabScenario, AFaultyScriptIsRefusedWithItsPlace) {
  // The rules behind the cases: "from" is a bare file name without any folder, a file needs some
  // content beside its name, results end at 12, and unknown words and members are refused instead
  // of ignored.
  const FaultCase cases[] = {
      {R"({"files": [{"name": "x", "from": "../secret"}]})", "/collab/files/0/from"},
      {R"({"files": [{"name": "x", "from": "sub/secret"}]})", "/collab/files/0/from"},
      {R"({"files": [{"name": "x"}]})", "/collab/files/0"},
      {R"({"answer": "maybe"})", "/collab/answer"},
      {R"({"offers": [{"kind": "game"}]})", "/collab/offers/0/kind"},
      {R"({"fileResult": 13})", "/collab/fileResult"},
      {R"({"colour": 1})", "/collab/colour"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.collab);
    try {
      Scenario::parse(withAnn(c.collab), "t.json");
      // Reached just when parse did not throw, so a script that is wrongly accepted fails the
      // test.
      ADD_FAILURE() << "accepted";
    } catch (const ScenarioError& e) {
      // Searched for as a part of the message, because the path starts further up, at the
      // messaging parties that withAnn wraps around the script.
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("t.json:"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace collabtest
