// rowgallery: the rows of the extended tree as the theme draws them, in
// trees filled with sample people, devices, rooms, watchers and shares.
//
//   rowgallery [--theme <folder>] [--png <file>]
//
// Without --png the window is shown on an X11 screen until it is closed;
// with no screen (or with --png) its picture is written instead.

#include <afxwin.h>
#include <gdi/ImageCodec.h>
#include <gdi/Surface.h>
#include <unistd.h>
#include <vrqmisc/KeswinIni.h>
#include <vrqnetwork/PresenceStatusInfo.h>
#include <win/display.h>
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Misc/ResourcesManager.h"
#include "Skin/ISkinManagerEventListener.h"
#include "Skin/SkinManager.h"
#include "Controls/ChatRoomListItem.h"
#include "Controls/FOListGroup.h"
#include "Controls/FOListItem.h"
#include "Controls/MultiPresDevice.h"
#include "Controls/MultiPresUser.h"
#include "Controls/PresenceWatchListItem.h"
#include "Controls/ShareListItem.h"
#include "Controls/SkinXtdTree.h"
#include "display/Display.h"

namespace {

using namespace VRQ::UI;
using VRQ::Net::PresenceStatusInfo;

// Widens byte by byte without decoding UTF-8, so only ASCII text comes through as it was.
std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Gives the parent of the program's folder, not a theme: /opt/q/bin/rowgallery yields
// /opt/q/bin/.., and main adds the skins or lang folder to it. readlink writes no terminator, so
// the returned length bounds the string.
std::string defaultTheme() {
  char exe[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
  std::string dir = n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string("./rowgallery");
  return dir.substr(0, dir.find_last_of('/')) + "/..";
}

// Answers the skin manager's questions with -1 or an empty name and drops parse errors, so a theme
// file that does not parse gives no message here.
class QuietListener : public VRQ::Skin::ISkinManagerEventListener {
 public:
  int onRetrieveComponentId(const std::wstring&) override { return -1; }
  std::wstring onRetrieveSkinFilename(int) override { return std::wstring(); }
  void onParseError(const VRQ::Skin::ParseLocationInfo&, VRQ::Skin::ParseErrorType::Enum) override {}
};

// Owns the frame, the trees in it and the rows in them. The trees stand in two columns with gaps
// of 8: on the left contacts end at 8 + 290 = 298 and devices start at 306; on the right shares
// start at 252, below watchers. A changed height means moving the trees below it.
class Gallery {
 public:
  void create() {
    frame_.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), L"Rows",
                    WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 660, 600, nullptr, nullptr);
    contacts();
    devices();
    rooms();
    watchers();
    shares();
  }
  HWND window() const { return frame_.m_hWnd; }

 private:
  // Each tree lives on the heap, so the returned reference stays valid when trees_ grows. The
  // child id is the count after the push, so the first tree gets 1.
  SkinXtdTree& tree(int x, int y, int width, int height) {
    trees_.push_back(std::make_unique<SkinXtdTree>());
    SkinXtdTree& t = *trees_.back();
    t.create(&frame_, static_cast<int>(trees_.size()), false);
    t.setProperty(L"bgcolor", L"255,255,255");
    t.setProperty(L"textfont", L"Tahoma");
    t.setProperty(L"textsize", L"11");
    t.setBounds(x, y, width, height);
    return t;
  }
  // rows_ owns the row and the tree is handed the bare pointer, so a row has to live as long as
  // its tree's window uses it.
  template <class Row, class... Args>
  Row& row(SkinXtdTree& t, VRQ::TreeNodeID parent, Args&&... args) {
    auto* r = new Row(std::forward<Args>(args)...);
    rows_.emplace_back(r);
    t.insert(r, parent, VRQ::InvalidTreeNodeID);
    return *r;
  }

