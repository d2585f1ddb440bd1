#pragma once
// Image files for loader and cache tests, written into a scratch folder.

#include <string>
#include <vector>

#include <windows.h>

#include "support/ScratchFolder.h"

namespace VRQTest {

class ImageFolder {
 public:
  std::wstring wide(const std::string& name) const { return folder_.wfile(name); }

  // An RGBA PNG from pixels given top-down (blue in bits 0-7, alpha 24-31).
  std::wstring writePng(const std::string& name, int width, int height, const std::vector<DWORD>& topDown);
  // A 24-bit BMP from pixels given top-down; alpha is dropped.
  std::wstring writeBmp24(const std::string& name, int width, int height, const std::vector<DWORD>& topDown);
  std::wstring writeText(const std::string& name, const std::string& text);
  void remove(const std::string& name);

 private:
  ScratchFolder folder_;
};

}  // namespace VRQTest
