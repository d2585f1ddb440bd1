// Every window kind of a started client made with its skin description
// missing: the creation answers the invalid id, registers nothing, and the
// half-made window and its controller are each freed once (a window that
// answers its close by having the controller delete itself must not be
// deleted, nor its controller, a second time).
#include <set>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/CaptureLogger.h"
#include "support/MessagePump.h"
#include "support/ScratchFolder.h"

namespace VRQTest {
namespace {

// Kinds not made here: the chat room only with the room session its caller
// gives, and the call dock, which lives in the main window's view container
// and is described with it.
const std::set<unsigned long> kNotMadeAlone = {6230, 6289};

TEST_F(AppTest, EveryWindowKindWithItsSkinDescriptionMissingIsFreedOnce) {
  writeIni("[Client]\nSuppressLoginAtStart=1\n");
  run({}, [this] {
    VRQ::UI::ViewManager& views = VRQ::UI::ViewManager::instance();
    VRQ::Skin::SkinManager& skins = VRQ::Skin::SkinManager::instance();
    // A theme without a single description.
    ScratchFolder empty;
    skins.setThemeSearchPaths({VRQ::fromUtf8(empty.path())});
    skins.setThemePath(VRQ::fromUtf8(empty.path()));
    skins.clearCache();
    answerFirst_ = [](win::ModalLoop& loop) {
      loop.end(IDCANCEL);
      return true;
    };
    int tried = 0;
    for (unsigned long id : views.registeredViewKinds()) {
      if (views.hasView(id) || kNotMadeAlone.count(id) != 0) continue;
      SCOPED_TRACE("view " + std::to_string(id));
      ScopedCapture capture;
      EXPECT_EQ(VRQ::UI::ViewManager::INVALID_VIEW_ID, views.createViewNoWarnings(id, nullptr, nullptr, false));
      EXPECT_FALSE(views.hasView(id));
      EXPECT_EQ(nullptr, views.getController(id));
      pumpUntilIdle();
      EXPECT_FALSE(capture.logger().contains("outlived its controller"));
      ++tried;
    }
    EXPECT_GT(tried, 10);
  });
  EXPECT_TRUE(started_);
}

}  // namespace
}  // namespace VRQTest
