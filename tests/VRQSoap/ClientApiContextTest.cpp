// The settings that every client API context shares.

#include "VRQSoap/ClientApiContext.h"
#include "VRQSoap/ClientApiTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks what client API contexts share: the namespace table, copied row by row into Row values
// and compared in order, and the mode flags that configureClientApiContext sets on a fresh gSOAP
// context.
struct Row
{
    std::string prefix, uri, alsoAccepted;
};

TEST(ClientApiContextTest, theNamespaceTableHasItsFiveRowsInDeclarationOrder)
{
    const std::vector<Row> expected = {
        {"SOAP-ENV", "http://schemas.xmlsoap.org/soap/envelope/", "http://www.w3.org/*/soap-envelope"},
        {"SOAP-ENC", "http://schemas.xmlsoap.org/soap/encoding/", "http://www.w3.org/*/soap-encoding"},
        {"xsi", "http://www.w3.org/2001/XMLSchema-instance", "http://www.w3.org/*/XMLSchema-instance"},
        {"xsd", "http://www.w3.org/2001/XMLSchema", "http://www.w3.org/*/XMLSchema"},
        {"API", "urn:quenby:client-api", ""},
    };
    std::vector<Row> rows;
    // The table ends at the row whose id is null. A null alternative pattern becomes an empty
    // string, because a std::string must not be built from null.
    for (const Namespace *row = VRQSoap::clientApiNamespaces(); row->id; ++row)
        rows.push_back({row->id, row->ns, row->in ? row->in : ""});
    // Fatal, since the loop below indexes both vectors with one counter.
    ASSERT_EQ(expected.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(expected[i].prefix, rows[i].prefix);
        EXPECT_EQ(expected[i].uri, rows[i].uri) << rows[i].prefix;
        EXPECT_EQ(expected[i].alsoAccepted, rows[i].alsoAccepted) << rows[i].prefix;
    }
}

TEST(ClientApiContextTest, aContextKeepsConnectionsAliveAndTakesNarrowTextAsUtf8BothWays)
{
    struct soap *soap = soap_new();
    VRQSoap::configureClientApiContext(*soap);
    for (soap_mode mode : {soap->imode, soap->omode}) {
        EXPECT_TRUE(mode & SOAP_IO_KEEPALIVE);
        EXPECT_TRUE(mode & SOAP_C_UTFSTRING);
        EXPECT_FALSE(mode & (SOAP_XML_STRICT | SOAP_XML_NIL | SOAP_XML_CANONICAL | SOAP_XML_GRAPH));
    }
    // Written as trees (no value is referenced twice), read with references.
    EXPECT_TRUE(soap->omode & SOAP_XML_TREE);
    EXPECT_FALSE(soap->imode & SOAP_XML_TREE);
    // Compares addresses, not contents: the context must point at the shared table itself.
    EXPECT_EQ(VRQSoap::clientApiNamespaces(), soap->namespaces);
    soap_free(soap);
}

} // namespace
