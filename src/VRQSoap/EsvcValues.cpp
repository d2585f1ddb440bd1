// print of the client API's value records and lists, each a traced scope on
// ENTRY under its class's qualified name, like the events' (EsvcEvents.cpp).

#include "VRQSoap/ApiPrint.h"
#include "VRQSoap/ClientApiTypes.h"

#include <list>

namespace VRQClientAPI {

using VRQSoap::ApiPrint;

namespace {

// A list on one line: "[", a blank and each item, " ]". Objects go through
// the printable insertion, so their lines line up under this one.
template <typename T>
void printList(std::ostream& os, const std::string& indent, const std::list<T>& items) {
  // The scope must be open before the first item is inserted and lasts until the closing bracket
  // is out: an insertion has no indent argument, as print has.
  VRQ::Printable::IndentScope scope(os, indent);
  os << indent << '[';
  for (const T& item : items) {
    // The blank goes before the item, so neither the first nor the last needs a case of its own:
    // an empty list gives "[ ]", and three items get four blanks, the last from the closing text.
    os << ' ';
    // Chosen at compile time for each item type. The branch not taken is discarded, so a printable
    // record needs no writeValue overload, and other types need no Printable base.
    if constexpr (std::is_base_of<VRQ::Printable, T>::value)
      os << item;
    else
      ApiPrint::writeValue(os, item);
  }
  os << " ]";
}

}  // namespace

// The trace stays in the macro because in printList it would run inside the helper and not inside
// the class's own print. A class named here must declare print and hold a std::list in listMember,
// from which the item type is deduced. Uses take no semicolon.
#define VRQSOAP_DEFINE_LIST_PRINT(Class)                                 \
  void Class::print(std::ostream& os, const std::string& indent) const { \
    VRQ_TRACE_FUNCTION();                                                \
    printList(os, indent, listMember);                                   \
  }

VRQSOAP_DEFINE_LIST_PRINT(API__StringList_)
VRQSOAP_DEFINE_LIST_PRINT(API__DialogIdList)
VRQSOAP_DEFINE_LIST_PRINT(API__ContactList)
VRQSOAP_DEFINE_LIST_PRINT(API__NickNameContactPairList)
VRQSOAP_DEFINE_LIST_PRINT(API__GroupNamePairList)
VRQSOAP_DEFINE_LIST_PRINT(API__SimpleLogList)
VRQSOAP_DEFINE_LIST_PRINT(API__CallLogList)
VRQSOAP_DEFINE_LIST_PRINT(API__TelvoxModeList)
VRQSOAP_DEFINE_LIST_PRINT(API__LocationList)

// The dialog's identifiers first, then its addresses.
void API__DialogId::print(std::ostream& os, const std::string& indent) const {
  // First in the body, so that the traced scope is entered before any output.
  VRQ_TRACE_FUNCTION();
  // The chain works on a temporary that lives until the semicolon. Its calls run in the order
  // written, so moving a line moves the field, and close has to stay last.
  ApiPrint(os, indent, "API__DialogId")
      .field("callId", callId)
      .field("fromTag", fromTag)
      .field("from", from)
      .field("toTag", toTag)
      .field("lastCseq", lastCseq)
      .field("sipContact", sipContact)
      .field("sipAddress", sipAddress)
      .field("fromAddress", fromAddress)
      .close();
}

// The class name and the labels are literals: renaming the class or a member leaves the printed
// text as it was until the string is changed too.
void API__RemotePartyInfo::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__RemotePartyInfo")
      .field("partyId", partyId)
      .field("redirected", redirected)
      .field("displayName", displayName)
      .field("pictureUrl", pictureUrl)
      .field("sipAddress", sipAddress)
      .field("userInfo", userInfo)
      .close();
}

// Both prints that show a relatedCall, this one and API__NewCallParams's, pass it through labelled
// and not field, after the plain values.
void API__CallDetails::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__CallDetails")
      .field("incoming", incoming)
      .field("voiceMail", voiceMail)
      .field("isParked", isParked)
      .field("subject", subject)
      .field("remoteVideo", remoteVideo)
      .field("autoRetrieved", autoRetrieved)
      .field("alertInfo", alertInfo)
      .labelled("relatedCall", relatedCall)
      .close();
}

