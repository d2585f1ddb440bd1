#include "vrqmisc/ProfilesManager.h"
#include "Misc/Runtime.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqmisc/UserDataPath.h"

namespace fs = std::filesystem;

namespace VRQ {
namespace Data {
namespace {

const char kLockFileName[] = ".inuse";
const char kProfilesDataFileName[] = "profiles.dat";
const char kLastProfileKey[] = "LastProfile=";

std::string narrow(const std::wstring& path) { return toCurrentCodePage(path); }

std::wstring withSeparator(std::wstring path) {
  if (!path.empty() && path.back() != L'/' && path.back() != L'\\') path += L'/';
  return path;
}

// Holds an exclusive lock on a profile's lock file while it exists.
int lockProfileFile(const std::string& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

class ProfilesManager::Lock {
 public:
  explicit Lock(int fd) : fd_(fd) {}
  ~Lock() { ::close(fd_); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  int fd_;
};

ProfilesManager& ProfilesManager::instance() {
  return VRQ::Misc::Runtime::current().object<ProfilesManager>([] { return new ProfilesManager; });
}

ProfilesManager::ProfilesManager() = default;
ProfilesManager::~ProfilesManager() = default;

bool ProfilesManager::isValidProfileName(const std::wstring& name) {
  if (name.empty() || name == L"." || name.find(L"..") != std::wstring::npos) return false;
  // One folder name: no file system takes a longer one.
  if (name.size() > kMaxProfileNameLength) return false;
  for (wchar_t c : name) {
    if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0)) return false;
    if (std::wcschr(L"/\\:*?\"<>|", c) != nullptr) return false;
  }
  return true;
}

void ProfilesManager::setProfilesFolder(const std::wstring& folder) { profilesFolder_ = folder; }

std::wstring ProfilesManager::getProfilesPath() const {
  if (!profilesFolder_.empty()) return withSeparator(profilesFolder_);
  return withSeparator(getUserDataPath()) + L"Profiles/";
}

std::wstring ProfilesManager::folderOf(const std::wstring& name) const { return getProfilesPath() + name; }

// The stored spelling of a profile name, matched ignoring case; empty when none.
std::wstring ProfilesManager::existingName(const std::wstring& name) const {
  if (!isValidProfileName(name)) return std::wstring();
  for (const std::wstring& existing : getAllProfileNames()) {
    if (equalsIgnoreCase(existing, name)) return existing;
  }
  return std::wstring();
}

bool ProfilesManager::heldElsewhere(const std::wstring& name) const {
  const std::string file = narrow(folderOf(name)) + "/" + kLockFileName;
  if (::access(file.c_str(), F_OK) != 0) return false;
  const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

void ProfilesManager::addProfile(const std::wstring& name) {
  VRQ_TRACE_FUNCTION();
  if (!isValidProfileName(name)) VRQ_THROW_INFO(CreateProfileException("Invalid profile name"), name);
  if (!existingName(name).empty()) VRQ_THROW_INFO(ProfileAlreadyExistsException("Profile already exists"), name);
  std::error_code error;
  fs::create_directories(narrow(folderOf(name)), error);
  if (error) VRQ_THROW_INFO(CreateProfileException("Cannot create the profile folder"), error.message());
}

void ProfilesManager::renameProfile(const std::wstring& oldName, const std::wstring& newName) {
  VRQ_TRACE_FUNCTION();
  const std::wstring from = existingName(oldName);
  if (from.empty()) VRQ_THROW_INFO(RenameProfileException("No such profile"), oldName);
  if (!isValidProfileName(newName)) VRQ_THROW_INFO(RenameProfileException("Invalid profile name"), newName);
  const std::wstring clash = existingName(newName);
  // A change of letter case alone renames the same profile.
  if (!clash.empty() && clash != from) {
    VRQ_THROW_INFO(ProfileAlreadyExistsException("Profile already exists"), newName);
  }
  if (equalsIgnoreCase(from, current_) || equalsIgnoreCase(from, pending_) || heldElsewhere(from)) {
    VRQ_THROW_INFO(ProfileInUseException("Profile in use"), from);
  }
  std::error_code error;
  fs::rename(narrow(folderOf(from)), narrow(folderOf(newName)), error);
  if (error) VRQ_THROW_INFO(RenameProfileException("Cannot rename the profile folder"), error.message());
}

void ProfilesManager::deleteProfile(const std::wstring& name) {
  VRQ_TRACE_FUNCTION();
  const std::wstring existing = existingName(name);
  if (existing.empty()) VRQ_THROW_INFO(DeleteProfileException("No such profile"), name);
  if (equalsIgnoreCase(existing, current_) || equalsIgnoreCase(existing, pending_) || heldElsewhere(existing)) {
    VRQ_THROW_INFO(ProfileInUseException("Profile is in use"), existing);
  }
  std::error_code error;
  fs::remove_all(narrow(folderOf(existing)), error);
  if (error) VRQ_THROW_INFO(DeleteProfileException("Cannot delete the profile folder"), error.message());
}

bool ProfilesManager::profileExists(const std::wstring& name) const { return !existingName(name).empty(); }

int ProfilesManager::numProfiles() const { return static_cast<int>(getAllProfileNames().size()); }

std::vector<std::wstring> ProfilesManager::getAllProfileNames() const {
  std::vector<std::wstring> names;
  std::error_code error;
  for (fs::directory_iterator it(narrow(getProfilesPath()), error), end; !error && it != end; it.increment(error)) {
    std::error_code statError;
    if (!it->is_directory(statError)) continue;
    const std::wstring name = fromCurrentCodePage(it->path().filename().string());
    if (isValidProfileName(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](wchar_t x, wchar_t y) { return std::towlower(x) < std::towlower(y); });
  });
  return names;
}

std::wstring ProfilesManager::getLastProfile(bool orFirst) const {
  std::ifstream in(narrow(getProfilesPath()) + kProfilesDataFileName);
  std::string line;
  std::wstring last;
  while (std::getline(in, line)) {
    if (line.rfind(kLastProfileKey, 0) == 0) last = fromUtf8(line.substr(sizeof(kLastProfileKey) - 1));
  }
  last = existingName(last);
  if (last.empty() && orFirst) {
    const std::vector<std::wstring> names = getAllProfileNames();
    if (!names.empty()) last = names.front();
  }
  return last;
}

void ProfilesManager::setDefaultProfile() {
  VRQ_TRACE_FUNCTION();
  if (numProfiles() == 0) addProfile(L"Default");
  beginProfileChange(getLastProfile(true));
  endProfileChange();
}

void ProfilesManager::beginProfileChange(const std::wstring& name) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name);
  const std::wstring existing = existingName(name);
  if (existing.empty()) VRQ_THROW_INFO(ProfileNotFoundException("No such profile"), name);
  if (!equalsIgnoreCase(existing, current_) && heldElsewhere(existing)) {
    VRQ_THROW_INFO(ProfileInUseException("Profile is in use"), existing);
  }
  pending_ = existing;
}

void ProfilesManager::endProfileChange() {
  VRQ_TRACE_FUNCTION();
  if (pending_.empty()) {
    VRQ_TRACE_ERROR("endProfileChange without beginProfileChange");
    return;
  }
  if (!equalsIgnoreCase(pending_, current_) || !lock_) {
    lock_.reset();
    const int fd = lockProfileFile(narrow(folderOf(pending_)) + "/" + kLockFileName);
    if (fd < 0) {
      const std::wstring name = pending_;
      pending_.clear();
      VRQ_THROW_INFO(ProfileInUseException("Profile is in use"), name);
    }
    lock_ = std::make_unique<Lock>(fd);
  }
  current_ = pending_;
  pending_.clear();
}

void ProfilesManager::serializeProfilesData() {
  VRQ_TRACE_FUNCTION();
  const std::string folder = narrow(getProfilesPath());
  std::error_code error;
  fs::create_directories(folder, error);
  const std::string target = folder + kProfilesDataFileName;
  const std::string temporary = target + ".tmp";
  {
    // Readable by the user alone, as every file of the profiles is.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    const std::string text = kLastProfileKey + toCodePage(current_, 65001) + "\n";
    const bool written = fd >= 0 && ::fchmod(fd, 0600) == 0 &&
                         ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0) ::close(fd);
    if (!written) {
      VRQ_TRACE_ERROR("Cannot write the profiles data to " << temporary);
      return;
    }
  }
  // Replaced in one step, so a stop in the middle leaves the old data.
  if (std::rename(temporary.c_str(), target.c_str()) != 0) VRQ_TRACE_ERROR("Cannot replace " << target);
}

