/*
 * Answers each modal loop by taking the front step from the caller's queue, running it on the
 * loop's window and making sure the loop ends.
 */
#include "support/ScriptedModals.h"

#include <win/dialogs.h>

#include <utility>

namespace VRQTest {

ScriptedModals::ScriptedModals(std::deque<Step>& steps, std::vector<std::wstring>* boxes, BoxAnswer boxAnswer)
    : steps_(steps),
      boxes_(boxes),
      boxAnswer_(std::move(boxAnswer)),
      answer_([this](win::ModalLoop& loop) { answer(loop); }) {}

void ScriptedModals::answer(win::ModalLoop& loop) {
  const bool box = boxes_ != nullptr && loop.kind() == win::ModalKind::MessageBox;
  if (box || steps_.empty()) {
    if (boxes_) boxes_->push_back(loop.description);
    loop.end(!box ? -1 : boxAnswer_ ? boxAnswer_(loop) : IDOK);
    return;
  }
  const Step step = steps_.front();
  // Taken off before it runs, so a modal opened inside the step gets the next step.
  steps_.pop_front();
  step(loop.window());
  if (!loop.hasEnded()) loop.end(-1);
}

}  // namespace VRQTest
