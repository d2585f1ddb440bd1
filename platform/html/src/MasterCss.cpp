// The user agent's default style sheet for the elements the cleaner keeps.
namespace html {

// Supplies one constant string of CSS that gives elements their look before a document's own
// styles apply. The extern declaration is needed because a const at namespace scope otherwise has
// internal linkage, and other source files could not link to it. The display values also matter
// outside painting: Selection skips elements computed as none and starts a new line of copied text
// at block, list-item, table, row, cell and caption boxes.
extern const char* const kMasterCss;
// Margins in em scale with the element's own font size: where 16px is inherited, an h2 gets 24px
// text and .75em, or 18px, above and below. Among rules of equal specificity the later one wins.
const char* const kMasterCss = R"css(
html, address, blockquote, body, dd, div, dl, dt, h1, h2, h3, h4, h5, h6, ol, p, ul, center, hr, pre,
menu, dir, header, footer, nav, section, article, aside, main, figure, figcaption, details, summary {
  display: block;
}
head, style, title, base, script, area, map { display: none; }
body { margin: 8px; }
p, dl, blockquote, figure { margin-top: 1em; margin-bottom: 1em; }
blockquote { margin-left: 40px; margin-right: 40px; }
h1 { font-size: 2em; margin: .67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: .75em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: .83em 0; font-weight: bold; }
h4 { margin: 1.12em 0; font-weight: bold; }
h5 { font-size: .83em; margin: 1.5em 0; font-weight: bold; }
h6 { font-size: .75em; margin: 1.67em 0; font-weight: bold; }
b, strong, th { font-weight: bold; }
i, em, cite, var, address, dfn { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
pre, tt, code, kbd, samp { font-family: monospace; }
pre { white-space: pre; }
big { font-size: 1.17em; }
small, sub, sup { font-size: .83em; }
sub { vertical-align: sub; }
sup { vertical-align: super; }
center { text-align: center; }
hr { border: 1px inset #808080; margin: .5em auto; }
ul, ol, dir, menu { margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
dd { margin-left: 40px; }
a { color: #0000EE; text-decoration: underline; cursor: pointer; }
img { display: inline-block; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; }
caption { display: table-caption; text-align: center; }
col { display: table-column; }
colgroup { display: table-column-group; }
)css";

}  // namespace html
