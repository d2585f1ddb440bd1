#include "Controller/IM/IMResultHandler.h"

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/IM/IMServices.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

using VRQ::Data::text;

IMResultHandler::IMResultHandler(IMServices& im, BuddyListServices& buddyList, VRQ::Net::InstantMessageHandler* handler,
                                 const std::wstring& remoteAddress, bool report)
    : imServices_(im), buddyListServices_(buddyList), handler_(handler), report_(report) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(handler_);
  details_.remoteParty.setUserInfo(remoteAddress, 0);
  registerWithHandle();
}

IMResultHandler::IMResultHandler(IMServices& im, BuddyListServices& buddyList, VRQ::Net::InstantMessageHandler* handler,
                                 const VRQ::Net::INewMessageListener::IMDetails& details, bool report)
    : imServices_(im), buddyListServices_(buddyList), handler_(handler), details_(details), report_(report) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(handler_);
  registerWithHandle();
}

IMResultHandler::~IMResultHandler() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(!handler_);
}

void IMResultHandler::registerWithHandle() {
  if (handler_ != nullptr) imServices_.network().instantMessageHandler_RegisterListener(handler_, this);
}

IMResultHandler* IMResultHandler::await(IMServices& im, BuddyListServices& buddyList,
                                        VRQ::Net::InstantMessageHandler* handler,
                                        const VRQ::Net::INewMessageListener::IMDetails& details, bool report,
                                        IIMResultListener* listener) {
  auto* created = new IMResultHandler(im, buddyList, handler, details, report);
  created->setListener(listener);
  return created;
}

void IMResultHandler::acceptReceived(IMServices& im, VRQ::Net::InstantMessageHandler* handler) {
  VRQ::Net::INetwork& network = im.network();
  network.instantMessageHandler_Accept(handler);
  network.instantMessageHandler_Release(handler);
}

void IMResultHandler::setListener(IIMResultListener* listener) {
  VRQ_TRACE(DbgMsg::EntryId, "listener:" << static_cast<const void*>(listener));
  listener_ = listener;
}

void IMResultHandler::onIMPartyChanged(const VRQ::Net::RemotePartyInfo& party) {
  VRQ_TRACE(DbgMsg::EntryId, "updatedPartyInfo:" << party.getNormalizedDisplayName(false, false));
  if (listener_ != nullptr) listener_->onIMPartyChanged(party);
}

namespace {

// The failures whose texts are made up otherwise, and the unknown ones.
void describeOtherFailure(const Net::IIMEventListener::IMResult& result, const std::wstring& userName,
                          std::wstring& title, std::wstring& message) {
  using Kind = Net::IIMEventListener::IMResult::Kind;
  switch (result.kind) {
    case Kind::BusyHere:
      title = text(L"INSTANTMESSAGE_BUSYHERE_TITLE");
      message = result.reason.empty()
                    ? formatString(text(L"INSTANTMESSAGE_BUSYHERE_MSG"), userName)
                    : formatString(text(L"INSTANTMESSAGE_BUSYHERE_MSGWITHREASON"), userName, fromUtf8(result.reason));
      break;
    case Kind::RequestTimedOut:
      title = text(L"INSTANTMESSAGE_REQUESTTIMEDOUT_TITLE");
      message = formatString(text(L"INSTANTMESSAGE_REQUESTTIMEDOUT_MSG"), userName);
      break;
    case Kind::NotConfirmed:
      title = formatString(text(L"INSTANTMESSAGE_NOTCONFIRMED_TITLE"), userName);
      message = formatString(text(L"INSTANTMESSAGE_NOTCONFIRMED_MSG1"), userName) + L"\n" +
                text(L"INSTANTMESSAGE_NOTCONFIRMED_MSG2");
      break;
    case Kind::RegistrationProblem:
      title = text(L"REGISTRATION_PROBLEM_TITLE");
      message = userName + L" " + (result.problemKey.empty() ? std::wstring() : text(result.problemKey));
      break;
    default:  // 5, a redirect error and anything the library adds later
      title = text(L"INSTANTMESSAGE_UNKNOWNERROR_TITLE");
      message = text(L"INSTANTMESSAGE_UNKNOWNERROR_MSG");
      break;
  }
}

}  // namespace

bool IMResultHandler::describeFailure(const IMResult& result, const std::wstring& userName, std::wstring& title,
                                      std::wstring& message) {
  using Kind = IMResult::Kind;
  if (result.kind == Kind::Delivered) return false;
  // The failures told as the party's name followed by their text.
  struct NamedFailure {
    Kind kind;
    const wchar_t* title;
    const wchar_t* message;
  };
  static const NamedFailure kNamedFailures[] = {
      {Kind::UserUnavailable, L"INSTANTMESSAGE_USERUNAVAILABLE_TITLE", L"INSTANTMESSAGE_USERUNAVAILABLE_MSG"},
      {Kind::UserUnknown, L"INSTANTMESSAGE_USERUNKNOWN_TITLE", L"INSTANTMESSAGE_USERUNKNOWN_MSG"},
      {Kind::NotSupported, L"INSTANTMESSAGE_NOT_SUPPORTED_TITLE", L"INSTANTMESSAGE_NOT_SUPPORTED"},
      {Kind::WebPushNotSupported, L"WEB_PUSH_NOT_SUPPORTED_TITLE", L"WEB_PUSH_NOT_SUPPORTED"},
  };
  const NamedFailure* named = nullptr;
  for (const NamedFailure& failure : kNamedFailures)
    if (failure.kind == result.kind) named = &failure;
  if (named != nullptr) {
    title = text(named->title);
    message = userName + L" " + text(named->message);
  } else {
    describeOtherFailure(result, userName, title, message);
  }
  if (!result.problemKey.empty()) {
    title = text(L"REGISTRATION_PROBLEM_TITLE");
    message = text(result.problemKey);
  }
  return true;
}

void IMResultHandler::onMessageResult(const IMResult& result) {
  VRQ_TRACE(DbgMsg::EntryId, "result: " << result.kind);
  VRQ_ASSERT(handler_);
  if (handler_ != nullptr) imServices_.network().instantMessageHandler_Release(handler_);
  handler_ = nullptr;
  if (listener_ != nullptr) listener_->onMessageResult(this, result);
  std::wstring title;
  std::wstring message;
  if (report_ && describeFailure(result, details_.remoteParty.getUserName(false), title, message))
    buddyListServices_.infoBox(message, title, 0, 0);
  delete this;
}

}  // namespace Controller
}  // namespace VRQ
