#include "storage/FontFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any Font.dat reads; writing the settings read into the same text and
// reading again gives them back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kvarnis::storage;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const FontSettings read = parseFontText(text);
    const std::string written = updatedFontText(text, read);
    if (written.rfind("\xEF\xBB\xBF", 0) == 0) {
        __builtin_trap(); // no byte-order mark
    }
    if (!(parseFontText(written) == read)) {
        __builtin_trap();
    }
    return 0;
}
