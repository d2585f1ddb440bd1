/*
 * Copies the fragment once from left to right, putting an img element in place of each emoticon
 * code found outside tags and character references.
 */
#include "UI/IM/EmoticonPictures.h"

#include <vector>

#include "vrqdata/EmoticonVector.h"
#include "vrqmisc/TextWrap.h"

namespace VRQ {
namespace UI {

std::wstring withEmoticonPictures(const std::wstring& html) {
  const VRQ::Data::EmoticonVector& emoticons = VRQ::Data::EmoticonVector::instance();
  struct Code {
    std::wstring escaped;
    std::wstring picture;
  };
  std::vector<Code> codes;
  for (std::size_t i = 0; i < emoticons.size(); ++i) {
    const VRQ::Data::EmoticonVector::Emoticon e = emoticons.at(i);
    // An empty code would match at every position without moving on, and the loop below would
    // never end.
    if (!e.text.empty()) codes.push_back({escapeHtml(e.text), e.picture});
  }
  if (codes.empty()) return html;
  std::wstring out;
  out.reserve(html.size());
  bool inTag = false;
  bool inReference = false;
  for (std::size_t i = 0; i < html.size();) {
    const wchar_t c = html[i];
    // Codes are tried before the character is classified, so one whose escaped form starts with an
    // ampersand can still match. The longest match wins: with :) and :)) both known, :)) becomes
    // one picture.
    if (!inTag && !inReference) {
      const Code* found = nullptr;
      for (const Code& code : codes)
        if (html.compare(i, code.escaped.size(), code.escaped) == 0 &&
            (found == nullptr || code.escaped.size() > found->escaped.size()))
          found = &code;
      if (found != nullptr) {
        out += L"<img src=\"" + found->picture + L"\" alt=\"" + found->escaped + L"\">";
        i += found->escaped.size();
        continue;
      }
    }
    if (inTag) {
      inTag = c != L'>';
    } else if (inReference) {
      inReference = c != L';';
    } else if (c == L'<') {
      inTag = true;
    } else if (c == L'&') {
      inReference = true;
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace UI
}  // namespace VRQ
