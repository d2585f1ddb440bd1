#include "Controller/IM/ChatroomDockController.h"

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/IM/ChatroomEntry.h"
#include "Controller/IM/ChatServices.h"
#include "Controller/IM/IMServices.h"
#include "Misc/ChatUtils.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "ViewKit/Dialogs/SingleEditRequest.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

using VRQ::Data::text;

namespace {

// Icons of the skinned message box.

const wchar_t* const kJoinNameMessages[] = {L"SELECTCHATROOM_ROOMNAMEHASBLANK",   L"SELECTCHATROOM_MISSINGROOMNAME",
                                            L"CREATECHATROOM_ROOMNAMEALPHANUMONLY", L"CREATECHATROOM_ROOMNAMEALPHASTART",
                                            L"CREATECHATROOM_ROOMNAMETOOLONG",     L"CREATECHATROOM_ROOMNAMETOOSHORT"};
const wchar_t* const kCreateNameMessages[] = {L"CREATECHATROOM_ROOMNAMEHASBLANK",   L"CREATECHATROOM_MISSINGROOMNAME",
                                              L"CREATECHATROOM_ROOMNAMEALPHANUMONLY", L"CREATECHATROOM_ROOMNAMEALPHASTART",
                                              L"CREATECHATROOM_ROOMNAMETOOLONG",     L"CREATECHATROOM_ROOMNAMETOOSHORT"};
const wchar_t* const kPasswordMessages[] = {L"CREATECHATROOM_PASSWORDHASBLANK",     L"CREATECHATROOM_MISSINGPASSWORD",
                                            L"CREATECHATROOM_PASSWORDALPHANUMONLY", L"CREATECHATROOM_PASSWORDALPHASTART",
                                            L"CREATECHATROOM_PASSWORDTOOLONG",      L"CREATECHATROOM_PASSWORDTOOSHORT",
                                            L"CREATECHATROOM_PASSWORDNOTCONFIRMED"};

}  // namespace

ChatroomDockController::ChatroomDockController(ClientContext& context)
    : imServices_(context.im()), buddyListServices_(context.buddyList()), chatServices_(context.chat()) {
  VRQ_TRACE_FUNCTION();
  chatroomTypes_ = {text(L"CREATECHATROOM_PUBLIC"), text(L"CREATECHATROOM_PRIVATE"), text(L"CREATECHATROOM_PASSWORD")};
  chatroomListHandler = this;
  joinChatHandler = this;
}

ChatroomDockController::~ChatroomDockController() {
  VRQ_TRACE_FUNCTION();
  if (refreshTimer_ != nullptr) timerScheduler_.cancel(refreshTimer_);
  refreshTimer_ = nullptr;
  if (registered_) VRQ::Data::SessionLog::instance().recentsChangedEventHandlers_.remove(this);
}

void ChatroomDockController::viewAttached() {
  VRQ_TRACE_FUNCTION();
  VRQ::Data::SessionLog::instance().recentsChangedEventHandlers_.add(this);
  registered_ = true;
  refreshRoomList();
}

void ChatroomDockController::viewDetached() {
  VRQ_TRACE_FUNCTION();
  if (registered_) VRQ::Data::SessionLog::instance().recentsChangedEventHandlers_.remove(this);
  registered_ = false;
  if (refreshTimer_ != nullptr) timerScheduler_.cancel(refreshTimer_);
  refreshTimer_ = nullptr;
  pendingOperation_.reset();
  if (chatSession_ == nullptr && !sessionRequested_ && givenUp_.empty()) return;
  // The network library still calls this controller: it stays until the
  // library has let go of it, whatever the view manager does with the dock.
  buddyListServices_.removeController(kViewId);
  outlivesView_ = true;
  if (chatSession_ != nullptr) {
    givenUp_.push_back(chatSession_);
    VRQ::Net::ChatSessionHandler* session = chatSession_;
    chatSession_ = nullptr;
    imServices_.network().chatSessionHandler_endSession(session);
  }
}

void ChatroomDockController::close() {
  VRQ_TRACE_FUNCTION();
  if (buddyListServices_.releaseView(kViewId, [this] { return outlivesView_; })) delete this;
}

void ChatroomDockController::deleteIfDone() {
  if (outlivesView_ && view_ == nullptr && chatSession_ == nullptr && !sessionRequested_ && givenUp_.empty() &&
      !chatServices_.hasPendingModals(this))
    delete this;
}

std::deque<VRQ::Data::CallLogger::MostRecentEntry> ChatroomDockController::getRecentPhoneList() const {
  return VRQ::Data::SessionLog::instance().getRecentCallees(kRecentCallees);
}

