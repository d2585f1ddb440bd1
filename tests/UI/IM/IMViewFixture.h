#pragma once
// An IM view on a plain parent window over a conversation with ann on the
// simulated service; what it sends goes to an IM plug-in, whose recording
// shows the composed fragment at once.

#include <afxwin.h>

#include <memory>
#include <string>

#include "IMFixture.h"
#include "UI/IM/InstantMessageView.h"

namespace VRQTest {

struct PlainParent : CWnd {
  PlainParent() { CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr); }
  ~PlainParent() override { DestroyWindow(); }
};

class IMViewTest : public IMTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Characters as the keyboard gives them to the entry field.
  void typeKeys(const std::wstring& text);
  // Enter as the keyboard gives it; with `shift` held.
  void pressEnter(bool shift = false);
  // The text of the entry field.
  std::wstring entryText();
  std::unique_ptr<PlainParent> parent;
  std::unique_ptr<VRQ::UI::InstantMessageView> imView;
};

}  // namespace VRQTest
