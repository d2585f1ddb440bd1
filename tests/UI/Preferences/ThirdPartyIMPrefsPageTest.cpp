// The IM plug-ins page: the registered plug-ins listed by key, the greatest
// first, and the chosen one asked to show its preferences.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "OnePageFixture.h"
#include "Controls/WindowText.h"
#include "UI/Preferences/ThirdPartyIMPrefsPage.h"
#include "vrqdata/IMPluginManager.h"

namespace prefspagetest {
namespace {

using VRQ::Data::IMPluginManager;
using VRQ::UI::ThirdPartyIMPrefsPage;

struct DisplayRequests : IMPluginManager::IIMPluginListener {
  void onPluginDisplay(const std::wstring& plugin, const std::wstring& what) override {
    asked.emplace_back(plugin, what);
  }
  std::vector<std::pair<std::wstring, std::wstring>> asked;
};

class ThirdPartyIMPrefsPageTest : public OnePageFixture<ThirdPartyIMPrefsPage> {
 protected:
  ThirdPartyIMPrefsPageTest() { IMPluginManager::instance().pluginListeners_.add(&requests_); }
  ~ThirdPartyIMPrefsPageTest() override { IMPluginManager::instance().pluginListeners_.remove(&requests_); }
  ThirdPartyIMPrefsPage* openPlugins() { return openPage(VRQ::UI::PrefsCategory::THIRDPARTYIM); }
  std::vector<std::wstring> rows() const {
    std::vector<std::wstring> texts;
    for (int i = 0; i < page_->pluginsCombo_.GetCount(); ++i)
      texts.push_back(VRQ::UI::comboItemText(page_->pluginsCombo_, i));
    return texts;
  }
  void showProperties() { clickButton(*page_, ThirdPartyIMPrefsPage::SHOW_PREFS_BUTTON); }

  DisplayRequests requests_;
};

TEST_F(ThirdPartyIMPrefsPageTest, ThePluginsAreListedGreatestKeyFirstAndTheChosenOneIsAsked) {
  IMPluginManager::instance().registerIMPlugin(L"a", L"Plug-in A");
  IMPluginManager::instance().registerIMPlugin(L"c", L"Plug-in C");
  IMPluginManager::instance().registerIMPlugin(L"b", L"Plug-in B");
  ThirdPartyIMPrefsPage* page = openPlugins();
  ASSERT_NE(nullptr, page);
  EXPECT_EQ((std::vector<std::wstring>{L"Plug-in C", L"Plug-in B", L"Plug-in A"}), rows());
  EXPECT_EQ(0, page->pluginsCombo_.GetCurSel());
  showProperties();
  page->pluginsCombo_.SetCurSel(2);
  showProperties();
  using Request = std::pair<std::wstring, std::wstring>;
  EXPECT_EQ((std::vector<Request>{{L"c", L"ShowPreferences"}, {L"a", L"ShowPreferences"}}), requests_.asked);
  pressOk();
  EXPECT_EQ(nullptr, window()) << "the page never stops an OK";
}

TEST_F(ThirdPartyIMPrefsPageTest, APluginThatRegistersWhileTheWindowIsOpenIsListedAtOnce) {
  IMPluginManager::instance().registerIMPlugin(L"b", L"Plug-in B");
  ThirdPartyIMPrefsPage* page = openPlugins();
  ASSERT_NE(nullptr, page);
  page->pluginsCombo_.SetCurSel(-1);
  IMPluginManager::instance().registerIMPlugin(L"d", L"Plug-in D");
  EXPECT_EQ((std::vector<std::wstring>{L"Plug-in D", L"Plug-in B"}), rows());
  EXPECT_EQ(0, page->pluginsCombo_.GetCurSel());
  IMPluginManager::instance().unregisterIMPlugin(L"d");
  EXPECT_EQ((std::vector<std::wstring>{L"Plug-in B"}), rows());
}

TEST_F(ThirdPartyIMPrefsPageTest, WithNoPluginTheCategoryIsNotListedAndThePageDoesNothing) {
  ThirdPartyIMPrefsPage* page = openPlugins();
  ASSERT_NE(nullptr, page);
  const std::vector<std::wstring> listed = window()->listedCategories();
  EXPECT_EQ(listed.end(), std::find(listed.begin(), listed.end(), VRQ::Data::text(L"PREFERENCES_THIRDPARTYIM")));
  page->showPage(true);
  EXPECT_EQ(0, page->pluginsCombo_.GetCount());
  EXPECT_EQ(-1, page->pluginsCombo_.GetCurSel());
  EXPECT_TRUE(page->showPrefsButton_.IsWindowEnabled());
  showProperties();
  EXPECT_TRUE(requests_.asked.empty());
}

}  // namespace
}  // namespace prefspagetest
