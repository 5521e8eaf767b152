/*
 * Three kinds of asset that take pictures, and for sticker sheets also shapes and rotations, out
 * of a bundle. Contents says beforehand what may be unpacked and how much; OnFinishedSuccessful
 * then fills the members, for a download as for a bundle given to the constructor. The compound
 * and sticker kinds go through TakeContents, which tells the user about faulty content, while the
 * single decoration reads its bundle itself and writes a log warning. The getters look objects up
 * by name and give null for an unknown one.
 */
#include "assets/bundles/decoration_assets.h"

#include <algorithm>

#include "engine/graphics/texture.h"
#include "frame/logger.h"
#include "frame/utils/documents.h"
#include "frame/utils/numbers.h"

namespace PLIX::ZoruvARO {

namespace {

// The result points into the vector, so it holds only until the vector changes. Null entries are
// skipped, the first of several equal names wins, and an empty name finds nothing, even if an
// object has an empty name.
template <class Pointer>
const Pointer* FindNamed(const std::vector<Pointer>& objects, std::string_view name) {
    const auto found =
        std::ranges::find_if(objects, [&](const Pointer& object) { return object && object->name == name; });
    return name.empty() || found == objects.end() ? nullptr : &*found;
}

using Kind = Kiro::Bundle::Kind;
using Which = Kiro::Bundle::Contents::Which;

// The content tool bakes one to four prints for a brick, and three stickers for a sheet.
constexpr std::size_t MostPrints = 32, MostStickers = 64;

}  // namespace

DecorationAsset::DecorationAsset(AssetArgs args, std::shared_ptr<Kiro::Bundle> bundle)
    : BundleAsset(std::move(args), std::move(bundle)) {
    ReadBundleInHand();
}

DecorationAsset::DecorationAsset(std::shared_ptr<Texture> texture)
    : BundleAsset({.ID = texture ? texture->name : ""}, nullptr), Decoration(std::move(texture)) {
    MarkedInvalid = !Decoration;
    if (Decoration) Status = EntityStatus::Complete;
}

bool DecorationAsset::OnFinishedSuccessful() {
    if (!ReadBundle()) return false;
    std::string complaint = fmt::format("Can't load required data from DecorationAsset ID '{}'", Args.ID);
    try {
        // The exchange empties Bundle first, and the temporary keeps the bundle alive until the
        // texture is loaded. It is thus closed on each way out, an exception included. The name
        // has to be the one that Contents asks for.
        Decoration = std::exchange(Bundle, nullptr)->LoadTexture(Args.ID);
        if (Decoration) return true;
    } catch (const ContentError&) {
        complaint = fmt::format("DecorationAsset '{}' failed postprocessing", Args.ID);
    }
    RecordWrongAsset(complaint);
    PLIXLogger::LogWarning(ZoruvAROLogCategories::DecorationAsset, complaint);
    return false;
}

Kiro::Bundle::Contents DecorationAsset::Contents() const {
    return {{{Kind::Texture, Which::Named, BundleBounds::PictureFile(Pictures()), Args.ID}}, BundleBounds::Bundle};
}

void DecorationAsset::UnloadResources() {
    Decoration.reset();
    Status = EntityStatus::Init;
}

CompoundDecorationAsset::CompoundDecorationAsset(AssetArgs args, std::shared_ptr<Kiro::Bundle> bundle)
    : BundleAsset(std::move(args), std::move(bundle)) {
    ReadBundleInHand();
}

Kiro::Bundle::Contents CompoundDecorationAsset::Contents() const {
    // Both bounds apply: each print has its own limit, and the bundle as a whole has one that 32
    // prints of the largest size might exceed.
    return {{{.kind = Kind::Texture,
              .which = Which::All,
              .largest = BundleBounds::PictureFile(Pictures()),
              .most = MostPrints}},
            BundleBounds::Bundle};
}

bool CompoundDecorationAsset::OnFinishedSuccessful() {
    const auto take = [this](const Kiro::Bundle& bundle) -> std::optional<std::string> {
        // A download's prints were decoded on a worker, so taking them costs the frame little.
        Decorations.clear();
        for (const std::string& name : bundle.Names(Kiro::Bundle::Kind::Texture)) {
            // WebRequest tells a download from a bundle given to the constructor. The latter had
            // no worker to decode its prints, so their decoding is put off.
            Decorations.push_back(WebRequest ? bundle.LoadTexture(name) : bundle.LoadTextureLater(name));
        }
        if (Decorations.empty()) return Describe() + " did not have any PNG content in it. Notify Pipeline team";
        return std::nullopt;
    };
    return TakeContents(ZoruvAROLogCategories::CompoundDecorationAsset, take);
}

void CompoundDecorationAsset::UnloadResources() {
    Unload();
    Decorations.clear();
    // Decorations and status go back together, so an asset without prints does not pass for
    // Complete.
    Status = EntityStatus::Init;
}

std::shared_ptr<Texture> CompoundDecorationAsset::GetAtomicDecoration(std::string_view id) const {
    const auto* found = FindNamed(Decorations, id);
    return found ? *found : nullptr;
}

StickerSheetAsset::StickerSheetAsset(AssetArgs args, std::shared_ptr<Kiro::Bundle> bundle)
    : BundleAsset(std::move(args), std::move(bundle)) {
    ReadBundleInHand();
}

Kiro::Bundle::Contents StickerSheetAsset::Contents() const {
    // Each sticker brings its picture, its die-cut shape and the shape as it sits on its model.
    return {{{.kind = Kind::Texture,
              .which = Which::All,
              .largest = BundleBounds::PictureFile(Pictures()),
              .most = MostStickers},
             {.kind = Kind::Object, .which = Which::All, .largest = BundleBounds::Shape, .most = 2 * MostStickers},
             {.kind = Kind::Text,
              .which = Which::Named,
              .largest = BundleBounds::Text,
              .name = std::string(LOCAL_ROTATION_FILE)}},
            BundleBounds::Bundle};
}

bool StickerSheetAsset::OnFinishedSuccessful() {
    const auto take = [this](const Kiro::Bundle& bundle) -> std::optional<std::string> {
        // Kept in locals until the rotations have been parsed. If ParseRotationsResponse throws,
        // the members still hold what they held before, and TakeContents reports a corrupted
        // bundle.
        auto images = bundle.LoadAllTextures();
        auto shapes = bundle.LoadAllObjects();
        if (images.empty() || shapes.empty()) {
            return fmt::format("No {} found in {}. Notify pipeline team.",
                               images.empty() ? "sticker images" : "diecut geometry", Describe());
        }
        // The rotations are optional, unlike the images and shapes.
        if (const auto rotations = bundle.LoadText(LOCAL_ROTATION_FILE)) ParseRotationsResponse(*rotations);
        StickerDecorations = std::move(images);
        StickerGeometry = std::move(shapes);
        return std::nullopt;
    };
    return TakeContents(ZoruvAROLogCategories::StickerSheetAsset, take);
}

// An entry with sheet "12", sticker "3" and the text 90 sets StickerRotations["12"]["3"] to 90; a
// later entry for the same pair replaces it. Entries read before a faulty one stay in the map when
// this throws.
void StickerSheetAsset::ParseRotationsResponse(std::string_view xml) {
    // The nodes below are handles into this document, which must outlive them.
    const pugi::xml_document document = OtherExtensions::GetXmlDocument(xml);
    // Matching on the local name finds the element whatever namespace prefix it carries.
    const pugi::xml_node rotations = document.select_node("*[local-name()='rotations']").node();
    if (!rotations) throw FormatError("There is no rotations element");
    for (const pugi::xml_node entry : rotations.children()) {
        // Also passes over comments and bare text, which have no attributes.
        if (!entry.first_attribute()) continue;
        const pugi::xml_attribute sheet = entry.attribute("sheet"), sticker = entry.attribute("sticker");
        if (!sheet || !sticker) throw FormatError("A rotation does not name its sheet and sticker");
        StickerRotations[sheet.value()][sticker.value()] = Utils::ParseInt(entry.text().get());
    }
}

void StickerSheetAsset::UnloadResources() {
    StickerDecorations.clear();
    StickerGeometry.clear();
    Status = EntityStatus::Init;
}

std::shared_ptr<Texture> StickerSheetAsset::GetStickerDeco(std::string_view id) const {
    const auto* found = FindNamed(StickerDecorations, id);
    return found ? *found : nullptr;
}

Ref<SceneObject> StickerSheetAsset::GetStickerGeometry(std::string_view id) const {
    const Prototype* found = FindNamed(StickerGeometry, id);
    return found ? found->Get() : nullptr;
}

}  // namespace PLIX::ZoruvARO
