#pragma once
// The presence icon of a party: the session window, the docked call, the
// call panel and the contact details show the same.

#include <string>

namespace VRQ {
namespace UI {

// The presence icon index of a presence state and note; 0: no icon. The
// client-ini switch that lets calls through under Do-Not-Disturb selects
// the icon set of its own.
int presenceStateToIcon(int state, const std::wstring& note, bool bypassClientDoNotDisturb);

}  // namespace UI
}  // namespace VRQ
