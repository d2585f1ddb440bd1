// The menu bar with its Login, View, Tools and Help menus, built at run time
// from fixed item lists whose texts, separators and hidden entries come
// from the skin, and the accelerators derived from the View and Tools menus.
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "Controls/SkinMenuNames.h"
#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/MainWindow/MainWindowControllerOps.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

namespace {

// FVIRTKEY makes the key a virtual-key code. Codes for letters equal their uppercase characters,
// so the tables must use uppercase: a lowercase 'q' is 0x71, which is the code of F2.
const BYTE kCtrl = FVIRTKEY | FCONTROL;
const BYTE kCtrlShift = FVIRTKEY | FCONTROL | FSHIFT;

// The command is the link to the menu: it must equal the id of the menu item, and it must fit in
// 16 bits because ACCEL stores it as a WORD.
struct AccelEntry {
  int command;
  BYTE flags;
  WORD key;
};

// Ctrl+H belongs to the chat command of the Tools menu alone; the View
// menu's chat view keeps its menu entry without a key of its own.
const AccelEntry kViewAccels[] = {
    {MainWindow::Id::mainWindowQuickStart, kCtrl, 'Q'},
    {MainWindow::Id::mainWindowDirectory, kCtrl, 'D'},
    {MainWindow::Id::mainWindowCallLogs, kCtrl, 'L'},
    {MainWindow::Id::mainWindowPhone, kCtrl, 'O'},
    {MainWindow::Id::mainWindowFriendsOnline, kCtrl, 'F'},
    {MainWindow::Id::mainWindowNetworkPresence, kCtrl, 'T'},
    {MainWindow::Id::mainWindowFavorites, kCtrlShift, 'F'},
    {MainWindow::Id::mainWindowFavoritesPresence, kCtrlShift, 'T'},
    {MainWindow::Id::mainWindowAssistantConsole, kCtrl, 'B'},
    {MainWindow::ID_PHONE_MENU, kCtrl, 'I'},
    {MainWindow::ID_PRESENCE_WATCHERS, kCtrl, 'W'},
    {MainWindow::ID_PRESENCE_AUTHORIZATION, kCtrlShift, 'W'},
};

// A combination of flags and key must be unique across both tables and the Ctrl+C that
// createAccelTable adds. The same letter may appear once with Ctrl and once with Ctrl+Shift, as M
// does here for two different commands.
const AccelEntry kToolsAccels[] = {
    {MainWindow::Id::mainWindowMakeACall, kCtrl, 'M'},       {MainWindow::Id::mainWindowInstantMessaging, kCtrl, 'N'},
    {MainWindow::Id::mainWindowSmsMessaging, kCtrl, 'E'},    {MainWindow::Id::mainWindowPreferences, kCtrl, 'P'},
    {MainWindow::Id::mainWindowSendFile, kCtrl, 'S'},        {MainWindow::Id::mainWindowSharing, kCtrl, 'G'},
    {MainWindow::Id::mainWindowRoutes, kCtrl, 'R'},          {MainWindow::Id::mainWindowPortivo, kCtrlShift, 'A'},
    {MainWindow::Id::mainWindowCallPickup, kCtrlShift, 'K'}, {MainWindow::Id::mainWindowChat, kCtrl, 'H'},
    {MainWindow::Id::mainWindowVoiceMail, kCtrlShift, 'V'},  {MainWindow::Id::mainWindowAssistantRoute, kCtrl, 'J'},
    {MainWindow::ID_ADVANCED_USER, kCtrlShift, 'U'},         {MainWindow::ID_RETRIEVE_PARKED, kCtrlShift, 'P'},
    {MainWindow::ID_LAUNCH_MEET_ME, kCtrlShift, 'M'},
};

template <size_t N>
void collectAccels(CMenu& menu, const AccelEntry (&table)[N], std::vector<ACCEL>& out) {
  // Reads the live menu and not the item list, so an entry that fillMenu left out gets no key,
  // while a grey one still does. A table row whose command is not in the menu is simply passed
  // over.
  if (menu.GetSafeHmenu() == nullptr) return;
  const int count = menu.GetMenuItemCount();
  for (int position = 0; position < count; ++position) {
    const UINT id = menu.GetMenuItemID(position);
    for (const AccelEntry& entry : table) {
      if (static_cast<UINT>(entry.command) != id) continue;
      ACCEL accel;
      accel.fVirt = entry.flags;
      accel.key = entry.key;
      accel.cmd = static_cast<WORD>(entry.command);
      out.push_back(accel);
    }
  }
}

// Makes an ordinary command entry. Its text is filled in later by setMenuItemTexts, and its built
// flag by markBuiltCommands.
MainWindow::MenuItem item(INT_PTR id, bool enabled = true) {
  MainWindow::MenuItem made(id);
  made.enabled = enabled;
  return made;
}

}  // namespace

