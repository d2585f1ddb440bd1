// print and clone of the client API's events. Each runs as a traced scope on
// ENTRY under its class's qualified name. The event service writes every
// delivered event through print on the CLIENTAPI channel, so no secret is
// printed: the voice-mail password shows as ***, the chair PIN not at all.

#include "VRQSoap/ApiPrint.h"
#include "VRQSoap/ClientApiTypes.h"

namespace VRQClientAPI {

using VRQSoap::ApiPrint;

namespace {

// A class without fields: one line, no end of line.
void printEmpty(std::ostream& os, const std::string& indent, const char* className) {
  // The caller ends the line, because an event may stand inside other output. With an indent of
  // two spaces and API__EventSvrReady the text is those two spaces and then API__EventSvrReady[],
  // with nothing after the bracket.
  os << indent << className << "[]";
}

// The one-line form of an event with one field.
template <typename T>
void printOneLine(std::ostream& os, const std::string& indent, const char* className, const T& value) {
  // The value stands alone between the brackets, without its field's name, so the class name has
  // to tell the reader what it means. As in printEmpty, no end of line follows.
  os << indent << className << '[';
  // Goes through ApiPrint's own value writer instead of a plain insertion, so that a value looks
  // the same here as in the voice-mail print below, which uses the same writer.
  ApiPrint::writeValue(os, value);
  os << ']';
}

}  // namespace

// One line per concrete class and per base class; each class with a print below has its line here.
// A copy taken through an API__Event reference has to come from the object's own class, since
// copying it as an API__Event would slice off the derived fields. A new event class therefore
// needs both a line in this list and a print.
VRQSOAP_DEFINE_CLONE(API__Event)
VRQSOAP_DEFINE_CLONE(API__EventSvrReady)
VRQSOAP_DEFINE_CLONE(API__SoapErrorEvent)
VRQSOAP_DEFINE_CLONE(API__CurrentUserInfoEvent)
VRQSOAP_DEFINE_CLONE(API__MeetMeEvent)
VRQSOAP_DEFINE_CLONE(API__CallEventBase)
VRQSOAP_DEFINE_CLONE(API__NewCallEvent)
VRQSOAP_DEFINE_CLONE(API__CallPartyInfoChangedEvent)
VRQSOAP_DEFINE_CLONE(API__CallRingingEvent)
VRQSOAP_DEFINE_CLONE(API__UpdateDialogEvent)
VRQSOAP_DEFINE_CLONE(API__CallActivatedEvent)
VRQSOAP_DEFINE_CLONE(API__CallMutedEvent)
VRQSOAP_DEFINE_CLONE(API__CallHeldEvent)
VRQSOAP_DEFINE_CLONE(API__CallHangupEvent)
VRQSOAP_DEFINE_CLONE(API__OutgoingCallFailedEvent)
VRQSOAP_DEFINE_CLONE(API__CallActivationFailedEvent)
VRQSOAP_DEFINE_CLONE(API__TranserRequestEvent)
VRQSOAP_DEFINE_CLONE(API__CallTransferInitiatedEvent)
VRQSOAP_DEFINE_CLONE(API__CallTransferResultEvent)
VRQSOAP_DEFINE_CLONE(API__VideoDirectionChangedEvent)
VRQSOAP_DEFINE_CLONE(API__VideoWindowSizeChangedEvent)
VRQSOAP_DEFINE_CLONE(API__VideoStatusChangedEvent)
VRQSOAP_DEFINE_CLONE(API__NewCallErrorEvent)
VRQSOAP_DEFINE_CLONE(API__CallCountEvent)
VRQSOAP_DEFINE_CLONE(API__CallNotFoundEvent)
VRQSOAP_DEFINE_CLONE(API__IMEventBase)
VRQSOAP_DEFINE_CLONE(API__NewIMEvent)
VRQSOAP_DEFINE_CLONE(API__IMPartyChangedEvent)
VRQSOAP_DEFINE_CLONE(API__IMResultEvent)
VRQSOAP_DEFINE_CLONE(API__WebPushEventBase)
VRQSOAP_DEFINE_CLONE(API__NewWebPushEvent)
VRQSOAP_DEFINE_CLONE(API__WebPushPartyChangedEvent)
VRQSOAP_DEFINE_CLONE(API__WebPushResultEvent)
VRQSOAP_DEFINE_CLONE(API__LoginEvent)
VRQSOAP_DEFINE_CLONE(API__LogoutEvent)
VRQSOAP_DEFINE_CLONE(API__FirewallEvent)
VRQSOAP_DEFINE_CLONE(API__ASUStateChangedEvent)
VRQSOAP_DEFINE_CLONE(API__LocationListEvent)
VRQSOAP_DEFINE_CLONE(API__ActiveLocationEvent)
VRQSOAP_DEFINE_CLONE(API__UserPrefsEvent)
VRQSOAP_DEFINE_CLONE(API__NetworkPrefsEvent)
VRQSOAP_DEFINE_CLONE(API__ConnectionPrefsEvent)
VRQSOAP_DEFINE_CLONE(API__k700xPrefsEvent)
VRQSOAP_DEFINE_CLONE(API__VideoPrefsEvent)
VRQSOAP_DEFINE_CLONE(API__PresencePrefsEvent)
VRQSOAP_DEFINE_CLONE(API__MSOfficePrefsEvent)
VRQSOAP_DEFINE_CLONE(API__DndStatusEvent)
VRQSOAP_DEFINE_CLONE(API__VoiceMailPrefsEvent)
VRQSOAP_DEFINE_CLONE(API__MWIEvent)
VRQSOAP_DEFINE_CLONE(API__TelvoxModesAvailableChangedEvent)
VRQSOAP_DEFINE_CLONE(API__TelvoxModeChangedEvent)
VRQSOAP_DEFINE_CLONE(API__ConvergenceChangedEvent)
VRQSOAP_DEFINE_CLONE(API__PluginDisplayEvent)
VRQSOAP_DEFINE_CLONE(API__PluginRemoveFriendEvent)
VRQSOAP_DEFINE_CLONE(API__PluginSendIMEvent)
VRQSOAP_DEFINE_CLONE(API__ServicePackageEvent)
VRQSOAP_DEFINE_CLONE(API__GroupsChangedEvent)
VRQSOAP_DEFINE_CLONE(API__AddressBookContactsCommittedEvent)
VRQSOAP_DEFINE_CLONE(API__AddressBookChangedEvent)
VRQSOAP_DEFINE_CLONE(API__AddressBookEvent)
VRQSOAP_DEFINE_CLONE(API__GlobalAddressSearchResultEvent)
VRQSOAP_DEFINE_CLONE(API__PresenceEvent)
VRQSOAP_DEFINE_CLONE(API__PresenceInfoLossEvent)
VRQSOAP_DEFINE_CLONE(API__PresenceSubscriptionListEvent)
VRQSOAP_DEFINE_CLONE(API__CallLogsNewEntryEvent)
VRQSOAP_DEFINE_CLONE(API__CallLogsModifiedEntryEvent)
VRQSOAP_DEFINE_CLONE(API__CallLogsRemovedEntryEvent)
VRQSOAP_DEFINE_CLONE(API__CallLogsRefreshEvent)
VRQSOAP_DEFINE_CLONE(API__MostRecentListUpdatedEvent)
VRQSOAP_DEFINE_CLONE(API__CollabEventBase)
VRQSOAP_DEFINE_CLONE(API__NewCollabEvent)
VRQSOAP_DEFINE_CLONE(API__CollabActivatedEvent)
VRQSOAP_DEFINE_CLONE(API__CollabPartyChangedEvent)
VRQSOAP_DEFINE_CLONE(API__CollabDoneEvent)
VRQSOAP_DEFINE_CLONE(API__CollabTaskEventBase)
VRQSOAP_DEFINE_CLONE(API__NewCollabTaskEvent)
VRQSOAP_DEFINE_CLONE(API__CollabTaskProgressEvent)
VRQSOAP_DEFINE_CLONE(API__CollabTaskDoneEvent)
VRQSOAP_DEFINE_CLONE(API__IncomingFileTransferDoneEvent)
VRQSOAP_DEFINE_CLONE(API__IncomingClipboardTransferDoneEvent)

// Events without fields.

void API__Event::print(std::ostream& os, const std::string& indent) const {
  // The class name is a literal and does not come from the object's runtime type. A derived event
  // that did not define its own print would inherit this one and show in the log as a plain
  // API__Event, without its fields. When a class is renamed, the string must be changed by hand.
  VRQ_TRACE_FUNCTION();
  printEmpty(os, indent, "API__Event");
}

// In the log this line marks the start of a new owner's stream, because taking over the buffer
// puts this event first.
void API__EventSvrReady::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  printEmpty(os, indent, "API__EventSvrReady");
}

