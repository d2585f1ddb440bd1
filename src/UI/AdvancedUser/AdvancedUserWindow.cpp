#include "UI/AdvancedUser/AdvancedUserWindow.h"

#include <commctrl.h>
#include <win/hotkeys.h>

#include <algorithm>
#include <chrono>

#include "Controller/AdvancedUser/AdvancedUserController.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "UI/AdvancedUser/AdvancedUserTextPanel.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ManagedViewShow.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

namespace {

// One message carries every entry queued since the last one.
const UINT kQueuedEntriesMessage = WM_APP + 0x146;

const int kButtonRowWidth = 565;

// Every bare LF becomes CR LF, as the edit shows only CR LF as a line end;
// the network's own CR LF stay as they are.
std::wstring withCrLf(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) out += L'\r';
    out += text[i];
  }
  return out;
}

// A message's line in a list: its line ends shown as separators, which the
// list would otherwise draw as nothing, running the lines together.
std::wstring listForm(const std::wstring& message) {
  std::wstring shown;
  shown.reserve(message.size() + 8);
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message[i] == L'\r' && i + 1 < message.size() && message[i + 1] == L'\n') continue;
    if (message[i] == L'\n' || message[i] == L'\r')
      shown += L" | ";
    else
      shown += message[i];
  }
  return shown;
}

}  // namespace

BEGIN_MESSAGE_MAP(AdvancedUserWindow, SkinFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ENTERSIZEMOVE()
ON_WM_EXITSIZEMOVE()
ON_WM_ACTIVATE()
ON_WM_CLOSE()
ON_NOTIFY(TCN_SELCHANGE, AdvancedUserWindow::kTabCtrl, &AdvancedUserWindow::OnTcnSelChangeTabCtrl)
ON_LBN_DBLCLK(AdvancedUserWindow::kSipList, &AdvancedUserWindow::OnDoubleClickMsgListBox)
ON_COMMAND(AdvancedUserWindow::kClearTabMenu, &AdvancedUserWindow::onClearTab)
ON_BN_CLICKED(AdvancedUserWindow::kClearButton, &AdvancedUserWindow::onClearTab)
ON_COMMAND(AdvancedUserWindow::kCloseMenu, &AdvancedUserWindow::OnClose)
ON_BN_CLICKED(AdvancedUserWindow::kCloseButton, &AdvancedUserWindow::OnClose)
ON_COMMAND(AdvancedUserWindow::kSelectCodecsMenu, &AdvancedUserWindow::onSelectCodecs)
ON_COMMAND(AdvancedUserWindow::kSrvRecordsMenu, &AdvancedUserWindow::onSRVRecords)
ON_COMMAND(AdvancedUserWindow::kEditPortMenu, &AdvancedUserWindow::onEditPort)
ON_COMMAND(AdvancedUserWindow::kHideViaMenu, &AdvancedUserWindow::onHideVia)
ON_COMMAND(AdvancedUserWindow::kReXmitMenu, &AdvancedUserWindow::onReXmit)
ON_COMMAND(AdvancedUserWindow::kReduceNoiseMenu, &AdvancedUserWindow::onReduceNoise)
ON_BN_CLICKED(AdvancedUserWindow::kScrollButton, &AdvancedUserWindow::onBnClickedScrollButton)
ON_BN_CLICKED(AdvancedUserWindow::kSaveButton, &AdvancedUserWindow::onBnClickedSaveButton)
ON_MESSAGE(WM_HOTKEY, &AdvancedUserWindow::OnHotKey)
ON_MESSAGE(kQueuedEntriesMessage, &AdvancedUserWindow::onQueuedEntries)
END_MESSAGE_MAP()

AdvancedUserWindow::AdvancedUserWindow(Controller::AdvancedUserController* controller) : ManagedWindow(controller) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  try {
    create();
  } catch (const CreateSkinFrameWndException& e) {
    VRQ_TRACE_ERROR("Throwing CreateAdvancedUserWindowException( \"Advanced user window creation failed.\") : "
                    << e.what() << " " << DbgMsg::GetLastErrorId() << " errno " << DbgMsg::GetErrno());
    VRQ_THROW(CreateAdvancedUserWindowException("Advanced user window creation failed."));
  }
}

