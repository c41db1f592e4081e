// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scan/Cell.h"
#include "storage/ConfFile.h"
#include "storage/FontFile.h"
#include "storage/StoredColour.h"
#include "ui/common/MarkColours.h"

#include <QObject>
#include <QString>

#include <array>
#include <filesystem>

// The settings of the program, held once: the program folder, the lines of
// conf.dat as read at start, the board size the size box holds, the AI level,
// the board font and the four mark colours. The windows show them and change
// them here; they are written back to conf.dat and Font.dat on request.
class AppSettings : public QObject {
    Q_OBJECT

  public:
    explicit AppSettings(QObject* parent = nullptr);

    // --- The program folder and conf.dat, at start ---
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
    // conf.dat into the settings list; a missing file keeps the built-in lines.
    void loadConfFile();
    // Creates the save folder when it is missing; throws when it cannot.
    void ensureSaveFolder() const;
    // The lines of conf.dat as read (the built-in ones without a file).
    [[nodiscard]] const kvarnis::storage::SettingsList& confLines() const { return confLines_; }

    // --- Values the windows change ---
    // The size box's text, applied or not: what the next start uses.
    [[nodiscard]] const QString& sizeText() const { return sizeText_; }
    void setSizeText(const QString& text);
    [[nodiscard]] int aiLevel() const { return aiLevel_; }
    void setAiLevel(int level);
    // The board font. Until Font.dat is read it is the window font.
    [[nodiscard]] const QString& fontName() const { return fontName_; }
    [[nodiscard]] int fontPoints() const { return fontPoints_; }
    void setFont(const QString& name, int points);
    [[nodiscard]] kvarnis::StoredColour colour(MarkKind kind) const;
    void setColour(MarkKind kind, kvarnis::StoredColour colour);
    using Colours = std::array<kvarnis::StoredColour, kMarkKinds>;
    [[nodiscard]] const Colours& colours() const { return colours_; }
    void setColours(const Colours& colours);

    // Zoom: the board font a number of points larger (or smaller), within the
    // sizes a font may have.
    void zoomFont(int steps);

    // --- Switches beyond the classic game, all off unless the user turns them on ---
    enum class Switch { MarkComputerMove, ResumeMatch, Sound };
    [[nodiscard]] bool isOn(Switch which) const;
    void setOn(Switch which, bool on);

    // --- The player's record across restarts ---
    struct Record {
        int won = 0;
        int lost = 0;
        int drawn = 0;
        int best = 0; // the most rows the player crossed out in one match
        friend bool operator==(const Record&, const Record&) = default;
    };
    [[nodiscard]] const Record& record() const { return record_; }
    void setRecord(const Record& record) { record_ = record; }
    // A finished match: the player's rows against the computer's.
    void recordMatch(int player, int computer);

    // extra.ini: the switches and the record. Changes are written at once
    // (a failure is shown), once the program folder is known.
    void loadExtraFile();
    void saveExtraFile() const;

    // --- Font.dat and saving ---
    [[nodiscard]] kvarnis::storage::FontSettings readFontFile() const;
    // conf.dat (a failure is ignored) and Font.dat (a failure throws). The
    // board's own size stands in for a size text that could not be applied.
    void save(const kvarnis::storage::WindowFrame& frame, kvarnis::BoardSize boardSize);

  signals:
    void switchChanged(Switch which, bool on);
    void recordChanged();
    void aiLevelChanged(int level);
    void fontChanged();
    void coloursChanged();

  private:
    std::filesystem::path programFolder_;
    kvarnis::storage::SettingsList confLines_;
    QString sizeText_ = QStringLiteral("15");
    int aiLevel_ = 1;
    QString fontName_ = QStringLiteral("MS Sans Serif");
    int fontPoints_ = 8;
    bool located_ = false; // the program folder is known: files may be written
    std::array<bool, 3> switches_{};
    Record record_;
    Colours colours_{kvarnis::StoredColour{128}, kvarnis::StoredColour{32768},
                     kvarnis::StoredColour{0}, kvarnis::StoredColour{0}};
};
