/*
 * Reads and writes whole files, packs zip archives and keeps finished sheets in a cache folder.
 * Both plain files and archives are written to a draft that is renamed over the target once
 * complete. A cache bundle is a row of records, each a size, a name and the bytes, closed by an
 * end line; store and find must agree on this layout. find renews a bundle's modification time,
 * which prune takes as the time of last use.
 */
#include "artgen/files/storage.h"

#include <minizip/zip.h>
#include <openssl/sha.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace artgen {
namespace fs = std::filesystem;
namespace {

// One GiB, both for the whole folder in prune and for a single size that find accepts.
constexpr std::uintmax_t kCacheBytes = std::uintmax_t{1} << 30;
// Starts with a letter, so reading another size fails here and ends the loop in find.
constexpr auto kCacheEnd = "end\n";

// The draft lies beside its target, because a rename replaces a file in one step only within a
// file system. The thread's id keeps two writers of the same path apart. Taking the absolute path
// gives a bare file name a parent folder too.
fs::path draftOf(const fs::path& path) {
    fs::create_directories(fs::absolute(path).parent_path());
    return path.string() + '.' + std::to_string(gettid()) + ".draft";
}

bool addToZip(zipFile zip, const std::string& name, const std::string& bytes) {
    // A fixed date keeps the clock out of the archive's bytes.
    const zip_fileinfo info{.tmz_date = {.tm_mday = 1, .tm_year = 1980}};
    // These formats are compressed already, so they are stored as they are, like folders and empty
    // files.
    const bool packedAlready =
        name.ends_with(".png") || name.ends_with(".mp3") || name.ends_with(".jpg") || bytes.empty();
    return zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                               packedAlready ? 0 : Z_DEFLATED,
                               packedAlready ? 0 : Z_DEFAULT_COMPRESSION) == ZIP_OK &&
           zipWriteInFileInZip(zip, bytes.data(), bytes.size()) == ZIP_OK && zipCloseFileInZip(zip) == ZIP_OK;
}

}  // namespace

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("cannot read " + path.string());
    return (std::ostringstream() << in.rdbuf()).str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    const fs::path draft = draftOf(path);
    // The flush brings out a failed write before the rename, so the old file survives it.
    if (!(std::ofstream(draft, std::ios::binary) << bytes << std::flush))
        throw Error("cannot write " + path.string());
    fs::rename(draft, path);
}

std::string digest(const std::string& bytes) {
    unsigned char hash[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), hash);
    std::string text;
    // The high half of a byte comes first: 58 gives "3a".
    for (const unsigned char byte : hash)
        text += {"0123456789abcdef"[byte >> 4], "0123456789abcdef"[byte & 15]};
    return text;
}

void writeZip(const fs::path& path, const Files& files) {
    const fs::path draft = draftOf(path);
    zipFile zip = zipOpen(draft.c_str(), APPEND_STATUS_CREATE);
    bool written = zip != nullptr;
    std::set<std::string> folders;
    for (const auto& [name, bytes] : files) {
        // For a/b/c.png this adds a/ and then a/b/, unless an earlier file brought them in.
        for (size_t slash = name.find('/'); slash != name.npos; slash = name.find('/', slash + 1))
            if (folders.insert(name.substr(0, slash + 1)).second)
                written = written && addToZip(zip, name.substr(0, slash + 1), "");
        written = written && addToZip(zip, name, bytes);
    }
    // zipClose stands first so that the archive is closed even after a failed write.
    if (zipClose(zip, nullptr) != ZIP_OK || !written) throw Error("cannot write " + path.string());
    fs::rename(draft, path);
}

// An empty variable counts as unset. With no home either, the empty path switches the cache off.
fs::path Cache::usualFolder() {
    if (const char* folder = std::getenv("XDG_CACHE_HOME"); folder && *folder)
        return fs::path(folder) / "velmora-artgen";
    const char* home = std::getenv("HOME");
    return home ? fs::path(home) / ".cache/velmora-artgen" : fs::path();
}

std::optional<Files> Cache::find(const std::string& key) const {
    if (m_folder.empty()) return {};
    std::ifstream in(m_folder / key, std::ios::binary);
    Files files;
    for (size_t size; in >> size;) {
        std::string name;
        // The size is checked before memory is taken for it, as a damaged bundle could hold any
        // number.
        if (size > kCacheBytes || !std::getline(in.ignore(), name)) return {};
        files[name].resize(size);
        if (!in.read(files[name].data(), static_cast<std::streamsize>(size))) return {};
    }
    // The failed read of a size has set the stream's error state, which would block reading the
    // end line. A missing or cut-off bundle fails the next test.
    in.clear();
    if (std::string last; !std::getline(in, last) || last + '\n' != kCacheEnd) return {};
    std::error_code ignored;
    fs::last_write_time(m_folder / key, fs::file_time_type::clock::now(), ignored);
    return files;
}

void Cache::store(const std::string& key, const Files& files) const {
    if (m_folder.empty()) return;
    std::string bundle;
    // A file a.txt holding hello becomes "5 a.txt", a line break and hello. The size tells where
    // the bytes stop, so they may hold anything, but a name may not contain a line break.
    for (const auto& [name, bytes] : files)
        bundle += std::to_string(bytes.size()) + ' ' + name + '\n' + bytes;
    try {
        writeFile(m_folder / key, bundle + kCacheEnd);
    } catch (const std::runtime_error&) {
        // The build goes on without a cache.
    }
}

void Cache::prune() const {
    // Other builds change the folder meanwhile, so no failure here matters.
    std::error_code ignored;
    std::multimap<fs::file_time_type, fs::path, std::greater<>> newestFirst;
    for (const auto& entry : fs::directory_iterator(m_folder, ignored))
        newestFirst.emplace(entry.last_write_time(ignored), entry.path());
    std::uintmax_t total = 0;
    for (const auto& [time, path] : newestFirst) {
        std::error_code gone;
        const std::uintmax_t size = fs::file_size(path, gone);
        // Removed files stay in the total, so once it passes the limit all older ones go too. With
        // 600, 500 and 10 MiB from newest to oldest, only the first stays.
        if (!gone && (total += size) > kCacheBytes) fs::remove(path, ignored);
    }
}

}  // namespace artgen
