#pragma once
// The four show states of a managed view applied to its window, as most
// windows answer showView.

class CWnd;

namespace VRQ {
namespace UI {

enum class ShowMode {
  InPlace,  // shown as it is
  ToFront,  // shown restored and brought to the front
};

// True when the state is none of the four (traced, nothing done).
bool showManagedWindow(CWnd& window, int showState, ShowMode mode);

// A window that comes by itself (a request from the service) while the
// person works in another window of the client does not take the keyboard
// from it: shown where it stands when hidden, it calls for attention. False,
// with nothing done, when no other window is active: the caller brings it
// to the front as usual.
bool showBesideTheActiveWindow(CWnd& window);

}  // namespace UI
}  // namespace VRQ
