#include "Skin/SkinManager.h"
#include "Misc/Runtime.h"

#include <kernel/pathrules.h>

#include <algorithm>

#include "ImageEngine/ImageManager.h"
#include "ImageEngine/ManagedImage.h"
#include "ImageEngine/UnableToLoadImageException.h"
#include "Misc/CachedCast.h"
#include "Misc/FileUtils.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ScopedFunctor.h"
#include "Misc/StringUtils.h"
#include "Skin/ISkinManagerEventListener.h"
#include "Skin/ISkinTopLevelWindow.h"
#include "Skin/ISkinWindow.h"
#include "Skin/ParseException.h"
#include "Skin/PropertyMarshaller.h"
#include "Skin/SkinInfo.h"
#include "Skin/SkinParserEventCache.h"
#include "Skin/SkinSaxParser.h"
#include "Skin/SkinningRun.h"
#include "Skin/SkinningException.h"

namespace VRQ {
namespace Skin {

namespace {

SkinManager* s_instance = nullptr;

// Image names that controls hold are searched over the theme folders.
std::wstring resolveOverThemeFolders(const std::wstring& name) {
  return s_instance ? s_instance->resolveFilePath(name) : name;
}

}  // namespace

SkinManager& SkinManager::instance() {
  return Misc::Runtime::current().object<SkinManager>([] {
    auto* made = new SkinManager;
    if (!s_instance) {
      s_instance = made;
      UI::ManagedImage::setPathResolver(&resolveOverThemeFolders);
    }
    return made;
  });
}

SkinManager::SkinManager()
    : useCaching_(true),
      preCacheImages_(false),
      skinParser_(nullptr),
      topLevelWnd_(nullptr),
      // A run without a window until the first one starts, so that events
      // that arrive before it find a state to work on.
      skinInfo_(std::in_place),
      eventListener_(nullptr) {}

SkinManager::~SkinManager() {
  if (s_instance == this) {
    UI::ManagedImage::setPathResolver(nullptr);
    s_instance = nullptr;
  }
  skinInfo_.reset();
  deletePropertySets();
  deleteEventCaches();
  delete skinParser_;
  skinParser_ = nullptr;
}

void SkinManager::setEventListener(ISkinManagerEventListener* listener) { eventListener_ = listener; }

ISkinManagerEventListener* SkinManager::getEventListener() { return eventListener_; }

void SkinManager::setDockableViewList(const std::set<std::wstring>& views) {
  if (&views != &dockableViews_) dockableViews_ = views;
}

SkinSaxParser* SkinManager::getSkinParser() {
  if (skinParser_ == nullptr) skinParser_ = new SkinSaxParser();
  return skinParser_;
}

void SkinManager::skinWindow(ISkinTopLevelWindow* topLevelWnd, int topLevelWndId) {
  VRQ_TRACE_FUNCTION_ARGS("topLevelWnd=" << static_cast<const void*>(topLevelWnd)
                                         << " topLevelWndId=" << topLevelWndId);
  VRQ_ASSERT(topLevelWnd != NULL);
  VRQ_ASSERT(eventListener_ != NULL);
  // The description's name, asked for only where it is read: a replay
  // needs none. Without a listener no description can be named: the read
  // fails as for a missing file.
  const auto descriptionName = [this, topLevelWndId] {
    return eventListener_ != nullptr ? eventListener_->onRetrieveSkinFilename(topLevelWndId) : std::wstring();
  };

  startRun(topLevelWnd);
  // Fonts, placement and backgrounds are made once, when every element is in.
  SkinningRun::Scope run;
  skinInfo_->topLevelWndId_ = topLevelWndId;
  skinInfo_->setCurrentComponentId(topLevelWndId);
  // Plain scope guards: a functor would allocate on every skinning.
  struct ClearComponents {
    SkinManager* manager;
    ~ClearComponents() { manager->clearCreatedComponents(); }
  } clearComponents{this};

  if (useCaching_) {
    auto found = eventCaches_.find(topLevelWndId);
    if (found != eventCaches_.end()) {
      struct EndReplay {
        const SkinParserEventCache*& replaying;
        ~EndReplay() { replaying = nullptr; }
      } endReplay{replaying_};
      replaying_ = found->second;
      found->second->processEvents();
      giveHeldProperties();
    } else {
      const std::wstring fileName = descriptionName();
      SkinParserEventCache* cache = new SkinParserEventCache(this, this, true);
      eventCaches_[topLevelWndId] = cache;
      // A failed read leaves no recording, so the next skinning reads again.
      ScopedFunctor removeCache(makeFunctor(this, &SkinManager::removeEventCache, topLevelWndId));
      bool read = false;
      try {
        read = parseXml(fileName, cache, cache);
      } catch (const FatalParseException&) {
        VRQ_THROW_INFO(SkinDescriptionNotFoundException("Skin description not found"),
                       " parsing failed, filename: " << fileName);
      }
      if (!read) {
        VRQ_THROW_INFO(SkinDescriptionNotFoundException("Skin description not found"), " filename: " << fileName);
      }
      cache->setPassThrough(false);
      removeCache.reset();
    }
  } else {
    const std::wstring fileName = descriptionName();
    if (!parseXml(fileName, this, this)) VRQ_TRACE_ERROR("Parsing failed for file " << fileName);
  }

  // A description that reported errors is read again next time, and its
  // errors are reported again.
  if (skinInfo_->parseErrorOccurred_) removeEventCache(topLevelWndId);

  ISkinWindow* window = cachedDynamicCast<ISkinWindow>(topLevelWnd);
  if (window == nullptr) {
    VRQ_TRACE_ERROR("Error during dynamic_cast calling, unable to doneSkinning is called");
    return;
  }
  // By index: a component's doneSkinning may skin more and so add to the list.
  for (std::size_t i = 0; i < createdComponents_.size(); ++i) createdComponents_[i]->doneSkinning();
  run.finishNow();
  window->doneSkinning();
}

void SkinManager::ensureMainContainerExists() {
  if (skinInfo_->isMainContainerCreated()) return;
  const int id = topLevelWnd_->createMainContainer();
  skinInfo_->setCurrentComponentId(id);
  skinInfo_->setIsMainContainerCreated(true);
}

void SkinManager::startRun(ISkinTopLevelWindow* topLevelWnd) {
  forgetRunControls();
  skinInfo_.emplace();
  topLevelWnd_ = topLevelWnd;
}

void SkinManager::clearCreatedComponents() {
  createdComponents_.clear();
  held_.clear();
  holdingStatic_ = false;
  if (preparedLeft_ > 0 && topLevelWnd_ != nullptr) topLevelWnd_->prepareStaticsUnder(0, {});
  preparedLeft_ = 0;
  forgetRunControls();
}

void SkinManager::giveHeldProperties() {
  holdingStatic_ = false;
  if (preparedLeft_ > 0) {
    // A run left before its end: what it made ahead and did not take goes.
    preparedLeft_ = 0;
    if (topLevelWnd_ != nullptr) topLevelWnd_->prepareStaticsUnder(0, {});
  }
  if (held_.empty()) return;
  // Taken out first (an error reported may give again); the list's room
  // comes back for the next statics.
  struct Giving {
    std::vector<HeldProperty>& held;
    std::vector<HeldProperty> list;
    ~Giving() {
      list.clear();
      if (held.empty()) held.swap(list);
    }
  } giving{held_, {}};
  giving.list.swap(held_);
  const StaticPreview* placed = nullptr;
  for (const HeldProperty& property : giving.list) {
    // As the replay reports an error of the event itself.
    try {
      if (property.layout) {
        if (property.place != nullptr && property.place == placed) continue;  // given with its pair
        ISkinWindow* parent = layoutParentOf(property.parentId);
        if (parent == nullptr) continue;
        if (property.place != nullptr &&
            parent->setLayoutPlace(property.controlId, property.place->location, property.place->size)) {
          placed = property.place;
          continue;
        }
        parent->setLayoutProperty(*property.name, *property.value, property.controlId);
      } else if (ISkinWindow* control =
                     property.control != nullptr ? property.control : controlOf(property.controlId)) {
        applyLookProperty(control, *property.name, *property.value);
      }
    } catch (const SkinningException&) {
      onParsingError(ParseLocationInfo(), ParseErrorType::Recoverable);
    }
  }
}

// The held properties of one static are the last of the list.
bool SkinManager::holdsLookOf(int id) const {
  for (auto i = held_.rbegin(); i != held_.rend() && i->controlId == id; ++i)
    if (!i->layout) return true;
  return false;
}

// A control lives at least as long as the run that made or found it (the
// run keeps the components it ended until it is done), so it is looked up
// in the window once per run.
ISkinWindow* SkinManager::controlOfOther(int id) {
  if (otherControl_ != nullptr && otherControlId_ == id) {
    std::swap(lastControl_, otherControl_);
    std::swap(lastControlId_, otherControlId_);
    return lastControl_;
  }
  ISkinWindow* const* found = runControls_.find(id);
  ISkinWindow* control = found != nullptr ? *found : nullptr;
  if (control == nullptr) {
    control = topLevelWnd_->getControl(id);
    if (control == nullptr) return nullptr;
    runControls_.emplace(id, control);
  }
  otherControlId_ = lastControlId_;
  otherControl_ = lastControl_;
  lastControlId_ = id;
  lastControl_ = control;
  return control;
}

void SkinManager::forgetRunControls() {
  runControls_.clear();
  lastControl_ = nullptr;
  otherControl_ = nullptr;
}

// The shared descriptions are read without a window: their window elements
// are refused one by one as recoverable errors.
void SkinManager::refuseWithoutWindow(const char* element) {
  VRQ_THROW_INFO(SkinDescriptionException("No window is being skinned."), element << " outside a window");
}

void SkinManager::onTopLevelWindowDefined() {
  giveHeldProperties();
  VRQ_TRACE_FUNCTION();
  skinInfo_->setIsParsingFirstElement(false);
}

void SkinManager::onTopLevelWindowEnd() {
  giveHeldProperties();
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(topLevelWnd_ != NULL);
  if (topLevelWnd_ == nullptr) refuseWithoutWindow("toplevelwindow");
  ensureMainContainerExists();
}

void SkinManager::onContainerDefined() {
  giveHeldProperties();
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(topLevelWnd_ != NULL);
  if (topLevelWnd_ == nullptr) refuseWithoutWindow("container");
  if (skinInfo_->isParsingFirstElement()) {
    // The root's anonymous container is the main container itself.
    skinInfo_->setIsParsingFirstElement(false);
    ensureMainContainerExists();
    return;
  }
  ensureMainContainerExists();
  // Made at the place a replayed element gives itself, so that its layout
  // at the run's end need not move it.
  const ContainerPreview* preview = replaying_ != nullptr && skinInfo_->getCurrentElementViewContainerId().empty()
                                        ? replaying_->currentContainerPreview()
                                        : nullptr;
  const int id = topLevelWnd_->createContainerUnder(skinInfo_->getCurrentComponentId(), preview);
  skinInfo_->setCurrentComponentId(id);
}

void SkinManager::onContainerDefined(const std::wstring& idName) {
  VRQ_TRACE_FUNCTION_ARGS("idName=" << idName);
  // A container with an id is a control that the window's code created.
  onComponentDefined(idName);
}

void SkinManager::onComponentDefined(const std::wstring& idName) {
  giveHeldProperties();
  VRQ_TRACE_FUNCTION_ARGS("idName=" << idName);
  VRQ_ASSERT(topLevelWnd_ != NULL);
  if (topLevelWnd_ == nullptr) refuseWithoutWindow("component");
  if (!skinInfo_->componentWasPreDefined(idName)) {
    VRQ_ASSERT_MSG(skinInfo_->componentWasPreDefined(idName),
                   "Component " << idName << " does not have a pre-definition tag.");
  }
  ensureMainContainerExists();
  VRQ_ASSERT(eventListener_ != NULL);
  const int id = eventListener_ != nullptr ? eventListener_->onRetrieveComponentId(idName) : -1;
  if (id == -1) {
    VRQ_THROW_INFO(InvalidComponentIdException(), "Invalid component ID, component name: " << idName);
  }
  skinInfo_->setCurrentComponentId(id);
  topLevelWnd_->setParent(id, skinInfo_->getCurrentParentId());
}

void SkinManager::onStaticDefined(const std::wstring& type) {
  VRQ_TRACE_FUNCTION_ARGS("type=" << type);
  VRQ_ASSERT(topLevelWnd_ != NULL);
  if (topLevelWnd_ == nullptr) refuseWithoutWindow("static");
  ensureMainContainerExists();
  // Made in its parent at once (the main container is always open here),
  // with what a replayed element says of it next; inside a view container
  // its look goes elsewhere.
  const StaticPreview* preview = replaying_ != nullptr && skinInfo_->getCurrentElementViewContainerId().empty()
                                     ? replaying_->currentStaticPreview()
                                     : nullptr;
  if (preview == nullptr) {
    giveHeldProperties();
  } else if (preparedLeft_ == 0) {
    replaying_->currentStaticRun(run_);
    if (run_.size() > 1) {
      topLevelWnd_->prepareStaticsUnder(skinInfo_->getCurrentComponentId(), run_);
      preparedLeft_ = run_.size();
    }
  }
  if (preparedLeft_ > 0) --preparedLeft_;
  const int id = topLevelWnd_->createStaticUnder(type, skinInfo_->getCurrentComponentId(), preview);
  skinInfo_->setCurrentComponentId(id);
  if (preview != nullptr) {
    // Found now, while it is the control just made.
    controlOf(id);
    holdingStatic_ = true;
    heldPreview_ = preview;
  }
}

void SkinManager::componentEnd() {
  if (topLevelWnd_ == nullptr) refuseWithoutWindow("end of an element");
  ISkinWindow* control = controlOf(skinInfo_->getCurrentComponentId());
  createdComponents_.push_back(control);
  skinInfo_->removeCurrentComponentId();
}

void SkinManager::onComponentEnd() {
  giveHeldProperties();
  VRQ_TRACE_FUNCTION();
  componentEnd();
}

void SkinManager::onStaticEnd() {
  VRQ_TRACE_FUNCTION();
  if (holdingStatic_)
    holdingStatic_ = false;
  else
    giveHeldProperties();
  componentEnd();
}

void SkinManager::onContainerEnd() {
  giveHeldProperties();
  VRQ_TRACE_FUNCTION();
  componentEnd();
}

void SkinManager::onSubWindowDefined(const std::wstring& idName) {
  giveHeldProperties();
  VRQ_TRACE_FUNCTION_ARGS("idName=" << idName);
  VRQ_ASSERT(eventListener_ != NULL);
  const int id = eventListener_ != nullptr ? eventListener_->onRetrieveComponentId(idName) : -1;
  if (id == -1) {
    VRQ_THROW_INFO(InvalidComponentIdException(), "Invalid component ID, name: " << idName);
  }
  const std::wstring path = resolveFilePath(eventListener_->onRetrieveSkinFilename(id));
  if (!path.empty() && fileExists(path)) {
    // Read in line: the sub-window's elements nest inside its control.
    getSkinParser()->parse(path, nullptr);
  } else {
    VRQ_TRACE_ERROR("Error during retriving the skin file name for subWindowId=" << id << ", idName=" << idName);
  }
}

void SkinManager::onSubWindowEnd() {
  VRQ_TRACE_FUNCTION();
  giveHeldProperties();
}

void SkinManager::onViewContainerDefined(const std::wstring& idName, const std::wstring& view) {
  giveHeldProperties();
  VRQ_TRACE_FUNCTION_ARGS("idName=" << idName << " view=" << view);
  VRQ_ASSERT(topLevelWnd_ != NULL);
  if (topLevelWnd_ == nullptr) refuseWithoutWindow("viewcontainer");
  // Set before the checks: the element's properties take the view
  // container's path even when it is refused.
  skinInfo_->setCurrentElementViewContainerId(idName);
  if (dockableViews_.find(view) == dockableViews_.end()) {
    VRQ_THROW_INFO(SkinDescriptionException("Unsupported ViewContainer"),
                   "View  " << view << " is not support in ViewContainer");
  }
  if (!topLevelWnd_->addViewContainer(idName, view)) {
    VRQ_THROW_INFO(SkinDescriptionException("Duplicate ViewContainer"),
                   "Current view already defines a ViewContainer named " << idName);
  }
}

void SkinManager::onViewContainerEnd() {
  giveHeldProperties();
  VRQ_TRACE_FUNCTION();
  skinInfo_->setCurrentElementViewContainerId(L"");
}

void SkinManager::onLookPropertyDefined(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  VRQ_ASSERT(topLevelWnd_ != NULL);
  if (topLevelWnd_ == nullptr) refuseWithoutWindow("look");
  if (holdingStatic_) {
    const int id = skinInfo_->getCurrentComponentId();
    // The text the static was made with, when it is the first look property
    // to reach it, is taken at once instead of held and given only to be
    // recognised there.
    ISkinWindow* control = controlOf(id);
    if (control != nullptr && &value == heldPreview_->recordedText && !holdsLookOf(id) &&
        control->takeTextMadeWith(value))
      return;
    held_.push_back({&name, &value, id, 0, false, nullptr, control});
    return;
  }
  giveHeldProperties();
  const std::wstring& viewContainerId = skinInfo_->getCurrentElementViewContainerId();
  if (!viewContainerId.empty()) {
    topLevelWnd_->addViewContainerLookProperty(viewContainerId, name, value);
    return;
  }
  if (skinInfo_->isMainContainerCreated()) {
    ISkinWindow* control = controlOf(skinInfo_->getCurrentComponentId());
    if (control == nullptr) return;
    applyLookProperty(control, name, value);
    return;
  }
  // Before the first container the window's own look is being described.
  ISkinWindow* window = cachedDynamicCast<ISkinWindow>(topLevelWnd_);
  if (window == nullptr) {
    VRQ_TRACE_ERROR("The property " << name << " is not set because of impossible dynamic_cast call");
    return;
  }
  window->setProperty(name, value);
}

void SkinManager::applyLookProperty(ISkinWindow* control, const std::wstring& name, const std::wstring& value) {
  if (isWord(name, L"propertyset")) {
    for (const auto& property : propertySet(value)) control->setProperty(property.first, property.second);
  } else {
    control->setProperty(name, value);
  }
}

ISkinWindow* SkinManager::layoutParentOf(int parentId) {
  ISkinWindow* parent = parentId == skinInfo_->topLevelWndId_ ? cachedDynamicCast<ISkinWindow>(topLevelWnd_)
                                                              : controlOf(parentId);
  if (parent == nullptr)
    VRQ_TRACE_ERROR("The layout for the current component is not set. The parent of the component is NULL");
  return parent;
}

void SkinManager::onLayoutPropertyDefined(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  VRQ_ASSERT(topLevelWnd_ != NULL);
  if (topLevelWnd_ == nullptr) refuseWithoutWindow("layout");
  if (holdingStatic_) {
    // The preview's place holds only when these two are all its layout.
    const StaticPreview* place = heldPreview_ != nullptr && heldPreview_->hasPlace &&
                                         (isWord(name, L"location") || isWord(name, L"size"))
                                     ? heldPreview_
                                     : nullptr;
    held_.push_back(
        {&name, &value, skinInfo_->getCurrentComponentId(), skinInfo_->getCurrentParentId(), true, place, nullptr});
    return;
  }
  giveHeldProperties();
  const std::wstring& viewContainerId = skinInfo_->getCurrentElementViewContainerId();
  if (!viewContainerId.empty()) {
    topLevelWnd_->addViewContainerLayoutProperty(viewContainerId, name, value);
    return;
  }
  if (skinInfo_->isMainContainerCreated()) {
    // The parent lays out its child.
    ISkinWindow* parent = layoutParentOf(skinInfo_->getCurrentParentId());
    if (parent == nullptr) return;
    parent->setLayoutProperty(name, value, skinInfo_->getCurrentComponentId());
    return;
  }
  ISkinWindow* window = cachedDynamicCast<ISkinWindow>(topLevelWnd_);
  if (window == nullptr) {
    VRQ_TRACE_ERROR("The layout property is not set because of dynamic_cast error");
    return;
  }
  window->setLayoutProperty(name, value, -1);
}

void SkinManager::onComponentPreDefinition(const std::wstring& name, const std::wstring& /*type*/,
                                           const std::wstring& /*comment*/) {
  giveHeldProperties();
  skinInfo_->logPreDefinedComponent(name);
}

void SkinManager::onParsingError(const ParseLocationInfo& location, const ParseErrorType::Enum& errorType) {
  giveHeldProperties();
  VRQ_TRACE_FUNCTION();
  skinInfo_->parseErrorOccurred_ = true;
  VRQ_ASSERT(eventListener_ != NULL);
  if (eventListener_ != nullptr) eventListener_->onParseError(location, errorType);
}


// --- Theme folders, files, recordings, property sets -----------------------

namespace {

// The look properties whose values name one image file, and those that name
// a list of them.
const wchar_t* const kSingleImageProperties[] = {
    L"image",          L"mouseoverimage",       L"clickedimage",       L"disabledimage",  L"defaultimage",
    L"connectedimage", L"awayimage",            L"unavailableimage",   L"unknownimage",   L"expandimage",
    L"activeavailableimage", L"activeonphoneimage", L"voicemailimage", L"cardviewnoimage"};
const wchar_t* const kImageListProperties[] = {L"stateimages", L"imagelist", L"trayicons"};

bool isOneOf(const std::wstring& name, const wchar_t* const* begin, const wchar_t* const* end) {
  for (const wchar_t* const* it = begin; it != end; ++it) {
    if (name == *it) return true;
  }
  return false;
}

// The items of a string list: split at every comma, blanks and line breaks
// removed from each item; an empty text is one empty item.
std::vector<std::wstring> stringListItems(const std::wstring& value) {
  std::vector<std::wstring> items;
  PropertyMarshaller::unmarshalProperty(value, items);
  return items;
}

// The regular file a candidate names, found ignoring letter case when the
// exact name is missing (as resource files are found on Windows); empty
// when there is none.
std::wstring existingFile(const std::wstring& candidate) {
  if (fileExists(candidate)) return candidate;
  const std::string posix = winpath::toPosix(candidate);
  const std::string found = winpath::findIgnoringCase(posix);
  if (found != posix && fileExists(found)) return fromUtf8(found);
  return std::wstring();
}

}  // namespace

void SkinManager::setThemePath(const std::wstring& path) {
  VRQ_TRACE_FUNCTION_ARGS("path=" << path);
  themeChangeHandlers.callHandlers(&IThemeChange::onThemeChange);
  themePath_ = path;
  resolvedPaths_.clear();
}

std::wstring SkinManager::getThemePath() { return themePath_; }

void SkinManager::setThemeSearchPaths(const std::vector<std::wstring>& paths) {
  searchPaths_ = paths;
  resolvedPaths_.clear();
}

std::wstring SkinManager::resolveFilePath(const std::wstring& fileName) {
  VRQ_TRACE_FUNCTION_ARGS("path=" << fileName);
  VRQ_ASSERT_MSG(searchPaths_.size() > 0, "Empty search path vector!");
  if (isFullLocalPath(fileName)) {
    const std::wstring found = existingFile(fileName);
    if (!found.empty()) return found;
  }
  const auto known = resolvedPaths_.find(fileName);
  if (known != resolvedPaths_.end()) return known->second;
  std::wstring candidate;
  for (const std::wstring& folder : searchPaths_) {
    candidate = themePath_ + folder + L"/" + fileName;
    const std::wstring found = existingFile(candidate);
    if (!found.empty()) return resolvedPaths_.emplace(fileName, found).first->second;
  }
  // A missing picture is missing for every row that asks.
  if (!searchPaths_.empty()) resolvedPaths_.emplace(fileName, candidate);
  return candidate;
}

bool SkinManager::parseXml(const std::wstring& fileName, ISkinParserEventHandler* eventHandler,
                           IPreDefinitionHandler* preDefinitionHandler) {
  VRQ_TRACE_FUNCTION_ARGS("fileName=" << fileName);
  SkinSaxParser* parser = getSkinParser();
  parser->setEventHandler(eventHandler);
  parser->setPreDefinitionHandler(preDefinitionHandler);
  const std::wstring path = resolveFilePath(fileName);
  if (!fileExists(path)) {
    VRQ_TRACE_ERROR("Can not get the path of provided skin file, filename = " << fileName);
    return false;
  }
  parser->parse(path, nullptr);
  return true;
}

void SkinManager::onParseIncludeFile(const std::wstring& fileName) {
  giveHeldProperties();
  VRQ_TRACE_FUNCTION_ARGS("filename=" << fileName);
  // No existence test: a missing file fails the reader, which ends the
  // reading of the whole window.
  getSkinParser()->parse(resolveFilePath(fileName), nullptr);
}

void SkinManager::setUseCaching(bool useCaching) { useCaching_ = useCaching; }

bool SkinManager::cacheWindow(int topLevelWndId, bool preCacheImages) {
  VRQ_TRACE_FUNCTION_ARGS("topLevelWndId=" << topLevelWndId);
  VRQ_ASSERT(useCaching_);
  VRQ_ASSERT(eventListener_ != NULL);
  ScopedFunctor restorePreCache(makeFunctor(Assign(), &preCacheImages_, preCacheImages_));
  preCacheImages_ = preCacheImages;
  const std::wstring fileName =
      eventListener_ != nullptr ? eventListener_->onRetrieveSkinFilename(topLevelWndId) : std::wstring();
  if (eventCaches_.find(topLevelWndId) != eventCaches_.end()) return true;

  SkinParserEventCache* cache = new SkinParserEventCache(this, this, false);
  eventCaches_[topLevelWndId] = cache;
  ScopedFunctor removeCache(makeFunctor(this, &SkinManager::removeEventCache, topLevelWndId));
  bool read = false;
  try {
    read = parseXml(fileName, cache, cache);
  } catch (const FatalSkinningException&) {
    // A broken description is no reason to stop the start-up: the window
    // reads it again when it is first skinned, and reports it then.
    read = false;
  }
  if (!read) {
    VRQ_TRACE_ERROR("Unable to parse the skin file for cacheing, filename=" << fileName);
    return false;
  }
  cache->setPassThrough(false);
  removeCache.reset();
  return true;
}

void SkinManager::removeEventCache(int topLevelWndId) {
  auto found = eventCaches_.find(topLevelWndId);
  if (found == eventCaches_.end()) return;
  SkinParserEventCache* cache = found->second;
  eventCaches_.erase(found);
  delete cache;
}

void SkinManager::clearCache() {
  VRQ_TRACE_FUNCTION();
  deleteEventCaches();
  // Whoever drops the recordings wants the files found afresh too.
  resolvedPaths_.clear();
}

void SkinManager::deleteEventCaches() {
  for (auto& entry : eventCaches_) delete entry.second;
  eventCaches_.clear();
}

void SkinManager::deletePropertySets() {
  lastSet_ = nullptr;
  for (auto& entry : propertySets_) delete entry.second;
  propertySets_.clear();
}

void SkinManager::loadFonts() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(eventListener_ != NULL);
  deletePropertySets();
  startRun(nullptr);
  if (!parseSharedDescription(L"fonts.xml")) VRQ_TRACE_ERROR("Error during parsing " << "fonts.xml");
}

void SkinManager::loadStyleProperties() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(eventListener_ != NULL);
  startRun(nullptr);
  parseSharedDescription(L"properties.xml");
}

