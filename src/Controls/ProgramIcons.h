#pragma once
// The program's own icons, drawn in code at the size asked for: 128 the
// application icon (frames, dock clients, the undock frame, the tray while
// signed in), 133 its signed-out form and 136 the close icon of the dock bar.
// Null for any other id. The caller destroys the icon.

#include <windows.h>

namespace VRQ {
namespace UI {

enum { IDI_APPLICATION_ICON = 128, IDI_SIGNED_OUT_ICON = 133, IDI_DOCKBAR_CLOSE = 136 };

HICON loadProgramIcon(int id, int width, int height);

}  // namespace UI
}  // namespace VRQ
