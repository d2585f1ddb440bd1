// The call dock controller's contact search of the new-call box and its
// call pickup: group sessions kept in line with the offered calls, ad-hoc
// requests one at a time, given up when the service never answers.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Calls/CallController.h"
#include "Controller/Calls/CallDockController.h"
#include "Controller/SessionRouting/SessionListener.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "RecordingServices.h"
#include "support/ClientState.h"
#include "support/ManualActionQueue.h"
#include "support/ManualTimerClock.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/SessionLog.h"
#include "vrqmisc/KeswinIni.h"

namespace {

using VRQ::Controller::CallController;
using VRQ::Controller::CallDockController;
using VRQ::Data::CallPickupEntry;
using VRQ::Data::CallPickupManager;
using VRQ::Data::Directory;
using VRQ::samples::Lines;
using VRQ::samples::RecordingServices;

std::string u8(const std::wstring& text) { return VRQ::toUtf8(text); }

struct SearchView : CallDockController::ICallDockView {
  Lines lines;
  void onNewCall() override {}
  void refreshControls() override {}
  void refreshControlsAvailability() override {}
  void onContactsUpdated(const std::vector<Directory::ContactList>& contacts) override {
    std::string line = "contacts";
    for (const auto& list : contacts) {
      line += " [";
      for (const auto& contact : list) line += " " + u8(contact.primaryContact);
      line += " ]";
    }
    lines.push_back(line);
  }
  void onGroupPickupCallInfoUpdated() override {}
  void onDirectedPickupCallInfoUpdated(const std::vector<CallPickupEntry>& entries, const std::wstring& target) override {
    lines.push_back("directed " + u8(target) + " " + std::to_string(entries.size()));
  }
  void onTargetedPickupCallInfoUpdated(const std::vector<CallPickupEntry>& entries, const std::wstring& target) override {
    lines.push_back("targeted " + u8(target) + " " + std::to_string(entries.size()));
  }
};

// A pickup session: its call controller says whether it is still an offer.
class PickupCall : public CallController {
 public:
  explicit PickupCall(bool pickup) : CallController(nullptr, nullptr) { callInfo_.pickupCall = pickup; }
  void setPickup(bool pickup) { callInfo_.pickupCall = pickup; }
};

class DockWorld : public testing::Test {
 protected:
  void SetUp() override {
    VRQ::setMainActionQueue(&mainQueue);
    client_.context.use(services);
    CallPickupManager& manager = CallPickupManager::instance();
    manager.initInstance();
    manager.setRequestSender([this](const std::wstring& target, bool directed) {
      requests.push_back(std::string(directed ? "directed " : "targeted ") + u8(target));
      return true;
    });
    controller = std::make_unique<CallDockController>(VRQ::Controller::ClientData::ofRun(), VRQ::Controller::ClientContext::current());
    controller->view_ = &view;
    CallDockController::PickupSessions sessions;
    sessions.create = [this](const CallPickupEntry& entry) -> VRQ::Controller::ISessionListener* {
      created.push_back(u8(entry.getPickupKey()));
      if (failCreation) return nullptr;
      calls.push_back(std::make_unique<PickupCall>(true));
      // The call controller stands for its session here.
      return reinterpret_cast<VRQ::Controller::ISessionListener*>(calls.back().get());
    };
    sessions.callOf = [](VRQ::Controller::ISessionListener* session, CallController*& call) {
      call = reinterpret_cast<PickupCall*>(session);
      return true;
    };
    sessions.close = [this](VRQ::Controller::ISessionListener* session) {
      closed.push_back(reinterpret_cast<PickupCall*>(session));
    };
    controller->setPickupSessions(sessions);
  }
  void TearDown() override {
    controller.reset();
    mainQueue.runAll();
  }
  // Moves the clock, waits for the `timers` that fall due to reach the UI
  // thread's queue and runs them.
  void advanceMs(long ms, std::size_t timers = 0) {
    ACE_Time_Value delta;
    delta.msec(ms);
    clock.advance(delta);
    if (timers > 0) {
      ASSERT_TRUE(mainQueue.waitForFunctors(timers));
    }
    mainQueue.runAll();
  }
  void groupCalls(std::vector<std::wstring> dialogs) {
    std::vector<CallPickupEntry> entries;
    for (const auto& dialog : dialogs) {
      CallPickupEntry entry;
      entry.calleeAddress = L"sip:bob@example.test";
      entry.remoteAddress = L"sip:carol@example.test";
      entry.dialogId = dialog;
      entry.groupName = L"sales";
      entries.push_back(entry);
    }
    // The manager tells the controller at once (no callback queue here).
    CallPickupManager::instance().setGroupPickupCalls(entries);
  }
  static std::vector<CallPickupEntry> adHocEntries(int count) {
    std::vector<CallPickupEntry> entries(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      entries[static_cast<std::size_t>(i)].calleeAddress = L"sip:dan@example.test";
      entries[static_cast<std::size_t>(i)].dialogId = L"d" + std::to_wstring(i);
    }
    return entries;
  }

