#pragma once
// The ring-tone page: the sound files of nine events, either the defaults,
// a ring-tone theme for all of them at once, or the user's own wave files
// picked one event at a time. Every choice is written through at once; OK
// marks the audio preferences modified and Close puts back what the page
// found.

#include <string>

#include "Controls/SkinButton.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinGrid.h"
#include "Misc/HandlerRegistrations.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/PreferencesPage.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/ProvisioningHandlers.h"
#include "vrqnetwork/SoundEffect.h"

namespace VRQ {
namespace UI {

VRQ_DECLARE_EXCEPTION(RingtonePrefsPageException, VRQ::VRQException);

class RingtonePrefsPage : public PreferencesPage, public Data::IServicePackageUpdateHandler {
 public:
  using Id = Skin::ControlId;
  enum { LABEL_COLUMN = 0, FILE_COLUMN = 1, PATH_COLUMN = 2 };

  RingtonePrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);
  ~RingtonePrefsPage() override;

  void commitChanges() override;
  void updateDirty() override;
  void cancelChanges() override;
  bool validateData(ConflictSet& conflicts) override;
  void onServicePackageUpdated() override;

  const std::wstring& customLabel() const { return customLabel_; }

  afx_msg void onPlayClicked();
  afx_msg void onBrowseClicked();
  afx_msg void onResetClicked();
  afx_msg void onRingtoneListItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void onLocaleSelChange();

  SkinComboBox themeComboBox_;
  SkinGrid ringtoneList_;
  SkinButton browseButton_;
  SkinButton resetButton_;
  SkinButton playButton_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  void initUI();
  void saveOriginalSettings();
  void populateTheme();
  void populateList();
  void enableControls();
  bool validateWaveFile(const std::wstring& path);
  Data::AudioPrefs& audio() const;
  std::wstring comboText() const;
  SkinGrid::Item* selectedRow() const;

  std::wstring customLabel_;
  Net::Media::SoundEffect player_;
  // What the page found, written back by a close without OK.
  Data::AudioPrefs::RingtoneSettings savedSettings_;
  HandlerRegistrations listening_;
};

}  // namespace UI
}  // namespace VRQ
