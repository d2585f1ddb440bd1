// Who the session's remote party is: the network's reports merged into or
// replacing what the session shows, the match in the personal address
// book, the party's presence, and the contact a click on its photo opens.

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Calls/CallServices.h"
#include "Controller/Contacts/ContactPhones.h"
#include "Controller/Session/InSessionController.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Views/IManagedView.h"
#include "vrqdata/PresenceSubscriptionManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace Controller {

using VRQ::Data::Directory;
using VRQ::Net::RemotePartyInfo;

namespace {

// This parameter gives the context of a local phone number in an address; onContactPhotoClicked
// looks for it.
const std::wstring kPhoneContext = L";phone-context=";

std::wstring imUserAtDomain(const RemotePartyInfo& party) {
  return VRQ::extractUserAtDomain(party.getSipAddressForIM().getAddress(), true);
}

}  // namespace

void InSessionController::updateRemotePartyInfo(const RemotePartyInfo& reported) {
  // The report is kept as it came, before address book data is mixed in and even in voice mail
  // mode. onDirectoryContactsUpdated compares it with the party shown and can replay it.
  reportedPartyInfo_ = reported;
  // A copy is needed because updateRemoteInfoFromPAB writes names and picture into the party it is
  // given.
  RemotePartyInfo c = reported;
  // The capability is set before the features are announced, and both happen before the voice mail
  // exit: there the shown party stays as it is, but the features follow the report.
  multimediaCapable_ = CallController::takesMultimedia(reported);
  notifyEnabledFeaturesChanged();
  if (controllerMode_ == ModeVoiceMail) return;
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "InSessionController::updateRemotePartyInfo current:  partyid:"
                << remotePartyInfo_.getToMultimediaURL() << " user info:" << remotePartyInfo_.getUserInfo()
                << " picture:" << remotePartyInfo_.getPictureUrl() << "  updated:  partyid:" << c.getToMultimediaURL()
                << " user info:" << c.getUserInfo() << " picture:" << c.getPictureUrl());
  // Nothing new was reported, so the handlers redraw and the address book is not searched.
  if (c == remotePartyInfo_) {
    statusChangedHandlers_.callHandlers(&ISessionStatusChangedHandler::onPartyInfoChanged);
    statusChangedHandlers_.callHandlers(&ISessionStatusChangedHandler::onUpdateStatusDisplay);
    return;
  }
  // Equal user info is enough; otherwise the callable addresses are compared with plus signs
  // evened out. This decides between replacing the party and merging into it.
  const bool sameParty =
      c.getUserInfo() == remotePartyInfo_.getUserInfo() ||
      VRQ::Data::CallLogger::equalAfterPlusSignReplace(
          FullSipAddress(remotePartyInfo_.getCallableURL(), remotePartyInfo_.getCallableURLProtocol()),
          FullSipAddress(reported.getCallableURL()));
  // A different or redirected party replaces the one shown. A converged session does not take this
  // branch: its reports are merged even when they name someone else.
  if ((!sameParty || c.isToRedirected()) && !converged_) {
    remotePartyInfo_ = c;
    if (remotePartyInfo_.isToRedirected()) remotePartyInfo_.setCallableURL(remotePartyInfo_.getToMultimediaURL());
    // The presence subscription was made for the former party's address, so it must not go on for
    // the new one.
    if (isActive()) unsubscribe();
    updateRemoteInfoFromPAB(remotePartyInfo_);
    updateIMState();
    statusChangedHandlers_.callHandlers(&ISessionStatusChangedHandler::onPartyInfoChanged);
    return;
  }
  // The address book is applied to the copy first, so its names and picture take part in the merge
  // and in the test for a change.
  updateRemoteInfoFromPAB(c);
  bool changed = remotePartyInfo_.merge(c);
  // With the local directory in use, the picture just looked up wins over whatever the merge kept,
  // even if it is empty, and this alone counts as a change.
  if (VRQ::Data::KeswinIni::instance().useLocalDirectory() && c.getPictureUrl() != remotePartyInfo_.getPictureUrl()) {
    remotePartyInfo_.setPictureUrl(c.getPictureUrl());
    changed = true;
  }
  if (changed) {
    updateIMState();
    statusChangedHandlers_.callHandlers(&ISessionStatusChangedHandler::onPartyInfoChanged);
  } else {
    statusChangedHandlers_.callHandlers(&ISessionStatusChangedHandler::onUpdateStatusDisplay);
  }
}

