#pragma once
// A visible top-level window for component tests: it notes the commands,
// default-button requests and skin notifications its children send, and
// lends transparent children a brush of a known colour.

#include <afxwin.h>

#include <string>
#include <vector>

#include "support/PreTranslatedKeys.h"

namespace VRQTest {

class ScratchFolder;

class ComponentParent : public CWnd {
 public:
  struct Command {
    int id;
    int code;
  };
  struct Notification {
    HWND sender;
    int id;
    int code;
    int dx;
    int dy;
  };

  // Makes the window at (x, y) with the given client size.
  explicit ComponentParent(int width = 300, int height = 200, int x = 40, int y = 40);
  ~ComponentParent() override;

  int clicks(int id) const;

  std::vector<Command> commands;
  std::vector<WPARAM> defaultIds;
  std::vector<Notification> notifications;
  COLORREF brushColour = RGB(10, 200, 30);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg LRESULT OnSetDefId(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVRQNotify(WPARAM wParam, LPARAM lParam);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

 private:
  HBRUSH brush_ = nullptr;
};

// Writes an opaque picture of one colour into the folder; its full path.
std::wstring writeSolidPng(const ScratchFolder& folder, const std::string& name, int width, int height,
                           COLORREF colour);

// Pumps the calling thread until idle.
void pump();
// The colour of a pixel of a window, in its client coordinates.
COLORREF pixelOf(CWnd& window, int x, int y);

}  // namespace VRQTest
