#pragma once
// The view manager UIUtils was given (setUIUtilsServices); null, and an
// ERROR line, before the program named one.

namespace VRQ {
class ActionQueue;
namespace UI {
class ViewManager;
}

UI::ViewManager* uiUtilsViewManager();
// The re-entrant queue the boxes run from; null before the program named it.
ActionQueue* uiUtilsRecursiveQueue();

}  // namespace VRQ
