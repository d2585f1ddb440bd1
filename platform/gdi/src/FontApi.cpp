// Font objects and their realisation.
#include <gdi/FontCache.h>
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
#include <string>
#include <unordered_map>
#include <vector>

namespace gdi {

namespace {

// A program started with QUENBY_TEST_FONT=1 draws with the test font from
// the start, so that a test in another process can compare its pixels.
bool testFontFromEnvironment() {
  const char* value = std::getenv("QUENBY_TEST_FONT");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

std::atomic<bool> g_testEverywhere{testFontFromEnvironment()};
// Starts at 1 while a new FontObject holds 0, so a font that has never been realised cannot pass
// for current.
std::atomic<unsigned> g_generation{1};

// Compares without regard to case, and both names must end together: a name that is only the
// beginning of the test font's does not match.
bool isTestFace(const wchar_t* face) {
  const wchar_t* expected = kTestFontFace;
  for (; *face && *expected; ++face, ++expected) {
    if (std::towlower(*face) != std::towlower(*expected)) return false;
  }
  return *face == 0 && *expected == 0;
}

// Equal logical fonts share one realised face.
std::string keyOf(const LOGFONTW& font) {
  // The key is the raw bytes of the record, so the name is lowercased and everything after its end
  // is zeroed. Otherwise "Arial" and "ARIAL", or leftovers behind the terminator, would each get a
  // face of their own.
  LOGFONTW copy = font;
  size_t length = wcsnlen(copy.lfFaceName, LF_FACESIZE);
  for (size_t i = 0; i < LF_FACESIZE; ++i) {
    copy.lfFaceName[i] = i < length ? static_cast<wchar_t>(std::towlower(copy.lfFaceName[i])) : 0;
  }
  return std::string(reinterpret_cast<const char*>(&copy), sizeof copy);
}

// Counts uses rather than time: each touch takes the next number, so a smaller number means used
// longer ago.
std::atomic<std::uint64_t> g_useClock{0};

// Realised faces by their key. A face is let go only while the cache holds
// its last reference: a DC drawing with it, or a drawing under way, keeps it.
class FaceCache {
 public:
  std::shared_ptr<FontFace> find(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = faces_.find(key);
    if (it == faces_.end()) return nullptr;
    it->second->touch();
    return it->second;
  }

  std::shared_ptr<FontFace> add(const std::string& key, std::shared_ptr<FontFace> face) {
    std::vector<std::shared_ptr<FontFace>> gone;  // freed outside the lock: a face's end takes the engine's
    // Must stay declared after gone: locals are destroyed in reverse order, so the mutex is
    // released before the dropped faces are.
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = faces_.find(key);
    if (it != faces_.end()) {
      // The face already in the cache wins and the newcomer is dropped, so that all fonts with
      // this key share one set of glyphs.
      gone.push_back(std::move(face));  // another thread realised it first
    } else {
      ++realized_;
      it = faces_.emplace(key, std::move(face)).first;
    }
    std::shared_ptr<FontFace> result = it->second;
    result->touch();
    trim(result.get(), gone);
    return result;
  }

  FontCacheLimits limits() {
    std::lock_guard<std::mutex> lock(mutex_);
    return limits_;
  }
  void setLimits(const FontCacheLimits& limits) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Nothing is dropped here; lower limits take effect when the next face is added and trim()
    // runs.
    limits_ = limits;
  }
  FontCacheUsage usage() {
    std::lock_guard<std::mutex> lock(mutex_);
    FontCacheUsage usage;
    usage.faces = faces_.size();
    for (const auto& entry : faces_) usage.glyphBytes += entry.second->glyphBytes();
    usage.realized = realized_;
    return usage;
  }

 private:
  // Lets the least recently used faces go, oldest first, until the cache is
  // within its limits or holds only faces in use. Glyphs grow after a face is
  // realised, so the bytes are counted here, when a face comes in.
  void trim(const FontFace* keep, std::vector<std::shared_ptr<FontFace>>& gone) {
    std::size_t bytes = 0;
    for (const auto& entry : faces_) bytes += entry.second->glyphBytes();
    while (faces_.size() > limits_.faces || bytes > limits_.glyphBytes) {
      auto oldest = faces_.end();
      for (auto it = faces_.begin(); it != faces_.end(); ++it) {
        // A count above 1 means someone besides the cache holds the face. Dropping it would free
        // no memory, and a later request would realise a second copy.
        if (it->second.get() == keep || it->second.use_count() > 1) continue;
        if (oldest == faces_.end() || it->second->lastUse() < oldest->second->lastUse()) oldest = it;
      }
      // All that remain are in use, so the cache stays over its limits until a later add finds one
      // free.
      if (oldest == faces_.end()) return;
      bytes -= oldest->second->glyphBytes();
      // The face is moved out before its entry is erased, so erasing does not destroy it while the
      // cache is locked.
      gone.push_back(std::move(oldest->second));
      faces_.erase(oldest);
    }
  }

  std::mutex mutex_;
  std::unordered_map<std::string, std::shared_ptr<FontFace>> faces_;
  FontCacheLimits limits_;
  unsigned long realized_ = 0;
};

FaceCache& faceCache() {
  static auto* cache = new FaceCache;  // fonts are drawn until the very end
  return *cache;
}

}  // namespace

FontCacheLimits fontCacheLimits() { return faceCache().limits(); }
void setFontCacheLimits(const FontCacheLimits& limits) { faceCache().setLimits(limits); }
FontCacheUsage fontCacheUsage() { return faceCache().usage(); }

void FontFace::touch() { lastUse_.store(++g_useClock, std::memory_order_relaxed); }

void setTestFontEverywhere(bool on) {
  // The switch is set before the number is raised, so a font that sees the new generation also
  // sees the new switch.
  g_testEverywhere = on;
  ++g_generation;
}

bool testFontEverywhere() { return g_testEverywhere; }

unsigned fontGeneration() { return g_generation; }

void bumpFontGeneration() { ++g_generation; }

// The reference stays valid after the lock is gone: an unordered_map does not move its elements
// when it grows, and glyphs are never removed while the face lives.
const Glyph& FontFace::glyph(char32_t c) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = glyphs_.find(c);
  if (it != glyphs_.end()) return it->second;
  Glyph& g = glyphs_[c];
  // The glyph is kept whatever render() made of it, so a character that failed to render stays
  // blank and is not tried again.
  render(c, g);
  glyphBytes_ += sizeof(Glyph) + sizeof(void*) * 2 + g.coverage.capacity();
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
  // A caller's name may fill the whole array, and the code below reads it up to a terminator.
  lf.lfFaceName[LF_FACESIZE - 1] = 0;
  bool test = g_testEverywhere || isTestFace(lf.lfFaceName);
  // The prefix keeps test and real faces apart for the same record, so flipping the switch never
  // returns a face of the other kind.
  std::string key = (test ? "T" : "F") + keyOf(lf);
  if (std::shared_ptr<FontFace> face = faceCache().find(key)) return face;
  // The face is made without the cache's lock, so a slow font does not hold up other threads. Two
  // of them may make the same one; add() settles which is kept.
  return faceCache().add(key, test ? makeTestFace(lf) : makeFreeTypeFace(lf));
}

LOGFONTW FontObject::effective() const {
  return stockBody && flatLook() ? visualStyle().bodyFont : logFont;
}

std::shared_ptr<FontFace> FontObject::face() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Read before realising: if the generation changes meanwhile, the old number is stored and the
  // next call realises again.
  unsigned generation = fontGeneration();
  std::shared_ptr<FontFace> face = generation_ == generation ? face_.lock() : nullptr;
  if (face) {
    face->touch();
    return face;
  }
  face = realizeFont(effective());
  // Only a weak reference is kept, so the face lives on through the cache and the pointer returned
  // here.
  face_ = face;
  generation_ = generation;
  return face;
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
  // Copies at most LF_FACESIZE - 1 characters; the terminator comes from lf having been zeroed. A
  // null face leaves the name empty.
  if (face) std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}
