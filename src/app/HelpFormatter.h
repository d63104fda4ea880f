// The --help layout: each option's names and value on the left, its description on the right, and
// the mode an option belongs to said in its description rather than crowded in beside its name.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

class HelpFormatter : public CLI::Formatter {
public:
    // The option's value name only: what it needs goes into the description.
    std::string make_option_opts(const CLI::Option* option) const override;
    // The description, led by the options it needs: "with --headless: ...".
    std::string make_option_desc(const CLI::Option* option) const override;
};