// The event says only that something changed, not what, so the log line can tell no more than its
// name.
void API__GroupsChangedEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  printEmpty(os, indent, "API__GroupsChangedEvent");
}

// Like the changed event that follows, this is a bare notice: the contacts and group names
// themselves travel in API__AddressBookEvent, which prints them as lists.
void API__AddressBookContactsCommittedEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  printEmpty(os, indent, "API__AddressBookContactsCommittedEvent");
}

void API__AddressBookChangedEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  printEmpty(os, indent, "API__AddressBookChangedEvent");
}

// The chair PIN must not reach the log, and the other fields alone say
// little: the MeetMe event prints as its name.
void API__MeetMeEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // Uses the helper for events without fields although this event has some. Empty brackets after
  // API__MeetMeEvent in the log therefore do not mean that the event arrived empty.
  printEmpty(os, indent, "API__MeetMeEvent");
}

// One-line events.

void API__MWIEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // The one-line form suits events with a single simple value. A second field would need the
  // ApiPrint chain instead, since printOneLine has neither labels nor separators.
  printOneLine(os, indent, "API__MWIEvent", messageWaiting);
}

void API__DndStatusEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  printOneLine(os, indent, "API__DndStatusEvent", dnd);
}

void API__CallCountEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // A count of 3 shows between the brackets right after the class name; the word count itself does
  // not appear in the log.
  printOneLine(os, indent, "API__CallCountEvent", count);
}

