// Installed fonts through fontconfig, rendered with FreeType.
#include "FontFace.h"

#include <kernel/codepage.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <map>
#include <memory>
#include <string>
#include <kernel/utf8.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define QUENBY_LEAK_CHECKED 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define QUENBY_LEAK_CHECKED 1
#endif
#ifdef QUENBY_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace gdi {

namespace {

// fontconfig reads its configuration files once, on the first call, and
// keeps what it built for the life of the process; while parsing them it
// also drops a few blocks of its own (a program that only calls FcInit
// shows the same ones). The leak checker passes over what that one call
// allocates, and over nothing else of fontconfig's: a pattern of ours left
// undestroyed is still reported.
bool fontconfigReady() {
  // A static initialiser runs once even when several threads arrive together, so the result of the
  // first FcInit, good or bad, stands for the whole process.
  static const bool ready = [] {
#ifdef QUENBY_LEAK_CHECKED
    __lsan_disable();
#endif
    const bool ok = FcInit() == FcTrue;
#ifdef QUENBY_LEAK_CHECKED
    // Must pair with the disable above around this one call, or later leaks on this thread would
    // go unreported too.
    __lsan_enable();
#endif
    return ok;
  }();
  return ready;
}

// FreeType and fontconfig calls all go through this lock.
std::mutex& engineMutex() {
  // Never deleted, so a face released while the process exits can still take the lock in its
  // destructor.
  static std::mutex* m = new std::mutex;
  return *m;
}

// Stays null when FreeType fails to start, which makeFreeTypeFace tests before using it. Call it
// with the engine's lock held.
FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  return lib;
}

// Good only for comparing with the ASCII names below: every character outside ASCII becomes '?'.
std::string lower(const wchar_t* face) {
  std::string out;
  for (; *face; ++face) out += static_cast<char>(std::towlower(*face) < 0x80 ? std::towlower(*face) : '?');
  return out;
}

// The faces the skins and the system name, on the families we install.
std::string familyFor(const LOGFONTW& font) {
  std::string name = lower(font.lfFaceName);
  static const char* const sans[] = {"",        "tahoma",         "verdana",       "arial",   "ms shell dlg",
                                     "ms shell dlg 2", "ms sans serif", "microsoft sans serif", "segoe ui",
                                     "system",  "helvetica",      "trebuchet ms",  "calibri", "lucida sans unicode"};
  static const char* const mono[] = {"courier new", "courier", "consolas", "lucida console", "terminal", "fixedsys"};
  static const char* const serif[] = {"times new roman", "times", "georgia", "cambria"};
  // Only this group looks at the pitch: a fixed-pitch request for one of these names gets the
  // monospaced family. A name in none of the lists goes to fontconfig as it was given, in UTF-8.
  for (const char* n : sans)
    if (name == n) return (font.lfPitchAndFamily & 3) == FIXED_PITCH ? "DejaVu Sans Mono" : "DejaVu Sans";
  for (const char* n : mono)
    if (name == n) return "DejaVu Sans Mono";
  for (const char* n : serif)
    if (name == n) return "DejaVu Serif";
  return win::toUtf8(font.lfFaceName, std::wcslen(font.lfFaceName));
}

// What fontconfig found for a logical font. The two flags say what the file lacks and FreeType
// must imitate: a bold weight or a slant.
struct Match {
  std::string file;
  int index = 0;
  bool emboldened = false;
  bool slanted = false;
};

bool matchFont(const LOGFONTW& font, Match& match) {
  if (!fontconfigReady()) return false;
  FcPattern* pattern = FcPatternCreate();
  std::string family = familyFor(font);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  int weight = font.lfWeight ? static_cast<int>(font.lfWeight) : FW_NORMAL;
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, font.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions have to come before FcFontMatch, which expects a pattern already filled in
  // by the configuration and the defaults.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!found) return false;
  FcChar8* file = nullptr;
  bool ok = FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file;
  if (ok) {
    // The string belongs to found, so it is copied before that pattern is destroyed below.
    match.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(found, FC_INDEX, 0, &match.index);
    int foundWeight = FC_WEIGHT_REGULAR, foundSlant = FC_SLANT_ROMAN;
    FcPatternGetInteger(found, FC_WEIGHT, 0, &foundWeight);
    FcPatternGetInteger(found, FC_SLANT, 0, &foundSlant);
    // Bold is imitated only when it was asked for and the file has none: a request for 700 that
    // finds a regular font is emboldened, while one for 500 never is.
    match.emboldened = weight >= FW_SEMIBOLD && foundWeight < FC_WEIGHT_DEMIBOLD;
    match.slanted = font.lfItalic && foundSlant == FC_SLANT_ROMAN;
  }
  FcPatternDestroy(found);
  return ok;
}

