#include "Setup/ExtractionManager.h"
#include "Misc/Runtime.h"

#include <kernel/files.h>
#include <kernel/library.h>
#include <kernel/pathrules.h>
#include <kernel/paths.h>
#include <kernel/resources.h>
#include <kernel/tempfiles.h>

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <unordered_set>
#include <vector>

#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "Setup/PropertyPage.h"
#include "Setup/Unzipper.h"

namespace VRQ {
namespace Setup {

namespace {
// The run's manager, once made.
std::unique_ptr<ExtractionManager>& installed() { return Misc::Runtime::current().place<ExtractionManager>(); }
}  // namespace

namespace {

// A private folder is named "vrq<pid>-<hex>.tmp" and held locked by its run
// for as long as the run lives: a run that was killed cannot remove its own,
// so the next one removes those whose lock is free and whose process is gone.
constexpr const char kTempPrefix[] = "vrq";

// The process id in the name of a private folder, or 0 for another name.
pid_t ownerOfTempName(const std::string& name) {
  const std::size_t prefix = sizeof kTempPrefix - 1;
  if (name.compare(0, prefix, kTempPrefix) != 0 || name.size() < prefix + 7 ||
      name.compare(name.size() - 4, 4, ".tmp") != 0)
    return 0;
  const std::size_t dash = name.find('-', prefix);
  if (dash == std::string::npos || dash == prefix || dash + 1 >= name.size() - 4) return 0;
  pid_t pid = 0;
  for (std::size_t i = prefix; i < dash; ++i) {
    if (name[i] < '0' || name[i] > '9' || pid > 100000000) return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  for (std::size_t i = dash + 1; i < name.size() - 4; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return 0;
  return pid;
}

// Whether the folder (opened, not followed) belongs to no living run: its
// lock is free and its process is gone. A run between making its folder and
// locking it still lives, so it keeps its folder.
bool abandoned(int folder, pid_t owner) {
  if (::flock(folder, LOCK_EX | LOCK_NB) != 0) return false;
  return ::kill(owner, 0) != 0 && errno == ESRCH;
}

void removeAbandonedTempFolders(const std::string& parent) {
  DIR* listing = ::opendir(parent.c_str());
  if (listing == nullptr) return;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    const pid_t owner = ownerOfTempName(name);
    if (owner <= 0 || owner == ::getpid()) continue;
    const std::string path = parent + name;
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) continue;
    struct stat info {};
    if (::fstat(folder, &info) == 0 && info.st_uid == ::getuid() && abandoned(folder, owner)) stale.push_back(path);
    ::close(folder);
  }
  ::closedir(listing);
  for (const std::string& path : stale) {
    std::error_code failed;
    // Links inside are removed, never followed.
    std::filesystem::remove_all(path, failed);
    if (failed) VRQ_TRACE_ERROR("The temporary folder " << path << " of an ended run could not be removed");
  }
}

}  // namespace

bool createTempPath(std::wstring& path, int& lock) {
  VRQ_TRACE_FUNCTION();
  wchar_t folder[246] = {};
  const DWORD length = GetTempPathW(246, folder);
  // A longer path is not written into the buffer: no usable folder.
  if (length == 0 || length >= 246) return false;
  const std::string parent = winpath::toPosix(toUtf8(folder));
  removeAbandonedTempFolders(parent);
  std::random_device device;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%ld-%08X.tmp", kTempPrefix, static_cast<long>(::getpid()),
                  static_cast<unsigned>(device()));
    // Made private; a name taken already is not used again.
    const std::string target = parent + name;
    if (::mkdir(target.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    const int held = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (held < 0 || ::flock(held, LOCK_EX | LOCK_NB) != 0) {
      if (held >= 0) ::close(held);
      ::rmdir(target.c_str());
      continue;
    }
    lock = held;
    path = fromUtf8(target) + L"/";
    return true;
  }
  return false;
}

bool extractBinaryResource(int resourceId, const std::string& path) {
  VRQ_TRACE_FUNCTION();
  HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(resourceId), L"BINARY");
  if (resource == nullptr) return false;
  HGLOBAL loaded = LoadResource(nullptr, resource);
  if (loaded == nullptr) return false;
  const void* data = LockResource(loaded);
  if (data == nullptr) return false;
  const DWORD size = SizeofResource(nullptr, resource);
  HANDLE file = CreateFileW(fromCurrentCodePage(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, data, size, &written, nullptr) && written == size;
  CloseHandle(file);
  return ok;
}

bool unzip(const std::wstring& zipFile, const std::wstring& destination) {
  VRQ_TRACE_FUNCTION();
  Unzipper unzipper;
  if (!unzipper.open(toCurrentCodePage(zipFile))) return false;
  const bool ok = unzipper.extractAll(destination, std::vector<std::string>());
  unzipper.close();
  return ok;
}

namespace {

// A reader for each processor the process may run on, up to four: the
// inflating is most of an installation's time, and its largest entry, read
// by one reader, is about half of the product's bytes.
constexpr int kMostReaders = 4;

int readerCount() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 1;
  return std::max(1, std::min(CPU_COUNT(&allowed), kMostReaders));
}

// The path an entry lands on below its folder, as the readers compare them:
// "a\b", "a/./b" and "a/b/" all land on "a/b".
std::string landingPath(const std::string& name) {
  std::string path = std::filesystem::path(winpath::toPosix(name)).lexically_normal().string();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Whether two entries of the archive land on one path (a name given twice,
// or "a\b" and "a/./b" beside "a/b"): two readers could then write one file
// at once, so such an archive is read by one reader, the later entry winning.
// Leaves `reader` on the first entry.
bool namesOnePathTwice(Unzipper& reader) {
  std::unordered_set<std::string> seen;
  bool more = reader.goToFirstFile();
  for (; more; more = reader.goToNextFile()) {
    std::string name;
    if (!reader.getCurrentFileName(name)) break;
    if (!seen.insert(landingPath(name)).second) break;
  }
  reader.goToFirstFile();
  return more;
}

// Where an archive's entries land: its files, and every folder they make.
struct Landing {
  std::unordered_set<std::string> files;
  std::unordered_set<std::string> folders;
};

// False when not every name could be read.
bool landingOf(Unzipper& reader, Landing& landing) {
  for (bool more = reader.goToFirstFile(); more; more = reader.goToNextFile()) {
    std::string name;
    if (!reader.getCurrentFileName(name)) return false;
    const std::string path = landingPath(name);
    const bool folder = !name.empty() && (name.back() == '/' || name.back() == '\\');
    (folder ? landing.folders : landing.files).insert(path);
    for (std::size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0;
         slash = path.rfind('/', slash - 1))
      landing.folders.insert(path.substr(0, slash));
  }
  return true;
}

// The entries shared out between the readers of one archive, in the order
// of its directory: each reader takes the next entry no one has taken, so
// that a large entry does not leave the other reader idle.
struct SharedEntries {
  std::string folder;
  int count = 0;
  std::atomic<int> next{0};
  std::atomic<int> done{0};
  std::atomic<bool> failed{false};
  // One slot per entry, each written by the reader that took it; null when
  // the caller does not ask.
  std::vector<UnpackedEntry>* unpacked = nullptr;

  // Unpacks the entries this reader takes, `afterEach` after each one;
  // `reader` stands on the first entry.
  void take(Unzipper& reader, const std::function<void()>& afterEach) {
    int at = 0;
    for (;;) {
      const int wanted = next.fetch_add(1);
      if (wanted >= count || failed.load()) return;
      bool ok = true;
      for (; ok && at < wanted; ++at) ok = reader.goToNextFile();
      std::string name;
      Unzipper::FileInfo info{};
      ok = ok && reader.extractCurrentFileInto(folder, &name, &info);
      if (ok && unpacked != nullptr) (*unpacked)[static_cast<std::size_t>(wanted)] = {name, info.uncompressed_size, info.crc};
      if (!ok) {
        failed = true;
        return;
      }
      done.fetch_add(1);
      if (afterEach) afterEach();
    }
  }
};

}  // namespace

// A new thread can start on the processor of the thread that made it and be
// left there while another allowed processor idles, which doubles the
// unpacking's time: a thread started to work beside its maker steps off the
// maker's processor once, then leaves its placement to the scheduler again.
int stepOffProcessor(int taken) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (taken < 0 || ::sched_getaffinity(0, sizeof allowed, &allowed) != 0 || !CPU_ISSET(taken, &allowed) ||
      CPU_COUNT(&allowed) < 2)
    return -1;
  cpu_set_t others = allowed;
  CPU_CLR(taken, &others);
  if (::sched_setaffinity(0, sizeof others, &others) != 0) return -1;
  const int now = ::sched_getcpu();
  ::sched_setaffinity(0, sizeof allowed, &allowed);
  return now;
}

namespace {

// A thread that works beside the calling one, off its processor.
template <class Work>
std::thread besideThisThread(Work work) {
  const int taken = ::sched_getcpu();
  return std::thread([work = std::move(work), taken]() mutable {
    stepOffProcessor(taken);
    work();
  });
}

constexpr const wchar_t* kProductFilesZip = L"VRQFiles.zip";

}  // namespace

bool archivesShareAPath(Unzipper& one, Unzipper& other) {
  Landing first, second;
  if (!landingOf(one, first) || !landingOf(other, second)) return true;
  one.goToFirstFile();
  other.goToFirstFile();
  for (const std::string& file : first.files)
    if (second.files.count(file) != 0 || second.folders.count(file) != 0) return true;
  for (const std::string& file : second.files)
    if (first.folders.count(file) != 0) return true;
  return false;
}

bool extractAll(const std::wstring& destination, Unzipper* unzipper, PropertyPage* page,
                std::vector<UnpackedEntry>* unpacked, int readers) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(unzipper);
  // Nothing to read from: a failure, as for an archive without entries.
  if (unzipper == nullptr || !unzipper->goToFirstFile()) return false;
  SharedEntries entries;
  entries.folder = toCurrentCodePage(destination);
  ensureTrailingPathSeparator(entries.folder);
  entries.count = unzipper->getFileCount();
  std::vector<UnpackedEntry> slots(unpacked != nullptr ? static_cast<std::size_t>(entries.count) : 0);
  if (unpacked != nullptr) entries.unpacked = &slots;
  if (page != nullptr) page->onInstallerProgressReset(entries.count, ProgressBarDirection::Forward, true);
  // The other readers have handles of their own on the same archive; the
  // page hears of progress on this thread only.
  std::vector<std::unique_ptr<Unzipper>> others;
  std::vector<std::thread> helpers;
  auto joinHelpers = [&helpers] {
    for (std::thread& helper : helpers)
      if (helper.joinable()) helper.join();
  };
  if (readers <= 0) readers = readerCount();
  readers = unzipper->path().empty() ? 1 : std::min(readers, entries.count);
  for (int i = 1; i < readers; ++i) {
    auto other = std::make_unique<Unzipper>();
    if (!other->openAs(*unzipper) || !other->goToFirstFile()) break;
    Unzipper* reader = other.get();
    others.push_back(std::move(other));
    helpers.push_back(besideThisThread([&entries, reader] {
      try {
        // Looked at here, while the first reader inflates its first entries:
        // when one path is named twice the helpers take nothing.
        if (!namesOnePathTwice(*reader)) entries.take(*reader, nullptr);
      } catch (...) {
        entries.failed = true;
      }
    }));
  }
  int reported = 0;
  auto report = [&] {
    for (const int done = entries.done.load(); page != nullptr && reported < done; ++reported)
      page->onInstallerProgressReport(1);
  };
  // This thread takes entries too, telling the page after each; the helper
  // is waited for whatever happens here.
  try {
    entries.take(*unzipper, report);
  } catch (...) {
    entries.failed = true;
    joinHelpers();
    throw;
  }
  joinHelpers();
  for (auto& other : others)
    if (other->isOpen()) other->close();
  report();
  if (page != nullptr) page->onInstallerProgressReset(0, ProgressBarDirection::Forward, false);
  const bool ok = !entries.failed.load() && entries.done.load() == entries.count;
  if (ok && unpacked != nullptr) {
    unpacked->clear();
    for (UnpackedEntry& entry : slots) {
      const bool folderEntry = !entry.name.empty() && (entry.name.back() == '/' || entry.name.back() == '\\');
      if (!folderEntry) unpacked->push_back(std::move(entry));
    }
  }
  return ok;
}

bool writeSourceChecksums(const std::wstring& folder, const std::vector<UnpackedEntry>& entries) {
  VRQ_TRACE_FUNCTION();
  std::string text;
  for (const UnpackedEntry& entry : entries) {
    // A name the list cannot hold is left out: the installer reads that file.
    if (entry.name.find('\n') != std::string::npos || entry.name.find('\r') != std::string::npos) continue;
    text += winpath::toPosix(entry.name) + "|" + std::to_string(entry.size) + "|" + std::to_string(entry.crc) + "\n";
  }
  std::string path = toCurrentCodePage(folder);
  ensureTrailingPathSeparator(path);
  path = winpath::toPosix(path) + "SourceFiles.crc";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

ExtractionManager& ExtractionManager::instance() {
  VRQ_TRACE_FUNCTION();
  if (!installed()) installed().reset(new ExtractionManager());
  return *installed();
}

void ExtractionManager::destroyInstance() { installed().reset(); }

ExtractionManager::ExtractionManager() : gdiplusModule_(nullptr), shlWapiModule_(nullptr), tempLock_(-1) {
  VRQ_TRACE_FUNCTION();
  if (!createTempPath(tempPath_, tempLock_)) VRQ_THROW(CreateTempPathException());
}

ExtractionManager::~ExtractionManager() {
  VRQ_TRACE_FUNCTION();
  endAhead(true);
  waitForDeletion();
  deleteSetupFiles();
  if (gdiplusModule_ != nullptr) freeGdiPlus();
  if (shlWapiModule_ != nullptr) freeShlWapi();
  deleteDir(tempPath_);
  ::close(tempLock_);
}

std::wstring ExtractionManager::extract(int resourceId, const wchar_t* fileName, std::wstring& field) {
  const std::wstring path = tempPath_ + fileName;
  if (!extractBinaryResource(resourceId, toCurrentCodePage(path))) VRQ_THROW(ExtractBinaryException());
  field = path;
  return field;
}

std::wstring ExtractionManager::extractGdiPlus() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(gdiplusFile_.empty());
  return extract(Resources::GdiPlus, L"gdiplus.dll", gdiplusFile_);
}

std::wstring ExtractionManager::extractShlWapi() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(shlWapiFile_.empty());
  return extract(Resources::ShlWapi, L"shlwapi.dll", shlWapiFile_);
}

