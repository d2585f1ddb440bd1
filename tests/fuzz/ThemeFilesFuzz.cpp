// Arbitrary bytes as the theme configuration files (.tcf) of a skin-files
// folder: split at each NUL byte into up to three files, read into a
// catalogue, and every theme it took looked at as the skin manager and the
// preferences do (styles in and out of range, languages, sound files with
// the theme's folder), then written back and read again. Nothing may crash,
// hang or leak.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzFolder.h"
#include "Misc/StringUtils.h"
#include "Skin/TcfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using VRQ::Skin::ThemeInfo;
  static const std::string folder = fuzzFolder("theme_files");
  static const char* const kFiles[] = {"/a.tcf", "/b.tcf", "/c.tcf"};
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string::size_type start = 0;
  for (const char* name : kFiles) {
    const std::string path = folder + name;
    if (start > input.size()) {
      std::remove(path.c_str());
      continue;
    }
    std::string::size_type end = input.find('\0', start);
    if (end == std::string::npos) end = input.size();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(input.data() + start, 1, end - start, file);
    std::fclose(file);
    start = end + 1;
  }
  VRQ::Skin::TcfReader reader;
  reader.populateThemes(VRQ::fromUtf8(folder));
  std::size_t characters = 0;
  for (const std::wstring& title : reader.getAllThemes()) {
    ThemeInfo theme = reader.getThemeInfo(title);
    for (int position = -1; position <= theme.getStyleCount(); ++position)
      characters += theme.getStyleTitle(position).size();
    characters += theme.getStyleString().size() + theme.getLanguageString().size() + theme.getPath().size();
    for (const std::wstring& sound :
         {theme.getRingInSoundPath(true), theme.getCallPickupSoundPath(true), theme.getRingBackSoundPath(true),
          theme.getBusyToneSoundPath(true), theme.getCallDoneSoundPath(true), theme.getIncomingIMSoundPath(true),
          theme.getStartupSoundPath(true), theme.getCWToneSoundPath(true), theme.getIncomingSharingSoundPath(true),
          theme.getXferReceivedSoundPath(true)})
      characters += sound.size();
    theme.serialize();
  }
  // What was written back is read as the next start reads it.
  reader.populateThemes(VRQ::fromUtf8(folder));
  characters += reader.getAllThemes().size();
  return characters == static_cast<std::size_t>(-1) ? 1 : 0;
}
