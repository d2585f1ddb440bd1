#pragma once
// The base of every embedded view and page: a layout container whose
// children always fill it and whose background is its own, never its
// parent's. Created with an extra value of 0, it handles its children's
// commands and notifications itself (only the background goes through the
// container's procedure); any other value makes it a full container that
// passes them on to the window above.

#include "Controls/SkinContainer.h"

namespace VRQ {
namespace UI {

class SkinSubView : public SkinContainer {
 public:
  SkinSubView();
  ~SkinSubView() override;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void create(CWnd* parent, int id) override;
  // Throws CreateSkinContainerException when the window cannot be made.
  virtual void create(CWnd* parent, int id, int extraValue);

  // ---- ISkinWindow ----
  // The container's reset, keeping the sub-view's own background.
  void resetProperties() override;
  // Every child is laid out at 0,0 with the sub-view's full size.
  void setBounds(int x, int y, int width, int height) override;
  using SkinContainer::setBounds;

  int getExtraValue() const { return extraValue_; }

 private:
  int extraValue_;
};

}  // namespace UI
}  // namespace VRQ
