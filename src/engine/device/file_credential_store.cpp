// A secret's file is its nonce, its tag, then its ciphertext. The secret's name is authenticated with it, so that one
// file cannot be passed off as another.

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/device/desktop.h"
#include "engine/io/files.h"

namespace Kiro {

namespace {

namespace fs = std::filesystem;

// These sizes fix the file's layout: the tag starts at byte 12 and the ciphertext at byte 28, so a
// 5-byte secret takes 33 bytes. Changing one makes existing files unreadable.
constexpr int KeySize = 32;
constexpr int NonceSize = 12;
constexpr int TagSize = 16;
constexpr const char* KeyFile = "install.key";

const unsigned char* Raw(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }
unsigned char* Writable(Bytes& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

/// From the system's generator: the engine's own can be seeded.
Bytes RandomBytes(int count) {
    Bytes bytes(count, '\0');
    if (RAND_bytes(Writable(bytes), count) != 1) throw std::runtime_error("No random numbers for the credential store");
    return bytes;
}

// A key file of the wrong length counts as no key, so Load finds nothing and Save makes a new key.
// Secrets sealed under another key no longer decrypt.
std::optional<Bytes> ReadKey(const fs::path& folder) {
    auto key = Files::Read(folder / KeyFile);
    return key && key->size() == KeySize ? key : std::nullopt;
}

fs::path FileOf(const fs::path& folder, const std::string& name) {
    return folder / (Files::SafeName(name) + ".secret");
}

/// Encrypting writes the tag; decrypting checks it.
std::optional<Bytes> Cipher(bool encrypt, std::string_view key, std::string_view nonce, std::string_view name,
                            std::string_view input, Bytes& tag) {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> owner(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX* context = owner.get();
    Bytes output(input.size(), '\0');
    int length = 0;
    // The order is GCM's. The name goes in first with no output buffer, which makes it
    // authenticated but not encrypted. Decrypting needs the expected tag before the final step,
    // which checks it; encrypting can fetch the tag only after that step. The first failure ends
    // the chain, and unverified plaintext is not returned.
    const bool done = context &&
                      EVP_CipherInit_ex(context, EVP_aes_256_gcm(), nullptr, Raw(key), Raw(nonce), encrypt) == 1 &&
                      EVP_CipherUpdate(context, nullptr, &length, Raw(name), int(name.size())) == 1 &&
                      EVP_CipherUpdate(context, Writable(output), &length, Raw(input), int(input.size())) == 1 &&
                      (encrypt || EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) == 1) &&
                      EVP_CipherFinal_ex(context, Writable(output) + length, &length) == 1 &&
                      (!encrypt || EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, TagSize, tag.data()) == 1);
    return done ? std::optional(std::move(output)) : std::nullopt;
}

}  // namespace

void FileCredentialStore::Save(const std::string& key, const std::string& secret) {
    fs::create_directories(_folder);
    // Narrowed before the key or a secret is written into the folder.
    fs::permissions(_folder, fs::perms::owner_all);
    auto installKey = ReadKey(_folder);
    // The key is written before anything is sealed under it, and emplace keeps the same bytes for
    // use below.
    if (!installKey)
        Files::Replace(_folder / KeyFile, installKey.emplace(RandomBytes(KeySize)), Files::Durability::Synced);

    // A nonce must not repeat under one key in GCM, so saving the same secret again draws a new
    // one.
    const Bytes nonce = RandomBytes(NonceSize);
    Bytes tag(TagSize, '\0');
    const auto sealed = Cipher(true, *installKey, nonce, key, secret, tag);
    if (!sealed) throw std::runtime_error("Cannot encrypt the credential " + key);
    Files::Replace(FileOf(_folder, key), nonce + tag + *sealed, Files::Durability::Synced);
}

std::optional<std::string> FileCredentialStore::Load(const std::string& key) const {
    const auto installKey = ReadKey(_folder), file = Files::Read(FileOf(_folder, key));
    // Anything under 28 bytes cannot hold a nonce and a tag, and cutting the ciphertext out of it
    // would throw. A missing key, a missing file and a failed tag check all give the same empty
    // result.
    if (!installKey || !file || file->size() < NonceSize + TagSize) return std::nullopt;
    Bytes tag = file->substr(NonceSize, TagSize);
    return Cipher(false, *installKey, file->substr(0, NonceSize), key, file->substr(NonceSize + TagSize), tag);
}

// Removing a secret that does not exist is no error. The key stays, since the other secrets need
// it.
void FileCredentialStore::Delete(const std::string& key) { fs::remove(FileOf(_folder, key)); }

}  // namespace Kiro
