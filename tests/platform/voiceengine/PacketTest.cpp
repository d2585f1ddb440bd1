/*
 * Checks the RTP and RTCP writers against their parsers, and the parsers against hand-made bytes.
 * The round trips fill a struct, write it and compare what is parsed back. The refusal tests feed
 * packets whose length, version or count fields contradict the bytes present, and expect the
 * parser to return false.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "RtcpPacket.h"
#include "RtpPacket.h"

using namespace voiceengine;

TEST(RtpPacket, HeaderRoundTrip) {
  RtpHeader h;
  h.marker = true;
  h.payloadType = 8;
  h.sequence = 0xFFFE;
  h.timestamp = 0xDEADBEEF;
  h.ssrc = 0x01020304;
  std::uint8_t buffer[20] = {};
  std::size_t n = writeRtpHeader(h, buffer);
  RtpView view;
  // The header takes 12 bytes, so n + 8 is the whole 20-byte buffer and the zeros after the header
  // count as payload.
  ASSERT_TRUE(parseRtp(buffer, n + 8, view));
  EXPECT_TRUE(view.header.marker);
  EXPECT_EQ(view.header.payloadType, 8);
  EXPECT_EQ(view.header.sequence, 0xFFFE);
  EXPECT_EQ(view.header.timestamp, 0xDEADBEEFu);
  EXPECT_EQ(view.header.ssrc, 0x01020304u);
  EXPECT_EQ(view.payloadSize, 8u);
}

// The first byte 0xB2 holds version 2, the padding and extension bits and a CSRC count of 2. The
// payload therefore starts at 12 + 8 + 4 + 4 = 28 of 35 bytes.
TEST(RtpPacket, CsrcExtensionAndPaddingAreSkipped) {
  // Two CSRCs, a one-word extension, 4 payload bytes and 3 of padding.
  std::vector<std::uint8_t> p = {0xB2, 0x00, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3};
  p.insert(p.end(), 8, 0xAA);                   // CSRCs
  // The last two bytes give the extension's length in 32-bit words, this header not included.
  p.insert(p.end(), {0xBE, 0xDE, 0x00, 0x01});  // extension header
  p.insert(p.end(), 4, 0xBB);                   // extension word
  p.insert(p.end(), {1, 2, 3, 4});              // payload
  // The last byte of the packet counts the padding, itself included.
  p.insert(p.end(), {0, 0, 3});                 // padding
  RtpView view;
  ASSERT_TRUE(parseRtp(p.data(), p.size(), view));
  ASSERT_EQ(view.payloadSize, 4u);
  EXPECT_EQ(view.payload[0], 1);
  EXPECT_EQ(view.payload[3], 4);
}

// The first byte selects most cases: 0x8F announces 15 CSRCs, or 60 bytes, where 4 follow; 0x90 an
// extension, here of 9 words; 0xA0 padding, whose count is the last byte. A padding count of zero
// is invalid because the count includes its own byte.
TEST(RtpPacket, MalformedPacketsAreRefused) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"too short", {0x80, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}},
      {"version 1", {0x40, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 9}},
      {"CSRC list past the end", {0x8F, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 9, 9, 9, 9}},
      {"extension past the end", {0x90, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 9}},
      {"padding longer than the packet", {0xA0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 200}},
      {"zero padding count", {0xA0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 1, 0}},
  };
  for (const auto& c : cases) {
    RtpView view;
    EXPECT_FALSE(parseRtp(c.bytes.data(), c.bytes.size(), view)) << c.what;
  }
}

TEST(RtpPacket, TelephoneEventRoundTrip) {
  TelephoneEvent in;
  in.event = 11;
  in.end = true;
  in.volume = 10;
  in.duration = 1280;
  std::uint8_t bytes[4];
  writeTelephoneEvent(in, bytes);
  // The end flag is the top bit and the volume the low six: 0x80 | 10 = 0x8A.
  EXPECT_EQ(bytes[1], 0x8A);
  TelephoneEvent out;
  ASSERT_TRUE(parseTelephoneEvent(bytes, 4, out));
  EXPECT_EQ(out.event, 11);
  EXPECT_TRUE(out.end);
  EXPECT_EQ(out.volume, 10);
  EXPECT_EQ(out.duration, 1280);
  EXPECT_FALSE(parseTelephoneEvent(bytes, 3, out));
}

TEST(RtcpPacket, SenderReportWithBlockCnameAndByeRoundTrip) {
  RtcpOut out;
  out.ssrc = 0x11111111;
  out.sender = true;
  out.info.ntp = 0x0123456789ABCDEFull;
  out.info.rtpTimestamp = 160;
  out.info.packetCount = 50;
  out.info.octetCount = 8000;
  out.hasBlock = true;
  out.block.ssrc = 0x22222222;
  out.block.fractionLost = 26;
  out.block.cumulativeLost = 7;
  // Sequence number 5 after one wrap: the upper 16 bits count the wraps.
  out.block.extendedMax = 0x10005;
  out.block.jitter = 12;
  // The middle 32 bits of the NTP time above, the form in which a report block names a sender
  // report. The delay after it is in units of 1/65536 s, so 65536 is one second.
  out.block.lastSr = 0x456789AB;
  out.block.delaySinceLastSr = 65536;
  out.cname = "alice@example.test";
  out.bye = true;
  std::uint8_t buffer[256];
  std::size_t n = buildRtcp(out, buffer, sizeof buffer);
  ASSERT_GT(n, 0u);
  // RTCP lengths are given in 32-bit words, so the name and the goodbye must end on a word
  // boundary.
  EXPECT_EQ(n % 4, 0u);

  RtcpIn in;
  ASSERT_TRUE(parseRtcp(buffer, n, in));
  EXPECT_EQ(in.ssrc, out.ssrc);
  EXPECT_TRUE(in.sender);
  EXPECT_EQ(in.info.ntp, out.info.ntp);
  EXPECT_EQ(in.info.rtpTimestamp, 160u);
  EXPECT_EQ(in.info.packetCount, 50u);
  EXPECT_EQ(in.info.octetCount, 8000u);
  ASSERT_EQ(in.blocks.size(), 1u);
  EXPECT_EQ(in.blocks[0].ssrc, 0x22222222u);
  EXPECT_EQ(in.blocks[0].fractionLost, 26);
  EXPECT_EQ(in.blocks[0].cumulativeLost, 7u);
  EXPECT_EQ(in.blocks[0].extendedMax, 0x10005u);
  EXPECT_EQ(in.blocks[0].lastSr, 0x456789ABu);
  EXPECT_EQ(in.cname, "alice@example.test");
  EXPECT_TRUE(in.bye);

  EXPECT_EQ(buildRtcp(out, buffer, n - 1), 0u) << "a buffer too small is refused";
}

// Each case copies one good compound and spoils a single thing, so a refusal can be put down to
// that. The compound is an 8-byte report without blocks, then the SDES packet from offset 8.
TEST(RtcpPacket, MalformedCompoundsAreRefused) {
  RtcpOut out;
  out.ssrc = 5;
  out.cname = "x";
  std::uint8_t good[64];
  std::size_t n = buildRtcp(out, good, sizeof good);
  ASSERT_GT(n, 0u);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"truncated", std::vector<std::uint8_t>(good, good + n - 4)},
      {"starts with SDES", std::vector<std::uint8_t>(good + 8, good + n)},
      {"length past the end",
       [&] {
         std::vector<std::uint8_t> b(good, good + n);
         // The low byte of the first packet's length: 40 means 41 words, 164 bytes, more than the
         // 64-byte buffer could hold.
         b[3] = 40;
         return b;
       }()},
      {"version 0",
       [&] {
         std::vector<std::uint8_t> b(good, good + n);
         b[0] &= 0x3F;
         return b;
       }()},
      {"report count beyond the packet",
       [&] {
         std::vector<std::uint8_t> b(good, good + n);
         // Claims three report blocks of 24 bytes each in a report that has none.
         b[0] |= 0x03;
         return b;
       }()},
      {"SDES item past the end",
       [&] {
         std::vector<std::uint8_t> b(good, good + n);
         // Past the SDES header, the SSRC and the item type, this is the item's length byte, which
         // was 1 for the name "x".
         b[8 + 9] = 200;
         return b;
       }()},
  };
  for (const auto& c : cases) {
    RtcpIn in;
    EXPECT_FALSE(parseRtcp(c.bytes.data(), c.bytes.size(), in)) << c.what;
  }
}
