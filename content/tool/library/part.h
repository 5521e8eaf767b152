#pragma once

#include "content/tool/library/figure.h"
#include "content/tool/library/modeller.h"

namespace Content {

/// One moulded piece: the contents of a brick bundle. Everything in it is measured from its origin.
struct Part {
    std::string name;
    int design = 0;
    const Role* role = nullptr;
    Vector3 origin;  ///< In the space that it was modelled in.
    bool isFoil = false;
    Assembly body;
    std::map<std::string, Surface> prints;

    /// How the bones of a flex part share a point between them.
    Influence InfluenceAt(const Vector3& position) const;
};

/// The part of a `part` statement; for a role that comes in pairs, the left and the right one.
std::vector<Part> MakeParts(const Statement& statement, const std::map<std::string, Figure>& figures,
                            const Shapes& shapes, const Scope& scope);

/// A design id in the block of ten million that starts with those two digits. It is even; the next one is for a twin.
int IdInBlock(int block, std::string_view name);

}  // namespace Content
