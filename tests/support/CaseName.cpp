/*
 * Turns text into letters and digits with single underscores between them: "a--b!" becomes "a_b",
 * and text with neither letters nor digits becomes "case".
 */
#include "support/CaseName.h"

#include <cctype>

std::string detail::SanitizeCaseName(std::string_view name) {
    std::string clean;
    for (char c : name) {
        // isalnum is undefined for negative values, which a UTF-8 byte gives where char is signed.
        bool plain = std::isalnum(static_cast<unsigned char>(c)) != 0;
        if (plain) {
            clean += c;
        } else if (!clean.empty() && clean.back() != '_') {
            clean += '_';
        }
    }
    while (!clean.empty() && clean.back() == '_') {
        clean.pop_back();
    }
    return clean.empty() ? "case" : clean;
}
