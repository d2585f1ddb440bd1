#pragma once
// What the share controllers ask of the rest of the client beyond the
// buddy-list services (boxes, dialogs, the connection): the network library,
// the file exchange preferences and sounds, the directory, the session
// routing and the places files go. The program uses the defaults; tests put
// in their own.

#include "Controller/Context/ClientContext.h"
#include <list>
#include <string>

namespace VRQ {
class ActionQueue;
namespace Net {
class INetwork;
class RemotePartyInfo;
}  // namespace Net
namespace Controller {

class IController;
class ShareController;

class ShareServices {
 public:

  virtual ~ShareServices();

  virtual VRQ::Net::INetwork& network();
  // The file exchange folder, without a trailing separator.
  virtual std::wstring fileExchangePath();
  virtual bool soundAlertOn();
  virtual void playIncomingSharingSound();
  virtual void playTransferReceivedSound();
  // A contact marked as trusted whose stored address is the party's own,
  // letter for letter (scheme aside).
  virtual bool isTrustedParty(const VRQ::Net::RemotePartyInfo& party);
  virtual void displayFolder(const std::wstring& folder);
  // The current profile's folder; empty when none is current.
  virtual std::wstring profilePath();
  // The profile's private folder for clipboard transfer files (mode 0700),
  // ending in a separator; empty when there is none.
  std::wstring transferFolder();
  // The open-file dialog: 0 chosen (path set), 1 cancelled, -1 not shown.
  virtual int chooseFile(IController* owner, std::wstring& path, const std::wstring& filter);
  // The user-interface preferences' skin mode (1 docked).
  virtual int skinMode();
  virtual bool hasMatchingActiveCall(const VRQ::Net::RemotePartyInfo& party);
  // Session routing's emergency-mode listeners.
  virtual void addEmergencyHandler(ShareController* controller);
  virtual void removeEmergencyHandler(ShareController* controller);
  // Closes the modal dialogs running over `owner`.
  virtual void abortModalDialogs(IController* owner);

  // The view manager's windows, for the whiteboard: the new view's id or
  // BuddyListServices::kNoView; show states 0 in front, 1 hidden.
  virtual unsigned long createView(unsigned long viewId, void* data);
  virtual bool hasView(unsigned long viewId);
  virtual void showView(unsigned long viewId, int showState);
  // Closes the view at once, as its owner's end does.
  virtual void abortView(unsigned long viewId);

  // Web push and application sharing.
  // The address of the page the user's browser shows; empty when none.
  virtual std::wstring currentBrowserURL(unsigned timeoutMs);
  // Where work that may open a modal dialog runs later.
  virtual VRQ::ActionQueue* modalQueue();
  // Opens a received page (http, https or mailto only).
  virtual bool openURL(const std::wstring& url);
  // The installation's folder of programs, without a trailing separator.
  virtual std::wstring sharingProgramFolder();
  // The current language's string table (UTF-8 path).
  virtual std::string languageResourceFile();
  // Starts `program` with `arguments`, one argument each, and leaves it
  // running; false when it could not be started.
  virtual bool startProgram(const std::wstring& program, const std::list<std::wstring>& arguments);
};

// The default the context answers when no context was given one.
inline const bool kShareServicesDefaultProvided = ClientContext::provideDefault(&madeDefault<ShareServices>);

}  // namespace Controller
}  // namespace VRQ
