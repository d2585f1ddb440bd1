#pragma once
// A paired-phone call panel hosted alone in a small skinned frame, over a
// call controller (DL3, CSTA) or a Duoline controller that writes down what
// the panel asks of it, with services that give session routing's counts
// and note the boxes the panel shows.

#include <afxwin.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CallViewFixture.h"
#include "Controller/Calls/CallServices.h"
#include "Controller/Session/ConvergedCallController.h"
#include "Controls/SkinFrameWnd.h"

namespace VRQTest {

class PairedPanelServices : public TestCallViewServices {
 public:
  int incomingDL3 = 0;
  int activeCalls = 0;
  int sessionCalls = 0;
  std::vector<std::string> boxes;

  int incomingDL3CallCount() override { return incomingDL3; }
  int activeCallCount() override { return activeCalls; }
  int sessionCallCount() override { return sessionCalls; }
  void infoBox(const std::wstring& textKey, const std::wstring& titleKey, int icon) override;
  void plainErrorBox(HWND owner, const std::wstring& text, const std::wstring& caption) override;
};

class RecordingDuolineController : public VRQ::Controller::ConvergedCallController {
 public:
  RecordingDuolineController() : ConvergedCallController(VRQ::Controller::ClientContext::current().calls()) {}
  std::vector<std::string> calls;

  void hangUp() override { calls.push_back("hangUp"); }
  void togglePreview() override { calls.push_back("togglePreview"); }
  void toggleCamera(bool start) override { calls.push_back(start ? "toggleCamera(start)" : "toggleCamera(stop)"); }
  void endVideo() override { calls.push_back("endVideo"); }
  void setParty(const VRQ::Net::RemotePartyInfo& party) { remoteParty_ = party; }
};

// The frame: one panel, made by the test, as its only content.
class PairedPanelHost : public VRQ::UI::SkinFrameWnd {
 public:
  explicit PairedPanelHost(std::function<void(CWnd*)> makePanel) : makePanel_(std::move(makePanel)) {}
  ~PairedPanelHost() override;
  int sysTrayRefreshes = 0;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg LRESULT onPairedSysTrayButtons(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  std::function<void(CWnd*)> makePanel_;
};

class PairedPanelTest : public ::testing::Test {
 protected:
  PairedPanelTest();
  ~PairedPanelTest() override;

  // Makes the frame around `panel` (made with `panelId`) and skins it with
  // the frame's skin for that panel.
  void openPanel(VRQ::UI::SkinSubView& panel, int panelId);
  void pressIn(CWnd& panel, int id);
  ::testing::AssertionResult drawnAs(const std::string& name);

  ScratchFolder scratch;
  ManualActionQueue queue;
  PairedPanelServices services;
  std::unique_ptr<PairedPanelHost> host;
};

}  // namespace VRQTest
