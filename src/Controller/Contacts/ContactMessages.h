#pragma once
// The messages every contact list (the buddy list, the directory, the call
// logs) sends to the addresses or number of its selection.

#include <list>
#include <string>
#include <vector>

namespace VRQ {
namespace Controller {

class BuddyListServices;

namespace ContactActions {

// Sent through the list's services.
class Messages {
 public:
  void makeBroadcastIM(const std::vector<std::wstring>& sipAddresses);
  void sendEmail(const std::list<std::wstring>& emailAddresses);
  // The SMS window for the number (openSmsWindow).
  void sendSms(const std::wstring& number);

 protected:
  explicit Messages(BuddyListServices& services) : messageServices_(services) {}
  ~Messages() = default;

 private:
  BuddyListServices& messageServices_;
};

}  // namespace ContactActions
}  // namespace Controller
}  // namespace VRQ
