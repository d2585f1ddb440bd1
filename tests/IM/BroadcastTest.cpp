// Broadcast messages: the participant list without duplicates, the split
// between the network library and the IM plug-ins, the warning of an empty
// list, adding through the invite dialog and closing.

#include <gtest/gtest.h>

#include "Controller/IM/BroadcastIMController.h"
#include "Controller/Calls/MakeSessionParams.h"
#include "IMFixture.h"
#include "Misc/StringUtils.h"
#include "support/ClientState.h"

namespace {

using VRQ::Controller::BroadcastIMController;
using VRQ::Controller::BroadcastIMFrameController;
using VRQTest::Lines;
using Addresses = std::vector<std::wstring>;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The broadcast window as its controllers see it.
class FakeFrameWindow : public BroadcastIMFrameController::IBroadcastIMFrameWindow {
 public:
  Lines lines;
  Addresses shown;
  void onParticipantList(const Addresses& participants) override {
    shown = participants;
    lines.push_back("list " + std::to_string(participants.size()));
  }
  void onInstantMessage(const std::wstring& html) override { lines.push_back("message " + VRQ::toUtf8(html)); }
};

// The invite dialog, answered by the test.
class InviteServices : public VRQ::samples::RecordingServices {
 public:
  // The window the view manager destroys unregisters from its controller.
  BroadcastIMFrameController** frame = nullptr;
  void destroyView(unsigned long viewId) override {
    RecordingServices::destroyView(viewId);
    if (frame != nullptr && *frame != nullptr) (*frame)->setFrameWindow(nullptr);
  }
  int result = -1;
  Addresses chosen;
  int showModalDialog(unsigned long dialogId, VRQ::Controller::IController*, void* data) override {
    lines.push_back("dialog " + std::to_string(dialogId));
    auto* params = static_cast<VRQ::Controller::MakeSessionParams*>(data);
    params->targets.assign(chosen.begin(), chosen.end());
    return result;
  }
};

class BroadcastTest : public VRQTest::IMTest {
 protected:
  BroadcastTest()
      : IMTest(R"({"parties": [{"address": "sip:ann@example.test", "name": "Ann"},
                   {"address": "sip:olaf@example.test", "name": "Olaf", "online": false}]})") {}
  void SetUp() override {
    IMTest::SetUp();
    client_.context.use(invites);
    invites.frame = &frame;
  }
  void TearDown() override {
    if (frame != nullptr) frame->close();
  }
  BroadcastIMController& open(const Addresses& addresses) {
    frame = new BroadcastIMFrameController(VRQ::Controller::ClientContext::current(), addresses);
    frame->viewAttached(15005);
    frame->setFrameWindow(&window);
    BroadcastIMController& im = *frame->getBroadcastIMController();
    im.setView(&view);
    im.newMessageHandlers_.add(&view);
    return im;
  }
  void send(BroadcastIMController& im, const std::wstring& text) {
    im.addTextToMessage(text, 0, 0, 0, 0, false);
    im.sendMessage();
  }

  InviteServices invites;
  FakeFrameWindow window;
  BroadcastIMFrameController* frame = nullptr;
  VRQTest::ClientState client_;
};

TEST_F(BroadcastTest, TheListKeepsEachAddressOnceInItsFirstPlace) {
  struct Step {
    const char* what;
    Addresses addresses;
    Addresses expected;
  };
  open({L"a", L"b", L"a"});
  EXPECT_EQ(window.shown, (Addresses{L"a", L"b"}));
  const Step steps[] = {
      {"add", {L"c", L"b", L"A", L"c"}, {L"a", L"b", L"c", L"A"}},
      {"remove", {L"x", L"a"}, {L"b", L"c", L"A"}},
      {"remove", {L"a", L"A"}, {L"b", L"c"}},
  };
  for (const Step& step : steps) {
    if (std::string(step.what) == "add")
      frame->addParticipants(step.addresses);
    else
      frame->getBroadcastIMController()->removeParticipants(step.addresses);
    EXPECT_EQ(window.shown, step.expected) << step.what;
    EXPECT_EQ(frame->getParticipants(), step.expected) << step.what;
  }
  EXPECT_EQ(window.lines.size(), 4u);
}

TEST_F(BroadcastTest, NetworkContactsGetOneBroadcastAndPluginContactsOneMessageEach) {
  services.pluginAddress = L"sip:cid@plugin.test";
  BroadcastIMController& im = open({L"sip:ann@example.test", L"sip:cid@plugin.test", L"sip:olaf@example.test"});
  send(im, L"all hands");
  ASSERT_EQ(window.lines.size(), 2u);
  EXPECT_TRUE(contains(window.lines[1], "message ") && contains(window.lines[1], "all hands")) << window.lines[1];
  EXPECT_EQ(services.take(), Lines{"plugin sip:cid@plugin.test: all hands"});
  EXPECT_EQ(view.take(), Lines{"view sent"});
  // The broadcast reached the service: the party that is away answers
  // with its failure, which shows as a line of the broadcast.
  s.advance(1000);
  const Lines seen = view.take();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(contains(seen[0], "Olaf") || contains(seen[0], "olaf")) << seen[0];
  EXPECT_TRUE(contains(seen[0], "Unavailable")) << seen[0];
  EXPECT_TRUE(invites.lines.empty());
}

TEST_F(BroadcastTest, AnEmptyListKeepsTheMessageShownAndQueuesTheWarningAlone) {
  BroadcastIMController& im = open({});
  send(im, L"anyone?");
  ASSERT_EQ(window.lines.size(), 2u);
  EXPECT_TRUE(contains(window.lines[1], "anyone?"));
  EXPECT_EQ(invites.lines.size(), 1u);
  EXPECT_TRUE(contains(invites.lines[0], "BROADCASTIM_NOUSERS_MSG")) << invites.lines[0];
  s.advance(1000);
  EXPECT_TRUE(services.take().empty());
  EXPECT_EQ(view.take(), Lines{"view sent"});
}

TEST_F(BroadcastTest, OnlyTheInviteResultAddsTheChosenContacts) {
  BroadcastIMController& im = open({L"sip:ann@example.test"});
  invites.chosen = {L"sip:bob@example.test", L"sip:ann@example.test"};
  for (int result : {-1, 0, 1, 13}) {
    invites.result = result;
    im.onAddButton();
    EXPECT_EQ(frame->getParticipants(), Addresses{L"sip:ann@example.test"}) << result;
  }
  invites.result = BroadcastIMController::kInvited;
  im.onAddButton();
  EXPECT_EQ(frame->getParticipants(), (Addresses{L"sip:ann@example.test", L"sip:bob@example.test"}));
  EXPECT_EQ(invites.lines.front(), "dialog 5815");
}

TEST_F(BroadcastTest, ClosingDestroysTheWindowThenBothControllersAndNoLateResultReachesThem) {
  BroadcastIMController& im = open({L"sip:olaf@example.test"});
  send(im, L"bye");
  frame->close();
  frame = nullptr;
  EXPECT_EQ(invites.lines, (Lines{"destroy 15005", "forget 15005"}));
  view.take();
  s.advance(1000);  // the failure of the broadcast comes for a controller that is gone
  EXPECT_TRUE(view.take().empty());
}

}  // namespace
