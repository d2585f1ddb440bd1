#pragma once
// Small switches the paired-phone panels use on their controls.

#include <afxwin.h>

namespace VRQ {
namespace UI {
namespace PanelSwitches {

inline void setEnabled(CWnd& window, bool enabled) { window.EnableWindow(enabled ? TRUE : FALSE); }
inline void setShown(CWnd& window, bool shown) { window.ShowWindow(shown ? SW_SHOW : SW_HIDE); }
inline bool isEnabled(CWnd& window) { return window.IsWindowEnabled() != FALSE; }

// The two states a blinking button alternates, every half second.
constexpr unsigned int kBlinkStates[] = {0, 1};
constexpr unsigned int kBlinkMs = 500;

}  // namespace PanelSwitches
}  // namespace UI
}  // namespace VRQ
