#pragma once

#include <functional>
#include <string>
#include <vector>

struct soap;

namespace VRQSoapTest {

// A runtime context with the client API's settings, released with the object.
class Context
{
public:
    Context();
    ~Context();
    Context(const Context &) = delete;
    Context &operator=(const Context &) = delete;

    struct soap *get() { return soap_; }

    // What `write` sends, as text; the first element it writes carries the
    // namespace declarations.
    std::string write(const std::function<int(struct soap *)> &write);

    // Runs `read` over `xml`; the context's error afterwards, SOAP_OK when
    // `read` succeeded.
    int read(const std::string &xml, const std::function<bool(struct soap *)> &read);

private:
    struct soap *soap_;
};

// The namespace declarations of the client API's table, for test input.
std::string namespaceDeclarations();

// `content` as the one element "v" of the given xsi:type (none when empty),
// the namespaces declared.
std::string element(const std::string &type, const std::string &content);

// `xml` in canonical form (inclusive C14N), so that documents compare by
// content rather than by attribute order and quoting; empty when it is not
// well-formed.
std::string canonical(const std::string &xml);

// The names of the root element's child elements, in order.
std::vector<std::string> childNames(const std::string &xml);

// An attribute of the root element ("" when absent), by its qualified name.
std::string rootAttribute(const std::string &xml, const std::string &name);

// An attribute of the root's first child element named `child`.
std::string childAttribute(const std::string &xml, const std::string &child, const std::string &name);

} // namespace VRQSoapTest
