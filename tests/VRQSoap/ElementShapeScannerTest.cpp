// The shape scanner reads a request body as it arrives, in whatever pieces
// the socket gives: its verdict must not depend on where they break.

#include "VRQSoap/ElementShapeScanner.h"
#include "VRQSoap/ClientApiTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds documents to a scanner that limits nesting depth and children per element, and compares
// its error with the expected one for different piece sizes. The helpers nested and children build
// documents just at a limit or one past it.
struct Shape
{
    const char *what;
    std::string document;
    int error; // after the whole document
};

std::string nested(int depth)
{
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<e a=\"x\">";
        close = "</e>" + close;
    }
    return open + close;
}

std::string children(int count)
{
    std::string all = "<list>";
    // Even positions have text and an end tag, odd ones are empty elements, so both forms must
    // count as children.
    for (int i = 0; i < count; ++i)
        all += i % 2 ? "<m/>" : "<m>v</m>";
    return all + "</list>";
}

const std::vector<Shape> &shapes()
{
    static const std::vector<Shape> all = {
        {"one element", nested(1), 0},
        {"as deep as allowed", nested(4), 0},
        {"one level too deep", nested(5), SOAP_LEVEL},
        {"as many children as allowed", children(3), 0},
        {"one child too many", children(4), SOAP_OCCURS},
        {"markup in quoted values", "<a x=\"<b><c><d><e>\" y='/>'><b/></a>" + nested(4), 0},
        {"markup in a comment", "<a><!-- <b><c><d><e><f> --></a>" + children(3), 0},
        {"markup in CDATA", "<a><![CDATA[<b><c><d><e><f>]]></a>", 0},
        {"a declaration with inner markup", "<?xml version=\"1.0\"?><!DOCTYPE a [<!ELEMENT a ANY>]><a/>", 0},
        {"too deep after a comment", "<!-- x -->" + nested(5), SOAP_LEVEL},
        {"empty elements close", "<a><b/><b/><b/></a><c/>", 0},
    };
    return all;
}

int scanInPieces(const std::string &document, std::size_t piece)
{
    // Four levels and three children are allowed, which is why nested(5) and children(4) are the
    // smallest failing cases.
    VRQSoap::ElementShapeScanner scanner(4, 3);
    for (std::size_t at = 0; at < document.size(); at += piece)
        if (!scanner.feed(document.data() + at, std::min(piece, document.size() - at)))
            break;
    return scanner.error();
}

TEST(ElementShapeScannerTest, theVerdictIsTheSameWhereverTheBytesAreCut)
{
    for (const Shape &shape : shapes()) {
        // First the whole document in one piece, then pieces of one to seven bytes, which cut
        // inside tags, quotes and comment marks.
        EXPECT_EQ(shape.error, scanInPieces(shape.document, shape.document.size())) << shape.what;
        for (std::size_t piece = 1; piece <= 7; ++piece)
            EXPECT_EQ(shape.error, scanInPieces(shape.document, piece)) << shape.what << ", pieces of " << piece;
    }
}

TEST(ElementShapeScannerTest, aResetScannerStartsANewDocument)
{
    VRQSoap::ElementShapeScanner scanner(4, 3);
    const std::string deep = nested(5);
    EXPECT_FALSE(scanner.feed(deep.data(), deep.size()));
    scanner.reset();
    // The quoted '>' characters must not end the tag. The outer element and nested(3) together
    // make four levels, exactly the limit, so any depth left from before the reset would fail.
    const std::string fine = "<a x=\"" + std::string(100, '>') + "\">" + nested(3) + "</a>";
    EXPECT_TRUE(scanner.feed(fine.data(), fine.size()));
    EXPECT_EQ(0, scanner.error());
}

} // namespace
