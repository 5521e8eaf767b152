/*
 * Checks the general helpers for text, numbers, JSON, XML, random choice, easing and trees. Many
 * tests are tables of inputs and expected results, where the failing input is streamed into the
 * message. The text tests concentrate on what is refused, repaired or quietly turned into a
 * default, since the helpers differ in this. Tests that need folders, random numbers or frame time
 * run in the engine fixture; the others need no engine.
 */
#include <nlohmann/json.hpp>

#include "frame/enums.h"
#include "frame/node.h"
#include "frame/utils/collections.h"
#include "frame/utils/documents.h"
#include "frame/utils/interpolate.h"
#include "frame/utils/json.h"
#include "frame/utils/numbers.h"
#include "frame/utils/text.h"
#include "support/engine_test.h"

namespace {

using namespace PLIX;
using testing::ElementsAre;
using Utilities = Testing::EngineTest;

// Last is a single bit well above the others, so names can be combined without overlapping.
enum class Flag { None, Red, Green, Last = 128 };

TEST(Text, EnumsAreReadByNameListOrNumber) {
    // Case and outer spaces are ignored, and a list is combined: 1 + 128 = 129. A number is taken
    // as it is, even without matching names, but one unknown name turns the whole list into 0.
    const std::pair<const char*, int> cases[] = {{" GREEN ", 2}, {"red, last", 129}, {"77", 77}, {"red,x", 0}, {"", 0}};
    for (const auto& [text, value] : cases) EXPECT_EQ(int(Utils::TryParseEnum<Flag>(text)), value) << text;
    // 5 has no name of its own, so it is written as a number.
    EXPECT_EQ(EnumName(Flag::Last) + EnumName(Flag(5)), "Last5");
}

TEST(Text, NumbersAreWrittenPlainlyAndReadStrictly) {
    // No exponent may appear: small values are written out in digits, and 1e-12 becomes a plain 0.
    const std::pair<float, const char*> cases[] = {{1234.5f, "1234.5"}, {20, "20"},    {0.000125f, "0.000125"},
                                                   {0.1f, "0.1"},       {1e-12f, "0"}, {-0.25f, "-0.25"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(Utils::TrunkFloat(value), text);
    EXPECT_EQ(Utils::ReadVector3(Utils::Vector3ToString({1234.5f, -2, 300}, false)), Vector3(1234.5f, -2, 300));
    EXPECT_EQ(Utils::ReadVector3("+1.5, -2 ,3e2"), Vector3(1.5f, -2, 300));
    // Too few components give a zero vector, whereas the array reader below throws on malformed
    // text.
    EXPECT_EQ(Utils::ReadVector3("1,2"), Vector3());
    for (const char* bad : {"", "1,x", "nan", "1 2"}) EXPECT_THROW(Utils::StringToFloatArray(bad), FormatError) << bad;
}

TEST(Text, Conversions) {
    // The dictionary keeps its insertion order. Joining addresses reduces slashes of either kind
    // to one, but an empty base leaves the second part alone. A colon survives in a Maya name only
    // between two parts; a trailing one causes both to be replaced. Truncation counts characters
    // rather than bytes, so "ö" is one.
    const std::pair<std::string, std::string> cases[] = {
        {Utils::PackDictionaryToString({{"b", "1"}, {"a", "x\"\\"}}), R"({"b":"1","a":"x\"\\"})"},
        {Utils::PackDictionaryToString({}), ""},
        {Utils::UrlCombine("a//", "\\b"), "a/b"},
        {Utils::UrlCombine("", "/b"), "/b"},
        {StringExtensions::ToMayaCompatibleName("3é-x"), "_3e_x"},
        {StringExtensions::ToMayaCompatibleName("a:b"), "a:b"},
        {StringExtensions::ToMayaCompatibleName("a:b:"), "a_b_"},
        {StringExtensions::FirstCharToUpper("élan"), "Élan"},
        {StringExtensions::Truncate("größe", 3), "grö"},
        {StringExtensions::GetUntilOrEmpty("abc_def", "_"), "abc"},
    };
    for (const auto& [result, expected] : cases) EXPECT_EQ(result, expected);
}

TEST(Text, BytesThatAreNotUtf8BecomeReplacementCharactersAndCostNothingElse) {
    const std::string mark = "\uFFFD";
    // Each byte of a bad sequence gets its own mark, so a surrogate's three bytes give three. The
    // literal is split after \x80 because the following "b" would otherwise be read as another hex
    // digit.
    const std::pair<std::string, std::string> cases[] = {
        {"plain é€😀", "plain é€😀"},
        {"a\x80"
         "b",
         "a" + mark + "b"},         // a lone continuation byte
        {"end\xC3", "end" + mark},  // cut off
        {"\xC0\xAF", mark + mark},  // an overlong "/"
        {"\xED\xA0\x80"
         "x",
         mark + mark + mark + "x"},                       // a surrogate
        {"\xF4\x90\x80\x80", mark + mark + mark + mark},  // past U+10FFFF
        {"\xFF\xFE"
         "ok",
         mark + mark + "ok"},
        {"a long run of plain text, then\x80"
         " more of it",
         "a long run of plain text, then" + mark + " more of it"},
    };
    for (const auto& [text, repaired] : cases) {
        EXPECT_EQ(Utils::RepairUtf8(text), repaired) << text;
        // Text is valid exactly when the repair has nothing to change.
        EXPECT_EQ(Utils::IsValidUtf8(text), text == repaired) << text;
    }

    // The byte E9 announces two continuation bytes, but "s" and the closing quote follow. Skipping
    // them as part of the character would swallow the quote and ruin the rest of the document.
    const Json::Value outfits = Json::Parse(
        "{\"Outfits\": [{\"Name\": \"Tr\xE9"
        "s\"}, {\"Name\": \"Ok\"}]}");
    EXPECT_EQ(Json::Text(Json::List(outfits, "Outfits")[0], "Name"), "Tr" + mark + "s");
    EXPECT_EQ(Json::Text(Json::List(outfits, "Outfits")[1], "Name"), "Ok");
    EXPECT_EQ(Json::Write(outfits), "{\"Outfits\":[{\"Name\":\"Tr" + mark + "s\"},{\"Name\":\"Ok\"}]}");
    // Repair helps only inside a string; a replacement character in place of a value is still a
    // syntax error.
    EXPECT_THROW(Json::Parse("{\"Name\": \xFF}"), FormatError);
}

TEST(JsonUtils, SplitsOnlyAListOfTheExpectedShapeAndKeepsWhatItsElementsHold) {
    using Elements = std::vector<std::string>;
    // Copies the elements into strings of their own, since the split yields views, and keeps "not
    // a list" apart from an empty list.
    const auto split = [](std::string_view text) -> std::optional<Elements> {
        const auto elements = Json::SplitList(text, "Items");
        if (!elements) return std::nullopt;
        Elements trimmed;
        for (const std::string_view element : *elements) trimmed.emplace_back(Utils::Trim(element));
        return trimmed;
    };
    // Brackets inside strings must not count. An even run of backslashes before a quote lets it
    // end the string, an odd run escapes it. An object is accepted only if the expected key is its
    // sole member, so an extra one before or after it refuses the text.
    const std::pair<std::string_view, std::optional<Elements>> cases[] = {
        {R"([1, "a,]\"}", {"b": [2, {"c": "{"}]}])", Elements{"1", R"("a,]\"}")", R"({"b": [2, {"c": "{"}]})"}},
        {" { \"Items\" : [ {\"x\": \"]\"} ] }\n", Elements{R"({"x": "]"})"}},
        {R"(["a\\", "\\\"]", "\\\\\\\"", 2])", Elements{R"("a\\")", R"("\\\"]")", R"("\\\\\\\"")", "2"}},
        {R"({"Items": []})", Elements{}},
        {"[1,]", Elements{"1", ""}},  // the empty element does not parse, so neither does the text
        {R"({"Items": [1], "More": 2})", std::nullopt},
        {R"({"More": 2, "Items": [1]})", std::nullopt},
        {R"({"Other": [1]})", std::nullopt},
        {R"({" Items": [1]})", std::nullopt},
        {R"({"Items": 5})", std::nullopt},
        {"[1, 2", std::nullopt},
        {"[1} ]", std::nullopt},
        {"[1] x", std::nullopt},
        {R"(["cut off])", std::nullopt},
        {R"(["cut off\"])", std::nullopt},
        {R"("[1]")", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, elements] : cases) EXPECT_EQ(split(text), elements) << text;
}

