#include "Update/RollbackInfo.h"

#include <kernel/files.h>
#include <kernel/utf8.h>

#include "Update/FileUtils.h"
#include "Update/TextHelpers.h"

namespace ASUScriptEngine {

namespace {

// Through the platform's files, so that the writes are changes like the
// moves they record.
bool writeLines(const std::wstring& file, bool append, const std::wstring& lines) {
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, append ? OPEN_ALWAYS : CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool written = true;
  if (append) {
    LARGE_INTEGER zero{};
    written = SetFilePointerEx(handle, zero, nullptr, FILE_END) != FALSE;
  }
  const std::string bytes = toAnsi(lines);
  DWORD done = 0;
  if (written)
    written = WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) != FALSE &&
              done == bytes.size();
  return CloseHandle(handle) != FALSE && written;
}

std::wstring decodeLine(const std::string& bytes) {
  bool invalid = false;
  std::wstring text = win::fromUtf8(bytes.data(), bytes.size(), &invalid);
  if (!invalid) return text;
  text.clear();
  for (char c : bytes) text += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return text;
}

}  // namespace

bool writeRollbackInfoHead(const std::wstring& file, const std::wstring& fromFolder, const std::wstring& toFolder) {
  return writeLines(file, false, L"From:" + fromFolder + L"\r\nTo:" + toFolder + L"\r\n");
}

bool appendRollbackInfoNewFile(const std::wstring& file, const std::wstring& fileName) {
  return writeLines(file, true, L"NewFile:" + fileName + L"\r\n");
}

bool readRollbackInfoLines(const std::wstring& file, std::vector<std::wstring>& lines) {
  lines.clear();
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  std::string bytes;
  char buffer[4096];
  DWORD read = 0;
  bool ok = true;
  while ((ok = ReadFile(handle, buffer, sizeof buffer, &read, nullptr) != FALSE) && read > 0)
    bytes.append(buffer, read);
  CloseHandle(handle);
  if (!ok) return false;
  std::string::size_type start = 0;
  while (start < bytes.size()) {
    std::string::size_type end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(decodeLine(line));
    start = end + 1;
  }
  return true;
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