std::wstring ExtractionManager::extractIsScript() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(isScriptFile_.empty());
  return extract(Resources::IsScript, L"ISScript8.msi", isScriptFile_);
}

std::wstring ExtractionManager::extractMsXml3() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(msXml3File_.empty());
  return extract(Resources::MsXml3, L"msxml3usa.msi", msXml3File_);
}

// The product files' unpacking begun ahead and what came of it, read once
// its thread has ended.
struct ExtractionManager::Ahead {
  std::thread thread;
  bool found = false;
  bool unpacked = false;
  std::vector<UnpackedEntry> entries;
  std::exception_ptr error;
  // What the thread waits for: the setup files' folder once it lies there,
  // the unpacking taken, or the manager's end (nothing more unpacked).
  std::mutex lock;
  std::condition_variable changed;
  std::wstring folder;
  bool taken = false;
  bool ended = false;
};

void ExtractionManager::endAhead(bool stop) {
  if (!ahead_) return;
  {
    std::lock_guard<std::mutex> hold(ahead_->lock);
    (stop ? ahead_->ended : ahead_->taken) = true;
  }
  ahead_->changed.notify_all();
  if (ahead_->thread.joinable()) ahead_->thread.join();
}

std::wstring ExtractionManager::extractVRQZipFile() {
  VRQ_TRACE_FUNCTION();
  waitForDeletion();
  return extract(Resources::VrqFiles, kProductFilesZip, payloadZipFile_);
}

