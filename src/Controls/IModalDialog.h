#pragma once
// A window that can run modally.

namespace VRQ {
namespace UI {

class IModalDialog {
 public:
  // Runs the window modally; the result is the value given to endDialog.
  virtual int showModal() = 0;
  virtual void endDialog(int result) = 0;
  virtual ~IModalDialog() = default;
};

}  // namespace UI
}  // namespace VRQ
