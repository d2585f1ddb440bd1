#include "UI/BuddyList/DeviceRows.h"

#include "UI/Components/MultiPresDevice.h"
#include "UI/Components/SkinXtdTree.h"
#include "vrqdata/SimpleMultiPresenceInfo.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace UI {
namespace DeviceRows {

int iconIndex(int deviceType) {
  switch (deviceType) {
    case SoftphoneDevice:
      return 0;
    case MobileDevice:
      return 4;
    case DeskPhoneDevice:
      return 2;
    default:
      return 6;
  }
}

void rebuild(SkinXtdTree& tree, TreeNodeID parent, const Data::SimpleMultiPresenceInfo& presence,
             const std::vector<int>& topDown, bool skip) {
  if (parent == InvalidTreeNodeID) {
    tree.clear();
  } else {
    for (TreeNodeID child = tree.getFirstChild(parent); child != InvalidTreeNodeID; child = tree.getFirstChild(parent))
      tree.remove(child);
  }
  if (skip) return;
  for (int type : topDown) {
    const Data::SimplePresenceInfo* info = presence.getDevicePresence(type);
    if (info == nullptr) continue;
    auto* row = new MultiPresDevice();
    const TreeNodeID id = tree.insert(row, parent, InvalidTreeNodeID);
    // A row that cannot be placed is left out; the other devices still are.
    if (id == InvalidTreeNodeID) {
      delete row;
      continue;
    }
    row->setDeviceIcon(iconIndex(type));
    Net::PresenceStatusInfo status(info->presenceState, info->note, false);
    status.setDeviceType(type);
    row->setText(Data::UserStatusManager::presenceInfoToString(status));
    row->setStatus(status);
  }
}

}  // namespace DeviceRows
}  // namespace UI
}  // namespace VRQ
