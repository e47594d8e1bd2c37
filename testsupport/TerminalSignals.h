#pragma once

#include <csignal>
#include <initializer_list>

// In a forked child that is to be stopped by the signals of a terminal: the test runner may have been
// started in the background or under nohup, which leaves SIGINT or SIGHUP ignored, and an ignored
// signal stays ignored across exec and by the clean-up's own choice.
inline void AsStartedFromATerminal()
{
    for (const int signalNumber : { SIGINT, SIGTERM, SIGHUP })
        std::signal(signalNumber, SIG_DFL);
}
