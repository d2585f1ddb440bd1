#pragma once
// Where the library's files go on this system.

#include <string>

namespace ferrow {

// The per-user data folder: QUENBY_HOME, else the XDG data folder's
// "Corvane Orvelle", else the same under ~/.local/share.
std::string userDataFolder();
// "\" read as "/".
std::string posixPath(const std::string& path);

}  // namespace ferrow
