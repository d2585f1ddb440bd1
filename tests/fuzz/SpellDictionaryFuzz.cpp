// Arbitrary bytes as a spell-check dictionary the service offers for
// download: the affix file up to the first NUL byte, the word list after it.
// The download installs them as it installs fetched files (the first line
// of the word list must be a count), the dictionary is selected and words
// are checked and corrected with it, and it is removed again. Nothing may
// crash, hang or leak, and no file may land outside the dictionary folder.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "vrqdata/SpellCheckManager.h"
#include "Misc/StringUtils.h"

namespace {

struct Files {
  std::string affix;
  std::string words;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::wstring folder = VRQ::fromCurrentCodePage(fuzzFolder("spell_dictionary"));
  static Files files;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  files.affix = input.substr(0, split);
  files.words = split == std::string::npos ? std::string() : input.substr(split + 1);

  VRQ::Data::SpellCheckManager spelling;
  spelling.setDictionaryFolders({folder + L"/dictionaries"});
  spelling.setPersonalWordsFile(folder + L"/personal.txt");
  spelling.setServedFiles([](const std::wstring& url, std::string& bytes) {
    bytes = url.size() > 4 && url.compare(url.size() - 4, 4, L".aff") == 0 ? files.affix : files.words;
    return true;
  });
  if (spelling.downloadDictionary(L"fz_FZ", L"https://dictionaries.invalid/fz_FZ") &&
      spelling.selectDictionary(L"fz_FZ", true) == VRQ::Data::SpellCheckManager::Success) {
    const std::vector<std::wstring> words = {L"the", L"hello", L"w\u00f6rld", L"", L"a-b", L"123"};
    std::size_t valid = 0;
    for (bool ok : spelling.areWordsValid(words)) valid += ok ? 1 : 0;
    valid += spelling.getSuggestions(L"helo").size();
    if (valid == static_cast<std::size_t>(-1)) return 1;
  }
  spelling.removeDictionary(L"fz_FZ");
  return 0;
}
