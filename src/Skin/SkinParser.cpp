#include "Skin/SkinParser.h"

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "Misc/FunctorExecutors.h"
#include "Misc/ScopedFunctor.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Skin/IPreDefinitionHandler.h"
#include "Skin/ISkinParserEventHandler.h"
#include "Skin/ParseException.h"
#include "Skin/SkinTrace.h"

namespace VRQ {
namespace Skin {

namespace {

// The same file reached under two names (relative and absolute, through a
// link) has one identity; a name that cannot be looked at is its own.
std::string fileIdentity(const std::wstring& filename) {
  std::error_code error;
  // UTF-8 by hand: a path made from wide text converts through the C++
  // locale, which throws on any letter outside ASCII.
  const std::filesystem::path path(toUtf8(filename));
  struct stat info;
  if (::stat(path.c_str(), &info) == 0) {
    return std::to_string(static_cast<unsigned long long>(info.st_dev)) + ":" +
           std::to_string(static_cast<unsigned long long>(info.st_ino));
  }
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? path : absolute.lexically_normal()).string();
}

}  // namespace

SkinParser::FileInfo::FileInfo(const std::wstring& filename)
    : filename(filename), errorType(ParseErrorType::None), locator(nullptr) {
  VRQ_TRACE(s_skinId, "filename=" << filename);
}

SkinParser::SkinParser() : eventHandler_(nullptr), preDefinitionHandler_(nullptr) {}

SkinParser::~SkinParser() {}

void SkinParser::setEventHandler(ISkinParserEventHandler* eventHandler) {
  // clang-format off
  VRQ_ASSERT(eventHandler!=NULL);
  // clang-format on
  if (eventHandler != nullptr) {
    eventHandler_ = eventHandler;
  }
}

void SkinParser::setPreDefinitionHandler(IPreDefinitionHandler* handler) {
  // clang-format off
  VRQ_ASSERT(handler!=NULL);
  // clang-format on
  if (handler != nullptr) {
    preDefinitionHandler_ = handler;
  }
}

void SkinParser::parse(const std::wstring& filename, IXMLDOMDocument* domDocument) {
  VRQ_TRACE_FUNCTION();
  const std::string identity = fileIdentity(filename);
  refuseCycle(filename, identity);
  fileStack_.push_back(FileInfo(filename));
  fileStack_.back().identity = identity;
  // The entry goes on every exit, so a failed file leaves nothing behind
  // that a later reading could take for a file still open.
  ScopedFunctor popEntry(makeFunctor(&fileStack_, &std::vector<FileInfo>::pop_back));
  parseXml(filename, domDocument);
}

// A description that leads back to itself, through includes or sub-windows,
// would be read again at every level without end.
void SkinParser::refuseCycle(const std::wstring& filename, const std::string& identity) {
  for (const FileInfo& open : fileStack_) {
    if (open.identity == identity) {
      fireError(getCurrentLocationInfo(), ParseErrorType::Fatal);
      VRQ_THROW_INFO(FatalParseException(), "Skin description leads back to itself: " << filename);
    }
  }
}

bool SkinParser::handlerMissing(const char* operation) {
  if (eventHandler_ != nullptr) {
    return false;
  }
  VRQ_TRACE_ERROR(operation << " is called with null ParserEventHandler");
  return true;
}

std::wstring SkinParser::requiredAttribute(const wchar_t* name, bool lowercase, const char* missingText) {
  std::wstring value;
  if (!extractAttributeValue(name, value, lowercase)) {
    VRQ_THROW_INFO(ParseException(), missingText);
  }
  return value;
}

ParseLocationInfo SkinParser::getCurrentLocationInfo() { return ParseLocationInfo(); }

void SkinParser::fireElementDefined(const std::wstring& name) {
  if (name == L"predef") {
    fireComponentPreDefinition();
  } else if (name == L"layout") {
    fireLayoutProperties();
  } else if (name == L"look") {
    fireLookProperties();
  } else if (name == L"component") {
    fireComponentDefined();
  } else if (name == L"static") {
    fireStaticDefined();
  } else if (name == L"container") {
    fireContainerDefined();
  } else if (name == L"viewcontainer") {
    fireViewContainerDefined();
  } else if (name == L"skindefinition") {
    verifySkinDefinitionVersion();
  } else if (name == L"include") {
    parseIncludeFile();
  } else if (name == L"properties") {
    firePropertiesDefined();
  } else if (name == L"property") {
    firePropertyDefined();
  } else if (name == L"subwindow") {
    fireSubWindowDefined();
  } else if (name == L"toplevelwindow") {
    fireTopLevelWindowDefined();
  }
}

void SkinParser::fireElementEnd(const std::wstring& name) {
  if (name == L"container") {
    fireContainerEnd();
  } else if (name == L"viewcontainer") {
    fireViewContainerEnd();
  } else if (name == L"component") {
    fireComponentEnd();
  } else if (name == L"static") {
    fireStaticEnd();
  } else if (name == L"properties") {
    firePropertiesEnd();
  } else if (name == L"subwindow") {
    fireSubWindowEnd();
  } else if (name == L"toplevelwindow") {
    fireTopLevelWindowEnd();
  }
}

void SkinParser::fireError(const ParseLocationInfo& location, ParseErrorType::Enum errorType) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(s_skinId, "errorType=" << static_cast<int>(errorType));
  if (handlerMissing("fireError")) {
    return;
  }
  eventHandler_->onParsingError(location, errorType);
}

