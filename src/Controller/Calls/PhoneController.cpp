#include "Controller/Calls/PhoneController.h"

#include "Controller/Calls/MakeSessionController.h"
#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/Calls/MakeSessionUtils.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/MWIManager.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/VoiceMailPrefs.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqnetwork/NewCallParams.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Controller {

namespace {

constexpr int kDuolineMode = 1;

}  // namespace

PhoneController::PhoneController(const ClientData& data, ClientContext& context)
    : makeSessionServices_(context.makeSession()),
      buddyListServices_(context.buddyList()),
      sessionStarts_(makeSessionServices_),
      data_(data) {}
PhoneController::~PhoneController() = default;

void PhoneController::viewAttached() {
  data_.prefs.getUserPrefs().quickDialEventHandlers_.add(this);
  data_.sessionLog.logChangedEventHandlers_.add(this);
  data_.sessionLog.recentsChangedEventHandlers_.add(this);
  data_.mwi.mwiHandlers_.add(this);
  onMWI(data_.mwi.isMessageWaiting());
}

void PhoneController::viewDetached() {
  data_.sessionLog.logChangedEventHandlers_.remove(this);
  data_.sessionLog.recentsChangedEventHandlers_.remove(this);
  data_.mwi.mwiHandlers_.remove(this);
  data_.prefs.getUserPrefs().quickDialEventHandlers_.remove(this);
}

int PhoneController::explain(int result) {
  if (result == MakeSessionUtils::NotConnected) makeSessionServices_.showNotConnectedBox();
  if (result == MakeSessionUtils::InvalidAddress) makeSessionServices_.showInvalidAddressBox();
  return result;
}

int PhoneController::makePhoneCall(const std::wstring& address, const std::wstring& subject, bool video,
                                   const Net::MlppResourcePriority& priority) {
  std::wstring number;
  switch (MakeSessionUtils::findContactNo(address, number)) {
    case MakeSessionUtils::ContactNotConnected: return explain(MakeSessionUtils::NotConnected);
    case MakeSessionUtils::ContactNotCallable: return explain(MakeSessionUtils::InvalidAddress);
    case MakeSessionUtils::ContactCallable: break;
    default: return MakeSessionUtils::InvalidAddress;
  }
  return sessionStarts_.makePhoneCall(FullSipAddress(number), subject, video, true, std::wstring(), this, priority,
                                      false, false);
}

int PhoneController::makePhoneCall(const std::wstring& address) {
  return explain(sessionStarts_.makePhoneCall(FullSipAddress(address), std::wstring(), false, true, std::wstring(),
                                              this, Net::MlppResourcePriority(-1), false, false));
}

int PhoneController::makeInstantMessage(const std::wstring& address) {
  return explain(sessionStarts_.makeInstantMessage(FullSipAddress(address)));
}

void PhoneController::shareWhiteBoard(const std::wstring& address) { explain(sessionStarts_.shareWhiteBoard(address)); }
void PhoneController::sendWebPage(const std::wstring& address) { explain(sessionStarts_.sendWebPage(address)); }
void PhoneController::transferClipboard(const std::wstring& address) {
  explain(sessionStarts_.transferClipboard(address));
}
void PhoneController::transferFile(const std::wstring& address) { explain(sessionStarts_.transferFile(address)); }
void PhoneController::shareApp(const std::wstring& address) { explain(sessionStarts_.shareApp(address)); }

void PhoneController::callVoiceMail() {
  if (!makeSessionServices_.verifyConnection()) return;
  const std::vector<Data::NetworkConfig> proxies = data_.prefs.getNetworkPrefs().getProxies();
  const std::size_t active = static_cast<std::size_t>(data_.prefs.getNetworkPrefs().getActiveProxy());
  const std::wstring domain = active < proxies.size() ? proxies[active].domain : std::wstring();
  Net::NewCallParams params;
  params.target = data_.prefs.getVoiceMailPrefs().getPhoneNumber() + L"@" + domain;
  params.voiceMail = true;
  params.video = false;
  params.quality = data_.prefs.getConnectionPrefs().getConnectionSpeed() == Data::ConnectionSpeed::High ? 0 : 1;
  params.callerIdBlocked = false;
  params.deskPhoneActive = makeSessionServices_.deskPhoneActive();
  // The paired desk phone has its own voice-mail key.
  if (makeSessionServices_.telvoxMode() == kDuolineMode) return;
  makeSessionServices_.newCall(params);
}

