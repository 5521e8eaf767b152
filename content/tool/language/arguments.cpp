/*
 * Hands out the words of one statement as numbers, vectors, points and text. The constructor
 * copies the words into `_unread`, and the readers take out what they recognise, so whatever is
 * left when `Finish` runs is an error. Numeric readers end in `Evaluate`, which splits a word at
 * its commas and gives a piece either to the scope, as a variable's name, or to `Calculator`.
 * Flags look like positional words, so they have to be read before `Next`, `Points` or `HasNext`.
 */
#include "content/tool/language/arguments.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>

namespace Content {

namespace {

bool IsPositional(const std::string& word) { return word.find('=') == std::string::npos; }

// A recursive descent parser that eats `rest` from the front. `Sum` calls `Product`, which calls
// `Factor`, and a bracket leads back to `Sum`, so `2+3*4` gives 14 and `(2+3)*4` gives 20. Blanks
// are not skipped.
struct Calculator {
    std::string_view rest;
    const Scope& scope;
    const Statement& statement;

    bool Accept(char symbol) {
        if (!rest.starts_with(symbol)) return false;
        rest.remove_prefix(1);
        return true;
    }

    float Sum() {
        // The loop works from left to right: `8-3-2` is (8-3)-2 = 3.
        for (float value = Product();;) {
            if (Accept('+')) {
                value += Product();
            } else if (Accept('-')) {
                value -= Product();
            } else {
                return value;
            }
        }
    }

    float Product() {
        for (float value = Factor();;) {
            if (Accept('*')) {
                value *= Factor();
            } else if (Accept('/')) {
                // Division by 0 is not checked here. It gives an infinity, which `Evaluate`
                // refuses if it is still there at the end.
                value /= Factor();
            } else {
                return value;
            }
        }
    }