void ChatroomDockController::busy(bool on) {
  if (view_ != nullptr) view_->onBusy(on);
}

bool ChatroomDockController::startOperation() {
  if (pendingOperation_ != nullptr) {
    VRQ_ASSERT_MSG(0, "A chat operation is already in progress.");
    return false;
  }
  return true;
}

void ChatroomDockController::runOrWait(const Functor& operation) {
  if (chatSession_ != nullptr) {
    Functor run(operation);
    run();
    return;
  }
  pendingOperation_ = std::make_unique<Functor>(operation);
  if (sessionRequested_) return;
  sessionRequested_ = true;
  imServices_.network().createChatSession(this);
}

void ChatroomDockController::refreshRoomList() {
  VRQ_TRACE_FUNCTION();
  if (!startOperation()) return;
  if (refreshTimer_ != nullptr) timerScheduler_.cancel(refreshTimer_);
  refreshTimer_ = nullptr;
  busy(true);
  runOrWait(makeFunctor(this, &ChatroomDockController::refreshRoomListInternal));
}

void ChatroomDockController::joinRoom(const std::wstring& roomName) {
  VRQ_TRACE_FUNCTION();
  if (!startOperation()) return;
  busy(true);
  runOrWait(makeFunctor(this, &ChatroomDockController::joinRoomInternal, roomName));
}

void ChatroomDockController::createChatroom(const std::wstring& roomName, const std::wstring& topic,
                                            const std::list<std::wstring>& invitees, unsigned int roomTypeIndex,
                                            const VRQ::SelfCleanWString& password,
                                            const VRQ::SelfCleanWString& passwordConfirmation) {
  VRQ_TRACE_FUNCTION();
  if (!startOperation()) return;
  busy(true);
  CreateChatRoomData data;
  data.roomName_ = roomName;
  data.topic_ = topic;
  data.invitees_ = invitees;
  data.roomTypeIndex_ = roomTypeIndex;
  data.password_.set(password);
  data.passwordConfirmation_.set(passwordConfirmation);
  runOrWait(makeFunctor(this, &ChatroomDockController::createChatroomInternal, data));
}

int ChatroomDockController::showModalDialog(int dialogId, void* data) {
  const int result = chatServices_.showModalDialog(static_cast<unsigned long>(dialogId), this, data);
  if (result == -1 && view_ != nullptr) view_->onReportResult(ReportAborted);
  return result;
}

void ChatroomDockController::showInvalidBox(const wchar_t* message, const wchar_t* title) {
  buddyListServices_.messageBox(this, message, title, 0, kErrorIcon);
}

void ChatroomDockController::onChatSessionCreated(VRQ::Net::ChatSessionHandler* chatSession) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(chatSession != NULL);
  sessionRequested_ = false;
  if (chatSession == nullptr) return;
  if (outlivesView_) {
    // The dock went while the session was on its way.
    givenUp_.push_back(chatSession);
    imServices_.network().chatSessionHandler_setListener(chatSession, this);
    imServices_.network().chatSessionHandler_endSession(chatSession);
    return;
  }
  chatSession_ = chatSession;
  imServices_.network().chatSessionHandler_setListener(chatSession_, this);
  if (pendingOperation_ != nullptr) {
    std::unique_ptr<Functor> operation = std::move(pendingOperation_);
    (*operation)();
  }
}

void ChatroomDockController::onChatSessionExpired(const std::wstring& /*reason*/) {
  VRQ_TRACE_FUNCTION();
  pendingOperation_.reset();
  sessionRequested_ = false;
  if (chatSession_ != nullptr) imServices_.network().chatSessionHandler_release(chatSession_);
  chatSession_ = nullptr;
  busy(false);
  deleteIfDone();
}

void ChatroomDockController::onChatSessionListenerRemoved() {
  VRQ_TRACE_FUNCTION();
  if (!givenUp_.empty()) {
    // A session handed to a room's window or ended: its reference goes now.
    imServices_.network().chatSessionHandler_release(givenUp_.front());
    givenUp_.pop_front();
  } else if (chatSession_ != nullptr) {
    // Somebody else took the dock's own session: the dock starts afresh.
    imServices_.network().chatSessionHandler_release(chatSession_);
    chatSession_ = nullptr;
    pendingOperation_.reset();
    busy(false);
  }
  deleteIfDone();
}

// ---- Room list ----

void ChatroomDockController::refreshRoomListInternal() {
  VRQ_ASSERT(chatSession_ != NULL);
  if (chatSession_ != nullptr) imServices_.network().chatSessionHandler_requestRoomList(chatSession_);
}

