/*
 * Reads a zip archive from memory into a list of named entries and makes objects, textures and
 * texts from them on request. FromMemory lists the directory, lets the rules of the contents
 * choose and bound the entries, and inflates only those, so the archive is closed before anything
 * is loaded. Pictures can be decoded ahead by DecodePictures, which leaves pixels or compressed
 * blocks in the entry for LoadTexture to take; otherwise they are decoded on loading. Bad content
 * is reported by throwing, while an unknown name gives an empty result.
 */
#include "engine/bundles/bundle.h"

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <span>
#include <system_error>
#include <thread>

#include <fmt/core.h>

#include "engine/graphics/texture.h"

namespace Kiro {

namespace {

constexpr zip_int64_t MostEntries = 4096;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

Archive OpenArchive(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the bytes with the caller: libzip reads them in place, so they must outlive the
    // archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    Archive archive(source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr, zip_discard);
    // Copied before the error is finished, because the text may belong to it.
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (!archive) {
        // A successful open hands the source to the archive; after a failed one it is still ours
        // to free.
        zip_source_free(source);
        throw ContentError("Not a bundle: " + reason);
    }
    return archive;
}

/// Inflates no more than `largest` bytes, whatever size the archive states for the entry.
Bytes Unpack(zip_t* archive, const zip_stat_t& entry, std::size_t largest) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, entry.index, 0), zip_fclose);
    const auto damaged = [&] { return ContentError(std::string("Damaged bundle entry ") + entry.name); };
    const auto tooLarge = [&] {
        return ContentError(
            fmt::format("The bundle entry {} is larger than the {} bytes allowed", entry.name, largest));
    };
    if (!file) throw damaged();
    // One byte more than stated tells an entry that is larger than it says; only such a one grows, a chunk at a time.
    constexpr std::size_t Chunk = 64 << 10;
    // With 100 bytes stated and 1000 allowed this is 101. An honest entry fills 100, and the next
    // read, for the spare byte, returns 0 and so reaches the end.
    Bytes contents(std::min<std::size_t>(entry.size, largest) + 1, '\0');
    std::size_t had = 0;
    // The checksum is compared only by a read that reaches the end.
    for (zip_int64_t read = 1; read > 0; had += std::size_t(read)) {
        // Also keeps the read below from asking for zero bytes, which would return 0 and look like
        // the end of the entry.
        if (had == contents.size()) {
            if (had > largest) throw tooLarge();
            // Growth stops at one byte over the bound, enough to show that the entry breaks it.
            // With 1000 allowed, a full buffer of 101 grows to 1001, not by a whole chunk.
            contents.resize(std::min(had + Chunk, largest + 1));
        }
        read = zip_fread(file.get(), contents.data() + had, contents.size() - had);
        if (read < 0) throw damaged();
    }
    if (had > largest) throw tooLarge();
    contents.resize(had);
    return contents;
}

// An entry of the archive's directory. The name inside `stat` belongs to the archive, so this is
// usable only while that is open; `name` is our own copy, without the extension for objects and
// pictures.
struct Listed {
    zip_stat_t stat;
    Bundle::Kind kind;
    std::string name;
};

/// The bound of each listed entry that the rules pick, or nothing for one that stays packed.
std::vector<std::optional<std::size_t>> Pick(const std::vector<Listed>& listed, const Bundle::Contents& contents) {
    using Which = Bundle::Contents::Which;
    std::vector<std::optional<std::size_t>> bounds(listed.size());
    // Where several rules pick an entry the most generous bound holds: 1000 and 4000 give 4000.
    const auto take = [&](std::size_t i, std::size_t largest) { bounds[i] = std::max(bounds[i].value_or(0), largest); };
    for (const auto& rule : contents.rules) {
        // Indices in archive order, which is what First and Last go by.
        std::vector<std::size_t> ofKind;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            if (listed[i].kind == rule.kind) ofKind.push_back(i);
        }
        // A rule that finds nothing is no error, but front and back below need at least one entry.
        if (ofKind.empty()) continue;
        switch (rule.which) {
            case Which::All:
                // A `most` of 0 sets no limit on the number.
                if (rule.most && ofKind.size() > rule.most)
                    throw ContentError(fmt::format("The bundle has more than {} entries of a kind", rule.most));
                for (const std::size_t i : ofKind) take(i, rule.largest);
                break;
            case Which::First: take(ofKind.front(), rule.largest); break;
            case Which::Last: take(ofKind.back(), rule.largest); break;
            case Which::Named: {
                const auto named = std::ranges::find(ofKind, rule.name, [&](std::size_t i) { return listed[i].name; });
                // A name that is not there is passed over; the caller finds out when loading it.
                if (named != ofKind.end()) take(*named, rule.largest);
                break;
            }
        }
    }
    return bounds;
}

