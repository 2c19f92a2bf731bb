/*
 * Finds the sheets of a project and rebuilds those whose files are out of date in a build folder.
 * findSources pairs each sheet's text with its package and theme, and keyOf condenses these into a
 * key. generate compares the keys with the records of the last run, has filesOf make or fetch the
 * files of each changed source, and lets install write them. Under one lock it then removes files
 * that no record names any more and saves the new records for the next run.
 */
#include "artgen/files/project.h"

#include <sys/file.h>

#include <iostream>
#include <set>

#include "artgen/files/makers.h"
#include "artgen/files/workers.h"
#include "artgen/sheet/json.h"
#include "core/package_table.h"

namespace artgen {
namespace fs = std::filesystem;
namespace {

const std::string kThemes = "art/machines.json";
constexpr auto kCommon = "common";
// The one package that also ships inside the app.
constexpr auto kDefaultPackage = "rizuvivudere";

std::string keyOf(const Source& source) {
    // The running program is part of the key, so a rebuilt tool makes everything anew. It is read
    // and digested once per run. The origin is not in the key, so a sheet moved with the same
    // text, package and theme still finds its files in the cache.
    static const std::string program = digest(readFile("/proc/self/exe"));
    return digest(program + '\n' + source.package + '\n' + source.theme + '\n' + source.text);
}

std::set<fs::path> sheetsUnder(const fs::path& root, const fs::path& folder, const std::string& ending) {
    // The set sorts the paths, so the order of the sources does not hang on how the file system
    // lists a folder.
    std::set<fs::path> paths;
    if (!fs::exists(root / folder)) return paths;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder))
        if (entry.path().string().ends_with(ending)) paths.insert(entry.path().lexically_relative(root));
    return paths;
}

std::string hostPathOf(const std::string& package) {
    for (const core::PackageRow& row : core::packageTable())
        if (row.name == package)
            return "content/mobile/download/v_" + std::to_string(row.version) + '/' + package + ".zip";
    throw Error("there is no package " + inQuotes(package) + "; name the title's with \"package\"");
}

// What one source last put into the build folder.
struct Record {
    // The keyOf value of the source at its last successful install. A source never built has a
    // default Record, whose key does not match.
    std::string key;
    std::string package, sizes;  // its line of the manifest
    std::vector<std::string> paths;
};

using Records = std::map<std::string, Record>;

Records readRecords(const fs::path& path) {
    Records records;
    if (!fs::exists(path)) return records;
    const auto document = parseJson(readFile(path));
    for (const auto& [origin, value] : membersOf(document))
        records[origin.GetString()] = {textOf(value["key"]), textOf(value["package"]), textOf(value["sizes"]),
                                       linesOf(value["paths"])};
    return records;
}

void writeRecords(const fs::path& out, const fs::path& path, const Records& records) {
    JsonMembers all, manifest;
    for (const auto& [origin, record] : records) {
        std::vector<std::string> paths;
        for (const std::string& made : record.paths) paths.push_back(jsonText(made));
        // sizes is itself JSON. Here it is stored as quoted text so that readRecords gets it back
        // as a string, while the manifest takes it unquoted as an object.
        all[origin] = jsonObject({{"key", jsonText(record.key)},
                                  {"package", jsonText(record.package)},
                                  {"sizes", jsonText(record.sizes)},
                                  {"paths", jsonList(paths)}});
        if (!record.package.empty()) manifest[record.package] = record.sizes;
    }
    writeFile(out / "assets/packages.json", jsonObject(manifest) + '\n');
    writeFile(path, jsonObject(all));
}

Record install(const Source& source, const Files& files, const fs::path& out) {
    Record record{keyOf(source)};
    Files packed;
    std::uintmax_t unpacked = 0;
    for (const auto& [path, bytes] : files) {
        // Files go loose into assets/ when the source has no package or their path begins with a
        // slash: /a/b.png becomes assets/a/b.png. The rest go into the package's zip, in a folder
        // named after the package.
        if (source.package.empty() || path.starts_with('/')) {
            record.paths.push_back("assets/" + path.substr(path.starts_with('/')));
            writeFile(out / record.paths.back(), bytes);
        } else {
            packed[source.package + '/' + path] = bytes;
            unpacked += bytes.size();
        }
    }
    // With nothing to pack, the record's package stays empty, and writeRecords then leaves it out
    // of the manifest.
    if (packed.empty()) return record;
    const fs::path zip = out / record.paths.emplace_back(hostPathOf(source.package));
    writeZip(zip, packed);
    if (source.package == kDefaultPackage)
        writeFile(out / record.paths.emplace_back("assets/game/slot/" + source.package + ".zip"),
                  readFile(zip));
    record.package = source.package;
    record.sizes =
        jsonObject({{"zip", std::to_string(fs::file_size(zip))}, {"unpacked", std::to_string(unpacked)}});
    return record;
}

