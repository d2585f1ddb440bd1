// The main window's controls by id: a collapsible wrapper is shown and
// hidden with its gap, texts and skin properties reach the control, and the
// menus go to the window's own function.

#include <gtest/gtest.h>
#include <afxwin.h>

#include <string>
#include <vector>

#include "Controls/SkinButton.h"
#include "Controls/SkinStatic.h"
#include "Controls/SmartCollapsible.h"
#include "UI/MainWindow/WindowControls.h"
#include "support/MessagePump.h"

namespace {

using VRQ::UI::IMainWindowControls;
using VRQ::UI::WindowControls;

// A bare popup window that serves as parent for real controls, so that WindowControls can find
// them by id and act on them. The one test checks each call on the control itself, and the menu
// calls through the function handed to the constructor.
class Frame : public CWnd {
 public:
  Frame() { CreateEx(0, nullptr, L"main", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr); }
  ~Frame() override { DestroyWindow(); }
};

TEST(WindowControls, ControlsAreFoundByIdWhateverTheirClass) {
  // Declared first and so destroyed last, after the controls that are its children.
  Frame frame;
  VRQ::UI::SmartCollapsible<VRQ::UI::SkinButton> alert;
  alert.create(&frame, 5410);
  VRQ::UI::SkinStatic connection;
  connection.create(&frame, 5372, VRQ::UI::SkinStatic::TYPE_TEXT);
  std::vector<std::wstring> menuChanges;
  // Each menu request becomes one line, such as "5348 enable off", which keeps the id, the kind of
  // request, the value and the order in a single comparison.
  WindowControls controls(frame, [&](IMainWindowControls::Menu, UINT id, bool on, bool enabling) {
    menuChanges.push_back(std::to_wstring(id) + (enabling ? L" enable " : L" show ") + (on ? L"on" : L"off"));
  });

  controls.showControl(5410, false);
  // Hiding also disables the control, and showing it again must undo both.
  EXPECT_FALSE(alert.IsWindowEnabled());
  EXPECT_NE(0, alert.getCollapsedState()) << "hidden means folded away";
  controls.showControl(5410, true);
  EXPECT_TRUE(alert.IsWindowEnabled());
  EXPECT_EQ(0, alert.getCollapsedState());

  controls.setControlText(5410, L"3 missed call(s)");
  EXPECT_EQ(L"3 missed call(s)", controls.getControlText(5410));
  // The same calls work on a control without a collapsible wrapper.
  controls.setControlText(5372, L"Connected");
  EXPECT_EQ(L"Connected", controls.getControlText(5372));
  controls.setControlChecked(5410, true);
  EXPECT_TRUE(controls.isControlChecked(5410));

  controls.showControl(4711, true);  // no such control: nothing happens
  controls.enableMenuItem(IMainWindowControls::Menu::Tools, 5348, false);
  controls.showMenuItem(IMainWindowControls::Menu::View, 5337, true);
  EXPECT_EQ((std::vector<std::wstring>{L"5348 enable off", L"5337 show on"}), menuChanges);
  VRQTest::pumpUntilIdle();
}

}  // namespace