void API__SoapErrorEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // This is the pattern of most prints below. A temporary ApiPrint gets the stream, the indent and
  // the class name, and each chained call adds one part in the order written. The temporary lives
  // until the end of the full statement, so close has to be the last call of the chain.
  ApiPrint(os, indent, "API__SoapErrorEvent").field("err", err).field("fault", fault).field("detail", detail).close();
}

void API__CurrentUserInfoEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // Of the photo only the local path is written, never the picture.
  ApiPrint(os, indent, "API__CurrentUserInfoEvent")
      .field("firstName", firstName)
      .field("lastName", lastName)
      .field("emailAddress", emailAddress)
      .field("localPhotoPath", localPhotoPath)
      .close();
}

// Call events.

void API__CallEventBase::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // dialogId and remotePartyInfo are records and go in as blocks, which take no label here, while
  // the plain values are labelled fields.
  ApiPrint(os, indent, "API__CallEventBase")
      .block(dialogId)
      .block(remotePartyInfo)
      .field("stateName", stateName)
      .field("sipMessage", sipMessage)
      .close();
}

void API__NewCallEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // The base class is named explicitly because *this is the derived object: a virtual print on it
  // would come straight back to this method. The base part goes first, so that the call's identity
  // precedes the details in the log.
  ApiPrint(os, indent, "API__NewCallEvent").base<API__CallEventBase>(*this).block(callDetails).close();
}

void API__CallPartyInfoChangedEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // Nothing is added to the base part: the changed party is already in the base's remotePartyInfo.
  ApiPrint(os, indent, "API__CallPartyInfoChangedEvent").base<API__CallEventBase>(*this).close();
}

// mediaStreaming is left out of the log.
void API__CallRingingEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // Two ringing events that differ only in mediaStreaming look alike in the log, so the log cannot
  // be used to tell them apart.
  ApiPrint(os, indent, "API__CallRingingEvent").base<API__CallEventBase>(*this).close();
}

