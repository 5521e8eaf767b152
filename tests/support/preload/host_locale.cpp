// Loaded ahead of a program (LD_PRELOAD), this plays a host app that sets its user's locale before it starts the
// builder, as an app does. HOST_LOCALE names the locale, and HOST_LOCALE_FOLDER may say where its files are; that
// folder is searched for this one call only, since glibc's newlocale keeps a copy of LOCPATH for good, and the
// libraries that call it at their start would then seem to leak. A locale that cannot be set ends the program, so that
// a test never passes in the C locale by mistake.

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

[[gnu::constructor]] void SetHostLocale() {
    const char* name = std::getenv("HOST_LOCALE");
    if (!name) return;
    const char* folder = std::getenv("HOST_LOCALE_FOLDER");
    if (folder) setenv("LOCPATH", folder, 1);
    const bool set = std::setlocale(LC_ALL, name) != nullptr;
    if (folder) unsetenv("LOCPATH");
    if (set) return;
    std::fprintf(stderr, "host-locale: cannot set the locale %s\n", name);
    std::_Exit(3);
}

}  // namespace
