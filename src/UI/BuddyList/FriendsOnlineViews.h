#pragma once
// The view kind of the buddy-list pane: its controller and its window,
// docked in the main window.

namespace VRQ {
namespace UI {

class ViewManager;

void registerFriendsOnlineView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
