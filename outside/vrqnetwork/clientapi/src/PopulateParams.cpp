#include "vrqnetwork/PopulateParams.h"

namespace VRQ {
namespace ClientAPI {

void populateAdhocParams(VRQClientAPI::API__AdhocParams& to, const Net::ServicePackage::AdHocParams& from) {
  to.maxPorts = from.maxPorts;
}

void populatePresenceParams(VRQClientAPI::API__PresenceParams& to, const Net::ServicePackage::PresenceParams& from) {
  to.autoPresence = from.autoPresence;
  to.autoPresenceOTP = from.autoPresenceOTP;
  to.enhancedAuthorizationNotSet = from.enhancedAuthorizationNotSet;
  to.enhancedAuthorization = from.enhancedAuthorization;
  to.autoPresenceInactiveTimer = from.autoPresenceInactiveTimer;
  to.buddiesPerClient = from.buddiesPerClient;
  to.buddiesPerUser = from.buddiesPerUser;
}

void populateSimRingParams(VRQClientAPI::API__SimRingParams& to, const Net::ServicePackage::SimRingParams& from) {
  to.simRingMode = from.simRingMode;
  to.convergedMode = from.convergedMode;
  to.enabled = from.enabled;
}

void populateVideoParams(VRQClientAPI::API__VideoParams& to, const Net::ServicePackage::VideoParams& from) {
  to.videoUseH263Codec = from.videoUseH263Codec;
}

void populateQoSParams(VRQClientAPI::API__QoSParams& to, const Net::ServicePackage::QoSParams& from) {
  to.qosSig = from.qosSig;
  to.qosAudio = from.qosAudio;
  to.qosVideo = from.qosVideo;
  to.qos8021p = from.qos8021p;
}

void populateAccessRestrictParams(VRQClientAPI::API__AccessRestrictParams& to,
                                  const Net::ServicePackage::AccessRestrictParams& from) {
  to.accessLevel = from.accessLevel;
}

void populateAddressBookParams(VRQClientAPI::API__AddrBookParams& to,
                               const Net::ServicePackage::AddressBookParams& from) {
  to.maxEntries = from.maxEntries;
}

void populateCallParkParams(VRQClientAPI::API__CallParkParams& to, const Net::ServicePackage::CallParkParams& from) {
  to.autoRetrieveParkedCalls = from.autoRetrieveParkedCalls;
  to.autoRetrieveTimer = from.autoRetrieveTimer;
}

void populateCLIDParams(VRQClientAPI::API__CLIDParams& to, const Net::ServicePackage::CLIDParams& from) {
  to.namePrivacy = from.namePrivacy;
  to.mediaPrivacy = from.mediaPrivacy;
}

void populateCollabParams(VRQClientAPI::API__CollabParams& to, const Net::ServicePackage::CollabParams& from) {
  to.haveSendFile = from.haveSendFile;
  to.haveTransferClipboard = from.haveTransferClipboard;
  to.haveSendWebPage = from.haveSendWebPage;
  to.haveShareWhiteboard = from.haveShareWhiteboard;
}

void populateAllowedClientsParams(VRQClientAPI::API__AllowedClientsParams& to,
                                  const Net::ServicePackage::AllowedClientsParams& from) {
  to.haveSoftphone = from.haveSoftphone;
  to.havePellinet = from.havePellinet;
  to.havePellinetSIP = from.havePellinetSIP;
  to.haveMOC = from.haveMOC;
}

}  // namespace ClientAPI
}  // namespace VRQ
