/*
 * Turns the bytes of a .glb file into a parsed model, and its accessors into plain floats. The
 * constructor measures the container before tinygltf sees it, then parses with picture decoding
 * and file access switched off. ReadScalars, ReadVectors and ReadMatrices all go through Read,
 * which proves that an accessor lies inside its buffer before it touches the data. What Read
 * returns is charged to one allowance for the whole document, so repeated reads add up.
 */
#include "engine/bundles/gltf_document.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace Kiro {

namespace {

constexpr std::size_t FileHeaderSize = 12, ChunkHeaderSize = 8, LargestJson = 16 << 20;
constexpr int DeepestJson = 32;

// Copies the bytes because an offset in a file promises no alignment. The value is taken in the
// machine's own byte order.
template <class T>
T Load(const void* unaligned) {
    T value;
    std::memcpy(&value, unaligned, sizeof value);
    return value;
}

bool IsShallow(std::string_view json) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size() && depth <= DeepestJson; ++i) {
        const char c = json[i];
        if (c == '"') inString = !inString;
        // Steps over the escaped character, so that an escaped quote does not end the string.
        // Brackets inside strings must not count towards the depth.
        if (inString && c == '\\') ++i;
        if (!inString) depth += (c == '{' || c == '[') - (c == '}' || c == ']');
    }
    return depth <= DeepestJson;
}

/// The parser trusts the chunk lengths, and recurses as deep as the JSON goes.
void CheckContainer(std::string_view glb) {
    // The size test must come first: it makes bytes 8 to 11 readable. Equality with the stated
    // length also proves that the size fits in 32 bits.
    GltfDocument::Require(glb.size() >= FileHeaderSize + ChunkHeaderSize && Load<std::uint32_t>(&glb[8]) == glb.size(),
                          "the file is not as long as it says");
    for (std::string_view rest = glb.substr(FileHeaderSize); !rest.empty();) {
        GltfDocument::Require(rest.size() >= ChunkHeaderSize, "a chunk is cut off");
        const std::size_t length = Load<std::uint32_t>(rest.data());
        GltfDocument::Require(length <= rest.size() - ChunkHeaderSize, "a chunk is cut off");
        // Only the first chunk, where the format puts its JSON, is held to the size and depth
        // limits.
        if (rest.data() == glb.data() + FileHeaderSize) {
            GltfDocument::Require(length <= LargestJson && IsShallow(rest.substr(ChunkHeaderSize, length)),
                                  "the description is too large");
        }
        // At least the eight header bytes go each time, so the loop ends even when chunks are
        // empty.
        rest.remove_prefix(ChunkHeaderSize + length);
    }
}

template <class T>
float LoadComponent(const unsigned char* source, bool normalized) {
    const auto value = float(Load<T>(source));
    // Signed types reach one step further down than up: -128 / 127 is about -1.008, which is
    // clamped to -1. Floats ignore the flag.
    return normalized && std::is_integral_v<T> ? std::max(value / float(std::numeric_limits<T>::max()), -1.0f) : value;
}

using ComponentLoader = float (*)(const unsigned char*, bool);

ComponentLoader LoaderFor(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE: return LoadComponent<std::int8_t>;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return LoadComponent<std::uint8_t>;
        case TINYGLTF_COMPONENT_TYPE_SHORT: return LoadComponent<std::int16_t>;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return LoadComponent<std::uint16_t>;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return LoadComponent<std::uint32_t>;
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return LoadComponent<float>;
        // Read tests for null before it calls the loader, so other component types end as a
        // ContentError.
        default: return nullptr;
    }
}

}  // namespace

GltfDocument::GltfDocument(std::string_view glb) : _model(std::make_unique<tinygltf::Model>()) {
    CheckContainer(glb);

    tinygltf::TinyGLTF parser;
    parser.SetStoreOriginalJSONForExtrasAndExtensions(true);
    // Reports success without decoding, so pictures cost nothing and cannot fail the parse.
    parser.SetImageLoader([](auto...) { return true; }, nullptr);
    parser.SetFsCallbacks(
        {.FileExists = [](const std::string&, void*) { return false; },
         .ExpandFilePath = [](const std::string& path, void*) { return path; },
         .ReadWholeFile = [](std::vector<unsigned char>*, std::string*, const std::string&, void*) { return false; }});
    std::string error, warning;
    bool parsed = false;
    try {
        parsed = parser.LoadBinaryFromMemory(_model.get(), &error, &warning,
                                             reinterpret_cast<const unsigned char*>(glb.data()), unsigned(glb.size()));
    } catch (const std::exception& failure) {
        // Whatever the parser throws leaves `parsed` false, so callers see a ContentError with
        // this text instead.
        error = failure.what();
    }
    Require(parsed, error.c_str());
    Require(_model->extensionsRequired.empty(), "it needs an extension");
}

