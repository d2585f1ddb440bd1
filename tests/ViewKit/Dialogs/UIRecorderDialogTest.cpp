// The UI recorder through the view manager: one window, its buttons'
// states, and what a recording hands to the script generator, over the
// default theme.
#include "ViewKit/Dialogs/UIRecorderDialog.h"

#include <controls/Controls.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "ViewKit/Dialogs/UIRecorderController.h"
#include "ViewKit/Dialogs/UIRecorderHooks.h"
#include "ViewKit/Views/IViewManagerHost.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/CaptureLogger.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/ScratchFolder.h"
#include "support/UiInput.h"
#include "support/ViewHost.h"
#include "vrqdata/AutoItGenerator.h"

namespace {

using VRQ::Data::AutoIt::Generator;
using VRQ::UI::UIRecorderDialog;


std::string readAll(const std::wstring& path) {
  std::ifstream in(VRQ::toCurrentCodePage(path));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class UIRecorderTest : public testing::Test {
 protected:
  void SetUp() override {
    controls::registerClasses();
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    skins_.setThemeSearchPaths({L"default"});
    skins_.setThemePath(VRQ::getInstallationPath() + L"/skins/Quenby/");
    views_ = std::make_unique<VRQ::UI::ViewManager>(&host_, skins_);
    VRQ::UI::registerUIRecorderView(*views_);
    Generator::instance().setOutputFolder(VRQ::fromUtf8(folder_.file("recordings")));
    VRQ::UI::UIRecorderHooks::resetDuplicateFilter();
    // Another window of the client, where the user works while recording.
    work_ = ::CreateWindowExW(0, L"STATIC", L"Orvelle", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                              nullptr, nullptr, nullptr);
    edit_ = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, work_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(42)), nullptr, nullptr);
    password_ = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_PASSWORD, 0, 30, 100, 20, work_,
                                  nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    views_->destroyAllViews();
    views_->destroyAllControllers();
    views_.reset();
    ::DestroyWindow(work_);
    VRQTest::pumpUntilIdle();
    Generator::instance().cancelRecording();
  }