namespace {

// Where a resource of the program lies, to be read in place.
struct ResourceSpan {
  bool found = false;
  std::string file;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

ResourceSpan findResource(int id) {
  ResourceSpan span;
  HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(id), L"BINARY");
  span.found = resource != nullptr && win::resourceLocation(resource, &span.file, &span.offset);
  if (span.found) span.size = SizeofResource(nullptr, resource);
  return span;
}

// Whether the setup files and the product files may be unpacked at once:
// the product files come after the setup files and win where they meet, so
// only archives that lie apart can be unpacked in either order.
bool unpackApart(const ResourceSpan& setupFiles, const ResourceSpan& productFiles) {
  Unzipper setup, product;
  return setupFiles.found && setup.open(setupFiles.file, setupFiles.offset, setupFiles.size) &&
         product.open(productFiles.file, productFiles.offset, productFiles.size) && !archivesShareAPath(setup, product);
}

}  // namespace

void ExtractionManager::beginUnpackingVRQFiles() {
  VRQ_TRACE_FUNCTION();
  if (ahead_) return;
  ahead_.reset(new Ahead);
  Ahead* ahead = ahead_.get();
  // Setup files made before this call are there already.
  ahead->folder = setupFilesPath_;
  const ResourceSpan productFiles = findResource(Resources::VrqFiles);
  ahead->found = productFiles.found;
  if (!ahead->found) return;
  const ResourceSpan setupFiles = findResource(Resources::SetupFiles);
  const std::wstring temp = tempPath_;
  ahead->thread = besideThisThread([ahead, productFiles, setupFiles, temp] {
    const bool apart = unpackApart(setupFiles, productFiles);
    std::wstring folder;
    {
      std::unique_lock<std::mutex> hold(ahead->lock);
      ahead->changed.wait(hold,
                          [ahead, apart] { return apart || ahead->ended || ahead->taken || !ahead->folder.empty(); });
      // The setup files' folder is the temporary folder itself.
      if (!ahead->ended) folder = !ahead->folder.empty() ? ahead->folder : apart ? temp : std::wstring();
    }
    if (folder.empty()) return;
    try {
      Unzipper unzipper;
      ahead->unpacked = unzipper.open(productFiles.file, productFiles.offset, productFiles.size) &&
                        extractAll(folder, &unzipper, nullptr, &ahead->entries);
    } catch (...) {
      ahead->error = std::current_exception();
    }
  });
}