// The digits sent on the call are left out of the log.
void API__NewCallParams::print(std::ostream& os, const std::string& indent) const {
  // A member is kept out of the output by having no call here. Nothing in this method notices an
  // omission, so a member added to the class stays out until someone lists it.
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__NewCallParams")
      .field("contact", contact)
      .field("subject", subject)
      .field("video", video)
      .field("quality", quality)
      .field("autohold", autohold)
      .field("voiceMail", voiceMail)
      .labelled("relatedCall", relatedCall)
      .close();
}

// base takes the object under its base type, named in the template argument because *this has the
// derived one. The inherited members are not listed again here, so a new one of theirs belongs in
// API__NewCallParams's print.
void API__ConferenceParams::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__ConferenceParams")
      .base<API__NewCallParams>(*this)
      .field("transferAllActiveCalls", transferAllActiveCalls)
      .field("ctFlag", ctFlag)
      .inserted("participants", participants)
      .close();
}

// Written straight to the stream without ApiPrint, so the closing bracket is put by hand. A handle
// that prints as 42 gives API__WindowWrapper[handle=42] after the indentation.
void API__WindowWrapper::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  os << indent << "API__WindowWrapper[handle=" << handle << ']';
}

void API__VideoWindows::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  os << indent << "API__VideoWindows[handle=" << handle << ']';
}

void API__PresenceStatusInfo::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__PresenceStatusInfo")
      .field("presenceState", presenceState)
      .field("presenceNote", presenceNote)
      .close();
}

// The preferred phone type is the directory's own numbering: not shown.
void API__Contact::print(std::ostream& os, const std::string& indent) const {
  // Each listed field is passed on whether or not it holds anything; this method tests none of
  // them. The label trustedUser stands for the member trusted, the one label here that differs
  // from its member, so search a log for the label.
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__Contact")
      .field("nickname", nickname)
      .field("entryID", entryID)
      .field("primaryContact", primaryContact)
      .field("group", group)
      .field("firstName", firstName)
      .field("lastName", lastName)
      .field("emailAddress", emailAddress)
      .field("businessPhoneNumber", businessPhoneNumber)
      .field("homePhoneNumber", homePhoneNumber)
      .field("mobile", mobile)
      .field("pager", pager)
      .field("fax", fax)
      .field("extension", extension)
      .field("homeAddress", homeAddress)
      .field("city", city)
      .field("state", state)
      .field("zip", zip)
      .field("webAddress", webAddress)
      .field("photoURL", photoURL)
      .field("localPhotoPath", localPhotoPath)
      .field("ringSoundPath", ringSoundPath)
      .field("buddy", buddy)
      .field("trustedUser", trusted)
      .field("timestamp", timestamp)
      .close();
}

void API__NickNameContactPair::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__NickNameContactPair").field("nickname", nickname).block(contact).close();
}

// No class name and no labels, only the two values with a blank between them. Position alone tells
// them apart, so first must stay ahead of second.
void API__GroupNamePair::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  os << indent << '[';
  ApiPrint::writeValue(os, first);
  os << ' ';
  ApiPrint::writeValue(os, second);
  os << ']';
}

// writeValue takes the stream as an argument, so the name is written in a statement of its own
// between two insertions. groupType is inserted directly: one that prints as 2 gives
// API__GroupFilter[groupType=2 groupName= and then the name.
void API__GroupFilter::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  os << indent << "API__GroupFilter[groupType=" << groupType << " groupName=";
  ApiPrint::writeValue(os, groupName);
  os << ']';
}

void API__FieldFilter::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  os << indent << "API__FieldFilter[field=" << field << " str=";
  ApiPrint::writeValue(os, str);
  os << ']';
}

// The address to call back is left out.
void API__SimpleLogEntry::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__SimpleLogEntry").field("displayName", displayName).field("address_", address).close();
}

