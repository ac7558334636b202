#pragma once
// One environment variable set for as long as a test needs it, then put back as it was. Windows
// keeps the environment in UTF-16 and the engine reads it wide there (channel::environment_text),
// so there the value is set wide, from its UTF-8.

#include <optional>
#include <string>

namespace support {

class EnvironmentSetting {
public:
    // Sets the variable `name` (ASCII) to the UTF-8 `value`, or unsets it for nullptr (on Windows,
    // which has no variable set to nothing, for "" too).
    EnvironmentSetting(const char* name, const char* value);
    // Puts back the value the variable had before, or unsets it if it had none.
    ~EnvironmentSetting();
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
    std::string name_;
    std::optional<std::string> earlier_;
};

}  // namespace support
