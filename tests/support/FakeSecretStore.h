#pragma once
// The desktop's secret service as the tests see it: a store that keeps
// secrets outside the profile, in memory, and can be told to refuse new ones
// or to be out of reach. For test programs that link the data library.

#include <map>
#include <string>

#include "vrqdata/SecretStore.h"

namespace VRQTest {

class FakeSecretStore : public VRQ::Data::ISecretStore {
 public:
  const char* name() const override { return "a fake store"; }
  bool keepsOutside() const override { return true; }
  bool store(const std::string& account, const std::string&, const VRQ::WipedString& secret) override {
    if (refuse || offline) return false;
    items[account] = std::string(secret.begin(), secret.end());
    return true;
  }
  bool lookup(const std::string& account, VRQ::WipedString& secret) override {
    if (offline) return false;
    const auto it = items.find(account);
    if (it == items.end()) return false;
    secret.assign(it->second.begin(), it->second.end());
    return true;
  }
  void remove(const std::string& account) override { items.erase(account); }

  std::map<std::string, std::string> items;
  bool refuse = false;
  // Not reachable this run (no session bus): nothing in or out.
  bool offline = false;
};

}  // namespace VRQTest
