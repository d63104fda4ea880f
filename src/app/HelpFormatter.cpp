#include "app/HelpFormatter.h"

std::string HelpFormatter::make_option_opts(const CLI::Option* option) const {
    if (option->get_type_size() == 0 || option->get_type_name().empty()) {
        return {};
    }
    return " " + option->get_type_name();
}

// Which options exclude each other is one sentence of the footer (the modes); an option that only
// works beside another says so where the player reads what it does.
std::string HelpFormatter::make_option_desc(const CLI::Option* option) const {
    std::string description = option->get_description();
    std::string with;
    for (const CLI::Option* needed : option->get_needs()) {
        with += (with.empty() ? "" : " ") + needed->get_name();
    }
    return with.empty() ? description : "with " + with + ": " + description;
}
