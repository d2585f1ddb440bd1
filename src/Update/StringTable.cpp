#include "Update/StringTable.h"

#include "Update/Logger.h"
#include "Update/TextHelpers.h"

namespace ASUScriptEngine {

const DefaultText defaultTexts[13] = {
    {"Title", L"Corvane Orvelle"},
    {"ApplyConfirm", L"Software updates are available for Corvane Orvelle. Install them now?"},
    {"CopyFailure", L"Failed to copy %s. A rollback will be performed."},
    {"CopyInuseRetry", L"Failed to copy %s. The file may be in use by another application."},
    {"CopyReadonlyRetry", L"Failed to copy %s. The file may be read-only."},
    {"LaunchConfirm", L"Launch %s?"},
    {"LaunchFailure", L"Failed to launch %s. It may be necessary to reinstall the application."},
    {"updatingLabel", L"Updating file:"},
    {"verifyingLabel", L"Verifying file:"},
    {"restoringLabel", L"Restoring file:"},
    {"abortButtonLabel", L"Abort"},
    {"abortConfirmationText", L"Do you want to abort the Automatic Software Update?"},
    {"restoreFailure", L"Failed to restore. It may be necessary to reinstall the application."},
};

const DefaultText noticeTexts[4] = {
    // An update that could not be unpacked is removed: kept, it would hold
    // the disk (or fail the same way at every start).
    {"unpackNoRoom",
     L"There is not enough room on the disk to unpack the update into %s. Nothing was changed, and the update has "
     L"been removed."},
    {"unpackFailure", L"The update could not be unpacked into %s. Nothing was changed, and the update has been removed."},
    // A refused archive is told, not only logged: the user who agreed to
    // the update would otherwise meet the client as it was, without a word.
    {"verifyFailure",
     L"The update could not be verified: %s is damaged or not signed by the publisher of Corvane Orvelle. Nothing "
     L"was changed."},
    // A folder this user may not change, where no helper with the rights
    // can be started or the helper is refused too: what is missing, rather
    // than a failed copy.
    {"rightsMissing",
     L"You do not have the rights to change %s, and the update could not obtain them. Nothing was changed; an "
     L"administrator can apply the update."},
};

void StringTable::setString(const std::string& key, const std::wstring& text) { texts_[key] = text; }

std::wstring StringTable::getString(const std::string& key) const {
  std::wstring result = fromUtf8(key);
  const auto found = texts_.find(key);
  if (found != texts_.end()) result = found->second;
  if (result.empty()) logLine(L"String table: invalid string: %hs", key);
  return result;
}

void StringTable::loadDefaults() {
  for (const DefaultText& entry : defaultTexts) setString(entry.key, entry.text);
  for (const DefaultText& entry : noticeTexts) setString(entry.key, entry.text);
}

}  // namespace ASUScriptEngine
