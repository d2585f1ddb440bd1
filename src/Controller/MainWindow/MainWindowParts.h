#pragma once
// The main controller's parts by responsibility, reached from the
// controller without its header: a view that holds the controller includes
// this and the part headers it uses.

namespace VRQ {
namespace Controller {

class MainWindowController;
class MainWindowSignIn;
class MainWindowPresence;
class MainWindowNotices;
class MainWindowDevices;
class MainWindowExit;

MainWindowSignIn& signInPart(MainWindowController& controller);
MainWindowPresence& presencePart(MainWindowController& controller);
MainWindowNotices& noticesPart(MainWindowController& controller);
MainWindowDevices& devicesPart(MainWindowController& controller);
MainWindowExit& exitPart(MainWindowController& controller);

}  // namespace Controller
}  // namespace VRQ
