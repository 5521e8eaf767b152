/*
 * Answers the builder's requests for configuration, avatar content, brick data and the private
 * inventory over HTTP. Constructing Services creates a Backend, whose members settle the options,
 * open the database and bind the port before the content and the inventory are built on top of
 * them. The Add methods then fill a single route table, and the server starts last. Each request
 * goes through Dispatch, which checks the token for inventory paths and hands the request to the
 * first route that fits. A missing address or document is reported by throwing HttpError.
 */
#include "host/services/services.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/bundles/bundle_cache.h"
#include "engine/io/files.h"
#include "engine/net/url.h"
#include "host/services/inventory.h"

namespace StandIn {

using Kiro::Hash128;

namespace {

ServiceOptions WithDefaults(ServiceOptions options) {
    const std::filesystem::path baked = Kiro::Folders::BesideProgram({}).applicationData;
    if (options.contentFolder.empty()) options.contentFolder = baked / "service";
    if (!options.renderThumbnail) options.renderThumbnail = RenderWithContentTool(baked / "../bin/avatar-content");

    const char* token = std::getenv("AVATAR_TOKEN");
    // A token in the options wins over AVATAR_TOKEN. An empty variable counts as unset, so in that
    // case a fresh token is made for this run.
    if (options.token.empty()) options.token = token && *token ? token : Hash128::Unique().ToString();

    // Paths that begin with "/" are appended to this base, so "base//" has to become "base". For
    // an empty text, or one made of slashes alone, the search gives npos, which wraps to 0 when 1
    // is added, and the whole text is erased.
    options.publicUrl.erase(options.publicUrl.find_last_not_of('/') + 1);
    // After a "?" or "#" an appended path would no longer count as a path, and a quote or
    // backslash could spoil JSON text that the address is written into.
    const bool plain = options.publicUrl.find_first_of("\"\\?# ") == std::string::npos;
    if (!options.publicUrl.empty() && !(plain && Kiro::Url::Origin(options.publicUrl))) {
        throw std::runtime_error("Not a usable public address: " + options.publicUrl);
    }
    return options;
}

/// The builder's caches hold addresses, so they stay useful only while the port stays the same.
std::unique_ptr<HttpServer> BindServer(int port, Database& database) {
    auto server = std::make_unique<HttpServer>();
    const std::string last = database.Setting("port").value_or("0");
    const int wanted = port != 0 ? port : std::stoi(last);
    // A port that was asked for must be free, or the start fails. A remembered one is only a
    // preference: with port 0 and a stored "8080" that is taken, the second Bind(0) accepts
    // whichever port is free.
    if (!server->Bind(wanted) && (port != 0 || !server->Bind(0))) {
        throw std::runtime_error("Cannot listen on port " + std::to_string(port));
    }
    // A port given once is the one that the next run takes unless it is given another.
    if (std::to_string(server->Port()) != last) database.SetSetting("port", std::to_string(server->Port()));
    return server;
}

/// Matches a path against a pattern in which "*" stands for one segment, and gives those segments.
std::optional<std::vector<std::string>> Match(std::string_view pattern, std::string_view path) {
    std::vector<std::string> segments;
    for (const char expected : pattern) {
        if (expected == '*') {
            path.remove_prefix(segments.emplace_back(path.substr(0, path.find('/'))).size());
        } else if (path.starts_with(expected)) {
            path.remove_prefix(1);
        } else {
            return std::nullopt;
        }
    }
    return path.empty() ? std::optional(segments) : std::nullopt;
}

}  // namespace

class Services::Backend {
public:
    explicit Backend(ServiceOptions given)
        : options(WithDefaults(std::move(given))),
          database(options.dataFolder / "inventory.sqlite"),
          server(BindServer(options.port, database)),
          content(options.contentFolder, options.publicUrl.empty() ? server->Url() : options.publicUrl),
          thumbnails(options.dataFolder / "outfit-images", options.renderThumbnail),
          inventory(database, content, thumbnails,
                    options.seed ? std::to_string(*options.seed) : Hash128::Unique().ToString()) {
        AddConfigurationService();
        AddAvatarService();
        AddBrickDataService();
        AddInventoryService();
        // From here on Dispatch can run on the server's threads, and it reads _routes without a
        // lock. Every route must therefore be added before this line.
        server->Start([this](const HttpRequest& request) { return Dispatch(request); });
    }

    /// The threads must end before anything that they use.
    ~Backend() { server.reset(); }

    // The order of these members matters, because they are constructed in it whatever the
    // initializer list says. The server needs the database for its stored port, the content may
    // need the server's address, and the inventory uses the database, content and thumbnails.
    ServiceOptions options;
    Database database;
    std::unique_ptr<HttpServer> server;
    ContentTree content;
    Thumbnails thumbnails;
    Inventory inventory;

private:
    // What a handler gets. The request is only borrowed, so a handler must not keep it after
    // returning. There is one segment for each star in the route's pattern, from left to right,
    // and a handler may index no further than that.
    struct Call {
        const HttpRequest& request;
        std::vector<std::string> segments;
    };
    using Handler = std::function<HttpReply(const Call&)>;