void PhoneController::requestUpdate() { updateMissedCalls(); }

bool PhoneController::isMissedCall(const Entry& entry) {
  return entry.isMissedCall && entry.startTime > 0 && entry.endTime == 0;
}

void PhoneController::updateMissedCalls() {
  missedCalls_.clear();
  for (auto it = data_.sessionLog.getIncomingCallBegin(); it != data_.sessionLog.getIncomingCallEnd(); ++it)
    if (isMissedCall(it->second)) missedCalls_.push_back(it->second);
  // list::sort is stable: equal start times stay in log order.
  missedCalls_.sort([](const Entry& a, const Entry& b) { return a.startTime > b.startTime; });
  missedCallsHandlers_.callHandlers(&IMissedCallsUpdatedHandler::onMissedCallsUpdated);
}

PhoneController::MissedCalls::iterator PhoneController::findMissedCall(int id) {
  for (auto it = missedCalls_.begin(); it != missedCalls_.end(); ++it)
    if (it->getID() == id) return it;
  return missedCalls_.end();
}

std::deque<Data::CallLogger::MostRecentEntry> PhoneController::getRecentCallees() const {
  return data_.sessionLog.getRecentCallees(kRecentCallees);
}

std::vector<std::wstring> PhoneController::getSubjects() const { return MakeSessionUtils::getSubjects(); }

CommandNode PhoneController::getPossibleCommands(std::vector<QuickDial>::const_iterator first,
                                                 std::vector<QuickDial>::const_iterator last, int menuKind) {
  CommandNode root;
  ActionType menuAction = CallNumber;
  if (menuKind == InstantMessageMenu) menuAction = InstantMessage;
  if (menuKind == SendFileMenu) menuAction = SendFile;
  for (auto it = first; it != last; ++it) {
    const ActionType action = menuAction == CallNumber && !it->dtmf.empty() ? JoinMeetMe : menuAction;
    Command command(0, it->name, makeFunctor(this, &PhoneController::performAction, static_cast<int>(action), *it));
    root.addChild(CommandNode(command));
  }
  return root;
}

void PhoneController::performAction(int action, QuickDial entry) {
  switch (action) {
    case CallNumber: makePhoneCall(entry.number); break;
    case JoinMeetMe: {
      MakeSessionController meetMe(data_, makeSessionServices_, buddyListServices_, nullptr);
      meetMe.joinMeetmeCall(entry.number, entry.dtmf);
      break;
    }
    case InstantMessage: makeInstantMessage(entry.number); break;
    case SendFile: transferFile(entry.number); break;
    default: VRQ_TRACE_ERROR("Invalid action type."); break;
  }
}

void PhoneController::recheck(const Entry& entry) {
  const bool listed = findMissedCall(entry.getID()) != missedCalls_.end();
  if (listed != isMissedCall(entry)) updateMissedCalls();
}

void PhoneController::onLogChanged() { updateMissedCalls(); }

void PhoneController::onNewCallLogEntry(const Entry& entry) {
  if (isMissedCall(entry)) updateMissedCalls();
}

void PhoneController::onSetEndTime(const Entry& entry) { recheck(entry); }
void PhoneController::onSetCallAnswered(const Entry& entry) { recheck(entry); }

void PhoneController::onSetCallDisplayName(const Entry& entry) {
  auto found = findMissedCall(entry.getID());
  if (found != missedCalls_.end()) found->displayName = entry.displayName;
}

void PhoneController::onDeleteCallLogEntry(int id, bool isIncoming) {
  if (isIncoming && findMissedCall(id) != missedCalls_.end()) updateMissedCalls();
}

void PhoneController::onRecentCallsChanged() {
  recentPhoneListHandlers_.callHandlers(&IRecentPhoneListUpdatedHandler::onRecentPhoneListUpdated);
}

void PhoneController::onMWI(bool messageWaiting) { mwiHandlers_.callHandlers(&Net::IMWIHandler::onMWI, messageWaiting); }

void PhoneController::onQuickDialContactChange() {
  quickDialHandlers_.callHandlers(&IQuickDialContactEventHandler::onQuickDialChange);
}

}  // namespace Controller
}  // namespace VRQ