// Only the identity the call has from now on.
void API__UpdateDialogEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // The block carries no label, so nothing in this chain marks the identity as the new one; the
  // class name has to say it. To find the dialog under its earlier identity, look at the call's
  // earlier events.
  ApiPrint(os, indent, "API__UpdateDialogEvent").block(newDialogId).close();
}

void API__CallActivatedEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__CallActivatedEvent")
      .base<API__CallEventBase>(*this)
      .field("audioQuality", audioQuality)
      .field("emergencyCall", emergencyCall)
      .close();
}

void API__CallMutedEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // One event class serves both muting and unmuting, so the flag has to be read to know which of
  // the two happened.
  ApiPrint(os, indent, "API__CallMutedEvent").base<API__CallEventBase>(*this).field("muted", muted).close();
}

void API__CallHeldEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__CallHeldEvent").base<API__CallEventBase>(*this).field("holdType", holdType).close();
}

// The reason comes after the base part, so the log ties it to the dialog that ended.
void API__CallHangupEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__CallHangupEvent")
      .base<API__CallEventBase>(*this)
      .field("hangupReason", hangupReason)
      .close();
}

// Both the reason and its phrase are written, without a test for an empty phrase, so the label
// reasonPhrase appears even when there is no text to show.
void API__OutgoingCallFailedEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__OutgoingCallFailedEvent")
      .base<API__CallEventBase>(*this)
      .field("reason", reason)
      .field("reasonPhrase", reasonPhrase)
      .close();
}

void API__CallActivationFailedEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__CallActivationFailedEvent").base<API__CallEventBase>(*this).field("error", error).close();
}

// The parties first, then the transfer's number.
void API__TranserRequestEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // The class name in the string keeps the spelling of the class itself, Transer. A log search for
  // Transfer misses this event, although it finds the two transfer events that follow.
  ApiPrint(os, indent, "API__TranserRequestEvent")
      .base<API__CallEventBase>(*this)
      .field("referredBy", referredBy)
      .field("referTo", referTo)
      .field("transferId", transferId)
      .close();
}

void API__CallTransferInitiatedEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__CallTransferInitiatedEvent")
      .base<API__CallEventBase>(*this)
      .field("destination", destination)
      .close();
}

// One class reports both outcomes: succeeded decides which, and phrase is written in either case.
void API__CallTransferResultEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__CallTransferResultEvent")
      .base<API__CallEventBase>(*this)
      .field("succeeded", succeeded)
      .field("phrase", phrase)
      .close();
}

// This and the next two video events share one shape: the call's base part and then the single
// property that changed. The label differs in each, so a search for one of them does not hit the
// others.
void API__VideoDirectionChangedEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__VideoDirectionChangedEvent")
      .base<API__CallEventBase>(*this)
      .field("videoDirection", videoDirection)
      .close();
}

void API__VideoWindowSizeChangedEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__VideoWindowSizeChangedEvent")
      .base<API__CallEventBase>(*this)
      .field("videoWindowSize", videoWindowSize)
      .close();
}

void API__VideoStatusChangedEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__VideoStatusChangedEvent")
      .base<API__CallEventBase>(*this)
      .field("videoStatus", videoStatus)
      .close();
}

// This error is not tied to a dialog in the log: it has no call base part and names the contact
// instead. A reader has to match it to a call attempt by that contact.
void API__NewCallErrorEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__NewCallErrorEvent").field("contact", contact).field("error", error).close();
}

void API__CallNotFoundEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // Only the dialog identity that could not be matched is printed; there is no party or state to
  // go with it, so the call base part is not used.
  ApiPrint(os, indent, "API__CallNotFoundEvent").block(dialogId).close();
}

// Instant-message and web-push events.

void API__IMEventBase::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__IMEventBase")
      .field("contact", contact)
      .field("incoming", incoming)
      .block(remotePartyInfo)
      .field("sipMessage", sipMessage)
      .close();
}