    struct Route {
        std::string method;
        std::string pattern;
        Handler handler;
    };

    void On(std::string method, std::string pattern, Handler handler) {
        _routes.push_back({std::move(method), std::move(pattern), std::move(handler)});
    }

    HttpReply Dispatch(const HttpRequest& request) const {
        // This comes before the search for a route, so an unknown address under "/inventory/" also
        // answers 401 when the token is missing, and not 404.
        if (request.path.starts_with("/inventory/") && !IsAuthorized(request)) {
            return {401, "The token is missing or wrong", "text/plain", {{"WWW-Authenticate", "Bearer"}}};
        }
        for (const Route& route : _routes) {
            auto segments = Match(route.pattern, request.path);
            if (!segments) continue;
            // The first pattern that fits decides, even when its method does not. A second route
            // with the same pattern and another method would never be reached, so one pattern can
            // serve one method only. HEAD is treated as GET.
            if (route.method != (request.method == "HEAD" ? "GET" : request.method))
                return {405, "", "text/plain", {{"Allow", route.method}}};
            return route.handler({request, std::move(*segments)});
        }
        throw HttpError(404, "There is nothing at this address");
    }

    bool IsAuthorized(const HttpRequest& request) const {
        const std::string expected = "Bearer " + options.token, given = request.Header("authorization");
        // CRYPTO_memcmp takes equally long wherever the first difference lies, so the time of an
        // answer does not tell how much of a guess was right. It reads the same number of bytes
        // from both sides, which is why the sizes are compared first.
        return given.size() == expected.size() && CRYPTO_memcmp(given.data(), expected.data(), given.size()) == 0;
    }

    // Pairs each name with its full address: folder "/avatar/" and name "connectome" give the base
    // followed by "/avatar/connectome". The folder needs a slash at both ends, as neither the base
    // nor the name brings one.
    Json Endpoints(std::string_view folder, std::initializer_list<std::string> names) const {
        Json list = Json::array();
        for (const std::string& name : names) {
            list.push_back({{"name", name}, {"url", content.BaseUrl() + std::string(folder) + name}});
        }
        return list;
    }

    void AddConfigurationService() {
        const auto configuration = [](const Call& call, const Json& endpoints) -> HttpReply {
            if (call.segments[0] != "android") throw HttpError(404, "There is no configuration for this platform");
            const Json body{
                {"platform", "android"}, {"endpoints", endpoints}, {"customvalues", {{"artoggled", "true"}}}};
            return {.body = Json{{"configuration", body}}.dump()};
        };

        // These lists are built once and copied into the handlers below. That works because the
        // base address is already settled when the constructor's body runs.
        Json open = Endpoints("/avatar/",
                              {"GetAllItems", "connectome", "bundlemanifest", "backendchanges", "facialexpressions"});
        for (const Json& endpoint : Endpoints("/", {"bricks", "decorations"})) open.push_back(endpoint);
        const Json closed =
            Endpoints("/inventory/", {"AddOutfit", "DeleteOutfit", "GetProfileOutfit", "GetUnlockedItems",
                                      "GetUserOutfits", "SetProfileOutfit", "ShareAvatar"});
        const Json grouped{{"public", open}, {"privateinventory", closed}};
        const Json listed = Json::array({{{"name", "qorxservice"}, {"url", content.BaseUrl()}}});

        // The link that the services hand out is the one that a person opens first.
        On("GET", "/appconfig", [=](const Call& call) { return configuration({call.request, {"android"}}, grouped); });
        On("GET", "/appconfig/*", [=](const Call& call) { return configuration(call, grouped); });
        On("GET", "/appconfig/1/*", [=](const Call& call) { return configuration(call, listed); });
        On("GET", "/probe", [](const Call&) { return HttpReply{200, "ok", "text/plain"}; });
    }

    void AddAvatarService() {
        for (const auto& [path, file] : {std::pair{"/avatar/GetAllItems", "items.json"},
                                         {"/avatar/connectome", "connectome.json"},
                                         {"/avatar/bundlemanifest", "manifest.json"}}) {
            On("GET", path, [this, file](const Call&) { return HttpReply{.body = RequireDocument(file)}; });
        }
        On("GET", "/avatar/backendchanges", [this](const Call&) {
            const Json times{{"LastManifestUpdate", LastChange("manifest.json")},
                             {"LastFieldConnectomeUpdate", LastChange("connectome.json")},
                             {"LastItemsUpdate", LastChange("items.json")}};
            return HttpReply{.body = times.dump()};
        });
        On("GET", "/avatar/facialexpressions",
           [this](const Call& call) { return content.File("expressions", call.request.Query("request.id") + ".zip"); });
        On("GET", "/avatar/facialexpressions/Test/*",
           [this](const Call& call) { return content.File("capes", call.segments[0] + ".zip"); });
        for (const std::string folder : {"thumbnails", "models", "assets"}) {
            On("GET", "/" + folder + "/*",
               [this, folder](const Call& call) { return content.File(folder, call.segments[0]); });
        }
    }

