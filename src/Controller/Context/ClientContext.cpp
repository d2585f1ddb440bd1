#include "Controller/Context/ClientContext.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "Misc/NearestRun.h"

namespace VRQ {
namespace Controller {

namespace {

// A run's contexts: the one installed in it, and the one of its defaults.
struct RunContexts {
  // Read from the network library's threads as well as the user interface's.
  std::atomic<ClientContext*> installed{nullptr};
  ClientContext defaults;
};

RunContexts& contextsOf(Misc::Runtime& run) {
  return run.object<RunContexts>([] { return new RunContexts; });
}

// The makers of the services' defaults, put in before main by the services'
// headers.
template <class Service>
struct DefaultMaker {
  static std::atomic<Service& (*)()> make;
};
template <class Service>
std::atomic<Service& (*)()> DefaultMaker<Service>::make{nullptr};

template <class Service>
bool provide(Service& (*make)()) {
  DefaultMaker<Service>::make.store(make);
  return true;
}

}  // namespace

// The service put in this context or the nearest one it was made over, else
// the default.
template <class Service>
Service& ClientContext::find(Service* ClientContext::*slot, const char* name) {
  for (ClientContext* context = this; context != nullptr; context = context->over_) {
    if (context->*slot != nullptr) return *(context->*slot);
  }
  Service& (*make)() = DefaultMaker<Service>::make.load();
  if (make == nullptr) {
    // Only a program that never includes the service's header can get here.
    std::fprintf(stderr, "ClientContext: no default for the %s services\n", name);
    std::abort();
  }
  return make();
}

ClientContext& ClientContext::current() {
  ClientContext* context = installed();
  return context != nullptr ? *context : contextsOf(Misc::Runtime::current()).defaults;
}

void ClientContext::install(ClientContext* context) { contextsOf(Misc::Runtime::current()).installed.store(context); }

// A run made inside another (a test's row) uses the context installed
// around it until it installs one of its own.
ClientContext* ClientContext::installed() {
  return Misc::nearestInRuns<RunContexts>([](RunContexts& run) { return run.installed.load(); });
}

ClientContext& ClientContext::given(ClientContext* context) { return context != nullptr ? *context : current(); }

bool ClientContext::provideDefault(BuddyListServices& (*make)()) { return provide(make); }
bool ClientContext::provideDefault(CallServices& (*make)()) { return provide(make); }
bool ClientContext::provideDefault(ChatServices& (*make)()) { return provide(make); }
bool ClientContext::provideDefault(IMServices& (*make)()) { return provide(make); }
bool ClientContext::provideDefault(MakeSessionServices& (*make)()) { return provide(make); }
bool ClientContext::provideDefault(ParkPickupServices& (*make)()) { return provide(make); }
bool ClientContext::provideDefault(ShareServices& (*make)()) { return provide(make); }
bool ClientContext::provideDefault(UI::CallDockViews& (*make)()) { return provide(make); }

BuddyListServices& ClientContext::buddyList() { return find(&ClientContext::buddyList_, "buddy list"); }
CallServices& ClientContext::calls() { return find(&ClientContext::calls_, "call"); }
ChatServices& ClientContext::chat() { return find(&ClientContext::chat_, "chat"); }
IMServices& ClientContext::im() { return find(&ClientContext::im_, "instant message"); }
MakeSessionServices& ClientContext::makeSession() { return find(&ClientContext::makeSession_, "make session"); }
ParkPickupServices& ClientContext::parkPickup() { return find(&ClientContext::parkPickup_, "park and pickup"); }
ShareServices& ClientContext::share() { return find(&ClientContext::share_, "sharing"); }
UI::CallDockViews& ClientContext::callDockViews() { return find(&ClientContext::callDockViews_, "call dock view"); }

}  // namespace Controller
}  // namespace VRQ
