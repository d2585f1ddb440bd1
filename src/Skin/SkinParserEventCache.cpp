#include "Skin/SkinParserEventCache.h"

#include "Misc/FunctorExecutors.h"
#include "Misc/VRQException.h"
#include "Skin/ParseLocationInfo.h"
#include "Skin/SkinningException.h"

namespace VRQ {
namespace Skin {

namespace {
const int s_skinId = DbgMsg::getChannelByName("SKIN");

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

template <class Receiver, class Member, class... Args>
void SkinParserEventCache::record(Receiver* receiver, Member member, const Args&... args) {
  if (receiver == nullptr) {
    // Nobody could ever receive it (a missing pre-definition handler; a
    // missing event handler was reported at construction).
    return;
  }
  // Stored first: an exception of the receiver leaves the event recorded.
  events_.push_back(Event{makeFunctor(receiver, member, args...)});
  if (passThrough_) {
    (receiver->*member)(args...);
  }
}

void SkinParserEventCache::processEvents() {
  VRQ_TRACE_FUNCTION();
  // Errors appended during the walk are reached by the same walk, after the
  // events that were there when it began.
  for (auto event = events_.begin(); event != events_.end(); ++event) {
    current_ = event->preview;
    try {
      event->call();
    } catch (const SkinningException&) {
      current_ = nullptr;
      onParsingError(ParseLocationInfo(), ParseErrorType::Recoverable);
    } catch (...) {
      current_ = nullptr;
      throw;
    }
    current_ = nullptr;
  }
}

void SkinParserEventCache::abandonPreview() {
  if (open_ == nullptr) return;
  *open_ = StaticPreview();
  open_ = nullptr;
}

void SkinParserEventCache::onComponentDefined(const std::wstring& componentId) {
  abandonPreview();
  record(eventHandler_, &ISkinParserEventHandler::onComponentDefined, componentId);
}

void SkinParserEventCache::onComponentEnd() {
  abandonPreview(); record(eventHandler_, &ISkinParserEventHandler::onComponentEnd); }

void SkinParserEventCache::onStaticDefined(const std::wstring& staticType) {
  abandonPreview();
  const std::size_t before = events_.size();
  previews_.emplace_back();
  StaticPreview* preview = &previews_.back();
  try {
    record(eventHandler_, &ISkinParserEventHandler::onStaticDefined, staticType);
  } catch (...) {
    if (events_.size() > before) events_.back().preview = preview;
    throw;
  }
  if (events_.size() > before) {
    events_.back().preview = preview;
    open_ = preview;
    openLocation_ = openSize_ = false;
    openPlain_ = true;
  }
}

void SkinParserEventCache::onStaticEnd() {
  if (open_ != nullptr) {
    open_->hasPlace = openLocation_ && openSize_ && openPlain_;
    open_ = nullptr;
  }
  record(eventHandler_, &ISkinParserEventHandler::onStaticEnd);
}

void SkinParserEventCache::onPropertiesDefined(const std::wstring& alias) {
  abandonPreview();
  record(eventHandler_, &ISkinParserEventHandler::onPropertiesDefined, alias);
}

void SkinParserEventCache::onPropertiesEnd() {
  abandonPreview(); record(eventHandler_, &ISkinParserEventHandler::onPropertiesEnd); }

void SkinParserEventCache::onPropertyDefined(const std::wstring& name, const std::wstring& value) {
  abandonPreview();
  record(eventHandler_, &ISkinParserEventHandler::onPropertyDefined, name, value);
}

void SkinParserEventCache::onContainerDefined(const std::wstring& containerId) {
  abandonPreview();
  void (ISkinParserEventHandler::*withId)(const std::wstring&) = &ISkinParserEventHandler::onContainerDefined;
  record(eventHandler_, withId, containerId);
}

void SkinParserEventCache::onContainerDefined() {
  abandonPreview();
  void (ISkinParserEventHandler::*anonymous)() = &ISkinParserEventHandler::onContainerDefined;
  record(eventHandler_, anonymous);
}

void SkinParserEventCache::onContainerEnd() {
  abandonPreview(); record(eventHandler_, &ISkinParserEventHandler::onContainerEnd); }

void SkinParserEventCache::onViewContainerDefined(const std::wstring& id, const std::wstring& view) {
  abandonPreview();
  record(eventHandler_, &ISkinParserEventHandler::onViewContainerDefined, id, view);
}

void SkinParserEventCache::onViewContainerEnd() {
  abandonPreview(); record(eventHandler_, &ISkinParserEventHandler::onViewContainerEnd); }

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
  record(eventHandler_, &ISkinParserEventHandler::onTopLevelWindowDefined);
}

void SkinParserEventCache::onTopLevelWindowEnd() {
  abandonPreview();
  record(eventHandler_, &ISkinParserEventHandler::onTopLevelWindowEnd);
}

void SkinParserEventCache::onLookPropertyDefined(const std::wstring& name, const std::wstring& value) {
  if (open_ != nullptr && !open_->hasText && name == L"text") {
    open_->hasText = true;
    open_->text = value;
  }
  record(eventHandler_, &ISkinParserEventHandler::onLookPropertyDefined, name, value);
}

void SkinParserEventCache::preprocessLookProperty(const std::wstring& name, std::wstring& value) {
  if (eventHandler_ != nullptr) {
    eventHandler_->preprocessLookProperty(name, value);
  }
}

void SkinParserEventCache::onLayoutPropertyDefined(const std::wstring& name, const std::wstring& value) {
  if (open_ != nullptr) {
    if (name == L"location" && !openLocation_) {
      openLocation_ = readPlainPair(value, open_->location.x, open_->location.y, true);
      openPlain_ = openPlain_ && openLocation_;
    } else if (name == L"size" && !openSize_) {
      openSize_ = readPlainPair(value, open_->size.cx, open_->size.cy, false);
      openPlain_ = openPlain_ && openSize_;
    } else {
      openPlain_ = false;
    }
  }
  record(eventHandler_, &ISkinParserEventHandler::onLayoutPropertyDefined, name, value);
}

void SkinParserEventCache::onParseIncludeFile(const std::wstring& fileName) {
  abandonPreview();
  if (eventHandler_ != nullptr) {
    eventHandler_->onParseIncludeFile(fileName);
  }
}

void SkinParserEventCache::onParsingError(const ParseLocationInfo& location, const ParseErrorType::Enum& errorType) {
  abandonPreview();
  record(eventHandler_, &ISkinParserEventHandler::onParsingError, location, errorType);
}

void SkinParserEventCache::onComponentPreDefinition(const std::wstring& name, const std::wstring& type,
                                                    const std::wstring& comment) {
  abandonPreview();
  record(preDefinitionHandler_, &IPreDefinitionHandler::onComponentPreDefinition, name, type, comment);
}

}  // namespace Skin
}  // namespace VRQ
