#pragma once
// SMS messages sent through the service: each submission gets a request id;
// the network side takes the submissions, sends them and hands back the
// service's response, which goes to the submission's listener, else to the
// backup listener (the main controller), while listeners are enabled.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "vrqnetwork/Forward.h"
#include "vrqnetwork/IMListeners.h"

namespace VRQ {
namespace Data {

struct SmsSubmitResponse {
  static constexpr int kAccepted = 1000;
  int status = 0;
  std::wstring details;  // the service's error text
  int requestId = 0;
};

class ISmsEventHandler {
 public:
  virtual ~ISmsEventHandler() = default;
  virtual void handleResponse(const SmsSubmitResponse& response) = 0;
};

class SmsManager : private Net::ISmsResponseListener {
 public:
  struct Submission {
    int requestId = 0;
    std::wstring sender;
    std::wstring recipient;
    std::wstring text;
  };

  static SmsManager& instance();

  // Queues a message for the network side; its request id. `listener` (may
  // be null) gets the response.
  int submit(const std::wstring& sender, const std::wstring& recipient, const std::wstring& text,
             ISmsEventHandler* listener);
  // Queues the message and hands what waits to the network library, whose
  // service answers each request; false (nothing queued) without a message,
  // a sender, a recipient or a network library. `requestId` gets the id.
  bool sendSms(const std::wstring& message, const std::wstring& sender, const std::wstring& recipients,
               long& requestId, ISmsEventHandler* handler);
  // No more answers for `requestId` go to `handler`.
  void removeSmsEventListener(ISmsEventHandler* handler, long requestId);
  // The network side takes what waits to be sent.
  std::vector<Submission> takeSubmissions();
  // The network side hands back the service's answer.
  void onSubmitResponse(const SmsSubmitResponse& response);
  // A listener that goes away before its response.
  void forgetListener(ISmsEventHandler* listener);

  // The network library to send through; null (the default) takes the one
  // the library's life made. Not owned.
  void setNetwork(Net::INetwork* network) { network_ = network; }

  void setBackupSmsEventListener(ISmsEventHandler* listener);
  void enableListeners(bool enable);
  void exitInstance();

 private:
  void onSmsResponse(long requestId, int status, const std::wstring& details) override;

  std::mutex mutex_;
  int nextRequestId_ = 1;
  std::vector<Submission> waiting_;
  std::map<int, ISmsEventHandler*> listeners_;
  ISmsEventHandler* backup_ = nullptr;
  bool enabled_ = false;
  Net::INetwork* network_ = nullptr;
};

}  // namespace Data
}  // namespace VRQ
