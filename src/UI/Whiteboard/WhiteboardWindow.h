#pragma once
// The skinned window of one shared whiteboard: ten tools, eighteen colours,
// five pen widths, the colour preview, the sketch area, and the File and
// Help menus. It turns the user's choices into calls on its controller and
// runs the dialogs of saving, restoring, clearing and the background colour.

#include <memory>
#include <vector>

#include "Controls/SkinButton.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinMenu.h"
#include "Controls/SkinStatic.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Whiteboard/WhiteboardSketchArea.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace Controller {
class WhiteboardController;
}
namespace UI {

class ViewManager;

class WhiteboardWindow : public ManagedWindow<SkinFrameWnd, Controller::WhiteboardController> {
 public:
  using Id = Skin::ControlId;
  enum {
    FIRST_TOOL = Id::whiteboardSelectButton,
    LAST_TOOL = Id::whiteboardDeleteObjectButton,
    FIRST_COLOR = Id::whiteboardColorBlackButton,
    LAST_COLOR = Id::whiteboardColorPinkButton,
    FIRST_WIDTH = Id::whiteboardWidth1Button,
    LAST_WIDTH = Id::whiteboardWidth5Button,
    MENU_SAVE = 5796,
    MENU_RESTORE = 5797,
    MENU_BACKGROUND = 5798,
    MENU_CLEAR = 5799,
    MENU_SELECT_ALL = 5800,
    MENU_CLOSE = 5801,
    MENU_ABOUT = 5802
  };
  static constexpr int kToolCount = LAST_TOOL - FIRST_TOOL + 1;
  static constexpr int kColorCount = LAST_COLOR - FIRST_COLOR + 1;
  static constexpr int kWidthCount = LAST_WIDTH - FIRST_WIDTH + 1;

  // The pen colour (ARGB) of a colour button.
  static int colorOfButton(int id);

  // Throws CreateWhiteboardWindowException. `views` runs the text entry and
  // may be null. The view id is the view factory's; the window keeps none.
  WhiteboardWindow(int viewId, Controller::WhiteboardController* controller, ViewManager* views = nullptr);
  ~WhiteboardWindow() override;

  bool showView(int showState) override;
  void doneSkinning() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  SkinButton* toolButton(int index) { return &toolButtons_[index]; }
  SkinButton* colorButton(int index) { return &colorButtons_[index]; }
  SkinButton* widthButton(int index) { return &widthButtons_[index]; }
  SkinButton* pressedToolButton() const { return pressedToolButton_; }
  SkinButton* pressedWidthButton() const { return pressedWidthButton_; }
  SkinStatic& colorPreview() { return colorPreview_; }
  WhiteboardSketchArea& sketchArea() { return sketchArea_; }
  SkinMenu& menuBar() { return menuBar_; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnClose();
  afx_msg void onToolClicked(UINT id);
  afx_msg void onColorClicked(UINT id);
  afx_msg void onWidthClicked(UINT id);
  afx_msg void onMenuCommand(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  void createMenus();
  void save();
  void restore();
  void chooseBackground();
  void showAbout();
  bool getWhiteboardClearConfirmation();

  SkinButton toolButtons_[kToolCount];
  SkinButton* pressedToolButton_ = nullptr;
  SkinButton colorButtons_[kColorCount];
  SkinStatic colorPreview_;
  SkinButton widthButtons_[kWidthCount];
  SkinButton* pressedWidthButton_ = nullptr;
  WhiteboardSketchArea sketchArea_;
  SkinMenu menuBar_;
  SkinMenu fileMenu_;
  SkinMenu helpMenu_;
  std::vector<std::unique_ptr<SkinMenu::SkinMenuItem>> menuItems_;
};

// The rights notice of the whiteboard's About box, with the year of the build.
std::wstring whiteboardCopyrightText();

}  // namespace UI
}  // namespace VRQ