    float Factor() {
        // A sign binds tighter than `*`, and may be repeated: `--2` is 2.
        if (Accept('-')) return -Factor();
        if (Accept('(')) {
            const float value = Sum();
            if (!Accept(')')) statement.Fail("a ')' is missing");
            return value;
        }
        if (!rest.empty() && std::isalpha(static_cast<unsigned char>(rest.front()))) {
            // A name runs up to the next operator or closing bracket, so inside an expression
            // `a-b` is a subtraction, not a name with a hyphen.
            const std::string name(rest.substr(0, rest.find_first_of("+-*/)")));
            rest.remove_prefix(name.size());
            const auto& values = Lookup(scope, name, "flag or variable", statement);
            if (values.size() != 1) statement.Fail("'{}' is a vector, and only numbers can be calculated with", name);
            return values.front();
        }
        float value = 0;
        // An empty piece ends up here too: in `at=0, 1,0` the word stops at the blank, and the
        // comma leaves an empty piece after the 0.
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (error != std::errc()) statement.Fail("a number is missing (is there a space after a comma?)");
        rest.remove_prefix(end - rest.data());
        return value;
    }
};

}  // namespace

// `statement` and `_scope` are references, so both must outlive this object; the words are copied
// and can be used up.
Arguments::Arguments(const Statement& source, const Scope& scope)
    : statement(source), _scope(scope), _unread(source.words) {}

// Removes all copies of the word, so a flag given twice counts as one.
bool Arguments::Flag(std::string_view name) { return std::erase(_unread, name) > 0; }

std::optional<std::string> Arguments::Option(std::string_view name) {
    // With the `=` in the prefix, `at` does not match `attach=1`. Only the first match is taken; a
    // repeated option stays unread.
    const auto prefix = std::string(name) + '=';
    const auto found = std::ranges::find_if(_unread, [&](const auto& word) { return word.starts_with(prefix); });
    if (found == _unread.end()) return std::nullopt;
    auto value = found->substr(prefix.size());
    _unread.erase(found);
    return value;
}

Numbers Arguments::List(std::string_view name, Numbers fallback) {
    const auto text = Option(name);
    // The size of the fallback sets how many numbers are wanted: with three, `scale=2` gives
    // 2,2,2.
    return text ? Evaluate(*text, fallback.size()) : fallback;
}

float Arguments::Number(std::string_view name, float fallback) { return List(name, {fallback})[0]; }

int Arguments::Count(std::string_view name, int fallback, int least, int most) {
    const auto text = Option(name);
    if (!text) return fallback;
    // Rounds before the range check, so 2.6 counts as 3. The check comes before the cast because a
    // value too large for an int cannot be converted. The fallback is returned unchecked.
    const double value = std::round(Evaluate(*text, 1)[0]);
    if (value < least || value > most) statement.Fail("'{}' must be from {} to {}", name, least, most);
    return int(value);
}

Vector2 Arguments::Pair(std::string_view name, Vector2 fallback) {
    const auto numbers = List(name, {fallback.x, fallback.y});
    return {numbers[0], numbers[1]};
}

Vector3 Arguments::Vector(std::string_view name, Vector3 fallback) {
    return ToVector(List(name, {fallback.x, fallback.y, fallback.z}));
}

Matrix4 Arguments::Placement() {
    const Vector3 scale = Vector("scale", Vector3(1));
    // One axis of 0 is enough to make the product 0, and the matrix would then have no inverse.
    // Negative scales pass, and mirror.
    if (scale.x * scale.y * scale.z == 0) statement.Fail("a scale cannot be 0");
    return Trs(Vector("at"), FromEuler(Vector("rot")), scale);
}

bool Arguments::HasNext() const { return std::ranges::any_of(_unread, IsPositional); }

std::string Arguments::Next(std::string_view what) {
    const auto found = std::ranges::find_if(_unread, IsPositional);
    if (found == _unread.end()) statement.Fail("'{}' needs {}", statement.verb, what);
    // The word is moved out first, since `erase` shifts the later words over its place.
    auto word = std::move(*found);
    _unread.erase(found);
    return word;
}

Numbers Arguments::NextList(std::string_view what, std::size_t count) { return Evaluate(Next(what), count); }

Vector3 Arguments::NextVector(std::string_view what) { return ToVector(NextList(what, 3)); }

// Uses up the remaining positional words, so a flag not yet read would be taken for a point.
// `size` may be at most 4, as the numbers end up in a `Vector4`.
std::vector<Vector4> Arguments::Points(std::size_t size, std::optional<float> last, std::size_t leastCount) {
    std::vector<Vector4> points;
    while (HasNext()) {
        const auto word = Next("a point");
        auto numbers = Evaluate(word);
        // With `size` 4 and `last` 0.5, `1,2,3` becomes 1,2,3,0.5. The message below therefore
        // names the shorter count, 3.
        if (last && numbers.size() + 1 == size) numbers.push_back(*last);
        if (numbers.size() != size) statement.Fail("the point '{}' should have {} numbers", word, size - bool(last));
        // Shorter points are filled with zeros: `1,2` becomes 1,2,0,0.
        numbers.resize(4);
        const Vector4 point(ToVector(numbers), numbers[3]);
        // Compared after filling in, so a point with `last` written out equals one that omits it.
        // Only neighbours are compared; a path may return to its start.
        if (!points.empty() && point == points.back()) statement.Fail("the point '{}' comes twice in a row", word);
        points.push_back(point);
    }
    if (points.size() < leastCount) statement.Fail("'{}' needs at least {} points", statement.verb, leastCount);
    return points;
}

std::vector<std::pair<std::string, std::string>> Arguments::Options() {
    std::vector<std::pair<std::string, std::string>> options;
    for (const auto& word : _unread) {
        // Splits at the first `=`; later ones belong to the value.
        const auto equals = word.find('=');
        if (equals != std::string::npos) options.emplace_back(word.substr(0, equals), word.substr(equals + 1));
    }
    std::erase_if(_unread, std::not_fn(IsPositional));
    return options;
}

Numbers Arguments::Evaluate(std::string_view text) const {
    Numbers numbers;
    for (const auto& piece : Split(text, ',')) {
        // A piece that is exactly a variable's name inserts all its numbers: with `p` as 1,2, the
        // text `p,3` gives 1,2,3. Within an expression such as `p*2`, the calculator insists on a
        // single number.
        if (const auto variable = _scope.find(piece); variable != _scope.end()) {
            numbers.insert(numbers.end(), variable->second.begin(), variable->second.end());
            continue;
        }
        Calculator calculator{piece, _scope, statement};
        numbers.push_back(calculator.Sum());
        // Text left in `rest` means that the piece went on after a complete expression, as in
        // `2)`.
        if (!calculator.rest.empty() || !std::isfinite(numbers.back())) statement.Fail("cannot work out '{}'", piece);
    }
    return numbers;
}

Numbers Arguments::Evaluate(std::string_view text, std::size_t count) const {
    auto numbers = Evaluate(text);
    // A single number is repeated `count` times, so the callers can index the result without
    // checking its size.
    if (numbers.size() == 1) return Numbers(count, numbers.front());
    if (numbers.size() != count) statement.Fail("'{}' should have {} number(s)", text, count);
    return numbers;
}

// Call it after all the other readers. It names only the first word left over.
void Arguments::Finish() const {
    if (!_unread.empty()) statement.Fail("'{}' does not understand '{}'", statement.verb, _unread.front());
}

void Let(const Statement& statement, Scope& scope) {
    Arguments arguments(statement, scope);
    // Options are worked out in order against the growing scope, so `let a=2 b=a*3` makes `b` 6.
    // The right side is evaluated before `scope[name]` creates the entry, so `a=a+1` uses the old
    // `a`, and fails when there is none.
    for (const auto& [name, value] : arguments.Options()) scope[name] = arguments.Evaluate(value);
    arguments.Finish();
}

}  // namespace Content
