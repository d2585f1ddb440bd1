#pragma once
// The sounds page: the wave file of each of eight events (a call coming in,
// a pickup call, ringing remotely, a call ending, an instant message, call
// waiting, a sharing request, a received file), each with a browse and a
// play button, and the reminder ring of forwarded calls. The audio device
// page derives from it and carries the same rows under ids of its own.

#include <com/guid.h>

#include <string>

#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinEdit.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/HandlerRegistrations.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "vrqdata/ProvisioningHandlers.h"
#include "vrqnetwork/SoundEffect.h"

namespace VRQ {
namespace Data {
class AudioPrefs;
}
namespace UI {

class SoundsPrefsPage : public PreferencesPage, public Data::IServicePackageUpdateHandler {
 public:
  using Id = Skin::ControlId;
  // The rows, in the order every operation visits them.
  enum Row { Ringin, CallPickup, Ringout, CallDone, IncomingIM, CallWaiting, IncomingSharing, XferReceived, kRows };
  struct RowIds {
    int edit, browse, preview;
  };

  // A page built on this one names its own category.
  SoundsPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services,
                  const wchar_t* nameKey = L"PREFERENCES_SOUNDS");

  void showPage(bool show) override;
  // Writes the rows the user changed (typed or browsed), and the reminder
  // ring when it was clicked; nothing unless dirty.
  void commitChanges() override;
  void updateDirty() override;
  bool validateData(ConflictSet& conflicts) override;
  // The device previews play on: the stored alert device.
  virtual GUID getSoundDevice();
  void onServicePackageUpdated() override;

  // The ids of a row's edit, browse and play buttons on this page.
  virtual RowIds rowIds(Row row) const;
  // The sound rows, then the reminder ring box and the voice container.
  virtual void createControls();

  void browsePath(Row row);
  void previewSound(Row row);
  bool validateWaveFile(const std::wstring& path);

  struct SoundRow {
    SkinEdit edit;
    SkinButton browse;
    SkinButton preview;
    // Chosen through the browse dialog since the page was filled.
    bool browsed = false;
  };
  SoundRow rows_[kRows];
  SkinCheckbox reminderRingCheckBox_;
  SmartCollapsible<SkinContainer> voiceContainer_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

  void initUI();
  void onReminderRingClicked();
  // Voice calls are not in the user's service package.
  bool isVoiceDenied() const;
  Data::AudioPrefs& audio() const;

 private:
  bool rowChanged(Row row);

  Net::Media::SoundEffect preview_;
  bool reminderRingClicked_ = false;
  HandlerRegistrations listening_;
};

}  // namespace UI
}  // namespace VRQ
