#pragma once

#include "assets/entities/asset.h"

namespace PLIX::ZoruvARO {

/// What JSON and XML assets share. The one text is the body on the way out and the answer on the way back.
class TextAsset : public Asset {
public:
    void UnloadResources() override;

protected:
    using Asset::Asset;

    virtual std::optional<std::string>& Text() = 0;
    virtual std::string WrongDataMessage() const = 0;

    void CreateRequest(const std::string& url) override;
    bool OnFinishedSuccessful() override;
    std::optional<std::string>* RelayedText() override { return &Text(); }
};

class JsonAsset : public TextAsset {
public:
    std::optional<std::string> JsonText;

    explicit JsonAsset(AssetArgs args) : TextAsset(std::move(args)) {}
    /// Without a text the asset is invalid.
    JsonAsset(AssetArgs args, std::optional<std::string> jsonText, bool forceComplete);

    /// The content of a text that is one quoted string; empty for a text too short to be one.
    std::string UnescapedJsonText() const;

private:
    std::optional<std::string>& Text() override { return JsonText; }
    std::string WrongDataMessage() const override;
    bool OnFinishedSuccessful() override;
    Bytes GetPostData() const override { return JsonText.value_or(""); }
};

class XmlAsset : public TextAsset {
public:
    std::optional<std::string> XmlText;

    explicit XmlAsset(AssetArgs args) : TextAsset(std::move(args)) {}
    /// Complete at once; without a text it is invalid.
    XmlAsset(AssetArgs args, std::optional<std::string> xmlText);

    std::string GetHumanifiedName() const override { return "XML"; }

private:
    std::optional<std::string>& Text() override { return XmlText; }
    std::string WrongDataMessage() const override;
    Bytes GetPostData() const override { return XmlText.value_or(""); }
};

/// A missing file gives an invalid asset, a missing resource none at all.
template <class T>
struct TextLoader {
    using AssetType = T;

    static std::shared_ptr<T> LoadFileAsset(const AssetArgs& args);
    static std::shared_ptr<T> LoadResourceAsset(const AssetArgs& args);
    static std::shared_ptr<T> LoadWebAsset(const AssetArgs& args) { return std::make_shared<T>(args); }
    static std::shared_ptr<T> LoadStreamingFileAsset(const AssetArgs& args);
};

using JsonLoader = TextLoader<JsonAsset>;
using XmlLoader = TextLoader<XmlAsset>;

}  // namespace PLIX::ZoruvARO
