#include <gmock/gmock.h>

#include "Controls/SkinDockClient.h"
#include "ViewTestFixture.h"

namespace viewtest {
namespace {

using VRQ::UI::ViewManager;

class ContainerView : public VRQ::UI::SkinDockClient, public VRQ::UI::IManagedView {
 public:
  explicit ContainerView(Journal& journal) : SkinDockClient(6289, nullptr), journal_(journal) { ++journal_.liveViews; }
  ~ContainerView() override { --journal_.liveViews; }
  bool showView(int) override { return false; }
  void closeWindow() override {}
  Journal& journal_;
};

class ViewContainerTest : public ViewManagerFixture {
 protected:
  ViewContainerTest() {
    describe(6289);
    folder_.write("theme/default/main.xml",
                  "<skindefinition version='1.0'><toplevelwindow><layout size='400,300'/><container>"
                  "<viewcontainer id='dock' view='calldock'><layout location='0,0' size='200,150'/>"
                  "</viewcontainer></container></toplevelwindow></skindefinition>");
    views_->registerViewKind(ViewManager::Id::mainWindowID, windowKind(false, true));
    views_->registerViewKind(ViewManager::Id::callDockID, windowKind(false, true));
    VRQ::UI::ContainerViewKind callDock;
    callDock.staticViewId = ViewManager::Id::callDockID;
    callDock.makeController = [this](VRQ::Controller::ClientContext*) { return new TestController(journal_, 50); };
    callDock.makeView = [this](VRQ::Controller::IController*) { return new ContainerView(journal_); };
    views_->registerContainerViewKind(L"calldock", callDock);
  }
};

TEST_F(ViewContainerTest, ACallDockContainerHoldsTheCallDockInPlaceOfAFloatingOne) {
  ASSERT_EQ(ViewManager::Id::mainWindowID, views_->createView(ViewManager::Id::mainWindowID, nullptr, true));
  unsigned long containerId = 0;
  auto* dock = dynamic_cast<ContainerView*>(views_->getContainerView(L"calldock", &containerId));
  ASSERT_NE(nullptr, dock);
  EXPECT_GE(containerId, 50000u);
  EXPECT_TRUE(dock->isDocked());
  EXPECT_FALSE(dock->isDockBarShown());
  ASSERT_NE(nullptr, views_->getContainerController(containerId));

  // The call dock is not built again: its creation answers the container.
  EXPECT_EQ(containerId, views_->createView(ViewManager::Id::callDockID, nullptr, true));
  EXPECT_FALSE(views_->hasView(ViewManager::Id::callDockID));
  EXPECT_EQ(2, journal_.liveViews);

  // Shutdown deletes the container view with the views, its controller with the controllers.
  views_->destroyAllViews();
  EXPECT_EQ(0, journal_.liveViews);
  EXPECT_EQ(2, journal_.liveControllers);
  views_->destroyAllControllers();
  EXPECT_EQ(0, journal_.liveControllers);
}

TEST_F(ViewContainerTest, AnUnknownContainerNameBuildsNothing) {
  EXPECT_EQ(nullptr, views_->createViewForViewContainer(L"chatroom", 50001));
  EXPECT_EQ(0, journal_.liveViews);
}

}  // namespace
}  // namespace viewtest
