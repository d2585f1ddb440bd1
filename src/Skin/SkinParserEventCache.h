#pragma once
// Records the parse events of a skin description so that a window can be
// built again without reading the description: each event is kept as a
// small tagged record whose texts are stored once, oldest first, and
// processEvents delivers them again to the same receivers in the same order,
// calling each receiver directly with references to the stored texts.
//
// Events that make the receiver read another file (sub-windows, includes)
// and the look-property preprocessing are never recorded: they always go to
// the receiver at once, and the events of the other file are recorded in
// line where they arrive.
//
// Each static element is also previewed as it is recorded (StaticPreview):
// while a replay delivers the element's start, currentStaticPreview tells
// what follows of it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Skin/IPreDefinitionHandler.h"
#include "Skin/ISkinTopLevelWindow.h"
#include "Skin/ISkinParserEventHandler.h"
#include "Skin/ParseLocationInfo.h"
#include "Skin/StaticPreview.h"

namespace VRQ {
namespace Skin {

class SkinParserEventCache : public ISkinParserEventHandler, public IPreDefinitionHandler {
 public:
  // With pass-through on, every recorded event also reaches the receivers
  // at once; with it off, only the forward-only events do.
  SkinParserEventCache(ISkinParserEventHandler* eventHandler, IPreDefinitionHandler* preDefinitionHandler,
                       bool passThrough);
  virtual ~SkinParserEventCache();
  SkinParserEventCache(const SkinParserEventCache&) = delete;
  SkinParserEventCache& operator=(const SkinParserEventCache&) = delete;

  void setPassThrough(bool passThrough);
  // Replays the recording. A skinning error of one event becomes one
  // recoverable parse error at the end of the walk; a fatal one, or any
  // other exception, ends the replay.
  void processEvents();
  // During a replay, while the start of a static element is delivered: what
  // the recording says of that element; null otherwise.
  const StaticPreview* currentStaticPreview() const { return current_; }
  // While the start of an anonymous container is delivered: what the
  // recording says of its place; null otherwise.
  const ContainerPreview* currentContainerPreview() const { return currentContainer_; }
  // At the same moment: that static and those that follow it directly in
  // the same parent with previews and nothing but look and layout
  // properties, in their order (only that static when it is the only one).
  void currentStaticRun(std::vector<StaticToMake>& run) const;

  void onComponentDefined(const std::wstring& componentId) override;
  void onComponentEnd() override;
  void onStaticDefined(const std::wstring& staticType) override;
  void onStaticEnd() override;
  void onPropertiesDefined(const std::wstring& alias) override;
  void onPropertiesEnd() override;
  void onPropertyDefined(const std::wstring& name, const std::wstring& value) override;
  void onContainerDefined(const std::wstring& containerId) override;
  void onContainerDefined() override;
  void onContainerEnd() override;
  void onViewContainerDefined(const std::wstring& id, const std::wstring& view) override;
  void onViewContainerEnd() override;
  void onSubWindowDefined(const std::wstring& subWindowId) override;
  void onSubWindowEnd() override;
  void onTopLevelWindowDefined() override;
  void onTopLevelWindowEnd() override;
  void onLookPropertyDefined(const std::wstring& name, const std::wstring& value) override;
  void preprocessLookProperty(const std::wstring& name, std::wstring& value) override;
  void onLayoutPropertyDefined(const std::wstring& name, const std::wstring& value) override;
  void onParseIncludeFile(const std::wstring& fileName) override;
  void onParsingError(const ParseLocationInfo& location, const ParseErrorType::Enum& errorType) override;

  void onComponentPreDefinition(const std::wstring& name, const std::wstring& type,
                                const std::wstring& comment) override;

 private:
  enum class Kind : std::uint8_t {
    ComponentDefined,
    ComponentEnd,
    StaticDefined,
    StaticEnd,
    PropertiesDefined,
    PropertiesEnd,
    PropertyDefined,
    NamedContainerDefined,
    ContainerDefined,
    ContainerEnd,
    ViewContainerDefined,
    ViewContainerEnd,
    TopLevelWindowDefined,
    TopLevelWindowEnd,
    LookPropertyDefined,
    LayoutPropertyDefined,
    ParsingError,
    ComponentPreDefinition
  };
  struct Event {
    Kind kind;
    ParseErrorType::Enum errorType;
    // Its texts, in texts_, and for an error its place, in locations_.
    const std::wstring* text[3];
    const ParseLocationInfo* location;
    // Only on the start of a static element.
    const StaticPreview* preview;
    // Only on the start of an anonymous container.
    const ContainerPreview* container;
    // On the start of a static that holds nothing but look and layout
    // properties: the index of its end (0 for any other).
    std::size_t closedAt;
  };

  // Stores the event with its texts, then delivers it in pass-through mode.
  // Nothing is stored when its receiver is missing.
  void record(Kind kind, std::initializer_list<const std::wstring*> texts,
              ParseErrorType::Enum errorType = ParseErrorType::None, const ParseLocationInfo* location = nullptr);
  // Calls the event's receiver with the stored values.
  void deliver(const Event& event);
  // Another element or an error inside a static ends its preview early,
  // with nothing previewed.
  // Also ends an open container's preview: its own layout is over.
  void abandonPreview();
  // A `location` or `size` layout property of the element being previewed.
  struct PlaceReading {
    bool location = false;
    bool size = false;
    bool plain = true;
    void read(const std::wstring& name, const std::wstring& value, POINT& location, SIZE& size);
    bool holds() const { return location && size && plain; }
  };

  std::vector<Event> events_;
  // The text stored once for all the events that carry it.
  const std::wstring* intern(const std::wstring& text);

  // Deques: a reference handed to a receiver stays valid while the receiver
  // makes the recording grow (an error recorded during a replay).
  std::deque<std::wstring> texts_;
  // Names and values repeat from element to element: each distinct text is
  // kept once, so a replay reads a few hot texts instead of one per event.
  std::unordered_map<std::wstring_view, const std::wstring*> textIndex_;
  std::deque<ParseLocationInfo> locations_;
  std::deque<StaticPreview> previews_;
  // The preview being recorded, between a static's start and its end.
  StaticPreview* open_ = nullptr;
  PlaceReading openPlace_;
  std::deque<ContainerPreview> containerPreviews_;
  // The container whose own layout is being recorded, before its first child.
  ContainerPreview* openContainer_ = nullptr;
  PlaceReading openContainerPlace_;
  // The start of the static being recorded while only its properties
  // followed it (none: kNoStatic).
  static constexpr std::size_t kNoStatic = static_cast<std::size_t>(-1);
  std::size_t plainStatic_ = kNoStatic;
  const StaticPreview* current_ = nullptr;
  const ContainerPreview* currentContainer_ = nullptr;
  std::size_t currentIndex_ = 0;
  ISkinParserEventHandler* eventHandler_;
  IPreDefinitionHandler* preDefinitionHandler_;
  bool passThrough_;
};

}  // namespace Skin
}  // namespace VRQ