// The message text comes after the base part, so contact and direction can be read first. The text
// is handed on whole, without a limit set here.
void API__NewIMEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__NewIMEvent").base<API__IMEventBase>(*this).field("message", message).close();
}

void API__IMPartyChangedEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // As with the call event of the same kind, the party in the base part is the whole news.
  ApiPrint(os, indent, "API__IMPartyChangedEvent").base<API__IMEventBase>(*this).close();
}

void API__IMResultEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // The code and its text are both written for any result, success included, so the presence of
  // this event alone does not mean a failure.
  ApiPrint(os, indent, "API__IMResultEvent")
      .base<API__IMEventBase>(*this)
      .field("resultCode", resultCode)
      .field("resultText", resultText)
      .close();
}

// Has the same parts in the same order as API__IMEventBase but is a separate method on a separate
// class. A field added to one does not show up in the other, so a change meant for both has to be
// made twice.
void API__WebPushEventBase::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__WebPushEventBase")
      .field("contact", contact)
      .field("incoming", incoming)
      .block(remotePartyInfo)
      .field("sipMessage", sipMessage)
      .close();
}

void API__NewWebPushEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__NewWebPushEvent").base<API__WebPushEventBase>(*this).field("message", message).close();
}

void API__WebPushPartyChangedEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__WebPushPartyChangedEvent").base<API__WebPushEventBase>(*this).close();
}

// Mirrors the instant-message result under its own class name. The labels are the same in both, so
// only the class name tells the two kinds of result apart.
void API__WebPushResultEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__WebPushResultEvent")
      .base<API__WebPushEventBase>(*this)
      .field("resultCode", resultCode)
      .field("resultText", resultText)
      .close();
}

// Account and state events.

void API__LoginEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // The three values belong together: a status or response code can be read only with the phase it
  // was reported for, which is why the phase comes first.
  ApiPrint(os, indent, "API__LoginEvent")
      .field("loginPhase", loginPhase)
      .field("loginStatus", loginStatus)
      .field("responseCode", responseCode)
      .close();
}

void API__LogoutEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__LogoutEvent").field("logoutReason", logoutReason).close();
}

void API__FirewallEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__FirewallEvent").field("firewallDetected", firewallDetected).close();
}

void API__ASUStateChangedEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // The member asuState is logged under the shorter label state, so a log search for asuState
  // finds nothing. Tools that read the log depend on the label, not on the member's name.
  ApiPrint(os, indent, "API__ASUStateChangedEvent").field("state", asuState).close();
}

void API__LocationListEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // The list goes through inserted and not through field, like the other lists of records in the
  // directory and call-log events below.
  ApiPrint(os, indent, "API__LocationListEvent")
      .field("timestamp", timestamp)
      .inserted("locationList", locationList)
      .close();
}

void API__ActiveLocationEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // The location is given twice, by id and by value, so that the entry can be matched to an
  // earlier location list by its id.
  ApiPrint(os, indent, "API__ActiveLocationEvent")
      .field("activeLocationId", activeLocationId)
      .field("activeLocation", activeLocation)
      .field("nonspecificLocation", nonspecificLocation)
      .close();
}

// The list stands at the event's own indent, and the event closes on its line.
void API__UserPrefsEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // A named ApiPrint instead of the usual one-statement chain, because the list below has to be
  // written to the same stream between the last field and the close.
  ApiPrint out(os, indent, "API__UserPrefsEvent");
  out.field("username", username).field("rememberPassword", rememberPassword).field("autoSignIn", autoSignIn);
  // The list gets the event's own indent, not a deeper one, and must come before close, or it
  // would land after the end of the event.
  redirectedIMSources.print(os, indent);
  out.close();
}

void API__NetworkPrefsEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // firewallDetected has the same label here as in API__FirewallEvent, so a search for it finds
  // both the stored setting and the event that reports it.
  ApiPrint(os, indent, "API__NetworkPrefsEvent")
      .field("proxyAddress", proxyAddress)
      .field("proxyPort", proxyPort)
      .field("domain", domain)
      .field("firewallPingInterval", firewallPingInterval)
      .field("firewallDetected", firewallDetected)
      .field("localNetworkInterface", localNetworkInterface)
      .close();
}