  void contacts() {
    SkinXtdTree& t = tree(8, 8, 300, 290);
    struct Person {
      const wchar_t* name;
      int state;
      const wchar_t* note;
    };
    const Person colleagues[] = {{L"Ann Lee", 6, L"Available"},     {L"Bob Marsh", 7, L"Away"},
                                 {L"Chen Wu", 16, L"On the phone"}, {L"Dana Fox", 9, L"Do not disturb"},
                                 {L"Eli Stone", 12, L"Inactive"},   {L"Farah Khan", 1, L""}};
    const Person friends[] = {
        {L"Gus Hill", 8, L"Busy"}, {L"Hana Ito", 15, L"Available (mobile)"}, {L"Ivo Berg", 17, L"Not connected"}};
    auto group = [&](const wchar_t* name, const Person* people, std::size_t count, bool columns) {
      FOListGroup& g = row<FOListGroup>(t, VRQ::InvalidTreeNodeID);
      g.setText(name);
      for (std::size_t i = 0; i < count; ++i) {
        // row() returns the object and not its node id, so the group's id is looked up. The people
        // go in below the top level, which leaves the group the last top-level row on every turn.
        FOListItem& c = row<FOListItem>(t, lastTop(t));
        c.setText(people[i].name);
        c.setPresenceState(people[i].state);
        c.setFirstColumnText(people[i].name);
        c.setSecondColumnText(people[i].note);
        c.setDrawColumns(columns);
      }
    };
    group(L"Colleagues", colleagues, 6, false);
    group(L"Friends", friends, 3, true);
    t.selectFirstItem();
  }

  // The last top-level row inserted.
  static VRQ::TreeNodeID lastTop(SkinXtdTree& t) {
    // Stays InvalidTreeNodeID for an empty tree. The depth test passes over nested rows, so after
    // a group and its people the group's id is still the one returned.
    VRQ::TreeNodeID last = VRQ::InvalidTreeNodeID;
    for (VRQ::TreeNodeID id = t.getNextItem(VRQ::InvalidTreeNodeID, false); id != VRQ::InvalidTreeNodeID;
         id = t.getNextItem(id, false))
      if (t.getDepth(id) == 0) last = id;
    return last;
  }

  void devices() {
    VRQ::Data::KeswinIni::instance().setExtendedPresence(true);
    SkinXtdTree& t = tree(8, 306, 300, 130);
    MultiPresUser& user = row<MultiPresUser>(t, VRQ::InvalidTreeNodeID, &frame_);
    user.setUserText(L"Ann Lee", L"Available");
    user.setStatus(PresenceStatusInfo(3, PresenceStatusInfo::Note_Available_));
    user.toggleHeadIcon(true);
    user.showCollapseButton(true);
    user.setCollapsed(false);
    // Taken before the second user goes in, as lastTop() would then return that user and the
    // devices would hang under the wrong row.
    const VRQ::TreeNodeID ann = lastTop(t);
    struct Device {
      const wchar_t* name;
      int icon, type, state;
      const std::wstring& note;
    } devices[] = {{L"Desk phone", 4, 7, 3, PresenceStatusInfo::Note_OnThePhone_},
                   {L"Laptop", 0, 6, 3, PresenceStatusInfo::Note_Available_},
                   {L"Mobile", 2, 8, 1, PresenceStatusInfo::Note_Away_}};
    for (const Device& d : devices) {
      MultiPresDevice& device = row<MultiPresDevice>(t, ann);
      device.setDeviceIcon(d.icon);
      device.setText(d.name);
      // The device type belongs to the status and not to the row, so it is filled in before the
      // row receives the status.
      PresenceStatusInfo status(d.state, d.note);
      status.setDeviceType(d.type);
      device.setStatus(status);
    }
    MultiPresUser& bob = row<MultiPresUser>(t, VRQ::InvalidTreeNodeID, &frame_);
    bob.setUserText(L"Bob Marsh", L"Offline");
    bob.setStatus(PresenceStatusInfo(0, L""));
    bob.setCollapsed(true);
  }

  void rooms() {
    SkinXtdTree& t = tree(8, 444, 300, 140);
    struct Room {
      const wchar_t* name;
      int icon;
      const wchar_t* count;
    } rooms[] = {{L"Product launch", 0, L"12"},
                 {L"Support desk", 0, L"4"},
                 {L"Town hall", 1, L"250"},
                 {L"Design review", 0, L"7"}};
    for (const Room& r : rooms) {
      ChatroomListItem& room = row<ChatroomListItem>(t, VRQ::InvalidTreeNodeID);
      room.setText(r.name);
      room.setIcon(r.icon);
      room.setUserCount(r.count);
    }
  }

  void watchers() {
    SkinXtdTree& t = tree(316, 8, 336, 236);
    PresenceWatchListItem& ann = row<PresenceWatchListItem>(t, VRQ::InvalidTreeNodeID);
    ann.displayName_ = L"Ann Lee";
    ann.sipAddress_ = L"sip:ann.lee@example.com";
    ann.statusText_ = L"Friend";
    PresenceWatchListItem& gus = row<PresenceWatchListItem>(t, VRQ::InvalidTreeNodeID);
    gus.displayName_ = L"Gus Hill";
    gus.sipAddress_ = L"sip:gus.hill@example.com";
    gus.statusText_ = L"Asks to watch your presence";
    // Split at its five line breaks this is six values, the first two filled and the other four
    // empty.
    gus.detailValues_ = L"+1 555 0100\n+1 555 0101\n\n\n\n";
    gus.state_ = PresenceWatchListItem::STATE_DETAILS;
    t.selectFirstItem();
  }

