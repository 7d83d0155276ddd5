#pragma once

#include "ui/foundation/ZebLookAndFeel.h"

#include <memory>

namespace juce
{
// The process's one look-and-feel, installed as juce's default while any window or drawn
// component holds it. Each plug-in instance (its editor and every scaffold) holds the shared
// wrapper, so the look-and-feel is installed once and stays until the last holder of any
// instance lets go, whatever the order in which windows close.
class ZebLookAndFeelWrapper
{
public:
    // Makes the look-and-feel and installs it as juce's default.
    ZebLookAndFeelWrapper();
    // Uninstalls it (when it is still juce's default) before it is destroyed.
    ~ZebLookAndFeelWrapper();

    ZebLookAndFeelWrapper(const ZebLookAndFeelWrapper&) = delete;
    ZebLookAndFeelWrapper& operator=(const ZebLookAndFeelWrapper&) = delete;

    // The live shared wrapper, or a new one (light theme, scale 100) when none is held; two
    // callers never make two. Message thread (a new one installs itself). The last holder may
    // let go on any thread (a scaffold may be dropped by the compositing thread): the wrapper
    // is then destroyed on the message thread, because uninstalling a default look-and-feel
    // notifies juce's windows.
    static std::shared_ptr<ZebLookAndFeelWrapper> getShared();

    ZebLookAndFeel& lookAndFeel() { return instance; }
    const ZebLookAndFeel& lookAndFeel() const { return instance; }

private:
    ZebLookAndFeel instance;
};
} // namespace juce