void API__ConnectionPrefsEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__ConnectionPrefsEvent")
      .field("connectionSpeed", connectionSpeed)
      .field("selectedCodecs", selectedCodecs)
      .field("packetTime", packetTime)
      .close();
}

void API__k700xPrefsEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // A lower-case k follows the prefix in the class name, which matters for a case-sensitive search
  // of the log.
  ApiPrint(os, indent, "API__k700xPrefsEvent")
      .field("useTelephone", useTelephone)
      .field("macAddress", macAddress)
      .field("port", port)
      .field("networkControls", networkControls)
      .field("clientRoutes", clientRoutes)
      .close();
}

void API__VideoPrefsEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__VideoPrefsEvent")
      .field("videoConfig", videoConfig)
      .field("receiveOnly", receiveOnly)
      .field("autoTransmit", autoTransmit)
      .close();
}

void API__PresencePrefsEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // The timer is written even when reportInactive is off, so a value there does not show that
  // inactivity is being reported.
  ApiPrint(os, indent, "API__PresencePrefsEvent")
      .field("reportInactive", reportInactive)
      .field("inactiveTimer", inactiveTimer)
      .field("reportOnPhone", reportOnPhone)
      .field("enhancedAuthorization", enhancedAuthorization)
      .close();
}

// Only the first of the Office switches goes to the log.
void API__MSOfficePrefsEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // When only one of the other switches changes, the event logs the same text as before.
  ApiPrint(os, indent, "API__MSOfficePrefsEvent").field("quintarsEnabled", quintarsEnabled).close();
}

// The mailbox password never reaches the log: it shows as ***.
void API__VoiceMailPrefsEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // Written by hand rather than through an ApiPrint chain. The first field shares the line with
  // the class name and bracket, and each later field gets a line of its own. With an empty indent
  // the text starts API__VoiceMailPrefsEvent[phoneNumber=, goes on with lines two spaces in, and
  // ends with a bracket in the first column.
  os << indent << "API__VoiceMailPrefsEvent[phoneNumber=";
  ApiPrint::writeValue(os, phoneNumber);
  os << '\n';
  // Two spaces deeper than the event, so that the fields stay under their event when it is itself
  // printed inside something indented.
  const std::string nested = indent + "  ";
  // Captures the stream and the nested indent by reference, which holds because the lambda is used
  // only within this call. It accepts wide strings only, the type of the fields passed to it
  // below.
  const auto line = [&](const char* label, const std::wstring& value) {
    os << nested << label << '=';
    // A std::wstring has no insertion into a narrow std::ostream, so the value has to pass through
    // writeValue.
    ApiPrint::writeValue(os, value);
    os << '\n';
  };
  line("mailboxID", mailboxID);
  // A fixed text: the password member is not read here, so neither its length nor whether it is
  // empty can be seen. Passing the member to the helper above, like its neighbours, would put it
  // into the log.
  os << nested << "password=***\n";
  line("cmdPlay", cmdPlay);
  line("cmdDelete", cmdDelete);
  line("cmdPrevious", cmdPrevious);
  line("cmdNext", cmdNext);
  line("cmdCall", cmdCall);
  line("cmdReply", cmdReply);
  line("mem1KeyName", mem1KeyName);
  line("mem1Digits", mem1Digits);
  line("mem2KeyName", mem2KeyName);
  line("mem2Digits", mem2Digits);
  // Closes at the event's own indent and leaves the line open, as the empty and one-line forms do.
  os << indent << ']';
}

void API__TelvoxModesAvailableChangedEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // The set of modes to choose from goes in as an inserted list; the mode in use is a separate
  // event, the next one, with a plain field.
  ApiPrint(os, indent, "API__TelvoxModesAvailableChangedEvent")
      .inserted("telvoxModesAvailable", telvoxModesAvailable)
      .close();
}

void API__TelvoxModeChangedEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__TelvoxModeChangedEvent").field("telvoxMode", telvoxMode).close();
}

