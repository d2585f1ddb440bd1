#include "Controls/FontMessage.h"

#include "Misc/DbgMsg.h"
#include "Skin/ManagedGdiObjects.h"
#include "Skin/SkinningException.h"

namespace VRQ {
namespace UI {

bool takeMessageFont(WPARAM wParam, Skin::ManagedFont& font, LOGFONTW* description) {
  auto handle = reinterpret_cast<HFONT>(wParam);
  if (handle == nullptr || GetObjectType(handle) != OBJ_FONT) {
    VRQ_TRACE_ERROR("Invalid font");
    return false;
  }
  LOGFONTW read{};
  if (GetObjectW(handle, sizeof read, &read) == 0) {
    VRQ_TRACE_ERROR("Unable to get font information");
    return false;
  }
  font.DeleteObject();
  try {
    if (!font.CreateFontIndirect(&read)) {
      VRQ_TRACE_ERROR("Unable to create font");
      return false;
    }
  } catch (const Skin::SkinningException&) {
    VRQ_TRACE_ERROR("Unable to create font");
    return false;
  }
  if (description != nullptr) *description = read;
  return true;
}

}  // namespace UI
}  // namespace VRQ
