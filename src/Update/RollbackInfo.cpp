#include "Update/RollbackInfo.h"

#include <cstdio>

#include "Update/FileUtils.h"
#include "Update/TextHelpers.h"

namespace ASUScriptEngine {

namespace {

bool writeLines(const std::wstring& file, const char* mode, const std::wstring& lines) {
  std::FILE* stream = std::fopen(toAnsi(file).c_str(), mode);
  if (stream == nullptr) return false;
  std::string bytes;
  bytes.reserve(lines.size());
  // A wide stream's default conversion: one byte per character.
  for (wchar_t c : lines) bytes += static_cast<char>(static_cast<unsigned char>(c));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  return std::fclose(stream) == 0 && written;
}

}  // namespace

bool writeRollbackInfoHead(const std::wstring& file, const std::wstring& fromFolder, const std::wstring& toFolder) {
  return writeLines(file, "wb", L"From:" + fromFolder + L"\r\nTo:" + toFolder + L"\r\n");
}

bool appendRollbackInfoNewFile(const std::wstring& file, const std::wstring& fileName) {
  return writeLines(file, "ab", L"NewFile:" + fileName + L"\r\n");
}

std::wstring transitionalFolderOf(const std::wstring& folder) {
  std::wstring path = folder;
  while (!path.empty() && (path.back() == L'/' || path.back() == L'\\')) path.pop_back();
  std::wstring parent = directoryOf(path);
  normalizeSeparators(parent, true);
  if (!parent.empty() && parent.back() != L'/') parent += L'/';
  return parent + L"~del_" + fileNameOf(path);
}

}  // namespace ASUScriptEngine
