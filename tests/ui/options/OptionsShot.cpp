// Shows the main window and the options window on the tab given as the first
// argument, for looking at under X. With a second argument the scroller first
// runs that many ticks; a third argument "popup" opens the "x" colour list.
#include "ui/app/KvarnisWindows.h"
#include "ui/common/KvarnisApplication.h"
#include "ui/options/ColourPicker.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTimer>

int main(int argc, char** argv) {
    KvarnisApplication app(argc, argv);
    KvarnisWindows windows;
    TFOpt& options = windows.options;
    windows.form.show();
    const auto tab =
        static_cast<OptionsTab>(argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 4);
    if (tab == OptionsTab::About) {
        options.selectTab(OptionsTab::Rules);
    }
    options.openOnTab(tab);
    const int ticks = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    for (int i = 0; i < ticks; ++i) {
        options.ScrollTextTimer();
    }
    if (argc > 3 && QString::fromLocal8Bit(argv[3]) == QStringLiteral("popup")) {
        QTimer::singleShot(500, options.CB_OB_X, &QComboBox::showPopup);
    }
    return KvarnisApplication::exec();
}
