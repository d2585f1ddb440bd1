#pragma once
// The view kinds of the contact editors: the group editor (6001), the
// quick-dial list editor (6005) and its entry dialog (5907).

namespace VRQ {
namespace UI {

class ViewManager;

void registerContactEditorViews(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
