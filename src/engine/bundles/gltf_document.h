#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/bundles/gltf.h"

namespace tinygltf {
class Model;
}

namespace Kiro {

/// A parsed .glb file whose numbers can be trusted: every way in to its data checks first, and throws ContentError.
class GltfDocument {
public:
    explicit GltfDocument(std::string_view glb);
    ~GltfDocument();

    const tinygltf::Model* operator->() const { return _model.get(); }

    static void Require(bool condition, const char* complaint) {
        if (!condition) throw ContentError(std::string("Damaged model: ") + complaint);
    }

    template <class T>
    static const T& At(const std::vector<T>& list, int index) {
        Require(index >= 0 && std::size_t(index) < list.size(), "a reference is out of range");
        return list[index];
    }

    /// The elements of an accessor with `fewest` to `most` components. Missing components are 0, or 1 for w.
    std::vector<Vector4> ReadVectors(int accessor, int fewest, int most);
    std::vector<Matrix4> ReadMatrices(int accessor);
    std::vector<float> ReadScalars(int accessor);

    /// A small file can name the same data over and over, so all that is made of it comes out of one allowance.
    void Spend(std::size_t numbers);

private:
    std::vector<float> Read(int accessor, int components);

    std::unique_ptr<tinygltf::Model> _model;
    std::size_t _allowance = 32 << 20;
};

}  // namespace Kiro
