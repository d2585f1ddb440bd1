#pragma once
// The whiteboard's row in the view factory, apart from the window's heavy
// header: the shell only registers it.

namespace VRQ {
namespace UI {

class ViewManager;

// Lets the view manager make the whiteboard with its controller; the
// creation's controller data is the WhiteboardParams.
void registerWhiteboardView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
