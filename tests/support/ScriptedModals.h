#pragma once
// Modal runs answered from a test's script: each dialog runs the next step
// (given the dialog's window), and one the step leaves running ends with -1;
// a message box, and any run once the steps are spent, is noted and ends
// (a box with IDOK or what `boxAnswer` gives, anything else with -1).

#include <win/modal.h>
#include <win/testing.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace VRQTest {

class ScriptedModals {
 public:
  using Step = std::function<void(HWND)>;
  using BoxAnswer = std::function<int(win::ModalLoop&)>;
  // Answers every modal run from here until destroyed. With `boxes` null,
  // message boxes take steps as dialogs do and nothing is noted.
  ScriptedModals(std::deque<Step>& steps, std::vector<std::wstring>* boxes, BoxAnswer boxAnswer = nullptr);
  ScriptedModals(const ScriptedModals&) = delete;
  ScriptedModals& operator=(const ScriptedModals&) = delete;

 private:
  void answer(win::ModalLoop& loop);

  std::deque<Step>& steps_;
  std::vector<std::wstring>* boxes_;
  BoxAnswer boxAnswer_;
  win::ScopedModalAnswer answer_;
};

}  // namespace VRQTest
