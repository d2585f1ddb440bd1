#pragma once
// The parking lots of the account: which hold parked calls. The network side
// reports each lot; listeners hear when all lots turn vacant or one fills.

#include <map>
#include <mutex>
#include <string>

#include "Misc/HandlerList.h"

namespace VRQ {
namespace Data {

class ParkingLotManager {
 public:
  class IParkingLotManagerEventListener {
   public:
    virtual ~IParkingLotManagerEventListener() = default;
    // `vacant`: no lot holds a parked call.
    virtual void onGlobalVacancyUpdated(bool vacant) = 0;
  };

  static ParkingLotManager& instance();

  // From the network side: the number of calls parked in a lot.
  void setParkedCalls(const std::wstring& lot, int calls);
  int getParkedCalls(const std::wstring& lot) const;
  int getTotalParkedCalls() const;
  bool areAllParkingLotsVacant() const;
  // Forgets every lot (sign-out); tells the listeners when that changes the vacancy.
  void clear();

  HandlerList<IParkingLotManagerEventListener> parkingLotManagerEventListeners_;

 private:
  void update(bool vacantBefore);
  mutable std::mutex mutex_;
  std::map<std::wstring, int> lots_;
};

}  // namespace Data
}  // namespace VRQ
