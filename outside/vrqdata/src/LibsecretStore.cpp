// The desktop's secret service through libsecret (GNOME Keyring, KWallet's
// secret service, KeePassXC...). Each secret is one item of the schema
// "org.quenby.Secret" with the account as its one attribute.
#include <kernel/systemlibrary.h>
#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "Misc/DbgMsg.h"
#include "vrqdata/SecretStore.h"

namespace VRQ {
namespace Data {
namespace {

// libsecret is loaded once a session bus is there to ask: with glib, gio and
// what they bring it came to some 2 MB resident at start, also in sessions
// that have no secret service.
struct Libsecret {
  decltype(&::secret_service_get_sync) service_get_sync;
  // Variadic as libsecret's own: the attributes' names and values, then nullptr.
  decltype(&::secret_password_store_sync) password_store_sync;
  decltype(&::secret_password_lookup_sync) password_lookup_sync;
  decltype(&::secret_password_clear_sync) password_clear_sync;
  decltype(&::secret_password_free) password_free;
  decltype(&::g_object_unref) object_unref;
  decltype(&::g_error_free) error_free;
};

// The run-time name of the library the headers describe (its ABI version).
constexpr const char* kLibsecret = "libsecret-1.so.0";


// nullptr (traced) when the library or one of its functions is missing.
const Libsecret* libsecret() {
  static Libsecret loaded;
  static const Libsecret* available = nullptr;
  static std::once_flag once;
  std::call_once(once, [] {
    // Kept for the rest of the run, as glib's types cannot be unloaded.
    std::string whyNot;
    void* library = win::openSystemLibrary(kLibsecret, whyNot);
    Libsecret& l = loaded;
    const auto bind = [&](const char* name, auto& to) {
      return win::bindSystemFunction(library, kLibsecret, name, to, whyNot);
    };
    // dlsym looks through the libraries libsecret brought along, glib's among them.
    if (library != nullptr && bind("secret_service_get_sync", l.service_get_sync) &&
        bind("secret_password_store_sync", l.password_store_sync) &&
        bind("secret_password_lookup_sync", l.password_lookup_sync) &&
        bind("secret_password_clear_sync", l.password_clear_sync) &&
        bind("secret_password_free", l.password_free) && bind("g_object_unref", l.object_unref) &&
        bind("g_error_free", l.error_free))
      available = &loaded;
    else
      VRQ_TRACE_ERROR("Secret service: " << whyNot);
  });
  return available;
}

// Only a store made once libsecret() answered reaches this.
const Libsecret& loadedLibsecret() { return *libsecret(); }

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
  if (error != nullptr) loadedLibsecret().error_free(error);
}

class LibsecretStore : public ISecretStore {
 public:
  const char* name() const override { return "the desktop's secret service"; }
  bool keepsOutside() const override { return true; }

  bool store(const std::string& account, const std::string& label, const WipedString& secret) override {
    GError* error = nullptr;
    // libsecret takes a NUL-ended text: a secret with a NUL in it stays in the profile.
    if (secret.find('\0') != WipedString::npos) return false;
    const gboolean stored =
        loadedLibsecret().password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                              nullptr, &error, "account", account.c_str(), nullptr);
    if (!stored) traceFailure("cannot store a secret", error);
    return stored != FALSE;
  }

  bool lookup(const std::string& account, WipedString& secret) override {
    GError* error = nullptr;
    gchar* found =
        loadedLibsecret().password_lookup_sync(schema(), nullptr, &error, "account", account.c_str(), nullptr);
    if (found == nullptr) {
      if (error != nullptr) traceFailure("cannot look a secret up", error);
      return false;
    }
    secret.assign(found);
    loadedLibsecret().password_free(found);  // wipes it
    return true;
  }

  void remove(const std::string& account) override {
    GError* error = nullptr;
    loadedLibsecret().password_clear_sync(schema(), nullptr, &error, "account", account.c_str(), nullptr);
    if (error != nullptr) traceFailure("cannot remove a secret", error);
  }
};

// A session bus this process can reach without starting one of its own
// (glib would otherwise launch a bus for a session that has none).
bool sessionBusReachable() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0')
    return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return false;
  struct stat st {};
  return ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

ISecretStore* connectSecretService() {
  if (!sessionBusReachable() || libsecret() == nullptr) return nullptr;
  GError* error = nullptr;
  // Only a bus where the service answers (or is started by the bus) counts.
  SecretService* service = loadedLibsecret().service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
  if (service == nullptr) {
    traceFailure("none reachable", error);
    return nullptr;
  }
  loadedLibsecret().object_unref(service);
  return new LibsecretStore;
}

}  // namespace Data
}  // namespace VRQ