void InSessionController::convCallRemotePartyChanged(const RemotePartyInfo& party) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "InSessionController::convCallRemotePartyChanged() SipAddress="
                                      << party.getSipAddress() << " pictureUrl=" << party.getPictureUrl());
  updateRemotePartyInfo(party);
}

void InSessionController::updateRemoteInfoFromPAB(RemotePartyInfo& party) {
  const Directory& directory = Directory::instance();
  const VRQ::Data::KeswinIni& ini = VRQ::Data::KeswinIni::instance();
  Directory::ContactList found;
  bool byAssertedIdentity = false;
  // Once an asserted identity is used, the search ends with it: byAssertedIdentity blocks the
  // callable address further down. If no contact matches, the party gets at most the display name
  // sent along with that identity.
  if (ini.usePAssertedIdentity() && !party.getAssertedIdentityURL().empty()) {
    byAssertedIdentity = true;
    found = directory.getContactsUsingSipInfo(party.getAssertedIdentityURL(), party.isPAssertedIdentityUrlPhoneUser(),
                                              false);
    if (found.empty() && !party.getDisplayNameFromPAI().empty()) party.setNickname(party.getDisplayNameFromPAI());
  } else if (party.haveToMultimediaURL()) {
    found = directory.getContactsUsingSipInfo(VRQ::extractUserAtDomain(party.getToMultimediaURL(), true), false,
                                              false);
  }
  // The callable address is the second attempt, made when the multimedia address is absent or
  // matches nobody. A redirected party does not get this attempt and ends without a match.
  if (!byAssertedIdentity && found.empty()) {
    if (party.getCallableURL().empty()) {
      // A default contact stands for no match; onDirectoryContactsUpdated and buildContactData
      // test for exactly this value.
      matchedContact_ = Directory::Contact();
      return;
    }
    if (!party.isToRedirected())
      found = directory.getContactsUsingSipInfo(party.getCallableURL(), party.isPhoneUser(), false);
  }
  if (found.empty()) {
    matchedContact_ = Directory::Contact();
    return;
  }
  // With several matches the first one counts.
  matchedContact_ = found.front();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Found updatedRemotePartyInfo in contacts");
  // A picture from the network is kept unless it is empty or the local directory is in use, in
  // which case the contact's photo replaces it.
  if (party.getPictureUrl().empty() || ini.useLocalDirectory()) party.setPictureUrl(matchedContact_.photoURL);
  std::wstring name = matchedContact_.nickname;
  // Without a nickname the name is built from its parts: first name Ann and last name Lee give
  // "Ann Lee".
  if (name.empty()) name = matchedContact_.firstName + L" " + matchedContact_.lastName;
  party.setRawDisplayName(name, 0);
  party.setNickname(name);
}

