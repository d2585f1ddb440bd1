#include <afxwin.h>
#include <gtest/gtest.h>

#include "Misc/FileUtils.h"
#include "Skin/SkinManager.h"
#include "TreeRowFixture.h"
#include "Controls/ChatRoomListItem.h"
#include "Controls/FOListGroup.h"
#include "Controls/FOListItem.h"
#include "Controls/MultiPresDevice.h"
#include "Controls/MultiPresUser.h"
#include "Controls/PresenceWatchListItem.h"
#include "Controls/ShareListItem.h"

namespace VRQTest {
namespace {

using namespace VRQ::UI;

class DefaultThemeRows : public TreeRowTest {
 protected:
  DefaultThemeRows() {
    VRQ::Skin::SkinManager& manager = VRQ::Skin::SkinManager::instance();
    manager.setThemeSearchPaths({L"default"});
    manager.setThemePath(VRQ::getInstallationPath() + L"/skins/Quenby/");
    manager.loadFonts();
    manager.loadStyleProperties();
    capture.logger().clear();
  }
  ~DefaultThemeRows() override { VRQ::Skin::SkinManager::instance().setThemeSearchPaths({L"."}); }
};

TEST_F(DefaultThemeRows, EveryRowKindFindsItsLookAndPictures) {
  make<FOListGroup>();
  FOListItem& contact = make<FOListItem>();
  make<ChatroomListItem>();
  make<MultiPresUser>(&owner);
  make<MultiPresDevice>();
  make<PresenceWatchListItem>();
  make<ShareListItem>();
  EXPECT_TRUE(errors().empty()) << errors().front();

  insert(contact);
  contact.setText(L"Ann");
  for (int state = 0; state < FOListItem::kPresenceImageCount; ++state) {
    contact.setPresenceState(state);
    paint(contact);
    int drawn = 0;
    for (int y = 0; y < contact.getItemHeight(); ++y)
      for (int x = 4; x < 20; ++x) drawn += pixel(x, y) != kBackground;
    EXPECT_GT(drawn, 20) << "presence picture " << state;
  }
}

}  // namespace
}  // namespace VRQTest
