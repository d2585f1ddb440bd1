#pragma once
// The sign-in and registration part of the main controller: what a view
// asks of the account's connection and the lists it joins to follow it.
// A view or test that needs only this includes this header, not the
// controller's.

#include <string>

#include "Controller/MainWindow/MainWindowEvents.h"
#include "Misc/HandlerList.h"

namespace VRQ {
namespace Controller {

class MainWindowSignIn {
 public:
  using IUserConnectedHandler = MainWindowEvents::IUserConnectedHandler;
  using IUserNameChangedHandler = MainWindowEvents::IUserNameChangedHandler;
  using IProxyChangedHandler = MainWindowEvents::IProxyChangedHandler;
  using IXCAPUpdate = MainWindowEvents::IXCAPUpdate;

  virtual bool onLoginCommand(bool showDialog) = 0;
  // False when it signed out; true when already signed out.
  virtual bool logout(bool byUser) = 0;
  // Signed out: no connection and no registration under way.
  virtual bool isLogout() const = 0;
  virtual bool isRegistered() const = 0;
  virtual bool isRegistering() const = 0;
  virtual std::wstring getProxy() const = 0;
  virtual std::wstring getUserName() const = 0;
  virtual void onLocation() = 0;
  // The view the client opens after sign-in.
  virtual void saveStartupClientView(int viewId) = 0;
  virtual void setStartupClientView() = 0;

  void addIXCAPUpdateHandler(IXCAPUpdate* handler) { xcapUpdateHandlers_.add(handler); }
  void removeIXCAPUpdateHandler(IXCAPUpdate* handler) { xcapUpdateHandlers_.remove(handler); }

  VRQ::HandlerList<IUserConnectedHandler> userConnectedHandlers_;
  VRQ::HandlerList<IUserNameChangedHandler> userNameChangedHandlers_;
  VRQ::HandlerList<IProxyChangedHandler> proxyChangedHandlers_;
  VRQ::HandlerList<IXCAPUpdate> xcapUpdateHandlers_;

 protected:
  MainWindowSignIn() = default;
  ~MainWindowSignIn() = default;
};

}  // namespace Controller
}  // namespace VRQ
