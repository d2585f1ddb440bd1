#pragma once
// The preferences window as the program makes it (NetworkPagesFixture.h),
// with what the feature pages' tests ask of it: choosing a category as the
// user does, a group's collapsed state, and the Telvox mode and client ini
// put back after each test.
#include <gtest/gtest.h>

#include <string>

#include "Controls/ICollapsible.h"
#include "Misc/Texts.h"
#include "UI/Preferences/NetworkPagesFixture.h"
#include "vrqdata/TelvoxModeManager.h"

namespace VRQTest {

class FeaturePagesFixture : public PagesFixture {
 protected:
  // The category of the key chosen in the list, as a click on its row.
  void choose(const wchar_t* categoryKey) {
    VRQ::UI::PreferencesWindow* w = window();
    ASSERT_NE(nullptr, w);
    const int row = w->categoryList_.FindStringExact(-1, VRQ::Data::text(categoryKey).c_str());
    ASSERT_GE(row, 0) << VRQ::toUtf8(VRQ::Data::text(categoryKey)) << " is not listed";
    w->categoryList_.SetCurSel(row);
    w->onCategoryChange();
    pumpUntilIdle();
  }
  bool listed(const wchar_t* categoryKey) const {
    const std::wstring text = VRQ::Data::text(categoryKey);
    for (const std::wstring& shown : window()->listedCategories())
      if (shown == text) return true;
    return false;
  }
  // Text typed into an edit.
  static void type(CEdit& edit, const std::wstring& text) {
    edit.SetWindowText(text.c_str());
    edit.SetModify(TRUE);
  }
  // Reads what the profile holds on the disk.
  template <class F>
  void stored(F&& read) {
    VRQ::Data::PreferencesManager disk;
    ASSERT_TRUE(disk.loadPrefs(folder_.wfile("profile"), false));
    read(disk);
    disk.close();
  }
  static bool collapsed(VRQ::UI::ICollapsible& group) { return group.getCollapsedState() != VRQ::UI::COLLAPSE_NONE; }
  static void telvoxMode(int mode) { VRQ::Data::TelvoxModeManager::instance().setTelvoxMode(mode); }
  // A combo box choice as the user makes it: the row, then its notification.
  static void pick(CComboBox& box, int row) {
    box.SetCurSel(row);
    box.GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(box.GetDlgCtrlID(), CBN_SELENDOK),
                                 reinterpret_cast<LPARAM>(box.m_hWnd));
    pumpUntilIdle();
  }
};

}  // namespace VRQTest
