/*
 * Shows assisted users as root rows of a tree, with their calls as child rows, and turns clicks
 * into controller commands. Once skinned, the window loads its images and registers with the
 * controller and the file cache; the controller's events then add, change or remove rows, with
 * fillItem filling a user and fillSubItem a call. items_ owns the rows, while the tree and
 * durationWatches_ merely point at them, so a row leaves both before it is deleted. Pictures
 * arrive later from the cache and are matched by remote address through pictures_.
 */
#include "UI/AssistantConsole/AssistantConsoleWindow.h"

#include <cerrno>
#include <filesystem>
#include <vector>

#include "Controls/CreateChildren.h"
#include "Controls/SkinComponentUtils.h"
#include "Controls/SkinNotify.h"
#include "Controls/SkinPropertyReaders.h"
#include "Controls/SkinTreeItem.h"
#include "Controls/UserEventTreeItem.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "ViewKit/Views/ManagedViewShow.h"
#include "vrqdata/AssistedUserInfo.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace UI {

namespace {

using Data::AssistedUserInfo;
using Net::PresenceStatusInfo;
using UserEvent = AssistedUserInfo::UserEvent;

const wchar_t kPictureKeyPrefix[] = L"AssistantConsole";
// Keeps both image kinds apart in one number: presence images use 0 to 5, call states start at 10.
// A held call has status image 3 and so becomes 13.
constexpr int kCallStateImageBase = 10;

// A user row: the user's address and presence, and the user's id.
class AssistedUserTreeItem : public SimpleTreeItem {
 public:
  explicit AssistedUserTreeItem(const AssistedUserInfo::ID* id) : id_(id) {}
  const AssistedUserInfo::ID* getUserID() const { return id_; }
  // Kept for ordering a user the manager no longer knows.
  const std::wstring& getAddress() const { return address_; }
  void setAddress(const std::wstring& address) { address_ = address; }
  int getImageIndex() const { return imageIndex_; }
  void setImageIndex(int index) { imageIndex_ = index; }

 private:
  // Not owned. The pointer itself is the user's identity: rows are found by comparing it, not what
  // it points to.
  const AssistedUserInfo::ID* id_;
  std::wstring address_;
  int imageIndex_ = -1;
};

// Predicate for the tree's child search. Rows that are not user rows fail the cast and never
// match.
class UserIDFinder {
 public:
  UserIDFinder(const SkinTree* tree, const AssistedUserInfo::ID* id) : tree_(tree), id_(id) {
    VRQ_ASSERT(tree_ != NULL && id_ != 0);
  }
  bool operator()(TreeNodeID node) const {
    const auto* row = dynamic_cast<const AssistedUserTreeItem*>(tree_->getNode(node));
    return row != nullptr && row->getUserID() == id_;
  }

 private:
  const SkinTree* tree_;
  const AssistedUserInfo::ID* id_;
};

// The users by their records' ordering numbers. A user the manager no
// longer knows has no number: it goes after every known user, and such
// users go by address, so that the order stays a strict weak order.
class AssistedUserOrder {
 public:
  AssistedUserOrder(const SkinTree& tree, Controller::AssistantConsoleController& controller)
      : tree_(tree), controller_(controller) {}
  bool operator()(TreeNodeID a, TreeNodeID b) const {
    const Key ka = keyOf(a);
    const Key kb = keyOf(b);
    // The rank decides first, so order and address are compared only within one rank. Known users
    // numbered 7 and 3 and an unknown one come out as 3, 7, unknown.
    if (ka.rank != kb.rank) return ka.rank < kb.rank;
    if (ka.rank == 0) return ka.order < kb.order;
    return ka.address < kb.address;
  }

