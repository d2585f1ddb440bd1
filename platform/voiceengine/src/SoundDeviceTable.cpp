/*
 * Keeps the lists of recording and playout devices, built from environment variables and an ini
 * file, and tracks their use. reload() fills both lists through add(), which numbers each device
 * and derives its path and GUID; lookups then go by index or GUID. An index is a position in the
 * device's own list, and reload() starts both lists over. The lists are shared between threads
 * under mutex_. claim() and release() set and clear the owner of a WAV speaker, which
 * availableLocked() checks.
 */
#include "voiceengine/SoundDeviceTable.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

namespace voiceengine {
namespace {

std::string trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r\n");
  // All blank: substr would throw on a start of npos.
  if (b == std::string::npos) return std::string();
  std::size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

// The [devices] section of the voice ini file, keys in lower case.
std::map<std::string, std::string> readIniSettings() {
  std::map<std::string, std::string> values;
  std::string path;
  // A named file wins over the one in the home folder; with neither variable set there are no ini
  // values. A file that cannot be opened ends the loop at once and gives the same empty map.
  if (const char* named = std::getenv("QUENBY_VOICE_INI"); named && *named) {
    path = named;
  } else if (const char* home = std::getenv("QUENBY_HOME"); home && *home) {
    path = std::string(home) + "/voice.ini";
  } else {
    return values;
  }
  std::ifstream in(path);
  std::string line;
  bool inDevices = false;
  while (std::getline(in, line)) {
    line = trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      inDevices = lower(line) == "[devices]";
      continue;
    }
    // Split at the first '=', so a value may contain more of them. Under [Devices], " ToneHz = 440
    // " is stored as tonehz with value 440; a repeated key keeps the last value.
    std::size_t eq = line.find('=');
    if (!inDevices || eq == std::string::npos) continue;
    values[lower(trim(line.substr(0, eq)))] = trim(line.substr(eq + 1));
  }
  return values;
}

// A non-empty environment variable overrides the ini file. The key is lowered to match how
// readIniSettings stores it; an empty result means not set.
std::string setting(const std::map<std::string, std::string>& ini, const char* env, const char* key) {
  if (const char* v = std::getenv(env); v && *v) return v;
  auto it = ini.find(lower(key));
  return it == ini.end() ? std::string() : it->second;
}

// Stable across processes and runs: a device is known by the same GUID to
// every program that reads the same settings.
SoundDeviceGuid guidFor(const SoundDeviceInfo& info) {
  // The index is part of the key, so one file added twice is hashed from different text. Tone and
  // loop settings are left out, so changing them keeps the GUID. Any change to how this text is
  // built changes the GUIDs.
  std::string key = std::to_string(static_cast<int>(info.kind)) + '|' + (info.recording ? "in" : "out") + '|' +
                    std::to_string(info.index) + '|' + info.description + '|' + info.file;
  std::uint64_t h1 = 1469598103934665603ull, h2 = 0x9E3779B97F4A7C15ull;
  for (unsigned char c : key) {
    h1 = (h1 ^ c) * 1099511628211ull;
    h2 = (h2 ^ c) * 0x100000001B3ull + 0x7F4A7C15u;
  }
  SoundDeviceGuid g{};
  // Shifted out byte by byte, so the GUID is the same on hosts of either byte order.
  for (int i = 0; i < 8; ++i) {
    g.bytes[i] = static_cast<unsigned char>(h1 >> (8 * i));
    g.bytes[8 + i] = static_cast<unsigned char>(h2 >> (8 * i));
  }
  g.bytes[8] = static_cast<unsigned char>((g.bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return g;
}

}  // namespace

bool SoundDeviceGuid::operator==(const SoundDeviceGuid& other) const {
  for (int i = 0; i < 16; ++i)
    if (bytes[i] != other.bytes[i]) return false;
  return true;
}

std::string SoundDeviceGuid::toString() const {
  const unsigned char* b = bytes;
  char text[40];
  // The first three fields print with their bytes reversed, as Windows GUIDs do: bytes 00 to 0F in
  // order give {03020100-0504-0706-0809-0A0B0C0D0E0F}. That is 38 characters, which fits with the
  // terminator.
  std::snprintf(text, sizeof text, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[3], b[2],
                b[1], b[0], b[5], b[4], b[7], b[6], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}

SoundDeviceTable& SoundDeviceTable::instance() {
  // Never destroyed: a sound still playing out on its own thread as the
  // program ends gives its device back after the statics are gone.
  static auto* table = new SoundDeviceTable;
  return *table;
}

SoundDeviceTable::SoundDeviceTable() { reload(); }

void SoundDeviceTable::reload() {
  auto ini = readIniSettings();
  std::string recordWav = setting(ini, "QUENBY_VOICE_RECORD_WAV", "recordWav");
  std::string playoutWav = setting(ini, "QUENBY_VOICE_PLAYOUT_WAV", "playoutWav");
  std::string loop = setting(ini, "QUENBY_VOICE_LOOP", "loopRecording");
  std::string toneHz = setting(ini, "QUENBY_VOICE_TONE_HZ", "toneHz");
  std::string toneDb = setting(ini, "QUENBY_VOICE_TONE_DB", "toneLevel");

  {
    // Held only while clearing: add() below locks the same non-recursive mutex itself.
    std::lock_guard<std::mutex> lock(mutex_);
    recording_.clear();
    playout_.clear();
  }
  SoundDeviceInfo silent;
  silent.kind = SoundDeviceKind::Silence;
  silent.description = "Silent microphone";
  add(silent);

  SoundDeviceInfo tone;
  tone.kind = SoundDeviceKind::Tone;
  tone.description = "Test tone microphone";
  int hz = std::atoi(toneHz.c_str());
  // An unset or unreadable value becomes 0 in atoi and fails the range, so the tone keeps its
  // preset frequency.
  if (hz >= 50 && hz <= 3800) tone.toneHz = hz;
  // Needs its own test for empty, as atof would give 0, which is in range and means a full-scale
  // tone.
  if (!toneDb.empty()) {
    double db = std::atof(toneDb.c_str());
    if (db >= 0 && db <= 90) tone.toneLevelDb = db;
  }
  add(tone);

  SoundDeviceInfo null;
  null.kind = SoundDeviceKind::Null;
  null.recording = false;
  null.description = "Null speaker";
  add(null);

  // Index 0, the silent microphone or the null speaker, stays the default unless a WAV file is
  // configured.
  int defaultRecording = 0, defaultPlayout = 0;
  if (!recordWav.empty()) {
    defaultRecording = addWavRecordingDevice(recordWav, "WAV file microphone", loop == "1" || lower(loop) == "true");
  }
  if (!playoutWav.empty()) defaultPlayout = addWavPlayoutDevice(playoutWav, "WAV file speaker");
  std::lock_guard<std::mutex> lock(mutex_);
  defaultRecording_ = defaultRecording;
  defaultPlayout_ = defaultPlayout;
}

int SoundDeviceTable::add(SoundDeviceInfo info) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto& list = info.recording ? recording_ : playout_;
  info.index = static_cast<int>(list.size());
  // Indexed by the value of SoundDeviceKind, so the names must keep the order of that enum.
  const char* kinds[] = {"silence", "tone", "wav-in", "null", "wav-out"};
  info.interfacePath = std::string("voice:") + kinds[static_cast<int>(info.kind)] + ':' + std::to_string(info.index);
  if (!info.file.empty()) info.interfacePath += ':' + info.file;
  info.guid = guidFor(info);
  Entry entry;
  entry.info = info;
  list.push_back(entry);
  return info.index;
}

int SoundDeviceTable::addWavRecordingDevice(const std::string& path, const std::string& description, bool loop) {
  SoundDeviceInfo info;
  info.kind = SoundDeviceKind::WavRecording;
  info.description = description;
  info.file = path;
  info.loop = loop;
  return add(info);
}

int SoundDeviceTable::addWavPlayoutDevice(const std::string& path, const std::string& description) {
  SoundDeviceInfo info;
  info.kind = SoundDeviceKind::WavPlayout;
  info.recording = false;
  info.description = description;
  info.file = path;
  return add(info);
}

int SoundDeviceTable::addToneRecordingDevice(int hz, double levelDb, const std::string& description) {
  SoundDeviceInfo info;
  info.kind = SoundDeviceKind::Tone;
  info.description = description;
  info.toneHz = hz;
  info.toneLevelDb = levelDb;
  return add(info);
}

int SoundDeviceTable::count(bool recording) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>((recording ? recording_ : playout_).size());
}

// The caller must hold mutex_ for as long as it uses the pointer, since add() can move the entries
// as the vector grows.
const SoundDeviceTable::Entry* SoundDeviceTable::find(bool recording, int index) const {
  const auto& list = recording ? recording_ : playout_;
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

bool SoundDeviceTable::device(bool recording, int index, SoundDeviceInfo& info) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Entry* entry = find(recording, index);
  if (entry == nullptr) return false;
  info = entry->info;
  return true;
}

int SoundDeviceTable::defaultIndex(bool recording) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return recording ? defaultRecording_ : defaultPlayout_;
}

