#pragma once
// Opens a plug-in library through ACE's library manager. Every plug-in stays
// loaded until the process ends, however often it is opened and closed:
// unloading one while running takes the library handle's lock before ACE's
// framework repository lock, while ACE's teardown at exit takes the
// repository lock first and then each handle's, an order that two threads
// doing both at once would deadlock on.

#include <string>

class ACE_DLL;

namespace VRQ {

// 0 when the library at `path` (an absolute path) is open in `library`.
int openPluginLibrary(ACE_DLL& library, const std::string& path);

}  // namespace VRQ