  UIRecorderDialog* recorder() {
    return dynamic_cast<UIRecorderDialog*>(views_->getView(UIRecorderDialog::VIEW_ID));
  }
  VRQ::Controller::UIRecorderController* controller() {
    return dynamic_cast<VRQ::Controller::UIRecorderController*>(views_->getController(UIRecorderDialog::VIEW_ID));
  }
  // A click on one of the recorder's buttons, as the button reports it.
  void press(CWnd& button) {
    ::SendMessageW(::GetParent(button.GetSafeHwnd()), WM_COMMAND,
                   MAKEWPARAM(button.GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(button.GetSafeHwnd()));
    VRQTest::pumpUntilIdle();
  }
  // Keys typed where the user works, through the thread's input.
  void typeInto(HWND field, UINT key, bool shift) {
    ::SetForegroundWindow(work_);
    ::SetFocus(field);
    VRQTest::pressKey(key, shift);
    VRQTest::pumpUntilIdle();
  }

  VRQTest::ScratchFolder folder_;
  VRQTest::ViewHost host_;
  VRQ::Skin::SkinManager skins_;
  std::unique_ptr<VRQ::UI::ViewManager> views_;
  HWND work_ = nullptr;
  HWND edit_ = nullptr;
  HWND password_ = nullptr;
};

TEST_F(UIRecorderTest, OpeningTwiceShowsTheOneWindowReadyToStart) {
  VRQ::UI::openUIRecorder(*views_);
  UIRecorderDialog* first = recorder();
  ASSERT_NE(nullptr, first);
  VRQ::Controller::UIRecorderController* made = controller();
  ASSERT_NE(nullptr, made);
  VRQ::UI::openUIRecorder(*views_);
  EXPECT_EQ(first, recorder());
  EXPECT_EQ(made, controller());
  EXPECT_TRUE(first->IsWindowVisible());
  EXPECT_TRUE(first->startButton_.IsWindowEnabled());
  EXPECT_FALSE(first->stopButton_.IsWindowEnabled());
  EXPECT_TRUE(first->cancelButton_.IsWindowEnabled());
  wchar_t warning[256] = {};
  first->warningStatic_.GetWindowText(warning, 256);
  EXPECT_NE(std::wstring::npos, std::wstring(warning).find(L"except what is typed into password fields"));

  VRQTest::ScopedCapture capture("ERROR");
  EXPECT_TRUE(first->showView(VRQ::UI::IManagedView::MINIMIZE));
  EXPECT_TRUE(capture.logger().contains("Invalid show state."));
  EXPECT_TRUE(first->IsWindowVisible());
}

TEST_F(UIRecorderTest, StartAndStopWriteTheKeysAndClicksOfTheClientButNotItsPasswordsNorTheRecorder) {
  VRQ::UI::openUIRecorder(*views_);
  press(recorder()->startButton_);
  ASSERT_TRUE(controller()->isCurrentlyRecording());
  EXPECT_TRUE(Generator::instance().isRecording());
  EXPECT_FALSE(recorder()->startButton_.IsWindowEnabled());
  EXPECT_TRUE(recorder()->stopButton_.IsWindowEnabled());

  typeInto(edit_, 'A', true);
  typeInto(edit_, VK_F5, false);
  typeInto(password_, 'S', false);
  typeInto(password_, '7', true);
  VRQTest::clickAt(edit_, POINT{5, 5});
  VRQTest::pumpUntilIdle();
  VRQTest::clickAt(password_, POINT{5, 5});
  VRQTest::pumpUntilIdle();
  // A click in the recorder's own window is not part of the script (the
  // recorder comes to the front first, so that the click lands on it).
  recorder()->SetForegroundWindow();
  ::SetWindowPos(recorder()->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  VRQTest::pumpUntilIdle();
  VRQTest::clickAt(recorder()->warningStatic_.GetSafeHwnd(), POINT{3, 3});
  VRQTest::pumpUntilIdle();
  ASSERT_NE(nullptr, recorder());

  press(recorder()->stopButton_);
  EXPECT_EQ(nullptr, recorder());
  EXPECT_EQ(nullptr, controller());
  EXPECT_FALSE(Generator::instance().isRecording());
  const std::wstring script = Generator::instance().scriptFile();
  ASSERT_FALSE(script.empty());
  EXPECT_EQ("Send(\"{SHIFTDOWN}\")\n"
            "Send(\"a\", 1)\n"
            "Send(\"{SHIFTUP}\")\n"
            "Send(\"{F5}\")\n"
            "ControlClick(\"Orvelle\", \"A\", \"[ID:42]\", \"left\", 1)\n"
            // The password field is named by nothing it holds.
            "ControlClick(\"Orvelle\", \"\", \"[ID:0]\", \"left\", 1)\n",
            readAll(script));
}

TEST_F(UIRecorderTest, CancelDropsTheRecordingAndEndsTheRecorder) {
  VRQ::UI::openUIRecorder(*views_);
  press(recorder()->startButton_);
  typeInto(edit_, 'B', false);
  EXPECT_EQ(std::vector<std::string>{"Send(\"b\", 1)"}, Generator::instance().pendingLines());
  press(recorder()->cancelButton_);
  EXPECT_EQ(nullptr, recorder());
  EXPECT_EQ(nullptr, controller());
  EXPECT_FALSE(Generator::instance().isRecording());
  EXPECT_TRUE(Generator::instance().pendingLines().empty());
  EXPECT_FALSE(VRQ::dirExists(VRQ::fromUtf8(folder_.file("recordings")))) << "no script was written";

  // The frame's close button ends a recorder that never recorded the same way.
  VRQ::UI::openUIRecorder(*views_);
  recorder()->SendMessage(WM_CLOSE);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(nullptr, recorder());
  EXPECT_EQ(nullptr, controller());
}

}  // namespace

namespace {

TEST_F(UIRecorderTest, TheRecorderIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  VRQ::UI::openUIRecorder(*views_);
  UIRecorderDialog* window = recorder();
  ASSERT_NE(nullptr, window);
  window->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(window->m_hWnd, QUENBY_UIDIALOGS_DATA, "ui-recorder.png"));
}

}  // namespace
