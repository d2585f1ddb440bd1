#include "Update/ScriptParser.h"

#include <kernel/pathrules.h>

#include <cwchar>
#include <cwctype>
#include <fstream>
#include <iterator>

#include "Update/FileUtils.h"
#include "Update/Logger.h"
#include "Update/TextHelpers.h"

namespace ASUScriptEngine {

namespace {

const char* const kBlanks = " \t\r\n\v\f";

const struct {
  const char* text;
  ScriptKeyword keyword;
} kKeywords[] = {
    {"Icon:", KeywordIcon},
    {"String:", KeywordString},
    {"From:", KeywordFrom},
    {"To:", KeywordTo},
    {"Copy:", KeywordCopy},
    {"Exec:", KeywordExec},
    {"InstallConfirm:", KeywordInstallConfirm},
    {"ExecConfirm:", KeywordExecConfirm},
    {"VerifyJarFile:", KeywordVerifyJarFile},
    {"Checkpoint:", KeywordCheckpoint},
    {"InstallDriver:", KeywordInstallDriver},
    {"UninstallDriver:", KeywordUninstallDriver},
};

const char* const kCheckpointNotMet =
    "Script error at lineNo: %d. The previous block is not valid. The checkpoint has not been met.";
const char* const kFromMissing = "Script error at lineNo: %d. The 'from' folder is missing or empty.";

std::wstring folderValue(const std::string& value) {
  std::wstring folder = fromAnsi(value);
  return withTrailingSlash(folder);
}

}  // namespace

bool leavesFolder(const std::wstring& name) {
  if (!name.empty() && name[0] == L'/') return true;
  if (name.size() >= 2 && name[1] == L':') return true;
  std::wstring::size_type start = 0;
  for (;;) {
    const std::wstring::size_type end = name.find(L'/', start);
    if (name.compare(start, end == std::wstring::npos ? std::wstring::npos : end - start, L"..") == 0) return true;
    if (end == std::wstring::npos) return false;
    start = end + 1;
  }
}

namespace {

bool parseString(const std::string& value, UpdateScript& script) {
  std::string rest = value;
  if (!stripPrefix(rest, "Key=")) return false;
  const std::string::size_type comma = rest.find(',');
  if (comma == std::string::npos) return false;
  const std::string key = trim(rest.substr(0, comma), kBlanks);
  if (key.empty()) return false;
  std::string text = rest.substr(comma + 1);
  if (!stripPrefix(text, "Value=")) return false;
  script.strings.setString(key, fromUtf8(text));
  return true;
}

class Parser {
 public:
  explicit Parser(UpdateScript& script) : script_(script), destinations_(FileUtils::updateDestinationRoots()) {}

  // False after logging the error of the line.
  bool line(int number, const std::string& text) {
    std::string value;
    const ScriptKeyword keyword = matchKeyword(text, value);
    switch (keyword) {
      case KeywordNone:
      case KeywordVerifyJarFile:
        return true;
      case KeywordIcon:
        script_.icon = fromAnsi(value);
        return true;
      case KeywordExec:
        script_.exec = fromAnsi(value);
        return true;
      case KeywordInstallConfirm:
        script_.installConfirm = value == "true";
        return true;
      case KeywordExecConfirm:
        script_.execConfirm = value == "true";
        return true;
      case KeywordString:
        if (parseString(value, script_)) return true;
        logLine("Script error at lineNo: %d   =>%s", number, value);
        return false;
      case KeywordCheckpoint:
        if (!block_.isEmpty()) return fail(kCheckpointNotMet, number);
        checkpoint_ = fromAnsi(value);
        return true;
      case KeywordFrom:
        return from(number, value);
      case KeywordTo:
        return to(number, value);
      case KeywordCopy:
        return copy(number, value);
      case KeywordInstallDriver:
      case KeywordUninstallDriver: {
        NetServiceStep step;
        if (!parseNetServiceLine(number, fromUtf8(value), step)) return false;
        step.install = keyword == KeywordInstallDriver;
        script_.netServiceSteps.push_back(step);
        return true;
      }
    }
    return true;
  }

  bool end(int lastLine) { return block_.isEmpty() || fail(kCheckpointNotMet, lastLine); }

 private:
  static bool fail(const char* message, int number) {
    logLine(message, number);
    return false;
  }

  bool from(int number, const std::string& value) {
    if (block_.hasFiles()) closeBlock();
    if (checkpoint_.empty()) return fail("Script error at lineNo: %d. The checkpoint has not been set.", number);
    block_.fromFolder = folderValue(value);
    block_.checkpointPath = block_.fromFolder + fileNameOf(checkpoint_);
    script_.archives.addFile(block_.checkpointPath);
    return true;
  }

