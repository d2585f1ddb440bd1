#pragma once
// The assistant console (view 6206): the users the assistant attends in one
// tree, each with its presence (or, while it has calls, the state of its
// calls), and under each user one row per call with the party's picture,
// the call's state and how long it lasts, counted every second. Menus and
// actions are the controller's; the parties' pictures come through the
// file cache.

#include <ace/Time_Value.h>

#include <map>
#include <set>
#include <string>

#include "Controller/CallLogs/AssistantConsoleController.h"
#include "Controls/SkinDynamicMenu.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinPropertySet.h"
#include "Controls/SkinTree.h"
#include "ImageEngine/ManagedImage.h"
#include "Misc/TreeCollection.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"
#include "vrqdata/FileCacheManager.h"

namespace VRQ {
namespace UI {

class SkinTreeItem;
class UserEventTreeItem;

class AssistantConsoleWindow : public ManagedWindow<SkinFrameWnd, Controller::AssistantConsoleController>,
                               public Controller::AssistantConsoleController::IAssistantConsoleEventListener,
                               public Data::FileCacheManager::IFileCacheUpdatedHandler {
 public:
  using UserID = Controller::AssistantConsoleController::UserID;
  using EventID = Controller::AssistantConsoleController::EventID;
  using Id = Skin::ControlId;
  enum {
    assistantConsoleWindowID = Controller::AssistantConsoleController::kViewId,
  };
  static constexpr int kPresenceImageCount = 6;
  static constexpr int kStatusImageCount = 4;

  // What the console keeps of a party's picture: the row that asked for it
  // last, from where, and the cached file once the cache has it.
  struct PictureEntry {
    TreeNodeID node = InvalidTreeNodeID;
    std::wstring url;
    std::wstring localPath;
  };

  // Creates the frame window; the controller must outlive the window.
  AssistantConsoleWindow(Controller::AssistantConsoleController* controller, void* unused = nullptr);
  ~AssistantConsoleWindow() override;

  // ---- IManagedView ----
  bool showView(int showState) override;

  // ---- ISkinWindow ----
  void doneSkinning() override;

  // ---- The controller's news ----
  void onNewAssistedUser(const Data::AssistedUserInfo* user) override;
  void onRemoveAssistedUser(const Data::AssistedUserInfo* user) override;
  void onChangeAsssistedUser(const Data::AssistedUserInfo* user) override;
  void onRefreshAssistedUsers(Controller::AssistantConsoleController::UserList users) override;

  // ---- The file cache ----
  void onCachedFileUpdated(const std::wstring& key, const std::wstring& localPath) override;

  // ---- Read by tests ----
  SkinTree& getTree() { return tree_; }
  SkinDynamicMenu& getContextMenu() { return contextMenu_; }
  TreeNodeID findItem(UserID userId);
  void getItemInfo(TreeNodeID nodeId, UserID& userId, EventID& eventId);
  bool isDurationTimerRunning() const { return timerRunning_; }
  std::size_t watchedRowCount() const { return durationWatches_.size(); }
  const std::map<std::wstring, PictureEntry>& getPictures() const { return pictures_; }
  // The presence image (0 to 5) or call-state image (10 to 13) a user row
  // shows; -1 for none.
  int imageIndexOf(TreeNodeID userNode) const;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT onVRQNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void addUser(const Data::AssistedUserInfo* user);
  void sortUsers();
  void fillItem(TreeNodeID node, const Data::AssistedUserInfo* user);
  void fillSubItem(TreeNodeID node, const Data::AssistedUserInfo::UserEvent* event);
  void addDurationTimerWatch(UserEventTreeItem* row, const ACE_Time_Value& start);
  void remDurationTimerWatch(UserEventTreeItem* row);
  void clearTree();
  void deleteRow(SkinTreeItem* row);
  void showContextMenu(POINT screenPoint, UserID userId, EventID eventId);
  void deletePicture(const std::wstring& localPath);
  void loadImages();
  void teardown();

  SkinTree tree_;
  SkinDynamicMenu contextMenu_;
  SkinPropertySet presenceImageSet_;
  SkinPropertySet statusImageSet_;
  SkinPropertySet defaultPictureSet_;
  ManagedImage presenceImages_[kPresenceImageCount];
  ManagedImage statusImages_[kStatusImageCount];
  ManagedImage defaultPicture_;
  UINT_PTR timerId_ = 1;
  bool timerRunning_ = false;
  std::set<SkinTreeItem*> items_;
  std::map<UserEventTreeItem*, ACE_Time_Value> durationWatches_;
  std::map<std::wstring, PictureEntry> pictures_;
  bool registered_ = false;
  bool tornDown_ = false;
};

}  // namespace UI
}  // namespace VRQ