// isDLRaroDO follows from the mode; the log shows only converged.
void API__ConvergenceChangedEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // Two events with the same converged value look alike in the log even if their isDLRaroDO
  // differs.
  ApiPrint(os, indent, "API__ConvergenceChangedEvent").field("converged", converged).close();
}

// Plug-in requests.

void API__PluginDisplayEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__PluginDisplayEvent").field("networkId", networkId).field("context", context).close();
}

void API__PluginRemoveFriendEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__PluginRemoveFriendEvent").field("contact", contact).close();
}

void API__PluginSendIMEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__PluginSendIMEvent").field("contact", contact).field("message", message).close();
}

// The records as labelled blocks; the MeetMe record hides its chair PIN
// itself, and whether the package is the default one is left out.
void API__ServicePackageEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // Most flags stand directly before the record they govern, but nothing here tests them: with
  // haveVideo false, videoParams is still printed. A record in the log therefore does not mean
  // that the feature is there; its flag has to be read. Some records, such as simRingParams and
  // allowedClientsParams, have no flag of their own. The records carry labels because many of them
  // follow one another in one event.
  ApiPrint(os, indent, "API__ServicePackageEvent")
      .field("haveVoiceMail", haveVoiceMail)
      .field("haveAdHoc", haveAdHoc)
      .labelled("adHocParams", adHocParams)
      .field("havePresence", havePresence)
      .labelled("presenceParams", presenceParams)
      .labelled("presencePrefs", presencePrefs)
      .labelled("simRingParams", simRingParams)
      .field("haveVideo", haveVideo)
      .labelled("videoParams", videoParams)
      .field("haveAdvScreening", haveAdvScreening)
      .field("haveQoS", haveQoS)
      .labelled("qosParams", qosParams)
      .field("haveAccessRestrict", haveAccessRestrict)
      .labelled("accessRestrictParams", accessRestrictParams)
      .field("haveAddressBook", haveAddressBook)
      .labelled("addrBookParams", addrBookParams)
      .field("haveCallPark", haveCallPark)
      .labelled("callParkParams", callParkParams)
      .field("haveAssistantSupport", haveAssistantSupport)
      .field("haveAssistantConsole", haveAssistantConsole)
      .field("haveChat", haveChat)
      .field("haveCallPickup", haveCallPickup)
      .field("haveCallWaitingDisable", haveCallWaitingDisable)
      .field("haveCLID", haveCLID)
      .labelled("CLIDParams", CLIDParams)
      .labelled("CLIDPrefs", CLIDPrefs)
      .field("haveInstantMessage", haveInstantMessage)
      .field("haveSharing", haveSharing)
      .labelled("collabParams", collabParams)
      .labelled("allowedClientsParams", allowedClientsParams)
      .field("serverURL", serverURL)
      .field("haveMeetMe", haveMeetMe)
      .labelled("meetMeParams", meetMeParams)
      .close();
}

// Directory, presence and call-log events.

void API__AddressBookEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__AddressBookEvent")
      .inserted("contactList", contactList)
      .inserted("groupNameList", groupNameList)
      .close();
}

void API__GlobalAddressSearchResultEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // An empty contact list does not tell a search without hits from one that failed; succeeded,
  // written after the list, does.
  ApiPrint(os, indent, "API__GlobalAddressSearchResultEvent")
      .inserted("contactList", contactList)
      .field("succeeded", succeeded)
      .close();
}

void API__PresenceEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__PresenceEvent").field("address", address).labelled("summary", summary).close();
}

void API__PresenceInfoLossEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // Only the address is written: the event reports that presence information is gone, so there is
  // no summary as in API__PresenceEvent.
  ApiPrint(os, indent, "API__PresenceInfoLossEvent").field("address", address).close();
}

void API__PresenceSubscriptionListEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__PresenceSubscriptionListEvent")
      .inserted("presenceSubscriptionList", presenceSubscriptionList)
      .close();
}

void API__CallLogsNewEntryEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // New and modified entries print in the same way and differ in the label, newEntry or
  // modifiedEntry, as well as in the class name.
  ApiPrint(os, indent, "API__CallLogsNewEntryEvent").inserted("newEntry", newEntry).close();
}

void API__CallLogsModifiedEntryEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__CallLogsModifiedEntryEvent").inserted("modifiedEntry", modifiedEntry).close();
}

void API__CallLogsRemovedEntryEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // Unlike the new and modified events, this one shows no entry, only its id and direction. What
  // the entry held has to be looked up in an earlier log line with the same id.
  ApiPrint(os, indent, "API__CallLogsRemovedEntryEvent").field("id", id).field("isIncoming", isIncoming).close();
}

void API__CallLogsRefreshEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // Both lists are handed over whole, with no limit here, so the size of this log entry grows with
  // the call history.
  ApiPrint(os, indent, "API__CallLogsRefreshEvent")
      .inserted("incomingList", incomingList)
      .inserted("outgoingList", outgoingList)
      .close();
}

void API__MostRecentListUpdatedEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // eventType comes before the list, so the kind of update can be read without going through the
  // entries.
  ApiPrint(os, indent, "API__MostRecentListUpdatedEvent")
      .field("eventType", eventType)
      .inserted("mostRecentList", mostRecentList)
      .close();
}

// Collaboration events.

void API__CollabEventBase::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__CollabEventBase")
      .block(dialogId)
      .block(remotePartyInfo)
      .field("stateName", stateName)
      .field("sipMessage", sipMessage)
      .close();
}

void API__NewCollabEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__NewCollabEvent").base<API__CollabEventBase>(*this).block(collabDetails).close();
}

void API__CollabActivatedEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__CollabActivatedEvent").base<API__CollabEventBase>(*this).close();
}

void API__CollabPartyChangedEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__CollabPartyChangedEvent").base<API__CollabEventBase>(*this).close();
}

void API__CollabDoneEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // API__CollabTaskDoneEvent uses the label doneCode too; the class name decides whether a whole
  // collaboration or a single task within it ended.
  ApiPrint(os, indent, "API__CollabDoneEvent").base<API__CollabEventBase>(*this).field("doneCode", doneCode).close();
}

// Tasks have their own shared part: the dialog and the task's id, without the party and state of
// API__CollabEventBase. To learn who the other side is, follow the dialog back to the
// collaboration's own events.
void API__CollabTaskEventBase::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__CollabTaskEventBase").block(dialogId).field("taskId", taskId).close();
}

void API__NewCollabTaskEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // Builds on the task base and not on API__CollabEventBase, but prints its details as an
  // unlabelled block just as API__NewCollabEvent does.
  ApiPrint(os, indent, "API__NewCollabTaskEvent").base<API__CollabTaskEventBase>(*this).block(collabDetails).close();
}

void API__CollabTaskProgressEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // One task can log many of these; the dialog and taskId in the base part keep the progress of
  // parallel tasks apart.
  ApiPrint(os, indent, "API__CollabTaskProgressEvent")
      .base<API__CollabTaskEventBase>(*this)
      .field("progress", progress)
      .close();
}

void API__CollabTaskDoneEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  ApiPrint(os, indent, "API__CollabTaskDoneEvent")
      .base<API__CollabTaskEventBase>(*this)
      .field("doneCode", doneCode)
      .close();
}

void API__IncomingFileTransferDoneEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // Logs the file's name only, not what it holds. The task base part lets it be matched to the
  // progress events of the same transfer.
  ApiPrint(os, indent, "API__IncomingFileTransferDoneEvent")
      .base<API__CollabTaskEventBase>(*this)
      .field("filename", filename)
      .close();
}

void API__IncomingClipboardTransferDoneEvent::print(std::ostream& os, const std::string& indent) const {
  VRQ_TRACE_FUNCTION();
  // The label here is tempFile, where the file transfer has filename, so the two kinds of finished
  // transfer can be told apart by the field as well as by the class name.
  ApiPrint(os, indent, "API__IncomingClipboardTransferDoneEvent")
      .base<API__CollabTaskEventBase>(*this)
      .field("tempFile", tempFile)
      .close();
}

}  // namespace VRQClientAPI
