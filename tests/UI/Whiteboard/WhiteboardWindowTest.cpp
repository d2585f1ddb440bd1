// The whiteboard window through the view manager: its tool bar, its keys,
// its picture, and shapes drawn with the mouse in the sketch area.

#include "UI/Whiteboard/WhiteboardWindow.h"

#include "WhiteboardFixture.h"

#include <controls/Controls.h>
#include <gtest/gtest.h>

#include <memory>

#include "Controller/Whiteboard/WhiteboardController.h"
#include "Controller/Whiteboard/WhiteboardShapeReader.h"
#include "WhiteboardModel/GraphicShapes.h"
#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Skin/SkinManager.h"
#include "ViewKit/Views/IViewManagerHost.h"
#include "ViewKit/Views/ViewManager.h"
#include "UI/Whiteboard/WhiteboardTextEntryDialog.h"
#include "UI/Whiteboard/WhiteboardView.h"
#include "../../Whiteboard/WhiteboardFakes.h"
#include "../../Whiteboard/WhiteboardSample.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/UiInput.h"

namespace {

using VRQ::Controller::WhiteboardController;
using VRQ::UI::WhiteboardWindow;

class WhiteboardWindowTest : public VRQTest::WhiteboardFixture {
 protected:
  void press(CWnd& button) {
    ::SendMessageW(::GetParent(button.GetSafeHwnd()), WM_COMMAND, MAKEWPARAM(button.GetDlgCtrlID(), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button.GetSafeHwnd()));
    VRQTest::pumpUntilIdle();
  }
};

TEST_F(WhiteboardWindowTest, TheToolWidthAndColourButtonsSetTheController) {
  WhiteboardWindow* window = open();
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(controller(), consumer_.dataConsumer);
  EXPECT_TRUE(window->toolButton(0)->getCheck());
  press(*window->toolButton(4));
  EXPECT_EQ(4, controller()->getTool());
  EXPECT_FALSE(window->toolButton(0)->getCheck());
  EXPECT_TRUE(window->toolButton(4)->getCheck());
  press(*window->toolButton(4));
  EXPECT_TRUE(window->toolButton(4)->getCheck());
  press(*window->widthButton(2));
  EXPECT_EQ(3, controller()->getPenWidth());
  EXPECT_TRUE(window->widthButton(2)->getCheck());
  EXPECT_FALSE(window->widthButton(0)->getCheck());
  press(*window->colorButton(5779 - WhiteboardWindow::FIRST_COLOR));
  EXPECT_EQ(static_cast<int>(0xFF008000u), controller()->getPenColor());
  EXPECT_EQ(RGB(0, 128, 0), window->colorPreview().getBackgroundColor());
}

TEST_F(WhiteboardWindowTest, TheTitleNamesTheOtherPartyAndClosingOnlyTellsTheCollaboration) {
  WhiteboardWindow* window = open();
  ASSERT_NE(nullptr, window);
  wchar_t title[128] = {};
  ::GetWindowTextW(window->GetSafeHwnd(), title, 128);
  EXPECT_STREQ(L"Whiteboard - Ada Lovelace", title);
  HMENU bar = ::GetMenu(window->GetSafeHwnd());
  ASSERT_NE(nullptr, bar);
  EXPECT_EQ(2, ::GetMenuItemCount(bar));
  RECT windowRect, clientRect;
  ::GetWindowRect(window->GetSafeHwnd(), &windowRect);
  ::GetClientRect(window->GetSafeHwnd(), &clientRect);
  EXPECT_GT(windowRect.bottom - windowRect.top - clientRect.bottom, 40) << "the caption and the menu bar";
  window->SendMessage(WM_CLOSE);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(1, consumer_.closes);
  EXPECT_TRUE(::IsWindow(window->GetSafeHwnd()));
}

TEST_F(WhiteboardWindowTest, CtrlCAloneDoesNotClear) {
  WhiteboardWindow* window = open();
  ASSERT_NE(nullptr, window);
  controller()->onWhiteboardData("<Line name=\"comm_final#1\" endx=\"0.5\" endy=\"0.5\"/>");
  ::SetForegroundWindow(window->GetSafeHwnd());
  ::SetFocus(window->GetSafeHwnd());
  VRQTest::pressKey('C', false, true);
  pumpKeys(*window);
  EXPECT_EQ(1u, controller()->getObjects().size());
  EXPECT_TRUE(consumer_.sent.empty());
  VRQTest::pressKey('A', false, true);
  pumpKeys(*window);
  EXPECT_TRUE(controller()->getObjects().front()->isSelected());
}

TEST_F(WhiteboardWindowTest, ShapesDrawnWithTheMouseAreSentAndMovedAndDeleted) {
  WhiteboardWindow* window = open();
  ASSERT_NE(nullptr, window);
  HWND area = window->sketchArea().GetSafeHwnd();
  press(*window->toolButton(WhiteboardController::TOOL_EMPTY_RECT));
  VRQTest::dragFrom(area, POINT{20, 20}, POINT{120, 90});
  VRQTest::pumpUntilIdle();
  press(*window->toolButton(WhiteboardController::TOOL_SOLID_POLYGON));
  for (POINT p : {POINT{200, 40}, POINT{260, 60}, POINT{230, 120}}) VRQTest::clickAt(area, p);
  VRQTest::pumpUntilIdle();
  ASSERT_EQ(4u, consumer_.sent.size());
  press(*window->toolButton(WhiteboardController::TOOL_SELECT));
  VRQTest::dragFrom(area, POINT{120, 90}, POINT{140, 100});  // the rectangle's end corner
  VRQTest::pumpUntilIdle();
  press(*window->toolButton(WhiteboardController::TOOL_DELETE));
  VRQTest::clickAt(area, POINT{230, 120});
  VRQTest::pumpUntilIdle();

  std::vector<std::unique_ptr<VRQ::Data::GraphicObject>> received;
  for (const std::string& line : consumer_.sent) received.emplace_back(VRQ::Controller::parseGraphicObject(line));
  ASSERT_EQ(6u, received.size());
  auto* resized = dynamic_cast<VRQ::Data::GraphicRect*>(received[4].get());
  ASSERT_NE(nullptr, resized);
  EXPECT_EQ(received[0]->getId(), resized->getId());
  EXPECT_EQ(VRQ::Data::GraphicPoint(140, 100), resized->getEnd());
  EXPECT_TRUE(received[5]->isDeleted());
  EXPECT_EQ(received[1]->getId(), received[5]->getId());
  EXPECT_EQ(1u, controller()->getObjects().size());
}

TEST_F(WhiteboardWindowTest, TheWindowHoldingEveryKindIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  WhiteboardWindow* window = open();
  ASSERT_NE(nullptr, window);
  for (const char* line : VRQTest::kEveryKindLines) controller()->onWhiteboardData(line);
  // The outline oval selected, its frame and handles on top.
  controller()->setTool(WhiteboardController::TOOL_SELECT);
  controller()->onMouseDown(VRQTest::kOvalClickX, VRQTest::kOvalClickY, false);
  controller()->onMouseUp(VRQTest::kOvalClickX, VRQTest::kOvalClickY, false);
  window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(window->GetSafeHwnd(), QUENBY_UIWHITEBOARD_DATA, "whiteboard.png"));
}

}  // namespace

