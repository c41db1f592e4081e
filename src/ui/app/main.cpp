#include "ui/main/KvarnisApplication.h"
#include "ui/main/TForm1.h"
#include "ui/options/TFOpt.h"

int main(int argc, char** argv) {
    KvarnisApplication app(argc, argv);
    TForm1 form1;
    TFOpt fopt(form1);
    form1.setOptionsWindow(&fopt);
    form1.show();
    return KvarnisApplication::exec();
}
