#pragma once
// The controller of the advanced-user window: passes the log store's new
// entries on to the windows registered with it (on the thread the store
// calls), reads and clears the kept entries, saves a tab to a text file the
// user chooses, and opens the codec and SRV-records dialogs.

#include <list>
#include <string>

#include "Misc/HandlerList.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/LogMessages.h"

namespace VRQ {
namespace Controller {

class AdvancedUserController : public IController, public Data::LogMessages::INewLogEntryHandler {
 public:
  enum : unsigned long { advancedUserWindowID = 5001, selectCodecsDialogID = 5019, srvRecordsWindowID = 5751 };

  AdvancedUserController();
  ~AdvancedUserController() override;

  void viewAttached() override;
  void viewDetached() override;
  void onNewLogEntry(int type, const std::wstring& message) override;

  std::list<std::wstring> getLogEntries(int type, int maximum);
  void clearLogEntries(int type);
  // Each text is written followed by one CR LF; LFs inside a text become
  // CR LF. UTF-8, so that every character survives.
  void saveStringsToFile(const std::list<std::wstring>& texts);
  // One text that holds its own line ends (a text tab's content).
  void saveStringsToFile(const std::wstring& text);
  int onSelectCodecs();
  void onSRVRecords();
  // Destroys the window and deletes this controller.
  void close();

  HandlerList<Data::LogMessages::INewLogEntryHandler>& newLogEntryHandlers() { return newLogEntryHandlers_; }

  // The bytes a save writes for `texts`.
  static std::string fileText(const std::list<std::wstring>& texts);

 protected:
  // The save chooser and the boxes, as VRQ::fileDialog and VRQ::messageBox
  // answer them; a test answers them itself.
  virtual int chooseSaveFile(std::wstring& path, const std::wstring& filter);
  virtual int showBox(const std::wstring& text, const std::wstring& title, int buttons, int icon);

 private:
  HandlerList<Data::LogMessages::INewLogEntryHandler> newLogEntryHandlers_;
};

}  // namespace Controller
}  // namespace VRQ