 private:
  struct Key {
    int rank;  // 0 known, 1 unknown, 2 no user row
    int order;
    std::wstring address;
  };
  Key keyOf(TreeNodeID node) const {
    const auto* row = dynamic_cast<const AssistedUserTreeItem*>(tree_.getNode(node));
    if (row == nullptr) return Key{2, 0, std::wstring()};
    // Looked up at each comparison, so the row needs no copy of the number and a sort uses the
    // current one.
    if (const AssistedUserInfo* user = controller_.findAssistedUser(row->getUserID()))
      return Key{0, user->getOrderingNumber(), std::wstring()};
    return Key{1, 0, row->getAddress()};
  }
  const SkinTree& tree_;
  Controller::AssistantConsoleController& controller_;
};

// The presence image of a user row, or -1 when the state has none.
int presenceImageIndex(int state, const std::wstring& note) {
  switch (state) {
    case PresenceStatusInfo::Unknown:
    case PresenceStatusInfo::Forbidden:
      return 0;
    case PresenceStatusInfo::Unavailable:
      return 1;
    case PresenceStatusInfo::Connected:
      // Must come before the test for other notes, which would give 3 for a user on the phone. An
      // empty note counts as available and gives 2.
      if (equalsIgnoreCase(note, PresenceStatusInfo::Note_OnThePhone_)) return 4;
      if (!note.empty() && !equalsIgnoreCase(note, PresenceStatusInfo::Note_Available_)) return 3;
      return 2;
    case PresenceStatusInfo::Active:
      return note == PresenceStatusInfo::Note_OnThePhone_ ? 4 : 5;
    case PresenceStatusInfo::CantDetermine:
      return 3;
    default:
      VRQ_TRACE_ERROR("Invalid presence state " << state);
      return -1;
  }
}

// The call-state image of a call state (1 talking, 2 ringing, 3 held, 4
// parked), or -1.
int callStateImageIndex(int state) {
  // The results are positions in statusImages_, which loadImages fills in the order of the skin's
  // list; that order differs from the order of the states.
  switch (state) {
    case UserEvent::Talking:
      return 1;
    case UserEvent::Ringing:
      return 0;
    case UserEvent::Held:
      return 3;
    case UserEvent::Parked:
      return 2;
    default:
      return -1;
  }
}

// The skin gives an image list as the resolved paths, one a line.
std::vector<std::wstring> pathsOf(SkinPropertySet& set, const wchar_t* property) {
  std::wstring value;
  set.getProperty(property, value);
  return value.empty() ? std::vector<std::wstring>() : readLineList(value);
}

void loadImage(ManagedImage& image, const std::wstring& path, const char* failure) {
  // A picture that cannot be loaded is logged and left empty, so that one bad path does not stop
  // the window from opening.
  try {
    image.load(path);
  } catch (const std::exception& e) {
    VRQ_TRACE_ERROR(failure << toUtf8(path) << " " << e.what());
    image = ManagedImage();
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(AssistantConsoleWindow, SkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_MESSAGE(WM_VRQNOTIFY, &AssistantConsoleWindow::onVRQNotify)
END_MESSAGE_MAP()

AssistantConsoleWindow::AssistantConsoleWindow(Controller::AssistantConsoleController* controller, void*)
    : ManagedWindow(controller) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller != NULL);
  create();
}

AssistantConsoleWindow::~AssistantConsoleWindow() {
  VRQ_TRACE_FUNCTION();
  // Destroyed while this is still the derived class, so that OnDestroy is reached and runs
  // teardown. The call after it covers a window already gone and does nothing the second time.
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
  teardown();
}

int AssistantConsoleWindow::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (SkinFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  try {
    createChildren(this, child(tree_, Id::assistantConsoleAATree),
                   child(contextMenu_, Id::assistantConsoleDynamicContextMenu),
                   child(presenceImageSet_, Id::assistantConsolePresenceImages),
                   child(statusImageSet_, Id::assistantConsoleStatusImages),
                   child(defaultPictureSet_, Id::assistantConsoleDefaultPictureImage));
  } catch (const std::exception& e) {
    VRQ_TRACE_ERROR("Throwing CreateAssistantConsoleWindowException( \"Assistant Console Window creation failed.\") : "
                    << e.what() << " errno: " << errno);
    // Failure leaves as this one exception type, whatever was thrown inside; the cause is only in
    // the log.
    VRQ_THROW(CreateAssistantConsoleWindowException("Assistant Console Window creation failed."));
  }
  return 0;
}

void AssistantConsoleWindow::loadImages() {
  const std::vector<std::wstring> presence = pathsOf(presenceImageSet_, L"imagelist");
  // Stops at the shorter of list and array: surplus paths are ignored, and missing ones leave
  // their images as they were.
  for (std::size_t i = 0; i < presence.size() && i < kPresenceImageCount; ++i)
    loadImage(presenceImages_[i], presence[i], "Unable to load presence image, path:");
  const std::vector<std::wstring> status = pathsOf(statusImageSet_, L"imagelist");
  for (std::size_t i = 0; i < status.size() && i < kStatusImageCount; ++i)
    loadImage(statusImages_[i], status[i], "Unable to load status image, path:");
  std::wstring picture;
  defaultPictureSet_.getProperty(L"image", picture);
  if (!picture.empty()) loadImage(defaultPicture_, picture, "Unable to load default picture image, path:");
}

void AssistantConsoleWindow::doneSkinning() {
  SkinFrameWnd::doneSkinning();
  // Comes before any rows are requested, because a row takes its images when it is filled.
  loadImages();
  if (controller_ == nullptr) return;
  if (!registered_) {
    // The first skinning registers once. Both handlers are added before viewAttached, so events
    // raised during that call already reach this window.
    Data::FileCacheManager::instance().fileCacheUpdatedHandlers_.add(this);
    controller_->consoleEventHandlers_.add(this);
    controller_->viewAttached();
    registered_ = true;
  } else {
    // Skinned again: every row again, with the images just loaded.
    controller_->refreshAssistedUsers();
  }
}

bool AssistantConsoleWindow::showView(int showState) {
  if (showState == SHOW_UNASKED) {
    // When this helper has shown the window, nothing is left to do; otherwise the request is
    // treated as a plain SHOW.
    if (showBesideTheActiveWindow(*this)) return false;
    showState = SHOW;
  }
  WINDOWPLACEMENT placement{};
  // GetWindowPlacement requires the length to be set beforehand.
  placement.length = sizeof placement;
  GetWindowPlacement(&placement);
  bool invalid = false;
  switch (showState) {
    case SHOW:
      // A minimised window returns to the size it had before: maximised if the flag says so,
      // normal otherwise. One that is already maximised stays so.
      if (placement.showCmd == SW_SHOWMINIMIZED)
        placement.showCmd = (placement.flags & WPF_RESTORETOMAXIMIZED) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
      else if (placement.showCmd != SW_SHOWMAXIMIZED)
        placement.showCmd = SW_SHOW;
      break;
    case HIDE:
      placement.showCmd = SW_HIDE;
      break;
    case MINIMIZE:
      // Remembers the maximised state, which a later SHOW reads back from the same flag.
      if (placement.showCmd == SW_SHOWMAXIMIZED) placement.flags |= WPF_RESTORETOMAXIMIZED;
      placement.showCmd = SW_SHOWMINIMIZED;
      break;
    case MAXIMIZE:
      placement.showCmd = SW_SHOWMAXIMIZED;
      break;
    default:
      VRQ_TRACE_ERROR("Invalid show state.");
      placement.showCmd = SW_SHOWNORMAL;
      invalid = true;
      break;
  }
  SetWindowPlacement(&placement);
  // Only SHOW takes the foreground; the other states leave the focus to the system.
  if (showState == SHOW) SetForegroundWindow();
  return invalid;
}

// ---- The tree ----

TreeNodeID AssistantConsoleWindow::findItem(UserID userId) {
  if (userId == nullptr) return InvalidTreeNodeID;
  return tree_.findChild(InvalidTreeNodeID, UserIDFinder(&tree_, userId));
}

void AssistantConsoleWindow::sortUsers() {
  // Sorts the root rows only; the calls beneath a user keep their order.
  if (controller_ != nullptr) tree_.sortChildren(InvalidTreeNodeID, AssistedUserOrder(tree_, *controller_));
}

void AssistantConsoleWindow::addUser(const AssistedUserInfo* user) {
  auto* row = new AssistedUserTreeItem(user->getId());
  const TreeNodeID node = tree_.insert(row, InvalidTreeNodeID, InvalidTreeNodeID);
  // From here the row belongs to items_, which is what later gets it deleted.
  items_.insert(row);
  fillItem(node, user);
}

void AssistantConsoleWindow::onNewAssistedUser(const AssistedUserInfo* user) {
  // Holds back painting until the function ends, so that adding, filling and sorting show as one
  // change.
  ScopedPaintDisabler paint(&tree_, true);
  if (user == nullptr) return;
  addUser(user);
  sortUsers();
}

void AssistantConsoleWindow::onChangeAsssistedUser(const AssistedUserInfo* user) {
  ScopedPaintDisabler paint(&tree_, true);
  if (user == nullptr) return;
  const TreeNodeID node = findItem(user->getId());
  if (node != InvalidTreeNodeID)
    fillItem(node, user);
  else
    VRQ_TRACE_ERROR("Trying to change an assisted user which doesn't exist.");
  // A change can bring a new ordering number, so the users are sorted again.
  sortUsers();
}

void AssistantConsoleWindow::onRemoveAssistedUser(const AssistedUserInfo* user) {
  ScopedPaintDisabler paint(&tree_, true);
  if (user == nullptr) return;
  const TreeNodeID node = findItem(user->getId());
  if (node == InvalidTreeNodeID) {
    VRQ_TRACE_ERROR("Trying to delete an assisted user which doesn't exist.");
    return;
  }
  // The rows are gathered while the nodes are still valid, since removing the user's node takes
  // its calls along.
  std::vector<SkinTreeItem*> rows;
  for (TreeNodeID child = tree_.getFirstChild(node); child != InvalidTreeNodeID; child = tree_.getNextSibling(child))
    rows.push_back(tree_.getNode(child));
  rows.push_back(tree_.getNode(node));
  // Out of the tree first: no row is deleted while the tree still holds it.
  tree_.remove(node);
  for (SkinTreeItem* row : rows) deleteRow(row);
}

void AssistantConsoleWindow::onRefreshAssistedUsers(Controller::AssistantConsoleController::UserList users) {
  ScopedPaintDisabler paint(&tree_, true);
  // Rebuilds from nothing instead of comparing, so the node ids from before are void afterwards.
  clearTree();
  for (const AssistedUserInfo* user : users) {
    VRQ_ASSERT(user != NULL);
    if (user != nullptr) addUser(user);
  }
  sortUsers();
}

void AssistantConsoleWindow::deleteRow(SkinTreeItem* row) {
  if (row == nullptr) return;
  // Every pointer to the row goes before the row does. A watch left behind would make the next
  // timer tick write to freed memory.
  items_.erase(row);
  if (auto* event = dynamic_cast<UserEventTreeItem*>(row)) remDurationTimerWatch(event);
  delete row;
}

void AssistantConsoleWindow::clearTree() {
  ScopedPaintDisabler paint(&tree_, true);
  // The tree lets go of its rows first, then the timer and the watches end, and only then are the
  // rows deleted through items_.
  tree_.clear();
  if (timerRunning_ && GetSafeHwnd() != nullptr) KillTimer(timerId_);
  timerRunning_ = false;
  durationWatches_.clear();
  for (SkinTreeItem* row : items_) delete row;
  items_.clear();
}

int AssistantConsoleWindow::imageIndexOf(TreeNodeID userNode) const {
  const auto* row = dynamic_cast<const AssistedUserTreeItem*>(tree_.getNode(userNode));
  return row != nullptr ? row->getImageIndex() : -1;
}

void AssistantConsoleWindow::fillItem(TreeNodeID node, const AssistedUserInfo* user) {
  const std::vector<const UserEvent*> events = user->getUserEvents();
  // The call with the highest state value sets the user's image. It stays 0 when there are no
  // calls, and the presence image is then used.
  int highest = 0;
  for (const UserEvent* event : events) highest = std::max(highest, event->getState());

  auto* row = dynamic_cast<AssistedUserTreeItem*>(tree_.getNode(node));
  VRQ_ASSERT(row != NULL);
  if (row != nullptr) {
    const PresenceStatusInfo presence(user->getPresenceState(), user->getPresenceNote(), false);
    const std::wstring presenceText = Data::UserStatusManager::presenceInfoToString(presence);
    int index = presenceImageIndex(user->getPresenceState(), user->getPresenceNote());
    ManagedImage image = index >= 0 ? presenceImages_[index] : ManagedImage();
    const int callImage = callStateImageIndex(highest);
    // A call state outranks presence: a connected user with a ringing call shows status image 0
    // and index 10, not presence image 2.
    if (callImage >= 0) {
      index = kCallStateImageBase + callImage;
      image = statusImages_[callImage];
    }
    row->setAddress(user->getAddress());
    row->setImageIndex(index);
    // Redraw is off while several properties change, so that the single refresh at the end paints
    // them together.
    row->setAllowRedraw(false);
    row->setText(user->getAddress() + L" (" + presenceText + L")");
    row->setImage(image);
    row->setAllowRedraw(true);
    row->refresh();
  }

  // The shown rows against the user's calls of now.
  std::vector<bool> shown(events.size(), false);
  // Collected here and removed after the walk, because removing a node now would break the step to
  // its next sibling. With rows for calls A and B and current calls B and C, B is refilled, C is
  // inserted and A ends up here.
  std::vector<TreeNodeID> stale;
  for (TreeNodeID child = tree_.getFirstChild(node); child != InvalidTreeNodeID;
       child = tree_.getNextSibling(child)) {
    const auto* eventRow = dynamic_cast<const UserEventTreeItem*>(tree_.getNode(child));
    bool found = false;
    for (std::size_t i = 0; eventRow != nullptr && i < events.size() && !found; ++i) {
      if (events[i]->getId() == eventRow->getUserEventID()) {
        fillSubItem(child, events[i]);
        shown[i] = found = true;
      }
    }
    if (!found) stale.push_back(child);
  }
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (shown[i]) continue;
    const void* id = events[i]->getId();
    auto* eventRow = new UserEventTreeItem(id);
    const TreeNodeID child = tree_.insert(eventRow, node, InvalidTreeNodeID);
    // Starts the count for a new call in whatever state it is; fillSubItem restarts it only for
    // talking and ringing.
    addDurationTimerWatch(eventRow, events[i]->getStartTime());
    // Opens the user's row so that the new call can be seen, even if the row had been collapsed.
    if (row != nullptr) row->setState(row->getState() & ~SkinTreeItem::STATE_COLLAPSED);
    items_.insert(eventRow);
    fillSubItem(child, events[i]);
  }
  for (TreeNodeID child : stale) {
    // The pointer is fetched before the removal, after which the node no longer leads to it.
    SkinTreeItem* old = tree_.getNode(child);
    VRQ_ASSERT(dynamic_cast<UserEventTreeItem*>(old) != NULL);
    tree_.remove(child);
    deleteRow(old);
  }
}

void AssistantConsoleWindow::fillSubItem(TreeNodeID node, const UserEvent* event) {
  auto* row = dynamic_cast<UserEventTreeItem*>(tree_.getNode(node));
  VRQ_ASSERT(row != NULL);
  if (row == nullptr) return;
  row->setAllowRedraw(false);
  const std::wstring name = event->getRemoteDisplayName();
  const std::wstring address = event->getRemoteAddress();
  // Falls back to the address when the caller has no display name.
  row->setDisplayName(name.empty() ? address : name);

  const wchar_t* key = nullptr;
  switch (event->getState()) {
    case UserEvent::Talking:
      key = L"ASSISTANT_CONSOLE_TREE_TALKING";
      break;
    case UserEvent::Ringing:
      key = L"ASSISTANT_CONSOLE_TREE_RINGING";
      break;
    case UserEvent::Held:
      key = L"ASSISTANT_CONSOLE_TREE_HELD";
      break;
    case UserEvent::Parked:
      key = L"ASSISTANT_CONSOLE_TREE_PARKED";
      break;
    default:
      VRQ_TRACE_ERROR("Invalid user event status " << event->getState());
      break;
  }
  // Ringing and talking count from the start the service gives now: a call
  // answered counts its talk, not its ringing.
  if (event->getState() == UserEvent::Talking || event->getState() == UserEvent::Ringing) {
    // Held and parked calls skip this and keep the watch they have, so their count runs on.
    remDurationTimerWatch(row);
    addDurationTimerWatch(row, event->getStartTime());
  }
  const int image = callStateImageIndex(event->getState());
  // An unknown state leaves the text and image empty rather than showing those of the state
  // before.
  row->setStatusText(key != nullptr ? Data::text(key) : std::wstring());
  row->setStatusImage(image >= 0 ? statusImages_[image] : ManagedImage());
  row->setDefaultImage(defaultPicture_);

  const std::wstring url = event->getRemotePictureURL();
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "AssistantConsoleWindow::fillSubItem user: " << toUtf8(address) << " picture:" << toUtf8(url));
  auto it = pictures_.find(address);
  std::error_code error;
  // The picture is reused only if the address still has the same URL, belongs to this node and its
  // file is still on disk. The error code overload keeps a failed disk query from throwing.
  if (it != pictures_.end() && it->second.url == url && !it->second.localPath.empty() && it->second.node == node &&
      std::filesystem::exists(toCurrentCodePage(it->second.localPath), error)) {
    row->setUrlImageFile(it->second.localPath);
  } else {
    // The file of a picture that no longer fits is dropped before a new one is requested.
    if (it != pictures_.end() && !it->second.localPath.empty()) deletePicture(it->second.localPath);
    if (!url.empty()) {
      // The entry is stored before the load starts, since onCachedFileUpdated ignores an address
      // it does not find here. The empty path marks a picture still on its way.
      pictures_[address] = PictureEntry{node, url, std::wstring()};
      Data::FileCacheManager::instance().loadFile(kPictureKeyPrefix + address, url);
    }
  }
  row->setAllowRedraw(true);
  row->refresh();
}

