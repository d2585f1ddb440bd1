#include "vrqmisc/RingtoneIni.h"
#include "Misc/Runtime.h"

#include <fstream>
#include <sstream>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {
namespace {

std::wstring lower(std::wstring text) {
  lowercase(text);
  return text;
}

bool readFlag(const std::wstring& value, bool fallback) {
  const std::wstring text = lower(trim(value));
  if (text == L"true" || text == L"yes" || text == L"on" || text == L"1") return true;
  if (text == L"false" || text == L"no" || text == L"off" || text == L"0") return false;
  return fallback;
}

}  // namespace

RingtoneIni& RingtoneIni::instance() {
  return VRQ::Misc::Runtime::current().object<RingtoneIni>([] { return new RingtoneIni; });
}

bool RingtoneIni::readRingtoneIniFile(const std::wstring& path) {
  std::wstring local = path;
  std::ifstream in(toCurrentCodePage(normalizeFilePath(local, PathNormalizer::Slash)), std::ios::binary);
  tones_.clear();
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  readRingtoneIniText(text.str());
  return true;
}

void RingtoneIni::readRingtoneIniText(std::string_view text) {
  tones_.clear();
  DistinctiveTone* current = nullptr;
  std::istringstream lines{std::string(text)};
  std::string raw;
  while (std::getline(lines, raw)) {
    const std::wstring line = trim(fromUtf8(raw));
    if (line.empty() || line[0] == L';' || line[0] == L'#') continue;
    if (line[0] == L'[') {
      const std::size_t close = line.find(L']');
      current = close == std::wstring::npos ? nullptr : &tones_[lower(trim(line.substr(1, close - 1)))];
      continue;
    }
    const std::size_t equals = line.find(L'=');
    if (current == nullptr || equals == std::wstring::npos) continue;
    const std::wstring key = lower(trim(line.substr(0, equals)));
    const std::wstring value = trim(line.substr(equals + 1));
    if (key == L"file") current->first.file = value;
    if (key == L"loop") current->first.loop = readFlag(value, current->first.loop);
    if (key == L"device") current->first.device = readFlag(value, current->first.device);
    if (key == L"waitingfile") current->waiting.file = value;
    if (key == L"waitingloop") current->waiting.loop = readFlag(value, current->waiting.loop);
    if (key == L"waitingdevice") current->waiting.device = readFlag(value, current->waiting.device);
  }
}

bool RingtoneIni::getTone(const std::wstring& alertInfo, DistinctiveTone& tone) const {
  const auto it = tones_.find(lower(trim(alertInfo)));
  if (it == tones_.end() || it->second.first.file.empty()) return false;
  tone = it->second;
  return true;
}

}  // namespace Data

std::wstring getRingtoneIniPath() { return getInstallationPath() + L"/sounds/Ringtones.ini"; }

}  // namespace VRQ
