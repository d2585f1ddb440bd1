#pragma once
// Answers to DNS queries: exactly one answer or one failure per query, on the
// callback queue.

#include <cstdint>
#include <string>
#include <vector>

namespace VRQ {
namespace Net {

class IDNSListener {
 public:
  struct SRVRecord {
    std::string target;
    // Empty in an answer; the client fills it from the address answer.
    std::string address;
    std::uint16_t port = 0;
    std::uint16_t priority = 0;
    std::uint16_t weight = 0;
    std::uint32_t ttl = 0;
    bool operator==(const SRVRecord& o) const {
      return target == o.target && address == o.address && port == o.port && priority == o.priority &&
             weight == o.weight && ttl == o.ttl;
    }
  };

  virtual ~IDNSListener();
  virtual void onSRVResponse(const std::vector<SRVRecord>& answers) = 0;
  virtual void onAddressResponse(const std::string& address) = 0;
  virtual void onDNSFailure(int error, const std::wstring& errorText) = 0;
};

}  // namespace Net
}  // namespace VRQ
