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
  // A new skinning pass: the theme's sizes hold again.
  void reset();

 private:
  bool known_ = false;
  int height_ = 0;
  int width_ = 0;
};

}  // namespace UI
}  // namespace VRQ
