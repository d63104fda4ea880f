#include <gtest/gtest.h>

#include <string>

#include "core/Digest.h"

namespace {

// The published test vectors of both digests, the empty text among them.
TEST(Digest, TheStandardVectorsComeOutAsLowerCaseHex) {
    EXPECT_EQ(Digest::Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Digest::Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Digest::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Digest::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_NE(Digest::Sha256Hex(std::string("a\0b", 3)), Digest::Sha256Hex("a"))
        << "a zero byte is part of the text";
}

}  // namespace
