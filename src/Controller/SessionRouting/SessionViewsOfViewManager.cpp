// The routing's windows in the application: the view manager's.

#include "Controller/SessionRouting/SessionListenersManager.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace Controller {

namespace {

class ViewManagerSessionViews : public ISessionViews {
 public:
  bool canOpenMoreWindows(int howManyMore) override {
    return UI::ViewManager::instance().canOpenMoreWindows(howManyMore);
  }
  void onCallPickedup() override { UI::ViewManager::instance().onCallPickedup(); }
  unsigned long createSessionView(int sessionType, SessionViewParams* params, bool converged) override {
    return UI::ViewManager::instance().createSessionView(sessionType, params, converged);
  }
  bool showView(unsigned long viewId, int showState) override {
    return UI::ViewManager::instance().showView(viewId, showState);
  }
  unsigned long createView(unsigned long viewId, void* controllerData, bool dock) override {
    return UI::ViewManager::instance().createView(viewId, controllerData, dock);
  }
  void infoBox(const std::wstring& textKey, const std::wstring& titleKey, int icon, int boxKey) override {
    VRQ::infoBox(textKey, titleKey, icon, static_cast<InfoBoxKeys::Enum>(boxKey));
  }
};

}  // namespace

ISessionViews& SessionListenersManager::views() {
  static ViewManagerSessionViews application;
  return views_ != nullptr ? *views_ : application;
}

}  // namespace Controller
}  // namespace VRQ
