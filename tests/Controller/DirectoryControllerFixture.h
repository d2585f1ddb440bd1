#pragma once
// A directory controller on the manual timer clock, its timers delivered to
// a queue the test runs, with a view, a dock and a make-session dialog that
// write what they were told, and the rest of the client recorded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Controller/Directory/DirectoryController.h"
#include "Controller/RecordingServices.h"
#include "Misc/MainActionQueue.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "support/ClientState.h"
#include "support/Lines.h"
#include "support/ManualActionQueue.h"
#include "support/ManualTimerClock.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQTest {

using VRQ::Controller::DirectoryController;

inline std::string joinNames(const std::list<std::wstring>& names) {
  std::string out;
  for (const std::wstring& n : names) out += (out.empty() ? "" : "|") + VRQ::toUtf8(n);
  return out;
}

// What the attached view, the dock and the dialog heard, in order.
struct DirectoryListeners : DirectoryController::IDirectoryView,
                            DirectoryController::IDirConEventHandler,
                            DirectoryController::ICurrentWorkingContactsChangedHandler {
  Lines lines;
  std::vector<DirectoryController::ContactList> shown;
  void onContactsUpdated(const DirectoryController::ContactList& contacts) override {
    shown.push_back(contacts);
    lines.push_back("contacts " + std::to_string(contacts.size()));
  }
  void onGroupFiltersUpdated(const std::list<std::wstring>& names, int selected) override {
    lines.push_back("look in " + joinNames(names) + " @" + std::to_string(selected));
  }
  void onFieldFiltersUpdated(const std::list<std::wstring>& names, int selected) override {
    lines.push_back("search for " + joinNames(names) + " @" + std::to_string(selected));
  }
  void onPhotoUpdate() override { lines.push_back("photo"); }
  void UpdateColumns(int kind) override { lines.push_back("columns " + std::to_string(kind)); }
  void onDeleteContactEnabled(bool on) override { lines.push_back(std::string("delete ") + (on ? "on" : "off")); }
  void onEditContactEnabled(bool on) override { lines.push_back(std::string("edit ") + (on ? "on" : "off")); }
  void onActivateContactEnabled(bool on) override { lines.push_back(std::string("activate ") + (on ? "on" : "off")); }
  void onSendEmailEnabled(bool on) override { lines.push_back(std::string("email ") + (on ? "on" : "off")); }
  void onCurrentWorkingContactsChanged() override { lines.push_back("working contacts"); }
  Lines take() {
    Lines out;
    out.swap(lines);
    return out;
  }
};

// The controller with its photo fetches and instant-presence hand-overs
// written down instead of made.
class RecordingDirectoryController : public DirectoryController {
 public:
  explicit RecordingDirectoryController(VRQ::Controller::BuddyListServices& services)
      : DirectoryController(VRQ::Controller::ClientData::ofRun(), services, nullptr) {}
  Lines fetches;
  int presenceWindowsLeft = 0;
  Lines presence;

 protected:
  void loadPhoto(const std::wstring& key, const std::wstring& url) override {
    fetches.push_back(VRQ::toUtf8(key) + " " + VRQ::toUtf8(url));
  }
  bool addWaitingContact(const Contact& contact) override {
    if (presenceWindowsLeft-- <= 0) return false;
    presence.push_back(VRQ::toUtf8(contact.nickname));
    return true;
  }
};

class DirectoryControllerFixture : public testing::Test {
 protected:
  DirectoryControllerFixture() {
    VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(
        VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/lang/Strings.en.properties"));
    VRQ::setMainActionQueue(&queue);
    client_.context.use(services);
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
  }
  ~DirectoryControllerFixture() override {
    detach();
    controller_.reset();
    queue.runAll();
  }

  // A controller made now (it reads the groups), with the view attached.
  RecordingDirectoryController& make(bool withView = true) {
    controller_ = std::make_unique<RecordingDirectoryController>(services);
    if (withView) attach(*controller_);
    return *controller_;
  }

  // The view attaches as the directory view does; the dock and the dialog listen.
  void attach(DirectoryController& c) {
    attached_ = &c;
    c.directoryView_ = &listeners;
    c.viewAttached();
    c.dirConEventHandlers_.add(&listeners);
    c.workingContactsHandlers_.add(&listeners);
  }
  void detach() {
    if (attached_ == nullptr) return;
    attached_->viewDetached();
    attached_->directoryView_ = nullptr;
    attached_->dirConEventHandlers_.remove(&listeners);
    attached_->workingContactsHandlers_.remove(&listeners);
    attached_ = nullptr;
  }

  // Moves the timer clock; `due` timers fall due and their functors run.
  void elapse(long ms, std::size_t due) {
    clock.advance(ACE_Time_Value(ms / 1000, (ms % 1000) * 1000));
    if (due == 0) return;
    ASSERT_TRUE(queue.waitForFunctors(due));
    queue.runAll();
  }

  static void setIni(const std::string& text) { VRQ::Data::KeswinIni::instance().readKeswinIniText(text); }

  ManualTimerClock clock;
  ManualActionQueue queue;
  VRQ::samples::RecordingServices services;
  DirectoryListeners listeners;

 private:
  DirectoryController* attached_ = nullptr;
  std::unique_ptr<RecordingDirectoryController> controller_;
  VRQTest::ClientState client_;
};

}  // namespace VRQTest
