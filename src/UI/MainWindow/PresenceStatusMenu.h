#pragma once
// The menu through which the user picks the presence the client publishes:
// the user's manual states as entries 14000, 14001, ... (contiguous however
// states come and go), with either the notes commands (Do Not Disturb, New
// Note..., Manage Notes...) or, with the new presence algorithm, owner-drawn
// entries with presence pictures and the personal-states command.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Skin/ControlIds.h"
#include "UI/MainWindow/MainWindowServices.h"

namespace VRQ {
namespace Net {
class PresenceStatusInfo;
}
namespace UI {

class SkinMenu;

class PresenceStatusMenu {
 public:
  using Id = Skin::ControlId;
  enum : UINT {
    kManageNotes = 5369,
    kNewNote = 5406,
    kFirstStatus = 14000,
    kLastReserved = 14999,
  };

  // How the main window shows a status of the user (the status control's
  // display state and text, and whether the menus are usable).
  struct StatusDisplay {
    bool valid = false;  // false: a state the status control cannot show
    int displayState = 0;
    std::wstring text;
    bool menusEnabled = false;
  };
  static StatusDisplay statusDisplay(const VRQ::Net::PresenceStatusInfo& status, bool presenceFeature);

  // What a change of the user's own status touches beside the menu.
  class Host {
   public:
    virtual std::uint32_t enabledFeatures() = 0;
    virtual void clearDoNotDisturbState() = 0;
    virtual void changeDoNotDisturbState() = 0;
    virtual void setStatusControl(int displayState, const std::wstring& note, const std::wstring& text) = 0;
    virtual void enableSystrayManageNotesMenuItem(bool enable) = 0;
    // The dynamic alerts own the tray tooltip while calls or messages wait.
    virtual bool alertsOwnSystrayTooltip() = 0;
    virtual void setSystrayIconTooltip(const std::wstring& text) = 0;
    virtual std::wstring standardSystrayTooltip() = 0;
    virtual void setSystrayIconConnected(bool connected) = 0;
    virtual bool connectionStatus() = 0;
    virtual void refreshVoiceMailAlert() = 0;

   protected:
    ~Host() = default;
  };

  PresenceStatusMenu(SkinMenu& menu, bool manageNotes, const MainWindowServices& services, Host* host = nullptr);
  ~PresenceStatusMenu();
  PresenceStatusMenu(const PresenceStatusMenu&) = delete;
  PresenceStatusMenu& operator=(const PresenceStatusMenu&) = delete;

  void createStatusMenu();
  void removeStatusMenu();
  void enableStatusMenu(bool enable);
  // The index of the chosen state in the manual list, -1 when the id names
  // no status entry.
  int onStatusMenuCommand(UINT id) const;
  void onUserStatusAdded(const std::wstring& statusStrAdd, const std::wstring& statusStrRemove);
  void onUserStatusRemoved(const std::wstring& statusStrRemove);
  // Checks every entry reading `statusText`, unchecks the others.
  void checkStatus(const std::wstring& statusText);
  void onUserStatusChanged(const VRQ::Net::PresenceStatusInfo& newStatus);
  // Opens the menu at the status control: at the cursor when it is on the
  // control, else at the control's left-bottom corner (the space bar).
  void onChangeStatus(HWND owner, HWND statusControl);
  bool statusMenuBuilt() const { return built_; }
  void setStatusMenuBuilt(bool built) { built_ = built; }

  UINT startStatusMenuId() const { return startStatusMenuId_; }
  // Below the start when the menu holds no status entry.
  UINT endStatusMenuId() const { return endStatusMenuId_; }
  HMENU handle() const;
  // The position of the first entry with `id`, -1 when none.
  int findMenuItemPosition(UINT id) const;

 private:
  struct OwnerDrawn;
  bool personalLayout_ = false;
  std::wstring entryText(UINT id) const;
  OwnerDrawn* ownerDrawn(UINT id) const;
  void appendStatus(UINT id, const VRQ::Net::PresenceStatusInfo& status, int imageIndex);
  void removeStatus(const std::wstring& statusStrRemove);

  SkinMenu& menu_;
  bool manageNotes_;
  const MainWindowServices services_;
  Host* host_;
  bool built_ = true;
  UINT startStatusMenuId_ = kFirstStatus;
  UINT endStatusMenuId_ = kFirstStatus - 1;
  std::vector<std::unique_ptr<OwnerDrawn>> items_;
};

}  // namespace UI
}  // namespace VRQ
