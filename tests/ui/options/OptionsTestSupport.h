#pragma once

#include "../UiTestSupport.h"
#include "ui/main/TForm1.h"
#include "ui/options/TFOpt.h"

#include <memory>

// Both windows, made in the program's order.
struct Windows {
    Windows() : options(form) { form.setOptionsWindow(&options); }
    TForm1 form;
    TFOpt options;
};
