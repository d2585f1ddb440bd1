/*
 * Builds the whiteboard's window from buttons, menus and the sketch area, and turns clicks and
 * Ctrl shortcuts into calls on the controller. Button ids run in consecutive ranges, so a handler
 * finds the tool, width or colour from the distance to the range's first id. Shortcuts post the
 * same commands as the menu, and both arrive in onMenuCommand(). Creating the window in the
 * constructor runs OnCreate(), which makes the controls and menus; doneSkinning() later attaches
 * the menu bar and sets the title. The registration at the end tells the view manager how to make
 * the controller and then the window.
 */
#include "UI/Whiteboard/WhiteboardWindow.h"

#include "UI/Whiteboard/WhiteboardView.h"

#include "Controller/Whiteboard/IWhiteboardEventConsumer.h"
#include "Controller/Whiteboard/WhiteboardController.h"
#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "Controls/ComponentExceptions.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ManagedViewShow.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

namespace {

// The pen colours of the colour buttons, in the order of their ids.
const unsigned int kButtonColors[WhiteboardWindow::kColorCount] = {
    0xFF000000, 0xFFFFFFFF, 0xFF404040, 0xFFC0C0C0, 0xFF800000, 0xFFFF0000, 0xFF000080, 0xFF0000FF, 0xFF008080,
    0xFF00FFFF, 0xFF008000, 0xFF00FF00, 0xFF808000, 0xFFFFC800, 0xFFFFFF00, 0xFFFF00FF, 0xFF800080, 0xFFFFAFAF};

// The keys that post a menu command while Ctrl is held.
struct Shortcut {
  // Compared with the virtual key code of WM_KEYDOWN, which for a letter is its capital's
  // character code.
  UINT key;
  // True demands Shift; false means that Shift is not looked at, not that it must be up.
  bool shift;
  int command;
};
const Shortcut kShortcuts[] = {{'A', false, WhiteboardWindow::MENU_SELECT_ALL},
                               {'B', false, WhiteboardWindow::MENU_BACKGROUND},
                               {'R', false, WhiteboardWindow::MENU_RESTORE},
                               {'S', false, WhiteboardWindow::MENU_SAVE},
                               {'W', false, WhiteboardWindow::MENU_CLOSE},
                               {'C', true, WhiteboardWindow::MENU_CLEAR}};


// Gives the key's state as of the message being handled, which suits a test made while translating
// a key press.
bool keyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

}  // namespace

BEGIN_MESSAGE_MAP(WhiteboardWindow, SkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_COMMAND_RANGE(WhiteboardWindow::FIRST_TOOL, WhiteboardWindow::LAST_TOOL, &WhiteboardWindow::onToolClicked)
  ON_COMMAND_RANGE(WhiteboardWindow::FIRST_COLOR, WhiteboardWindow::LAST_COLOR, &WhiteboardWindow::onColorClicked)
  ON_COMMAND_RANGE(WhiteboardWindow::FIRST_WIDTH, WhiteboardWindow::LAST_WIDTH, &WhiteboardWindow::onWidthClicked)
  ON_COMMAND_RANGE(WhiteboardWindow::MENU_SAVE, WhiteboardWindow::MENU_ABOUT, &WhiteboardWindow::onMenuCommand)
END_MESSAGE_MAP()

int WhiteboardWindow::colorOfButton(int id) {
  // An id outside the range gives the first colour, black, and keeps the index below within the
  // table.
  if (id < FIRST_COLOR || id > LAST_COLOR) return static_cast<int>(kButtonColors[0]);
  // FIRST_COLOR + 5 gives 0xFFFF0000, opaque red. As an int that is -65536, with the same bits,
  // which the renderer's toColorRef() turns back to unsigned.
  return static_cast<int>(kButtonColors[id - FIRST_COLOR]);
}

WhiteboardWindow::WhiteboardWindow(int /*viewId*/, Controller::WhiteboardController* controller, ViewManager* views)
    : ManagedWindow(controller), sketchArea_(controller) {
  VRQ_TRACE_FUNCTION();
  // The sketch area needs the view manager to run its text entry modally.
  sketchArea_.setViewManager(views);
  try {
    create();
  } catch (const CreateSkinFrameWndException&) {
    VRQ_TRACE_ERROR("The whiteboard window could not be created: error=" << ::GetLastError());
    // Callers see one exception type for a failed whiteboard, whatever the frame reported.
    VRQ_THROW(CreateWhiteboardWindowException("Whiteboard window creation failed."));
  }
}

WhiteboardWindow::~WhiteboardWindow() {
  VRQ_TRACE_FUNCTION();
  endWindow();
}

int WhiteboardWindow::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  try {
    for (int i = 0; i < kToolCount; ++i) toolButtons_[i].create(this, FIRST_TOOL + i);
    for (int i = 0; i < kColorCount; ++i) colorButtons_[i].create(this, FIRST_COLOR + i);
    // The first tool and the first width are shown as pressed, but the controller is not told
    // here. The buttons match it only while it starts with tool 0 and pen width 1.
    toolButtons_[0].setCheck(true);
    pressedToolButton_ = &toolButtons_[0];
    colorPreview_.create(this, Id::whiteboardColorPreview, SkinStatic::TYPE_RECTANGLE);
    for (int i = 0; i < kWidthCount; ++i) widthButtons_[i].create(this, FIRST_WIDTH + i);
    widthButtons_[0].setCheck(true);
    pressedWidthButton_ = &widthButtons_[0];
    sketchArea_.create(this, Id::whiteboardSketchArea);
    createMenus();
  } catch (const ComponentException& e) {
    VRQ_TRACE_ERROR("The whiteboard window could not make its controls: " << e.what());
    // Returning -1 from WM_CREATE makes Windows give up the new window, so the failure reaches the
    // constructor as a failed creation and the exception does not cross the window procedure.
    return -1;
  }
  return 0;
}

