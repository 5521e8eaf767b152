/*
 * Turns source text into a tree of statements, and has small helpers for splitting and naming.
 * `Parse` runs a `Parser` over the text once, character by character; `ReadBlock` calls itself for
 * each pair of braces, and the nested calls share one position and line number. Mistakes are
 * thrown as `SourceError` through the statement where they belong.
 */
#include "content/tool/language/statement.h"

#include <algorithm>
#include <cctype>

namespace Content {

namespace {

// Holds views only, so the text and the file name must outlive it. `Take` is the one way forward,
// which keeps `_line` right.
class Parser {
public:
    Parser(std::string_view text, std::string_view fileName) : _rest(text), _fileName(fileName) {}

    /// Reads up to the brace that closes the block of `owner`, or to the end of the file when there is no owner.
    std::vector<Statement> ReadBlock(const Statement* owner) {
        std::vector<Statement> statements;
        // Whether the last statement still accepts words and a block.
        bool open = false;
        while (!_rest.empty()) {
            const char next = _rest.front();
            if (next == '#') {
                // Leaves the line break, which then ends the statement. A `#` inside a word, as in
                // `body:#fff`, never gets here, because `ReadWord` runs past it.
                Take(_rest.find('\n'));
            } else if (next == '\\') {
                // Skips the rest of the line and also its break, so the statement stays open on
                // the next line.
                Take(_rest.find('\n'));
                Take(1);
            } else if (next == '\n' || next == ';') {
                Take(1);
                open = false;
            } else if (std::isspace(static_cast<unsigned char>(next))) {
                Take(1);
            } else if (next == '{') {
                if (!open) Here().Fail("'{{' must be on the line of the statement it belongs to");
                Take(1);
                // The pointer stays valid because the nested call fills a vector of its own. It
                // lets a missing brace be reported at the line that opened the block.
                statements.back().block = ReadBlock(&statements.back());
                // After its block a statement is complete: a further word on the same line starts
                // a new one.
                open = false;
            } else if (next == '}') {
                if (!owner) Here().Fail("this '}}' closes nothing");
                Take(1);
                return statements;
            } else if (open) {
                statements.back().words.push_back(ReadWord());
            } else {
                // Records the line before the verb is read.
                statements.push_back(Here());
                statements.back().verb = ReadWord();
                open = true;
            }
        }
        if (owner) owner->Fail("this '{{' is never closed");
        return statements;
    }

private:
    Statement Here() const { return {.where = fmt::format("{}:{}", _fileName, _line)}; }

    std::string_view Take(std::size_t count) {
        // A `count` of npos takes all that is left, which covers a last line without a break. The
        // result points into the source text, so it outlasts the change to `_rest`.
        const auto taken = _rest.substr(0, count);
        _rest.remove_prefix(taken.size());
        _line += std::ranges::count(taken, '\n');
        return taken;
    }

    std::string ReadWord() {
        // A quote counts only at the start of a word, so an option with blanks is quoted whole:
        // `"name=a b"`.
        if (_rest.front() != '"') return std::string(Take(_rest.find_first_of(" \t\r\n;{}")));
        // Stops at a line break too, so that a forgotten quote is reported on its own line. For
        // `"a b"`, `end` is 4: five characters are taken and the inner three returned.
        const auto end = _rest.find_first_of("\"\n", 1);
        if (end == std::string_view::npos || _rest[end] != '"') Here().Fail("this quote is never closed");
        return std::string(Take(end + 1).substr(1, end - 1));
    }

    std::string_view _rest;
    std::string_view _fileName;
    std::ptrdiff_t _line = 1;
};

}  // namespace

std::vector<Statement> Parse(std::string_view text, std::string_view fileName) {
    return Parser(text, fileName).ReadBlock(nullptr);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    // Gives one piece more than there are separators, never none: an empty text gives one empty
    // piece, and `a,` gives `a` and an empty one.
    std::vector<std::string> pieces(1);
    for (const char letter : text) {
        if (letter == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += letter;
        }
    }
    return pieces;
}

std::string Slug(std::string_view name) {
    std::string slug;
    for (const unsigned char letter : name) {
        // Not the C library's tolower, which follows the locale: a Turkish one keeps I as it is.
        if (letter != '\'')
            slug += letter == ' ' ? '-' : letter >= 'A' && letter <= 'Z' ? char(letter - 'A' + 'a') : char(letter);
    }
    return slug;
}

}  // namespace Content
