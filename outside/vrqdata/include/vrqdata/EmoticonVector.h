#pragma once
// The emoticons of the conversation windows, in the order of the emoticon
// pop-up: each with the code the user types (its first text), the id the
// pop-up's links carry ("IMEmoticon7"), its picture in the theme's
// "img/chatIM" folder (drawn by tools/emoticon_images.py) and the text key
// of its tooltip. They come from the table "emoticons.txt" of the standard
// theme's "default" folder: UTF-8, one emoticon a line, "id<TAB>code<TAB>picture<TAB>tooltip key"; blank lines and
// lines starting with "#" are skipped.

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace VRQ {
namespace Data {

class EmoticonVector {
 public:
  struct Emoticon {
    std::wstring text;  // the code as typed, such as ":-)"
    std::wstring id;
    std::wstring picture;
    std::wstring tooltipKey;
  };

  static EmoticonVector& instance();

  // Reads the table of the standard theme.
  bool populate();
  // Reads `file` in place of the list; false (and the list empty) when it
  // cannot be read. Lines that are not four texts, or that repeat an id or a
  // code, are skipped and logged.
  bool populate(const std::wstring& file);

  std::size_t size() const;
  // A copy of the emoticon at `index` in order; empty past the end.
  Emoticon at(std::size_t index) const;
  // The emoticon of that id, or null. The pointer stays valid until the
  // next populate.
  const Emoticon* findByStringId(const std::wstring& id) const;

 private:
  mutable std::mutex mutex_;
  std::vector<Emoticon> emoticons_;
};

}  // namespace Data
}  // namespace VRQ
