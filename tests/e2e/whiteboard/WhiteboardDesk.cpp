// The whiteboard on its own, for the road that draws on it with the mouse:
// the window as the view manager makes it, over a collaboration that prints
// every line it is asked to send ("sent: " and the line) and ends the
// program when the whiteboard is closed. With --sample the whiteboard first
// receives one shape of every kind and selects the oval.

#include <afxwin.h>
#include <controls/Controls.h>
#include <gdi/TestFont.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "Controller/Whiteboard/IWhiteboardEventConsumer.h"
#include "Controller/Whiteboard/WhiteboardController.h"
#include "Misc/FileUtils.h"
#include "Misc/ProgramStart.h"
#include "Misc/ResourcesManager.h"
#include "Skin/SkinManager.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/ViewManager.h"
#include "UI/Whiteboard/WhiteboardView.h"
#include "display/Display.h"
#include "../../Whiteboard/WhiteboardSample.h"
#include "support/ViewHost.h"

namespace {

// The far end of the whiteboard's data: `run()` hands it over in `params.consumer_`, lines going
// out arrive in `onSendWhiteboardLocalData`, and lines coming in are fed through the `consumer_`
// it was given.
class PrintingCollaboration : public VRQ::Controller::IWhiteboardEventConsumer {
 public:
  void setDataConsumer(VRQ::Controller::IWhiteboardDataConsumer* consumer) override { consumer_ = consumer; }
  void onWhiteboardClose() override {
    std::printf("closed\n");
    // Output to a pipe is held back in a buffer; without the flush a program waiting for this line
    // might not see it until exit.
    std::fflush(stdout);
    ::PostQuitMessage(0);
  }
  void onSendWhiteboardLocalData(const std::string& line) override {
    std::printf("sent: %s\n", line.c_str());
    std::fflush(stdout);
  }
  // Not owned, and null until `setDataConsumer` is called; `run()` checks it before feeding the
  // sample.
  VRQ::Controller::IWhiteboardDataConsumer* consumer_ = nullptr;
};

int run(bool sample) {
  display::installFromEnvironment(true);
  controls::registerClasses();
  VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
  VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
  VRQ::Skin::SkinManager skins;
  skins.setThemeSearchPaths({L"default"});
  skins.setThemePath(VRQ::getInstallationPath() + L"/skins/Quenby/");
  VRQTest::ViewHost host;
  // `host` and `skins` are declared earlier, so they are destroyed after `views`.
  VRQ::UI::ViewManager views(&host, skins);
  VRQ::UI::registerWhiteboardView(views);
  PrintingCollaboration collaboration;
  VRQ::Controller::WhiteboardParams params;
  params.remoteUser = L"Ada Lovelace";
  params.consumer_ = &collaboration;
  views.createView(VRQ::Controller::WhiteboardController::kViewId, &params, false);
  if (sample && collaboration.consumer_ != nullptr) {
    // Fed before `showView`, so the shapes are received before the window is asked to show.
    for (const char* line : VRQTest::kEveryKindLines) collaboration.consumer_->onWhiteboardData(line);
    auto* controller =
        dynamic_cast<VRQ::Controller::WhiteboardController*>(views.getController(VRQ::Controller::WhiteboardController::kViewId));
    if (controller != nullptr) {
      // Press and release at the same point make a click without a drag.
      controller->onMouseDown(VRQTest::kOvalClickX, VRQTest::kOvalClickY, false);
      controller->onMouseUp(VRQTest::kOvalClickX, VRQTest::kOvalClickY, false);
    }
  }
  views.showView(VRQ::Controller::WhiteboardController::kViewId, VRQ::UI::IManagedView::SHOW);
  std::printf("shown\n");
  std::fflush(stdout);
  MSG msg;
  // Ends on 0, which `PostQuitMessage` in `onWhiteboardClose` brings about, and also on -1, an
  // error.
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (AfxGetApp() != nullptr && AfxGetApp()->PreTranslateMessage(&msg)) continue;
    CWnd* target = CWnd::FromHandlePermanent(msg.hwnd);
    bool handled = false;
    // Offers the message to the target first, then to each parent until one takes it. With no
    // permanent `CWnd` for the handle the loop is skipped and the message is dispatched as usual.
    for (CWnd* window = target; window != nullptr && !handled; window = window->GetParent())
      handled = window->PreTranslateMessage(&msg) != FALSE;
    if (handled) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  // Done here, while `collaboration` and `params` still exist: as later locals they are destroyed
  // before `views`.
  views.destroyAllViews();
  views.destroyAllControllers();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  VRQ::initProgram();
  // Only the first argument counts; `--sample` in a later place is ignored.
  const bool sample = argc > 1 && std::strcmp(argv[1], "--sample") == 0;
  try {
    return run(sample);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "whiteboarddesk: %s\n", e.what());
  }
  return 1;
}
