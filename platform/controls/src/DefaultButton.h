#pragma once
// The default-button look inside dialogs: the push button that has the focus
// shows itself as the default one (Enter clicks it); when the focus goes to
// a control that is no push button, the dialog's default id gets the look
// back.

#include <windows.h>

namespace controls {
namespace detail {

void focusArrived(HWND button);
void focusLeft(HWND button, HWND next);

}  // namespace detail
}  // namespace controls
