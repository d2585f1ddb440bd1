// Emoticon codes in a conversation line become pictures, only in its text.

#include <gtest/gtest.h>

#include "Misc/StringUtils.h"
#include "UI/IM/EmoticonPictures.h"
#include "vrqdata/EmoticonVector.h"

namespace {

TEST(EmoticonPictures, CodesInTheTextBecomePicturesAndMarkupStaysAsItIs) {
  ASSERT_TRUE(VRQ::Data::EmoticonVector::instance().populate(
      VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/skins/Quenby/default/emoticons.txt")));
  const struct {
    const wchar_t* html;
    const wchar_t* shown;
  } cases[] = {
      {L"see you :-)", L"see you <img src=\"smile.png\" alt=\":-)\">"},
      {L"<B>;-)</B>", L"<B><img src=\"wink.png\" alt=\";-)\"></B>"},
      // A ";-)" that is the end of a character reference is no wink.
      {L"&lt;-) and 3 &gt; 2", L"&lt;-) and 3 &gt; 2"},
      {L"<a href=\"x:-)\">link</a>", L"<a href=\"x:-)\">link</a>"},
      {L"no codes", L"no codes"},
  };
  for (const auto& c : cases) EXPECT_EQ(VRQ::UI::withEmoticonPictures(c.html), c.shown) << VRQ::toUtf8(c.html);
}

}  // namespace
