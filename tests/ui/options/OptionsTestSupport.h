// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../UiTestSupport.h"
#include "ui/app/KvarnisWindows.h"
#include "ui/options/ColourPicker.h"
#include "ui/options/CreditsBox.h"

// Both windows with the settings, the session and the game files, made and
// wired in the program's order.
using Windows = KvarnisWindows;
using kvarnis::ui::ColourPicker;
using kvarnis::ui::CreditsBox;
