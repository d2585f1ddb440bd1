#pragma once
// The profiles of the user: one folder each under the profiles folder (in the
// per-user data folder), the last used and the current profile. A profile is
// in use while a client holds its lock, from endProfileChange until it
// changes profile or deactivates; other clients then cannot rename, delete or
// start it.

#include <memory>
#include <string>
#include <vector>

#include "Misc/VRQException.h"

namespace VRQ {
namespace Data {

VRQ_DECLARE_EXCEPTION(ProfilesException, VRQException);
VRQ_DECLARE_EXCEPTION(ProfileAlreadyExistsException, ProfilesException);
VRQ_DECLARE_EXCEPTION(CreateProfileException, ProfilesException);
VRQ_DECLARE_EXCEPTION(ProfileInUseException, ProfilesException);
VRQ_DECLARE_EXCEPTION(RenameProfileException, ProfilesException);
VRQ_DECLARE_EXCEPTION(DeleteProfileException, ProfilesException);
VRQ_DECLARE_EXCEPTION(ProfileNotFoundException, ProfilesException);

class ProfilesManager {
 public:
  static ProfilesManager& instance();

  ProfilesManager();
  ~ProfilesManager();
  ProfilesManager(const ProfilesManager&) = delete;
  ProfilesManager& operator=(const ProfilesManager&) = delete;

  // A name that stays a single folder inside the profiles folder: not empty,
  // not "." or "..", no "/", "\", "..", control character or any of :*?"<>|.
  static constexpr std::size_t kMaxProfileNameLength = 255;
  static bool isValidProfileName(const std::wstring& name);

  // The folder that holds the profiles; set before a profile is current.
  void setProfilesFolder(const std::wstring& folder);
  // The profiles folder, ending in a separator.
  std::wstring getProfilesPath() const;

  // Creates the profile's folder. Throws CreateProfileException for a name
  // that is not valid or a folder that cannot be made,
  // ProfileAlreadyExistsException when a profile of that name (ignoring case)
  // exists.
  void addProfile(const std::wstring& name);
  // Throws RenameProfileException (a name that is not valid, the old one
  // missing, the file system refusing), ProfileAlreadyExistsException,
  // ProfileInUseException (current here or held by another client).
  void renameProfile(const std::wstring& oldName, const std::wstring& newName);
  // Removes the profile and everything in it. Throws ProfileInUseException or
  // DeleteProfileException.
  void deleteProfile(const std::wstring& name);
  bool profileExists(const std::wstring& name) const;
  int numProfiles() const;
  // Sorted, ignoring case.
  std::vector<std::wstring> getAllProfileNames() const;
  // The last profile made current (kept by serializeProfilesData); empty when
  // none or when it no longer exists. With `orFirst` set, the first profile
  // stands in for a missing one.
  std::wstring getLastProfile(bool orFirst) const;
  // With no profile: creates "Default". Then makes the last (or the only,
  // or the first) profile current.
  void setDefaultProfile();

  // Changing the current profile: begin names it (ProfileNotFoundException
  // when it does not exist, ProfileInUseException when another client holds
  // it); end makes it current and takes its lock.
  void beginProfileChange(const std::wstring& name);
  void endProfileChange();
  // Writes the profiles data (the last profile) to the profiles folder.
  void serializeProfilesData();
  // Gives up the current profile's lock; the profile stays named current.
  void deactivate();

  std::wstring getCurrentProfile() const;
  // Folders of the current profile, each ending in a separator; empty while
  // no profile is current.
  std::wstring getCurrentProfilePath() const;
  std::wstring getCurrentProfileDataPath() const;
  std::wstring getCurrentProfileCachePath() const;
  std::wstring getCurrentProfileLogsPath() const;
  std::wstring getCurrentProfileTextChatPath() const;
  std::wstring getSupportLogPath() const;
  // Files received from others, and saved whiteboards.
  std::wstring getIncomingPath() const;
  std::wstring getWhiteboardPath() const;
  // The custom video settings file of the current profile.
  std::wstring getCurrentProfileCustomZvWyxVIDIniPath() const;
  void createAllCurrentProfileFolders();
  // Removes the current profile's text-chat folder with its contents.
  void removeCurrentProfileTextChatPath();

 private:
  class Lock;
  std::wstring folderOf(const std::wstring& name) const;
  std::wstring existingName(const std::wstring& name) const;
  bool heldElsewhere(const std::wstring& name) const;
  std::wstring subFolder(const wchar_t* name) const;

  std::wstring profilesFolder_;
  std::wstring current_;
  std::wstring pending_;
  std::unique_ptr<Lock> lock_;
};

}  // namespace Data
}  // namespace VRQ
