#pragma once
// Where a profile's secrets (the remembered password, the SIP password, PINs
// and keys) are kept. The desktop's secret service (the Secret Service API
// over D-Bus, through libsecret) keeps them where one answers, and the
// profile's database then holds only a reference; without one, the secrets
// table of the profile's database (readable by the user alone) keeps them.

#include <string>

#include "vrqmisc/SecureWString.h"

namespace VRQ {
namespace Data {

class ISecretStore {
 public:
  virtual ~ISecretStore() = default;
  // For the trace and the README's words: where the secrets go.
  virtual const char* name() const = 0;
  // True when secrets go outside the profile (its database then keeps
  // references only).
  virtual bool keepsOutside() const = 0;
  // Keeps the secret under `account` (replacing what was there); false when
  // this store keeps nothing outside the profile or the store failed: the
  // profile's own table keeps the secret then.
  virtual bool store(const std::string& account, const std::string& label, const WipedString& secret) = 0;
  // The secret kept under `account`; false when there is none.
  virtual bool lookup(const std::string& account, WipedString& secret) = 0;
  virtual void remove(const std::string& account) = 0;
};

// The profile's table alone: stores nothing outside.
class FileSecretStore : public ISecretStore {
 public:
  const char* name() const override { return "the profile's database (mode 0600)"; }
  bool keepsOutside() const override { return false; }
  bool store(const std::string&, const std::string&, const WipedString&) override { return false; }
  bool lookup(const std::string&, WipedString&) override { return false; }
  void remove(const std::string&) override {}
};

// The desktop's secret service when a session bus and a service answer;
// else the file store. QUENBY_SECRET_STORE=file asks for the file store
// (the tests always do, so they never touch a real keyring).
ISecretStore& desktopSecretStore();

// The libsecret store when a secret service answers; null otherwise.
ISecretStore* connectSecretService();

}  // namespace Data
}  // namespace VRQ
