// What every single control does on the placing side of its skin face: it
// moves (and repaints) only when its rectangle changes, takes an empty size,
// refuses a negative one with its own message, and places no children.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "SkinTestParent.h"
#include "Controls/SkinListCtrl.h"
#include "Controls/SkinProgressBar.h"
#include "Controls/SkinRadioButton.h"
#include "Controls/SkinSlider.h"
#include "support/CaptureLogger.h"

namespace {

struct Made {
  std::shared_ptr<CWnd> window;
  VRQ::Skin::ISkinWindow* skin;
};

struct Kind {
  const char* name;
  std::function<Made(CWnd*)> make;
};

template <class T, class Create>
Kind kind(const char* name, Create create) {
  return Kind{name, [create](CWnd* parent) {
                auto control = std::make_shared<T>();
                create(*control, parent);
                return Made{control, control.get()};
              }};
}

const Kind kKinds[] = {
    kind<VRQ::UI::SkinProgressBar>("SkinProgressBar", [](VRQ::UI::SkinProgressBar& c, CWnd* p) { c.create(p, 31); }),
    kind<VRQ::UI::SkinSlider>("SkinSlider", [](VRQ::UI::SkinSlider& c, CWnd* p) { c.create(p, 32); }),
    kind<VRQ::UI::SkinRadioButton>("SkinRadioButton",
                                   [](VRQ::UI::SkinRadioButton& c, CWnd* p) { c.create(p, 33, false); }),
    kind<VRQ::UI::SkinListCtrl>("SkinListCtrl", [](VRQ::UI::SkinListCtrl& c, CWnd* p) { c.create(p, 34, 0); }),
};

bool waitsForPaint(CWnd& window) { return ::GetUpdateRect(window.m_hWnd, nullptr, FALSE) != FALSE; }

TEST(ControlBoundsTest, EachControlMovesOnlyWhenItsRectangleChanges) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    VRQTest::ComponentParent parent;
    Made made = k.make(&parent);
    made.skin->setBounds(10, 20, 100, 30);
    VRQTest::pump();
    int x = 0, y = 0, width = 0, height = 0;
    made.skin->getBounds(x, y, width, height);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 30);
    made.skin->setBounds(10, 20, 100, 30);
    EXPECT_FALSE(waitsForPaint(*made.window));
    made.skin->setBounds(10, 20, 0, 30);
    made.skin->getBounds(x, y, width, height);
    EXPECT_EQ(width, 0);
    made.skin->setBounds(12, 20, 100, 30);
    EXPECT_TRUE(waitsForPaint(*made.window));
  }
}

TEST(ControlBoundsTest, NegativeSizesAndLayoutPropertiesAreRefused) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    VRQTest::ComponentParent parent;
    Made made = k.make(&parent);
    VRQTest::ScopedCapture capture;
    try {
      made.skin->setBounds(0, 0, -1, 10);
      ADD_FAILURE() << "a negative width was taken";
    } catch (const VRQ::UI::InvalidBoundsException& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Invalid ") + k.name + " bounds.");
    }
    EXPECT_THROW(made.skin->setBounds(0, 0, 10, -1), VRQ::UI::InvalidBoundsException);
    EXPECT_THROW(made.skin->setLayoutProperty(L"size", L"1,1", 1), VRQ::UI::NotAContainerException);
    EXPECT_TRUE(
        capture.logger().contains("Throwing NotAContainerException(\"Only containers implement setLayoutProperty.\")"));
  }
}

}  // namespace
