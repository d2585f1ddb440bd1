#include "Setup/Unzipper.h"

#include <algorithm>
#include <cstring>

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

bool Unzipper::open(const std::string& path) { return open(path, 0, 0); }

bool Unzipper::open(const std::string& path, std::uint64_t offset, std::uint64_t size) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(zipFile_ == NULL);
  if (zipFile_ != nullptr) unzClose(zipFile_);
  ZipEntryFiles::ArchiveSpan span;
  span.offset = offset;
  span.size = size;
  zipFile_ = ZipEntryFiles::openArchive(winpath::toPosix(path), &archiveFd_, span);
  path_ = path;
  offset_ = offset;
  size_ = size;
  return zipFile_ != nullptr;
}

bool Unzipper::openAs(const Unzipper& other) {
  return !other.path_.empty() && open(other.path_, other.offset_, other.size_);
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
  archiveFd_ = -1;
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
  // A new walk looks at its folders again.
  checkedFolders_.clear();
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
  // One read of the entry's record for the usual name and comment (each
  // read seeks in the archive); longer ones are read again at their size.
  char nameBuffer[512];
  char commentBuffer[256];
  if (unzGetCurrentFileInfo(zipFile_, info, nameBuffer, sizeof nameBuffer, nullptr, 0, commentBuffer,
                            sizeof commentBuffer) != UNZ_OK)
    return false;
  if (info->size_filename < sizeof nameBuffer && info->size_file_comment < sizeof commentBuffer) {
    // Up to a NUL inside, as C strings read them.
    name.assign(nameBuffer, ::strnlen(nameBuffer, info->size_filename));
    comment.assign(commentBuffer, ::strnlen(commentBuffer, info->size_file_comment));
    return true;
  }
  std::vector<char> longName(info->size_filename + 1, '\0');
  std::vector<char> longComment(info->size_file_comment + 1, '\0');
  if (unzGetCurrentFileInfo(zipFile_, info, longName.data(), static_cast<uLong>(longName.size()), nullptr, 0,
                            longComment.data(), static_cast<uLong>(longComment.size())) != UNZ_OK)
    return false;
  name = longName.data();
  comment = longComment.data();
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
  std::string name;
  std::string comment;
  FileInfo info{};
  return zipFile_ != nullptr && getCurrentFileInfo(name, comment, &info) &&
         extractTo(filePath, std::string(), name, info);
}

bool Unzipper::extractCurrentFileInto(const std::string& folder, std::string* name, FileInfo* info) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(zipFile_ != NULL);
  std::string entry;
  std::string comment;
  FileInfo record{};
  if (zipFile_ == nullptr || !getCurrentFileInfo(entry, comment, &record)) return false;
  if (name != nullptr) *name = entry;
  if (info != nullptr) *info = record;
  const std::string base = folderBase(folder);
  return extractTo(base + entry, base, entry, record);
}

bool Unzipper::extractTo(const std::string& filePath, const std::string& folder, const std::string& name,
                         const FileInfo& info) {
  // Linux has no path length limit: the long-path form only drops its prefix
  // again, so the narrow path is taken as it is and UTF-8 names stay whole.
  const std::string target = winpath::toPosix(filePath);
  const std::string parent = getPathFromPath(target);
  if (folder != checkedBase_) {
    checkedBase_ = folder;
    checkedFolders_.clear();
  }
  const bool known = !folder.empty() && checkedFolders_.count(parent) != 0;
  // In a folder already looked at only the entry's own place is left, and
  // the file is opened there without following a link (one is replaced,
  // never written through): no folder to look through, so it is not looked
  // up first, which would also wait on the other reader's files being made
  // in the same folder.
  if (!ZipEntryNames::mayWrite(name, info.external_fa, known ? std::string() : folder, target)) {
    VRQ_TRACE_ERROR("Refused zip entry " << name << ": it would be written outside its folder");
    return false;
  }
  ZipEntryFiles::EntryReader entry(zipFile_, archiveFd_, offset_);
  if (!entry.open(info)) return false;
  // createPath looks first whether the folder is there already.
  if (!known && !parent.empty() && createPath(parent) == 0 && !folder.empty() && parent.back() == '/' &&
      parent.compare(0, folder.size(), folder) == 0)
    checkedFolders_.insert(parent);

  bool copied = true;
  if (!isFolderEntry(name)) {
    // An entry made on a POSIX system carries its permissions: a program
    // stays runnable (never writable by others). Its time is read without
    // daylight saving. Both are set on the open file.
    const unsigned long mode = (info.external_fa >> 16) & 0755;
    const unsigned given = (info.version >> 8) == 3 && mode != 0 ? static_cast<unsigned>(mode | 0600) : 0;
    const ZipEntryFiles::Written written = ZipEntryFiles::writeCurrentEntry(entry, target, nullptr, &info, false, given);
    if (written == ZipEntryFiles::Written::CopyFailed) VRQ_TRACE_ERROR("Error writing extracted zip data");
    if (written == ZipEntryFiles::Written::Damaged)
      VRQ_TRACE_ERROR("Zip entry " << name << " is damaged: its data does not match its record");
    copied = written == ZipEntryFiles::Written::Done;
  }
  // A bad CRC or size shows when the entry closes at the latest.
  const bool closed = entry.close();
  return copied && closed;
}

bool Unzipper::readCurrentFile(std::string& bytes, std::size_t limit) {
  VRQ_TRACE_FUNCTION();
  bytes.clear();
  FileInfo info{};
  if (zipFile_ == nullptr || unzGetCurrentFileInfo(zipFile_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
      info.uncompressed_size > limit)
    return false;
  ZipEntryFiles::EntryReader entry(zipFile_, archiveFd_, offset_);
  if (!entry.open(info)) return false;
  char chunk[4096];
  int got;
  while ((got = entry.read(chunk, sizeof chunk)) > 0) {
    if (bytes.size() + static_cast<std::size_t>(got) > limit) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  const bool whole = got == 0 && entry.atEnd();
  return entry.close() && whole;
}

bool Unzipper::extractAll(const std::wstring& folder, const std::vector<std::string>& exclusions) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(zipFile_ != NULL);
  if (!goToFirstFile()) return false;
  const std::string base = folderBase(toCurrentCodePage(folder));
  bool result = true;
  do {
    std::string name;
    std::string comment;
    FileInfo info{};
    if (!getCurrentFileInfo(name, comment, &info)) return false;
    if (std::find(exclusions.begin(), exclusions.end(), name) != exclusions.end()) continue;
    result = extractTo(base + name, base, name, info);
  } while (result && goToNextFile());
  return result;
}

}  // namespace VRQ
