#pragma once
// Choosing and installing the screen the windows appear on.
//
// Headless is the default: windows keep their pixels in memory and nothing
// is shown. QUENBY_DISPLAY=x11 selects X11, and so does a set DISPLAY for
// the client program itself. Install on the thread that runs the windows'
// message loop: the X connection is served from that thread's message wait.

namespace display {

enum class Kind { Headless, X11 };

// Installs what the environment asks for; falls back to headless when the
// X server cannot be reached.
Kind installFromEnvironment(bool clientProgram);
void installHeadless();
// Connects to `displayName` (null: $DISPLAY); false when no server answers.
bool installX11(const char* displayName = nullptr);
// Removes the installed screen (closing the X connection).
void uninstall();
Kind installed();
// Non-zero once the X server went away under the program: the status it
// should end with. The message loop has then been told to quit, as by a
// termination request.
int lostScreenExitCode();
// Waits until the X server has handled everything sent to it (nothing for
// the headless screen).
void sync();

}  // namespace display
