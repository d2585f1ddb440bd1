#pragma once
// The profile manager's logic: a thin layer over the profiles store that
// turns the store's failures into exceptions of its own. It holds no data
// but the store it is given; its owner creates it around one run of the
// profile manager dialog.

#include <string>
#include <vector>

#include "Misc/VRQException.h"

namespace VRQ {
namespace Data {
class ProfilesManager;
}  // namespace Data
namespace Controller {

VRQ_DECLARE_EXCEPTION(ProfileAlreadyExistsException, VRQException);
VRQ_DECLARE_EXCEPTION(CreateProfileException, VRQException);
VRQ_DECLARE_EXCEPTION(ProfileInUseException, VRQException);
VRQ_DECLARE_EXCEPTION(RenameProfileException, VRQException);
VRQ_DECLARE_EXCEPTION(DeleteProfileException, VRQException);

class ProfileManagerController {
 public:
  // Over the profile store `profiles`, which outlives it.
  explicit ProfileManagerController(Data::ProfilesManager& profiles);
  virtual ~ProfileManagerController();

  void newProfileName(const std::wstring& name);
  void renameProfile(const std::wstring& oldName, const std::wstring& newName);
  void deleteProfile(const std::wstring& name);
  // Makes the profile current and saves the store.
  void launchProfile(const std::wstring& name);
  std::vector<std::wstring> getAllProfileNames();

 private:
  Data::ProfilesManager& profiles_;
};

}  // namespace Controller
}  // namespace VRQ
