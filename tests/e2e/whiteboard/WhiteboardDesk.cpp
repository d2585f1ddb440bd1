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
#include "UI/Views/IManagedView.h"
#include "UI/Views/IViewManagerHost.h"
#include "UI/Views/ViewManager.h"
#include "UI/Whiteboard/WhiteboardView.h"
#include "display/Display.h"
#include "support/ManualActionQueue.h"

namespace {

class PrintingCollaboration : public VRQ::Controller::IWhiteboardEventConsumer {
 public:
  void setDataConsumer(VRQ::Controller::IWhiteboardDataConsumer* consumer) override { consumer_ = consumer; }
  void onWhiteboardClose() override {
    std::printf("closed\n");
    std::fflush(stdout);
    ::PostQuitMessage(0);
  }
  void onSendWhiteboardLocalData(const std::string& line) override {
    std::printf("sent: %s\n", line.c_str());
    std::fflush(stdout);
  }
  VRQ::Controller::IWhiteboardDataConsumer* consumer_ = nullptr;
};

struct Host : VRQ::UI::IViewManagerHost {
  VRQ::ActionQueue* getActionWindow() override { return &queue; }
  bool isActionWindowExecuting() override { return false; }
  VRQTest::ManualActionQueue queue;
};

const char* const kSample[] = {
    "<Line name=\"comm_final#1\" color=\"-16776961\" width=\"3\" startx=\"0.04\" starty=\"0.05\" endx=\"0.4\" "
    "endy=\"0.3\"/>",
    "<Rectangle name=\"comm_final#2\" color=\"-65536\" width=\"2\" startx=\"0.5\" starty=\"0.05\" endx=\"0.8\" "
    "endy=\"0.3\"/>",
    "<SolidRect name=\"comm_final#3\" color=\"-16744448\" startx=\"0.84\" starty=\"0.05\" endx=\"0.98\" "
    "endy=\"0.25\"/>",
    "<Oval name=\"comm_final#4\" color=\"-8388480\" width=\"2\" startx=\"0.04\" starty=\"0.4\" endx=\"0.3\" "
    "endy=\"0.7\"/>",
    "<Blob name=\"comm_final#5\" color=\"-14336\" startx=\"0.34\" starty=\"0.4\" endx=\"0.5\" endy=\"0.65\"/>",
    "<Polygon name=\"comm_final#6\" color=\"-16777088\" width=\"2\" px0=\"0.6\" py0=\"0.4\" px1=\"0.8\" "
    "py1=\"0.45\" px2=\"0.7\" py2=\"0.7\"/>",
    "<SolidPoly name=\"comm_final#7\" color=\"-16744320\" px0=\"0.82\" py0=\"0.45\" px1=\"0.98\" py1=\"0.5\" "
    "px2=\"0.9\" py2=\"0.75\" px3=\"0.84\" py3=\"0.7\"/>",
    "<Text name=\"comm_final#8\" color=\"-16777216\" startx=\"0.06\" starty=\"0.8\" endx=\"0.3\" endy=\"0.85\" "
    "string=\"Hello &quot;team&quot;\"/>",
};

int run(bool sample) {
  display::installFromEnvironment(true);
  controls::registerClasses();
  VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
  VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
  VRQ::Skin::SkinManager skins;
  skins.setThemeSearchPaths({L"default"});
  skins.setThemePath(VRQ::getInstallationPath() + L"/skins/Quenby/");
  Host host;
  VRQ::UI::ViewManager views(&host, skins);
  VRQ::UI::registerWhiteboardView(views);
  PrintingCollaboration collaboration;
  VRQ::Controller::WhiteboardParams params;
  params.remoteUser = L"Ada Lovelace";
  params.consumer_ = &collaboration;
  views.createView(VRQ::Controller::WhiteboardController::kViewId, &params, false);
  if (sample && collaboration.consumer_ != nullptr) {
    for (const char* line : kSample) collaboration.consumer_->onWhiteboardData(line);
    auto* controller =
        dynamic_cast<VRQ::Controller::WhiteboardController*>(views.getController(VRQ::Controller::WhiteboardController::kViewId));
    if (controller != nullptr) {
      controller->onMouseDown(85, 201, false);
      controller->onMouseUp(85, 201, false);
    }
  }
  views.showView(VRQ::Controller::WhiteboardController::kViewId, VRQ::UI::IManagedView::SHOW);
  std::printf("shown\n");
  std::fflush(stdout);
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (AfxGetApp() != nullptr && AfxGetApp()->PreTranslateMessage(&msg)) continue;
    CWnd* target = CWnd::FromHandlePermanent(msg.hwnd);
    bool handled = false;
    for (CWnd* window = target; window != nullptr && !handled; window = window->GetParent())
      handled = window->PreTranslateMessage(&msg) != FALSE;
    if (handled) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  views.destroyAllViews();
  views.destroyAllControllers();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  VRQ::initProgram();
  const bool sample = argc > 1 && std::strcmp(argv[1], "--sample") == 0;
  try {
    return run(sample);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "whiteboarddesk: %s\n", e.what());
  }
  return 1;
}
