// The installer's command-line properties and the conditions of components
// and sequence actions: comparisons of properties with texts and numbers,
// NOT, AND and OR (AND binding tighter), and parentheses.

#include <cwchar>
#include <cwctype>

#include "Conditions.h"

namespace msi {

// Reads A=1 B="x ""y""" as A with 1 and B with x "y". Pairs read before an error stay in the map,
// so a caller must not rely on it after false.
bool parseCommandLine(const std::wstring& text, std::map<std::wstring, std::wstring>& properties) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    while (i < n && std::iswspace(text[i])) ++i;
    if (i == n) break;
    const std::size_t nameStart = i;
    while (i < n && text[i] != L'=' && !std::iswspace(text[i])) ++i;
    // The equals sign must follow the name directly: a lone word, "A =1" and "=1" all fail.
    if (i == n || text[i] != L'=' || i == nameStart) return false;
    std::wstring name = text.substr(nameStart, i - nameStart);
    ++i;
    std::wstring value;
    if (i < n && text[i] == L'"') {
      ++i;
      for (;;) {
        // The text ended inside the quotes.
        if (i == n) return false;
        if (text[i] == L'"') {
          // A doubled quote stands for one and the value goes on; a single one ends it.
          if (i + 1 < n && text[i + 1] == L'"') {
            value += L'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        value += text[i++];
      }
    } else {
      while (i < n && !std::iswspace(text[i])) value += text[i++];
    }
    // A repeated name keeps its last value, and it replaces one that was in the map before. "A="
    // stores an empty value.
    properties[name] = value;
  }
  return true;
}

namespace {

// A recursive descent parser that evaluates as it reads. Each level calls the one that binds
// tighter: OR, AND, NOT, then a comparison or parentheses. They share pos_, the next character to
// read, and ok_, which once false stays false.
class ConditionParser {
 public:
  ConditionParser(const std::wstring& text, const std::map<std::wstring, std::wstring>& properties)
      : text_(text), properties_(properties) {}

  bool parse(bool& result) {
    result = orExpression();
    skipBlanks();
    // Text left over is an error too: "A B" stops after A and fails.
    return ok_ && pos_ == text_.size();
  }

 private:
  void skipBlanks() {
    while (pos_ < text_.size() && std::iswspace(text_[pos_])) ++pos_;
  }
  // Consumes the word only on a full match. The text is raised to upper case but the word is not,
  // so callers pass it in capitals.
  bool keyword(const wchar_t* word) {
    skipBlanks();
    const std::size_t length = std::wcslen(word);
    // The subtraction needs pos_ to be within the text. A missing closing parenthesis can move it
    // past the end, which is why the loops below test ok_ before they call this.
    if (text_.size() - pos_ < length) return false;
    for (std::size_t i = 0; i < length; ++i) {
      if (std::towupper(text_[pos_ + i]) != static_cast<wint_t>(word[i])) return false;
    }
    const std::size_t end = pos_ + length;
    // Keeps a property called ORDER from being read as OR.
    if (end < text_.size() && (std::iswalnum(text_[end]) || text_[end] == L'_')) return false;
    pos_ = end;
    return true;
  }
  // The right side is evaluated before the value is combined, here and in andExpression. With the
  // order swapped, a decided result would skip the call and leave its text unread.
  bool orExpression() {
    bool value = andExpression();
    while (ok_ && keyword(L"OR")) value = andExpression() || value;
    return value;
  }
  bool andExpression() {
    bool value = notExpression();
    while (ok_ && keyword(L"AND")) value = notExpression() && value;
    return value;
  }
  bool notExpression() {
    // NOT covers the whole comparison after it: NOT A = 1 means NOT (A = 1). The recursion also
    // allows it to be repeated.
    if (keyword(L"NOT")) return !notExpression();
    return comparison();
  }
  // An operand: its text and whether it is a number.
  bool operand(std::wstring& value) {
    // Returns whether an operand was found; its text goes to value. An empty text between quotes
    // is a valid operand.
    skipBlanks();
    if (pos_ >= text_.size()) return false;
    if (text_[pos_] == L'"') {
      const std::size_t end = text_.find(L'"', pos_ + 1);
      if (end == std::wstring::npos) return false;
      value = text_.substr(pos_ + 1, end - pos_ - 1);
      pos_ = end + 1;
      return true;
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() && (std::iswalnum(text_[pos_]) || text_[pos_] == L'_' || text_[pos_] == L'.' ||
                                   text_[pos_] == L'-'))
      ++pos_;
    if (start == pos_) return false;
    const std::wstring word = text_.substr(start, pos_ - start);
    // A word that starts with a digit or a minus is taken literally; any other is a property name,
    // matched with its case. An unknown property reads as empty, not as an error.
    if (std::iswdigit(word[0]) || word[0] == L'-') {
      value = word;
    } else {
      auto it = properties_.find(word);
      value = it == properties_.end() ? std::wstring() : it->second;
    }
    return true;
  }
  static bool number(const std::wstring& text, long long& value) {
    if (text.empty()) return false;
    wchar_t* end = nullptr;
    value = std::wcstoll(text.c_str(), &end, 10);
    // The whole text must be a number, so "3.1" is compared as text.
    return *end == 0;
  }
  bool comparison() {
    skipBlanks();
    if (pos_ < text_.size() && text_[pos_] == L'(') {
      ++pos_;
      const bool value = orExpression();
      skipBlanks();
      if (pos_ >= text_.size() || text_[pos_] != L')') ok_ = false;
      ++pos_;
      return value;
    }
    std::wstring left;
    if (!operand(left)) {
      ok_ = false;
      return false;
    }
    skipBlanks();
    // The two-character operators come first; otherwise ">=" would match ">" and leave the "="
    // behind.
    static const wchar_t* const kOperators[] = {L"<>", L">=", L"<=", L"=", L"<", L">"};
    const wchar_t* op = nullptr;
    for (const wchar_t* candidate : kOperators) {
      if (text_.compare(pos_, std::wcslen(candidate), candidate) == 0) {
        op = candidate;
        break;
      }
    }
    // An operand alone holds unless it is empty or exactly "0".
    if (op == nullptr) return !left.empty() && left != L"0";
    pos_ += std::wcslen(op);
    std::wstring right;
    if (!operand(right)) {
      ok_ = false;
      return false;
    }
    long long a = 0;
    long long b = 0;
    // Numbers only when both sides are: 10 is then greater than 9, while as texts "10" sorts
    // before "9".
    const int order = number(left, a) && number(right, b) ? (a < b ? -1 : a > b ? 1 : 0) : left.compare(right);
    const std::wstring o(op);
    if (o == L"=") return order == 0;
    if (o == L"<>") return order != 0;
    if (o == L"<") return order < 0;
    if (o == L">") return order > 0;
    if (o == L"<=") return order <= 0;
    return order >= 0;
  }

  const std::wstring& text_;
  const std::map<std::wstring, std::wstring>& properties_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace

bool evaluateCondition(const std::wstring& condition, const std::map<std::wstring, std::wstring>& properties) {
  // An absent condition always holds.
  bool blank = true;
  for (wchar_t c : condition) blank = blank && std::iswspace(c);
  if (blank) return true;
  bool result = false;
  ConditionParser parser(condition, properties);
  // A condition that does not parse holds nowhere.
  return parser.parse(result) && result;
}

}  // namespace msi
