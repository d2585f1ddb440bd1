// Arbitrary text as a skin property value, read as every kind of value the
// components ask for. A value may be refused, never crash or read past the
// text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Misc/StringUtils.h"
#include "Skin/ComponentExceptions.h"
#include "Skin/ISkinManagerEventListener.h"
#include "Skin/PropertyMarshaller.h"
#include "Skin/SkinManager.h"

namespace {

using VRQ::Skin::PropertyMarshaller;

class Listener : public VRQ::Skin::ISkinManagerEventListener {
 public:
  int onRetrieveComponentId(const std::wstring& name) override { return static_cast<int>(name.size()); }
  std::wstring onRetrieveSkinFilename(int) override { return std::wstring(); }
  void onParseError(const VRQ::Skin::ParseLocationInfo&, VRQ::Skin::ParseErrorType::Enum) override {}
};

template <class T>
void read(const std::wstring& text) {
  T dest{};
  try {
    PropertyMarshaller::unmarshalProperty(text, dest);
  } catch (const VRQ::UI::InvalidPropertyValueException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Listener listener;
  static bool installed = (VRQ::Skin::SkinManager::instance().setEventListener(&listener), true);
  (void)installed;
  const std::wstring text = VRQ::fromUtf8(std::string(reinterpret_cast<const char*>(data), size));
  read<int>(text);
  read<unsigned int>(text);
  read<std::wstring>(text);
  read<bool>(text);
  read<POINT>(text);
  read<SIZE>(text);
  read<RECT>(text);
  read<VRQ::Skin::Color>(text);
  read<VRQ::Skin::SingleAnchor>(text);
  read<VRQ::Skin::Anchor>(text);
  read<VRQ::Skin::SiblingAnchorList>(text);
  read<VRQ::Skin::HorizontalAlignment>(text);
  read<VRQ::Skin::VerticalAlignment>(text);
  read<VRQ::Skin::Alignment>(text);
  read<VRQ::Skin::FontStyles>(text);
  read<VRQ::Skin::Orientation>(text);
  read<VRQ::Skin::BorderType>(text);
  read<VRQ::Skin::DrawingStyles>(text);
  read<VRQ::Skin::Gradient>(text);
  read<std::vector<std::wstring>>(text);
  read<std::vector<int>>(text);
  read<VRQ::Skin::LineList>(text);
  return 0;
}
