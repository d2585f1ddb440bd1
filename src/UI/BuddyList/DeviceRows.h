#pragma once
// The device rows of the multi-presence trees: one row per device a person
// has presence for, with the device's icon and presence.

#include <vector>

#include "Misc/TreeCollection.h"

namespace VRQ {
namespace Data {
class SimpleMultiPresenceInfo;
}
namespace UI {

class SkinXtdTree;

namespace DeviceRows {

// The device row's icon in the skin's device icons: this client, a desk
// phone, a mobile, any other device.
int iconIndex(int deviceType);

// Puts a row in the place (the whole tree for InvalidTreeNodeID, else under
// `parent`) for each device type of `topDown` that the record has presence
// for, in that order, and none with `skip`. Rows under a parent that are as
// many as the devices are updated where they are; else the place is emptied
// and filled anew.
void rebuild(SkinXtdTree& tree, TreeNodeID parent, const Data::SimpleMultiPresenceInfo& presence,
             const std::vector<int>& topDown, bool skip);

}  // namespace DeviceRows
}  // namespace UI
}  // namespace VRQ
