// The session window's menus: a bar of Call, Actions, View, Settings and
// Help whose structure is fixed here and whose texts, separators and hidden
// entries come from the skin, the font and colour menus of the conversation,
// the rule that enables the call commands, the dispatch of the commands and
// the call-at menu on the Call button.

#include "Controller/Calls/CallController.h"
#include "Controls/SkinMenuNames.h"
#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Texts.h"
#include "UI/CallView/CallView.h"
#include "UI/Session/InSessionWindow.h"
#include "UI/Session/SessionWindowServices.h"
#include "vrqdata/Directory.h"
#include "vrqdata/ServicePackage.h"

namespace VRQ {
namespace UI {

using Data::text;

namespace {

// Keeps two parallel sets for the window: menus_ holds the Win32 menus and menuItems_ the state of
// their entries, such as enabled, checked and visible. createMenus builds both, fillMenu turns a
// state vector into real entries, and the check, enable and show helpers update both sides so that
// a refill reproduces the current state. A submenu entry uses its popup's handle as id, so
// createFontMenu has to run before createMenus, which takes the font popup's handle. Chosen
// commands arrive in onCommandMenu, which tests the call's state again before passing call
// commands to controller_. A converged session builds no menu bar.
struct PaletteRow {
  const wchar_t* key;
  COLORREF colour;
};
// In command order from 5285.
const PaletteRow kFontColors[14] = {
    {L"INSTANTMESSAGE_FONTCOLORMENU_BLACK", RGB(0, 0, 0)},       {L"INSTANTMESSAGE_FONTCOLORMENU_RED", RGB(255, 0, 0)},
    {L"INSTANTMESSAGE_FONTCOLORMENU_GREEN", RGB(0, 128, 0)},     {L"INSTANTMESSAGE_FONTCOLORMENU_BLUE", RGB(0, 0, 255)},
    {L"INSTANTMESSAGE_FONTCOLORMENU_MAROON", RGB(128, 0, 0)},    {L"INSTANTMESSAGE_FONTCOLORMENU_LIME", RGB(0, 255, 0)},
    {L"INSTANTMESSAGE_FONTCOLORMENU_NAVY", RGB(0, 0, 128)},      {L"INSTANTMESSAGE_FONTCOLORMENU_TEAL", RGB(0, 128, 128)},
    {L"INSTANTMESSAGE_FONTCOLORMENU_PURPLE", RGB(128, 0, 128)},  {L"INSTANTMESSAGE_FONTCOLORMENU_OLIVE", RGB(128, 128, 0)},
    {L"INSTANTMESSAGE_FONTCOLORMENU_GRAY", RGB(128, 128, 128)},  {L"INSTANTMESSAGE_FONTCOLORMENU_MAGENTA", RGB(255, 0, 255)},
    {L"INSTANTMESSAGE_FONTCOLORMENU_PINK", RGB(255, 175, 175)}, {L"INSTANTMESSAGE_FONTCOLORMENU_ORANGE", RGB(255, 200, 0)},
};

// Indexed by the offset from kMenuFontBold, so the order must match the command ids: index 1,
// italic, becomes kMenuFontBold + 1.
const wchar_t* const kFontStyleKeys[3] = {L"INSTANTMESSAGE_FONTMENU_BOLD", L"INSTANTMESSAGE_FONTMENU_ITALICIZE",
                                          L"INSTANTMESSAGE_FONTMENU_UNDERLINE"};

InSessionWindow::MenuItem command(int id, bool enabled = true) {
  InSessionWindow::MenuItem item(id);
  item.enabled = enabled;
  return item;
}

}  // namespace

SkinMenu& InSessionWindow::menu(MenuId which) { return menus_[which]; }
InSessionWindow::MenuItems& InSessionWindow::menuItems(MenuId which) { return menuItems_[which]; }

// Builds the popup anew, so a second call gives it a new handle; a menu that holds the old handle
// has to be rebuilt too, as createFontMenu does.
void InSessionWindow::createFontColorMenu() {
  if (fontColorMenu_.GetSafeHmenu() != nullptr) fontColorMenu_.DestroyMenu();
  fontColorMenu_.createPopup();
  for (int i = 0; i < 14; ++i) {
    // Entry i belongs to command kMenuFontColorFirst + i: i = 3 is blue, RGB(0, 0, 255). Colour
    // and name are set before the entry's address goes to the menu.
    fontColors_[i].color = kFontColors[i].colour;
    fontColors_[i].name = text(kFontColors[i].key);
    fontColorMenu_.appendPaletteItem(kMenuFontColorFirst + i, &fontColors_[i]);
  }
}

void InSessionWindow::createFontMenu() {
  // The colour popup comes first because its handle is appended below. It must not be attached
  // before the old fontMenu_ is destroyed, since DestroyMenu takes attached submenus with it.
  createFontColorMenu();
  if (fontMenu_.GetSafeHmenu() != nullptr) fontMenu_.DestroyMenu();
  fontMenu_.createPopup();
  fontMenu_.AppendMenu(MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(fontColorMenu_.GetSafeHmenu()),
                       text(L"INSTANTMESSAGE_FONTMENU_CHANGECOLOR").c_str());
  fontMenu_.appendSeparator();
  for (int i = 0; i < 3; ++i)
    fontMenu_.AppendMenu(MF_STRING, static_cast<UINT_PTR>(kMenuFontBold + i), text(kFontStyleKeys[i]).c_str());
}

// Works in two passes, handles first and entry vectors second, because a submenu entry stores the
// handle of a popup that must already exist.
void InSessionWindow::createMenus() {
  if (convergedSession_) return;
  for (SkinMenu& each : menus_)
    if (each.GetSafeHmenu() != nullptr) each.DestroyMenu();
  menus_[MainMenu].create();
  // Relies on MainMenu being the first MenuId and MenuCount the last; a menu placed before
  // MainMenu would get no popup.
  for (int m = MainMenu + 1; m < MenuCount; ++m) menus_[m].createPopup();
  for (MenuItems& items : menuItems_) items.clear();

  // The handle serves as the entry's id: AppendMenu with MF_POPUP expects it in that argument, and
  // later lookups find the entry by comparing handles.
  auto submenu = [](CMenu& of, bool enabled = true) {
    MenuItem item(reinterpret_cast<INT_PTR>(of.GetSafeHmenu()));
    item.isSubmenu = true;
    item.enabled = enabled;
    return item;
  };
  // When the bar is not allowed its vector stays empty, so a later showMenuItem on MainMenu
  // matches nothing and does nothing. The popups' vectors are still built.
  if (services_->allowInsessionMenu()) {
    for (MenuId each : {CallMenu, ActionMenu, ViewMenu, SettingsMenu, HelpMenu})
      menuItems_[MainMenu].push_back(submenu(menus_[each]));
  }
  MenuItems& call = menuItems_[CallMenu];
  // The starting state is that of a window without a call: Call and Exit are enabled, Start Video
  // depends on isVideoEnabled, and the rest stay grey until an event enables them.
  call.push_back(command(kMenuCall));
  call.push_back(command(kMenuHangUp, false));
  call.push_back(command(kMenuAnswer, false));
  call.push_back(submenu(menus_[DeclineMenu], false));
  for (int id : {kMenuIgnore, kMenuRedirect, kMenuMute, kMenuHold, kMenuTransfer, kMenuConference, kMenuParkCall})
    call.push_back(command(id, false));
  call.push_back(command(kMenuStartVideo, isVideoEnabled()));
  for (int id : {kMenuStopVideo, kMenuPauseVideo, kMenuPreviewVideo}) call.push_back(command(id, false));
  call.push_back(command(kMenuExit));

  menuItems_[DeclineMenu] = {command(kMenuDecline), command(kMenuDeclineWithReason)};
  menuItems_[ActionMenu] = {submenu(menus_[IMActionMenu]), submenu(menus_[ShareActionMenu])};
  MenuItems& im = menuItems_[IMActionMenu];
  im.push_back(submenu(fontMenu_));
  for (int id : {kMenuPrint, kMenuTimeStamps, kMenuClearMessages, kMenuSaveMessages}) im.push_back(command(id));
  // Index 2 is kMenuTimeStamps: the font submenu is 0 and Print is 1. Inserting an entry before it
  // means changing this index.
  im[2].checked = true;
  for (int id : {kMenuSendFile, kMenuSendWebPage, kMenuSendWhiteboard, kMenuTransferClipboard})
    menuItems_[ShareActionMenu].push_back(command(id));
  menuItems_[ViewMenu] = {command(kMenuCallTab), command(kMenuIMTab), command(kMenuShareTab)};
  menuItems_[SettingsMenu] = {command(kMenuHighQuality), command(kMenuLowQuality), submenu(menus_[VideoMenu])};
  // Needs the ids from kMenuVideoEmbedded to kMenuVideoFullScreen to be consecutive, with no
  // foreign command between them.
  for (int id = kMenuVideoEmbedded; id <= kMenuVideoFullScreen; ++id) menuItems_[VideoMenu].push_back(command(id));
  menuItems_[HelpMenu] = {command(Id::inSessionContents), command(kMenuAbout)};
  resetMenus();
}

// Empties the real menus but keeps the entry vectors, which go through the skin step with an empty
// name list. Entries appear again only when fillMenu runs.
void InSessionWindow::resetMenus() {
  if (convergedSession_) return;
  for (SkinMenu& each : menus_) clearMenu(&each);
  for (MenuItems& items : menuItems_) fillMenuItemVector(items, {});
}

void InSessionWindow::fillMenuItemVector(MenuItems& items, const std::vector<std::wstring>& names) {
  applySkinMenuNames(items, names);
}

// Popups have to survive this call, because fillMenu appends the same submenu handles again
// afterwards.
void InSessionWindow::clearMenu(CMenu* menu) { removeAllMenuEntries(menu); }

void InSessionWindow::fillMenu(CMenu* menu, const MenuItems* items) {
  VRQ_ASSERT(menu != NULL);
  if (menu == nullptr || items == nullptr || menu->GetSafeHmenu() == nullptr) return;
  for (const MenuItem& each : *items) {
    // Separators are added before the visibility test, so a hidden entry with separatorsBefore = 1
    // still leaves its line in the menu.
    for (int s = 0; s < each.separatorsBefore; ++s) menu->AppendMenu(MF_SEPARATOR, 0, static_cast<LPCWSTR>(nullptr));
    if (!each.visible) continue;
    UINT flags = MF_STRING;
    if (!each.enabled) flags |= MF_GRAYED;
    if (each.isSubmenu) flags |= MF_POPUP;
    if (each.checked) flags |= MF_CHECKED;
    const std::wstring label = Data::ResourcesManager::instance().getString(each.text);
    menu->AppendMenu(flags, static_cast<UINT_PTR>(each.id), label.c_str());
  }
}

// Sets the mark in the live menu and in the vector; with only the first, the next refill by
// showMenuItem would lose it. A menu without a handle still gets its vector updated.
void InSessionWindow::checkedMenuItem(CMenu* menu, MenuItems* menuItems, INT_PTR id, bool checked) {
  VRQ_ASSERT(menu != NULL);
  VRQ_ASSERT(menuItems != NULL);
  if (menu == nullptr || menuItems == nullptr) return;
  if (menu->GetSafeHmenu() != nullptr)
    menu->CheckMenuItem(static_cast<UINT>(id), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
  for (MenuItem& each : *menuItems)
    if (each.id == id) each.checked = checked;
}

void InSessionWindow::enableMenuItem(CMenu* menu, MenuItems* menuItems, INT_PTR id, bool enable) {
  VRQ_ASSERT(menu != NULL);
  VRQ_ASSERT(menuItems != NULL);
  if (menu == nullptr || menuItems == nullptr) return;
  if (menu->GetSafeHmenu() != nullptr)
    menu->EnableMenuItem(static_cast<UINT>(id), MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
  for (MenuItem& each : *menuItems)
    if (each.id == id) each.enabled = enable;
}

bool InSessionWindow::isChecked(const MenuItems* menuItems, INT_PTR id) {
  VRQ_ASSERT(menuItems != NULL);
  if (menuItems == nullptr) return false;
  for (const MenuItem& each : *menuItems)
    if (each.id == id) return each.checked;
  return false;
}

// A Win32 menu entry has no hidden state, so a change of visibility empties the menu and refills
// it from the vector. An unknown id or an unchanged state rebuilds nothing.
void InSessionWindow::showMenuItem(CMenu* menu, MenuItems* menuItems, INT_PTR id, bool show) {
  VRQ_ASSERT(menu != NULL);
  VRQ_ASSERT(menuItems != NULL);
  if (menu == nullptr || menuItems == nullptr) return;
  for (MenuItem& each : *menuItems) {
    if (each.id != id || each.visible == show) continue;
    each.visible = show;
    clearMenu(menu);
    fillMenu(menu, menuItems);
  }
}

// Call and the in-call commands are opposites: enable = true greys Call and enables Hang Up,
// enable = false does the reverse. An emergency call forces enable to false and keeps Call grey as
// well, so neither side is available.
void InSessionWindow::enableCallMenuCommands(bool enable) {
  const bool emergency = isEmergencyCall();
  if (emergency) enable = false;
  if (convergedSession_) return;
  CMenu* call = &menus_[CallMenu];
  MenuItems* callItems = &menuItems_[CallMenu];
  CMenu* settings = &menus_[SettingsMenu];
  MenuItems* settingsItems = &menuItems_[SettingsMenu];
  enableMenuItem(call, callItems, kMenuCall, !enable && !emergency);
  for (int id : {kMenuHangUp, kMenuMute, kMenuHold}) enableMenuItem(call, callItems, id, enable);
  Controller::CallController* panel = callView_ ? callView_->getController() : nullptr;
  // Without a call panel the commands that need its call are greyed whatever the caller asked for,
  // and the return keeps the code below from using a null panel.
  if (panel == nullptr) {
    for (int id : {kMenuTransfer, kMenuConference, kMenuParkCall}) enableMenuItem(call, callItems, id, false);
    for (int id : {kMenuHighQuality, kMenuLowQuality}) enableMenuItem(settings, settingsItems, id, false);
    return;
  }
  // Voice mail and music on hold cannot be transferred, joined or parked, but hang up, mute, hold
  // and the quality entries still follow enable.
  if (callView_->isVoiceMail() || panel->isMusicOnHold()) {
    for (int id : {kMenuTransfer, kMenuConference, kMenuParkCall}) enableMenuItem(call, callItems, id, false);
  } else {
    enableMenuItem(call, callItems, kMenuTransfer, enable);
    enableMenuItem(call, callItems, kMenuConference, enable);
    const int telvox = services_->telvoxMode();
    // Parking needs the CallPark bit and a mode other than 3 and 6; with the bit set and mode 3,
    // the entry stays grey even in an active call.
    const bool park =
        (services_->enabledFeatures() & VRQ::Data::ServicePackage::CallPark) != 0 && telvox != 3 && telvox != 6;
    enableMenuItem(call, callItems, kMenuParkCall, enable && park);
  }
  for (int id : {kMenuHighQuality, kMenuLowQuality}) enableMenuItem(settings, settingsItems, id, enable);
}

// Does not rely on greyed entries: commands for a running call test active here too, so an id that
// arrives late, after the call has ended, is dropped.
void InSessionWindow::onCommandMenu(UINT id) {
  VRQ_TRACE_FUNCTION_ARGS("id=" << id);
  if (controller_ == nullptr) return;
  const bool active = controller_->inActiveCall();
  switch (static_cast<int>(id)) {
    case Id::inSessionContents:
      contents_.activate();
      break;
    case kMenuAnswer:
    case kMenuDecline:
    case kMenuDeclineWithReason:
    case kMenuIgnore:
    case kMenuRedirect:
      // The call section is brought forward first, so that the result of the command appears in a
      // visible panel.
      onCallTab();
      controller_->onMenuCommands(id);
      break;
    case kMenuCall:
      onRedialRequest(Net::MlppResourcePriority(-1));
      break;
    case kMenuHangUp:
    case kMenuHold:
      if (active) controller_->onMenuCommands(id);
      break;
    case kMenuMute:
      if (!active) break;
      checkedMenuItem(&menus_[CallMenu], &menuItems_[CallMenu], kMenuMute, true);
      controller_->onMute();
      break;
    case kMenuTransfer:
    case kMenuConference:
    case kMenuParkCall:
      if (!active) break;
      onCallTab();
      controller_->onMenuCommands(id);
      break;
    case kMenuSendFile:
    case kMenuSendWebPage:
    case kMenuSendWhiteboard:
    case kMenuTransferClipboard:
    case kMenuStartVideo:
    case kMenuStopVideo:
    case kMenuPauseVideo:
    case kMenuPreviewVideo:
      if (!isEmergencyCall()) controller_->onMenuCommands(id);
      break;
    case kMenuHighQuality:
    case kMenuLowQuality:
      // Choosing the quality that is already checked is ignored, which spares the controller a
      // repeated request.
      if (!active || isChecked(&menuItems_[SettingsMenu], static_cast<INT_PTR>(id))) break;
      onCallTab();
      controller_->onMenuCommands(id);
      break;
    case kMenuPrint:
    case kMenuTimeStamps:
    case kMenuClearMessages:
    case kMenuSaveMessages:
      onIMTab();
      controller_->onMenuCommands(id);
      break;
    case kMenuExit:
      // An emergency call cannot be closed from the menu; the command is dropped without a
      // message.
      if (!isEmergencyCall()) controller_->close();
      break;
    case kMenuIMTab:
      onIMTab();
      break;
    case kMenuCallTab:
      onCallTab();
      break;
    case kMenuShareTab:
      onShareTab();
      break;
    case kMenuAbout:
      controller_->onMenuCommands(id);
      break;
    default:
      break;
  }
}

// The conversation tab is opened even when there is no controller; the id is passed on unchanged,
// so the controller tells the styles apart by command id.
void InSessionWindow::onFontStyle(UINT id) {
  onIMTab();
  if (controller_ != nullptr) controller_->onFontIM(id);
}

void InSessionWindow::onFontColor(UINT id) {
  onIMTab();
  if (controller_ != nullptr) controller_->onFontColorIM(id);
}

void InSessionWindow::displayCallAtMenu(int x, int y) {
  if (controller_ == nullptr) return;
  const std::wstring name = controller_->getRemotePartyInfo().getNormalizedDisplayName(false, false);
  Data::Directory::Contact contact;
  // The lookup goes by display name and throws when it fails. The menu must still open then, so a
  // blank contact carrying just the name as nickname takes its place.
  try {
    contact = Data::Directory::instance().getContact(name);
  } catch (const std::exception&) {
    VRQ_TRACE_ERROR("Could not find contact");
    contact = Data::Directory::Contact();
    contact.nickname = name;
  }
  // The commands are set before the menu is shown, since they depend on the contact found for this
  // call.
  callAtMenu_.setCommand(controller_->getPossibleCallAtCommands(contact));
  callAtMenu_.showContextMenu(POINT{x, y});
}

}  // namespace UI
}  // namespace VRQ
