/*
 * Turns the entries of a sheet into the bytes of its files. makeFiles runs makeEntry for each
 * entry in parallel, and makeEntry picks a maker by the extension of the path. Besides its files,
 * an entry may leave pay columns and shared frames in slots of its own. Once all entries are done,
 * makeFiles joins the slots, packs the shared frames into common textures and, for a machine,
 * writes the layout.
 */
#include "artgen/files/makers.h"

#include "artgen/files/storage.h"
#include "artgen/files/workers.h"
#include "artgen/kinds/picture.h"
#include "artgen/sheet/json.h"

namespace artgen {
namespace {

Files makeEntry(const Sheet& sheet, const Entry& entry, PayColumns& columns, SharedFrames& shared) {
    const std::filesystem::path path = entry.path;
    const std::string type = path.extension();
    if (type == ".ccbi" || type == ".gaf") return makeAnimation(sheet, entry, shared);
    if (!entry.json.empty()) throw Error("only an animation file can be written out in full");
    if (type == ".plist") return makeSpriteSheet(sheet, entry, columns);
    if (type == ".mp3") return {{entry.path, makeSound(sheet, entry)}};
    if (type == ".ttf") return {{entry.path, readFile(fontFile(entry.recipe[0].word("font")))}};
    if (type != ".png" && type != ".jpg")
        throw Error("a name must end with .png, .jpg, .plist, .ccbi, .gaf, .mp3, .ttf or /");
    Picture picture(sheet, entry.recipe);
    const Image image = picture.frame(entry.phase);
    // Kept for every picture under its name without folder or extension; layoutFile later takes
    // those whose names begin with paytablepage_.
    columns[path.stem()] = picture.columns();
    if (type == ".png" && entry.onSheet) {
        // Without a slash, rfind gives npos and adding 1 wraps to 0, so the folder is empty. The
        // frame's name drops a leading slash: /a/b.png goes on /a/pictures.plist as a/b.png.
        const std::string folder = entry.path.substr(0, entry.path.rfind('/') + 1);
        shared[folder + kFolderSheet][entry.path.substr(entry.path.starts_with('/'))] = image;
    }
    return {{entry.path, type == ".png" ? encodePng(image) : encodeJpeg(image)}};
}

std::string jsonRect(Rect r) { return jsonNumbers({r.x, r.y, r.w, r.h}); }

// What the game reads its geometry from.
std::string layoutFile(const Machine& machine, const PayColumns& columns) {
    JsonMembers boxes;
    for (const auto& [name, box] : machine.boxes) boxes[name] = jsonRect(box);
    std::vector<std::string> pages;
    // The map is sorted, so the pages are listed in the text order of their names.
    for (const auto& [name, rects] : columns) {
        if (!name.starts_with("paytablepage_")) continue;
        std::vector<std::string> page;
        for (const Rect rect : rects) page.push_back(jsonRect(rect));
        pages.push_back(jsonList(page));
    }
    JsonMembers layout{{"reels", jsonNumber(machine.reels)},
                       {"rows", jsonNumber(machine.rows)},
                       {"cell", jsonNumbers({machine.cell.w, machine.cell.h})},
                       {"gap", jsonNumbers({machine.gap.w, machine.gap.h})},
                       {"boxes", jsonObject(boxes)},
                       {"payColumns", jsonList(pages)}};
    // The two lists have one item for each reel and are left out when the machine gives no rows of
    // its own to the reels.
    if (!machine.reelRows.empty()) {
        std::vector<std::string> rows, lifts;
        for (int reel = 0; reel < machine.reels; ++reel) {
            rows.push_back(jsonNumber(machine.rowsOf(reel)));
            lifts.push_back(jsonNumber(machine.liftOf(reel)));
        }
        layout["reelRows"] = jsonList(rows);
        layout["reelLift"] = jsonList(lifts);
    }
    return jsonObject(layout);
}

}  // namespace

Files makeFiles(const Sheet& sheet) {
    // One slot for each entry, so the threads write to separate elements and need no lock.
    std::vector<Files> made(sheet.entries.size());
    std::vector<PayColumns> columns(sheet.entries.size());
    std::vector<SharedFrames> shared(sheet.entries.size());
    inParallel(made.size(), [&](size_t i) {
        const Entry& entry = sheet.entries[i];
        made[i] = within(sheet.origin + ": " + inQuotes(entry.path),
                         [&] { return makeEntry(sheet, entry, columns[i], shared[i]); });
    });
    Files files;
    PayColumns allColumns;
    SharedFrames allShared;
    // Joined in the order of the entries, not the order in which threads finish. merge keeps what
    // is already there, so the earlier entry wins a shared name.
    for (size_t i = 0; i < made.size(); ++i) {
        files.merge(made[i]);
        allColumns.merge(columns[i]);
        for (auto& [plist, frames] : shared[i]) allShared[plist].merge(frames);
    }
    // Symbols' frames are named after their content, so frames of one name are one picture; a folder's
    // pictures are named by their paths.
    for (const auto& [plist, named] : allShared) {
        const std::filesystem::path texture = std::filesystem::path(plist).replace_extension(".png");
        // merge would silently keep an entry's own file and drop the packed one, so a clash over
        // either name stops the build here.
        for (const std::string& path : {plist.string(), texture.string()}) {
            if (files.contains(path))
                throw Error(inQuotes(path) +
                            " is made twice: once for the sheet that pictures beside it share");
        }
        files.merge(packFrames(Frames(named.begin(), named.end()), plist, texture, true));
    }
    if (sheet.machine) files["layout.json"] = layoutFile(*sheet.machine, allColumns);
    return files;
}

}  // namespace artgen
