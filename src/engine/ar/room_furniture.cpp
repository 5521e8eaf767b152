/*
 * Models a furnished room as one mesh, with the solids as its first triangles and the shadows as a
 * submesh after them. BuildFurniture moves the workshop's spot about with At and calls a function
 * for each piece, whose boxes, balls, drums and shadows are placed relative to that spot. Each
 * shape passes through Append, which turns it into room coordinates and adds it to shared buffers;
 * colours and UVs are then filled up to the same length. TakeMesh comes last, as it moves those
 * buffers out.
 */
#include "engine/ar/room_furniture.h"

#include <algorithm>

#include "engine/graphics/primitives.h"

namespace Kiro::SimulatedRoom {

namespace {

/// Numbered as in the room's shader.
enum class Finish { Plain, Boards, Wallpaper, Rug, Wood, Outdoors };

struct Paint {
    std::uint32_t rgb;
    Finish finish = Finish::Plain;
};

constexpr Paint White{0xfffaf0}, Coral{0xf4796b}, Sun{0xffcb47}, Sky{0x5fb4ea}, Leaf{0x58b873}, Grape{0xa58be0},
    Fur{0xc98f5a}, Ink{0x3a3040}, Beech{0xe9bd85, Finish::Wood};
constexpr Paint Rainbow[] = {Coral, Sun, Leaf, Sky, Grape};

/// Gathers shapes into one mesh. They are placed about the spot that At has last chosen.
class Workshop {
public:
    void At(const Vector3& position, float yaw = 0, float scale = 1) {
        _spot = Trs(position, FromEuler({0, yaw, 0}), Vector3(scale));
    }

    void Box(const Vector3& centre, const Vector3& size, Paint paint, const Vector3& turn = {}) {
        Add(*_cube, Trs(centre, FromEuler(turn), size), paint);
    }

    void Ball(const Vector3& centre, const Vector3& size, Paint paint, const Vector3& turn = {}) {
        Add(*_sphere, Trs(centre, FromEuler(turn), size), paint);
    }

    /// A cylinder or a cone on `foot`, with a rounded upper edge.
    void Drum(const Vector3& foot, float radius, float height, Paint paint, float taper = 1, const Vector3& turn = {}) {
        // The edge is a third of the smallest measure, at most 1 cm: a seat of radius 0.16 and
        // height 0.05 gets 0.01.
        const float top = radius * taper, edge = std::min({top, height, 0.03f}) / 3;
        // At right angles to the slanted side, whose direction is (top - radius, height); a plain
        // cylinder gives (1, 0).
        const Vector2 side = glm::normalize(Vector2(height, radius - top));
        // From the foot up and in to the centre, as radius and height. There is no underside. The
        // differing normals on either side of the edge are blended across it, which makes it look
        // round.
        const std::pair<Vector2, Vector2> profile[] = {
            {{radius, 0}, side}, {{top, height - edge}, side}, {{top - edge, height}, {0, 1}}, {{0, height}, {0, 1}}};
        const std::uint32_t sides = radius > 0.3f ? 96 : 24, rings = std::size(profile);

        std::vector<Vector3> positions, normals;
        Mesh::Indices indices;
        for (std::uint32_t i = 0; i < sides; ++i) {
            const Quaternion around = AngleAxis(360.0f * float(i) / float(sides), Axis::Up);
            for (const auto& [point, normal] : profile) {
                positions.push_back(around * Vector3(point, 0));
                normals.push_back(around * Vector3(normal, 0));
            }
            for (std::uint32_t ring = 0; ring + 1 < rings; ++ring) {
                // The remainder joins the last side to the first: with 24 sides, side 23 takes its
                // b from side 0.
                const std::uint32_t a = i * rings + ring, b = (i + 1) % sides * rings + ring;
                indices.insert(indices.end(), {a, b, b + 1, a, b + 1, a + 1});
            }
        }
        Mesh drum;
        drum.SetPositions(std::move(positions));
        drum.SetNormals(std::move(normals));
        drum.SetTriangles(std::move(indices));
        Add(drum, Trs(foot, FromEuler(turn)), paint);
    }

    /// On whatever the spot stands on, clear of a rug.
    void Shadow(Vector2 size, float lift = 0.012f) {
        const Vector3 centre(size.y * 0.06f, lift, size.y * 0.05f);
        Append(*_quad, Trs(centre, FromEuler({90, 0, 0}), {size, 1}), _shadows);
        // Shadows keep the quad's own UVs, while solids carry their finish number in x. Colours
        // are only padded, to keep the arrays equally long.
        _colors.resize(_positions.size());
        _uvs.insert(_uvs.end(), _quad->Uvs().begin(), _quad->Uvs().end());
    }

