#pragma once
// What a static element of a recorded description says of itself, read
// ahead when the recording is made: a static replayed from it can be made
// with its text and place at once instead of receiving them one message at a
// time afterwards. The properties still arrive; the static recognises those
// it was made with.

#include <windows.h>

#include <string>

namespace VRQ {
namespace Skin {

struct StaticPreview {
  // The element's first `text` look property, as written.
  bool hasText = false;
  std::wstring text;
  // The recording's own copy of that value, which its replay hands to the
  // static: the static knows it by its address.
  const std::wstring* recordedText = nullptr;
  // The text as the string tables show it, kept by the statics made from the
  // preview with the tables' generation it was looked up in (0: not yet):
  // every replay of a window shows the same texts until the tables change.
  mutable std::wstring shownText;
  mutable unsigned shownFor = 0;
  // Its layout, when it is one plain `location` and one plain `size` and
  // nothing else: the place its container gives it unless anchors or
  // scrolling move it.
  bool hasPlace = false;
  POINT location = {0, 0};
  SIZE size = {0, 0};
};

// What an anonymous container element says of its own place before its
// first child, read ahead as for statics: one plain `location` and one
// plain `size` and no other layout property. A container replayed from it
// is made there; its parent's layout at the run's end still places it.
struct ContainerPreview {
  bool hasPlace = false;
  POINT location = {0, 0};
  SIZE size = {0, 0};
};

}  // namespace Skin
}  // namespace VRQ
