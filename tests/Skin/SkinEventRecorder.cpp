#include "SkinEventRecorder.h"

#include <filesystem>

#include "Skin/SkinParser.h"

namespace skintest {

using VRQ::Skin::ParseErrorType;
using VRQ::Skin::ParseLocationInfo;

std::string narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) {
    out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  }
  return out;
}

void SkinEventRecorder::add(const std::string& line) {
  if (before) {
    before(line);
  }
  lines.push_back(line);
}

void SkinEventRecorder::readInLine(const std::string& name) {
  if (parser != nullptr) {
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    parser->parse(path.wstring(), nullptr);
  }
}

void SkinEventRecorder::onComponentDefined(const std::wstring& componentId) { add("component " + narrow(componentId)); }
void SkinEventRecorder::onComponentEnd() { add("/component"); }
void SkinEventRecorder::onStaticDefined(const std::wstring& staticType) { add("static " + narrow(staticType)); }
void SkinEventRecorder::onStaticEnd() { add("/static"); }
void SkinEventRecorder::onPropertiesDefined(const std::wstring& alias) { add("properties " + narrow(alias)); }
void SkinEventRecorder::onPropertiesEnd() { add("/properties"); }
void SkinEventRecorder::onPropertyDefined(const std::wstring& name, const std::wstring& value) {
  add("property " + narrow(name) + "=" + narrow(value));
}
void SkinEventRecorder::onContainerDefined(const std::wstring& containerId) { add("container " + narrow(containerId)); }
void SkinEventRecorder::onContainerDefined() { add("container"); }
void SkinEventRecorder::onContainerEnd() { add("/container"); }
void SkinEventRecorder::onViewContainerDefined(const std::wstring& id, const std::wstring& view) {
  add("viewcontainer " + narrow(id) + " " + narrow(view));
}
void SkinEventRecorder::onViewContainerEnd() { add("/viewcontainer"); }
void SkinEventRecorder::onSubWindowDefined(const std::wstring& subWindowId) {
  add("subwindow " + narrow(subWindowId));
  readInLine(narrow(subWindowId) + ".xml");
}
void SkinEventRecorder::onSubWindowEnd() { add("/subwindow"); }
void SkinEventRecorder::onTopLevelWindowDefined() { add("toplevelwindow"); }
void SkinEventRecorder::onTopLevelWindowEnd() { add("/toplevelwindow"); }
void SkinEventRecorder::onLookPropertyDefined(const std::wstring& name, const std::wstring& value) {
  add("look " + narrow(name) + "=" + narrow(value));
}
void SkinEventRecorder::preprocessLookProperty(const std::wstring& name, std::wstring& value) {
  add("preprocess " + narrow(name) + "=" + narrow(value));
  value += rewriteSuffix;
}
void SkinEventRecorder::onLayoutPropertyDefined(const std::wstring& name, const std::wstring& value) {
  add("layout " + narrow(name) + "=" + narrow(value));
}
void SkinEventRecorder::onParseIncludeFile(const std::wstring& fileName) {
  add("include " + narrow(fileName));
  readInLine(narrow(fileName));
}
void SkinEventRecorder::onParsingError(const ParseLocationInfo& location, const ParseErrorType::Enum& errorType) {
  static const char* const kinds[] = {"None", "Recoverable", "General", "Fatal"};
  std::string where = "nowhere";
  if (location.valid) {
    where = std::filesystem::path(location.fileName).filename().string() + ":" + std::to_string(location.line);
  }
  errorLocations.push_back(location);
  add(std::string("error ") + kinds[errorType] + " " + where);
}
void SkinEventRecorder::onComponentPreDefinition(const std::wstring& name, const std::wstring& type,
                                                 const std::wstring& comment) {
  add("predef " + narrow(name) + " " + narrow(type) + " " + narrow(comment));
}

std::vector<std::string> SkinEventRecorder::linesStartingWith(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) == 0) {
      out.push_back(line);
    }
  }
  return out;
}

}  // namespace skintest
