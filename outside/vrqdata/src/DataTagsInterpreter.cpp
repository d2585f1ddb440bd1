/*
 * Replaces data tags in a text with the user's name, display name or server address. The server
 * address needs the service package; if that isn't there yet, the caller's handler and action are
 * put aside and the handler is called back once the package is updated. Handlers are held as plain
 * pointers, so one that goes away must be taken out with forget first.
 */
#include "vrqdata/DataTagsInterpreter.h"

#include <mutex>
#include <set>
#include <utility>

#include "Misc/DbgMsg.h"
#include "Misc/IUpperLayerProvHandler.h"
#include "Misc/Runtime.h"
#include "Misc/StringUtils.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/UserPrefs.h"

namespace VRQ {
namespace Data {

namespace {

// Who waits for a service package, with the action to call it back with.
class PendingActions : public IServicePackageUpdateHandler {
 public:
  static PendingActions& instance() {
    return Misc::Runtime::current().object<PendingActions>([] { return new PendingActions; });
  }

  void add(IUpperLayerProvHandler* handler, NetProvAction action) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      waiting_.insert({handler, action});
    }
    HandlerList<IServicePackageUpdateHandler>& list = ProvisioningManager::instance().servicePackageUpdateHandlers_;
    // Joins the update handlers at the first wait and stays there, so later waits don't register
    // it twice.
    if (!list.contains(this)) list.add(this);
  }

  void forget(IUpperLayerProvHandler* handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    // erase returns the next entry, so the loop steps on only when nothing was removed. One
    // handler may have several entries, one for each action.
    for (auto it = waiting_.begin(); it != waiting_.end();) it = it->first == handler ? waiting_.erase(it) : ++it;
  }

  void onServicePackageUpdated() override {
    std::set<std::pair<IUpperLayerProvHandler*, NetProvAction>> due;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Emptied under the lock but called outside it. performAction may interpret its text again
      // and come back to add, which would deadlock on the mutex or change the set during the walk.
      due.swap(waiting_);
    }
    for (const auto& entry : due) entry.first->performAction(entry.second);
  }

 private:
  std::mutex mutex_;
  // As a set, it holds a handler asking repeatedly for the same action once, and so calls it once.
  std::set<std::pair<IUpperLayerProvHandler*, NetProvAction>> waiting_;
};

std::wstring percentEncoded(const std::wstring& value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::wstring out;
  // Encodes the UTF-8 bytes, not the wide characters: a blank becomes "%20" and "é", the bytes C3
  // A9, becomes "%C3%A9". The bytes must be unsigned, or the shift below could give a negative
  // index.
  for (unsigned char c : toUtf8(value)) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += static_cast<wchar_t>(c);
    } else {
      out += L'%';
      out += static_cast<wchar_t>(kHex[c >> 4]);
      out += static_cast<wchar_t>(kHex[c & 15]);
    }
  }
  return out;
}

bool isNameCharacter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

}  // namespace

DataTagsInterpreter::DataTagsInterpreter() = default;

DataTagsInterpreter::~DataTagsInterpreter() = default;

void DataTagsInterpreter::forget(IUpperLayerProvHandler* handler) { PendingActions::instance().forget(handler); }

std::wstring DataTagsInterpreter::interpretStringImpl(const std::wstring& text, IUpperLayerProvHandler* handler,
                                                      NetProvAction action) const {
  return expandTags(text, L"data:", &isNameCharacter, [&](const std::wstring& name, std::wstring& out) {
    if (name == L"user") {
      out += percentEncoded(PreferencesManager::instance().getUserPrefs().getUserName());
    } else if (name == L"displayName") {
      out += percentEncoded(PreferencesManager::instance().getUserPrefs().getDisplayName());
    } else if (name == L"serverUrl") {
      const auto package = ProvisioningManager::instance().getServicePackage();
      if (package == nullptr) {
        VRQ_TRACE(DbgMsg::EntryId, "waiting for the service package: action=" << static_cast<int>(action));
        // Without a handler there is nobody to call back, so the text just isn't completed.
        if (handler != nullptr) PendingActions::instance().add(handler, action);
        return false;
      }
      // Put in as it is, without the percent encoding used for the names.
      out += fromUtf8(package->getRecords().serverUrl);
    } else {
      out += L"{data:" + name + L"}";  // not ours: kept as written
    }
    return true;
  });
}

}  // namespace Data
}  // namespace VRQ
