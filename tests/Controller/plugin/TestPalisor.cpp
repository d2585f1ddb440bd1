// A test authentication plug-in. What it answers depends on the user name:
//   "refuse"   failure with an error text
//   "invalid"  the invalid-arguments result
//   "oom"      the out-of-memory result
//   "hang"     blocks until palisorTestRelease
//   "badport", "nullport", "suffixport"  success with such a port text
//   anything else  success: proxy 10.0.0.2 port 5060, the user at example.test
//                  with the password given, "Test User", "+15550100"

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>

#include "Controller/SignIn/AuthPluginResponse.h"

namespace {

using Response = VRQ::Controller::AuthPluginResponse;

std::mutex mutex;
std::condition_variable released;
bool release = false;
int initializeCalls = 0;
int finalizeCalls = 0;
int freeCalls = 0;
int extraWasNull = -1;

char* copy(const std::string& text) {
  char* out = new char[text.size() + 1];
  std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void initialize() { ++initializeCalls; }
__attribute__((visibility("default"))) void finalize() { ++finalizeCalls; }

__attribute__((visibility("default"))) bool responseInit(Response* r) {
  std::memset(r, 0, sizeof *r);
  return true;
}

__attribute__((visibility("default"))) void responseFree(Response* r) {
  const char** fields[] = {&r->proxyAddress, &r->proxyPort,   &r->sipDomain,  &r->sipUserName,
                           &r->sipPassword,  &r->displayName, &r->primaryDid, &r->errorText};
  for (const char** f : fields) {
    delete[] *f;
    *f = nullptr;
  }
  std::lock_guard<std::mutex> lock(mutex);
  ++freeCalls;
}

__attribute__((visibility("default"))) int authenticate(const char* user, const char* password, const char* extra,
                                                        Response* r) {
  const std::string name = user;
  {
    std::lock_guard<std::mutex> lock(mutex);
    extraWasNull = extra == nullptr ? 1 : 0;
  }
  if (name == "refuse") {
    r->errorText = copy("Account locked");
    return 1;
  }
  if (name == "invalid") return 2;
  if (name == "oom") return 3;
  if (name == "hang") {
    std::unique_lock<std::mutex> lock(mutex);
    released.wait(lock, [] { return release; });
    r->errorText = copy("late");
    return 1;
  }
  r->proxyAddress = copy("10.0.0.2");
  if (name == "badport") {
    r->proxyPort = copy("x5060");
  } else if (name == "suffixport") {
    r->proxyPort = copy(" 5070x");
  } else if (name != "nullport") {
    r->proxyPort = copy("5060");
  }
  r->sipDomain = copy("example.test");
  r->sipUserName = copy(name);
  r->sipPassword = copy(password);
  r->displayName = copy("Test User");
  r->primaryDid = copy("+15550100");
  return 0;
}

__attribute__((visibility("default"))) void palisorTestRelease() {
  std::lock_guard<std::mutex> lock(mutex);
  release = true;
  released.notify_all();
}

__attribute__((visibility("default"))) int palisorTestCounter(const char* which) {
  std::lock_guard<std::mutex> lock(mutex);
  const std::string w = which;
  if (w == "initialize") return initializeCalls;
  if (w == "finalize") return finalizeCalls;
  if (w == "free") return freeCalls;
  return extraWasNull;
}

}  // extern "C"
