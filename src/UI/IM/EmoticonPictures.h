#pragma once
// The emoticon codes of a conversation line shown as their pictures: each
// code in the text of an HTML fragment (never inside a tag or a character
// reference) becomes an image of the theme's emoticon folder with the code
// as its alternative text, so copying the line gives the code back.

#include <string>

namespace VRQ {
namespace UI {

std::wstring withEmoticonPictures(const std::wstring& html);

}  // namespace UI
}  // namespace VRQ
