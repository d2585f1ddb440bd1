#include "ViewKit/Dialogs/UIRecorderController.h"

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/AutoItGenerator.h"

namespace VRQ {
namespace Controller {

namespace {

// The recorder's own title, whose input is never recorded: taken once, in
// the locale of the first recording.
const std::string& recorderTitle() {
  static const std::string title = toUtf8(Data::text(L"UI_RECORDER_WND_TITLE"));
  return title;
}

}  // namespace

UIRecorderController::UIRecorderController(UI::ViewManager& views) : views_(views) { VRQ_TRACE_FUNCTION(); }

UIRecorderController::~UIRecorderController() {
  VRQ_TRACE_FUNCTION();
  UI::UIRecorderHooks::remove();
}

void UIRecorderController::viewAttached() { VRQ_TRACE_FUNCTION(); }

void UIRecorderController::viewDetached() { VRQ_TRACE_FUNCTION(); }

void UIRecorderController::startRecording() {
  VRQ_TRACE_FUNCTION();
  recording_ = true;
  UI::UIRecorderHooks::install(this, recorderTitle());
  Data::AutoIt::Generator::instance().startRecording();
}

void UIRecorderController::stopRecording() {
  VRQ_TRACE_FUNCTION();
  recording_ = false;
  UI::UIRecorderHooks::remove();
  Data::AutoIt::Generator::instance().stopRecording();
}

void UIRecorderController::close() {
  VRQ_TRACE_FUNCTION();
  views_.destroyView(Id::uiRecorderDialogID, false);
  views_.removeController(Id::uiRecorderDialogID);
  Data::AutoIt::Generator::instance().cancelRecording();
  delete this;
}

void UIRecorderController::logKeyboard(const std::string& text) {
  Data::AutoIt::Generator::instance().logEvent(Data::AutoIt::KeyboardCommand(text));
}

void UIRecorderController::logMouse(const UI::MouseRecord& click) {
  Data::AutoIt::Generator::instance().logEvent(Data::AutoIt::MouseCommand(
      click.windowTitle, click.controlName, click.controlId, click.button, click.clickCount));
}

}  // namespace Controller
}  // namespace VRQ