bool SkinManager::parseSharedDescription(const std::wstring& fileName) {
  try {
    return parseXml(fileName, this, this);
  } catch (const FatalSkinningException& e) {
    // The listener has told the user already; a theme with a broken shared
    // description still runs, without the sets it could not read.
    VRQ_TRACE_ERROR("Reading " << fileName << " failed: " << e.typeName());
    return false;
  }
}

SkinManager::PropertySet SkinManager::getPropertySet(const std::wstring& alias) { return propertySet(alias); }

const SkinManager::PropertySet& SkinManager::propertySet(const std::wstring& alias) const {
  if (lastSet_ != nullptr && alias == lastSetAlias_) return *lastSet_;
  auto found = propertySets_.find(alias);
  if (found == propertySets_.end()) {
    VRQ_THROW_INFO(SkinDescriptionException("Unknown propertySet defined."), " property name: " << alias);
  }
  lastSetAlias_ = alias;
  lastSet_ = found->second;
  return *found->second;
}

std::wstring SkinManager::getPropertySetStr(const PropertySet& set, std::wstring name) {
  auto found = set.find(name);
  return found == set.end() ? std::wstring() : found->second;
}

void SkinManager::onPropertiesDefined(const std::wstring& alias) {
  giveHeldProperties();
  VRQ_TRACE_FUNCTION_ARGS("alias=" << alias);
  PropertySet*& set = propertySets_[alias];
  if (set == nullptr) set = new PropertySet();
  VRQ_ASSERT(set);
  skinInfo_->propertySetStack_.push_back(set);
}