AdvancedUserWindow::~AdvancedUserWindow() {
  VRQ_TRACE_FUNCTION();
  // The store stops calling the controller before the window goes: an entry
  // on its way from another thread is delivered first.
  if (controller_ != nullptr) controller_->viewDetached();
  unregisterHandlers();
  {
    std::lock_guard<std::mutex> lock(inboxMutex_);
    inboxTarget_ = nullptr;
    inbox_.clear();
  }
  if (::IsWindow(GetSafeHwnd())) {
    ::SetMenu(GetSafeHwnd(), nullptr);
    DestroyWindow();
  }
  // The bar takes its pop-ups with it.
  menuBar_.DestroyMenu();
  for (CMenu* popup : {&fileMenu_, &optionsMenu_, &portMenu_, &testingMenu_}) popup->Detach();
}

int AdvancedUserWindow::OnCreate(LPCREATESTRUCT createStruct) {
  if (SkinFrameWnd::OnCreate(createStruct) == -1) return -1;
  const DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  const DWORD listStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP |
                          LBS_NOINTEGRALHEIGHT | LBS_NOTIFY;
  const DWORD editStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_READONLY |
                          ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL;
  createOrFail<CreateAdvancedUserWindowException>("Advanced user window creation failed.", [this] {
    createMenu();
    ownCaption_.create(this);
    CRect client;
    GetClientRect(&client);
    const CRect none(0, 0, 0, 0);
    const struct {
      CButton* button;
      const wchar_t* key;
      int id;
    } buttons[] = {{&scrollButton_, L"ADVANCEDUSER_LOCKSCROLL", kScrollButton},
                   {&clearButton_, L"ADVANCEDUSER_CLEAR", kClearButton},
                   {&saveButton_, L"ADVANCEDUSER_SAVE", kSaveButton},
                   {&closeButton_, L"ADVANCEDUSER_CLOSEBUTTON", kCloseButton}};
    for (const auto& each : buttons) {
      if (!each.button->Create(Data::text(each.key).c_str(), buttonStyle, none, this, each.id))
        VRQ_THROW(ComponentException("Could not create a button."));
    }
    layoutButtons(client.Width(), client.Height());

    if (!tabCtrl_.CreateEx(0, WC_TABCONTROL, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | TCS_MULTILINE,
                           tabRect(client.Width(), client.Height()), this, kTabCtrl))
      VRQ_THROW(ComponentException("Could not create the tab control."));
    const wchar_t* const tabs[] = {L"ADVANCEDUSER_MESSAGES", L"ADVANCEDUSER_LOGS", L"ADVANCEDUSER_SYSINFO",
                                   L"ADVANCEDUSER_SOAP"};
    for (int index = 0; index < 4; ++index) {
      std::wstring label = Data::text(tabs[index]);
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = label.data();
      tabCtrl_.SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    }
    const CRect page = pageRect();
    if (!sipList_.CreateEx(WS_EX_CLIENTEDGE, L"LISTBOX", L"", listStyle, page, this, kSipList) ||
        !soapList_.CreateEx(WS_EX_CLIENTEDGE, L"LISTBOX", L"", listStyle, page, this, kSoapList))
      VRQ_THROW(ComponentException("Could not create a list."));
    if (!logEdit_.CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"", editStyle, page, this, kLogEdit) ||
        !sysInfoEdit_.CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"", editStyle, page, this, kSysInfoEdit))
      VRQ_THROW(ComponentException("Could not create an edit."));
    // Every page lies above the tab control.
    tabCtrl_.SetWindowPos(&sysInfoEdit_, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  });
  if (controller_ != nullptr) controller_->viewAttached();
  maxMessages_ = Data::KeswinIni::instance().getMaxSipMsgsLogged();

  HFONT fixed = static_cast<HFONT>(::GetStockObject(ANSI_FIXED_FONT));
  for (CWnd* page : std::initializer_list<CWnd*>{&sipList_, &logEdit_, &sysInfoEdit_, &soapList_})
    page->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(fixed), TRUE);
  logEdit_.SetWindowText(L"");
  sysInfoEdit_.SetWindowText(L"");
  sipList_.ResetContent();
  soapList_.ResetContent();
  sipMessages_.clear();
  soapMessages_.clear();

  if (controller_ != nullptr) {
    fillText(sysInfoEdit_, controller_->getLogEntries(Data::LogMessages::SYSTEM_INFO, 0));
    fillText(logEdit_, controller_->getLogEntries(Data::LogMessages::LOG_LINE, 0));
    for (const std::wstring& entry : controller_->getLogEntries(Data::LogMessages::SIP_MESSAGE, maxMessages_))
      addNewSipMessage(entry);
    for (const std::wstring& entry : controller_->getLogEntries(Data::LogMessages::SOAP_MESSAGE, maxMessages_))
      addNewSoapMessage(entry);
  }
  {
    std::lock_guard<std::mutex> lock(inboxMutex_);
    inboxTarget_ = GetSafeHwnd();
  }
  registerHandlers();
  showPage(0);
  return 0;
}

