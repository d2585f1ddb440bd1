#include <mfc/DialogTemplate.h>

#include <map>
#include <memory>
#include <mutex>

namespace mfc {

namespace {

std::mutex& registryLock() {
  static auto* m = new std::mutex;
  return *m;
}

std::map<UINT, std::vector<WORD>>& registry() {
  static auto* r = new std::map<UINT, std::vector<WORD>>;
  return *r;
}

// The predefined control classes a template may name by number.
const wchar_t* predefinedClass(WORD atom) {
  switch (atom) {
    case 0x0080: return L"Button";
    case 0x0081: return L"Edit";
    case 0x0082: return L"Static";
    case 0x0083: return L"ListBox";
    case 0x0084: return L"ScrollBar";
    case 0x0085: return L"ComboBox";
    default: return L"";
  }
}

class Reader {
 public:
  explicit Reader(const WORD* p) : p_(p) {}
  WORD word() { return *p_++; }
  DWORD dword() {
    DWORD low = word();
    DWORD high = word();
    return low | (high << 16);
  }
  short shortValue() { return static_cast<short>(word()); }
  std::wstring string() {
    std::wstring text;
    for (WORD w; (w = word()) != 0;) {
      if (w >= 0xD800 && w < 0xDC00 && *p_ >= 0xDC00 && *p_ < 0xE000) {
        const WORD low = word();
        text.push_back(static_cast<wchar_t>(0x10000 + ((w - 0xD800) << 10) + (low - 0xDC00)));
      } else {
        text.push_back(static_cast<wchar_t>(w));
      }
    }
    return text;
  }
  // A string, or 0xFFFF and a number (returned through `ordinal`).
  std::wstring stringOrOrdinal(WORD* ordinal) {
    if (*p_ == 0xFFFF) {
      ++p_;
      *ordinal = word();
      return std::wstring();
    }
    *ordinal = 0;
    return string();
  }
  void alignToDword(const WORD* start) {
    if ((p_ - start) % 2) ++p_;
  }

 private:
  const WORD* p_;
};

}  // namespace

DialogTemplate::DialogTemplate(DWORD style, short x, short y, short cx, short cy, const std::wstring& caption,
                               DWORD exStyle, const std::wstring& fontFace, WORD pointSize,
                               const std::wstring& className) {
  if (!fontFace.empty()) style |= DS_SETFONT;
  putDword(style);
  putDword(exStyle);
  words_.push_back(0);  // control count, kept up to date by add
  for (short v : {x, y, cx, cy}) words_.push_back(static_cast<WORD>(v));
  words_.push_back(0);  // no menu
  if (className.empty()) {
    words_.push_back(0);  // the dialog class
  } else {
    putString(className);
  }
  putString(caption);
  if (style & DS_SETFONT) {
    words_.push_back(pointSize);
    putString(fontFace);
  }
}

DialogTemplate& DialogTemplate::add(const std::wstring& className, const std::wstring& text, WORD id, DWORD style,
                                    short x, short y, short cx, short cy, DWORD exStyle) {
  alignToDword();
  putDword(style);
  putDword(exStyle);
  for (short v : {x, y, cx, cy}) words_.push_back(static_cast<WORD>(v));
  words_.push_back(id);
  putString(className);
  putString(text);
  words_.push_back(0);  // no creation data
  ++words_[4];
  return *this;
}

void DialogTemplate::putDword(DWORD value) {
  words_.push_back(static_cast<WORD>(value & 0xFFFF));
  words_.push_back(static_cast<WORD>(value >> 16));
}

void DialogTemplate::putString(const std::wstring& text) {
  for (wchar_t c : text) {
    const auto code = static_cast<unsigned long>(c);
    if (code > 0xFFFF) {
      const unsigned long v = code - 0x10000;
      words_.push_back(static_cast<WORD>(0xD800 + (v >> 10)));
      words_.push_back(static_cast<WORD>(0xDC00 + (v & 0x3FF)));
    } else {
      words_.push_back(static_cast<WORD>(code));
    }
  }
  words_.push_back(0);
}

void DialogTemplate::alignToDword() {
  if (words_.size() % 2) words_.push_back(0);
}

void DialogTemplate::registerAs(UINT id) const {
  std::lock_guard<std::mutex> lock(registryLock());
  registry()[id] = words_;
}

const DLGTEMPLATE* DialogTemplate::find(UINT id) {
  std::lock_guard<std::mutex> lock(registryLock());
  auto it = registry().find(id);
  return it == registry().end() ? nullptr : reinterpret_cast<const DLGTEMPLATE*>(it->second.data());
}

bool readDialogTemplate(const DLGTEMPLATE* dialogTemplate, DialogTemplateContents& contents) {
  if (!dialogTemplate) return false;
  const WORD* start = reinterpret_cast<const WORD*>(dialogTemplate);
  // The extended form starts with version 1 and 0xFFFF.
  if (start[0] == 1 && start[1] == 0xFFFF) return false;
  Reader r(start);
  contents = DialogTemplateContents();
  contents.style = r.dword();
  contents.exStyle = r.dword();
  const WORD count = r.word();
  contents.x = r.shortValue();
  contents.y = r.shortValue();
  contents.cx = r.shortValue();
  contents.cy = r.shortValue();
  WORD ordinal = 0;
  r.stringOrOrdinal(&ordinal);  // menus are not taken from templates
  contents.className = r.stringOrOrdinal(&ordinal);
  contents.caption = r.string();
  if (contents.style & DS_SETFONT) {
    contents.pointSize = r.word();
    contents.fontFace = r.string();
  }
  for (WORD i = 0; i < count; ++i) {
    r.alignToDword(start);
    DialogTemplateItem item;
    item.style = r.dword();
    item.exStyle = r.dword();
    item.x = r.shortValue();
    item.y = r.shortValue();
    item.cx = r.shortValue();
    item.cy = r.shortValue();
    item.id = r.word();
    item.className = r.stringOrOrdinal(&ordinal);
    if (ordinal) item.className = predefinedClass(ordinal);
    item.text = r.stringOrOrdinal(&ordinal);
    const WORD extra = r.word();
    for (WORD skip = 0; skip < (extra + 1) / 2; ++skip) r.word();
    contents.items.push_back(std::move(item));
  }
  return true;
}

}  // namespace mfc
