#pragma once
// The door through which the client API's connection threads ask the UI
// thread to carry out an operation: each member binds copies of its
// arguments to the AppCaller2Impl operation of the same name, hands the
// functor to the network library's callback queue (the UI thread) and
// returns at once. Nothing is validated, converted or answered here; the
// outcome comes back as API events.

#include <list>
#include <string>
#include <utility>

#include "VRQSoap/ClientApiTypes.h"
#include "vrqdata/Directory.h"

namespace VRQ {
class Functor;
namespace ClientAPI {

class AppCaller2Impl;
class IEventDispatchIF;

class IAppCaller2 {
 public:
  // Made by the first call (the server's start, on the UI thread, before
  // any connection exists); destroyed at process exit.
  static IAppCaller2& instance();
  ~IAppCaller2();

  IAppCaller2(const IAppCaller2&) = delete;
  IAppCaller2& operator=(const IAppCaller2&) = delete;

  // Every operation's hand-off.
  void threadSwap(const Functor& functor);
  // Queued like every operation; null detaches the implementation.
  void setEventDispatchIF(IEventDispatchIF* dispatch);
  // On the UI thread, at once, when the server stops: the clean-up halts the
  // queue right after, so a queued detachment would never run.
  void detachEventDispatchNow();

  // Handed over with trace lines of their own, or a secret kept.
  void login(bool autoSignInOverride);
  void logout();
  void setPassword(std::wstring password);
  void setConnectionSpeed(VRQClientAPI::API__ConnectionSpeed connectionSpeed);

  // Every other operation, as the table lists it.
#define CLIENT_API_OPERATION(name, target, params, args) void name params;
#include "ClientAPI/AppCallerOperations.def"
#undef CLIENT_API_OPERATION

 private:
  IAppCaller2();

  // Owned; set for the facade's whole life, so every functor has its target.
  AppCaller2Impl* impl_;
};

}  // namespace ClientAPI
}  // namespace VRQ
