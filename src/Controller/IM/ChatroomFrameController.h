#pragma once
// The chat-room window's controller: owns the room's controller, hears its
// title, topic and activity and hands them to the window as texts. Closing
// ends the chat and destroys the window; the room's controller outlives both
// until the network library has let go of it.

#include <string>

#include "Controller/Forward.h"
#include "Controller/IM/ChatroomController.h"
#include "ViewKit/Views/IController.h"

namespace VRQ {
namespace Controller {

struct ChatroomSessionData;

class ChatroomFrameController : public IController, public ChatroomController::IChatroomInfoHandler {
 public:
  class IChatroomFrameWindow {
   public:
    virtual ~IChatroomFrameWindow() = default;
    virtual void onTopic(const std::wstring& text) = 0;
    virtual void onChatroomTitle(const std::wstring& text) = 0;
    virtual void onNewChatMessage() = 0;
    virtual void setActivateOnShow(bool activate) = 0;
  };

  ChatroomFrameController(ClientContext& context, const ChatroomSessionData* params);
  ~ChatroomFrameController() override;
  ChatroomFrameController(const ChatroomFrameController&) = delete;
  ChatroomFrameController& operator=(const ChatroomFrameController&) = delete;

  void viewAttached() override {}
  void viewDetached() override {}
  virtual void viewAttached(unsigned long viewId);
  virtual void viewDetached(unsigned long /*viewId*/) {}

  ChatroomController* getChatroomController() const { return chatroomController_; }
  void setWindow(IChatroomFrameWindow* window) { window_ = window; }
  IChatroomFrameWindow* getWindow() const { return window_; }

  void onTopic(const std::wstring& topic) override;
  void onParticipantNumber(std::size_t count) override;
  void onChatMessage() override;
  void onChatEnded() override { close(); }

  // Ends the chat, destroys the window and then this controller.
  void close();

 private:
  BuddyListServices& buddyListServices_;
  std::wstring roomName_;
  IChatroomFrameWindow* window_ = nullptr;
  unsigned long viewId_ = 0;
  bool activateOnShow_ = true;
  ChatroomController* chatroomController_ = nullptr;
};

}  // namespace Controller
}  // namespace VRQ
