#pragma once

#include <map>
#include <optional>
#include <utility>

#include "content/tool/language/statement.h"
#include "engine/math/vector.h"

namespace Content {

using namespace Kiro;

using Numbers = std::vector<float>;

/// The variables that expressions can use. A variable may hold a whole vector.
using Scope = std::map<std::string, Numbers, std::less<>>;

/// Hands out the words of a statement, each once, so that `Finish` can report those that nothing understood.
/// A word is an option (`at=0,1,0`), a flag (`mirror`) or positional. Ask for flags before positional words.
class Arguments {
public:
    Arguments(const Statement& source, const Scope& scope);

    const Statement& statement;

    bool Flag(std::string_view name);
    std::optional<std::string> Option(std::string_view name);
    /// The option's numbers, which must be as many as `fallback` has, or one that stands for all.
    Numbers List(std::string_view name, Numbers fallback);
    float Number(std::string_view name, float fallback);
    int Count(std::string_view name, int fallback, int least, int most);
    Vector2 Pair(std::string_view name, Vector2 fallback = {});
    Vector3 Vector(std::string_view name, Vector3 fallback = {});
    /// The options `at`, `rot` and `scale`.
    Matrix4 Placement();

    bool HasNext() const;
    /// The next positional word; `what` names it in the error when there is none.
    std::string Next(std::string_view what);
    Numbers NextList(std::string_view what, std::size_t count);
    float NextNumber(std::string_view what) { return NextList(what, 1)[0]; }
    Vector3 NextVector(std::string_view what);
    /// All remaining positional words as points of `size` numbers. `last` stands in for an omitted last number.
    std::vector<Vector4> Points(std::size_t size, std::optional<float> last, std::size_t leastCount);
    /// All remaining options in their order.
    std::vector<std::pair<std::string, std::string>> Options();
    /// All remaining words, of any kind, in their order.
    std::vector<std::string> Rest() { return std::exchange(_unread, {}); }

    /// Works out comma-separated expressions of numbers, variables, `+ - * /` and brackets.
    Numbers Evaluate(std::string_view text) const;
    /// Like Evaluate, for exactly `count` numbers, or one that stands for all.
    Numbers Evaluate(std::string_view text, std::size_t count) const;

    void Finish() const;

private:
    const Scope& _scope;
    std::vector<std::string> _unread;
};

/// Carries out `let name=value ...`.
void Let(const Statement& statement, Scope& scope);

inline Vector3 ToVector(const Numbers& numbers) { return {numbers[0], numbers[1], numbers[2]}; }

/// The entry of a table of definitions; fails at `user` when there is none.
template <class Table>
auto& Lookup(Table& table, const std::string& name, std::string_view kind, const Statement& user) {
    const auto found = table.find(name);
    if (found == table.end()) user.Fail("there is no {} '{}'", kind, name);
    return found->second;
}

}  // namespace Content