bool ExtractionManager::unpacksVRQFilesAhead() const { return ahead_ != nullptr; }

bool ExtractionManager::takeVRQFilesUnpackedAhead(std::vector<UnpackedEntry>* unpacked) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(unpacksVRQFilesAhead());
  if (!unpacksVRQFilesAhead()) return false;
  endAhead(false);
  std::unique_ptr<Ahead> ahead = std::move(ahead_);
  if (!ahead->found) VRQ_THROW(ExtractBinaryException());
  if (ahead->error) std::rethrow_exception(ahead->error);
  if (ahead->unpacked && unpacked != nullptr) *unpacked = std::move(ahead->entries);
  return ahead->unpacked;
}

std::wstring ExtractionManager::extractInstMsi(int windowsVersion) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(instMsiFile_.empty());
  int resourceID = -1;
  switch (windowsVersion) {
    case 2:
    case 5:
      resourceID = Resources::InstMsiNt;
      break;
    case 3:
    case 4:
      resourceID = Resources::InstMsi9x;
      break;
    default:
      break;
  }
  VRQ_ASSERT(resourceID != -1);
  if (resourceID == -1) VRQ_THROW(ExtractBinaryException());
  extract(resourceID, L"instmsi.exe", instMsiFile_);
  // A program here runs only with the owner's execute permission.
  ::chmod(toUtf8(instMsiFile_).c_str(), 0700);
  return instMsiFile_;
}

