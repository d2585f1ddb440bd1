#pragma once
// Files the user asked for (an export, a saved conversation) and cached
// downloads are written whole or not at all: into a temporary file beside the
// target, flushed to disk, then renamed over it.

#include <string>

namespace VRQ {
namespace Data {

// False, with the target as it was, when any step fails.
bool writeFileWhole(const std::string& path, const std::string& bytes);

}  // namespace Data
}  // namespace VRQ