void ChatroomDockController::onRoomList(const std::list<VRQ::Net::ChatroomListEntry>& rooms) {
  VRQ_TRACE_FUNCTION_ARGS("rooms: " << rooms.size());
  rooms_ = rooms;
  if (view_ == nullptr) return;
  view_->onRoomList(rooms_);
  view_->onBusy(false);
}

void ChatroomDockController::onRoomListError(int code) {
  VRQ_TRACE_FUNCTION_ARGS("code: " << code);
  switch (code) {
    case VRQ::Net::IChatroomListHandler::TimeOut:
    case VRQ::Net::IChatroomListHandler::ServerError:
      buddyListServices_.infoBox(L"SELECTCHATROOM_GETROOMLISTFAIL", L"CHAT_ERRORTITLE", kInformationIcon, 0);
      break;
    case VRQ::Net::IChatroomListHandler::NoRooms:
      rooms_.clear();
      if (view_ != nullptr) view_->onRoomList(rooms_);
      break;
    default:
      break;
  }
  busy(false);
}

// ---- Joining ----

void ChatroomDockController::joinRoomInternal(const std::wstring& roomName) {
  VRQ_ASSERT(chatSession_ != NULL);
  const std::wstring name = VRQ::trim(roomName);
  const VRQ::ChatNameValidationResult valid = VRQ::validateChatroomName(name);
  if (valid != VRQ::ChatName_Valid) {
    if (valid <= VRQ::ChatName_TooShort) {
      showInvalidBox(kJoinNameMessages[valid], valid == VRQ::ChatName_TooShort ? L"CREATECHATROOM_INVALIDROOMNAMETITLE"
                                                                              : L"SELECTCHATROOM_INVALIDROOMNAMETITLE");
    } else {
      VRQ_ASSERT_MSG(false, "Invalid chatroom name error type.");
    }
    busy(false);
    return;
  }
  SingleEditRequest password;
  const std::wstring wanted = lowered(name);
  for (const VRQ::Net::ChatroomListEntry& room : rooms_) {
    if (lowered(room.name) != wanted) continue;
    if (room.passwordProtected && showModalDialog(static_cast<int>(kPasswordDialogId), &password) != 0) {
      busy(false);
      return;
    }
    break;
  }
  // The dialog's nested loop may have seen the session go.
  if (chatSession_ == nullptr) {
    busy(false);
    return;
  }
  const VRQ::SelfCleanWString secret(password.text);
  VRQ::wipeString(password.text);
  imServices_.network().chatSessionHandler_joinRoom(chatSession_, name, secret);
}

void ChatroomDockController::onJoinedRoom(const std::wstring& roomName, int roomType) {
  VRQ_TRACE_FUNCTION();
  if (!openChatroomWindow(chatSession_, roomName, roomType)) {
    giveUpSession();
    return;
  }
  handedOver(ReportJoined);
}

void ChatroomDockController::onJoinRoomFailed(int code, const std::wstring& reason) {
  VRQ_TRACE_FUNCTION_ARGS("code: " << code);
  const std::wstring message = joinFailureText(code, reason);
  if (!message.empty()) buddyListServices_.infoBox(message, L"CHAT_ERRORTITLE", kErrorIcon, 0);
  if (view_ != nullptr) view_->onReportResult(ReportFailed);
  busy(false);
}

// ---- Creating ----

void ChatroomDockController::createChatroomInternal(const CreateChatRoomData& data) {
  VRQ_ASSERT(chatSession_ != NULL);
  const std::wstring name = VRQ::trim(data.roomName_);
  const VRQ::ChatNameValidationResult valid = VRQ::validateChatroomName(name);
  if (valid != VRQ::ChatName_Valid) {
    if (valid <= VRQ::ChatName_TooShort)
      showInvalidBox(kCreateNameMessages[valid], L"CREATECHATROOM_INVALIDROOMNAMETITLE");
    else
      VRQ_ASSERT_MSG(false, "Invalid chatroom name error type.");
    busy(false);
    return;
  }
  VRQ_ASSERT(data.roomTypeIndex_ < chatroomTypes_.size());
  if (data.roomTypeIndex_ >= chatroomTypes_.size()) {
    // No type to go by: nothing is sent.
    busy(false);
    return;
  }
  const std::wstring& type = chatroomTypes_[data.roomTypeIndex_];
  VRQ::SelfCleanWString password;
  if (type == text(L"CREATECHATROOM_PASSWORD")) {
    const VRQ::SelfCleanWString typed = data.password_.get();
    const VRQ::SelfCleanWString confirmation = data.passwordConfirmation_.get();
    std::wstring first(typed.c_str(), typed.size());
    std::wstring second(confirmation.c_str(), confirmation.size());
    const VRQ::ChatNameValidationResult checked = VRQ::validateChatroomPassword(first, second);
    VRQ::wipeString(first);
    VRQ::wipeString(second);
    if (checked != VRQ::ChatName_Valid) {
      if (checked >= VRQ::ChatPassword_HasBlank && checked <= VRQ::ChatPassword_NotConfirmed)
        showInvalidBox(kPasswordMessages[checked - VRQ::ChatPassword_HasBlank], L"CREATECHATROOM_INVALIDPASSWORDTITLE");
      else
        VRQ_ASSERT_MSG(false, "Invalid chat password error type.");
      busy(false);
      return;
    }
    password = typed;
  }
  const bool privateRoom = type == text(L"CREATECHATROOM_PRIVATE");
  topic_ = data.topic_;
  invitees_ = data.invitees_;
  createChatroomHandler = this;
  if (chatSession_ == nullptr) {
    busy(false);
    return;
  }
  imServices_.network().chatSessionHandler_createRoom(chatSession_, name, privateRoom, password);
}

