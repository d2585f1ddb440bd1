#pragma once
// The base of every page of the preferences window: the window's controller,
// the page's category name (or the title its skin gives), the dirty flag,
// and the six operations through which the window selects, checks, commits
// and cancels the page. A page reads the preferences, the service package
// and the rest through the services it is made with.

#include <initializer_list>
#include <set>
#include <string>
#include <utility>

#include "Controls/ComponentExceptions.h"
#include "Controls/SkinSubView.h"
#include "Misc/HandlerRegistrations.h"
#include "Misc/VRQException.h"
#include "UI/Preferences/PreferencesServices.h"
#include "vrqdata/EnabledFeaturesHelper.h"

namespace VRQ {
namespace Controller {
class PreferencesController;
}
namespace UI {

class PreferencesPage : public SkinSubView {
 public:
  using ConflictSet = std::set<std::wstring>;

  // `nameKey` names the category's text; without one the page has only the
  // title its skin gives.
  PreferencesPage(Controller::PreferencesController* controller, const PreferencesServices& services,
                  const wchar_t* nameKey = nullptr);
  ~PreferencesPage() override;

  // The skin's title when it gave one, else the category name.
  std::wstring getName() const;
  bool isDirty() const { return dirty_; }
  // As a change of one of its controls would: the next OK commits the page.
  void markDirty() { dirty_ = true; }

  virtual void showPage(bool show);
  // Writes the controls to the preferences; nothing unless dirty.
  virtual void commitChanges() = 0;
  // Sets the dirty flag when a control differs from the stored value; a page
  // whose controls mark it dirty as they change has nothing to compare.
  virtual void updateDirty() {}
  virtual void cancelChanges() {}
  virtual void collectConflictingPreferences(ConflictSet& conflicts);
  // False stops the OK; the page has told the user why.
  virtual bool validateData(ConflictSet& conflicts);
  // Hides the controls the enabled features leave no use for; the window
  // asks before it lists a page that may end up empty.
  virtual void updateFeatureControls() {}

  // ---- ISkinWindow ----
  // "title" names a text key: its first word, looked up.
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;

 protected:
  // Runs `makeControls`: a `Caught` it throws (a control that cannot be
  // made) becomes the page's creation exception `Exception(failureMessage)`,
  // traced with what went wrong. `failureMessage` is a literal.
  template <class Exception, class Caught = ComponentException, class MakeControls>
  static void createControlsOrFail(const char* failureMessage, MakeControls&& makeControls) {
    try {
      std::forward<MakeControls>(makeControls)();
    } catch (const Caught& cause) {
      Exception thrown(failureMessage);
      const std::string construction = std::string(thrown.typeName()) + "(\"" + failureMessage + "\")";
      VRQ_THROW_AS_(construction.c_str(), thrown, cause.what());
    }
  }
  // A radio button clicked: it alone of its group is checked, and the page is dirty.
  void choose(CButton& chosen, std::initializer_list<CButton*> group);
  // The page hears of changed features until `registrations` is cleared or goes.
  void followEnabledFeatures(HandlerRegistrations& registrations,
                             Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener* listener);

  Controller::PreferencesController* controller_;
  // What the page reads besides its controller, from the window's maker.
  PreferencesServices services_;
  std::wstring name_;
  std::wstring title_;
  bool dirty_ = false;
};

}  // namespace UI
}  // namespace VRQ
