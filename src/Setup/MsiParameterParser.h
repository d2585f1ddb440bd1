#pragma once
// The installer parameters given after "/v": the options Setup controls
// itself are dropped, "/norestart" becomes the reboot-suppressing
// properties, the file after "/L" becomes the log file, and every other
// token is kept for the installer's command line.

#include <string>
#include <vector>

namespace VRQ {
namespace Setup {

class MsiParameterParser {
 public:
  explicit MsiParameterParser(const std::wstring& parameters);
  virtual ~MsiParameterParser();

  const std::wstring& getCommandLine() const;
  const std::wstring& getLogFilename() const;
  // Whether the "/L" option asked for the log to be added to ("+" among
  // its modes) rather than started afresh.
  bool getLogAppends() const { return logAppends_; }

  virtual void parse();
  // Blank-separated tokens; blanks inside double quotes do not split, and
  // the quotes stay in the tokens.
  virtual void tokenizeParameter(std::vector<std::wstring>& tokens, const std::wstring& text);
  // Whether `position` lies inside a pair of quotes; an unpaired last quote
  // opens a range to the end.
  virtual bool isInRange(const std::vector<unsigned int>& quotes, unsigned int position);

 private:
  std::wstring commandLine_;
  std::wstring logFilename_;
  std::wstring parameters_;
  bool logAppends_ = false;
};

}  // namespace Setup
}  // namespace VRQ