/// A bundle's pictures are only drawn: prints, faces, stickers, maps. Compressed, by a worker.
std::shared_ptr<Texture> MakeTexture(const std::string& name, std::optional<Image> image,
                                     std::optional<bool> opaque = {}) {
    if (!image) throw ContentError("Damaged picture " + name);
    // Whoever decoded it on a worker has looked already; scanning the pixels again would cost the main thread.
    const bool isOpaque = opaque ? *opaque : image->IsOpaque();
    const TextureFormat format = isOpaque ? TextureFormat::Rgb24 : TextureFormat::Rgba32;
    auto texture = std::make_shared<Texture>(std::move(*image), format);
    texture->name = name;
    texture->Compress();
    return texture;
}

/// A sticker sheet brings many pictures, which one core would take several frames to decode. The workers are done
/// before this returns, so no picture crosses threads afterwards.
std::vector<std::optional<Image>> DecodeSideBySide(std::span<const std::string_view> files) {
    // Sized beforehand, so each worker writes to slots of its own and the results keep the order
    // of the files without a lock.
    std::vector<std::optional<Image>> images(files.size());
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        // The atomic counter hands each index to one worker, so a slow picture does not hold up
        // the rest.
        for (std::size_t i = next++; i < files.size(); i = next++) images[i] = Image::Decode(files[i]);
    };
    // This thread counts as one: ten files on four cores start three workers. Where the number of
    // cores is unknown it is 0, no worker starts, and this thread decodes everything.
    const std::size_t cores = std::min<std::size_t>(files.size(), std::thread::hardware_concurrency());
    // Declared after what the workers refer to, so if decoding throws here, the futures are
    // destroyed first and wait for their threads.
    std::vector<std::future<void>> workers;
    for (std::size_t i = 1; i < cores; ++i) {
        try {
            workers.push_back(std::async(std::launch::async, work));
        } catch (const std::system_error&) {
            break;  // No memory for another thread: those that started, and this one, decode them all.
        }
    }
    work();
    // Waits for the worker, and throws here whatever it threw.
    for (auto& worker : workers) worker.get();
    return images;
}

}  // namespace

Bundle::Contents Bundle::Contents::Everything() {
    // What the application ships is read whole, within bounds that nothing it ships comes near.
    constexpr std::size_t LargestEntry = 64 << 20, LargestTotal = 256 << 20;
    Contents contents{.largestTotal = LargestTotal};
    for (const Kind kind : {Kind::Object, Kind::Texture, Kind::Text})
        contents.rules.push_back({.kind = kind, .which = Which::All, .largest = LargestEntry});
    return contents;
}

std::shared_ptr<Bundle> Bundle::FromMemory(std::string_view bytes, const Contents& contents) {
    if (bytes.empty()) throw ContentError("Not a bundle: no data");
    const Archive archive = OpenArchive(bytes);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // Checked before the directory is walked, so the list built from it stays bounded.
    if (count > MostEntries) throw ContentError("The bundle has too many entries");

    std::vector<Listed> listed;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t entry;
        if (zip_stat_index(archive.get(), index, 0, &entry) != 0) throw ContentError("Damaged bundle directory");
        std::string_view name = entry.name;
        // Directories are entries of their own in a zip, and hold nothing to load.
        if (name.ends_with('/')) continue;
        // Anything that is neither model nor picture counts as text and keeps its full name:
        // "a/cat.png" becomes the texture "a/cat", while "info.json" stays "info.json".
        const Kind kind = name.ends_with(".glb") ? Kind::Object : name.ends_with(".png") ? Kind::Texture : Kind::Text;
        if (kind != Kind::Text) name = name.substr(0, name.rfind('.'));
        listed.push_back({entry, kind, std::string(name)});
    }

    auto bundle = std::make_shared<Bundle>();
    const auto bounds = Pick(listed, contents);
    // What is left of the total for all entries. With a total of 100 and two entries allowed 80
    // each, a first one that takes 80 leaves the second 20.
    std::size_t room = contents.largestTotal;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (!bounds[i]) continue;
        // Whichever is smaller applies, so an entry within its own bound still fails when the
        // total is used up.
        Bytes unpacked = Unpack(archive.get(), listed[i].stat, std::min(*bounds[i], room));
        room -= unpacked.size();
        bundle->_entries.push_back({listed[i].kind, std::move(listed[i].name), std::move(unpacked)});
    }
    return bundle;
}

std::shared_ptr<Bundle> Bundle::FromFile(const std::filesystem::path& path, const Contents& contents) {
    const auto bytes = Files::Read(path);
    if (!bytes) throw ContentError("Cannot read " + path.string());
    return FromMemory(*bytes, contents);
}

std::vector<std::string> Bundle::Names(Kind kind) const {
    std::vector<std::string> names;
    for (const Entry& entry : _entries) {
        if (entry.kind == kind) names.push_back(entry.name);
    }
    return names;
}

const Bundle::Entry* Bundle::Find(Kind kind, std::string_view name) const {
    // The first match wins. The pointer is into the list of entries and holds as long as that does
    // not change.
    const auto found = std::ranges::find_if(_entries, [&](const Entry& e) { return e.kind == kind && e.name == name; });
    return found != _entries.end() ? &*found : nullptr;
}

Prototype Bundle::LoadObject(std::string_view name) const {
    const Entry* entry = Find(Kind::Object, name);
    return entry ? GltfModel::Load(entry->contents, entry->name).root : Prototype();
}