void AdvancedUserWindow::createMenu() {
  menuBar_.CreateMenu();
  fileMenu_.CreatePopupMenu();
  optionsMenu_.CreatePopupMenu();
  portMenu_.CreatePopupMenu();
  testingMenu_.CreatePopupMenu();
  auto add = [](CMenu& menu, int id, const wchar_t* key) {
    menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(id), Data::text(key).c_str());
  };
  add(fileMenu_, kClearTabMenu, L"ADVANCEDUSER_CLEARTAB");
  fileMenu_.AppendMenu(MF_SEPARATOR);
  add(fileMenu_, kCloseMenu, L"ADVANCEDUSER_CLOSE");
  add(optionsMenu_, kSelectCodecsMenu, L"ADVANCEDUSER_SELECTCODECS");
  add(optionsMenu_, kSrvRecordsMenu, L"ADVANCEDUSER_SRVRECORDS");
  add(portMenu_, kEditPortMenu, L"ADVANCEDUSER_EDITPORT");
  add(testingMenu_, kHideViaMenu, L"ADVANCEDUSER_HIDEVIA");
  add(testingMenu_, kReXmitMenu, L"ADVANCEDUSER_REXMITOFF");
  add(testingMenu_, kReduceNoiseMenu, L"ADVANCEDUSER_REDUCENOISE");
  const struct {
    CMenu* popup;
    const wchar_t* key;
  } popups[] = {{&fileMenu_, L"ADVANCEDUSER_FILE"},
                {&optionsMenu_, L"ADVANCEDUSER_OPTIONS"},
                {&portMenu_, L"ADVANCEDUSER_5060"},
                {&testingMenu_, L"ADVANCEDUSER_TESTING"}};
  for (const auto& each : popups) {
    menuBar_.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(each.popup->GetSafeHmenu()),
                        Data::text(each.key).c_str());
  }
  ::SetMenu(GetSafeHwnd(), menuBar_.GetSafeHmenu());
}

void AdvancedUserWindow::doneSkinning() {
  SkinFrameWnd::doneSkinning();
  // A skinning pass takes the frame's menu away; the bar comes back after it.
  ::SetMenu(GetSafeHwnd(), menuBar_.GetSafeHmenu());
  CRect client;
  GetClientRect(&client);
  layoutControls(client.Width(), client.Height());
  Invalidate();
}

bool AdvancedUserWindow::showView(int showState) {
  VRQ_TRACE_FUNCTION_ARGS("showState=" << showState);
  return showManagedWindow(*this, showState, ShowMode::ToFront);
}

// ---- Layout ----

void AdvancedUserWindow::layoutButtons(int width, int height) {
  CButton* const row[] = {&scrollButton_, &clearButton_, &saveButton_, &closeButton_};
  for (CButton* button : row)
    if (!::IsWindow(button->GetSafeHwnd())) return;
  const int x0 = std::max(0, (width - kButtonRowWidth) / 2);
  const int y = height - 28;
  const int offsets[] = {0, 255, 360, 465};
  for (int i = 0; i < 4; ++i) {
    row[i]->MoveWindow(x0 + offsets[i], y, i == 0 ? 250 : 100, 23, TRUE);
    row[i]->Invalidate();
  }
}

CRect AdvancedUserWindow::tabRect(int width, int height) const {
  const int top = ownCaption_.height();
  return CRect(0, top, width, top + std::max(0, height - 33 - top));
}

CRect AdvancedUserWindow::pageRect() {
  CRect page;
  tabCtrl_.GetClientRect(&page);
  tabCtrl_.SendMessage(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(static_cast<RECT*>(&page)));
  // The pages are the frame's children, laid where the tab control is.
  page.OffsetRect(0, ownCaption_.height());
  return page;
}