void WhiteboardWindow::createMenus() {
  menuBar_.create();
  // The popups must exist before the end of this method, where the bar takes their handles.
  fileMenu_.createPopup();
  helpMenu_.createPopup();
  auto item = [this](int id, const wchar_t* key) {
    // menuItems_ owns the items and the menus get plain pointers. Each item is allocated on its
    // own, so its address holds while the list grows.
    menuItems_.push_back(std::make_unique<SkinMenu::SkinMenuItem>(id, Data::text(key), -1, 0, 0));
    return menuItems_.back().get();
  };
  fileMenu_.appendSkinMenuItem(item(MENU_SAVE, L"WHITEBOARD_MENU_SAVE"));
  fileMenu_.appendSkinMenuItem(item(MENU_RESTORE, L"WHITEBOARD_MENU_RESTORE"));
  fileMenu_.appendSeparator();
  fileMenu_.appendSkinMenuItem(item(MENU_BACKGROUND, L"WHITEBOARD_MENU_CHANGEBKCOLOR"));
  fileMenu_.appendSkinMenuItem(item(MENU_CLEAR, L"WHITEBOARD_MENU_CLEAR"));
  fileMenu_.appendSeparator();
  fileMenu_.appendSkinMenuItem(item(MENU_SELECT_ALL, L"WHITEBOARD_MENU_SELECTALL"));
  fileMenu_.appendSeparator();
  fileMenu_.appendSkinMenuItem(item(MENU_CLOSE, L"WHITEBOARD_MENU_CLOSE"));
  helpMenu_.appendSkinMenuItem(item(MENU_ABOUT, L"WHITEBOARD_MENU_ABOUT"));
  // The bar's titles are plain text, drawn by the frame with its caption
  // font; the popups draw their own items.
  menuBar_.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(fileMenu_.GetSafeHmenu()),
                      Data::text(L"WHITEBOARD_MENU_FILE").c_str());
  // With MF_POPUP the id argument carries the popup's handle instead of a command.
  menuBar_.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(helpMenu_.GetSafeHmenu()),
                      Data::text(L"WHITEBOARD_MENU_HELP").c_str());
}

void WhiteboardWindow::doneSkinning() {
  SkinFrameWnd::doneSkinning();
  // A skinning pass takes the frame's menu away; the menu bar comes back after it.
  ::SetMenu(GetSafeHwnd(), menuBar_.GetSafeHmenu());
  std::wstring title = Data::text(L"WHITEBOARD_ABOUT_NAME");
  // With a controller the title reads as the whiteboard's name, a dash and the remote user;
  // without one the name stands alone.
  if (controller_ != nullptr) title += L" - " + controller_->getRemoteUser();
  SetWindowText(title.c_str());
  // The skin may have changed the frame: layout and painting are redone.
  CRect window;
  GetWindowRect(&window);
  MoveWindow(window.left, window.top, window.Width(), window.Height(), TRUE);
}

bool WhiteboardWindow::showView(int showState) {
  // The window is hidden here only when the helper returns true; on false the call ends with
  // nothing more done.
  if (!showManagedWindow(*this, showState, ShowMode::ToFront, ShowStates::Four)) return false;
  ShowWindow(SW_HIDE);
  return true;
}

BOOL WhiteboardWindow::PreTranslateMessage(MSG* pMsg) {
  // Keys are caught here before they are dispatched, so the shortcuts also work while a button or
  // another child has the focus.
  if (pMsg->message == WM_KEYDOWN && keyDown(VK_CONTROL)) {
    for (const Shortcut& shortcut : kShortcuts) {
      // Ctrl+C without Shift matches no entry and goes on to the frame's normal handling.
      if (pMsg->wParam != shortcut.key || (shortcut.shift && !keyDown(VK_SHIFT))) continue;
      // Posted rather than called, so that the command runs after this key message is finished, by
      // the same route as a menu choice. Returning TRUE then keeps the key from the focused
      // control.
      PostMessage(WM_COMMAND, static_cast<WPARAM>(shortcut.command), 0);
      return TRUE;
    }
  }
  return SkinFrameWnd::PreTranslateMessage(pMsg);
}

