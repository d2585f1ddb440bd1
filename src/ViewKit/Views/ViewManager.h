#pragma once
// The view manager: creates every window of the client with its controller
// from a view id, keeps the registry of open views, runs modal dialogs and
// message boxes, builds the views of skin view containers and re-skins views.

#include <functional>
#include <initializer_list>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Misc/Functor.h"
#include "Misc/Liveness.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "Skin/ISkinManagerEventListener.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "ViewKit/Views/PositioningManager.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/WindowSettings.h"
#include "vrqdata/DisplayPrefs.h"
#include "vrqdata/UserIntfPrefs.h"

class CWnd;

namespace VRQ {
namespace Data {
class PreferencesManager;
}  // namespace Data
namespace Skin {
class ISkinTopLevelWindow;
class TcfReader;
class ThemeInfo;
class SkinManager;
}  // namespace Skin
namespace UI {

class IDockClient;
class IManagedView;
class IModalDialog;
class IViewManagerHost;
class UserSettingsStore;

VRQ_DECLARE_EXCEPTION(UnableToSetThemeException, VRQ::VRQException);

// The skin name of the container the call dock docks into.
inline constexpr wchar_t kCallDockName[] = L"calldock";

class ViewManager : public Data::UserIntfPrefs::IUserIntfPrefsHandler,
                    public Data::DisplayPrefs::IDisplayPrefsHandler,
                    public Skin::ISkinManagerEventListener {
 public:
  static constexpr unsigned long INVALID_VIEW_ID = 0xffbadbad;
  static constexpr unsigned long FIRST_DYNAMIC_VIEW_ID = 15000;
  static constexpr unsigned long LAST_DYNAMIC_VIEW_ID = 49999;
  // View ids the manager itself knows.
  using Id = Skin::ControlId;
  enum : unsigned long {
    LOGGING_OUT_DIALOG_ID = 6462,
  };

  // The application sets its host before the first instance(); a later
  // application of the same process sets its own, which the manager then
  // serves. releaseHost forgets the host, and the services context, when it
  // is still that one.
  static void setHost(IViewManagerHost* host);
  static void releaseHost(IViewManagerHost* host);
  static ViewManager& instance();
  // The instance was made and is not destroyed yet (at exit, function-local
  // statics go before the objects made before main).
  static bool alive();

  // The program uses instance(); tests hold their own, with their own skin manager.
  // With preferences, the theme they name (or the first usable one, stored
  // back) is applied at once, the manager follows the user-interface and
  // display preferences, and window placement and remembered answers live in
  // the user settings; it throws UnableToSetThemeException when no theme can
  // be read. Without them, the theme waits for setSkinTheme.
  ViewManager(IViewManagerHost* host, Skin::SkinManager& skinManager, Data::PreferencesManager* prefs = nullptr,
              const Skin::TcfReader* themeReader = nullptr);
  ~ViewManager();
  ViewManager(const ViewManager&) = delete;
  ViewManager& operator=(const ViewManager&) = delete;

  // ---- The factory's table, filled by each subsystem for its own views ----
  // The client's services context every creation hands to its makers; not
  // owned, null forgets it (the makers then take the installed one).
  void useClientContext(Controller::ClientContext* context) { clientContext_ = context; }
  void registerViewKind(unsigned long viewId, const ViewKind& kind);
  void registerContainerViewKind(const std::wstring& viewName, const ContainerViewKind& kind);
  // Whether this build can make the view: a command whose view it cannot
  // make is shown disabled.
  bool isViewKindRegistered(unsigned long viewId) const;
  // The ids of every kind this build can make.
  std::vector<unsigned long> registeredViewKinds() const;

  // ---- Registry and lifecycle ----
  bool showView(unsigned long viewId, int showState);
  void tellView(unsigned long viewId, void* what);
  void closeView(unsigned long viewId);
  void destroyView(unsigned long viewId, bool savePlacement);
  std::pair<IManagedView*, Controller::IController*> unmanageView(unsigned long viewId);
  void hideAllViews();
  void enableView(unsigned long viewId, bool enable);
  void enableAllViews();
  void disableAllViews(unsigned long viewIdToLeaveEnabled);
  void destroyAllViews();
  void destroyController(unsigned long controllerId);
  void removeController(unsigned long controllerId);
  void destroyAllControllers();
  void onViewAborted(unsigned long viewId, Functor abortFunction);
  bool hasView(unsigned long viewId) const;
  // Whether a chat-room window, a broadcast window or a conversation window
  // is open (by the static ids the windows keep).
  bool hasOpenChatroomFrame() const;
  bool hasOpenBroadcastIMFrame() const;
  bool hasOpenIMFrame() const;
  unsigned long generateViewId();
  IManagedView* getViewFromController(Controller::IController* controller);
  IManagedView* getView(unsigned long viewId) const;
  Controller::IController* getController(unsigned long viewId) const;
  bool canOpenMoreWindows(int howManyMore);
  bool canOpenMoreSmsWindows();
  void onCallPickedup();
  int getOpenSessionWindowCount() const { return currentlyOpenSessionWindows_; }
  int getOpenSmsWindowCount() const { return openSmsWindows_; }
  // The client ini's limits of session and SMS windows.
  void setWindowLimits(int maxSessionWindows, int maxSmsWindows);

  // ---- Skin-manager event listener ----
  int onRetrieveComponentId(const std::wstring& idName) override;
  std::wstring onRetrieveSkinFilename(int id) override;
  void onParseError(const Skin::ParseLocationInfo& location, Skin::ParseErrorType::Enum errorType) override;

  // ---- Factory ----
  // The window of a new session built from the routing's record (the
  // session kinds register their maker as they come); INVALID_VIEW_ID when
  // no maker takes the session type.
  using SessionViewMaker = std::function<unsigned long(int sessionType, void* params, bool converged)>;
  void setSessionViewMaker(SessionViewMaker maker) { sessionViewMaker_ = std::move(maker); }
  unsigned long createSessionView(int sessionType, void* params, bool converged);
  unsigned long createViewNoWarnings(unsigned long viewId, Controller::IController* parentController,
                                     void* controllerData, bool dock);
  unsigned long createViewWithWarnings(unsigned long viewId, Controller::IController* parentController,
                                       void* controllerData, bool dock);
  unsigned long createView(unsigned long viewId, void* controllerData, bool dock);
  // The window of a new session: session type 0 a call, 1 an instant-message
  // session, 2 a collaboration; converged for the calls of a paired phone.
  // Skin mode 1 docks calls in the call dock, which then must exist first
  // (`needsCallDock`). INVALID_VIEW_ID for a session type out of range.
  static unsigned long sessionViewId(int sessionType, bool converged, int skinMode, int modeType,
                                     bool* needsCallDock = nullptr);
  // The make-call dialog outside the docked skin mode.
  static unsigned long makeCallDialogId(int modeType);

  // ---- View containers and re-skinning ----
  void createViewContainers(Skin::ISkinTopLevelWindow* window);
  IDockClient* createViewForViewContainer(const std::wstring& viewName, int containerId);
  bool resetViewSkin(IManagedView* view);
  // The view a container holds under that name, null when none.
  IManagedView* getContainerView(const std::wstring& viewName, unsigned long* containerId = nullptr) const;
  Controller::IController* getContainerController(unsigned long containerId) const;
  const std::set<std::wstring>& getDockableViewNames() const { return dockableViewNames_; }

  // ---- Modal dialogs ----
  int runModal(IModalDialog* dialog, Controller::IController* parentController);
  // Skins a window that a view makes and runs itself (a small dialog) with
  // its description in the current theme; throws as the skin manager does.
  void skinWindow(Skin::ISkinTopLevelWindow* window, int viewId);
  int showModalDialog(unsigned long dialogId, Controller::IController* parentController, void* controllerData);
  bool hasPendingModals(Controller::IController* controller) const;
  void abortModalDialogs(Controller::IController* parentController, Functor abortFunction);
  void abortAllModalDialogs();
  void abortView(unsigned long viewId, Functor abortFunction);
  void getWindowForModal(Controller::IController* controller, CWnd*& window);
  void setMainWindowForModal(HWND window);
  // The application's main controller speaks for the main window, whose
  // view is made without a controller of its own: its boxes and dialogs
  // belong to the main window.
  void setMainWindowController(Controller::IController* controller) { mainWindowController_ = controller; }
  // The controller the main window's dialogs run for; null before the shell set one.
  Controller::IController* getMainWindowParentController() const { return mainWindowController_; }
  HWND getMainWindowForModal();
  CWnd* getMainWindow();
  // The file and colour choosers: 0 chosen, 1 cancelled (the path cleared,
  // the colour 0), -1 failed or aborted (the path unchanged). A save dialog
  // adds the default extension to a chosen name without one.
  int showFileDialog(Controller::IController* parentController, std::wstring& path, bool openDlg,
                     const std::wstring& defaultExt, const std::wstring& fileName, const std::wstring& filter,
                     const std::wstring& initialDir, DWORD flags, const std::wstring& title);
  int showColorDialog(Controller::IController* parentController, COLORREF& color, COLORREF initColor, DWORD flags);

  // ---- Message box ----
  MessageBoxResult showMessageBox(Controller::IController* parentController, const std::wstring& text,
                                  const std::wstring& title, int type, int icon, bool showCheckBox,
                                  const std::wstring& checkBoxText, bool checkBoxValue, unsigned int wordWrapWidth);
  // A question whose answer the user may have asked to be remembered under
  // `rememberKey`: the stored answer without a box, else the box with an
  // unticked check box; a ticked answer is stored, any other forgets the key.
  MessageBoxResult showRememberedMessageBox(Controller::IController* parentController, const std::wstring& text,
                                            const std::wstring& title, int type, int icon, int rememberKey,
                                            const std::wstring& checkBoxText, unsigned int wordWrapWidth);
  void setRememberedAnswerStore(IRememberedAnswerStore* store) { rememberedAnswers_ = store; }
  // Whether an answer is stored under the key.
  bool hasRememberedAnswer(int rememberKey) const {
    return rememberedAnswers_ != nullptr && rememberedAnswers_->findAnswer(rememberKey);
  }
  // The main window controller's emergency mode refuses every box.
  void setEmergencyModeQuery(std::function<bool()> query);

  // ---- Themes ----
  // The preference groups' listener operations: a theme or style change
  // re-skins every open window; a display change re-applies the tooltip
  // delay and always-on-top.
  void onUserIntfPrefsChanged() override;
  void onDisplayPrefsChanged() override;
  // Re-skins every open window from the theme's descriptions; an unknown
  // theme falls back to the standard theme with style 0. Throws
  // UnableToSetThemeException when not even that one can be read.
  void setSkinTheme(const std::wstring& themeName, int style);
  void updateThemeSearchPaths();
  // The search list of a style and locale, most specific first.
  static std::vector<std::wstring> themeSearchPaths(int style, const std::wstring& localeCode,
                                                    const std::wstring& languageCode,
                                                    const std::wstring& taiwanLanguageCode);
  std::wstring getCurrentThemeName() const { return currentThemeName_; }
  int getCurrentStyle() const { return currentStyle_; }
  // 1 when the theme in force has a call dock, 2 when not.
  int getSkinMode() const { return skinMode_; }
  void setStandardThemeName(const std::wstring& name) { standardThemeName_ = name; }
  // With the old presence feature a buddy list comes to the front after a theme change.
  void setOldPresence(bool oldPresence) { oldPresence_ = oldPresence; }
  // The program uses the reader's instance; tests give their own.
  void setThemeReader(const Skin::TcfReader* reader);

  // ---- Always on top and placement ----
  // The display preference when the manager has preferences.
  bool getAlwaysOnTop() const;
  void setAlwaysOnTop(bool alwaysOnTop);
  void applyAlwaysOnTopRaw(CWnd* window);
  void applyAlwaysOnTopToCWnd(CWnd* window);
  void applyAlwaysOnTopToAllWindows();
  void applyAlwaysOnTopToAllDialogs();
  void updatePositioningManager();
  PositioningManager& getPositioningManager() { return positioningManager_; }
  void setWindowSettingsStore(IWindowSettingsStore* store) { windowSettings_ = store; }
  void saveUndockedPlacement(IDockClient* dockClient, unsigned long viewId);
  void restoreDockedViews(Controller::IController* parentController);
  // The buddy list restored is the network-presence list when the client
  // ini's network-presence switch is set.
  void setNetworkPresence(bool networkPresence) { networkPresence_ = networkPresence; }

  // The process-wide id counter, for tests of its wrap.
  static void setViewIdCounter(unsigned long value);

 private:
  void attachHost(IViewManagerHost* host);

  struct ModalDialogGroup {
    ModalDialogGroup();
    std::list<IModalDialog*> dialogs_;
    Functor abortFunction_;
    bool aborted_;
  };
  struct CountedView {
    ViewKind::Count count;
    std::function<bool(IManagedView*)> stillCounts;
  };

  bool hasOpenViewOf(std::initializer_list<int> staticIds) const;
  IDockServer* findCallDock();
  IDockServer* mainWindowAsDockServer();
  void raiseCount(ViewKind::Count count);
  void lowerCount(ViewKind::Count count);
  void dockIfAsked(IManagedView* view, bool dock, bool onlyWhenHidden);
  void discardFailedView(IManagedView* view);
  // A view whose skin description is missing: sent its close, then freed.
  void closeHalfMadeView(unsigned long id, IManagedView* view, Controller::IController* controller,
                         bool builtController);
  void createSystemWindow(Skin::ISkinTopLevelWindow* topLevelWnd);
  void reskinOpenViews();
  const Skin::TcfReader& themes() const;
  void chooseFirstTheme();
  // Points the skin engine and the string tables at the theme in force.
  void loadTheme(const Skin::ThemeInfo& theme, bool reloadBaseStrings);
  void writeSkinMode(int skinMode);

  IViewManagerHost* host_;
  Data::PreferencesManager* prefs_;
  Skin::SkinManager& skinManager_;
  std::map<unsigned long, ViewKind> viewKinds_;
  std::map<std::wstring, ContainerViewKind> containerViewKinds_;
  std::map<unsigned long, IManagedView*> activeViews_;
  std::map<unsigned long, Controller::IController*> activeControllers_;
  std::map<std::wstring, std::pair<unsigned long, IManagedView*>> dynamicActiveViews_;
  std::map<unsigned long, Controller::IController*> dynamicActiveControllers_;
  // What each registered view raised, so that its destruction lowers the same count.
  std::map<unsigned long, CountedView> countedViews_;
  PositioningManager positioningManager_;
  int currentlyOpenSessionWindows_;
  SessionViewMaker sessionViewMaker_;
  int openSmsWindows_;
  int maxSessionWindows_;
  int maxSmsWindows_;
  std::map<Controller::IController*, ModalDialogGroup> modalDialogGroups_;
  std::set<unsigned long> modalViewIds_;
  HWND mainWindowForModal_;
  Controller::IController* mainWindowController_ = nullptr;
  Controller::ClientContext* clientContext_ = nullptr;
  bool alwaysOnTop_;
  std::function<bool()> emergencyMode_;
  std::set<std::wstring> dockableViewNames_;
  IWindowSettingsStore* windowSettings_;
  bool networkPresence_;
  std::wstring currentThemeName_;
  int currentStyle_;
  int skinMode_;
  std::wstring standardThemeName_;
  bool oldPresence_;
  const Skin::TcfReader* themeReader_;
  std::unique_ptr<UserSettingsStore> userSettingsStore_;
  IRememberedAnswerStore* rememberedAnswers_;
  // Set while a preference change re-applies the theme: the theme's own
  // preference writes then call back in.
  bool changingTheme_;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace UI
}  // namespace VRQ
