// Web pages pushed to the party and received from it: the page the browser
// shows or a typed address, the automatic push while a call lasts, the
// delivery result on the push's row, and opening what arrived.

#include <cwctype>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Share/ShareController.h"
#include "Controller/Share/ShareServices.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Dialogs/SingleEditRequest.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace VRQ {
namespace Controller {

using VRQ::Data::text;

namespace {

constexpr unsigned kBrowserTimeoutMs = 1000;
constexpr int kAutoPushSeconds = 3;
constexpr unsigned long kConfirmWebPushView = Skin::ControlId::confirmWebPushDlgID;
constexpr unsigned long kWebPushView = Skin::ControlId::webPushDialogID;

bool startsWithIgnoreCase(const std::wstring& text, const std::wstring& prefix) {
  return text.size() >= prefix.size() && equalsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// The scheme an address names, lower case; empty when it names none ("host"
// or "host:port" is an address without one).
std::wstring schemeOf(const std::wstring& address) {
  const std::size_t colon = address.find(L':');
  if (colon == std::wstring::npos || colon == 0 || !std::iswalpha(address[0])) return std::wstring();
  for (std::size_t i = 1; i < colon; ++i) {
    const wchar_t c = address[i];
    if (!std::iswalnum(c) && c != L'+' && c != L'-' && c != L'.') return std::wstring();
  }
  if (colon + 1 < address.size() && std::iswdigit(address[colon + 1])) return std::wstring();
  std::wstring scheme = address.substr(0, colon);
  for (wchar_t& c : scheme) c = static_cast<wchar_t>(std::towlower(c));
  return scheme;
}

std::wstring withDefaultScheme(const std::wstring& address) {
  if (address.find(L"://") == std::wstring::npos && address.find(L"mailto:") == std::wstring::npos)
    return L"http://" + address;
  return address;
}

}  // namespace

bool ShareController::isMailPush(const std::wstring& address) { return startsWithIgnoreCase(address, L"mailto:"); }

bool ShareController::isOpenablePush(const std::wstring& address) {
  const std::wstring scheme = schemeOf(address);
  if (scheme.empty()) return !address.empty();
  if (scheme == L"mailto") return true;
  return (scheme == L"http" || scheme == L"https") && address.compare(scheme.size() + 1, 2, L"//") == 0;
}

// ---- Sending ----

bool ShareController::onSendWebPage() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "SENDING A WEB PAGE");
  if (!buddyListServices_.verifyConnection()) return false;
  std::wstring url = shareServices_.currentBrowserURL(kBrowserTimeoutMs);
  if (url == L"about:blank") url.clear();
  if (autoWebPush_) {
    if (!hasLiveCall()) {
      stopAutoWebPush();
      return false;
    }
    if (!url.empty() && withDefaultScheme(url) != lastPushedUrl_) sendWebPage(url);
  } else if (!url.empty()) {
    WebPushRequest request;
    request.text = url;
    request.autoPush = false;
    request.autoPushAvailable = hasLiveCall();
    if (showModalDialog(kConfirmWebPushView, &request) == 0) {
      autoWebPush_ = request.autoPush && request.autoPushAvailable;
      sendWebPage(request.text);
    }
  } else {
    SingleEditRequest request;
    request.maxLength = std::wstring::npos;
    if (showModalDialog(kWebPushView, &request) == 0) sendWebPage(request.text);
  }
  if (autoWebPush_) armAutoPush();
  return autoWebPush_;
}

void ShareController::sendWebPage(std::wstring address) {
  // An empty confirmation would push a bare scheme.
  if (address.empty()) return;
  address = withDefaultScheme(address);
  lastPushedUrl_ = address;
  network_->sendWebPage(getRemotePartyInfo().getSipAddressForIM().getAddress(), address);
}

void ShareController::armAutoPush() {
  // One pending push at a time.
  timerScheduler_.cancel(autoPushTimer_);
  autoPushTimer_ = nullptr;
  VRQ::ActionQueue* queue = shareServices_.modalQueue();
  if (queue == nullptr) {
    VRQ_TRACE_ERROR("No queue for the automatic web push; it stops");
    autoWebPush_ = false;
    return;
  }
  autoPushTimer_ = timerScheduler_.schedule(bindToLife(life_, this, &ShareController::AutoPushCallback), queue,
                                            ACE_Time_Value(kAutoPushSeconds), false);
}

void ShareController::AutoPushCallback() {
  VRQ_TRACE_FUNCTION();
  autoPushTimer_ = nullptr;
  onSendWebPage();
}

