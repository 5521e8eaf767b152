/*
 * Builds small ZIP, glTF and PNG files for tests, and measures how far memory rises. Archives are
 * written by libzip into a temporary folder and read back; a callback feeds it zeros piece by
 * piece, so even a huge entry needs little memory. A model grows as a JSON description and a
 * binary buffer side by side, which are then framed as chunks. The memory figures come from /proc,
 * so they need Linux.
 */
#include "support/test_bundles.h"

#include <zip.h>

#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/graphics/image.h"
#include "support/engine_test.h"

namespace Testing {

using namespace Kiro;

namespace {

// Copies the values in the machine's own byte order, which has to be little-endian, as glTF is.
template <class T>
Bytes Pack(std::initializer_list<T> values) {
    return Bytes(reinterpret_cast<const char*>(values.begin()), values.size() * sizeof(T));
}

// The stored length counts the padding: 5 bytes of contents become 8. The type takes four bytes,
// so "BIN" brings its terminating zero along.
Bytes Chunk(const char* type, Bytes contents) {
    contents.resize((contents.size() + 3) / 4 * 4, ' ');
    return Pack({std::uint32_t(contents.size())}) + Bytes(type, 4) + contents;
}

/// Reads as `left` zero bytes.
zip_int64_t Zeros(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto& [total, left] = *static_cast<std::pair<zip_uint64_t, zip_uint64_t>*>(state);
    switch (command) {
        // Each open starts again from the full size, so the source can be read more than once.
        case ZIP_SOURCE_OPEN: left = total; return 0;
        // With 10 zeros and a length of 8, the reads give 8, then 2, then 0, which libzip takes as
        // the end.
        case ZIP_SOURCE_READ: {
            const zip_uint64_t count = std::min(length, left);
            std::memset(data, 0, count);
            left -= count;
            return zip_int64_t(count);
        }
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->size = total;
            stat->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        case ZIP_SOURCE_ERROR: return 0;
        default: return 0;
    }
}

// Needs an entry or some zeros, because libzip writes no file for an empty archive.
Bytes Zip(const std::vector<std::pair<std::string, Bytes>>& entries, std::size_t zeros, const std::string& padding) {
    const TemporaryFolder folder;
    const auto path = folder.Path() / "bundle.zip";
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE, nullptr);
    std::pair<zip_uint64_t, zip_uint64_t> state{zeros, zeros};
    if (zeros > 0) zip_file_add(archive, padding.c_str(), zip_source_function(archive, Zeros, &state), 0);
    for (const auto& [name, contents] : entries) {
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, contents.data(), contents.size(), 0), 0);
    }
    // The sources are read only here, and the buffers are not copied, so the state and the entries
    // must live until this call returns.
    zip_close(archive);
    return Files::Read(path).value();
}

}  // namespace

Bytes MakeZip(const std::vector<std::pair<std::string, Bytes>>& entries) { return Zip(entries, 0, {}); }

// With `zeros` at 0 the padding entry is left out altogether.
Bytes MakePaddedZip(std::size_t zeros, const std::vector<std::pair<std::string, Bytes>>& entries,
                    const std::string& name) {
    return Zip(entries, zeros, name);
}

namespace {

/// A field of /proc/self/status, such as VmRSS or VmHWM, in bytes.
std::size_t StatusBytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The colon keeps a field from matching a longer name that starts with it. The kernel
        // counts in kB: "VmRSS: 2048 kB" gives 2048 * 1024, as stoull skips the blanks and stops
        // at the unit.
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
            return std::stoull(line.substr(field.size() + 1)) * 1024;
    }
    throw std::runtime_error("The process's status has no " + std::string(field));
}

}  // namespace

PeakGrowth::PeakGrowth() {
    // Writing 5 there sets the high-water mark to the resident size of the moment.
    std::ofstream reset("/proc/self/clear_refs");
    // Flushed so that the mark is lowered before the figures are read, and a refused write shows
    // in the stream's state.
    reset << "5" << std::flush;
    _start = StatusBytes("VmRSS");
    // A mark up to 4 MiB above the start still counts as lowered.
    if (!reset || StatusBytes("VmHWM") > _start + (4 << 20))
        throw std::runtime_error("The peak of memory cannot be reset");
}

std::size_t PeakGrowth::Bytes() const {
    const std::size_t highest = StatusBytes("VmHWM");
    // The sizes are unsigned, so a peak below the start would wrap to a huge number.
    return highest > _start ? highest - _start : 0;
}

Bytes MakeGlb(const std::string& patch) {
    auto json = nlohmann::json::parse(R"({
        "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "Part", "children": [1, 2, 4, 5]},
                  {"name": "Shell", "mesh": 0, "translation": [2, 0, 0]},
                  {"name": "DecorationSurfaces", "children": [3]},
                  {"name": "Front", "mesh": 0},
                  {"name": "Bone", "translation": [1, 0, 0], "extras": {"reach": 3}},
                  {"name": "Flex", "mesh": 0, "skin": 0}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2, "JOINTS_0": 4,
                                                   "WEIGHTS_0": 5}, "indices": 3}]}],
        "skins": [{"joints": [4], "inverseBindMatrices": 6}],
        "animations": [{"name": "Wave", "samplers": [{"input": 7, "output": 8}],
                        "channels": [{"sampler": 0, "target": {"node": 4, "path": "rotation"}}]}]})");

    Bytes data;
    // Accessor n uses buffer view n, since both lists grow together. The order of the calls below
    // thus fixes the numbers used in the description, such as 3 for the indices. The offset is
    // taken before the values are appended: the normals start at 36, after nine floats.
    const auto add = [&](const char* type, int componentType, int count, const Bytes& values) {
        json["accessors"].push_back({{"bufferView", json["bufferViews"].size()},
                                     {"type", type},
                                     {"componentType", componentType},
                                     {"count", count}});
        json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", data.size()}, {"byteLength", values.size()}});
        data += values;
    };
    constexpr int Byte = 5121, Short = 5123, Float = 5126;
    add("VEC3", Float, 3, Pack<float>({0, 0, 0, 1, 0, 0, 0, 1, 0}));
    add("VEC3", Float, 3, Pack<float>({0, 0, 1, 0, 0, 1, 0, 0, 1}));
    add("VEC2", Float, 3, Pack<float>({0, 1, 1, 1, 0, 0}));
    add("SCALAR", Short, 3, Pack<std::uint16_t>({0, 1, 2, 3}));  // The last one is there to be misread.
    add("VEC4", Byte, 3, Bytes(12, '\0'));
    add("VEC4", Float, 3, Pack<float>({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
    // Stored column by column: a move by -1 in x, which undoes Bone's own place at x = 1, so the
    // skinned triangle stays put at rest.
    add("MAT4", Float, 1, Pack<float>({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1}));
    add("SCALAR", Float, 2, Pack<float>({0, 2}));
    add("VEC4", Float, 2, Pack<float>({0, 0, 0, 1, 0, 0, 0.70710678f, 0.70710678f}));
    json["buffers"].push_back({{"byteLength", data.size()}});

    // The patch comes last, so it can also change the accessors, views and lengths filled in
    // above, while the binary data stays the same.
    const Bytes chunks = Chunk("JSON", json.patch(nlohmann::json::parse(patch)).dump()) + Chunk("BIN", data);
    return "glTF" + Pack({2u, std::uint32_t(12 + chunks.size())}) + chunks;
}

Bytes MakePng() {
    Image image(2, 1, {255, 0, 0, 255});
    image.At(1, 0) = {0, 0, 255, 255};
    return image.EncodePng();
}

}  // namespace Testing
