// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownText.h"

#include "Message.h"

#include "SettingsText.h"

#include <cerrno>

namespace kvarnis::storage {

namespace {

// Two digits are written even for small values, so byte 0x0A becomes \x0A.
void appendEscape(std::string& out, unsigned char byte) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0x0F]);
}

// Expects one whole, non-empty sequence. shownText tests for an invalid byte first, so a stray
// byte never gets here.
bool isControl(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1) {
        return lead < 0x20 || lead == 0x7F;
    }
    // U+0080 to U+009F, the second set of control characters.
    return sequence.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0;
}

} // namespace

std::string shownText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8SequenceLength(bytes, i);
        // An invalid byte is taken alone, so that decoding starts afresh at the very next byte and
        // valid text after it is kept. The piece is never empty, which keeps the loop moving.
        const std::string_view sequence = bytes.substr(i, length == 0 ? 1 : length);
        if (length == 0 || isControl(sequence)) {
            // A two-byte control character gets an escape for each byte: U+0085 is shown as
            // \xC2\x85.
            for (const char byte : sequence) {
                appendEscape(out, static_cast<unsigned char>(byte));
            }
        } else {
            out += sequence;
        }
        i += sequence.size();
    }
    return out;
}

std::string shownPath(const std::filesystem::path& file) {
    return shownText(file.native());
}

// The limit counts the bytes of the source text, before escaping, so the quoted result can be
// longer.
std::string quotedText(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return "«" + shownText(text) + "»";
    }
    // text[cut] exists because the text is longer than the limit. With a limit of 3 and two
    // Cyrillic letters (4 bytes), byte 3 is a continuation byte, so the cut moves back to 2 and
    // one letter is shown.
    std::size_t cut = limit;
    // Do not split a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return "«" + shownText(text.substr(0, cut)) + "…»";
}

// `error` is an errno value. `writing` changes the wording only for missing rights and for a
// missing path.
std::string systemReason(int error, bool writing) {
    switch (error) {
    case EACCES:
    case EPERM:
        return writing ? message(QT_TRANSLATE_NOOP("storage", "нет прав на запись"))
                       : message(QT_TRANSLATE_NOOP("storage", "нет прав на чтение"));
    case ENOENT:
        // Creating a file does not need the file to exist, so on writing this error points at the
        // folder.
        return writing
                   ? message(QT_TRANSLATE_NOOP("storage", "нет папки, в которой он должен лежать"))
                   : message(QT_TRANSLATE_NOOP("storage", "такого файла нет"));
    case ENOTDIR:
        return message(QT_TRANSLATE_NOOP("storage", "в пути к нему стоит файл вместо папки"));
    case EISDIR:
    case ENOTEMPTY: // a rename onto a folder
    // POSIX lets a rename onto a non-empty folder report either this or ENOTEMPTY.
    case EEXIST:
        return message(QT_TRANSLATE_NOOP("storage", "на его месте папка"));
    case ENOSPC:
    case EDQUOT:
        return message(QT_TRANSLATE_NOOP("storage", "на диске нет места"));
    case EFBIG:
        return message(QT_TRANSLATE_NOOP("storage", "файл превысил допустимый размер"));
    case EROFS:
        return message(QT_TRANSLATE_NOOP("storage", "диск доступен только для чтения"));
    case EIO:
        return message(QT_TRANSLATE_NOOP("storage", "ошибка ввода-вывода"));
    case ENAMETOOLONG:
        return message(QT_TRANSLATE_NOOP("storage", "слишком длинное имя"));
    case EMFILE:
    case ENFILE:
        return message(QT_TRANSLATE_NOOP("storage", "открыто слишком много файлов"));
    // Any other error keeps its number in the message, so that it can still be looked up.
    default:
        return message(QT_TRANSLATE_NOOP("storage", "системная ошибка %1"),
                       {std::to_string(error)});
    }
}

} // namespace kvarnis::storage
