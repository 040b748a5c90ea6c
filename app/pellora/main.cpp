// The game's executable: the window (or headless) host running the first scene.

#include "app/pellora/DemoScene.h"
#include "platform/host/Application.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace Velto;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    Platform::CommandLine commandLine = Platform::ParseCommandLine(arguments);
    if (!commandLine.error.empty() || commandLine.help) {
        if (!commandLine.error.empty())
            std::fprintf(stderr, "pellora: %s\n", commandLine.error.c_str());
        std::fputs(Platform::CommandLineUsage(), commandLine.help ? stdout : stderr);
        return commandLine.help ? 0 : 2;
    }
    Platform::Application application(commandLine.options);
    return application.Run(Pellora::RegisterDemoScene, Pellora::DEMO_SCENE);
}