    std::shared_ptr<Mesh> TakeMesh() {
        auto mesh = std::make_shared<Mesh>("Simulated room");
        mesh->SetPositions(std::move(_positions));
        mesh->SetNormals(std::move(_normals));
        mesh->SetColors(std::move(_colors));
        mesh->SetUvs(0, std::move(_uvs));
        mesh->SetTriangles(std::move(_solids));
        mesh->AddSubMesh(_shadows);
        return mesh;
    }

private:
    void Add(const Mesh& shape, const Matrix4& matrix, Paint paint) {
        Append(shape, matrix, _solids);
        // Growing the array paints only the vertices just appended, which holds as long as each
        // Append is followed by this padding.
        _colors.resize(_positions.size(), Color32::From(Color::FromHex(paint.rgb)));
        _uvs.resize(_positions.size(), {float(paint.finish), 0});
    }

    void Append(const Mesh& shape, const Matrix4& matrix, Mesh::Indices& indices) {
        // Shapes are stretched unevenly, a ball into a flat leaf for one, and the inverse
        // transpose keeps their normals at right angles to the surface.
        const Matrix4 toRoom = _spot * matrix, forNormals = glm::transpose(Inverse(toRoom));
        // Indices go first: the offset is the number of vertices before this shape.
        for (const std::uint32_t index : shape.Triangles()) indices.push_back(std::uint32_t(_positions.size()) + index);
        for (const Vector3& position : shape.Positions()) _positions.push_back(MultiplyPoint(toRoom, position));
        for (const Vector3& normal : shape.Normals())
            _normals.push_back(Normalized(MultiplyVector(forNormals, normal)));
    }

