#include "core/LaterWrite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Scene.h"
#include "core/Text.h"

namespace {

// A text written later from a value kept when the write was asked for.
struct Counter {
    int kept = 0;
    int writes = 0;
    LaterWrite write{[this](Widget& text) {
        ++writes;
        static_cast<Text&>(text).SetText(std::to_string(kept));
    }};
};

class LaterWriteTest : public testing::Test {
protected:
    Text& NewText() { return scene.CreateObject("t").AddComponent<Text>(); }
    Scene scene;
};

TEST_F(LaterWriteTest, AHeldWriteIsMadeOnceAtTheNextReadWithWhatWasKeptLast) {
    Text& text = NewText();
    Counter counter;
    for (int value : {1, 2, 3}) {
        counter.kept = value;
        counter.write.Into(&text);
    }
    EXPECT_EQ(counter.writes, 0) << "nobody has read the text";
    uint64_t version = text.Version();
    EXPECT_EQ(text.GetText(), "3");
    EXPECT_EQ(text.GetText(), "3");
    EXPECT_EQ(counter.writes, 1);
    counter.kept = 4;  // kept, but not asked for
    EXPECT_EQ(text.GetText(), "3");
    EXPECT_EQ(text.Version(), version);
}

// Another write of the text, or the writer asking for another text, comes after the held write.
TEST_F(LaterWriteTest, WritesKeepTheirOrder) {
    Text& text = NewText();
    Text& other = NewText();
    Counter counter;
    counter.kept = 7;
    counter.write.Into(&text);
    text.SetText("by hand");
    EXPECT_EQ(text.GetText(), "by hand");
    counter.kept = 8;
    counter.write.Into(&text);
    counter.kept = 9;
    counter.write.Into(&other);
    EXPECT_EQ(counter.writes, 2);
    EXPECT_EQ(text.GetText(), "9") << "the write held for the first text was made before the move";
    EXPECT_EQ(other.GetText(), "9");
    Counter second;
    second.kept = 10;
    second.write.Into(&other);
    counter.write.Into(&other);
    EXPECT_EQ(other.GetText(), "9") << "the later writer's write comes last";
}

// Whichever goes first, the writer or the text, the other forgets it.
TEST_F(LaterWriteTest, TheWriterOrTheTextMayGoFirst) {
    Text& text = NewText();
    {
        Counter gone;
        gone.kept = 1;
        gone.write.Into(&text);
    }
    EXPECT_EQ(text.GetText(), "") << "a writer that went writes nothing";
    Counter counter;
    {
        Scene other;
        Text& goes = other.CreateObject("goes").AddComponent<Text>();
        counter.write.Into(&goes);
    }
    counter.write.Settle();
    counter.write.Into(&text);
    EXPECT_EQ(text.GetText(), "0");
    EXPECT_EQ(counter.writes, 1);
}

}  // namespace
