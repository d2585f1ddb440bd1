#pragma once
// The ring-tone ini: the distinctive tones that the service's alert
// information selects. One section per alert information (its text, letter
// case ignored), each with the tone of a first call and of call waiting:
//   [<alert info>]
//   File=<wave file, relative to the ring-tone theme folder>
//   Loop=true|false      Device=true|false
//   WaitingFile=...      WaitingLoop=...      WaitingDevice=...

#include <map>
#include <string>
#include <string_view>

namespace VRQ {
namespace Data {

struct DistinctiveTone {
  struct Tone {
    std::wstring file;
    bool loop = true;
    bool device = false;  // played on the alert device instead of the speaker
  };
  Tone first;
  Tone waiting;
};

class RingtoneIni {
 public:
  static RingtoneIni& instance();

  // False (and no tones) when the file cannot be read.
  bool readRingtoneIniFile(const std::wstring& path);
  void readRingtoneIniText(std::string_view text);
  // Whether the alert information names a tone; `tone` is filled when it does.
  bool getTone(const std::wstring& alertInfo, DistinctiveTone& tone) const;

 private:
  std::map<std::wstring, DistinctiveTone> tones_;  // by lower-case alert information
};

}  // namespace Data

// "Ringtones.ini" in the installation's "sounds" folder.
std::wstring getRingtoneIniPath();

}  // namespace VRQ
