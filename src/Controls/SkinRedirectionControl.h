#pragma once
// The common base of skinned links: a push button carrying a link text whose
// tags are resolved at the moment of use. A click is first offered to the
// parent (skin notification 17), which may take it over as an ordinary
// button command; otherwise the control resolves its link and runs it.

#include <string>

#include "Misc/IUpperLayerProvHandler.h"
#include "Controls/SkinButton.h"

namespace VRQ {

class BaseStringInterpreter;

namespace UI {

class SkinRedirectionControl : public SkinButton, public IUpperLayerProvHandler {
 public:
  // `linkInterpreter` may be null: the link is then used as written.
  explicit SkinRedirectionControl(BaseStringInterpreter* linkInterpreter);
  ~SkinRedirectionControl() override;

  // The link as set, tags unresolved.
  std::wstring getRedirectionLink() const { return redirectionLink_; }
  std::wstring getInterpretedLink();
  void setLinkInterpreter(BaseStringInterpreter* interpreter);

  // Resolves the link and runs it; an empty result runs nothing.
  virtual void activate();
  // What the concrete link does with its resolved text.
  virtual void OnActivate(std::wstring link) = 0;

  // The interpreter calls back once the link's tags can be resolved.
  void performAction(NetProvAction action) override;
  void resetProperties() override;

 protected:
  // False lets the parent have the button's command.
  afx_msg BOOL onClicked();
  DECLARE_MESSAGE_MAP()

  std::wstring redirectionLink_;

 private:
  BaseStringInterpreter* linkInterpreter_;
};

}  // namespace UI
}  // namespace VRQ
