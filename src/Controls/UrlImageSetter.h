#pragma once
// One download of a URL image: it fetches the URL into a temporary file of
// its own, on the transfer's thread, and hands the file to its control on
// the UI thread through the UI action queue. The control and the running
// transfer each hold a reference, so the job lives until both have let go;
// a cancelled job only cleans up when its transfer reports.

#include <ace/Thread_Mutex.h>

#include <string>

#include "Misc/SimpleRefCountedObject.h"
#include "Misc/UrlFileTransfer.h"

namespace VRQ {

class ActionQueue;
class IAuthenticator;

namespace UI {

class SkinUrlImage;

class UrlImageSetter : public SimpleRefCountedObject, public Data::IUrlFileTransferManager {
 public:
  // Starts the transfer. The caller holds the first reference.
  UrlImageSetter(const std::wstring& url, SkinUrlImage* owner, ActionQueue* actionQueue,
                 IAuthenticator* authenticator);

  // The control lets go: no result reaches it any more and the transfer is
  // asked to stop. UI thread.
  void cancel();
  // The transfer's outcome, on the UI thread.
  void completeSetImage(bool success, std::wstring url, std::wstring localPath);

  // Transfer thread.
  void onFileTransferComplete(const std::wstring& key, const std::wstring& fileURL, const std::wstring& localPath,
                              int status, Data::FileTransferID* id) override;
  bool isShuttingDown() override;
  IAuthenticator* getAuthenticator() override;

  // A new, empty file for one download, only the user can read: "sui", a
  // process-wide counter (eight upper-case hexadecimal digits) and a random
  // tail, in a private folder under TMP. Empty when none can be made.
  static std::wstring makeTemporaryFile();
  // The private folder of those files (made on first use); empty when it
  // cannot be made.
  static std::string temporaryFolder();

 protected:
  ~UrlImageSetter() override;

 private:
  void releaseTransferReference();

  SkinUrlImage* owner_;
  ActionQueue* actionQueue_;
  Data::FileTransferID* transferId_;
  ACE_Thread_Mutex mutex_;
  bool cancelled_;
  IAuthenticator* authenticator_;
};

}  // namespace UI
}  // namespace VRQ
