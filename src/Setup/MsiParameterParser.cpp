#include "Setup/MsiParameterParser.h"

#include "Misc/DbgMsg.h"

namespace VRQ {
namespace Setup {

MsiParameterParser::MsiParameterParser(const std::wstring& parameters) : parameters_(parameters) {
  VRQ_TRACE_FUNCTION();
  parse();
}

MsiParameterParser::~MsiParameterParser() = default;

const std::wstring& MsiParameterParser::getCommandLine() const {
  VRQ_TRACE_FUNCTION();
  return commandLine_;
}

const std::wstring& MsiParameterParser::getLogFilename() const {
  VRQ_TRACE_FUNCTION();
  return logFilename_;
}

void MsiParameterParser::parse() {
  VRQ_TRACE_FUNCTION();
  std::vector<std::wstring> tokens;
  tokenizeParameter(tokens, parameters_);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::wstring& token = tokens[i];
    if (token == L"/qn") continue;  // Setup sets the UI level itself.
    if (token == L"/norestart") {
      commandLine_ += L"RebootYesNo=No REBOOT=ReallySuppress ";
      continue;
    }
    if (token.compare(0, 2, L"/L") == 0) {
      // The modes after "/L" are not taken: Setup chooses the log mode.
      // Only "+" among them counts: the log is added to.
      logAppends_ = token.find(L'+', 2) != std::wstring::npos;
      if (i + 1 < tokens.size()) {
        logFilename_ = tokens[++i];
      } else {
        logFilename_.clear();
      }
      continue;
    }
    if (!token.empty() && token[0] == L'/') continue;
    commandLine_ += token;
    commandLine_ += L' ';
  }
}

void MsiParameterParser::tokenizeParameter(std::vector<std::wstring>& tokens, const std::wstring& text) {
  VRQ_TRACE_FUNCTION();
  if (text.empty()) return;
  std::vector<unsigned int> quotes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'"') quotes.push_back(static_cast<unsigned int>(i));
  }
  std::size_t start = 0;
  std::size_t pendingStart = std::wstring::npos;
  std::size_t blank;
  do {
    blank = text.find(L' ', start);
    const std::size_t end = blank == std::wstring::npos ? text.size() : blank;
    if (!isInRange(quotes, static_cast<unsigned int>(end))) {
      const std::size_t from = pendingStart != std::wstring::npos ? pendingStart : start;
      tokens.push_back(text.substr(from, end - from));
      pendingStart = std::wstring::npos;
    } else if (pendingStart == std::wstring::npos) {
      pendingStart = start;
    }
    start = blank + 1;
  } while (blank != std::wstring::npos);
}

bool MsiParameterParser::isInRange(const std::vector<unsigned int>& quotes, unsigned int position) {
  VRQ_TRACE_FUNCTION();
  for (std::size_t i = 0; i < quotes.size(); i += 2) {
    if (i + 1 == quotes.size()) return position > quotes[i];
    if (position > quotes[i] && position < quotes[i + 1]) return true;
  }
  return false;
}

}  // namespace Setup
}  // namespace VRQ