  VRQTest::ManualTimerClock clock;
  VRQTest::ManualActionQueue mainQueue;
  RecordingServices services;
  SearchView view;
  std::unique_ptr<CallDockController> controller;
  std::vector<std::unique_ptr<PickupCall>> calls;
  std::vector<std::string> created;
  std::vector<PickupCall*> closed;
  std::vector<std::string> requests;
  bool failCreation = false;
  VRQTest::ClientState client_;
};

void addContact(const wchar_t* nickname, const wchar_t* address, const wchar_t* mobile = L"") {
  Directory::Contact contact;
  contact.nickname = nickname;
  contact.primaryContact = address;
  contact.mobile = mobile;
  Directory::instance().addContact(contact);
}

TEST_F(DockWorld, TypingSearchesOnceHalfASecondAfterTheLastChange) {
  addContact(L"ann", L"sip:ann@example.test");
  addContact(L"anna", L"sip:anna@example.test");
  controller->setFilterValue(L"a");
  advanceMs(300);
  controller->setFilterValue(L"an");
  advanceMs(499);
  EXPECT_TRUE(view.lines.empty());
  advanceMs(1, 1);
  EXPECT_EQ(view.lines, (Lines{"contacts [ sip:ann@example.test sip:anna@example.test ] [ ] [ ]"}));

  // The same text again, after a search, searches again.
  controller->setFilterValue(L"an");
  advanceMs(500, 1);
  EXPECT_EQ(view.lines.size(), 2u);
}

TEST_F(DockWorld, BlanksRestartTheWaitAndTheSameTextChangesNothing) {
  addContact(L"ann", L"sip:ann@example.test");
  controller->setFilterValue(L"ann");
  advanceMs(400);
  controller->setFilterValue(L"ann");  // exactly the stored text: the pending search stays
  advanceMs(100, 1);
  EXPECT_EQ(view.lines.size(), 1u);

  controller->setFilterValue(L"ann");
  advanceMs(400);
  controller->setFilterValue(L"ann ");  // a trailing blank restarts the wait, the search is trimmed
  advanceMs(400);
  EXPECT_EQ(view.lines.size(), 1u);
  advanceMs(100, 1);
  ASSERT_EQ(view.lines.size(), 2u);
  EXPECT_EQ(view.lines.back(), "contacts [ sip:ann@example.test ] [ ] [ ]");
}

TEST_F(DockWorld, BlanksOnlyTellNothingAndNoMatchIsStillAnswered) {
  controller->setFilterValue(L"   ");
  advanceMs(500, 1);
  EXPECT_TRUE(view.lines.empty());
  controller->setFilterValue(L"zzz");
  advanceMs(500, 1);
  EXPECT_EQ(view.lines, (Lines{"contacts"}));
}

// The dock's own search: the directory first, then the received calls, then
// the placed calls; a party already offered is not offered again.
TEST_F(DockWorld, TheSearchOffersEachPartyInTheFirstListThatHasIt) {
  VRQ::Data::SessionLog& log = VRQ::Data::SessionLog::instance();
  addContact(L"ann", L"sip:ann@example.test");
  auto logCall = [&log](bool received, const wchar_t* address) {
    VRQ::Data::CallLogger::CallLogEntry entry;
    entry.isIncoming = received;
    entry.address = VRQ::FullSipAddress(address);
    entry.time = entry.startTime = 1700000000;
    log.addCallLogEntry(entry);
  };
  logCall(true, L"sip:ann@example.test");    // the directory's
  logCall(true, L"sip:annie@example.test");
  logCall(false, L"SIP:Ann@Example.Test");   // the directory's, in other case
  logCall(false, L"sip:annie@example.test");  // the received calls'
  logCall(false, L"sip:anna@example.test");
  controller->setFilterValue(L"ann");
  advanceMs(500, 1);
  EXPECT_EQ(view.lines, (Lines{"contacts [ sip:ann@example.test ] [ sip:annie@example.test ] [ sip:anna@example.test ]"}));
}

TEST(CallDockDuplicates, AContactIsOfferedOnlyByTheFirstListThatHasIt) {
  auto contact = [](const wchar_t* address, const wchar_t* mobile = L"") {
    Directory::Contact c;
    c.primaryContact = address;
    c.mobile = mobile;
    return c;
  };
  Directory::ContactList directory{contact(L"sip:ann@example.test", L"5551234")};
  Directory::ContactList logs{contact(L"5551234"),               // the directory's mobile number
                              contact(L"SIP:Ann@Example.Test"),  // differs only in case
                              contact(L"sip:bob@example.test")};
  CallController::removePrimaryContactDuplicate(logs, directory);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs.front().primaryContact, L"sip:bob@example.test");
  EXPECT_EQ(directory.size(), 1u);
}

