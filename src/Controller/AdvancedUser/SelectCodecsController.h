#pragma once
// The controller of the codec dialog: stores the chosen codecs and packet
// time in the connection preferences, which hand them to the media engine.

#include <string>

#include "ViewKit/Views/IController.h"

namespace VRQ {
namespace Controller {

class SelectCodecsController : public IController {
 public:
  SelectCodecsController();
  ~SelectCodecsController() override;
  void viewAttached() override;
  void viewDetached() override;

  void OnOKButtonClicked(const std::string& selectedCodecs, int packetTime);
};

}  // namespace Controller
}  // namespace VRQ