void AdvancedUserWindow::layoutControls(int width, int height) {
  layoutButtons(width, height);
  ownCaption_.place(width);
  if (!::IsWindow(tabCtrl_.GetSafeHwnd())) return;
  const CRect tabs = tabRect(width, height);
  tabCtrl_.MoveWindow(&tabs, TRUE);
  const CRect page = pageRect();
  for (CWnd* each : std::initializer_list<CWnd*>{&sipList_, &soapList_, &logEdit_, &sysInfoEdit_}) {
    if (::IsWindow(each->GetSafeHwnd())) each->MoveWindow(&page, TRUE);
  }
}

void AdvancedUserWindow::OnSize(UINT type, int cx, int cy) {
  SkinFrameWnd::OnSize(type, cx, cy);
  if (inSizeMove_) return;
  layoutControls(cx, cy);
  Invalidate();
}

void AdvancedUserWindow::OnEnterSizeMove() {
  inSizeMove_ = true;
  GetClientRect(&sizeMoveRect_);
}

void AdvancedUserWindow::OnExitSizeMove() {
  if (inSizeMove_) {
    CRect client;
    GetClientRect(&client);
    if (client.Width() != sizeMoveRect_.Width() || client.Height() != sizeMoveRect_.Height()) {
      Invalidate();
      layoutControls(client.Width(), client.Height());
    }
  }
  inSizeMove_ = false;
}

// ---- Tabs ----

int AdvancedUserWindow::currentTab() {
  return ::IsWindow(tabCtrl_.GetSafeHwnd()) ? static_cast<int>(tabCtrl_.SendMessage(TCM_GETCURSEL)) : -1;
}

void AdvancedUserWindow::showPage(int index) {
  if (index < 0 || index > 3) {
    VRQ_TRACE_ERROR("Non existing tab got selected!");
    return;
  }
  CWnd* const pages[] = {&sipList_, &logEdit_, &sysInfoEdit_, &soapList_};
  for (int i = 0; i < 4; ++i) pages[i]->ShowWindow(i == index ? SW_SHOW : SW_HIDE);
}

void AdvancedUserWindow::selectTab(int index) {
  tabCtrl_.SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index));
  showPage(index);
}

void AdvancedUserWindow::OnTcnSelChangeTabCtrl(NMHDR*, LRESULT* result) {
  showPage(currentTab());
  *result = 0;
}

// ---- Entries ----

void AdvancedUserWindow::onNewLogEntry(int type, const std::wstring& message) {
  // Never a sent message: the UI thread may be waiting for this thread.
  std::lock_guard<std::mutex> lock(inboxMutex_);
  if (inboxTarget_ == nullptr) return;
  inbox_.emplace_back(type, message);
  if (!inboxPosted_) inboxPosted_ = ::PostMessage(inboxTarget_, kQueuedEntriesMessage, 0, 0) != FALSE;
}

LRESULT AdvancedUserWindow::onQueuedEntries(WPARAM, LPARAM) {
  {
    std::lock_guard<std::mutex> lock(inboxMutex_);
    for (auto& entry : inbox_) {
      ++pendingCounts_[entry.first];
      pending_.push_back(std::move(entry));
    }
    inbox_.clear();
    inboxPosted_ = false;
  }
  // A slice at a time, the rest posted behind whatever else waits: under a
  // flood of lines the thread still answers within a slice.
  const auto deadline = std::chrono::steady_clock::now() + kSliceTime;
  do {
    showSlice();
  } while (!pending_.empty() && std::chrono::steady_clock::now() < deadline);
  if (!pending_.empty()) {
    std::lock_guard<std::mutex> lock(inboxMutex_);
    if (!inboxPosted_ && inboxTarget_ != nullptr)
      inboxPosted_ = ::PostMessage(inboxTarget_, kQueuedEntriesMessage, 0, 0) != FALSE;
  }
  return 0;
}

std::size_t AdvancedUserWindow::keptOf(int type) const {
  switch (type) {
    case Data::LogMessages::LOG_LINE:
    case Data::LogMessages::SYSTEM_INFO:
      return static_cast<std::size_t>(kMaxTextLines);
    default:
      return static_cast<std::size_t>(std::max(0, maxMessages_));
  }
}

