#include "Controller/IM/InstantMessageController.h"

#include <cwchar>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/IM/ChatServices.h"
#include "Controller/IM/IMServices.h"
#include "Controller/IM/SessionInterfaces.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "vrqdata/IMLog.h"
#include "vrqdata/ServicePackage.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Controller {

using Details = VRQ::Net::INewMessageListener::IMDetails;
using VRQ::Data::text;

InstantMessageController::InstantMessageController(ClientContext& context, IController* parent,
                                                   ISessionListener* session, const VRQ::Net::RemotePartyInfo& party)
    : imServices_(context.im()),
      buddyListServices_(context.buddyList()),
      chatServices_(context.chat()),
      parent_(parent), sessionListener_(session), remoteAddress_(party.getSipAddressForIM()) {
  VRQ_TRACE_FUNCTION();
  IMServices& services = imServices_;
  if (remoteAddress_.isValid()) createNewIMChatData(remoteAddress_, party.getNormalizedDisplayName(false, false));
  isComposingEnabled_ = (services.getEnabledFeatures() & VRQ::Data::ServicePackage::TypingIndication) != 0;
  if (!isComposingEnabled_) {
    onIsComposingSessionDestroyed();
  } else if (sessionListener_ != nullptr) {
    services.network().registerIMIsComposingListeners(this, sessionListener_->getRemotePartyInfo());
    isComposingClosed_ = false;
  }
  if (services.spellCheckInitialized()) spellCheckSession_ = services.startSpellCheckSession();
}

InstantMessageController::~InstantMessageController() {
  VRQ_TRACE_FUNCTION();
  for (IMResultHandler* handler : resultHandlers_) handler->setListener(nullptr);
  // Gone before its typing session said it ended: nothing may call it now.
  // Without the feature no session was ever asked for.
  if (isComposingEnabled_) imServices_.network().forgetIMIsComposingListener(this);
  delete chat_;
  if (spellCheckSession_ != 0) imServices_.stopSpellCheckSession(spellCheckSession_);
}

VRQ::Data::P2PLog* InstantMessageController::p2pLog() const { return dynamic_cast<VRQ::Data::P2PLog*>(chat_); }

void InstantMessageController::announce(const std::wstring& html, bool incoming) {
  newMessageHandlers_.callHandlers(&INewMessageHandler::onNewMessage, html, incoming);
}

void InstantMessageController::viewAttached() {
  VRQ_TRACE_FUNCTION();
  if (chat_ != nullptr) refreshMessagesInView();
}

void InstantMessageController::viewDetached() { VRQ_TRACE_FUNCTION(); }

void InstantMessageController::sendMessage() {
  VRQ_TRACE_FUNCTION();
  message_ += closeTag(std::wstring());
  if (normalizeEmoticonCodes(message_) != 0) return;
  if (message_.size() <= kMaxMessageLength) {
    sendMessageToNetwork();
    VRQ_ASSERT(view_);
    if (view_ != nullptr) view_->onMessageSent();
  } else {
    messageExceedsLimit();
  }
  clearMessage();
}

void InstantMessageController::sendMessageToNetwork() {
  VRQ_TRACE_FUNCTION();
  VRQ::Data::P2PLog* log = p2pLog();
  VRQ_ASSERT(log);
  if (log == nullptr || message_.empty()) return;
  IMServices& services = imServices_;
  const std::wstring& address = log->getRemoteAddress();
  if (services.pluginManagesContact(address)) {
    services.pluginSendIM(address, message_);
    announce(log->addMessage(false, message_, timestampsOn_), false);
    return;
  }
  services.network().sendIM(address, message_);
}

void InstantMessageController::messageExceedsLimit() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(chat_);
  if (chat_ == nullptr) return;
  announce(chat_->addErrorMessage(text(L"INSTANTMESSAGE_MSG2LONGERR_TITLE"), text(L"INSTANTMESSAGE_MSG2LONGERR_MSG"),
                                  timestampsOn_),
           false);
}

void InstantMessageController::clearMessage() {
  message_.clear();
  plainMessage_.clear();
  messageEmpty_ = true;
}

void InstantMessageController::onIM(VRQ::Net::InstantMessageHandler* newIM, const Details& details) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT_MSG(newIM, "Invalid IM handler");
  if (newIM == nullptr) return;
  IMServices& services = imServices_;
  switch (details.type) {
    case Details::Received:
      IMResultHandler::acceptReceived(imServices_, newIM);
      break;
    case Details::Sent:
      if (isComposingLive()) services.network().notifyIsComposingResetState(isComposingHandler_);
      [[fallthrough]];  // its result is awaited as well
    case Details::SentUnshown:
      resultHandlers_.push_back(IMResultHandler::await(imServices_, buddyListServices_, newIM, details, false, this));
      break;
    default:
      VRQ_TRACE_ERROR("Unknown IMDetails::type " << details.type);
      return;
  }
  onIMPartyChanged(details.remoteParty);
  if (details.type == Details::SentUnshown) return;
  const bool incoming = details.type == Details::Received;
  if (!activeIM_) onIMActivated(details.remoteParty, incoming);
  VRQ::Data::P2PLog* log = p2pLog();
  VRQ_ASSERT(log);
  if (log == nullptr) return;
  const std::wstring html = log->addMessage(incoming, details.message, timestampsOn_);
  if (details.type == Details::Sent) lastOutgoingText_ = details.message;
  newUnmodifiedMessageHandlers_.callHandlers(&INewUnmodifiedMessageHandler::onNewUnmodifiedMessage, details.message);
  announce(html, incoming);
  if (incoming && services.soundAlertOn()) services.playIncomingIMSound();
}