void AssistantConsoleWindow::deletePicture(const std::wstring& localPath) {
  // Only the cache deletes its files, and never one outside its folder.
  std::error_code error;
  // A file that is already gone is no error and is not logged.
  if (!std::filesystem::exists(toCurrentCodePage(localPath), error)) return;
  if (!Data::FileCacheManager::instance().deleteCachedFile(localPath))
    VRQ_TRACE_ERROR("Picture not deleted, it is not the cache's: " << toUtf8(localPath));
}

void AssistantConsoleWindow::onCachedFileUpdated(const std::wstring& key, const std::wstring& localPath) {
  const std::wstring prefix = kPictureKeyPrefix;
  // The cache reports files for other users of it too; this window's keys carry its prefix.
  // AssistantConsole101 has the 16 characters of the prefix cut off and is looked up as 101.
  if (key.compare(0, prefix.size(), prefix) != 0) return;
  auto it = pictures_.find(key.substr(prefix.size()));
  if (it == pictures_.end() || it->second.localPath == localPath) return;
  // Stored even if the row has gone meanwhile, so that teardown can still delete the file.
  it->second.localPath = localPath;
  if (!tree_.isValidNode(it->second.node)) return;
  if (auto* row = dynamic_cast<UserEventTreeItem*>(tree_.getNode(it->second.node))) row->setUrlImageFile(localPath);
}

