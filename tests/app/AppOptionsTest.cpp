#include <gtest/gtest.h>

#include <vector>

#include "app/AppOptions.h"

namespace {

bool Parse(std::vector<const char*> args, AppOptions& options, std::string& error) {
    args.insert(args.begin(), "idle-rpg");
    return AppOptions::Parse(static_cast<int>(args.size()), const_cast<char**>(args.data()), options, error);
}

TEST(AppOptions, RunnersAndTheirSettingsAreRead) {
    AppOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--headless", "--seconds", "86400", "--fast", "--seed", "7", "--data-dir", "/tmp/x"},
                      options, error));
    EXPECT_EQ(options.mode, AppOptions::Mode::Headless);
    EXPECT_EQ(options.seconds, 86400.0);
    EXPECT_TRUE(options.fast);
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.dataDir, "/tmp/x");

    AppOptions script;
    ASSERT_TRUE(Parse({"--script", "a.script", "--log-to-stdout"}, script, error));
    EXPECT_EQ(script.mode, AppOptions::Mode::Script);
    EXPECT_EQ(script.scriptPath, "a.script");
    EXPECT_TRUE(script.logToStdout);
}

TEST(AppOptions, MalformedCommandLinesAreRefusedWithAReason) {
    for (std::vector<const char*> args : {std::vector<const char*>{"--seconds"},
                                          {"--seconds", "soon"},
                                          {"--seconds", "-1"},
                                          {"--seed", "-3"},
                                          {"--frames", "1.5"},
                                          {"--what"}}) {
        AppOptions options;
        std::string error;
        EXPECT_FALSE(Parse(args, options, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
