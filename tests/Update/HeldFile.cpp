/*
 * Opens an existing file with share mode 0, so conflicting opens fail until release() or the
 * destructor closes the handle; releasing twice is harmless.
 */
#include "HeldFile.h"

#include <kernel/files.h>

namespace UpdateTest {

HeldFile::HeldFile(const std::wstring& path)
    : handle_(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}

HeldFile::~HeldFile() { release(); }

bool HeldFile::isHeld() const { return handle_ != INVALID_HANDLE_VALUE; }

void HeldFile::release() {
  if (handle_ == INVALID_HANDLE_VALUE) return;
  CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
}

}  // namespace UpdateTest
