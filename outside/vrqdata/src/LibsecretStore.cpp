// The desktop's secret service through libsecret (GNOME Keyring, KWallet's
// secret service, KeePassXC...). Each secret is one item of the schema
// "org.quenby.Secret" with the account as its one attribute.
#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "Misc/DbgMsg.h"
#include "vrqdata/SecretStore.h"

namespace VRQ {
namespace Data {
namespace {

const SecretSchema* schema() {
  static const SecretSchema kSchema = [] {
    SecretSchema made{};
    made.name = "org.quenby.Secret";
    made.flags = SECRET_SCHEMA_NONE;
    made.attributes[0] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return made;
  }();
  return &kSchema;
}

// The trace names the failure, never the secret.
void traceFailure(const char* what, GError* error) {
  VRQ_TRACE_ERROR("Secret service: " << what << ": " << (error != nullptr ? error->message : "failed"));
  if (error != nullptr) g_error_free(error);
}

class LibsecretStore : public ISecretStore {
 public:
  const char* name() const override { return "the desktop's secret service"; }
  bool keepsOutside() const override { return true; }

  bool store(const std::string& account, const std::string& label, const WipedString& secret) override {
    GError* error = nullptr;
    // libsecret takes a NUL-ended text: a secret with a NUL in it stays in the profile.
    if (secret.find('\0') != WipedString::npos) return false;
    const gboolean stored = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                       secret.c_str(), nullptr, &error, "account", account.c_str(),
                                                       nullptr);
    if (!stored) traceFailure("cannot store a secret", error);
    return stored != FALSE;
  }

  bool lookup(const std::string& account, WipedString& secret) override {
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(schema(), nullptr, &error, "account", account.c_str(), nullptr);
    if (found == nullptr) {
      if (error != nullptr) traceFailure("cannot look a secret up", error);
      return false;
    }
    secret.assign(found);
    secret_password_free(found);  // wipes it
    return true;
  }

  void remove(const std::string& account) override {
    GError* error = nullptr;
    secret_password_clear_sync(schema(), nullptr, &error, "account", account.c_str(), nullptr);
    if (error != nullptr) traceFailure("cannot remove a secret", error);
  }
};

// A session bus this process can reach without starting one of its own
// (glib would otherwise launch a bus for a session that has none).
bool sessionBusReachable() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return false;
  struct stat st {};
  return ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

ISecretStore* connectSecretService() {
  if (!sessionBusReachable()) return nullptr;
  GError* error = nullptr;
  // Only a bus where the service answers (or is started by the bus) counts.
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
  if (service == nullptr) {
    traceFailure("none reachable", error);
    return nullptr;
  }
  g_object_unref(service);
  return new LibsecretStore;
}

}  // namespace Data
}  // namespace VRQ
