// The HTML fragment a typed message becomes.

#include <sstream>

#include "Controller/IM/InstantMessageController.h"
#include "Misc/DbgMsg.h"
#include "vrqdata/EmoticonVector.h"
#include "vrqmisc/TextWrap.h"

namespace VRQ {
namespace Controller {

namespace {
FontStyle styleBit(const std::wstring& name) {
  if (name == L"B") return 1;
  if (name == L"I") return 2;
  if (name == L"U") return 4;
  return 0;
}

void appendHex(std::wostringstream& out, int component) {
  if (component <= 15) out << L'0';
  out << std::hex << component;
}
}  // namespace

std::wstring InstantMessageController::openTag(const std::wstring& name, const std::wstring& attributes) {
  std::wstring tag = L"<" + name;
  if (!attributes.empty()) tag += L" " + attributes;
  tag += L">";
  openTags_.push_back(name);
  fontStyle_ |= styleBit(name);
  return tag;
}

std::wstring InstantMessageController::closeTag(const std::wstring& name) {
  std::wstring closing;
  while (!openTags_.empty()) {
    const std::wstring innermost = openTags_.back();
    fontStyle_ &= ~styleBit(innermost);
    closing += L"</" + innermost + L">";
    openTags_.pop_back();
    if (innermost == name) break;
  }
  return closing;
}

std::wstring InstantMessageController::buildColorString(int red, int green, int blue) {
  std::wostringstream out;
  appendHex(out, red);
  appendHex(out, green);
  appendHex(out, blue);
  return out.str();
}

void InstantMessageController::parseCRLFs(std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    if (c == L'\r' || c == L'\n')
      out += L"<BR>";
    else
      out += c;
  }
  text.swap(out);
}

void InstantMessageController::addTextToMessage(const std::wstring& text, FontStyle style, int red, int green,
                                                int blue, bool ownColor) {
  std::wostringstream piece;
  static const struct {
    FontStyle bit;
    const wchar_t* tag;
  } kDropOrder[] = {{4, L"U"}, {2, L"I"}, {1, L"B"}}, kOpenOrder[] = {{1, L"B"}, {2, L"I"}, {4, L"U"}};
  for (const auto& s : kDropOrder)
    if ((fontStyle_ & s.bit) != 0 && (style & s.bit) == 0) piece << closeTag(s.tag);

  const bool sameColor = red == fontColor_[0] && green == fontColor_[1] && blue == fontColor_[2];
  auto storeColor = [&] {
    fontColor_[0] = red;
    fontColor_[1] = green;
    fontColor_[2] = blue;
  };
  auto fontTag = [&] { return openTag(L"FONT", L"COLOR=#" + buildColorString(red, green, blue)); };
  if (!colorTagOpen_ && !ownColor) {
    // the default colour goes on
  } else if (sameColor && messageEmpty_) {
    if (ownColor) piece << fontTag();
    storeColor();
  } else if (sameColor) {
    if (colorTagOpen_ && !ownColor) {
      piece << closeTag(L"FONT");
      storeColor();
    }
  } else {
    if (!messageEmpty_) piece << closeTag(L"FONT");
    if (ownColor) piece << fontTag();
    storeColor();
  }
  colorTagOpen_ = ownColor;

  for (const auto& s : kOpenOrder)
    if ((style & s.bit) != 0 && (fontStyle_ & s.bit) == 0) piece << openTag(s.tag, std::wstring());

  std::wstring escaped = VRQ::escapeHtml(text);
  parseCRLFs(escaped);
  piece << escaped;
  message_ += piece.str();
  plainMessage_ += text;
  messageEmpty_ = false;
}

long InstantMessageController::normalizeEmoticonCodes(std::wstring& fragment) {
  const VRQ::Data::EmoticonVector& emoticons = VRQ::Data::EmoticonVector::instance();
  for (std::size_t i = 0; i < emoticons.size(); ++i) {
    if (normalizeEmoticonCode(fragment, VRQ::escapeHtml(emoticons.at(i).text)) != 0) {
      VRQ_TRACE_ERROR("Warning: normalizeEmoticonCodes failed.");
      return kFail;
    }
  }
  return 0;
}

// Moves the markup found inside an occurrence of `code` to just behind it, so
// that a code the formatting split apart reads whole again.
long InstantMessageController::normalizeEmoticonCode(std::wstring& fragment, const std::wstring& code) {
  if (code.empty()) return 0;
  bool inTag = false;
  bool matching = false;
  std::size_t d = 0;
  std::wstring held;
  std::wstring result;
  result.reserve(fragment.size());
  for (wchar_t ch : fragment) {
    bool checkWhole = false;
    bool toStep5 = false;
    if (ch == L'<') inTag = true;
    if (ch == L'>' ) {
      if (!inTag) return kFail;
      inTag = false;
      if (matching) {
        held += ch;
        continue;
      }
    }
    if (ch == code[0] && !inTag) {
      matching = true;
      d = 1;
      held += ch;
      checkWhole = true;
    } else if (d < code.size() && ch == code[d]) {
      if (!inTag) {
        matching = true;
        ++d;
        held += ch;
        checkWhole = true;
      } else {
        toStep5 = true;
      }
    } else {
      if (!inTag) {
        matching = false;
        d = 0;
      }
      toStep5 = true;
    }
    if (toStep5) {
      if (inTag && matching) {
        held += ch;
      } else {
        result += held;
        held.clear();
        result += ch;
      }
    }
    if (checkWhole && d == code.size()) {
      std::wstring tags;
      bool inHeldTag = false;
      for (wchar_t h : held) {
        if (h == L'<') inHeldTag = true;
        if (inHeldTag)
          tags += h;
        else if (h == L'>')
          return kFail;
        else
          result += h;
        if (h == L'>') inHeldTag = false;
      }
      result += tags;
      held.clear();
      d = 0;
      inTag = false;
    }
  }
  result += held;
  fragment.swap(result);
  return 0;
}

}  // namespace Controller
}  // namespace VRQ
