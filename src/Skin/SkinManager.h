#pragma once
// Turns skin descriptions into live windows: finds a window's description
// over the theme folders, reads it (or replays the events recorded at its
// first reading) and answers each parse event with calls on the window's
// ISkinTopLevelWindow and its components' ISkinWindow. It also keeps the
// named property sets that descriptions define (fonts among them) and
// resolves image file names of look properties.
//
// One object per process, used on the UI thread only. Calling order: event
// listener, theme folders, theme path, loadFonts, loadStyleProperties, the
// dockable views; then windows, one skinWindow at a time.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Misc/HandlerList.h"
#include "Misc/IdMap.h"
#include "Skin/IPreDefinitionHandler.h"
#include "Skin/ISkinParserEventHandler.h"
#include "Skin/SkinInfo.h"

namespace VRQ {
namespace Skin {

class ISkinManagerEventListener;
class ISkinTopLevelWindow;
class ISkinWindow;
class SkinParserEventCache;
class SkinSaxParser;
struct StaticPreview;
struct StaticToMake;

class SkinManager final : public ISkinParserEventHandler, public IPreDefinitionHandler {
 public:
  // A named property set: property name to value, ordered by name.
  typedef std::map<std::wstring, std::wstring> PropertySet;

  class IThemeChange {
   public:
    // The theme folder is about to change.
    virtual void onThemeChange() = 0;

   protected:
    ~IThemeChange() = default;
  };

  static SkinManager& instance();

  // The program uses instance(); separate managers are for tests.
  SkinManager();
  ~SkinManager();
  SkinManager(const SkinManager&) = delete;
  SkinManager& operator=(const SkinManager&) = delete;

  void setEventListener(ISkinManagerEventListener* listener);
  ISkinManagerEventListener* getEventListener();
  // The views a view container may show (lower-case names).
  void setDockableViewList(const std::set<std::wstring>& views);
  SkinSaxParser* getSkinParser();

  // Builds the window from the description of `topLevelWndId`. Throws
  // SkinDescriptionNotFoundException when a new window's description cannot
  // be read (with caching on), and passes fatal skinning errors through.
  void skinWindow(ISkinTopLevelWindow* topLevelWnd, int topLevelWndId);
  void ensureMainContainerExists();

  // Listeners run before the new folder is stored.
  void setThemePath(const std::wstring& path);
  std::wstring getThemePath();
  // Folders inside the theme folder, most specific first.
  void setThemeSearchPaths(const std::vector<std::wstring>& paths);
  const std::vector<std::wstring>& getThemeSearchPaths() const { return searchPaths_; }
  // The first existing file among the theme folders (a full path of an
  // existing file as it is); the last candidate when none exists. A name
  // resolved once is remembered until the theme, its folders or the
  // recordings change, so rows that load the same pictures never touch the
  // disk again.
  std::wstring resolveFilePath(const std::wstring& fileName);
  // False when the file exists in none of the theme folders.
  bool parseXml(const std::wstring& fileName, ISkinParserEventHandler* eventHandler,
                IPreDefinitionHandler* preDefinitionHandler);
  void setUseCaching(bool useCaching);
  // Records a window's events without building it, loading its images into
  // the image cache on request. False when its description cannot be read.
  bool cacheWindow(int topLevelWndId, bool preCacheImages);
  void clearCache();
  // Drops every property set, then reads "fonts.xml".
  void loadFonts();
  // Reads "properties.xml"; its sets merge into those already defined.
  void loadStyleProperties();
  // A copy of the named set; throws SkinDescriptionException when unknown.
  PropertySet getPropertySet(const std::wstring& alias);
  // The value under `name`, empty when the set has none.
  static std::wstring getPropertySetStr(const PropertySet& set, std::wstring name);

  void onComponentDefined(const std::wstring& idName) override;
  void onComponentEnd() override;
  void onStaticDefined(const std::wstring& type) override;
  void onStaticEnd() override;
  void onPropertiesDefined(const std::wstring& alias) override;
  void onPropertiesEnd() override;
  void onPropertyDefined(const std::wstring& name, const std::wstring& value) override;
  void onContainerDefined(const std::wstring& idName) override;
  void onContainerDefined() override;
  void onContainerEnd() override;
  void onViewContainerDefined(const std::wstring& idName, const std::wstring& view) override;
  void onViewContainerEnd() override;
  void onSubWindowDefined(const std::wstring& idName) override;
  void onSubWindowEnd() override;
  void onTopLevelWindowDefined() override;
  void onTopLevelWindowEnd() override;
  void onLookPropertyDefined(const std::wstring& name, const std::wstring& value) override;
  void preprocessLookProperty(const std::wstring& name, std::wstring& value) override;
  void onLayoutPropertyDefined(const std::wstring& name, const std::wstring& value) override;
  void onParseIncludeFile(const std::wstring& fileName) override;
  void onParsingError(const ParseLocationInfo& location, const ParseErrorType::Enum& errorType) override;

