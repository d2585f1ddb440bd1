#pragma once
// The services the controllers and the feature windows ask of the rest of
// the client, in one place. The shell makes the program's at start-up and
// installs it in the program's runtime; a test installs its own with the
// fakes it watches, and it goes with the test's runtime. A service
// left unset is its part's default, made on first use. The defaults live in
// their own libraries (instant messages, sharing, the call dock), above this
// one: each service's header hands the context the maker of its default
// (provideDefault), so whatever asks a service has its default at hand.
//
// Controllers and windows take the services they use when they are made: the
// view manager's creation record carries the context to the makers.

#include "Misc/Runtime.h"

namespace VRQ {
namespace UI {
class CallDockViews;
}
namespace Controller {

class BuddyListServices;
class CallServices;
class ChatServices;
class IMServices;
class MakeSessionServices;
class ParkPickupServices;
class ShareServices;

class ClientContext {
 public:
  // A context made over another takes from it what it leaves unset: a
  // test's rig inside a fixture keeps the fixture's services.
  explicit ClientContext(ClientContext* over = nullptr) : over_(over) {}

  // The installed context; before any is installed, one with every service
  // at its default.
  static ClientContext& current();
  // Not owned. Null puts the default one back.
  static void install(ClientContext* context);
  // The installed context, null when none is.
  static ClientContext* installed();
  // The context a maker was handed, else the installed one: a view world
  // that was given none (a test's own view manager) builds over the latter.
  static ClientContext& given(ClientContext* context);

  // The makers of the defaults; each service's header puts in its own.
  // Answers true, to initialise the header's registration with.
  static bool provideDefault(BuddyListServices& (*make)());
  static bool provideDefault(CallServices& (*make)());
  static bool provideDefault(ChatServices& (*make)());
  static bool provideDefault(IMServices& (*make)());
  static bool provideDefault(MakeSessionServices& (*make)());
  static bool provideDefault(ParkPickupServices& (*make)());
  static bool provideDefault(ShareServices& (*make)());
  static bool provideDefault(UI::CallDockViews& (*make)());

  // Puts in a service of the client's own or a test's; not owned.
  void use(BuddyListServices& services) { buddyList_ = &services; }
  void use(CallServices& services) { calls_ = &services; }
  void use(ChatServices& services) { chat_ = &services; }
  void use(IMServices& services) { im_ = &services; }
  void use(MakeSessionServices& services) { makeSession_ = &services; }
  void use(ParkPickupServices& services) { parkPickup_ = &services; }
  void use(ShareServices& services) { share_ = &services; }
  void use(UI::CallDockViews& views) { callDockViews_ = &views; }

  // The services in use: the ones put in, else the context's this one was
  // made over, else the defaults.
  BuddyListServices& buddyList();
  CallServices& calls();
  ChatServices& chat();
  IMServices& im();
  MakeSessionServices& makeSession();
  ParkPickupServices& parkPickup();
  ShareServices& share();
  UI::CallDockViews& callDockViews();

 private:
  template <class Service>
  Service& find(Service* ClientContext::*slot, const char* name);

  ClientContext* over_;
  BuddyListServices* buddyList_ = nullptr;
  CallServices* calls_ = nullptr;
  ChatServices* chat_ = nullptr;
  IMServices* im_ = nullptr;
  MakeSessionServices* makeSession_ = nullptr;
  ParkPickupServices* parkPickup_ = nullptr;
  ShareServices* share_ = nullptr;
  UI::CallDockViews* callDockViews_ = nullptr;
};

// A service's default, made on first use: what its header hands to
// provideDefault. The run's own, like the context of defaults and the
// installed context: a test's go with it.
template <class Service>
Service& madeDefault() {
  return Misc::Runtime::current().object<Service>([] { return new Service; });
}

}  // namespace Controller
}  // namespace VRQ
