#include "ClientAPI/IAppCaller2.h"
#include "Misc/Runtime.h"

#include "ClientAPI/AppCaller2Impl.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "VRQSoap/AfterResponse.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/MWIManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SecureWString.h"
#include "vrqnetwork/IAppCaller.h"
#include "vrqnetwork/INetwork2.h"

namespace VRQ {
namespace ClientAPI {

using namespace VRQClientAPI;

IAppCaller2& IAppCaller2::instance() {
  return VRQ::Misc::Runtime::current().object<IAppCaller2>([] { return new IAppCaller2; });
}

IAppCaller2::IAppCaller2() : impl_(nullptr) {
  VRQ_TRACE_FUNCTION();
  // The program's managers, in the struct's order.
  impl_ = new AppCaller2Impl(AppCallerManagers{Controller::ClientData::ofRun(), Data::ASUManager::instance(),
                                               Data::UserStatusManager::instance(),
                                               Data::PresenceSubscriptionManager::instance(), INetwork2::instance(),
                                               Net::Media::ZvVideo::TessalyVideoConfigurator::instance()});
}

IAppCaller2::~IAppCaller2() {
  VRQ_TRACE_FUNCTION();
  if (impl_ != nullptr) delete impl_;
  impl_ = nullptr;
}

void IAppCaller2::threadSwap(const Functor& functor) {
  VRQ_TRACE_FUNCTION();
  // From a request, once its response has gone: the UI thread, woken by the
  // queue, would otherwise take a processor from the answer.
  VRQSoap::afterResponse([functor] { Net::IAppCaller::instance().queueArbitraryAction(functor); });
}

void IAppCaller2::setEventDispatchIF(IEventDispatchIF* dispatch) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::setEventDispatchIF, dispatch));
}

void IAppCaller2::detachEventDispatchNow() {
  VRQ_TRACE_FUNCTION();
  impl_->setEventDispatchIF(nullptr);
}

void IAppCaller2::login(bool autoSignInOverride) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE_TYPED(DbgMsg::AdvUserLogId, DbgMsg::LogLineType::LLT_Level1(), "API INITIATED LOGIN");
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::loginImpl, autoSignInOverride));
}

void IAppCaller2::getLoginStatus() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::getLoginStatusImpl));
}

void IAppCaller2::logout() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE_TYPED(DbgMsg::AdvUserLogId, DbgMsg::LogLineType::LLT_Level1(), "API INITIATED LOGOUT");
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::logoutImpl));
}

void IAppCaller2::retrieveServicePackage() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::retrieveServicePackageImpl));
}

void IAppCaller2::retrieveUserInfo() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::retrieveUserInfoImpl));
}

void IAppCaller2::exitProcess() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::exitProcessImpl));
}

void IAppCaller2::setMainAppWindow(const API__WindowWrapper& appWindow) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::setMainAppWindow, appWindow));
}

void IAppCaller2::setPassword(std::wstring password) {
  // No trace: the password is never written anywhere. The queued functor
  // keeps its own copy; this one goes now.
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::setPasswordImpl, password));
  wipeString(password);
}

void IAppCaller2::retrieveASUState() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::retrieveASUStateImpl));
}

void IAppCaller2::checkForASUUpdate() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::checkForASUUpdateImpl));
}

void IAppCaller2::downloadASUUpdate(bool confirmed, bool stopChecking) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::downloadASUUpdateImpl, confirmed, stopChecking));
}

void IAppCaller2::showMainWindow(bool show) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::showMainWindowImpl, show));
}

void IAppCaller2::displayPrefsWindow() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::displayPrefsWindowImpl));
}

void IAppCaller2::displayAbout() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::displayAboutImpl));
}

void IAppCaller2::displayNewNotes() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::displayNewNotesImpl));
}

void IAppCaller2::displayManageNotes() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::displayManageNotesImpl));
}

void IAppCaller2::displayIncomingCalls() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::displayIncomingCallsImpl));
}

