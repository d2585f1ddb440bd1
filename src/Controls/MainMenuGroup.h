#pragma once
// The main window's row of menu buttons, made to behave as a menu bar:
// Alt alone highlights the first button, Left and Right move along the row,
// Enter, Up and Down open the highlighted button's menu, mnemonics open
// theirs, and while a menu is open Left, Right or the mouse move to the
// neighbouring menu. The group is no window: its owner hands it messages
// first, from its PreTranslateMessage.

#include <windows.h>

#include <set>

class CWnd;

namespace VRQ {
namespace UI {

class SkinButton;

class MainMenuGroup {
 public:
  MainMenuGroup();
  ~MainMenuGroup();

  // The button leaves the tab order; adding it twice changes nothing.
  void addButton(SkinButton* button);
  // The window that owns the menus and receives the commands.
  void setOwnerWindow(CWnd* owner);
  // Back to idle (the owner calls it when it is deactivated).
  void cancelTracking();
  // True when the message is consumed.
  bool preTranslateMessage(MSG* msg);

  // The first button whose mnemonic is `key`, exactly.
  SkinButton* processHotKey(wchar_t key);
  SkinButton* getFirstTrackingButton();
  // The group button next to the tracked one among its sibling windows,
  // wrapping around; hidden and disabled buttons are passed over.
  SkinButton* getNextTrackingButton(bool backwards);
  // The button under `point` (screen), unless it is the tracked one.
  SkinButton* getNextTrackingButton(POINT point);
  // An enabled, visible group button with that window.
  SkinButton* findButtonByWindow(HWND hwnd);
  void updateTrackedButton(SkinButton* button);
  // Opens the button's menu and follows the user from menu to menu; a
  // button without a menu posts its command; null ends menu-bar mode.
  void trackMenu(SkinButton* button);
  void postCommand(SkinButton* button);
  // Closes the open menu; a button given opens its menu next.
  void cancelMenuAndTrackNewOne(SkinButton* button);

  SkinButton* getTrackedButton() const { return trackedButton_; }
  bool isTracking() const { return tracking_; }

 private:
  MainMenuGroup(const MainMenuGroup&) = delete;
  MainMenuGroup& operator=(const MainMenuGroup&) = delete;

  static LRESULT CALLBACK menuHookProc(int code, WPARAM wParam, LPARAM lParam);
  // What the group does with a message of the open menu's loop; true
  // swallows it.
  bool menuMessageFilter(MSG* msg);
  // The first part of preTranslateMessage: keys and clicks of menu-bar mode.
  bool handleBarMessage(MSG* msg);
  bool isTrackedMenu() const;
  // The message is for a window of the owner's top-level window (any window
  // while the group has no owner).
  bool isOwnersMessage(const MSG* msg) const;

  SkinButton* trackedButton_ = nullptr;
  SkinButton* nextButton_ = nullptr;
  // Set by an Alt press the group heard, so that only its release starts
  // menu-bar mode: a release whose press another window heard (the Alt of
  // an Alt+F4 that closed it, of an Alt+Tab the window manager kept) is not
  // the person asking for the bar.
  bool altArmed_ = false;
  std::set<SkinButton*> buttons_;
  bool tracking_ = false;
  CWnd* menuOwnerWnd_ = nullptr;
};

}  // namespace UI
}  // namespace VRQ