int roundToInt(double v) { return static_cast<int>(std::lround(v)); }

// A font file mapped once for every face made from it: each face FreeType
// opens by name maps the file again, and the pages they all read were then
// counted once for each mapping.
class FontFile {
 public:
  static std::shared_ptr<const FontFile> open(const std::string& path) {
    // Under the engine's lock.
    static auto* files = new std::map<std::string, std::weak_ptr<const FontFile>>;
    // The map holds weak references, so a file stays mapped only while some face uses it. An
    // expired or failed entry is simply opened again.
    if (std::shared_ptr<const FontFile> known = (*files)[path].lock()) return known;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* bytes = MAP_FAILED;
    // An empty file is left out because mmap refuses a length of 0.
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
      bytes = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (bytes == MAP_FAILED) return nullptr;
    // The descriptor is already closed; a mapping does not need it. The constructor is private,
    // which rules out make_shared here.
    std::shared_ptr<const FontFile> file(new FontFile(bytes, static_cast<size_t>(st.st_size)));
    (*files)[path] = file;
    return file;
  }
  ~FontFile() { ::munmap(bytes_, size_); }
  const FT_Byte* bytes() const { return static_cast<const FT_Byte*>(bytes_); }
  FT_Long size() const { return static_cast<FT_Long>(size_); }

 private:
  FontFile(void* bytes, size_t size) : bytes_(bytes), size_(size) {}
  void* bytes_;
  size_t size_;
};