// Defined here because the header only declares tinygltf::Model, and unique_ptr needs the whole
// type to delete it.
GltfDocument::~GltfDocument() = default;

void GltfDocument::Spend(std::size_t numbers) {
    // Comparing before subtracting keeps the unsigned allowance from wrapping round. Nothing is
    // ever given back.
    Require(numbers <= _allowance, "it is too large");
    _allowance -= numbers;
}

std::vector<float> GltfDocument::Read(int index, int components) {
    const tinygltf::Accessor& accessor = At(_model->accessors, index);
    // An accessor without a buffer view has the index -1, which At refuses.
    const tinygltf::BufferView& view = At(_model->bufferViews, accessor.bufferView);
    const std::vector<unsigned char>& buffer = At(_model->buffers, view.buffer).data;
    const ComponentLoader load = LoaderFor(accessor.componentType);
    Require(load && !accessor.sparse.isSparse && tinygltf::GetNumComponentsInType(accessor.type) == components,
            "an accessor is of the wrong type");

    const std::size_t componentSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    const std::size_t elementSize = componentSize * components;
    // A stride of 0 means tightly packed. The last element needs no padding after it: in a view of
    // 44 bytes, elements of 12 bytes at stride 16 give (44 - 12) / 16 = 2, so three fit.
    const std::size_t stride = view.byteStride ? view.byteStride : elementSize;
    // Only subtractions and a division, so that no size in the file can overflow a sum.
    Require(view.byteOffset <= buffer.size() && view.byteLength <= buffer.size() - view.byteOffset &&
                accessor.byteOffset <= view.byteLength && elementSize <= view.byteLength - accessor.byteOffset &&
                accessor.count > 0 &&
                accessor.count - 1 <= (view.byteLength - accessor.byteOffset - elementSize) / stride,
            "an accessor reaches past its data");
    // Charged before the memory is reserved, so an accessor beyond the allowance fails without a
    // large allocation.
    Spend(accessor.count * components);

    std::vector<float> numbers;
    numbers.reserve(accessor.count * components);
    const unsigned char* first = buffer.data() + view.byteOffset + accessor.byteOffset;
    for (std::size_t element = 0; element < accessor.count; ++element) {
        for (int component = 0; component < components; ++component) {
            numbers.push_back(load(first + element * stride + component * componentSize, accessor.normalized));
            Require(std::isfinite(numbers.back()), "a number is not finite");
        }
    }
    return numbers;
}

std::vector<float> GltfDocument::ReadScalars(int accessor) { return Read(accessor, 1); }

std::vector<Vector4> GltfDocument::ReadVectors(int accessor, int fewest, int most) {
    const int stated = tinygltf::GetNumComponentsInType(At(_model->accessors, accessor).type);
    // A count outside the range is moved to the nearest bound, and Read then refuses it as a
    // mismatch. With 3 to 4 allowed, a stated 2 becomes 3 and throws, while 4 stays 4.
    const int components = std::min(std::max(stated, fewest), most);
    const std::vector<float> numbers = Read(accessor, components);

    // The starting value supplies what the file leaves out: (5, 6, 7) becomes (5, 6, 7, 1).
    std::vector<Vector4> vectors(numbers.size() / components, Vector4(0, 0, 0, 1));
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        for (int c = 0; c < components; ++c) vectors[i][c] = numbers[i * components + c];
    }
    return vectors;
}

std::vector<Matrix4> GltfDocument::ReadMatrices(int accessor) {
    const std::vector<float> numbers = Read(accessor, 16);
    std::vector<Matrix4> matrices(numbers.size() / 16);
    // Four numbers in a row are one column in glTF, and the column is the first index here. Number
    // 29 goes to matrix 1, at [3][1].
    for (std::size_t i = 0; i < numbers.size(); ++i) matrices[i / 16][int(i / 4 % 4)][int(i % 4)] = numbers[i];
    return matrices;
}

}  // namespace Kiro
