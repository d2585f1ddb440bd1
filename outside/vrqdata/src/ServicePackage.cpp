#include "vrqdata/ServicePackage.h"

namespace VRQ {
namespace Data {

std::wstring ServicePackage::getValue(const std::wstring& name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? std::wstring() : it->second;
}

ServicePackage::CollabParams ServicePackage::getCollabParams() const {
  CollabParams params;
  params.haveSendFile = hasFeature(SendFile);
  params.haveTransferClipboard = hasFeature(TransferClipboard);
  params.haveSendWebPage = hasFeature(SendWebPage);
  params.haveShareWhiteboard = hasFeature(ShareWhiteboard);
  return params;
}

}  // namespace Data
}  // namespace VRQ
