// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/AppSettings.h"
#include "ui/common/GameFiles.h"
#include "ui/common/GameSession.h"
#include "ui/common/GameSounds.h"
#include "ui/common/MatchKeeper.h"
#include "ui/main/MainWindow.h"
#include "ui/options/OptionsWindow.h"

// The program's objects, wired together, and its start. Each window only shows
// and changes the settings and the session, so they may be made in any order;
// the start then reads the settings files into the settings, in the classic
// order of its steps and of its error boxes. Neither window knows the other;
// what one asks of the other goes through here.
class KvarnisWindows {
  public:
    KvarnisWindows();
    KvarnisWindows(const KvarnisWindows&) = delete;
    KvarnisWindows& operator=(const KvarnisWindows&) = delete;

    // What a close keeps (the settings files, the match), written without a
    // question: for a signal or the end of the desktop session, when nobody
    // is there to answer. A failure is written to the standard error.
    void keepAllQuietly();
    // The main window brought to the front (a second start asked for it).
    void bringToFront();

    AppSettings settings;
    GameSession session;
    GameFiles files{session, settings};
    GameSounds sounds;
    MainWindow form{session, settings};
    OptionsWindow options{session, settings, files};
    MatchKeeper keeper{session, settings, &form};

  private:
    void wire();
    void start();
};