void InSessionController::onDirectoryContactsUpdated() {
  const Directory& directory = Directory::instance();
  const RemotePartyInfo party = getRemotePartyInfo();
  Directory::ContactList found;
  // This search just detects a change; the match itself is renewed by updateRemoteInfoFromPAB. The
  // callable address is tried first, then the IM address.
  if (!party.getCallableURL().empty())
    found = directory.getContactsUsingSipInfo(party.getCallableURL(), party.isPhoneUser(), false);
  if (found.empty()) found = directory.getContactsUsingSipInfo(imUserAtDomain(party), party.isPhoneUser(), false);
  // Finding nobody is a change if a contact was matched before; otherwise the first contact found
  // is compared with the remembered one. Updates about other people stop here.
  const bool changed = found.empty() ? matchedContact_ != Directory::Contact() : found.front() != matchedContact_;
  if (!changed) return;
  // A report equal to the party shown would only redraw: the book's news
  // must reach the party itself.
  if (reportedPartyInfo_ == remotePartyInfo_ && controllerMode_ != ModeVoiceMail) {
    updateRemoteInfoFromPAB(remotePartyInfo_);
    updateIMState();
    statusChangedHandlers_.callHandlers(&ISessionStatusChangedHandler::onPartyInfoChanged);
    return;
  }
  // Replaying the raw report repeats the decision between replacing and merging, now with the new
  // address book.
  updateRemotePartyInfo(reportedPartyInfo_);
}

// Only the presence of contacts changed: nothing the session matched on.
void InSessionController::onDirectoryPresenceUpdated() {}

void InSessionController::onAddrBookChangeFailure() { VRQ_TRACE_FUNCTION(); }

// state and note are written just when the result is true, so callers must not read them after
// false. isContact may be null; if given, it is set whatever the result.
bool InSessionController::getRemotePartyPresence(int& state, std::wstring& note, bool* isContact) {
  const RemotePartyInfo party = getRemotePartyInfo();
  const std::wstring address = imUserAtDomain(party);
  const Directory::ContactList found = Directory::instance().getContactsUsingSipInfo(address, party.isPhoneUser(), false);
  if (isContact != nullptr) *isContact = !found.empty();
  // The session's own subscription is asked first. If it has no aggregated entry, the search goes
  // on through the contacts and the general subscriptions.
  if (getState() == PresenceReceived) {
    if (const VRQ::Data::SimplePresenceInfo* p = getPresence().getDevicePresence(VRQ::AggregatedDevice)) {
      state = p->presenceState;
      note = p->note;
      return true;
    }
  }
  bool fromContact = false;
  // Contacts are consulted just when the caller passed isContact. With a null pointer fromContact
  // stays false too, so a known contact may still lead to a presence request below.
  if (isContact != nullptr && *isContact) {
    for (const Directory::Contact& contact : found) {
      if (!contact.buddy) continue;
      state = contact.getSummaryPresState();
      note = contact.getSummaryPresNote();
      return true;
    }
    fromContact = true;  // a contact, but no buddy: the subscriptions know
  }
  // This query can start a subscription as a side effect. The Idle test keeps repeated calls from
  // asking again while one is under way.
  if (!fromContact && getState() == Idle && VRQ::Data::KeswinIni::instance().getOnDemandPresenceRequest())
    onRequestPresence();
  VRQ::Data::SimpleMultiPresenceInfo known;
  // The subscriptions keep an address as the service reported it, with its
  // scheme.
  const auto& subscriptions = VRQ::Data::PresenceSubscriptionManager::instance();
  if (subscriptions.getMultiPresence(address, known) ||
      subscriptions.getMultiPresence(party.getSipAddressForIM().getAddress(), known)) {
    if (const VRQ::Data::SimplePresenceInfo* p = known.getDevicePresence(VRQ::AggregatedDevice)) {
      state = p->presenceState;
      note = p->note;
      return true;
    }
  }
  return false;
}

void InSessionController::onRequestPresence() {
  // The multimedia address is preferred, with the callable address as fallback. The current party
  // is used, so a changed party must be unsubscribed first, as updateRemotePartyInfo does.
  const std::wstring& to = remotePartyInfo_.getToMultimediaURL();
  subscribe(to.empty() ? remotePartyInfo_.getCallableURL() : to);
}

void InSessionController::onPresenceChange(const VRQ::Net::ServicePackages::PresenceChange& change) {
  // The base class handles the change before the handlers are told, so a handler that asks for the
  // presence does so after that step.
  AdhocPresenceQuery::onPresenceChange(change);
  statusChangedHandlers_.callHandlers(&ISessionStatusChangedHandler::onPartyInfoChanged);
}

