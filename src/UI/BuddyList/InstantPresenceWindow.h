#pragma once
// The on-demand presence window: one contact's name, a line about its
// presence and a tree with the contact and each of its devices. It stays
// hidden until the first presence report and gives up, with a box, when
// none comes in time.

#include <string>
#include <vector>

#include "Controller/Presence/InstantPresenceController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinStatic.h"
#include "Controls/SkinXtdTree.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace UI {

class ViewManager;

class InstantPresenceWindow : public ManagedWindow<SkinFrameWnd, Controller::InstantPresenceController>,
                              public VRQ::Controller::InstantPresenceController::IPresenceChangedListener {
 public:
  typedef VRQ::Controller::InstantPresenceController::Contact Contact;
  using Id = Skin::ControlId;
  static const UINT_PTR kWaitTimer = 1;

  // Made hidden; waits for presence from now on.
  InstantPresenceWindow(int viewId, VRQ::Controller::InstantPresenceController* controller);
  ~InstantPresenceWindow() override;

  bool showView(int showState) override;
  void setBounds(int x, int y, int width, int height) override;
  void doneSkinning() override;

  void onPresenceChanged(int state, const std::wstring& note) override;
  void onPresenceDisabled() override;

  void displayContact(const Contact& contact);

  // Read by tests.
  SkinXtdTree& getTree() { return instantPresenceContactPresenceTree_; }
  SkinStatic& getNameStatic() { return instantPresenceLastFirstNameStatic_; }
  SkinStatic& getInfoStatic() { return instantPresencePresInfoStatic_; }
  bool isShown() const { return shown_; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnClose();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void onCloseButtonClicked();
  DECLARE_MESSAGE_MAP()

 private:
  void updateContactTree(const Contact& contact);
  void updateTreeItem(TreeNodeID treeItem, const Contact& contact);
  void startTimer();
  void stopTimer();
  void clearListener();

  int countdown_ = 0;
  UINT_PTR timerId_ = 0;
  SkinStatic instantPresenceLastFirstNameStatic_;
  SkinStatic instantPresencePresInfoStatic_;
  SkinButton instantPresenceCloseButton_;
  SkinXtdTree instantPresenceContactPresenceTree_;
  std::vector<int> deviceTypes_;
  int viewId_;
  bool shown_ = false;
  bool listening_ = false;
};

void registerInstantPresenceView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