  void shares() {
    SkinXtdTree& t = tree(316, 252, 336, 332);
    struct Share {
      int type;
      const wchar_t* name;
      int progress;  // -1: the text instead
      const wchar_t* text;
      std::vector<const wchar_t*> buttons;
    } shares[] = {{0, L"Quarterly report.pdf", 64, L"", {L"Stop"}},
                  {1, L"Clipboard from Ann Lee", -1, L"Waiting for your answer", {L"Accept", L"Reject"}},
                  {2, L"www.example.com/launch", -1, L"Opened", {L"Open", L"Remove"}},
                  {3, L"Whiteboard with Bob Marsh", 100, L"", {L"Open"}}};
    // Runs on across all shares, so no two buttons get the same id: Stop has 1, Accept 2, Reject
    // 3, and the last Open 6.
    int id = 0;
    for (const Share& s : shares) {
      ShareListItem& share = row<ShareListItem>(t, VRQ::InvalidTreeNodeID);
      share.setShareType(s.type);
      share.setFileName(s.name);
      share.setText(s.name);
      // Zero would still count as progress; only a negative value selects the text. The empty
      // texts beside 64 and 100 are therefore not used.
      if (s.progress >= 0)
        share.setProgressValue(s.progress);
      else
        share.setProgressText(s.text);
      for (const wchar_t* caption : s.buttons) share.addButton(caption, ++id);
    }
  }

  CWnd frame_;
  std::vector<std::unique_ptr<SkinXtdTree>> trees_;
  std::vector<std::unique_ptr<SkinXtdTreeItem>> rows_;

 public:
  ~Gallery() {
    // The windows go first, while the rows still exist. Members are destroyed in reverse order of
    // declaration, so rows_ is freed before trees_, and a tree window still alive then would point
    // at freed rows.
    for (auto& t : trees_) t->DestroyWindow();
    frame_.DestroyWindow();
  }
};

// PeekMessageW returns at once when the queue is empty, so this never waits. Messages posted by a
// handler are dispatched as well, and pending paints are carried out before main takes the
// picture.
void pumpUntilIdle() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string theme, png;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option given last, without its value, fails the bounds test and ends in the usage message
    // with exit code 2.
    if (arg == "--theme" && i + 1 < argc) {
      theme = argv[++i];
    } else if (arg == "--png" && i + 1 < argc) {
      png = argv[++i];
    } else {
      std::fprintf(stderr, "usage: rowgallery [--theme <folder>] [--png <file>]\n");
      return 2;
    }
  }
  if (theme.empty()) theme = defaultTheme() + "/skins/Quenby";
  VRQ::Data::ResourcesManager& texts = VRQ::Data::ResourcesManager::instance();
  texts.setResourcesPath(wide(defaultTheme() + "/lang"));
  texts.loadResourceFile(false);
  // With --png the left side is false, so the X11 screen is not even tried and the headless
  // display is installed.
  const bool shown = png.empty() && display::installFromEnvironment(true) == display::Kind::X11;
  if (!shown) display::installHeadless();

  QuietListener listener;
  VRQ::Skin::SkinManager& manager = VRQ::Skin::SkinManager::instance();
  // The manager receives the address of a local, so the listener must stay in scope while the
  // gallery uses the skin.
  manager.setEventListener(&listener);
  manager.setThemeSearchPaths({L"default"});
  // The closing slash is added here, so --theme takes the folder without one.
  manager.setThemePath(wide(theme) + L"/");
  manager.loadFonts();
  manager.loadStyleProperties();

  Gallery gallery;
  gallery.create();
  pumpUntilIdle();
  if (shown) {
    MSG msg;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; the comparison ends the loop on both.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    return 0;
  }
  // Reached without --png only when no X11 screen could be installed.
  if (png.empty()) png = "/tmp/rowgallery.png";
  auto surface = win::WindowSurface(gallery.window());
  // A window without a surface and a file that cannot be written end in the same message and exit
  // code 1.
  if (!surface || !gdi::savePng(*surface, wide(png), false)) {
    std::fprintf(stderr, "rowgallery: could not write %s\n", png.c_str());
    return 1;
  }
  std::printf("rowgallery: wrote %s\n", png.c_str());
  return 0;
}
