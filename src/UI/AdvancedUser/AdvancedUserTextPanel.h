#pragma once
// One SIP message in full: a plain resizable frame holding a read-only edit
// that always fills it (below its own caption on a screen that gives it
// none). Made by the advanced-user window for each message
// double-clicked; it deletes itself when closed and outlives that window.

#include <afxwin.h>

#include <string>

#include "Controls/OwnCaption.h"

namespace VRQ {
namespace UI {

class AdvancedUserTextPanel : public CFrameWnd {
 public:
  enum { kEditId = 1 };
  AdvancedUserTextPanel(const std::wstring& title, CWnd* parent);
  ~AdvancedUserTextPanel() override;

  CEdit& edit() { return edit_; }
  OwnCaption& ownCaption() { return ownCaption_; }
  // Escape closes the panel, as on any window that only shows a text.
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  // Its title and close cross on a screen that gives the panel no caption.
  OwnCaption ownCaption_;
  CEdit edit_;
};

}  // namespace UI
}  // namespace VRQ