// Rebuilds handles and item lists from scratch, so it can run again on existing menus. The popups
// must be created before createMainMenuItems, which stores their handles as item ids. On return
// the item lists are named but the menus themselves are empty; entries appear once fillMenu runs,
// directly or through refreshMenu or showMenuItem.
void MainWindow::createMenus() {
  VRQ_TRACE_FUNCTION();
  for (SkinMenu* menu : {&mainMenu_, &loginMenu_, &viewMenu_, &toolsMenu_, &helpMenu_}) {
    if (menu->GetSafeHmenu() != nullptr) menu->DestroyMenu();
  }
  mainMenu_.create();
  for (SkinMenu* menu : {&loginMenu_, &viewMenu_, &toolsMenu_, &helpMenu_}) menu->createPopup();
  createLoginMenuItems();
  createViewMenuItems();
  createToolsMenuItems();
  createHelpMenuItems();
  createMainMenuItems();
  // The main menu's list is left out because it holds nothing but popups, which markBuiltCommands
  // would skip.
  for (MenuItems* items : {&loginMenuItems_, &viewMenuItems_, &toolsMenuItems_, &helpMenuItems_})
    markBuiltCommands(*items);
  resetMenus();
}

// A popup's id is a menu handle and not a command, so it must not be asked about. Without ops_ the
// flags keep the values they had.
void MainWindow::markBuiltCommands(MenuItems& items) {
  if (ops_ == nullptr) return;
  for (MenuItem& each : items)
    if (!each.isPopup) each.built = ops_->isCommandBuilt(static_cast<int>(each.id));
}

// With no ops_ to ask, a command counts as built. The where argument is used for the trace line
// and has no effect on the answer.
bool MainWindow::commandBuilt(int commandId, const char* where) {
  if (ops_ == nullptr || ops_->isCommandBuilt(commandId)) return true;
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "MainWindow::" << where << " - the window of command " << commandId << " is not part of this build");
  return false;
}

void MainWindow::createMainMenuItems() {
  mainMenuItems_.clear();
  for (SkinMenu* menu : {&loginMenu_, &viewMenu_, &toolsMenu_, &helpMenu_}) {
    // The handle doubles as the item id, which is what AppendMenu expects with MF_POPUP. It goes
    // stale when the popup is destroyed, so this list has to be rebuilt together with the popups.
    MenuItem popup(reinterpret_cast<INT_PTR>(menu->GetSafeHmenu()));
    popup.isPopup = true;
    mainMenuItems_.push_back(popup);
  }
}

void MainWindow::createLoginMenuItems() {
  loginMenuItems_.clear();
  loginMenuItems_.push_back(item(ID_LOGIN));
  loginMenuItems_.push_back(item(ID_LOGIN_WITH_DIALOG));
  // Starts disabled; onUserConnectionEvent enables it on connection and disables it again on
  // disconnection.
  loginMenuItems_.push_back(item(ID_LOGOUT, false));
  // The handle is read here once, so statusPopupMenu_ has to exist before the login items are
  // created.
  MenuItem status(reinterpret_cast<INT_PTR>(statusPopupMenu_.GetSafeHmenu()));
  status.isPopup = true;
  loginMenuItems_.push_back(status);
  loginMenuItems_.push_back(item(ID_EXIT));
}