// Decodes every picture in the bundle and throws on the first that fails. Without `keep` this is
// only a check and the pixels are dropped; with it an entry ends up with either blocks or pixels.
void Bundle::DecodePictures(int largestSide, bool keep, std::optional<BlockSupport> compressFor) {
    for (Entry& entry : _entries) {
        if (entry.kind != Kind::Texture) continue;
        std::optional<Image> picture = Image::Decode(entry.contents, largestSide);
        if (!picture) {
            // Decoding gives the same empty result for a picture that is too large and for a
            // broken one. The size in the file tells them apart, so that the message can name the
            // limit.
            const auto stated = Image::ReadSize(entry.contents);
            if (stated && std::max((*stated)[0], (*stated)[1]) > largestSide) {
                throw PictureFault(
                    fmt::format("The picture {} states {} x {} pixels, and at most {} a side are allowed", entry.name,
                                (*stated)[0], (*stated)[1], largestSide));
            }
            throw PictureFault("Damaged picture " + entry.name);
        }
        if (keep) {
            entry.opaque = picture->IsOpaque();
            // Filtering needs the colours of clear pixels bled from their neighbours. Done here, on the worker, the
            // frame that first draws the print only copies it to the GPU.
            if (!entry.opaque) picture->BleedColors();
            // The format depends on whether there is transparency; where the GPU's support offers
            // none, the pixels are kept instead.
            if (const auto format = compressFor ? ChooseBlockFormat(*compressFor, !entry.opaque) : std::nullopt) {
                try {
                    // In the pixels' place: the file gives them again when they are read.
                    entry.blocks = EncodeBlocks(*picture, *format, true);
                    continue;
                } catch (const std::exception&) {
                    // Encoded again when it is loaded, or drawn as it is.
                }
            }
            // Reached without a block format or after a failed encoding, so LoadTexture still
            // finds a decoded picture.
            entry.picture = std::move(picture);
        }
    }
}

std::shared_ptr<Texture> Bundle::LoadTexture(std::string_view name) const {
    const Entry* entry = Find(Kind::Texture, name);
    if (!entry) return nullptr;
    std::shared_ptr<Texture> texture;
    if (entry->blocks) {
        // Taken out of the entry, although this method is const. A second load of the same name
        // finds neither blocks nor pixels and decodes the file again.
        texture = std::make_shared<Texture>(*std::exchange(entry->blocks, std::nullopt));
        texture->name = entry->name;
    } else {
        // The opacity found while decoding ahead goes along, which spares a scan of the pixels.
        texture = entry->picture ? MakeTexture(entry->name, std::exchange(entry->picture, std::nullopt), entry->opaque)
                                 : MakeTexture(entry->name, Image::Decode(entry->contents));
    }
    texture->KeepFile(entry->contents);
    return texture;
}

std::shared_ptr<Texture> Bundle::LoadTextureLater(std::string_view name) const {
    const Entry* entry = Find(Kind::Texture, name);
    if (!entry) return nullptr;
    // Starts from the file's bytes and does not look at what DecodePictures left in the entry.
    auto texture = Texture::DecodeLater(entry->contents, entry->name, true);
    if (!texture) throw ContentError("Damaged picture " + entry->name);
    return texture;
}

std::optional<Bytes> Bundle::LoadText(std::string_view name) const {
    const Entry* entry = Find(Kind::Text, name);
    // A copy, so the text can be loaded again.
    return entry ? std::optional(entry->contents) : std::nullopt;
}

std::vector<Prototype> Bundle::LoadAllObjects() const {
    std::vector<Prototype> objects;
    for (const std::string& name : Names(Kind::Object)) objects.push_back(LoadObject(name));
    return objects;
}

std::vector<std::shared_ptr<Texture>> Bundle::LoadAllTextures() const {
    const auto names = Names(Kind::Texture);
    std::vector<const Entry*> entries;
    for (const std::string& name : names) entries.push_back(Find(Kind::Texture, name));
    // Decoded ahead, or else all together here.
    if (std::ranges::all_of(entries, [](const Entry* entry) { return entry->picture || entry->blocks; })) {
        // Taken only if every picture is ready; a bundle without pictures ends here too, with an
        // empty list. If even one has been handed out already, all are decoded from their files
        // below.
        std::vector<std::shared_ptr<Texture>> textures;
        for (const Entry* entry : entries) textures.push_back(LoadTexture(entry->name));
        return textures;
    }
    // Views into the entries' own bytes, which stay put while the workers read them.
    std::vector<std::string_view> files;
    for (const Entry* entry : entries) files.push_back(entry->contents);
    auto images = DecodeSideBySide(files);
    std::vector<std::shared_ptr<Texture>> textures;
    textures.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Runs after the workers have finished, in the order of the names. A picture that failed
        // to decode arrives empty and makes this throw with its name.
        textures.push_back(MakeTexture(names[i], std::move(images[i])));
        textures.back()->KeepFile(entries[i]->contents);
    }
    return textures;
}

}  // namespace Kiro
