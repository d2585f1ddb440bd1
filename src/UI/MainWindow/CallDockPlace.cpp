#include "UI/MainWindow/CallDockPlace.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "Misc/DbgMsg.h"
#include "Controls/SkinContainer.h"

namespace VRQ {
namespace UI {

namespace {

// The size arranged so far: the theme's until a change was arranged.
void designSize(const SkinContainer::ComponentInfo& record, int& width, int& height) {
  width = record.designSize_.cx;
  height = record.designSize_.cy;
}

}  // namespace

bool CallDockPlace::needsArranging(const SkinContainer& main, int dockId) const {
  const SkinContainer::ComponentInfo* dock = main.getComponentInfo(dockId);
  if (dock == nullptr) return false;
  int width = width_, height = height_;
  if (!known_) designSize(*dock, width, height);
  return dock->size_.cx != width || dock->size_.cy != height;
}

void CallDockPlace::arrange(SkinContainer& main, int dockId, int contactsId) {
  const SkinContainer::ComponentInfo* dock = main.getComponentInfo(dockId);
  if (dock == nullptr) return;
  if (!known_) {
    designSize(*dock, width_, height_);
    known_ = true;
  }
  const int grown = dock->size_.cy - height_;
  VRQ_TRACE(DbgMsg::EntryId, "call dock height " << height_ << " -> " << dock->size_.cy);
  // The width follows the window: a window that grew for the dock has
  // already widened it through its anchors.
  if (dock->size_.cx != width_) main.setChildSize(dockId, width_, -1);
  height_ = dock->size_.cy;
  if (grown != 0) {
    if (const SkinContainer::ComponentInfo* contacts = main.getComponentInfo(contactsId))
      main.setChildSize(contactsId, -1, contacts->size_.cy - grown);
    // The dock keeps its bottom edge and grows upwards.
    main.setLayoutProperty(L"location",
                           std::to_wstring(dock->location_.x) + L"," + std::to_wstring(dock->location_.y - grown),
                           dockId);
  }
  main.updateLayout();
}

int CallDockPlace::fitHeight(int dy, const RECT& window, const RECT& work, int& moveUp) {
  moveUp = 0;
  if (dy < 0) {
    const int givenBack = std::min(heldBack_, -dy);
    heldBack_ -= givenBack;
    return dy + givenBack;
  }
  const int workHeight = work.bottom - work.top;
  if (dy == 0 || workHeight <= 0) return dy;
  const int taken = std::min(dy, std::max(0, workHeight - (window.bottom - window.top)));
  heldBack_ += dy - taken;
  moveUp = std::max(0, std::min(window.bottom + taken - work.bottom, window.top - work.top));
  return taken;
}

void CallDockPlace::reset() {
  known_ = false;
  heldBack_ = 0;
}

}  // namespace UI
}  // namespace VRQ
