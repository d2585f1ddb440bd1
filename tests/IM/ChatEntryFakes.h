#pragma once
// What the dock, the select window and the invitation pop-ups meet around
// them in these tests: room windows that take the session over as the real
// one does (or cannot be made), dialogs that answer as the test scripts, and
// the boxes and views recorded as lines.

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "Controller/IM/ChatServices.h"
#include "Controller/SessionRouting/ChatroomSessionData.h"
#include "MessagingClient.h"
#include "Misc/StringUtils.h"
#include "RecordingServices.h"
#include "ViewKit/Dialogs/SingleEditRequest.h"
#include "support/Lines.h"

namespace VRQTest {

// The view manager and the boxes. A room's window is a chat client that takes
// the session over with a reference of its own.
class RoomWindows : public VRQ::samples::RecordingServices {
 public:
  explicit RoomWindows(VRQ::Net::INetwork& net) : net_(net) {}
  bool roomsOpen = true;  // false: the room's window cannot be made
  std::vector<std::string> roomLog;
  std::list<std::unique_ptr<ChatClient>> rooms;

  unsigned long createView(unsigned long viewId, void* data) override {
    if (viewId != 6230) {
      lines.push_back("create " + std::to_string(viewId));
      return kNoView;
    }
    const auto* room = static_cast<const VRQ::Controller::ChatroomSessionData*>(data);
    std::string line = "room " + VRQ::toUtf8(room->roomName) + " type " + std::to_string(room->roomType);
    if (!room->topic.empty()) line += " topic " + VRQ::toUtf8(room->topic);
    for (const std::wstring& invitee : room->invitees) line += " invite " + VRQ::toUtf8(invitee);
    if (!roomsOpen) {
      lines.push_back(line + " failed");
      return kNoView;
    }
    lines.push_back(line);
    rooms.push_back(std::make_unique<ChatClient>(net_, roomLog, "room"));
    rooms.back()->takeOver(room->chatSession);
    return 16000 + static_cast<unsigned long>(rooms.size());
  }
  // Only a room's window is shown, always in front: not worth a line.
  void showView(unsigned long, int) override {}
  // Run as the view manager destroys a view: its window's going.
  std::function<void()> whileDestroying;
  void destroyView(unsigned long viewId) override {
    VRQ::samples::RecordingServices::destroyView(viewId);
    if (whileDestroying) whileDestroying();
  }
  Lines take() {
    Lines out;
    out.swap(lines);
    return out;
  }

 private:
  VRQ::Net::INetwork& net_;
};

// Modal dialogs answer `answer`; the password and reason dialogs fill in
// `typed` first when they answer 0.
class ScriptedDialogs : public VRQ::Controller::ChatServices {
 public:
  Lines lines;
  int answer = 0;
  std::wstring typed;
  std::function<void(void* data)> whileOpen;  // runs inside the dialog's nested loop
  bool pending = false;
  std::size_t lastMaxLength = 0;

  int showModalDialog(unsigned long viewId, VRQ::Controller::IController*, void* data) override {
    lines.push_back("dialog " + std::to_string(viewId));
    if ((viewId == 6124 || viewId == 6120) && data != nullptr) {
      auto* request = static_cast<VRQ::Controller::SingleEditRequest*>(data);
      lastMaxLength = request->maxLength;
      if (answer == 0) request->text = typed;
    }
    pending = true;
    if (whileOpen) whileOpen(data);
    pending = false;
    return answer;
  }
  bool hasPendingModals(VRQ::Controller::IController*) override { return pending; }
  void abortModalDialogs(VRQ::Controller::IController*) override { lines.push_back("abort dialogs"); }
  void queueModalStep(const VRQ::Functor&, int) override {}
  void addCollabLogEntry(const std::wstring&) override {}
  std::wstring userSipAddress() override { return L"sip:alice@example.test"; }
  int popUpMode() override { return 0; }
  Lines take() {
    Lines out;
    out.swap(lines);
    return out;
  }
};

}  // namespace VRQTest
