#pragma once
// The box that tells the user to check the network when the connection is
// lost: a plain system box on a thread of its own, reached from the UI
// thread only through its caption, so that it never blocks the client.

namespace VRQ {

// Starts the box's thread; a box already open is brought to the front
// instead of opening a second one.
void showNetworkConnectionErrorBox();
// True when a box is open; it is brought to the front.
bool bringNetworkConnectionErrorBoxToFront();
// Closes an open box; its thread then ends.
void closeNetworkConnectionErrorBox();

}  // namespace VRQ