TEST_F(Utilities, XmlIsWrittenWithTabsAndFilesStayInTheirFolder) {
    std::stringstream stream;
    const auto writer = Utils::CreateXmlWriter(stream, false);
    writer->WriteStartElement("A");
    writer->WriteStartElement("B");
    writer->WriteAttribute("c", "1\n<\"");
    writer->WriteText("2\r\n&");
    writer->WriteEndElement();
    writer->WriteEndElement();
    // An element with text stays on one line, as added whitespace would become part of its
    // content. Line breaks are written as character references because an XML reader would
    // otherwise normalise them.
    EXPECT_EQ(stream.str(), "<A>\n\t<B c=\"1&#10;&lt;&quot;\">2&#13;&#10;&amp;</B>\n</A>\n");
    EXPECT_THROW(Utils::WriteXmlToFile(stream, "../escape"), ArgumentError);
    // A path leading out of the folder is refused as an argument, which differs from the error for
    // a file that does not exist.
    EXPECT_THROW(Utils::LoadFileBytes("../resources/Logging/release.xml"), ArgumentError);
    EXPECT_THROW(Utils::LoadFileBytes("missing"), FileNotFoundError);
}

TEST_F(Utilities, RandomFromListHalvesTheEnds) {
    int counts[3] = {};
    // The middle is drawn twice as often as either end, as when a uniform value from 0 to 2 is
    // rounded. So 4000 draws give about 1000, 2000 and 1000, and the tolerance of 100 is over
    // three standard deviations.
    for (int i = 0; i < 4000; ++i) ++counts[Utils::RandomFromList(std::array{0, 1, 2})];
    EXPECT_NEAR(counts[0], 1000, 100);
    EXPECT_NEAR(counts[1], 2000, 100);
}

