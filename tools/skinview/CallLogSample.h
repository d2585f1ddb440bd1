#pragma once
// The call-logs window's grid for the theme's "calllogs" sample: the calls
// of a day, newest first, with the missed ones in red, made when the
// description first names "sampleCallLog".

#include <afxwin.h>

#include <memory>
#include <string>

namespace VRQ {
namespace UI {
class SkinGrid;
}
}  // namespace VRQ

class CallLogSample {
 public:
  enum { GRID_ID = 61200 };

  CallLogSample();
  ~CallLogSample();

  // The id of "samplecalllog" (lower case), made now under `parent`; -1
  // for every other name.
  int componentId(const std::wstring& lowerName, CWnd* parent);

 private:
  CallLogSample(const CallLogSample&) = delete;
  CallLogSample& operator=(const CallLogSample&) = delete;

  std::unique_ptr<VRQ::UI::SkinGrid> grid_;
};
