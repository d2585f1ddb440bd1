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

}  // namespace UI
}  // namespace VRQ
