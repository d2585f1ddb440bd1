#include "Controls/SkinNotify.h"

#include <windows.h>

namespace VRQ {
namespace UI {

LRESULT sendSkinNotify(HWND receiver, notifyHeader& header) {
  if (receiver == nullptr) return 0;
  return ::SendMessageW(receiver, WM_VRQNOTIFY, reinterpret_cast<WPARAM>(&header), 0);
}

}  // namespace UI
}  // namespace VRQ
