#pragma once
// The main window's top bar for the theme's "mainbar" sample: menu buttons
// that a menu-bar group ties together and the presence status control, made
// when the description first names them, as the main window makes its own.

#include <afxwin.h>

#include <memory>
#include <string>

#include "Controls/MainMenuGroup.h"

namespace VRQ {
namespace UI {
class SkinButton;
class StatusControl;
}  // namespace UI
}  // namespace VRQ

class MainBarSample {
 public:
  enum { FIRST_MENU_ID = 61100, STATUS_ID = 61110, MENU_COUNT = 4 };

  MainBarSample();
  ~MainBarSample();

  // The id of "sampleMenuFile", "sampleMenuView", "sampleMenuContacts",
  // "sampleMenuHelp" or "sampleStatus" (lower case), made now under
  // `parent`; -1 for every other name.
  int componentId(const std::wstring& lowerName, CWnd* parent, CWnd* owner);
  // Gives the menu bar its keys first; true when it took the message.
  bool preTranslateMessage(MSG* msg) { return group_.preTranslateMessage(msg); }

 private:
  MainBarSample(const MainBarSample&) = delete;
  MainBarSample& operator=(const MainBarSample&) = delete;

  VRQ::UI::MainMenuGroup group_;
  std::unique_ptr<VRQ::UI::SkinButton> menuButtons_[MENU_COUNT];
  CMenu menus_[MENU_COUNT];
  std::unique_ptr<VRQ::UI::StatusControl> status_;
};