void InSessionController::onPresenceInfoLoss(const std::wstring& address) {
  AdhocPresenceQuery::onPresenceInfoLoss(address);
  statusChangedHandlers_.callHandlers(&ISessionStatusChangedHandler::onPartyInfoChanged);
}

void InSessionController::onSubscribeError(const VRQ::Net::ServicePackages::Subscription& subscription, int error) {
  AdhocPresenceQuery::onSubscribeError(subscription, error);
  boxes().messageBox(this, L"INSESSIONWINDOW_CANNOTSUBSCRIBE", L"MAINWINDOW_TITLE", 0, 0);
}

Directory::Contact InSessionController::buildContactData() {
  // A matched contact is returned as it stands; the rest builds a new one from what the network
  // reported.
  if (matchedContact_ != Directory::Contact()) return matchedContact_;
  const RemotePartyInfo party = getRemotePartyInfo();
  Directory::Contact contact;
  contact.nickname = party.getNormalizedDisplayName(false, false);
  contact.primaryContact = imUserAtDomain(party);
  contact.emailAddress = contact.primaryContact;
  const std::wstring sipUser = VRQ::extractUserAtDomain(party.getSipAddress(), true);
  // The SIP address is stored separately just when it differs from the IM address. It goes to the
  // field of the preferred phone type, or to the business number if that type has no field.
  if (sipUser != contact.primaryContact) {
    std::wstring* field = contactPhoneField(contact, contact.preferredPhoneType);
    if (field == nullptr) field = &contact.businessPhoneNumber;
    *field = sipUser;
  }
  const std::wstring name = contact.nickname;
  // The split is at the first blank: "Anna Maria Lee" gives "Anna" and "Maria Lee". Without a
  // blank the whole name becomes the first name and the last name stays empty.
  const std::size_t blank = name.find(L' ');
  contact.firstName = VRQ::trim(name.substr(0, blank));
  contact.lastName = blank == std::wstring::npos ? std::wstring() : VRQ::trim(name.substr(blank + 1));
  return contact;
}

void InSessionController::onContactPhotoClicked() {
  Directory::Contact contact = buildContactData();
  // An address with a phone context is announced with a warning and then shortened. The contact is
  // a copy, so matchedContact_ keeps its full address.
  if (contact.primaryContact.find(kPhoneContext) != std::wstring::npos) {
    // Whether the nickname is already in the directory decides just the title, edit or add.
    const bool exists = Directory::instance().contactExists(contact.nickname);
    boxes().messageBox(this, L"CALLLOGS_IMPORT_ADDRESS_WARNING",
                       exists ? L"ADDEDITCONTACT_EDITTITLE" : L"ADDEDITCONTACT_ADDTITLE", 0, 0);
    contact.primaryContact = VRQ::extractUserAtDomain(contact.primaryContact, false);
    // The mail address is tested separately because a contact from the address book may hold a
    // different one.
    if (contact.emailAddress.find(kPhoneContext) != std::wstring::npos)
      contact.emailAddress = VRQ::extractUserAtDomain(contact.emailAddress, false);
  }
  // Taken after the shortening, so it comes from the address the contact will carry.
  const std::wstring user = VRQ::extractUser(contact.primaryContact);
  if (std::wstring* field = contactPhoneField(contact, contact.preferredPhoneType)) {
    // A number the contact already has is not overwritten.
    if (field->empty()) *field = user;
  } else if (contact.preferredPhoneType != Directory::SipAddress) {
    VRQ_TRACE_ERROR("unhandled preferred phone type: " << contact.preferredPhoneType);
  }
  // The view gets a pointer to a local variable, which is valid just until this method returns.
  // kNoView means no view was created, and then there is nothing to show.
  const unsigned long view = boxes().createView(kAddEditContactWindow, &contact);
  if (view != BuddyListServices::kNoView) boxes().showView(view, UI::IManagedView::SHOW);
}

}  // namespace Controller
}  // namespace VRQ