// ---- Durations ----

void AssistantConsoleWindow::addDurationTimerWatch(UserEventTreeItem* row, const ACE_Time_Value& start) {
  // One timer serves all rows: the first watch starts it and the removal of the last one stops it.
  if (durationWatches_.empty() && GetSafeHwnd() != nullptr) {
    timerId_ = SetTimer(timerId_, 1000, nullptr);
    timerRunning_ = true;
  }
  durationWatches_[row] = start;
}

void AssistantConsoleWindow::remDurationTimerWatch(UserEventTreeItem* row) {
  // A row without a watch changes nothing, so deleteRow can call this for each call row.
  if (durationWatches_.erase(row) == 0) return;
  if (durationWatches_.empty() && timerRunning_) {
    if (GetSafeHwnd() != nullptr) KillTimer(timerId_);
    timerRunning_ = false;
  }
}

void AssistantConsoleWindow::OnTimer(UINT_PTR id) {
  if (id == timerId_ && !durationWatches_.empty()) {
    ScopedPaintDisabler paint(&tree_, true);
    const ACE_Time_Value now(static_cast<time_t>(_time64(nullptr)));
    for (auto& watch : durationWatches_) {
      // Computed from the start time on each tick rather than counted up, so late or lost ticks do
      // no harm: start 100 and now 165 give 65 seconds.
      ACE_Time_Value duration = now - watch.second;
      watch.first->setDuration(duration);
    }
  }
  Default();
}

