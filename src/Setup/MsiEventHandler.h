#pragma once
// The installer's external interface handler and its three parsers: each
// message reaches the invoking page as plain values and the page's answer
// goes back to the installer. A text whose field or piece is missing past a
// failed check is answered 0 (not handled) and the page is not called.

#include <string>

namespace VRQ {
namespace Setup {

class PropertyPage;

int onProgress(PropertyPage* page, const std::wstring& message);
int onCommonData(PropertyPage* page, const std::wstring& message);
int onActionStart(PropertyPage* page, int flags, const std::wstring& message);

}  // namespace Setup
}  // namespace VRQ
