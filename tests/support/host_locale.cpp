#include "support/host_locale.h"

#include <clocale>
#include <cstdlib>
#include <stdexcept>

#include "engine/io/files.h"

namespace Testing {

InLocale::InLocale(const std::string& name) {
    // Searched for this call only: glibc's newlocale keeps its own copy of LOCPATH for good, which looks like a leak.
    const auto folder = Kiro::Folders::BesideProgram({}).applicationData / "../locales";
    setenv("LOCPATH", folder.c_str(), 1);
    const bool set = std::setlocale(LC_ALL, name.c_str()) != nullptr;
    unsetenv("LOCPATH");
    if (!set) throw std::runtime_error("Cannot set the locale " + name + " from " + folder.string());
}

InLocale::~InLocale() { std::setlocale(LC_ALL, "C"); }

}  // namespace Testing