void WhiteboardWindow::onToolClicked(UINT id) {
  // The old button is released before the new one is pressed. In the opposite order, a click on
  // the button already pressed would leave it unchecked.
  if (pressedToolButton_ != nullptr) pressedToolButton_->setCheck(false);
  if (controller_ != nullptr) controller_->setTool(static_cast<int>(id) - FIRST_TOOL);
  // The message map passes only ids from FIRST_TOOL to LAST_TOOL, which keeps the index from going
  // negative.
  pressedToolButton_ = &toolButtons_[id - FIRST_TOOL];
  pressedToolButton_->setCheck(true);
}

void WhiteboardWindow::onWidthClicked(UINT id) {
  if (pressedWidthButton_ != nullptr) pressedWidthButton_->setCheck(false);
  // Pen widths count from 1: the first button gives 1, the second 2.
  if (controller_ != nullptr) controller_->setPenWidth(static_cast<int>(id) - FIRST_WIDTH + 1);
  pressedWidthButton_ = &widthButtons_[id - FIRST_WIDTH];
  pressedWidthButton_->setCheck(true);
}

void WhiteboardWindow::onColorClicked(UINT id) {
  // The preview copies the button's own background, while the pen colour comes from kButtonColors.
  // The two agree only if each button is painted in its table colour.
  colorPreview_.setBackgroundColor(colorButtons_[id - FIRST_COLOR].getBackgroundColor());
  colorPreview_.Invalidate();
  if (controller_ != nullptr) controller_->setPenColor(colorOfButton(static_cast<int>(id)));
}

void WhiteboardWindow::OnClose() {
  // The share controller ends the whiteboard through the view manager.
  if (controller_ != nullptr) controller_->stop();
}

bool WhiteboardWindow::getWhiteboardClearConfirmation() {
  // Any answer other than Yes counts as a refusal.
  return messageBox(controller_, L"WHITEBOARD_CLEAR_CONFIRMATION", L"WHITEBOARD_MENU_CLEAR", kYesNo,
                    kWarningIcon) == kAnswerYes;
}

void WhiteboardWindow::onMenuCommand(UINT id) {
  // Without a controller every command is dropped, even the about box, since the dialogs are
  // opened with the controller too.
  if (controller_ == nullptr) return;
  switch (id) {
    case MENU_SAVE:
      save();
      break;
    case MENU_RESTORE:
      restore();
      break;
    case MENU_BACKGROUND:
      chooseBackground();
      break;
    case MENU_CLEAR:
      // Clearing is the one command here that asks first.
      if (getWhiteboardClearConfirmation()) controller_->clearAndSend();
      break;
    case MENU_SELECT_ALL:
      controller_->selectAll();
      break;
    case MENU_CLOSE:
      controller_->stop();
      break;
    case MENU_ABOUT:
      showAbout();
      break;
    // The message map passes on the whole id range, so an id in it without a case of its own ends
    // here unnoticed.
    default:
      break;
  }
}

void WhiteboardWindow::chooseBackground() {
  COLORREF color = sketchArea_.getWhiteboardColor();
  // The variable is both the dialog's starting colour and its result; any return but 0 leaves the
  // background as it was.
  if (colorDialog(controller_, color, color, 0) != 0) return;
  // A COLORREF keeps red in the lowest byte: 0x00FF8000 is passed on as red 0, green 128, blue
  // 255. The sketch area is not touched here; it takes the colour when the controller announces it
  // through bkColorChange().
  controller_->setBackgroundColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

void WhiteboardWindow::showAbout() {
  const std::wstring text = Data::text(L"WHITEBOARD_ABOUT_NAME") + L" " + Data::text(L"WHITEBOARD_ABOUT_VER") +
                            L"\n" + whiteboardCopyrightText() + L" " + Data::text(L"WHITEBOARD_ABOUT_RIGHTSRSRVD");
  messageBox(controller_, text, L"WHITEBOARD_MENU_ABOUT", kOk, kInformationIcon);
}

void registerWhiteboardView(ViewManager& views) {
  ViewKind kind;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    // The cast is unchecked, so whoever asks for this view must pass WhiteboardParams as its
    // controller data.
    return new Controller::WhiteboardController(static_cast<Controller::WhiteboardParams*>(creation.controllerData));
  };
  kind.makeView = [&views](const ViewCreation& creation) -> IManagedView* {
    // The controller is expected to be the one made above, as this cast is unchecked too. The
    // manager is held by reference and must outlive the windows it makes.
    return new WhiteboardWindow(static_cast<int>(creation.newId),
                                static_cast<Controller::WhiteboardController*>(creation.controller), &views);
  };
  views.registerViewKind(Controller::WhiteboardController::kViewId, kind);
}

}  // namespace UI
}  // namespace VRQ