// ---- Mouse ----

void AssistantConsoleWindow::getItemInfo(TreeNodeID nodeId, UserID& userId, EventID& eventId) {
  VRQ_ASSERT(nodeId != InvalidTreeNodeID);
  // Both are cleared first, so a bad node or an unexpected row type leaves them null for the
  // caller.
  userId = nullptr;
  eventId = nullptr;
  if (!tree_.isValidNode(nodeId)) {
    VRQ_TRACE_ERROR("Invalid nodeId, Unable to get item info.");
    return;
  }
  // The depth tells the kind of row: one with a parent is a call and gives user and call, a root
  // row gives the user alone.
  const TreeNodeID parent = tree_.getParent(nodeId);
  if (parent != InvalidTreeNodeID) {
    const auto* user = dynamic_cast<const AssistedUserTreeItem*>(tree_.getNode(parent));
    const auto* event = dynamic_cast<const UserEventTreeItem*>(tree_.getNode(nodeId));
    if (user != nullptr && event != nullptr) {
      userId = user->getUserID();
      eventId = static_cast<EventID>(event->getUserEventID());
    }
  } else if (const auto* user = dynamic_cast<const AssistedUserTreeItem*>(tree_.getNode(nodeId))) {
    userId = user->getUserID();
  }
}

void AssistantConsoleWindow::showContextMenu(POINT screenPoint, UserID userId, EventID eventId) {
  if (controller_ == nullptr) return;
  // The commands are fetched anew for each opening, because they depend on the user and call
  // clicked; the call is null for a user row.
  contextMenu_.setCommand(controller_->getPossibleCommands(userId, eventId));
  contextMenu_.showContextMenu(screenPoint);
}

