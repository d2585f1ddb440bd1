// Certificate chains over OpenSSL's verifier, built to the platform's
// trusted roots only. Every problem met on the way is gathered rather than
// the first one stopping the walk, so that a chain that is both expired and
// untrusted says both.

#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <wincrypt.h>

#include <kernel/errors.h>
#include <kernel/files.h>
#include <kernel/paths.h>
#include <kernel/utf8.h>

#include <memory>
#include <string>
#include <vector>

#include "DerBytes.h"

namespace {

struct Engine {
  X509_STORE* store = nullptr;
  ~Engine() { X509_STORE_free(store); }
};

struct Chain {
  CERT_CHAIN_CONTEXT pub{};
};

// Returns a reference the caller must free, or null when the context is absent, has no bytes or
// does not decode.
X509* parse(PCCERT_CONTEXT context) {
  if (context == nullptr || context->pbCertEncoded == nullptr) return nullptr;
  return cryptdetail::x509FromDer(context->pbCertEncoded, context->cbCertEncoded);
}

// Reduces a verifier error to one trust bit. Errors not listed fall to the signature bit, so a new
// or unexpected error can never read as CERT_TRUST_NO_ERROR.
DWORD trustErrorOf(int error) {
  switch (error) {
    case X509_V_OK: return CERT_TRUST_NO_ERROR;
    case X509_V_ERR_CERT_NOT_YET_VALID:
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_ERROR_IN_CERT_NOT_BEFORE_FIELD:
    case X509_V_ERR_ERROR_IN_CERT_NOT_AFTER_FIELD: return CERT_TRUST_IS_NOT_TIME_VALID;
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN: return CERT_TRUST_IS_UNTRUSTED_ROOT;
    // A missing issuer is kept apart from an untrusted root: here the walk ended before it reached
    // any self-signed certificate.
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE: return CERT_TRUST_IS_PARTIAL_CHAIN;
    case X509_V_ERR_CERT_REVOKED: return CERT_TRUST_IS_REVOKED;
    case X509_V_ERR_INVALID_CA:
    case X509_V_ERR_PATH_LENGTH_EXCEEDED: return CERT_TRUST_INVALID_BASIC_CONSTRAINTS;
    case X509_V_ERR_INVALID_PURPOSE: return CERT_TRUST_IS_NOT_VALID_FOR_USAGE;
    case X509_V_ERR_UNHANDLED_CRITICAL_EXTENSION: return CERT_TRUST_INVALID_EXTENSION;
    default: return CERT_TRUST_IS_NOT_SIGNATURE_VALID;
  }
}

// The verifier also calls this with `ok` set for certificates that pass, which leave the status
// alone. As it returns 1 even on errors, the result of X509_verify_cert no longer tells good from
// bad; only the gathered status does.
int gatherErrors(int ok, X509_STORE_CTX* ctx) {
  if (!ok) {
    auto* status = static_cast<DWORD*>(X509_STORE_CTX_get_app_data(ctx));
    // The bits are joined with OR, so an expired certificate (0x01) under an untrusted root (0x20)
    // yields 0x21, and meeting the same error twice changes nothing.
    if (status != nullptr) *status |= trustErrorOf(X509_STORE_CTX_get_error(ctx));
  }
  return 1;  // go on: every error counts
}

void addCertificates(HCERTSTORE store, STACK_OF(X509)* to) {
  if (store == nullptr) return;
  for (PCCERT_CONTEXT c = CertEnumCertificatesInStore(store, nullptr); c != nullptr;
       c = CertEnumCertificatesInStore(store, c)) {
    // The stack takes over the reference from parse, so the certificate outlives `c`, which the
    // next enumeration step releases. Entries that do not decode are left out.
    if (X509* x = parse(c)) sk_X509_push(to, x);
  }
}

}  // namespace

namespace certs {

std::vector<std::string> trustedRootFiles() {
  std::vector<std::string> files;
  wchar_t program[4096] = {};
  const DWORD n = GetModuleFileNameW(nullptr, program, 4096);
  // A length of 4096 would mean a path cut short, so it is passed over like a failure and only the
  // per-user file is listed.
  if (n > 0 && n < 4096) {
    std::string path = win::toUtf8(std::wstring(program, n));
    // The installation is the folder above the program's own (bin/).
    for (int up = 0; up < 2 && !path.empty(); ++up) {
      // "/opt/app/bin/tool" becomes "/opt/app/bin", then "/opt/app". "/bin/tool" ends up empty,
      // and then no installation file is listed.
      const std::string::size_type slash = path.find_last_of('/');
      path = slash == std::string::npos ? std::string() : path.substr(0, slash);
    }
    if (!path.empty()) files.push_back(path + "/trusted-roots.pem");
  }
  files.push_back(win::userDataFolder() + "/trusted-roots.pem");
  return files;
}

}  // namespace certs

