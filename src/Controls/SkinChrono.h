#pragma once
// The call timer: a skinned text static that shows the time since a start
// as hours, minutes and seconds. The time shown is always taken from the
// clock (now minus the start), never counted tick by tick, so a late or
// missed timer message cannot make it drift.

#include <afxwin.h>

#include <cstdint>
#include <string>

#include "Controls/ComponentExceptions.h"
#include "Controls/SkinStatic.h"

namespace VRQ {
namespace UI {

VRQ_DECLARE_EXCEPTION(CreateSkinChronoException, ComponentException);

class SkinChrono : public SkinStatic {
 public:
  SkinChrono();
  ~SkinChrono() override;

  // Throws CreateSkinChronoException when the static cannot be made.
  void create(CWnd* parentWnd, int id);
  // From 00:00:00, refreshed every second; nothing while running.
  void start();
  // The last time shown stays; nothing while stopped.
  void stop();
  // Shows `seconds` at once; while running the count goes on from there.
  void setElapsed(unsigned int seconds);
  bool isRunning() const { return running_; }

  // "HH:MM:SS"; hours go on past 99 rather than starting again at 0.
  static std::wstring formatElapsed(std::int64_t seconds);

  // ---- ISkinWindow ----
  // "border" is a boolean here (a sunken client edge); "image" and "text"
  // are refused; the rest is the static's.
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;

 protected:
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

 private:
  void showElapsed();

  std::int64_t startTime_;
  std::int64_t elapsed_;
  bool running_;
};

}  // namespace UI
}  // namespace VRQ
