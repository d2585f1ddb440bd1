// A service package that allows thousands of contacts: the client started
// as the program starts it, signed in to the simulated service with a
// scenario whose user has that many contacts, and the buddy list shows a
// row for each.
#include <unistd.h>
#include <win/modal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "Misc/ActionWindow.h"
#include "Misc/StringUtils.h"
#include "UI/BuddyList/FriendsOnlineWindow.h"
#include "UI/Login/LoginDialog.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/MessagePump.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"
#include "support/UiInput.h"
#include "vrqdata/Directory.h"
#include "vrqdata/ProvisioningManager.h"

namespace VRQTest {
namespace {

// The demo scenario whose user has `count` contacts (the demo's repeated
// under new names and addresses) and a package that allows `count`.
std::string scenarioOf(int count) {
  std::ifstream in(QUENBY_RESOURCES_DIR "/scenarios/demo.json");
  nlohmann::json scenario = nlohmann::json::parse(in);
  nlohmann::json& user = scenario["users"][0];
  const nlohmann::json demo = user["contacts"];
  user["servicePackage"]["maxContacts"] = count;
  nlohmann::json contacts = nlohmann::json::array();
  for (int k = 0; static_cast<int>(contacts.size()) < count; ++k)
    for (const nlohmann::json& original : demo) {
      if (static_cast<int>(contacts.size()) >= count) break;
      nlohmann::json c = original;
      if (k > 0) {
        const std::string uri = c["uri"];
        const std::size_t at = uri.find('@');
        c["uri"] = uri.substr(0, at) + std::to_string(k) + uri.substr(at);
        c["name"] = c["name"].get<std::string>() + " " + std::to_string(k);
      }
      contacts.push_back(c);
    }
  user["contacts"] = contacts;
  return scenario.dump();
}

VRQ::UI::FriendsOnlineWindow* buddyList() {
  return dynamic_cast<VRQ::UI::FriendsOnlineWindow*>(
      VRQ::UI::ViewManager::instance().getView(VRQ::UI::FriendsOnlineWindow::Id::friendsOnlineWindowID));
}

std::size_t buddyRows() {
  VRQ::UI::FriendsOnlineWindow* window = buddyList();
  return window != nullptr ? window->getTreeItemContacts().size() : 0;
}

// In a process of its own: after AppTest.APortInUseLeavesTheClientRunningWithoutItsApi
// in the same process the buddy list never comes.
class ContactsAtScaleTest : public AppTest {};

TEST_F(ContactsAtScaleTest, SignedInWithAsManyContactsAsThePackageAllowsTheBuddyListShowsThemAll) {
  constexpr int kContacts = 5000;
  ScopedQuenbyHome home;  // a first start of its own
  ScratchFolder scratch;
  const std::string scenarioPath = scratch.file("scenario.json");
  std::ofstream(scenarioPath) << scenarioOf(kContacts);
  struct Scenario {
    explicit Scenario(const std::string& path) { setenv("QUENBY_SCENARIO", path.c_str(), 1); }
    ~Scenario() {
      unsetenv("QUENBY_SCENARIO");
    }
  } scenario(scenarioPath);
  app_ = std::make_unique<TestApp>(VRQ::fromCurrentCodePage(installation_.path()));
  app_->setArguments({L"quenby", L"-createprofile:Default,demo,demo.quenby.test,5060,sip.demo.quenby.test"});
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    auto* dialog = dynamic_cast<VRQ::UI::LoginDialog*>(CWnd::FromHandlePermanent(loop.window()));
    if (dialog == nullptr) {
      loop.end(IDOK);
      return;
    }
    dialog->SetForegroundWindow();
    dialog->passwordEdit_.SetFocus();
    typeText(L"demo1234");
    pumpUntilIdle();
    pressKey(VK_RETURN);
  });
  ASSERT_TRUE(app_->InitInstance());
  // The client's queues run until the list has its rows and the directory
  // its contacts, or a generous guard against a hang runs out.
  const VRQ::Data::Directory& directory = VRQ::Data::Directory::instance();
  app_->runQueuesUntil(
      [&] { return directory.getNumContacts() >= kContacts && buddyRows() >= static_cast<std::size_t>(kContacts); },
      std::chrono::seconds(120));
  // The tree holds a row for each, and its last row can be scrolled to.
  VRQ::UI::FriendsOnlineWindow* window = buddyList();
  EXPECT_NE(nullptr, window);
  if (window != nullptr) {
    VRQ::UI::SkinXtdTree& tree = window->getFriendsTree();
    int contactRows = 0;
    VRQ::TreeNodeID last = VRQ::InvalidTreeNodeID;
    for (VRQ::TreeNodeID n = tree.getNextItem(VRQ::InvalidTreeNodeID, true); n != VRQ::InvalidTreeNodeID;
         n = tree.getNextItem(n, true)) {
      contactRows += window->getTreeItemContacts().count(n) != 0 ? 1 : 0;
      last = n;
    }
    EXPECT_EQ(kContacts, contactRows);
    tree.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    RECT client;
    tree.GetClientRect(&client);
    const RECT lastRow = tree.getItemRect(last);
    EXPECT_GE(lastRow.top, 0);
    EXPECT_LE(lastRow.bottom, client.bottom);
  }
  EXPECT_EQ(kContacts, directory.getMaxContacts());
  EXPECT_EQ(kContacts, directory.getNumContacts());
  EXPECT_EQ(static_cast<std::size_t>(kContacts), buddyRows());
  app_->ExitInstance();
  endRun();
}

}  // namespace
}  // namespace VRQTest