BOOL CertCreateCertificateChainEngine(PCERT_CHAIN_ENGINE_CONFIG config, HCERTCHAINENGINE* engine) {
  if (engine == nullptr || config == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Held by a unique_ptr until the end, so that an early return frees the engine and its store.
  auto made = std::make_unique<Engine>();
  made->store = X509_STORE_new();
  if (made->store == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  for (const std::string& file : certs::trustedRootFiles()) {
    // A missing file trusts nothing; one that does not parse trusts what
    // was read before its damage.
    // Each root read through the kept certificates: an engine is made for
    // every check, with the same roots each time.
    if (BIO* in = BIO_new_file(file.c_str(), "r")) {
      char* name = nullptr;
      char* header = nullptr;
      unsigned char* data = nullptr;
      long length = 0;
      // Each successful read allocates the three buffers, which are freed at the end of the pass.
      // A read that fails, at the end of the file or at damage, hands over none.
      while (PEM_read_bio(in, &name, &header, &data, &length) == 1) {
        const std::string kind = name;
        // Other PEM blocks in the file, such as keys, are skipped without ending the loop.
        if (kind == PEM_STRING_X509 || kind == PEM_STRING_X509_OLD) {
          if (X509* root = cryptdetail::x509FromDer(data, static_cast<std::size_t>(length))) {
            // The store takes its own reference, hence the free that follows. A root present in
            // both files is held once.
            X509_STORE_add_cert(made->store, root);
            X509_free(root);
          }
        }
        OPENSSL_free(name);
        OPENSSL_free(header);
        OPENSSL_free(data);
      }
      BIO_free(in);
    }
  }
  *engine = made.release();
  return TRUE;
}

void CertFreeCertificateChainEngine(HCERTCHAINENGINE engine) { delete static_cast<Engine*>(engine); }

// TRUE means that the chain was examined, not that it is good: an untrusted or expired one also
// returns TRUE, with its bits in dwErrorStatus. FALSE is for bad arguments or a verifier that
// could not run.
BOOL CertGetCertificateChain(HCERTCHAINENGINE engine, PCCERT_CONTEXT cert, const FILETIME* time,
                             HCERTSTORE additionalStore, PCERT_CHAIN_PARA /*chainPara*/, DWORD /*flags*/,
                             void* /*reserved*/, PCCERT_CHAIN_CONTEXT* chainContext) {
  if (chainContext != nullptr) *chainContext = nullptr;
  auto* e = static_cast<Engine*>(engine);
  std::unique_ptr<X509, decltype(&X509_free)> leaf(parse(cert), &X509_free);
  if (e == nullptr || !leaf || chainContext == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // These certificates only help to link the leaf to a root. Finding one here gives it no trust,
  // which comes from the engine's store alone.
  STACK_OF(X509)* untrusted = sk_X509_new_null();
  addCertificates(cert->hCertStore, untrusted);
  addCertificates(additionalStore, untrusted);
  X509_STORE_CTX* ctx = X509_STORE_CTX_new();
  DWORD status = CERT_TRUST_NO_ERROR;
  bool built = ctx != nullptr && X509_STORE_CTX_init(ctx, e->store, leaf.get(), untrusted) == 1;
  if (built) {
    X509_STORE_CTX_set_app_data(ctx, &status);
    X509_STORE_CTX_set_verify_cb(ctx, gatherErrors);
    if (time != nullptr) {
      // FILETIME counts 100 ns steps from 1601. 116444736000000000 ticks / 10000000 is 11644473600
      // seconds, and less the offset that is 0, the start of 1970.
      const long long ticks = (static_cast<long long>(time->dwHighDateTime) << 32) | time->dwLowDateTime;
      X509_STORE_CTX_set_time(ctx, 0, static_cast<time_t>(ticks / 10000000LL - 11644473600LL));
    }
    // Only a negative result means the verification itself failed to run.
    if (X509_verify_cert(ctx) < 0) built = false;
  }
  // The context goes first, since it refers to both the stack and `status` without owning them.
  // The stack is then freed along with the references addCertificates gave it.
  X509_STORE_CTX_free(ctx);
  sk_X509_pop_free(untrusted, X509_free);
  if (!built) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto* chain = new Chain;
  chain->pub.cbSize = sizeof(CERT_CHAIN_CONTEXT);
  chain->pub.TrustStatus.dwErrorStatus = status;
  chain->pub.cChain = 1;
  *chainContext = &chain->pub;
  return TRUE;
}

void CertFreeCertificateChain(PCCERT_CHAIN_CONTEXT chainContext) {
  // The public record is the first member of the chain.
  delete reinterpret_cast<const Chain*>(chainContext);
}
