/*
 * Creates a new folder in the system's temporary directory, writes files into it by name, and
 * deletes it on destruction.
 */
#include "engine/temporary_folder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "engine/files.h"

namespace engine {

TemporaryFolder::TemporaryFolder() : m_path(std::filesystem::temp_directory_path() / "velmora-XXXXXX") {
    // mkdtemp() fills in the X's in place, so the slash has to wait.
    if (!mkdtemp(m_path.data())) throw std::system_error(errno, std::generic_category(), m_path);
    m_path += '/';
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TemporaryFolder::write(const std::string& name, std::string_view content) const {
    if (!writeFileAtomically(m_path + name, content))
        throw std::runtime_error("can't write " + m_path + name);
    return m_path + name;
}

}  // namespace engine
