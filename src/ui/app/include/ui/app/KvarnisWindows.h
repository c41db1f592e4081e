// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/AppSettings.h"
#include "ui/common/GameFiles.h"
#include "ui/common/GameSession.h"
#include "ui/common/GameSounds.h"
#include "ui/main/TForm1.h"
#include "ui/options/TFOpt.h"

// The program's objects, made in the program's order and wired together: the
// settings, the session with its match and the game files, then the main
// window (whose start reads conf.dat) and the options window (whose start
// reads what the main window's start loaded). Neither window knows the other;
// what one asks of the other goes through here.
class KvarnisWindows {
  public:
    KvarnisWindows();
    KvarnisWindows(const KvarnisWindows&) = delete;
    KvarnisWindows& operator=(const KvarnisWindows&) = delete;

    AppSettings settings;
    GameSession session;
    GameFiles files{session, settings};
    GameSounds sounds;
    TForm1 form{session, settings};
    TFOpt options{session, settings, files};

  private:
    void wire();
    // A match kept when the program last closed, when the switch asks for it.
    void resumeMatch();
    void showMarkColours();
};
