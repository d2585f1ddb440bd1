/*
 * Writes the client, SOAP and SIP logs to files, keeps the latest entries of each type in memory
 * for listeners, and packs the files into support archives. A line goes first to its file under
 * mutex_, then through keep() into the bounded list and on to the handlers. Two locks share the
 * work: deliveryMutex_ orders the entries and guards the handler list, mutex_ guards files,
 * folders and entries, and where both are needed deliveryMutex_ is taken first. A marker file with
 * the process id exists from start() to stop(); one left by a process that is gone shows an
 * unclean run.
 */
#include "vrqdata/LogMessages.h"
#include "Misc/Runtime.h"

#include <fcntl.h>
#include <minizip/zip.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <kernel/thread.h>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/ProfilesManager.h"

namespace fs = std::filesystem;

namespace VRQ {
namespace Data {
namespace {

// "C:\logs" becomes "C:/logs/", so callers can append a file name directly. An empty path stays
// empty, which callers take as "no folder".
std::string slashed(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

std::FILE* openPrivate(const std::string& path) {
  // The mode 0600 applies only when the file is created: it is then readable by its owner alone.
  // O_APPEND puts each write at the end of an existing log, and O_CLOEXEC keeps the descriptor
  // from programs this process starts.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "a");
  // After a failed fdopen the descriptor still belongs to us and would leak.
  if (file == nullptr) ::close(fd);
  return file;
}

bool addFileToZip(zipFile zip, const std::string& path, const std::string& entryName,
                  const std::vector<WipedString>& secrets) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Whole files, so that a secret is masked even where it would straddle
  // two reads; the logs are kept small by their rotation.
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  LogMessages::maskSecrets(content, secrets);
  zip_fileinfo info{};
  const std::time_t now = _time64(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
  info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
  info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
  info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
  info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
  // tm_year counts from 1900 while minizip takes the full year; the month counts from 0 in both
  // and is copied as it is.
  info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
  if (zipOpenNewFileInZip64(zip, entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION, 1) != ZIP_OK) {
    return false;
  }
  bool ok = true;
  constexpr std::size_t kChunk = 64 * 1024;
  // Writes pieces of at most 65536 bytes: 150000 bytes go out as 65536, 65536 and 18928. An empty
  // file skips the loop and becomes an empty entry.
  for (std::size_t at = 0; ok && at < content.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, content.size() - at);
    ok = zipWriteInFileInZip(zip, content.data() + at, static_cast<unsigned int>(n)) == ZIP_OK;
  }
  // The close stands first so that the entry is closed even after a failed write; otherwise the
  // next file could not be added properly.
  return zipCloseFileInZip(zip) == ZIP_OK && ok;
}

}  // namespace

const char* const LogMessages::kMask = "***";

void LogMessages::maskSecrets(std::string& text, const std::vector<WipedString>& secrets) {
  for (const WipedString& secret : secrets) {
    // Very short values are left alone, as masking them would blot out ordinary text wherever the
    // same few characters occur. This also keeps out the empty secret, which would match at every
    // position.
    if (secret.size() < kShortestMasked) continue;
    // The search goes on behind the inserted mask: after a hit at 5 it resumes at 8. A secret that
    // itself occurs in the mask therefore cannot make the loop run forever.
    for (std::size_t at = text.find(secret.data(), 0, secret.size()); at != std::string::npos;
         at = text.find(secret.data(), at + std::strlen(kMask), secret.size())) {
      text.replace(at, secret.size(), kMask);
    }
  }
}

// The words are looked for in any case and anywhere in the key, so "SipPasswordOld" counts. The
// endings below are compared with the key as written, since the capital letter marks the start of
// the last word.
bool LogMessages::namesSecret(const std::string& key) {
  std::string lower;
  for (char c : key) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* word : {"password", "passwd", "secret", "token", "passcode"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  // "Pin" and "Key" only as the name's last word: "VoiceMailPin", "SrtpKey",
  // but not "Pinned" or "KeyboardLayout", nor "HotKey"-like settings that
  // name a key of the keyboard.
  const auto endsWith = [&](const char* tail) {
    const std::size_t n = std::strlen(tail);
    return key.size() >= n && key.compare(key.size() - n, n, tail) == 0;
  };
  return endsWith("Pin") || endsWith("PIN") || key == "pin" || endsWith("EncryptionKey") || endsWith("SrtpKey") ||
         endsWith("AkaKey") || endsWith("PrivateKey");
}

const char* const LogMessages::kClientLogName = "Quenby.log";
const char* const LogMessages::kSoapLogName = "Soap.log";
const char* const LogMessages::kSipLogName = "Sip.log";
const char* const LogMessages::kRunningMarker = "Quenby.running";

LogMessages& LogMessages::instance() {
  return VRQ::Misc::Runtime::current().object<LogMessages>([] { return new LogMessages; });
}

LogMessages::LogMessages() = default;

LogMessages::~LogMessages() { closeFiles(); }

void LogMessages::setLogFolder(const std::wstring& folder) {
  std::lock_guard<std::mutex> lock(mutex_);
  logFolder_ = folder;
}

void LogMessages::setSupportLogFolder(const std::wstring& folder) {
  std::lock_guard<std::mutex> lock(mutex_);
  supportFolder_ = folder;
}

// Call with mutex_ held, as it reads logFolder_. A folder that was set wins over the current
// profile's; the result ends in a slash or is empty.
std::string LogMessages::folder() const {
  const std::wstring chosen = logFolder_.empty() ? ProfilesManager::instance().getCurrentProfileLogsPath() : logFolder_;
  return chosen.empty() ? std::string() : slashed(toCurrentCodePage(chosen));
}

std::string LogMessages::supportFolder() const {
  const std::wstring chosen = supportFolder_.empty() ? ProfilesManager::instance().getSupportLogPath() : supportFolder_;
  return chosen.empty() ? std::string() : slashed(toCurrentCodePage(chosen));
}

std::wstring LogMessages::getLogPath() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return fromCurrentCodePage(folder());
}

std::wstring LogMessages::getSupportLogPath() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return fromCurrentCodePage(supportFolder());
}

// getLogPath() takes mutex_, which is not recursive, so this must not be called with it held.
std::wstring LogMessages::getAudioEngineLogFileName() const { return getLogPath() + L"AudioEngine.log"; }

std::wstring LogMessages::getPrefsDumpFileName() const { return getLogPath() + L"Preferences.txt"; }

bool LogMessages::start() {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string dir = folder();
  std::error_code error;
  // The comma makes the test look at the error code and not at the result of create_directories(),
  // which is also false when the folder already exists.
  if (dir.empty() || (fs::create_directories(dir, error), error)) {
    VRQ_TRACE_ERROR("Cannot make the log folder " << dir);
    return false;
  }
  ::chmod(dir.c_str(), 0700);
  for (File* file : {&client_, &soap_, &sip_}) {
    // A file that is already open is kept, so a second start() neither leaks nor reopens it. One
    // that cannot be opened stays null and write() skips it; start() still succeeds.
    if (file->handle == nullptr) file->handle = openPrivate(dir + file->name);
  }
  // The mark of a run that did not stop properly is replaced by ours; that
  // the previous run was unclean is remembered.
  if (staleMark()) previousRunUnclean_ = true;
  std::ofstream(dir + kRunningMarker, std::ios::trunc) << ::getpid() << "\n";
  started_ = true;
  return true;
}

// Null handles turn later writes into no-ops and let start() open the files again. Apart from the
// destructor, callers hold mutex_.
void LogMessages::closeFiles() {
  for (File* file : {&client_, &soap_, &sip_}) {
    if (file->handle != nullptr) std::fclose(file->handle);
    file->handle = nullptr;
  }
}

void LogMessages::stop(bool deleteLogs) {
  std::lock_guard<std::mutex> lock(mutex_);
  closeFiles();
  const std::string dir = folder();
  if (!dir.empty()) {
    // Removing the marker is what makes this a proper stop for the next run.
    std::remove((dir + kRunningMarker).c_str());
    if (deleteLogs) {
      for (const char* name : {kClientLogName, kSoapLogName, kSipLogName}) std::remove((dir + name).c_str());
    }
  }
  started_ = false;
}

// Unlike stop(), leaves the marker in the folder, so the run does not count as properly ended.
void LogMessages::close() {
  std::lock_guard<std::mutex> lock(mutex_);
  closeFiles();
  started_ = false;
}

bool LogMessages::isStarted() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return started_;
}

