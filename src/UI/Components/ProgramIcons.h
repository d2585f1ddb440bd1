#pragma once
// The program's own icons, drawn in code at the size asked for: 128 the
// application icon (frames, dock clients, the undock frame) and 136 the close
// icon of the dock bar. Null for any other id. The caller destroys the icon.

#include <windows.h>

namespace VRQ {
namespace UI {

enum { IDI_APPLICATION_ICON = 128, IDI_DOCKBAR_CLOSE = 136 };

HICON loadProgramIcon(int id, int width, int height);

}  // namespace UI
}  // namespace VRQ