    const std::shared_ptr<Mesh> _cube = Primitives::Cube(), _sphere = Primitives::Sphere(20),
                                _quad = Primitives::Quad();
    Matrix4 _spot;
    std::vector<Vector3> _positions, _normals;
    std::vector<Color32> _colors;
    std::vector<Vector2> _uvs;
    Mesh::Indices _solids, _shadows;
};

void Table(Workshop& shop) {
    shop.At({TableTop.x, 0, TableTop.z});
    shop.Drum({0, TableTop.y - 0.04f, 0}, TableRadius + 0.01f, 0.04f, {0xdca468, Finish::Wood});
    for (const float x : {-0.26f, 0.26f}) {
        for (const float z : {-0.26f, 0.26f}) shop.Drum({x, 0, z}, 0.02f, TableTop.y - 0.04f, White, 1.6f);
    }
    shop.Shadow({1.35f, 1.35f});

    shop.At(TableTop + Vector3(0.3f, 0, 0.22f));
    shop.Drum({}, 0.034f, 0.08f, Sky, 1.15f);
    // Five thin rods rise from the drum, each leaning by 14 degrees and turned 72 further than the
    // last.
    for (int i = 0; i < 5; ++i) shop.Drum({0, 0.03f, 0}, 0.006f, 0.11f, Rainbow[i], 1, {14, float(i) * 72, 0});
    shop.Shadow({0.13f, 0.13f}, 0.001f);
}

void Stool(Workshop& shop, Paint paint) {
    shop.Drum({0, 0.27f, 0}, 0.16f, 0.05f, paint);
    for (const float yaw : {0.f, 120.f, 240.f}) {
        shop.Drum(AngleAxis(yaw, Axis::Up) * Vector3(0, 0, -0.13f), 0.014f, 0.28f, Beech, 1.4f, {8, yaw, 0});
    }
    shop.Shadow({0.5f, 0.5f});
}

void Shelf(Workshop& shop) {
    shop.Box({0, 0.29f, 0.13f}, {1.3f, 0.54f, 0.02f}, {0xd9cfc6});
    for (const float y : {0.03f, 0.3f, 0.57f}) shop.Box({0, y, 0}, {1.36f, 0.03f, 0.3f}, White);
    for (const float x : {-0.66f, -0.22f, 0.22f, 0.66f}) shop.Box({x, 0.29f, 0}, {0.03f, 0.56f, 0.29f}, White);
    // Seven upright boxes to a row, 4.2 cm wide and set every 4.8 cm. The remainder varies the
    // heights: 0.16, 0.205, 0.19, 0.175 and again from the start. 0.315 and 0.045 are the upper
    // faces of the boards beneath.
    for (int i = 0; i < 7; ++i) {
        const float height = 0.16f + 0.015f * float(i * 3 % 4), x = 0.048f * float(i);
        shop.Box({x - 0.61f, 0.315f + height / 2, -0.03f}, {0.042f, height, 0.18f}, Rainbow[i * 2 % 5]);
        shop.Box({0.61f - x, 0.045f + height / 2, -0.03f}, {0.042f, height, 0.18f}, Rainbow[i * 3 % 5]);
    }
    const std::pair<Vector2, Paint> crates[] = {{{-0.44f, 0.14f}, Sky}, {{0, 0.14f}, Grape}, {{0.44f, 0.41f}, Sun}};
    for (const auto& [centre, paint] : crates) {
        shop.Box({centre, -0.01f}, {0.34f, 0.19f, 0.24f}, paint);
        shop.Ball({centre.x, centre.y + 0.03f, -0.13f}, {0.09f, 0.035f, 0.02f}, White);
    }
    for (int i = 0; i < 5; ++i) {
        // Each ball is 3.2 cm narrower and 4 cm higher than the one below; at 5.5 cm thick they
        // overlap, so no gap shows.
        const float width = 0.2f - 0.032f * float(i);
        shop.Ball({0, 0.34f + 0.04f * float(i), -0.04f}, {width, 0.055f, width}, Rainbow[i]);
    }
    shop.Shadow({1.9f, 0.7f});
}

void Teddy(Workshop& shop) {
    constexpr Paint Muzzle{0xf5dbb4};
    shop.Ball({0, 0.1f, 0}, {0.18f, 0.21f, 0.16f}, Fur);
    shop.Ball({0, 0.1f, -0.045f}, {0.12f, 0.13f, 0.09f}, Muzzle);
    shop.Ball({0, 0.26f, 0}, {0.17f, 0.15f, 0.15f}, Fur);
    shop.Ball({0, 0.245f, -0.065f}, {0.07f, 0.055f, 0.05f}, Muzzle);
    shop.Ball({0, 0.255f, -0.09f}, {0.024f, 0.018f, 0.015f}, Ink);
    for (const float side : {-1.f, 1.f}) {
        shop.Ball({side * 0.065f, 0.33f, 0}, {0.06f, 0.06f, 0.03f}, Fur);
        shop.Ball({side * 0.035f, 0.285f, -0.063f}, Vector3(0.017f), Ink);
        shop.Ball({side * 0.1f, 0.13f, -0.02f}, {0.06f, 0.13f, 0.06f}, Fur, {20, 0, side * 30});
        shop.Ball({side * 0.07f, 0.035f, -0.08f}, {0.07f, 0.07f, 0.14f}, Fur, {0, side * -25, 0});
        shop.Ball({side * 0.025f, 0.19f, -0.065f}, {0.05f, 0.035f, 0.02f}, Coral);
    }
    shop.Shadow({0.3f, 0.26f}, 0.006f);
}

void Plant(Workshop& shop) {
    shop.Drum({}, 0.11f, 0.24f, Coral, 1.3f);
    for (int i = 0; i < 11; ++i) {
        // Tilts run 12, 26, 40 degrees and repeat, while steps of 137 degrees keep the leaves from
        // lining up. Each leaf is centred half its length of 0.6 along its tilt, so it starts at
        // height 0.2, inside the pot of 0.24.
        const Vector3 turn(12 + 14 * float(i % 3), float(i) * 137, 0);
        shop.Ball(Vector3(0, 0.2f, 0) + FromEuler(turn) * Vector3(0, 0.3f, 0), {0.13f, 0.6f, 0.035f},
                  i % 2 ? Leaf : Paint{0x7fd081}, turn);
    }
    shop.Shadow({0.5f, 0.5f});
}

/// The next three hang on a wall: the spot is on the floor below, with z into the wall.
void Window(Workshop& shop) {
    shop.Box({0, 1.42f, 0}, {1.1f, 0.86f, 0.02f}, {0x6fc0f5, Finish::Outdoors});
    for (const float x : {-0.55f, 0.f, 0.55f}) shop.Box({x, 1.42f, 0}, {x == 0 ? 0.03f : 0.06f, 0.9f, 0.07f}, White);
    for (const float y : {1.42f, 1.86f}) shop.Box({0, y, 0}, {1.16f, y < 1.5f ? 0.03f : 0.06f, 0.06f}, White);
    shop.Box({0, 0.98f, 0}, {1.26f, 0.05f, 0.18f}, White);
    shop.Box({0, 1.97f, -0.08f}, {1.75f, 0.025f, 0.025f}, Beech);
    for (int fold = 0; fold < 4; ++fold) {
        const float x = 0.6f + 0.065f * float(fold);
        for (const float side : {-x, x}) shop.Drum({side, 0.9f, -0.08f}, 0.045f, 1.06f, Sun, 0.8f);
    }
}

void Bunting(Workshop& shop) {
    for (int i = -9; i <= 9; ++i) {
        const float x = 0.21f * float(i);
        // The row sags as 2.26 + 0.06 x * x, whose slope of 0.12 x is close to 7 x degrees, so
        // each flag tilts with it. At x = 1.89 that is about 2.47 high and 13 degrees. The half
        // turn points the cones down.
        shop.Drum({x, 2.26f + 0.06f * x * x, 0}, 0.085f, 0.17f, Rainbow[(i + 9) % 5], 0.02f, {0, 0, 180 + 7 * x});
    }
}

// `variation` indexes the five colours of Rainbow, so it must be 0 to 4.
void Painting(Workshop& shop, int variation) {
    shop.Box({0, 1.35f, 0}, {0.56f, 0.66f, 0.05f}, Beech);
    // Each layer is a little deeper than the one before, 0.05, 0.06, then 0.065, so that its face
    // stands in front instead of flickering in the same plane.
    shop.Box({0, 1.35f, 0}, {0.49f, 0.59f, 0.06f}, White);
    shop.Box({0, 1.22f, 0}, {0.02f, 0.26f, 0.065f}, Leaf);
    for (int petal = 0; petal < 6; ++petal) {
        const Vector3 offset = AngleAxis(60 * float(petal), Axis::Forward) * Vector3(0.1f, 0, 0);
        shop.Ball(Vector3(0, 1.43f, -0.03f) + offset, {0.12f, 0.12f, 0.01f}, Rainbow[variation]);
    }
    shop.Ball({0, 1.43f, -0.035f}, {0.11f, 0.11f, 0.02f}, Sun);
}

void Blocks(Workshop& shop) {
    const Vector3 places[] = {{-0.065f, 0.06f, 0}, {0.07f, 0.06f, 0.02f}, {0, 0.18f, 0.01f}};
    for (int i = 0; i < 3; ++i) shop.Box(places[i], Vector3(0.12f), Rainbow[i + 1], {0, 14 * float(i), 0});
    shop.Drum({0, 0.24f, 0.01f}, 0.07f, 0.1f, Coral, 0.02f);
    shop.Shadow({0.45f, 0.33f});
}

}  // namespace

std::shared_ptr<Mesh> BuildFurniture() {
    constexpr float Width = 2 * HalfWidth, Height = 2.6f;
    Workshop shop;
    // What hides most comes first, which spares shading the rest.
    Table(shop);
    shop.At({-0.72f, 0, 1.15f});
    Stool(shop, Sun);
    shop.At({0.76f, 0, 0.95f});
    Stool(shop, Leaf);
    shop.At({0, 0, HalfWidth - 0.16f});
    Shelf(shop);
    // 0.585 is the upper face of the shelf's top board, 0.57 plus half of 0.03.
    shop.At({-0.45f, 0.585f, HalfWidth - 0.16f}, -15);
    Teddy(shop);
    shop.At({0.42f, 0.585f, HalfWidth - 0.16f}, 10, 0.7f);
    Blocks(shop);
    shop.At({1.02f, 0, HalfWidth - 0.28f});
    Plant(shop);
    shop.At({-1.05f, 0, HalfWidth - 0.28f}, -20, 1.2f);
    Blocks(shop);
    shop.At({HalfWidth - 0.3f, 0, -0.6f}, 100, 2.2f);
    Teddy(shop);
    // The yaw of -90 turns its back, at local +z, to the wall at -x, 1 cm clear of it.
    shop.At({0.16f - HalfWidth, 0, 0}, -90);
    Shelf(shop);
    shop.At({-1.4f, 0, 0.3f - HalfWidth}, 0, 1.3f);
    Plant(shop);

    for (int wall = 0; wall < 4; ++wall) {
        const float yaw = 90 * float(wall);
        // Wall 0 is at +z, 1 at +x, 2 at -z and 3 at -x; the same yaw turns local z into each.
        shop.At(AngleAxis(yaw, Axis::Up) * Vector3(0, 0, HalfWidth), yaw);
        // The three paintings get colours 3, 4 and 0.
        wall == 0 ? Window(shop) : Painting(shop, (wall + 2) % 5);
        Bunting(shop);
        shop.Box({0, Height / 2, 0.05f}, {Width, Height, 0.1f}, {0xbfeee4, Finish::Wallpaper});
    }
    shop.At({});
    // At 1 cm thick it stays below the default shadow lift of 0.012 and so does not cover the
    // shadows.
    shop.Drum({0, 0, 0.8f}, 1.02f, 0.01f, {0x7fb6e6, Finish::Rug});
    shop.Box({0, -0.05f, 0}, {Width, 0.1f, Width}, {0xf0d2a6, Finish::Boards});
    shop.Box({0, Height + 0.05f, 0}, {Width, 0.1f, Width}, White);
    return shop.TakeMesh();
}

}  // namespace Kiro::SimulatedRoom
