#pragma once
// The SMS and broadcast windows as the view manager makes them, skinned with
// the installed default theme, over the simulated service; message boxes
// are answered by the test and their texts kept.

#include <win/modal.h>
#include <win/testing.h>

#include <memory>
#include <string>
#include <vector>

#include "IMViewFixture.h"
#include "ViewKit/Views/IViewManagerHost.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/DefaultTheme.h"
#include "support/ManualActionQueue.h"
#include "support/ClientState.h"
#include "support/ViewHost.h"

namespace VRQTest {


// The view manager's operations go to the test's view manager; boxes of the
// controllers are recorded and answered as RecordingServices does.
class ViewServices : public VRQ::samples::RecordingServices {
 public:
  VRQ::UI::ViewManager* views = nullptr;
  unsigned long createView(unsigned long viewId, void* data) override;
  void showView(unsigned long viewId, int state) override;
  void destroyView(unsigned long viewId) override;
  void removeController(unsigned long viewId) override;
};

class IMWindowsTest : public IMTest {
 protected:
  IMWindowsTest();
  // Over the service that `messaging` describes.
  explicit IMWindowsTest(const std::string& messaging) : IMTest(messaging) {}
  void SetUp() override;
  void TearDown() override;
  // Every text inside the plain message boxes shown meanwhile, box by box.
  std::vector<std::wstring> boxTexts;
  template <class Window>
  Window* window(unsigned long viewId) {
    return dynamic_cast<Window*>(views->getView(viewId));
  }

  ThemeListener theme;
  VRQTest::ViewHost host;
  std::unique_ptr<VRQ::UI::ViewManager> views;
  ViewServices viewServices;
  std::unique_ptr<win::ScopedModalAnswer> answer;
  ClientState client_;
};

}  // namespace VRQTest
