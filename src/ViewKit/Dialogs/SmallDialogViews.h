#pragma once
// Registers the small shared views with the view manager: the one-line
// dialogs (run modally, with the caller's SingleEditRequest or
// WebPushRequest as the controller data), the logging-out notice and the
// template view. Their view ids are the skin's (Skin::ControlId).

namespace VRQ {
namespace UI {

class ViewManager;

void registerSmallDialogViews(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
