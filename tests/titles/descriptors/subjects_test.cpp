// Every symbol that pays on a line has its row in the art's table of what the pay symbols stand for
// (tests/artgen/subjects.tsv), so that no title's pays name a symbol whose picture nobody has checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "titles/registry.h"

namespace {

// The pictures that the table has for each title's sheet, by the folder of the sheet.
std::map<std::string, std::vector<std::string>> tablePictures() {
    std::ifstream file(std::string(PROJECT_FOLDER) + "/tests/artgen/subjects.tsv");
    std::map<std::string, std::vector<std::string>> pictures;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.starts_with('#')) continue;
        std::istringstream cells(line);
        std::string title, picture;
        std::getline(cells, title, '\t');
        std::getline(cells, picture, '\t');
        pictures[title].push_back(picture);
    }
    return pictures;
}

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(PaySymbols, EachHasARowInTheSubjectTable) {
    const auto table = tablePictures();
    ASSERT_FALSE(table.empty());
    std::string missing;
    int checked = 0;
    for (const slot::Title* title : titles::all()) {
        const slot::PayTable* pays = title->machine.pays;
        if (!pays) continue;
        const auto rows = table.find(title->folder);
        for (const slot::SymbolArt& art : title->machine.symbols) {
            bool paying = false;
            for (int count = 2; count <= 5; ++count) paying = paying || pays->pay(art.id, count) > 0;
            if (!paying) continue;
            ++checked;
            // The table names a picture as the pay cards do: by its file's name, or by the end of it.
            const std::string name = lowered(std::filesystem::path(art.name).filename());
            const bool covered = rows != table.end() && std::ranges::any_of(rows->second, [&](const auto& p) {
                                     return name == lowered(p) || name.ends_with('_' + lowered(p));
                                 });
            if (!covered) missing += title->folder + '\t' + art.name + '\n';
        }
    }
    EXPECT_GT(checked, 300);
    EXPECT_EQ(missing, "") << "pay symbols with no row";
}

// A pay card drawn without room for pays (`bare=` in a title's art) shows a symbol that pays nothing, when it
// shows one of the reels' symbols.
TEST(PaySymbols, ThoseOnCardsWithoutPaysPayNothing) {
    const std::regex bare{"bare=([A-Za-z0-9_,]+)"};
    int checked = 0;
    for (const slot::Title* title : titles::all()) {
        std::ifstream file(std::string(PROJECT_FOLDER) + "/src/titles/" + title->folder + "/art.json");
        const std::string art{std::istreambuf_iterator<char>(file), {}};
        for (auto match = std::sregex_iterator(art.begin(), art.end(), bare); match != std::sregex_iterator();
             ++match) {
            std::istringstream names((*match)[1].str());
            for (std::string name; std::getline(names, name, ',');) {
                const auto& symbols = title->machine.symbols;
                const auto art = std::ranges::find_if(symbols, [&](const slot::SymbolArt& symbol) {
                    const std::string file = lowered(std::filesystem::path(symbol.name).filename());
                    return file == lowered(name) || file.ends_with('_' + lowered(name));
                });
                if (art == symbols.end()) continue;  // a picture of the pages alone
                for (int count = 2; count <= 5; ++count)
                    EXPECT_EQ(title->machine.pays->pay(art->id, count), 0) << title->folder << ": " << name;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
