/*
 * Writes the SRV switch and DNS server straight into the shared network preferences, and ends the
 * window together with its controller. The controller keeps no copy of the settings.
 */
#include "Controller/AdvancedUser/SRVRecordsController.h"

#include "Misc/DbgMsg.h"
#include "ViewKit/Dialogs/UIUtilsServices.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQ {
namespace Controller {

SRVRecordsController::SRVRecordsController() { VRQ_TRACE_FUNCTION(); }

SRVRecordsController::~SRVRecordsController() { VRQ_TRACE_FUNCTION(); }

void SRVRecordsController::viewAttached() { VRQ_TRACE_FUNCTION(); }

void SRVRecordsController::viewDetached() { VRQ_TRACE_FUNCTION(); }

void SRVRecordsController::setSRVSettings(bool useRecords, const std::wstring& dnsServer) {
  VRQ_TRACE_FUNCTION_ARGS("useRecords=" << useRecords << " dnsServer=" << dnsServer);
  Data::NetworkPrefs& network = Data::PreferencesManager::instance().getNetworkPrefs();
  network.setUseSRVRecords(useRecords);
  // With the switch off the passed address is ignored, so the stored one is still there when the
  // switch is turned on again.
  if (useRecords) network.setDNSServer(dnsServer);
}

void SRVRecordsController::close() {
  VRQ_TRACE_FUNCTION();
  if (UI::ViewManager* views = uiUtilsViewManager()) {
    views->destroyView(Id::srvRecordsWindowID, false);
    views->removeController(Id::srvRecordsWindowID);
  }
  // The view and its registration go first; callers must not touch the controller after close
  // returns.
  delete this;
}

}  // namespace Controller
}  // namespace VRQ
