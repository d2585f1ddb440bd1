#include "Skin/SkinParserEventCache.h"

#include "Misc/FunctorExecutors.h"
#include "Misc/VRQException.h"
#include "Skin/ParseLocationInfo.h"
#include "Skin/SkinningException.h"

namespace VRQ {
namespace Skin {

namespace {
const int s_skinId = DbgMsg::getChannelByName("SKIN");
}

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
  events_.push_back(makeFunctor(receiver, member, args...));
  if (passThrough_) {
    (receiver->*member)(args...);
  }
}

void SkinParserEventCache::processEvents() {
  VRQ_TRACE_FUNCTION();
  // Errors appended during the walk are reached by the same walk, after the
  // events that were there when it began.
  for (auto event = events_.begin(); event != events_.end(); ++event) {
    try {
      (*event)();
    } catch (const SkinningException&) {
      onParsingError(ParseLocationInfo(), ParseErrorType::Recoverable);
    }
  }
}

void SkinParserEventCache::onComponentDefined(const std::wstring& componentId) {
  record(eventHandler_, &ISkinParserEventHandler::onComponentDefined, componentId);
}

void SkinParserEventCache::onComponentEnd() { record(eventHandler_, &ISkinParserEventHandler::onComponentEnd); }

void SkinParserEventCache::onStaticDefined(const std::wstring& staticType) {
  record(eventHandler_, &ISkinParserEventHandler::onStaticDefined, staticType);
}

void SkinParserEventCache::onStaticEnd() { record(eventHandler_, &ISkinParserEventHandler::onStaticEnd); }

void SkinParserEventCache::onPropertiesDefined(const std::wstring& alias) {
  record(eventHandler_, &ISkinParserEventHandler::onPropertiesDefined, alias);
}

void SkinParserEventCache::onPropertiesEnd() { record(eventHandler_, &ISkinParserEventHandler::onPropertiesEnd); }

void SkinParserEventCache::onPropertyDefined(const std::wstring& name, const std::wstring& value) {
  record(eventHandler_, &ISkinParserEventHandler::onPropertyDefined, name, value);
}

void SkinParserEventCache::onContainerDefined(const std::wstring& containerId) {
  void (ISkinParserEventHandler::*withId)(const std::wstring&) = &ISkinParserEventHandler::onContainerDefined;
  record(eventHandler_, withId, containerId);
}

void SkinParserEventCache::onContainerDefined() {
  void (ISkinParserEventHandler::*anonymous)() = &ISkinParserEventHandler::onContainerDefined;
  record(eventHandler_, anonymous);
}

void SkinParserEventCache::onContainerEnd() { record(eventHandler_, &ISkinParserEventHandler::onContainerEnd); }

void SkinParserEventCache::onViewContainerDefined(const std::wstring& id, const std::wstring& view) {
  record(eventHandler_, &ISkinParserEventHandler::onViewContainerDefined, id, view);
}

void SkinParserEventCache::onViewContainerEnd() { record(eventHandler_, &ISkinParserEventHandler::onViewContainerEnd); }

void SkinParserEventCache::onSubWindowDefined(const std::wstring& subWindowId) {
  if (eventHandler_ != nullptr) {
    eventHandler_->onSubWindowDefined(subWindowId);
  }
}

void SkinParserEventCache::onSubWindowEnd() {
  if (eventHandler_ != nullptr) {
    eventHandler_->onSubWindowEnd();
  }
}

void SkinParserEventCache::onTopLevelWindowDefined() {
  record(eventHandler_, &ISkinParserEventHandler::onTopLevelWindowDefined);
}

void SkinParserEventCache::onTopLevelWindowEnd() {
  record(eventHandler_, &ISkinParserEventHandler::onTopLevelWindowEnd);
}

void SkinParserEventCache::onLookPropertyDefined(const std::wstring& name, const std::wstring& value) {
  record(eventHandler_, &ISkinParserEventHandler::onLookPropertyDefined, name, value);
}

void SkinParserEventCache::preprocessLookProperty(const std::wstring& name, std::wstring& value) {
  if (eventHandler_ != nullptr) {
    eventHandler_->preprocessLookProperty(name, value);
  }
}

void SkinParserEventCache::onLayoutPropertyDefined(const std::wstring& name, const std::wstring& value) {
  record(eventHandler_, &ISkinParserEventHandler::onLayoutPropertyDefined, name, value);
}

void SkinParserEventCache::onParseIncludeFile(const std::wstring& fileName) {
  if (eventHandler_ != nullptr) {
    eventHandler_->onParseIncludeFile(fileName);
  }
}

void SkinParserEventCache::onParsingError(const ParseLocationInfo& location, const ParseErrorType::Enum& errorType) {
  record(eventHandler_, &ISkinParserEventHandler::onParsingError, location, errorType);
}

void SkinParserEventCache::onComponentPreDefinition(const std::wstring& name, const std::wstring& type,
                                                    const std::wstring& comment) {
  record(preDefinitionHandler_, &IPreDefinitionHandler::onComponentPreDefinition, name, type, comment);
}

}  // namespace Skin
}  // namespace VRQ