class FreeTypeFace : public FontFace {
 public:
  // Turns the logical height and width into pixel sizes, then fills the metrics from the font's
  // tables. It calls FreeType without locking, so the maker must hold the engine's lock.
  FreeTypeFace(const LOGFONTW& font, const Match& match, FT_Face face, std::shared_ptr<const FontFile> file)
      : face_(face), file_(std::move(file)), match_(match) {
    antialias_ = font.lfQuality != NONANTIALIASED_QUALITY;
    double upem = face->units_per_EM ? face->units_per_EM : 2048;
    TT_OS2* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    double winAscent = os2 && os2->usWinAscent ? os2->usWinAscent : face->ascender;
    // Tests the ascent, not the descent, so that both values come from the same table. FreeType's
    // descender is negative below the baseline, hence the sign.
    double winDescent = os2 && os2->usWinAscent ? os2->usWinDescent : -face->descender;
    double scale;
    int ascent, descent;
    if (font.lfHeight > 0) {
      // A cell height: ascent and descent share exactly that many pixels.
      scale = font.lfHeight / (winAscent + winDescent);
      // Only the ascent is rounded and the descent takes the rest, so they always add up to the
      // height asked for. With height 20, ascent 1900 and descent 500 the scale is 1/120: 15.8
      // becomes 16, leaving 4.
      ascent = roundToInt(winAscent * scale);
      descent = font.lfHeight - ascent;
    } else {
      // A negative height is the em size, without internal leading, and 0 falls back to 12. So -16
      // on a 2048-unit em gives a scale of 1/128.
      int ppem = font.lfHeight < 0 ? -font.lfHeight : 12;
      scale = ppem / upem;
      ascent = roundToInt(winAscent * scale);
      descent = roundToInt(winDescent * scale);
    }
    int ppem = roundToInt(upem * scale);
    if (ppem < 1) ppem = 1;
    double avg = os2 && os2->xAvgCharWidth ? os2->xAvgCharWidth : upem / 2;
    int xppem = ppem;
    // lfWidth asks for an average character width, so the horizontal size is stretched by its
    // ratio to the natural one. At 16 pixels with a natural average of 8, a width of 4 gives 16 *
    // 4 / 8 = 8.
    if (font.lfWidth > 0) xppem = std::max(1, roundToInt(ppem * font.lfWidth / std::max(1.0, avg * scale)));
    FT_Set_Pixel_Sizes(face_, static_cast<FT_UInt>(xppem), static_cast<FT_UInt>(ppem));
    if (match.slanted) {
      FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
      // The transform stays set on the face, so each glyph loaded later comes out slanted without
      // more work in render().
      FT_Set_Transform(face_, &shear, nullptr);
    }
    double xscale = scale * xppem / ppem;

    setCommonMetrics(font);
    TEXTMETRICW& tm = metrics_;
    tm.tmAscent = ascent;
    tm.tmDescent = descent;
    tm.tmHeight = ascent + descent;
    tm.tmInternalLeading = tm.tmHeight - ppem > 0 ? tm.tmHeight - ppem : 0;
    double lineGap = face->height - (face->ascender - face->descender);
    double hheaHeight = face->ascender - face->descender + (lineGap > 0 ? lineGap : 0);
    // The leading is what the font's own line spacing has beyond the ascent and descent used
    // above; when those are already larger it is 0, never negative.
    tm.tmExternalLeading = std::max(0, roundToInt((hheaHeight - (winAscent + winDescent)) * scale));
    tm.tmAveCharWidth = std::max(1, roundToInt(avg * xscale));
    tm.tmMaxCharWidth = std::max(1, roundToInt(face->max_advance_width * xscale));
    tm.tmWeight = match.emboldened || (face->style_flags & FT_STYLE_FLAG_BOLD) ? FW_BOLD
                                                                              : (font.lfWeight ? font.lfWeight : FW_NORMAL);
    bool fixed = FT_IS_FIXED_WIDTH(face_);
    // TMPF_FIXED_PITCH means the opposite of its name: Windows sets it for fonts of variable
    // pitch.
    tm.tmPitchAndFamily = static_cast<BYTE>((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
                                            (fixed ? FF_MODERN : FF_SWISS));

    if (face->family_name) {
      for (const char* p = face->family_name; *p; ++p) faceName_ += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    }
    lineThickness_ = std::max(1, roundToInt(face->underline_thickness * scale));
    // FreeType gives the position as negative below the baseline while this class counts down as
    // positive, so the sign is turned. At least 1 keeps the line off the baseline itself.
    underlineOffset_ = std::max(1, roundToInt(-face->underline_position * scale));
    strikeoutOffset_ = -std::max(1, roundToInt((os2 && os2->yStrikeoutPosition ? os2->yStrikeoutPosition : upem * 0.26) * scale));
  }

  ~FreeTypeFace() override {
    // The face is closed in the body, before the members go, so file_ still holds the mapping
    // FreeType reads from.
    std::lock_guard<std::mutex> lock(engineMutex());
    FT_Done_Face(face_);
  }

 protected:
  void render(char32_t c, Glyph& g) override {
    // glyph() already holds the face's own mutex here, so the order is face first, engine second.
    // Code that holds the engine's lock must not ask for a glyph.
    std::lock_guard<std::mutex> lock(engineMutex());
    FT_Int32 flags = antialias_ ? FT_LOAD_TARGET_NORMAL : (FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME);
    // On failure g keeps its defaults: no advance and no bitmap.
    if (FT_Load_Char(face_, c, FT_LOAD_DEFAULT | flags) != 0) return;
    FT_GlyphSlot slot = face_->glyph;
    // Comes before the advance is read, because emboldening widens it as well as the outline.
    if (match_.emboldened) FT_GlyphSlot_Embolden(slot);
    // Advances are in 64ths of a pixel, and adding 32 rounds to the nearest: 650 gives 10 and 672,
    // exactly 10.5, gives 11.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    // If only the rendering fails, the advance is already set, so the text after it still lands in
    // the right place.
    if (FT_Render_Glyph(slot, antialias_ ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    // The slot's bitmap is overwritten by the next glyph loaded on this face, so its pixels are
    // copied out under the lock.
    g.coverage.assign(static_cast<size_t>(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
      // Rows are stepped by pitch, not by width, since they can be padded.
      const unsigned char* row = bm.buffer + y * bm.pitch;
      for (int x = 0; x < g.width; ++x) {
        // Mono bitmaps hold eight pixels a byte, the leftmost in the highest bit: x = 10 is in
        // byte 1, shifted down by 5. They become 0 or 255, so drawing handles both kinds alike.
        std::uint8_t v = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (((row[x >> 3] >> (7 - (x & 7))) & 1) ? 255 : 0)
                                                              : row[x];
        g.coverage[static_cast<size_t>(y) * g.width + x] = v;
      }
    }
  }

 private:
  FT_Face face_;
  // What the face reads from: it outlives the face.
  std::shared_ptr<const FontFile> file_;
  Match match_;
  bool antialias_ = true;
};

}  // namespace

std::shared_ptr<FontFace> makeFreeTypeFace(const LOGFONTW& font) {
  std::unique_lock<std::mutex> lock(engineMutex());
  Match match;
  FT_Face face = nullptr;
  std::shared_ptr<const FontFile> file;
  // The tests run in order and stop at the first failure: library, match, file, then face.
  // FreeType reads from the mapping without copying it, so file must be handed on to the new face.
  if (!library() || !matchFont(font, match) || !(file = FontFile::open(match.file)) ||
      FT_New_Memory_Face(library(), file->bytes(), file->size(), match.index, &face) != 0) {
    // Released while the engine's lock is still held; the test face is then made without it.
    file.reset();
    lock.unlock();
    // No usable installed font: text still measures and draws, as blocks.
    return makeTestFace(font);
  }
  // The lock is still held here, which covers the FreeType calls in the constructor. The new
  // object takes over face and closes it in its destructor.
  return std::make_shared<FreeTypeFace>(font, match, face, std::move(file));
}

}  // namespace gdi
