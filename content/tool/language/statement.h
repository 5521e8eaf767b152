#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace Content {

/// A mistake in the sources. The message starts with the file and the line.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One line of a source file: a verb, the words after it, and the statements between its braces.
struct Statement {
    std::string verb;
    std::vector<std::string> words;
    std::vector<Statement> block;
    std::string where;  ///< "file:line"

    template <class... Values>
    [[noreturn]] void Fail(fmt::format_string<Values...> text, Values&&... values) const {
        throw SourceError(where + ": " + fmt::format(text, std::forward<Values>(values)...));
    }
};

/// Statements end at a line break or a semicolon; a backslash joins lines, and `#` starts a comment.
std::vector<Statement> Parse(std::string_view text, std::string_view fileName);

std::vector<std::string> Split(std::string_view text, char separator);

/// Lower case with hyphens, the form in which sources name colours and items: "Rose Gold" is `rose-gold`.
std::string Slug(std::string_view name);

}  // namespace Content
