#pragma once
// A small certificate world for the signature checks: a trusted root (in the
// per-user trusted-root file), an intermediate under it, signers under that
// (valid, expired, not yet valid), and a root nobody trusts with a signer of
// its own.

#include <openssl/pem.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "EngineLogFixture.h"
#include "TestPki.h"
#include "support/ScopedQuenbyHome.h"

namespace UpdateTest {

// A development publisher's signer as its folder keeps it.
struct PublisherSigner {
  explicit PublisherSigner(const std::string& folder) {
    if (FILE* f = std::fopen((folder + "/signer.key").c_str(), "r")) {
      identity.key = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
      std::fclose(f);
    }
    if (FILE* f = std::fopen((folder + "/signer.pem").c_str(), "r")) {
      identity.certificate = PEM_read_X509(f, nullptr, nullptr, nullptr);
      std::fclose(f);
    }
  }
  ~PublisherSigner() {
    X509_free(identity.certificate);
    EVP_PKEY_free(identity.key);
  }
  PublisherSigner(const PublisherSigner&) = delete;
  PublisherSigner& operator=(const PublisherSigner&) = delete;
  bool loaded() const { return identity.key != nullptr && identity.certificate != nullptr; }
  signing::Identity identity;
};

class WithSigners : public WithEngineLog {
 protected:
  WithSigners()
      : root_("Update Test Root", nullptr, true, 1),
        intermediate_("Update Test Intermediate", &root_, true, 2),
        signer_("Update Test Signer", &intermediate_, false, 3),
        other_("Update Test Other Signer", &intermediate_, false, 4),
        expired_("Update Test Expired Signer", &intermediate_, false, 5, -7200, -3600),
        untrustedRoot_("Untrusted Root", nullptr, true, 6),
        stranger_("Stranger Signer", &untrustedRoot_, false, 7),
        expiredStranger_("Expired Stranger", &untrustedRoot_, false, 8, -7200, -3600),
        alone_("Update Test Signer Alone", &intermediate_, false, 9) {
    std::ofstream(home_.file("trusted-roots.pem")) << root_.pem();
  }

  // Each signer's identity with the certificates it needs above it.
  const signing::Identity* signer() { return signer_.identity({&intermediate_}); }
  const signing::Identity* other() { return other_.identity({&intermediate_}); }
  const signing::Identity* expired() { return expired_.identity({&intermediate_}); }
  const signing::Identity* stranger() { return stranger_.identity({&untrustedRoot_}); }
  const signing::Identity* expiredStranger() { return expiredStranger_.identity({&untrustedRoot_}); }
  // No intermediate: the chain cannot reach a root.
  const signing::Identity* partial() { return alone_.identity({}); }

  VRQTest::ScopedQuenbyHome home_;
  TestCertificate root_;
  TestCertificate intermediate_;
  TestCertificate signer_;
  TestCertificate other_;
  TestCertificate expired_;
  TestCertificate untrustedRoot_;
  TestCertificate stranger_;
  TestCertificate expiredStranger_;
  TestCertificate alone_;
};

}  // namespace UpdateTest