TEST_F(Utilities, EasingMatchesTheEquationsAndPathsEnd) {
    using enum Interpolate::EaseType;
    // These are the curves at three quarters of the time: EaseOutQuad gives 1 - 0.25 * 0.25 =
    // 0.9375, and EaseInQuint gives 0.75 to the fifth power.
    const std::pair<Interpolate::EaseType, float> atThreeQuarters[] = {
        {Linear, 0.75f},           {EaseOutQuad, 0.9375f},      {EaseInOutCubic, 0.9375f}, {EaseInQuint, 0.2373047f},
        {EaseOutSine, 0.9238795f}, {EaseInOutExpo, 0.9843750f}, {EaseInCirc, 0.3385622f}};
    for (const auto& [type, value] : atThreeQuarters) {
        // The arguments are start, change, elapsed time and duration, so 1.5 of 2 is the three
        // quarters.
        EXPECT_NEAR(Interpolate::Ease(type)(2, 4, 1.5f, 2), 2 + 4 * value, 1e-5f) << EnumName(type);
    }
    EXPECT_EQ(Interpolate::Ease(Interpolate::EaseType(22)), nullptr);

    const Vector3 points[] = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
    // No time has passed per frame yet, so steps of that size would never arrive; the path must
    // still end on its last point.
    EXPECT_EQ(Interpolate::NewBezier(Interpolate::Ease(Linear), points, 1).back(), points[2]) << "with no frame time";
    engine->Step(0.25f);
    EXPECT_THAT(Interpolate::NewTimer(1), ElementsAre(0, 0.25f, 0.5f, 0.75f, 1));
    // Index 2 is half way, where the points weigh 0.25, 0.5 and 0.25: x is 0.5 + 0.5 = 1 and y is
    // 0.5 * 2 = 1.
    EXPECT_EQ(Interpolate::NewBezier(Interpolate::Ease(Linear), points, 1).at(2), Vector3(1, 1, 0));
}

TEST(Tree, WalksInOrderAndRefusesWhatWouldBreakIt) {
    const auto text = [](const Node<char>::List& nodes) {
        const auto values = NodeExtensions::Values(nodes);
        return std::string(values.begin(), values.end());
    };
    const auto r = Node<char>::Create('R');
    // The declarators run from left to right, so each node can build on the one before: R gets A
    // and B, and A gets C.
    const auto b = r->Add('B'), a = b->AddFirstSibling('A'), c = a->Add('C');
    // The walk covers the whole tree from its root, parents before children, even when asked of a
    // leaf. Ancestors instead come nearest first.
    EXPECT_EQ(text(c->All()), "RACB");
    EXPECT_EQ(text(c->Ancestors()), "AR");
    EXPECT_EQ(text(a->SameLevel()), "B");

    EXPECT_THROW(r->Add('X', 2), ArgumentError);
    // A already has a parent, and in the next line R is an ancestor of C, so linking it there
    // would close a loop.
    EXPECT_THROW(b->Add(a), ArgumentError);
    EXPECT_THROW(c->Add(r), ArgumentError);
    EXPECT_THROW(r->Disconnect(), InvalidOperationError);
    a->Disconnect();
    // A leaves together with its subtree, and C now sees A as its root.
    EXPECT_EQ(text(r->All()) + " " + text(c->All()), "RB AC");
}

}  // namespace
