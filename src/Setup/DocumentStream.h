#pragma once
// The licence and readme pages' documents: a rich-text file streamed into
// a rich edit on every showing.

#include <windows.h>

#include <string>

namespace VRQ {
namespace Setup {

// Replaces the rich edit's content with the rich text of the file at
// `path`; false, the content kept, when the file cannot be opened.
bool streamDocument(HWND richEdit, const std::wstring& path);

}  // namespace Setup
}  // namespace VRQ
