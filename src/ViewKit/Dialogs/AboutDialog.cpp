#include "ViewKit/Dialogs/AboutDialog.h"

#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/Texts.h"
#include "ViewKit/Views/ControlCreation.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqmisc/BuildInfo.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(AboutDialog, SkinDialog)
  ON_WM_CREATE()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

std::wstring aboutVersionText() {
  return getBuildVersion() + L"." + getBuildNumber() + L" (" + getBuildDate() + L")";
}

std::wstring aboutCopyrightText() { return formatString(Data::text(L"ABOUT_COPYRIGHT"), getCopyrightYear()); }

AboutDialog::AboutDialog(CWnd* parent, ViewManager* views) : SkinDialog(Id::aboutDialogID), views_(views) {
  VRQ_TRACE_FUNCTION();
  create(parent);
  // The skin draws the whole card and its close button: no system caption.
  dropSystemCaption();
}

AboutDialog::~AboutDialog() {
  VRQ_TRACE_FUNCTION();
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int AboutDialog::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (SkinDialog::OnCreate(cs) == -1) return -1;
  createOrFail<CreateAboutDialogException>("About Dialog creation failed.", [this] {
    releaseStatic_.create(this, Id::aboutReleaseStatic, SkinStatic::TYPE_TEXT);
    versionStatic_.create(this, Id::aboutVersionStatic, SkinStatic::TYPE_TEXT);
    copyrightStatic_.create(this, Id::aboutCopyrightStatic, SkinStatic::TYPE_TEXT);
  });
  releaseStatic_.SetWindowText(Data::KeswinIni::instance().getUserAgentVersionNumberNoBuild().c_str());
  versionStatic_.SetWindowText(aboutVersionText().c_str());
  copyrightStatic_.SetWindowText(aboutCopyrightText().c_str());
  return 0;
}

int AboutDialog::showModal() {
  VRQ_TRACE_FUNCTION();
  SetForegroundWindow();
  SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The user's always-on-top preference has the last word.
  if (views_ != nullptr) views_->applyAlwaysOnTopToCWnd(this);
  return ModalDialogImpl<SkinDialog>::showModal();
}

void AboutDialog::OnClose() {
  VRQ_TRACE_FUNCTION();
  endDialog(0);
}

bool AboutDialog::showView(int state) {
  VRQ_TRACE_FUNCTION_ARGS("state=" << state);
  if (state != SHOW) VRQ_TRACE_ERROR("Invalid show state:" << state);
  return true;
}

void registerAboutView(ViewManager& views) {
  ViewKind kind;
  kind.makeView = [&views](const ViewCreation& creation) -> IManagedView* {
    return new AboutDialog(creation.parentWindow, &views);
  };
  views.registerViewKind(AboutDialog::Id::aboutDialogID, kind);
}

}  // namespace UI
}  // namespace VRQ
