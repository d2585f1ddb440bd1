#pragma once
// The view manager UIUtils was given (setUIUtilsServices); null, and an
// ERROR line, before the program named one.

namespace VRQ {
class ActionQueue;
namespace UI {
class ViewManager;
}

UI::ViewManager* uiUtilsViewManager();

}  // namespace VRQ