// Which sheet's file is kept would depend on the order of the builds.
void warnOfClashes(const Records& records) {
    std::map<std::string, std::string> makers;
    for (const auto& [origin, record] : records) {
        for (const std::string& path : record.paths) {
            // emplace keeps the first maker, so each later one is reported against it: three
            // makers of a path give two warnings. Names that begin with layer_ may repeat without
            // one.
            const auto [first, isNew] = makers.emplace(path, origin);
            if (!isNew && !fs::path(path).filename().string().starts_with("layer_"))
                std::cerr << "warning: " << first->second << " and " << origin << " both make " << path
                          << '\n';
        }
    }
}

}  // namespace

std::vector<Source> findSources(const fs::path& root) {
    Themes themes;
    if (fs::exists(root / kThemes))
        themes = within(kThemes, [&] { return readThemes(readFile(root / kThemes)); });
    std::vector<Source> sources;
    for (const fs::path& path : sheetsUnder(root, "art", ".json"))
        if (path != kThemes) sources.push_back({path, kCommon, "", "", readFile(root / path)});
    for (const fs::path& path : sheetsUnder(root, "src", "/art.json")) {
        const std::string text = readFile(root / path), folder = path.parent_path().filename();
        within(path, [&] {
            const auto [package, theme] = readPackageAndTheme(text, folder);
            // Called only for its exception, so an unknown package is reported with the sheet's
            // path before anything is built.
            hostPathOf(package);
            // The title's theme is added to the one from the themes file, as in A|B, and the sum
            // goes into the keys of both the title and its lobby pictures. The loop over themes
            // must therefore come after this one. A package absent from the themes file gets its
            // entry here, and so its lobby pictures too.
            themes[package] += '|' + theme;
            sources.push_back({path, folder, package, themes[package], text});
        });
    }
    for (const auto& [package, theme] : themes)
        sources.push_back({kThemes + '#' + package, kCommon, package, theme, lobbySheetText(package)});
    return sources;
}

Files filesOf(const Source& source, const Cache& cache) {
    const std::string key = keyOf(source);
    // On a hit the sheet is not even parsed. On a miss the files are stored only after makeFiles
    // succeeds, so a failure is never cached.
    if (auto files = cache.find(key)) return *files;
    const Files files = makeFiles(source.read());
    cache.store(key, files);
    return files;
}

int generate(const fs::path& root, const fs::path& out, const std::string& target, const Cache& cache) {
    // The targets of one build folder may run at the same time.
    fs::create_directories(out / "content");
    const std::unique_ptr<FILE, int (*)(FILE*)> lock(std::fopen((out / "art.lock").c_str(), "w"),
                                                     std::fclose);
    // Waits until any other run on this folder has finished; closing the file on return or on an
    // exception releases the lock. The records must be read after this point, or this run would
    // write back old ones over the other's.
    if (!lock || flock(fileno(lock.get()), LOCK_EX) != 0) throw Error("cannot lock " + out.string());

    const fs::path recordsPath = out / "art.json";
    const Records before = readRecords(recordsPath);
    Records records;
    std::vector<Source> changed;
    for (const Source& source : findSources(root)) {
        // Sources of every target get a record, even when only one target is built. Otherwise the
        // files of the other targets would look unwanted below and be removed.
        const Record& record = records[source.origin] =
            before.contains(source.origin) ? before.at(source.origin) : Record{};
        // A file deleted by hand makes its source count as changed although the key still matches.
        const bool whole =
            std::ranges::all_of(record.paths, [&](const auto& path) { return fs::exists(out / path); });
        if ((target.empty() || source.target == target) && (record.key != keyOf(source) || !whole))
            changed.push_back(source);
    }

    std::vector<std::string> faults(changed.size());
    inParallel(changed.size(), [&](size_t i) {
        try {
            // The records were all inserted above, so the threads only assign to different
            // elements and the map itself does not change. If making or installing fails, the old
            // record stays, with its old key, and the source is tried again next time.
            records.at(changed[i].origin) = install(changed[i], filesOf(changed[i], cache), out);
        } catch (const Error& error) {
            faults[i] = std::string(error.what()) + '\n';
        }
    });

    // Compared over all records, so a file that has moved from one sheet to another is kept.
    std::set<std::string> wanted;
    for (const auto& [origin, record] : records) wanted.insert(record.paths.begin(), record.paths.end());
    for (const auto& [origin, record] : before)
        for (const std::string& path : record.paths)
            if (!wanted.contains(path)) fs::remove(out / path);
    // Saved before the faults are thrown, so the sources that succeeded are not built again.
    writeRecords(out, recordsPath, records);
    if (!changed.empty()) {
        warnOfClashes(records);
        cache.prune();
    }
    std::string report;
    for (const std::string& fault : faults) report += fault;
    if (!report.empty()) throw Error(report.substr(0, report.size() - 1));
    return static_cast<int>(changed.size());
}

}  // namespace artgen
