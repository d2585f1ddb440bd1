/*
 * Maps Telvox modes to bits and texts, and moves them in and out of a combo box whose item data
 * carries the mode, so callers need not rely on item positions.
 */
#include "UI/Preferences/TelvoxModeList.h"

#include <afxwin.h>

#include <string>

#include "Misc/Texts.h"
#include "vrqdata/TelvoxModeManager.h"

namespace VRQ {
namespace UI {

using Data::TelvoxModeManager;

// The bit is 1 shifted by the mode, so a mode numbered 3 would have bit 8.
const TelvoxModeItem kTelvoxModeItems[6] = {
    {1u << TelvoxModeManager::Standard, TelvoxModeManager::Standard, L"MODE_SELECTOR_STANDARD"},
    {1u << TelvoxModeManager::VoipMobileIdentity, TelvoxModeManager::VoipMobileIdentity, L"MODE_SELECTOR_VOIP_MOBILE"},
    {1u << TelvoxModeManager::VoipFixedIdentity, TelvoxModeManager::VoipFixedIdentity, L"MODE_SELECTOR_VOIP_FIXED"},
    {1u << TelvoxModeManager::Pbx, TelvoxModeManager::Pbx, L"MODE_SELECTOR_PBX"},
    {1u << TelvoxModeManager::MobileDuoline, TelvoxModeManager::MobileDuoline, L"MODE_SELECTOR_MOBILEDUOLINE"},
    {1u << TelvoxModeManager::Duoline, TelvoxModeManager::Duoline, L"MODE_SELECTOR_DUOLINE"},
};

void addTelvoxModes(CComboBox& box, unsigned modes) {
  for (const TelvoxModeItem& item : kTelvoxModeItems) {
    // Bits without an entry in the table are ignored.
    if ((modes & item.bit) == 0) continue;
    const int index = box.AddString(Data::text(item.textKey).c_str());
    // AddString() returns a negative code on failure, and there is then no item to attach the mode
    // to.
    if (index >= 0) box.SetItemData(index, static_cast<DWORD_PTR>(item.mode));
  }
}

bool selectTelvoxMode(CComboBox& box, int mode, int startAfter) {
  if (mode == TelvoxModeManager::RaroDO) mode = TelvoxModeManager::Standard;
  for (const TelvoxModeItem& item : kTelvoxModeItems) {
    if (item.mode != mode) continue;
    // Matches by text, so the box must be filled first. A startAfter of -1 searches from the top.
    return box.SelectString(startAfter, Data::text(item.textKey).c_str()) != CB_ERR;
  }
  return false;
}

int selectedTelvoxMode(const CComboBox& box) {
  const int index = box.GetCurSel();
  // Needs the item data set by addTelvoxModes().
  return index == CB_ERR ? -1 : static_cast<int>(box.GetItemData(index));
}

}  // namespace UI
}  // namespace VRQ
