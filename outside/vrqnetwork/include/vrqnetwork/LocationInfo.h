#pragma once
// The service's list of network locations: each with an id, its parent's id
// (kNoParent for a top-level location) and a UTF-8 name, in the service's
// order, and the time stamp the service gave the list.

#include <cstdint>
#include <string>
#include <vector>

namespace VRQ {
namespace Net {
namespace Opi {

class LocationInfo {
 public:
  static constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;
  // The name of the default location, in force until the user picks one.
  static const std::wstring otherLocation_;

  struct Location {
    std::uint32_t id = 0;
    std::uint32_t parentId = kNoParent;
    std::string name;
    bool operator==(const Location& o) const { return id == o.id && parentId == o.parentId && name == o.name; }
  };

  bool isEmpty() const { return locations_.empty(); }
  std::size_t size() const { return locations_.size(); }
  const std::vector<Location>& getLocations() const { return locations_; }
  void addLocation(std::uint32_t id, std::uint32_t parentId, const std::string& name);
  // Null when there is no location of that id.
  const Location* find(std::uint32_t id) const;
  // The ids of the children of `parentId`, in list order.
  std::vector<std::uint32_t> children(std::uint32_t parentId) const;
  void clear() { locations_.clear(); }
  std::uint64_t getTimestamp() const { return timestamp_; }
  void setTimestamp(std::uint64_t timestamp) { timestamp_ = timestamp; }

  // The locations alone: the same list at a later time is no change.
  bool operator==(const LocationInfo& o) const { return locations_ == o.locations_; }
  bool operator!=(const LocationInfo& o) const { return !(*this == o); }

 private:
  std::vector<Location> locations_;
  std::uint64_t timestamp_ = 0;
};

}  // namespace Opi
}  // namespace Net
}  // namespace VRQ
