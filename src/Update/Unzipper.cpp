/*
 * Walks, looks up, reads and extracts the entries of one zip archive through a single unzip
 * handle. The handle has a current entry: the goTo methods and locateFile move it, and the reading
 * and extracting methods work on wherever it stands, so positioning comes first. Extraction goes
 * from extractAll through extractCurrentTo, which tests the target before anything is written.
 * Look-ups by name use an index of positions that belongs to the open archive and is dropped with
 * it.
 */
#include "Update/Unzipper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "Update/FileUtils.h"
#include "Update/Logger.h"
#include "Update/TextHelpers.h"
#include "Update/ZipEntryFiles.h"
#include "Update/ZipEntryNames.h"

namespace {

// Both separators count, as names are tested here as stored, before posix() turns them round. The
// empty test must come first, since back() on an empty string is undefined.
bool isFolderEntry(const std::string& name) { return !name.empty() && (name.back() == '/' || name.back() == '\\'); }

std::string posix(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// As compareNoCase folds them.
std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}


}  // namespace

namespace ASUScriptEngine {

Unzipper::~Unzipper() { close(); }

bool Unzipper::open(const std::string& path) {
  // Positions noted in another archive would lead locateFile to wrong places in this one.
  indexed_ = false;
  positions_.clear();
  handle_ = ZipEntryFiles::openArchive(path, &archiveFd_);
  return handle_ != nullptr;
}

bool Unzipper::isOpen() const { return handle_ != nullptr; }

void Unzipper::close() {
  // With the handle set to null afterwards, a second close, such as the destructor's, does not
  // close it again.
  if (handle_ != nullptr) unzClose(handle_);
  handle_ = nullptr;
  archiveFd_ = -1;
  indexed_ = false;
  positions_.clear();
}

unsigned long Unzipper::getFileCount() {
  unz_global_info global {};
  // A closed or unreadable archive gives 0, the same as an empty one.
  if (handle_ == nullptr || unzGetGlobalInfo(handle_, &global) != UNZ_OK) return 0;
  return global.number_entry;
}

bool Unzipper::goToFirstFile() { return handle_ != nullptr && unzGoToFirstFile(handle_) == UNZ_OK; }
bool Unzipper::goToNextFile() { return handle_ != nullptr && unzGoToNextFile(handle_) == UNZ_OK; }

bool Unzipper::getCurrentFileInfo(std::string& name, std::string& comment, FileInfo& info) {
  if (handle_ == nullptr) return false;
  unz_file_info sizes {};
  // This first call fetches only the lengths. The buffers are then made one byte larger and
  // zeroed, so a name of 10 bytes gets 11 and ends in a NUL. The out parameters are not touched
  // unless both calls succeed.
  if (unzGetCurrentFileInfo(handle_, &sizes, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
  std::vector<char> nameBuffer(sizes.size_filename + 1, '\0');
  std::vector<char> extraBuffer(sizes.size_file_extra + 1, '\0');
  std::vector<char> commentBuffer(sizes.size_file_comment + 1, '\0');
  unz_file_info read {};
  if (unzGetCurrentFileInfo(handle_, &read, nameBuffer.data(), static_cast<uLong>(nameBuffer.size()),
                            extraBuffer.data(), static_cast<uLong>(extraBuffer.size()), commentBuffer.data(),
                            static_cast<uLong>(commentBuffer.size())) != UNZ_OK)
    return false;
  name = nameBuffer.data();
  comment = commentBuffer.data();
  info = read;
  return true;
}

bool Unzipper::getCurrentFileName(std::string& name) {
  if (handle_ == nullptr) return false;
  // One read of the entry's record for the usual name; a longer one is
  // read again at its size.
  char buffer[512];
  unz_file_info info {};
  if (unzGetCurrentFileInfo(handle_, &info, buffer, sizeof buffer, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
  // A name of 511 bytes is taken from the buffer; one of 512 would fill it with no room for a NUL
  // and goes the longer way.
  if (info.size_filename < sizeof buffer) {
    name.assign(buffer, info.size_filename);
    // As getCurrentFileInfo reads it: up to a NUL inside the name.
    name.resize(std::strlen(name.c_str()));
    return true;
  }
  std::string comment;
  FileInfo full {};
  return getCurrentFileInfo(name, comment, full);
}

bool Unzipper::extractCurrentFile(const std::string& filePath) { return extractCurrentTo(filePath, std::string()); }

bool Unzipper::extractCurrentTo(const std::string& filePath, const std::string& folder, EntryCheck* check) {
  std::string name;
  std::string comment;
  FileInfo info {};
  if (!getCurrentFileInfo(name, comment, info)) return false;
  if (check != nullptr) check->begin(name);
  const std::string target = posix(filePath);
  // Tested before the entry is opened or a folder made, so a refused entry leaves nothing on disk.
  // A check has already been told of it by then.
  if (!ZipEntryNames::mayWrite(name, info.external_fa, folder, target)) {
    ASUScriptEngine::logLine("Unzipper: refused entry %s: it would be written outside %s", name,
                             folder.empty() ? target : folder);
    return false;
  }
  ZipEntryFiles::EntryReader entry(handle_, archiveFd_);
  if (!entry.open(info)) return false;
  // From here a failure is noted in `ok` instead of returned, so that the entry is still closed
  // below.
  bool ok = true;
  const std::string parent = directoryOf(target);
  // Entries side by side share their folder: it is looked at once.
  if (!parent.empty() && parent != madeFolder_) {
    if (!FileUtils::isDirectory(parent) && FileUtils::createDirectories(parent) != 0) ok = false;
    else madeFolder_ = parent;
  }
  bool written = false;
  if (ok && !isFolderEntry(name)) {
    // A new program takes the mode its archive records.
    const ZipEntryFiles::Written result =
        ZipEntryFiles::writeCurrentEntry(entry, target, check, &info, true, ZipEntryFiles::recordedMode(info));
    if (result == ZipEntryFiles::Written::Damaged)
      ASUScriptEngine::logLine("Unzipper: entry %s is damaged: its data does not match its record", name);
    ok = result == ZipEntryFiles::Written::Done;
    // On NotOpened this stays false, so the unlink below spares whatever already stands at the
    // target.
    written = result != ZipEntryFiles::Written::NotOpened;
  }
  // A bad CRC or size shows when the entry closes at the latest.
  const bool closed = entry.close();
  // The check is asked last, and only about an entry that was written whole and closed without
  // error.
  ok = ok && closed && (check == nullptr || check->accepted());
  if (written && check != nullptr) {
    // Kept so that extractAll can remove this file if a later entry fails.
    if (ok) writtenFiles_.push_back(target);
    else ::unlink(target.c_str());
  }
  return ok;
}

bool Unzipper::extractAll(const std::wstring& folder, const std::vector<std::string>& exclusions,
                          EntryCheck* check) {
  if (!goToFirstFile()) return false;
  std::string base = posix(toAnsi(folder));
  // The slash is needed because names are simply appended: L"out\\new" becomes "out/new/", and
  // "a/b.txt" lands at "out/new/a/b.txt".
  if (base.empty() || base.back() != '/') base += '/';
  // A folder remembered from an earlier call may have been deleted since, and would then not be
  // made again.
  madeFolder_.clear();
  writtenFiles_.clear();
  bool result = true;
  do {
    std::string name;
    if (!getCurrentFileName(name)) {
      result = false;
      break;
    }
    // Names must match exactly, case included. `continue` jumps to the loop's condition, so the
    // walk still moves on to the next entry.
    if (std::find(exclusions.begin(), exclusions.end(), name) != exclusions.end()) continue;
    result = extractCurrentTo(base + name, base, check);
  } while (result && goToNextFile());
  // Removes only files; folders made on the way stay.
  if (!result && check != nullptr)
    for (const std::string& file : writtenFiles_) ::unlink(file.c_str());
  writtenFiles_.clear();
  madeFolder_.clear();
  return result;
}

void Unzipper::noteCurrentPosition(const std::string& name) {
  unz_file_pos at{};
  // emplace keeps the position already there, so of "A.txt" and "a.txt" the earlier entry wins.
  // Once the index is complete, nothing more is added.
  if (handle_ != nullptr && !indexed_ && unzGetFilePos(handle_, &at) == UNZ_OK) positions_.emplace(lowerCase(name), at);
}

void Unzipper::indexNoted() {
  // To be called only after a complete walk: from then on locateFile takes a name missing from the
  // index as missing from the archive.
  if (handle_ != nullptr) indexed_ = true;
}

// On success the found entry is the current one. Building the index moves the current entry as
// well, even when the name is then not found, so a caller in the middle of a walk loses its place.
bool Unzipper::locateFile(const std::string& name) {
  if (handle_ == nullptr) return false;
  if (!indexed_) {
    // Positions noted in a walk that was not finished are dropped, and the scan starts afresh.
    positions_.clear();
    if (!goToFirstFile()) return false;
    do {
      std::string current;
      unz_file_pos at{};
      if (getCurrentFileName(current) && unzGetFilePos(handle_, &at) == UNZ_OK)
        positions_.emplace(lowerCase(current), at);
    } while (goToNextFile());
    indexed_ = true;
  }
  const auto found = positions_.find(lowerCase(name));
  if (found == positions_.end()) return false;
  unz_file_pos at = found->second;
  return unzGoToFilePos(handle_, &at) == UNZ_OK;
}

bool Unzipper::extractFileTo(const std::string& name, DataProcessCallback& callback) {
  if (!locateFile(name) || isFolderEntry(name)) return false;
  return processCurrentFile(callback);
}

// The callback gets the data before the entry's CRC is settled at closing, so what it received
// counts only once this returns true. An empty entry succeeds without the callback being called.
bool Unzipper::processCurrentFile(DataProcessCallback& callback) {
  std::string stored;
  std::string comment;
  FileInfo info {};
  if (handle_ == nullptr || !getCurrentFileInfo(stored, comment, info) || isFolderEntry(stored)) return false;
  ZipEntryFiles::EntryReader entry(handle_, archiveFd_);
  if (!entry.open(info)) return false;
  bool answer = true;
  bool readError = false;
  unsigned char chunk[16 * 1024];
  for (;;) {
    const int n = entry.read(chunk, sizeof chunk);
    if (n < 0) {
      readError = true;
      break;
    }
    if (n == 0) break;
    try {
      answer = callback.processData(chunk, static_cast<unsigned long>(n));
    } catch (...) {
      // An exception from the callback is treated as a request to stop, so the entry is still
      // closed below.
      answer = false;
    }
    if (!answer) break;
  }
  const bool closed = entry.close();
  return closed && !readError && answer;
}

bool Unzipper::readCurrentFile(std::vector<unsigned char>& bytes) {
  bytes.clear();
  std::string name;
  std::string comment;
  FileInfo info {};
  if (!getCurrentFileInfo(name, comment, info)) return false;
  ZipEntryFiles::EntryReader entry(handle_, archiveFd_);
  if (!entry.open(info)) return false;
  bool ok = true;
  if (isFolderEntry(name)) {
    // A folder entry succeeds with no bytes, whereas a file entry of size 0 fails in the next
    // branch. The upper limit is inclusive: 8388608 bytes are read, 8388609 are not.
    ok = true;
  } else if (info.uncompressed_size == 0 || info.uncompressed_size > kMaxInMemoryEntry) {
    // The declared size comes from the archive: a forged one must not make
    // us ask for gigabytes.
    ok = false;
  } else {
    // The extra byte of capacity lets one byte be appended without a new allocation.
    bytes.reserve(info.uncompressed_size + 1);
    bytes.resize(info.uncompressed_size);
    const int n = entry.read(bytes.data(), static_cast<unsigned>(bytes.size()));
    // The single read must bring the whole declared size: 60 bytes of a declared 100 is a failure.
    if (n < 0 || static_cast<unsigned long>(n) != info.uncompressed_size) ok = false;
  }
  if (!entry.close()) ok = false;
  // Closing can still reveal damage after a full read, so the bytes are dropped rather than left
  // with the caller.
  if (!ok) bytes.clear();
  return ok;
}

bool Unzipper::readFile(const std::string& name, std::vector<unsigned char>& bytes) {
  // Cleared here too, since readCurrentFile is not reached when the name is not found.
  bytes.clear();
  return locateFile(name) && readCurrentFile(bytes);
}

}  // namespace ASUScriptEngine