// recording is set only on a match; with -1 it keeps the caller's value.
int SoundDeviceTable::findByGuid(const SoundDeviceGuid& guid, bool& recording) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Entry& e : recording_)
    if (e.info.guid == guid) return recording = true, e.info.index;
  for (const Entry& e : playout_)
    if (e.info.guid == guid) return recording = false, e.info.index;
  return -1;
}

void SoundDeviceTable::setBusy(bool recording, int index, bool busy) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto& list = recording ? recording_ : playout_;
  if (index >= 0 && index < static_cast<int>(list.size())) list[static_cast<std::size_t>(index)].busy = busy;
}

// Requires mutex_. The busy flag refuses everyone, the holder too, while a hold alone refuses only
// other owners.
bool SoundDeviceTable::availableLocked(const Entry& entry, const void* owner) const {
  if (entry.busy) return false;
  if (entry.holder != nullptr && entry.holder != owner) return false;
  switch (entry.info.kind) {
    case SoundDeviceKind::WavRecording: {
      std::FILE* f = std::fopen(entry.info.file.c_str(), "rb");
      if (f == nullptr) return false;
      std::fclose(f);
      return true;
    }
    case SoundDeviceKind::WavPlayout: {
      // Writable without creating anything: the file itself, or its folder.
      const std::string& file = entry.info.file;
      if (::access(file.c_str(), F_OK) == 0) return ::access(file.c_str(), W_OK) == 0;
      std::size_t slash = file.find_last_of('/');
      // "out.wav" is checked in ".", "/out.wav" in "/" and "/tmp/out.wav" in "/tmp".
      std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : file.substr(0, slash));
      return ::access(folder.c_str(), W_OK) == 0;
    }
    default:
      return true;
  }
}

bool SoundDeviceTable::available(bool recording, int index, const void* owner) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Entry* entry = find(recording, index);
  return entry != nullptr && availableLocked(*entry, owner);
}

// Checks and takes the device under one lock, so two owners cannot both get a WAV speaker; a yes
// from available() can be outdated by the time it is used. An owner may claim again what it holds,
// and a single release() then frees it.
bool SoundDeviceTable::claim(bool recording, int index, const void* owner) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Entry* entry = find(recording, index);
  if (entry == nullptr || !availableLocked(*entry, owner)) return false;
  // A WAV speaker has one writer; the other devices serve any number.
  if (entry->info.kind == SoundDeviceKind::WavPlayout) {
    auto& list = recording ? recording_ : playout_;
    list[static_cast<std::size_t>(index)].holder = owner;
  }
  return true;
}

void SoundDeviceTable::release(bool recording, int index, const void* owner) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto& list = recording ? recording_ : playout_;
  // Another owner's hold is left alone, so a late release cannot free a speaker that someone else
  // has since claimed.
  if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<std::size_t>(index)].holder == owner) {
    list[static_cast<std::size_t>(index)].holder = nullptr;
  }
}

}  // namespace voiceengine
