#pragma once
// The controller of the SRV-records window: stores the switch and the DNS
// server address in the network preferences, and closes the window.

#include <string>

#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"

namespace VRQ {
namespace Controller {

class SRVRecordsController : public IController {
 public:
  using Id = Skin::ControlId;

  SRVRecordsController();
  ~SRVRecordsController() override;
  void viewAttached() override;
  void viewDetached() override;

  // The address is stored only with the switch on.
  void setSRVSettings(bool useRecords, const std::wstring& dnsServer);
  // Destroys the window and deletes this controller.
  void close();
};

}  // namespace Controller
}  // namespace VRQ
