#pragma once
// The view kinds of the buddy-list panes (friends online, network
// presence, favorites, favorites with presence) and of the on-demand
// presence window: their controllers and windows.

namespace VRQ {
namespace UI {

class ViewManager;

void registerFriendsOnlineView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
