#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/graphics/material.h"
#include "engine/scene/scene_object.h"
#include "frame/namespaces.h"

/// Writes the textures of a built model to PNG files, for looking at outside the app.
namespace PLIX::ZoruvARO::TextureExporter {

/// A name for the export folder, for callers that have none of their own.
inline constexpr const char* FolderName = "ExportedTextures";

std::string CleanName(const Material& material);
/// The pixels of a texture or a render target, as a new texture.
std::shared_ptr<Texture> CopyTexture(const std::shared_ptr<TextureSource>& source);
void SaveTexture(const Texture& texture, const std::filesystem::path& filePath);

/// One file for each material and slot, such as Brick_21_MainTex.png, at one renderer a frame. A file that cannot be
/// written ends the routine with its error.
Routine ExportTextures(Ref<SceneObject> root, std::filesystem::path exportPath);

}  // namespace PLIX::ZoruvARO::TextureExporter