void SkinParser::fireComponentPreDefinition() {
  if (preDefinitionHandler_ == nullptr) {
    return;
  }
  const std::wstring name = requiredAttribute(L"name", true, "Could not retrieve component name from def tag in XML.");
  const std::wstring type = requiredAttribute(L"type", true, "Could not retrieve component type from def tag in XML.");
  const std::wstring comment = requiredAttribute(L"comment", false, "Could not retrieve comment from def tag in XML.");
  preDefinitionHandler_->onComponentPreDefinition(name, type, comment);
}

void SkinParser::fireLookProperties() {
  if (handlerMissing("fireLookProperties")) {
    return;
  }
  const AttributeList attributes = extractAllAttributes();
  for (const auto& attribute : attributes) {
    std::wstring value = attribute.second;
    // A failed preprocessing ends the whole element, not just this property.
    eventHandler_->preprocessLookProperty(attribute.first, value);
    try {
      eventHandler_->onLookPropertyDefined(attribute.first, value);
    } catch (const SkinningException&) {
      fireError(getCurrentLocationInfo(), ParseErrorType::Recoverable);
    }
  }
}

void SkinParser::fireLayoutProperties() {
  if (handlerMissing("fireLayoutProperties")) {
    return;
  }
  const AttributeList attributes = extractAllAttributes();
  for (const auto& attribute : attributes) {
    try {
      eventHandler_->onLayoutPropertyDefined(attribute.first, attribute.second);
    } catch (const SkinningException&) {
      fireError(getCurrentLocationInfo(), ParseErrorType::Recoverable);
    }
  }
}

void SkinParser::fireComponentDefined() {
  if (handlerMissing("fireComponentDefined")) {
    return;
  }
  eventHandler_->onComponentDefined(
      requiredAttribute(L"id", true, "Could not retrieve component ID from component tag in XML."));
}

void SkinParser::fireComponentEnd() {
  if (!handlerMissing("fireComponentEnd")) {
    eventHandler_->onComponentEnd();
  }
}

void SkinParser::fireStaticDefined() {
  if (handlerMissing("fireStaticDefined")) {
    return;
  }
  eventHandler_->onStaticDefined(
      requiredAttribute(L"type", true, "Could not retrieve static ID from static tag in XML."));
}