// Call with mutex_ held. Each entry is flushed at once, so what was logged before a crash is in
// the file.
void LogMessages::write(File& file, const std::string& text) {
  if (file.handle == nullptr) return;
  std::fwrite(text.data(), 1, text.size(), file.handle);
  std::fputc('\n', file.handle);
  std::fflush(file.handle);
  // The size is checked after the write, so a log may exceed the limit by its last entry but no
  // entry is split over two files.
  if (std::ftell(file.handle) < kMaxLogBytes) return;
  // The previous generation is kept once; older ones go.
  std::fclose(file.handle);
  const std::string path = folder() + file.name;
  // "Sip.log" becomes "Sip.log.1", replacing the one from the rotation before. If the new file
  // cannot be opened the handle is null and further entries go to memory only.
  std::rename(path.c_str(), (path + ".1").c_str());
  file.handle = openPrivate(path);
}

void LogMessages::addToLogs(const std::string& line) {
  // Held over both the write and keep(), so that file, memory and listeners get the entries in the
  // same order. It is recursive because a listener may log again on this thread while it is being
  // told.
  std::lock_guard<std::recursive_mutex> delivery(deliveryMutex_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    write(client_, line);
  }
  keep(LOG_LINE, line);
}

void LogMessages::addToSoapLog(const std::string& line) {
  std::lock_guard<std::recursive_mutex> delivery(deliveryMutex_);
  const std::string stamped = getDateTime("%%m-%%d/%%y %%H:%%M:%%S:%03d") + " " + line;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    write(soap_, stamped);
  }
  keep(SOAP_MESSAGE, stamped);
}

