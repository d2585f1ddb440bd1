/*
 * Bridges two families of records, the service package's and the client API's, with one free
 * function per feature. Each function reads its source through a const reference and writes into a
 * record the caller owns, so the caller creates the API record first and passes it in. Nothing is
 * returned, so there is no success or failure value to check.
 */
#pragma once
// The service package's feature records as the client API's records: each
// function copies every field of the package's record into the API record.

#include "VRQSoap/IEventDispatchIF.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace ClientAPI {

// Target first, source second, as in the functions below; the two record types differ, so
// arguments passed the wrong way round do not compile.
void populateAdhocParams(VRQClientAPI::API__AdhocParams& to, const Net::ServicePackage::AdHocParams& from);
void populatePresenceParams(VRQClientAPI::API__PresenceParams& to, const Net::ServicePackage::PresenceParams& from);
void populateSimRingParams(VRQClientAPI::API__SimRingParams& to, const Net::ServicePackage::SimRingParams& from);
void populateVideoParams(VRQClientAPI::API__VideoParams& to, const Net::ServicePackage::VideoParams& from);
void populateQoSParams(VRQClientAPI::API__QoSParams& to, const Net::ServicePackage::QoSParams& from);
void populateAccessRestrictParams(VRQClientAPI::API__AccessRestrictParams& to,
                                  const Net::ServicePackage::AccessRestrictParams& from);
void populateAddressBookParams(VRQClientAPI::API__AddrBookParams& to,
                               const Net::ServicePackage::AddressBookParams& from);
void populateCallParkParams(VRQClientAPI::API__CallParkParams& to, const Net::ServicePackage::CallParkParams& from);
void populateCLIDParams(VRQClientAPI::API__CLIDParams& to, const Net::ServicePackage::CLIDParams& from);
void populateCollabParams(VRQClientAPI::API__CollabParams& to, const Net::ServicePackage::CollabParams& from);
void populateAllowedClientsParams(VRQClientAPI::API__AllowedClientsParams& to,
                                  const Net::ServicePackage::AllowedClientsParams& from);

}  // namespace ClientAPI
}  // namespace VRQ
