/*
 * Builds solids from short lines of modelling steps and checks them by measurement: closed edges,
 * volume, outward normals, extent and the texture coordinates of prints. Made does the parsing and
 * modelling for all three tests, whose expected numbers are worked out by hand from the steps.
 */
#include "content/tool/library/modeller.h"

#include <gmock/gmock.h>

#include "support/near.h"

namespace Content {
namespace {

using Testing::IsNear;

Assembly Made(std::string_view steps) { return Model(Parse(steps, "test.art"), {}, {{"two", {2}}}); }

/// Every edge is run through once in each direction.
bool IsWatertight(const Surface& surface) {
    // The key is the edge with its smaller index first; running up adds 1 and running down takes 1
    // away. Triangles 0,1,2 and 2,1,3 share the edge 1-2, which gives +1 - 1 = 0, while their
    // outer edges stay open. Edges match by index, so two vertices in one place with different
    // indices count as a gap.
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> balance;
    for (const auto& corners : surface.triangles) {
        for (std::size_t i = 0; i < 3; ++i) {
            const auto from = corners[i], to = corners[(i + 1) % 3];
            balance[std::minmax(from, to)] += from < to ? 1 : -1;
        }
    }
    return std::ranges::all_of(balance, [](const auto& edge) { return edge.second == 0; });
}

TEST(Modeller, MakesClosedSolidsOfTheRightVolumeWithNormalsThatPointOut) {
    // Sizes of round shapes are diameters: ball 2 has radius 1 and so 4π/3. The sweep is a rod of
    // volume π with a half ball at both ends, together π/6 more. The box with scale -1 would come
    // out with a negative volume if its triangles were not turned round again.
    const std::pair<const char*, float> cases[] = {
        {"box 1,two,1+two", 6},
        {"box 1 scale=-1,1,1 mirror at=3,0,0", 2},
        {"ball 2", 4 * Pi / 3},
        {"cyl 2 1 top=1", 7 * Pi / 12},
        {"torus 2 1", Pi * Pi / 2},
        {"lathe 1,1 1,0", Pi},
        {"lathe closed 1,0 2,0 2,1 1,1", 3 * Pi},
        {"lathe smooth 0,-1 .7,-.7 1,0 .7,.7 0,1", 4 * Pi / 3},
        {"extrude 1 0,0 0,2 1,2 1,1 2,1 2,0", 3},
        {"extrude 1 sym 0,1 1,0 0,-1", 2},
        {"extrude 1 spokes=4 0,1", 2},
        {"extrude .2 -1,0 1,0 1,1 -1,1 bend=1", 0.4f},
        {"sweep 0,0,0 0,0,4 d=1", Pi * 7 / 6},
        {"cap 2 t=.1 0,0", 2 * Pi / 3 * (1 - 0.729f) + 0.02f},
    };
    for (const auto& [steps, volume] : cases) {
        const Surface surface = Made(steps).slots.at(0);
        EXPECT_TRUE(IsWatertight(surface)) << steps;
        // The ratio is compared, so flat facets may miss the true curve by 7 per cent at any size.
        EXPECT_NEAR(surface.Volume() / volume, 1, 0.07) << steps;
        EXPECT_TRUE(std::ranges::all_of(surface.triangles, [&](const Triangle& triangle) {
            return glm::dot(surface.AreaVector(triangle), surface.vertices[triangle[0]].normal) > -1e-6f;
        })) << steps;
    }
}

TEST(Modeller, ScalesTurnsMovesAndThenRepeats) {
    // Scaling gives x ±1 and y ±0.5, the turn swaps them, and the move puts x at 0.5 to 1.5. Three
    // copies reach from z -0.5 to 2.5, and the mirror adds x -1.5 to -0.5. Moving before turning
    // would send the box up y instead.
    const Bounds extent = Made("box 1 scale=2,1,1 rot=0,0,90 at=1,0,0 row=3 step=0,0,1 mirror").slots.at(0).Extent();
    EXPECT_THAT(extent.Min(), IsNear({-1.5f, -1, -0.5f}));
    EXPECT_THAT(extent.Max(), IsNear({1.5f, 1, 2.5f}));
}

TEST(Modeller, PrintsReadTheRightWayRoundFromEverySideAndInAMirror) {
    const Assembly made =
        Made("group mirror { box 2 at=3,0,0; print A 1 at=3,0,0 rot=0,90,0; print B 1 at=3,0,0 rot=0,180,0 }");
    ASSERT_EQ(made.prints.size(), 4u);
    for (const auto& area : made.prints) {
        const Surface print = area.projector.Print(made.slots[0]);
        ASSERT_FALSE(print.vertices.empty());
        const Vector3 centre = print.Extent().center;
        for (const auto& vertex : print.vertices) {
            // For a face that looks along +x this is -z, so u has to grow towards -z there. A
            // mirrored copy that merely flipped the print would have u running the other way.
            const Vector3 viewersRight = glm::cross(Axis::Up, Vector3(glm::round(vertex.normal)));
            EXPECT_NEAR(vertex.uv.x, 0.5f + glm::dot(vertex.position - centre, viewersRight), 1e-4);
            EXPECT_NEAR(vertex.uv.y, 0.5f - vertex.position.y, 1e-4);
            EXPECT_THAT(vertex.uv.x, ::testing::FloatNear(0.5f, 0.501f));
        }
    }
}

}  // namespace
}  // namespace Content
