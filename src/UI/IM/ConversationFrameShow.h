#pragma once
// What the frame of a conversation (a chat room's, a session's) does with
// the show states besides its own showing, which each frame does its way.

class CWnd;

namespace VRQ {
namespace UI {

// Hidden, minimised without taking the keyboard or maximised: false. Any
// other state is traced and hides the window: true.
bool showConversationFrameState(CWnd& window, int showState);

}  // namespace UI
}  // namespace VRQ
