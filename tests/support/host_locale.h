#pragma once

#include <string>

namespace Testing {

/// The whole process in one of the locales that the build makes (de_DE.UTF-8, tr_TR.UTF-8), as a host app may set it,
/// until this goes; then the C locale again. Throws when the locale cannot be set.
class InLocale {
public:
    explicit InLocale(const std::string& name);
    InLocale(const InLocale&) = delete;
    ~InLocale();
};

}  // namespace Testing