void MainWindow::createViewMenuItems() {
  viewMenuItems_.clear();
  for (int id : std::initializer_list<int>{
           Id::mainWindowPhone, ID_PHONE_MENU, Id::mainWindowFriendsOnline, Id::mainWindowNetworkPresence,
           Id::mainWindowFavorites, Id::mainWindowFavoritesPresence, Id::mainWindowDirectory, Id::mainWindowCallLogs})
    viewMenuItems_.push_back(item(id));
  viewMenuItems_.push_back(item(ID_CHAT_VIEW_MENU, false));
  viewMenuItems_.push_back(item(Id::mainWindowAssistantConsole, false));
  for (int id : std::initializer_list<int>{ID_PRESENCE_WATCHERS, ID_PRESENCE_AUTHORIZATION, Id::mainWindowQuickStart})
    viewMenuItems_.push_back(item(id));
}

void MainWindow::createToolsMenuItems() {
  toolsMenuItems_.clear();
  for (int id : std::initializer_list<int>{
           Id::mainWindowVoiceMail, Id::mainWindowMakeACall, Id::mainWindowInstantMessaging, Id::mainWindowSmsMessaging,
           Id::mainWindowCallPickup, Id::mainWindowSendFile, Id::mainWindowSharing, Id::mainWindowChat,
           ID_LAUNCH_MEET_ME, Id::mainWindowRoutes, Id::mainWindowPortivo})
    toolsMenuItems_.push_back(item(id));
  toolsMenuItems_.push_back(item(ID_RETRIEVE_PARKED, false));
  toolsMenuItems_.push_back(item(Id::mainWindowPreferences));
  // When not enabled, this entry is absent from the list instead of hidden in it, so showMenuItem
  // cannot bring it up; a changed setting shows after the next createMenus.
  if (services_.ini->isAdvancedUserEnabled()) toolsMenuItems_.push_back(item(ID_ADVANCED_USER));
}

void MainWindow::createHelpMenuItems() {
  helpMenuItems_.clear();
  const Data::KeswinIni& ini = *services_.ini;
  // All three conditions must hold. With updates allowed but multiple instances permitted as well,
  // for example, the entry is still listed but grey.
  const bool updateAllowed =
      ini.getAllowASU() && !ini.allowMultipleWyx() && !services_.prefs->getUserSettings().isNivoMode();
  helpMenuItems_.push_back(item(Id::mainWindowContents));
  helpMenuItems_.push_back(item(ID_SOFTWARE_UPDATE, updateAllowed));
  for (int id : std::initializer_list<int>{Id::mainWindowTipOfTheDay, ID_CAPTURE_LOGS, ID_ABOUT})
    helpMenuItems_.push_back(item(id));
}

// Leaves the menus without entries and takes the item texts afresh from the skin, by passing no
// texts of its own. A fill has to follow before anything shows.
void MainWindow::resetMenus() {
  for (SkinMenu* menu : {&mainMenu_, &loginMenu_, &viewMenu_, &toolsMenu_, &helpMenu_}) clearMenu(menu);
  for (MenuItems* items : {&loginMenuItems_, &viewMenuItems_, &toolsMenuItems_, &helpMenuItems_, &mainMenuItems_})
    setMenuItemTexts(*items, {});
}

void MainWindow::setMenuItemTexts(MenuItems& items, const std::vector<std::wstring>& texts) {
  applySkinMenuNames(items, texts);
}

void MainWindow::clearMenu(CMenu* menu) { removeAllMenuEntries(menu); }

// Appends without clearing, so a menu that already has entries must go through clearMenu first or
// they would appear twice.
void MainWindow::fillMenu(CMenu* menu, const MenuItems* items) {
  VRQ_ASSERT(menu != NULL);
  VRQ_ASSERT(items != NULL);
  if (menu == nullptr || items == nullptr || menu->GetSafeHmenu() == nullptr) return;
  for (const MenuItem& each : *items) {
    // Separators are added before the visibility check, so those in front of a hidden item still
    // appear.
    for (int s = 0; s < each.separatorsBefore; ++s) menu->AppendMenu(MF_SEPARATOR, 0, static_cast<LPCWSTR>(nullptr));
    // The text VOID leaves an item out whatever its visible flag says.
    if (!each.visible || each.text == L"VOID") continue;
    UINT flags = MF_STRING;
    // An item is usable only when it is both enabled and built; enabled with built false still
    // shows grey.
    if (!each.enabled || !each.built) flags |= MF_GRAYED;
    if (each.isPopup) flags |= MF_POPUP;
    // The item text is a resource key, looked up at each fill. AppendMenu copies the string, so
    // the local label may go away afterwards.
    const std::wstring label = Data::ResourcesManager::instance().getString(each.text);
    menu->AppendMenu(flags, static_cast<UINT_PTR>(each.id), label.c_str());
  }
}

