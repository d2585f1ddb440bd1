/*
 * Keeps a string and, beside it, one format number per character, each an index into a table of
 * distinct formats. An edit becomes a Change holding the old and new characters with their format
 * numbers, so one splice routine can run it forward or backward. replace and setFormat build a
 * change, apply it and may hand it to remember; undo and redo move it between two stacks. The text
 * and the number vector must stay equal in length. Table entries are dropped only by clear, which
 * drops the history too, because recorded changes refer to formats by number.
 */
#include "RichText.h"

#include <richedit.h>

#include <algorithm>

namespace controls {
namespace detail {

void mergeFormat(CharFormat& format, DWORD mask, const CharFormat& value) {
  const DWORD effectBits = mask & (CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_LINK);
  // Only effect bits named in the mask are replaced: bold italic text, merged with mask CFM_BOLD
  // and a value without bold, loses bold and keeps italic.
  format.effects = (format.effects & ~effectBits) | (value.effects & effectBits);
  // Automatic colour is an effect bit of its own, so it has to travel with the colour; left set,
  // it would override the new one.
  if (mask & CFM_COLOR) {
    format.effects = (format.effects & ~static_cast<DWORD>(CFE_AUTOCOLOR)) | (value.effects & CFE_AUTOCOLOR);
    format.colour = value.colour;
  }
  if (mask & CFM_FACE) format.face = value.face;
  if (mask & CFM_SIZE) format.height = value.height;
  if (mask & CFM_CHARSET) format.charSet = value.charSet;
  if (mask & CFM_OFFSET) format.offset = value.offset;
}

// Entry 0 must exist from the start, since default_ begins at 0 and defaultFormat indexes the
// table without a check.
RichText::RichText() { formats_.push_back(CharFormat{}); }

// Equal formats share one number, so setFormat can tell from the numbers alone whether anything
// changed. A new format may reallocate the table and invalidate references into it.
int RichText::intern(const CharFormat& format) {
  auto at = std::find(formats_.begin(), formats_.end(), format);
  if (at != formats_.end()) return static_cast<int>(at - formats_.begin());
  formats_.push_back(format);
  return static_cast<int>(formats_.size()) - 1;
}

int RichText::formatIdAt(int pos) const {
  if (formatIds_.empty()) return default_;
  return formatIds_[static_cast<size_t>(std::clamp(pos, 0, length() - 1))];
}

const CharFormat& RichText::formatAt(int pos) const { return format(formatIdAt(pos)); }

void RichText::setDefaultFormat(DWORD mask, const CharFormat& value) {
  const int old = default_;
  // A copy, because intern may move the table while the merged format is being added.
  CharFormat merged = formats_[static_cast<size_t>(old)];
  mergeFormat(merged, mask, value);
  default_ = intern(merged);
  for (int& id : formatIds_)
    if (id == old) id = default_;
}

void RichText::clear() {
  // Copied first, as assign destroys the entry that defaultFormat refers to.
  const CharFormat keep = defaultFormat();
  formats_.assign(1, keep);
  default_ = 0;
  text_.clear();
  formatIds_.clear();
  emptyUndo();
}

// Swaps one side of the change for the other in the text and the format numbers alike. Position
// and lengths are not checked here, so the text must stand as it did when the change was made, or,
// going backward, just after it.
void RichText::apply(const Change& change, bool forward) {
  const std::wstring& out = forward ? change.removed : change.inserted;
  const std::wstring& in = forward ? change.inserted : change.removed;
  const std::vector<int>& inFormats = forward ? change.insertedFormats : change.removedFormats;
  const size_t pos = static_cast<size_t>(change.pos);
  text_.replace(pos, out.size(), in);
  formatIds_.erase(formatIds_.begin() + change.pos, formatIds_.begin() + change.pos + static_cast<long>(out.size()));
  formatIds_.insert(formatIds_.begin() + change.pos, inFormats.begin(), inFormats.end());
}

void RichText::remember(Change change) {
  // Undone changes hold positions in a text that this edit has just altered, so they cannot be
  // redone.
  redo_.clear();
  // Typing right after typing joins the change before it.
  if (change.typing && change.removed.empty() && !undo_.empty()) {
    Change& last = undo_.back();
    // "ab" typed at 3 ends at 5: a character typed at 5 joins it, one typed at 2 starts a change
    // of its own.
    if (last.typing && last.pos + static_cast<int>(last.inserted.size()) == change.pos) {
      last.inserted += change.inserted;
      last.insertedFormats.insert(last.insertedFormats.end(), change.insertedFormats.begin(),
                                  change.insertedFormats.end());
      return;
    }
  }
  undo_.push_back(std::move(change));
  // The oldest change goes first; with a limit of 0 the one just pushed is dropped at once.
  if (undo_.size() > undoLimit_) undo_.erase(undo_.begin());
}

void RichText::replace(int start, int end, const std::wstring& text, const CharFormat& format, bool canUndo,
                       bool typing) {
  start = std::clamp(start, 0, length());
  // Clamped against the clamped start, so a reversed range becomes an empty one at start.
  end = std::clamp(end, start, length());
  Change change;
  change.pos = start;
  change.removed = text_.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
  change.removedFormats.assign(formatIds_.begin() + start, formatIds_.begin() + end);
  change.inserted = text;
  change.insertedFormats.assign(text.size(), intern(format));
  change.typing = typing;
  apply(change, true);
  // An edit that is not recorded shifts the positions older changes rely on, so the history has to
  // go with it.
  if (canUndo)
    remember(std::move(change));
  else
    emptyUndo();
}

void RichText::setFormat(int start, int end, DWORD mask, const CharFormat& value) {
  start = std::clamp(start, 0, length());
  end = std::clamp(end, start, length());
  if (start == end) return;
  Change change;
  change.pos = start;
  change.removed = change.inserted = text_.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
  change.removedFormats.assign(formatIds_.begin() + start, formatIds_.begin() + end);
  for (int id : change.removedFormats) {
    CharFormat merged = formats_[static_cast<size_t>(id)];
    mergeFormat(merged, mask, value);
    change.insertedFormats.push_back(intern(merged));
  }
  // Returning before remember keeps the redo stack when the range already has the format.
  if (change.insertedFormats == change.removedFormats) return;
  apply(change, true);
  remember(std::move(change));
}

DWORD RichText::commonFormat(int start, int end, CharFormat& out) const {
  start = std::clamp(start, 0, length());
  end = std::clamp(end, start, length());
  if (start == end) {
    // A caret takes the format of the character before it, at position 0 that of the first
    // character, and in an empty text the default.
    out = formatAt(start > 0 ? start - 1 : 0);
    return CFM_ALL | CFM_BACKCOLOR;
  }
  out = formatAt(start);
  DWORD mask = CFM_ALL;
  for (int i = start + 1; i < end; ++i) {
    const CharFormat& f = formatAt(i);
    const DWORD differ = f.effects ^ out.effects;
    mask &= ~(differ & (CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_LINK));
    if ((differ & CFE_AUTOCOLOR) || f.colour != out.colour) mask &= ~static_cast<DWORD>(CFM_COLOR);
    if (f.face != out.face) mask &= ~static_cast<DWORD>(CFM_FACE);
    if (f.height != out.height) mask &= ~static_cast<DWORD>(CFM_SIZE);
    if (f.charSet != out.charSet) mask &= ~static_cast<DWORD>(CFM_CHARSET);
    if (f.offset != out.offset) mask &= ~static_cast<DWORD>(CFM_OFFSET);
  }
  return mask;
}

bool RichText::undo(int& start, int& end) {
  if (undo_.empty()) return false;
  Change change = std::move(undo_.back());
  undo_.pop_back();
  apply(change, false);
  start = change.pos;
  // Undoing the deletion of 4 characters at 2 gives the range 2 to 6.
  end = change.pos + static_cast<int>(change.removed.size());
  redo_.push_back(std::move(change));
  return true;
}

bool RichText::redo(int& start, int& end) {
  if (redo_.empty()) return false;
  Change change = std::move(redo_.back());
  redo_.pop_back();
  apply(change, true);
  start = change.pos;
  end = change.pos + static_cast<int>(change.inserted.size());
  undo_.push_back(std::move(change));
  return true;
}

void RichText::emptyUndo() {
  undo_.clear();
  redo_.clear();
}

void RichText::setUndoLimit(int limit) {
  undoLimit_ = static_cast<size_t>(std::max(0, limit));
  while (undo_.size() > undoLimit_) undo_.erase(undo_.begin());
}

std::wstring RichText::toWindowText(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    out += c;
    if (c == L'\r') out += L'\n';
  }
  return out;
}

std::wstring RichText::fromWindowText(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Steps onto the '\n' of a pair, which the next line turns into the single '\r': "a\r\nb"
    // becomes "a\rb".
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    out += text[i] == L'\n' ? L'\r' : text[i];
  }
  return out;
}

}  // namespace detail
}  // namespace controls
