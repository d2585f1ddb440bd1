#pragma once
// The tests' theme of the list pages: the default theme with the ring-tone
// and conference categories listed and their skins, as a theme offers
// them (the default theme does not).

#include <string>

#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"

namespace prefspagetest {

// Puts the tests' theme in front of the default one.
inline void useListTheme() {
  VRQ::Skin::SkinManager& skins = VRQ::Skin::SkinManager::instance();
  // The search folders are taken under the theme path: climb to the root.
  std::wstring up;
  for (wchar_t c : skins.getThemePath())
    if (c == L'/') up += L"../";
  const std::wstring folder = VRQ::fromUtf8(QUENBY_UIPREFERENCES_DATA "/listtheme");
  skins.setThemeSearchPaths({up + folder.substr(1), L"default"});
  // A window read from the default theme before is read again.
  skins.clearCache();
}

}  // namespace prefspagetest