TEST_F(DockWorld, GroupSessionsFollowTheOfferedCalls) {
  groupCalls({L"c1", L"c2"});
  EXPECT_EQ(created, (std::vector<std::string>{"sip:bob@example.testc1", "sip:bob@example.testc2"}));
  groupCalls({L"c1", L"c2"});  // nothing new
  EXPECT_EQ(created.size(), 2u);

  // c1 goes: its session (still an offer) is closed and forgotten, so the
  // same call offered again gets a session of its own.
  groupCalls({L"c2"});
  EXPECT_EQ(closed, (std::vector<PickupCall*>{calls[0].get()}));
  groupCalls({L"c1", L"c2"});
  EXPECT_EQ(created.size(), 3u);
}

TEST_F(DockWorld, AGroupSessionThatCouldNotBeMadeIsTriedAgain) {
  failCreation = true;
  groupCalls({L"c1"});
  failCreation = false;
  groupCalls({L"c1", L"c2"});  // the next update tries c1 again
  EXPECT_EQ(created, (std::vector<std::string>{"sip:bob@example.testc1", "sip:bob@example.testc1",
                                               "sip:bob@example.testc2"}));
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(DockWorld, AReleasedGroupCallIsNeitherClosedNorOfferedAgain) {
  groupCalls({L"c1"});
  calls[0]->setPickup(false);
  controller->releasePickupCall(calls[0].get());
  groupCalls({L"c1"});
  EXPECT_EQ(created.size(), 1u);
  groupCalls({});
  EXPECT_TRUE(closed.empty());
}

TEST_F(DockWorld, AdHocRequestsGoOneAtATime) {
  controller->onDirectedPickupCommand(L"dan");
  controller->onDirectedPickupCommand(L"eve");
  controller->onTargetPickupCommand(L"fred");
  EXPECT_EQ(requests, (std::vector<std::string>{"directed dan"}));

  CallPickupManager::instance().onAdHocPickupInfo(adHocEntries(2), L"dan", true);
  EXPECT_EQ(view.lines, (Lines{"directed dan 2"}));
  EXPECT_EQ(created.size(), 2u);
  EXPECT_FALSE(controller->isAdHocPickupInProgress());

  // The next answer replaces the sessions: offers are closed, a released
  // (picked-up) call is left alone.
  calls[0]->setPickup(false);
  controller->releasePickupCall(calls[0].get());
  controller->onTargetPickupCommand(L"fred");
  CallPickupManager::instance().onAdHocPickupInfo({}, L"fred", false);
  EXPECT_EQ(closed, (std::vector<PickupCall*>{calls[1].get()}));
  EXPECT_EQ(view.lines.back(), "targeted fred 0");
  EXPECT_EQ(requests.back(), "targeted fred");
}

TEST_F(DockWorld, AnAnswerWithNoRequestClosesTheOffersAndTellsNobody) {
  controller->onDirectedPickupCommand(L"dan");
  CallPickupManager::instance().onAdHocPickupInfo(adHocEntries(1), L"dan", true);
  controller->onAdHocCallPickupInfoAvailable(adHocEntries(3), L"dan", true);
  EXPECT_EQ(closed.size(), 1u);
  EXPECT_EQ(created.size(), 1u);
  EXPECT_EQ(view.lines.size(), 1u);
}

TEST_F(DockWorld, AnUnansweredRequestIsGivenUpAfterTheListTimeOut) {
  const int timeout = VRQ::Data::KeswinIni::instance().getPickupListTimeout();
  controller->onDirectedPickupCommand(L"dan");
  advanceMs(timeout * 1000L - 1);
  EXPECT_TRUE(controller->isAdHocPickupInProgress());
  advanceMs(1, 1);
  EXPECT_FALSE(controller->isAdHocPickupInProgress());
  ASSERT_FALSE(services.lines.empty());
  EXPECT_EQ(services.lines.back().rfind("info CALLPICKUP_EMPTY_CALL_LIST_ERROR_TITLE ", 0), 0u);

  // A late answer is dropped; the next request goes out.
  CallPickupManager::instance().onAdHocPickupInfo(adHocEntries(1), L"dan", true);
  controller->onDirectedPickupCommand(L"eve");
  EXPECT_EQ(requests, (std::vector<std::string>{"directed dan", "directed eve"}));
  EXPECT_TRUE(created.empty());
}

TEST_F(DockWorld, AFailureEndsTheRequestWithTheServicesText) {
  controller->onDirectedPickupCommand(L"dan");
  CallPickupManager::instance().onAdHocPickupFailure(L"No calls ring for dan.");
  EXPECT_FALSE(controller->isAdHocPickupInProgress());
  EXPECT_EQ(services.lines.back(), "info CALLPICKUP_EMPTY_CALL_LIST_ERROR_TITLE No calls ring for dan. 1/0");
  advanceMs(60 * 1000L);  // the time-out went with the request
  EXPECT_EQ(services.lines.size(), 1u);
}

}  // namespace