void ShareController::stopAutoWebPush() {
  VRQ_TRACE_FUNCTION();
  timerScheduler_.cancel(autoPushTimer_);
  autoPushTimer_ = nullptr;
  autoWebPush_ = false;
}

// ---- Pushes announced ----

void ShareController::onNewWebPush(VRQ::Net::InstantMessageHandler* handler, const CollabDetails& details) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "MAKE NEW WEB PUSH");
  if (isDuplicateTaskEntry(details.id)) {
    VRQ_ASSERT_MSG(false, "task id already existing");
    network_->instantMessageHandler_Release(handler);
    return;
  }
  if (details.incoming && !isOpenablePush(details.data)) {
    // Other schemes run programs or read local files: nobody is offered them.
    VRQ_TRACE_ERROR(
        "Refusing a pushed page that is not http, https or mailto: " << urlWithoutCredentials(details.data));
    network_->instantMessageHandler_Accept(handler);
    network_->instantMessageHandler_Release(handler);
    return;
  }
  TaskEntry* entry = createNewTask(details);
  if (entry == nullptr) {
    VRQ_ASSERT_MSG(false, "Unable to create task for web push");
    network_->instantMessageHandler_Release(handler);
    return;
  }
  if (details.incoming) {
    network_->instantMessageHandler_Accept(handler);
    network_->instantMessageHandler_Release(handler);
    if (openWebPageAuto_) shareServices_.openURL(entry->getUserData());
  } else {
    auto* result = new WebPushResultHandler(imServices_, buddyListServices_, handler,
                                            details.remoteParty.getSipAddressForIM().getAddress(), entry);
    result->setListener(this);
    webPushResultHandlers_.push_back(result);
  }
  storeEntry(entry);
}

void ShareController::onMessageResult(IMResultHandler* handler, const IMResult&) {
  webPushResultHandlers_.remove_if(
      [handler](WebPushResultHandler* pending) { return static_cast<IMResultHandler*>(pending) == handler; });
}

void ShareController::onIMPartyChanged(const VRQ::Net::RemotePartyInfo&) {}

void ShareController::openPushedPage(const TaskEntry& entry) {
  const std::wstring address = entry.getUserData();
  ShareServices& services = shareServices_;
  if (!isOpenablePush(address)) {
    VRQ_TRACE_ERROR("Refusing to open a pushed page that is not http, https or mailto");
    return;
  }
  if (!openWebPageAuto_ && !isMailPush(address)) {
    // The page opens whatever the answer; yes opens the next ones at once.
    if (buddyListServices_.messageBox(owner_, text(L"AUTOWEB_TEXT"), text(L"AUTOWEB_TITLE"), 2, 2) == 2)
      openWebPageAuto_ = true;
  }
  services.openURL(address);
}

// ---- The delivery result ----

ShareController::WebPushResultHandler::WebPushResultHandler(IMServices& im, BuddyListServices& buddyList,
                                                            VRQ::Net::InstantMessageHandler* handler,
                                                            const std::wstring& remoteAddress, TaskEntry* taskEntry)
    : IMResultHandler(im, buddyList, handler, remoteAddress, true), taskEntry_(taskEntry) {
  VRQ_ASSERT_MSG(handler != nullptr && taskEntry != nullptr, "handler && taskEntry");
}

void ShareController::WebPushResultHandler::onMessageResult(const IMResult& result) {
  VRQ_TRACE_FUNCTION_ARGS("result:" << result.kind);
  if (taskEntry_ != nullptr) {
    const wchar_t* key = result.kind != IMResult::Delivered      ? L"SHAREVIEW_WEBPUSH_FAILED"
                         : isMailPush(taskEntry_->getUserData()) ? L"SHAREVIEW_MAILPUSH_PUSHED"
                                                                 : L"SHAREVIEW_WEBPUSH_PUSHED";
    taskEntry_->setProgressType(TaskEntry::Text);
    taskEntry_->setProgressString(text(key));
  }
  // The party's service refusing the message means it takes no pushes:
  // the user hears that rather than the instant-message text. The base
  // deletes this handler.
  if (result.kind == IMResult::NotSupported) {
    IMResult pushResult = result;
    pushResult.kind = IMResult::WebPushNotSupported;
    IMResultHandler::onMessageResult(pushResult);
  } else {
    IMResultHandler::onMessageResult(result);
  }
}

}  // namespace Controller
}  // namespace VRQ