LRESULT AssistantConsoleWindow::onVRQNotify(WPARAM wParam, LPARAM lParam) {
  const notifyHeader* header = notifyHeaderOf(wParam);
  // Notifications from other senders go to the base class. The check also makes the cast below
  // valid, as the tree's notifications carry a node id.
  if (header == nullptr || header->sender != tree_.GetSafeHwnd()) return SkinFrameWnd::onVRQNotify(wParam, lParam);
  const TreeNodeID node = reinterpret_cast<const notifySkinTree*>(header)->nodeId;
  if (header->code == NOTIFY_TREE_DBLCLICK) {
    // A double click acts only on a user row without calls.
    if (node != InvalidTreeNodeID && tree_.isValidNode(node) && tree_.getParent(node) == InvalidTreeNodeID &&
        tree_.getFirstChild(node) == InvalidTreeNodeID) {
      UserID userId = nullptr;
      EventID eventId = nullptr;
      getItemInfo(node, userId, eventId);
      if (controller_ != nullptr && userId != nullptr)
        controller_->performAction(Controller::AssistantConsoleController::ActionDefault, userId, nullptr);
    }
  } else if (header->code == NOTIFY_TREE_RCLICK) {
    if (node != InvalidTreeNodeID && tree_.isValidNode(node)) {
      // The menu is placed at the cursor in screen coordinates, read now instead of taken from the
      // notification.
      POINT cursor{};
      if (!::GetCursorPos(&cursor)) {
        VRQ_TRACE_ERROR("Unable to find cursor position. GetLastError():" << ::GetLastError());
        return 0;
      }
      UserID userId = nullptr;
      EventID eventId = nullptr;
      getItemInfo(node, userId, eventId);
      showContextMenu(cursor, userId, eventId);
    }
  }
  return 0;
}

