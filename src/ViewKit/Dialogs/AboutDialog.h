#pragma once
// The About box: which client runs (release, version with build number and
// date) and the copyright notice. A skinned modal dialog without a
// controller; the view manager makes it for each modal run and destroys it
// afterwards, so its texts always follow the current build and locale.

#include "Controls/SkinDialog.h"
#include "Controls/SkinStatic.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/IManagedView.h"

namespace VRQ {
namespace UI {

class ViewManager;

class AboutDialog : public SkinDialog, public IManagedView {
 public:
  using Id = Skin::ControlId;

  // Creates the window under `parent`, invisible until shown modally;
  // `views` (may be null) applies the always-on-top preference.
  AboutDialog(CWnd* parent, ViewManager* views);
  ~AboutDialog() override;

  int showModal() override;
  // The box shows itself only modally: any state changes nothing.
  bool showView(int state) override;

  SkinStatic releaseStatic_;
  SkinStatic versionStatic_;
  SkinStatic copyrightStatic_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()

 private:
  ViewManager* views_;
};

// The version line: build version, ".", build number, " (", build date, ")".
std::wstring aboutVersionText();
// The copyright notice with the final year of the build.
std::wstring aboutCopyrightText();

// Lets the view manager make the About box for its view id.
void registerAboutView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