void AdvancedUserWindow::showSlice() {
  // The lines of a slice go onto their page as one text: laid out line by
  // line, a flood of trace lines kept this thread re-laying out the page for
  // each of them. An entry older than the newest its page keeps is passed
  // over, as it would go from the page straight after (every entry is a
  // line at least).
  std::wstring logText, infoText;
  for (int taken = 0; taken < kSliceEntries && !pending_.empty(); ++taken) {
    std::pair<int, std::wstring> entry = std::move(pending_.front());
    pending_.pop_front();
    std::size_t& count = pendingCounts_[entry.first];
    const bool passedOver = count > keptOf(entry.first);
    --count;
    if (passedOver) continue;
    switch (entry.first) {
      case Data::LogMessages::LOG_LINE:
        logText += entry.second + L"\r\n";
        break;
      case Data::LogMessages::SYSTEM_INFO:
        infoText += entry.second + L"\r\n";
        break;
      case Data::LogMessages::SIP_MESSAGE:
        addNewSipMessage(entry.second);
        break;
      case Data::LogMessages::SOAP_MESSAGE:
        addNewSoapMessage(entry.second);
        break;
      default:
        break;
    }
  }
  // Each text without its last line end, which the page adds.
  if (!logText.empty()) addNewLog(logText.substr(0, logText.size() - 2));
  if (!infoText.empty()) addNewSysInfo(infoText.substr(0, infoText.size() - 2));
}

void AdvancedUserWindow::dropPending(int type) {
  {
    // Logged before the clear, as the store's entries it clears.
    std::lock_guard<std::mutex> lock(inboxMutex_);
    inbox_.erase(std::remove_if(inbox_.begin(), inbox_.end(),
                                [type](const std::pair<int, std::wstring>& entry) { return entry.first == type; }),
                 inbox_.end());
  }
  std::deque<std::pair<int, std::wstring>> kept;
  for (auto& entry : pending_)
    if (entry.first != type) kept.push_back(std::move(entry));
  pending_.swap(kept);
  pendingCounts_.erase(type);
}

void AdvancedUserWindow::addNewSipMessage(const std::wstring& message) {
  addToList(sipList_, sipMessages_, message);
}

void AdvancedUserWindow::addNewSoapMessage(const std::wstring& message) {
  addToList(soapList_, soapMessages_, message);
}

void AdvancedUserWindow::addToList(CListBox& list, std::deque<std::wstring>& messages, const std::wstring& message) {
  messages.push_back(message);
  list.AddString(listForm(message).c_str());
  const int limit = std::max(0, maxMessages_);
  while (list.GetCount() > limit) {
    list.DeleteString(0);
    messages.pop_front();
  }
  updateExtent(list);
}

void AdvancedUserWindow::updateExtent(CListBox& list) {
  const int count = list.GetCount();
  if (count <= 0) {
    list.SetHorizontalExtent(0);
    return;
  }
  const std::wstring last = listItemText(list, count - 1);
  CClientDC dc(&list);
  CFont* font = list.GetFont();
  CFont* previous = font != nullptr ? dc.SelectObject(font) : nullptr;
  const CSize size = dc.GetTextExtent(last.c_str(), static_cast<int>(last.size()));
  TEXTMETRIC metrics{};
  dc.GetTextMetrics(&metrics);
  if (previous != nullptr) dc.SelectObject(previous);
  const int extent = size.cx + metrics.tmAveCharWidth;
  if (list.GetHorizontalExtent() < extent) list.SetHorizontalExtent(extent);
}

void AdvancedUserWindow::addNewLog(const std::wstring& message) { append(logEdit_, message + L"\r\n", scrollLocked_); }

void AdvancedUserWindow::addNewSysInfo(const std::wstring& message) {
  append(sysInfoEdit_, message + L"\r\n", scrollLocked_);
}

void AdvancedUserWindow::fillText(CEdit& edit, const std::list<std::wstring>& entries) {
  // One text for the whole page, of the newest lines it keeps.
  std::vector<std::wstring> lines;
  for (const std::wstring& entry : entries) {
    const std::wstring shown = withCrLf(entry);
    std::size_t start = 0;
    for (std::size_t end = shown.find(L"\r\n"); end != std::wstring::npos; end = shown.find(L"\r\n", start)) {
      lines.push_back(shown.substr(start, end - start));
      start = end + 2;
    }
    lines.push_back(shown.substr(start));
  }
  const std::size_t kept = static_cast<std::size_t>(kMaxTextLines);
  const std::size_t first = lines.size() > kept ? lines.size() - kept : 0;
  std::wstring text;
  for (std::size_t i = first; i < lines.size(); ++i) text += lines[i] + L"\r\n";
  if (static_cast<std::size_t>(edit.GetLimitText()) < text.size()) edit.SetLimitText(static_cast<UINT>(text.size()));
  edit.SetWindowText(text.c_str());
}

