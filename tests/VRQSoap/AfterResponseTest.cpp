// Work handed on from a request waits for the request's answer on a
// connection's thread, and nowhere else.

#include "VRQSoap/AfterResponse.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

TEST(AfterResponseTest, outsideAConnectionWorkRunsAtOnce)
{
    std::string ran;
    VRQSoap::afterResponse([&] { ran += "a"; });
    EXPECT_EQ("a", ran);
}

TEST(AfterResponseTest, onAConnectionWorkWaitsForTheAnswerAndRunsInOrder)
{
    std::string ran;
    {
        VRQSoap::HeldWork held;
        VRQSoap::afterResponse([&] { ran += "a"; });
        VRQSoap::afterResponse([&] {
            ran += "b";
            // Handed on by held work: still this round.
            VRQSoap::afterResponse([&] { ran += "c"; });
        });
        EXPECT_EQ("", ran);
        // Another thread is no connection of this one's.
        std::thread([&] { VRQSoap::afterResponse([&] { ran += "x"; }); }).join();
        EXPECT_EQ("x", ran);
        held.runHeld();
        EXPECT_EQ("xabc", ran);
        VRQSoap::afterResponse([&] { ran += "d"; });
        EXPECT_EQ("xabc", ran);
    }
    // The connection ended before its answer: the work still runs.
    EXPECT_EQ("xabcd", ran);
    VRQSoap::afterResponse([&] { ran += "e"; });
    EXPECT_EQ("xabcde", ran);
}

} // namespace
