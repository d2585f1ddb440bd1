#pragma once
// The assistant console's view kind: its controller and window by view id.

namespace VRQ {
namespace UI {

class ViewManager;

void registerAssistantConsoleView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
