#pragma once
// The frame skinview shows: a skinned frame whose caption buttons are made
// and whose closing ends the program's message loop. Like a feature window
// it owns the components a description names that the skin manager does not
// make itself (a collapsible section, a floating notice and a button that
// brings both back, and the main window's menu bar and status control),
// made when the description first names them.

#include <memory>
#include <string>
#include <vector>

#include "CallLogSample.h"
#include "MainBarSample.h"
#include "Controls/SkinFrameWnd.h"

namespace VRQ {
namespace UI {
class SkinButton;
class SkinCollapsible;
class SkinFloaterContainer;
}  // namespace UI
}  // namespace VRQ

class SkinViewWindow : public VRQ::UI::SkinFrameWnd {
 public:
  enum { SECTION_ID = 61001, NOTICE_ID = 61002, TOGGLE_ID = 61003 };

  SkinViewWindow();
  ~SkinViewWindow() override;

  // The id of the sample component `name` names ("sampleSection",
  // "sampleNotice", "sampleToggle", the main bar's and the call log's, any case), made now
  // if need be; -1 for every other name.
  int sampleComponentId(const std::wstring& name);
  // Floats the notice once the window is skinned and shown.
  void showFloaters();
  // The floating windows shown over the frame, for its picture.
  std::vector<HWND> floatingWindows() const;

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void onToggle();
  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<VRQ::UI::SkinCollapsible> section_;
  std::unique_ptr<VRQ::UI::SkinFloaterContainer> notice_;
  std::unique_ptr<VRQ::UI::SkinButton> toggle_;
  MainBarSample mainBar_;
  CallLogSample callLog_;
};