namespace {

// The text entry skinned from the theme through the whiteboard's view
// manager (without one it keeps its plain layout: the renderer's tests).
TEST_F(WhiteboardWindowTest, TheTextEntryIsSkinnedByTheTheme) {
  VRQTest::ReferenceLook look;
  WhiteboardWindow* window = open();
  ASSERT_NE(nullptr, window);
  ::SetCursorPos(40, 60);
  VRQ::UI::WhiteboardTextEntryDialog dialog(window, views_.get());
  CRect frame;
  dialog.GetWindowRect(&frame);
  EXPECT_EQ(CPoint(40, 60), frame.TopLeft());  // at the mouse, the theme's size
  CRect client;
  dialog.GetClientRect(&client);
  EXPECT_EQ(CSize(220, 110), client.Size());
  for (wchar_t ch : std::wstring(L"Hi \"all\"")) dialog.editField().SendMessage(WM_CHAR, ch, 0);
  dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(dialog.GetSafeHwnd(), QUENBY_UIWHITEBOARD_DATA, "whiteboard-text-entry.png"));
  // The skinned OK still ends the dialog with the text.
  dialog.PostMessage(WM_COMMAND, MAKEWPARAM(VRQ::UI::WhiteboardTextEntryDialog::OK_ID, BN_CLICKED), 0);
  EXPECT_EQ(VRQ::UI::WhiteboardTextEntryDialog::OK_ID, dialog.showModal());
  EXPECT_EQ(L"Hi \"all\"", dialog.getText());
}

}  // namespace
