#include <gmock/gmock.h>

#include <cstdio>

#include "Skin/TcfReader.h"
#include "ViewTestFixture.h"

namespace viewtest {
namespace {

using ::testing::ElementsAre;
using VRQ::UI::IManagedView;
using VRQ::UI::ViewManager;

TEST(ThemeSearchPathTest, StyleLocaleAndLanguageFoldersMostSpecificFirst) {
  EXPECT_THAT(ViewManager::themeSearchPaths(2, L"en_US", L"en", L""),
              ElementsAre(L"en_US_style2", L"en_style2", L"default_style2", L"en_US", L"en", L"en", L"default"));
  EXPECT_THAT(ViewManager::themeSearchPaths(0, L"en_US", L"en", L""), ElementsAre(L"en_US", L"en", L"en", L"default"));
  EXPECT_THAT(ViewManager::themeSearchPaths(0, L"zh_TW", L"zh", L"zh_TW"),
              ElementsAre(L"zh_TW", L"zh_TW", L"zh", L"default"));
}

class ThemeTest : public ViewManagerFixture {
 protected:
  ThemeTest() {
    writeTheme("Blue", "200,100");
    writeTheme("Green", "320,160");
    themes_.populateThemes(folder_.wfile("themes") + L"/");
    views_->setThemeReader(&themes_);
    views_->setStandardThemeName(L"Blue");
    views_->registerViewKind(6028, windowKind(false, true));
    views_->registerViewKind(5803, windowKind(false, false));
    views_->setSkinTheme(L"Blue", 0);
  }
  VRQ::Skin::TcfReader themes_;
};

TEST_F(ThemeTest, ASwitchReskinsOpenWindowsInPlaceKeepingTheirState) {
  views_->createView(5803, nullptr, false);
  views_->showView(5803, 0);
  IManagedView* view = views_->getView(5803);
  VRQ::Controller::IController* controller = views_->getController(5803);
  EXPECT_EQ(200, clientOf(5803).Width());

  views_->setSkinTheme(L"Green", 0);
  EXPECT_EQ(L"Green", views_->getCurrentThemeName());
  EXPECT_EQ(view, views_->getView(5803));
  EXPECT_EQ(controller, views_->getController(5803));
  EXPECT_EQ(320, clientOf(5803).Width());
  EXPECT_TRUE(dynamic_cast<CWnd*>(view)->IsWindowVisible());
  // With nothing docked before, the call logs come to the front.
  EXPECT_TRUE(views_->hasView(6028));
}

TEST_F(ThemeTest, AnUnknownThemeFallsBackToTheStandardOneWithStyle0) {
  views_->setSkinTheme(L"Purple", 3);
  EXPECT_EQ(L"Blue", views_->getCurrentThemeName());
  EXPECT_EQ(0, views_->getCurrentStyle());
  views_->setStandardThemeName(L"Missing");
  EXPECT_THROW(views_->setSkinTheme(L"Purple", 0), VRQ::UI::UnableToSetThemeException);
}

TEST_F(ThemeTest, AViewWithoutADescriptionInTheNewThemeIsClosed) {
  views_->createView(5803, nullptr, false);
  views_->showView(5803, 0);
  std::remove(folder_.file("themes/Green/default/makeCall.xml").c_str());
  views_->setSkinTheme(L"Green", 0);
  ASSERT_TRUE(views_->hasView(5803));
  EXPECT_FALSE(dynamic_cast<CWnd*>(views_->getView(5803))->IsWindowVisible());
}

}  // namespace
}  // namespace viewtest

namespace viewtest {
namespace {

TEST(SessionViewIdTest, TheSkinModeAndTheModeTypeChooseTheSessionWindow) {
  const struct {
    int type;
    bool converged;
    int skinMode;
    int modeType;
    unsigned long id;
    bool callDock;
  } cases[] = {
      {1, false, 1, 0, 5048, false}, {2, false, 2, 1, 5047, false}, {1, false, 2, 3, 5049, false},
      {1, false, 2, 0, 5046, false}, {0, true, 1, 2, 6343, true},   {0, true, 1, 6, 6345, true},
      {0, true, 1, 1, 6344, true},   {0, false, 1, 6, 6343, true},  {0, true, 2, 2, 5046, false},
      {0, true, 2, 3, 5049, false},  {0, true, 2, 1, 5047, false},  {0, false, 2, 6, 5046, false},
      {3, false, 2, 0, VRQ::UI::ViewManager::INVALID_VIEW_ID, false},
      {-1, false, 1, 0, VRQ::UI::ViewManager::INVALID_VIEW_ID, false},
  };
  for (const auto& c : cases) {
    bool callDock = !c.callDock;
    EXPECT_EQ(c.id, VRQ::UI::ViewManager::sessionViewId(c.type, c.converged, c.skinMode, c.modeType, &callDock))
        << c.type << " " << c.converged << " " << c.skinMode << " " << c.modeType;
    EXPECT_EQ(c.callDock, callDock);
  }
  EXPECT_EQ(5811u, VRQ::UI::ViewManager::makeCallDialogId(3));
  EXPECT_EQ(5811u, VRQ::UI::ViewManager::makeCallDialogId(6));
  EXPECT_EQ(5803u, VRQ::UI::ViewManager::makeCallDialogId(1));
}

}  // namespace
}  // namespace viewtest
