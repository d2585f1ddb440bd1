#include "Controller/IM/SmsController.h"

#include <cstdio>
#include <map>

#include "Controller/Contacts/BuddyListServices.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Views/IManagedView.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/LogMessages.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SmsPrefs.h"

namespace VRQ {
namespace Controller {

namespace {
constexpr int kFirstSms = 160;
constexpr int kTwoSms = 305;
constexpr int kFurtherSms = 152;

std::string number(long value) {
  char text[32];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(value));
  return text;
}
}  // namespace

void SmsController::countMessages(int length, int maxLength, int& messages, int& charactersLeft) {
  if (length <= 0 || length > maxLength) {
    messages = 0;
    charactersLeft = kFirstSms;
  } else if (length <= kFirstSms) {
    messages = 1;
    charactersLeft = kFirstSms - length;
  } else if (length <= kTwoSms) {
    messages = 2;
    charactersLeft = kTwoSms - length;
  } else {
    const int beyond = length - kTwoSms;
    const int full = beyond / kFurtherSms;
    const int rest = beyond % kFurtherSms;
    messages = rest > 0 ? full + 3 : full + 2;
    charactersLeft = rest > 0 ? kFurtherSms - rest : 0;
  }
}

SmsController::SmsController(ClientContext& context, const std::wstring& defaultReceiverDn)
    : buddyListServices_(context.buddyList()), defaultReceiverDn_(defaultReceiverDn) {
  VRQ_TRACE_FUNCTION();
  VRQ::Data::SmsPrefs& prefs = VRQ::Data::PreferencesManager::instance().getSmsPrefs();
  const std::wstring preferred = prefs.getPreferredPhoneNumber();
  senderDns_.emplace_back();
  // By number, as the preferences keep them.
  for (const auto& [dn, label] : prefs.getSenderDns()) {
    const std::wstring text = label + L": " + dn;
    if (dn == preferred)
      senderDns_.front() = text;
    else
      senderDns_.push_back(text);
  }
  VRQ::Data::ConnectionManager::instance().connectivityHandlers_.add(this);
}

SmsController::~SmsController() {
  VRQ_TRACE_FUNCTION();
  VRQ::Data::ConnectionManager::instance().connectivityHandlers_.remove(this);
  if (requestId_ != -1) VRQ::Data::SmsManager::instance().removeSmsEventListener(this, requestId_);
}

void SmsController::setState(SmsState state) {
  smsState_ = state;
  if (smsStateListener_ != nullptr) smsStateListener_->onSmsStateChanged();
}

void SmsController::sendSms(const std::wstring& sender, const std::wstring& recipients, const std::wstring& message) {
  VRQ_TRACE_FUNCTION();
  const std::vector<std::wstring> parts = tokenizeString(sender, L": ");
  std::string line = "SND >> [SMS] Request=smsTextSubmitReq Sender=" + toUtf8(sender) +
                     " Recipients=" + toUtf8(recipients);
  // Before the first package of a sign-in there is none: the request is
  // logged with empty settings rather than read from nothing.
  const auto package = VRQ::Data::ProvisioningManager::instance().getServicePackage();
  auto value = [&package](const wchar_t* name) { return package ? toUtf8(package->getValue(name)) : std::string(); };
  long smsClass = 0;
  if (package) stringToLong(package->getValue(L"SmsClass"), &smsClass);
  line += " DeliveryReport=" + value(L"SmsDeliveryReport") + " DeliveryReportUrl=" + value(L"SmsDeliveryReportUrl") +
          " serverUrl=" + value(L"SmsServerUrl") + "  SMSClass=" + number(smsClass);
  VRQ::Data::LogMessages::instance().addToSoapLog(line);
  if (parts.size() == 2) {
    const bool accepted =
        VRQ::Data::SmsManager::instance().sendSms(message, parts[1], recipients, requestId_, this);
    smsState_ = accepted ? Sending : SendFailed;
  } else {
    VRQ_TRACE_ERROR("invalid SendDn :" << sender);
    smsState_ = SendFailed;
  }
  if (smsStateListener_ != nullptr) smsStateListener_->onSmsStateChanged();
}

void SmsController::handleResponse(const VRQ::Data::SmsSubmitResponse& response) {
  VRQ_TRACE_FUNCTION();
  if (response.requestId != requestId_) {
    VRQ_TRACE_ERROR("receiving a wrong sms event");
    return;
  }
  VRQ::Data::SmsManager::instance().removeSmsEventListener(this, requestId_);
  requestId_ = -1;
  smsStatusDescription_ = response.details;
  std::string line = "RCV >> [SMS] Request=smsTextSubmitReqResponse Id=" + number(response.requestId) +
                     " Status=" + number(response.status);
  if (response.status == kStatusSent) {
    smsState_ = Sent;
  } else {
    line += " Details=" + toUtf8(response.details);
    smsState_ = Rejected;
  }
  VRQ::Data::LogMessages::instance().addToSoapLog(line);
  // The window may end in this call (a sent message closes it): nothing of
  // this controller is touched after it.
  if (smsStateListener_ != nullptr) smsStateListener_->onSmsStateChanged();
}

void SmsController::onConnectionEvent(const ConnectionEvent& event) {
  if (event.phase == Phase_Registering && event.status == Status_Success && smsState_ == Disconnected)
    setState(Ready);
}

void SmsController::onDisconnect(DisconnectReason reason) {
  if (reason == Manual) {
    close();
    return;
  }
  if (smsState_ == Sending) return;
  setState(Disconnected);
}

void SmsController::close() {
  VRQ_TRACE_FUNCTION();
  if (requestId_ != -1) {
    VRQ::Data::SmsManager::instance().removeSmsEventListener(this, requestId_);
    requestId_ = -1;
  }
  BuddyListServices& views = buddyListServices_;
  const long viewId = viewId_;
  views.showView(static_cast<unsigned long>(viewId), UI::IManagedView::HIDE);
  views.destroyView(static_cast<unsigned long>(viewId));
  views.removeController(static_cast<unsigned long>(viewId));
  // A window the view manager does not hold yet (closed while its making
  // failed) is still here: its maker discards it and then this controller.
  if (smsStateListener_ != nullptr) return;
  delete this;
}

}  // namespace Controller
}  // namespace VRQ
