#pragma once
// The installer events a wizard page answers, as far as the install run and
// the payload extraction report to the page that started them. The wizard's
// pages (their windows, skins and the rest of the events) build on it.

#include <string>

namespace VRQ {
namespace Setup {

class PropertyPage {
 public:
  virtual ~PropertyPage() = default;

  // Each answers the installer's expected value (1 when handled).
  virtual int onInstallerActionStart(const std::wstring& time, const std::wstring& action,
                                     const std::wstring& description) = 0;
  virtual int onInstallerProgressReset(int total, int direction, bool executing) = 0;
  virtual int onInstallerProgressReport(int ticks) = 0;
};

// A page with a progress bar and a status line (the run pages).
class ProgressDialogBase : public PropertyPage {
 public:
  // The status line shows `text` and ignores the installer's action texts
  // until textUpdatesOn.
  virtual void textUpdatesOff(const std::wstring& text) = 0;
  virtual void textUpdatesOn() = 0;
};

}  // namespace Setup
}  // namespace VRQ