  void onComponentPreDefinition(const std::wstring& name, const std::wstring& type,
                                const std::wstring& comment) override;

  HandlerList<IThemeChange> themeChangeHandlers;

 private:
  // A new run: fresh state, `topLevelWnd` (null for the shared descriptions).
  void startRun(ISkinTopLevelWindow* topLevelWnd);
  [[noreturn]] void refuseWithoutWindow(const char* element);
  void clearCreatedComponents();
  void componentEnd();
  // The control of `id` in the window being skinned (throws as getControl).
  // The last one asked for is answered inline: an element's properties
  // all ask for the same control.
  ISkinWindow* controlOf(int id) {
    if (lastControl_ != nullptr && lastControlId_ == id) return lastControl_;
    return controlOfOther(id);
  }
  ISkinWindow* controlOfOther(int id);
  void removeEventCache(int topLevelWndId);
  bool parseSharedDescription(const std::wstring& fileName);
  void deletePropertySets();
  void deleteEventCaches();
  void preCacheImage(const std::wstring& path);
  // The named set itself; throws SkinDescriptionException when unknown.
  const PropertySet& propertySet(const std::wstring& alias) const;

  std::wstring themePath_;
  std::vector<std::wstring> searchPaths_;
  // Theme-relative names to the files they resolved to, for this theme and
  // these folders.
  std::unordered_map<std::wstring, std::wstring> resolvedPaths_;
  bool useCaching_;
  bool preCacheImages_;
  SkinSaxParser* skinParser_;
  std::map<std::wstring, PropertySet*> propertySets_;
  std::map<int, SkinParserEventCache*> eventCaches_;
  ISkinTopLevelWindow* topLevelWnd_;
  // Made afresh for each run, in place.
  std::optional<SkinInfo> skinInfo_;
  ISkinManagerEventListener* eventListener_;
  // A vector keeps its room from one run to the next.
  std::vector<ISkinWindow*> createdComponents_;
  // The controls found during the run, by id: every property of an element
  // asks for its control, and its layout for its parent's. The table keeps
  // its room from one run to the next, so that a lookup never allocates.
  IdMap<ISkinWindow*> runControls_;
  void forgetRunControls();
  // The two controls asked for last: an element's properties ask for it
  // again and again, its layout for its parent, in turns.
  int lastControlId_ = 0;
  ISkinWindow* lastControl_ = nullptr;
  int otherControlId_ = 0;
  ISkinWindow* otherControl_ = nullptr;
  // The recording being replayed, which previews its static elements.
  const SkinParserEventCache* replaying_ = nullptr;
  // In a replay the look and layout properties of the statics the recording
  // previews are held and given, in their order, when the next event that
  // is not such a static's begins, or when the replay ends: the statics of
  // a container are made one after the other and then dressed one after the
  // other, so that each of the two keeps its code in the processor's cache
  // instead of the two taking turns with every static. The texts are the
  // recording's own.
  struct HeldProperty {
    const std::wstring* name;
    const std::wstring* value;
    int controlId;
    int parentId;
    bool layout;
    // A `location` or `size` of a static whose preview read both as plain:
    // the two go to the parent as one place, unless it takes only texts.
    const StaticPreview* place;
    // A look property's control as found when it was held (the run keeps
    // it); null: looked up when given.
    ISkinWindow* control;
  };
  std::vector<HeldProperty> held_;
  bool holdingStatic_ = false;  // the open element is a static whose properties are held
  const StaticPreview* heldPreview_ = nullptr;  // its preview
  // The statics of a replay that follow one another in a parent are told
  // to the window at the first of them (prepareStaticsUnder), which may
  // make all their windows first and then the rest of each static: the
  // window's making and the statics' own code then keep to the cache in
  // turn, as the making and the dressing do. The number of them still to
  // come; the list is kept for its room.
  std::size_t preparedLeft_ = 0;
  std::vector<StaticToMake> run_;
  void giveHeldProperties();
  bool holdsLookOf(int id) const;
  void applyLookProperty(ISkinWindow* control, const std::wstring& name, const std::wstring& value);
  ISkinWindow* layoutParentOf(int parentId);
  // The property set found last: a window's elements name the same one
  // again and again. Sets stay where they are until all are deleted.
  mutable std::wstring lastSetAlias_;
  mutable const PropertySet* lastSet_ = nullptr;
  std::set<std::wstring> dockableViews_;
};

}  // namespace Skin
}  // namespace VRQ