void LogMessages::logSipMessage(bool sent, const std::string& message) {
  std::lock_guard<std::recursive_mutex> delivery(deliveryMutex_);
  const std::string stamped = getDateTime("%%m-%%d/%%y %%H:%%M:%%S:%03d") + (sent ? " SENT\n" : " RECV\n") + message;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    write(sip_, stamped);
  }
  keep(SIP_MESSAGE, stamped);
}

// For the in-memory list and the listeners only; no file is written.
void LogMessages::keepLogLine(const std::string& line) {
  std::lock_guard<std::recursive_mutex> delivery(deliveryMutex_);
  keep(LOG_LINE, line);
}

void LogMessages::addSystemInfo(const std::string& line) {
  std::lock_guard<std::recursive_mutex> delivery(deliveryMutex_);
  keep(SYSTEM_INFO, line);
}

std::size_t LogMessages::getEntryBound(int type) const {
  switch (type) {
    case LOG_LINE:
      return kMaxLogLines;
    case SYSTEM_INFO:
      return kMaxSystemInfo;
    default: {
      const int listed = KeswinIni::instance().getMaxSipMsgsLogged();
      // The configured number can only raise the bound for messages: zero, a negative or a smaller
      // number leaves kMaxMessages in force.
      return std::max(kMaxMessages, listed > 0 ? static_cast<std::size_t>(listed) : 0);
    }
  }
}

namespace {
// Set while this thread tells listeners: the entries their own tracing makes
// are kept but not told, or every told line would make more.
thread_local bool t_telling = false;
}  // namespace

