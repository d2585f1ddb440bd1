#pragma once
// The devices part of the main controller: the video configuration and the
// desk phone, and the lists that follow them.

#include "Controller/MainWindow/MainWindowEvents.h"
#include "Misc/HandlerList.h"

namespace VRQ {
namespace Controller {

class MainWindowDevices {
 public:
  using IVideoConfigurationChangedHandler = MainWindowEvents::IVideoConfigurationChangedHandler;
  using Ik700xStateChangedHandler = MainWindowEvents::Ik700xStateChangedHandler;

  virtual int getVideoConfiguration() const = 0;
  virtual bool getUsek700xPhone() const = 0;
  virtual void onK700X() = 0;
  virtual void onVideoReceive() = 0;
  virtual void onVideoCheck() = 0;

  VRQ::HandlerList<IVideoConfigurationChangedHandler> videoConfigurationChangedHandlers_;
  VRQ::HandlerList<Ik700xStateChangedHandler> k700xStateChangedHandlers_;

 protected:
  MainWindowDevices() = default;
  ~MainWindowDevices() = default;
};

}  // namespace Controller
}  // namespace VRQ