// Records the wish in the item, so a later rebuild keeps it, and also changes the live menu
// without rebuilding. Enabling a command whose window is not built stores enabled as true but
// leaves the entry grey. An id missing from the list is still tried on the live menu.
void MainWindow::enableMenuItem(CMenu* menu, MenuItems* items, int id, bool enable) {
  VRQ_ASSERT(menu != NULL);
  VRQ_ASSERT(items != NULL);
  if (menu == nullptr || items == nullptr) return;
  bool built = true;
  for (MenuItem& each : *items) {
    if (each.id != id) continue;
    each.enabled = enable;
    built = each.built;
  }
  if (menu->GetSafeHmenu() != nullptr)
    menu->EnableMenuItem(static_cast<UINT>(id), MF_BYCOMMAND | (enable && built ? MF_ENABLED : MF_GRAYED));
}

void MainWindow::showMenuItem(CMenu* menu, MenuItems* items, int id, bool show) {
  VRQ_ASSERT(menu != NULL);
  VRQ_ASSERT(items != NULL);
  if (menu == nullptr || items == nullptr) return;
  for (MenuItem& each : *items) {
    // A hidden item has no entry in the live menu that could be switched on, so a change means
    // clearing and refilling the whole menu. An unchanged item skips that work. The accelerators
    // are not touched here.
    if (each.id != id || each.visible == show) continue;
    each.visible = show;
    clearMenu(menu);
    fillMenu(menu, items);
  }
}

// Recomputes each known item's visibility from the account's feature bits, then rebuilds the live
// menu from the list. Without ops_ the bits are 0, which hides the entries that depend on them.
// Keys are not updated here, so a caller that changes the View or Tools menu has to run
// createAccelTable afterwards.
void MainWindow::refreshMenu(CMenu* menu, MenuItems* items) {
  VRQ_ASSERT(menu != NULL);
  VRQ_ASSERT(items != NULL);
  if (menu == nullptr || items == nullptr) return;
  const std::uint32_t f = ops_ != nullptr ? ops_->getEnabledFeatures() : 0;
  const bool sharing = (f & VRQ::Data::ServicePackage::Sharing) != 0;
  const bool calls = (f & VRQ::Data::ServicePackage::Calls) != 0;
  Data::AssistantRoute& route = *services_.assistantRoute;
  // What a command needs may have come with the account (a session starter).
  markBuiltCommands(*items);
  clearMenu(menu);
  for (MenuItem& each : *items) {
    switch (each.id) {
      case Id::mainWindowMakeACall:
      case Id::mainWindowCallLogs:
      case Id::mainWindowPhone:
        each.visible = calls;
        break;
      case Id::mainWindowInstantMessaging:
        each.visible = (f & VRQ::Data::ServicePackage::InstantMessaging) != 0;
        break;
      case Id::mainWindowSmsMessaging:
        each.visible = (f & VRQ::Data::ServicePackage::Sms) != 0;
        break;
      case Id::mainWindowDirectory:
        if (services_.prefs->getMSOfficePrefs().outlookIsManagingPAB()) each.visible = false;
        break;
      case Id::mainWindowSendFile:
        each.visible = (f & VRQ::Data::ServicePackage::SendFile) != 0;
        break;
      case Id::mainWindowSharing:
        each.visible = sharing;
        break;
      case Id::mainWindowRoutes:
        // Needs both the feature bit and a mode other than 3; in mode 3 the entry is hidden even
        // for an account that has the feature.
        each.visible = (f & VRQ::Data::ServicePackage::Routes) != 0 && services_.telvoxModes->getTelvoxMode() != 3;
        break;
      case Id::mainWindowAssistantConsole:
        each.visible = (f & VRQ::Data::ServicePackage::AssistantConsole) != 0;
        break;
      case Id::mainWindowCallPickup:
        each.visible = (f & VRQ::Data::ServicePackage::CallPickup) != 0;
        break;
      case Id::mainWindowChat:
      case ID_CHAT_VIEW_MENU:
        each.visible = (f & VRQ::Data::ServicePackage::Chat) != 0;
        break;
      case Id::mainWindowVoiceMail:
        // Depends on two bits: an account with VoiceMail but without Calls does not see the entry.
        each.visible = (f & VRQ::Data::ServicePackage::VoiceMail) != 0 && calls;
        break;
      case Id::mainWindowAssistantRoute:
        each.visible = route.isAssistantRouteSupported();
        if (each.visible) {
          // The text names the action the click would perform, the opposite of the current state,
          // so the menu needs another refresh after the route is switched. It must be set before
          // fillMenu below reads it.
          each.text = route.isAssistantRouteEnabled() ? L"MAINWINDOW_MENU_ASSISTANTROUTEDISABLE"
                                                      : L"MAINWINDOW_MENU_ASSISTANTROUTEENABLE";
          each.enabled = true;
        }
        break;
      case ID_RETRIEVE_PARKED:
        each.visible = (f & VRQ::Data::ServicePackage::CallPark) != 0;
        break;
      // Items not named above keep the visibility they already had, including one set through
      // showMenuItem.
      default:
        break;
    }
  }
  fillMenu(menu, items);
}

