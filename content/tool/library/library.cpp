/*
 * Builds a whole Library from a source folder and answers questions about the result. The
 * constructor parses all `.art` files first, then makes variables, figures, parts, clips, items,
 * sounds, presets and models in that order, because later entries look up or point at earlier
 * ones. Parts and clips are made in parallel, each in a place set aside for it, and are checked or
 * filed afterwards on one thread. PartsOf, Dress and Mannequin then search the finished lists
 * without changing them.
 */
#include "content/tool/library/library.h"

#include <algorithm>

#include "content/tool/work.h"

namespace Content {

namespace {

using Statements = std::vector<const Statement*>;

/// The top-level statements of all files by verb, so that a definition can be used before and outside its own file.
class Sources {
public:
    explicit Sources(const std::filesystem::path& folder) {
        // Gives each verb a list, even an empty one, so that Lookup can reject an unlisted verb
        // and All can ask for one that no file uses. A new verb has to be added here.
        for (const char* verb : {"let", "shape", "common", "part", "rig", "pose", "clip", "face", "expression", "mood",
                                 "items", "preset", "model"}) {
            _byVerb[verb];
        }
        for (const auto& file : FilesBelow(folder, ".art")) {
            // Runs over the vector stored in `_files`, not a temporary, since the lists keep
            // pointers to its statements. A deque leaves its elements in place as it grows.
            for (const auto& statement : _files.emplace_back(Parse(ReadFile(file), file.string()))) {
                Lookup(_byVerb, statement.verb, "definition called", statement).push_back(&statement);
            }
        }
    }

    const Statements& All(const std::string& verb) const { return _byVerb.at(verb); }

