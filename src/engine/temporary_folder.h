// A fresh folder that is removed, with all it holds, when this object goes. Failures throw.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // With a trailing slash.
    const std::string& path() const { return m_path; }
    // Returns the file's full path.
    std::string write(const std::string& name, std::string_view content) const;

private:
    std::string m_path;
};

}  // namespace engine
