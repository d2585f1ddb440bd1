#pragma once
// The per-user data folder: QUENBY_HOME when set, else the XDG data folder's
// "Corvane Orvelle" (~/.local/share/Corvane Orvelle by default).

#include <string>

namespace VRQ {

std::wstring getUserDataPath();

}  // namespace VRQ
