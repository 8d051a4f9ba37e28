/*
 * Drops base directory settings from the process environment when their first character is not a
 * slash.
 */
#include "basedirs.h"

#include <cstdlib>
#include <initializer_list>

namespace zarnith {

void ignoreRelativeBaseDirectories() {
    for (const char* name :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const char* value = std::getenv(name);
        // An empty value is unset too.
        if (value != nullptr && value[0] != '/')
            ::unsetenv(name);
    }
}

} // namespace zarnith
