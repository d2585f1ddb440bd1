// The share controller of a conversation with ann over the simulated
// service: sessions and the tasks queued before them, the end of tasks,
// the end of a session behind an open dialog, trusted parties.
#include <gtest/gtest.h>

#include "Controller/Share/ViewlessShareController.h"
#include "Controller/Context/ClientContext.h"
#include "ShareWorld.h"
#include "vrqdata/Directory.h"
#include "Misc/Runtime.h"

namespace VRQTest {
namespace {

using DoneCode = ShareController::DoneCode;

const char* const kAnswers = R"({"answerMs": 100, "taskMs": 0, "bytesPerSecond": 100, "progressMs": 500})";

TEST(ShareController, FilesGivenBeforeTheSessionStartInOrderOnceItIsActive) {
  ShareWorld w(kAnswers);
  const std::string a = w.folder.write("a.txt", std::string(100, 'a'));
  const std::string b = w.folder.write("b.txt", std::string(50, 'b'));
  w.share->onSendFiles({VRQ::fromUtf8(a), VRQ::fromUtf8(b)});
  EXPECT_EQ(w.share->getCollabState(), ShareController::Starting);
  EXPECT_TRUE(w.share->isCollabAlive());
  w.s.advance(0);
  EXPECT_EQ(w.listener.take(), (Lines{"new Sharing with ann | Pending... | 8"}));
  EXPECT_EQ(w.share->getCollabState(), ShareController::Pending);
  // Each row shows a bar while its file goes, then its end with Open.
  w.s.advance(100);
  w.s.advance(2000);
  EXPECT_EQ(w.listener.take(), (Lines{"changed Sharing with ann | Accepted | 8", "changed Sharing with ann | Accepted | 0",
                                      "new Send " + a + " | Pending... | 8", "new Send " + b + " | Pending... | 8",
                                      "changed Send " + a + " | 50% | 8", "changed Send " + b + " | 100% | 8",
                                      "changed Send " + b + " | Completed | 1", "changed Send " + a + " | 100% | 8",
                                      "changed Send " + a + " | Completed | 1"}));
}

TEST(ShareController, TheEndOfATaskShowsItsDoneCodeAndWhatCanBeDoneNext) {
  const struct {
    int code;
    const char* status;
  } codes[] = {
      {0, "Stopped"},   {1, "Failed"},    {2, "Timed out"}, {3, "Session expired"}, {4, "Cancelled"},
      {5, "Cancelled by sender"}, {6, "Cancelled by receiver"}, {7, "Rejected"}, {8, "Failed"}, {9, "Failed"},
      {10, "Failed"},  {11, "Completed"}, {12, "Failed"}, {13, "Failed"},
  };
  // Type, incoming, and the commands a completed task offers.
  const struct {
    int type;
    bool incoming;
    const wchar_t* data;
    int completedCommands;
  } kinds[] = {
      {TaskEntry::FileTransfer, false, L"/home/a.txt", TaskEntry::Open},
      {TaskEntry::FileTransfer, true, L"a.txt", TaskEntry::Open},
      {TaskEntry::ClipboardTransfer, true, L"13", TaskEntry::Accept},
      {TaskEntry::ClipboardTransfer, false, L"13|/nowhere/VRQCT1", 0},
  };
  ShareWorld w("{}");
  std::uint64_t id = 100;
  for (const auto& kind : kinds) {
    for (const auto& c : codes) {
      SCOPED_TRACE(std::to_string(kind.type) + (kind.incoming ? " in " : " out ") + std::to_string(c.code));
      ShareController::CollabDetails details;
      details.id = ++id;
      details.type = kind.type;
      details.incoming = kind.incoming;
      details.data = kind.data;
      w.share->onNewCollaborationTask(details);
      TaskEntry* entry = w.listener.entries.back();
      w.listener.take();
      w.share->onCollaborationTaskDone(details.id, static_cast<DoneCode>(c.code));
      EXPECT_EQ(u8(entry->getProgressString()), c.status);
      EXPECT_EQ(entry->getProgressType(), TaskEntry::Text);
      EXPECT_EQ(entry->getCommands(), c.code == 11 ? kind.completedCommands : 0);
      // The listeners hear once, with every field already set.
      EXPECT_EQ(w.listener.take().size(), 1u);
    }
  }
  // An id nobody holds changes nothing.
  w.share->onCollaborationTaskDone(1, DoneCode::Completed);
  w.share->onCollaborationTaskProgress(1, 50);
  EXPECT_TRUE(w.listener.take().empty());
}

TEST(ShareController, TheEndOfTheSessionWaitsForTheOpenFileDialog) {
  ShareWorld w(R"({"answerMs": 0, "stopMs": 500})");
  w.share->startCollaboration();
  w.s.advance(0);
  w.listener.take();
  Lines heardInDialog;
  w.services.choose = [&](std::wstring&) {
    w.s.advance(500);  // the party ends the session while the dialog is up
    heardInDialog = w.listener.take();
    return 1;
  };
  w.share->onSendFile();
  EXPECT_EQ(heardInDialog, (Lines{"changed Sharing with ann | Stopped | 0"}));
  EXPECT_EQ(w.services.take(), (Lines{"file dialog All Files (*.*)|*.*||", "abort dialogs"}));
  EXPECT_EQ(w.listener.take(), (Lines{"done 0"}));
  EXPECT_EQ(w.share->getCollabState(), ShareController::Done);
  EXPECT_FALSE(w.share->isCollabAlive());
}

TEST(ShareController, OnlyAContactStoredWithThePartysOwnAddressIsTrusted) {
  using VRQ::Data::Directory;
  const struct {
    const wchar_t* stored;
    bool trusted;
    bool accepted;
  } cases[] = {
      {L"sip:ann@example.test", true, true},
      {L"ann@example.test", true, true},
      {L"sip:ann@example.test", false, false},
      // Look-alikes the directory's forgiving look-up would match.
      {L"sip:ANN@Example.Test", true, false},
      {L"sip:ann@example.test:5060", true, false},
      {L"sip:ann@example.test;transport=tcp", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(u8(c.stored) + (c.trusted ? " trusted" : ""));
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    Directory::Contact contact;
    contact.nickname = L"ann";
    contact.primaryContact = c.stored;
    contact.trusted = c.trusted;
    Directory::instance().addContact(contact);
    ShareWorld w(R"({"offers": [{"at": 100}]})");
    w.s.advance(100);
    EXPECT_EQ(w.services.take(), (Lines{"sound sharing"}));
    const Lines heard = w.listener.take();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "new Sharing with ann | Pending... | 6");
    w.s.advance(0);
    EXPECT_EQ(w.share->getCollabState(), c.accepted ? ShareController::Active : ShareController::Pending);
  }
}

TEST(ShareController, ASecondCollaborationIsRefusedAndItsHandleGivenBack) {
  // The simulated network checks at its end that every handle came back.
  ShareWorld w(R"({"offers": [{"at": 100}, {"at": 200}]})");
  w.s.advance(200);
  EXPECT_EQ(w.listener.take(), (Lines{"new Sharing with ann | Pending... | 6"}));
  w.share->performAction(w.listener.entries.front()->getId(), TaskEntry::Accept);
  w.s.advance(0);
  EXPECT_EQ(w.share->getCollabState(), ShareController::Active);
  w.share->stopCollaboration();
  w.s.advance(0);
  EXPECT_EQ(w.share->getCollabState(), ShareController::Done);
}

TEST(ShareController, APreemptionWaitsForTheSessionToEnd) {
  struct Waiting : VRQ::Controller::IPreemptionHandler {
    int told = 0;
    void onPreempted() override { ++told; }
  } first, second;
  ShareWorld w(kAnswers);
  EXPECT_FALSE(w.share->setPreemptionHandler(&first));  // nothing to give up
  w.share->startCollaboration();
  w.s.advance(100);
  EXPECT_TRUE(w.share->setPreemptionHandler(&first));
  EXPECT_FALSE(w.share->setPreemptionHandler(&second));
  w.share->stopCollaboration();
  EXPECT_EQ(first.told, 0);
  w.s.advance(0);
  EXPECT_EQ(first.told, 1);
  EXPECT_EQ(second.told, 0);
}

TEST(ViewlessShareController, TakesTheCollaborationsPartyAndGoesWhenItIsDone) {
  struct Tracked : VRQ::Controller::ViewlessShareController {
    bool* gone;
    explicit Tracked(bool* g) : ViewlessShareController(VRQ::Controller::ClientContext::current()), gone(g) {}
    ~Tracked() override { *gone = true; }
  };
  ShareWorld w(R"({"offers": [{"at": 100}]})");
  w.share.reset();
  bool gone = false;
  auto* viewless = new Tracked(&gone);
  w.routing.target = viewless;
  viewless->collabEventHandlers_.add(&w.listener);
  w.s.advance(100);
  EXPECT_EQ(u8(viewless->getRemotePartyInfo().getSipAddress()), "sip:ann@example.test");
  EXPECT_EQ(viewless->getCollabState(), ShareController::Pending);
  EXPECT_FALSE(gone);
  ASSERT_EQ(w.listener.entries.size(), 1u);
  viewless->performAction(w.listener.entries.front()->getId(), TaskEntry::Reject);
  w.s.advance(0);
  EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace VRQTest
