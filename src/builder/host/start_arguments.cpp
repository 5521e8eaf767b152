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

[[noreturn]] void Refuse(Field field, std::string_view why) {
    throw FormatError(fmt::format("field {} ({}) {}", int(field), EnumName(field), why));
}

}  // namespace

ABArgs ABArgs::Parse(std::string_view startString) {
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
    return args;
}

}  // namespace PLIX::AB
