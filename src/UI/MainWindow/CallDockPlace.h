#pragma once
// The call dock's place in the main window. The theme pins the dock's view
// container to the bottom of the window and lets the contact pane above it
// take what is left, so that sizing the window by hand moves the dock with
// the bottom edge. When the dock asks for more or less height (it keeps the
// new height in its container's layout record), the change is moved from the
// contact pane to the dock: the dock grows upwards. A window that grew for
// the dock hands that height back to the contacts through its anchors, so
// the window grows by the dock's change while nothing below the dock moves
// over it; a maximised window, which cannot grow, takes it from the contacts.
// Nor does the window grow past the bottom of the screen's work area: it
// moves up first, and what still does not fit is taken from the contacts
// (a docked call is taller than the new-call box it replaces). That height
// is given back to the window first when the dock shrinks again.

struct RECT;

namespace VRQ {
namespace UI {

class SkinContainer;

class CallDockPlace {
 public:
  // The dock's container asked for a size other than the one arranged.
  bool needsArranging(const SkinContainer& main, int dockId) const;
  // Moves the height change between the contact pane and the dock and lays
  // the window out again; outside a layout pass of `main`.
  void arrange(SkinContainer& main, int dockId, int contactsId);
  // The part of the dock's height change `dy` that the window itself takes,
  // with `window` its rectangle and `work` the work area of its screen;
  // `moveUp` is how far the window must first move up so that its new
  // bottom stays on the screen.
  int fitHeight(int dy, const RECT& window, const RECT& work, int& moveUp);
  // A new skinning pass: the theme's sizes hold again.
  void reset();

 private:
  bool known_ = false;
  int height_ = 0;
  int width_ = 0;
  // Height the dock grew by that the window did not take.
  int heldBack_ = 0;
};

}  // namespace UI
}  // namespace VRQ