void SkinManager::onPropertiesEnd() {
  giveHeldProperties();
  VRQ_TRACE_FUNCTION();
  if (!skinInfo_->propertySetStack_.empty()) skinInfo_->propertySetStack_.pop_back();
}

void SkinManager::onPropertyDefined(const std::wstring& name, const std::wstring& value) {
  giveHeldProperties();
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  if (skinInfo_->propertySetStack_.empty()) {
    VRQ_THROW_INFO(SkinDescriptionException("No current properties defined."),
                   "name: " << name << ", value: " << value);
  }
  // The first value read for a name stays (nothing is copied for a name
  // already there, as on every replay).
  skinInfo_->propertySetStack_.back()->try_emplace(name, value);
}

void SkinManager::preprocessLookProperty(const std::wstring& name, std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  if (isOneOf(name, std::begin(kSingleImageProperties), std::end(kSingleImageProperties))) {
    value = resolveFilePath(value);
    if (preCacheImages_) preCacheImage(value);
  } else if (isOneOf(name, std::begin(kImageListProperties), std::end(kImageListProperties))) {
    std::wstring lines;
    bool first = true;
    for (const std::wstring& item : stringListItems(value)) {
      const std::wstring path = resolveFilePath(item);
      if (preCacheImages_) preCacheImage(path);
      if (!first) lines += L"\n";
      first = false;
      lines += path;
    }
    value = lines;
  }
}

void SkinManager::preCacheImage(const std::wstring& path) {
  try {
    UI::ImageManager::instance().load(path);
  } catch (const UnableToLoadImageException&) {
    // The look property keeps its path; the control reports the image
    // when it loads it.
    VRQ_TRACE_ERROR("Unable to cache image: " << path);
  }
}

}  // namespace Skin
}  // namespace VRQ