void AdvancedUserWindow::append(CEdit& edit, const std::wstring& text, bool keepPosition) {
  const std::wstring shown = withCrLf(text.size() >= 2 && text.compare(text.size() - 2, 2, L"\r\n") == 0
                                          ? text.substr(0, text.size() - 2)
                                          : text) +
                             L"\r\n";
  const int firstVisible = edit.GetFirstVisibleLine();
  int firstChar = edit.LineIndex(firstVisible);
  const int length = edit.GetWindowTextLength();
  const int needed = length + static_cast<int>(shown.size());
  if (static_cast<int>(edit.GetLimitText()) < needed) edit.SetLimitText(static_cast<UINT>(needed));
  edit.SetSel(length, length);
  edit.ReplaceSel(shown.c_str(), FALSE);
  // Whole lines go from the top once the page holds more than it keeps; the
  // last line is the empty one after the final line end.
  const int excess = edit.GetLineCount() - 1 - kMaxTextLines;
  if (excess > 0) {
    const int cut = edit.LineIndex(excess);
    edit.SetSel(0, cut);
    edit.ReplaceSel(L"", FALSE);
    firstChar = std::max(0, firstChar - cut);
    if (!keepPosition) {
      const int end = edit.GetWindowTextLength();
      edit.SetSel(end, end);
      edit.SendMessage(EM_SCROLLCARET);
    }
  }
  if (keepPosition) {
    edit.SetSel(firstChar, firstChar);
    edit.SendMessage(EM_SCROLLCARET);
    // The caret's line comes to the top again, where it was.
    const int top = edit.GetFirstVisibleLine();
    const int wanted = edit.LineFromChar(firstChar);
    if (top != wanted) edit.LineScroll(wanted - top);
  }
}

// ---- Commands ----

void AdvancedUserWindow::onBnClickedScrollButton() {
  scrollLocked_ = !scrollLocked_;
  scrollButton_.SetWindowText(
      Data::text(scrollLocked_ ? L"ADVANCEDUSER_UNLOCKSCROLL" : L"ADVANCEDUSER_LOCKSCROLL").c_str());
  lockScrolling(scrollLocked_);
}

void AdvancedUserWindow::lockScrolling(bool lockIt) { VRQ_TRACE_FUNCTION_ARGS("lockIt=" << lockIt); }

void AdvancedUserWindow::onClearTab() {
  VRQ_TRACE_FUNCTION();
  switch (currentTab()) {
    case 0:
      sipList_.ResetContent();
      sipMessages_.clear();
      dropPending(Data::LogMessages::SIP_MESSAGE);
      updateExtent(sipList_);
      if (controller_ != nullptr) controller_->clearLogEntries(Data::LogMessages::SIP_MESSAGE);
      break;
    case 1:
      logEdit_.SetWindowText(L"");
      dropPending(Data::LogMessages::LOG_LINE);
      if (controller_ != nullptr) controller_->clearLogEntries(Data::LogMessages::LOG_LINE);
      break;
    case 2:
      // System information stays.
      break;
    case 3:
      soapList_.ResetContent();
      soapMessages_.clear();
      dropPending(Data::LogMessages::SOAP_MESSAGE);
      updateExtent(soapList_);
      if (controller_ != nullptr) controller_->clearLogEntries(Data::LogMessages::SOAP_MESSAGE);
      break;
    default:
      VRQ_TRACE_ERROR("No tab or a tab we do not know about was selected!");
      break;
  }
}

void AdvancedUserWindow::onBnClickedSaveButton() {
  VRQ_TRACE_FUNCTION();
  if (controller_ == nullptr) return;
  const int tab = currentTab();
  switch (tab) {
    case 0:
    case 3: {
      const std::deque<std::wstring>& messages = tab == 0 ? sipMessages_ : soapMessages_;
      controller_->saveStringsToFile(std::list<std::wstring>(messages.begin(), messages.end()));
      break;
    }
    case 1:
      controller_->saveStringsToFile(windowTextOf(logEdit_));
      break;
    case 2:
      controller_->saveStringsToFile(windowTextOf(sysInfoEdit_));
      break;
    default:
      VRQ_TRACE_ERROR("Non existing tab got selected!");
      break;
  }
}

