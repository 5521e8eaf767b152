#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "frame/namespaces.h"
#include "qorlib/model.h"

namespace Kiro {
class Material;
}

namespace PLIX::ZoruvARO {

enum class ToolSupportMode { no = 0, yes = 1, legacy = 2 };

/// One colour of the catalogue.
struct MaterialData {
    std::string id;
    Color plixColor = Color::White;
    std::string plixName;
    QORLib::SurfaceDescription::Shader shaderMode = QORLib::SurfaceDescription::Shader::ShinyPlastic;
    Color currentColor = Color::Clear;  ///< Painted in place of the catalogue's colour, unless it is clear.
    bool extended = false;              ///< It came from the master data.
    ToolSupportMode toolSupport = ToolSupportMode::no;
    Vector4 specificData;
};

struct SpecialMaterial {
    std::string materialId;
    std::shared_ptr<Material> material;
};

struct MaterialParameters {
    std::string name;
    std::string value;
};

/// A sub-object of a part that wears a special material in place of plastic.
struct SurfaceData {
    std::string surfacePath;  ///< "*" stands for every sub-object.
    std::string materialType;
    std::vector<MaterialParameters> materialParameters;
    std::vector<std::string> flags;
    std::vector<int> skus;

    bool HasFlag(std::string_view flag) const;
    bool Skip() const { return HasFlag("skip"); }
    bool IsBatching() const { return !HasFlag("no-batch"); }
    bool UseOnSku(int sku) const;
};

struct PartData {
    int partId = 0;
    std::vector<SurfaceData> surfaces;

    /// The first surface that matches, whatever the letter case; null when none does.
    const SurfaceData* GetSurfaceData(std::string_view path) const;
};

struct BrickData {
    int brickId = 0;
    std::vector<PartData> parts;
};

/// One row of the design tool's colour export: texts by column name.
using ColorMasterData = std::map<std::string, std::string>;

struct ColorMasterDataSet {
    std::vector<ColorMasterData> _DATA;  // NOLINT(bugprone-reserved-identifier): the document's key
};

/// The colour table and the table of special surfaces. An id that is not in the table is opaque white, shiny plastic.
class MaterialLibraryAsset {
public:
    /// Colour ids index an array, so one above this is left out.
    static constexpr int LargestColorId = 99'999;

    std::vector<MaterialData> materials;  ///< Call Load after a change.
    std::vector<SpecialMaterial> specialMaterials;
    std::optional<std::string> specialBricksJson;

    /// The first library that was loaded and is still alive; null when there is none.
    static std::shared_ptr<MaterialLibraryAsset> Instance();
    /// For Resources::Load: a .json file.
    static std::shared_ptr<MaterialLibraryAsset> LoadResource(std::string_view path);

    void Load();
    /// Reads specialBricksJson, once.
    void LoadBrickSet();
    /// Of two entries for one design the first is kept.
    void ProcessLibraryJson(std::string_view json);

    const BrickData* GetBrickData(int designId) const;

    /// The colour to paint with.
    Color GetColor(int colorId);
    /// The catalogue's colour.
    Color GetOriginalColor(int colorId);
    QORLib::SurfaceDescription::Shader GetShaderMode(int colorId);

    /// Renames the colours that the table has, adds the others, and sorts the table by id.
    void ImportFromDataSet(const ColorMasterDataSet& dataSet);

private:
    const MaterialData& DataOf(int colorId);

    std::vector<std::optional<MaterialData>> _materialsArray;
    std::optional<std::map<int, BrickData>> _specialBricks;
};

}  // namespace PLIX::ZoruvARO
