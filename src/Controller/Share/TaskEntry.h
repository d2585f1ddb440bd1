#pragma once
// One collaboration task of a conversation as the share panel shows it: its
// name, its progress, the commands the user may give on it now. A passive
// record; its setters tell the handlers only of real changes.

#include <cstdint>
#include <string>

#include "Misc/HandlerList.h"
#include "vrqnetwork/CollabListeners.h"

namespace VRQ {
namespace Controller {

class TaskEntry {
 public:
  // The kinds of task, numbered as the network library reports them.
  enum TaskType {
    FileTransfer = VRQ::Net::Collab::FileTransfer,
    ClipboardTransfer = VRQ::Net::Collab::ClipboardTransfer,
    Whiteboard = VRQ::Net::Collab::Whiteboard,
    WebPush = VRQ::Net::Collab::WebPush,
    CollabSession = VRQ::Net::Collab::CollabSession,
    AppSharing = VRQ::Net::Collab::AppSharing,
    CollabPlugin = VRQ::Net::Collab::CollabPlugin,
  };
  enum Command { Open = 1, Accept = 2, Reject = 4, Stop = 8 };
  enum ProgressType { Text = 0, Percentage = 1 };

  class ITaskEntryChangedHandler {
   public:
    virtual void onTaskEntryChanged(TaskEntry* entry) = 0;

   protected:
    ~ITaskEntryChangedHandler() = default;
  };

  HandlerList<ITaskEntryChangedHandler> changedHandlers_;

  explicit TaskEntry(std::uint64_t id);
  virtual ~TaskEntry();
  TaskEntry(const TaskEntry&) = delete;
  TaskEntry& operator=(const TaskEntry&) = delete;

  std::uint64_t getId() const { return id_; }
  std::wstring getName() const { return name_; }
  std::wstring getProgressString() const { return progressString_; }
  int getProgressPercentage() const { return progressPercentage_; }
  int getProgressType() const { return progressType_; }
  int getCommands() const { return commands_; }
  int getType() const { return type_; }
  std::wstring getUserData() const { return userData_; }
  bool getIncoming() const { return incoming_; }

  void setName(std::wstring name);
  void setProgressString(std::wstring progress);
  void setProgressPercentage(int percentage);
  void setProgressType(int type);
  void setCommands(int commands);
  void setType(int type);
  void setUserData(std::wstring data);
  void setIncoming(bool incoming);

  // A task the user can still stop or refuse.
  bool isActive() const;

 private:
  template <class T>
  void change(T& field, T value);
  void notifyChanged();

  std::uint64_t id_;
  std::wstring name_;
  std::wstring progressString_;
  int progressPercentage_ = 0;
  int progressType_ = Text;
  int commands_ = 0;
  int type_ = 0;
  std::wstring userData_;
  bool incoming_ = false;
};

}  // namespace Controller
}  // namespace VRQ
