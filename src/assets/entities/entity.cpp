/*
 * Turns statuses and types into text, joins callbacks and closes loading attempts. Finish and the
 * request operator's Cancel both go through Report, which calls the handler it is given and then
 * the stored callback.
 */
#include "assets/entities/entity.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/console.h"
#include "frame/enums.h"

namespace PLIX::ZoruvARO {

std::string ToString(EntityStatus status) {
    // All is 127, every flag below Complete, so it is tested before the loop would list them
    // singly. A status of 24 splits into 8 and 16: Partial and FailedNetwork.
    if (status == EntityStatus::All) return "All";
    std::string text;
    for (int bit = 1; bit <= int(EntityStatus::Complete); bit *= 2) {
        if (HasAny(status, EntityStatus(bit))) text += (text.empty() ? "" : ", ") + EnumName(EntityStatus(bit));
    }
    return text.empty() ? "None" : text;
}

EntityResultHandler Combine(EntityResultHandler first, EntityResultHandler second) {
    if (!first) return second;
    if (!second) return first;
    return [first = std::move(first), second = std::move(second)](EntityStatus status, const EntityPtr& caller) {
        Shielded("an entity's callback", [&] { first(status, caller); });
        second(status, caller);
    };
}

std::string FullTypeName(std::type_index type) {
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    std::string name = readable ? readable.get() : type.name();
    for (std::size_t at = 0; (at = name.find("::", at)) != name.npos;) name.replace(at, 2, ".");
    return name;
}

std::string ShortTypeName(std::type_index type) {
    const std::string name = FullTypeName(type);
    // With no dot in the name, npos + 1 wraps to 0 and the whole name is kept.
    return name.substr(name.rfind('.') + 1);
}

void Entity::Finish(EntityStatus status, const EntityResultHandler& handler) {
    Status = status;
    Report(status, handler);
}

void Entity::Report(EntityStatus status, const EntityResultHandler& handler) {
    // The attempt is over before anyone hears of it, so a callback that schedules the entity again starts afresh.
    ++_attempt;
    // Taken out before the call, so that a callback left by a listener that schedules the entity
    // again is not wiped.
    const EntityResultHandler listeners = Combine(handler, std::exchange(FinishedCallback, nullptr));
    const EntityPtr self = shared_from_this();
    if (listeners) Shielded("an entity's callback", [&] { listeners(status, self); });
}

}  // namespace PLIX::ZoruvARO
