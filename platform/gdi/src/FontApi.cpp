// Font objects and their realisation.
#include <gdi/TestFont.h>
#include <gdi/VisualStyle.h>
#include <gdi/text.h>
#include <kernel/errors.h>

#include "FontFace.h"
#include "FontObject.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <map>
#include <string>

namespace gdi {

namespace {

// A program started with QUENBY_TEST_FONT=1 draws with the test font from
// the start, so that a test in another process can compare its pixels.
bool testFontFromEnvironment() {
  const char* value = std::getenv("QUENBY_TEST_FONT");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

std::atomic<bool> g_testEverywhere{testFontFromEnvironment()};
std::atomic<unsigned> g_generation{1};

bool isTestFace(const wchar_t* face) {
  const wchar_t* expected = kTestFontFace;
  for (; *face && *expected; ++face, ++expected) {
    if (std::towlower(*face) != std::towlower(*expected)) return false;
  }
  return *face == 0 && *expected == 0;
}

// Equal logical fonts share one realised face.
std::string keyOf(const LOGFONTW& font) {
  LOGFONTW copy = font;
  size_t length = wcsnlen(copy.lfFaceName, LF_FACESIZE);
  for (size_t i = 0; i < LF_FACESIZE; ++i) {
    copy.lfFaceName[i] = i < length ? static_cast<wchar_t>(std::towlower(copy.lfFaceName[i])) : 0;
  }
  return std::string(reinterpret_cast<const char*>(&copy), sizeof copy);
}

}  // namespace

void setTestFontEverywhere(bool on) {
  g_testEverywhere = on;
  ++g_generation;
}

bool testFontEverywhere() { return g_testEverywhere; }

unsigned fontGeneration() { return g_generation; }

void bumpFontGeneration() { ++g_generation; }

const Glyph& FontFace::glyph(char32_t c) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = glyphs_.find(c);
  if (it != glyphs_.end()) return it->second;
  Glyph& g = glyphs_[c];
  render(c, g);
  return g;
}

void FontFace::setCommonMetrics(const LOGFONTW& font) {
  TEXTMETRICW& tm = metrics_;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFFFC;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = font.lfItalic ? 1 : 0;
  tm.tmUnderlined = font.lfUnderline ? 1 : 0;
  tm.tmStruckOut = font.lfStrikeOut ? 1 : 0;
  tm.tmCharSet = font.lfCharSet;
}

std::shared_ptr<FontFace> realizeFont(const LOGFONTW& font) {
  LOGFONTW lf = font;
  lf.lfFaceName[LF_FACESIZE - 1] = 0;
  bool test = g_testEverywhere || isTestFace(lf.lfFaceName);
  static std::mutex* mutex = new std::mutex;
  static auto* cache = new std::map<std::string, std::shared_ptr<FontFace>>;
  std::string key = (test ? "T" : "F") + keyOf(lf);
  {
    std::lock_guard<std::mutex> lock(*mutex);
    auto it = cache->find(key);
    if (it != cache->end()) return it->second;
  }
  std::shared_ptr<FontFace> face = test ? makeTestFace(lf) : makeFreeTypeFace(lf);
  std::lock_guard<std::mutex> lock(*mutex);
  return cache->emplace(key, face).first->second;
}

LOGFONTW FontObject::effective() const {
  return stockBody && flatLook() ? visualStyle().bodyFont : logFont;
}

std::shared_ptr<FontFace> FontObject::face() const {
  std::lock_guard<std::mutex> lock(mutex_);
  unsigned generation = fontGeneration();
  if (!face_ || generation_ != generation) {
    face_ = realizeFont(effective());
    generation_ = generation;
  }
  return face_;
}

}  // namespace gdi

using namespace gdi;

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (!font) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return toHandle<HFONT>(ObjectTable::add(std::make_shared<FontObject>(*font)));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR face) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  if (face) std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}
