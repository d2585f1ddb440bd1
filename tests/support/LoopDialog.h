#pragma once
// A modal dialog that runs a plain modal loop until it is ended, for tests of
// what opens, nests and ends modal dialogs.

#include <win/modal.h>

#include "Controls/IModalDialog.h"

namespace VRQTest {

class LoopDialog : public VRQ::UI::IModalDialog {
 public:
  int showModal() override {
    win::ModalLoop loop(nullptr, win::ModalKind::Dialog);
    loop_ = &loop;
    const int result = loop.run();
    loop_ = nullptr;
    return result;
  }
  void endDialog(int result) override {
    if (loop_ != nullptr) loop_->end(result);
  }

 private:
  win::ModalLoop* loop_ = nullptr;
};

}  // namespace VRQTest
