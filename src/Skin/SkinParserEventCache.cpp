#include "Skin/SkinParserEventCache.h"

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Skin/ParseLocationInfo.h"
#include "Skin/SkinTrace.h"
#include "Skin/SkinningException.h"

namespace VRQ {
namespace Skin {

namespace {
// Two integers written plainly as "x,y" (an optional minus sign, at most six
// digits each, nothing else), read as the layout reads them; anything else
// is left to the layout alone.
bool readPlainPair(const std::wstring& text, LONG& first, LONG& second, bool allowNegative) {
  LONG* targets[2] = {&first, &second};
  std::size_t at = 0;
  for (int i = 0; i < 2; ++i) {
    if (i == 1) {
      if (at >= text.size() || text[at] != L',') return false;
      ++at;
    }
    bool negative = false;
    if (at < text.size() && text[at] == L'-') {
      if (!allowNegative) return false;
      negative = true;
      ++at;
    }
    const std::size_t digits = at;
    LONG value = 0;
    while (at < text.size() && text[at] >= L'0' && text[at] <= L'9' && at - digits < 6) {
      value = value * 10 + (text[at] - L'0');
      ++at;
    }
    if (at == digits) return false;
    *targets[i] = negative ? -value : value;
  }
  return at == text.size();
}

}  // namespace

SkinParserEventCache::SkinParserEventCache(ISkinParserEventHandler* eventHandler,
                                           IPreDefinitionHandler* preDefinitionHandler, bool passThrough)
    : eventHandler_(eventHandler), preDefinitionHandler_(preDefinitionHandler), passThrough_(passThrough) {
  VRQ_ASSERT(eventHandler != NULL);
}

SkinParserEventCache::~SkinParserEventCache() {}

void SkinParserEventCache::setPassThrough(bool passThrough) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(s_skinId, "passThrough" << passThrough);
  passThrough_ = passThrough;
}

void SkinParserEventCache::record(Kind kind, std::initializer_list<const std::wstring*> texts,
                                  ParseErrorType::Enum errorType, const ParseLocationInfo* location) {
  const bool toPreDefinitions = kind == Kind::ComponentPreDefinition;
  if ((toPreDefinitions ? static_cast<const void*>(preDefinitionHandler_) : eventHandler_) == nullptr) {
    // Nobody could ever receive it (a missing pre-definition handler; a
    // missing event handler was reported at construction).
    return;
  }
  // Stored first: an exception of the receiver leaves the event recorded.
  Event event{kind, errorType, {nullptr, nullptr, nullptr}, nullptr, nullptr, nullptr, 0};
  if (location != nullptr) {
    locations_.push_back(*location);
    event.location = &locations_.back();
  }
  std::size_t k = 0;
  for (const std::wstring* text : texts) event.text[k++] = intern(*text);
  events_.push_back(event);
  // Which statics a replay can make ahead as one run is known as they are
  // recorded: a static's end right after its start and properties.
  switch (kind) {
    case Kind::StaticDefined: plainStatic_ = events_.size() - 1; break;
    case Kind::LookPropertyDefined:
    case Kind::LayoutPropertyDefined: break;
    case Kind::StaticEnd:
      if (plainStatic_ != kNoStatic) events_[plainStatic_].closedAt = events_.size() - 1;
      plainStatic_ = kNoStatic;
      break;
    default: plainStatic_ = kNoStatic; break;
  }
  if (passThrough_) deliver(event);
}

const std::wstring* SkinParserEventCache::intern(const std::wstring& text) {
  const auto found = textIndex_.find(std::wstring_view(text));
  if (found != textIndex_.end()) return found->second;
  texts_.push_back(text);
  const std::wstring* stored = &texts_.back();
  textIndex_.emplace(std::wstring_view(*stored), stored);
  return stored;
}

// Inline in the replay loop: it runs once per recorded event. Every value
// is read from the event before the receiver is called, which may add
// events (and so move the one being delivered).
inline __attribute__((always_inline)) void SkinParserEventCache::deliver(const Event& event) {
  ISkinParserEventHandler* to = eventHandler_;
  const auto text = [&event](std::size_t k) -> const std::wstring& { return *event.text[k]; };
  switch (event.kind) {
    case Kind::ComponentDefined: to->onComponentDefined(text(0)); return;
    case Kind::ComponentEnd: to->onComponentEnd(); return;
    case Kind::StaticDefined: to->onStaticDefined(text(0)); return;
    case Kind::StaticEnd: to->onStaticEnd(); return;
    case Kind::PropertiesDefined: to->onPropertiesDefined(text(0)); return;
    case Kind::PropertiesEnd: to->onPropertiesEnd(); return;
    case Kind::PropertyDefined: to->onPropertyDefined(text(0), text(1)); return;
    case Kind::NamedContainerDefined: to->onContainerDefined(text(0)); return;
    case Kind::ContainerDefined: to->onContainerDefined(); return;
    case Kind::ContainerEnd: to->onContainerEnd(); return;
    case Kind::ViewContainerDefined: to->onViewContainerDefined(text(0), text(1)); return;
    case Kind::ViewContainerEnd: to->onViewContainerEnd(); return;
    case Kind::TopLevelWindowDefined: to->onTopLevelWindowDefined(); return;
    case Kind::TopLevelWindowEnd: to->onTopLevelWindowEnd(); return;
    case Kind::LookPropertyDefined: to->onLookPropertyDefined(text(0), text(1)); return;
    case Kind::LayoutPropertyDefined: to->onLayoutPropertyDefined(text(0), text(1)); return;
    case Kind::ParsingError: {
      const ParseErrorType::Enum errorType = event.errorType;
      to->onParsingError(*event.location, errorType);
      return;
    }
    case Kind::ComponentPreDefinition:
      preDefinitionHandler_->onComponentPreDefinition(text(0), text(1), text(2));
      return;
  }
}

void SkinParserEventCache::processEvents() {
  VRQ_TRACE_FUNCTION();
  // Errors appended during the walk are reached by the same walk, after the
  // events that were there when it began.
  for (std::size_t i = 0; i < events_.size(); ++i) {
    // The list may grow while the event is delivered: deliver reads what
    // it passes on before it calls the receiver, and the event is not
    // touched after.
    const Event& event = events_[i];
    current_ = event.preview;
    currentContainer_ = event.container;
    currentIndex_ = i;
    try {
      deliver(event);
    } catch (const SkinningException&) {
      current_ = nullptr;
      currentContainer_ = nullptr;
      onParsingError(ParseLocationInfo(), ParseErrorType::Recoverable);
    } catch (...) {
      current_ = nullptr;
      currentContainer_ = nullptr;
      throw;
    }
    current_ = nullptr;
    currentContainer_ = nullptr;
  }
}

void SkinParserEventCache::currentStaticRun(std::vector<StaticToMake>& run) const {
  run.clear();
  if (current_ == nullptr) return;
  std::size_t i = currentIndex_;
  while (i < events_.size() && events_[i].kind == Kind::StaticDefined && events_[i].preview != nullptr) {
    const Event& start = events_[i];
    const bool closed = start.closedAt != 0;
    // The current static is in it in any case: it is being made.
    if (!run.empty() && !closed) break;
    run.push_back(StaticToMake{start.text[0], start.preview});
    if (!closed) break;
    i = start.closedAt + 1;
  }
}

void SkinParserEventCache::PlaceReading::read(const std::wstring& name, const std::wstring& value, POINT& at,
                                              SIZE& extent) {
  if (name == L"location" && !location) {
    location = readPlainPair(value, at.x, at.y, true);
    plain = plain && location;
  } else if (name == L"size" && !size) {
    size = readPlainPair(value, extent.cx, extent.cy, false);
    plain = plain && size;
  } else {
    plain = false;
  }
}

void SkinParserEventCache::abandonPreview() {
  if (openContainer_ != nullptr) {
    openContainer_->hasPlace = openContainerPlace_.holds();
    openContainer_ = nullptr;
  }
  if (open_ == nullptr) return;
  *open_ = StaticPreview();
  open_ = nullptr;
}

void SkinParserEventCache::onComponentDefined(const std::wstring& componentId) {
  abandonPreview();
  record(Kind::ComponentDefined, {&componentId});
}

void SkinParserEventCache::onComponentEnd() {
  abandonPreview(); record(Kind::ComponentEnd, {}); }

void SkinParserEventCache::onStaticDefined(const std::wstring& staticType) {
  abandonPreview();
  const std::size_t before = events_.size();
  previews_.emplace_back();
  StaticPreview* preview = &previews_.back();
  try {
    record(Kind::StaticDefined, {&staticType});
  } catch (...) {
    if (events_.size() > before) events_.back().preview = preview;
    throw;
  }
  if (events_.size() > before) {
    events_.back().preview = preview;
    open_ = preview;
    openPlace_ = PlaceReading();
  }
}

void SkinParserEventCache::onStaticEnd() {
  if (open_ != nullptr) {
    open_->hasPlace = openPlace_.holds();
    open_ = nullptr;
  }
  record(Kind::StaticEnd, {});
}

void SkinParserEventCache::onPropertiesDefined(const std::wstring& alias) {
  abandonPreview();
  record(Kind::PropertiesDefined, {&alias});
}

void SkinParserEventCache::onPropertiesEnd() {
  abandonPreview(); record(Kind::PropertiesEnd, {}); }

void SkinParserEventCache::onPropertyDefined(const std::wstring& name, const std::wstring& value) {
  abandonPreview();
  record(Kind::PropertyDefined, {&name, &value});
}

void SkinParserEventCache::onContainerDefined(const std::wstring& containerId) {
  abandonPreview();
  record(Kind::NamedContainerDefined, {&containerId});
}

void SkinParserEventCache::onContainerDefined() {
  abandonPreview();
  const std::size_t before = events_.size();
  containerPreviews_.emplace_back();
  ContainerPreview* preview = &containerPreviews_.back();
  // As for a static: stored first, so an exception of the receiver leaves it with its preview.
  struct Attach {
    SkinParserEventCache& cache;
    std::size_t before;
    ContainerPreview* preview;
    ~Attach() {
      if (cache.events_.size() > before) cache.events_[before].container = preview;
    }
  };
  {
    Attach attach{*this, before, preview};
    record(Kind::ContainerDefined, {});
  }
  if (events_.size() > before) {
    openContainer_ = preview;
    openContainerPlace_ = PlaceReading();
  }
}

void SkinParserEventCache::onContainerEnd() {
  abandonPreview(); record(Kind::ContainerEnd, {}); }

void SkinParserEventCache::onViewContainerDefined(const std::wstring& id, const std::wstring& view) {
  abandonPreview();
  record(Kind::ViewContainerDefined, {&id, &view});
}

void SkinParserEventCache::onViewContainerEnd() {
  abandonPreview(); record(Kind::ViewContainerEnd, {}); }

void SkinParserEventCache::onSubWindowDefined(const std::wstring& subWindowId) {
  abandonPreview();
  if (eventHandler_ != nullptr) {
    eventHandler_->onSubWindowDefined(subWindowId);
  }
}

void SkinParserEventCache::onSubWindowEnd() {
  abandonPreview();
  if (eventHandler_ != nullptr) {
    eventHandler_->onSubWindowEnd();
  }
}

void SkinParserEventCache::onTopLevelWindowDefined() {
  abandonPreview();
  record(Kind::TopLevelWindowDefined, {});
}

void SkinParserEventCache::onTopLevelWindowEnd() {
  abandonPreview();
  record(Kind::TopLevelWindowEnd, {});
}

void SkinParserEventCache::onLookPropertyDefined(const std::wstring& name, const std::wstring& value) {
  StaticPreview* const previewed = open_ != nullptr && !open_->hasText && name == L"text" ? open_ : nullptr;
  if (previewed != nullptr) {
    previewed->hasText = true;
    previewed->text = value;
  }
  const std::size_t before = events_.size();
  record(Kind::LookPropertyDefined, {&name, &value});
  if (previewed != nullptr && events_.size() > before) previewed->recordedText = events_.back().text[1];
}

void SkinParserEventCache::preprocessLookProperty(const std::wstring& name, std::wstring& value) {
  if (eventHandler_ != nullptr) {
    eventHandler_->preprocessLookProperty(name, value);
  }
}

void SkinParserEventCache::onLayoutPropertyDefined(const std::wstring& name, const std::wstring& value) {
  if (open_ != nullptr) openPlace_.read(name, value, open_->location, open_->size);
  if (openContainer_ != nullptr)
    openContainerPlace_.read(name, value, openContainer_->location, openContainer_->size);
  record(Kind::LayoutPropertyDefined, {&name, &value});
}

void SkinParserEventCache::onParseIncludeFile(const std::wstring& fileName) {
  abandonPreview();
  if (eventHandler_ != nullptr) {
    eventHandler_->onParseIncludeFile(fileName);
  }
}

void SkinParserEventCache::onParsingError(const ParseLocationInfo& location, const ParseErrorType::Enum& errorType) {
  abandonPreview();
  record(Kind::ParsingError, {}, errorType, &location);
}

void SkinParserEventCache::onComponentPreDefinition(const std::wstring& name, const std::wstring& type,
                                                    const std::wstring& comment) {
  abandonPreview();
  record(Kind::ComponentPreDefinition, {&name, &type, &comment});
}

}  // namespace Skin
}  // namespace VRQ