std::wstring AdvancedUserWindow::panelTitle(const std::wstring& message) {
  const std::size_t first = message.find(L'\n');
  if (first != std::wstring::npos) {
    const std::size_t second = message.find(L'\n', first + 1);
    if (second != std::wstring::npos) {
      std::wstring title = message.substr(first + 1, second - first - 1);
      if (!title.empty() && title.back() == L'\r') title.pop_back();
      return title;
    }
  }
  return L"SIP Message";
}

void AdvancedUserWindow::OnDoubleClickMsgListBox() {
  const int selected = sipList_.GetCurSel();
  if (selected < 0 || static_cast<std::size_t>(selected) >= sipMessages_.size()) return;
  std::wstring text = sipMessages_[static_cast<std::size_t>(selected)];
  const std::wstring title = panelTitle(text);
  text = withCrLf(text);
  // The panel deletes itself when it is closed.
  AdvancedUserTextPanel* panel = new AdvancedUserTextPanel(title, nullptr);
  panel->edit().SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(ANSI_FIXED_FONT)), TRUE);
  panel->edit().SetWindowText(text.c_str());
  panel->ShowWindow(SW_SHOW);
}

void AdvancedUserWindow::onSelectCodecs() {
  if (controller_ != nullptr) controller_->onSelectCodecs();
}

void AdvancedUserWindow::onSRVRecords() {
  if (controller_ != nullptr) controller_->onSRVRecords();
}

void AdvancedUserWindow::onEditPort() { showFeatureNotImplementedBox(); }
void AdvancedUserWindow::onHideVia() { showFeatureNotImplementedBox(); }
void AdvancedUserWindow::onReXmit() { showFeatureNotImplementedBox(); }
void AdvancedUserWindow::onReduceNoise() { showFeatureNotImplementedBox(); }

// ---- Keys and closing ----

void AdvancedUserWindow::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  SkinFrameWnd::OnActivate(state, other, minimized);
  // The keys belong to this window while it is the active one only: held
  // for the whole desktop they would take a terminal's copy key.
  if (state != WA_INACTIVE)
    registerHotKeys();
  else
    unregisterHotKeys();
}

void AdvancedUserWindow::registerHotKeys() {
  if (hotKeysRegistered_) return;
  hotKeysRegistered_ = true;
  if (!::RegisterHotKey(GetSafeHwnd(), kClearHotKey, MOD_CONTROL | MOD_SHIFT, 'C'))
    VRQ_TRACE_ERROR("Could not register the hot key!");
  if (!::RegisterHotKey(GetSafeHwnd(), kCloseHotKey, MOD_CONTROL | MOD_SHIFT, 'X'))
    VRQ_TRACE_ERROR("Could not register the hot key!");
}

void AdvancedUserWindow::unregisterHotKeys() {
  if (!hotKeysRegistered_) return;
  hotKeysRegistered_ = false;
  for (int id : {static_cast<int>(kClearHotKey), static_cast<int>(kCloseHotKey)}) {
    if (!::UnregisterHotKey(GetSafeHwnd(), id)) VRQ_TRACE_ERROR("Could not unregister the hot key!");
  }
}

LRESULT AdvancedUserWindow::OnHotKey(WPARAM, LPARAM keys) {
  if (LOWORD(keys) != (MOD_CONTROL | MOD_SHIFT)) return 0;
  if (HIWORD(keys) == 'C')
    onClearTab();
  else if (HIWORD(keys) == 'X')
    OnClose();
  return 0;
}

void AdvancedUserWindow::OnClose() {
  VRQ_TRACE_FUNCTION();
  unregisterHotKeys();
  // The controller destroys this window and deletes itself.
  if (controller_ != nullptr) controller_->close();
}

void AdvancedUserWindow::registerHandlers() {
  VRQ_ASSERT(controller_ != 0);
  if (controller_ == nullptr || handlersRegistered_) return;
  controller_->newLogEntryHandlers().add(this);
  handlersRegistered_ = true;
}

void AdvancedUserWindow::unregisterHandlers() {
  VRQ_ASSERT(controller_ != 0);
  if (controller_ == nullptr || !handlersRegistered_) return;
  controller_->newLogEntryHandlers().remove(this);
  handlersRegistered_ = false;
}

}  // namespace UI
}  // namespace VRQ