// With deliveryMutex_ held.
void LogMessages::keep(int type, const std::string& utf8) {
  const std::wstring text = fromUtf8(utf8);
  const std::size_t bound = getEntryBound(type);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::deque<std::wstring>& kept = entries_[type];
    kept.push_back(text);
    while (kept.size() > bound) kept.pop_front();
  }
  // handlers_ is read under deliveryMutex_, which the caller holds. mutex_ was released above, so
  // a listener can call getLogEntries() or log something without blocking itself.
  if (t_telling || handlers_.empty()) return;
  struct Telling {
    // Reset by the destructor, so the flag does not stay set on this thread if a handler throws.
    Telling() { t_telling = true; }
    ~Telling() { t_telling = false; }
  } telling;
  // A listener may leave while it is told: the pass skips the ones gone.
  const std::vector<INewLogEntryHandler*> pass = handlers_;
  for (INewLogEntryHandler* handler : pass) {
    // The copy keeps the loop valid when a handler adds or removes handlers, and the lookup in the
    // live list keeps a removed one, which may already be destroyed, from being called. One added
    // during the pass hears from the next entry on.
    if (std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end()) handler->onNewLogEntry(type, text);
  }
}

void LogMessages::addNewLogEntryHandler(INewLogEntryHandler* handler) {
  std::lock_guard<std::recursive_mutex> delivery(deliveryMutex_);
  if (handler != nullptr && std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end())
    handlers_.push_back(handler);
}

// Waits for a delivery running on another thread, so after the return the handler is not called
// any more and may be destroyed.
void LogMessages::removeNewLogEntryHandler(INewLogEntryHandler* handler) {
  std::lock_guard<std::recursive_mutex> delivery(deliveryMutex_);
  handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
}

std::list<std::wstring> LogMessages::getLogEntries(int type, int maximum) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (type < 0 || type >= kEntryTypes) return {};
  const std::deque<std::wstring>& kept = entries_[type];
  // Skips the oldest: with 10 kept and a maximum of 3 it skips 7 and returns the last 3, oldest
  // first. A maximum of zero or less returns the whole list.
  const std::size_t skip =
      maximum > 0 && kept.size() > static_cast<std::size_t>(maximum) ? kept.size() - static_cast<std::size_t>(maximum) : 0;
  return std::list<std::wstring>(kept.begin() + static_cast<std::ptrdiff_t>(skip), kept.end());
}

// Empties the list in memory only; the log file keeps its lines. The two methods below do the same
// for their types.
void LogMessages::clearLogs() {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_[LOG_LINE].clear();
}

void LogMessages::clearSipMessages() {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_[SIP_MESSAGE].clear();
}

void LogMessages::clearSoapMessages() {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_[SOAP_MESSAGE].clear();
}

// With mutex_ held.
bool LogMessages::staleMark() const {
  const std::string dir = folder();
  if (dir.empty()) return false;
  std::ifstream marker(dir + kRunningMarker);
  if (!marker) return false;
  // A marker without a readable number leaves pid at 0, which passes both tests below and counts
  // as stale.
  long pid = 0;
  marker >> pid;
  // Our own mark, or one of a client that still runs, is nothing to recover.
  if (pid == ::getpid()) return false;
  // Signal 0 sends nothing; it only asks whether the process exists.
  if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0) return false;
  return true;
}

bool LogMessages::hasRecoverableLogs() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Once start() has put our own mark in place only the flag still tells of the unclean run;
  // before that the marker itself does.
  return previousRunUnclean_ || staleMark();
}

bool LogMessages::recoverLogs() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!staleMark()) return false;
  previousRunUnclean_ = true;
  const std::string dir = folder();
  std::remove((dir + kRunningMarker).c_str());
  // The stale marker is gone, so a started client puts its own back, or a crash from here on would
  // go unnoticed. previousRunUnclean_ keeps hasRecoverableLogs() true after this.
  if (started_) std::ofstream(dir + kRunningMarker, std::ios::trunc) << ::getpid() << "\n";
  return true;
}

