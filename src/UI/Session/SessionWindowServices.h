#pragma once
// What the session window reads from the rest of the client: preferences,
// the client ini, the theme and the placement store. Tests give their own.

#include <windows.h>

#include <cstdint>
#include <string>

namespace VRQ {
namespace Net {
class MlppResourcePriority;
}
namespace Controller {
class InSessionController;
}
namespace UI {

class InSessionWindow;

class SessionWindowServices {
 public:
  struct Placement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int state = 0;
  };

  virtual ~SessionWindowServices() = default;
  virtual int skinMode();
  virtual int telvoxMode();
  virtual std::uint32_t enabledFeatures();
  virtual bool bypassClientDoNotDisturb();
  virtual bool flashWhenMinimized();
  virtual bool doNotDisturb();
  virtual int imPopUpMode();
  virtual int imNotificationType();
  virtual int callPopUpMode();
  virtual int callNotificationType();
  virtual int fileNotificationType();
  virtual bool isRoutinePrecedence(const Net::MlppResourcePriority& priority);
  // Placement is kept only under the standard theme.
  virtual bool standardTheme();
  virtual bool savedPlacement(Placement& placement);
  virtual void savePlacement(const Placement& placement);
  virtual std::wstring helpUrl();
  virtual std::wstring userDisplayName();
  // Whether another session than this one shows full-screen video.
  virtual bool otherFullScreenVideo(Controller::InSessionController* session);
  // The next free place for a floater near the notification area.
  virtual bool floaterPlace(const void* key, int width, int height, RECT& place);
  virtual void forgetFloater(const void* key);
  virtual void applyAlwaysOnTop(HWND window);

  // The menus, the buttons and the full-screen controls.
  virtual bool allowInsessionMenu();
  virtual bool multimediaOverride();
  // Video may be sent: enabled and not receive-only.
  virtual bool videoEnabled();
  virtual bool showView(unsigned long viewId, int showState);
  // The place of a full-screen floater on the screen, from a corner along
  // an orientation (the positioning manager's).
  virtual bool fullScreenPlace(int startCorner, int orientation, int width, int height, RECT& place);
  // Whether the session's sharing commands reach a share controller: until
  // one joins the session they stay off.
  virtual bool sharingJoined(Controller::InSessionController* session);
  // The USB keypad's list of session windows.
  virtual void keypadWindow(InSessionWindow* window, bool add);
};

// The client's own.
SessionWindowServices& applicationSessionWindowServices();

class SkinFloaterContainer;
// Slides a floater in at the next free place near the notification area,
// keeping its slide's path; nothing when it is up already or no place is
// free.
void slideFloaterIn(SkinFloaterContainer& floater, SessionWindowServices& services);

}  // namespace UI
}  // namespace VRQ
