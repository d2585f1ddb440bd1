#include "ClientAPI/ConvertUtils.h"

#include <cstdint>

#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/NewCallParams.h"

namespace VRQ {
namespace ClientAPI {

namespace {

// The fields both records have under the same meaning; the converters walk
// them in the schema's order in both directions.
template <class Api, class Record, class Visit>
void eachSharedField(Api& api, Record& record, Visit visit) {
  visit(api.nickname, record.nickname);
  visit(api.entryID, record.entryID);
  visit(api.primaryContact, record.primaryContact);
  visit(api.group, record.group);
  visit(api.firstName, record.firstName);
  visit(api.lastName, record.lastName);
  visit(api.emailAddress, record.emailAddress);
  visit(api.businessPhoneNumber, record.businessPhoneNumber);
  visit(api.homePhoneNumber, record.homePhoneNumber);
  visit(api.mobile, record.mobile);
  visit(api.pager, record.pager);
  visit(api.fax, record.fax);
  visit(api.extension, record.extension);
  visit(api.homeAddress, record.homeAddress);
  visit(api.city, record.city);
  visit(api.state, record.state);
  visit(api.zip, record.zip);
  visit(api.webAddress, record.webAddress);
  visit(api.photoURL, record.photoURL);
  visit(api.localPhotoPath, record.localPhotoPath);
  visit(api.ringSoundPath, record.ringSoundPath);
  visit(api.buddy, record.buddy);
  visit(api.trusted, record.trusted);
  visit(api.timestamp, record.timestamp);
}

}  // namespace

void ConvertUtils::convertContact(VRQClientAPI::API__Contact& to, const Data::Directory::Contact& from) {
  eachSharedField(to, from, [](auto& api, const auto& record) { api = record; });
  // Sign-extended, as the API's field is 64 bits wide: -1 stays all ones.
  to.preferredPhoneType = static_cast<std::uint64_t>(static_cast<std::int64_t>(from.preferredPhoneType));
}

void ConvertUtils::convertContact(Data::Directory::Contact& to, const VRQClientAPI::API__Contact& from) {
  eachSharedField(from, to, [](const auto& api, auto& record) { record = api; });
}

void ConvertUtils::convertContactList(VRQClientAPI::API__ContactList& to,
                                      const std::list<Data::Directory::Contact>& from) {
  for (const Data::Directory::Contact& record : from) {
    VRQClientAPI::API__Contact contact;
    convertContact(contact, record);
    to.listMember.push_back(contact);
  }
}

void ConvertUtils::convertContactList(std::list<Data::Directory::Contact>& to,
                                      const VRQClientAPI::API__ContactList& from) {
  for (const VRQClientAPI::API__Contact& contact : from.listMember) {
    Data::Directory::Contact record;
    convertContact(record, contact);
    to.push_back(record);
  }
}

void ConvertUtils::convertPairList(std::list<std::pair<std::wstring, std::wstring>>& to,
                                   const VRQClientAPI::API__GroupNamePairList& from) {
  for (const VRQClientAPI::API__GroupNamePair& pair : from.listMember) to.emplace_back(pair.first, pair.second);
}

void ConvertUtils::convertPairList(std::list<std::pair<std::wstring, Data::Directory::Contact>>& to,
                                   const VRQClientAPI::API__NickNameContactPairList& from) {
  for (const VRQClientAPI::API__NickNameContactPair& pair : from.listMember) {
    Data::Directory::Contact record;
    convertContact(record, pair.contact);
    to.emplace_back(pair.nickname, record);
  }
}

void ConvertUtils::populateNewCallParams(Net::NewCallParams& to, const VRQClientAPI::API__NewCallParams& from) {
  to.target = from.contact;
  to.subject = from.subject;
  to.video = from.video;
  to.quality = from.quality;
  to.autoHold = from.autohold;
  to.voiceMail = from.voiceMail;
  to.automatedDtmf = from.automatedDTMF;
  to.protocol = getSipUrlScheme(to.target);
  // A call the API asks for is the user's own, made from the first
  // destination.
  to.destinationType = 0;
  to.callerFlag = true;
}

Data::Directory::FieldFilter ConvertUtils::convertFieldFilter(const VRQClientAPI::API__FieldFilter& from) {
  unsigned bits = 63;
  switch (from.field) {
    case VRQClientAPI::FSNickName:
      bits = 32;
      break;
    case VRQClientAPI::FSName:
      bits = 1;
      break;
    case VRQClientAPI::FSFirstName:
      bits = 8;
      break;
    case VRQClientAPI::FSLastName:
      bits = 16;
      break;
    case VRQClientAPI::FSPhoneNumber:
      bits = 2;
      break;
    case VRQClientAPI::FSSIPAddress:
      bits = 4;
      break;
    default:
      break;
  }
  return Data::Directory::FieldFilter(bits, from.str);
}

void ConvertUtils::convertCallLogEntry(VRQClientAPI::API__CallLogEntry& to, const Data::CallLogger::CallLogEntry& from) {
  to.id = from.getID();
  to.userName = from.userName;
  to.displayName = from.displayName;
  to.address = from.address.getFullSipAddress();
  to.isIncoming = from.isIncoming;
  to.isMissedCall = from.isMissedCall;
  to.startTime = static_cast<decltype(to.startTime)>(from.startTime);
  to.endTime = static_cast<decltype(to.endTime)>(from.endTime);
  to.callableUrl = from.callableUrl.getFullSipAddress();
}

void ConvertUtils::convertMostRecentEntry(VRQClientAPI::API__SimpleLogEntry& to,
                                          const Data::CallLogger::MostRecentEntry& from) {
  to.address = from.address.getFullSipAddress();
  to.displayName = from.displayName;
  to.callableUrl = from.callableUrl.getFullSipAddress();
}

}  // namespace ClientAPI
}  // namespace VRQ
