#include <gtest/gtest.h>
#include <openssl/cms.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "SignatureFixture.h"
#include "Signing.h"
#include "Update/CryptMessage.h"

namespace {

using Signatures = UpdateTest::WithSigners;

Bytes toBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(UpdateDigests, Sha1OfAbcInBase64) {
  CryptMessage hash;
  std::string digest;
  ASSERT_TRUE(hash.beginHash());
  EXPECT_TRUE(hash.hashText("abc", false));
  ASSERT_TRUE(hash.finishHashBase64(digest));
  EXPECT_EQ(digest, "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
  EXPECT_FALSE(hash.hashText("abc", false));  // idle again
  EXPECT_EQ(base64Encode({}), "");
  EXPECT_EQ(base64Encode({'a'}), "YQ==");
  EXPECT_EQ(base64Encode({'a', 'b'}), "YWI=");
}

TEST_F(Signatures, CertificatesCompareByIssuerAndSerial) {
  EXPECT_TRUE(sameCertificate(signer_.der(), signer_.der()));
  // Same issuer and serial, other bytes (another validity, another key).
  UpdateTest::TestCertificate twin("Update Test Signer", &intermediate_, false, 3, -100, 1000);
  EXPECT_NE(twin.der(), signer_.der());
  EXPECT_TRUE(sameCertificate(twin.der(), signer_.der()));
  EXPECT_FALSE(sameCertificate(other_.der(), signer_.der()));
  EXPECT_FALSE(sameCertificate({}, signer_.der()));
  EXPECT_FALSE(sameCertificate(toBytes("not a certificate"), signer_.der()));

  CertificateList list;
  EXPECT_FALSE(addCertificateOnce(list, {}));
  EXPECT_TRUE(addCertificateOnce(list, signer_.der()));
  EXPECT_TRUE(addCertificateOnce(list, twin.der()));
  EXPECT_TRUE(addCertificateOnce(list, other_.der()));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].index, 1);
}

TEST_F(Signatures, DetachedSignaturesAndTheirSigners) {
  const std::string content = "Signature-Version: 1.0\r\n";
  CryptMessage message;
  ASSERT_TRUE(message.openMessage(signing::signDetached(content, {signer(), other()})));
  CertificateList signers;
  ASSERT_TRUE(message.verifyDetached(toBytes(content), signers));
  ASSERT_EQ(signers.size(), 2u);
  EXPECT_EQ(signers[0].index, 0);
  EXPECT_EQ(signers[1].index, 1);
  // The signer infos are a DER set: their order is the encodings', not the signing order.
  const bool inOrder = sameCertificate(signers[0].bytes, signer_.der()) && sameCertificate(signers[1].bytes, other_.der());
  const bool swapped = sameCertificate(signers[1].bytes, signer_.der()) && sameCertificate(signers[0].bytes, other_.der());
  EXPECT_TRUE(inOrder || swapped);
  CertificateList listed;
  ASSERT_TRUE(message.listSigners(listed));
  EXPECT_EQ(listed.size(), 2u);
  CertificateList all;
  ASSERT_TRUE(message.listCertificates(all));
  EXPECT_EQ(all.size(), 3u);  // two signers and the intermediate once

  // Over other content: false and no signers.
  EXPECT_FALSE(message.verifyDetached(toBytes("Signature-Version: 2.0\r\n"), signers));
  EXPECT_TRUE(signers.empty());
  EXPECT_FALSE(message.openMessage(toBytes("no message")));
  EXPECT_FALSE(message.openMessage({}));
}

TEST_F(Signatures, AMessageWithoutCertificatesDoesNotOpen) {
  BIO* data = BIO_new_mem_buf("x", 1);
  CMS_ContentInfo* cms =
      CMS_sign(signer()->certificate, signer()->key, nullptr, data, CMS_DETACHED | CMS_BINARY | CMS_NOCERTS);
  ASSERT_NE(cms, nullptr);
  unsigned char* out = nullptr;
  const int n = i2d_CMS_ContentInfo(cms, &out);
  CryptMessage message;
  EXPECT_FALSE(message.openMessage(Bytes(out, out + n)));
  OPENSSL_free(out);
  CMS_ContentInfo_free(cms);
  BIO_free(data);
}

TEST_F(Signatures, TheSignersChainGivesTheVerdict) {
  struct Case {
    const char* what;
    const signing::Identity* identity;
    int verdict;
  } cases[] = {
      {"trusted", signer(), CryptMessage::Trusted},
      {"expired", expired(), CryptMessage::BadCertificate},
      {"untrusted root", stranger(), CryptMessage::NotTrusted},
      {"partial chain", partial(), CryptMessage::NotTrusted},
      {"expired and untrusted", expiredStranger(), CryptMessage::Undetermined},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CryptMessage message;
    ASSERT_TRUE(message.openMessage(signing::signDetached("content", {c.identity})));
    CertificateList signers;
    ASSERT_TRUE(message.verifyDetached(toBytes("content"), signers));
    ASSERT_EQ(signers.size(), 1u);
    EXPECT_EQ(message.checkSignerTrust(signers[0].bytes), c.verdict);
  }
  EXPECT_EQ(CryptMessage::trustVerdict(0x20 | 0x1), CryptMessage::Undetermined);
  EXPECT_EQ(CryptMessage::trustVerdict(0x1000000), CryptMessage::NotTrusted);
  EXPECT_EQ(CryptMessage::trustVerdict(0x400000), CryptMessage::Undetermined);
}

TEST_F(Signatures, AProgramsSignersComeFromItsCertificateTable) {
  const std::string program = p("program");
  {
    std::ifstream in(UPDATE_TEST_TRUE_PROGRAM, std::ios::binary);
    std::ofstream out(program, std::ios::binary);
    out << in.rdbuf();
  }
  ::chmod(program.c_str(), 0755);
  FileCertificates certificates;
  EXPECT_FALSE(certificates.load(w("program")));  // not signed
  EXPECT_FALSE(certificates.load(L""));
  // The signer also carried as an ordinary certificate: still one signer.
  signing::Identity withItself = *signer();
  withItself.chain.push_back(withItself.certificate);
  ASSERT_TRUE(signing::signProgram(program, {{&withItself}}));
  ASSERT_TRUE(certificates.load(w("program")));
  ASSERT_EQ(certificates.getSigners().size(), 1u);
  EXPECT_TRUE(sameCertificate(certificates.getSigners()[0].bytes, signer_.der()));
  EXPECT_EQ(certificates.getCertificates().size(), 2u);
  // A signed program still runs.
  const pid_t child = ::fork();
  if (child == 0) {
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // A damaged table: its record longer than the table.
  std::string bytes = VRQTest::readFile(program);
  const std::uint32_t offset = static_cast<unsigned char>(bytes[bytes.size() - 8]) |
                               static_cast<unsigned char>(bytes[bytes.size() - 7]) << 8 |
                               static_cast<unsigned char>(bytes[bytes.size() - 6]) << 16 |
                               static_cast<unsigned char>(bytes[bytes.size() - 5]) << 24;
  bytes[offset + 1] = '\x7f';
  std::ofstream(program, std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_FALSE(certificates.load(w("program")));
  EXPECT_TRUE(certificates.getSigners().empty());
}

}  // namespace
