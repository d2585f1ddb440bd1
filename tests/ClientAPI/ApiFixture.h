#pragma once
// The client API's operations run by a test on its own thread as the UI
// thread: the main controller signs in to the simulated service of the
// demo's scenario (the controller tests' fixture, its queues run by hand),
// the operations reach the controller and a view manager of the test's
// through the installed host, the main window's windows are recording
// views, and the events go to a recording dispatch interface.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ClientAPI/AppCaller2Impl.h"
#include "ClientAPI/AppCallerHost.h"
#include "ControllerFixture.h"
#include "Misc/StringUtils.h"
#include "VRQSoap/IEventDispatchIF.h"
#include "ViewKit/Views/IController.h"
#include "ViewKit/Views/IViewManagerHost.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/ManualActionQueue.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQTest {

// Writes each event as a short line and keeps a copy of it.
class RecordingDispatch : public VRQ::ClientAPI::IEventDispatchIF {
 public:
  void dispatchEvent(const VRQClientAPI::API__Event& event) override;
  Lines take();
  // The copies of the events of type T received so far, oldest first.
  template <class T>
  std::vector<T> eventsOf() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<T> found;
    for (const auto& e : events_)
      if (auto* x = dynamic_cast<const T*>(e.get())) found.push_back(*x);
    return found;
  }

 private:
  mutable std::mutex mutex_;
  Lines lines_;
  std::vector<std::shared_ptr<VRQClientAPI::API__Event>> events_;
};

// The client's preferences tell their listeners only while the client
// runs: the scope of a test that needs their notifications.
struct LivePrefs {
  LivePrefs() { VRQ::Data::PreferencesManager::instance().enableListeners(true); }
  ~LivePrefs() { VRQ::Data::PreferencesManager::instance().enableListeners(false); }
};

// The demo's scenario as installed.
std::string demoScenario();

// The program's managers, as the facade hands them to its operations.
VRQ::ClientAPI::AppCallerManagers programManagers();

// What the views the operations open were told, as lines ("create 6028
// dock", "show 6028 0", "tell 6028 2").
struct ViewJournal {
  Lines lines;
  Lines take();
};

class ApiFixture {
 public:
  // With NetworkLife::Library the network library's client-API side
  // (INetwork2) reaches the fixture's calls and sign-in.
  explicit ApiFixture(const std::string& scenario = demoScenario(),
                      ControllerFixture::NetworkLife life = ControllerFixture::NetworkLife::Own);
  ~ApiFixture();

  // The demo user with a remembered password, signed in or not.
  MainWindowController& startSignedIn();
  MainWindowController& startSignedOut();
  // Runs the controller's queues, the view manager's and the service's
  // clock for `ms`.
  void advance(long long ms);
  bool signedIn() const;

  ControllerFixture f;
  struct Host : VRQ::UI::IViewManagerHost {
    VRQ::ActionQueue* getActionWindow() override { return &queue; }
    bool isActionWindowExecuting() override { return false; }
    ManualActionQueue queue;
  } viewHost;
  // The main window's dialogs' owner, as the shell's controller views are.
  struct Parent : VRQ::Controller::IController {
    void viewAttached() override {}
    void viewDetached() override {}
  } parent;
  std::unique_ptr<VRQ::UI::ViewManager> viewManager;
  ViewJournal journal;
  VRQ::ClientAPI::AppCallerHost host;
  RecordingDispatch events;
  VRQ::ClientAPI::AppCaller2Impl api{programManagers()};
};

// The network library's client-API events (INetwork2's) go to `events`
// for the scope's life.
struct NetworkLibraryEvents {
  explicit NetworkLibraryEvents(RecordingDispatch& events);
  ~NetworkLibraryEvents();
};

// The lines of the events of one kind (the first word: "network", "user").
Lines linesOf(const Lines& lines, const std::string& kind);

// Runs `operation` while a modal dialog of the main window's (a plain
// modal loop until it is ended) is open; the dialog's end code.
int whileADialogIsOpen(ApiFixture& a, const std::function<void()>& operation);

}  // namespace VRQTest
