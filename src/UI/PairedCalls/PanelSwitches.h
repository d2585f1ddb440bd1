#pragma once
// Small switches the paired-phone panels use on their controls.

#include <afxwin.h>

#include "Controls/WindowSwitches.h"

namespace VRQ {
namespace UI {
namespace PanelSwitches {

using VRQ::UI::setEnabled;
using VRQ::UI::setShown;
inline bool isEnabled(CWnd& window) { return window.IsWindowEnabled() != FALSE; }

// The two states a blinking button alternates, every half second.
constexpr unsigned int kBlinkStates[] = {0, 1};
constexpr unsigned int kBlinkMs = 500;

}  // namespace PanelSwitches
}  // namespace UI
}  // namespace VRQ
