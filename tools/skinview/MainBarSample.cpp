/*
 * Answers element names with control ids, building the menu button or status control on first use
 * and reusing it afterwards. A button's position in the table fixes its id and those of its menu
 * items, and the buttons share one group.
 */
#include "MainBarSample.h"

#include "Controls/SkinButton.h"
#include "Controls/StatusControl.h"

namespace {

struct MenuEntry {
  const wchar_t* element;
  const wchar_t* items[3];
};

const MenuEntry kMenus[MainBarSample::MENU_COUNT] = {
    {L"samplemenufile", {L"&Sign Out", L"&Options...", L"E&xit"}},
    {L"samplemenuview", {L"&Contacts", L"Call &History", L"&Messages"}},
    {L"samplemenucontacts", {L"&Add a Contact...", L"&Find...", L"&Groups"}},
    {L"samplemenuhelp", {L"&Contents", L"&About", nullptr}},
};

}  // namespace

MainBarSample::MainBarSample() = default;

MainBarSample::~MainBarSample() {
  // Members are destroyed in reverse order, menus before buttons, so each button drops its menu
  // pointer first.
  for (auto& button : menuButtons_)
    if (button) button->setMenu(nullptr);
}

int MainBarSample::componentId(const std::wstring& lowerName, CWnd* parent, CWnd* owner) {
  for (int i = 0; i < MENU_COUNT; ++i) {
    if (lowerName != kMenus[i].element) continue;
    if (!menuButtons_[i]) {
      menus_[i].CreatePopupMenu();
      // A null text ends a short menu. Item ids stay clear of the button and status ids: the third
      // item of the second menu gets 61100 + 20 + 10 + 2 = 61132.
      for (int item = 0; item < 3 && kMenus[i].items[item]; ++item)
        menus_[i].AppendMenu(MF_STRING, static_cast<UINT_PTR>(FIRST_MENU_ID + 20 + 10 * i + item),
                             kMenus[i].items[item]);
      menuButtons_[i].reset(new VRQ::UI::SkinButton());
      menuButtons_[i]->create(parent, FIRST_MENU_ID + i);
      menuButtons_[i]->setMenu(&menus_[i]);
      group_.addButton(menuButtons_[i].get());
      group_.setOwnerWindow(owner);
    }
    return FIRST_MENU_ID + i;
  }
  if (lowerName == L"samplestatus") {
    if (!status_) {
      status_.reset(new VRQ::UI::StatusControl());
      status_->create(parent, STATUS_ID);
      status_->setStatus(3, L"Available", L"Available");
    }
    return STATUS_ID;
  }
  return -1;
}
