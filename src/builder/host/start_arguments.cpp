#include "builder/host/start_arguments.h"

#include <fmt/core.h>

#include "frame/enums.h"
#include "frame/errors.h"
#include "frame/utils/numbers.h"
#include "frame/utils/text.h"

namespace PLIX::AB {

namespace {

enum class Field {
    ConfigLoadMethod,
    InventoryBackend,
    Locale,
    StatusBarHeight,
    NavigationBarHeight,
    UserAccountType,
    SoundEnabled,
    Theme,
    UserID,
    LoadingImage,
};

/// Hosts that send any other number of fields mean something else by the user's field.
constexpr std::size_t FieldsWithUserID = 11;

/// The wardrobe, the editor and the share panel are laid out below the two bars, and need at least this share of the
/// screen's height for their controls to be reached. Real bars take an eighth of it at most.
constexpr float LeastShareBelowTheBars = 0.5f;

[[noreturn]] void Refuse(Field field, std::string_view why) {
    throw FormatError(fmt::format("field {} ({}) {}", int(field), EnumName(field), why));
}

}  // namespace

ABArgs ABArgs::Parse(std::string_view startString, float screenHeight) {
    const std::vector<std::string> fields = Utils::Split(startString, '|');
    if (fields.size() <= std::size_t(Field::LoadingImage)) Refuse(Field(fields.size()), "is missing");
    const auto text = [&](Field field) -> const std::string& { return fields[std::size_t(field)]; };
    const auto number = [&](Field field) {
        const std::optional<float> value = Utils::TryParseFloat(text(field));
        if (!value) Refuse(field, "is not a number");
        return *value;
    };

    ABArgs args{
        .ConfigLoadMethod = Utils::TryParseEnum<LoadMethod>(text(Field::ConfigLoadMethod)),
        .InventoryBackend = Utils::TryParseEnum<ABInventoryBackend>(text(Field::InventoryBackend)),
        .Locale = text(Field::Locale),
        .StatusBarHeight = number(Field::StatusBarHeight),
        .NavigationBarHeight = number(Field::NavigationBarHeight),
        .userAccountType = Utils::TryParseEnum<UI::UserAccountType>(text(Field::UserAccountType)),
        .SoundEnabled = Utils::EqualsIgnoringCase(text(Field::SoundEnabled), "true"),
        .Theme = text(Field::Theme),
        .loadingImageAddress = text(Field::LoadingImage),
    };
    if (fields.size() == FieldsWithUserID && !text(Field::UserID).empty()) args.userID = text(Field::UserID);

    for (const auto& [field, height] : {std::pair{Field::StatusBarHeight, args.StatusBarHeight},
                                        std::pair{Field::NavigationBarHeight, args.NavigationBarHeight}}) {
        if (height < 0) Refuse(field, "is a negative height");
    }
    // Added in double, so that two heights near the largest float cannot overflow into a sum that passes.
    const double below = double(screenHeight) - double(args.StatusBarHeight) - double(args.NavigationBarHeight);
    if (below < double(screenHeight) * LeastShareBelowTheBars) {
        Refuse(args.NavigationBarHeight >= args.StatusBarHeight ? Field::NavigationBarHeight : Field::StatusBarHeight,
               fmt::format("leaves too little of a screen {} pixels high, with the other bar", screenHeight));
    }
    return args;
}

}  // namespace PLIX::AB
