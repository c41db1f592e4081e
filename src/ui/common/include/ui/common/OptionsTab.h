// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tabs of the options window, by number.
enum class OptionsTab : int { Size = 0, Font = 1, Files = 2, Rules = 3, About = 4 };
