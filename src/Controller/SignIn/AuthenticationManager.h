#pragma once
// The authentication plug-in host. The plug-in ("Palisor", a shared object
// in the installation's plug-in folder) checks the user's credentials before
// registration and may answer with new registration settings. Without it
// every authentication is answered at once with "keep the stored
// credentials". Each authentication runs on a worker thread of its own; the
// answer reaches the response handler on the result queue. A plug-in that
// does not answer in time is answered for as a failure, so a sign-in never
// hangs on it.

#include <cstdint>
#include <memory>
#include <string>

#include "Controller/SignIn/AuthPluginResponse.h"
#include "Controller/SignIn/IAuthenticationResponseHandler.h"

class ACE_DLL;

namespace VRQ {
class ActionQueue;
class SelfCleanWString;
class TimerScheduler;

namespace Controller {

// One loaded plug-in library. It stays loaded until the object is gone and
// every authentication still inside it has returned.
class AuthenticationPlugin {
 public:
  static const char* const kFileName;

  AuthenticationPlugin();
  ~AuthenticationPlugin();
  AuthenticationPlugin(const AuthenticationPlugin&) = delete;
  AuthenticationPlugin& operator=(const AuthenticationPlugin&) = delete;

  // Loads kFileName from `folder`, which must be an absolute path: the
  // library search path is never consulted. Calls the plug-in's
  // `initialize` when it has one.
  bool load(const std::wstring& folder);
  bool loaded() const { return loaded_; }
  // Tells the plug-in to stop (setDbgLogger with null, then finalize).
  void finalize();
  // A symbol of the loaded library, or null.
  void* symbol(const char* name) const;

 private:
  std::unique_ptr<ACE_DLL> dll_;
  bool loaded_ = false;
};

class AuthenticationManager {
 public:
  static constexpr int kDefaultTimeoutMs = 30000;
  // The folder the process-wide plug-in is loaded from: "plugins" in the installation.
  static std::wstring defaultPluginFolder();

  // The process-wide plug-in: loaded once at start-up, told to stop at clean-up.
  static bool initialize(const std::wstring& pluginFolder = defaultPluginFolder());
  static bool haveDll();
  // Authentications of all managers whose worker has not yet returned.
  static int runningAuthentications();
  static void finalize();

  // Over the process-wide plug-in, or over `plugin` (null: none loaded).
  explicit AuthenticationManager(VRQ::ActionQueue& resultQueue);
  AuthenticationManager(VRQ::ActionQueue& resultQueue, std::shared_ptr<AuthenticationPlugin> plugin);
  virtual ~AuthenticationManager();
  AuthenticationManager(const AuthenticationManager&) = delete;
  AuthenticationManager& operator=(const AuthenticationManager&) = delete;

  // A change of handler drops every answer not yet delivered (without
  // waiting for a plug-in that is still working).
  void setResponseHandler(IAuthenticationResponseHandler* handler);
  void authenticate(const std::wstring& userName, const VRQ::SelfCleanWString& password, const std::wstring& extra);
  void setTimeoutMs(int ms) { timeoutMs_ = ms; }

  struct Shared;

 private:
  std::shared_ptr<AuthenticationPlugin> plugin_;
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<VRQ::TimerScheduler> timers_;
  int timeoutMs_ = kDefaultTimeoutMs;
};

// Reads a port text as the plug-in host does: leading blanks and a sign,
// digits up to the first other character, clamped to the 32-bit range; no
// digits give 0.
int parsePluginPort(const char* text);

}  // namespace Controller
}  // namespace VRQ
