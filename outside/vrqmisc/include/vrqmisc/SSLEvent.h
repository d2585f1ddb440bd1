#pragma once
// Events on which a network thread waits for the user's decision about a TLS
// matter: the thread that raises one calls `wait`; the user-interface side
// writes its answer and calls `wake` exactly once. The raising thread owns the
// event.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace VRQ {

class SSLEvent {
 public:
  SSLEvent() = default;
  SSLEvent(const SSLEvent&) = delete;
  SSLEvent& operator=(const SSLEvent&) = delete;
  virtual ~SSLEvent();

  // Blocks until `wake`; returns at once when it was already called.
  void wait();
  // Releases the waiting thread. A second call is a fault of the answering
  // side: it is traced and changes nothing.
  void wake();
  bool isWoken();
  int wakeCount();

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  int wakes_ = 0;
};

// The server's certificate chain did not verify.
class SSLCertificateAlertEvent : public SSLEvent {
 public:
  // Answers written into `reason` by the user-interface side.
  static constexpr std::int32_t kAccept = 6;  // IDYES
  static constexpr std::int32_t kRefuse = 7;  // IDNO

  // The chain as DER buffers, the server's own certificate first.
  explicit SSLCertificateAlertEvent(std::int32_t alertReason, std::vector<std::vector<unsigned char>> chain = {});

  // The views the answering side reads, in the order it reads them.
  const unsigned char* const* certificates;
  const int* certificateSizes;
  std::int32_t certificateCount;
  // On entry the reason of the alert, on return the answer.
  std::int32_t reason;

 private:
  std::vector<std::vector<unsigned char>> chain_;
  std::vector<const unsigned char*> pointers_;
  std::vector<int> sizes_;
};

// The server asked for a client certificate.
class SSLClientCertRequestEvent : public SSLEvent {
 public:
  // Written by the certificate selector: 2 none selected, 3 no private key,
  // 5 no client certificate found.
  std::int32_t selectionResult = 0;
};

}  // namespace VRQ
