#pragma once
// The receiver of the parse events of a skin description: the structure,
// look and layout properties, property sets, includes and errors.

#include <string>

#include "Skin/ParseErrorType.h"

namespace VRQ {
namespace Skin {

struct ParseLocationInfo;

class ISkinParserEventHandler {
 public:
  virtual void onComponentDefined(const std::wstring& componentId) = 0;
  virtual void onComponentEnd() = 0;
  virtual void onStaticDefined(const std::wstring& staticType) = 0;
  virtual void onStaticEnd() = 0;
  virtual void onPropertiesDefined(const std::wstring& alias) = 0;
  virtual void onPropertiesEnd() = 0;
  virtual void onPropertyDefined(const std::wstring& name, const std::wstring& value) = 0;
  virtual void onContainerDefined(const std::wstring& containerId) = 0;
  // A container without id.
  virtual void onContainerDefined() = 0;
  virtual void onContainerEnd() = 0;
  virtual void onViewContainerDefined(const std::wstring& id, const std::wstring& view) = 0;
  virtual void onViewContainerEnd() = 0;
  virtual void onSubWindowDefined(const std::wstring& subWindowId) = 0;
  virtual void onSubWindowEnd() = 0;
  virtual void onTopLevelWindowDefined() = 0;
  virtual void onTopLevelWindowEnd() = 0;
  virtual void onLookPropertyDefined(const std::wstring& name, const std::wstring& value) = 0;
  // The receiver may rewrite the value (image names become resolved paths);
  // the rewritten value is what onLookPropertyDefined receives next.
  virtual void preprocessLookProperty(const std::wstring& name, std::wstring& value) = 0;
  virtual void onLayoutPropertyDefined(const std::wstring& name, const std::wstring& value) = 0;
  // The file name as written in the include element.
  virtual void onParseIncludeFile(const std::wstring& fileName) = 0;
  virtual void onParsingError(const ParseLocationInfo& location, const ParseErrorType::Enum& errorType) = 0;

 protected:
  ~ISkinParserEventHandler() = default;
};

}  // namespace Skin
}  // namespace VRQ
