#pragma once
// Automatic software update: the state of the update the service offers, the
// user's confirmation and the stop-checking choice. The update engine and
// the network side feed the state; listeners hear of every change.

#include <mutex>
#include <string>

#include "Misc/HandlerList.h"

namespace VRQ {
class IAuthenticator;
namespace Data {

class ASUManager {
 public:
  enum State { Idle = 0, Checking = 1, Available = 2, Downloading = 3, ReadyToInstall = 4, Failed = 5 };

  class IASUStateHandler {
   public:
    virtual ~IASUStateHandler() = default;
    virtual void onASUStateChanged(int state) = 0;
    // A download the user may not refuse.
    virtual void onCriticalDownload() = 0;
    // The user is to confirm a download (downloadConfirmed answers).
    virtual void onConfirmDownload() = 0;
  };

  static ASUManager& instance();

  void initInstance();
  void exitInstance();
  bool isActive() const;

  int getState() const;
  void setState(int state);
  // From the update side: a download waits for the user, or must happen.
  void requestConfirmation(bool critical);
  void downloadConfirmed(bool confirmed, bool stopChecking);
  bool isDownloadConfirmed() const;
  bool isStopCheckingEnabled() const;
  // Starts an update from `address` now, an empty one from the address of
  // the last update; false while inactive or without any address.
  bool startUpdatingNow(const std::wstring& address, bool silent);
  std::wstring getUpdateAddress() const;

  void setAuthenticator(IAuthenticator* authenticator);
  IAuthenticator* getAuthenticator() const;

  HandlerList<IASUStateHandler> asuStateHandlers_;

 private:
  mutable std::mutex mutex_;
  bool active_ = false;
  int state_ = Idle;
  bool confirmed_ = false;
  bool stopChecking_ = false;
  std::wstring address_;
  IAuthenticator* authenticator_ = nullptr;
};

}  // namespace Data
}  // namespace VRQ