void IAppCaller2::displayOutgoingCalls() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::displayOutgoingCallsImpl));
}

void IAppCaller2::displayMyFriends() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::displayMyFriendsImpl));
}

void IAppCaller2::displayEditGroups() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::displayEditGroupsImpl));
}

void IAppCaller2::displayPresenceWatchers() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::displayPresenceWatchersImpl));
}

void IAppCaller2::displayCallPickupWindow() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::displayCallPickupWindowImpl));
}

void IAppCaller2::displayMissedCalls() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::displayMissedCallsImpl));
}

void IAppCaller2::displayPortivo(std::wstring browser) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::displayPortivoImpl, browser));
}

void IAppCaller2::displayHelp() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::displayHelpImpl));
}

void IAppCaller2::displayRoutes(std::wstring browser) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::displayRoutesImpl, browser));
}

void IAppCaller2::retrieveUserPrefs() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::retrieveUserPrefsImpl));
}

void IAppCaller2::retrievePresencePrefs() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::retrievePresencePrefsImpl));
}

void IAppCaller2::setUsername(std::wstring username) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::setUsernameImpl, username));
}

void IAppCaller2::setAutoSignIn(bool rememberPassword, bool autoSignIn) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::setAutoSignInImpl, rememberPassword, autoSignIn));
}

void IAppCaller2::retrieveConnectionPrefs() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::retrieveConnectionPrefsImpl));
}

void IAppCaller2::setConnectionSpeed(API__ConnectionSpeed connectionSpeed) {
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::setConnectionSpeedImpl, connectionSpeed));
  // Its entry line comes after the hand-off's, as it always has.
  VRQ_TRACE_FUNCTION();
}

void IAppCaller2::setSelectedCodecs(std::wstring selectedCodecs) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::setSelectedCodecsImpl, selectedCodecs));
}

void IAppCaller2::setPacketTime(API__PacketTime packetTime) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::setPacketTimeImpl, packetTime));
}

void IAppCaller2::retrievek700xPrefs() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::retrievek700xPrefsImpl));
}

void IAppCaller2::setUseTelephone(bool useTelephone) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::setUseTelephoneImpl, useTelephone));
}

void IAppCaller2::retrieveVideoPrefs() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::retrieveVideoPrefsImpl));
}

void IAppCaller2::setVideoPrefs(API__VideoConfig videoConfig, bool receiveOnly, bool autoTransmit) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::setVideoPrefsImpl, videoConfig, receiveOnly, autoTransmit));
}

void IAppCaller2::retrieveNetworkPrefs() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::retrieveNetworkPrefsImpl));
}

void IAppCaller2::setNetworkPrefs(std::wstring proxyAddress, long proxyPort, std::wstring domain,
                                  long firewallPingInterval) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::setNetworkPrefsImpl, proxyAddress, proxyPort, domain, firewallPingInterval));
}

void IAppCaller2::retrieveMSOfficePrefs() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::retrieveMSOfficePrefsImpl));
}

void IAppCaller2::setMSOfficePrefs(bool smartTagsEnabled, bool outlookPluginEnabled, bool directoryIsHide,
                                   bool autoLaunchEnabled) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::setMSOfficePrefsImpl, smartTagsEnabled, outlookPluginEnabled, directoryIsHide, autoLaunchEnabled));
}

void IAppCaller2::retrieveVoiceMailPrefs() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::retrieveVoiceMailPrefsImpl));
}

void IAppCaller2::setDuolineMode(bool setConverged) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::setDuolineModeImpl, setConverged));
}

void IAppCaller2::setTelvoxMode(API__TelvoxMode mode) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::setTelvoxModeImpl, mode));
}

void IAppCaller2::retrieveConvergence() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::retrieveConvergenceImpl));
}

void IAppCaller2::retrieveTelvoxMode() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::retrieveTelvoxModeImpl));
}

void IAppCaller2::retrieveTelvoxModesAvailable() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::retrieveTelvoxModesAvailableImpl));
}