void ProfilesManager::deactivate() { lock_.reset(); }

std::wstring ProfilesManager::getCurrentProfile() const { return current_; }

std::wstring ProfilesManager::getCurrentProfilePath() const {
  return current_.empty() ? std::wstring() : folderOf(current_) + L"/";
}

std::wstring ProfilesManager::subFolder(const wchar_t* name) const {
  return current_.empty() ? std::wstring() : getCurrentProfilePath() + name + L"/";
}

std::wstring ProfilesManager::getCurrentProfileDataPath() const { return subFolder(L"Data"); }
std::wstring ProfilesManager::getCurrentProfileCachePath() const { return subFolder(L"Cache"); }
std::wstring ProfilesManager::getCurrentProfileLogsPath() const { return subFolder(L"Logs"); }
std::wstring ProfilesManager::getCurrentProfileTextChatPath() const { return subFolder(L"TextChat"); }
std::wstring ProfilesManager::getSupportLogPath() const { return subFolder(L"SupportLogs"); }
std::wstring ProfilesManager::getIncomingPath() const { return subFolder(L"Incoming"); }
std::wstring ProfilesManager::getWhiteboardPath() const { return subFolder(L"Whiteboard"); }

std::wstring ProfilesManager::getCurrentProfileCustomZvWyxVIDIniPath() const {
  return current_.empty() ? std::wstring() : getCurrentProfilePath() + L"ZvWyxVID.ini";
}

void ProfilesManager::createAllCurrentProfileFolders() {
  for (const std::wstring& folder :
       {getCurrentProfileDataPath(), getCurrentProfileCachePath(), getCurrentProfileLogsPath(),
        getCurrentProfileTextChatPath(), getSupportLogPath(), getIncomingPath(), getWhiteboardPath()}) {
    if (folder.empty()) continue;
    std::error_code error;
    fs::create_directories(narrow(folder), error);
    if (error) VRQ_TRACE_ERROR("Cannot create " << folder << ": " << error.message());
  }
}

void ProfilesManager::removeCurrentProfileTextChatPath() {
  const std::wstring folder = getCurrentProfileTextChatPath();
  if (folder.empty()) return;
  std::error_code error;
  fs::remove_all(narrow(folder), error);
  if (error) VRQ_TRACE_ERROR("Cannot remove " << folder << ": " << error.message());
}

}  // namespace Data
}  // namespace VRQ