// All on one level, without the entry's id, which means nothing to a reader.
void API__CallLogEntry::print(std::ostream& os, const std::string& indent) const {
  // Nothing goes through base here, unlike in API__ConferenceParams, and that keeps the fields on
  // one level. Six of the eight labels end in an underscore that the member lacks; displayName and
  // isMissedCall do not.
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__CallLogEntry")
      .field("userName_", userName)
      .field("displayName", displayName)
      .field("address_", address)
      .field("callableUrl_", callableUrl)
      .field("isIncoming_", isIncoming)
      .field("isMissedCall", isMissedCall)
      .field("startTime_", startTime)
      .field("endTime_", endTime)
      .close();
}

void API__CollabDetails::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__CollabDetails")
      .field("incoming", incoming)
      .field("type", type)
      .field("description", description)
      .close();
}

// The location's own id first, its parent's last.
void API__LocationNode::print(std::ostream& os, const std::string& indent) const {
  // The id has no label, and the parts are separated by a comma and a blank, where the filters use
  // a blank alone. Node 7 under parent 3 starts with API__LocationNode[7, location= and ends with
  // , parent=3].
  VRQ_TRACE_FUNCTION();
  os << indent << "API__LocationNode[" << locationId << ", location=";
  ApiPrint::writeValue(os, location);
  os << ", parent=" << parentLocationId << ']';
}

// The service package's records.

void API__AdhocParams::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__AdhocParams").field("maxPorts", maxPorts).close();
}

// The automatic presence settings together, authorization last.
void API__PresenceParams::print(std::ostream& os, const std::string& indent) const {
  // Both authorization fields are passed on whatever the first one holds, so neither hides the
  // other in the output.
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__PresenceParams")
      .field("autoPresence", autoPresence)
      .field("autoPresenceOTP", autoPresenceOTP)
      .field("autoPresenceInactiveTimer", autoPresenceInactiveTimer)
      .field("buddiesPerClient", buddiesPerClient)
      .field("buddiesPerUser", buddiesPerUser)
      .field("enhancedAuthorizationNotSet", enhancedAuthorizationNotSet)
      .field("enhancedAuthorization", enhancedAuthorization)
      .close();
}

void API__SimRingParams::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__SimRingParams")
      .field("simRingMode", simRingMode)
      .field("convergedMode", convergedMode)
      .field("enabled", enabled)
      .close();
}

void API__VideoParams::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__VideoParams").field("videoUseH263Codec", videoUseH263Codec).close();
}

void API__QoSParams::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__QoSParams")
      .field("qosSig", qosSig)
      .field("qosAudio", qosAudio)
      .field("qosVideo", qosVideo)
      .field("qos8021p", qos8021p)
      .close();
}

void API__AccessRestrictParams::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__AccessRestrictParams").field("accessLevel", accessLevel).close();
}

void API__AddrBookParams::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__AddrBookParams").field("maxEntries", maxEntries).close();
}

// The timer is passed on whatever autoRetrieveParkedCalls holds, so read the two values together.
void API__CallParkParams::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__CallParkParams")
      .field("autoRetrieveParkedCalls", autoRetrieveParkedCalls)
      .field("autoRetrieveTimer", autoRetrieveTimer)
      .close();
}

void API__CLIDParams::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__CLIDParams").field("namePrivacy", namePrivacy).field("mediaPrivacy", mediaPrivacy).close();
}

void API__CollabParams::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__CollabParams")
      .field("haveSendFile", haveSendFile)
      .field("haveTransferClipboard", haveTransferClipboard)
      .field("haveSendWebPage", haveSendWebPage)
      .field("haveShareWhiteboard", haveShareWhiteboard)
      .close();
}

// This client itself is always allowed: only the other kinds are shown.
void API__AllowedClientsParams::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__AllowedClientsParams")
      .field("havePellinet", havePellinet)
      .field("havePellinetSIP", havePellinetSIP)
      .field("haveMOC", haveMOC)
      .close();
}

// The chair PIN never reaches the log.
void API__MeetMeParams::print(std::ostream& os, const std::string& indent) const {
  // This list of fields alone decides what is shown: a field call for the PIN would put it in the
  // printed text, so keep it out when the record grows.
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__MeetMeParams")
      .field("conferenceNumbers", conferenceNumbers)
      .field("accessCodes", accessCodes)
      .field("webCollabURL", webCollabURL)
      .close();
}

}  // namespace VRQClientAPI
