#pragma once
// The preferences window: the categories that apply to the account in a
// list on the left, the page of the selected one on the right, and OK
// (check every changed page, commit all, store them in one save) or Close
// (every page drops what the user changed). The pages are members of the
// window; each lives and dies with it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinListBox.h"
#include "Misc/HandlerRegistrations.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/LDAPPrefsPage.h"
#include "UI/Preferences/NetworkPrefsPage.h"
#include "UI/Preferences/PreferencesCategories.h"
#include "UI/Preferences/PreferencesPage.h"
#include "UI/Preferences/PreferencesServices.h"
#include "UI/Preferences/UserPrefsPage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/IManagedView.h"
#include "vrqdata/EnabledFeaturesHelper.h"

namespace VRQ {
namespace UI {

class ViewManager;

class PreferencesWindow : public SkinFrameWnd,
                          public IManagedView,
                          public Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener {
 public:
  using Id = Skin::ControlId;

  // One page the window holds: its category key and the id it is created
  // (and skinned) under.
  struct PageSlot {
    PreferencesPage* page;
    const wchar_t* categoryKey;
    int id;
  };

  // The window hands `services` on to each page it makes.
  PreferencesWindow(Controller::PreferencesController* controller, const PreferencesServices& services,
                    ViewManager* views);
  // Over the given pages in place of the window's own (in member order).
  PreferencesWindow(Controller::PreferencesController* controller, const PreferencesServices& services,
                    ViewManager* views, std::vector<PageSlot> pages);
  PreferencesWindow(Controller::PreferencesController* controller, const PreferencesServices& services,
                    ViewManager* views, std::vector<PageSlot> pages, bool ownPages);
  ~PreferencesWindow() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  // The skin places the window; its size is its own.
  void setBounds(int x, int y, int width, int height) override;
  using SkinFrameWnd::setBounds;
  void doneSkinning() override;
  bool showView(int showState) override;
  void onEnabledFeaturesChanged() override;
  // Gives the keyboard back to the window the person opened this one from
  // before it goes: the window has no owner, so nothing else would.
  BOOL DestroyWindow() override;

  // The skin's category keys, in their order.
  const std::vector<std::wstring>& pageKeys() const { return pageKeys_; }
  const std::wstring& currentPageName() const { return currentPageName_; }
  const std::map<std::wstring, PreferencesPage*>& pages() const { return pages_; }
  // The texts of the listed categories, top to bottom.
  std::vector<std::wstring> listedCategories() const;

  SkinButton okButton_;
  SkinButton cancelButton_;
  SkinListBox categoryList_;

  afx_msg void onCategoryChange();
  afx_msg void onOK();
  afx_msg void OnClose();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  void initPrefPages();
  void addPage(PreferencesPage* page);
  void initListBox();
  CategoryListingInputs listingInputs();
  PreferencesPage* pageOf(const wchar_t* categoryKey) const;
  bool holds(const PreferencesPage* page) const;
  void showAndInvalidate(PreferencesPage* page, bool show);
  // A page of the window's own, held here; a page given for the same id
  // stands in its place.
  template <class Page>
  void addOwnPage(const wchar_t* categoryKey, int id) {
    if (givenHolds(id)) return;
    ownPages_.push_back(std::make_unique<Page>(controller_, services_));
    ownSlots_.push_back({ownPages_.back().get(), categoryKey, id});
  }
  bool givenHolds(int id) const;

  Controller::PreferencesController* controller_;
  ViewManager* views_;
  PreferencesServices services_;
  std::vector<PageSlot> slots_;
  // The window's own pages that are not members.
  std::vector<std::unique_ptr<PreferencesPage>> ownPages_;
  std::map<std::wstring, PreferencesPage*> pages_;
  std::vector<std::wstring> pageKeys_;
  std::wstring currentPageName_;
  // Set once the skin is in: a window whose skinning failed is closed by the
  // view manager, which then discards it and its controller itself.
  bool skinned_ = false;
  // The window that was active when this one was brought to the front.
  HWND opener_ = nullptr;

  // The window's own pages (over given pages: made, but never listed).
 public:
  UserPrefsPage userPage_;
  NetworkPrefsPage networkPage_;
  LDAPPrefsPage ldapPage_;

 private:
  std::vector<PageSlot> ownSlots_;
  HandlerRegistrations autoLoginLinks_;
};

// The view manager's row for the window and its controller.
void registerPreferencesView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
