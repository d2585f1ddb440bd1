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
  virtual void onConnectionStatusChanged(int status) = 0;
};

class ConnectionManager {
 public:
  enum Status { Disconnected = 0, Connecting = 1, Connected = 2, Disconnecting = 3 };

  static ConnectionManager& instance();

  int getConnectionStatus() const;
  void setConnectionStatus(int status);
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
