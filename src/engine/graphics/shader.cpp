/*
 * Turns shader files into Shader objects and produces the GLSL text of each stage. Find looks a
 * name up in a library of sources and parses an entry on first use. Parse resolves includes, reads
 * the header comment line by line, and keeps the rest as code shared by both stages. StageSource
 * then puts the version, the stage, the pass and the enabled keywords in front of that code.
 */
#include "engine/graphics/shader.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/core/console.h"
#include "engine/io/files.h"

namespace Kiro {

namespace {

constexpr std::string_view HeaderStart = "/* shader ";
// A variant is a 32-bit mask with one bit for each keyword, so a further keyword would have no
// bit.
constexpr std::size_t MaxKeywords = 32;

using Words = std::vector<std::string>;
using Names = std::initializer_list<std::string_view>;

// Each in the order of its enumeration.
const Names CullNames = {"off", "front", "back"};
const Names SwitchNames = {"off", "on"};
// The position of a word is the number that is stored: "lequal" is at 4, which is
// CompareFunction::LessEqual.
const Names CompareNames = {"off", "never", "less", "equal", "lequal", "greater", "notequal", "gequal", "always"};
const Names StencilNames = {"keep", "zero", "replace"};
const Names BlendNames = {"zero",       "one",      "dstcolor",   "srccolor",         "1-dstcolor", "srcalpha",
                          "1-srccolor", "dstalpha", "1-dstalpha", "srcalphasaturate", "1-srcalpha"};

std::filesystem::path Folder() { return Paths().resources / "Shaders"; }

/// Puts each included file in the place of its first mention.
void AppendWithIncludes(std::string& out, const std::string& source, std::set<std::string>& included) {
    constexpr std::string_view directive = "#include \"";
    std::istringstream lines(source);
    for (std::string line; std::getline(lines, line);) {
        // A directive counts only at the very start of a line; an indented one is copied as
        // ordinary text.
        if (!line.starts_with(directive)) {
            out += line + '\n';
            continue;
        }
        const std::string name = line.substr(directive.size(), line.rfind('"') - directive.size());
        // The name is recorded before the file is read, and the set is shared by the whole
        // recursion, so files that include each other still come to an end.
        if (!included.insert(name).second) continue;
        const auto path = Files::Inside(Folder(), name);
        const auto text = path ? Files::ReadShipped(*path) : std::nullopt;
        if (!text) throw std::runtime_error(fmt::format("Cannot include {}", name));
        AppendWithIncludes(out, *text, included);
    }
}

/// The whole word, with "." for a decimal point whatever the host's locale. Throws a logic error otherwise.
template <class T>
T Number(const std::string& word) {
    T value{};
    const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The end must be reached as well: "1.5" read as an int stops at the point and is refused
    // rather than cut to 1.
    if (failure != std::errc() || end != word.data() + word.size()) throw std::invalid_argument(word);
    return value;
}

// A word in brackets names a property and keeps the number so far for when that property has no
// value: "[_Cull]" on a fresh pass still falls back to Back. Any other word is looked up in
// `names` and then read as a plain integer, so "lequal" and "4" mean the same. A plain value also
// drops a property named earlier.
StateValue ParseState(const std::string& word, Names names, StateValue fallback) {
    if (word.starts_with('[') && word.ends_with(']')) return {fallback.number, word.substr(1, word.size() - 2)};
    const auto named = std::ranges::find(names, word);
    return {named != names.end() ? int(named - names.begin()) : Number<int>(word)};
}

// Returns false for an unknown command. A missing word makes `at` throw std::out_of_range, a logic
// error, which ParseHeader reports like any other unreadable line.
bool ParsePassLine(ShaderPass& pass, const Words& words) {
    const auto read = [&](StateValue& value, std::size_t index, Names names = {}) {
        value = ParseState(words.at(index), names, value);
    };
    const std::string& command = words.front();
    if (command == "replaces") {
        pass.replaces.assign(words.begin() + 1, words.end());
    } else if (command == "cull") {
        read(pass.cull, 1, CullNames);
    } else if (command == "ztest") {
        read(pass.depthTest, 1, CompareNames);
    } else if (command == "zwrite") {
        read(pass.depthWrite, 1, SwitchNames);
    } else if (command == "offset") {
        read(pass.depthOffset, 1);
    } else if (command == "colormask") {
        read(pass.colorMask, 1);
    } else if (command == "blend") {
        // "blend one 1-srcalpha" stores 1 and 10, the numbers of One and OneMinusSrcAlpha.
        read(pass.sourceBlend, 1, BlendNames);
        read(pass.destinationBlend, 2, BlendNames);
    } else if (command == "stencil") {
        read(pass.stencilReference, 1);
        read(pass.stencilTest, 2, CompareNames);
        read(pass.stencilPass, 3, StencilNames);
    } else {
        return false;
    }
    return true;
}

bool ParseShaderLine(Shader& shader, const Words& words) {
    const auto number = [&](std::size_t index) { return Number<float>(words.at(index)); };
    const std::string& command = words.front();
    if (command == "tag") {
        shader.tags[words.at(1)] = words.at(2);
    } else if (command == "queue") {
        shader.renderQueue = Number<int>(words.at(1));
    } else if (command == "float") {
        shader.defaults.SetFloat(words.at(1), number(2));
    } else if (command == "color" || command == "vector") {
        shader.defaults.SetVector(words.at(1), {number(2), number(3), number(4), number(5)});
    } else if (command == "texture") {
        // Storing null still makes the property exist, so HasProperty is true before a material
        // sets a texture.
        shader.defaults.SetTexture(words.at(1), nullptr);
        // An optional third word becomes a keyword tied to this texture property.
        if (words.size() > 2) shader.keywords.push_back({words[2], words[1]});
    } else if (command == "global") {
        std::vector<float> values;
        for (std::size_t i = 2; i < words.size(); ++i) values.push_back(number(i));
        using Value = ShaderProperties::Value;
        // The count of numbers picks the type: one gives a float, four give a vector, and any
        // other count gives an array, so "global" with three numbers is an array of three.
        shader.fallbacks.Set(words.at(1), values.size() == 1 ? Value(values[0])
                                          : values.size() == 4
                                              ? Value(Vector4(values[0], values[1], values[2], values[3]))
                                              : Value(values));
    } else if (command == "smooth") {
        shader.smoothed.insert(shader.smoothed.end(), words.begin() + 1, words.end());
    } else if (command == "keywords") {
        for (std::size_t i = 1; i < words.size(); ++i) shader.keywords.push_back({words[i]});
    } else if (command == "switch") {
        shader.keywords.push_back({.name = words.at(1), .uniform = PropertyId(words.at(2))});
    } else {
        return false;
    }
    return true;
}

// Takes the text between the opening words and the end of the comment; its first line is the name.
// The other lines are commands, and the first unreadable one throws, naming the shader and the
// line.
void ParseHeader(Shader& shader, const std::string& header) {
    std::istringstream lines(header);
    std::getline(lines, shader.name);
    ShaderPass common;  // State ahead of the first pass holds for all of them.
    for (std::string line; std::getline(lines, line);) {
        // Notes after "//" are cut off; without any, find gives npos and substr keeps the whole
        // line.
        std::istringstream stream(line.substr(0, line.find("//")));
        const Words words{std::istream_iterator<std::string>(stream), {}};
        if (words.empty()) continue;
        bool understood = true;
        try {
            if (words.front() == "pass") {
                // A pass copies the common state and not the pass before it, so a "cull off"
                // inside the first pass does not reach the second.
                shader.passes.emplace_back(common).name = words.at(1);
            } else {
                // Before the first "pass" line, state goes into `common`; afterwards it changes
                // the latest pass only.
                understood = ParseShaderLine(shader, words) ||
                             ParsePassLine(shader.passes.empty() ? common : shader.passes.back(), words);
            }
        } catch (const std::logic_error&) {  // A word is missing, or is not a number.
            understood = false;
        }
        if (!understood) throw std::runtime_error(fmt::format("Shader {}: cannot read \"{}\"", shader.name, line));
    }
    // A header without passes still gets one, with the common state, and is compiled with
    // PASS_MAIN defined.
    if (shader.passes.empty()) shader.passes.emplace_back(common).name = "MAIN";
    if (shader.keywords.size() > MaxKeywords) throw std::runtime_error("Shader " + shader.name + ": too many keywords");
}

struct LibraryEntry {
    std::string source;
    std::shared_ptr<Shader> shader;
};

/// Every shader file by the name in its first line. Each is parsed when it is first asked for.
std::map<std::string, LibraryEntry, std::less<>>& Library() {
    static std::map<std::string, LibraryEntry, std::less<>> library;
    // An empty library is searched for again on the next call, so a folder without shaders is not
    // remembered as final.
    if (!library.empty()) return library;
    // Filled aside: a file that cannot be read throws, and must not leave the library short of it.
    std::map<std::string, LibraryEntry, std::less<>> found;
    std::error_code missing;
    for (const auto& file : std::filesystem::recursive_directory_iterator(Folder(), missing)) {
        if (!file.is_regular_file(missing)) continue;
        auto source = Files::ReadShipped(file.path());
        // Files that only serve as includes lack the header and are skipped here.
        if (!source || !source->starts_with(HeaderStart)) continue;
        std::string name = source->substr(HeaderStart.size(), source->find('\n') - HeaderStart.size());
        // When two files carry the same name, emplace keeps the one found first.
        found.emplace(std::move(name), LibraryEntry{std::move(*source)});
    }
    return library = std::move(found);
}

}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    const auto found = Library().find(name);
    if (found == Library().end()) return nullptr;
    LibraryEntry& entry = found->second;
    // The entry is filled only when Parse returns, so a shader that failed is still null and is
    // parsed again at the next request. After a success, every caller shares the one object.
    if (!entry.shader) Shielded("Shader::Find", [&] { entry.shader = Parse(entry.source); });
    return entry.shader;
}

