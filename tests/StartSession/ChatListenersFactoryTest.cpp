// Incoming chat invitations: a window for each one the user may see, and
// every other one declined with its session given back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Controller/SessionRouting/ChatListenersFactory.h"
#include "Misc/StringUtils.h"

#include "support/Lines.h"

namespace {

using testing::ElementsAre;
using VRQ::Controller::ChatInvitation;
using VRQ::Controller::ChatListenersFactory;
using VRQTest::Lines;

VRQ::Net::ChatSessionHandler* handle(std::uintptr_t n) { return reinterpret_cast<VRQ::Net::ChatSessionHandler*>(n); }

// Writes what the factory asks; the windows get ids from 7000 on.
struct Services : ChatListenersFactory::Services {
  bool allowed = true;
  bool moreWindows = true;
  bool windowRegistered = true;
  unsigned long next = 7000;
  Lines lines;
  bool chatAllowed() override { return allowed; }
  bool canOpenMoreWindows(int) override { return moreWindows; }
  unsigned long createView(unsigned long viewId, void* data) override {
    const auto* invitation = static_cast<ChatInvitation*>(data);
    lines.push_back("create " + std::to_string(viewId) + " " +
                    std::to_string(reinterpret_cast<std::uintptr_t>(invitation->session)) + " " +
                    VRQ::toUtf8(invitation->inviter) + " " + VRQ::toUtf8(invitation->roomName));
    return windowRegistered ? next++ : 0;
  }
  void showView(unsigned long viewId, int state) override {
    lines.push_back("show " + std::to_string(viewId) + " " + std::to_string(state));
  }
  void decline(VRQ::Net::ChatSessionHandler* s) override {
    lines.push_back("decline " + std::to_string(reinterpret_cast<std::uintptr_t>(s)));
  }
  void release(VRQ::Net::ChatSessionHandler* s) override {
    lines.push_back("release " + std::to_string(reinterpret_cast<std::uintptr_t>(s)));
  }
};

}  // namespace

TEST(ChatListenersFactory, AnInvitationOpensAWindowOrIsDeclinedAndGivenBack) {
  struct Case {
    const char* name;
    bool allowed;
    bool moreWindows;
    bool windowRegistered;
    Lines lines;
  };
  const Case cases[] = {
      {"shown", true, true, true, {"create 6218 5 sip:ann@x.test Design", "show 7000 8"}},
      {"window limit", true, false, true, {"decline 5", "release 5"}},
      {"no package or no permission", false, true, true, {"decline 5", "release 5"}},
      {"no invitation window", true, true, false,
       {"create 6218 5 sip:ann@x.test Design", "decline 5", "release 5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Services services;
    services.allowed = c.allowed;
    services.moreWindows = c.moreWindows;
    services.windowRegistered = c.windowRegistered;
    ChatListenersFactory factory(&services);
    factory.onInvite(L"sip:ann@x.test", L"Design", handle(5));
    EXPECT_EQ(c.lines, services.lines);
  }
}

TEST(ChatListenersFactory, TwoInvitationsInARowOpenTwoWindows) {
  Services services;
  ChatListenersFactory factory(&services);
  factory.onInvite(L"sip:ann@x.test", L"Design", handle(5));
  factory.onInvite(L"sip:ben@x.test", L"Budget", handle(6));
  EXPECT_THAT(services.lines, ElementsAre("create 6218 5 sip:ann@x.test Design", "show 7000 8",
                                          "create 6218 6 sip:ben@x.test Budget", "show 7001 8"));
}
