// The conversation pane's style sheet: its default rules, the skin's rules
// and writing the page again when the sheet changes.

#include <cwctype>

#include "Misc/DbgMsg.h"
#include "Controls/SkinHtmlEdit.h"

namespace VRQ {
namespace UI {

std::wstring SkinHtmlEdit::toCssColor(COLORREF colour) {
  return L"RGB(" + std::to_wstring(GetRValue(colour)) + L"," + std::to_wstring(GetGValue(colour)) + L"," +
         std::to_wstring(GetBValue(colour)) + L")";
}

void SkinHtmlEdit::addStyleAttribute(std::wstring& rule, const std::wstring& name, const std::wstring& value) {
  const std::size_t close = rule.find(L'}');
  if (close == std::wstring::npos || close < 2) return;
  std::size_t last = close - 1;
  while (last > 0 && std::iswspace(rule[last])) --last;
  std::wstring insertion;
  if (rule[last] != L';') insertion = L";";
  insertion += L" " + name + L":" + value + L";";
  rule.insert(close, insertion);
}

std::list<std::wstring> SkinHtmlEdit::splitStyleRules(const std::wstring& css, bool& valid) {
  valid = true;
  std::list<std::wstring> rules;
  std::size_t start = 0;
  for (std::size_t close = css.find(L'}'); close != std::wstring::npos; close = css.find(L'}', start)) {
    std::wstring rule = css.substr(start, close + 1 - start);
    if (rule.find(L'{') == std::wstring::npos) {
      valid = false;
    } else {
      rules.push_back(std::move(rule));
    }
    start = close + 1;
  }
  return rules;
}

void SkinHtmlEdit::buildDefaultStyleSheet() {
  styleSheet_.clear();
  const std::wstring windowText = toCssColor(GetSysColor(COLOR_WINDOWTEXT));
  if (!useSystemColors_) {
    styleSheet_ = {
        L"body {margin: 1px; font-family: tahoma; font-size: 83%;}",
        L"p {padding-left: 5px; padding-right: 5px; margin: 0px 0px 0px 0px;}",
        L"p.errorInfo { color: RGB(127,59,0); background-color: RGB(255,246,239); font-weight: bold;}",
        L"p.errorMessage { color: RGB(127,59,0); background-color: RGB(255,246,239); padding-left: 15px;}",
        L"p.oldInfo { color: RGB(96,96,96); background-color: RGB(243,243,243); font-weight: bold; }",
        L"p.oldMessage { color: RGB(96,96,96); background-color: RGB(243,243,243); padding-left: 15px; }",
        L"p.infoRecv { color: RGB(150,80,80); font-weight: bold;}",
        L"p.infoSend { color: RGB(80,80,150); font-weight: bold;}",
        L"p.infoSendPrivate { color: RGB(150,80,150); background-color: RGB(243,238,255); font-weight: bold;}",
        L"p.infoRecvPrivate { color: RGB(150,80,150); background-color: RGB(243,238,255); font-weight: bold;}",
        L"p.messageRecvPrivate { color: RGB(150,80,150); background-color: RGB(243,238,255); font-weight: bold;}",
        L"p.messageSendPrivate { color: RGB(150,80,150); background-color: RGB(243,238,255); font-weight: bold;}",
        L"p.message { color: " + windowText + L"; padding-left: 15px;}",
        L"p.infoSystem { color: green; background-color: RGB(246,255,246); font-weight: bold; }",
        L"p.messageSystem { color: green; background-color: RGB(246,255,246); font-weight: bold;}",
    };
    return;
  }
  styleSheet_ = {
      L"body {margin: 1px; font-family: tahoma; font-size: 83%; color: " + windowText + L"; " + L"background-color: " +
          toCssColor(GetSysColor(COLOR_WINDOW)) + L";}",
      L"p {padding-left: 5px; padding-right: 5px; margin: 0px 0px 0px 0px;}",
      L"p.errorInfo { font-weight: bold;}",
      L"p.errorMessage { padding-left: 15px;}",
      L"p.oldInfo { font-weight: bold; font-style: italic;}",
      L"p.oldMessage { padding-left: 15px; font-style: italic;}",
      L"p.infoRecv { font-weight: bold;}",
      L"p.infoSend { font-weight: bold;}",
      L"p.infoSendPrivate { font-weight: bold;}",
      L"p.infoRecvPrivate { font-weight: bold;}",
      L"p.messageRecvPrivate { font-weight: bold;}",
      L"p.messageSendPrivate { font-weight: bold;}",
      L"p.message { padding-left: 15px;}",
      L"p.infoSystem { font-weight: bold; }",
      L"p.messageSystem { font-weight: bold;}",
  };
}

const std::wstring& SkinHtmlEdit::getStyleSheetHtml() {
  styleSheetHtml_ = L"<head>\n<style type=\"text/css\">\n";
  for (const std::wstring& rule : styleSheet_) styleSheetHtml_ += rule + L"\n";
  styleSheetHtml_ += L"</style>\n</head>\n";
  return styleSheetHtml_;
}

void SkinHtmlEdit::stylesheetChanged(bool useSystemColors) {
  VRQ_TRACE_FUNCTION_ARGS("useSystemColors=" << useSystemColors);
  useSystemColors_ = useSystemColors;
  buildDefaultStyleSheet();
  for (const std::wstring& rule : skinStyleSheet_) {
    if (!useSystemColors_) {
      styleSheet_.push_back(rule);
      continue;
    }
    std::wstring coloured = rule;
    addStyleAttribute(coloured, L"color", toCssColor(GetSysColor(COLOR_WINDOWTEXT)));
    addStyleAttribute(coloured, L"background-color", toCssColor(GetSysColor(COLOR_WINDOW)));
    styleSheet_.push_back(std::move(coloured));
  }

  // The page starts again; the conversation is written into it once more.
  std::list<std::wstring> conversation;
  conversation.swap(fragments_);
  clear(false);
  fragments_.swap(conversation);
  for (const std::wstring& fragment : fragments_) {
    if (documentReady_) {
      writeInPieces(fragment);
    } else {
      pendingFragments_.push_back(fragment);
    }
  }
  if (documentReady_) scrollToBottom();
}

}  // namespace UI
}  // namespace VRQ
