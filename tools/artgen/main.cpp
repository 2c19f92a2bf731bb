/*
 * Without --contact, the whole run is one generate call; with it, sources whose origin starts with
 * the given text are read into sheets and drawn together as one PNG. Both ways share --source and
 * --out. Any exception from either ends as one line on stderr and exit status 1.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "artgen/files/contact.h"
#include "artgen/files/project.h"

int main(int argc, char** argv) {
    using namespace artgen;
    // The defaults hold for options that are not given, so source and cache need values before
    // parsing.
    std::string source = ".", out, only, contact, match, cache = Cache::usualFolder();
    CLI::App app("Draws the game's pictures and animations and synthesises its sounds (see docs/art.md).");
    app.add_option("--source", source, "The project's folder")->check(CLI::ExistingDirectory);
    app.add_option("--out", out, "The folder for assets/ and content/; with --contact, the PNG to write")
        ->required();
    app.add_option("--only", only, "\"common\", or a title's folder");
    app.add_option("--cache", cache, "Where finished sheets are kept; empty for nowhere");
    app.add_option("--contact", contact, "Make a contact sheet of the sheets whose path starts with this");
    app.add_option("--match", match, "With --contact: only names matching this expression, at full size");
    CLI11_PARSE(app, argc, argv);

    try {
        if (contact.empty()) {
            generate(source, out, only, Cache(cache));
            return 0;
        }
        std::vector<Sheet> sheets;
        for (const Source& found : findSources(source))
            if (found.origin.starts_with(contact)) sheets.push_back(found.read());
        // Fails here so that a mistyped prefix does not write a picture of nothing.
        if (sheets.empty()) throw Error("no sheet's path starts with " + contact);
        writeFile(out, encodePng(contactSheet(sheets, match)));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << '\n';
        return 1;
    }
}