// Returns a zero-based position, or -1 for a null menu or an id not found. Windows reports -1 as
// the id of an entry that opens a submenu, so popups cannot be told apart by this search.
int MainWindow::findMenuItemPosition(HMENU menu, int id) {
  if (menu == nullptr) return -1;
  const int count = ::GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position)
    if (::GetMenuItemID(menu, position) == static_cast<UINT>(id)) return position;
  return -1;
}

// Reads the live View and Tools menus, so they must be filled before this runs; an empty menu
// contributes no keys.
void MainWindow::createAccelTable() {
  std::vector<ACCEL> entries;
  collectAccels(viewMenu_, kViewAccels, entries);
  collectAccels(toolsMenu_, kToolsAccels, entries);
  // A key must not reach a command the menu shows grey for want of its window.
  if (ops_ != nullptr)
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [this](const ACCEL& a) { return !ops_->isCommandBuilt(a.cmd); }),
                  entries.end());
  // Added after the filter, so copying works whatever the menus hold. It also means the table has
  // at least one entry, without which creating it would fail.
  ACCEL copy;
  copy.fVirt = kCtrl;
  copy.key = 'C';
  copy.cmd = ID_COPY;
  entries.push_back(copy);
  // The old table is released before its handle is overwritten, or it would leak. If creation then
  // fails, accelTable_ is null and PreTranslateMessage passes keys on untranslated.
  destroyAccelTable();
  accelTable_ = ::CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
  if (accelTable_ == nullptr) VRQ_TRACE_ERROR("Create accelerator table failed. " << ::GetLastError());
}

// May be called repeatedly: a null handle returns at once, and the handle is cleared even when
// Windows refuses to destroy the table.
void MainWindow::destroyAccelTable() {
  if (accelTable_ == nullptr) return;
  if (!::DestroyAcceleratorTable(accelTable_)) VRQ_TRACE_ERROR("Destroying accelerator table failed.");
  accelTable_ = nullptr;
}

// The order sets the priority: the menu buttons see a message first, then the accelerators, then
// the base class. Returning TRUE ends the processing of the message, so a key used as an
// accelerator does not also reach the focused control.
BOOL MainWindow::PreTranslateMessage(MSG* msg) {
  if ((menuButtonsAreTheBar_ || services_.prefs->getUserIntfPrefs().getSkinMode() == 1) &&
      mainMenuGroup_.preTranslateMessage(msg))
    return TRUE;
  // Only keyboard messages can match the table, so the others skip the lookup.
  if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && accelTable_ != nullptr &&
      ::TranslateAcceleratorW(GetSafeHwnd(), accelTable_, msg))
    return TRUE;
  return SkinFrameWnd::PreTranslateMessage(msg);
}

}  // namespace UI
}  // namespace VRQ
