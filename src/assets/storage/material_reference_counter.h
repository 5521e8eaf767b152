#pragma once

#include <string>

#include "frame/namespaces.h"

/// How many renderers use each made material, by its name, so that the asset cache can drop the unused ones.
namespace PLIX::ZoruvARO::MaterialReferenceCounter {

/// Returns the new count.
int Increment(const std::string& name);
/// False for a name that was never counted and, with a warning, for one that is at 0.
bool Decrement(const std::string& name);
/// -1 for a name that was never counted.
int GetRefCount(const std::string& name);
bool ContainsKey(const std::string& name);
/// Forgets every count, for when the materials and the renderers that used them are gone together.
void Clear();

void Print();

}  // namespace PLIX::ZoruvARO::MaterialReferenceCounter
