#pragma once
// A stand-in for the rest of the client that the buddy-list and directory
// controllers ask: what they asked, one short line each, and the answers the
// test chose.

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Contacts/FriendsOnlineController.h"
#include "Misc/StringUtils.h"
#include "vrqnetwork/ServicePackage.h"

#include "support/Lines.h"

namespace VRQ {
namespace samples {

using VRQTest::Lines;
using VRQ::Controller::BuddyListServices;
using VRQ::Controller::FriendsOnlineController;

class RecordingServices : public BuddyListServices {
 public:
  Lines lines;
  int answer = 2;      // message boxes: Yes
  bool connected = true;  // verifyConnection
  int callResult = 0;  // makePhoneCall
  bool smsWindowsLeft = true;
  int viewsToCreate = 100;  // then the view manager fails
  unsigned long nextView = 15000;
  std::vector<std::wstring> viewData;  // the nickname or number each view got
  std::vector<FriendsOnlineController::Contact> viewContacts;  // what each contact's view got
  std::function<int()> dialogAnswer;

  unsigned long createView(unsigned long viewId, void* data) override {
    if (viewsToCreate-- <= 0) {
      add("create " + std::to_string(viewId) + " failed");
      return kNoView;
    }
    std::wstring what;
    if (viewId == FriendsOnlineController::Id::smsMessageDialogID)
      what = *static_cast<std::wstring*>(data);
    else if (data != nullptr)
      what = static_cast<FriendsOnlineController::Contact*>(data)->nickname;
    viewData.push_back(what);
    if (data != nullptr && viewId != FriendsOnlineController::Id::smsMessageDialogID)
      viewContacts.push_back(*static_cast<FriendsOnlineController::Contact*>(data));
    add("create " + std::to_string(viewId) + (what.empty() ? "" : " " + VRQ::toUtf8(what)));
    return nextView++;
  }
  void showView(unsigned long viewId, int state) override {
    add("show " + std::to_string(viewId) + " " + std::to_string(state));
  }
  void destroyView(unsigned long viewId) override { add("destroy " + std::to_string(viewId)); }
  void removeController(unsigned long viewId) override { add("forget " + std::to_string(viewId)); }
  bool canOpenMoreSmsWindows() override { return smsWindowsLeft; }
  // The modal dialogs: each answered by `dialogAnswer`, recorded with the
  // nickname it was asked about.
  int showModalDialog(unsigned long dialogId, VRQ::Controller::IController*, void* data) override {
    const std::wstring* nickname = static_cast<const std::wstring*>(data);
    add("dialog " + std::to_string(dialogId) + (nickname ? " " + VRQ::toUtf8(*nickname) : std::string()));
    return dialogAnswer ? dialogAnswer() : -1;
  }
  int messageBox(VRQ::Controller::IController*, const std::wstring& text, const std::wstring& title, int type,
                 int icon) override {
    add("box " + VRQ::toUtf8(title) + " " + VRQ::toUtf8(text) + " " + std::to_string(type) + "/" +
        std::to_string(icon));
    return answer;
  }
  // Boxes with a check box: answered by `answer`, the box ticked by `ticked`.
  bool ticked = false;
  int messageBox(VRQ::Controller::IController* parent, const std::wstring& text, const std::wstring& title, int type,
                 int icon, const std::wstring& checkBoxText, bool& checked) override {
    checked = ticked;
    return messageBox(parent, text, title + L" [" + checkBoxText + L"]", type, icon);
  }
  void infoBox(const std::wstring& text, const std::wstring& title, int icon, int key) override {
    add("info " + VRQ::toUtf8(title) + " " + VRQ::toUtf8(text) + " " + std::to_string(icon) + "/" +
        std::to_string(key));
  }
  void showNotConnectedBox() override { add("not connected box"); }
  void showInvalidAddressBox() override { add("invalid address box"); }
  bool verifyConnection() override {
    if (!connected) add("not connected box");
    return connected;
  }
  int makePhoneCall(const std::wstring& address, VRQ::Controller::IController*,
                    const VRQ::Net::MlppResourcePriority& priority, int destination) override {
    add("call " + VRQ::toUtf8(address) + " at " + std::to_string(destination) + " precedence " +
        std::to_string(priority.getValue()));
    return callResult;
  }
  void makeInstantMessage(const std::wstring& address) override { add("im " + VRQ::toUtf8(address)); }
  void makeBroadcastInstantMessage(const std::vector<std::wstring>& addresses) override {
    add("broadcast " + std::to_string(addresses.size()));
  }
  void transferFile(const std::wstring& address) override { add("file " + VRQ::toUtf8(address)); }
  void sendWebPage(const std::wstring& address) override { add("web page " + VRQ::toUtf8(address)); }
  void shareWhiteBoard(const std::wstring& address) override { add("whiteboard " + VRQ::toUtf8(address)); }
  void transferClipboard(const std::wstring& address) override { add("clipboard " + VRQ::toUtf8(address)); }
  void sendEmail(const std::list<std::wstring>& addresses) override {
    std::string all;
    for (const auto& a : addresses) all += " " + VRQ::toUtf8(a);
    add("email" + all);
  }

  Lines take() {
    Lines out;
    out.swap(lines);
    return out;
  }

 private:
  void add(const std::string& line) { lines.push_back(line); }
};

}  // namespace samples
}  // namespace VRQ
