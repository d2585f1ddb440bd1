/*
 * Copies the codec dialog's choice into the shared connection preferences when OK is clicked;
 * attaching and detaching the view only leave a trace.
 */
#include "Controller/AdvancedUser/SelectCodecsController.h"

#include "Misc/DbgMsg.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQ {
namespace Controller {

SelectCodecsController::SelectCodecsController() { VRQ_TRACE_FUNCTION(); }

SelectCodecsController::~SelectCodecsController() { VRQ_TRACE_FUNCTION(); }

void SelectCodecsController::viewAttached() { VRQ_TRACE_FUNCTION(); }

void SelectCodecsController::viewDetached() { VRQ_TRACE_FUNCTION(); }

// Both values are passed on unchecked and unchanged, codecs before packet time, so the caller must
// supply them in the form the preferences expect.
void SelectCodecsController::OnOKButtonClicked(const std::string& selectedCodecs, int packetTime) {
  VRQ_TRACE_FUNCTION_ARGS("selectedCodecs=" << selectedCodecs << " packetTime=" << packetTime);
  Data::ConnectionPrefs& connection = Data::PreferencesManager::instance().getConnectionPrefs();
  connection.setSelectedCodecs(selectedCodecs);
  connection.setPacketTime(packetTime);
}

}  // namespace Controller
}  // namespace VRQ
