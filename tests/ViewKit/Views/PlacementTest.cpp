#include <gmock/gmock.h>

#include <map>

#include "ViewTestFixture.h"

namespace viewtest {
namespace {

using VRQ::UI::ViewManager;
using VRQ::UI::WindowSettings;

struct MemoryStore : VRQ::UI::IWindowSettingsStore {
  bool haveWindowSettings(unsigned long id) override { return settings.count(id) != 0; }
  WindowSettings getWindowSettings(unsigned long id) override { return settings[id]; }
  void setWindowSettings(const WindowSettings& s) override { settings[s.viewId] = s; }
  void remWindowSettings(unsigned long id) override { settings.erase(id); }
  std::map<unsigned long, WindowSettings> settings;
};

class PlacementTest : public ViewManagerFixture {
 protected:
  PlacementTest() {
    describe(6028);
    views_->registerViewKind(6028, paneKind());
    views_->setWindowSettingsStore(&store_);
  }
  // The fixture closes the views that are left after this class's store is
  // gone: they must not save into it.
  ~PlacementTest() override { views_->setWindowSettingsStore(nullptr); }
  FloatingPane* pane() { return dynamic_cast<FloatingPane*>(views_->getView(6028)); }
  MemoryStore store_;
};

TEST_F(PlacementTest, AFloatingPaneKeepsItsPlaceOnlyWhenAsked) {
  views_->createView(6028, nullptr, false);
  pane()->setUndockedPlacement(10, 20, 300, 200);
  views_->destroyView(6028, false);
  EXPECT_TRUE(store_.settings.empty());

  views_->createView(6028, nullptr, false);
  pane()->setUndockedPlacement(10, 20, 300, 200);
  views_->destroyView(6028, true);
  ASSERT_EQ(1u, store_.settings.count(6028));
  const WindowSettings saved = store_.settings[6028];
  EXPECT_EQ(10, saved.left);
  EXPECT_EQ(20, saved.top);
  EXPECT_EQ(300, saved.width);
  EXPECT_EQ(200, saved.height);
  EXPECT_EQ(0, saved.windowState);
}

TEST_F(PlacementTest, RestoringRecreatesSavedPanesInTheirPlaceAndForgetsEverySetting) {
  WindowSettings callLogs;
  callLogs.viewId = 6028;
  callLogs.left = 40;
  callLogs.top = 50;
  callLogs.width = 320;
  callLogs.height = 240;
  store_.setWindowSettings(callLogs);
  WindowSettings phone = callLogs;
  phone.viewId = 6050;  // no kind registered: not created, still forgotten
  store_.setWindowSettings(phone);

  views_->restoreDockedViews(nullptr);
  ASSERT_NE(nullptr, pane());
  int x = 0, y = 0, width = 0, height = 0;
  pane()->getUndockedPlacement(x, y, width, height);
  EXPECT_EQ(40, x);
  EXPECT_EQ(50, y);
  EXPECT_THAT(pane()->shown, ::testing::ElementsAre(0));
  EXPECT_TRUE(store_.settings.empty());
}

}  // namespace
}  // namespace viewtest
