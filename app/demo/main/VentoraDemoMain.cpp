// Writes the demo installation that ./scripts/run.sh starts the program on:
//   ventora-demo <installation folder> <registry folder>
// The registry folder becomes the program's registry ($VENTORA_REGISTRY_DIR) when it runs the demo.
#include "app/demo/DemoInstallation.h"
#include "platform/registry/Registry.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <installation folder> <registry folder>\n", argv[0]);
        return 2;
    }
    // Pictures and fonts need the toolkit, but no screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    platform::Registry registry(argv[2]);
    demo::InstallationOptions options;
    options.folder = QString::fromLocal8Bit(argv[1]);
    std::string error;
    if (!demo::writeInstallation(options, registry, error)) {
        std::fprintf(stderr, "ventora-demo: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
