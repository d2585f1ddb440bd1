#include "Setup/Unzipper.h"

#include <sys/stat.h>

#include <algorithm>

#include <kernel/pathrules.h>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Update/ZipEntryFiles.h"
#include "Update/ZipEntryNames.h"

namespace VRQ {
namespace {

bool isFolderEntry(const std::string& name) { return !name.empty() && (name.back() == '\\' || name.back() == '/'); }

// The folder entries are unpacked into, as the checks compare it: a POSIX
// path ending in "/".
std::string folderBase(std::string folder) {
  ensureTrailingPathSeparator(folder);
  return winpath::toPosix(folder);
}

}  // namespace

Unzipper::Unzipper() : zipFile_(nullptr) { VRQ_TRACE_FUNCTION(); }

Unzipper::~Unzipper() {
  VRQ_TRACE_FUNCTION();
  if (zipFile_ != nullptr) close();
}

bool Unzipper::open(const std::string& path) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(zipFile_ == NULL);
  if (zipFile_ != nullptr) unzClose(zipFile_);
  zipFile_ = unzOpen(winpath::toPosix(path).c_str());
  path_ = path;
  return zipFile_ != nullptr;
}

bool Unzipper::isOpen() {
  VRQ_TRACE_FUNCTION();
  return zipFile_ != nullptr;
}

void Unzipper::close() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(zipFile_ != NULL);
  if (zipFile_ == nullptr) return;
  unzClose(zipFile_);
  zipFile_ = nullptr;
}

int Unzipper::getFileCount() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(zipFile_ != NULL);
  unz_global_info global{};
  if (zipFile_ == nullptr || unzGetGlobalInfo(zipFile_, &global) != UNZ_OK) return 0;
  return static_cast<int>(global.number_entry);
}

bool Unzipper::goToFirstFile() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(zipFile_ != NULL);
  return zipFile_ != nullptr && unzGoToFirstFile(zipFile_) == UNZ_OK;
}

bool Unzipper::goToNextFile() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(zipFile_ != NULL);
  return zipFile_ != nullptr && unzGoToNextFile(zipFile_) == UNZ_OK;
}

bool Unzipper::getCurrentFileInfo(std::string& name, std::string& comment, FileInfo* info) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(zipFile_ != NULL);
  VRQ_ASSERT(info != NULL);
  if (zipFile_ == nullptr || info == nullptr) return false;
  if (unzGetCurrentFileInfo(zipFile_, info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
  std::vector<char> nameBuffer(info->size_filename + 1, '\0');
  std::vector<char> commentBuffer(info->size_file_comment + 1, '\0');
  if (unzGetCurrentFileInfo(zipFile_, info, nameBuffer.data(), static_cast<uLong>(nameBuffer.size()), nullptr, 0,
                            commentBuffer.data(), static_cast<uLong>(commentBuffer.size())) != UNZ_OK)
    return false;
  name = nameBuffer.data();
  comment = commentBuffer.data();
  return true;
}

bool Unzipper::getCurrentFileName(std::string& name) {
  VRQ_TRACE_FUNCTION();
  std::string comment;
  FileInfo info{};
  return getCurrentFileInfo(name, comment, &info);
}

bool Unzipper::extractCurrentFile(const std::string& filePath) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(zipFile_ != NULL);
  return extractTo(filePath, std::string());
}

bool Unzipper::extractCurrentFileInto(const std::string& folder) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(zipFile_ != NULL);
  std::string name;
  if (!getCurrentFileName(name)) return false;
  const std::string base = folderBase(folder);
  return extractTo(base + name, base);
}

bool Unzipper::extractTo(const std::string& filePath, const std::string& folder) {
  if (zipFile_ == nullptr) return false;
  std::string name;
  std::string comment;
  FileInfo info{};
  if (!getCurrentFileInfo(name, comment, &info)) return false;
  // Linux has no path length limit: the long-path form only drops its prefix
  // again, so the narrow path is taken as it is and UTF-8 names stay whole.
  const std::string target = winpath::toPosix(filePath);
  if (!ZipEntryNames::mayWrite(name, info.external_fa, folder, target)) {
    VRQ_TRACE_ERROR("Refused zip entry " << name << ": it would be written outside its folder");
    return false;
  }
  if (unzOpenCurrentFile(zipFile_) != UNZ_OK) return false;
  const std::string parent = getPathFromPath(target);
  if (!parent.empty() && !dirExists(parent)) createPath(parent);

  bool copied = true;
  if (!isFolderEntry(name)) {
    const ZipEntryFiles::Written written = ZipEntryFiles::writeCurrentEntry(zipFile_, target);
    if (written == ZipEntryFiles::Written::CopyFailed) VRQ_TRACE_ERROR("Error writing extracted zip data");
    copied = written == ZipEntryFiles::Written::Done;
    if (written != ZipEntryFiles::Written::NotOpened) ZipEntryFiles::setEntryTime(target, info, false);
    // An entry made on a POSIX system carries its permissions: a program
    // stays runnable (never writable by others).
    const unsigned long mode = (info.external_fa >> 16) & 0755;
    if (written == ZipEntryFiles::Written::Done && (info.version >> 8) == 3 && mode != 0)
      ::chmod(target.c_str(), static_cast<mode_t>(mode | 0600));
  }
  // A bad CRC shows when the entry closes.
  const bool closed = unzCloseCurrentFile(zipFile_) == UNZ_OK;
  return copied && closed;
}

bool Unzipper::extractAll(const std::wstring& folder, const std::vector<std::string>& exclusions) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(zipFile_ != NULL);
  if (!goToFirstFile()) return false;
  const std::string base = folderBase(toCurrentCodePage(folder));
  bool result = true;
  do {
    std::string name;
    if (!getCurrentFileName(name)) return false;
    if (std::find(exclusions.begin(), exclusions.end(), name) != exclusions.end()) continue;
    result = extractTo(base + name, base);
  } while (result && goToNextFile());
  return result;
}

}  // namespace VRQ
