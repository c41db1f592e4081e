// SPDX-License-Identifier: GPL-3.0-or-later
// One path for the computer: the window's session (its answer worked out off
// the window's thread) and the command-line tool play the same game for the
// same level, seed and moves, turn by turn.
#include "../UiTestSupport.h"
#include "cli/Commands.h"
#include "cli/StateJson.h"
#include "game/Level.h"
#include "game/Player.h"
#include "ui/common/GameSession.h"

#include <QTest>

#include <sstream>
#include <string>
#include <vector>

namespace {

using kvarnis::Cell;
using kvarnis::cli::Json;

// What both must agree on after a turn: the board, the scores, the lists.
Json essentials(const std::string& line) {
    const Json state = Json::parse(line);
    return Json{
        {"board", state.at("board")}, {"scores", state.at("scores")}, {"lists", state.at("lists")}};
}

} // namespace

class SessionAndToolTest : public QObject {
    Q_OBJECT

  private slots:
    void samePerSeed_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("turns");
        for (int level = 0; level < kvarnis::Level::count(); ++level) {
            const kvarnis::Level played = *kvarnis::Level::at(level);
            // A level that searches longer than "Мастер" shows the same in a
            // few turns, from the seed that takes all 32 bits.
            const bool longer = played.limits().nodes > kvarnis::Level::master().limits().nodes;
            const int turns = !played.searches() ? 60 : longer ? 3 : 14;
            for (const quint64 seed : {3ull, 4'000'000'123ull}) {
                if (!longer || seed > 0xffff) {
                    QTest::addRow("level %d, seed %llu", level, seed) << level << seed << turns;
                }
            }
        }
    }

    void samePerSeed() {
        QFETCH(int, level);
        QFETCH(quint64, seed);
        QFETCH(int, turns);
        const kvarnis::BoardSize size{10, 10};

        // The window's way: the session, thinking on its worker thread.
        GameSession session;
        session.resizeBoard(size.cols);
        session.setRandom(
            std::make_unique<kvarnis::SeededRandom>(static_cast<std::uint32_t>(seed)));
        session.setLevel(*kvarnis::Level::at(level));
        // "x" follows a classic player of its own, so that rows are crossed
        // out and extra moves happen.
        const kvarnis::Player x(kvarnis::Level::classic(kvarnis::AiLevel::Aggressive));
        std::vector<Cell> moves;
        std::vector<Json> seen;
        for (int t = 0; t < turns && !session.game().boardFull(); ++t) {
            const auto cell = x.take(session.game().board(), kvarnis::Side::Player,
                                     static_cast<std::uint64_t>(t));
            QVERIFY(cell);
            const bool now = session.playCell(*cell);
            QCOMPARE(now, !kvarnis::Level::at(level)->searches());
            QTRY_VERIFY_WITH_TIMEOUT(!session.thinking(), 60000);
            QVERIFY(!session.game().board().isFree(*cell));
            moves.push_back(*cell);
            seen.push_back(essentials(kvarnis::cli::stateLine(session.game(), {})));
        }

        // The tool's way: the same moves through its play command.
        kvarnis::cli::PlayOptions options;
        options.size = size.cols;
        options.level = level;
        options.seed = seed;
        std::ostringstream input;
        for (const Cell cell : moves) {
            input << cell.col << ' ' << cell.row << '\n';
        }
        std::istringstream in(input.str());
        std::ostringstream out;
        std::ostringstream err;
        QCOMPARE(kvarnis::cli::runPlay(options, in, out, err), 0);
        std::istringstream lines(out.str());
        std::string line;
        std::size_t turn = 0;
        while (std::getline(lines, line)) {
            QVERIFY2(turn < seen.size(), "the tool printed more turns than were played");
            QVERIFY2(essentials(line) == seen[turn],
                     qPrintable(QStringLiteral("turn %1 differs").arg(turn)));
            ++turn;
        }
        QCOMPARE(turn, seen.size());
        // The crossings the table meant to reach were reached.
        if (turns == 60) {
            QVERIFY(session.game().scores().player + session.game().scores().computer > 0);
        }
    }
};

QTEST_MAIN(SessionAndToolTest)
#include "SessionAndToolTest.moc"
