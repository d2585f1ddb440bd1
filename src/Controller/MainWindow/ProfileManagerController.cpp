/*
 * Forwards profile requests to the store and swaps the store's exceptions for the controller's own
 * types, so callers of the create, rename and delete calls need not catch the Data ones. Launching
 * and listing have no such translation: what the store throws there reaches the caller as it is.
 */
#include "Controller/MainWindow/ProfileManagerController.h"

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqmisc/ProfilesManager.h"

namespace VRQ {
namespace Controller {

ProfileManagerController::ProfileManagerController(Data::ProfilesManager& profiles) : profiles_(profiles) {
  VRQ_TRACE_FUNCTION();
}

ProfileManagerController::~ProfileManagerController() { VRQ_TRACE_FUNCTION(); }

void ProfileManagerController::newProfileName(const std::wstring& name) {
  VRQ_TRACE_FUNCTION();
  try {
    profiles_.addProfile(name);
  } catch (const Data::ProfileAlreadyExistsException&) {
    // Unqualified, the name means the Controller type, not the Data one just caught; the two are
    // unrelated to a caller's catch clause.
    VRQ_THROW(ProfileAlreadyExistsException("Profile already exists"));
  } catch (const Data::CreateProfileException&) {
    VRQ_THROW(CreateProfileException("Error creating profile"));
  }
}

void ProfileManagerController::renameProfile(const std::wstring& oldName, const std::wstring& newName) {
  VRQ_TRACE_FUNCTION();
  try {
    profiles_.renameProfile(oldName, newName);
  } catch (const Data::ProfileAlreadyExistsException&) {
    VRQ_THROW(ProfileAlreadyExistsException("Profile already exists"));
  } catch (const Data::ProfileInUseException&) {
    VRQ_THROW(ProfileInUseException("Profile in use"));
  } catch (const Data::RenameProfileException&) {
    VRQ_THROW(RenameProfileException("Error renaming profile"));
  }
}

void ProfileManagerController::deleteProfile(const std::wstring& name) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << toCurrentCodePage(name));
  try {
    profiles_.deleteProfile(name);
  } catch (const Data::ProfileInUseException&) {
    VRQ_THROW(ProfileInUseException("Profile is in use"));
  } catch (const Data::DeleteProfileException&) {
    VRQ_THROW(DeleteProfileException("Error deleting profile"));
  }
}

// The name goes in with the begin call only, so the store carries the pending change until the end
// call. Saving comes last, so a change that throws is not written.
void ProfileManagerController::launchProfile(const std::wstring& name) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << toCurrentCodePage(name));
  profiles_.beginProfileChange(name);
  profiles_.endProfileChange();
  profiles_.serializeProfilesData();
}

std::vector<std::wstring> ProfileManagerController::getAllProfileNames() {
  VRQ_TRACE_FUNCTION();
  return profiles_.getAllProfileNames();
}

}  // namespace Controller
}  // namespace VRQ
