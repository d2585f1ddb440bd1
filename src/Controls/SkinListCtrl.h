#pragma once
// The plain list view as a skin component: the skin places and sizes it
// like any other control; it takes no look of its own, and its owner fills
// and reads it through the ordinary list-view operations.

#include <afxcmn.h>
#include <afxwin.h>

#include <string>

#include "Controls/ComponentExceptions.h"
#include "Controls/SkinLeafControl.h"

namespace VRQ {
namespace UI {

VRQ_DECLARE_EXCEPTION(CreateSkinListCtrlException, ComponentException);

class SkinListCtrl : public SkinLeafControl<CListCtrl> {
 public:
  SkinListCtrl();
  ~SkinListCtrl() override;

  // A list view in list mode that shows its selection always, with
  // `additionalStyles` added to those (they never replace them). Throws
  // CreateSkinListCtrlException for a null parent or a window that cannot
  // be made.
  void create(CWnd* parentWnd, int id, DWORD additionalStyles);

  // ---- ISkinWindow ----
  // Refuses every name with InvalidPropertyNameException.
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override {}
  void setBounds(int x, int y, int width, int height) override;
};

}  // namespace UI
}  // namespace VRQ
