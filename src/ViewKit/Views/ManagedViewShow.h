#pragma once
// The show states of a managed view applied to its window, as most windows
// answer showView: the one switch over IManagedView's states.

class CWnd;

namespace VRQ {
namespace UI {

enum class ShowMode {
  InPlace,    // shown as it is
  ToFront,    // shown restored and brought to the front
  Unfocused,  // shown and minimised without taking the keyboard
};

// The states a window answers; any other it refuses.
enum class ShowStates {
  All,          // the four and SHOW_UNASKED
  Four,         // shown, hidden, minimised or maximised
  NoMaximize,   // shown, hidden or minimised
  ShowAndHide,  // shown or hidden
};

// True, traced and with nothing done, when the window does not answer the
// state.
bool refusesShowState(int showState, ShowStates answered);

// True when the state is not answered (traced, nothing done).
bool showManagedWindow(CWnd& window, int showState, ShowMode mode, ShowStates answered = ShowStates::All);

// A window that comes by itself (a request from the service) while the
// person works in another window of the client does not take the keyboard
// from it: shown where it stands when hidden, it calls for attention. False,
// with nothing done, when no other window is active: the caller brings it
// to the front as usual.
bool showBesideTheActiveWindow(CWnd& window);

}  // namespace UI
}  // namespace VRQ
