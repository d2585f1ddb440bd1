#pragma once
// Makes HTML from remote users safe to show: what is left can only be laid
// out and drawn, never run, and loads nothing from the network. The text is
// parsed (as a browser would, with the same error recovery) and written out
// again from the parsed tree, so that no trick of the markup survives.
//
// Dropped with their content: script, noscript, template, iframe, frame,
// frameset, object, embed, applet, link, meta, form and its controls, svg
// and math. Dropped attributes: every on* handler; href, src, background
// with javascript:, vbscript: or data: (data:image is kept for pictures);
// picture and style sheet addresses that leave the machine (http, https,
// ftp, protocol-relative, file with a host). In style sheets and style
// attributes: @import rules, url() that leaves the machine, expression()
// and behavior. Comments go; unknown elements keep their content.
// Pictures (src, background, url()) are kept only where they cannot name a
// file of the sender's choosing: data:image, or a plain relative name under
// the page's base folder (the theme's pictures, where the emoticons are);
// file: addresses, absolute paths and ".." go. Only a whole page's head
// keeps a local base; a fragment's base goes.
#include <string>

namespace html {

enum class CleanMode {
  Document,  // a whole page: head and its style sheet and base are kept
  Fragment,  // content for the body
};

std::string cleanHtml(const std::string& utf8, CleanMode mode);
// The same for wide text. A fragment comes back closed off: whatever it left
// open (an element, a comment, a tag or an attribute value cut short) ends
// with it, so that it cannot change how the text after it is read.
std::wstring cleanHtml(const std::wstring& text, CleanMode mode);

// The address checks, for the document container's second line of defence.
bool isLocalResourceUrl(const std::string& url);
bool isSafeLinkUrl(const std::string& url);
bool isPictureUrl(const std::string& url);
std::string cleanCss(const std::string& css);

}  // namespace html
