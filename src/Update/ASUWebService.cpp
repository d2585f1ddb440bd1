#include "Update/ASUWebService.h"
#include "Misc/Runtime.h"

const char* const ASUWebService::kDefaultEndpoint = "http://127.0.0.1:54321";

ASUWebService::ASUWebService() : soap_(soap_new()), endpoint_(kDefaultEndpoint) {
  if (soap_ == nullptr) return;
  soap_set_namespaces(soap_, ASUProtocol::helperNamespaces());
  setTimeout(kDefaultTimeoutSeconds);
}

ASUWebService::~ASUWebService() {
  if (soap_ == nullptr) return;
  soap_destroy(soap_);
  soap_end(soap_);
  soap_free(soap_);
}

ASUWebService& ASUWebService::instance() {
  return VRQ::Misc::Runtime::current().object<ASUWebService>([] { return new ASUWebService; });
}

void ASUWebService::setEndpoint(const std::string& endpoint) {
  std::lock_guard<std::mutex> lock(mutex_);
  endpoint_ = endpoint;
}

std::string ASUWebService::endpoint() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return endpoint_;
}

void ASUWebService::setTimeout(int seconds) {
  if (soap_ == nullptr) return;
  std::lock_guard<std::mutex> lock(mutex_);
  soap_->connect_timeout = seconds;
  soap_->send_timeout = seconds;
  soap_->recv_timeout = seconds;
}

// One exchange. No SOAPAction is sent; the context's data of the exchange
// is released after it, as the answers are copied out.
template <typename Call>
int ASUWebService::call(Call call) {
  if (soap_ == nullptr) return SOAP_EOM;
  std::lock_guard<std::mutex> lock(mutex_);
  const int status = call(soap_, endpoint_.c_str());
  soap_destroy(soap_);
  soap_end(soap_);
  return status;
}

using namespace ASUProtocol;

namespace {

template <typename Record, typename Get>
int receive(struct soap* soap, Record& record, Get get, const char* tag) {
  record = Record();
  if (soap_begin_recv(soap) || soap_envelope_begin_in(soap) || soap_recv_header(soap) || soap_body_begin_in(soap))
    return soap_closesock(soap);
  if (soap_recv_fault(soap, 1)) return soap->error;
  if (soap_peek_element(soap) == SOAP_OK && *soap->type && soap_match_tag(soap, soap->type, tag))
    soap->error = SOAP_TYPE;
  else
    get(soap, &record, tag, nullptr);
  if (soap->error) return soap_recv_fault(soap, 0);
  if (soap_body_end_in(soap) || soap_envelope_end_in(soap) || soap_end_recv(soap)) return soap_closesock(soap);
  return soap_closesock(soap);
}

// The answer to a request that was sent (`sent` is the sending status); a
// request that could not be sent leaves the record untouched.
int exchange(struct soap* soap, int sent, ASUWebService::Response& response) {
  return sent != SOAP_OK ? sent : ASUWebService::readResponse(soap, response);
}

}  // namespace

int ASUWebService::readResponse(struct soap* soap, Response& response) {
  return receive(soap, response, &soap_get_ASU__response, "ASU:response");
}

int ASUWebService::readTerminateResponse(struct soap* soap, ASU__terminateResponse& response) {
  return receive(soap, response, &soap_get_ASU__terminateResponse, "ASU:terminateResponse");
}

int ASUWebService::moveFile(const std::wstring& from, const std::wstring& to, Response& response) {
  return call([&](struct soap* s, const char* e) {
    return exchange(s, soap_send_ASU__moveFile(s, e, nullptr, from, to), response);
  });
}

int ASUWebService::copyFile(const std::wstring& from, const std::wstring& to, Response& response) {
  return call([&](struct soap* s, const char* e) {
    return exchange(s, soap_send_ASU__copyFile(s, e, nullptr, from, to), response);
  });
}

int ASUWebService::deleteFile(const std::wstring& file, Response& response) {
  return call([&](struct soap* s, const char* e) {
    return exchange(s, soap_send_ASU__deleteFile(s, e, nullptr, file), response);
  });
}

int ASUWebService::createDir(const std::wstring& path, Response& response) {
  return call([&](struct soap* s, const char* e) {
    return exchange(s, soap_send_ASU__createDir(s, e, nullptr, path), response);
  });
}

int ASUWebService::deleteDir(const std::wstring& path, Response& response) {
  return call([&](struct soap* s, const char* e) {
    return exchange(s, soap_send_ASU__deleteDir(s, e, nullptr, path), response);
  });
}

int ASUWebService::registerDLL(const std::wstring& dllName, const std::wstring& user, Response& response) {
  return call([&](struct soap* s, const char* e) {
    return exchange(s, soap_send_ASU__registerDLL(s, e, nullptr, dllName, user), response);
  });
}

int ASUWebService::unregisterDLL(const std::wstring& dllName, Response& response) {
  return call([&](struct soap* s, const char* e) {
    return exchange(s, soap_send_ASU__unregisterDLL(s, e, nullptr, dllName), response);
  });
}

int ASUWebService::createRollbackInfoFile(const std::wstring& rollbackInfoFile, const std::wstring& from,
                                          const std::wstring& to, Response& response) {
  return call([&](struct soap* s, const char* e) {
    return exchange(s, soap_send_ASU__createRollbackInfoFile(s, e, nullptr, rollbackInfoFile, from, to), response);
  });
}

int ASUWebService::addToRollbackInfoFile(const std::wstring& rollbackInfoFile, const std::wstring& fileName,
                                         Response& response) {
  return call([&](struct soap* s, const char* e) {
    return exchange(s, soap_send_ASU__addToRollbackInfoFile(s, e, nullptr, rollbackInfoFile, fileName), response);
  });
}

int ASUWebService::installDriverNetService(int install, const std::wstring& infFile, const std::wstring& componentId,
                                           unsigned int flags, Response& response) {
  return call([&](struct soap* s, const char* e) {
    return exchange(s, soap_send_ASU__installDriverNetService(s, e, nullptr, install, infFile, componentId, flags),
                    response);
  });
}

int ASUWebService::updateMsiCache(const std::wstring& productCode, const std::wstring& updateQuery,
                                  const std::wstring& user, Response& response) {
  return call([&](struct soap* s, const char* e) {
    return exchange(s, soap_send_ASU__updateMsiCache(s, e, nullptr, productCode, updateQuery, user), response);
  });
}

int ASUWebService::terminate(int& result) {
  return call([&](struct soap* s, const char* e) {
    ASU__terminateResponse answer;
    const int sent = soap_send_ASU__terminate(s, e, nullptr);
    const int status = sent != SOAP_OK ? sent : readTerminateResponse(s, answer);
    if (status == SOAP_OK) result = answer.result;
    return status;
  });
}