void InstantMessageController::onReceivedExternalIM(VRQ::Net::InstantMessageHandler*,
                                                    const VRQ::Data::Directory::Contact& sender, std::wstring message) {
  VRQ_TRACE_FUNCTION();
  if (!activeIM_) {
    const std::wstring& address = sender.primaryContact;
    VRQ::Net::RemotePartyInfo party;
    party.setUserInfo(VRQ::FullSipAddress(address).getAddress(), 0);
    party.setRawDisplayName(party.getUserName(false));
    onIMActivated(party, true);
  }
  VRQ::Data::P2PLog* log = p2pLog();
  VRQ_ASSERT(log);
  if (log == nullptr) return;
  announce(log->addMessage(true, message, timestampsOn_), true);
  IMServices& services = imServices_;
  if (services.soundAlertOn()) services.playIncomingIMSound();
}

void InstantMessageController::onBroadcastIM(VRQ::Net::InstantMessageHandler* newIM, const Details& details) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT_MSG(newIM, "Invalid IM handler");
  if (newIM == nullptr) return;
  resultHandlers_.push_back(IMResultHandler::await(imServices_, buddyListServices_, newIM, details, false, this));
}

void InstantMessageController::onIMActivated(const VRQ::Net::RemotePartyInfo& party, bool incoming) {
  VRQ_TRACE_FUNCTION();
  if (!activeIM_) {
    activeIM_ = true;
    const VRQ::FullSipAddress address = party.getSipAddressForIM();
    if (!(address == remoteAddress_)) {
      createNewIMChatData(address, party.getNormalizedDisplayName(false, false));
      remoteAddress_ = address;
      refreshMessagesInView();
    }
  }
  imEventHandlers_.callHandlers(&IIMEventHandler::onNewIMSession, incoming);
}

void InstantMessageController::onMessageResult(IMResultHandler* handler,
                                               const VRQ::Net::IIMEventListener::IMResult& result) {
  VRQ_TRACE_FUNCTION();
  imEventHandlers_.callHandlers(&IIMEventHandler::onIMSessionDone, result);
  resultHandlers_.remove(handler);
  std::wstring title;
  std::wstring message;
  // One table for the conversation's line and the result handler's box.
  if (!IMResultHandler::describeFailure(result, handler->getDetails().remoteParty.getUserName(false), title, message))
    return;
  VRQ_ASSERT(chat_);
  if (chat_ == nullptr) return;
  announce(chat_->addErrorMessage(title, message, timestampsOn_), false);
}

void InstantMessageController::onIMPartyChanged(const VRQ::Net::RemotePartyInfo& updated) {
  VRQ_TRACE(DbgMsg::EntryId, "updatedPartyInfo:" << updated.getNormalizedDisplayName(false, false));
  if (sessionListener_ == nullptr) return;
  INewCallListener* call = sessionListener_->getNewCallListener();
  if (call != nullptr && call->isCallAlive()) return;
  INewCollabHandler* collab = sessionListener_->getNewCollabHandler();
  if (collab != nullptr && collab->isCollabAlive()) return;
  VRQ::Net::RemotePartyInfo current = sessionListener_->getRemotePartyInfo();
  bool changed = false;
  if (updated.getPartyId().isToValid() && updated.getPartyId() != current.getPartyId()) {
    // Another open session with that identity owns it: this conversation
    // must not take it over.
    const void* owner = imServices_.firstMatchingSession(updated);
    if (owner != nullptr && owner != dynamic_cast<const void*>(sessionListener_)) return;
    current.setPartyId(updated.getPartyId());
    changed = true;
  }
  if (!updated.getPictureUrl().empty() && updated.getPictureUrl() != current.getPictureUrl()) {
    current.setPictureUrl(updated.getPictureUrl());
    changed = true;
  }
  if (!updated.getRawDisplayName().empty() && updated.getRawDisplayName() != current.getRawDisplayName()) {
    current.setRawDisplayName(updated.getRawDisplayName(), updated.getRawDisplayNameProtocol());
    changed = true;
  }
  if (changed) {
    partyChangeFromIM_ = true;
    sessionListener_->updateRemotePartyInfo(current);
    partyChangeFromIM_ = false;
  }
  if (isComposingLive()) imServices_.network().notifyIsComposingPartyChange(isComposingHandler_, current);
}

