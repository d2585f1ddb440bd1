#pragma once
// Reads the clipboard for a clipboard transfer and puts a received one back:
// one format, chosen by a fixed order of preference, travels as its raw bytes
// under a format name ("13" for a standard format, the registered name of a
// registered one). Main thread only.

#include <map>
#include <string>
#include <vector>

namespace VRQ {

class ClipboardHelper {
 public:
  // getData's results.
  enum Result { Ok = 0, OutOfMemory = 1, NoSupportedFormat = 2, NoData = 3, OpenFailed = 4, Empty = 5 };

  static ClipboardHelper& instance();

  bool getClipboardFormats();
  int getPreferredFormat() const;
  int getData(std::vector<char>& data, std::string& formatName);
  // Takes only the formats getData can send, all of them plain bytes: never
  // a format whose data is a handle or a list of files a peer could name.
  bool setData(const std::string& formatName, const std::vector<char>& data);
  unsigned getFormatType(const std::wstring& formatName) const;

  // The clipboard format a transfer format name stands for, 0 when setData
  // refuses it.
  static unsigned acceptedFormat(const std::string& formatName);

 private:
  ClipboardHelper() = default;

  std::map<std::string, int> formats_;
  std::string lastFormatName_;
};

}  // namespace VRQ
