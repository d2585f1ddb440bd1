#pragma once
// A view manager over a theme in a scratch folder, with test views and
// controllers registered as the subsystems register theirs.

#include <afxwin.h>
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Skin/SkinManager.h"
#include "Controls/SkinDialog.h"
#include "Controls/SkinDockClient.h"
#include "Controls/SkinFrameWnd.h"
#include "ViewKit/Views/IController.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/IViewManagerHost.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/ManualActionQueue.h"
#include "support/ScratchFolder.h"
#include "support/ViewHost.h"

namespace viewtest {

// What happened to the test objects, in order.
struct Journal {
  std::vector<std::string> events;
  int liveControllers = 0;
  int liveViews = 0;
};

class TestController : public VRQ::Controller::IController {
 public:
  TestController(Journal& journal, int tag) : journal_(journal), tag(tag) { ++journal_.liveControllers; }
  ~TestController() override {
    --journal_.liveControllers;
    journal_.events.push_back("~controller " + std::to_string(tag));
  }
  void viewAttached() override {}
  void viewDetached() override {}
  Journal& journal_;
  int tag;
  // A docked call's controller: still offering the call for pickup.
  bool pickupOffer = false;
};

class TestView : public VRQ::UI::SkinFrameWnd, public VRQ::UI::IManagedView {
 public:
  TestView(Journal& journal, VRQ::Controller::IController* controller) : journal_(journal), controller(controller) {
    ++journal_.liveViews;
  }
  ~TestView() override { --journal_.liveViews; }
  bool showView(int showState) override {
    shown.push_back(showState);
    ShowWindow(showState == HIDE ? SW_HIDE : SW_SHOW);
    return false;
  }
  Journal& journal_;
  VRQ::Controller::IController* controller;
  std::vector<int> shown;
};

class TestDialog : public VRQ::UI::SkinDialog, public VRQ::UI::IManagedView {
 public:
  TestDialog(Journal& journal, int viewId, CWnd* parent) : SkinDialog(viewId), journal_(journal), parent_(parent) {
    ++journal_.liveViews;
  }
  ~TestDialog() override { --journal_.liveViews; }
  using SkinDialog::create;
  void create() override { SkinDialog::create(parent_); }
  bool showView(int) override { return false; }
  Journal& journal_;
  CWnd* parent_;
};

// A dockable pane that floats: it keeps an undocked placement.
class FloatingPane : public VRQ::UI::SkinDockClient, public VRQ::UI::IManagedView {
 public:
  FloatingPane(Journal& journal, int viewId) : SkinDockClient(viewId, nullptr), journal_(journal) {
    ++journal_.liveViews;
  }
  ~FloatingPane() override { --journal_.liveViews; }
  bool showView(int state) override {
    shown.push_back(state);
    return false;
  }
  void closeWindow() override {}
  Journal& journal_;
  std::vector<int> shown;
};


class ViewManagerFixture : public ::testing::Test {
 protected:
  ViewManagerFixture();
  ~ViewManagerFixture() override;

  // A plain skin description for the view's skin file.
  void describe(unsigned long viewId);
  void undescribe(unsigned long viewId);
  // A kind of TestView with TestControllers.
  VRQ::UI::ViewKind windowKind(bool many, bool reuse);
  VRQ::UI::ViewKind dialogKind();
  // A kind of FloatingPane with TestControllers.
  VRQ::UI::ViewKind paneKind();
  TestController* controllerOf(unsigned long id);
  // Ends the view manager the way the client's shutdown does.
  void stopViews();
  // A theme in the scratch folder's "themes": its .tcf and the call logs'
  // and make-call dialog's descriptions at that size.
  void writeTheme(const std::string& name, const std::string& size, bool callDock = false);
  CRect clientOf(unsigned long id);

  // No test waits on a box it did not expect: boxes are noted and answered OK.
  std::vector<std::wstring> boxes_;
  win::ScopedModalAnswer defaultAnswer_;
  VRQTest::ScratchFolder folder_;
  Journal journal_;
  VRQTest::ViewHost host_;
  VRQ::Skin::SkinManager skins_;
  std::unique_ptr<VRQ::UI::ViewManager> views_;
  int nextTag_ = 1;
};

}  // namespace viewtest