void InstantMessageController::onPartyInfoChanged(bool deactivate) {
  VRQ_TRACE_FUNCTION();
  if (sessionListener_ == nullptr) return;
  const VRQ::Net::RemotePartyInfo party = sessionListener_->getRemotePartyInfo();
  const VRQ::FullSipAddress address = party.getSipAddressForIM();
  VRQ::Data::P2PLog* log = p2pLog();
  const std::wstring oldAddress = log != nullptr ? log->getRemoteAddress() : std::wstring();
  if (oldAddress == address.getAddress()) return;
  if (deactivate) {
    if (log != nullptr) log->serialize();
    activeIM_ = false;
    return;
  }
  changeLog(party, partyChangeFromIM_);
  remoteAddress_ = address;
  if (isComposingLive()) imServices_.network().notifyIsComposingPartyChange(isComposingHandler_, party);
  notifyEnabledFeaturesChanged();
}

std::uint32_t InstantMessageController::getEnabledFeatures() { return imServices_.getEnabledFeatures(); }

void InstantMessageController::notifyEnabledFeaturesChanged() {
  featureListeners_.callHandlers(&IEnabledFeaturesChangedListener::onEnabledFeaturesChanged);
}

// ---- Is-composing ----

void InstantMessageController::onIsComposingSessionCreated(VRQ::Net::IMIsComposingHandler* handler) {
  VRQ_TRACE_FUNCTION();
  isComposingHandler_ = handler;
}

void InstantMessageController::onFailedToCreateIMIsComposingSession() { onIsComposingSessionDestroyed(); }

void InstantMessageController::onIsComposingSessionDestroyed() {
  VRQ_TRACE_FUNCTION();
  isComposingHandler_ = nullptr;
  isComposingClosed_ = true;
  if (closeRequested_) {
    closeRequested_ = false;
    isComposingUnregistered_ = false;
    imEventHandlers_.callHandlers(&IIMEventHandler::onCanCloseIMSession);
  }
}

void InstantMessageController::onIsComposingStatusChange(const IsComposingStatusInfo& status) {
  if (!isComposingEnabled_ || view_ == nullptr) return;
  const int composing = status.status == Active ? 1 : 0;
  view_->onIsComposingChange(composing);
}

void InstantMessageController::notifyTyping() {
  const int previous = isComposingStatus_;
  isComposingStatus_ = Active;
  // The first key after a pause is reported at once, not at the next pace;
  // the keys after it wait for the library, which paces the updates.
  if (previous == Idle && !typingReportedEarly_) {
    sendIsComposingStatus();
    typingReportedEarly_ = true;
  }
}

void InstantMessageController::onIsComposingReadyForStatusUpdate() {
  sendIsComposingStatus();
  typingReportedEarly_ = false;
}

void InstantMessageController::sendIsComposingStatus() {
  if (isComposingLive()) imServices_.network().notifyIsComposing(isComposingHandler_, isComposingStatus_);
  isComposingStatus_ = Idle;
}

void InstantMessageController::close(bool notifyWhenClosable) {
  VRQ_TRACE_FUNCTION();
  if (isComposingEnabled_ && (isComposingHandler_ != nullptr || !isComposingClosed_)) {
    if (!isComposingUnregistered_) {
      imServices_.network().unRegisterIMIsComposingListeners(this, isComposingHandler_);
      isComposingUnregistered_ = true;
    }
    if (notifyWhenClosable) closeRequested_ = true;
    return;
  }
  onIsComposingSessionDestroyed();
}

// ---- What the session and the view ask ----

bool InstantMessageController::toggleTimestamp() {
  timestampsOn_ = !timestampsOn_;
  imEventHandlers_.callHandlers(&IIMEventHandler::onTimeStampChange, timestampsOn_);
  return timestampsOn_;
}

bool InstantMessageController::getDisplayName(std::wstring& name) {
  if (sessionListener_ == nullptr) return false;
  name = sessionListener_->getRemotePartyInfo().getNormalizedDisplayName(true, false);
  return !name.empty();
}

void InstantMessageController::onLinkClicked(std::wstring url) {
  VRQ_TRACE(DbgMsg::EntryId, "url=" << urlWithoutCredentials(url));
  std::wstring lower = url;
  lowercase(lower);
  auto startsWith = [&lower](const wchar_t* prefix) { return lower.compare(0, std::wcslen(prefix), prefix) == 0; };
  IMServices& services = imServices_;
  if (startsWith(L"ftp://")) {
    services.displayFTP(url.substr(6));
  } else if (startsWith(L"mailto:")) {
    services.sendEmail(url.substr(7));
  } else if (startsWith(L"sip:") || startsWith(L"sips:")) {
    const std::wstring target = url.substr(startsWith(L"sip:") ? 4 : 5);
    buddyListServices_.makePhoneCall(target, this, VRQ::Net::MlppResourcePriority(-1), 0);
  } else if (startsWith(L"cmd://")) {
    handleCmd(url.substr(6));
  } else {
    // Only web links get this far to a browser; anything else (local files,
    // scripts, other programs' handlers) is refused and logged there.
    services.displayURL(url);
  }
}

void InstantMessageController::handleCmd(const std::wstring& command) {
  if (command == L"showFullHistory") {
    showFullHistory();
    return;
  }
  VRQ_TRACE_ERROR("Unknown cmd:// string " << command);
}

}  // namespace Controller
}  // namespace VRQ
