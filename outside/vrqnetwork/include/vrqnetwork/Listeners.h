#pragma once
// The library's smaller listener interfaces, each set on the facade by a
// setter of its own; calls arrive on the callback queue.

#include <string>
#include <vector>

namespace VRQ {
namespace Net {

class XCAPRequestHandler;

class IRedirectHandler {
 public:
  virtual ~IRedirectHandler();
  virtual void onUrlRedirect(const std::string& url) = 0;
  virtual void onRedirectFailed() = 0;
};

class IAssociatedURIHandler {
 public:
  virtual ~IAssociatedURIHandler();
  virtual void onAssociatedUrisReceived(const std::vector<std::wstring>& uris) = 0;
};

class IXCAPUIListener {
 public:
  // An XCAP request that needs the user's decision. The library holds a
  // reference on the handle until it is retried or cancelled.
  struct XCAPDetails {
    unsigned long errorCode = 0;
    XCAPRequestHandler* requestHandle = nullptr;
    XCAPRequestHandler* requestHandler = nullptr;
  };
  virtual ~IXCAPUIListener();
  virtual void onInternetErrorDlg(const XCAPDetails& details) = 0;
};

class IXCAPPermPresenceListener {
 public:
  virtual ~IXCAPPermPresenceListener();
  virtual void onXCAPPermPresenceResponce(int responseCode, int requestId) = 0;
};

class IMWIHandler {
 public:
  virtual ~IMWIHandler();
  virtual void onMWI(bool messageWaiting) = 0;
};

// The outcome of transferring a parked call.
class IPCTRHandler {
 public:
  virtual ~IPCTRHandler();
  virtual void onParkedCallTransferResult(bool succeeded, const std::wstring& text) = 0;
};

}  // namespace Net
}  // namespace VRQ
