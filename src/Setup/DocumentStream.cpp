#include "Setup/DocumentStream.h"

#include <richedit.h>

#include <cstdio>

#include <kernel/utf8.h>

#include "Misc/DbgMsg.h"

namespace VRQ {
namespace Setup {

namespace {

DWORD CALLBACK readDocumentBytes(DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* read) {
  *read = static_cast<LONG>(std::fread(buffer, 1, static_cast<size_t>(cb), reinterpret_cast<FILE*>(cookie)));
  return 0;
}

}  // namespace

bool streamDocument(HWND richEdit, const std::wstring& path) {
  VRQ_TRACE_FUNCTION_ARGS("path=" << path);
  FILE* file = std::fopen(win::toUtf8(path).c_str(), "rb");
  if (file == nullptr) return false;
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(file), 0, &readDocumentBytes};
  ::SendMessageW(richEdit, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
  std::fclose(file);
  return true;
}

}  // namespace Setup
}  // namespace VRQ
