/*
 * Builds a grid of sample calls from a fixed table the first time its name is asked for, and
 * answers later requests with the same control id. Rows are filled in at creation, while sorting
 * waits for the grid's doneSkinning callback.
 */
#include "CallLogSample.h"

#include "Controls/SkinGrid.h"

namespace {

struct Call {
  const wchar_t* who;
  const wchar_t* address;
  const wchar_t* time;
  const wchar_t* duration;
  // 0 received, 1 placed, 2 missed: the picture of the first column.
  int kind;
};

// A missed call has an empty duration. Times are zero-padded with the month first, so within one
// year their text order is also their time order.
const Call kCalls[] = {
    {L"Robin Fairley", L"sip:robin.fairley@example.com", L"12/14 16:32", L"0:04:12", 0},
    {L"Front Desk", L"sip:1200@example.com", L"12/14 15:58", L"", 2},
    {L"Sam Okafor", L"sip:sam.okafor@example.com", L"12/14 14:20", L"0:12:47", 1},
    {L"Conference Room B", L"sip:confb@example.com", L"12/14 11:05", L"0:31:09", 1},
    {L"Jordan Ames", L"tel:+1 555 0142", L"12/14 10:41", L"", 2},
    {L"Lee Marchetti", L"sip:lee.marchetti@example.com", L"12/14 09:17", L"0:01:55", 0},
    {L"Help Desk", L"sip:4357@example.com", L"12/13 17:44", L"0:08:30", 1},
    {L"Alex Brandt", L"sip:alex.brandt@example.com", L"12/13 16:02", L"0:02:06", 0},
};

// Sorted by time, newest first, once the skin has made the columns.
class CallLogGrid : public VRQ::UI::SkinGrid {
 public:
  void doneSkinning() override {
    SkinGrid::doneSkinning();
    // Column 3 is the time, counting the picture as column 0.
    sortColumn(3, false);
  }
};

}  // namespace

CallLogSample::CallLogSample() = default;

CallLogSample::~CallLogSample() = default;

int CallLogSample::componentId(const std::wstring& lowerName, CWnd* parent) {
  if (lowerName != L"samplecalllog") return -1;
  if (!grid_) {
    grid_.reset(new CallLogGrid());
    grid_->create(parent, GRID_ID, 5, true);
    const COLORREF missed = RGB(192, 32, 32);
    for (const Call& call : kCalls) {
      VRQ::UI::SkinGrid::Item* item = grid_->addItem(true);
      VRQ::UI::SkinGrid::SubItem* picture = item->getSubItem(0);
      // The kind serves directly as the image index, so the pictures must keep the order received,
      // placed, missed: Front Desk, kind 2, gets image 2.
      picture->setImageIndex(call.kind);
      picture->setImageAlignment(VRQ::AlignmentPair(2, 2));
      item->getSubItem(1)->setText(call.who);
      item->getSubItem(2)->setText(call.address);
      item->getSubItem(3)->setText(call.time);
      item->getSubItem(4)->setText(call.duration);
      item->getSubItem(4)->setTextAlignment(VRQ::AlignmentPair(2, 1));
      if (call.kind == 2) item->setTextColor(missed);
    }
  }
  return GRID_ID;
}