    void AddBrickDataService() {
        for (const std::string folder : {"bricks", "decorations"}) {
            // The third segment must be present for the pattern to fit, but the lookup uses only
            // the first two.
            On("GET", "/" + folder + "/*/*/*",
               [this, folder](const Call& call) { return content.Bundle(folder, call.segments[0], call.segments[1]); });
        }
        On("GET", "/stickersheets/*", [this](const Call& call) {
            return content.Bundle("stickersheets", call.segments[0], call.request.Query("Revision"));
        });
        On("GET", "/assetbundles/manifest", [this](const Call&) { return content.File(".", "manifest.xml"); });
    }

    void AddInventoryService() {
        // Each entry ties an endpoint's name to the member function that answers it. The handler
        // captures the pointer by value, since it runs long after the loop has ended.
        for (const auto& [name, read] : {std::pair{"GetUserOutfits", &Inventory::GetUserOutfits},
                                         {"GetUnlockedItems", &Inventory::GetUnlockedItems},
                                         {"GetProfileOutfit", &Inventory::GetProfileOutfit}}) {
            On("GET", std::string("/inventory/") + name,
               [this, read](const Call&) { return HttpReply{.body = (inventory.*read)()}; });
        }
        for (const auto& [name, write] :
             {std::pair{"SetProfileOutfit", &Inventory::SetProfileOutfit}, {"ShareAvatar", &Inventory::ShareAvatar}}) {
            On("POST", std::string("/inventory/") + name, [this, write](const Call& call) {
                (inventory.*write)(call.request.body);
                return HttpReply{.body = "{}"};
            });
        }
        On("POST", "/inventory/AddOutfit",
           [this](const Call& call) { return HttpReply{.body = inventory.AddOutfit(call.request.body)}; });
        On("DELETE", "/inventory/DeleteOutfit/*", [this](const Call& call) {
            inventory.DeleteOutfit(call.segments[0]);
            return HttpReply{.body = "{}"};
        });

        // The builder fetches pictures itself, without the token; only an outfit's owner knows its id.
        On("GET", "/outfit-images/*", [this](const Call& call) {
            // The address carries a file name, so stem() cuts the extension off: "abc.png" asks
            // for the outfit "abc".
            auto picture = inventory.Thumbnail(std::filesystem::path(call.segments[0]).stem());
            // An outfit without a picture gets the stand-by image and not an error, so the builder
            // still has something to show.
            if (!picture) return content.File("assets", "NewOutfitTransparentBackground.png");
            return HttpReply{.body = std::move(*picture), .contentType = "image/png"};
        });
    }

    std::string RequireDocument(const std::string& name) const {
        auto text = content.Document(name);
        if (!text) throw HttpError(404, "The content has no " + name);
        return std::move(*text);
    }

    /// When the document, with the addresses in it, was first served as it is now.
    std::int64_t LastChange(const std::string& name) {
        // The hash covers the text as it is served, so a new base address within it counts as a
        // change just as an edited document does.
        const std::string version = Hash128::Of(RequireDocument(name)).ToString();
        std::int64_t time = std::time(nullptr);
        // The comparison and both writes share one transaction, so that a version is stored
        // together with its own time.
        database.Transaction([&] {
            const auto served = database.Setting("version of " + name);
            const std::int64_t before = std::stoll(database.Setting("time of " + name).value_or("0"));
            if (served == version) {
                time = before;
                return;
            }
            // A client may have stamped its copy of the old version in this very second.
            if (served) time = std::max(time, before) + 1;
            // The stored time rises with each new version, even if the clock stands still or goes
            // back: with 100 stored, a change seen at 100 or at 90 gets 101. One seen at 200 gets
            // 201, and the very first version gets the plain clock time.
            database.SetSetting("version of " + name, version);
            database.SetSetting("time of " + name, std::to_string(time));
        });
        return time;
    }

    std::vector<Route> _routes;
};

Services::Services(ServiceOptions options) : _backend(std::make_unique<Backend>(std::move(options))) {}
// Defined here because the header only declares Backend, and unique_ptr needs the complete type to
// delete it.
Services::~Services() = default;

// These three return references into the Backend, which must not be used once this Services is
// gone.
const std::string& Services::BaseUrl() const { return _backend->content.BaseUrl(); }
const std::string& Services::Token() const { return _backend->options.token; }
Faults& Services::GetFaults() { return _backend->server->GetFaults(); }

}  // namespace StandIn
