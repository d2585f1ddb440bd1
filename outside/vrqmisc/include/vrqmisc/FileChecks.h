#pragma once
// Questions about a file on disk.

#include <string>

#include "Misc/VRQException.h"

namespace VRQ {

VRQ_DECLARE_EXCEPTION(FileNotFoundException, VRQException);

// True when the existing file cannot be written by this user; throws
// FileNotFoundException when there is no such file.
bool isReadOnly(const std::wstring& path);

}  // namespace VRQ