void IAppCaller2::retrieveLocationList() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::retrieveLocationListImpl));
}

void IAppCaller2::getActiveLocation() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::getActiveLocationImpl));
}

void IAppCaller2::setActiveLocation(unsigned long activeLocationId) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::setActiveLocationImpl, activeLocationId));
}

void IAppCaller2::requestPresenceReports() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::requestPresenceReportsImpl));
}

void IAppCaller2::getDndStatus() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::getDndStatusImpl));
}

void IAppCaller2::setDoNotDisturb(bool dnd) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::setDoNotDisturbImpl, dnd));
}

void IAppCaller2::getMwiStatus() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::getMwiStatusImpl));
}

void IAppCaller2::setPresence(API__PresenceStatusInfo presenceInfo, API__Contact contact) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::setPresenceImpl, presenceInfo, contact));
}

void IAppCaller2::retrievePresenceSubscriptionList() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::retrievePresenceSubscriptionListImpl));
}

void IAppCaller2::modifyPresenceSubscriptionList(const std::list<std::wstring>& sipAddresses) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::modifyPresenceSubscriptionListImpl, sipAddresses));
}

void IAppCaller2::enableFriendsPresenceSubscription(bool enabled) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::enableFriendsPresenceSubscriptionImpl, enabled));
}

void IAppCaller2::retrieveAddressBook() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::retrieveAddressBookImpl));
}

void IAppCaller2::searchGlobalAddressBook(const API__FieldFilter& fieldFilter) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::searchGlobalAddressBookImpl, fieldFilter));
}

void IAppCaller2::sendContactChanges(const std::list<Data::Directory::Contact>& added,
                                     const std::list<std::wstring>& removed,
                                     const std::list<std::pair<std::wstring, Data::Directory::Contact>>& modified) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::sendContactChanges, added, removed, modified));
}

void IAppCaller2::sendGroupChanges(const std::list<std::wstring>& added, const std::list<std::wstring>& removed,
                                   const std::list<std::pair<std::wstring, std::wstring>>& renamed) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::sendGroupChanges, added, removed, renamed));
}

void IAppCaller2::retrieveCallLogs() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::retrieveCallLogsImpl));
}

void IAppCaller2::retrieveMostRecentLists(int maxListEntries) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::retrieveMostRecentListsImpl, maxListEntries));
}

void IAppCaller2::newCall(const API__NewCallParams& newCallParams, bool pellinetActive) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::newCallImpl, newCallParams, pellinetActive));
}

void IAppCaller2::answer(const API__DialogId& dialogId, bool video, std::wstring customHeader) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::answerImpl, dialogId, video, customHeader));
}

void IAppCaller2::activateIM(std::wstring contact) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::activateIMImpl, contact));
}

void IAppCaller2::activateCollabSession(std::wstring contact, API__CollabType type) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::activateCollabSession, contact, type));
}

void IAppCaller2::enableSessionWindow(bool forCall, bool forIM, bool forCollab) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::enableSessionWindowImpl, forCall, forIM, forCollab));
}

void IAppCaller2::setPluginState(bool state) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::setPluginStateImpl, state));
}

void IAppCaller2::registerIMPlugin(std::wstring networkLabel, std::wstring networkId) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::registerIMPluginImpl, networkLabel, networkId));
}

void IAppCaller2::receivedIM(API__Contact from, std::wstring message) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::receivedIMImpl, from, message));
}

void IAppCaller2::clickToCall(const std::wstring& contact) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::clickToCall, contact));
}

void IAppCaller2::retrieveParkedCallWithID(const std::wstring& callID) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::retrieveParkedCallWithIDImpl, callID));
}

void IAppCaller2::retrieveMeetMeInfo() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::retrieveMeetMeInfoImpl));
}

void IAppCaller2::hostMeetmeConference() {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::hostMeetmeConferenceImpl));
}
}  // namespace ClientAPI
}  // namespace VRQ
