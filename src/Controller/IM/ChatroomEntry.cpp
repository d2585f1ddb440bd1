#include "Controller/IM/ChatroomEntry.h"

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/SessionRouting/ChatroomSessionData.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "ViewKit/Views/IManagedView.h"

namespace VRQ {
namespace Controller {

std::wstring quotedRoomName(const std::wstring& reason) {
  const std::vector<std::wstring> pieces = VRQ::tokenizeString(reason, L"\"");
  return pieces.size() >= 3 ? pieces[1] : std::wstring();
}

std::wstring joinFailureText(int code, const std::wstring& reason) {
  static const wchar_t* const kKeys[] = {nullptr,
                                         L"SELECTCHATROOM_ROOM_NOT_EXIST",
                                         L"SELECTCHATROOM_ROOM_IS_FULL",
                                         L"CREATECHATROOM_PASSWORD_INVALID",
                                         L"SELECTCHATROOM_PASSWORD_REQUIRED",
                                         L"SELECTCHATROOM_INVITE_ONLY",
                                         nullptr,
                                         L"CHATROOMDISPATCHER_ALREADYACCEPTED"};
  const bool ownText = code >= 0 && code < 8 && kKeys[code] != nullptr;
  // A server's words may hold anything, "%n" included.
  if (!ownText) return reason;
  return VRQ::formatString(VRQ::Data::text(kKeys[code]), quotedRoomName(reason));
}

bool openChatroomWindow(Net::ChatSessionHandler* session, const std::wstring& roomName, int roomType,
                        const std::wstring& topic, const std::list<std::wstring>& invitees) {
  ChatroomSessionData data;
  data.chatSession = session;
  data.roomName = roomName;
  data.roomType = roomType;
  data.topic = topic;
  data.invitees = invitees;
  BuddyListServices& views = ClientContext::current().buddyList();
  const unsigned long id = views.createView(kChatroomWindowId, &data);
  if (id == BuddyListServices::kNoView) return false;
  views.showView(id, UI::IManagedView::SHOW);
  return true;
}

}  // namespace Controller
}  // namespace VRQ
