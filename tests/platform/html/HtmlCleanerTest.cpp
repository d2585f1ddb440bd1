/*
 * Feeds markup to the HTML cleaner and judges it purely by the string that comes back. Fragments
 * go through cleanHtml in Fragment mode and are compared whole, either with a cleaned result from
 * a table or with the input itself. Whole pages go through Document mode and are searched for the
 * pieces that must survive. The last tests call cleanCss and the two address predicates directly,
 * without any markup around them. The tests share no changing state, so they can run in any order.
 */
#include <gtest/gtest.h>
#include <html/HtmlCleaner.h>

#include <string>

namespace {

using html::cleanHtml;
using html::CleanMode;

// One row of the table below. The three fields have the same type and are filled by position, so
// two swapped strings would still compile and only show up as a failing row.
struct Dropped {
  const char* input;
  // Looked for with a case-sensitive find, so it must be spelled as it would survive, and it must
  // not occur in the kept text either.
  const char* mustNotAppear;
  // The entire output, byte for byte. An element may outlive its address: a refused src or href
  // goes while the img or a stays, and a refused url() in a style becomes none.
  const char* kept;
};

// Each construct that could run, load or submit something goes; the text
// around it stays.
const Dropped kDropped[] = {
    {"<p>a<script>alert(1)</script>b</p>", "alert", "<p>ab</p>"},
    {"<p>a<SCRIPT src=x.js></SCRIPT>b</p>", "x.js", "<p>ab</p>"},
    {"<p>a<iframe src=\"http://e.example/\"></iframe>b</p>", "iframe", "<p>ab</p>"},
    {"<p>a<object data=\"x.swf\"><param name=a value=b></object>b</p>", "object", "<p>ab</p>"},
    {"<p>a<embed src=\"x.swf\">b</p>", "embed", "<p>ab</p>"},
    {"<p>a<form action=\"http://e.example/\"><input name=q><button>go</button></form>b</p>", "form",
     "<p>a</p>b<p></p>"},  // a form ends the paragraph, as in every browser
    {"<p>a<textarea>t</textarea><select><option>o</option></select>b</p>", "select", "<p>ab</p>"},
    {"<p onclick=\"steal()\" onMouseOver=\"x()\">a</p>", "steal", "<p>a</p>"},
    {"<p><a href=\"javascript:steal()\">a</a></p>", "javascript", "<p><a>a</a></p>"},
    {"<p><a href=\" java\tscript:steal()\">a</a></p>", "steal", "<p><a>a</a></p>"},
    {"<p><a href=\"data:text/html,<b>x</b>\">a</a></p>", "data:", "<p><a>a</a></p>"},
    {"<p><img src=\"data:text/html;base64,AAAA\" alt=\"x\"></p>", "data:", "<p><img alt=\"x\"></p>"},
    {"<p><img src=\"http://e.example/track.png\" alt=\"x\"></p>", "e.example", "<p><img alt=\"x\"></p>"},
    {"<p><img src=\"https://e.example/a.png\"></p>", "e.example", "<p><img></p>"},
    {"<p><img src=\"ftp://e.example/a.png\"></p>", "e.example", "<p><img></p>"},
    {"<p><img src=\"//e.example/a.png\"></p>", "e.example", "<p><img></p>"},
    {"<p><img src=\"\\\\e.example\\share\\a.png\"></p>", "e.example", "<p><img></p>"},
    {"<p><img src=\"file://e.example/share/a.png\"></p>", "e.example", "<p><img></p>"},
    {"<p style=\"background: url(http://e.example/a.png)\">a</p>", "e.example", "<p style=\"background: none\">a</p>"},
    {"<p style=\"width: expression(alert(1))\">a</p>", "alert", "<p style=\"width: none\">a</p>"},
    {"<style>@import url(http://e.example/a.css); p{color:red}</style><p>a</p>", "e.example",
     "<style> p{color:red}</style><p>a</p>"},
    {"<link rel=stylesheet href=\"http://e.example/a.css\"><p>a</p>", "e.example", "<p>a</p>"},
    {"<p>a<svg><script>alert(1)</script></svg>b</p>", "alert", "<p>ab</p>"},
    {"<p>a<!-- <script>alert(1)</script> -->b</p>", "alert", "<p>ab</p>"},
    {"<p>a<meta http-equiv=refresh content=\"0;url=http://e.example/\">b</p>", "e.example", "<p>ab</p>"},
    {"<p>a<base href=\"http://e.example/\">b</p>", "e.example", "<p>ab</p>"},
    // A peer's content names no local file: only plain names under the
    // theme's pictures and inline pictures are kept.
    {"<p><img src=\"file:///etc/hostname\"></p>", "hostname", "<p><img></p>"},
    {"<p><img src=\"file://localhost/etc/hostname\"></p>", "hostname", "<p><img></p>"},
    {"<p><img src=\"file:/etc/hostname\"></p>", "hostname", "<p><img></p>"},
    {"<p><img src=\" /etc/hostname\"></p>", "hostname", "<p><img></p>"},
    {"<p><img src=\"\\etc\\hostname\"></p>", "hostname", "<p><img></p>"},
    {"<p><img src=\"../../etc/hostname\"></p>", "hostname", "<p><img></p>"},
    {"<p><img src=\"img\\..\\..\\hostname\"></p>", "hostname", "<p><img></p>"},
    {"<p><img src=\"%2e%2e/hostname\"></p>", "hostname", "<p><img></p>"},
    {"<p><img src=\"c:/hostname\"></p>", "hostname", "<p><img></p>"},
    {"<p style=\"background: url(file:///etc/hostname)\">a</p>", "hostname", "<p style=\"background: none\">a</p>"},
    {"<p style=\"background: url('/etc/hostname')\">a</p>", "hostname", "<p style=\"background: none\">a</p>"},
    {"<style>p{background:url(file://localhost/etc/hostname)}</style><p>a</p>", "hostname",
     "<style>p{background:none}</style><p>a</p>"},
    {"<p>a<base href=\"file:///etc/\">b</p>", "etc", "<p>ab</p>"},
    {"<p>a<base href=\"/etc/\">b</p>", "etc", "<p>ab</p>"},
};

TEST(HtmlCleaner, DropsEveryActiveOrRemoteConstruct) {
  for (const Dropped& c : kDropped) {
    // Fragment mode returns the pieces without html, head or body around them, so the rows can
    // leave those out.
    const std::string out = cleanHtml(c.input, CleanMode::Fragment);
    // This names what leaked; the equality after it also catches text lost along with the
    // construct. Both are EXPECTs, so one bad row does not hide the later ones.
    EXPECT_EQ(out.find(c.mustNotAppear), std::string::npos) << c.input << " -> " << out;
    EXPECT_EQ(out, c.kept) << c.input;
  }
}

TEST(HtmlCleaner, KeepsWhatOnlyShows) {
  // Each string is its own expected output, so it must already be written the way the cleaner
  // writes: quoted attributes, and a quote inside a style as a character reference.
  const char* const kept[] = {
      "<p class=\"message\">Hello <b>you</b> <i>there</i></p>",
      "<p><a href=\"http://e.example/page\">link</a></p>",
      "<p><img src=\"smile.png\" alt=\":-)\"></p>",
      "<p><img src=\"data:image/png;base64,AAAA\"></p>",
      "<p style=\"color: red; background: url(&quot;bg.png&quot;)\">a</p>",
      "<p>a &amp; b &lt; c</p>",
  };
  for (const char* html : kept) EXPECT_EQ(cleanHtml(html, CleanMode::Fragment), html);
}

TEST(HtmlCleaner, KeepsThePagesHeadStyleAndLocalBase) {
  // The last paragraph stands after the closing html tag, as messages do when they are appended to
  // a finished page.
  const std::string page =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Final//EN\">\n<html>\n<head>\n<style type=\"text/css\">\n"
      "p.infoRecv { color: RGB(150,80,80); font-weight: bold;}\n</style>\n<base href=\"/themes/default/img/\" />"
      "</head>\n<body style=\"overflow:auto; word-wrap:break-word;\">\n</body>\n</html>\n<p class=\"infoRecv\">x</p>";
  const std::string out = cleanHtml(page, CleanMode::Document);
  // The sheet is written out anew rather than copied: RGB comes back as rgb, while the spacing
  // inside the rule stays.
  EXPECT_NE(out.find("p.infoRecv { color: rgb(150,80,80); font-weight: bold;}"), std::string::npos) << out;
  // A base with a local path stays in Document mode, though the table shows Fragment mode dropping
  // one. The closing slash is not written back.
  EXPECT_NE(out.find("<base href=\"/themes/default/img/\">"), std::string::npos) << out;
  // The end tag is part of the search because it proves that the trailing paragraph was moved into
  // the body.
  EXPECT_NE(out.find("<p class=\"infoRecv\">x</p></body>"), std::string::npos) << out;
  // A base from a fragment, or one that points away, does not survive.
  EXPECT_EQ(cleanHtml("<head><base href=\"http://e.example/\"></head>", CleanMode::Document).find("base"),
            std::string::npos);
}

TEST(HtmlCleaner, StyleTextCannotCloseItsElement) {
  const std::string out = cleanHtml("<style>p{}</style><p>a</p>", CleanMode::Document);
  EXPECT_NE(out.find("<style>p{}</style>"), std::string::npos);
  // A style element ends at the first closing tag in its text, whatever the CSS around it means.
  // So the tag is tried after a finished rule and inside a url(), and an opening script tag inside
  // a url() that is never closed.
  for (const char* css : {"p{} </style><script>alert(1)</script>", "p{background:url(x</style><script>)}",
                          "p{background:url(a<script>b"}) {
    const std::string sheet = html::cleanCss(css);
    // Stricter than searching for the closing tag: without any '<' in the sheet, no tag can begin
    // there.
    EXPECT_EQ(sheet.find('<'), std::string::npos) << css << " -> " << sheet;
  }
  // An address cut off by the end of the sheet is kept, quoted and given its parenthesis, but the
  // rule's missing brace is not added.
  EXPECT_EQ(html::cleanCss("p{background:url(bg.png"), "p{background:url(\"bg.png\")");
}

TEST(HtmlCleaner, AddressChecks) {
  // This predicate is wider than what cleanHtml keeps: absolute paths and file addresses pass
  // here, yet the table drops them from pictures. A true result alone does not mean a picture's
  // address survives cleaning.
  EXPECT_TRUE(html::isLocalResourceUrl("smile.png"));
  EXPECT_TRUE(html::isLocalResourceUrl("/abs/smile.png"));
  EXPECT_TRUE(html::isLocalResourceUrl("file:///abs/smile.png"));
  EXPECT_TRUE(html::isLocalResourceUrl("file://localhost/abs/smile.png"));
  // Upper case and leading spaces must not hide a remote scheme.
  EXPECT_FALSE(html::isLocalResourceUrl("HTTP://e.example/a.png"));
  EXPECT_FALSE(html::isLocalResourceUrl("  https://e.example/a.png"));
  // Inline data does not count as local, although it is not fetched from another host.
  EXPECT_FALSE(html::isLocalResourceUrl("data:image/svg+xml,<svg/>"));
  EXPECT_FALSE(html::isSafeLinkUrl("JavaScript:x()"));
  EXPECT_FALSE(html::isSafeLinkUrl("vbscript:x"));
  EXPECT_TRUE(html::isSafeLinkUrl("https://e.example/"));
  EXPECT_TRUE(html::isSafeLinkUrl("mailto:a@e.example"));
}

}  // namespace
