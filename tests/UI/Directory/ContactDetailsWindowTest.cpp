#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Contacts/ContactDetailsController.h"
#include "Misc/FileUtils.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "SmallDialogFixture.h"
#include "UI/Directory/AddEditContactWindow.h"
#include "UI/Directory/ContactDetailsWindow.h"
#include "support/ClientState.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "vrqdata/Directory.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/ServicePackage.h"

namespace dialogtest {
namespace {

using VRQ::Controller::ContactDetailsController;
using VRQ::Data::Directory;
using VRQ::UI::ContactDetailsWindow;

// Calls and views as the fixture's view manager and the test see them.
struct Recording : VRQ::Controller::BuddyListServices {
  explicit Recording(VRQ::UI::ViewManager& views) : views_(views) {}
  unsigned long createView(unsigned long viewId, void* data) override { return views_.createView(viewId, data, true); }
  void showView(unsigned long viewId, int state) override { views_.showView(viewId, state); }
  void destroyView(unsigned long viewId) override { views_.destroyView(viewId, false); }
  void removeController(unsigned long viewId) override { views_.removeController(viewId); }
  int makePhoneCall(const std::wstring& address, VRQ::Controller::IController*, const VRQ::Net::MlppResourcePriority&,
                    int destination) override {
    calls.push_back(VRQ::toUtf8(address) + " kind " + std::to_string(destination));
    return 0;
  }
  std::vector<std::string> calls;
  VRQ::UI::ViewManager& views_;
};

Directory::Contact ann() {
  Directory::Contact c;
  c.nickname = L"ann & co";
  c.firstName = L"Ann";
  c.lastName = L"Archer";
  c.primaryContact = L"sip:ann@example.com";
  c.emailAddress = L"ann@example.com";
  c.homePhoneNumber = L"(555) 0101";
  c.mobile = L"555 0102";
  c.group = L"Team";
  c.buddy = true;
  c.trusted = true;
  return c;
}

class ContactDetailsWindowTest : public SmallDialogFixture {
 public:
  ContactDetailsWindowTest() : services_(*views_) {
    VRQ::setMainActionQueue(&host_.queue);
    client_.context.use(services_);
    VRQ::UI::registerContactDetailsView(*views_);
    VRQ::UI::registerAddEditContactView(*views_);
  }
  ~ContactDetailsWindowTest() override {
    views_->destroyAllViews();
    views_->destroyAllControllers();
  }

  static void features(std::uint32_t bits) {
    VRQ::Data::ProvisioningManager::instance().setServicePackage(
        std::make_shared<VRQ::Data::ServicePackage>(bits, true));
  }

  ContactDetailsWindow* open(Directory::Contact& contact) {
    const unsigned long id = views_->createView(ContactDetailsController::kViewId, &contact, true);
    views_->showView(id, 0);
    VRQTest::pumpUntilIdle();
    return dynamic_cast<ContactDetailsWindow*>(views_->getView(id));
  }

  Recording services_;
  VRQTest::ClientState client_;
};

TEST_F(ContactDetailsWindowTest, CallLinksFollowTheCallFeatureAndTheirNumbers) {
  struct Case {
    std::uint32_t bits;
    bool sip, business, home, mobile, pager;
  } cases[] = {{0, false, false, false, false, false},
               {VRQ::Data::ServicePackage::Calls, true, false, true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    features(c.bits);
    Directory::Contact contact = ann();
    ContactDetailsWindow* window = open(contact);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(c.sip, window->sipButton_.IsWindowEnabled() != FALSE);
    EXPECT_EQ(c.business, window->businessButton_.IsWindowEnabled() != FALSE);
    EXPECT_EQ(c.home, window->homeButton_.IsWindowEnabled() != FALSE);
    EXPECT_EQ(c.mobile, window->mobileButton_.IsWindowEnabled() != FALSE);
    EXPECT_EQ(c.pager, window->pagerButton_.IsWindowEnabled() != FALSE);
    EXPECT_FALSE(window->friendCheck_.IsWindowEnabled()) << "read-only";
    views_->destroyAllViews();
    views_->destroyAllControllers();
  }
}

TEST_F(ContactDetailsWindowTest, TheHomeLinkCallsItsNumberNormalisedAndTheSipLinkItsTextUnchanged) {
  features(VRQ::Data::ServicePackage::Calls);
  Directory::Contact contact = ann();
  ContactDetailsWindow* window = open(contact);
  ASSERT_NE(nullptr, window);
  click(window->homeButton_.m_hWnd);
  click(window->sipButton_.m_hWnd);
  ASSERT_EQ(2u, services_.calls.size());
  EXPECT_EQ(VRQ::toUtf8(VRQ::normalizePhoneNumber(L"(555) 0101")) + " kind 1", services_.calls[0]);
  EXPECT_EQ("sip:ann@example.com kind 0", services_.calls[1]);
}

TEST_F(ContactDetailsWindowTest, WithoutPresenceTheIconCollapsesAndTheNicknameTakesItsPlace) {
  Directory::Contact contact = ann();
  features(0);
  ContactDetailsWindow* window = open(contact);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(2, window->presenceIcon_.getCollapsedState());
  CRect collapsedNick;
  window->nicknameStatic_.GetWindowRect(&collapsedNick);
  views_->destroyAllViews();
  views_->destroyAllControllers();
  features(VRQ::Data::ServicePackage::Presence);
  window = open(contact);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(0, window->presenceIcon_.getCollapsedState());
  CRect expandedNick;
  window->nicknameStatic_.GetWindowRect(&expandedNick);
  EXPECT_EQ(expandedNick.left - 19, collapsedNick.left) << "moved left by the icon's width";
}

TEST_F(ContactDetailsWindowTest, EditOpensTheAddEditWindowOnTheContactAndCloses) {
  Directory::Contact contact = ann();
  Directory::instance().addContact(contact);
  ContactDetailsWindow* window = open(contact);
  ASSERT_NE(nullptr, window);
  click(window->editButton_.m_hWnd);
  VRQTest::pumpUntilIdle();
  auto* edit = dynamic_cast<VRQ::UI::AddEditContactWindow*>(views_->getView(5877));
  ASSERT_NE(nullptr, edit);
  EXPECT_EQ(L"sip:ann@example.com", textOf(edit->sipEdit_.m_hWnd));
  EXPECT_TRUE(edit->editButton_.IsWindowVisible()) << "edit mode";
}

TEST(ContactDetailsLookTest, APersonalContactIsDrawnAsItsPicture) {
  VRQTest::ReferenceLook look;
  struct Fixture : ContactDetailsWindowTest {
    void TestBody() override {}
  } fixture;
  ContactDetailsWindowTest::features(VRQ::Data::ServicePackage::Calls | VRQ::Data::ServicePackage::Presence | 0x40);
  Directory::Contact contact = ann();
  // A photo the user chose on this machine: the demo's pictures come with
  // the installation.
  contact.photoURL = L"file://" + VRQ::getInstallationPath() + L"/scenarios/pictures/6.png";
  ContactDetailsWindow* window = fixture.open(contact);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(VRQ::getInstallationPath() + L"/scenarios/pictures/6.png", window->photo_.getLocalPath());
  EXPECT_TRUE(look.drawnAsReference(window->m_hWnd, QUENBY_UIDIRECTORY_DATA, "contact-details.png"));
}

}  // namespace
}  // namespace dialogtest