std::vector<std::string> Shader::AllNames() {
    std::vector<std::string> names;
    for (const auto& entry : Library()) names.push_back(entry.first);
    return names;
}

std::shared_ptr<Shader> Shader::Parse(std::string_view source) {
    std::string text;
    std::set<std::string> included;
    // Includes are resolved before the header is looked for, so the checks below see the complete
    // text.
    AppendWithIncludes(text, std::string(source), included);

    const std::size_t headerEnd = text.find("*/");
    if (!text.starts_with(HeaderStart) || headerEnd == std::string::npos) {
        throw std::runtime_error("A shader must start with its header");
    }
    auto shader = std::make_shared<Shader>();
    ParseHeader(*shader, text.substr(HeaderStart.size(), headerEnd - HeaderStart.size()));
    shader->code = text.substr(headerEnd + 2);
    return shader;
}

std::string Shader::StageSource(Stage stage, int pass, std::uint32_t variant) const {
    // GLSL wants the version directive ahead of everything else, so the defines have to follow it.
    std::string source = "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
    // Both stages compile the same code: VARYING turns one declaration into an output of the
    // vertex stage and an input of the fragment stage.
    source +=
        stage == Stage::Vertex ? "#define VERTEX\n#define VARYING out\n" : "#define FRAGMENT\n#define VARYING in\n";
    source += fmt::format("#define PASS_{}\n", passes.at(pass).name);
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        // The shift binds before the mask: variant 5, binary 101, defines keywords 0 and 2.
        if (variant >> i & 1) source += fmt::format("#define {}\n", keywords[i].name);
    }
    return source + code;
}

}  // namespace Kiro