void LogMessages::deleteOldLogs() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::error_code error;
  const std::string support = supportFolder();
  if (!support.empty()) {
    std::vector<fs::directory_entry> archives;
    for (fs::directory_iterator it(support, error), end; !error && it != end; it.increment(error)) {
      if (it->path().extension() == ".zip") archives.push_back(*it);
    }
    std::sort(archives.begin(), archives.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
      std::error_code e;
      // Newest first, so the loop below removes what lies beyond the first kArchivesKept. With
      // fewer archives than that it does not run.
      return a.last_write_time(e) > b.last_write_time(e);
    });
    for (std::size_t i = kArchivesKept; i < archives.size(); ++i) fs::remove(archives[i].path(), error);
  }
  const std::string dir = folder();
  if (dir.empty()) return;
  const auto weekAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 7);
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    std::error_code e;
    // Only rotated logs such as "Sip.log.1" have this extension; the logs in use are not touched.
    if (it->path().extension() == ".1" && it->last_write_time(e) < weekAgo) fs::remove(it->path(), e);
  }
}

std::wstring LogMessages::compressLogFiles(const std::wstring& prefix, const std::vector<std::wstring>& extraFiles) {
  // Whatever a log line or a dump let slip, the archive carries no secret of
  // the profile. Taken before the store's lock: the preferences have their own.
  const std::vector<WipedString> secrets = PreferencesManager::instance().secretValues();
  // Held until the archive is closed: writers wait, and no rotation renames a file while the
  // folder is being read.
  std::lock_guard<std::mutex> lock(mutex_);
  for (File* file : {&client_, &soap_, &sip_}) {
    // Puts buffered text on disk, as addFileToZip() reads the files by path and not through these
    // handles.
    if (file->handle != nullptr) std::fflush(file->handle);
  }
  const std::string support = supportFolder();
  const std::string dir = folder();
  std::error_code error;
  if (support.empty() || (fs::create_directories(support, error), error)) {
    VRQ_TRACE_ERROR("Cannot make the support log folder " << support);
    return std::wstring();
  }
  std::string name = support + toCurrentCodePage(prefix) + getDateTime("%%Y%%m%%d_%%H%%M%%S_%03d") + ".zip";
  zipFile zip = zipOpen64(name.c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) {
    VRQ_TRACE_ERROR("Cannot create the archive " << name);
    return std::wstring();
  }
  ::chmod(name.c_str(), 0600);
  int added = 0;
  if (!dir.empty()) {
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
      const std::string file = it->path().filename().string();
      std::error_code e;
      // The marker and anything that is not a plain file stay out; of the rest only current and
      // rotated logs are taken. Other files have to come in through extraFiles.
      if (!it->is_regular_file(e) || file == kRunningMarker) continue;
      const std::string extension = it->path().extension().string();
      if (extension != ".log" && extension != ".1") continue;
      added += addFileToZip(zip, it->path().string(), file, secrets) ? 1 : 0;
    }
  }
  for (const std::wstring& extra : extraFiles) {
    std::string path = toCurrentCodePage(extra);
    for (char& c : path) {
      if (c == '\\') c = '/';
    }
    // The entry gets the bare file name, so no folder names of this machine end up in the archive.
    // A file that cannot be read is left out without failing the rest.
    added += addFileToZip(zip, path, fs::path(path).filename().string(), secrets) ? 1 : 0;
  }
  // zipClose() stands first so that the archive is closed in either case. An archive that is empty
  // or could not be finished is deleted, and the caller gets an empty name.
  if (zipClose(zip, nullptr) != ZIP_OK || added == 0) {
    std::remove(name.c_str());
    VRQ_TRACE_ERROR("Nothing could be packed into " << name);
    return std::wstring();
  }
  return fromCurrentCodePage(name);
}

// The format is expanded twice, as strftime knows no milliseconds. snprintf fills in %03d and
// turns each %% into %: with 7 ms, "%%H:%%M:%%S:%03d" becomes "%H:%M:%S:007", which strftime then
// completes. A format must therefore double the percent signs meant for strftime and hold exactly
// one integer field.
std::string LogMessages::getDateTime(const char* format) {
  timeval now{};
  ::gettimeofday(&now, nullptr);
  char withMillis[256];
  std::snprintf(withMillis, sizeof(withMillis), format, static_cast<int>(now.tv_usec / 1000));
  std::tm local{};
  const std::time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  char text[256];
  const std::size_t length = std::strftime(text, sizeof(text), withMillis, &local);
  return std::string(text, length);
}

}  // namespace Data
}  // namespace VRQ
