// The show states a conversation's frame answers besides its own showing:
// what each does to the window and whether it is refused.

#include <afxwin.h>
#include <gtest/gtest.h>

#include "Controls/SkinFrameWnd.h"
#include "UI/IM/ConversationFrameShow.h"
#include "ViewKit/Views/IManagedView.h"
#include "support/CaptureLogger.h"

namespace conversationframeshowtest {
namespace {

using VRQ::UI::IManagedView;

// The window is made and destroyed inside the constructor and destructor bodies, where the object
// is still a Frame; IsWindow covers a window that has already gone.
class Frame : public VRQ::UI::SkinFrameWnd {
 public:
  Frame() { create(); }
  ~Frame() override {
    if (::IsWindow(GetSafeHwnd())) DestroyWindow();
  }
};

// `refused` serves twice: it is the value the call should return and whether the error should be
// logged.
struct Case {
  const char* name;
  int state;
  bool visible, iconic, zoomed, refused;
};

TEST(ConversationFrameShow, EachStateLeavesTheWindowAsAskedAndAnUnknownOneHidesIt) {
  const Case cases[] = {
      {"hidden", IManagedView::HIDE, false, false, false, false},
      {"minimised", IManagedView::MINIMIZE, true, true, false, false},
      {"maximised", IManagedView::MAXIMIZE, true, false, true, false},
      {"an unknown state", 99, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frame frame;
    // Every row starts from a window shown at normal size, so the two hidden rows need the call to
    // change something.
    frame.ShowWindow(SW_SHOWNORMAL);
    VRQTest::ScopedCapture capture("ERROR");
    EXPECT_EQ(c.refused, VRQ::UI::showConversationFrameState(frame, c.state));
    EXPECT_EQ(c.visible, frame.IsWindowVisible() != FALSE);
    // Windows keeps a minimised window marked visible, which is why that row expects both visible
    // and iconic.
    EXPECT_EQ(c.iconic, frame.IsIconic() != FALSE);
    EXPECT_EQ(c.zoomed, frame.IsZoomed() != FALSE);
    EXPECT_EQ(c.refused, capture.logger().contains("Invalid show state."));
  }
}

}  // namespace
}  // namespace conversationframeshowtest
