/*
 * Keeps one count per material name in a map shared by the whole process. Increment creates the
 * entry, and Decrement lowers it but leaves it in place at 0, so a name that was used and released
 * differs from one never seen until Clear. The map has no lock, so calls must not overlap across
 * threads.
 */
#include "assets/storage/material_reference_counter.h"

#include <map>

#include "frame/logger.h"

namespace PLIX::ZoruvARO::MaterialReferenceCounter {

namespace {
constexpr std::string_view Category = ZoruvAROLogCategories::MaterialReferenceCounter;

std::map<std::string, int> referenceDict;
}  // namespace

// A new name starts at 0 in the map, so its first call returns 1.
int Increment(const std::string& name) { return ++referenceDict[name]; }

bool Decrement(const std::string& name) {
    const int count = GetRefCount(name);
    if (count == 0) PLIXLogger::LogWarning(Category, "Material '{0}' reference counter should not go below 0", name);
    // The check keeps operator[] from creating an entry for an unknown name, whose count reads as
    // -1.
    if (count > 0) --referenceDict[name];
    return count > 0;
}

int GetRefCount(const std::string& name) {
    const auto found = referenceDict.find(name);
    return found != referenceDict.end() ? found->second : -1;
}

bool ContainsKey(const std::string& name) { return referenceDict.contains(name); }

void Clear() { referenceDict.clear(); }

void Print() {
    PLIXLogger::LogDebug(Category, ">> START Printing Material Reference counter");
    for (const auto& [name, count] : referenceDict) {
        PLIXLogger::LogDebug(Category, "Material Entry. NAME -> {0}   VALUE -> {1}", name, count);
    }
    PLIXLogger::LogDebug(Category, "<< END Printing Material Reference counter");
}

}  // namespace PLIX::ZoruvARO::MaterialReferenceCounter
