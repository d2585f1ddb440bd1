#include "SoapTestSupport.h"

#include "VRQSoap/ClientApiContext.h"
#include "VRQSoap/ClientApiTypes.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <sstream>

namespace VRQSoapTest {

namespace {

struct DocFree
{
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

Doc parse(const std::string &xml)
{
    return Doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

std::string qualifiedName(const xmlNode *node)
{
    std::string name = reinterpret_cast<const char *>(node->name);
    if (node->ns && node->ns->prefix)
        name = reinterpret_cast<const char *>(node->ns->prefix) + (":" + name);
    return name;
}

} // namespace

Context::Context()
    : soap_(soap_new())
{
    VRQSoap::configureClientApiContext(*soap_);
}

Context::~Context()
{
    soap_destroy(soap_);
    soap_end(soap_);
    soap_free(soap_);
}

std::string Context::write(const std::function<int(struct soap *)> &write)
{
    std::ostringstream out;
    soap_->os = &out;
    const int error = soap_begin_send(soap_) || write(soap_) || soap_end_send(soap_);
    soap_->os = nullptr;
    return error ? std::string() : out.str();
}

int Context::read(const std::string &xml, const std::function<bool(struct soap *)> &read)
{
    std::istringstream in(xml);
    soap_->is = &in;
    if (soap_begin_recv(soap_) == SOAP_OK && read(soap_))
        soap_end_recv(soap_);
    else if (soap_->error == SOAP_OK)
        soap_->error = SOAP_FAULT;
    soap_->is = nullptr;
    return soap_->error;
}

std::string namespaceDeclarations()
{
    std::string declarations;
    for (const Namespace *row = VRQSoap::clientApiNamespaces(); row->id; ++row)
        declarations += std::string(" xmlns:") + row->id + "=\"" + row->ns + "\"";
    return declarations;
}

std::string element(const std::string &type, const std::string &content)
{
    return "<v" + namespaceDeclarations() + (type.empty() ? "" : " xsi:type=\"" + type + "\"") + ">" + content +
           "</v>";
}

std::string canonical(const std::string &xml)
{
    Doc doc = parse(xml);
    if (!doc)
        return "not well-formed: " + xml;
    xmlChar *text = nullptr;
    const int size = xmlC14NDocDumpMemory(doc.get(), nullptr, XML_C14N_1_0, nullptr, 0, &text);
    std::string result = size < 0 ? std::string() : std::string(reinterpret_cast<char *>(text), size);
    xmlFree(text);
    return result;
}

std::vector<std::string> childNames(const std::string &xml)
{
    std::vector<std::string> names;
    Doc doc = parse(xml);
    if (!doc)
        return names;
    for (const xmlNode *child = xmlDocGetRootElement(doc.get())->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            names.push_back(qualifiedName(child));
    return names;
}

namespace {

std::string attributeOf(const xmlDoc *doc, const xmlNode *element, const std::string &name)
{
    for (const xmlAttr *attribute = element->properties; attribute; attribute = attribute->next) {
        std::string attributeName = reinterpret_cast<const char *>(attribute->name);
        if (attribute->ns && attribute->ns->prefix)
            attributeName = reinterpret_cast<const char *>(attribute->ns->prefix) + (":" + attributeName);
        if (attributeName == name) {
            xmlChar *value = xmlNodeListGetString(const_cast<xmlDoc *>(doc), attribute->children, 1);
            std::string result = value ? reinterpret_cast<const char *>(value) : "";
            xmlFree(value);
            return result;
        }
    }
    return std::string();
}

} // namespace

std::string rootAttribute(const std::string &xml, const std::string &name)
{
    Doc doc = parse(xml);
    return doc ? attributeOf(doc.get(), xmlDocGetRootElement(doc.get()), name) : std::string();
}

std::string childAttribute(const std::string &xml, const std::string &child, const std::string &name)
{
    Doc doc = parse(xml);
    if (!doc)
        return std::string();
    for (const xmlNode *node = xmlDocGetRootElement(doc.get())->children; node; node = node->next)
        if (node->type == XML_ELEMENT_NODE && qualifiedName(node) == child)
            return attributeOf(doc.get(), node, name);
    return std::string();
}

} // namespace VRQSoapTest