  bool to(int number, const std::string& value) {
    if (block_.fromFolder.empty()) return fail(kFromMissing, number);
    const std::wstring folder = folderValue(value);
    if (!folder.empty() && !destinations_.contains(folder)) {
      logLine("Script error at lineNo: %d. The 'to' folder %s is outside the folders an update may change.", number,
              folder);
      return false;
    }
    block_.toFolder = folder;
    return true;
  }

  bool copy(int number, const std::string& value) {
    if (block_.fromFolder.empty()) return fail(kFromMissing, number);
    if (block_.toFolder.empty()) return fail("Script error at lineNo: %d. The 'to' folder is missing or empty.", number);
    BlockFile file;
    file.name = fromAnsi(value);
    normalizeSeparators(file.name, true);
    if (leavesFolder(file.name)) {
      logLine("Script error at lineNo: %d. The file name %s leaves the block's folders.", number, file.name);
      return false;
    }
    block_.files.push_back(file);
    if (checkpointReached(checkpoint_, file.name, block_.fromFolder)) {
      closeBlock();
      checkpoint_.clear();
    }
    return true;
  }

  void closeBlock() {
    script_.blocks.push_back(block_);
    block_ = FileBlock();
  }

  UpdateScript& script_;
  FileUtils::PathRoots destinations_;
  FileBlock block_;
  std::wstring checkpoint_;
};

std::wstring lowerSlashed(std::wstring text) {
  for (wchar_t& c : text) c = c == L'\\' ? L'/' : static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
  return text;
}

}  // namespace

ScriptKeyword matchKeyword(const std::string& line, std::string& value) {
  const std::string trimmed = trim(line, kBlanks);
  for (const auto& entry : kKeywords) {
    std::string rest = trimmed;
    if (stripPrefix(rest, entry.text)) {
      value = trim(rest, kBlanks);
      return entry.keyword;
    }
  }
  value.clear();
  return KeywordNone;
}

bool checkpointReached(const std::wstring& checkpointName, const std::wstring& copiedName,
                       const std::wstring& fromFolder) {
  return lowerSlashed(fromFolder + copiedName).find(lowerSlashed(checkpointName)) != std::wstring::npos;
}

bool parseNetServiceLine(int lineNumber, const std::wstring& value, NetServiceStep& step) {
  const std::vector<std::wstring> fields = split(value, L",");
  if (fields.size() < 4) {
    logLine(L"Script error at lineNo: %d, Invalid parameter count (%d) in: %s", lineNumber,
            static_cast<int>(fields.size()), value);
    return false;
  }
  int major = -1, minor = -1;
  if (std::swscanf(fields[0].c_str(), L"%d.%d", &major, &minor) != 2 || major < 0 || minor < 0) {
    logLine(L"Script error at lineNo: %d, Invalid OS version parameter (\"%s\") in: %s", lineNumber, fields[0], value);
    return false;
  }
  if (fields[1].empty()) {
    logLine(L"Script error at lineNo: %d, Invalid inf file parameter (\"%s\") in: %s", lineNumber, fields[1], value);
    return false;
  }
  unsigned long flags = 0;
  if (fields[2].empty() || !parseUnsigned(fields[2], 10, flags)) {
    logLine(L"Script error at lineNo: %d, Invalid flags value (\"%s\") in: %s", lineNumber, fields[2], value);
    return false;
  }
  if (compareNoCase(fields[3], std::wstring(L"netservice")) != 0) {
    logLine(L"Script error at lineNo: %d, Invalid driver type (\"%s\") in: %s", lineNumber, fields[3], value);
    return false;
  }
  if (fields.size() < 5) {
    logLine(L"Script error at lineNo: %d, Invalid parameter count, missing net service component id in: %s",
            lineNumber, value);
    return false;
  }
  if (fields[4].empty()) {
    logLine(L"Script error at lineNo: %d, Invalid component ID parameter (\"%s\") in: %s", lineNumber, fields[4],
            value);
    return false;
  }
  step.minMajorVersion = major;
  step.minMinorVersion = minor;
  step.driverType = 0;
  step.infFile = fields[1];
  step.flags = static_cast<unsigned int>(flags);
  step.componentId = fields[4];
  return true;
}

ParseResult parseScript(const std::wstring& path, UpdateScript& script) {
  if (FileUtils::isDirectory(path)) return ScriptNotOpened;
  std::ifstream in(winpath::toPosix(toAnsi(path)), std::ios::binary);
  if (!in) return ScriptNotOpened;
  Parser parser(script);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int number = 0;
  // Lines end at LF, CR LF or a CR alone (as an editor of another system
  // writes them).
  for (std::string::size_type start = 0; start < whole.size();) {
    std::string::size_type end = whole.find_first_of("\r\n", start);
    if (end == std::string::npos) end = whole.size();
    ++number;
    if (!parser.line(number, whole.substr(start, end - start))) return ScriptError;
    if (end < whole.size() && whole[end] == '\r' && end + 1 < whole.size() && whole[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return parser.end(number) ? ScriptParsed : ScriptError;
}

}  // namespace ASUScriptEngine
