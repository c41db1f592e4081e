// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/MatchState.h"
#include "scan/Cell.h"
#include "storage/ConfFile.h"
#include "storage/ExtraFile.h"
#include "storage/StoredColour.h"
#include "ui/common/MarkColours.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <string>

// The settings of the program, held once: the program folder, what conf.dat and
// Font.dat hold (decoded here, once, when they are read), the switches and the
// record of extra.ini. The windows show these values and change them here;
// nothing else reads or writes the settings files.
class AppSettings : public QObject {
    Q_OBJECT

  public:
    // The built-in values, as the program has them before any file is read.
    explicit AppSettings(QObject* parent = nullptr);

    // --- The program folder and its files ---
    void locateProgramFolder();
    [[nodiscard]] const std::filesystem::path& programFolder() const { return programFolder_; }
    // Whether the program folder is known, so that its files may be written.
    [[nodiscard]] bool located() const { return located_; }
    [[nodiscard]] std::filesystem::path confFile() const;
    [[nodiscard]] std::filesystem::path fontFile() const;
    [[nodiscard]] std::filesystem::path saveFolder() const;
    [[nodiscard]] std::filesystem::path extraFile() const;
    // Where a match in progress is kept when the program closes.
    [[nodiscard]] std::filesystem::path matchFile() const;
    // Creates the save folder when it is missing; throws when it cannot.
    void ensureSaveFolder() const;
    // Removes what writes cut short by a kill left in the program folder and
    // the save folder. Only once no other copy can be writing there.
    void removeWriteLeftovers() const;

    // --- conf.dat, read at start ---
    // Reads and decodes every line: the size box's text, the board size and
    // the placement the start applies, the AI level. A missing file keeps the
    // built-in values; one that cannot be read throws and keeps them too.
    void loadConfFile();
    // The board size the start applies, with the fault of a line that gives none.
    [[nodiscard]] const kvarnis::storage::BoardSizeSetting& startSize() const { return startSize_; }
    // The stored placement of the main window, with the fault of a bad line.
    [[nodiscard]] const kvarnis::storage::WindowPlacement& startPlacement() const {
        return startPlacement_;
    }
    // Throws, naming the line, when the stored AI level was no whole number
    // (the level is then the built-in one).
    void reportAiLevelFault() const;

    // --- Values the windows show and change ---
    // The size box's text, applied or not: what the next start uses.
    [[nodiscard]] const QString& sizeText() const { return sizeText_; }
    void setSizeText(const QString& text);
    // The AI level: 0 to 2 the classic ones, kept in conf.dat;
    // the searching ones after them kept in extra.ini over them (numbers as
    // kvarnis::Level counts them).
    [[nodiscard]] int aiLevel() const;
    void setAiLevel(int level);
    // The board font. Until Font.dat is read it is the window font.
    [[nodiscard]] const QString& fontName() const { return fontName_; }
    [[nodiscard]] int fontPoints() const { return fontPoints_; }
    void setFont(const QString& name, int points);
    // The font as the two font boxes hold it: the size must be a whole number
    // of points (it throws, and nothing changes, otherwise); an empty name
    // keeps the name the font has.
    void setFontFromTexts(const QString& name, const QString& sizeText);
    // Zoom: the board font a number of points larger (or smaller), up to the
    // largest size a font may have and down to kSmallestZoomPoints (a size set
    // below it stays, zoom only goes up from there).
    void zoomFont(int steps);
    static constexpr int kSmallestZoomPoints = 6;
    // Zoom undone: the size Font.dat gave, or the font size box set, last.
    void resetZoom();
    [[nodiscard]] kvarnis::StoredColour colour(MarkKind kind) const;
    [[nodiscard]] const StoredMarkColours& colours() const { return colours_; }
    void setColours(const StoredMarkColours& colours);

    // --- Font.dat, read at the main window's first showing ---
    // Its font texts go out as fontFileRead, its colours are taken, then its
    // font. A file that cannot be used leaves the defaults and throws; so does
    // a size that is no whole number in range, leaving the font as it was.
    void loadFontFile();

    // conf.dat (a failure is ignored) and Font.dat (a failure throws), with the
    // window's frame. The board's own side stands in for a size text that
    // could not be applied.
    void save(const kvarnis::storage::WindowFrame& frame, kvarnis::BoardSize boardSize);

    // --- Switches beyond the classic game, all off unless the user turns them on ---
    using Switch = kvarnis::storage::Switch;
    [[nodiscard]] bool isOn(Switch which) const;
    void setOn(Switch which, bool on);

    // --- The player's record across restarts ---
    [[nodiscard]] const kvarnis::storage::Record& record() const { return extra_.record; }
    // A finished match that counts, by its identity: counted unless it is the
    // match the record counted last, and written at once with that identity,
    // so that no restart, kill, undo or redo counts it twice.
    void recordMatch(kvarnis::storage::MatchId match, const kvarnis::Scores& scores);
    // "Начать заново": the record forgotten (the match counted last stays counted).
    void clearRecord();

    // --- The language chosen in "Настройки → Язык", taken at the next start ---
    [[nodiscard]] kvarnis::storage::LanguageChoice language() const { return extra_.language; }
    void setLanguage(kvarnis::storage::LanguageChoice language);

    // --- The board's look, "Настройки → Тема" ---
    [[nodiscard]] kvarnis::storage::Theme theme() const { return extra_.theme; }
    void setTheme(kvarnis::storage::Theme theme);

    // extra.ini: the switches and the record. Changes are written at once
    // (a failure is shown), once the program folder is known. A refused file
    // is set aside and the defaults apply; the message says where it went.
    // One that could not be moved is left alone for the rest of the run.
    void loadExtraFile();
    void saveExtraFile() const;

  signals:
    void sizeTextChanged(const QString& text);
    void aiLevelChanged(int level);
    void fontChanged();
    void coloursChanged();
    // Font.dat was read: its font name and size as it holds them, before they
    // are applied (the font boxes show them even when they cannot be).
    void fontFileRead(const QString& name, const QString& size);
    void switchChanged(Switch which, bool on);
    void recordChanged();
    void languageChanged(kvarnis::storage::LanguageChoice language);
    void themeChanged(kvarnis::storage::Theme theme);

  private:
    void showFont(const QString& name, int points);
    void decodeConfLines(const kvarnis::storage::SettingsList& lines);

    std::filesystem::path programFolder_;
    bool located_ = false; // the program folder is known: files may be written
    kvarnis::storage::BoardSizeSetting startSize_;
    kvarnis::storage::WindowPlacement startPlacement_;
    std::string aiLevelFault_;
    QString sizeText_;
    int aiLevel_ = 0;
    QString fontName_;
    int fontPoints_ = 0;
    int chosenPoints_ = 0; // the size before any zoom
    StoredMarkColours colours_;
    kvarnis::storage::ExtraSettings extra_;
    bool extraFileHeld_ = false; // a refused extra.ini stayed in its place
};
