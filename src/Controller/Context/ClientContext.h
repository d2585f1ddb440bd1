#pragma once
// The services the controllers and the feature windows ask of the rest of
// the client, in one place. The shell makes the program's at start-up and
// installs it; a test installs its own with the fakes it watches. A service
// left unset is its part's default, made on first use: the defaults live in
// their own libraries (instant messages, sharing, the call dock), which sit
// above this one, so each accessor is defined beside its service.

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

}  // namespace Controller
}  // namespace VRQ
