#pragma once
// The state of the client's connection to the service, as the network side
// reports it, for the parts of the client that only read it.

#include <mutex>

#include "Misc/HandlerList.h"

namespace VRQ {
namespace Data {

class IConnectionStatusListener {
 public:
  virtual ~IConnectionStatusListener() = default;
  virtual void onConnectionStateChanged(int state) = 0;
};

class ConnectionManager {
 public:
  enum Status { Disconnected = 0, Connecting = 1, Connected = 2, Disconnecting = 3 };

  static ConnectionManager& instance();

  // Whether the client is connected to the service.
  bool getConnectionStatus() const { return getConnectionState() == Connected; }
  int getConnectionState() const;
  void setConnectionState(int state);
  // At shutdown: disconnected, and no further status is taken.
  void deactivate();
  bool isActive() const;

  HandlerList<IConnectionStatusListener> connectionStatusListeners_;

 private:
  mutable std::mutex mutex_;
  bool active_ = true;
  int status_ = Disconnected;
};

}  // namespace Data
}  // namespace VRQ