// ---- The end ----

void AssistantConsoleWindow::OnClose() {
  VRQ_ASSERT(controller_ != NULL);
  // The controller ends the pair: the view manager destroys this window.
  if (controller_ != nullptr) controller_->close();
}

void AssistantConsoleWindow::OnDestroy() {
  // The window handle is still valid during this message, so teardown can stop the timer
  // afterwards.
  SkinFrameWnd::OnDestroy();
  teardown();
}

void AssistantConsoleWindow::teardown() {
  // Reached from OnDestroy and again from the destructor; the flag makes the second run do
  // nothing.
  if (tornDown_) return;
  tornDown_ = true;
  if (timerRunning_ && GetSafeHwnd() != nullptr) KillTimer(timerId_);
  timerRunning_ = false;
  durationWatches_.clear();
  // The tree is emptied before its rows are deleted, in the same order as clearTree.
  tree_.clear();
  for (SkinTreeItem* row : items_) delete row;
  items_.clear();
  for (const auto& picture : pictures_)
    if (!picture.second.localPath.empty()) deletePicture(picture.second.localPath);
  // Mirrors doneSkinning: a window that was never skinned has no handlers to take out. Both lists
  // hold this pointer and must drop it before the object ends.
  if (registered_) {
    if (controller_ != nullptr) {
      controller_->viewDetached();
      controller_->consoleEventHandlers_.remove(this);
    }
    Data::FileCacheManager::instance().fileCacheUpdatedHandlers_.remove(this);
  }
}

}  // namespace UI
}  // namespace VRQ