std::wstring ExtractionManager::extractSetupFiles() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(setupFilesPath_.empty());
  std::wstring zip;
  extract(Resources::SetupFiles, L"SetupFiles.zip", zip);
  if (!unzip(zip, tempPath_)) VRQ_THROW(UnzipBinaryException());
  setupFilesPath_ = tempPath_;
  deleteFile(zip);
  if (ahead_) {
    {
      std::lock_guard<std::mutex> hold(ahead_->lock);
      ahead_->folder = setupFilesPath_;
    }
    ahead_->changed.notify_all();
  }
  return setupFilesPath_;
}

bool ExtractionManager::deleteSetupFiles() {
  VRQ_TRACE_FUNCTION();
  endAhead(true);
  waitForDeletion();
  if (setupFilesPath_.empty() || deleteDir(setupFilesPath_) != 0) return false;
  setupFilesPath_.clear();
  return true;
}

bool ExtractionManager::deleteVRQZipFile() {
  VRQ_TRACE_FUNCTION();
  if (payloadZipFile_.empty() || deleteFile(payloadZipFile_) != 0) return false;
  payloadZipFile_.clear();
  return true;
}

void ExtractionManager::deleteVRQZipFileAside() {
  VRQ_TRACE_FUNCTION();
  waitForDeletion();
  if (payloadZipFile_.empty()) return;
  std::wstring zip;
  zip.swap(payloadZipFile_);
  deletion_ = std::thread([zip] { deleteFile(zip); });
}

void ExtractionManager::waitForDeletion() {
  if (deletion_.joinable()) deletion_.join();
}

HMODULE ExtractionManager::loadGdiPlus() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(!gdiplusFile_.empty());
  gdiplusModule_ = LoadLibraryW(gdiplusFile_.c_str());
  return gdiplusModule_;
}

HMODULE ExtractionManager::loadShlWapi() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(!shlWapiFile_.empty());
  shlWapiModule_ = LoadLibraryW(shlWapiFile_.c_str());
  return shlWapiModule_;
}

void ExtractionManager::freeGdiPlus() {
  VRQ_TRACE_FUNCTION();
  if (FreeLibrary(gdiplusModule_)) gdiplusModule_ = nullptr;
}

void ExtractionManager::freeShlWapi() {
  VRQ_TRACE_FUNCTION();
  if (FreeLibrary(shlWapiModule_)) shlWapiModule_ = nullptr;
}

}  // namespace Setup
}  // namespace VRQ
