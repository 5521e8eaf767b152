#pragma once

#include <array>
#include <cstddef>

namespace Kiro {

enum class LiveKind { Object, Mesh, Material, Texture, RenderTarget };

namespace Detail {
inline std::array<int, 5> liveCounts{};
}

/// How many things of a kind exist now. A count that creeps up is a leak.
inline int LiveCount(LiveKind kind) { return Detail::liveCounts[std::size_t(kind)]; }

/// A member that keeps its owner in the live count.
template <LiveKind Kind>
struct LiveCounted {
    LiveCounted() { ++Detail::liveCounts[std::size_t(Kind)]; }
    LiveCounted(const LiveCounted&) : LiveCounted() {}
    LiveCounted& operator=(const LiveCounted&) = default;
    ~LiveCounted() { --Detail::liveCounts[std::size_t(Kind)]; }
};

}  // namespace Kiro
