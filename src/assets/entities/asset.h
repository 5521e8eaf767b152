#pragma once

#include "assets/entities/asset_args.h"
#include "assets/entities/entity.h"
#include "engine/net/web_request.h"

namespace PLIX::ZoruvARO {

enum class ContentErrorType { MissingAsset = 0, WrongAsset = 1, Inconsistency = 2 };

/// Lets a content-validation tool hear of faulty content.
class IContentChecker {
public:
    virtual ~IContentChecker() = default;
    virtual void RecordError(ContentErrorType type, const std::string& message) = 0;
};

class ITracking {
public:
    virtual ~ITracking() = default;
    virtual void RecordMissingAssetError(std::type_index assetType, const AssetArgs& args) = 0;
    virtual void RecordWrongAssetError(std::type_index assetType, const AssetArgs& args) = 0;
};

/// An entity that one request loads. An error code from the server ends it FailedNetwork; no answer, part of one, an
/// unexpected code or unusable data end it FailedData.
class Asset : public Entity {
public:
    static inline bool AuthRequired = false;  ///< Some request has been answered with 403.
    static inline std::shared_ptr<ITracking> Tracking;
    static inline std::shared_ptr<IContentChecker> ContentChecker;
    static inline float DefaultTimeoutInterval = 0;

    AssetArgs Args;
    std::shared_ptr<Kiro::WebRequest> WebRequest;  ///< The latest one; null until the first is built.
    std::int64_t responseCode = 0;
    bool MarkedInvalid = false;  ///< Its local source could not be read, so it fails as soon as it is started.
    /// False for a request that is being tried again after it failed, whose failure has been logged already.
    bool LogsFailure = true;

    float Progress() const override;
    Routine Process(EntityResultHandler handler) override;
    /// Waits for something other than its own answer, before it asks again in the same attempt. It leaves its place
    /// in flight to others meanwhile: what it waits for may be one of them.
    bool AwaitsAnother() const { return _awaitsAnother; }

    void DisposeRequest(bool abort);
    /// What to call this kind of asset in front of a user.
    virtual std::string GetHumanifiedName() const { return "UnknownType"; }

    /// The address that the request goes to; nothing when the arguments do not make one.
    std::optional<std::string> BuildAddress() const;

protected:
    explicit Asset(AssetArgs args = {});

    /// Sets WebRequest.
    virtual void CreateRequest(const std::string& url) = 0;
    /// Takes the data out of the answer. False when it is unusable.
    virtual bool OnFinishedSuccessful() = 0;
    /// The body of a POST. Most kinds of asset have none, and throw.
    virtual Bytes GetPostData() const;

    /// The text that goes to the host app and that its answer replaces; null for an asset that cannot be relayed.
    virtual std::optional<std::string>* RelayedText() { return nullptr; }
    /// Whether a user is told when this kind of asset cannot be had.
    virtual bool WarnsUser() const { return false; }
    /// OnFinishedSuccessful has refused the answer.
    virtual void OnAnswerRejected() {}

    enum class Again { No, Wait, Now };
    /// Asked once an answer has been refused: whether the same request, made again now, may be answered otherwise, so
    /// that the attempt asks once more before it fails. Asked again each frame while it says Wait.
    virtual Again AskAgain() { return Again::No; }

    /// Tells the observers that are installed.
    void RecordWrongAsset(const std::string& message) const;
    /// For example "Brick with ID: '7' in revision: 'A'".
    std::string Describe() const;

private:
    friend class RESTHelper;

    void OnAbandoned() override { DisposeRequest(true); }

    /// Sends or relays the request. False when that cannot be done.
    bool Begin();
    void SendRequest(const std::string& url);
    void Relay(const std::string& url);
    EntityStatus JudgeAnswer();
    void FailAsset(EntityStatus status, const EntityResultHandler& handler);

    bool _awaitsAnother = false;
};

using AssetPtr = std::shared_ptr<Asset>;

/// Builds the assets of one type, `AssetType`, from each kind of source. Local sources are read at once.
template <class L>
concept ILoader = requires(const AssetArgs& args) {
    { L::LoadFileAsset(args) } -> std::same_as<std::shared_ptr<typename L::AssetType>>;
    { L::LoadResourceAsset(args) } -> std::same_as<std::shared_ptr<typename L::AssetType>>;
    { L::LoadWebAsset(args) } -> std::same_as<std::shared_ptr<typename L::AssetType>>;
    { L::LoadStreamingFileAsset(args) } -> std::same_as<std::shared_ptr<typename L::AssetType>>;
};

///     auto asset = AssetFactory<JsonLoader>::Create({.FullUrl = address}, LoadMethod::WEB);
template <ILoader L>
struct AssetFactory {
    /// Null for LoadMethod::NONE.
    static std::shared_ptr<typename L::AssetType> Create(const AssetArgs& args, LoadMethod method) {
        switch (method) {
            case LoadMethod::FILESYSTEM: return L::LoadFileAsset(args);
            case LoadMethod::RESOURCES: return L::LoadResourceAsset(args);
            case LoadMethod::WEB: return L::LoadWebAsset(args);
            case LoadMethod::STREAMING_ASSETS: return L::LoadStreamingFileAsset(args);
            default: return nullptr;
        }
    }
};

}  // namespace PLIX::ZoruvARO