    /// By their first words, joined by dots.
    std::map<std::string, const Statement*> Named(const std::string& verb, std::size_t nameWords = 1) const {
        std::map<std::string, const Statement*> named;
        for (const auto* statement : All(verb)) {
            if (statement->words.size() < nameWords) statement->Fail("'{}' needs a name", verb);
            // With two words, `clip Hero walk` is filed as `Hero.walk`, so two figures can each
            // have a clip called walk.
            const auto name = nameWords == 1 ? statement->words[0] : statement->words[0] + '.' + statement->words[1];
            const auto [entry, isNew] = named.emplace(name, statement);
            if (!isNew) statement->Fail("the {} '{}' is already defined at {}", verb, name, entry->second->where);
        }
        return named;
    }

private:
    std::deque<std::vector<Statement>> _files;
    std::map<std::string, Statements> _byVerb;
};

/// Fails when two different things come to the same id.
class IdRegister {
public:
    void Claim(const std::string& id, const std::string& meaning, const Statement& user) {
        // The first claim stays. Another with the same meaning passes, so several items can share
        // one print; a different meaning fails and names the place of the first.
        const auto& [holder, where] = _claims.try_emplace(id, meaning, user.where).first->second;
        if (holder != meaning) user.Fail("its id {} is taken by {}; give one of them another name", id, where);
    }

private:
    std::map<std::string, std::pair<std::string, std::string>> _claims;
};

void ReadVariables(const Sources& sources, Scope& scope) {
    for (const auto* statement : sources.All("let")) {
        for (const auto& word : statement->words) {
            if (const auto name = Split(word, '=')[0]; scope.contains(name))
                statement->Fail("'{}' is already defined", name);
        }
        Let(*statement, scope);
    }
}

void ReadParts(const Sources& sources, Library& library) {
    const Shapes shapes = sources.Named("shape");
    for (const auto& [kind, statement] : sources.Named("common")) {
        for (const auto& surface : Model(statement->block, shapes, library.scope).slots)
            library.commonParts[kind].Append(surface);
    }

    const auto named = sources.Named("part");
    // Makes every entry before the threads start. They then only assign to existing entries, and
    // as Named has refused duplicates, no two write to the same one. Inserting from several
    // threads would corrupt the map.
    for (const auto& [name, statement] : named) library.parts[name];
    const auto& statements = sources.All("part");
    ParallelFor(statements.size(), [&](std::size_t i) {
        library.parts.at(statements[i]->words[0]) = MakeParts(*statements[i], library.figures, shapes, library.scope);
    });

    IdRegister ids;
    for (const auto& [name, statement] : named) {
        const Part& part = library.parts.at(name).front();
        ids.Claim(std::to_string(part.design), name, *statement);
        for (const auto& fitting : part.body.fittings)
            Lookup(library.commonParts, fitting.kind, "common part", *statement);
        if (!part.role) continue;
        if (part.role->itemType == ItemType::Head) Lookup(part.prints, "Face", "print", *statement);
        // PartsOf counts over the whole library, so this has to wait until all parts are made. A
        // pair may have 2, any other carried role 1.
        if (part.role->carried && library.PartsOf(*part.role).size() > (part.role->pair ? 2 : 1)) {
            statement->Fail("the rig carries the meshes of this role, so it has only one part");
        }
    }
}

void ReadClips(const Sources& sources, Library& library) {
    std::map<std::string, Choreographer> choreographers;
    for (const auto& [name, figure] : library.figures) choreographers.try_emplace(name, figure, library.scope);
    // All poses are added before the first clip is composed, so their order in the files doesn't
    // matter and the choreographers no longer change while threads read them.
    for (const auto* statement : sources.All("pose")) {
        Arguments arguments(*statement, library.scope);
        Lookup(choreographers, arguments.Next("a figure"), "figure", *statement).AddPose(arguments);
    }

    const auto named = sources.Named("clip", 2);
    const auto& statements = sources.All("clip");
    std::vector<Clip> clips(statements.size());
    ParallelFor(statements.size(), [&](std::size_t i) {
        const auto& statement = *statements[i];
        Arguments arguments(statement, library.scope);
        const bool mirror = arguments.Flag("mirror");
        const auto& choreographer = Lookup(choreographers, arguments.Next("a figure"), "figure", statement);
        const auto name = arguments.Next("a name");
        const float length = arguments.NextNumber("a length in seconds");
        if (length < 0.2f || length > 60) statement.Fail("a clip lasts from 0.2 to 60 seconds");
        const auto like = arguments.Option("like");
        arguments.Finish();
        // `like=Hero.walk` borrows only that clip's block; name, length and mirror are this
        // statement's own, and a `like` in the borrowed clip isn't followed. Writing to index i
        // keeps source order, whichever thread ends first.
        clips[i] = choreographer.Compose(name, length,
                                         (like ? Lookup(named, *like, "clip", statement) : &statement)->block, mirror);
    });

    for (const auto& [name, choreographer] : choreographers) library.repertoires[name].stance = choreographer.Stance();
    for (std::size_t i = 0; i < clips.size(); ++i)
        library.repertoires[statements[i]->words[0]].clips.push_back(std::move(clips[i]));
}

void ReadItems(const Sources& sources, Library& library) {
    IdRegister ids;
    const FaceComposer composer{
        library.artwork,      library.palette, library.scope, sources.Named("face"), sources.Named("expression"),
        sources.Named("mood")};
    // Faces come before the items because an Item points at its Face. Their images share a
    // register with the prints below, so a face and a print with the same number fail unless the
    // neutral face equals the print's markup.
    for (const auto& [name, statement] : composer.faces) {
        const auto& face = library.faces[name] = composer.Compose(*statement);
        ids.Claim(std::to_string(face.image), face.neutral, *statement);
    }
    for (const auto* table : sources.All("items")) {
        Arguments header(*table, library.scope);
        const auto figure = header.Next("a figure, or Universal");
        const auto type = ItemTypeNamed(header.Next("an item type"), *table);
        header.Finish();
        for (const auto& row : table->block) {
            const auto& item = library.items.emplace_back(ReadItem(row, figure, type, library));
            ids.Claim(item.guid, row.where, row);
            for (const auto& brick : item.bricks) {
                for (const auto& piece : brick.pieces) {
                    for (const auto& print : piece.decorations)
                        ids.Claim(std::to_string(print.image), print.markup, row);
                }
            }
        }
    }
}

void ReadSounds(Library& library) {
    for (const auto& file : FilesBelow(library.folder / "sounds", ".notes")) {
        for (const auto& statement : Parse(ReadFile(file), file.string())) {
            if (statement.verb != "sound") statement.Fail("expected 'sound'");
            auto sound = Sound::Synthesise(statement, library.scope);
            const auto& name = statement.words.front();
            if (!library.sounds.emplace(name, std::move(sound)).second)
                statement.Fail("the sound '{}' is already defined", name);
        }
    }
}

}  // namespace

// `folder` is declared before `palette` in the class and so is set first; the palette's path
// depends on that.
Library::Library(const std::filesystem::path& sourceFolder)
    : folder(sourceFolder),
      palette(ReadPalette(ReadFile(folder / "resources/PLIXMaterials/MaterialLibraryAsset.json"))) {
    for (const auto& file : FilesBelow(folder / "prints", ".svg")) artwork.Add(ReadFile(file), file.string());
    // Lives only as long as this constructor, so nothing that stays in the Library may keep a
    // pointer to a Statement.
    const Sources sources(folder);
    ReadVariables(sources, scope);
    for (const auto& [name, rig] : sources.Named("rig")) {
        // Parts refer to the roles in a figure by address, so it must not be replaced once they
        // are made.
        const auto& figure = figures[name] = Figure::Read(*rig, scope);
        for (const auto& skin : figure.skins) Lookup(palette, skin, "colour", *rig);
    }
    ReadParts(sources, *this);
    ReadClips(sources, *this);
    ReadItems(sources, *this);
    ReadSounds(*this);

    // A register of its own: these ids are compared with each other, but not with those of items
    // and faces. A sheet number counts only when the model has stickers.
    IdRegister ids;
    for (const auto* preset : sources.All("preset")) {
        ids.Claim(presets.emplace_back(ReadPreset(*preset, *this)).guid, preset->where, *preset);
    }
    for (const auto& [name, model] : sources.Named("model")) {
        const auto& showpiece = showpieces.emplace_back(ReadShowpiece(*model, *this));
        if (!showpiece.stickers.empty()) ids.Claim(std::to_string(showpiece.sheet), name, *model);
    }
}

std::vector<const Part*> Library::PartsOf(const Role& role) const {
    std::vector<const Part*> found;
    for (const auto& [name, twins] : parts) {
        for (const auto& part : twins) {
            // Compares addresses, so the role has to be the one inside `figures`; a copy of it
            // finds nothing.
            if (part.role == &role) found.push_back(&part);
        }
    }
    return found;
}

void Library::Dress(Outfit& outfit, const std::string& text, const Statement& user) const {
    const auto words = Split(text, ':');
    // The first match in catalogue order decides. If it has no place, a later item with the same
    // slug isn't tried.
    const auto item = std::ranges::find_if(items, [&](const Item& candidate) {
        return (candidate.figure == outfit.figure->name || candidate.figure == Universal) &&
               Slug(candidate.name) == words[0];
    });
    if (item == items.end()) user.Fail("a {} has no item '{}'", outfit.figure->name, words[0]);

    const Role* host = outfit.figure->HostOf(item->type);
    for (const auto& field : host ? host->fields : std::vector<Field>{{item->type}}) {
        // `cap:1` asks for the field with id 1 and replaces what is there; plain `cap` takes the
        // first field that is both empty and fitting. Ids are compared as text, so `01` doesn't
        // match 1.
        const bool wanted = words.size() > 1 ? words[1] == std::to_string(field.id) : !outfit.On(item->type, field.id);
        if (wanted && item->Fits(field)) return outfit.Wear(*item, field.id);
    }
    user.Fail("there is no place for '{}'", text);
}

Outfit Library::Mannequin(const Figure& figure) const {
    Outfit outfit{.figure = &figure, .skin = &palette.at(figure.skins.front())};
    for (const auto& item : items) {
        const bool essential =
            item.type == ItemType::Head || item.type == ItemType::Torso || item.type == ItemType::Legs;
        // Earlier items win, since a filled field is skipped. Universal items don't count, and a
        // figure with no legs in the catalogue is returned without them.
        if (essential && item.figure == figure.name && !outfit.On(item.type)) outfit.Wear(item);
    }
    return outfit;
}

}  // namespace Content
