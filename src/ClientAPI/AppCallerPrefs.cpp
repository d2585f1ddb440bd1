// The connection, voice-mail, desk-phone, Office and presence preferences. A set
// operation's answer is the group's change notification, as it answers a
// change made in the preferences window; a set that changes nothing is
// answered with the same event (setAnswered).
#include "ClientAPI/ApiReports.h"
#include "ClientAPI/AppCaller2Impl.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/MSOfficePrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/k700xPrefs.h"

namespace VRQ {
namespace ClientAPI {

void AppCaller2Impl::retrieveConnectionPrefsImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "API initiated ConnectionPrefs retrieval");
  reportConnectionPrefs(dispatch_, managers_.data.prefs.getConnectionPrefs());
}

void AppCaller2Impl::setConnectionSpeedImpl(VRQClientAPI::API__ConnectionSpeed connectionSpeed) {
  VRQ_TRACE_FUNCTION();
  const int speed = static_cast<int>(connectionSpeed);
  VRQ_TRACE(DbgMsg::AdvUserLogId, "ConnectionPrefs changes from API: connectionSpeed=" << speed);
  // Unchecked: the event that follows shows what the group kept.
  Data::ConnectionPrefs& connection = managers_.data.prefs.getConnectionPrefs();
  setAnswered(connection, dispatch_, reportConnectionPrefs,
              [&] { connection.setConnectionSpeed(static_cast<Data::ConnectionSpeed::Enum>(speed)); });
}

void AppCaller2Impl::setSelectedCodecsImpl(std::wstring selectedCodecs) {
  VRQ_TRACE_FUNCTION();
  const std::string codecs = toUtf8(selectedCodecs);
  VRQ_TRACE(DbgMsg::AdvUserLogId, "ConnectionPrefs changes from API: selectedCodecs=" << codecs);
  Data::ConnectionPrefs& connection = managers_.data.prefs.getConnectionPrefs();
  setAnswered(connection, dispatch_, reportConnectionPrefs, [&] { connection.setSelectedCodecs(codecs); });
}

void AppCaller2Impl::setPacketTimeImpl(VRQClientAPI::API__PacketTime packetTime) {
  VRQ_TRACE_FUNCTION();
  const int time = static_cast<int>(packetTime);
  VRQ_TRACE(DbgMsg::AdvUserLogId, "ConnectionPrefs changes from API: packetTime=" << time);
  Data::ConnectionPrefs& connection = managers_.data.prefs.getConnectionPrefs();
  setAnswered(connection, dispatch_, reportConnectionPrefs, [&] { connection.setPacketTime(time); });
}

void AppCaller2Impl::retrieveVoiceMailPrefsImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "API initiated VoiceMailPrefs retrieval");
  reportVoiceMailPrefs(dispatch_, managers_.data.prefs.getVoiceMailPrefs());
}

void AppCaller2Impl::retrievek700xPrefsImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "API initiated k700xPrefs retrieval");
  reportk700xPrefs(dispatch_, managers_.data.prefs.getk700xPrefs());
}

void AppCaller2Impl::setUseTelephoneImpl(bool useTelephone) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "k700xPrefs changes from API: useTelephone=" << (useTelephone ? 1 : 0));
  Data::k700xPrefs& phone = managers_.data.prefs.getk700xPrefs();
  setAnswered(phone, dispatch_, reportk700xPrefs, [&] { phone.setUsePhone(useTelephone); });
}

void AppCaller2Impl::retrieveMSOfficePrefsImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "API initiated MSOfficePrefs retrieval");
  reportMSOfficePrefs(dispatch_, managers_.data.prefs.getMSOfficePrefs());
}

// The one change without a log line of its own.
void AppCaller2Impl::setMSOfficePrefsImpl(bool smartTagsEnabled, bool outlookPluginEnabled, bool directoryIsHide,
                                          bool autoLaunchEnabled) {
  VRQ_TRACE_FUNCTION();
  Data::MSOfficePrefs& office = managers_.data.prefs.getMSOfficePrefs();
  setAnswered(office, dispatch_, reportMSOfficePrefs, [&] {
    office.setMSOfficePrefsValues(smartTagsEnabled, outlookPluginEnabled, directoryIsHide, autoLaunchEnabled);
  });
}

void AppCaller2Impl::retrievePresencePrefsImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "API initiated PresencePrefs retrieval ");
  reportPresencePrefs(dispatch_, managers_.data.prefs.getPresencePrefs());
}

void AppCaller2Impl::onConnectionPrefsChanged() {
  reportConnectionPrefs(dispatch_, managers_.data.prefs.getConnectionPrefs());
}

void AppCaller2Impl::onVoiceMailPrefsChanged() {
  reportVoiceMailPrefs(dispatch_, managers_.data.prefs.getVoiceMailPrefs());
}

void AppCaller2Impl::onk700xPrefsChanged() { reportk700xPrefs(dispatch_, managers_.data.prefs.getk700xPrefs()); }

void AppCaller2Impl::onPresencePrefsChanged() {
  reportPresencePrefs(dispatch_, managers_.data.prefs.getPresencePrefs());
}

void AppCaller2Impl::onMSOfficePrefsChanged() {
  reportMSOfficePrefs(dispatch_, managers_.data.prefs.getMSOfficePrefs());
}

}  // namespace ClientAPI
}  // namespace VRQ