void ChatroomDockController::onRoomCreated(const std::wstring& roomName, int roomType) {
  VRQ_TRACE_FUNCTION();
  if (!openChatroomWindow(chatSession_, roomName, roomType, topic_, invitees_)) {
    giveUpSession();
    return;
  }
  handedOver(ReportCreated);
}

void ChatroomDockController::onRoomCreateFailed(int code, const std::wstring& reason) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "ChatroomDockController::onRoomCreateFailed error:"
                                      << VRQ::Net::ICreateChatroomHandler::errorToString(code));
  std::wstring message;
  switch (code) {
    case VRQ::Net::ICreateChatroomHandler::InvalidRoomName:
      message = text(L"CREATECHATROOM_INVALIDROOMNAMETITLE");
      break;
    case VRQ::Net::ICreateChatroomHandler::InvalidPassword:
      message = text(L"CREATECHATROOM_PASSWORD_INVALID");
      break;
    case VRQ::Net::ICreateChatroomHandler::MaxRoomsCreated:
      message = text(L"CREATECHATROOM_MAXIMUM_ROOMS");
      break;
    case VRQ::Net::ICreateChatroomHandler::RoomAlreadyExists: {
      const std::vector<std::wstring> pieces = VRQ::tokenizeString(reason, L"\"");
      if (pieces.size() == 3)
        message = VRQ::formatString(text(L"CREATECHATROOM_ROOM_ALREADY_EXISTS"), pieces[1]);
      else
        VRQ_TRACE_ERROR("Unknown format for this error message");
      break;
    }
    default:
      if (code > VRQ::Net::ICreateChatroomHandler::Unknown || code < 0)
        VRQ_TRACE_ERROR("Chatroom create failed. Unknown error!");
      break;
  }
  if (!message.empty()) buddyListServices_.infoBox(message, L"CHAT_ERRORTITLE", kErrorIcon, 0);
  if (view_ != nullptr) view_->onReportResult(ReportFailed);
  busy(false);
}

// ---- After a room was entered ----

void ChatroomDockController::handedOver(int result) {
  // The room's window listens to the session now; this controller's
  // reference goes when the library confirms it.
  givenUp_.push_back(chatSession_);
  chatSession_ = nullptr;
  if (view_ != nullptr) {
    view_->onReportResult(result);
    view_->onBusy(false);
  }
  if (refreshTimer_ == nullptr) armRefresh();
}

void ChatroomDockController::giveUpSession() {
  VRQ_TRACE_ERROR("The chat room's window could not be opened; the room is left");
  if (chatSession_ != nullptr) {
    givenUp_.push_back(chatSession_);
    VRQ::Net::ChatSessionHandler* session = chatSession_;
    chatSession_ = nullptr;
    imServices_.network().chatSessionHandler_endSession(session);
  }
  if (view_ != nullptr) view_->onReportResult(ReportFailed);
  busy(false);
}

void ChatroomDockController::armRefresh() {
  refreshTimer_ = timerScheduler_.schedule(bindToLife(life_, this, &ChatroomDockController::onScheduledRefresh),
                                           VRQ::getMainActionQueue(), ACE_Time_Value(0, kRefreshDelayMs * 1000));
}

void ChatroomDockController::onScheduledRefresh() {
  VRQ_TRACE_FUNCTION();
  refreshTimer_ = nullptr;
  if (pendingOperation_ != nullptr) {
    armRefresh();
    return;
  }
  busy(true);
  runOrWait(makeFunctor(this, &ChatroomDockController::refreshRoomListInternal));
}

void ChatroomDockController::onRecentCallsChanged() {
  if (view_ != nullptr) view_->onRecentListUpdated();
}

}  // namespace Controller
}  // namespace VRQ
