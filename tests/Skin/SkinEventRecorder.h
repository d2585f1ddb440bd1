#pragma once
// A receiver of parse events that writes each one as a line, and can act as
// the skin manager does for includes and sub-windows: read the named file in
// line with the same parser.

#include <functional>
#include <string>
#include <vector>

#include "Skin/IPreDefinitionHandler.h"
#include "Skin/ISkinParserEventHandler.h"
#include "Skin/ParseLocationInfo.h"

namespace VRQ {
namespace Skin {
class SkinParser;
}
}  // namespace VRQ

namespace skintest {

std::string narrow(const std::wstring& text);

class SkinEventRecorder : public VRQ::Skin::ISkinParserEventHandler, public VRQ::Skin::IPreDefinitionHandler {
 public:
  std::vector<std::string> lines;
  std::vector<VRQ::Skin::ParseLocationInfo> errorLocations;

  // Set to read includes and sub-windows from this folder with this parser.
  VRQ::Skin::SkinParser* parser = nullptr;
  std::string folder;
  // Runs before each event is written, with the line it will write (may throw).
  std::function<void(const std::string&)> before;
  // Appended to every look value by preprocessLookProperty, when set.
  std::wstring rewriteSuffix;

  void onComponentDefined(const std::wstring& componentId) override;
  void onComponentEnd() override;
  void onStaticDefined(const std::wstring& staticType) override;
  void onStaticEnd() override;
  void onPropertiesDefined(const std::wstring& alias) override;
  void onPropertiesEnd() override;
  void onPropertyDefined(const std::wstring& name, const std::wstring& value) override;
  void onContainerDefined(const std::wstring& containerId) override;
  void onContainerDefined() override;
  void onContainerEnd() override;
  void onViewContainerDefined(const std::wstring& id, const std::wstring& view) override;
  void onViewContainerEnd() override;
  void onSubWindowDefined(const std::wstring& subWindowId) override;
  void onSubWindowEnd() override;
  void onTopLevelWindowDefined() override;
  void onTopLevelWindowEnd() override;
  void onLookPropertyDefined(const std::wstring& name, const std::wstring& value) override;
  void preprocessLookProperty(const std::wstring& name, std::wstring& value) override;
  void onLayoutPropertyDefined(const std::wstring& name, const std::wstring& value) override;
  void onParseIncludeFile(const std::wstring& fileName) override;
  void onParsingError(const VRQ::Skin::ParseLocationInfo& location,
                      const VRQ::Skin::ParseErrorType::Enum& errorType) override;
  void onComponentPreDefinition(const std::wstring& name, const std::wstring& type,
                                const std::wstring& comment) override;

  // Lines that begin with `prefix`.
  std::vector<std::string> linesStartingWith(const std::string& prefix) const;

 private:
  void add(const std::string& line);
  void readInLine(const std::string& name);
};

}  // namespace skintest
