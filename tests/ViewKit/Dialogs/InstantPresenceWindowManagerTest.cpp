// The on-demand presence window manager: one window per contact, a warning
// for a second request while the first waits, the open window brought
// forward, the limit from the client ini, and every way a window leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Dialogs/InstantPresenceWindowManager.h"
#include "support/CaptureLogger.h"
#include "support/Lines.h"
#include "vrqmisc/KeswinIni.h"

namespace {

using VRQ::Data::Directory;
using VRQ::UI::InstantPresenceWindowManager;
using VRQTest::Lines;

// The view manager and the boxes as the manager asks them.
class Views : public InstantPresenceWindowManager::IViews {
 public:
  Lines lines;
  bool refuse = false;
  unsigned long next = 15000;
  unsigned long createView(unsigned long viewId, void* data) override {
    const auto* contact = static_cast<const Directory::Contact*>(data);
    lines.push_back("create " + std::to_string(viewId) + " " + VRQ::toUtf8(contact->primaryContact));
    return refuse ? InstantPresenceWindowManager::invalidViewId : next++;
  }
  void showView(unsigned long viewId, int state) override {
    lines.push_back("show " + std::to_string(viewId) + " " + std::to_string(state));
  }
  void infoBox(const std::wstring& text, const std::wstring& title, int icon) override {
    lines.push_back("box " + VRQ::toUtf8(title) + ": " + VRQ::toUtf8(text) + " /" + std::to_string(icon));
  }
  Lines take() {
    Lines out;
    out.swap(lines);
    return out;
  }
};

Directory::Contact contact(const std::wstring& address) {
  Directory::Contact c;
  c.nickname = address;
  c.primaryContact = address;
  return c;
}

class InstantPresenceWindowManagerTest : public testing::Test {
 protected:
  InstantPresenceWindowManagerTest() {
    VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(
        VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/lang/Strings.en.properties"));
    manager_.setViews(&views_);
  }
  static void limit(int windows) {
    VRQ::Data::KeswinIni::instance().readKeswinIniText("[Presence]\nMaxInstantPresenceWindows=" +
                                                      std::to_string(windows) + "\n");
  }

  Views views_;
  InstantPresenceWindowManager manager_;
};

TEST_F(InstantPresenceWindowManagerTest, ASecondRequestBeforePresenceWarnsAndAfterItBringsTheWindowForward) {
  const Directory::Contact ana = contact(L"sip:ana@demo.quenby.test");
  EXPECT_TRUE(manager_.addWaitingContact(ana));
  EXPECT_EQ((Lines{"create 5978 sip:ana@demo.quenby.test"}), views_.take());
  // The scheme does not make another contact.
  EXPECT_TRUE(manager_.addWaitingContact(contact(L"ANA@demo.quenby.test")));
  EXPECT_EQ((Lines{"box INSTANTPRESENCE_REQUESTEDWARNING_TITLE: INSTANTPRESENCE_REQUESTEDWARNING_TEXT /0"}),
            views_.take());

  manager_.removeWaitingContact(ana, false);  // presence came
  EXPECT_FALSE(manager_.isWaitingContact(ana));
  EXPECT_TRUE(manager_.isManagedContact(ana));
  EXPECT_TRUE(manager_.addWaitingContact(ana));
  EXPECT_EQ((Lines{"show 15000 0"}), views_.take());
  EXPECT_EQ(1, manager_.getOpenWindows());

  manager_.removeManagedContact(ana);  // its window closed
  EXPECT_EQ(0, manager_.getOpenWindows());
  EXPECT_TRUE(manager_.addWaitingContact(ana));
  EXPECT_EQ((Lines{"create 5978 sip:ana@demo.quenby.test"}), views_.take());
}

TEST_F(InstantPresenceWindowManagerTest, TheLimitRefusesFurtherWindows) {
  struct Case {
    int limit;
    int opened;
  };
  for (const Case c : {Case{0, 0}, Case{3, 3}}) {
    SCOPED_TRACE(c.limit);
    InstantPresenceWindowManager manager;
    manager.setViews(&views_);
    limit(c.limit);
    std::vector<Directory::Contact> asked;
    for (int i = 0; i < 4; ++i) asked.push_back(contact(L"sip:user" + std::to_wstring(i) + L"@demo.quenby.test"));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(i < c.opened, manager.addWaitingContact(asked[i])) << i;
    const Lines lines = views_.take();
    ASSERT_EQ(static_cast<std::size_t>(c.opened + (c.limit == 0 ? 4 : 1)), lines.size());
    EXPECT_EQ("box Instant Presence: You cannot open more than " + std::to_string(c.limit) +
                  " instant presence windows. Close one of them and try again. /3",
              lines.back());
    EXPECT_EQ(c.opened, manager.getOpenWindows());
    if (c.opened == 0) continue;
    // A wait that ends without presence frees its place at once.
    manager.removeWaitingContact(asked[1], true);
    EXPECT_FALSE(manager.isManagedContact(asked[1]));
    EXPECT_TRUE(manager.addWaitingContact(asked[3]));
    EXPECT_EQ((Lines{"create 5978 sip:user3@demo.quenby.test"}), views_.take());
  }
}

TEST_F(InstantPresenceWindowManagerTest, AWindowThatCannotBeMadeChangesNothing) {
  views_.refuse = true;
  const Directory::Contact ana = contact(L"sip:ana@demo.quenby.test");
  EXPECT_FALSE(manager_.addWaitingContact(ana));
  EXPECT_FALSE(manager_.isWaitingContact(ana));
  EXPECT_FALSE(manager_.isManagedContact(ana));
  EXPECT_EQ(0, manager_.getOpenWindows());
  // Leaving twice, or a contact never managed, lowers no count.
  manager_.removeManagedContact(ana);
  manager_.removeWaitingContact(ana, true);
  EXPECT_EQ(0, manager_.getOpenWindows());
}

}  // namespace
