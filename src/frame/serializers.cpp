/*
 * Turns objects into stored records and back through callbacks, which alone know the object's
 * type. Files hold a type name next to the object, and store entries hold the object's JSON text
 * by itself. Both readers answer any standard exception with a log entry and false, while the
 * writers let it reach their caller.
 */
#include "frame/serializers.h"

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "engine/io/key_value_store.h"
#include "frame/logger.h"

namespace PLIX {

bool FileSerializer::Read(const std::filesystem::path& fileName, const std::type_info& type, const JsonAccess& read) {
    try {
        if (!std::filesystem::exists(fileName)) return false;
        auto record = nlohmann::json::from_cbor(Files::Read(fileName).value_or(""));
        // A record without a type, or one that is no JSON object, throws in at() and so ends in
        // the catch below.
        if (record.at("type") != type.name()) return false;
        read(record.at("object"));
        return true;
    } catch (const std::exception& failure) {
        PLIXLogger::LogDebug(ZoruvAROLogCategories::FileSerializer, failure.what());
        return false;
    }
}

void FileSerializer::Write(const std::filesystem::path& fileName, const std::type_info& type, const JsonAccess& write) {
    nlohmann::json record{{"type", type.name()}};
    write(record["object"]);
    Bytes contents;
    nlohmann::json::to_cbor(record, contents);
    Files::Replace(fileName, contents);
}

bool KeyValueStoreSerializer::Read(const std::string& key, const JsonAccess& defaults, const JsonAccess& read) {
    KeyValueStore& store = KeyValueStore::Instance();
    if (!store.HasKey(key)) return false;
    try {
        nlohmann::json members;
        // The object's present members go in first, so one that the text lacks keeps its value:
        // a=1, b=2 updated with a=5 gives a=5, b=2. A nested object is replaced whole.
        defaults(members);
        members.update(nlohmann::json::parse(store.GetString(key)));
        read(members);
        return true;
    } catch (const std::exception& failure) {
        // A failure in either callback also lands here, so the entry goes even if its text parsed.
        store.DeleteKey(key);
        PLIXLogger::LogWarning(ZoruvAROLogCategories::KeyValueStoreSerializer,
                               "KeyValueStoreXmlSerializer exception '{0}'", failure.what());
        return false;
    }
}

void KeyValueStoreSerializer::Write(const std::string& key, const JsonAccess& write) {
    nlohmann::json members;
    write(members);
    KeyValueStore::Instance().SetString(key, members.dump(4));
    KeyValueStore::Instance().Save();
}

}  // namespace PLIX
