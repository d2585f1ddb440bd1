// Tobrin: the console launcher that replaces itself by the client, started
// so that it opens its profile manager before any sign-in.
#pragma once

#include <string>

namespace VRQ {
namespace Launcher {

// The client the launcher started as `programPath` (its argv[0]) starts:
// "bin/quenby" below the launcher's own folder, the folder being the path up
// to its last separator, or "./" for a bare name.
std::string clientPathFor(const std::string& programPath);

// Replaces the process by the client at `clientPath` with "-showProfileMgr"
// and the environment unchanged. Returns only when that cannot be done: a
// missing client is told on standard error, one key is awaited, and the
// result is -1.
int launch(const std::string& clientPath);

}  // namespace Launcher
}  // namespace VRQ
