/*
 * Counts parked calls per lot and tells listeners when the lots as a whole become vacant or stop
 * being so. Only lots with a positive count stay in the map, so an empty map means that all are
 * vacant. Changing methods note the vacancy beforehand and hand it to update() for comparison.
 */
#include "vrqdata/ParkingLotManager.h"
#include "Misc/Runtime.h"

namespace VRQ {
namespace Data {

ParkingLotManager& ParkingLotManager::instance() {
  return VRQ::Misc::Runtime::current().object<ParkingLotManager>([] { return new ParkingLotManager; });
}

void ParkingLotManager::setParkedCalls(const std::wstring& lot, int calls) {
  const bool before = areAllParkingLotsVacant();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (calls > 0) {
      lots_[lot] = calls;
    } else {
      lots_.erase(lot);
    }
  }
  // Must run after the lock is released: update() locks mutex_ again, and a std::mutex is not
  // recursive.
  update(before);
}

int ParkingLotManager::getParkedCalls(const std::wstring& lot) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = lots_.find(lot);
  return it == lots_.end() ? 0 : it->second;
}

int ParkingLotManager::getTotalParkedCalls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int total = 0;
  for (const auto& lot : lots_) total += lot.second;
  return total;
}

bool ParkingLotManager::areAllParkingLotsVacant() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lots_.empty();
}

void ParkingLotManager::clear() {
  const bool before = areAllParkingLotsVacant();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    lots_.clear();
  }
  update(before);
}

void ParkingLotManager::update(bool vacantBefore) {
  const bool vacant = areAllParkingLotsVacant();
  // A lot going from 2 calls to 3 calls nobody; the only occupied lot going from 2 to 0 reports
  // true.
  if (vacant != vacantBefore) {
    parkingLotManagerEventListeners_.callHandlers(&IParkingLotManagerEventListener::onGlobalVacancyUpdated, vacant);
  }
}

}  // namespace Data
}  // namespace VRQ