void SkinParser::fireStaticEnd() {
  if (!handlerMissing("fireStaticEnd")) {
    eventHandler_->onStaticEnd();
  }
}

void SkinParser::fireContainerDefined() {
  if (handlerMissing("fireContainerDefined")) {
    return;
  }
  std::wstring id;
  if (extractAttributeValue(L"id", id, true)) {
    eventHandler_->onContainerDefined(id);
  } else {
    eventHandler_->onContainerDefined();
  }
}

void SkinParser::fireContainerEnd() {
  if (!handlerMissing("fireContainerEnd")) {
    eventHandler_->onContainerEnd();
  }
}

void SkinParser::fireViewContainerDefined() {
  if (handlerMissing("fireViewContainerDefined")) {
    return;
  }
  const std::wstring id =
      requiredAttribute(L"id", true, "Could not retrieve ViewContainer ID from ViewContainer tag in XML.");
  const std::wstring view =
      requiredAttribute(L"view", true, "Could not retrieve ViewContainer view from ViewContainer tag in XML.");
  eventHandler_->onViewContainerDefined(id, view);
}

void SkinParser::fireViewContainerEnd() {
  VRQ_ASSERT(eventHandler_ != NULL);
  if (eventHandler_ != nullptr) {
    eventHandler_->onViewContainerEnd();
  }
}

bool SkinParser::isValidSkinDefinitionVersion(double version) { return version == 1.0; }

void SkinParser::verifySkinDefinitionVersion() {
  std::wstring text;
  if (extractAttributeValue(L"version", text, true)) {
    std::wistringstream in(text);
    double version = 0.0;
    in >> version;
    if (isValidSkinDefinitionVersion(version)) {
      return;
    }
  }
  VRQ_THROW(InvalidSkinDefinitionVersionException());
}

void SkinParser::parseIncludeFile() {
  if (handlerMissing("parseIncludeFile")) {
    return;
  }
  eventHandler_->onParseIncludeFile(
      requiredAttribute(L"file", false, "Could not retrieve filename from include tag in XML."));
}

void SkinParser::firePropertiesDefined() {
  if (handlerMissing("firePropertiesDefined")) {
    return;
  }
  eventHandler_->onPropertiesDefined(
      requiredAttribute(L"alias", true, "Could not retrieve alias from properties tag in XML."));
}

void SkinParser::firePropertiesEnd() {
  if (!handlerMissing("firePropertiesEnd")) {
    eventHandler_->onPropertiesEnd();
  }
}

void SkinParser::firePropertyDefined() {
  if (handlerMissing("firePropertyDefined")) {
    return;
  }
  const std::wstring name = requiredAttribute(L"name", true, "Could not retrieve name from property tag in XML.");
  const std::wstring value = requiredAttribute(L"value", true, "Could not retrieve value from property tag in XML.");
  eventHandler_->onPropertyDefined(name, value);
}

void SkinParser::fireSubWindowDefined() {
  // The id is checked even without a handler.
  const std::wstring id = requiredAttribute(L"id", true, "Could not retrieve subwindow ID from subwindow tag in XML.");
  if (handlerMissing("fireSubWindowDefined")) {
    return;
  }
  eventHandler_->onComponentDefined(id);
  eventHandler_->onSubWindowDefined(id);
}

void SkinParser::fireSubWindowEnd() {
  if (handlerMissing("fireSubWindowEnd")) {
    return;
  }
  eventHandler_->onSubWindowEnd();
  eventHandler_->onComponentEnd();
}

void SkinParser::fireTopLevelWindowDefined() {
  if (!handlerMissing("fireTopLevelWindowDefined")) {
    eventHandler_->onTopLevelWindowDefined();
  }
}

void SkinParser::fireTopLevelWindowEnd() {
  if (!handlerMissing("fireTopLevelWindowEnd")) {
    eventHandler_->onTopLevelWindowEnd();
  }
}

}  // namespace Skin
}  // namespace VRQ
